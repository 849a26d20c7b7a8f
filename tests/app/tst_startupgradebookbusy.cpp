// The gradebook closed while its work still holds the course, in the running
// program with its state machine: the main window comes back as after an
// idle close and the work still ends as it would have.
#include "startupfixture.h"

#include "cloudpeerprocess.h"
#include "lmspeer.h"
#include "windowinput.h"

#include "core/besideevents.h"
#include "gui/export/exportsessiondata.h"
#include "gui/export/registrationwalk.h"
#include "gui/export/synchronize.h"
#include "gui/lms/listsessions.h"
#include "gui/lms/synclms.h"
#include "gui/lms/uploadcustomization.h"
#include "gui/lms/uploadsessiondata.h"
#include "gui/reports/progress.h"
#include "gui/reports/reports.h"
#include "model/remoteidfilehandler.h"
#include "services/tls/tlstrust.h"
#include "sessionfiles/sessionfixtures.h"
#include "settings/lmsconfig.h"
#include "settings/tallomirsettings.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTableWidget>

#include <csignal>

using namespace startuptest;

namespace {

QString remote(int i)
{
    return QStringLiteral("#%1").arg(0x100 + i, 8, 16, QLatin1Char('0')).toUpper();
}

// A course of `sessions` stored sessions of three questions answered by 30
// remotes, 24 of them registered to roster students.
bool writeCourse(const QString &course, int sessions)
{
    using sessionfixture::Vote;
    bool ok = true;
    for (int s = 0; s < sessions; ++s) {
        QVector<QVector<Vote>> questions(3);
        for (int q = 0; q < 3; ++q) {
            for (int i = 0; i < 30; ++i)
                questions[q].append(Vote{remote(i), (i + s + q) % 3 == 0 ? "B" : "A", ""});
        }
        ok = ok &&
             tallomir::test::writeAll(
                 course + QStringLiteral("/SessionData/L1701%1%2000.xml").arg(1 + s, 2, 10, QLatin1Char('0')).arg(10),
                 sessionfixture::sessionXml(1, questions));
    }
    QByteArray roster, registrations;
    for (int i = 0; i < 26; ++i) {
        const QString id = QStringLiteral("s%1").arg(i);
        roster += QStringLiteral("Last%1, First%2, %3\r\n").arg(i, 2, 10, QLatin1Char('0')).arg(i).arg(id).toUtf8();
        if (i < 24)
            registrations += RemoteIDFileHandler::formatLine(remote(i).mid(1), id).toUtf8() + "\r\n";
    }
    return ok && tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), roster) &&
           tallomir::test::writeAll(course + QStringLiteral("/SessionData/RemoteID.csv"), registrations);
}

void clickOk(QWidget *dialog)
{
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
}

// A dialog is answered once: a second press queued before the first was
// handled would start its work a second time.
bool firstLook(QList<QPointer<QWidget>> &answered, QWidget *dialog)
{
    if (answered.contains(dialog))
        return false;
    answered << dialog;
    return true;
}

// The gradebook shown with its grid loaded, no work running and no dialog up.
bool readyForACommand(GradebookWindow *gradebook, QWidget *modal)
{
    return gradebook && gradebook->isVisible() && !gradebook->isBusy() && !gradebook->isLoading() &&
           gradebook->model()->rowCount() > 4 && !modal;
}

// Steps the report's progress has counted in this run.
int progressSteps(GradebookWindow *gradebook)
{
    Progress *progress = gradebook ? gradebook->findChild<Progress *>() : nullptr;
    return progress ? progress->currentSteps() : 0;
}

// Bio of two stored sessions, with a folder for the work's files: the
// report's folder is that one and its offer of the files is recorded while
// this lives.
struct WorkCourse
{
    WorkCourse()
        : course(folder.makeCourse(QStringLiteral("Bio"))),
          destination(folder.filePath(QStringLiteral("out"))),
          exportFile(destination + QStringLiteral("/export.csv")),
          previousFolder(
              Reports::setFolderChooser([this](QWidget *, const QString &, const QString &) { return destination; })),
          previousOffer(Reports::setOpenFileChooser(
              [this](QWidget *, const QString &, const QString &offeredFolder, const QString &) {
                  offered << offeredFolder;
                  return QString();
              }))
    {
        written = writeCourse(course, 2) && QDir().mkpath(destination);
    }
    ~WorkCourse()
    {
        Reports::setFolderChooser(previousFolder);
        Reports::setOpenFileChooser(previousOffer);
    }
    WorkCourse(const WorkCourse &) = delete;
    WorkCourse &operator=(const WorkCourse &) = delete;

