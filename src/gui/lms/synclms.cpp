/*
 * Runs two flows against the LMS, the roster download and the score upload, and shows their
 * progress in one dialog. Both start by making a connector, signing it in and settling the course,
 * then listen to the connector's signals while the dialog runs, and release the connector at the
 * end. After a roster has arrived, a walk looks up the registrations that are still unknown.
 * m_flow keeps a second flow from starting, and the running flags tell the signal handlers and
 * abortSync() whether there is still work to end.
 */
#include "gui/lms/synclms.h"

#include "control/registration/clsregistrationdownload.h"
#include "core/tmq7logging.h"
#include "gui/actions/actionlist.h"
#include "gui/export/registrationwalk.h"
#include "gui/export/webregistration.h"
#include "gui/gradebook/gradebookwindow.h"
#include "gui/lms/lmsselectcourse.h"
#include "gui/lms/lmssignin.h"
#include "gui/lms/lmswaitscope.h"
#include "gui/lms/transmissionreport.h"
#include "gui/lms/uploadsessiondata.h"
#include "gui/webvoting/tallomirgomanager.h"
#include "services/lms/lmsconnector.h"
#include "services/lms/lmsintegrator.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "ui_synclms.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Kept untranslated here and translated in uploadNote(), so the context has to match the class
// name that tr() uses.
const char kUploadNote[] = QT_TRANSLATE_NOOP(
    "SyncLMS", "Please Note: For optimum performance, only upload final scores to your LMS. Attempting to upload "
               "modified scores at a later time may result in an error. Please contact your administrator if you "
               "encounter an error.");

// Compares exact upper-case names, so it has to be given m_type, which prepareConnector() has
// trimmed and upper-cased: " Moodle " arrives as "MOODLE".
bool isPlugin(const QString &type)
{
    return type == QLatin1String("MOODLE") || type == QLatin1String("BB") || type == QLatin1String("SAKAI");
}

} // namespace

SyncLMS::SyncLMS(TallomirGOManager *goManager, UploadSessionData *upload, ActionList *actions,
                 TallomirSettings *settings, TallomirVariables *variables, GradebookWindow *parent)
    : QDialog(parent),
      ui(new Ui_SyncLMS),
      m_actions(actions),
      m_settings(settings),
      m_upload(upload),
      m_gradebook(parent)
{
    // The parent window may be null here; the display methods then return at once, because they
    // test m_gradebook first.
    m_download = new ClsRegistrationDownload(goManager, parent ? parent->controller() : nullptr, settings, variables,
                                             false, this);
    m_webRegistration = new WebRegistration(settings, this);
    m_walk = new RegistrationWalk(m_download, m_webRegistration, parent, this);
    ui->setupUi(this);
    // The LMS's texts are shown as they came, never as markup.
    ui->lblDetailMsg->setTextFormat(Qt::PlainText);
    setFixedSize(720, 215);
    resetDisplay();
    setButtonText(tr("Cancel"));
    // Either connection may reach abortSync(). The first call clears the running flag, so a second
    // one finds nothing to end.
    connect(ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &SyncLMS::abortSync);
    // A window closed by Escape or its close button ends the synchronisation as Cancel does.
    connect(this, &QDialog::rejected, this, &SyncLMS::abortSync);

    connect(m_walk, &RegistrationWalk::answered, this, [this](int current, int total) {
        ui->progressBar->setMaximum(total);
        ui->progressBar->setValue(current);
        ui->lblDetailMsg->setText(tr("Student %1 of %2").arg(current).arg(total));
    });
    connect(m_walk, &RegistrationWalk::failed, this, [this](const QString &id) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        tr("Failed to get student registration for Tallomir ID %1.").arg(id), QMessageBox::Ok, this,
                        Qt::Sheet);
        box.exec();
    });
    // The roster is in; without the service nothing more can come of the walk.
    connect(m_walk, &RegistrationWalk::unreachable, this, [this](int notLookedUp) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), RegistrationWalk::unreachableMessage(notLookedUp),
                        QMessageBox::Ok, this, Qt::Sheet);
        box.exec();
        // The box runs an event loop, so the roster may have been cancelled while it was open;
        // finishing then would report success for a cancelled run.
        if (m_rosterRunning)
            finishRoster();
    });
    connect(m_walk, &RegistrationWalk::completed, this, &SyncLMS::finishRoster);

    // The direct connection runs the slot inside the picker's signal, while
    // displaySyncScoresWindow() is still on the stack and holds the connector.
    if (m_upload)
        connect(m_upload, &UploadSessionData::onStartUploadingScores, this, &SyncLMS::startUploadingScores,
                Qt::DirectConnection);
    // Given the gradebook window and not this dialog, because showReport() closes this dialog
    // before the report appears.
    m_report = new TransmissionReport(parent);
}

