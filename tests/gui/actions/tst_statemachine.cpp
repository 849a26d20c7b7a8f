// The application state machine over the Controller, with recording stand-ins
// of the windows: the USB source over the simulated base for the main road,
// a recording source for the session-start checks.
#include "control/standins.h"
#include "control/usbprogram.h"
#include "messageboxanswerer.h"

#include "control/lcdscreenmessage.h"
#include "control/statemachine.h"
#include "control/states/statechartshown.h"
#include "control/states/statecheckingbase.h"
#include "control/states/stateekeyaddsecondstotimer.h"
#include "control/states/stateekeyselectanswer.h"
#include "control/states/statefinal.h"
#include "control/states/statefrequencyalert.h"
#include "control/states/stategradebookwinshown.h"
#include "control/states/statelistenbase.h"
#include "control/states/statemainwinshown.h"
#include "control/states/statepollingstopped.h"
#include "control/states/statepollingvotes.h"
#include "control/states/staterollcall.h"
#include "control/states/statesearchingbase.h"
#include "control/states/statestandby.h"
#include "control/states/statetoolbarshown.h"
#include "driver/hidhidapi.h"
#include "gui/actions/actionlist.h"
#include "sessionfiles/resumesessionparser.h"
#include "sessionfiles/sessionstorequeue.h"
#include "sessionfiles/votesessionstackexporter.h"
#include "sessionfiles/votesessionstackprocess.h"
#include "sessionfiles/votetimer.h"
#include "station/stationlinks.h"

#include <QDomDocument>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFinalState>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QStateMachine>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace smtest;
using tallomir::test::MessageBoxAnswerer;
using tallomir::test::TempWorkFolder;
using usbtest::SimulatedBase;
using usbtest::UsbTestCase;

namespace {

// Two different remote ids, so that one vote from each counts as two votes in a poll.
const SimulatedBase::RemoteId kStudent1{{0x21, 0x43, 0x65}};
const SimulatedBase::RemoteId kStudent2{{0x01, 0x02, 0x03}};

// Ends a local event loop when the machine asks the application to quit.
class QuitRecorder : public QObject
{
    Q_OBJECT
public:
    // Not owned, and null while a test only counts. The tests point it at a local loop just before
    // they trigger Quit.
    QEventLoop *loop = nullptr;
    int quits = 0;
public slots:
    void quit()
    {
        // Exit code 0 tells a real quit from the tests' ten-second guard, which leaves the same
        // loop with code 1.
        ++quits;
        if (loop)
            loop->exit(0);
    }
};

// The program's objects as start-up wires them, with stand-in windows. With
// a simulated base the USB source runs over it; otherwise a recording source
// stands in for the USB base and the test drives its events.
struct Program : usbtest::ProgramSettingsWith<ActionList>
{
    // Builds the objects in the order of their dependencies, since each takes raw pointers to
    // earlier ones, and ends by filling the parts. The state machine is not made here: a test can
    // still replace or null a part before start().
    explicit Program(bool simulated)
    {
        settings->setCheckFreqInUse(false);
        settings->setFreqAlert(4); // no alert unless a test asks for one
        settings->renewSessionName();
        stack = std::make_unique<VoteSessionStack>(&voteEvents, &courseSettings, &factory);
        process = std::make_unique<VoteSessionStackProcess>(stack.get());
        exporter = std::make_unique<VoteSessionStackExporter>(stack.get(), process.get(), settings.get(), nullptr,
                                                              nullptr, nullptr);
        controller = std::make_unique<Controller>(settings.get(), stack.get(), new SessionsParameters, nullptr, nullptr,
                                                  actions.get(), nullptr);
        // Short delays keep the end of a poll quick. Tests that must act, or let votes arrive,
        // before a stop has finished set a longer first delay.
        controller->setFinishDelays(30, 30);
        if (simulated) {
            // In this branch the fake source stays null, and openClassSession() uses that to tell
            // which kind of program it drives.
            usb.addTo(controller.get(), &bridge);
        } else {
            fake = std::make_unique<controltest::FakeSource>(TallomirInterface::Usb);
            // Above 1284, the lowest version that firmwareChecks() expects to pass, so a class
            // session opens without a message box.
            fake->firmware = 1300;
            controller->addBaseInterface(fake.get());
        }
        timer = std::make_unique<VoteTimer>(0, 20);
        lcd = std::make_unique<LCDScreenMessage>(settings.get(), controller.get(), stack.get(), timer.get());
        // A raw pointer, because the window may be deleted during the program's end. The counter
        // given here records that, and the destructor looks at it before deleting.
        rollCall = new RollCallWindow(controller.get(), &rollCallDeleted);

        // The callbacks capture this object's address, so a Program must stay where it was built;
        // the tests keep it as a local or behind a unique_ptr.
        parts.quitApplication = [this] { quitter.quit(); };
        parts.actions = actions.get();
        parts.toolbar = &toolbar;
        parts.rollCall = rollCall;
        parts.controller = controller.get();
        parts.lcdScreenMessage = lcd.get();
        // Signals a test emits by hand must come from this same bridge: the fake source's own one
        // when there is no simulated base.
        parts.usbEvents = simulated ? &bridge : &fake->bridge;
        parts.voteEvents = &voteEvents;
        parts.voteTimer = timer.get();
        parts.freqAlert = &alert;
        parts.loanClicker = &loans;
        parts.settingsWidget = &settingsWindow;
        // The openers just note their name in the relays' call list, so a test can see which
        // window was asked for, and when.
        parts.openReports = [this] { relays.displayReportsWindow(); };
        parts.openStudents = [this] { relays.displayStudentsWindow(); };
        parts.openExportSessionData = [this] { relays.displayExportSessionDataWindow(); };
        parts.openUploadSessionData = [this] { relays.displayUploadSessionDataWindow(); };
        parts.openSynchronize = [this] { relays.displaySynchronizeWindow(); };
        parts.openSyncRoster = [this] { relays.displaySyncRosterWindow(); };
        parts.openSyncScores = [this] { relays.displaySyncScoresWindow(); };
        parts.settings = settings.get();
        parts.driverSettings = &usb.driverSettings;
        parts.selectLanguage = &language;
        parts.mainWindow = &mainWindow;
        parts.multipleClickersWarning = &warning;
        parts.gradebookWindow = &gradebook;
        parts.sppProgress = &sppProgress;
        parts.sendKeys = &relays;
        parts.stack = stack.get();
        parts.exporter = exporter.get();
        parts.process = process.get();
        parts.charts = &charts;
        parts.applicationStopHook = [this] { ++stopHooks; };
    }
    // Takes the objects down from users to used: the state machine holds pointers to nearly
    // everything and goes first, the controller goes before the USB source is removed, and the
    // stack goes after the exporter and process built on it. The fake source is a member without a
    // reset here, so it outlives the controller it was added to.
    ~Program()
    {
        sm.reset();
        if (!rollCallDeleted)
            delete rollCall;
        lcd.reset();
        controller.reset();
        usb.remove();
        exporter.reset();
        process.reset();
        stack.reset();
        actions.reset();
    }

    void start()
    {
        // Reads the parts as they are now, so changes to them belong before this call. The machine
        // reports that it runs only after the event loop has turned, hence the waiting check.
        sm = std::make_unique<StateMachine>(parts);
        QTRY_VERIFY(sm->machine().isRunning());
    }
    // The machine has parallel regions, so several states are active at a time and this asks for
    // one among them. Qt takes a signal's transition inside the emit when the machine is idle,
    // which is why many tests check right after a trigger without waiting.
    bool active(QAbstractState *state) const { return sm->machine().configuration().contains(state); }
    QAction *key(int n) const { return actions->action(n); }
    // Built from the session name at the time of the call. Closing a class session renews that
    // name, so a test that reads the file afterwards must store this path before it closes.
    QString sessionFile() const
    {
        return course + QStringLiteral("/SessionData/") + settings->getSessionName() + QStringLiteral(".xml");
    }
    // Questions in a session file, once every store asked for is written (as
    // the program waits for them before it ends); -1 when there is no file.
    static int questionsIn(const QString &file)
    {
        // Stores are queued, so without this wait the file could be absent or still the older
        // state when it is opened.
        SessionStoreQueue::waitForAllStores();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        QDomDocument doc;
        if (!doc.setContent(&f))
            return -2;
        // A third result, -2 above, marks a file that exists but is no well-formed XML, so a
        // damaged file cannot pass for an empty session.
        return doc.documentElement().elementsByTagName(QStringLiteral("p")).count();
    }

    // From a connected base with the main window in front to the toolbar.
    void openClassSession()
    {
        // Action 0 of the main window asks for a class session. The road leads through the
        // frequency scan to the toolbar; with the simulated base the scan ends by itself.
        mainWindow.getAction(0)->trigger();
        if (fake) {
            // The recording source answers the scan when the test says so.
            QTRY_VERIFY(active(sm->listenBaseState));
            QVERIFY(fake->calls.last().startsWith(QLatin1String("soundFrequencies")));
            controller->remoteBaseFrequenciesFree();
        }
        // The failing checks in these helpers return from the helper alone. The test is then
        // marked failed, but its own code goes on with the next line.
        QTRY_VERIFY(active(sm->frequenciesFreeState));
        QTRY_VERIFY(active(sm->toolBarShownState));
    }
    // From the toolbar, one poll started (past the double-press guard).
    void startPoll()
    {
        key(StartStop)->trigger();
        QTRY_VERIFY(active(sm->pollingVotesState));
        // The start disables the action for a moment. A helper that returned earlier would leave
        // the caller's next trigger of the same key to an action that is still off.
        QTRY_VERIFY(key(StartStop)->isEnabled());
    }

    modeltest::StandInSessionFactory factory;
    BaseManagementEventsQt bridge;
    VoteEventsQt voteEvents;
    usbtest::UsbSource usb;
    std::unique_ptr<controltest::FakeSource> fake;
    std::unique_ptr<VoteSessionStack> stack;
    std::unique_ptr<VoteSessionStackProcess> process;
    std::unique_ptr<VoteSessionStackExporter> exporter;
    std::unique_ptr<Controller> controller;
    std::unique_ptr<VoteTimer> timer;
    std::unique_ptr<LCDScreenMessage> lcd;
    QuitRecorder quitter;
    Toolbar toolbar;
    MainWindow mainWindow;
    SettingsWindow settingsWindow;
    Loans loans;
    RollCallWindow *rollCall = nullptr;
    // Counts deletions of the roll call window; anything but 0 tells the destructor that the
    // pointer above is gone.
    int rollCallDeleted = 0;
    Alert alert;
    Charts charts;
    Language language;
    Warning warning;
    Gradebook gradebook;
    SppProgressWindow sppProgress;
    SlotRecorder relays;
    // Counts calls of the stop hook; a quit is expected to run it once.
    int stopHooks = 0;
    StateMachineParts parts;
    std::unique_ptr<StateMachine> sm;
};

} // namespace

