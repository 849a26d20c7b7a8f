// The gradebook's LMS commands, settings and grade upload in the running program.
#include "startupfixture.h"

#include "lmspeer.h"

#include "gui/lms/lmsregistrationpage.h"
#include "gui/lms/synclms.h"
#include "gui/lms/uploadcustomization.h"
#include "gui/lms/uploadsessiondata.h"
#include "gui/rosterimport/rosterimport.h"
#include "gui/settingswindow/settingswidget.h"
#include "services/lms/testconnector.h"
#include "services/tls/tlstrust.h"
#include "settings/lmsconfig.h"
#include "settings/tallomirsettings.h"

#include <QDomDocument>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace startuptest;

// Runs the whole program once per test and checks what its gradebook does with an LMS. Each test
// first lays out a temporary work folder, then sets a callback that the fixture calls at a certain
// moment of the run, and starts the program with runProgram(). The callbacks drive the real
// windows and leave what they see in locals of the test, captured by reference, so the checks can
// follow once the run is over. Work that opens a modal window is queued on the event loop, and a
// timer answers or watches the windows meanwhile. The order is folder, callback, run, checks.
class TestStartupLmsGradebook : public StartupTestCase
{
    Q_OBJECT

private slots:

    // A Moodle course after a class session answered by the virtual remotes:
    // Open Gradebook; Sync Roster (key 26) signs in with the saved password,
    // writes MoodleRoster.txt from the plug-in on the test peer and the grid
    // shows its students; Sync Scores (key 29), the picker and Upload bring
    // each student's session score to the peer.
    void lmsSyncInRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QStringList &remotes = kVirtualRemotes;
        QByteArray students = "<students>";
        // One student for each virtual remote, all values derived from its index: the first gets
        // First1, Moodle1, m1 and id 11, the third First3, Moodle3, m3 and id 13. The clickerid
        // ties the student to the votes of that remote, and the checks at the end count on the
        // same 11 + i.
        for (int i = 0; i < remotes.size(); ++i)
            students += QStringLiteral("<student userType=\"S\" firstname=\"First%1\" lastname=\"Moodle%1\" "
                                       "emailid=\"m%1\" id=\"%2\" clickerid=\"%3\"/>")
                            .arg(i + 1)
                            .arg(11 + i)
                            .arg(remotes.at(i))
                            .toUtf8();
        students += "</students>";
        // The wizard entry names the peer, which is made once the program's
        // application runs (its waits then serve it).
        QVERIFY(tallomir::test::writeAll(work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n"
                                         "<CmsInfo AutoLogin=\"True\"/>\n<CMS Type=\"MOODLE\" Desc=\"Moodle\"/>\n"
                                         "</LMSWizard>\n"));
        QVERIFY(LMSConfig().setUserName(QStringLiteral("teacher"), 0));
        QVERIFY(LMSConfig().setPwd(QStringLiteral("secret"), 0));
        // The peer, its start result and the requests are declared out here so that they outlive
        // the callback that fills them.
        std::unique_ptr<LmsPeer> peer;
        bool peerStarted = false;
        QList<LmsPeer::Request> requests;
        // The registration walk is left out here; its own tests run it.
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                         "\"CMS\",\"MOODLE\"\r\n\"SelectedCourseMapForLMS\",\"7|Physics\"\r\n"
                                         "\"SkipNationalSync\",\"true\"\r\n"));
        planClassSession(kPolls, 1);
        QStringList details;
        QStringList gridNames;
        bool rosterSynced = false;
        // The callback returns true on every path, also when it gives up early. A failure shows
        // through the locals it did not fill, such as rosterSynced still false, because a QVERIFY
        // cannot return from a lambda that yields a bool.
        afterClassSession = [&](MainWindow *main) {
            peer = std::make_unique<LmsPeer>();
            peerStarted = peer->start();
            if (!peerStarted)
                return true;
            // The peer's certificate authority has to be known to Qt before the first request, or
            // the connection to the peer would not be accepted.
            trustCa(peer->caFile());
            tallomir::applyExtraCaToQt();
            // One reply for each operation of the sync: sign in, fetch the students, take a grade.
            // They are kept after use because gradebook/7 is asked again for each student with a
            // score.
            for (const auto &[operation, body] : {std::pair<QByteArray, QByteArray>{"authenticate", "<authenticated/>"},
                                                  {"students/7", students},
                                                  {"gradebook/7", "<result/>"}}) {
                LmsPeer::Reply reply;
                reply.method = "POST";
                reply.path = "/moodle/blocks/tallomir/rest.php/" + operation;
                reply.body = body;
                reply.keep = true;
                peer->addReply(reply);
            }
            LMSConfig().setAdminWizardCmsAttribute(QStringLiteral("URL"), peer->url(QStringLiteral("/moodle/")), 0);
            // The driver rests while this runs: the modal windows are answered here.
            QTimer answer;
            // Runs every 50 ms, also inside the nested event loop of a modal window, and deals
            // with the one window that is active at that moment. With no modal window each cast
            // gives null and the tick does nothing.
            QObject::connect(&answer, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    details << QStringLiteral("box:") + box->windowTitle();
                    // A box that offers Continue Sync gets that answer, found by its text. The
                    // return leaves the handler at once, so the OK or Escape below is not sent to
                    // a box already answered.
                    for (QAbstractButton *b : box->buttons()) {
                        if (b->text() == QLatin1String("Continue Sync")) {
                            b->click();
                            return;
                        }
                    }
                    // A box without an OK button is left with Escape, so that it cannot hold up
                    // the run.
                    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click()
                                                 : QTest::keyClick(box, Qt::Key_Escape);
                } else if (auto *picker = qobject_cast<UploadSessionData *>(modal)) {
                    // All sessions are selected before OK, so the one session of this run goes
                    // into the upload.
                    picker->findChild<QPushButton *>(QStringLiteral("selectAll"))->click();
                    picker->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                } else if (auto *options = qobject_cast<UploadCustomization *>(modal)) {
                    options->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                } else if (auto *sync = qobject_cast<SyncLMS *>(modal)) {
                    auto *buttons = sync->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
                    // The sync window is left alone while it works; its first button reading Close
                    // is the sign that it is done. The message is read before the click, while the
                    // window is surely still there.
                    if (buttons->buttons().value(0)->text() == QLatin1String("Close")) {
                        details << sync->findChild<QLabel *>(QStringLiteral("lblDetailMsg"))->text();
                        buttons->buttons().value(0)->click();
                    }
                } else if (modal && modal->inherits("MultipleClickersWarning")) {
                    modal->close();
                }
            });
            answer.start(50);
            // Gives up after 20 s. Where the result is not kept, a timeout shows later, in the
            // checks on the messages and the uploaded scores.
            auto waitFor = [](const std::function<bool()> &done) { return waitUntil(done, 20000); };
            GradebookWindow *gradebook = openGradebook(main, 20000);
            if (!gradebook)
                return true;
            auto names = [&] { return gradebookNames(gradebook); };
            QAction *syncRoster = findAction(gradebook, "gradebookSyncRosterAction");
            QAction *syncScores = findAction(gradebook, "gradebookSyncScoresAction");
            if (!syncRoster || !syncScores)
                return true;
            // Queued instead of called directly: the command opens modal windows, and a direct
            // trigger would hold this function until they had closed. This way they open inside
            // the wait below.
            QTimer::singleShot(0, syncRoster, &QAction::trigger);
            // All three conditions are needed: the names may be in the grid while the sync window
            // is still open, and the next command must not start under a modal window or a busy
            // gradebook.
            rosterSynced = waitFor([&] {
                return !gradebook->isBusy() && !QApplication::activeModalWidget() &&
                       names().contains(QStringLiteral("Moodle1, First1"));
            });
            gridNames = names();
            QTimer::singleShot(0, syncScores, &QAction::trigger);
            // The message is noted just before the sync window is told to close, so finding it is
            // not enough; the wait also lasts until that window is gone.
            waitFor([&] {
                return details.contains(QStringLiteral("Scores uploaded successfully.")) &&
                       !QApplication::activeModalWidget() && !gradebook->isBusy();
            });
            QTimer::singleShot(0, gradebook, &QWidget::close);
            waitFor([&] { return main->isVisible() && !gradebook->isVisible(); });
            // The requests are copied out before the peer is destroyed, and the peer is destroyed
            // here, while the application that serves it still runs.
            requests = peer->requests();
            peer.reset();
            // The gradebook has been opened and closed: the driver closes the program.
            seen.gradebookAsked = true;
            seen.gradebookHidden = 1;
            return true;
        };
        const int result = runProgram();
        // Checked first, so that a peer that did not start is reported as such and not as a failed
        // sync.
        QVERIFY(peerStarted);
        QCOMPARE(result, 0);
        QVERIFY(rosterSynced);
        // The file has first name, last name, e-mail and id, with tabs between them, while the
        // grid shows the same student as "Moodle1, First1".
        QVERIFY(tallomir::test::readAll(course + QStringLiteral("/MoodleRoster.txt"))
                    .contains("First1\t Moodle1\t m1\t11"));
        QVERIFY2(gridNames.contains(QStringLiteral("Moodle3, First3")), qPrintable(gridNames.join('|')));
        // The note before the upload shows as the global alert setting says;
        // its own tests cover it.
        details.removeAll(QStringLiteral("box:Sync Scores"));
        // The list is compared whole, so any other box, noted as "box:" and its title, makes the
        // test fail, as does a sync that ended with another message.
        QCOMPARE(details, (QStringList{QStringLiteral("Student roster downloaded successfully."),
                                       QStringLiteral("Scores uploaded successfully.")}));
        // One student a request, each with the session's score.
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QStringList uploaded;
        // The peer also received the sign-in and the roster request; the grade requests are picked
        // out by their path.
        for (const LmsPeer::Request &request : qAsConst(requests)) {
            if (request.path != "/moodle/blocks/tallomir/rest.php/gradebook/7")
                continue;
            QDomDocument dom;
            QVERIFY(dom.setContent(request.formValue(QStringLiteral("_xml"))));
            // Reads the first user and its first line item. A request that carried two scored
            // students would leave the list short, and the comparison below would fail.
            const QDomElement user = dom.documentElement().firstChildElement(QStringLiteral("user"));
            uploaded << user.attribute(QStringLiteral("id")) + QLatin1Char('=') +
                            user.firstChildElement(QStringLiteral("lineitem")).attribute(QStringLiteral("score"));
        }
        QStringList expected;
        // Builds the list the peer should have seen, in the order of the remotes. The session
        // knows a student by "#" and the remote's ID; the third remote with a score of 1.5 would
        // give "13=1.50".
        for (int i = 0; i < remotes.size(); ++i) {
            const double score = session->getStudentTotalScore(QLatin1Char('#') + remotes.at(i));
            // A student with no points is expected to be left out of the upload.
            if (score > 0)
                expected << QString::number(11 + i) + QLatin1Char('=') + QString::number(score, 'f', 2);
        }
        // Without this, a run in which nobody scored would pass by comparing two empty lists.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(uploaded, expected);
    }

    // A Canvas course after a class session: Open Gradebook, then the Roster
    // command imports a roster_canvas.csv chosen in the file dialog and the
    // grid shows its students; Upload Scores opens the session picker.
    void canvasRosterImportAndUploadPicker()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"), "\"CMS\",\"CANVAS\"\r\n"));
        const QByteArray roster = "Student,ID,SIS User ID,SIS Login ID,Section \n"
                                  " \tPoints Possible,\"\",\"\",\"\",\"\",\"\" \n"
                                  "\"Curie, Marie\",11,11,mcurie,My Course\n\"Bohr, Niels\",12,12,nbohr,My Course\n";
        const QString exported = work.filePath(QStringLiteral("Downloads/roster_canvas.csv"));
        QVERIFY(tallomir::test::writeAll(exported, roster));
        // The chooser stands in for the file dialog and refers to a local of this test, so the
        // previous one has to be put back before the test returns. Keep checks that can return
        // early out of the stretch from here to that point.
        const RosterImport::FileChooser previous =
            RosterImport::setFileChooser([&](QWidget *, const QString &, const QString &) { return exported; });
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(plan, 1);
        QStringList boxes;
        QStringList gridNames;
        QStringList pickerTitles;
        bool imported = false;
        afterClassSession = [&](MainWindow *main) {
            // The driver rests while this runs: the modal windows are answered here.
            QTimer answer;
            // Answers whichever modal window is active, one per tick, as it comes up on the way
            // from the roster import to the session picker.
            QObject::connect(&answer, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    boxes << box->windowTitle();
                    (box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok))
                        ->click();
                } else if (auto *import = qobject_cast<RosterImport *>(modal)) {
                    import->findChild<QPushButton *>(QStringLiteral("cmdBrowse"))->click();
                    // Noted after Browse has taken the chosen file and before OK. The flag alone
                    // does not prove the import, so the wait further down also looks for a student
                    // in the grid.
                    imported = true;
                    import->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                } else if (auto *picker = qobject_cast<UploadSessionData *>(modal)) {
                    // First opening: every session, Next; the second (Back's
                    // upload command) is cancelled.
                    const auto *table = picker->findChild<QTableWidget *>(QStringLiteral("table"));
                    // The titles of every opening are added to the same list, which later tells
                    // how often the picker was shown.
                    for (int r = 0; r < table->rowCount(); ++r)
                        pickerTitles << table->item(r, 0)->text();
                    // The list is as long as the table just at the first opening. With one session
                    // it holds 1 title for 1 row the first time and 2 titles for 1 row the second.
                    const bool first = pickerTitles.size() == table->rowCount();
                    if (first)
                        picker->findChild<QPushButton *>(QStringLiteral("selectAll"))->click();
                    picker->findChild<QDialogButtonBox *>()
                        ->button(first ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                        ->click();
                } else if (auto *options = qobject_cast<UploadCustomization *>(modal)) {
                    // Back closes the circle: it leads from the options page to the second opening
                    // of the picker.
                    options->findChild<QPushButton *>(QStringLiteral("backButton"))->click();
                } else if (modal && modal->inherits("MultipleClickersWarning")) {
                    // Closed without an answer, so that the warning does not cover the windows
                    // this test is about. The null test is needed here because the window is asked
                    // for its class name directly.
                    modal->close();
                }
            });
            answer.start(50);
            auto waitFor = [](const std::function<bool()> &done) { return waitUntil(done, 15000); };
            GradebookWindow *gradebook = openGradebook(main, 15000);
            if (!gradebook)
                return true;
            auto names = [&] { return gradebookNames(gradebook); };
            QAction *importRoster = findAction(gradebook, "gradebookImportRosterAction");
            if (!importRoster)
                return true;
            // Queued for the same reason as any command with a modal window: the import dialog has
            // to run inside the wait that follows.
            QTimer::singleShot(0, importRoster, &QAction::trigger);
            waitFor([&] { return imported && names().contains(QStringLiteral("Curie, Marie")); });
            gridNames = names();
            // The picker as its command's relay runs it; the options page's
            // Back then reopens it through the upload command (key 33).
            auto *picker = gradebook->findChild<UploadSessionData *>();
            // The picker is looked up as an existing child of the gradebook; it need not be
            // visible for that.
            if (!picker)
                return true;
            QTimer::singleShot(0, picker, &UploadSessionData::displayUploadSessionDataWindow);
            // Two titles mean the second opening, since the class held one session; the wait then
            // lasts until Cancel has taken that window away.
            waitFor([&] { return pickerTitles.size() >= 2 && !QApplication::activeModalWidget(); });
            QTimer::singleShot(0, gradebook, &QWidget::close);
            waitFor([&] { return main->isVisible() && !gradebook->isVisible(); });
            // The gradebook has been opened and closed: the driver closes the program.
            seen.gradebookAsked = true;
            seen.gradebookHidden = 1;
            return true;
        };
        const int result = runProgram();
        // Put back ahead of the first check, as a failing check leaves the function at once.
        RosterImport::setFileChooser(previous);
        QCOMPARE(result, 0);
        QVERIFY(imported);
        // The course's copy has to match the chosen file byte for byte, with its tabs, trailing
        // spaces and mixed quoting.
        QCOMPARE(tallomir::test::readAll(course + QStringLiteral("/roster_canvas.csv")), roster);
        QVERIFY2(gridNames.contains(QStringLiteral("Curie, Marie")) &&
                     gridNames.contains(QStringLiteral("Bohr, Niels")),
                 qPrintable(gridNames.join('|')));
        // The gradebook opened without the course's roster file: one box.
        QCOMPARE(boxes, QStringList{QStringLiteral("Roster not found.")});
        // The one session listed twice: once when the picker was opened, once after Back.
        QCOMPARE(pickerTitles, (QStringList{QStringLiteral("Session 1"), QStringLiteral("Session 1")}));
    }

    // After a class session of registered virtual remotes, the grade upload
    // document over the program's own gradebook holds each registered
    // student once, with the session's score.
    void gradeUploadDocumentOfTheRunningGradebook()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QStringList &remotes = kVirtualRemotes;
        // Roster and registrations are made for the same remotes in the same order, which lets the
        // checks match user i of the document with remote i.
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), rosterOf(remotes.size())));
        QVERIFY(
            tallomir::test::writeAll(course + QStringLiteral("/SessionData/RemoteID.csv"), registrationsOf(remotes)));
        planClassSession(kPolls, 1);
        QString document;
        // The start values differ on purpose: if the callback gives up before it has built the
        // table, position stays -1 and rows 0, and the comparison after the run fails.
        int position = -1;
        int rows = 0;
        // Runs while the gradebook is loaded, because the table is built from its contents; the
        // document is kept as text and examined after the program has ended.
        onGradebookLoaded = [&](GradebookWindow *gradebook) {
            TallomirSettings *settings = mainWindowSettings();
            if (!settings)
                return;
            DLExportData::GradeTable table;
            if (!sessionUploadTable(settings, gradebook, table))
                return;
            AdminWizardConfig config;
            config.UploadUnAvailableScoresAsZero = true; // a wrong answer's zero as well
            TestConnector connector(gradebook, config, 0);
            // Formatting starts at row 1, not 0. After the call position must equal the number of
            // rows, which shows that one document took in the whole table.
            position = 1;
            rows = table.size();
            document = connector.formatGradesXml(table, QStringLiteral("c1"), position, 100, {});
        };
        const int result = runProgram();
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(position, rows);
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QDomDocument dom;
        QVERIFY2(dom.setContent(document), qPrintable(document));
        const QDomNodeList users = dom.documentElement().elementsByTagName(QStringLiteral("user"));
        // The exact number, together with the ids checked in order below, rules out a student who
        // is missing or listed twice.
        QCOMPARE(users.size(), remotes.size());
        for (int i = 0; i < users.size(); ++i) {
            const QDomElement user = users.at(i).toElement();
            // The number is padded to two digits: index 0 gives s01, index 9 gives s10.
            const QString student = QStringLiteral("s%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            QCOMPARE(user.attribute(QStringLiteral("id")), student);
            const QDomNodeList items = user.elementsByTagName(QStringLiteral("lineitem"));
            QCOMPARE(items.size(), 1);
            // Unlike the sync test above, a score of zero is expected in the document too, as
            // "0.00".
            const double score = session->getStudentTotalScore(QLatin1Char('#') + remotes.at(i));
            QCOMPARE(items.at(0).toElement().attribute(QStringLiteral("score")), QString::number(score, 'f', 2));
        }
    }

    // The LMS configuration files in the running program: the Config.xml
    // start-up copied reads back, and opening the gradebook moves the
    // password an older LMS_Wizard.xml holds in base64 into the store.
    void lmsConfigurationInTheRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Astronomy"));
        const QString wizardPath = work.filePath(QStringLiteral("Resources/LMS_Wizard.xml"));
        // The wizard file as an older setup left it, with the password in base64 in the Pwd
        // attribute; the checks at the end look for this same text.
        QVERIFY(
            tallomir::test::writeAll(wizardPath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n"
                                                 " <CmsInfo AutoLogin=\"False\"/>\n <CMS Type=\"BB\" Desc=\"Campus\" "
                                                 "URL=\"https://lms.example.invalid\" ShowSetupWarning=\"False\" "
                                                 "Pwd=\"" +
                                                     QByteArray("legacy-pw").toBase64() + "\"/>\n</LMSWizard>\n"));
        bool showCourseId = false;
        QString separator;
        QString storeKey;
        int step = 0;
        int ticks = 0;
        // Called again and again before the program is closed; true keeps it running. The step
        // goes from 0 to 1 when the gradebook is asked for, and to 2 when the watch has found it
        // loaded.
        beforeClose = [&](MainWindow *main) {
            // A modal window puts the next step off but still uses up ticks, so a window that
            // stays open ends the wait after 300 of them.
            if (++ticks > 300 || QApplication::activeModalWidget())
                return ticks <= 300;
            if (step == 0) {
                LMSConfig config;
                showCourseId = config.getShowCourseID();
                separator = config.getCourseIDSeparator();
                // The key is taken from the running program's configuration, so that the check
                // afterwards looks in the place the program itself uses.
                storeKey = config.secretKey(0, QStringLiteral("Pwd"));
                // The main window hides behind the gradebook: a watch of
                // its own closes the gradebook once it stands loaded.
                auto *watch = new QTimer(main);
                // The pointer is captured by value because it is a local of the callback, which
                // has returned by the time the timer fires; step belongs to the test and lasts
                // through the run.
                QObject::connect(watch, &QTimer::timeout, [watch, &step] {
                    for (QWidget *w : QApplication::topLevelWidgets()) {
                        auto *gradebook = qobject_cast<GradebookWindow *>(w);
                        if (gradebook && gradebook->isVisible() && !gradebook->isBusy() &&
                            !QApplication::activeModalWidget()) {
                            // Stopped before the close is queued, so a further tick cannot ask for
                            // a second close. The close itself waits for the event loop and does
                            // not disturb this walk over the windows.
                            watch->stop();
                            step = 2;
                            QTimer::singleShot(0, gradebook, &QWidget::close);
                        }
                    }
                });
                watch->start(100);
                QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
                step = 1;
                return true;
            }
            return step == 1;
        };
        const int result = runProgram();
        QCOMPARE(result, 0);
        // Step 2 is reached through a gradebook that was loaded and idle; a run that used up its
        // ticks would stop at 1.
        QCOMPARE(step, 2);
        QVERIFY(showCourseId);
        QCOMPARE(separator, QStringLiteral(":"));
        QString stored;
        QCOMPARE(credentials.read(storeKey, &stored), tallomir::CredentialResult::Ok);
        QCOMPARE(stored, QStringLiteral("legacy-pw"));
        const QByteArray wizard = tallomir::test::readAll(wizardPath);
        // The attribute stays in the file but is empty, and the encoded password must not be left
        // anywhere else in it.
        QVERIFY2(wizard.contains("Pwd=\"\""), wizard.constData());
        QVERIFY(!wizard.contains(QByteArray("legacy-pw").toBase64()));
        // Takes the test's password out of the store again, so that it does not remain after this
        // test.
        credentials.remove(storeKey);
    }

    // The gradebook's set-up question in the running program: "Gradebook
    // Settings" opens the course settings on the Gradebook tab, which stands
    // right after Registration (and Mobile, where it is shown).
    void gradebookSettingsFromTheSetupQuestion()
    {
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Astronomy"));
        QVERIFY(tallomir::test::writeAll(
            work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n <CmsInfo AutoLogin=\"True\"/>\n"
            " <CMS Type=\"MOODLE\" Desc=\"Campus\" URL=\"https://lms.example.invalid\"/>\n</LMSWizard>\n"));
        answerBoxes = true;
        QString currentTab;
        QString tabBefore;
        bool gradebookPage = false;
        int step = 0;
        int ticks = 0;
        // The same stepping as in the test above with one step more: 1 when the gradebook is asked
        // for, 2 when the settings window has been read, 3 when the gradebook is told to close.
        beforeClose = [&](MainWindow *main) {
            if (++ticks > 600)
                return false;
            if (step == 0) {
                // The set-up question's own button, an action button.
                if (answerer)
                    answerer->setRoleAnswers({QMessageBox::ActionRole});
                // The main window hides behind the gradebook: a watch of its
                // own finds the settings window, then closes the gradebook.
                auto *watch = new QTimer(main);
                // Takes watch by value, since that pointer goes out of scope with the callback,
                // and everything else by reference to the test's own locals.
                QObject::connect(watch, &QTimer::timeout, [&, watch] {
                    for (QWidget *w : QApplication::topLevelWidgets()) {
                        auto *settings = qobject_cast<SettingsWidget *>(w);
                        // The test on step makes sure the window is read once, even if it is still
                        // visible at the next tick.
                        if (step == 1 && settings && settings->isVisible()) {
                            QTabWidget *tabs = settings->tabs();
                            currentTab = tabs->tabText(tabs->currentIndex());
                            // If the current tab were the first, the index would be -1 and the
                            // text empty, which the last check of the test rejects.
                            tabBefore = tabs->tabText(tabs->currentIndex() - 1);
                            // The page's type is checked beside its title, so a tab that has the
                            // right text but another page does not pass.
                            gradebookPage = qobject_cast<LMSRegistrationPage *>(tabs->currentWidget()) != nullptr;
                            settings->cancelClicked();
                            step = 2;
                        }
                        auto *gradebook = qobject_cast<GradebookWindow *>(w);
                        // Waits for the settings window to be gone as well: cancelling it sets
                        // step 2 in this same pass, and the gradebook may come up later in the
                        // loop.
                        if (step == 2 && gradebook && gradebook->isVisible() && !gradebook->isBusy() &&
                            !QApplication::activeModalWidget()) {
                            watch->stop();
                            step = 3;
                            QTimer::singleShot(0, gradebook, &QWidget::close);
                        }
                    }
                });
                watch->start(100);
                QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
                step = 1;
                return true;
            }
            return step < 3;
        };
        const int result = runProgram();
        QCOMPARE(result, 0);
        QCOMPARE(step, 3);
        QVERIFY(!answered.isEmpty());
        // The set-up question must be the first box answered; boxes that come after it are not
        // looked at.
        QCOMPARE(answered.first().windowTitle, QStringLiteral("Gradebook Setup"));
        QCOMPARE(currentTab, QStringLiteral("Gradebook"));
        QVERIFY(gradebookPage);
        QVERIFY2(tabBefore == QStringLiteral("Registration") || tabBefore == QStringLiteral("Mobile"),
                 qPrintable(tabBefore));
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupLmsGradebook>(argc, argv);
}
#include "tst_startuplmsgradebook.moc"
