// The web-voting client facade against the test web-voting service.
#include "core/base64.h"
#include "driver/debugcapture.h"
#include "driver/sessionsparameters.h"
#include "model/basemanagementeventsqt.h"
#include "services/mainwindowpeers.h"
#include "services/webvoting/protocolvellumetgotest.h"
#include "services/webvoting/registerinstrparameters.h"
#include "services/webvoting/vellumetapi.h"
#include "services/webvoting/webbasetestkit.h"
#include "services/webvoting/webcalldeadline.h"
#include "settings/tlssettings.h"
#include "testsupport.h"
#include "webvotingpeer.h"

#include <QJsonObject>
#include <QtTest>

#include <functional>
#include <memory>

using webbasetest::BridgeLog;

namespace {

// The web-voting manager's stored sign-in, as given.
class StoredSignIn : public IWebVotingManager
{
public:
    std::string email;
    std::string password;

    bool isGOEnabled() override { return true; }
    void loadData() override {}
    void loadDataForOneCourse() override {}
    bool deleteCourse(const QString &) override { return false; }
    // Copies the fields at each call, so a test may change them after it has built the facade and
    // the next request sees the new values.
    void getStoredUserInfo(std::string &e, std::string &p) override
    {
        e = email;
        p = password;
    }
    void getInstructorName(QString &, QString &, QString &) const override {}
    void getInstitution(QString &, QString &) const override {}
    bool getRegisteredForVellumetId(const QString &, QString &, QString &, QString &, QString &) override
    {
        return false;
    }
};

using Call = std::function<std::string(VellumetAPI &)>;

// Gives the call for an operation name, with fixed arguments that the data rows rely on: "S-17" in
// FetchVotes is the text forwards() looks for in the request. An unknown name yields an empty
// function, and calling that throws std::bad_function_call.
Call call(const QString &name)
{
    // Built once and shared by all rows. This is sound because the lambdas capture nothing: each
    // gets its facade as an argument and makes its own parameter objects.
    static const QMap<QString, Call> all = {
        {"pingWS", [](VellumetAPI &api) { return std::string(api.pingWS() ? "true" : "false"); }},
        {"getRegisteredForVellumetId",
         [](VellumetAPI &api) { return api.getRegisteredForVellumetId(QStringLiteral("Ünï-42")); }},
        {"GetUnivMAC", [](VellumetAPI &api) { return api.GetUnivMAC("02139"); }},
        {"fetchCourseList", [](VellumetAPI &api) { return api.fetchCourseList(); }},
        {"startSession",
         [](VellumetAPI &api) {
             WebServerCourse course;
             course.courseName = QStringLiteral("Physics 101");
             return api.startSession(course);
         }},
        {"closeSession",
         [](VellumetAPI &api) {
             WebServerCourse course;
             course.courseName = QStringLiteral("Physics 101");
             return api.closeSession(course);
         }},
        {"startPolling",
         [](VellumetAPI &api) {
             SessionsParameters parameters;
             return api.startPolling(nullptr, 1, &parameters);
         }},
        {"stopPolling",
         [](VellumetAPI &api) {
             SessionsParameters parameters;
             return api.stopPolling(&parameters);
         }},
        {"FetchVotes", [](VellumetAPI &api) { return api.FetchVotes("S-17"); }},
        {"registerInstructorMAC",
         [](VellumetAPI &api) {
             RegisterInstrParameters parameters;
             parameters.courseName = QStringLiteral("Physics 101");
             return api.registerInstructorMAC(&parameters);
         }},
        {"deleteCourse",
         [](VellumetAPI &api) {
             std::string name = "Physics 101";
             // Needed only as the output argument; the tests judge this call by its returned text.
             bool succeeded = false;
             return api.deleteCourse(name, succeeded);
         }},
        {"renameCourse",
         [](VellumetAPI &api) {
             std::string name = "Physics 101";
             std::string newName = "Physics 102";
             return api.renameCourse(name, newName);
         }},
    };
    return all.value(name);
}

} // namespace