SyncLMS::~SyncLMS()
{
    delete ui;
}

// Made at start-up, before the language is chosen; a flow names the window
// again as it starts.
void SyncLMS::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        if (m_flow == Flow::Roster)
            setWindowTitle(tr("Sync Roster"));
        else if (m_flow == Flow::Scores)
            setWindowTitle(tr("Sync Scores"));
        else
            setWindowTitle(tr("Synchronize"));
    }
    QDialog::changeEvent(event);
}

QString SyncLMS::uploadNote()
{
    return tr(kUploadNote);
}

void SyncLMS::setButtonText(const QString &text)
{
    // One button serves as both Cancel and Close. The label alone changes; what a click does
    // depends on the running flags that abortSync() reads.
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(text);
}

void SyncLMS::resetDisplay()
{
    ui->lblHeaderMessage->clear();
    ui->lblDetailMsg->clear();
    ui->progressBar->setMinimum(0);
    ui->progressBar->setMaximum(100);
    ui->progressBar->setValue(0);
    // An earlier run may have ended with the bar hidden.
    ui->progressBar->show();
}

// ---- connector, sign-in and course -------------------------------------------------

bool SyncLMS::prepareConnector()
{
    // On success m_connector is signed in and carries the course to work on; on failure it is
    // released again and the caller simply gives up the flow.
    releaseConnector();
    LMSConfig config;
    QList<AdminWizardConfig> entries;
    config.getAdminWizardConfig(entries);
    const unsigned int index = m_settings->getLMSAdminWizardIndex();
    // The first entry is the fallback when no position matches, and an empty list gives a default
    // entry. With positions 1 and 3, index 3 picks the second entry and index 7 the first.
    m_record = entries.value(0);
    for (const AdminWizardConfig &entry : qAsConst(entries)) {
        if (entry.position == static_cast<int>(index))
            m_record = entry;
    }
    m_type = m_record.Type.trimmed().toUpper();
    const tallomir::lms::ConnectorChoice choice =
        tallomir::lms::makeConnector(m_settings->getCMS(), m_record, index, m_gradebook, this);
    if (!choice.connector) {
        QMessageBox box(QMessageBox::Information, windowTitle(), choice.message, QMessageBox::Ok, m_gradebook,
                        Qt::Sheet);
        box.exec();
        return false;
    }
    m_connector = choice.connector;
    m_connector->setMessages(&m_messages);
    tallomir::lms::fillFromEntry(m_connector, m_record);
    m_connector->m_coursePath = m_settings->getCurrentCoursePath();
    // The order matters: the course list is asked of the LMS and so needs the sign-in. When the
    // sign-in fails, the course is not asked for.
    if (!signIn() || !chooseCourse()) {
        releaseConnector();
        return false;
    }
    m_connector->m_lmsCourseId = m_courseId;
    return true;
}

bool SyncLMS::signIn()
{
    LMSConfig config;
    const bool signedIn =
        tallomir::lms::signIn(m_connector, m_record, m_settings->getLMSAdminWizardIndex(), &config, m_gradebook, this);
    // The sign-in may run an event loop in which the connector goes away, so success also requires
    // that it still exists.
    return signedIn && !m_connector.isNull();
}

