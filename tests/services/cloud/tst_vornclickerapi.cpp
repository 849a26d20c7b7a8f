// The cloud client facade over a protocol double that throws on demand (the
// real protocol object throws nothing): which reply each operation gives
// instead, and which failures report the cloud base disconnected.
#include "core/applicationrunning.h"
#include "driver/debugcapture.h"
#include "driver/isleeper.h"
#include "driver/sessionsparameters.h"
#include "model/basemanagementeventsqt.h"
#include "services/cloud/throwingprotocol.h"
#include "services/cloud/vornclickerapi.h"
#include "services/mainwindowpeers.h"
#include "services/webvoting/registerinstrparameters.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using Call = std::function<std::string(VornClickerAPI &)>;

std::string yes(bool value)
{
    return value ? "true" : "false";
}

const QMap<QString, Call> &calls()
{
    static const QMap<QString, Call> all = [] {
        QMap<QString, Call> m;
        m["pingWS"] = [](VornClickerAPI &a) { return yes(a.pingWS()); };
        m["pingDB"] = [](VornClickerAPI &a) { return yes(a.pingDB()); };
        m["login"] = [](VornClickerAPI &a) {
            ErrResp e;
            return a.login("typed@example.edu", "typed", e);
        };
        m["instructorAccountCreation"] = [](VornClickerAPI &a) {
            ErrResp e;
            return a.instructorAccountCreation("i", "d", "f", "l", "new@example.edu", "pw2", e);
        };
        m["keepConnectionAlive"] = [](VornClickerAPI &a) {
            ErrResp e;
            return a.keepConnectionAlive("kept@example.edu", "k", e);
        };
        m["getCourseDisciplines"] = [](VornClickerAPI &a) {
            ErrResp e;
            const QJsonArray list = a.getCourseDisciplines(e);
            return list.isEmpty() ? std::string("[]") : list.first().toString().toStdString();
        };
        m["getRegisteredForVellumetId"] = [](VornClickerAPI &a) {
            return a.getRegisteredForVellumetId(QStringLiteral("\u00dcn-42"));
        };
        m["GetUnivMAC"] = [](VornClickerAPI &a) { return a.GetUnivMAC("02139"); };
        m["fetchCourseList"] = [](VornClickerAPI &a) {
            ErrResp e;
            return a.fetchCourseList(e);
        };
        m["fetchOneCourse"] = [](VornClickerAPI &a) {
            ErrResp e;
            return a.fetchOneCourse("c", e);
        };
        m["fetchOneCourseRoster"] = [](VornClickerAPI &a) {
            ErrResp e;
            return a.fetchOneCourseRoster("c", false, e);
        };
        m["getCourseRequest"] = [](VornClickerAPI &a) { return yes(a.getCourseRequest() != nullptr); };
        m["requestDeleteVornCourse"] = [](VornClickerAPI &a) {
            ErrResp e;
            return a.requestDeleteVornCourse("c", e);
        };
        m["startSession"] = [](VornClickerAPI &a) {
            ErrResp e;
            return a.startSession(WebServerCourse(), QUuid::createUuid(), e);
        };
        m["closeSession"] = [](VornClickerAPI &a) {
            ErrResp e;
            return a.closeSession(WebServerCourse(), e);
        };
        m["startPolling"] = [](VornClickerAPI &a) { return a.startPolling(nullptr, 0, nullptr); };
        m["stopPolling"] = [](VornClickerAPI &a) { return a.stopPolling(nullptr); };
        m["FetchVotes"] = [](VornClickerAPI &a) { return a.FetchVotes("s"); };
        m["registerInstructorMAC"] = [](VornClickerAPI &a) {
            RegisterInstrParameters p;
            return a.registerInstructorMAC(&p);
        };
        m["deleteCourse"] = [](VornClickerAPI &a) {
            std::string name = "Bio";
            bool done = false;
            return a.deleteCourse(name, done);
        };
        m["searchInstitutions"] = [](VornClickerAPI &a) {
            QJsonObject o;
            ErrResp e;
            return a.searchInstitutions(o, QStringLiteral("north"), e);
        };
        m["sendDeleteSession"] = [](VornClickerAPI &a) {
            ErrResp e;
            return a.sendDeleteSession(QUuid::createUuid(), e);
        };
        m["createVoteHttpRequest"] = [](VornClickerAPI &a) { return yes(a.createVoteHttpRequest("s")); };
        m["createInstructorRegistrationRecord"] = [](VornClickerAPI &a) {
            ErrResp e;
            return a.createInstructorRegistrationRecord(QJsonObject(), QString(), true, e, false);
        };
        m["getInstructorRegistrationServerTime"] = [](VornClickerAPI &a) {
            QJsonObject o;
            ErrResp e;
            return a.getInstructorRegistrationServerTime(o, true, e, false);
        };
        return m;
    }();
    return all;
}

} // namespace