class TestStateMachine : public UsbTestCase
{
    Q_OBJECT

    // A base whose firmware is new enough for a class session.
    static std::shared_ptr<SimulatedBase> makeBase()
    {
        auto b = SimulatedBase::create(SimulatedBase::Kind::Kind0);
        b->setFirmware({{0x06, 0x06, 0x06, 0x06}});
        return b;
    }

    // A program over the recording source, started, base connected, main window in front.
    std::unique_ptr<Program> readyOverFake()
    {
        // Gives null when the base region did not become ready, and each caller checks for that.
        // QVERIFY cannot be used in a function that returns a value.
        auto p = std::make_unique<Program>(false);
        p->start();
        // The machine starts with the language window in front; its closing leads on to the main
        // window.
        emit p->language.closed();
        p->controller->remoteBaseConnected();
        if (!p->active(p->sm->readyState))
            return nullptr;
        return p;
    }

private slots:
    void cleanup()
    {
        // The clock set by sessionNamedWhenItStarts() refers to a local of that test. Clearing it
        // here also covers a test that ended early at a failed check.
        TallomirSettings::setClock({});
        UsbTestCase::cleanup();
    }

    void initialConfiguration();
    void missingPartsKeepTheirCommandsOff();
    void stateWithoutItsWindowLeavesAtOnce();
    void relaysOnlyWhileRunning();
    void mainRoadOverSimulatedBase();
    void quitKeepsThePoll_data();
    void quitKeepsThePoll();
    void baseLossReturnsToSearch_data();
    void baseLossReturnsToSearch();
    void baseThatMissesACommand_data();
    void baseThatMissesACommand();
    void failedClassSessionMovesTwoRegions();
    void firmwareChecks_data();
    void firmwareChecks();
    void occupiedFrequencies_data();
    void occupiedFrequencies();
    void standbyModes_data();
    void standbyModes();
    void frequencyAlertModes_data();
    void frequencyAlertModes();
    void eKeyFollowsPollAndChart();
    void actionTextsFollowTheLanguage();
    void rollCallWithoutRoster();
    void gradebookRoundTrip();
    void queuedCommandRunsInItsState_data();
    void queuedCommandRunsInItsState();
    void progressClosedWhileTheWarningChecks_data();
    void progressClosedWhileTheWarningChecks();
    void doublePressGuard();
    void scanFromToolbarUsesPendingLetters();
    void demographicSeries_data();
    void demographicSeries();
    void frequencyAlertGoneLeaves();
    void frequencyAlertNeverBlocksTheEventLoop();
    void frequencyAlertPauseEndsWithItsVisit();
    void refusedCloudSessionBox_data();
    void refusedCloudSessionBox();
    void chartsMirrorEachOther_data();
    void chartsMirrorEachOther();
    void compareToggle();
    void chartCentredAndClosed();
    void sessionNamedWhenItStarts_data();
    void sessionNamedWhenItStarts();
};

void TestStateMachine::initialConfiguration()
{
    Program p(false);
    p.start();
    StateMachine &sm = *p.sm;
    // Compares the whole set: the root, five parallel regions and one active state in each, eleven
    // in all. A state too many fails as well as one missing.
    QCOMPARE(sm.machine().configuration(),
             (QSet<QAbstractState *>{sm.rootState, sm.remoteKeyRegion, sm.eKeyAddSeconds, sm.chartRegion,
                                     sm.chartHiddenState, sm.baseRegion, sm.searchingBaseState, sm.windowRegion,
                                     sm.languageShownState, sm.toolbarSizeRegion, sm.toolbarNormalState}));
    // No poll can start while the base is searched for, and no answer can be picked while the
    // chart is hidden.
    QVERIFY(!p.key(StartStop)->isEnabled());
    QVERIFY(!p.key(SelectNextAnswer)->isEnabled());
    QCOMPARE(p.settingsWindow.scanStatus, 0u);
    QCOMPARE(p.mainWindow.scanStatus, 0u);
    QCOMPARE(p.toolbar.minimized, false);
    QVERIFY(p.language.visible);
    QCOMPARE(p.toolbar.layouts, QList<int>{2});
    // The E-key region moves on chart shown and poll stopped only when told so.
    QVERIFY(sm.eKeyAddSeconds->isOnChartShownTransitionAdded());
    QVERIFY(!sm.eKeyAddSeconds->isOnPollingVotesStoppedTransitionAdded());
}

void TestStateMachine::relaysOnlyWhileRunning()
{
    Program p(false);
    // Made without start(), because that helper runs the event loop; here the gap between
    // construction and running is what the next lines look at.
    p.sm = std::make_unique<StateMachine>(p.parts);
    // Built, not yet started: the relays do nothing.
    p.key(GradebookReports)->trigger();
    p.key(LoanClicker)->trigger();
    QCOMPARE(p.relays.calls, QStringList());
    QCOMPARE(p.loans.shown, 0);
    // No call starts the machine: once built, it begins to run when the event loop turns.
    QTRY_VERIFY(p.sm->machine().isRunning());
    // The gradebook's windows run their own loops: they open after the
    // state change, so the machine takes the gradebook's close meanwhile.
    struct Relay
    {
        int key;
        QString call;
        // True for the commands that open a window later, from the event loop; false for those
        // that act inside the trigger.
        bool afterStateChange;
    };
    const QList<Relay> relays{{GradebookReports, "reports", true},
                              {GradebookExport, "export", true},
                              {GradebookUploadScores, "upload", true},
                              {GradebookSync, "sync", true},
                              {GradebookSyncRoster, "syncRoster", true},
                              {GradebookStudents, "students", true},
                              {GradebookSyncScores, "syncScores", true},
                              {LeftArrow, "pageUp", false},
                              {RightArrow, "pageDown", false}};
    for (const Relay &relay : relays) {
        p.relays.calls.clear();
        p.key(relay.key)->trigger();
        // Checked before the event loop runs again: a deferred command must have left no call yet,
        // a direct one must already have left exactly its own.
        QCOMPARE(p.relays.calls, relay.afterStateChange ? QStringList() : QStringList{relay.call});
        QTRY_COMPARE(p.relays.calls, QStringList{relay.call});
    }
    p.key(LoanClicker)->trigger();
    QCOMPARE(p.loans.shown, 1);
    p.key(CourseSettings)->trigger();
    QCOMPARE(p.settingsWindow.shownTabs, QList<int>{-1});
    p.key(GradebookImportRoster)->trigger();
    // Like the deferred rows above, the import has not run inside the trigger and follows from the
    // event loop.
    QCOMPARE(p.gradebook.rosterImports, 0);
    QTRY_COMPARE(p.gradebook.rosterImports, 1);
    p.key(About)->trigger();
    QCOMPARE(p.mainWindow.about, 1);
    // Minimize toggles the toolbar size.
    p.key(MinimizeApplication)->trigger();
    QVERIFY(p.toolbar.minimized);
    p.key(MinimizeApplication)->trigger();
    QVERIFY(!p.toolbar.minimized);
}

// Parts still null in the hand-over: their commands stay off, with the tool tip,
// through a class session and a poll, and triggering them changes no state.
void TestStateMachine::missingPartsKeepTheirCommandsOff()
{
    // The parts are changed between construction and start(), as the state machine takes them over
    // when it is built. Nulling the roll call part leaves the program's own window alone, and the
    // destructor still deletes it.
    auto p = std::make_unique<Program>(false);
    p->parts.rollCall = nullptr;
    p->parts.charts = nullptr;
    p->parts.loanClicker = nullptr;
    p->parts.gradebookWindow = nullptr;
    p->parts.openReports = nullptr;
    p->parts.sppProgress = nullptr;
    p->start();
    emit p->language.closed();
    p->controller->remoteBaseConnected();
    QVERIFY(p->active(p->sm->readyState));
    // The commands that belong to the six nulled parts, with the two chart actions sharing one
    // part and the main window's action 2, which opens the gradebook.
    const QList<QAction *> off{p->key(RollCall),     p->key(ShowHideChart),     p->key(HorizontalBars),
                               p->key(LoanClicker),  p->key(GradebookReports),  p->key(GradebookImportRoster),
                               p->key(SppStartStop), p->mainWindow.getAction(2)};
    // Reports the first action that is on or lacks the reason, then returns false, so the failure
    // names both the action and the moment. It is asked again in each phase because entering a
    // state can enable actions.
    const auto offWithReason = [&off](const char *when) {
        for (QAction *a : off) {
            if (a->isEnabled() || a->toolTip() != QLatin1String("Not available in this version")) {
                qWarning("%s: %s is on (%s)", when, qPrintable(a->objectName()), qPrintable(a->toolTip()));
                return false;
            }
        }
        return true;
    };
    QVERIFY(offWithReason("ready"));
    p->openClassSession();
    QVERIFY(offWithReason("toolbar"));
    p->startPoll();
    QVERIFY(offWithReason("polling"));
    p->key(StartStop)->trigger();
    QVERIFY(p->active(p->sm->pollingStoppedState));
    QVERIFY(offWithReason("stopped"));
    // Even an explicit trigger() must not lead into a state whose window is null, so the checks
    // below look at the states and not just at the enabled flags.
    for (QAction *a : off)
        a->trigger();
    QVERIFY(!p->active(p->sm->rollCallState));
    QTRY_VERIFY(p->active(p->sm->chartHiddenState)); // a chart shown by the stop leaves again
    QVERIFY(p->active(p->sm->toolBarShownState));
    // Disabled, not removed: text and shortcut stay.
    QVERIFY(!p->key(RollCall)->text().isEmpty());
    QVERIFY(!p->key(LoanClicker)->shortcut().isEmpty());
    // Parts that are there keep their commands: course settings and start/stop.
    QVERIFY(p->key(CourseSettings)->toolTip() != QLatin1String("Not available in this version"));

    // The same placeholder filled by a stand-in window: its command is on in
    // the toolbar, and its state is entered and left.
    auto filled = readyOverFake();
    QVERIFY(filled);
    filled->openClassSession();
    QAction *rollCall = filled->key(RollCall);
    QVERIFY(rollCall->isEnabled());
    QVERIFY(rollCall->toolTip() != QLatin1String("Not available in this version"));
    rollCall->trigger();
    QVERIFY(filled->active(filled->sm->rollCallState));
    // Ends the roll call as its window's close button would, which takes the base region to the
    // state after a poll.
    filled->rollCall->closeClicked();
    QTRY_VERIFY(filled->active(filled->sm->afterPollState));
}