bool SyncLMS::chooseCourse()
{
    using namespace tallomir::lms;
    // The stored key may name a course alone or a course with a section; the two parts are kept
    // apart because the roster calls take them separately.
    const QString key = choiceId(m_settings->getSelectedCourseMapForLms());
    m_courseId = courseOfKey(key);
    m_sectionId = sectionOfKey(key);
    if (m_sectionId.isEmpty() && !m_courseId.isEmpty()) {
        // A section kept on its own belongs to the stored course.
        const QString section = choiceId(m_settings->getSelectedSectionMapForLms());
        m_sectionId = section.contains(LMSIntegrator::joinText()) ? sectionOfKey(section) : section;
    }
    // A stored course is used without asking, so the list is downloaded and the picker shown just
    // when none is stored.
    if (!m_courseId.isEmpty())
        return true;
    QMap<QString, QString> courses;
    {
        // This dialog stands for the flow while the list comes.
        const LmsShownWhileWaiting shown(this, m_connector);
        courses = m_connector->downloadCourseList();
    }
    // Tested before the failure text, so that a list the user cancelled does not bring up an error
    // box.
    if (!m_connector || m_connector->isAbortRequested())
        return false;
    if (!m_connector->courseListFailure().isEmpty()) {
        QMessageBox box(QMessageBox::Information, windowTitle(), m_connector->courseListFailure(), QMessageBox::Ok,
                        m_gradebook, Qt::Sheet);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return false;
    }
    if (!m_connector->courseListNotice().isEmpty()) {
        // The list is shown as read; the box says what it lacks.
        QMessageBox box(QMessageBox::Information, windowTitle(), m_connector->courseListNotice(), QMessageBox::Ok,
                        m_gradebook, Qt::Sheet);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        // The connector may have gone while the box was open, and the code below depends on it.
        if (!m_connector)
            return false;
    }
    LMSSelectCourse picker(courses, m_gradebook);
    const bool chosen = picker.exec() == QDialog::Accepted && !picker.selectedKey().isEmpty();
    if (picker.isLogOutClicked())
        LMSConfig().setAutoLogin(false); // the next synchronisation asks for the sign-in again
    if (!chosen || !m_connector)
        return false;
    // Stored and written to disk at once, so the next synchronisation finds the course and skips
    // the picker.
    storeCourseChoice(m_settings, picker.selectedKey(), picker.selectedText());
    m_settings->saveToDisk();
    m_courseId = courseOfKey(picker.selectedKey());
    m_sectionId = sectionOfKey(picker.selectedKey());
    return true;
}

void SyncLMS::releaseConnector()
{
    // The member is cleared before anything else, so code that runs from here on sees no
    // connector.
    LMSIntegrator *connector = m_connector;
    m_connector = nullptr;
    if (!connector)
        return;
    // Late signals must not reach this dialog once the flow is over. The connection made below has
    // the connector itself as receiver and is made afterwards, so it stays in force.
    disconnect(connector, nullptr, this, nullptr);
    // An aborted connector has no reply left to come.
    if (m_backgroundPending && !connector->isAbortRequested()) {
        // Its reply is still due: the connector stays until that reply has
        // been handled, and the dialog no longer listens.
        m_backgroundPending = false;
        // Queued, so that the connector is deleted after the code that emitted the signal has
        // returned and not underneath it.
        connect(connector, &LMSIntegrator::on_processRosterCompleted, connector, &QObject::deleteLater,
                Qt::QueuedConnection);
        return;
    }
    connector->deleteLater();
}

// ---- roster ------------------------------------------------------------------------