class TstVornClickerAPI : public QObject
{
    Q_OBJECT
    std::unique_ptr<tallomir::test::TempWorkFolder> work;
    NoSleep sleeper;

private slots:
    void init()
    {
        // No global_config.xml: no heartbeat, the watcher only reports the
        // base present once.
        work = std::make_unique<tallomir::test::TempWorkFolder>();
        applicationRunning = true;
    }
    void cleanup()
    {
        applicationRunning = true;
        work.reset();
    }

    void exceptionTable_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("clean");      // the protocol's reply passed on
        QTest::addColumn<QString>("onProtocol"); // after a VornClickerException
        QTest::addColumn<bool>("lost");          // ... reported as a lost base
        QTest::addColumn<QString>("onOther");    // after any other exception

        const QString ne = QStringLiteral("Network error");
        const QString et = QStringLiteral("Exception thrown");
        const QString unknown = QStringLiteral("Unknown exception thrown");
        const QString stored = QStringLiteral("ok YW5uQGV4YW1wbGUuZWR1 cHc=");
        auto row = [](const char *op, const QString &clean, const QString &protocol, bool lost, const QString &other) {
            QTest::newRow(op) << QString(op) << clean << protocol << lost << other;
        };
        row("pingWS", "true", "false", false, "false");
        row("pingDB", "true", "false", false, "false");
        row("login", "ok typed@example.edu typed", ne, true, unknown);
        row("instructorAccountCreation", "ok new@example.edu pw2", ne, true, unknown);
        row("keepConnectionAlive", "ok kept@example.edu k", ne, true, unknown);
        row("getCourseDisciplines", "ok", "[]", true, "[]");
        row("getRegisteredForVellumetId", QStringLiteral("ok \u00dcn-42"), ne, true, unknown);
        row("GetUnivMAC", "ok", et, true, unknown);
        row("fetchCourseList", stored, ne, true, unknown);
        row("fetchOneCourse", stored, ne, true, unknown);
        row("fetchOneCourseRoster", stored, ne, true, unknown);
        row("getCourseRequest", "true", "false", false, "false");
        row("requestDeleteVornCourse", stored, ne, true, unknown);
        row("startSession", stored, et, true, unknown);
        row("closeSession", stored, et, true, unknown);
        row("startPolling", "ok", et, true, unknown);
        row("stopPolling", "ok", et, true, unknown);
        row("FetchVotes", stored, et, true, unknown);
        row("registerInstructorMAC", stored, et, true, unknown);
        row("deleteCourse", stored, et, true, unknown);
        row("searchInstitutions", "ok", et, true, unknown);
        row("sendDeleteSession", "ok", et, true, unknown);
        row("createVoteHttpRequest", "false", "true", false, "true");
        row("createInstructorRegistrationRecord", "ok", et, false, unknown);
        row("getInstructorRegistrationServerTime", "ok", et, false, unknown);
    }
    void exceptionTable()
    {
        QFETCH(QString, operation);
        QFETCH(QString, clean);
        QFETCH(QString, onProtocol);
        QFETCH(bool, lost);
        QFETCH(QString, onOther);
        const Call call = calls().value(operation);
        QVERIFY(call);

        for (Fault fault : {Fault::None, Fault::Protocol, Fault::Other}) {
            BaseManagementEventsQt bridge;
            QSignalSpy disconnected(&bridge, &BaseManagementEventsQt::baseDisconnectedSignal);
            StoredAccount account;
            ThrowingProtocol protocol;
            protocol.fault = fault;
            drivertest::DebugCapture log;
            std::string reply;
            {
                VornClickerAPI api(&bridge, &account, &protocol, &sleeper);
                reply = call(api);
                // The next call reaches the protocol again: the facade keeps
                // no failure state.
                protocol.fault = Fault::None;
                QCOMPARE(QString::fromStdString(call(api)), clean);
                stopApplicationRunning();
            }
            applicationRunning = true;
            const QString expected = fault == Fault::None ? clean : fault == Fault::Protocol ? onProtocol : onOther;
            QCOMPARE(QString::fromStdString(reply), expected);
            QCOMPARE(disconnected.count(), fault == Fault::Protocol && lost ? 1 : 0);
            if (fault == Fault::Protocol) {
                const bool registration = operation.contains(QLatin1String("InstructorRegistration"));
                QCOMPARE(log.count(QStringLiteral("Instructor Registration Protocol Exception catch")),
                         registration ? 1 : 0);
                QCOMPARE(log.count(QStringLiteral("VORN Clicker Protocol Exception catch")), registration ? 0 : 1);
                QCOMPARE(log.count(QStringLiteral("service gone")), 1);
            }
            // The stored sign-in never reaches the log.
            QCOMPARE(log.count(QStringLiteral("cHc=")), 0);
        }
    }

    // Empty stored credentials are only logged; the request still goes.
    void emptyStoredSignIn()
    {
        StoredAccount account;
        account.email.clear();
        account.password.clear();
        ThrowingProtocol protocol;
        drivertest::DebugCapture log;
        {
            VornClickerAPI api(nullptr, &account, &protocol, &sleeper);
            ErrResp err;
            QCOMPARE(api.fetchCourseList(err), std::string("ok"));
            account.email = "e";
            QCOMPARE(api.requestDeleteVornCourse("c", err), std::string("ok e "));
            // Without a bridge a failure reports nothing, and the facade
            // goes on.
            protocol.fault = Fault::Protocol;
            QCOMPARE(api.FetchVotes("s"), std::string("Exception thrown"));
            stopApplicationRunning();
        }
        QCOMPARE(log.count(QStringLiteral("<VellumetException>Empty email</VellumetException>")), 1);
        QCOMPARE(log.count(QStringLiteral("<VellumetException>Empty password</VellumetException>")), 1);
    }

    // Without heartbeat the watcher's first check reports the base present
    // once; the connect thread ends when the program stops.
    void watcherReportsPresentOnce()
    {
        BaseManagementEventsQt bridge;
        QSignalSpy opening(&bridge, &BaseManagementEventsQt::baseOpeningSignal);
        QSignalSpy open(&bridge, &BaseManagementEventsQt::baseIsOpenSignal);
        ThrowingProtocol protocol;
        auto api = std::make_unique<VornClickerAPI>(&bridge, nullptr, &protocol, &sleeper);
        QTRY_COMPARE(open.count(), 1);
        QCOMPARE(opening.count(), 1);
        // Bounded: checks that the base is reported open once only.
        QTest::qWait(100);
        QCOMPARE(open.count(), 1);
        stopApplicationRunning();
        api->stopConnect();
        api.reset();
    }
};

QTEST_GUILESS_MAIN(TstVornClickerAPI)
#include "tst_vornclickerapi.moc"