    tallomir::test::TempWorkFolder folder;
    const QString course;
    const QString destination;
    const QString exportFile;
    QStringList offered;
    bool written = false;

private:
    const Reports::FolderChooser previousFolder;
    const Reports::OpenFileChooser previousOffer;
};

// The gradebook's command that starts the work.
const char *commandOf(const QString &work)
{
    return work == QLatin1String("report")        ? "gradebookReportsAction"
           : work == QLatin1String("synchronize") ? "gradebookSyncAction"
           : work == QLatin1String("roster")      ? "gradebookSyncRosterAction"
           : work == QLatin1String("scores")      ? "gradebookSyncScoresAction"
                                                  : "gradebookExportAction";
}

// Moodle on the tests' LMS for the course: the wizard, the instructor's
// sign-in, the course's mapping and, for a score sync, its LMS roster.
bool prepareMoodle(const tallomir::test::TempWorkFolder &folder, const QString &course, bool withRoster)
{
    const bool ok = tallomir::test::writeAll(folder.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
                                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n"
                                             "<CmsInfo AutoLogin=\"True\"/>\n<CMS Type=\"MOODLE\" Desc=\"Moodle\"/>\n"
                                             "</LMSWizard>\n") &&
                    LMSConfig().setUserName(QStringLiteral("teacher"), 0) &&
                    LMSConfig().setPwd(QStringLiteral("secret"), 0) &&
                    tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                             "\"CMS\",\"MOODLE\"\r\n\"SelectedCourseMapForLMS\",\"7|Bio\"\r\n"
                                             "\"SkipNationalSync\",\"true\"\r\n");
    // The scores go to the students of the course's LMS roster.
    QByteArray roster = "First name \t Surname \t Email address \t Internal ID\n";
    for (int i = 0; i < 3; ++i)
        roster += QStringLiteral("First%1\t Moodle%1\t s%1\t%2\n").arg(i).arg(11 + i).toUtf8();
    return ok && (!withRoster || tallomir::test::writeAll(course + QStringLiteral("/MoodleRoster.txt"), roster));
}

// The peer's answers: the sign-in, the course's three students and every
// grade write, each reply delayMs after its request.
bool startMoodle(LmsPeer &peer, int delayMs)
{
    if (!peer.start())
        return false;
    trustCa(peer.caFile());
    tallomir::applyExtraCaToQt();
    QByteArray students = "<students>";
    for (int i = 0; i < 3; ++i)
        students += QStringLiteral("<student userType=\"S\" firstname=\"First%1\" lastname=\"Moodle%1\" "
                                   "emailid=\"m%1\" id=\"s%1\" clickerid=\"%2\"/>")
                        .arg(i)
                        .arg(remote(i).mid(1))
                        .toUtf8();
    students += "</students>";
    for (const auto &[operation, body] : {std::pair<QByteArray, QByteArray>{"authenticate", "<authenticated/>"},
                                          {"students/7", students},
                                          {"gradebook/7", "<result/>"}}) {
        LmsPeer::Reply reply;
        reply.method = "POST";
        reply.path = "/moodle/blocks/tallomir/rest.php/" + operation;
        reply.body = body;
        reply.keep = true;
        reply.delayMs = delayMs;
        peer.addReply(reply);
    }
    LMSConfig().setAdminWizardCmsAttribute(QStringLiteral("URL"), peer.url(QStringLiteral("/moodle/")), 0);
    return true;
}

QLabel *syncMessage(SyncLMS *sync)
{
    return sync->findChild<QLabel *>(QStringLiteral("lblDetailMsg"));
}

