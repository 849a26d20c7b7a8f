#include "gui/spp/sppprogress.h"

#include "control/controller.h"
#include "core/tmq7logging.h"
#include "model/ivotesession.h"
#include "model/ivotesessionstack.h"
#include "model/remoteidfilehandler.h"
#include "model/totalanswers.h"
#include "model/voteeventsqt.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"
#include "ui_sppprogress.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <QMutexLocker>
#include <QStandardItemModel>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

const char *const kStudentDataWarning =
    QT_TRANSLATE_NOOP("SppProgress", "You are about to display student data. Make sure that your screen is not "
                                     "viewable by students before continuing.");
const char *const kDontShowAgain = QT_TRANSLATE_NOOP("SppProgress", "Don't show this message again.");
// Votes come in by the thousand a second; the table follows them this often.
constexpr int kRefreshMs = 100;

} // namespace

SppProgress::SppProgress(QWidget *toolbar, Controller *controller, IVoteSessionStack *stack, IVoteEvents *voteEvents,
                         ActionList *actions, TallomirSettings *settings, QWidget *parent)
    : QDialog(parent),
      ui(new Ui::SppProgress),
      toolbar(toolbar),
      controller(controller),
      stack(stack),
      voteEvents(voteEvents),
      actions(actions),
      settings(settings),
      model(new QStandardItemModel(this)),
      warning(new QMessageBox(toolbar)),
      warningCheck(new QCheckBox(tr(kDontShowAgain))),
      registrations(new RemoteIDFileHandler(this)),
      refresh(new QTimer(this))
{
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    ui->setupUi(this);
    setFixedSize(size());

    warning->setWindowTitle(tr("Self-Paced Polling"));
    warning->setText(tr(kStudentDataWarning));
    warning->setWindowFlags(Qt::Sheet);
    warning->setIcon(QMessageBox::Warning);
    warning->setStandardButtons(QMessageBox::Ok);
    warning->setCheckBox(warningCheck);
    warning->setModal(false);

    resetResultTable();
    refresh->setSingleShot(true);
    refresh->setInterval(kRefreshMs);
    connect(refresh, &QTimer::timeout, this, &SppProgress::showWaitingVotes);

    // Emitted on this thread the vote is only noted; from another thread it is queued here first.
    if (auto *events = dynamic_cast<VoteEventsQtSignals *>(voteEvents))
        connect(events, &VoteEventsQtSignals::voteAnswerReceivedSignal, this,
                [this](const QString &clickerID, bool, int) { voteReceived(clickerID); });
    connect(warning, &QMessageBox::finished, this, &SppProgress::msgBoxResponded);
    connect(this, &QDialog::accepted, this, &SppProgress::closeButtonClicked);
    connect(this, &QDialog::rejected, this, &SppProgress::closeButtonClicked);
    progressEvents = new SppProgressEvents(this);
    connect(this, &QDialog::rejected, progressEvents, &SppProgressEvents::rejected);
    connect(this, &SppProgress::windowClosed, progressEvents, &SppProgressEvents::windowClosed);
    connect(this, &SppProgress::on_closePriorToOpeningSppProgressWarning, progressEvents,
            &SppProgressEvents::closePriorToOpeningSppProgressWarning);
}

SppProgress::~SppProgress()
{
    delete warning.data();
    delete ui;
}

ISppProgress::AnswerKey SppProgress::getAnswerKey() const
{
    QMutexLocker l(&shared);
    return sharedKey;
}

QString SppProgress::getSummaryText() const
{
    QMutexLocker l(&shared);
    return summaryText;
}

