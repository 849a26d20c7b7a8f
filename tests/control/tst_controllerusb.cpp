// The Controller with the USB vote source over the simulated base station,
// wired as start-up wires them, with the routing of remote keys and the
// base display texts.
#include "usbprogram.h"

#include "control/lcdscreenmessage.h"
#include "control/signalstriggeractions.h"
#include "control/states/statepollingstopped.h"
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

// A web source before the USB source and one after it, in one journal of
// calls: "0:stopVotes 0 params" and so on.
struct ThreeSources : usbtest::ProgramSettings
{
    explicit ThreeSources(int finishDelayMs)
    {
        stack = std::make_unique<VoteSessionStack>(&voteEvents, &courseSettings, &sessions);
        controller = std::make_unique<Controller>(settings.get(), stack.get(), new SessionsParameters, nullptr, nullptr,
                                                  actions.get(), nullptr);
        controller->setFinishDelays(finishDelayMs, 30);
        controller->addBaseInterface(&before);
        usb.addTo(controller.get(), &bridge);
        controller->addBaseInterface(&after);
    }
    ~ThreeSources()
    {
        controller.reset();
        usb.remove();
        stack.reset();
    }
    // Opens the base and starts a poll on all three.
    IVoteSession *startPoll(SimulatedBase &base)
    {
        controller->openConnections();
        if (!QTest::qWaitFor([&] { return controller->remoteBaseState == 2; }, 10000))
            return nullptr;
        controller->startVoteSession(nullptr);
        IVoteSession *poll = stack->getCurrentSession();
        return QTest::qWaitFor([&] { return base.running(); }, 5000) ? poll : nullptr;
    }
    QStringList stops() const { return journal.filter(QStringLiteral(":stopVotes")); }

    QStringList journal;
    FakeSource before{TallomirInterface::Web, &journal};
    FakeSource after{TallomirInterface::Web, &journal};
    VoteEventsQt voteEvents;
    SpecialSessions sessions{&voteEvents};
    BaseManagementEventsQt bridge;
    usbtest::UsbSource usb;
    std::unique_ptr<VoteSessionStack> stack;
    std::unique_ptr<Controller> controller;
};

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

// The command codes the base took since its log was cleared.
std::vector<int> commandCodes(const SimulatedBase &base)
{
    std::vector<int> codes;
    for (const auto &command : base.commands())
        codes.push_back(command[1]);
    return codes;
}

} // namespace

class TestControllerUsb : public UsbTestCase
{
    Q_OBJECT

private slots:
    void classSessionOnTheBase();
    void baseLossDuringPoll();
    void displayLinesAreWrittenOffTheGuiThread();
    void pollStartIsWrittenOffTheGuiThread();
    void pollStopLeavesTheGuiThreadInSourceOrder();
    void votesDuringTheStopAreKeptAndNoneAfter();
    void pollStartedRightAfterAStop();
    void closedRightAfterAStop();
    void pollStoredRightAfterItsStop();
    void frequencyCheckLeavesTheGuiThreadInSourceOrder();
    void pollStartedRightAfterTheFrequencyCheck();
    void closedRightAfterTheFrequencyCheck();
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

// The base's stop waits out the link's pause on the writer thread; each
// source is stopped only once the one before has stopped, and the delayed
// finish runs from the last. With no delay, a finish counted from the start
// of the stop would come before the last source's stop.
void TestControllerUsb::pollStopLeavesTheGuiThreadInSourceOrder()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    ThreeSources p(0);
    IVoteSession *poll = p.startPoll(*base);
    QVERIFY(poll);
    base->sendChoice(kStudent1, 'B');
    QTRY_COMPARE(poll->getVoteCount(), 1);
    base->clearLog();
    QSignalSpy stopping(&p.voteEvents, &VoteEventsQtSignals::voteStoppingSignal);
    QSignalSpy stopped(&p.voteEvents, &VoteEventsQtSignals::voteStoppedSignal);
    bool baseRanAtFirst = false;
    bool baseRanAtLast = true;
    int statusAtLast = -1;
    p.before.onStopVotes = [&] { baseRanAtFirst = base->running(); };
    p.after.onStopVotes = [&] {
        baseRanAtLast = base->running();
        statusAtLast = poll->getStatus();
    };

    p.controller->beginStopVoteSession();
    QCOMPARE(poll->getStatus(), int(Stopping));
    QCOMPARE(stopping.count(), 1);
    QCOMPARE(p.stops(), QStringList{QStringLiteral("0:stopVotes 0 params")});
    QVERIFY(baseRanAtFirst);
    QTRY_COMPARE(poll->getStatus(), int(Finished));
    QCOMPARE(p.stops(), (QStringList{QStringLiteral("0:stopVotes 0 params"), QStringLiteral("2:stopVotes 2 params")}));
    QVERIFY(!baseRanAtLast);
    QCOMPARE(statusAtLast, int(Stopping));
    const auto threads = stopThreads(*base);
    QCOMPARE(threads.size(), size_t(1));
    QVERIFY(threads[0] != std::this_thread::get_id());
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(poll->getVoteCount(), 1);
    p.controller->closeSession();
}