// The choices before the work runs: every report and session, every upload
// option; a duplicate warning goes. True when the modal window was one of them.
bool answerWorkDialogs(QWidget *modal, QList<QPointer<QWidget>> &answered)
{
    if (auto *reports = qobject_cast<Reports *>(modal); reports && firstLook(answered, reports)) {
        for (const char *box : {"studentName", "studentID", "sessionSummary", "studentSummary", "overallSummary"})
            reports->findChild<QAbstractButton *>(QLatin1String(box))->setChecked(true);
        QTimer::singleShot(0, reports, [reports] { clickOk(reports); });
    } else if (auto *picker = qobject_cast<ListSessions *>(modal); picker && firstLook(answered, picker)) {
        auto *table = picker->findChild<QTableWidget *>(QStringLiteral("table"));
        for (int row = 0; row < table->rowCount(); ++row)
            table->item(row, 0)->setCheckState(Qt::Checked);
        QTimer::singleShot(0, picker, [picker] { clickOk(picker); });
    } else if (auto *upload = qobject_cast<UploadSessionData *>(modal); upload && firstLook(answered, upload)) {
        upload->findChild<QPushButton *>(QStringLiteral("selectAll"))->click();
        QTimer::singleShot(0, upload, [upload] { clickOk(upload); });
    } else if (auto *options = qobject_cast<UploadCustomization *>(modal); options && firstLook(answered, options)) {
        QTimer::singleShot(0, options, [options] { clickOk(options); });
    } else if (modal && modal->inherits("MultipleClickersWarning")) {
        modal->close();
    } else {
        return false;
    }
    return true;
}

// The score sync's note before it sends is answered by going on.
void continueSync(QMessageBox *box)
{
    for (QAbstractButton *b : box->buttons()) {
        if (b->text() == QLatin1String("Continue Sync")) {
            b->click();
            return;
        }
    }
    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
}

} // namespace

class TestStartupGradebookBusy : public StartupTestCase
{
    Q_OBJECT

private slots:
    void closeDuringWork_data();
    void closeDuringWork();
    void endDuringWork_data();
    void endDuringWork();
    void requestsDuringWork_data();
    void requestsDuringWork();
    void commandsInOneRound_data();
    void commandsInOneRound();
};

void TestStartupGradebookBusy::closeDuringWork_data()
{
    // The gradebook's work and when its close comes: for a report, at the
    // run's first look at its events while it makes the data documents
    // (-1), in the n-th work run beside the events, or (0) in the first work
    // of the overall summary, the run's last, shortly before it offers its
    // files; for the others, while the work waits on its file or on the LMS.
    QTest::addColumn<QString>("work");
    QTest::addColumn<int>("closeAt");
    QTest::newRow("report, documents") << "report" << -1;
    QTest::newRow("report, first transformation") << "report" << 1;
    QTest::newRow("report, a later transformation") << "report" << 3;
    QTest::newRow("report, its last summary") << "report" << 0;
    QTest::newRow("export") << "export" << 0;
    QTest::newRow("export, file not written") << "export failing" << 0;
    QTest::newRow("LMS roster sync") << "roster" << 0;
    QTest::newRow("LMS score sync") << "scores" << 0;
}

