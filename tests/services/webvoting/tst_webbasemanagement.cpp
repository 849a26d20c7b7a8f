// The web base's open flag and its reports through a real event bridge.
#include "model/basemanagementeventsqt.h"
#include "services/webvoting/connectwebbase.h"
#include "services/webvoting/webbasemanagement.h"
#include "services/webvoting/webbasetestkit.h"

#include <boost/thread/locks.hpp>

#include <QtTest>

#include <functional>
#include <future>

using webbasetest::BridgeLog;

namespace {

using Step = std::function<void(WebBaseManagement &)>;

// Data rows carry the operation as text, and this turns it into a call. An unknown name gives an
// empty std::function, and calling that throws std::bad_function_call, so each name in a row must
// match a key exactly.
Step step(const QString &name)
{
    static const QMap<QString, Step> all = {
        {"blockUntilBaseConnected", [](WebBaseManagement &m) { m.blockUntilBaseConnected(); }},
        {"baseNotPluggedIn", [](WebBaseManagement &m) { m.baseNotPluggedIn(); }},
        {"basePluggedIn", [](WebBaseManagement &m) { m.basePluggedIn(); }},
        {"baseOpening", [](WebBaseManagement &m) { m.baseOpening(); }},
        {"baseIsOpen", [](WebBaseManagement &m) { m.baseIsOpen(); }},
        {"baseDisconnected", [](WebBaseManagement &m) { m.baseDisconnected(); }},
        {"basePingFailed", [](WebBaseManagement &m) { m.basePingFailed(); }},
        {"instructorRemoteCommandReceived", [](WebBaseManagement &m) { m.instructorRemoteCommandReceived("1", "A"); }},
        {"frequenciesAreFree", [](WebBaseManagement &m) { m.frequenciesAreFree(); }},
        {"frequenciesAreOccupied", [](WebBaseManagement &m) { m.frequenciesAreOccupied("busy"); }},
    };
    return all.value(name);
}

} // namespace

class TstWebBaseManagement : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the open flag before the call, the exact list of reports the bridge must see,
    // in order, and the flag afterwards.
    void eachOperation_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("openBefore");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<bool>("openAfter");

        // Plugging in is the one operation here that sets the flag, and it reports opening before
        // open.
        QTest::newRow("plugged in") << "basePluggedIn" << false << QStringList{"baseOpening", "baseIsOpen"} << true;
        QTest::newRow("unplugged") << "baseNotPluggedIn" << true << QStringList{"baseDisconnected"} << false;
        QTest::newRow("disconnected") << "baseDisconnected" << true << QStringList{"baseDisconnected"} << false;
        QTest::newRow("ping failed keeps open") << "basePingFailed" << true << QStringList{"basePingFailed"} << true;
        QTest::newRow("frequencies free")
            << "frequenciesAreFree" << false << QStringList{"frequenciesAreFree"} << false;
        QTest::newRow("frequencies occupied") << "frequenciesAreOccupied" << true << QStringList{} << true;
        // baseOpening and baseIsOpen share their names with reports, but calling them directly
        // must neither report nor set the flag.
        QTest::newRow("opening is silent") << "baseOpening" << false << QStringList{} << false;
        QTest::newRow("is open is silent") << "baseIsOpen" << false << QStringList{} << false;
        QTest::newRow("instructor key ignored") << "instructorRemoteCommandReceived" << true << QStringList{} << true;
        // Run only while closed: the call is made on the test's own thread, so if it waited here,
        // nothing would wake it.
        QTest::newRow("no wait while closed") << "blockUntilBaseConnected" << false << QStringList{} << false;
    }

    void eachOperation()
    {
        QFETCH(QString, operation);
        QFETCH(bool, openBefore);
        QFETCH(QStringList, reports);
        QFETCH(bool, openAfter);

        BaseManagementEventsQt bridge;
        BridgeLog log(bridge);
        WebBaseManagement management(&bridge);
        // The same steps run without a bridge: the flag must change in the same way when there is
        // nobody to report to.
        WebBaseManagement silent(nullptr);
        if (openBefore) {
            management.basePluggedIn();
            silent.basePluggedIn();
            // Drops the two reports made by the setup above, so that the row's list holds only
            // what the operation itself reports.
            log.clear();
        }

        step(operation)(management);
        step(operation)(silent);

        QCOMPARE(log.names(), reports);
        QCOMPARE(management.isBaseOpen(), openAfter);
        QCOMPARE(silent.isBaseOpen(), openAfter);
    }

    void watcherSeesTheFlag()
    {
        BaseManagementEventsQt bridge;
        WebBaseManagement management(&bridge);
        // The watcher gets nothing but the management object, so its answer can only follow that
        // object's flag.
        ConnectWebBase watcher(nullptr, nullptr, &management);
        QVERIFY(!watcher.testBaseIsPresent());
        management.basePluggedIn();
        QVERIFY(watcher.testBaseIsPresent());
        management.baseDisconnected();
        QVERIFY(!watcher.testBaseIsPresent());
    }

    // A thread that waits under the disconnect mutex while the base is open
    // must be woken by a disconnection from another thread.
    void disconnectionWakesAWaiter()
    {
        WebBaseManagement management(nullptr);
        management.basePluggedIn();
        std::promise<void> waiting;
        auto waiter = std::async(std::launch::async, [&] {
            // The deadline turns a lost wake-up into a false result after ten seconds instead of a
            // hanging test.
            const auto deadline = boost::chrono::steady_clock::now() + boost::chrono::seconds(10);
            boost::unique_lock<boost::mutex> lock(management.disconnectMutex());
            // Set with the mutex held: a disconnection that takes this mutex cannot slip in
            // between the check of the flag and the wait.
            waiting.set_value();
            // The flag is checked again after each wake-up, since a condition variable can also
            // wake without a notification.
            while (management.isBaseOpen()) {
                if (management.disconnectCondition().wait_until(lock, deadline) == boost::cv_status::timeout)
                    return false;
            }
            return true;
        });
        // Without this wait the base could be closed before the thread first looks at the flag,
        // and the test would pass without any waiting.
        waiting.get_future().wait();
        management.baseDisconnected();
        QVERIFY(waiter.get());
    }
};

QTEST_GUILESS_MAIN(TstWebBaseManagement)
#include "tst_webbasemanagement.moc"