// Votes the base takes up to its stop are in the poll as it finishes, and
// none comes after.
void TestControllerUsb::votesDuringTheStopAreKeptAndNoneAfter()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    Program p;
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    p.controller->startVoteSession(nullptr);
    IVoteSession *poll = p.stack->getCurrentSession();
    QTRY_VERIFY(base->running());
    base->setVirtualRemotes(200, 1);
    QTRY_VERIFY(poll->getVoteCount() > 20);
    QSignalSpy stopped(&p.voteEvents, &VoteEventsQtSignals::voteStoppedSignal);
    // What the poll holds, and whether the base still polls, as it finishes.
    int counted = -1;
    bool baseRunning = true;
    connect(&p.voteEvents, &VoteEventsQtSignals::voteStoppedSignal, this, [&] {
        counted = poll->getVoteCount();
        baseRunning = base->running();
    });

    const int atStop = poll->getVoteCount();
    p.controller->beginStopVoteSession();
    QTRY_COMPARE(poll->getStatus(), int(Finished));
    QVERIFY(!baseRunning);
    QVERIFY(counted >= atStop);
    QTest::qWait(200); // bounded: a vote still on its way would be filed by now
    QCOMPARE(poll->getVoteCount(), counted);
    QCOMPARE(stopped.count(), 1);
    base->setVirtualRemotes(0, 1);
    p.controller->closeSession();
}

// A poll started while the one before is still being stopped: every source
// is stopped before any starts again, the base's stop leaves before its
// start, and each poll keeps its own votes.
void TestControllerUsb::pollStartedRightAfterAStop()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    ThreeSources p(30);
    IVoteSession *first = p.startPoll(*base);
    QVERIFY(first);
    base->sendChoice(kStudent1, 'B');
    QTRY_COMPARE(first->getVoteCount(), 1);
    base->clearLog();
    p.journal.clear();
    QSignalSpy stopped(&p.voteEvents, &VoteEventsQtSignals::voteStoppedSignal);

    p.controller->beginStopVoteSession();
    p.controller->startVoteSession(nullptr);
    IVoteSession *next = p.stack->getCurrentSession();
    QVERIFY(next != first);
    // As a start within the finish delay always did: the stopping poll is
    // stopped once more on every source first.
    QCOMPARE(p.journal.filter(QRegularExpression(QStringLiteral("Votes"))),
             (QStringList{"0:stopVotes 0 params", "2:stopVotes 2 params", "0:stopVotes 0 params",
                          "2:stopVotes 2 params", "0:startVotes 0 params", "2:startVotes 2 params"}));
    QTRY_COMPARE(first->getStatus(), int(Finished));
    QTRY_VERIFY(base->running());
    QCOMPARE(next->getStatus(), int(Running));
    QCOMPARE(stopped.count(), 1);
    const std::vector<int> codes = commandCodes(*base);
    const auto stop = std::find(codes.begin(), codes.end(), 0x12);
    QVERIFY(stop != codes.end());
    QCOMPARE(std::count(codes.begin(), stop, 0x11), 0L);
    QCOMPARE(std::count(stop, codes.end(), 0x11), 1L);

    base->sendChoice(kStudent2, 'C');
    QTRY_COMPARE(next->getVoteCount(), 1);
    QCOMPARE(first->getVoteCount(), 1);
    QCOMPARE(stopped.count(), 1);
    p.controller->closeSession();
    QCOMPARE(next->getStatus(), int(Finished));
    QVERIFY(!base->running());
}

// Closing right after a stop finishes the poll at once, once every source
// has stopped, and once: the stop's delayed finish finds it done. A
// Controller gone before its stop went out is not called back.
void TestControllerUsb::closedRightAfterAStop()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    auto p = std::make_unique<ThreeSources>(30);
    IVoteSession *poll = p->startPoll(*base);
    QVERIFY(poll);
    base->sendChoice(kStudent1, 'B');
    QTRY_COMPARE(poll->getVoteCount(), 1);
    QSignalSpy stopped(&p->voteEvents, &VoteEventsQtSignals::voteStoppedSignal);
    bool baseRanAtLast = true;
    p->after.onStopVotes = [&] { baseRanAtLast = base->running(); };

    p->controller->beginStopVoteSession();
    p->controller->asyncFinish();
    QCOMPARE(poll->getStatus(), int(Finished));
    QVERIFY(!base->running());
    QCOMPARE(p->stops().size(), 2);
    QVERIFY(!baseRanAtLast);
    QCOMPARE(stopped.count(), 1);
    p->controller->closeSession();
    QTest::qWait(200); // bounded: the stop's delayed finish (30 ms) would have come
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(poll->getVoteCount(), 1);

    p->controller->startVoteSession(nullptr);
    QTRY_VERIFY(base->running());
    p->controller->beginStopVoteSession();
    p.reset();
    QVERIFY(!base->running());
}