// Only the two peers last for the whole run; folder, protocol, bridge, log and bound are rebuilt
// for each test and data row. The facades are locals of the tests, so they are destroyed, and
// their threads ended, before cleanup() takes away the objects they point to.
class TstVellumetAPI : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_peer = std::make_unique<WebVotingPeer>();
        QVERIFY(m_peer->isValid());
        // Must be set before a protocol makes its first connection, which has to accept the
        // certificate of this peer.
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer->caFile()));
        QVERIFY(m_peer->start());
        // Starting it first gives it a real endpoint address; after the stop nothing listens
        // there, so a connection fails as it would with a service that is down.
        m_gone = std::make_unique<WebVotingPeer>();
        QVERIFY(m_gone->start());
        m_gone->stop();
    }

    void init()
    {
        // Comes first so that whatever the later steps or the test write to the error log lands in
        // this test's own folder.
        m_folder = std::make_unique<tallomir::test::TempWorkFolder>();
        m_peer->clearRequests();
        m_peer->setMisbehaviour(WebVotingPeer::Misbehaviour::None);
        // courseListNeedsTheSignIn() overwrites the stored sign-in, so it is put back before every
        // test.
        m_signIn.email = m_email;
        m_signIn.password = m_password;
        m_protocol = std::make_unique<ProtocolVellumetGoTest>(m_peer->endpointUrl(), m_peer->namespaceUri(),
                                                              m_peer->serviceUser(), m_peer->servicePassword());
        m_bridge = std::make_unique<BaseManagementEventsQt>();
        // Needs the bridge to exist already, as it is built on a reference to it.
        m_log = std::make_unique<BridgeLog>(*m_bridge);
        // The test thread calls as an instructor's action does.
        m_bound = std::make_unique<tallomir::WebCallDeadline>(tallomir::WebAction::Request);
    }

    // Takes things down in the reverse order of init(): the log refers to the bridge, so it has to
    // go before it.
    void cleanup()
    {
        m_bound.reset();
        m_log.reset();
        m_bridge.reset();
        m_protocol.reset();
        m_folder.reset();
    }

    void cleanupTestCase()
    {
        m_gone.reset();
        m_peer.reset();
        qunsetenv(TlsSettings::environmentVariable());
    }

    // Each forwarder sends one request, with the stored sign-in exactly as
    // the manager gives it, and returns the service's reply unchanged.
    void forwards_data()
    {
        // "operation" is a key of call(), "request" the name the peer records. They often differ:
        // closeSession arrives as EndSessionMAC, and deleteCourse as DelCourseSrvMAC. pingWS has
        // no row because it returns a bool and not the reply's text.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("signIn");
        QTest::addColumn<QByteArray>("sentText"); // one decoded child; empty: not checked

        QTest::newRow("getRegisteredForVellumetId")
            << "getRegisteredForVellumetId"
            << "GetRegisteredForClickerMAC" << false << QStringLiteral("Ünï-42").toUtf8();
        QTest::newRow("GetUnivMAC") << "GetUnivMAC"
                                    << "GetUnivMAC" << false << QByteArray("02139");
        QTest::newRow("fetchCourseList") << "fetchCourseList"
                                         << "FetchCourseDetailsMAC" << true << QByteArray();
        QTest::newRow("startSession") << "startSession"
                                      << "StartSessionMAC" << true << QByteArray();
        QTest::newRow("closeSession") << "closeSession"
                                      << "EndSessionMAC" << true << QByteArray();
        QTest::newRow("startPolling") << "startPolling"
                                      << "StartPollingMAC" << false << QByteArray();
        QTest::newRow("stopPolling") << "stopPolling"
                                     << "EndPollingMAC" << false << QByteArray();
        QTest::newRow("FetchVotes") << "FetchVotes"
                                    << "FetchVotesMAC" << true << QByteArray("S-17");
        QTest::newRow("registerInstructorMAC") << "registerInstructorMAC"
                                               << "RegisterInstructorMAC" << true << QByteArray();
        QTest::newRow("deleteCourse") << "deleteCourse"
                                      << "DelCourseSrvMAC" << true << QByteArray("Physics 101");
        // Looks for the new name only, which shows that the second argument reached the request.
        QTest::newRow("renameCourse") << "renameCourse"
                                      << "RenCourseSrvMAC" << true << QByteArray("Physics 102");
    }

    void forwards()
    {
        QFETCH(QString, operation);
        QFETCH(QString, request);
        QFETCH(bool, signIn);
        QFETCH(QByteArray, sentText);
        // Holds a two-byte UTF-8 letter and an escaped ampersand, so a facade that converted or
        // unescaped the text would return different bytes.
        const QByteArray reply = QStringLiteral("<Reply Name=\"Zoë &amp; co\"/>").toUtf8();
        m_peer->setReply(request, reply);
        VellumetAPI api(m_bridge.get(), &m_signIn, m_protocol.get());
        // Has to start before the call, since the loop at the end searches the captured lines for
        // the sign-in.
        drivertest::DebugCapture capture;

        QCOMPARE(QByteArray::fromStdString(call(operation)(api)), reply);

        const auto requests = m_peer->requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].operation, request);
        const QByteArray email = QByteArray::fromStdString(m_email);
        const QByteArray password = QByteArray::fromStdString(m_password);
        // Checks both directions: rows with true need the e-mail address among the children, rows
        // with false fail if it is there.
        QCOMPARE(requests[0].children.contains(email), signIn);
        QCOMPARE(requests[0].children.contains(password), signIn);
        if (!sentText.isEmpty())
            QVERIFY2(requests[0].decoded.contains(sentText), sentText.constData());
        // A successful call must raise no event on the bridge; the first event would show up here
        // by name.
        QCOMPARE(m_log->names(), QStringList());
        for (const QString &line : capture.lines()) {
            QVERIFY2(!line.contains(QString::fromLatin1(email)), qPrintable(line));
            QVERIFY2(!line.contains(QString::fromLatin1(password)), qPrintable(line));
        }
    }

    // In a test program a call of the application's thread outside an
    // action's bound ends the program at once, naming the call, before
    // anything is sent; every forwarder is such a call.
    void unboundedCallEndsTheTestProgram_data()
    {
        QTest::addColumn<QString>("operation");
        // These are the twelve keys of call(). A new forwarder has to be added in both places, or
        // this check passes it by.
        for (const char *operation :
             {"pingWS", "getRegisteredForVellumetId", "GetUnivMAC", "fetchCourseList", "startSession", "closeSession",
              "startPolling", "stopPolling", "FetchVotes", "registerInstructorMAC", "deleteCourse", "renameCourse"})
            QTest::newRow(operation) << QString::fromLatin1(operation);
    }

    void unboundedCallEndsTheTestProgram()
    {
#if defined(__SANITIZE_THREAD__)
        QSKIP("a forked child of a program with threads cannot start one under ThreadSanitizer");
#endif
        QFETCH(QString, operation);
        VellumetAPI api(m_bridge.get(), &m_signIn, m_protocol.get());
        const Call made = call(operation);
        // The bound is dropped inside the forked child, which works on its own copy of the memory.
        // The parent's m_bound stays in force, and that is what lets the same call succeed further
        // down.
        const tallomir::test::ChildEnd end = tallomir::test::runInChild([&] {
            m_bound.reset();
            made(api);
        });
        QVERIFY2(end.aborted, end.output.constData());
        // The message has to name the operation, so an abort for some other reason does not pass
        // for the expected one.
        QVERIFY2(end.output.contains(
                     QStringLiteral("VellumetAPI::%1: the application's thread waits on a service outside a bound")
                         .arg(operation)
                         .toUtf8()),
                 end.output.constData());
        QCOMPARE(m_peer->requests().size(), 0);
        // Inside the bound the same call is made.
        QVERIFY(!made(api).empty());
        // Exactly one request in total: the parent's call added one, and the aborted child none.
        QCOMPARE(m_peer->requests().size(), 1);
    }

    // Failures of the protocol: an exception means a lost service; a failure
    // the protocol answers with a text of its own passes through.
    void failures_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("serviceStopped"); // else: the service answers a fault
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("lost");

        // This row and the next show that a caller cannot tell an unreachable service from a fault
        // by the text: both give "Exception thrown" and both count as lost.
        QTest::newRow("GetUnivMAC, service stopped") << "GetUnivMAC" << true << "Exception thrown" << true;
        QTest::newRow("GetUnivMAC, fault") << "GetUnivMAC" << false << "Exception thrown" << true;
        // From here on the protocol answers by itself, with an empty text, "Network error" or
        // false. No exception reaches the facade, so no disconnect is reported although the
        // service may be down.
        QTest::newRow("FetchVotes, service stopped") << "FetchVotes" << true << "" << false;
        QTest::newRow("fetchCourseList, service stopped") << "fetchCourseList" << true << "Network error" << false;
        QTest::newRow("renameCourse, fault") << "renameCourse" << false << "Network error" << false;
        QTest::newRow("pingWS, service stopped") << "pingWS" << true << "false" << false;
    }

    void failures()
    {
        QFETCH(QString, operation);
        QFETCH(bool, serviceStopped);
        QFETCH(QString, result);
        QFETCH(bool, lost);
        // Stopped rows talk to the peer that refuses connections. The fault set on the next line
        // is then without effect, as it concerns the running peer only.
        WebVotingPeer *peer = serviceStopped ? m_gone.get() : m_peer.get();
        m_peer->setMisbehaviour(WebVotingPeer::Misbehaviour::Fault);
        // The endpoint is fixed when a protocol is built, so the m_protocol from init(), which
        // points at the running peer, cannot serve the stopped rows.
        ProtocolVellumetGoTest protocol(peer->endpointUrl(), peer->namespaceUri(), peer->serviceUser(),
                                        peer->servicePassword());
        VellumetAPI api(m_bridge.get(), &m_signIn, &protocol);

        QCOMPARE(QString::fromStdString(call(operation)(api)), result);
        // A lost service must give exactly one baseDisconnected; a second one or any other event
        // fails the comparison as well.
        QCOMPARE(m_log->names(), lost ? QStringList{"baseDisconnected"} : QStringList());
    }

    // Without a bridge a lost service is reported nowhere, and nothing throws.
    void lostWithoutBridge()
    {
        ProtocolVellumetGoTest protocol(m_gone->endpointUrl(), m_gone->namespaceUri(), m_gone->serviceUser(),
                                        m_gone->servicePassword());
        // The manager is null too, which this call allows because GetUnivMAC sends no sign-in.
        VellumetAPI api(nullptr, nullptr, &protocol);
        QCOMPARE(api.GetUnivMAC("02139"), std::string("Exception thrown"));
    }

    void courseListNeedsTheSignIn_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::addColumn<QByteArray>("email");
        QTest::addColumn<QByteArray>("password");
        // Each half of the sign-in is left out in turn, since one empty text is enough to hold the
        // request back.
        QTest::newRow("no e-mail address") << true << QByteArray() << QByteArray("cHc=");
        QTest::newRow("no password") << true << QByteArray("ZUBt") << QByteArray();
        QTest::newRow("neither") << true << QByteArray() << QByteArray();
        // The two texts do not matter in this row: the facade gets a null manager and has nowhere
        // to read them from.
        QTest::newRow("no manager") << false << QByteArray() << QByteArray();
    }

    void courseListNeedsTheSignIn()
    {
        QFETCH(bool, manager);
        QFETCH(QByteArray, email);
        QFETCH(QByteArray, password);
        m_signIn.email = email.toStdString();
        m_signIn.password = password.toStdString();
        // With a reply in place, a request sent by mistake would return "<Courses/>" and so fail
        // the comparison with the empty text.
        m_peer->setReply(QStringLiteral("FetchCourseDetailsMAC"), "<Courses/>");
        VellumetAPI api(m_bridge.get(), manager ? &m_signIn : nullptr, m_protocol.get());

        QCOMPARE(api.fetchCourseList(), std::string());
        QCOMPARE(m_peer->requests().size(), 0);
        // A missing sign-in is not a lost service, so the bridge must stay silent.
        QCOMPARE(m_log->names(), QStringList());
    }

    // The cloud operations answer their own name and send nothing.
    void cloudOperations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("createCourse") << "createCourse";
        QTest::newRow("searchInstitutions") << "searchInstitutions";
        QTest::newRow("getInstructorProfile") << "getInstructorProfile";
        QTest::newRow("setInstructorProfile") << "setInstructorProfile";
        QTest::newRow("passwordReset") << "passwordReset";
        QTest::newRow("updatePassword") << "updatePassword";
    }

    void cloudOperations()
    {
        QFETCH(QString, operation);
        VellumetAPI api(m_bridge.get(), &m_signIn, m_protocol.get());
        // Kept apart from the copy that the calls receive by reference, so a change to that copy
        // shows in the comparison afterwards.
        const QJsonObject given{{"zip", "02139"}};
        QJsonObject json = given;
        ErrResp error;
        WebServerCourse course;
        course.courseName = QStringLiteral("Physics 101");
        // These calls need the local json, error and course, which they capture by reference;
        // call() offers only a facade, so they have a table of their own.
        const QMap<QString, std::function<std::string()>> calls = {
            {"createCourse", [&] { return api.createCourse(course); }},
            {"searchInstitutions", [&] { return api.searchInstitutions(json, QStringLiteral("02139"), error); }},
            {"getInstructorProfile", [&] { return api.getInstructorProfile(json, error); }},
            {"setInstructorProfile", [&] { return api.setInstructorProfile(json, error); }},
            {"passwordReset", [&] { return api.passwordReset(json, error); }},
            {"updatePassword", [&] { return api.updatePassword(json, error); }},
        };

        // For the row createCourse the expected text is "VellumetAPI::createCourse".
        QCOMPARE(QString::fromStdString(calls.value(operation)()), "VellumetAPI::" + operation);
        QCOMPARE(json, given);
        QVERIFY(!error.error);
        QCOMPARE(course.courseName, QStringLiteral("Physics 101"));
        QCOMPARE(m_peer->requests().size(), 0);
    }

    // The connection loop on the facade's thread: the service is reported
    // open, and stopping (or destroying the facade) ends the thread.
    void connectThread_data()
    {
        QTest::addColumn<bool>("byStopConnect");
        QTest::newRow("stopConnect") << true;
        QTest::newRow("destructor") << false;
    }

    void connectThread()
    {
        QFETCH(bool, byStopConnect);
        // The connection loop pings only once this file exists; connectLoopWithoutConfiguration()
        // covers the case without it. It is therefore written before launchConnect().
        QVERIFY(tallomir::test::writeAll(m_folder->filePath("Resources/Web_Voting_Config.xml"), "<WebVotingRoot/>"));
        // Held by pointer so that the destructor row can destroy the facade in mid-test and still
        // watch the peer afterwards.
        auto api = std::make_unique<VellumetAPI>(m_bridge.get(), &m_signIn, m_protocol.get());
        api->launchConnect();
        api->launchConnect(); // already running: nothing

        // The whole list is compared, so a repeated baseOpening or an extra event in between fails
        // the test.
        QTRY_COMPARE(m_log->names(), (QStringList{"baseOpening", "baseIsOpen"}));
        if (byStopConnect)
            api->stopConnect();
        else
            api.reset();

        // Makes sure that pinging had really begun; otherwise the silence checked below would
        // prove nothing.
        QVERIFY(m_peer->requests().size() >= 1);
        // A ping cut by the stop may still reach the peer's record after it,
        // but its connection was accepted before the request could be sent:
        // no request beyond the connections accepted by now is a ping that
        // followed the stop. Bounded: longer than the watching pause.
        const int accepted = m_peer->connections();
        // Say 2 requests were recorded and 3 connections accepted at the stop. The third request
        // may still arrive, and 3 <= 3 holds. A further ping on a new connection would make it 4,
        // and the check fails.
        QTest::qWait(1500);
        QVERIFY2(m_peer->requests().size() <= accepted,
                 qPrintable(QStringLiteral("%1 requests, %2 connections at the stop")
                                .arg(m_peer->requests().size())
                                .arg(accepted)));
    }

    // Web voting set up while its service is down: the connection loop
    // retries all along, but the error log holds one warning and standard
    // error nothing; the service coming back gives one info line.
    void unreachableServiceIsLoggedOnce()
    {
        QVERIFY(tallomir::test::writeAll(m_folder->filePath("Resources/Web_Voting_Config.xml"), "<WebVotingRoot/>"));
        // Remembered because m_protocol was built with this port in its endpoint: the peer must
        // come back on the same one to be found again.
        const quint16 port = m_peer->port();
        m_peer->stop();
        VellumetAPI api(m_bridge.get(), &m_signIn, m_protocol.get());
        const QString stderrFile = m_folder->filePath(QStringLiteral("stderr.txt"));
        // Picks the entries of one severity by their leading text, and reads the log afresh at
        // each call, so the same helper serves before and after the service returns.
        const auto entries = [](const QString &start) {
            QStringList found;
            for (const QString &entry : tallomir::test::errorLogEntries()) {
                if (entry.startsWith(start))
                    found << entry;
            }
            return found;
        };
        {
            // Opened before the loop starts, so that its very first failure is covered too.
            tallomir::test::StandardErrorToFile redirected(stderrFile);
            api.launchConnect();
            // The loop retries all along: past its first failures each one is reported.
            QTRY_VERIFY_WITH_TIMEOUT(m_log->count(QStringLiteral("basePingFailed")) >= 5, 30000);
            // Standard error is given back before the file is read and before the checks below can
            // print anything themselves.
            redirected.restore();
        }

        QCOMPARE(tallomir::test::readAll(stderrFile), QByteArray());
        const QStringList warnings = entries(QStringLiteral("Warning: "));
        // Checked ahead of at(0), which needs an entry to be there. At least five failed pings
        // were reported on the bridge by now, yet the log may hold one warning only.
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.at(0).startsWith(QLatin1String("Warning: web-voting service cannot be reached: ")),
                 qPrintable(warnings.at(0)));
        QCOMPARE(entries(QStringLiteral("Info: ")).size(), 0);

        QVERIFY(m_peer->start(port));
        // The loop backs off the failing service: its next ping may be
        // seconds away.
        QTRY_COMPARE_WITH_TIMEOUT(m_log->count("baseIsOpen"), 1, 40000);
        // Ends the loop before the last look at the log, so no entry can be added between the two
        // comparisons.
        api.stopConnect();
        QCOMPARE(entries(QStringLiteral("Info: ")), QStringList{"Info: web-voting service answers again"});
        // Coming back must not log the outage again: the count is still the one from before the
        // restart.
        QCOMPARE(entries(QStringLiteral("Warning: ")).size(), 1);
    }

    void connectLoopWithoutConfiguration()
    {
        // init() made a new work folder and no configuration is written into it, so the loop runs
        // with nothing set up.
        VellumetAPI api(m_bridge.get(), &m_signIn, m_protocol.get());
        api.launchConnect();
        // Bounded: checks that the loop sends nothing while nothing is set up.
        QTest::qWait(500);
        api.stopConnect();
        QCOMPARE(m_peer->requests().size(), 0);
        // Not even baseOpening may appear: a program without web voting set up shows no sign of
        // the loop.
        QCOMPARE(m_log->names(), QStringList());
    }