void SyncLMS::displaySyncRosterWindow()
{
    // The m_flow test covers a second call from inside the event loops that a running flow opens.
    if (!m_gradebook || m_gradebook->isBusy() || m_flow != Flow::None)
        return;
    // Held until the method returns, which includes the time spent in exec() and in the sign-in
    // and course dialogs.
    const GradebookWindow::BusyHold busy(m_gradebook);
    m_flow = Flow::Roster;
    setWindowTitle(tr("Sync Roster"));
    resetDisplay();
    setButtonText(tr("Cancel"));
    if (!prepareConnector()) {
        m_flow = Flow::None;
        return;
    }
    m_download->m_forSynchronize = false;
    m_aborted = false;
    m_rosterIds.clear();
    // Set before the download starts, because processRosterCompleted() and abortSync() do nothing
    // while it is false.
    m_rosterRunning = true;
    m_work.emplace(tallomir::Work::RosterSync);
    LMSIntegrator *c = m_connector;
    connect(c, &LMSIntegrator::on_startedRosterDownload, this, &SyncLMS::startedRosterDownload);
    connect(c, &LMSIntegrator::on_receivedRosterData, this, &SyncLMS::receivedRosterData);
    connect(c, &LMSIntegrator::on_processedStudentRoster, this, &SyncLMS::processedStudentRoster);
    connect(c, &LMSIntegrator::on_processRosterCompleted, this, &SyncLMS::processRosterCompleted);
    connect(c, &LMSIntegrator::on_CustomMessage, this, &SyncLMS::CustomMessage);

    const QString folder = m_settings->getCurrentCoursePath();
    setWindowModality(Qt::WindowModal);
    show();
    // Stays until the method returns, so requests made later by the walk, from within exec(), are
    // covered as well.
    const LmsWaitScope scope(this, c);
    if (isPlugin(m_type)) {
        // The plug-ins' roster comes in the background; its completion starts the walk.
        m_backgroundPending = true;
        c->downloadCourseRoster(folder, m_courseId, false);
    } else {
        QString result;
        if (!m_sectionId.isEmpty() && m_type == QLatin1String("D2L")) {
            // Desire2Learn takes two requests: the ids enrolled in the section, then the roster
            // for those ids. A cancel during the first must stop the second.
            const QVariantList ids = c->downloadSectionEnrollment(folder, m_courseId, m_sectionId, true);
            if (!m_aborted && m_connector)
                result = c->downloadSectionRoster(folder, m_courseId, ids, true);
        } else if (!m_sectionId.isEmpty() && m_type == QLatin1String("CANVAS")) {
            // Canvas is asked with the section id in place of the course id and needs no list of
            // ids.
            result = c->downloadSectionRoster(folder, m_sectionId, QVariantList(), true);
        } else {
            // Reached without a section, and also for other types that have one: they get the
            // roster of the whole course.
            result = c->downloadCourseRoster(folder, m_courseId, true);
        }
        // A cancel during the waited download has already cleared the flag. Otherwise any text
        // returned is the reason for a failure, and an empty one lets the walk begin.
        if (m_rosterRunning && !m_aborted) {
            if (!result.trimmed().isEmpty()) {
                showRosterFailure(result);
            } else {
                startWalk();
            }
        }
    }
    // A cancel during the waited part has hidden the dialog, and exec() would show it again. If it
    // is still visible, the loop serves the background reply, the walk or the closing message.
    if (isVisible())
        exec();

    m_rosterRunning = false;
    // A walk that went on after this point would report into a flow that has ended.
    if (m_walk->isWalking()) {
        m_walk->stop();
        m_download->abortDownload();
    }
    m_work.reset();
    // Comes after the loop, and may leave a plug-in's connector alive until its outstanding reply
    // has been handled.
    releaseConnector();
    m_flow = Flow::None;
}

void SyncLMS::startedRosterDownload()
{
    ui->lblHeaderMessage->setText(tr("Downloading roster from LMS server"));
    ui->lblDetailMsg->setText(
        tr("This might take several minutes depending on the size of the roster and your connection speed."));
    ui->progressBar->setValue(0);
    ui->progressBar->show();
    setButtonText(tr("Cancel"));
}

void SyncLMS::receivedRosterData(QString total)
{
    ui->lblHeaderMessage->setText(tr("Received roster information, processing..."));
    ui->lblDetailMsg->clear();
    // A total that is not a number becomes 0, and a bar running from 0 to 0 shows as busy without
    // a percentage.
    ui->progressBar->setMaximum(total.toInt());
}