// The stopped state's store right after the stop (the toolbar closed, the
// base lost) stores a poll every source has stopped.
void TestControllerUsb::pollStoredRightAfterItsStop()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    ThreeSources p(30);
    IVoteSession *poll = p.startPoll(*base);
    QVERIFY(poll);
    StatePollingStopped state(p.controller.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr);
    state.pollStarted();
    // The state's entry queues the stop; only that is run here, not the
    // report of the base's stop sent.
    state.onEntry(nullptr);
    QCoreApplication::sendPostedEvents(&state, QEvent::MetaCall);
    QCOMPARE(poll->getStatus(), int(Stopping));
    QCOMPARE(p.stops().size(), 1);
    state.closeOpenPoll(false);
    QVERIFY(!base->running());
    QCOMPARE(p.stops().size(), 2);
    QCOMPARE(poll->getStatus(), int(Stopping));
    QTRY_COMPARE(poll->getStatus(), int(Finished));
    QCOMPARE(p.stops().size(), 2);
}

// The base's firmware question and its frequency check wait on the link on
// the writer thread; each source's check comes once the one before it has
// gone out, with the firmware answer as before.
void TestControllerUsb::frequencyCheckLeavesTheGuiThreadInSourceOrder()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    ThreeSources p(30);
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    const bool noFirmware = p.controller->getBaseFirmwareVersion() == 0;
    base->clearLog();
    std::vector<int> codesAtFirst;
    std::vector<int> codesAtLast;
    p.before.onCall = [&] { codesAtFirst = commandCodes(*base); };
    p.after.onCall = [&] { codesAtLast = commandCodes(*base); };
    QSignalSpy free(p.controller.get(), &Controller::oneBaseFrequenciesFree);

    p.controller->soundFrequencies('A', 'B', true);
    QVERIFY(p.journal.filter(QStringLiteral("soundFrequencies")).isEmpty());
    const QString check = QStringLiteral("soundFrequencies 3 65 66 %1 1").arg(noFirmware);
    QTRY_COMPARE(p.journal.filter(QStringLiteral("soundFrequencies")),
                 (QStringList{QStringLiteral("0:") + check, QStringLiteral("2:") + check}));
    QCOMPARE(std::count(codesAtFirst.begin(), codesAtFirst.end(), 0x15), 1L);
    QCOMPARE(std::count(codesAtFirst.begin(), codesAtFirst.end(), 0x2A), 0L);
    QCOMPARE(std::count(codesAtLast.begin(), codesAtLast.end(), 0x2A), 1L);
    const auto commands = base->commands();
    const auto by = base->commandThreads();
    QCOMPARE(commands.size(), by.size());
    for (size_t i = 0; i < commands.size(); ++i)
        QVERIFY(by[i] != std::this_thread::get_id());
    QTRY_COMPARE(free.count(), 1);
    p.controller->closeSession();
}

// A poll started while the check is on its way: every source has its check
// before any starts, and the base takes the check before the start.
void TestControllerUsb::pollStartedRightAfterTheFrequencyCheck()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    ThreeSources p(30);
    p.controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p.controller->remoteBaseState == 2, 10000);
    base->clearLog();

    p.controller->soundFrequencies('A', 'B', true);
    p.controller->startVoteSession(nullptr);
    QCOMPARE(
        p.journal.filter(QRegularExpression(QStringLiteral("^\\d:(sound|start)")))
            .replaceInStrings(QRegularExpression(QStringLiteral("Frequencies .*")), QStringLiteral("Frequencies")),
        (QStringList{"0:soundFrequencies", "2:soundFrequencies", "0:startVotes 0 params", "2:startVotes 2 params"}));
    QTRY_VERIFY(base->running());
    const std::vector<int> codes = commandCodes(*base);
    const auto check = std::find(codes.begin(), codes.end(), 0x2A);
    QVERIFY(check != codes.end());
    QCOMPARE(std::count(codes.begin(), check, 0x11), 0L);
    QCOMPARE(std::count(check, codes.end(), 0x11), 1L);
    p.controller->closeSession();
}

// Quitting while the check is on its way: the base takes the check before
// the RF stop, every source has its check before its stop, and a Controller
// gone before the check went out is not called back.
void TestControllerUsb::closedRightAfterTheFrequencyCheck()
{
    base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    auto p = std::make_unique<ThreeSources>(30);
    p->controller->openConnections();
    QTRY_VERIFY_WITH_TIMEOUT(p->controller->remoteBaseState == 2, 10000);
    base->clearLog();
    std::vector<int> codesAtLastStop;
    p->after.onCall = [&] { codesAtLastStop = commandCodes(*base); };

    p->controller->soundFrequencies('A', 'B', true);
    p->controller->stopRFActivity();
    QCOMPARE(p->journal.filter(QRegularExpression(QStringLiteral("^\\d:(sound|stopRF)")))
                 .replaceInStrings(QRegularExpression(QStringLiteral("Frequencies .*")), QStringLiteral("Frequencies")),
             (QStringList{"0:soundFrequencies", "2:soundFrequencies", "0:stopRFActivity", "2:stopRFActivity"}));
    QCOMPARE(std::count(codesAtLastStop.begin(), codesAtLastStop.end(), 0x2A), 1L);

    p->controller->soundFrequencies('A', 'B', true);
    p.reset();
}

QTEST_MAIN(TestControllerUsb)
#include "tst_controllerusb.moc"