void SppProgress::resetResultTable()
{
    rowOf.clear();
    model->clear();
    model->setColumnCount(4);
    model->setRowCount(0);
    model->setHorizontalHeaderLabels({tr("Student ID"), tr("Student Name"), tr("Score"), tr("Complete")});
    QTableView *table = ui->table;
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(true);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(20);
    table->setSortingEnabled(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setColumnWidth(0, 160);
    table->setColumnWidth(1, 220);
    table->setColumnWidth(2, 60);
    table->setColumnWidth(3, 60);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void SppProgress::startSession()
{
    rowOf.clear();
    model->setColumnCount(4);
    model->setRowCount(0);
    loadRosterAndRegistration();
    scores.clear();
    completions.clear();
    scoreSum = 0;
    completeSum = 0;
    answerKeyRows.clear();
    answerKeyMap.clear();

    const QString keyPath = controller ? controller->sppAnswerKeyName : QString();
    AnswerKey key;
    if (!keyPath.isEmpty()) {
        answerKeyFlag = true;
        answerKeyRows = dbConnection::loadAnswerKey(keyPath, true, answerKeyMap);
        for (auto it = answerKeyMap.cbegin(); it != answerKeyMap.cend(); ++it) {
            AnswerKeyEntry entry;
            entry.answers = it.value().first;
            entry.points = it.value().second;
            key.insert(it.key(), entry);
        }
    } else {
        answerKeyFlag = false;
    }
    {
        QMutexLocker l(&shared);
        sharedKey = key;
        summaryText.clear();
    }
    ui->classAverageValue->clear();
    ui->averageCompleteValue->clear();
    stopPromptOpen = false;
}

void SppProgress::loadRosterAndRegistration()
{
    studentOfRemote.clear();
    nameOfStudent.clear();
    registrations->clear();
    const QString course = settings->getCurrentCoursePath();
    registrations->loadRegisteredStudents(course);
    studentOfRemote = registrations->m_remoteIDToStudentMap;

    LMSManagement::updateLoanClickerStudentList(course, settings->getCMS());
    for (const LMSEntry &entry : LMSManagement::getLoanClickerStudentList()) {
        TMQ7_DEBUG() << "roster entry" << entry.getStudentID();
        // Registrations hold student IDs in lower case.
        nameOfStudent.insert(entry.getStudentID().toLower(),
                             entry.getLastName() + QStringLiteral(", ") + entry.getFirstName());
    }
}

QString SppProgress::percent(double value)
{
    return QStringLiteral("%1%").arg(static_cast<qlonglong>(std::round(value)));
}

void SppProgress::voteReceived(const QString &clickerID)
{
    TMQ7_DEBUG() << "clickerID=" << clickerID;
    if (!waitingRemotes.contains(clickerID)) {
        waitingRemotes.insert(clickerID);
        waitingVotes.append(clickerID);
    }
    if (!refresh->isActive())
        refresh->start();
}

// Each row and the averages read the tally as it is now, so one look per
// remote shows what one look per vote showed.
void SppProgress::showWaitingVotes()
{
    const QStringList remotes = std::exchange(waitingVotes, {});
    waitingRemotes.clear();
    bool shown = false;
    for (const QString &clickerID : remotes)
        shown = updateRow(clickerID) || shown;
    if (shown)
        updateAverages();
}

void SppProgress::updateGUI(QString clickerID, bool isSppPolling, int qIndex)
{
    Q_UNUSED(isSppPolling)
    Q_UNUSED(qIndex)
    TMQ7_DEBUG() << "clickerID=" << clickerID;
    if (updateRow(clickerID))
        updateAverages();
}

bool SppProgress::updateRow(const QString &clickerID)
{
    currentPoll = stack ? stack->getCurrentSession() : nullptr;
    if (!currentPoll || !currentPoll->getTotalAnswers())
        return false;
    StudentAnswerInfo info;
    currentPoll->getTotalAnswers()->getStudentAnswer(clickerID, info);

    QString studentID;
    QString name;
    if (studentOfRemote.contains(clickerID)) {
        studentID = studentOfRemote.value(clickerID);
        name = nameOfStudent.value(studentID.toLower());
    } else {
        studentID = QLatin1Char('#') + clickerID;
    }
    const double score = answerKeyFlag ? info.score : 0.0;
    const QString scoreText = answerKeyFlag ? percent(score) : tr("NA");
    const QString completeText = percent(info.percentComplete);

    if (clickerID.isEmpty() || info.percentComplete <= 0)
        return false;
    int row = rowOf.value(clickerID, -1);
    if (row < 0) {
        row = model->rowCount();
        model->insertRow(row);
        rowOf.insert(clickerID, row);
    }
    const QStringList cells{studentID, name, scoreText, completeText};
    for (int c = 0; c < cells.size(); ++c) {
        QStandardItem *item = model->item(row, c);
        if (!item)
            model->setItem(row, c, new QStandardItem(cells.at(c)));
        else if (item->text() != cells.at(c))
            item->setText(cells.at(c));
    }
    // Running sums keep a vote's cost independent of the number of rows.
    scoreSum += score - scores.value(row, 0.0);
    completeSum += info.percentComplete - completions.value(row, 0.0);
    scores.insert(row, score);
    completions.insert(row, info.percentComplete);
    return true;
}

void SppProgress::updateAverages()
{
    const int rows = completions.size();
    ui->classAverageValue->setText(answerKeyFlag ? percent(scoreSum / rows) : tr("NA"));
    const QString average = percent(completeSum / rows);
    {
        QMutexLocker l(&shared);
        summaryText = average;
    }
    ui->averageCompleteValue->setText(average);
}

void SppProgress::displayProgressWindow()
{
    if (stopPromptOpen) {
        if (controller && controller->getPolling())
            emit windowClosed();
        return;
    }
    if (isProgressAlertShown()) {
        warningCheck->setChecked(false);
        warning->show();
    } else {
        show();
    }
}

void SppProgress::msgBoxResponded()
{
    if (warningCheck->isChecked()) {
        settings->setSelfPacedProgressAlertShow(false);
        settings->saveToDisk();
    }
    emit on_closePriorToOpeningSppProgressWarning();
    show();
}

void SppProgress::closeButtonClicked()
{
    if (controller && controller->getPolling())
        emit windowClosed();
}

void SppProgress::hideWindow()
{
    hide();
}

void SppProgress::closeWindow()
{
    if (warning && warning->isVisible())
        warning->close();
}

bool SppProgress::isProgressAlertShown() const
{
    return settings->getSelfPacedProgressAlertShow();
}

void SppProgress::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Self-Paced Polling Results"));
        ui->classAverageName->setText(tr("Class Average:"));
        ui->averageCompleteName->setText(tr("Average Complete:"));
        ui->classAverageValue->clear();
        ui->averageCompleteValue->clear();
        model->setHorizontalHeaderLabels({tr("Student ID"), tr("Student Name"), tr("Score"), tr("Complete")});
        // The warning is made with this window, at start-up.
        if (warning) {
            warning->setWindowTitle(tr("Self-Paced Polling"));
            warning->setText(tr(kStudentDataWarning));
        }
        warningCheck->setText(tr(kDontShowAgain));
    }
    QDialog::changeEvent(event);
}