// The instructor-registration window is still null: its state is left at once
// for the main window, with one warning in the error log.
void TestStateMachine::stateWithoutItsWindowLeavesAtOnce()
{
    auto p = std::make_unique<Program>(false);
    p->start();
    emit p->language.closed();
    QVERIFY(p->active(p->sm->mainWinShownState));
    // Removed so that the count below covers just the warning of this one visit.
    QFile::remove(QStringLiteral("errorlog.txt"));
    emit p->mainWindow.showInstructorRegistration();
    // The state is really entered inside the emit and left through a later event, so the return to
    // the main window needs a waiting check.
    QVERIFY(p->active(p->sm->registrationShownState));
    QTRY_VERIFY(p->active(p->sm->mainWinShownState));
    const QByteArray log = tallomir::test::readAll(QStringLiteral("errorlog.txt"));
    QCOMPARE(log.count("Warning: "), 1);
    QVERIFY(log.contains("instructor registration window"));
}

// Walks one class session from search to quit: connect, open, poll, chart, roll call, close, quit.
// Later steps rest on what earlier ones left, such as the poll that must still be the current one
// after the roll call.
void TestStateMachine::mainRoadOverSimulatedBase()
{
    base = makeBase();
    Program p(true);
    // Would answer any message box with Ok; the count of 0 near the end shows that this road
    // raised none.
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    p.start();
    StateMachine &sm = *p.sm;
    p.controller->openConnections();
    emit p.language.closed();
    QVERIFY(p.active(sm.mainWinShownState));
    QVERIFY(p.mainWindow.visible);
    QTRY_VERIFY_WITH_TIMEOUT(p.active(sm.readyState), 10000);
    // The main window's status follows the base region: 0 while searching, 3 when ready, 4 with
    // free frequencies, 5 with occupied ones and 6 after a poll, as checked here and in the other
    // tests.
    QCOMPARE(p.mainWindow.scanStatus, 3u);
    QVERIFY(p.toolbar.layouts.contains(3));

    p.openClassSession();
    QVERIFY(p.toolbar.displayWin);
    QVERIFY(!p.mainWindow.visible);
    QVERIFY(p.controller->getSession());
    QCOMPARE(p.settingsWindow.mode, 1u);
    QCOMPARE(p.mainWindow.scanStatus, 4u);
    QVERIFY(p.key(StartStop)->isEnabled());

    p.startPoll();
    QVERIFY(p.controller->getPolling());
    QVERIFY(pollingRunning);
    QVERIFY(p.warning.startPolling);
    // The start reaches the base after the state change. Votes sent before the base runs would not
    // belong to the poll, so the test waits first.
    QTRY_VERIFY(base->running());
    base->sendChoice(kStudent1, 'B');
    base->sendChoice(kStudent2, 'C');
    // Fetched while the poll is open and used until the roll call is over, to show that the same
    // object stays the current session.
    IVoteSession *poll = p.stack->getCurrentSession();
    QTRY_COMPARE(poll->getVoteCount(), 2);

    p.key(StartStop)->trigger();
    QVERIFY(p.active(sm.pollingStoppedState));
    QVERIFY(!pollingRunning);
    // The stop runs from the event loop after the entry.
    QCOMPARE(poll->getStatus(), int(Running));
    QTRY_VERIFY(p.active(sm.afterPollState));
    QCOMPARE(poll->getStatus(), int(Finished));
    // The stop command goes to the base on its own road, so the base may still run for a moment
    // after the poll is finished.
    QTRY_VERIFY(!base->running());
    QCOMPARE(p.mainWindow.scanStatus, 6u);
    QCOMPARE(p.toolbar.layouts.last(), 0);

    // Chart toggle; the instructor key follows it.
    p.key(ShowHideChart)->trigger();
    QVERIFY(p.active(sm.chartShownState));
    QVERIFY(p.key(SelectNextAnswer)->isEnabled());
    // The remote key's region changes one step after the chart region, so it is waited for while
    // the chart state is checked at once.
    QTRY_VERIFY(p.active(sm.eKeySelectAnswer));
    QCOMPARE(p.charts.journal.last(), QStringLiteral("show"));
    p.key(ShowHideChart)->trigger();
    QVERIFY(p.active(sm.chartHiddenState));
    QTRY_VERIFY(p.active(sm.eKeyAddSeconds));
    QCOMPARE(p.charts.journal.last(), QStringLiteral("hide"));

    // Roll call on the base, ended from its window.
    p.key(RollCall)->trigger();
    QVERIFY(p.active(sm.rollCallState));
    QCOMPARE(p.toolbar.layouts.last(), 6);
    QTRY_VERIFY(base->running());
    p.rollCall->closeClicked();
    QTRY_VERIFY(p.active(sm.afterPollState));
    // The first two calls come from opening the window and are skipped; the order of the closing
    // calls matters.
    QCOMPARE(p.rollCall->calls.mid(2), (QStringList{"closeClicked", "finishRollCall", "accept"}));
    // The roll call must not leave a session of its own on the stack or take the poll's place as
    // the current one.
    QCOMPARE(p.stack->getCurrentSession(), poll);

    // Closing the toolbar moves the base and the window regions in one step.
    const QString file = p.sessionFile();
    p.key(CloseToolbar)->trigger();
    QVERIFY(p.active(sm.readyState));
    // The window region passes the check for duplicate remotes before the main window returns, so
    // this one is waited for.
    QTRY_VERIFY(p.active(sm.mainWinShownState));
    QCOMPARE(p.warning.showInitiator, 1u);
    QVERIFY(p.mainWindow.visible);
    QVERIFY(!p.toolbar.displayWin);
    QVERIFY(!p.controller->getSession());
    // One poll gives one question; the roll call in the same session adds none.
    QCOMPARE(Program::questionsIn(file), 1);
    QVERIFY(p.settings->getSessionName() != QFileInfo(file).completeBaseName());
    QVERIFY(!p.loans.active);
    QCOMPARE(answerer.count(), 0);

    // Quit ends the event loop.
    QEventLoop loop;
    p.quitter.loop = &loop;
    // Queued with a zero timer so that Quit is triggered inside loop.exec(). An exit() called
    // before the loop runs would have no effect on it.
    QTimer::singleShot(0, p.key(Quit), &QAction::trigger);
    // A guard: without a quit the loop ends after ten seconds with code 1, and the comparison
    // fails instead of hanging.
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
    QCOMPARE(loop.exec(), 0);
    QVERIFY(!sm.machine().isRunning());
    QCOMPARE(p.stopHooks, 1);
    // The roll call window was deleted as part of the quit, so the destructor of the program must
    // not delete it again.
    QCOMPARE(p.rollCallDeleted, 1);
    QVERIFY(p.toolbar.calls.contains(QStringLiteral("saveToolbarPosition")));
}

void TestStateMachine::quitKeepsThePoll_data()
{
    QTest::addColumn<bool>("stopFirst");
    QTest::newRow("while the poll runs") << false;
    QTest::newRow("right after the stop") << true;
}

void TestStateMachine::quitKeepsThePoll()
{
    QFETCH(bool, stopFirst);
    base = makeBase();
    Program p(true);
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    // One second keeps the stop unfinished when Quit comes in the second row, so the poll has to
    // be saved by the quit and not by the ordinary end of the delay.
    p.controller->setFinishDelays(1000, 30);
    p.start();
    p.controller->openConnections();
    emit p.language.closed();
    QTRY_VERIFY_WITH_TIMEOUT(p.active(p.sm->readyState), 10000);
    p.openClassSession();
    p.startPoll();
    QTRY_VERIFY(base->running());
    base->sendChoice(kStudent1, 'A');
    IVoteSession *poll = p.stack->getCurrentSession();
    QTRY_COMPARE(poll->getVoteCount(), 1);
    if (stopFirst) {
        p.key(StartStop)->trigger();
        QVERIFY(p.active(p.sm->pollingStoppedState));
    }
    // Taken before Quit, while the settings still hold the name of the session in use.
    const QString file = p.sessionFile();
    QEventLoop loop;
    p.quitter.loop = &loop;
    QTimer::singleShot(0, p.key(Quit), &QAction::trigger);
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
    QCOMPARE(loop.exec(), 0);
    QVERIFY(!p.sm->machine().isRunning());
    // Both rows expect the open poll in the file as one question, whether or not its stop was
    // asked for first.
    QCOMPARE(Program::questionsIn(file), 1);
}

void TestStateMachine::baseLossReturnsToSearch_data()
{
    QTest::addColumn<QString>("during");
    QTest::newRow("poll") << QStringLiteral("poll");
    QTest::newRow("poll at once") << QStringLiteral("poll at once");
    QTest::newRow("roll call") << QStringLiteral("roll call");
    QTest::newRow("scan") << QStringLiteral("scan");
}

// Unplugs the base in the middle of an activity and checks three things: the toolbar stays in
// front, the activity is closed properly, and the returning base can poll again. Just the base
// region moves on a loss; the class session stays open.
void TestStateMachine::baseLossReturnsToSearch()
{
    QFETCH(QString, during);
    base = makeBase();
    Program p(true);
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    p.start();
    StateMachine &sm = *p.sm;
    p.controller->openConnections();
    emit p.language.closed();
    QTRY_VERIFY_WITH_TIMEOUT(p.active(sm.readyState), 10000);
    p.openClassSession();
    IVoteSession *poll = nullptr;
    if (during.startsWith(QLatin1String("poll"))) {
        p.key(StartStop)->trigger();
        QVERIFY(p.active(sm.pollingVotesState));
        // The row "poll at once" skips these waits and pulls the base while the start is still
        // under way and the key still disabled.
        if (during == QLatin1String("poll")) {
            QTRY_VERIFY(p.key(StartStop)->isEnabled());
            QTRY_VERIFY(base->running());
        }
        poll = p.stack->getCurrentSession();
    } else if (during == QLatin1String("roll call")) {
        p.key(RollCall)->trigger();
        QVERIFY(p.active(sm.rollCallState));
        QTRY_VERIFY(base->running());
    } else {
        p.settings->setCheckFreqInUse(true);
        p.key(ScanFrequency)->trigger();
        QVERIFY(p.active(sm.listenBaseState));
        // The scan shows a wait cursor. Qt stacks override cursors, so the state must restore its
        // own even when a lost base ends the scan.
        QCOMPARE(QGuiApplication::overrideCursor() != nullptr, true);
    }
    base->unplug();
    QTRY_VERIFY_WITH_TIMEOUT(p.active(sm.searchingBaseState), 10000);
    QVERIFY(p.active(sm.toolBarShownState));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    if (poll) {
        // Without a base no stop can be confirmed, yet the poll must not stay open: it is
        // finished, and the stopped state no longer holds it.
        QTRY_COMPARE(poll->getStatus(), int(Finished));
        QVERIFY(!sm.pollingStoppedState->hasOpenPoll());
    }
    // The base comes back during the class session: ready to poll without a scan.
    base->plug();
    QTRY_VERIFY_WITH_TIMEOUT(p.active(sm.frequenciesFreeState), 10000);
    const QString file = p.sessionFile();
    p.key(CloseToolbar)->trigger();
    QTRY_VERIFY(p.active(sm.mainWinShownState));
    // A session without a poll writes no file, so the rows for the roll call and the scan expect
    // -1 and not 0.
    QCOMPARE(Program::questionsIn(file), poll ? 1 : -1);
    if (during == QLatin1String("roll call"))
        QCOMPARE(p.settings->getTimer(), 0u);
}

