// The Controller with the USB vote source over the simulated base station,
// wired as start-up wires them, with the routing of remote keys and the
// base display texts.
#include "usbprogram.h"

#include "control/lcdscreenmessage.h"
#include "control/signalstriggeractions.h"
#include "sessionfiles/votetimer.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <thread>

using namespace controltest;
using usbtest::kInstructor;
using usbtest::SimulatedBase;
using usbtest::UsbTestCase;

namespace {

const SimulatedBase::RemoteId kStudent1{{0x21, 0x43, 0x65}};
const SimulatedBase::RemoteId kStudent2{{0x01, 0x02, 0x03}};

// With the poll timer, the routing of remote keys and the base display.
struct Program : usbtest::Program
{
    Program()
    {
        settings->setBaseMc(0);
        timer = std::make_unique<VoteTimer>(0, 20);
        routing = std::make_unique<SignalsTriggerActions>(actions.get(), &bridge, &voteEvents, timer.get(), nullptr,
                                                          nullptr, nullptr);
        lcd = std::make_unique<LCDScreenMessage>(settings.get(), controller.get(), stack.get(), timer.get());
    }
    ~Program()
    {
        lcd.reset();
        routing.reset();
    }

    std::unique_ptr<VoteTimer> timer;
    std::unique_ptr<SignalsTriggerActions> routing;
    std::unique_ptr<LCDScreenMessage> lcd;
};

} // namespace

class TestControllerUsb : public UsbTestCase
{
    Q_OBJECT

private slots:
    void classSessionOnTheBase();
    void baseLossDuringPoll();
    void displayLinesAreWrittenOffTheGuiThread();
    void pollStartIsWrittenOffTheGuiThread();
    void pollStopIsWrittenOffTheGuiThread();
    void pollStartedRightAfterAStop();
    void closedRightAfterAStop();
};

void TestControllerUsb::classSessionOnTheBase()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    Program p;
    SignalRecorder rec(p.controller.get());
    p.controller->openConnections();
    QCOMPARE(rec.names.value(0), QStringLiteral("oneBaseDisconnected"));
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    QVERIFY(rec.names.contains(QStringLiteral("oneBaseConnected")));
    QVERIFY(p.controller->getBaseFirmwareVersion() != 0);

    ErrResp error;
    p.controller->openSession(error);
    QVERIFY(!error.error);
    QCOMPARE(p.stack->getQBaseSessionID(0), QStringLiteral("0"));

    QSignalSpy started(&p.voteEvents, &VoteEventsQtSignals::voteStartedSignal);
    QSignalSpy stopped(&p.voteEvents, &VoteEventsQtSignals::voteStoppedSignal);
    p.controller->startVoteSession(nullptr);
    IVoteSession *poll = p.stack->getCurrentSession();
    QCOMPARE(poll->getStatus(), int(Running));
    QTRY_VERIFY(base->running());
    base->sendChoice(kStudent1, 'B');
    base->sendChoice(kStudent2, 'B');
    QTRY_COMPARE(poll->getVoteCount(), 2);

    // The display follows the poll once a second.
    p.timer->start();
    p.lcd->start();
    QTRY_VERIFY_WITH_TIMEOUT(base->line(2) == std::string("  0  2  0  0  0 "), 5000);
    const std::string line1 = base->line(1);
    QCOMPARE(line1.size(), std::size_t(16));
    QCOMPARE(QString::fromStdString(line1.substr(5)), QStringLiteral(" NUM      2"));

    // The instructor's A key stops through the start/stop action while it is enabled.
    QSignalSpy startStop(p.actions->action(StartStop), &QAction::triggered);
    base->sendInstructorKey(kInstructor, "A");
    QTRY_COMPARE(startStop.count(), 1);
    p.actions->action(StartStop)->setEnabled(false);
    base->sendInstructorKey(kInstructor, "C"); // next: "Right", enabled or not
    QSignalSpy right(p.actions->action(RightArrow), &QAction::triggered);
    QTRY_COMPARE(right.count(), 1);
    QCOMPARE(startStop.count(), 1);

    p.controller->stopVoteSession();
    QTRY_VERIFY(!base->running());
    QCOMPARE(poll->getStatus(), int(Stopping));
    QTRY_COMPARE(poll->getStatus(), int(Finished));
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(started.count(), 1);
    // One last update with the idle timer, then the display is left alone.
    QTRY_VERIFY_WITH_TIMEOUT(base->line(1).substr(0, 5) == std::string("--:--"), 5000);
    p.lcd->stop();

    // Roll call runs on the base too.
    p.controller->startRollCall();
    QTRY_VERIFY(base->running());
    p.controller->stopRollCall();
    QTRY_VERIFY(!base->running());
    p.controller->reInitBases();
    p.stack->endRollCallSession();
    QCOMPARE(p.stack->getCurrentSession(), poll);
    p.controller->closeSession();
}

