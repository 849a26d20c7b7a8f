#include "core/applicationrunning.h"
#include "driver/isleeper.h"
#include "model/ibasemanagementevents.h"
#include "services/cloud/connectvornbase.h"
#include "services/cloud/vornbasemanagement.h"
#include "services/onlinemonitor.h"
#include "settings/clsglobalsettingsxml.h"
#include "testsupport.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;

namespace {

using Flags = QNetworkInterface::InterfaceFlags;
const Flags kActive = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;

// Each scan takes the next step of the script ('u' up on eth0 and wlan0,
// 'w' up on wlan0 only, 'd' down); the last step repeats.
class ScriptedInterfaces : public INetworkInterfaces
{
public:
    explicit ScriptedInterfaces(QByteArray script) : m_script(std::move(script)) {}

    QList<NetworkInterfaceState> interfaces() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const char step = m_script.at(std::min(m_scans, m_script.size() - 1));
        ++m_scans;
        m_step = step;
        if (step == 'd')
            return {{QStringLiteral("eth0"), QNetworkInterface::IsUp, true}};
        if (step == 'w')
            return {{QStringLiteral("wlan0"), kActive, true}};
        return {{QStringLiteral("eth0"), kActive, true}, {QStringLiteral("wlan0"), kActive, true}};
    }
    QList<QHostAddress> addresses() override
    {
        return {QHostAddress(QHostAddress::LocalHost), QHostAddress(QStringLiteral("192.168.1.20"))};
    }
    int scans()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_scans;
    }

private:
    std::mutex m_mutex;
    QByteArray m_script;
    int m_scans = 0;
    char m_step = 0;
};

// Interfaces that never change, for the qualification rules.
class FixedInterfaces : public INetworkInterfaces
{
public:
    FixedInterfaces(QList<NetworkInterfaceState> interfaces, QList<QHostAddress> addresses)
        : m_interfaces(std::move(interfaces)), m_addresses(std::move(addresses))
    {}
    QList<NetworkInterfaceState> interfaces() override { return m_interfaces; }
    QList<QHostAddress> addresses() override { return m_addresses; }

private:
    QList<NetworkInterfaceState> m_interfaces;
    QList<QHostAddress> m_addresses;
};

class NoSleep : public ISleeper
{
public:
    void sleepShort() override {}
    void sleepMedium() override {}
    void sleepLong() override {}
    void sleepOneSecond() override {}
    void sleepTwoSeconds() override {}
    void sleep(int, char) override {}
};

// Counts the events the Controller would get; any thread.
class CountingEvents : public IBaseManagementEvents
{
public:
    std::atomic<int> opening{0}, isOpen{0}, disconnected{0}, pingFailed{0}, free{0};
    void baseOpening() override { ++opening; }
    void baseIsOpen() override { ++isOpen; }
    void baseDisconnected() override { ++disconnected; }
    void basePingFailed() override { ++pingFailed; }
    void frequenciesAreFree() override { ++free; }
    void frequenciesAreOccupied() override {}
    void instructorRemoteCommandReceived(ClickerID, VoteAnswer) override {}
    void instructorRemoteCommandStartStopSelect() override {}
    void instructorRemoteCommandShowResults() override {}
    void instructorRemoteCommandNext() override {}
    void instructorRemoteCommandPrev() override {}
    void instructorRemoteCommandSelectAnswer() override {}
    void instructorRemoteCommandLeft() override {}
    void instructorRemoteCommandRight() override {}
    void instructorRemoteCommandUp() override {}
    void instructorRemoteCommandDown() override {}
    void instructorRemoteCommandPrevBis() override {}
    void instructorRemoteCommandNextBis() override {}
    void instructorRemoteCommandUnrecognized() override {}
    void instructorRemoteCommandPressedTwice() override {}
};

} // namespace

class TstConnectVornBase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hysteresis_data();
    void hysteresis();
    void qualifyingInterfaces_data();
    void qualifyingInterfaces();
    void pollJudgedByTheFetches();
    void outageReportsAtMostThreeOfEachKind();
    void netstatWrittenOnlyWhenPresent();
    void heartbeatAbsentMeansAlwaysPresent();
    void stopWakesTheWaitingLoop();
    void onlineMonitor();

private:
    void setHeartbeat(const QByteArray &value);

    std::unique_ptr<TempWorkFolder> m_work;
    NoSleep m_sleeper;
};

void TstConnectVornBase::init()
{
    m_work = std::make_unique<TempWorkFolder>();
    setHeartbeat("TRUE");
    applicationRunning = true;
    pollingRunning = false;
    voteFetchSucceeded = true;
}