void TestStateMachine::baseThatMissesACommand_data()
{
    QTest::addColumn<QString>("missed"); // the base's command
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("again"); // and the next command to the base
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("lost");
    QTest::addColumn<int>("timeoutMs"); // the station's wait for a reply
    QTest::addColumn<int>("remotes");
    QTest::addColumn<int>("intervalMs"); // between two votes of the remotes
    QTest::newRow("stop unanswered, then a poll") << "stop"
                                                  << "unanswered" << false << "poll" << false << 300 << 400 << 5;
    QTest::newRow("stop unanswered, then a class session")
        << "stop"
        << "unanswered" << false << "class session" << false << 300 << 400 << 5;
    QTest::newRow("stop refused, then a poll") << "stop"
                                               << "refused" << false << "poll" << false << 300 << 400 << 5;
    // The flag again extends the miss to the next command. For a stop that is its repeat, so a
    // base that misses both is expected to be shown lost; missing the first alone is not.
    QTest::newRow("stop and its repeat unanswered, then a poll")
        << "stop"
        << "unanswered" << true << "poll" << true << 300 << 400 << 5;
    QTest::newRow("stop and its repeat unanswered, then a class session")
        << "stop"
        << "unanswered" << true << "class session" << true << 300 << 400 << 5;
    QTest::newRow("start unanswered, then a poll") << "start"
                                                   << "unanswered" << false << "poll" << false << 300 << 400 << 5;
    // For a missed start the next command is the stop, so here the base answers neither and is
    // lost before the second poll is tried.
    QTest::newRow("start and the stop unanswered, then a poll")
        << "start"
        << "unanswered" << true << "poll" << true << 300 << 400 << 5;
    QTest::newRow("frequency check unanswered") << "check"
                                                << "unanswered" << false << "class session" << true << 300 << 400 << 5;
    QTest::newRow("frequency check refused") << "check"
                                             << "refused" << false << "class session" << true << 300 << 400 << 5;
    QTest::newRow("frequency check without a result")
        << "check"
        << "without a result" << false << "class session" << true << 300 << 400 << 5;
    // At the station's own wait, with many remotes voting fast.
    QTest::newRow("stop refused, then a poll, 3000 remotes, 5 s wait")
        << "stop"
        << "refused" << false << "poll" << false << 5000 << 3000 << 1;
    QTest::newRow("start unanswered, then a poll, 3000 remotes, 5 s wait")
        << "start"
        << "unanswered" << false << "poll" << false << 5000 << 3000 << 1;
}

// A base that misses a command (it does not answer it, or refuses it): the
// next class session starts or the base is shown lost, the next poll gets its
// votes or the base is shown lost, and no vote after a poll's stop counts in
// that poll.
void TestStateMachine::baseThatMissesACommand()
{
    // Runs in three phases: a class session with voting remotes, a poll whose start or stop is
    // missed (left out for a missed frequency check), and then a second poll or class session.
    // Loss is expected at different points: after the first poll when start and stop are missed,
    // otherwise when the next poll or class session begins.
    QFETCH(QString, missed);
    QFETCH(QString, how);
    QFETCH(bool, again);
    QFETCH(QString, next);
    QFETCH(bool, lost);
    QFETCH(int, timeoutMs);
    QFETCH(int, remotes);
    QFETCH(int, intervalMs);
    // Changes waits that are shared by the whole process and puts them back in the destructor, so
    // they are restored also when a check returns early. Declared before the program, it is
    // destroyed after it, and the program still ends under the short waits.
    struct ShortWaits
    {
        explicit ShortWaits(int commandMs)
        {
            tallomir::station::setCommandTimeoutMs(commandMs);
            HIDHIDAPI::setFrequencyCheckBoundMs(2000);
        }
        ~ShortWaits()
        {
            tallomir::station::setCommandTimeoutMs(5000);
            HIDHIDAPI::setFrequencyCheckBoundMs(0);
        }
    } waits(timeoutMs);
    base = makeBase();
    Program p(true);
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    p.settings->setCheckFreqInUse(true); // as in a new course
    // Votes still on their way at a stop are filed long before it finishes.
    const int finishDelayMs = 300;
    p.controller->setFinishDelays(finishDelayMs, 30);
    p.start();
    StateMachine &sm = *p.sm;
    p.controller->openConnections();
    emit p.language.closed();
    QTRY_VERIFY_WITH_TIMEOUT(p.active(sm.readyState), 10000);
    p.openClassSession();
    // A base that opens again at once is lost only for a moment.
    QSignalSpy shownLost(p.controller.get(), &Controller::oneBaseDisconnected);
    QSignalSpy searching(sm.searchingBaseState, &QState::entered);
    base->setVirtualRemotes(remotes, intervalMs);

    // Picks the command byte the base is to miss; a row that names neither stop nor start means
    // the frequency check.
    const uint8_t command = missed == QLatin1String("stop") ? 0x12 : missed == QLatin1String("start") ? 0x11 : 0x2A;
    const auto miss = [&](bool on) {
        if (how == QLatin1String("refused"))
            base->setRefused(command, on);
        else if (how == QLatin1String("without a result"))
            base->setScanDurationMs(on ? 60000 : 300);
        else
            base->setSilent(command, on);
    };
    // Shown lost, then the base answers again: back, ready to poll in the
    // class session that was open, or ready for one from the main window.
    // (A failed check returns from this only.)
    const auto lostAndBack = [&] {
        QTRY_VERIFY_WITH_TIMEOUT(!searching.isEmpty(), 10000);
        QVERIFY(!shownLost.isEmpty());
        miss(false);
        // The order matters: the base must answer again before the wait, or it could not come back
        // within the time.
        QTRY_VERIFY_WITH_TIMEOUT(p.active(sm.frequenciesFreeState) || p.active(sm.readyState), 10000);
        // Both sides are true when a class session stayed open, and both are false when the base
        // came back to the main window; any mix would mean that the two regions disagree.
        QCOMPARE(p.active(sm.toolBarShownState), p.active(sm.frequenciesFreeState));
    };

    IVoteSession *stopped = nullptr;
    int stoppedCount = -1;
    if (missed != QLatin1String("check")) {
        // A start has to be missed before the poll begins, a stop only once votes have come in, so
        // the two are switched on at different places.
        if (missed == QLatin1String("start"))
            miss(true);
        p.startPoll();
        stopped = p.stack->getCurrentSession();
        // An unanswered start still takes effect: the base runs and its votes arrive although the
        // reply never came.
        QTRY_VERIFY(base->running());
        QTRY_VERIFY(stopped->getVoteCount() >= 3);
        // When just the start is to be missed, the base answers again before the stop goes out.
        if (missed == QLatin1String("start") && !again)
            miss(false);
        if (missed == QLatin1String("stop"))
            miss(true);
        p.key(StartStop)->trigger();
        // Read straight after the press, before the event loop can file more votes, as the lower
        // bound for the check below.
        const int atThePress = stopped->getVoteCount();
        // A start the base missed holds the stop for the station's wait.
        QTRY_COMPARE_WITH_TIMEOUT(stopped->getStatus(), int(Finished), timeoutMs + 10000);
        stoppedCount = stopped->getVoteCount();
        if (missed == QLatin1String("start")) {
            // The base polled on until the stop went out, one wait after
            // the start; the poll kept only what reached the program within
            // the finish delay after its Stop: the votes on their way at the
            // press. (The time stamps are taken a little after the report
            // is read, on a loaded machine up to some tens of milliseconds.)
            QVERIFY(stoppedCount > atThePress);
            // The finish delay plus 250 ms of slack, in microseconds: (300 + 250) * 1000 = 550000
            // after the poll's stop time.
            const qint64 lastMicroseconds = stopped->getStopTime().microseconds() + (finishDelayMs + 250) * 1000LL;
            for (const IVoteElement *vote : stopped->getVotes())
                QVERIFY2(vote->getTime().microseconds() <= lastMicroseconds,
                         qPrintable(QStringLiteral("a vote %1 ms after the Stop")
                                        .arg((vote->getTime() - stopped->getStopTime()) / 1000)));
        }
        if (missed == QLatin1String("stop") && !again)
            miss(false);
        if (how != QLatin1String("refused")) {
            // As with the start, a base that does not answer the stop still carries it out and
            // ends its run; just a refused stop leaves it polling.
            QTRY_VERIFY_WITH_TIMEOUT(!base->running(), 10000);
        } else {
            // The base polls on past the stop it refused. Bounded: its
            // remotes vote every 5 ms, so in 300 ms a stopped poll that still
            // took votes would have dozens more.
            QVERIFY(base->running());
            QTest::qWait(300);
            QCOMPARE(stopped->getVoteCount(), stoppedCount);
        }
        // With start and stop both unanswered the loss comes here, before anything else is asked
        // of the base.
        if (lost && missed == QLatin1String("start")) {
            lostAndBack();
            if (QTest::currentTestFailed())
                return;
        }
        QTRY_VERIFY(p.key(StartStop)->isEnabled());
    }

    if (next == QLatin1String("poll")) {
        // Another mode, so a vote of the poll before is told apart.
        p.controller->getSessionsParameters()->voteMode = IVoteConstants::Numeric;
        p.key(StartStop)->trigger();
        QVERIFY(p.active(sm.pollingVotesState));
        // When a stop and its repeat went unanswered, the loss shows once the next poll is
        // started. That poll is cut off, so another one is started after the return.
        if (lost && missed == QLatin1String("stop")) {
            lostAndBack();
            if (QTest::currentTestFailed())
                return;
            p.startPoll();
        }
        // Fetched after a possible restart, so it is the poll that should be getting votes now and
        // not the one the loss ended.
        IVoteSession *poll = p.stack->getCurrentSession();
        QVERIFY(poll != stopped);
        QTRY_VERIFY(base->running());
        QTRY_VERIFY(poll->getVoteCount() >= 3);
        QCOMPARE(poll->getStatus(), int(Running));
        // The remotes answer a numeric poll with numbers, a choice with a letter.
        for (const IVoteElement *vote : poll->getVotes()) {
            const VoteAnswer answer = vote->getVoteAnswer();
            // A single character from A to E can only stem from the poll before. An answer "B"
            // fails; "12" passes by its length, and "7" passes because its character code, 55,
            // lies below that of 'A', 65.
            QVERIFY2(answer.size() != 1 || answer[0] < 'A' || answer[0] > 'E', answer.c_str());
        }
    } else {
        // Switched on just before the class session is closed and opened again: the first session
        // needed a check that worked.
        if (missed == QLatin1String("check"))
            miss(true);
        p.key(CloseToolbar)->trigger();
        QTRY_VERIFY(p.active(sm.mainWinShownState));
        QVERIFY(p.active(sm.readyState));
        p.mainWindow.getAction(0)->trigger();
        if (lost) {
            lostAndBack();
            if (QTest::currentTestFailed())
                return;
            // Back at the main window the class session has to be asked for again. When the base
            // came back with the toolbar open, no second request is made.
            if (p.active(sm.readyState))
                p.mainWindow.getAction(0)->trigger();
        }
        QTRY_VERIFY_WITH_TIMEOUT(p.active(sm.frequenciesFreeState), 10000);
        QTRY_VERIFY(p.active(sm.toolBarShownState));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(p.controller->getSession());
    }
    // Checked in both directions: a row without an expected loss fails if the search was entered
    // even for a moment.
    QCOMPARE(shownLost.isEmpty(), !lost);
    QCOMPARE(searching.isEmpty(), !lost);
    // Compared once more after the second poll has taken votes, so a late vote filed in the old
    // poll would show.
    if (stopped && next == QLatin1String("poll"))
        QCOMPARE(stopped->getVoteCount(), stoppedCount);
    // Ends the stream of votes before the program is taken down.
    base->setVirtualRemotes(0, intervalMs);
}