void TestStartupGradebookBusy::closeDuringWork()
{
    QFETCH(QString, work);
    QFETCH(int, closeAt);
    const bool report = work == QLatin1String("report");
    const bool lms = work == QLatin1String("roster") || work == QLatin1String("scores");
    WorkCourse bio;
    QVERIFY(bio.written);
    const tallomir::test::TempWorkFolder &folder = bio.folder;
    const QString &course = bio.course;
    const QString &destination = bio.destination;
    const QStringList &offered = bio.offered;
    // The export's file; a folder in its place fails the write.
    const QString &exportFile = bio.exportFile;
    if (work == QLatin1String("export failing"))
        QVERIFY(QDir().mkpath(exportFile + QStringLiteral("/in-the-way")));

    // Moodle on the tests' LMS, made once the program's application runs.
    std::unique_ptr<LmsPeer> peer;
    QByteArray peerPath;
    if (lms) {
        QVERIFY(prepareMoodle(folder, course, work == QLatin1String("scores")));
        peerPath = work == QLatin1String("roster") ? "/moodle/blocks/tallomir/rest.php/students/7"
                                                   : "/moodle/blocks/tallomir/rest.php/gradebook/7";
    }

    enum Step { Start, Open, Busy, Done };
    Step step = Start;
    int works = 0;
    bool closed = false;
    bool busyAtClose = false;
    bool mainBack = false;
    bool saveAsked = false;
    QStringList lmsMessages;
    QPointer<GradebookWindow> gradebook;
    QAction *command = nullptr;
    const auto closeGradebook = [&] {
        if (closed || !gradebook)
            return;
        closed = true;
        busyAtClose = gradebook->isBusy();
        gradebook->close();
    };
    tallomir::setBesideEventsWatcher([&] {
        // Only the work that holds the gradebook busy counts.
        if (!gradebook || !gradebook->isBusy())
            return;
        ++works;
        if (step != Busy)
            return;
        const bool lastSummary = QFileInfo::exists(destination + QStringLiteral("/Overall_Summary_Report.xml"));
        if ((report && closeAt > 0 && works == closeAt) || (report && closeAt == 0 && lastSummary) ||
            (!report && !lms && saveAsked))
            closeGradebook();
    });
    // The end of each work: the report offered, the file written or its
    // failure told, the LMS's last message.
    const auto workEnded = [&] {
        if (report)
            return !offered.isEmpty();
        if (work == QLatin1String("export"))
            return QFileInfo(exportFile).isFile();
        if (work == QLatin1String("export failing"))
            return seen.messages.contains(QStringLiteral("The file %1 could not be written.").arg(exportFile));
        return lmsMessages.contains(work == QLatin1String("roster")
                                        ? QStringLiteral("Student roster downloaded successfully.")
                                        : QStringLiteral("Scores uploaded successfully."));
    };
    closeBox = continueSync;
    QList<QPointer<QWidget>> answered;
    QTimer walker;
    QObject::connect(&walker, &QTimer::timeout, [&] {
        MainWindow *main = topLevel<MainWindow>();
        QWidget *modal = QApplication::activeModalWidget();
        if (!gradebook)
            gradebook = topLevel<GradebookWindow>();
        if (step == Open && readyForACommand(gradebook, modal)) {
            command = findAction(gradebook, commandOf(work));
            if (auto *exporter = gradebook->findChild<ExportSessionData *>()) {
                exporter->setSaveFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
                    saveAsked = true;
                    return exportFile;
                });
            }
            step = Busy;
            QTimer::singleShot(0, command, &QAction::trigger);
        } else if (answerWorkDialogs(modal, answered)) {
        } else if (auto *sync = qobject_cast<SyncLMS *>(modal)) {
            auto *buttons = sync->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            if (buttons->buttons().value(0)->text() == QLatin1String("Close")) {
                lmsMessages << syncMessage(sync)->text();
                buttons->buttons().value(0)->click();
            }
        }
        if (step == Busy && report && closeAt < 0 && progressSteps(gradebook) > 0)
            closeGradebook();
        if (step == Busy && closed && main && main->isVisible())
            mainBack = true;
        if (step == Busy && mainBack && workEnded() && gradebook && !gradebook->isBusy())
            step = Done;
    });
    beforeClose = [&](MainWindow *main) {
        if (step == Start) {
            if (lms) {
                peer = std::make_unique<LmsPeer>();
                if (!startMoodle(*peer, 0))
                    return false;
                QObject::connect(peer.get(), &LmsPeer::requestReceived, [&](const LmsPeer::Request &request) {
                    if (step == Busy && request.path == peerPath)
                        closeGradebook();
                });
            }
            step = Open;
            walker.start(20);
            QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
        }
        return step != Done;
    };
    const int result = runProgram();
    walker.stop();
    tallomir::setBesideEventsWatcher(nullptr);
    peer.reset();

    QCOMPARE(result, 0);
    QVERIFY(closed);
    QVERIFY(busyAtClose);
    // Back to the main window, and the work's end came.
    QVERIFY(mainBack);
    QCOMPARE(step, Done);
    if (report)
        QCOMPARE(offered, QStringList{destination});
}

void TestStartupGradebookBusy::endDuringWork_data()
{
    // Every ending of the program while each work of the gradebook is in
    // flight: the report in its first transformation, the export while it
    // writes, Synchronize after its first answer, an LMS roster or score
    // sync at its first request, each LMS reply 300 ms after its request.
    // The main window's close (the Quit command) comes after the gradebook's,
    // as the instructor reaches it; nobody presses the work's Close afterwards.
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("work");
    for (const char *road : {"main window closed", "SIGTERM", "session end"}) {
        for (const char *work : {"report", "export", "synchronize", "roster", "scores"}) {
            // Synchronize's dialog is modal to the whole program: no window
            // of it closes while it is up.
            if (qstrcmp(road, "main window closed") == 0 && qstrcmp(work, "synchronize") == 0)
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(road), QLatin1String(work))))
                << QString::fromLatin1(road) << QString::fromLatin1(work);
        }
    }
}

