/*
 * Shows the figures of one session, lets its name be edited and deletes it on request. The session
 * is looked up by its index in the shared list each time, so the list must not be reordered while
 * the dialog is open. An edited name is stored only when saveSessionName is called. Deleting goes
 * to the cloud service first and to the course second, so a refusal there leaves the course
 * untouched.
 */
#include "gui/gradebook/sessionsummary.h"

#include "control/controller.h"
#include "core/tmq7logging.h"
#include "gui/gradebook/sessioneditwarning.h"
#include "gui/gradebook/sessionsummaryform.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMessageBox>

// The list must not be null and the index must be within it, as neither is checked; the controller
// may be null.
SessionSummary::SessionSummary(Controller *controller, const QString &courseTitle, TallomirSettings *settings,
                               clsLectures *lectures, int sessionIndex, bool deleted, QWidget *parent)
    : QDialog(parent),
      ui(new Ui_SessionSummary),
      m_controller(controller),
      m_lectures(lectures),
      m_sessionIndex(sessionIndex),
      m_deleted(deleted),
      m_settings(settings)
{
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    ui->setupUi(this);
    clsSession *session = m_lectures->getSessions().at(m_sessionIndex);
    const double possible = session->getTotalPointsPossible();
    ui->courseTitle->setText(courseTitle);
    // Kept as the last stored name, against which saveSessionName detects an edit.
    m_sessionName = session->getSessionName();
    ui->sessionName->setText(m_sessionName);
    ui->nmberOfStudents->setText(QString::number(session->getStudentCount()));
    session->loadQuestions();
    ui->numberOfQuestions->setText(QString::number(session->getActiveQuestionCount()));
    ui->sessionDate->setText(formatSessionDate(session->getSessionDateYmd(), QLocale::ShortFormat));
    ui->sessionTime->setText(session->getSessionTime());
    // getAveragePoints wants these two as arguments; only the average it returns is shown.
    double performance = 0.0;
    double participation = 0.0;
    // Two decimals in the user's locale: 7.5 appears as 7.50 or 7,50.
    ui->classAverage->setText(QLocale().toString(session->getAveragePoints(performance, participation), 'f', 2));
    ui->totalPointsAvail->setText(QLocale().toString(possible, 'f', 2));
    m_doneButton = ui->buttonBox->button(QDialogButtonBox::Ok);
    m_doneButton->setText(tr("Done"));
    setFixedSize(size());
    connect(ui->deleteSession, &QPushButton::clicked, this, &SessionSummary::deleteButtonClicked);
}

SessionSummary::~SessionSummary()
{
    delete ui;
}

// True only when a new name was stored. An unchanged name and a failed write both give false;
// after a failure m_sessionName keeps the old name, so another call tries again.
bool SessionSummary::saveSessionName()
{
    if (ui->sessionName->text() == m_sessionName)
        return false;
    clsSession *session = m_lectures->getSessions().at(m_sessionIndex);
    if (!session->setSessionName(ui->sessionName->text())) {
        tallomir::gradebook::warnSessionNotSaved(parentWidget(), session);
        return false;
    }
    m_sessionName = ui->sessionName->text();
    return true;
}

// The outcome is in errResp, as the return value is true on each path. Without a controller
// nothing is sent and errResp stays as it was passed in.
bool SessionSummary::sendDeleteSession(QUuid sessionUuid, ErrResp &errResp)
{
    TMQ7_DEBUG() << "sessionUuid = " << sessionUuid;
    if (!m_controller)
        return true;
    const QString reply = m_controller->sendDeleteSession(sessionUuid, errResp);
    // An error body is a refusal even when it came with a success status.
    const QJsonObject error =
        QJsonDocument::fromJson(reply.toUtf8()).object().value(QStringLiteral("error")).toObject();
    // A reply that is not JSON, or has no error object, ends up empty here and leaves errResp as
    // the controller set it.
    if (!error.isEmpty()) {
        errResp.error = true;
        // A missing or non-numeric code keeps the earlier one, while a missing description clears
        // the text: {"error":{"code":7}} gives code 7 and no description.
        errResp.appErrorCode = error.value(QStringLiteral("code")).toInt(errResp.appErrorCode);
        errResp.appErrorDescription = error.value(QStringLiteral("desc")).toString();
    }
    return true;
}

void SessionSummary::deleteButtonClicked()
{
    clsSession *session = m_lectures->getSessions().at(m_sessionIndex);
    QMessageBox confirm(QMessageBox::Question, tr("Delete Session"),
                        tr("Are you sure you want to delete this session?"), QMessageBox::NoButton, this, Qt::Sheet);
    QPushButton *deleteButton = confirm.addButton(tr("Delete"), QMessageBox::AcceptRole);
    confirm.addButton(tr("Cancel"), QMessageBox::RejectRole);
    confirm.exec();
    // Escape counts as Cancel, so only a click on Delete goes on.
    if (confirm.clickedButton() != deleteButton)
        return;

    const QUuid uuid = session->getSessionUuid();
    // A session with a null UUID skips the cloud step and is deleted from the course alone.
    if (!uuid.isNull()) {
        ErrResp errResp;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        sendDeleteSession(uuid, errResp);
        // Undoes the override above before any message box opens, since override cursors stack and
        // one left over would stay for the whole application.
        QApplication::restoreOverrideCursor();
        TMQ7_DEBUG() << "errResp.errStr = " << errResp.errorText;
        if (errResp.error) {
            QMessageBox failed(QMessageBox::Warning, tr("Delete Session"),
                               tr("Could not connect to Vorn. Please ensure you have an internet connection and try "
                                  "again. Your session will not be deleted."),
                               QMessageBox::NoButton, this, Qt::Sheet);
            failed.addButton(tr("OK"), QMessageBox::RejectRole);
            failed.exec();
            // Returns before the course is changed, with the dialog still open, so the user can
            // try again.
            return;
        }
    }
    if (!m_lectures->deleteSession(m_sessionIndex)) {
        // Deleted on the cloud service but still in the course: say so and stay.
        tallomir::gradebook::warnSessionNotSaved(this, session);
        return;
    }
    // Set before close(), so that code run by the closing already sees it.
    m_deleted = true;
    close();
}