void SyncLMS::processedStudentRoster(QString page, QString pages, QString current, QString maximum)
{
    ui->lblHeaderMessage->setText(tr("Received roster information, processing... - page %1 of %2").arg(page, pages));
    ui->lblDetailMsg->setText(tr("Student %1 Of %2").arg(current, maximum));
    ui->progressBar->setValue(current.toInt());
}

void SyncLMS::processRosterCompleted(QList<QString> unregisteredRemoteIds)
{
    // After a cancel the flag is down, so a completion that still arrives changes nothing.
    if (!m_rosterRunning)
        return;
    // Kept in both modes. After a waited download displaySyncRosterWindow() starts the walk itself
    // once the call returns, hence the return just below.
    m_rosterIds = unregisteredRemoteIds;
    if (!m_backgroundPending)
        return;
    // The reply is in, so releaseConnector() no longer has to keep the connector for it.
    m_backgroundPending = false;
    // The connector records the outcome before it signals the completion.
    const QString failure = m_connector ? m_connector->rosterFailure() : QString();
    if (!failure.trimmed().isEmpty()) {
        showRosterFailure(failure);
        return;
    }
    // Out of the connector's reply handler before the walk asks anything.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested again because the user may cancel between the queuing and this call.
            if (m_rosterRunning && !m_aborted)
                startWalk();
        },
        Qt::QueuedConnection);
}

void SyncLMS::startWalk()
{
    // Without the lookup the downloaded roster is already the final result.
    if (m_settings->getSkipNationalSync()) {
        finishRoster();
        return;
    }
    // The roster file was just replaced and the connector added the
    // registrations it knew: the walk matches against that.
    m_gradebook->loadRosterAndRegistration();
    ui->lblHeaderMessage->clear();
    ui->progressBar->setValue(0);
    ui->progressBar->show();
    // When the walk does not start, no completion signal can be expected, so the roster is
    // finished here. Otherwise its completed or unreachable signal leads to finishRoster().
    if (!m_walk->start(m_rosterIds))
        finishRoster();
}

void SyncLMS::showRosterFailure(const QString &text)
{
    // With the flag down, the button now labelled Close just closes and is not taken for a cancel.
    m_rosterRunning = false;
    ui->lblHeaderMessage->setText(tr("The roster could not be downloaded; nothing was changed."));
    ui->lblDetailMsg->setText(text);
    ui->progressBar->hide();
    setButtonText(tr("Close"));
    m_work.reset();
}

void SyncLMS::finishRoster()
{
    // Common end of a skipped walk, one that did not start, a completed one and one that lost the
    // service. The dialog stays open with its result until the user closes it.
    m_rosterRunning = false;
    syncNationalRegistrationCompleted();
    m_gradebook->refreshGradebook();
    m_work.reset();
}

void SyncLMS::syncNationalRegistrationCompleted()
{
    ui->lblHeaderMessage->clear();
    ui->lblDetailMsg->setText(tr("Student roster downloaded successfully."));
    ui->progressBar->setValue(0);
    ui->progressBar->hide();
    setButtonText(tr("Close"));
}

void SyncLMS::CustomMessage(QString header, QString detail)
{
    ui->lblHeaderMessage->setText(header);
    ui->lblDetailMsg->setText(detail);
}

void SyncLMS::abortSync()
{
    // Does nothing unless a flow is at work, so closing a dialog that shows a result aborts
    // nothing.
    if (m_flow == Flow::Roster && m_rosterRunning) {
        m_aborted = true;
        // Cleared before the connector is told, so a completion that arrives because of the abort
        // is ignored.
        m_rosterRunning = false;
        m_walk->stop();
        if (m_connector)
            m_connector->setAbortRequested(true);
        m_download->abortDownload();
    } else if (m_flow == Flow::Scores && m_uploadRunning) {
        // startUploadingScores() reads this when its first upload call returns, and then shows no
        // report.
        m_aborted = true;
        if (m_connector)
            m_connector->setAbortRequested(true);
        endUpload();
    }
}