void TestControllerUsb::baseLossDuringPoll()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    Program p;
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    p.controller->startVoteSession(nullptr);
    QTRY_VERIFY(base->running());
    SignalRecorder rec(p.controller.get());
    QObject::connect(p.actions->action(StartStop), &QAction::triggered, &rec,
                     [&rec] { rec.names << QStringLiteral("key 0"); });
    base->unplug();
    QTRY_VERIFY_WITH_TIMEOUT(rec.names.contains(QStringLiteral("oneBaseDisconnected")), 10000);
    QCOMPARE(rec.names.mid(0, 3), (QStringList{"key 0", "oneBaseDisconnected", "remoteBaseDisconnectedSignal"}));
    QCOMPARE(p.controller->remoteBaseState, 0);
}

// The display's writes pause on the link; they must never hold the GUI thread.
void TestControllerUsb::displayLinesAreWrittenOffTheGuiThread()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    Program p;
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    p.controller->startVoteSession(nullptr);
    QTRY_VERIFY(base->running());
    base->setVirtualRemotes(100, 5);
    base->clearLog();
    p.timer->start();
    p.lcd->start();

    const auto displayWrites = [this] {
        std::vector<std::thread::id> threads;
        const auto commands = base->commands();
        const auto by = base->commandThreads();
        for (size_t i = 0; i < commands.size() && i < by.size(); ++i)
            if (commands[i][1] == 0x13 || commands[i][1] == 0x14)
                threads.push_back(by[i]);
        return threads;
    };
    // Three updates: both lines each second.
    QTRY_VERIFY_WITH_TIMEOUT(displayWrites().size() >= 6, 10000);
    QVERIFY(p.stack->getCurrentSession()->getVoteCount() > 0);
    for (const std::thread::id &writer : displayWrites())
        QVERIFY(writer != std::this_thread::get_id());
    p.lcd->stop();
    base->setVirtualRemotes(0, 5);
    p.controller->stopVoteSession();
    QTRY_VERIFY(!base->running());
}

// Entering a vote is two commands with the link's pause between them: the
// GUI thread only hands them over, and what it sends next leaves after them.
void TestControllerUsb::pollStartIsWrittenOffTheGuiThread()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    Program p;
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    QTRY_VERIFY(!base->running());
    base->clearLog();

    p.controller->startVoteSession(nullptr);
    IVoteSession *poll = p.stack->getCurrentSession();
    p.usb.hid->printToScreen(QStringLiteral("Line one"), 1);
    p.controller->stopVoteSession();
    // The stop leaves from the writer too; the poll finishes after it.
    QTRY_COMPARE(poll->getStatus(), int(Finished));
    QVERIFY(!base->running());
    QTRY_VERIFY(base->line(1).rfind("Line one", 0) == 0);

    const auto commands = base->commands();
    const auto threads = base->commandThreads();
    QVERIFY(commands.size() >= 5);
    QCOMPARE(threads.size(), commands.size());
    QCOMPARE(int(commands[0][1]), 0x19);
    QCOMPARE(int(commands[0][2]), 0x66);
    QCOMPARE(int(commands[1][1]), 0x11);
    QVERIFY(threads[0] != std::this_thread::get_id());
    QVERIFY(threads[1] != std::this_thread::get_id());
    std::vector<int> codes;
    for (const auto &command : commands)
        codes.push_back(command[1]);
    // The stop (0x12, then 0x19 back to multiple choice) and the display
    // line (0x13) come after the start, in either order between them.
    const auto stop = std::find(codes.begin() + 2, codes.end(), 0x12);
    QVERIFY(stop != codes.end());
    QVERIFY(std::find(stop, codes.end(), 0x19) != codes.end());
    QVERIFY(std::find(codes.begin() + 2, codes.end(), 0x13) != codes.end());
    QCOMPARE(std::count(codes.begin(), codes.end(), 0x11), 1L);
}

namespace {

// The threads that sent the base's vote stops (0x12) since the log was cleared.
std::vector<std::thread::id> stopThreads(const SimulatedBase &base)
{
    std::vector<std::thread::id> threads;
    const auto commands = base.commands();
    const auto by = base.commandThreads();
    for (size_t i = 0; i < commands.size() && i < by.size(); ++i)
        if (commands[i][1] == 0x12)
            threads.push_back(by[i]);
    return threads;
}

} // namespace