void TstConnectVornBase::cleanup()
{
    applicationRunning = true;
    pollingRunning = false;
    m_work.reset();
}

void TstConnectVornBase::setHeartbeat(const QByteArray &value)
{
    QByteArray vorn = value.isNull() ? QByteArray() : "<heartbeat>" + value + "</heartbeat>";
    QVERIFY(
        writeAll(QStringLiteral("Resources/global_config.xml"),
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n<VORN>" + vorn + "</VORN>\n</Settings>\n"));
    clsGlobalSettingsXml::resetFirstReadCheck();
}

void TstConnectVornBase::hysteresis_data()
{
    QTest::addColumn<QByteArray>("scans");
    QTest::addColumn<QByteArray>("answers"); // P present, A absent

    QTest::newRow("up at start") << QByteArray("uu") << QByteArray("PP");
    QTest::newRow("down from start: the eighth is lost") << QByteArray("ddddddddd") << QByteArray("PPPPPPPAA");
    QTest::newRow("after a confirmed up: the fourth is lost") << QByteArray("udddd") << QByteArray("PPPPA");
    QTest::newRow("seven ups to come back") << QByteArray("uddddu uuuuuu") << QByteArray("PPPPAA AAAAAP");
    QTest::newRow("a short drop answered present, the return still counted")
        << QByteArray("udduu") << QByteArray("PPPAA");
    QTest::newRow("a reference interface gone is down") << QByteArray("uwwww") << QByteArray("PPPPA");
}

void TstConnectVornBase::hysteresis()
{
    QFETCH(QByteArray, scans);
    QFETCH(QByteArray, answers);
    scans.replace(' ', "");
    answers.replace(' ', "");
    ScriptedInterfaces scan(scans);
    VornBaseManagement management(nullptr);
    ConnectVornBase watcher(nullptr, &m_sleeper, &management, &scan, 1);
    QByteArray got;
    for (int i = 0; i < scans.size(); ++i)
        got += watcher.checkNetworkPresence() ? 'P' : 'A';
    QCOMPARE(got, answers);
}

void TstConnectVornBase::qualifyingInterfaces_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("present"); // after seven scans

    const int active = int(kActive);
    QTest::newRow("up and running") << active << true << "10.0.0.2" << true;
    QTest::newRow("IPv6 loopback counts") << active << true << "::1" << true;
    QTest::newRow("only 127.0.0.1") << active << true << "127.0.0.1" << false;
    QTest::newRow("not running") << int(QNetworkInterface::IsUp) << true << "10.0.0.2" << false;
    QTest::newRow("invalid") << active << false << "10.0.0.2" << false;
    QTest::newRow("loopback") << (active | QNetworkInterface::IsLoopBack) << true << "10.0.0.2" << false;
    QTest::newRow("point to point") << (active | QNetworkInterface::IsPointToPoint) << true << "10.0.0.2" << false;
}

void TstConnectVornBase::qualifyingInterfaces()
{
    QFETCH(int, flags);
    QFETCH(bool, valid);
    QFETCH(QString, address);
    QFETCH(bool, present);
    FixedInterfaces scan({{QStringLiteral("if0"), Flags(flags), valid}},
                         {QHostAddress(QHostAddress::LocalHost), QHostAddress(address)});
    VornBaseManagement management(nullptr);
    ConnectVornBase watcher(nullptr, &m_sleeper, &management, &scan, 1);
    // Down is still answered present seven times; the eighth tells.
    for (int i = 0; i < 7; ++i)
        watcher.checkNetworkPresence();
    QCOMPARE(watcher.checkNetworkPresence(), present);
}

void TstConnectVornBase::pollJudgedByTheFetches()
{
    ScriptedInterfaces scan("u");
    VornBaseManagement management(nullptr);
    ConnectVornBase watcher(nullptr, &m_sleeper, &management, &scan, 1);
    pollingRunning = true;
    voteFetchSucceeded = false;
    QVERIFY(!watcher.checkNetworkPresence());
    voteFetchSucceeded = true;
    QVERIFY(watcher.checkNetworkPresence());
    voteFetchSucceeded = false;
    QVERIFY(!watcher.checkNetworkPresence());
    QCOMPARE(scan.scans(), 0);
    // After the poll seven ups are needed again.
    pollingRunning = false;
    QByteArray got;
    for (int i = 0; i < 7; ++i)
        got += watcher.checkNetworkPresence() ? 'P' : 'A';
    QCOMPARE(got, QByteArray("AAAAAAP"));
}

void TstConnectVornBase::outageReportsAtMostThreeOfEachKind()
{
    // Up, then a long outage, then back.
    ScriptedInterfaces scan("uu" + QByteArray(20, 'd') + QByteArray(7, 'u'));
    CountingEvents events;
    VornBaseManagement management(&events);
    ConnectVornBase watcher(nullptr, &m_sleeper, &management, &scan, 1);
    watcher.connectOnce();
    QCOMPARE(events.opening.load(), 1);
    QCOMPARE(events.isOpen.load(), 1);
    QVERIFY(watcher.testBaseIsPresent());
    watcher.baseIsPresent(); // returns at the loss
    QCOMPARE(events.pingFailed.load(), 1);
    QCOMPARE(events.disconnected.load(), 0);
    watcher.connectOnce(); // through the outage until the network is back
    QCOMPARE(events.disconnected.load(), 3);
    QCOMPARE(events.pingFailed.load(), 3);
    QCOMPARE(events.opening.load(), 2);
    QCOMPARE(events.isOpen.load(), 2);
    QVERIFY(watcher.testBaseIsPresent());

    // The counters start again with the plug-in.
    management.baseNotPluggedIn();
    management.basePingFailed();
    QCOMPARE(events.disconnected.load(), 4);
    QCOMPARE(events.pingFailed.load(), 4);
    QVERIFY(!watcher.testBaseIsPresent());
}

void TstConnectVornBase::netstatWrittenOnlyWhenPresent()
{
    ScriptedInterfaces scan("uuddd");
    VornBaseManagement management(nullptr);
    ConnectVornBase watcher(nullptr, &m_sleeper, &management, &scan, 1);
    watcher.checkNetworkPresence();
    QVERIFY(!QFile::exists(QStringLiteral("netstat.txt")));

    QVERIFY(writeAll(QStringLiteral("netstat.txt"), "old"));
    watcher.checkNetworkPresence();
    QCOMPARE(readAll(QStringLiteral("netstat.txt")),
             QByteArray("Network interface is up\nCurrent active network link: \n"
                        "Current active network interface: eth0, wlan0, \n"));
    watcher.checkNetworkPresence();
    QCOMPARE(readAll(QStringLiteral("netstat.txt")),
             QByteArray("Network interface is down\nCurrent active network link: \n"
                        "Current active network interface: \n"));
}

void TstConnectVornBase::heartbeatAbsentMeansAlwaysPresent()
{
    setHeartbeat(QByteArray());
    QVERIFY(writeAll(QStringLiteral("netstat.txt"), "old"));
    ScriptedInterfaces scan("d");
    CountingEvents events;
    VornBaseManagement management(&events);
    ConnectVornBase watcher(nullptr, &m_sleeper, &management, &scan, 1);
    std::thread loop([&] { watcher.connectLoop(); });
    QTRY_COMPARE(events.isOpen.load(), 1);
    // Bounded: checks that no scan and no loss come in many periods of 1 ms.
    QTest::qWait(100);
    stopApplicationRunning();
    loop.join();
    QCOMPARE(events.opening.load(), 1);
    QCOMPARE(events.disconnected.load(), 0);
    QCOMPARE(scan.scans(), 0);
    QCOMPARE(readAll(QStringLiteral("netstat.txt")), QByteArray("old"));
}

void TstConnectVornBase::stopWakesTheWaitingLoop()
{
    ScriptedInterfaces scan("u");
    CountingEvents events;
    VornBaseManagement management(&events);
    // A period far longer than the test may take: only the wake-up ends it.
    ConnectVornBase watcher(nullptr, &m_sleeper, &management, &scan, 3600 * 1000);
    std::atomic<bool> ended{false};
    std::thread loop([&] {
        watcher.connectLoop();
        ended = true;
    });
    QTRY_COMPARE(events.isOpen.load(), 1);
    QTRY_COMPARE(scan.scans(), 2); // waiting after the present loop's first check
    stopApplicationRunning();
    QTRY_VERIFY(ended.load());
    loop.join();
}

void TstConnectVornBase::onlineMonitor()
{
    OnlineMonitor monitor(nullptr);
    QVERIFY(monitor.isOnline()); // before any report
    monitor.onlineStateChanged(false);
    QVERIFY(!monitor.isOnline());
    monitor.onlineStateChanged(true);
    QVERIFY(monitor.isOnline());
}

QTEST_MAIN(TstConnectVornBase)
#include "tst_connectvornbase.moc"