// The program ends only after the work's end, which its window said, and
// the work's files are whole.
void TestStartupGradebookBusy::endDuringWork()
{
    QFETCH(QString, road);
    QFETCH(QString, work);
    const bool report = work == QLatin1String("report");
    const bool lms = work == QLatin1String("roster") || work == QLatin1String("scores");
    const bool synchronize = work == QLatin1String("synchronize");
    WorkCourse bio;
    QVERIFY(bio.written);
    const tallomir::test::TempWorkFolder &folder = bio.folder;
    const QString &course = bio.course;
    const QString &destination = bio.destination;
    const QStringList &offered = bio.offered;
    const QString &exportFile = bio.exportFile;
    std::unique_ptr<LmsPeer> peer;
    QByteArray peerPath;
    if (lms) {
        QVERIFY(prepareMoodle(folder, course, work == QLatin1String("scores")));
        peerPath = work == QLatin1String("roster") ? "/moodle/blocks/tallomir/rest.php/students/7"
                                                   : "/moodle/blocks/tallomir/rest.php/gradebook/7";
    }
    // The registration service knows none of the six unregistered remotes.
    CloudPeerProcess registrations;
    if (synchronize) {
        QVERIFY(registrations.start());
        QVERIFY(writeVornSettings(folder, {{QStringLiteral("registrationHost"), registrations.hostAndPort()},
                                           {QStringLiteral("registrationSecure"), QStringLiteral("true")}}));
        trustCa(registrations.caFile());
        QVERIFY(registrations.addReply("GET", "/v1/registration/info/clicker", 200, "[]"));
    }

    enum Step { Start, Open, Busy };
    Step step = Start;
    bool ended = false;
    bool mainClosed = false;
    bool givenUp = false;
    bool saveAsked = false;
    QElapsedTimer sinceWorkEnd;
    QPointer<GradebookWindow> gradebook;
    QPointer<SyncLMS> sync;
    QPointer<Synchronize> registrationSync;
    // What the work's window and files showed when the event loop ended.
    QString saidAtEnd;
    const auto end = [&] {
        if (ended || !gradebook)
            return;
        ended = true;
        if (road == QLatin1String("main window closed")) {
            gradebook->close(); // the main window's close follows once it shows
        } else if (road == QLatin1String("SIGTERM")) {
            ::raise(SIGTERM);
        } else {
            QEvent die(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &die);
        }
    };
    tallomir::setBesideEventsWatcher([&] {
        if (step != Busy || !gradebook || !gradebook->isBusy())
            return;
        // The export's write is the one beside the events after its file was chosen.
        if (report || saveAsked)
            end();
    });
    const auto said = [&]() -> QString {
        if (report)
            return offered.join(QLatin1Char('|'));
        if (work == QLatin1String("export"))
            return QFileInfo(exportFile).isFile() ? exportFile : QString();
        if (synchronize)
            return registrationSync ? registrationSync->progressText()->text() : QString();
        return sync ? syncMessage(sync)->text() : QString();
    };
    closeBox = continueSync;
    QList<QPointer<QWidget>> answered;
    QTimer walker;
    QObject::connect(&walker, &QTimer::timeout, [&] {
        MainWindow *main = topLevel<MainWindow>();
        QWidget *modal = QApplication::activeModalWidget();
        if (!gradebook)
            gradebook = topLevel<GradebookWindow>();
        if (step == Open && readyForACommand(gradebook, modal)) {
            if (auto *exporter = gradebook->findChild<ExportSessionData *>()) {
                exporter->setSaveFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
                    saveAsked = true;
                    return exportFile;
                });
            }
            sync = gradebook->findChild<SyncLMS *>();
            registrationSync = gradebook->findChild<Synchronize *>();
            if (synchronize) {
                QObject::connect(registrationSync->findChild<RegistrationWalk *>(), &RegistrationWalk::answered,
                                 gradebook, [&] { end(); });
            }
            step = Busy;
            QTimer::singleShot(0, findAction(gradebook, commandOf(work)), &QAction::trigger);
        } else {
            answerWorkDialogs(modal, answered);
        }
        if (step == Busy && ended && !mainClosed && road == QLatin1String("main window closed") && main &&
            main->isVisible()) {
            mainClosed = true;
            tallomir::test::postClose(main);
        }
    });
    beforeClose = [&](MainWindow *main) {
        if (step == Start) {
            if (lms) {
                peer = std::make_unique<LmsPeer>();
                if (!startMoodle(*peer, 300))
                    return false;
                QObject::connect(peer.get(), &LmsPeer::requestReceived, [&](const LmsPeer::Request &request) {
                    if (step == Busy && request.path == peerPath)
                        end();
                });
            }
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { saidAtEnd = said(); });
            step = Open;
            walker.start(20);
            QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
            return true;
        }
        // The program ends by itself once the work has; a bound on that wait
        // ends a run whose ending was lost.
        if (said().isEmpty())
            return true;
        if (!sinceWorkEnd.isValid())
            sinceWorkEnd.start();
        givenUp = sinceWorkEnd.elapsed() > 20000;
        return !givenUp;
    };
    const int result = runProgram();
    walker.stop();
    tallomir::setBesideEventsWatcher(nullptr);
    const QList<LmsPeer::Request> lmsRequests = peer ? peer->requests() : QList<LmsPeer::Request>();
    peer.reset();
    const QList<CloudPeerProcess::Request> asked =
        synchronize ? registrations.requests() : QList<CloudPeerProcess::Request>();
    registrations.stop();

    QCOMPARE(result, 0);
    QVERIFY(ended);
    QVERIFY(!givenUp);
    QCOMPARE(mainClosed, road == QLatin1String("main window closed"));
    if (report) {
        // Offered only when every document and file was built.
        QCOMPARE(saidAtEnd, destination);
    } else if (work == QLatin1String("export")) {
        QCOMPARE(saidAtEnd, exportFile);
        QVERIFY(QFileInfo(exportFile).size() > 0);
    } else if (synchronize) {
        QCOMPARE(saidAtEnd, QStringLiteral("Synchronization complete. 0 records were updated."));
        int lookups = 0;
        for (const CloudPeerProcess::Request &r : asked)
            lookups += r.target.startsWith(QLatin1String("/v1/registration/info/clicker"));
        QCOMPARE(lookups, 6);
    } else if (work == QLatin1String("roster")) {
        QCOMPARE(saidAtEnd, QStringLiteral("Student roster downloaded successfully."));
        const QByteArray written = tallomir::test::readAll(course + QStringLiteral("/MoodleRoster.txt"));
        for (const char *student : {"Moodle0", "Moodle1", "Moodle2"})
            QVERIFY2(written.contains(student), written.constData());
    } else {
        QCOMPARE(saidAtEnd, QStringLiteral("Scores uploaded successfully."));
        int writes = 0;
        for (const LmsPeer::Request &r : lmsRequests)
            writes += r.path == peerPath;
        QCOMPARE(writes, 3);
    }
}