// The stop waits out the link's pause: the GUI thread only hands it over.
// The poll's finish delay runs from the stop on the base, so every vote the
// base took is in the poll when it finishes and none comes after.
void TestControllerUsb::pollStopIsWrittenOffTheGuiThread()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    Program p;
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    QSignalSpy stopping(&p.voteEvents, &VoteEventsQtSignals::voteStoppingSignal);
    QSignalSpy stopped(&p.voteEvents, &VoteEventsQtSignals::voteStoppedSignal);
    p.controller->startVoteSession(nullptr);
    IVoteSession *poll = p.stack->getCurrentSession();
    QTRY_VERIFY(base->running());
    base->setVirtualRemotes(200, 1);
    QTRY_VERIFY(poll->getVoteCount() > 20);
    base->clearLog();

    // What the poll holds, and whether the base still polls, as it finishes.
    int counted = -1;
    bool baseRunning = true;
    connect(&p.voteEvents, &VoteEventsQtSignals::voteStoppedSignal, this, [&] {
        counted = poll->getVoteCount();
        baseRunning = base->running();
    });
    p.controller->stopVoteSession();
    QCOMPARE(poll->getStatus(), int(Stopping));
    QCOMPARE(stopping.count(), 1);
    QTRY_COMPARE(poll->getStatus(), int(Finished));
    QVERIFY(counted > 20);
    QVERIFY(!baseRunning);
    const auto threads = stopThreads(*base);
    QCOMPARE(threads.size(), size_t(1));
    QVERIFY(threads[0] != std::this_thread::get_id());
    QTest::qWait(200); // bounded: a vote still on its way would be filed by now
    QCOMPARE(poll->getVoteCount(), counted);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(stopping.count(), 1);
    base->setVirtualRemotes(0, 1);
    p.controller->closeSession();
}

// The next poll's start leaves after the stop; the stopped poll finishes
// alone and keeps its votes, the new one gets the votes that follow.
void TestControllerUsb::pollStartedRightAfterAStop()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    Program p;
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    p.controller->startVoteSession(nullptr);
    IVoteSession *first = p.stack->getCurrentSession();
    QTRY_VERIFY(base->running());
    base->sendChoice(kStudent1, 'B');
    QTRY_COMPARE(first->getVoteCount(), 1);
    base->clearLog();
    QSignalSpy stopped(&p.voteEvents, &VoteEventsQtSignals::voteStoppedSignal);

    p.controller->stopVoteSession();
    p.controller->startVoteSession(nullptr);
    IVoteSession *next = p.stack->getCurrentSession();
    QVERIFY(next != first);
    QTRY_COMPARE(first->getStatus(), int(Finished));
    QTRY_VERIFY(base->running());
    QCOMPARE(next->getStatus(), int(Running));
    QCOMPARE(stopped.count(), 1);

    std::vector<int> codes;
    for (const auto &command : base->commands())
        codes.push_back(command[1]);
    const auto stop = std::find(codes.begin(), codes.end(), 0x12);
    QVERIFY(stop != codes.end());
    QVERIFY(std::find(stop, codes.end(), 0x11) != codes.end());
    QCOMPARE(std::count(codes.begin(), stop, 0x11), 0L);

    base->sendChoice(kStudent2, 'C');
    QTRY_COMPARE(next->getVoteCount(), 1);
    QCOMPARE(first->getVoteCount(), 1);
    QCOMPARE(next->getStatus(), int(Running));
    QCOMPARE(stopped.count(), 1);
    p.controller->closeSession();
    QCOMPARE(next->getStatus(), int(Finished));
    QVERIFY(!base->running());
}

// Closing right after a stop finishes the poll at once, after its stop
// reached the base, and once: the stop's delayed finish finds it done. A
// Controller gone before its stop went out is not called back.
void TestControllerUsb::closedRightAfterAStop()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    Program p;
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    p.controller->startVoteSession(nullptr);
    IVoteSession *poll = p.stack->getCurrentSession();
    QTRY_VERIFY(base->running());
    base->sendChoice(kStudent1, 'B');
    QTRY_COMPARE(poll->getVoteCount(), 1);
    QSignalSpy stopped(&p.voteEvents, &VoteEventsQtSignals::voteStoppedSignal);

    p.controller->stopVoteSession();
    p.controller->asyncFinish();
    QCOMPARE(poll->getStatus(), int(Finished));
    QVERIFY(!base->running());
    QCOMPARE(stopped.count(), 1);
    p.controller->closeSession();
    QTest::qWait(200); // bounded: the stop's delayed finish (30 ms) would have come
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(poll->getVoteCount(), 1);

    p.controller->startVoteSession(nullptr);
    QTRY_VERIFY(base->running());
    p.controller->stopVoteSession();
    p.controller.reset();
    p.usb.remove();
    QVERIFY(!base->running());
}

QTEST_MAIN(TestControllerUsb)
#include "tst_controllerusb.moc"
