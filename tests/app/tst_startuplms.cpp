// The LMS connectors over the running program's gradebook, against LMS peers on 127.0.0.1.
#include "startupfixture.h"

#include "bbplugin.h"
#include "canvasplugin.h"
#include "lmspeer.h"
#include "moodleplugin.h"
#include "sakaiplugin.h"

#include "services/lms/bbintegrator.h"
#include "services/lms/canvasintegrator.h"
#include "services/lms/d2lfixture.h"
#include "services/lms/moodleintegrator.h"
#include "services/lms/sakaiintegrator.h"
#include "services/tls/tlstrust.h"
#include "settings/lmsconfig.h"
#include "settings/tallomirsettings.h"
#include "settings/tlssettings.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

using namespace startuptest;

// Each slot works the same way: it prepares a course folder, plans a class session, hangs its LMS
// work on onGradebookLoaded and calls runProgram. The hook runs inside the program's event loop
// and reports through locals captured by reference, which outlive it because runProgram returns
// before the slot does. An early return in a hook leaves those locals at their starting values,
// and the comparisons after runProgram then fail.
class TestStartupLms : public StartupTestCase
{
    Q_OBJECT

private slots:
    // After a class session of registered virtual remotes, the Blackboard
    // and the Sakai connector, each made from its LMS_Wizard.xml entry over
    // the program's gradebook window, download the roster into the course
    // and upload the session as the score sync does; each LMS records one
    // grade per registered student.
    void blackboardAndSakaiOnTheRunningGradebook()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QStringList &remotes = kVirtualRemotes;
        // The plug-ins live outside the hook although their peers live inside it, because the
        // recorded grades are read after runProgram has returned.
        BbPlugin blackboard;
        SakaiPlugin sakai;
        QList<BbPlugin::Member> bbMembers;
        QList<SakaiPlugin::Member> sakaiMembers;
        for (int i = 1; i <= remotes.size(); ++i) {
            // The number is padded to two digits with zeros, so i = 1 gives "s01". The checks at
            // the end rebuild the same ids from i + 1.
            const QString student = QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0'));
            bbMembers.append({student, "First", "Student", remotes.at(i - 1)});
            // Sakai gets an internal id that differs from the student id, "lms-s01" for "s01", so
            // the final check can tell which of the two the connector sent with the grade.
            sakaiMembers.append({student, "lms-" + student, "First", "Student", remotes.at(i - 1)});
        }
        blackboard.rosters.insert(QStringLiteral("bb-1"), bbMembers);
        // This course id contains a slash. The roster is stored under exactly this key, so the
        // connector has to bring the id through its requests unchanged.
        sakai.rosters.insert(QStringLiteral("sk/1"), sakaiMembers);
        // Both the roster and the registrations are on disk before the program starts, so the
        // students already own their remotes when the session is held.
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), rosterOf(remotes.size())));
        QVERIFY(
            tallomir::test::writeAll(course + QStringLiteral("/SessionData/RemoteID.csv"), registrationsOf(remotes)));
        planClassSession(kPolls, 1);
        QStringList outcomes; // per LMS: roster result, upload calls
        onGradebookLoaded = [&](GradebookWindow *gradebook) {
            LmsPeer bbPeer;
            LmsPeer sakaiPeer;
            // The peers start without a port chosen beforehand. Their URLs go into LMS_Wizard.xml
            // only after this point, which is why this test writes that file inside the hook and
            // not before runProgram.
            if (!bbPeer.start() || !sakaiPeer.start())
                return;
            blackboard.install(bbPeer);
            sakai.install(sakaiPeer);
            // Each peer's CA joins the trusted ones.
            const QByteArray previousCa = qgetenv(TlsSettings::environmentVariable());
            // applyExtraCaToQt runs once per peer, straight after its trustCa, so both CAs are
            // taken up and not only the last one named. The environment variable is saved before
            // the loop and put back after it.
            for (const LmsPeer *peer : {&bbPeer, &sakaiPeer}) {
                trustCa(peer->caFile());
                tallomir::applyExtraCaToQt();
            }
            // qgetenv gives a null array for a variable that is not set and an empty one for a
            // variable set to nothing. Testing for null restores each case as it was.
            if (previousCa.isNull())
                qunsetenv(TlsSettings::environmentVariable());
            else
                qputenv(TlsSettings::environmentVariable(), previousCa);
            QList<AdminWizardConfig> configs;
            // The file is written relative to the current directory and read back through
            // LMSConfig with "./". The Sakai URL ends in a slash and the Blackboard URL does not,
            // so the connectors meet both forms.
            tallomir::test::writeAll(
                QStringLiteral("Resources/LMS_Wizard.xml"),
                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n"
                               "<CMS Type=\"BB\" URL=\"%1\" UploadUnAvailableScoresAsZero=\"True\"/>\n"
                               "<CMS Type=\"SAKAI\" URL=\"%2/\" UploadUnAvailableScoresAsZero=\"True\"/>\n"
                               "</LMSWizard>\n")
                    .arg(bbPeer.url(), sakaiPeer.url())
                    .toUtf8());
            LMSConfig(QStringLiteral("./")).getAdminWizardConfig(configs);
            TallomirSettings *settings = mainWindowSettings();
            if (configs.size() != 2 || !settings)
                return;
            DLExportData::GradeTable table;
            if (!sessionUploadTable(settings, gradebook, table))
                return;
            // Matched to configs by index, so the entries must come back in the order of the file:
            // BB first, then SAKAI. If they were swapped, each connector would ask its peer for a
            // course that peer does not have.
            const QStringList lmsCourses{QStringLiteral("bb-1"), QStringLiteral("sk/1")};
            for (int i = 0; i < configs.size(); ++i) {
                std::unique_ptr<LMSIntegrator> connector;
                if (configs.at(i).Type == QLatin1String("BB"))
                    connector = std::make_unique<BBIntegrator>(gradebook, configs.at(i), configs.at(i).position);
                else if (configs.at(i).Type == QLatin1String("SAKAI"))
                    connector = std::make_unique<SakaiIntegrator>(gradebook, configs.at(i), configs.at(i).position);
                else
                    return;
                connector->m_lmsUrl = configs.at(i).URL;
                connector->m_userName = QStringLiteral("instructor");
                connector->m_password = QStringLiteral("secret");
                // The spy has to exist before the download starts, or an early signal would go
                // uncounted.
                QSignalSpy rosterDone(connector.get(), &LMSIntegrator::on_processRosterCompleted);
                connector->downloadCourseRoster(course, lmsCourses.at(i), false);
                // wait returns true only for a signal that arrives while it is waiting, so a "1"
                // here means that the roster completed once, after the call had returned. A
                // timeout after 20 seconds gives "-".
                QString outcome = configs.at(i).Type + QLatin1Char(':') +
                                  (rosterDone.wait(20000) ? QString::number(rosterDone.size()) : QStringLiteral("-"));
                // As the score sync: one student per request, the next after
                // each empty outcome.
                QSignalSpy uploaded(connector.get(), &LMSIntegrator::on_completedGradesUpload);
                QSignalSpy failed(connector.get(), &LMSIntegrator::on_errReturnedGradesUpload);
                // Nothing in the loop changes row, so uploadGrades has to move it on through its
                // argument. The cap of 10 calls ends the loop if row ever stands still.
                int row = 1;
                int calls = 0;
                while (row < table.size() && calls < 10) {
                    ++calls;
                    const int before = uploaded.size();
                    connector->uploadGrades(table, lmsCourses.at(i), row, 1, false);
                    // One request must bring one completion with an empty list. A timeout, a
                    // second completion or a list with rows in it ends the uploads of this
                    // connector.
                    if (!uploaded.wait(20000) || uploaded.size() != before + 1 ||
                        !uploaded.last().first().value<QList<QStringList>>().isEmpty())
                        break;
                }
                // The parts are type, roster completions, upload calls and failure signals.
                // "BB:1:3:0" therefore reads as one roster, three calls for three students and no
                // errors.
                outcomes << outcome + QLatin1Char(':') + QString::number(calls) + QLatin1Char(':') +
                                QString::number(failed.size());
            }
        };
        const int result = runProgram();
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(outcomes, (QStringList{"BB:1:3:0", "SAKAI:1:3:0"}));
        QVERIFY(QFile::exists(course + QStringLiteral("/gb_export.csv")));
        QVERIFY(QFile::exists(course + QStringLiteral("/sakaigradebook.csv")));
        // The expected scores come from the session the program stored, not from constants, so the
        // test compares what reached each LMS with what the course holds.
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QCOMPARE(blackboard.grades().size(), remotes.size());
        QCOMPARE(sakai.grades().size(), remotes.size());
        for (int i = 0; i < remotes.size(); ++i) {
            const QString student = QStringLiteral("s%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            // The session is asked for a remote by its id with '#' in front. Two decimals are the
            // form in which the score is uploaded, so a total of 2 is compared as "2.00".
            const QString score =
                QString::number(session->getStudentTotalScore(QLatin1Char('#') + remotes.at(i)), 'f', 2);
            // The comparison goes by position, so the grades must also arrive in roster order, one
            // per student. The size checks above keep at(i) within range.
            QCOMPARE(blackboard.grades().at(i).userId, student);
            QCOMPARE(blackboard.grades().at(i).score, score);
            QCOMPARE(sakai.grades().at(i).internalId, "lms-" + student);
            QCOMPARE(sakai.grades().at(i).score, score);
        }
    }

    // After a class session of the virtual remotes, a Desire2Learn connector
    // on the program's gradebook downloads the course's class list, which
    // registers the remotes the registration service knows, then uploads the
    // session: one grade value per registered student reaches the LMS.
    void d2lConnectorInRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QStringList &remotes = kVirtualRemotes;
        // Only the roster is written here, no RemoteID.csv. The remotes found in that file at the
        // end were therefore put there during the run.
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), rosterOf(remotes.size())));

        // The peer serves on the GUI thread, so it listens only while the
        // program's event loop runs it.
        LmsPeer peer(LmsPeer::Scheme::Https);
        // The port is needed before the peer listens, because the registration host and the URL in
        // LMS_Wizard.xml both contain it and are written before the program starts. The hook later
        // starts the peer on this same port.
        const quint16 port = freeLocalPort();
        const QString host = QStringLiteral("127.0.0.1:%1").arg(port);
        trustCa(peer.caFile());
        // The plug-in gets the same application and user keys that are configured below. Requests
        // it does not accept would show up in its refusals, which must be empty at the end.
        D2lPlugin lms(peer, d2ltest::kAppId, d2ltest::kAppKey, d2ltest::kUserId, d2ltest::kUserKey);
        QJsonArray classList;
        for (int i = 1; i <= remotes.size(); ++i) {
            const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            classList.append(
                QJsonObject{{QStringLiteral("Identifier"), QStringLiteral("s") + number},
                            {QStringLiteral("Username"), QStringLiteral("u") + number},
                            {QStringLiteral("DisplayName"), QStringLiteral("First%1 Student%1").arg(number)}});
            // The third student's remote is not known to the service.
            if (i < remotes.size())
                lms.registrations.append({QStringLiteral("u") + number, remotes.at(i - 1), false});
        }
        // The list passed here has one element, so the whole class list is served as a single
        // page.
        lms.setPages("/d2l/api/le/1.4/C7/classlist/", {QJsonDocument(classList).toJson(QJsonDocument::Compact)});
        // The registration service and the LMS share one host and port, so this one peer answers
        // both.
        QVERIFY(writeVornSettings(work, {{QStringLiteral("registrationHost"), host},
                                         {QStringLiteral("registrationSecure"), QStringLiteral("true")}}));
        // The application id and key are stored as Base64 in the XML, so they are encoded here
        // from the same constants the plug-in was given.
        QVERIFY(tallomir::test::writeAll(
            work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n <CmsInfo AutoLogin=\"True\"/>\n <CMS "
            "Type=\"D2L\" "
            "Desc=\"Campus\" ShowSetupWarning=\"False\" UploadUnAvailableScoresAsZero=\"True\" "
            "D2LUseCustomKeys=\"True\" URL=\"" +
                (QStringLiteral("https://") + host + QLatin1Char('/')).toUtf8() + "\" D2LApplicationID=\"" +
                d2ltest::kAppId.toUtf8().toBase64() + "\" D2LApplicationKey=\"" + d2ltest::kAppKey.toUtf8().toBase64() +
                "\"/>\n</LMSWizard>\n"));
        // The user id and key are not part of the XML text above. They are stored through
        // LMSConfig for entry 0, the only CMS in the file, so the file has to be written first.
        QVERIFY(LMSConfig().setD2LUserid(d2ltest::kUserId, 0));
        QVERIFY(LMSConfig().setD2LUserkey(d2ltest::kUserKey, 0));

        planClassSession(kPolls, 1);
        // The connector calls report success with an empty string, so the starting value must be
        // something else. Otherwise a hook that returned early would look like a success.
        QString signIn = QStringLiteral("not run");
        QString rosterResult = QStringLiteral("not run");
        QString uploadReturn = QStringLiteral("not run");
        QList<QStringList> rows;
        QStringList errors;
        bool ended = false;
        // The requests wait in loops of their own; meanwhile the driver's
        // ticks find the gradebook held, not walked through its dialogs.
        bool connectorBusy = true;
        gradebookWalk = [&](GradebookWindow *) { return connectorBusy; };
        onGradebookLoaded = [&](GradebookWindow *gradebook) {
            // The guard runs on every way out of the hook. Without it an early return would leave
            // connectorBusy true, and the driver would find the gradebook held from then on. It is
            // declared first, so it acts after the connector and the loop are gone.
            const auto done = qScopeGuard([&] {
                peer.stop();
                connectorBusy = false;
            });
            if (!peer.start(port))
                return;
            const AdminWizardConfig record = d2ltest::wizardRecord();
            D2LIntegrator connector(gradebook, record, 0);
            connector.m_lmsUrl = record.URL;
            // Sign-in runs with only the URL set on the connector. The user id and key from the
            // record are assigned afterwards, for the roster and the uploads.
            signIn = connector.verifyCredentials();
            connector.m_d2lUserId = record.D2L_Userid;
            connector.m_d2lUserKey = record.D2L_Userkey;
            rosterResult = connector.downloadCourseRoster(course, QStringLiteral("C7"), true);
            // The download changes files of the course, and the gradebook window has to read them
            // again before sessionUploadTable builds the table from it.
            gradebook->loadRosterAndRegistration();

            TallomirSettings *settings = mainWindowSettings();
            if (!settings)
                return;
            DLExportData::GradeTable table;
            if (!sessionUploadTable(settings, gradebook, table))
                return;
            int progress = 0;
            QEventLoop loop;
            // The uploads form a chain: the call below starts the first, and each empty completion
            // starts the next from this handler. Nothing here changes progress, so uploadGrades
            // advances it. With a table of 4 rows the chain ends once progress is 4, since 4 > 3.
            // A completion with rows ends it at once and keeps them for the check.
            QObject::connect(&connector, &LMSIntegrator::on_completedGradesUpload, &loop,
                             [&](QList<QStringList> reported) {
                                 if (!reported.isEmpty() || progress > table.size() - 1) {
                                     rows = reported;
                                     ended = true;
                                     loop.quit();
                                     return;
                                 }
                                 connector.uploadGrades(table, QStringLiteral("C7"), progress, 1, true);
                             });
            QObject::connect(&connector, &LMSIntegrator::on_noScoresToUpload, &loop, [&] {
                errors << QStringLiteral("no scores");
                loop.quit();
            });
            QObject::connect(&connector, &LMSIntegrator::on_errReturnedGradesUpload, &loop,
                             [&](QNetworkReply::NetworkError, QString text) {
                                 errors << text;
                                 loop.quit();
                             });
            uploadReturn = connector.uploadGrades(table, QStringLiteral("C7"), progress, 1, true);
            // The first call may already have run the whole chain, or failed, before it returns. A
            // quit sent to a loop that is not yet running is lost, so entering exec then would
            // only sit out the 20 seconds. The timer also ends the wait if no signal ever comes,
            // which leaves ended false.
            if (uploadReturn.isEmpty() && !ended && errors.isEmpty()) {
                QTimer::singleShot(20000, &loop, &QEventLoop::quit);
                loop.exec();
            }
        };
        const int result = runProgram();
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(signIn, QString());
        QCOMPARE(rosterResult, QString());
        // The display name "First01 Student01" is split into first and last name, and the
        // identifier "s01" serves as the user name too.
        QVERIFY(tallomir::test::readAll(course + QStringLiteral("/gradesexport.csv"))
                    .startsWith(
                        "Username,Last Name,First Name,Identifier,End-of-Line Indicator\ns01,Student01,First01,s01,#"));
        const QByteArray registered = tallomir::test::readAll(course + QStringLiteral("/SessionData/RemoteID.csv"));
        // The first two remotes were known to the registration service and must be registered. The
        // third was left out of it and must not appear.
        QVERIFY2(registered.contains("20000020") && registered.contains("20000121") && !registered.contains("20000222"),
                 registered.constData());
        QCOMPARE(uploadReturn, QString());
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('|')));
        QVERIFY(ended);
        QVERIFY(rows.isEmpty());
        QVERIFY(lms.refusals.isEmpty());
        QCOMPARE(lms.gradeObjects(QStringLiteral("C7")).size(), 1);
        const auto values = lms.gradeValues(QStringLiteral("C7"));
        // One grade column is created for the session, and it holds two values for a class of
        // three: the student without a registered remote gets none. Each value is looked up by its
        // column id and the student's identifier.
        QCOMPARE(values.size(), 2);
        const qint64 column = lms.gradeObjects(QStringLiteral("C7")).at(0).id;
        QVERIFY(values.contains({column, QStringLiteral("s01")}));
        QVERIFY(values.contains({column, QStringLiteral("s02")}));
    }

    // After a class session of registered virtual remotes, a Canvas
    // connector on the program's gradebook window downloads the roster
    // (registering the remotes the registration service knows) and uploads
    // the session, one grade at a time and then in bulk; the bulk job's
    // progress record is the course's, saved at once.
    void canvasConnectorOnTheRunningGradebook()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        // The course is marked as a Canvas course before the program opens it. The bulk upload
        // later adds its progress record to this same file.
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"), "\"CMS\",\"CANVAS\"\r\n"));
        // A roster without students yet, so the gradebook opens without asking.
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster_canvas.csv"),
                                         "Student,ID,SIS User ID,SIS Login ID,Section \n"));
        // The peer, which also answers the registration search, listens only
        // while the program's event loop runs: its port is chosen now.
        const quint16 lmsPort = freeLocalPort();
        // A port of 0 would make the configured host useless, so the test stops here and not later
        // with a failed connection.
        QVERIFY(lmsPort != 0);
        QVERIFY(writeVornSettings(work,
                                  {{QStringLiteral("registrationHost"), QStringLiteral("127.0.0.1:%1").arg(lmsPort)}}));
        const QString token = QStringLiteral("tok-42");
        const QStringList &remotes = kVirtualRemotes;
        QJsonArray enrollments;
        QJsonArray found;
        for (int i = 0; i < remotes.size(); ++i) {
            // Unlike in the other tests, i counts from 0, so the first user is "Student0, First0"
            // with id 11. The registration reply names the same id as the string "11", and that is
            // what ties a remote to its student.
            const QJsonObject user{{"id", 11 + i}, {"sortable_name", QStringLiteral("Student%1, First%1").arg(i)}};
            enrollments.append(QJsonObject{{"role", "StudentEnrollment"}, {"user", user}});
            found.append(QJsonObject{{"studentId", QString::number(11 + i)}, {"clickerId", remotes.at(i)}});
        }
        LmsPeer lms(LmsPeer::Scheme::Https);
        CanvasPlugin canvas(lms, token);
        canvas.courseEnrollments.insert(QStringLiteral("77"), enrollments);
        // The reply lists all the remotes at once, whichever student a search asks for. The
        // connector has to pick out the right remote by studentId.
        LmsPeer::Reply search;
        search.method = "POST";
        search.path = "/v1/registration/info/clicker/search";
        search.body = QJsonDocument(found).toJson(QJsonDocument::Compact);
        search.keep = true;
        lms.addReply(search);
        trustCa(lms.caFile());
        planClassSession(kPolls, 1);
        QString rosterResult;
        QList<QSet<QString>> gradedStudents;
        QStringList failures;
        onGradebookLoaded = [&](GradebookWindow *gradebook) {
            TallomirSettings *settings = mainWindowSettings();
            if (!settings)
                return;
            // The requests wait in loops of their own: keep the driver out.
            inMainWindowHook = true;
            // The peer is stopped and the driver let back in on every return path. A flag left set
            // would keep the driver out for the rest of the run.
            const auto leave = qScopeGuard([&] {
                lms.stop();
                inMainWindowHook = false;
            });
            if (!lms.start(lmsPort))
                return;
            AdminWizardConfig config;
            config.Type = QStringLiteral("CANVAS");
            config.URL = lms.url();
            config.UploadUnAvailableScoresAsZero = true; // a wrong answer's zero as well
            CanvasIntegrator rosterConnector(gradebook, config, 0);
            rosterConnector.m_lmsUrl = config.URL;
            rosterConnector.m_accessToken = token;
            rosterResult = rosterConnector.downloadCourseRoster(course, QStringLiteral("77"), true);
            // The course opened with a roster that had no students. The gradebook must take in the
            // downloaded one before the upload table is built, or there would be nobody to grade.
            gradebook->loadRosterAndRegistration();
            DLExportData::GradeTable table;
            if (!sessionUploadTable(settings, gradebook, table))
                return;
            for (const bool bulk : {false, true}) {
                // The mode has to be set before the connector is built from config, so each mode
                // gets a connector of its own. The handlers are connected without a context object
                // and go away with that connector at the end of the pass.
                config.Canvas_UploadScoreInBulk = bulk;
                CanvasIntegrator connector(gradebook, config, 0);
                connector.m_lmsUrl = config.URL;
                connector.m_accessToken = token;
                int counter = 1;
                bool done = false;
                QObject::connect(&connector, &LMSIntegrator::on_completedGradesUpload,
                                 [&](const QList<QStringList> &rows) {
                                     // value(1) gives an empty string if the row is too short. An
                                     // entry is still added, so the final comparison with an empty
                                     // list fails in that case too.
                                     if (!rows.isEmpty())
                                         failures << rows.first().value(1);
                                     // As long as rows remain, each empty completion starts the
                                     // next upload. With a table of 4 rows, counter starts at 1
                                     // and the chain ends when it reaches 4. uploadGrades is what
                                     // moves it.
                                     if (!rows.isEmpty() || counter > table.size() - 1)
                                         done = true;
                                     else
                                         connector.uploadGrades(table, QStringLiteral("77"), counter, 1, true);
                                 });
                QObject::connect(&connector, &LMSIntegrator::on_noScoresToUpload, [&] {
                    failures << QStringLiteral("no scores");
                    done = true;
                });
                QObject::connect(&connector, &LMSIntegrator::on_errReturnedGradesUpload,
                                 [&](QNetworkReply::NetworkError, const QString &text) {
                                     failures << text;
                                     done = true;
                                 });
                // The plug-in keeps its grades across both passes, so they are cleared to let each
                // mode be judged on its own uploads.
                canvas.grades.clear();
                connector.uploadGrades(table, QStringLiteral("77"), counter, 1, true);
                QElapsedTimer clock;
                clock.start();
                // Polling a flag also works if done was set before uploadGrades returned, which an
                // event loop entered too late would miss. After 15 seconds the pass ends with
                // whatever grades have arrived.
                while (!done && clock.elapsed() < 15000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                QSet<QString> students;
                for (const CanvasPlugin::Grade &grade : qAsConst(canvas.grades)) {
                    if (grade.bulk == bulk)
                        students.insert(grade.userId);
                }
                // The set holds only grades sent in the current mode, one entry per student. If a
                // student was graded twice, or a grade came in the other mode, the sizes differ: 4
                // grades for 3 students is 4 against 3. An empty set is then recorded, which fails
                // the final comparison.
                gradedStudents.append(canvas.grades.size() == students.size() ? students : QSet<QString>());
            }
            gradebook->loadTableData();
        };
        const int result = runProgram();
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(rosterResult, QString());
        // The name contains a comma, so it must be quoted in the CSV. The id 11 follows in its own
        // column.
        QVERIFY(tallomir::test::readAll(course + QStringLiteral("/roster_canvas.csv"))
                    .contains("\"Student0, First0\",11,"));
        const QByteArray registrations = tallomir::test::readAll(course + QStringLiteral("/SessionData/RemoteID.csv"));
        for (const QString &remote : remotes)
            QVERIFY2(registrations.contains(remote.toUtf8()), registrations.constData());
        QCOMPARE(failures, QStringList());
        const QSet<QString> registered{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")};
        // The first set comes from the uploads of single grades and the second from the bulk
        // upload. Both modes must reach the same three students.
        QCOMPARE(gradedStudents, (QList<QSet<QString>>{registered, registered}));
        // The bulk job's progress is the course's record, saved at once.
        QVERIFY(
            tallomir::test::readAll(course + QStringLiteral("/SessionData/config.csv")).contains("/api/v1/progress/"));
    }

    // After a class session of registered virtual remotes, a Moodle
    // connector on the program's gradebook window, signed in from
    // LMS_Wizard.xml, downloads the roster into the course and uploads the
    // session one student at a time: the plug-in records one grade per
    // registered student.
    void moodleRosterAndUploadFromTheRunningGradebook()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QStringList &remotes = kVirtualRemotes;
        QByteArray moodleRoster = "<students>";
        for (int i = 1; i <= remotes.size(); ++i) {
            const QString student = QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0'));
            // The first arg fills every %1 with i, and the second call fills %2 and %3 together.
            // For i = 1 this gives First1, Student1, "s01" as the email id and 101 as the internal
            // id.
            moodleRoster += QStringLiteral("<user firstname=\"First%1\" lastname=\"Student%1\" emailid=\"%2\" "
                                           "id=\"10%1\" clickerid=\"%3\"/>")
                                .arg(i)
                                .arg(student, remotes.at(i - 1))
                                .toUtf8();
        }
        moodleRoster += "</students>";
        QVERIFY(
            tallomir::test::writeAll(course + QStringLiteral("/SessionData/RemoteID.csv"), registrationsOf(remotes)));
        // The peer listens only while the program's event loop runs: its
        // port is chosen now, for LMS_Wizard.xml.
        const quint16 port = freeLocalPort();
        QVERIFY(port != 0);
        LmsPeer peer;
        MoodlePlugin plugin(peer);
        plugin.rosters.insert(QStringLiteral("42"), moodleRoster);
        // The user name and password are stored as Base64. The connector later takes both from the
        // entry LMSConfig reads back, so a wrong decoding would show up as a refusal by the
        // plug-in.
        QVERIFY(tallomir::test::writeAll(
            work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n <CmsInfo AutoLogin=\"False\"/>\n"
            " <CMS Type=\"MOODLE\" Desc=\"Campus\" URL=\"https://127.0.0.1:" +
                QByteArray::number(port) + "/moodle" + "\" UserName=\"" + plugin.login.toUtf8().toBase64() +
                "\" Pwd=\"" + plugin.password.toUtf8().toBase64() +
                "\" ShowSetupWarning=\"False\" UploadUnAvailableScoresAsZero=\"True\"/>\n</LMSWizard>\n"));
        trustCa(peer.caFile());
        planClassSession(kPolls, 1);
        QString rosterResult;
        QString lastResult;
        int uploads = 0;
        int failures = 0;
        // The connector is set up from the file inside the running program, so the test also
        // covers reading the login from LMS_Wizard.xml. If no entry is read, lastResult stays
        // empty and the check after the run fails.
        onGradebookLoaded = [&](GradebookWindow *gradebook) {
            TallomirSettings *settings = mainWindowSettings();
            if (!settings)
                return;
            // The requests wait in loops of their own: keep the driver out.
            inMainWindowHook = true;
            const auto leave = qScopeGuard([&peer] {
                peer.stop();
                inMainWindowHook = false;
            });
            if (!peer.start(port))
                return;
            QList<AdminWizardConfig> configs;
            LMSConfig().getAdminWizardConfig(configs);
            if (configs.isEmpty())
                return;
            MoodleIntegrator moodle(gradebook, configs.first(), 0);
            moodle.m_lmsUrl = configs.first().URL;
            moodle.m_userName = configs.first().UserName;
            moodle.m_password = configs.first().Pwd;
            rosterResult = moodle.downloadCourseRoster(course, QStringLiteral("42"), true);
            // A Moodle course's roster is MoodleRoster.txt: the gradebook
            // opened without one and takes the downloaded one now.
            gradebook->loadRosterAndRegistration();
            DLExportData::GradeTable table;
            if (!sessionUploadTable(settings, gradebook, table))
                return;
            QSignalSpy completed(&moodle, &LMSIntegrator::on_completedGradesUpload);
            QSignalSpy failed(&moodle, &LMSIntegrator::on_errReturnedGradesUpload);
            int row = 1;
            // uploads counts the calls that returned "504"; any other text ends the loop. For
            // three students that means three counted calls and a fourth that returns "No data
            // found to upload." The limit of 10 guards against a row that never moves on.
            for (int call = 0; call < 10; ++call) {
                // The signals are counted before the call because one may already arrive while
                // uploadGrades runs, and wait would not see it. The loop waits only if neither
                // count has grown, and gives up if there is still no completion and no failure
                // after 10 seconds.
                const int outcomes = completed.count() + failed.count();
                lastResult = moodle.uploadGrades(table, QStringLiteral("42"), row, 1, false);
                if (lastResult != QLatin1String("504"))
                    break;
                ++uploads;
                if (completed.count() + failed.count() == outcomes && !completed.wait(10000) &&
                    failed.count() == outcomes)
                    break;
            }
            // The spies end with the hook, so the count is copied out for the check after the run.
            failures = failed.count();
            // The grid shows the downloaded roster, as the sync leaves it.
            gradebook->loadTableData();
        };
        const int result = runProgram();
        // The stored password is removed before the first comparison, because a failing QCOMPARE
        // returns from the slot and would leave it behind.
        credentials.remove(LMSConfig().secretKey(0, QStringLiteral("Pwd")));
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(rosterResult, QString());
        QCOMPARE(lastResult, QStringLiteral("No data found to upload."));
        QCOMPARE(failures, 0);
        QCOMPARE(plugin.refusals, QStringList());
        // The file's columns are separated by tabs. The email column holds the "s01" sent as
        // emailid, and the internal id is 101.
        QVERIFY(
            tallomir::test::readAll(course + QStringLiteral("/MoodleRoster.txt"))
                .startsWith("First name \t Surname \t Email address \t Internal ID\nFirst1\t Student1\t s01\t101\n"));
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QCOMPARE(uploads, remotes.size());
        QCOMPARE(plugin.grades.size(), remotes.size());
        for (int i = 0; i < plugin.grades.size(); ++i) {
            const MoodlePlugin::Grade &grade = plugin.grades.at(i);
            QCOMPARE(grade.courseId, QStringLiteral("42"));
            // The upload must name the student by the internal id from the roster, 101 for the
            // first, and not by "s01". Grades are expected in roster order, and the size check
            // above keeps remotes.at(i) within range.
            QCOMPARE(grade.userId, QStringLiteral("10%1").arg(i + 1));
            const double score = session->getStudentTotalScore(QLatin1Char('#') + remotes.at(i));
            QCOMPARE(grade.score, QString::number(score, 'f', 2));
        }
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupLms>(argc, argv);
}
#include "tst_startuplms.moc"