void TestStartupGradebookBusy::requestsDuringWork_data()
{
    // What the instructor asks in the main window, in order, while a report
    // of Bio runs after its gradebook was closed: "switch" chooses Chem in
    // the course list, "delete" asks to delete the course in use, "held" is
    // a click on Bio, still shown as the course in use.
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("courseAtBox"); // in use when the deletion asks; none without a box
    QTest::addColumn<QString>("courseAfter");
    QTest::newRow("switch, then delete") << QStringList{"switch", "delete"} << "Chem"
                                         << "Chem";
    QTest::newRow("delete, then switch") << QStringList{"delete", "switch"} << "Bio"
                                         << "Chem";
    QTest::newRow("switch, then the held course") << QStringList{"switch", "held"} << QString() << "Bio";
    QTest::newRow("switch, the held course, delete") << QStringList{"switch", "held", "delete"} << "Bio"
                                                     << "Chem";
}

// A request that waited for the held course acts, once the run let go of
// it, on the course it was asked for, in the order asked.
void TestStartupGradebookBusy::requestsDuringWork()
{
    QFETCH(QStringList, asked);
    QFETCH(QString, courseAtBox);
    QFETCH(QString, courseAfter);
    tallomir::test::TempWorkFolder work;
    const QString bio = work.makeCourse(QStringLiteral("Bio"));
    const QString chem = work.makeCourse(QStringLiteral("Chem"));
    QVERIFY(writeCourse(bio, 4));
    QVERIFY(writeCourse(chem, 1));
    const QString destination = work.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(destination));
    int offered = 0;
    const auto previousFolder =
        Reports::setFolderChooser([&](QWidget *, const QString &, const QString &) { return destination; });
    const auto previousOffer =
        Reports::setOpenFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
            ++offered;
            return QString();
        });
    QStringList boxes;
    QString inUseAtBox;
    closeBox = [&](QMessageBox *box) {
        boxes << box->text();
        if (TallomirSettings *settings = mainWindowSettings())
            inUseAtBox = settings->getCourseName();
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == QLatin1String("Delete Course")) {
                b->click();
                return;
            }
        }
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
    };
    enum Step { Start, Open, Running, Asked, Done };
    Step step = Start;
    bool closed = false;
    bool busyWhenAsked = false;
    QString lastSeen; // where the walk stood, for a failure's message
    QPointer<GradebookWindow> gradebook;
    tallomir::setBesideEventsWatcher([&] {
        if (step == Running && !closed && gradebook && gradebook->isBusy()) {
            closed = true;
            gradebook->close();
        }
    });
    QList<QPointer<QWidget>> answered;
    QTimer walker;
    QObject::connect(&walker, &QTimer::timeout, [&] {
        MainWindow *main = topLevel<MainWindow>();
        QWidget *modal = QApplication::activeModalWidget();
        if (!gradebook)
            gradebook = topLevel<GradebookWindow>();
        if (main && gradebook)
            lastSeen = QStringLiteral("step %1, course %2, offered %3, busy %4, main shown %5, modal %6")
                           .arg(step)
                           .arg(mainWindowSettings()->getCourseName())
                           .arg(offered)
                           .arg(gradebook->isBusy())
                           .arg(main->isVisible())
                           .arg(modal ? QLatin1String(modal->metaObject()->className()) : QLatin1String("none"));
        if (step == Open && readyForACommand(gradebook, modal)) {
            step = Running;
            QTimer::singleShot(0, findAction(gradebook, "gradebookReportsAction"), &QAction::trigger);
        } else if (auto *reports = qobject_cast<Reports *>(modal); reports && firstLook(answered, reports)) {
            for (const char *box : {"studentName", "studentID", "sessionSummary", "studentSummary", "overallSummary"})
                reports->findChild<QAbstractButton *>(QLatin1String(box))->setChecked(true);
            QTimer::singleShot(0, reports, [reports] { clickOk(reports); });
        } else if (auto *picker = qobject_cast<ListSessions *>(modal); picker && firstLook(answered, picker)) {
            auto *table = picker->findChild<QTableWidget *>(QStringLiteral("table"));
            for (int row = 0; row < table->rowCount(); ++row)
                table->item(row, 0)->setCheckState(Qt::Checked);
            QTimer::singleShot(0, picker, [picker] { clickOk(picker); });
        } else if (step == Running && closed && main && main->isVisible() &&
                   (!modal || qobject_cast<Progress *>(modal))) {
            // The run's progress window, when it comes, is modal to the hidden gradebook only.
            step = Asked;
            busyWhenAsked = gradebook->isBusy();
            QListWidget *list = main->form()->courseListWidget;
            for (const QString &request : qAsConst(asked)) {
                const QString course =
                    request == QLatin1String("switch") ? QStringLiteral("Chem") : QStringLiteral("Bio");
                if (request == QLatin1String("delete")) {
                    main->form()->actionDelete_Course->trigger();
                } else if (QListWidgetItem *item = list->findItems(course, Qt::MatchExactly).value(0)) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
                    // The list shows the course in use again once the click is handled.
                    QCoreApplication::processEvents();
                }
            }
        } else if (step == Asked && offered == 1 && !gradebook->isBusy() && !modal && main && main->isVisible() &&
                   mainWindowSettings()->getCourseName() == courseAfter) {
            step = Done;
        }
    });
    beforeClose = [&](MainWindow *main) {
        if (step == Start) {
            if (main->form()->courseListWidget->currentItem()->text() != QLatin1String("Bio")) {
                main->form()->courseListWidget->setCurrentRow(0);
                return true;
            }
            step = Open;
            walker.start(20);
            QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
        }
        return step != Done;
    };
    const int result = runProgram();
    walker.stop();
    tallomir::setBesideEventsWatcher(nullptr);
    Reports::setFolderChooser(previousFolder);
    Reports::setOpenFileChooser(previousOffer);

    QVERIFY2(step == Done, qPrintable(lastSeen));
    QCOMPARE(result, 0);
    QVERIFY(closed);
    QVERIFY(busyWhenAsked);
    QCOMPARE(offered, 1);
    const bool deleted = !courseAtBox.isEmpty();
    QCOMPARE(boxes, deleted ? QStringList{QStringLiteral("Are you sure you want to delete Bio?\nAll student data for "
                                                         "this course will be deleted if you delete the course.")}
                            : QStringList());
    QCOMPARE(inUseAtBox, courseAtBox);
    QCOMPARE(QFileInfo::exists(bio), !deleted);
    QVERIFY(QFileInfo::exists(chem));
}