void TestStateMachine::failedClassSessionMovesTwoRegions()
{
    auto p = readyOverFake();
    QVERIFY(p);
    StateMachine &sm = *p->sm;
    p->openClassSession();
    p->key(ShowHideChart)->trigger();
    p->key(MinimizeApplication)->trigger();
    QVERIFY(p->active(sm.chartShownState));
    // Cleared by hand so that a later true can only mean the language window was put up again.
    p->language.visible = false;
    const QString file = p->sessionFile();
    // Reports the failed class session as an event of the controller. It must bring the base
    // region to ready and the window region to the main window together.
    p->controller->vornBaseErrorCreateCourseSession();
    QTRY_VERIFY(p->active(sm.mainWinShownState));
    QVERIFY(p->active(sm.readyState));
    // The other regions stay; no language window, no empty session file.
    QVERIFY(p->active(sm.toolbarMinimizedState));
    QVERIFY(!p->language.visible);
    QCOMPARE(Program::questionsIn(file), -1);
    // closeChartRequest of the toolbar's exit hides the chart.
    QVERIFY(p->active(sm.chartHiddenState));
}

void TestStateMachine::firmwareChecks_data()
{
    QTest::addColumn<unsigned>("read");
    QTest::addColumn<unsigned>("stored");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("globalWritten");
    // 1283 and 1284 lie on the two sides of the limit. 0 stands for a version that could not be
    // read: it brings a different box and writes nothing.
    QTest::newRow("1283 needs an update") << 1283u << 0u << QStringLiteral("Base Firmware Update Required") << true;
    QTest::newRow("1284 passes") << 1284u << 0u << QString() << true;
    QTest::newRow("unknown") << 0u << 0u << QStringLiteral("Base Firmware May Require Update") << false;
    // Read and stored version are equal, so there is nothing new to store and the file must not
    // appear.
    QTest::newRow("unchanged is not written") << 1300u << 1300u << QString() << false;
}

void TestStateMachine::firmwareChecks()
{
    QFETCH(unsigned, read);
    QFETCH(unsigned, stored);
    QFETCH(QString, box);
    QFETCH(bool, globalWritten);
    auto p = readyOverFake();
    QVERIFY(p);
    // Set after the program is ready and before the class session is asked for, since it is then
    // that the version is checked.
    p->fake->firmware = read;
    p->settings->setBaseFirmwareVersion(stored);
    const QString global = QStringLiteral("./Resources/global_config.csv");
    // Removed first, so that the file's existence at the end shows a write during this run.
    QFile::remove(global);
    const QString page = QStringLiteral("https://downloads.example.edu/base-firmware");
    QVERIFY(clsGlobalSettingsXml::rewriteNodeValue(QStringLiteral("Updater"), QStringLiteral("firmwarePage"), page));
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    p->mainWindow.getAction(0)->trigger();
    // An empty box text marks the rows in which the session goes on to the scan; in the others the
    // box is answered and the program stays at the main window.
    if (box.isEmpty()) {
        QTRY_VERIFY(p->active(p->sm->listenBaseState));
        QCOMPARE(answerer.count(), 0);
    } else {
        QTRY_VERIFY(p->active(p->sm->readyState));
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen().at(0).text, box);
        // Expects the page with a blank on both sides, so no punctuation can run into the address.
        QVERIFY2(answerer.seen().at(0).informativeText.contains(QLatin1Char(' ') + page + QLatin1Char(' ')),
                 qPrintable(answerer.seen().at(0).informativeText));
        QVERIFY(p->active(p->sm->mainWinShownState));
    }
    QCOMPARE(QFile::exists(global), globalWritten);
    // Skipped for the unknown version, for which the stored value is not looked at.
    if (read != 0)
        QCOMPARE(p->settings->getBaseFirmwareVersion(), read);
}

void TestStateMachine::occupiedFrequencies_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("refused") << false;
    QTest::newRow("accepted") << true;
}

void TestStateMachine::occupiedFrequencies()
{
    QFETCH(bool, accept);
    auto p = readyOverFake();
    QVERIFY(p);
    StateMachine &sm = *p->sm;
    p->settings->setCheckFreqInUse(true);
    p->mainWindow.getAction(0)->trigger();
    QTRY_VERIFY(p->active(sm.listenBaseState));
    p->controller->remoteBaseFrequenciesOccupied();
    QVERIFY(p->active(sm.frequenciesOccupiedState));
    QCOMPARE(p->mainWindow.scanStatus, 5u);
    if (accept) {
        // Accepting moves just the window region. The base region stays in the occupied state, and
        // a poll can start from there.
        emit p->mainWindow.riskAccepted();
        QVERIFY(p->active(sm.toolBarShownState));
        QVERIFY(p->active(sm.frequenciesOccupiedState));
        p->key(StartStop)->trigger();
        QVERIFY(p->active(sm.pollingVotesState));
        QCOMPARE(p->settingsWindow.shownTabs, QList<int>());
    } else {
        // Refusing takes both regions back and opens the settings, so that other frequencies can
        // be chosen.
        emit p->mainWindow.riskRefused();
        QVERIFY(p->active(sm.readyState));
        QVERIFY(p->active(sm.mainWinShownState));
        QCOMPARE(p->settingsWindow.shownTabs, QList<int>{-1});
    }
}

void TestStateMachine::standbyModes_data()
{
    QTest::addColumn<bool>("toolbarShown");
    QTest::newRow("main window in front") << false;
    QTest::newRow("toolbar in front") << true;
}

void TestStateMachine::standbyModes()
{
    QFETCH(bool, toolbarShown);
    auto p = readyOverFake();
    QVERIFY(p);
    if (toolbarShown)
        p->openClassSession();
    // Emptied after the class session has opened, as that road contains a scan of its own that
    // would spoil the last check.
    p->fake->calls.clear();
    p->controller->remoteBaseDisconnected();
    QVERIFY(p->active(p->sm->searchingBaseState));
    p->controller->remoteBaseConnected();
    QTRY_VERIFY(p->active(toolbarShown ? p->sm->frequenciesFreeState : p->sm->readyState));
    // A base that returns must not be scanned again, whether the main window or the toolbar is in
    // front.
    QVERIFY(!p->fake->calls.join(QLatin1Char('|')).contains(QStringLiteral("soundFrequencies")));
}

void TestStateMachine::frequencyAlertModes_data()
{
    QTest::addColumn<unsigned>("mode");
    QTest::addColumn<int>("countdown");
    QTest::addColumn<bool>("shown");
    // A countdown of 0 goes with two different modes: 0 shows the alert without an end, while 4
    // shows none. The column for showing tells them apart.
    QTest::newRow("0 stays open") << 0u << 0 << true;
    QTest::newRow("1") << 1u << 30 << true;
    QTest::newRow("2") << 2u << 15 << true;
    QTest::newRow("3") << 3u << 5 << true;
    QTest::newRow("4 none") << 4u << 0 << false;
}

void TestStateMachine::frequencyAlertModes()
{
    QFETCH(unsigned, mode);
    QFETCH(int, countdown);
    QFETCH(bool, shown);
    auto p = readyOverFake();
    QVERIFY(p);
    StateMachine &sm = *p->sm;
    // Shortens the pause between closing the alert and starting the poll, so the rows run quickly.
    sm.frequencyAlertState->setContinueDelayMs(5);
    p->settings->setFreqAlert(mode);
    p->openClassSession();
    p->key(StartStop)->trigger();
    // The countdown is handed to the alert in every row, also in mode 4, where the alert is never
    // shown.
    QCOMPARE(p->alert.countdowns, QList<int>{countdown});
    QCOMPARE(p->alert.shows, shown ? 1 : 0);
    if (shown) {
        QVERIFY(p->active(sm.frequencyAlertState));
        QCOMPARE(p->toolbar.layouts.last(), 7);
        // Stands for the alert being closed. The alert disappears inside the emit, and the poll
        // follows after the pause.
        emit p->alert.messageReceived();
        QVERIFY(!p->alert.visible);
    }
    QTRY_VERIFY(p->active(sm.pollingVotesState));
    // The second poll of the session goes without the alert unless asked again.
    QTRY_VERIFY(p->key(StartStop)->isEnabled());
    p->key(StartStop)->trigger();
    QTRY_VERIFY(p->active(sm.afterPollState));
    p->key(StartStop)->trigger();
    QVERIFY(p->active(sm.pollingVotesState));
    QCOMPARE(p->alert.shows, shown ? 1 : 0);
}

// Q_INIT_RESOURCE must not be used inside a namespace, so it gets a plain function at file level.
// The call makes resources linked in from a static library available.
static void initTranslationResources()
{
    Q_INIT_RESOURCE(translations);
}

