#include "commandactions.h"

#include "control/signalstriggeractions.h"
#include "control/states/statepeers.h"
#include "model/basemanagementeventsqt.h"
#include "model/voteeventsqt.h"
#include "sessionfiles/votetimer.h"

#include <QAction>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <thread>

using Command = void (BaseManagementEventsQt::*)();
Q_DECLARE_METATYPE(Command)

class TestSignalsTriggerActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void remoteKeys_data();
    void remoteKeys();
    void scanRequestTriggersScan();
    void timerRunOutTriggersStartStopOnce();
    void manualTimerStopTriggersNothing();
    void nullWindowsAreAccepted();

private:
    void pressOnWorker(Command command)
    {
        std::thread worker([this, command] { (bridge.get()->*command)(); });
        worker.join();
    }

    std::unique_ptr<controltest::CommandActions> actions;
    std::unique_ptr<BaseManagementEventsQt> bridge;
    VoteEventsQt voteEvents;
};

void TestSignalsTriggerActions::init()
{
    actions = std::make_unique<controltest::CommandActions>();
    bridge = std::make_unique<BaseManagementEventsQt>();
}

void TestSignalsTriggerActions::cleanup()
{
    actions.reset();
    bridge.reset();
}

void TestSignalsTriggerActions::remoteKeys_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("triggers");
    const Command startStop = &BaseManagementEventsQt::instructorRemoteCommandStartStopSelect;
    const Command results = &BaseManagementEventsQt::instructorRemoteCommandShowResults;
    const Command prev = &BaseManagementEventsQt::instructorRemoteCommandPrev;
    const Command prevBis = &BaseManagementEventsQt::instructorRemoteCommandPrevBis;
    const Command next = &BaseManagementEventsQt::instructorRemoteCommandNext;
    const Command nextBis = &BaseManagementEventsQt::instructorRemoteCommandNextBis;
    const Command up = &BaseManagementEventsQt::instructorRemoteCommandUp;
    QTest::newRow("A, start/stop enabled") << startStop << int(StartStop) << true << 1;
    QTest::newRow("A, start/stop disabled") << startStop << int(StartStop) << false << 0;
    QTest::newRow("B, chart enabled") << results << int(ShowHideChart) << true << 1;
    QTest::newRow("B, chart disabled") << results << int(ShowHideChart) << false << 0;
    QTest::newRow("D, left enabled") << prev << int(LeftArrow) << true << 1;
    QTest::newRow("D, left disabled") << prev << int(LeftArrow) << false << 1;
    QTest::newRow("page back, left disabled") << prevBis << int(LeftArrow) << false << 1;
    QTest::newRow("C, right disabled") << next << int(RightArrow) << false << 1;
    QTest::newRow("page on, right enabled") << nextBis << int(RightArrow) << true << 1;
    QTest::newRow("up, routed nowhere") << up << int(StartStop) << true << 0;
}

void TestSignalsTriggerActions::remoteKeys()
{
    QFETCH(Command, command);
    QFETCH(int, key);
    QFETCH(bool, enabled);
    QFETCH(int, triggers);
    SignalsTriggerActions routing(actions.get(), bridge.get(), &voteEvents, nullptr, nullptr, nullptr, nullptr);
    actions->action(key)->setEnabled(enabled);
    QList<QSignalSpy *> spies;
    for (QAction *a : qAsConst(actions->actions))
        spies << new QSignalSpy(a, &QAction::triggered);
    // The bridge's signals, spied after the routing's own connections: once
    // one is seen, the routing has acted on it.
    QList<QSignalSpy *> delivered;
    const QMetaObject *bridgeMeta = &BaseManagementQtSignals::staticMetaObject;
    for (int i = bridgeMeta->methodOffset(); i < bridgeMeta->methodCount(); ++i) {
        const QMetaMethod method = bridgeMeta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            delivered << new QSignalSpy(bridge.get(), QByteArray("2" + method.methodSignature()).constData());
    }
    pressOnWorker(command);
    QTRY_VERIFY(
        std::any_of(delivered.cbegin(), delivered.cend(), [](const QSignalSpy *spy) { return spy->count() > 0; }));
    qDeleteAll(delivered);
    int others = 0;
    for (auto it = actions->actions.cbegin(); it != actions->actions.cend(); ++it) {
        const int count = spies.at(std::distance(actions->actions.cbegin(), it))->count();
        if (it.key() == key)
            QCOMPARE(count, triggers);
        else
            others += count;
    }
    QCOMPARE(others, 0);
    qDeleteAll(spies);
}

void TestSignalsTriggerActions::scanRequestTriggersScan()
{
    // The course-settings dialog's scan request, as its notifier gives it.
    SettingsWindowEvents settingsWidget;
    SignalsTriggerActions routing(actions.get(), bridge.get(), &voteEvents, nullptr, nullptr, &settingsWidget, nullptr);
    QSignalSpy scan(actions->action(ScanFrequency), &QAction::triggered);
    emit settingsWidget.scanNeeded();
    QCOMPARE(scan.count(), 1);
}

void TestSignalsTriggerActions::timerRunOutTriggersStartStopOnce()
{
    VoteTimer timer(1, 20);
    SignalsTriggerActions routing(actions.get(), bridge.get(), &voteEvents, &timer, nullptr, nullptr, nullptr);
    QSignalSpy startStop(actions->action(StartStop), &QAction::triggered);
    timer.start();
    QTRY_COMPARE_WITH_TIMEOUT(startStop.count(), 1, 5000);
    // No second trigger may follow the run-out: it would have come by now.
    QTest::qWait(100);
    QCOMPARE(startStop.count(), 1);
}

void TestSignalsTriggerActions::manualTimerStopTriggersNothing()
{
    VoteTimer timer(1, 20);
    SignalsTriggerActions routing(actions.get(), bridge.get(), &voteEvents, &timer, nullptr, nullptr, nullptr);
    QSignalSpy startStop(actions->action(StartStop), &QAction::triggered);
    QSignalSpy stopped(&timer, &VoteTimer::stopped);
    timer.start();
    timer.stop();
    // Real time past the 1 s run-out, during which nothing may fire.
    QTest::qWait(1300);
    QCOMPARE(stopped.count(), 0);
    QCOMPARE(startStop.count(), 0);
}

void TestSignalsTriggerActions::nullWindowsAreAccepted()
{
    SignalsTriggerActions routing(actions.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    QSignalSpy start(actions->action(StartStop), &QAction::triggered);
    routing.triggerActionStartIfEnabled();
    QCOMPARE(start.count(), 1);
}

QTEST_MAIN(TestSignalsTriggerActions)
#include "tst_signalstriggeractions.moc"