int main(int argc, char **argv)
{
    return startupMain<TestStartupGradebookBusy>(argc, argv);
}
void TestStartupGradebookBusy::commandsInOneRound_data()
{
    QTest::addColumn<QString>("then"); // the input after Reports in the same round
    QTest::addColumn<QStringList>("dialogs");
    QTest::newRow("the gradebook's close") << "close" << QStringList{};
    QTest::newRow("Export") << "export" << QStringList{"Reports"};
    QTest::newRow("Quit") << "quit" << QStringList{};
}

// Reports and a second input in one round of events, as two quick presses:
// the report's dialog opens only while its gradebook is still shown and the
// program runs, and no second command's dialog opens inside it.
void TestStartupGradebookBusy::commandsInOneRound()
{
    QFETCH(QString, then);
    QFETCH(QStringList, dialogs);
    tallomir::test::TempWorkFolder folder;
    const QString course = folder.makeCourse(QStringLiteral("Bio"));
    QVERIFY(writeCourse(course, 1));
    enum Step { Start, Open, Asked, Done };
    Step step = Start;
    bool roundTaken = false;
    // Each command dialog as it showed, with the one it came up inside.
    QStringList shown;
    QPointer<GradebookWindow> gradebook;
    QList<QPointer<QWidget>> answered;
    const auto commandDialog = [](QWidget *w) {
        return w && (w->inherits("Reports") || w->inherits("ExportSessionData"));
    };
    QTimer walker;
    QObject::connect(&walker, &QTimer::timeout, [&] {
        MainWindow *main = topLevel<MainWindow>();
        QWidget *modal = QApplication::activeModalWidget();
        if (!gradebook)
            gradebook = topLevel<GradebookWindow>();
        if (step == Open && readyForACommand(gradebook, modal)) {
            step = Asked;
            QAction *reports = findAction(gradebook, "gradebookReportsAction");
            QAction *exportData = findAction(gradebook, "gradebookExportAction");
            // The main window's close is the instructor's Quit.
            QTimer::singleShot(0, gradebook, [&, reports, exportData, main] {
                reports->trigger();
                if (then == QLatin1String("close"))
                    gradebook->close();
                else if (then == QLatin1String("export"))
                    exportData->trigger();
                else if (main)
                    main->close();
                // Posted after what the round queued: taken once that was.
                QMetaObject::invokeMethod(
                    qApp, [&] { roundTaken = true; }, Qt::QueuedConnection);
            });
        } else if (commandDialog(modal) && firstLook(answered, modal)) {
            QString entry = QString::fromLatin1(modal->metaObject()->className());
            for (QWidget *other : gradebook->findChildren<QWidget *>()) {
                if (other != modal && commandDialog(other) && other->isVisible())
                    entry += QStringLiteral(" inside ") + QString::fromLatin1(other->metaObject()->className());
            }
            shown << entry;
            QTimer::singleShot(0, modal, [modal] { static_cast<QDialog *>(modal)->reject(); });
        } else if (modal && modal->inherits("MultipleClickersWarning")) {
            modal->close();
        }
        if (step == Asked && roundTaken && !modal && gradebook && gradebook->isVisible() && !gradebook->isBusy())
            gradebook->close();
        if (step == Asked && roundTaken && !modal && main && main->isVisible())
            step = Done;
    });
    beforeClose = [&](MainWindow *main) {
        if (step == Start) {
            step = Open;
            walker.start(20);
            QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
        }
        return step != Done;
    };
    const int result = runProgram();
    walker.stop();

    QCOMPARE(result, 0);
    // After a Quit no loop need take the round's rest.
    QVERIFY(roundTaken || then == QLatin1String("quit"));
    QCOMPARE(shown, dialogs);
}

#include "tst_startupgradebookbusy.moc"