// The states set the start/stop action's text as the action list has it when
// they are entered, so a language chosen after start-up shows there too.
void TestStateMachine::actionTextsFollowTheLanguage()
{
    initTranslationResources();
    base = makeBase();
    Program p(true);
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    p.start();
    StateMachine &sm = *p.sm;
    p.controller->openConnections();
    emit p.language.closed();
    QTRY_VERIFY_WITH_TIMEOUT(p.active(sm.readyState), 10000);
    p.openClassSession();
    const QString englishPolling = p.actions->startStopTextPolling;

    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/translations/TallomirLite_pt_BR.qm")));
    // Installed when the class session is already open, so the polling state has to fetch the text
    // on entry; a text kept since construction would still be English.
    QCoreApplication::installTranslator(&catalogue);
    p.startPoll();
    QVERIFY(p.active(sm.pollingVotesState));
    // Both texts are copied while the catalogue is installed, because its removal turns the action
    // list back to English, which the last comparison checks.
    const QString shown = p.key(StartStop)->text();
    const QString portuguese = p.actions->startStopTextPolling;
    p.key(StartStop)->trigger();
    QTRY_VERIFY(p.active(sm.afterPollState));
    QCoreApplication::removeTranslator(&catalogue);

    QVERIFY(portuguese != englishPolling);
    QCOMPARE(shown, portuguese);
    QCOMPARE(p.actions->startStopTextPolling, englishPolling);
}

void TestStateMachine::eKeyFollowsPollAndChart()
{
    auto p = readyOverFake();
    QVERIFY(p);
    StateMachine &sm = *p->sm;
    // One signal of the instructor's remote has two meanings. The spies on both actions show which
    // one it reached and that the other stayed untouched.
    QSignalSpy addTime(p->key(IncreaseTimer), &QAction::triggered);
    QSignalSpy nextAnswer(p->key(SelectNextAnswer), &QAction::triggered);
    p->openClassSession();
    p->key(ShowHideChart)->trigger();
    QTRY_VERIFY(p->active(sm.eKeySelectAnswer));
    p->startPoll();
    // A running poll takes precedence over a shown chart: the key adds time until the poll has
    // stopped, then picks answers again.
    QTRY_VERIFY(p->active(sm.eKeyAddSeconds));
    emit p->fake->bridge.instructorRemoteCommandSelectAnswerSignal();
    QCOMPARE(addTime.count(), 1);
    QCOMPARE(nextAnswer.count(), 0);
    p->key(StartStop)->trigger();
    QTRY_VERIFY(p->active(sm.eKeySelectAnswer));
    emit p->fake->bridge.instructorRemoteCommandSelectAnswerSignal();
    QCOMPARE(addTime.count(), 1);
    QCOMPARE(nextAnswer.count(), 1);
    QCOMPARE(p->charts.journal.last(), QStringLiteral("next answer"));
    // Setting a property to its value changes nothing.
    sm.eKeyAddSeconds->setOnChartShownTransition(sm.eKeyAddSeconds->isOnChartShownTransitionAdded());
    QVERIFY(p->active(sm.eKeySelectAnswer));
}

void TestStateMachine::rollCallWithoutRoster()
{
    auto p = readyOverFake();
    QVERIFY(p);
    p->openClassSession();
    // Makes the window report that it could not load a roster, so the state has to end the roll
    // call without any click.
    p->rollCall->loadResult = false;
    p->key(RollCall)->trigger();
    QTRY_VERIFY(p->active(p->sm->afterPollState));
    QCOMPARE(p->rollCall->calls, (QStringList{"loadData", "closeClicked", "finishRollCall", "accept"}));
    // The base is set up anew, and no roll call session stays on the stack, just as if the roll
    // call had never been opened.
    QVERIFY(p->fake->calls.contains(QStringLiteral("reInit")));
    QVERIFY(!p->stack->hasCurrentSession());
}

void TestStateMachine::gradebookRoundTrip()
{
    auto p = readyOverFake();
    QVERIFY(p);
    StateMachine &sm = *p->sm;
    p->mainWindow.getAction(2)->trigger();
    QTRY_VERIFY(p->active(sm.gradebookWinShownState));
    QVERIFY(p->gradebook.visible);
    QVERIFY(p->gradebook.displayWin);
    QVERIFY(!p->mainWindow.visible);
    emit p->gradebook.hidden();
    QTRY_VERIFY(p->active(sm.mainWinShownState));
    QVERIFY(p->mainWindow.visible);
}

void TestStateMachine::queuedCommandRunsInItsState_data()
{
    QTest::addColumn<QString>("then"); // the input after Reports in the same round
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("nothing") << "" << QStringList{"reports begins", "reports ends"};
    QTest::newRow("the gradebook's close") << "close" << QStringList{};
    QTest::newRow("the gradebook closed and opened again") << "close and open" << QStringList{};
    QTest::newRow("a second command") << "export" << QStringList{"reports begins", "reports ends"};
    QTest::newRow("Quit") << "quit" << QStringList{};
}

// A gradebook command runs after the state change, and only in the state it
// was asked in, while the machine runs and no other command of that window
// runs: a second input in the same round of events that leaves that state,
// ends the machine or asks another command never runs it in another state
// or nests the dialogs.
void TestStateMachine::queuedCommandRunsInItsState()
{
    QFETCH(QString, then);
    QFETCH(QStringList, calls);
    Program p(false);
    QStringList seen;
    // A dialog whose own loop first takes what already waits in the round.
    const auto dialog = [&seen](const QString &name) -> std::function<void()> {
        // Returns a callback that outlives this call, so the name is captured by value and the
        // list, a local of the test, by reference.
        return [&seen, name] {
            seen << name + QStringLiteral(" begins");
            QEventLoop loop;
            // The quit is queued behind the events already posted, so the inner loop delivers
            // those first and then ends. A second command waiting in the round thus gets its
            // chance while the first dialog is open.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            loop.exec();
            seen << name + QStringLiteral(" ends");
        };
    };
    p.parts.openReports = dialog(QStringLiteral("reports"));
    p.parts.openExportSessionData = dialog(QStringLiteral("export"));
    p.start();
    StateMachine &sm = *p.sm;
    emit p.language.closed();
    p.controller->remoteBaseConnected();
    QVERIFY(p.active(sm.readyState));
    p.mainWindow.getAction(2)->trigger();
    QTRY_VERIFY(p.active(sm.gradebookWinShownState));

    p.key(GradebookReports)->trigger();
    if (then == QLatin1String("close") || then == QLatin1String("close and open")) {
        emit p.gradebook.hidden();
        QVERIFY(p.active(sm.mainWinShownState));
    }
    if (then == QLatin1String("close and open")) {
        p.mainWindow.getAction(2)->trigger();
        QVERIFY(p.active(sm.gradebookWinShownState));
    } else if (then == QLatin1String("export")) {
        p.key(GradebookExport)->trigger();
    } else if (then == QLatin1String("quit")) {
        p.key(Quit)->trigger();
        QVERIFY(!sm.machine().isRunning());
    }
    // Whatever the second input was, no dialog may have opened inside the triggers themselves.
    QCOMPARE(seen, QStringList());
    // The round's queued commands, as the event loop takes them.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(seen, calls);
    // What a command dropped left: the next one asked runs.
    if (sm.machine().isRunning() && p.active(sm.gradebookWinShownState)) {
        seen.clear();
        p.key(GradebookExport)->trigger();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(seen, (QStringList{"export begins", "export ends"}));
    }
}

void TestStateMachine::progressClosedWhileTheWarningChecks_data()
{
    QTest::addColumn<bool>("closedDuringCheck");
    QTest::addColumn<bool>("mainShown");
    QTest::addColumn<int>("displays");
    // Left open, the progress window stays up in the main window's place.
    QTest::newRow("left open") << false << false << 0;
    // Dismissed while the check ran, it is not put up again.
    QTest::newRow("closed during the check") << true << true << 0;
}

// After a self-paced session the toolbar closes and the duplicate-remote
// check runs beside the event loop; the instructor may close the progress
// window meanwhile.
void TestStateMachine::progressClosedWhileTheWarningChecks()
{
    QFETCH(bool, closedDuringCheck);
    QFETCH(bool, mainShown);
    QFETCH(int, displays);
    auto p = readyOverFake();
    QVERIFY(p);
    StateMachine &sm = *p->sm;
    p->openClassSession();
    // Sets up by hand what a self-paced session leaves behind, a visible progress window and the
    // request to keep it, so no such session has to run.
    p->sppProgress.visible = true;
    p->controller->showSppProgressAfterSession = true; // as the end of a self-paced session leaves it
    // Holds the check open until giveSignal(), which gives the test a fixed time in which to close
    // the window.
    p->warning.holdCheck = true;
    p->key(CloseToolbar)->trigger();
    QTRY_VERIFY(p->active(sm.multipleClickersWarningShownState));
    QVERIFY(p->warning.checking);
    if (closedDuringCheck)
        p->sppProgress.reject();
    p->warning.giveSignal();
    QTRY_VERIFY(p->active(sm.mainWinShownState));
    // Exactly one of the two windows is in front afterwards: the main window if the progress
    // window was dismissed, else the progress window.
    QCOMPARE(p->mainWindow.visible, mainShown);
    QCOMPARE(p->sppProgress.visible, !closedDuringCheck);
    QCOMPARE(p->sppProgress.displays, displays);
    // The request is used up by this one return, so the next closing of the toolbar does not act
    // on it.
    QVERIFY(!p->controller->showSppProgressAfterSession);
    if (!closedDuringCheck) {
        // Closing the progress window later is what brings the main window back, so the user is
        // never left without a window.
        p->sppProgress.reject();
        QVERIFY(p->mainWindow.visible);
    }
}

void TestStateMachine::doublePressGuard()
{
    auto p = readyOverFake();
    QVERIFY(p);
    p->openClassSession();
    p->key(StartStop)->trigger();
    QVERIFY(p->active(p->sm->pollingVotesState));
    // Buttons and the remote's key leave a disabled action alone: a second
    // press right after the start does nothing.
    QVERIFY(!p->key(StartStop)->isEnabled());
    QTRY_VERIFY(p->key(StartStop)->isEnabled());
    p->key(StartStop)->trigger();
    QVERIFY(p->active(p->sm->pollingStoppedState));
}

void TestStateMachine::scanFromToolbarUsesPendingLetters()
{
    auto p = readyOverFake();
    QVERIFY(p);
    p->settings->setCheckFreqInUse(true);
    p->openClassSession();
    p->settingsWindow.pending[0] = QLatin1Char('C');
    // QChar::toLatin1() gives 0 for such a character, which is the 0 after the 67 in the expected
    // call; 67 is the code of the 'C' above.
    p->settingsWindow.pending[1] = QChar(0x0410); // no Latin-1 form
    p->fake->calls.clear();
    p->key(ScanFrequency)->trigger();
    // Entered inside the trigger, so the call checked next was made on the state's entry.
    QVERIFY(p->active(p->sm->listenBaseState));
    QCOMPARE(p->fake->calls.filter(QStringLiteral("soundFrequencies")),
             QStringList{QStringLiteral("soundFrequencies 3 67 0 0 1")});
    p->controller->remoteBaseFrequenciesFree();
    QVERIFY(p->active(p->sm->frequenciesFreeState));
    // Leaving the scan sets the base to the saved letters.
    const QString saved = QStringLiteral("changeFrequencies %1 %2 12AB0CB5")
                              .arg(int(p->settings->getFrequency(1).unicode()))
                              .arg(int(p->settings->getFrequency(2).unicode()));
    QCOMPARE(p->fake->calls.filter(QStringLiteral("changeFrequencies")), QStringList{saved});
}