private:
    // Already encoded, as the manager stores it. The tests compare this very text with the
    // request's children, so encoding it a second time on the way would be noticed.
    const std::string m_email = base64Encode("inst@example.edu");
    // The bytes "pa>" become "cGE+" and the closing "rd?" becomes "cmQ/". Both special characters
    // would be altered by URL-style encoding, so the exact comparison in forwards() covers them.
    const std::string m_password = base64Encode("pa>>word?"); // base64 with "+" and "/"
    std::unique_ptr<WebVotingPeer> m_peer;
    std::unique_ptr<WebVotingPeer> m_gone; // started and stopped: refuses
    std::unique_ptr<tallomir::test::TempWorkFolder> m_folder;
    // Facades get its address, so it is a plain member that outlives them all; init() only refills
    // its two texts.
    StoredSignIn m_signIn;
    std::unique_ptr<ProtocolVellumetGoTest> m_protocol;
    std::unique_ptr<BaseManagementEventsQt> m_bridge;
    std::unique_ptr<BridgeLog> m_log;
    // Covers every call the test thread makes between init() and cleanup(); without it the first
    // forwarder called would end the program.
    std::unique_ptr<tallomir::WebCallDeadline> m_bound;
};

QTEST_GUILESS_MAIN(TstVellumetAPI)
#include "tst_vellumetapi.moc"
