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
    p.usb.hid->printToScreen(QStringLiteral("Line one"), 1);
    p.controller->stopVoteSession();
    QTRY_VERIFY(!base->running());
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

QTEST_MAIN(TestControllerUsb)
#include "tst_controllerusb.moc"