void TestStateMachine::demographicSeries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("runAll");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("indexAfter");
    QTest::addColumn<bool>("seriesEnded");
    QTest::addColumn<bool>("nextStarts");
    QTest::newRow("no demographic question") << 0 << false << 0 << 0 << false << false;
    // In a run of three, question 1 leads to index 2 and the next poll starts; after question 3
    // the index returns to 0 and the series ends. A single question ends at once, whatever its
    // place.
    QTest::newRow("first of a run") << 1 << true << 3 << 2 << false << true;
    QTest::newRow("last of a run") << 3 << true << 3 << 0 << true << false;
    QTest::newRow("single question") << 2 << false << 3 << 0 << true << false;
}

void TestStateMachine::demographicSeries()
{
    QFETCH(int, index);
    QFETCH(bool, runAll);
    QFETCH(int, count);
    QFETCH(int, indexAfter);
    QFETCH(bool, seriesEnded);
    QFETCH(bool, nextStarts);
    auto p = readyOverFake();
    QVERIFY(p);
    p->openClassSession();
    p->toolbar.demographicIndex = index;
    p->toolbar.runAll = runAll;
    p->toolbar.demographicCount = count;
    // Preset to the opposite of what each row expects where that tells something: true for index
    // 0, which must clear it, and false for the others, which may have to set it.
    p->toolbar.seriesEnded = index == 0; // cleared after a poll without a demographic question
    p->startPoll();
    p->key(StartStop)->trigger();
    // Waits for the state to be left instead of for a given next state, because the rows differ in
    // where they go.
    QTRY_VERIFY(!p->active(p->sm->pollingStoppedState));
    QCOMPARE(p->toolbar.demographicIndex, indexAfter);
    QCOMPARE(p->toolbar.seriesEnded, seriesEnded);
    QCOMPARE(p->toolbar.calls.contains(QStringLiteral("restoreTimerDuration")), seriesEnded);
    // The next question of a run starts at once.
    QCOMPARE(p->active(p->sm->pollingVotesState), nextStarts);
    QCOMPARE(p->active(p->sm->afterPollState), !nextStarts);
    // Holds also in the row where the next question's poll has already started.
    QCOMPARE(p->process->numSession, 1);
}

// Uses the state alone in a small machine, as the full program never deletes its alert. Reaching
// the final state proves that the state found a way out without the window.
void TestStateMachine::frequencyAlertGoneLeaves()
{
    auto settings = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
    TempWorkFolder work;
    auto courseSettings = std::make_unique<TallomirSettings>(settings.get());
    auto *alert = new Alert;
    // Owns the states added to it and is declared after the settings they point to, so the states
    // are destroyed first.
    QStateMachine machine;
    auto *state = new StateFrequencyAlert(nullptr, courseSettings.get(), alert, nullptr);
    auto *done = new QFinalState;
    state->addTransition(state, &StateFrequencyAlert::transition, done);
    machine.addState(state);
    machine.addState(done);
    machine.setInitialState(state);
    // Deleted before the machine starts, so the state meets the missing window at its entry.
    delete alert;
    QSignalSpy finished(&machine, &QStateMachine::finished);
    machine.start();
    QTRY_COMPARE(finished.count(), 1);
    // Takes back the pointer to the variables before the local object behind it is destroyed;
    // later tests would otherwise find it dangling.
    clsGlobalSettingsXml::setVariables(nullptr);
}

// The alert's state, entered and left by hand, keeps the event loop running:
// a call queued just before each step runs while the state is still active,
// the pause after the close included.
void TestStateMachine::frequencyAlertNeverBlocksTheEventLoop()
{
    auto p = readyOverFake();
    QVERIFY(p);
    StateMachine &sm = *p->sm;
    // Long enough that the probe queued at the close runs well inside the pause.
    sm.frequencyAlertState->setContinueDelayMs(300);
    p->settings->setFreqAlert(0);
    p->openClassSession();

    QStringList seen;
    // Posts a call that notes whether the alert state is active when the event loop reaches it. If
    // entering or pausing blocked the loop, the call would run late and note "after alert".
    const auto queueProbe = [&](const QString &name) {
        QMetaObject::invokeMethod(
            &sm.machine(),
            [&, name] {
                const bool inAlert = p->active(sm.frequencyAlertState);
                seen << name + (inAlert ? QStringLiteral(" in alert") : QStringLiteral(" after alert"));
            },
            Qt::QueuedConnection);
    };
    // Queued before the trigger, so it waits in the queue while the state is entered.
    queueProbe(QStringLiteral("shown"));
    p->key(StartStop)->trigger();
    QVERIFY(p->active(sm.frequencyAlertState));
    QVERIFY(p->alert.visible);
    QTRY_COMPARE(seen.size(), 1);

    queueProbe(QStringLiteral("closed"));
    emit p->alert.messageReceived();
    QVERIFY(!p->alert.visible);
    QVERIFY(p->active(sm.frequencyAlertState));
    QTRY_VERIFY(p->active(sm.pollingVotesState));
    QCOMPARE(seen, (QStringList{"shown in alert", "closed in alert"}));
    QCOMPARE(p->alert.shows, 1);
}

// A pause cut short by leaving the state (the base lost) never ends the
// next visit's alert.
void TestStateMachine::frequencyAlertPauseEndsWithItsVisit()
{
    auto p = readyOverFake();
    QVERIFY(p);
    StateMachine &sm = *p->sm;
    sm.frequencyAlertState->setContinueDelayMs(200);
    p->settings->setFreqAlert(0);
    p->openClassSession();
    p->key(StartStop)->trigger();
    QVERIFY(p->active(sm.frequencyAlertState));
    // Starts the pause of 200 ms, which the loss of the base on the next line interrupts.
    emit p->alert.messageReceived();
    p->controller->remoteBaseDisconnected();
    QVERIFY(p->active(sm.searchingBaseState));
    p->controller->remoteBaseConnected();
    QTRY_VERIFY(p->active(sm.frequenciesFreeState));
    p->key(StartStop)->trigger();
    QVERIFY(p->active(sm.frequencyAlertState));
    // The alert is shown a second time because the first visit ended in no poll.
    QCOMPARE(p->alert.shows, 2);
    // Nothing may end this visit: the first pause would have ended within this.
    QTest::qWait(400);
    QVERIFY(p->active(sm.frequencyAlertState));
    QVERIFY(p->alert.visible);
}

void TestStateMachine::refusedCloudSessionBox_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");
    const QString said = QStringLiteral("server said no");
    const QString cannot = QStringLiteral("Could not connect to VORN. Please try again later.");
    // Code 422 has a text of its own and ignores what the service said; the row with 500 shows the
    // service's words instead.
    QTest::newRow("422") << 422 << said << QStringLiteral("Vorn Polling Error")
                         << QStringLiteral("This course has ended. Please change the end date to use Vorn Polling "
                                           "for this course.");
    QTest::newRow("other") << 500 << said << QStringLiteral("Vorn Polling Error(500)") << said;
    // No service reply (no connection, a page, a cut body) and an error
    // without its text.
    QTest::newRow("no reply") << -1 << QString() << QStringLiteral("Vorn Polling Error(-1)") << cannot;
    QTest::newRow("code without a text") << 409 << QString() << QStringLiteral("Vorn Polling Error(409)") << cannot;
    // A description of blanks alone counts as missing, so the general text takes its place.
    QTest::newRow("blank text") << 500 << QStringLiteral("  ") << QStringLiteral("Vorn Polling Error(500)") << cannot;
}

void TestStateMachine::refusedCloudSessionBox()
{
    QFETCH(int, code);
    QFETCH(QString, description);
    QFETCH(QString, text);
    QFETCH(QString, informative);
    auto p = readyOverFake();
    QVERIFY(p);
    StateMachine &sm = *p->sm;
    // A second source whose class-session opening is refused.
    class RefusingSource : public controltest::FakeNetworkSource
    {
    public:
        using FakeNetworkSource::FakeNetworkSource;
        int code = 0;
        QString description;
        // Fails with the row's code and text and returns an empty session id, as a service that
        // refuses the session would.
        BaseSessionID openSession(const QString &, const QString &, const QUuid &, ErrResp &error) override
        {
            error.error = true;
            error.appErrorCode = code;
            error.appErrorDescription = description;
            return std::string();
        }
    } refusing(TallomirInterface::Cloud);
    refusing.code = code;
    refusing.description = description;
    p->controller->addBaseInterface(&refusing);
    MessageBoxAnswerer answerer(QMessageBox::Cancel);
    const QString file = p->sessionFile();
    p->mainWindow.getAction(0)->trigger();
    // The scan comes first and succeeds; the refusal follows when the toolbar's class session is
    // opened, and it leads back to the main window.
    QTRY_VERIFY(p->active(sm.listenBaseState));
    p->controller->remoteBaseFrequenciesFree();
    QTRY_VERIFY(p->active(sm.mainWinShownState));
    QVERIFY(p->active(sm.readyState));
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.seen().at(0).text, text);
    QCOMPARE(answerer.seen().at(0).informativeText, informative);
    QVERIFY(!p->toolbar.displayWin);
    // No poll was held, so the refused session must not leave a file.
    QCOMPARE(Program::questionsIn(file), -1);
    // The refusing source is a local declared after the program and would be destroyed first. The
    // machine and the controller that hold it are therefore dropped here, while it still exists.
    p->sm.reset();
    p->controller.reset();
}

QTEST_MAIN(TestStateMachine)
#include "tst_statemachine.moc"

namespace {
// The chart state alone over two charts: main and an open compare chart on question 7.
struct ChartBench
{
    // The members stand in order of use: the state is last and takes pointers to the ones before
    // it, so it is destroyed first.
    TallomirVariables variables{TallomirVariables::BuildValues::current(), nullptr};
    ActionList actions{&variables, nullptr};
    Charts charts;
    Toolbar toolbar;
    StateChartShown state{&charts, nullptr, &actions, nullptr, &toolbar, nullptr};
    Chart *main() { return static_cast<Chart *>(state.chart()); }
    Chart *compare() { return static_cast<Chart *>(state.compare()); }
};
} // namespace