// ---- scores ------------------------------------------------------------------------

void SyncLMS::displaySyncScoresWindow()
{
    if (!m_gradebook || m_gradebook->isBusy() || m_flow != Flow::None)
        return;
    const GradebookWindow::BusyHold busy(m_gradebook);
    m_flow = Flow::Scores;
    setWindowTitle(tr("Sync Scores"));
    resetDisplay();
    setButtonText(tr("Cancel"));
    if (!prepareConnector()) {
        m_flow = Flow::None;
        return;
    }
    m_aborted = false;
    bool go = true;
    if (clsGlobalSettingsXml::isShowLMSSyncWarningAlert()) {
        QMessageBox note(QMessageBox::Information, tr("Sync Scores"), QString(), QMessageBox::Cancel, m_gradebook);
        note.setInformativeText(uploadNote());
        QPushButton *continueSync = note.addButton(tr("Continue Sync"), QMessageBox::ActionRole);
        note.exec();
        // Any other way of leaving the box, Cancel or Escape included, counts as no.
        go = note.clickedButton() == continueSync;
    }
    if (go) {
        const LmsWaitScope scope(this, m_connector);
        doLmsSyncAndUploadScores();
        // An upload still waiting for replies needs the event loop even if the window is hidden; a
        // visible one stays for its result. With neither, nothing was sent and there is nothing to
        // show.
        if (m_uploadRunning || isVisible())
            exec();
    }
    // The dialog was left with the upload unfinished, so the synchronisation command has to be
    // enabled here.
    if (m_uploadRunning)
        endUpload();
    m_work.reset();
    releaseConnector();
    m_flow = Flow::None;
}

void SyncLMS::doLmsSyncAndUploadScores()
{
    LMSIntegrator *c = m_connector;
    if (!c)
        return;
    // Connected for each run, because each run has a new connector; releaseConnector() undoes it.
    connect(c, &LMSIntegrator::on_noScoresToUpload, this, &SyncLMS::noScoresToUpload);
    connect(c, &LMSIntegrator::on_completedGradesUpload, this, &SyncLMS::completedGradesUpload);
    connect(c, &LMSIntegrator::on_errReturnedGradesUpload, this, &SyncLMS::errReturnedGradesUpload);
    connect(c, &LMSIntegrator::on_CustomMessage, this, &SyncLMS::CustomMessage);
    // The picker runs here, Back included, so that the upload it starts
    // finds this synchronisation waiting; the state machine's relay of the
    // upload command would run it only after this synchronisation returned.
    if (m_upload)
        m_upload->runAttemptsUntilDone();
}

void SyncLMS::startUploadingScores()
{
    // Errors of an earlier upload must not appear in this one's report.
    m_errorRows.clear();
    LMSIntegrator *c = m_connector;
    if (!c || m_flow != Flow::Scores || !m_upload) {
        // Not ours to send: the action the picker switched off comes back.
        if (QAction *sync = m_actions ? m_actions->action(GradebookSyncScores) : nullptr)
            sync->setEnabled(true);
        return;
    }
    m_scores = m_upload->getUploadScores();
    // This is the last row index, not the row count: 31 rows give 30, so the display starts at
    // "Student 1 of 30", or at "Student 0 of 30" for Desire2Learn.
    m_maximum = m_scores.size() - 1;
    // The connectors count differently: Desire2Learn from 0, the others from row 1.
    m_row = m_type == QLatin1String("D2L") ? 0 : 1;
    // Scores go to a section when three things hold: the type is Canvas, the entry asks for it and
    // a section is known. Otherwise the section id is emptied, so that none is carried along.
    c->m_uploadToSection =
        m_type == QLatin1String("CANVAS") && m_record.Canvas_UploadScoreToSection && !m_sectionId.isEmpty();
    c->m_sectionId = c->m_uploadToSection ? m_sectionId : QString();
    ui->lblHeaderMessage->setText(tr("Uploading scores to LMS server"));
    ui->lblDetailMsg->setText(tr("Student %1 of %2").arg(m_row).arg(m_maximum));
    // At least 1, because a maximum of 0 would turn the bar into a busy indicator.
    ui->progressBar->setMaximum(qMax(m_maximum, 1));
    ui->progressBar->setValue(m_row);
    ui->progressBar->show();
    setButtonText(tr("Cancel"));
    // Set before the first call, since the upload handlers ignore signals while it is false and
    // may already be called from within uploadGrades().
    m_uploadRunning = true;
    m_work.emplace(tallomir::Work::ScoreSync);
    // Tells completedGradesUpload() to leave the report to this method, which shows it after the
    // call has returned instead of from inside it.
    m_firstUploadCall = true;
    // Shown before the first call, whose lists the dialog's Cancel ends too.
    setWindowModality(Qt::WindowModal);
    show();
    const QString result = c->uploadGrades(m_scores, m_courseId, m_row, 1, false);
    m_firstUploadCall = false;
    if (m_aborted)
        return;
    if (result == LMSIntegrator::existingAssignmentText()) {
        // Refused before anything was written: the report, no progress display.
        if (m_uploadRunning)
            endUpload();
        showReport();
        return;
    }
    // Rows reported while the first call ran; completedGradesUpload() has already ended the upload
    // for them.
    if (!m_errorRows.isEmpty())
        showReport();
}

void SyncLMS::completedGradesUpload(QList<QStringList> rows)
{
    if (!m_uploadRunning)
        return;
    m_errorRows.append(rows);
    // The first failed rows end the upload; the remaining scores are not sent.
    if (!m_errorRows.isEmpty()) {
        endUpload();
        if (!m_firstUploadCall)
            showReport();
        return;
    }
    // This class sets m_row as an upload starts and passes it to each uploadGrades() call, so
    // reaching the end depends on that call moving it on. With a maximum of 30, row 12 sends the
    // next part and row 31 means success.
    if (m_row > m_maximum) {
        ui->lblDetailMsg->setText(tr("Scores uploaded successfully."));
        setButtonText(tr("Close"));
        endUpload();
        return;
    }
    ui->progressBar->setValue(m_row);
    ui->lblDetailMsg->setText(tr("Student %1 of %2").arg(m_row).arg(m_maximum));
    if (LMSIntegrator *c = m_connector)
        c->uploadGrades(m_scores, m_courseId, m_row, 1, false);
}

void SyncLMS::noScoresToUpload()
{
    if (!m_uploadRunning)
        return;
    ui->lblHeaderMessage->clear();
    ui->lblDetailMsg->setText(tr("No scores to upload."));
    ui->progressBar->hide();
    setButtonText(tr("Close"));
    endUpload();
}

void SyncLMS::errReturnedGradesUpload(QNetworkReply::NetworkError code, QString text)
{
    // After a cancel the upload has already ended, so the error that the abort may cause does not
    // replace the display.
    if (!m_uploadRunning)
        return;
    TMQ7_DEBUG() << "SyncLMS: upload failed" << code << text;
    ui->lblHeaderMessage->clear();
    ui->lblDetailMsg->setText(text);
    ui->progressBar->hide();
    setButtonText(tr("Close"));
    endUpload();
}

void SyncLMS::endUpload()
{
    // Touches neither the display nor the connector, and may be called again without effect; each
    // caller sets its own closing text.
    m_uploadRunning = false;
    m_work.reset();
    // Every end of an upload gives the command back, whatever ended it.
    if (QAction *sync = m_actions ? m_actions->action(GradebookSyncScores) : nullptr)
        sync->setEnabled(true);
}

void SyncLMS::showReport()
{
    // Accepting ends a running exec() without emitting rejected(). If exec() has not started yet,
    // the hidden window makes displaySyncScoresWindow() skip it.
    if (isVisible())
        accept();
    // Handed over before the window is displayed, and as a copy, so clearing m_errorRows for a
    // later upload leaves the report as it is.
    m_report->errorList = m_errorRows;
    m_report->displayTransmissionReportWindow();
}