void TestStateMachine::chartsMirrorEachOther_data()
{
    QTest::addColumn<bool>("fromCompare");
    QTest::addColumn<int>("what");
    QTest::addColumn<QStringList>("expected");
    // The main chart's entry comes first even when the signal came from the compare chart, so one
    // expected list serves both directions.
    const QStringList mark{QStringLiteral("set B 7"), QStringLiteral("compare set B 7")};
    const QStringList unmark{QStringLiteral("unset B 7"), QStringLiteral("compare unset B 7")};
    const QStringList precision{QStringLiteral("redraw"), QStringLiteral("precision 2 7"),
                                QStringLiteral("compare redraw"), QStringLiteral("compare precision 2 7")};
    const QStringList filter{QStringLiteral("filter d3 7"), QStringLiteral("compare filter d3 7")};
    QTest::newRow("mark in main") << false << 0 << mark;
    QTest::newRow("mark in compare") << true << 0 << mark;
    QTest::newRow("unmark in compare") << true << 1 << unmark;
    QTest::newRow("precision in compare") << true << 2 << precision;
    QTest::newRow("precision in main") << false << 2 << precision;
    QTest::newRow("filter in compare") << true << 3 << filter;
}

void TestStateMachine::chartsMirrorEachOther()
{
    QFETCH(bool, fromCompare);
    QFETCH(int, what);
    QFETCH(QStringList, expected);
    ChartBench b;
    // Set before the compare chart is opened, which takes over the question of the main chart.
    b.main()->question = 7;
    emit b.main()->compareRequest();
    QVERIFY(b.compare());
    // Drops what the opening wrote, so the list below holds just the effect of the one signal.
    b.charts.journal.clear();
    Chart *from = fromCompare ? b.compare() : b.main();
    // Values 0 and 1 share a signal and differ in its last argument, which marks or unmarks. The
    // null argument is the place of a cloud question, so this is a local poll.
    if (what <= 1)
        emit from->correctAnswerSignal(QStringLiteral("B"), 7, nullptr, what == 0);
    else if (what == 2)
        emit from->recomputePrecision(2, 7);
    else
        emit from->demographicsQuestionSignal(QStringLiteral("d3"), 7);
    // Compares the whole journal: each chart changes once. If a mirrored change were sent back to
    // its origin, extra entries would show.
    QCOMPARE(b.charts.journal, expected);
    // A local poll leaves nothing for the cloud.
    QVERIFY(!b.state.isCorrectAnswerPending());
}

void TestStateMachine::compareToggle()
{
    ChartBench b;
    b.main()->question = 4;
    // Set before any compare chart exists, to show that a new one is told about the running poll.
    b.state.setPolling(true);
    emit b.main()->compareRequest();
    Chart *first = b.compare();
    QVERIFY(first && first->visible);
    QCOMPARE(first->question, VoteSessionID(4));
    QVERIFY(b.charts.journal.contains(QStringLiteral("compare polling 1")));
    // Visible: the next request closes and deletes it.
    emit b.main()->compareRequest();
    QVERIFY(!b.compare());
    QCOMPARE(b.charts.journal.last(), QStringLiteral("compare deleted"));
    // Hidden on the same question: shown again, the same window.
    emit b.main()->compareRequest();
    // Stands for a compare window that is hidden but not yet deleted. What the next request does
    // depends on whether its question is still that of the main chart.
    b.compare()->visible = false;
    Chart *again = b.compare();
    b.charts.journal.clear();
    emit b.main()->compareRequest();
    QCOMPARE(b.compare(), again);
    QCOMPARE(b.charts.journal, (QStringList{QStringLiteral("compare question 4"), QStringLiteral("compare show"),
                                            QStringLiteral("compare init"), QStringLiteral("compare polling 1")}));
    // Hidden on another question: replaced by a new one on the main chart's question.
    b.compare()->visible = false;
    b.main()->question = 5;
    b.charts.journal.clear();
    emit b.main()->compareRequest();
    QCOMPARE(b.charts.journal.first(), QStringLiteral("compare hide"));
    QVERIFY(b.charts.journal.contains(QStringLiteral("compare deleted")));
    QCOMPARE(b.compare()->question, VoteSessionID(5));
    // A dropped compare chart no longer reaches the state.
    QPointer<Chart> kept = b.compare();
    b.state.clearCharts();
    QVERIFY(!kept && !b.compare());
    // A cloud mark is pending and stays so after the resend.
    auto cloud = std::make_unique<VornQuestion>();
    // The cloud question passed here makes the difference from the local marks of
    // chartsMirrorEachOther(), which leave nothing pending.
    emit b.main()->correctAnswerSignal(QStringLiteral("A"), 5, cloud.get(), true);
    QVERIFY(b.state.isCorrectAnswerPending());
    b.state.emitReceivedCorrectAnswer();
    QVERIFY(b.state.isCorrectAnswerPending());
}

void TestStateMachine::chartCentredAndClosed()
{
    QStateMachine machine;
    auto *bench = new ChartBench;
    // Holds the bench so that it is freed at the end of the test. It is declared after the machine
    // and so destroyed before it.
    std::unique_ptr<ChartBench> owner(bench);
    QWidget chartWindow, toolbarWindow;
    chartWindow.resize(200, 100);
    toolbarWindow.resize(50, 20);
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    toolbarWindow.move(screen->geometry().topLeft() + QPoint(10, 10));
    // The chart starts where no screen shows it, while the toolbar is on the primary screen; the
    // chart must then appear in the middle of the toolbar's screen.
    chartWindow.move(-50000, -50000); // off every screen
    bench->main()->window = &chartWindow;
    bench->toolbar.window = &toolbarWindow;
    auto *hidden = new QState(&machine);
    // addState() makes the machine the owner, although the state is a member of the bench; the
    // removal at the end undoes this.
    machine.addState(&bench->state);
    // The same action leads in both directions, so each trigger toggles between the two states.
    hidden->addTransition(bench->actions.action(ShowHideChart), &QAction::triggered, &bench->state);
    bench->state.addTransition(bench->actions.action(ShowHideChart), &QAction::triggered, hidden);
    machine.setInitialState(hidden);
    machine.start();
    QTRY_VERIFY(machine.configuration().contains(hidden));
    bench->actions.action(ShowHideChart)->trigger();
    QTRY_VERIFY(machine.configuration().contains(&bench->state));
    const QPoint middle = screen->geometry().center();
    // Half of the 200 by 100 window is taken off the centre. On a screen of 1920 by 1080 at the
    // origin the centre is (959, 539), so the window goes to (859, 439).
    QCOMPARE(chartWindow.pos(), QPoint(middle.x() - 100, middle.y() - 50));
    QVERIFY(bench->main()->visible);
    // Closing the chart window toggles it off like the action.
    emit bench->main()->windowClosed();
    QTRY_VERIFY(machine.configuration().contains(hidden));
    QVERIFY(!bench->main()->visible);
    machine.stop();
    // Gives the state back before anything is destroyed: it lies inside the bench, and the machine
    // must not delete it as its own child.
    machine.removeState(&bench->state);
}

void TestStateMachine::sessionNamedWhenItStarts_data()
{
    QTest::addColumn<QString>("next"); // how the morning's session starts
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("questions"); // in its file once closed
    // The expected names hold the opening time as year, month, day, hour and minute: 5 March 2026
    // at 08:10 gives 2603050810 after the letter.
    QTest::newRow("class session") << "class"
                                   << "L2603050810" << 1;
    QTest::newRow("self-paced session") << "self-paced"
                                        << "L2603050810" << 0;
    // The resumed session keeps the evening's name and its one question, and the morning's poll
    // adds another, which makes 2.
    QTest::newRow("resumed keeps its name") << "resume"
                                            << "L2603042240" << 2;
}

// The program started at 21:00, a session opened at 22:40 and closed at 23:00;
// the next one opens at 08:10 the next morning.
void TestStateMachine::sessionNamedWhenItStarts()
{
    QFETCH(QString, next);
    QFETCH(QString, name);
    QFETCH(int, questions);
    QDateTime clock(QDate(2026, 3, 4), QTime(21, 0));
    // Captures the variable by reference, so moving the local clock on moves the program's time
    // too.
    TallomirSettings::setClock([&clock] { return clock; });
    auto p = readyOverFake();
    QVERIFY(p);

    clock.setTime(QTime(22, 40));
    p->openClassSession();
    // The name comes from 22:40, when the session opened, and not from 21:00, when the program
    // started.
    QCOMPARE(p->settings->getSessionName(), QStringLiteral("L2603042240"));
    // Keeps the evening's path, since closing the session and the next opening both lead to
    // another name.
    const QString evening = p->sessionFile();
    p->startPoll();
    p->key(StartStop)->trigger();
    QTRY_VERIFY(p->active(p->sm->afterPollState));
    clock.setTime(QTime(23, 0));
    p->key(CloseToolbar)->trigger();
    QTRY_VERIFY(p->active(p->sm->mainWinShownState));
    QTRY_VERIFY(p->active(p->sm->readyState));
    QCOMPARE(Program::questionsIn(evening), 1);

    clock = QDateTime(QDate(2026, 3, 5), QTime(8, 10));
    if (next == QLatin1String("self-paced")) {
        // Its poll starts on the toolbar's entry, so the scan's end is not seen.
        p->controller->setSppParameters(3, 1, QStringLiteral("key"), 60);
        p->mainWindow.getAction(0)->trigger();
        QTRY_VERIFY(p->active(p->sm->listenBaseState));
        p->controller->remoteBaseFrequenciesFree();
        QTRY_VERIFY(p->active(p->sm->toolBarShownState));
        QCOMPARE(p->settings->getSessionName(), name);
        // Ends before any file is looked at, so the question count of 0 in this row is not used.
        return;
    }
    if (next == QLatin1String("resume")) {
        // Loads the evening's session back before the toolbar opens, so the opening finds a
        // resumed session and must not rename it.
        ResumeSessionParser parser(p->settings.get(), p->process.get(), p->stack.get());
        QMap<QString, QString> loans;
        int reason = -1;
        QVERIFY(parser.checkForResumeFromXML(p->course, loans, reason));
    }
    p->openClassSession();
    QCOMPARE(p->settings->getSessionName(), name);
    // Read after the opening, when the name is settled: the evening's file again for a resumed
    // session, a new one otherwise.
    const QString morning = p->sessionFile();
    p->startPoll();
    p->key(StartStop)->trigger();
    QTRY_VERIFY(p->active(p->sm->afterPollState));
    clock.setTime(QTime(8, 30));
    p->key(CloseToolbar)->trigger();
    QTRY_VERIFY(p->active(p->sm->mainWinShownState));
    QCOMPARE(Program::questionsIn(morning), questions);
}
