#include "control/statemachine.h"

#include "control/commandavailability.h"
#include "control/controller.h"
#include "control/iactionlist.h"
#include "control/states/statechartshown.h"
#include "control/states/statecheckingbase.h"
#include "control/states/stateconnectingbase.h"
#include "control/states/stateekeyaddsecondstotimer.h"
#include "control/states/stateekeyselectanswer.h"
#include "control/states/statefinal.h"
#include "control/states/statefrequencyalert.h"
#include "control/states/stategradebookwinshown.h"
#include "control/states/statelistenbase.h"
#include "control/states/statemainwinshown.h"
#include "control/states/statemultipleclickerswarningshown.h"
#include "control/states/statepeers.h"
#include "control/states/statepollingstopped.h"
#include "control/states/statepollingvotes.h"
#include "control/states/staterollcall.h"
#include "control/states/statesearchingbase.h"
#include "control/states/statesomefreq.h"
#include "control/states/statestandby.h"
#include "control/states/statetoolbarshown.h"
#include "core/tmq7logging.h"
#include "core/workinflight.h"
#include "model/basemanagementeventsqt.h"
#include "model/voteeventsqt.h"
#include "sessionfiles/votetimer.h"

#include "control/isendkeys.h"
#include "control/states/entryactionstate.h"

#include <QAction>
#include <QPointer>
#include <QSignalTransition>
#include <QTimer>

#include <type_traits>

namespace {

// The Quit command's way to the final state, whatever asked for it (the
// command, the main window's close, a quit signal, the session manager's
// end): while work is in flight it waits, and the Quit is taken once the
// last work has ended, so no work is cut by the end of the event loops.
class QuitAfterWork : public QSignalTransition
{
public:
    explicit QuitAfterWork(QAction *quit) : QSignalTransition(quit, &QAction::triggered)
    {
        QObject::connect(&tallomir::WorkInFlight::instance(), &tallomir::WorkInFlight::idle, this, [this, quit] {
            if (!waiting)
                return;
            waiting = false;
            TMQ7_DEBUG() << "Quit: the work in flight has ended";
            QTimer::singleShot(0, quit, &QAction::trigger);
        });
    }

protected:
    bool eventTest(QEvent *event) override
    {
        if (!QSignalTransition::eventTest(event))
            return false;
        if (tallomir::WorkInFlight::isIdle())
            return true;
        if (!waiting)
            TMQ7_DEBUG() << "Quit: waiting for the work in flight:" << tallomir::WorkInFlight::running();
        waiting = true;
        return false;
    }

private:
    bool waiting = false;
};

} // namespace

MissingPartExit::MissingPartExit(QState *state, const QString &part) : QObject(state)
{
    connect(state, &QState::entered, this, [this, part] {
        writeErrorLog(QtWarningMsg,
                      QStringLiteral("StateMachine: %1 is not in this version; leaving its state").arg(part));
        // After the entry has finished, so the machine takes the way back as a new event.
        QTimer::singleShot(0, this, &MissingPartExit::leave);
    });
}

StateMachine::StateMachine(const StateMachineParts &parts, QObject *parent) : QObject(parent), p(parts)
{
    if (p.toolbar && p.usbEvents && p.actions) {
        markUnavailableCommands();
        createStates();
        createTransitions();
        connectActions();
        built = true;
        stateMachine.start();
    }
    if (p.mainWindow && p.mainWindow->events())
        connect(p.mainWindow->events(), &MainWindowEvents::clearChartRequest, this, &StateMachine::clearChartSlot);
}

StateMachine::~StateMachine()
{
    // Prepared transitions not added to a state have no parent.
    for (QAbstractTransition *t : qAsConst(keptTransitions)) {
        if (!t->parent())
            delete t;
    }
}

QAction *StateMachine::key(int n) const
{
    return p.actions ? p.actions->action(n) : nullptr;
}

template <typename Sender, typename Signal>
void StateMachine::addOn(QState *source, Sender *sender, Signal signal, QAbstractState *target)
{
    if (source && sender)
        source->addTransition(sender, signal, target);
}

// A key whose command opens a window or sends a key: a targetless transition
// of the root state, so that the states' own transitions on it go first.
void StateMachine::addRelay(int keyNumber, std::function<void()> command, Relay when)
{
    QAction *action = key(keyNumber);
    if (!action)
        return;
    auto *relay = new QSignalTransition(action, &QAction::triggered);
    rootState->addTransition(relay);
    keptTransitions.append(relay);
    if (!command)
        return;
    if (when == Relay::AtOnce) {
        connect(relay, &QAbstractTransition::triggered, this, std::move(command));
        return;
    }
    connect(relay, &QAbstractTransition::triggered, this, [this, keyNumber, command = std::move(command)] {
        const AskedIn asked{shownWindowState(), windowEntries};
        QMetaObject::invokeMethod(
            this, [this, keyNumber, command, asked] { runAsked(keyNumber, command, asked); }, Qt::QueuedConnection);
    });
}

QAbstractState *StateMachine::shownWindowState() const
{
    const auto states = windowRegion->findChildren<QAbstractState *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAbstractState *state : states) {
        if (state->active())
            return state;
    }
    return nullptr;
}

void StateMachine::runAsked(int keyNumber, const std::function<void()> &command, const AskedIn &asked)
{
    QString refusal;
    if (!stateMachine.isRunning())
        refusal = QStringLiteral("the machine has finished");
    else if (!asked.state || asked.entries != windowEntries || !asked.state->active())
        refusal = QStringLiteral("the window it was asked in is gone");
    else if (commandsRunning.contains(asked.state))
        refusal = QStringLiteral("another command of its window runs");
    if (!refusal.isEmpty()) {
        writeErrorLog(QtWarningMsg, QStringLiteral("StateMachine: command %1 dropped: %2").arg(keyNumber).arg(refusal));
        return;
    }
    // The command's window runs a loop of its own; the machine may be gone
    // by the time it returns.
    const QPointer<StateMachine> self(this);
    commandsRunning.insert(asked.state);
    command();
    if (self)
        commandsRunning.remove(asked.state);
}

// The commands whose part is still a null placeholder stay disabled; the part,
// once given, enables them through the code that is already there.
void StateMachine::markUnavailableCommands()
{
    auto mainAction = [this](int n) -> QAction * { return p.mainWindow ? p.mainWindow->getAction(n) : nullptr; };
    auto unavailableWhen = [](bool missing, std::initializer_list<QAction *> actions) {
        if (!missing)
            return;
        for (QAction *a : actions)
            tallomir::keepUnavailable(a);
    };
    unavailableWhen(!p.rollCall, {key(RollCall)});
    unavailableWhen(!p.charts, {key(ShowHideChart), key(HorizontalBars)});
    unavailableWhen(!p.loanClicker, {key(LoanClicker)});
    unavailableWhen(!p.sppProgress, {key(SppStartStop), mainAction(3)});
    unavailableWhen(!p.updaterGui && !p.makeUpdaterState, {mainAction(1)});
    unavailableWhen(!p.gradebookWindow, {mainAction(2), key(GradebookImportRoster), key(GradebookSessionSummary),
                                         key(GradebookSessionScoring)});
    unavailableWhen(!p.openReports, {key(GradebookReports)});
    unavailableWhen(!p.openExportSessionData, {key(GradebookExport)});
    unavailableWhen(!p.openUploadSessionData, {key(GradebookUploadScores)});
    unavailableWhen(!p.openSynchronize, {key(GradebookSync)});
    unavailableWhen(!p.openSyncRoster, {key(GradebookSyncRoster)});
    unavailableWhen(!p.openSyncScores, {key(GradebookSyncScores)});
    unavailableWhen(!p.openStudents, {key(GradebookStudents)});
}

void StateMachine::leaveWhenMissing(QState *state, bool missing, QAbstractState *back, const QString &part)
{
    if (!missing || !state || !back)
        return;
    auto *exit = new MissingPartExit(state, part);
    state->addTransition(exit, &MissingPartExit::leave, back);
}

void StateMachine::createStates()
{
    rootState = new QState(QState::ParallelStates);

    remoteKeyRegion = new QState(rootState);
    eKeyAddSeconds = new StateEKeyAddSecondsToTimer(p.usbEvents, key(IncreaseTimer), remoteKeyRegion);
    eKeySelectAnswer = new StateEKeySelectAnswer(p.usbEvents, key(SelectNextAnswer), remoteKeyRegion);
    remoteKeyRegion->setInitialState(eKeyAddSeconds);

    chartRegion = new QState(rootState);
    chartHiddenState = new EntryActionState(chartRegion);
    chartShownState =
        new StateChartShown(p.charts, p.stack, p.actions, p.controller, p.toolbar, p.sppProgress, chartRegion);
    chartRegion->setInitialState(chartHiddenState);

    baseRegion = new EntryActionState(rootState);
    searchingBaseState = new StateSearchingBase(p.toolbar, baseRegion);
    baseFoundState = new EntryActionState(baseRegion);
    connectingBaseState = new StateConnectingBase(p.toolbar, baseFoundState);
    baseConnectedState = new EntryActionState(baseFoundState);
    standbyState = new StateStandby(p.toolbar, baseConnectedState);
    readyState = new EntryActionState(baseConnectedState);
    checkingBaseState = new StateCheckingBase(p.controller, p.toolbar, p.settingsWidget, p.settings, p.loanClicker,
                                              p.mainWindow, baseConnectedState);
    listenBaseState = new StateListenBase(p.controller, p.toolbar, p.settingsWidget, p.settings, p.loanClicker,
                                          p.mainWindow, baseConnectedState);
    someFreqState = new StateSomeFreq(p.controller, p.settings, p.toolbar, p.actions, baseConnectedState);
    frequenciesOccupiedState = new EntryActionState(someFreqState);
    frequenciesFreeState = new EntryActionState(someFreqState);
    afterPollState = new EntryActionState(someFreqState);
    someFreqState->setInitialState(afterPollState);
    rollCallState = new StateRollCall(p.rollCall, p.controller, p.stack, p.toolbar, baseConnectedState);
    frequencyAlertState = new StateFrequencyAlert(p.controller, p.settings, p.freqAlert, p.toolbar, baseConnectedState);
    pollingVotesState = new StatePollingVotes(p.controller, p.lcdScreenMessage, p.toolbar, p.screenshot,
                                              chartShownState, p.voteTimer, p.actions, p.driverSettings, p.sppProgress,
                                              p.freqAlert, p.questionViewer, baseConnectedState);
    pollingStoppedState =
        new StatePollingStopped(p.controller, p.lcdScreenMessage, p.toolbar, p.settings, p.screenshot, chartShownState,
                                p.process, p.voteTimer, p.questionViewer, baseConnectedState);
    pollingVotesState->setPollingStoppedState(pollingStoppedState);
    baseConnectedState->setInitialState(standbyState);
    baseFoundState->setInitialState(connectingBaseState);
    baseRegion->setInitialState(searchingBaseState);

    windowRegion = new QState(rootState);
    languageShownState = new EntryActionState(windowRegion);
    mainWinShownState = new StateMainWinShown(p.mainWindow, p.controller, p.toolbar, p.sppProgress, windowRegion);
    registrationShownState = new EntryActionState(windowRegion);
    updaterState = p.makeUpdaterState ? p.makeUpdaterState(windowRegion) : new EntryActionState(windowRegion);
    toolBarShownState =
        new StateToolBarShown(p.settings, p.controller, p.stack, p.process, p.exporter, p.screenshot, chartShownState,
                              p.loanClicker, p.mainWindow, p.toolbar, p.settingsWidget, windowRegion);
    toolBarShownState->setPollingStoppedState(pollingStoppedState);
    if (p.makeWarningState) {
        multipleClickersWarningShownState = p.makeWarningState(windowRegion);
    } else {
        multipleClickersWarningShownState = new StateMultipleClickersWarningShown(
            p.settings, p.controller, p.stack, p.process, p.exporter, p.screenshot, chartShownState, p.loanClicker,
            p.mainWindow, p.multipleClickersWarning, p.toolbar, p.settingsWidget, windowRegion);
    }
    gradebookWinShownState = new StateGradebookWinShown(p.mainWindow, p.gradebookWindow, windowRegion);
    windowRegion->setInitialState(languageShownState);
    for (QAbstractState *state : windowRegion->findChildren<QAbstractState *>(QString(), Qt::FindDirectChildrenOnly))
        connect(state, &QAbstractState::entered, this, [this] { ++windowEntries; });

    toolbarSizeRegion = new QState(rootState);
    toolbarNormalState = new EntryActionState(toolbarSizeRegion);
    toolbarMinimizedState = new EntryActionState(toolbarSizeRegion);
    toolbarSizeRegion->setInitialState(toolbarNormalState);

    finalState = new StateFinal(p.controller, p.toolbar, p.rollCall);
    finalState->setApplicationStopHook(p.applicationStopHook);

    assignEntryActions();

    stateMachine.addState(rootState);
    stateMachine.addState(finalState);
    stateMachine.setInitialState(rootState);
    connect(&stateMachine, &QStateMachine::started, this, &StateMachine::machinestarted, Qt::QueuedConnection);
}

// What each state sets on entry, before its own entry work, in this order.
// Values are taken now, as they are when the machine is built; a QObject
// target that is gone by then is left out.
void StateMachine::assignEntryActions()
{
    auto set = [](EntryActionState *state, auto *target, auto setter, auto value) {
        using Target = std::remove_pointer_t<decltype(target)>;
        if (!state || !target)
            return;
        if constexpr (std::is_base_of_v<QObject, Target>) {
            state->addEntryAction([guarded = QPointer<Target>(target), setter, value] {
                if (guarded)
                    (guarded.data()->*setter)(value);
            });
        } else {
            state->addEntryAction([target, setter, value] { (target->*setter)(value); });
        }
    };
    QAction *k0 = key(StartStop);
    QAction *k2 = key(ShowHideChart);
    QAction *k4 = key(LoanClicker);
    QAction *k10 = key(SelectNextAnswer);
    QAction *k11 = key(CourseSettings);
    QAction *k17 = key(CloseToolbar);
    IPollingToolbarView *toolbar = p.toolbar;
    ISettingsWindowView *settingsWindow = p.settingsWidget;
    IMainWindowView *mainWindow = p.mainWindow;
    IMultipleClickersWarningView *warning = p.multipleClickersWarning;
    Controller *controller = p.controller;
    // The action list's texts are read when a state is entered, not copied
    // here: the list sets them again when the language changes.
    const IActionList &texts = *p.actions;
    auto setText = [](EntryActionState *state, auto *target, auto setter, const QString *text) {
        using Target = std::remove_pointer_t<decltype(target)>;
        if (!state || !target)
            return;
        if constexpr (std::is_base_of_v<QObject, Target>) {
            state->addEntryAction([guarded = QPointer<Target>(target), setter, text] {
                if (guarded)
                    (guarded.data()->*setter)(*text);
            });
        } else {
            state->addEntryAction([target, setter, text] { (target->*setter)(*text); });
        }
    };
    using Toolbar = IPollingToolbarView;
    using Settings = ISettingsWindowView;
    using Main = IMainWindowView;
    using Warning = IMultipleClickersWarningView;
    using EKey = StateEKeyAddSecondsToTimer;

    set(chartHiddenState, k10, &QAction::setEnabled, false);
    set(chartHiddenState, eKeyAddSeconds, &EKey::setOnPollingVotesStoppedTransition, false);
    setText(chartHiddenState, k2, &QAction::setText, &texts.showHideTextChartHidden);
    setText(chartHiddenState, toolbar, &Toolbar::setShowHideChartsToolTip, &texts.showHideToolTipChartHidden);

    set(chartShownState, k10, &QAction::setEnabled, true);
    set(chartShownState, eKeyAddSeconds, &EKey::setOnPollingVotesStoppedTransition, true);
    setText(chartShownState, k2, &QAction::setText, &texts.showHideTextChartShown);
    setText(chartShownState, toolbar, &Toolbar::setShowHideChartsToolTip, &texts.showHideToolTipChartShown);

    set(searchingBaseState, k0, &QAction::setEnabled, false);
    set(searchingBaseState, settingsWindow, &Settings::setScanStatus, 0u);
    set(searchingBaseState, mainWindow, &Main::setScanStatus, 0u);

    set(connectingBaseState, mainWindow, &Main::setScanStatus, 1u);

    set(standbyState, controller, &Controller::setPolling, false);

    set(readyState, settingsWindow, &Settings::setScanStatus, 1u);
    set(readyState, mainWindow, &Main::setScanStatus, 3u);
    set(readyState, toolbar, &Toolbar::setPolling, false);
    set(readyState, controller, &Controller::setPolling, false);

    set(listenBaseState, settingsWindow, &Settings::setScanStatus, 2u);
    set(listenBaseState, k11, &QAction::setEnabled, false);
    set(listenBaseState, mainWindow, &Main::setScanStatus, 2u);
    set(listenBaseState, k0, &QAction::setEnabled, false);
    set(listenBaseState, k17, &QAction::setEnabled, false);
    set(listenBaseState, k4, &QAction::setEnabled, false);
    set(listenBaseState, controller, &Controller::setPolling, false);

    set(frequenciesOccupiedState, settingsWindow, &Settings::setScanStatus, 4u);
    set(frequenciesOccupiedState, mainWindow, &Main::setScanStatus, 5u);
    set(frequenciesFreeState, settingsWindow, &Settings::setScanStatus, 3u);
    set(frequenciesFreeState, mainWindow, &Main::setScanStatus, 4u);
    set(afterPollState, settingsWindow, &Settings::setScanStatus, 5u);
    set(afterPollState, mainWindow, &Main::setScanStatus, 6u);

    set(someFreqState, k0, &QAction::setEnabled, true);
    set(someFreqState, k0, &QAction::setChecked, false);
    set(someFreqState, k17, &QAction::setEnabled, true);
    set(someFreqState, k11, &QAction::setEnabled, true);
    set(someFreqState, k4, &QAction::setEnabled, true);
    set(someFreqState, mainWindow, &Main::setSettingsEnabled, true);
    set(someFreqState, controller, &Controller::setPolling, false);
    setText(someFreqState, k0, &QAction::setText, &texts.startStopTextIdle);
    setText(someFreqState, toolbar, &Toolbar::setVoteTriggerToolTip, &texts.startStopToolTipIdle);

    set(rollCallState, k2, &QAction::setEnabled, false);

    set(pollingVotesState, k0, &QAction::setChecked, true);
    set(pollingVotesState, k11, &QAction::setEnabled, false);
    set(pollingVotesState, k4, &QAction::setEnabled, false);
    set(pollingVotesState, mainWindow, &Main::setSettingsEnabled, false);
    set(pollingVotesState, controller, &Controller::setPolling, true);
    set(pollingVotesState, eKeyAddSeconds, &EKey::setOnChartShownTransition, false);
    setText(pollingVotesState, k0, &QAction::setText, &texts.startStopTextPolling);
    setText(pollingVotesState, toolbar, &Toolbar::setVoteTriggerToolTip, &texts.startStopToolTipPolling);
    set(pollingVotesState, warning, &Warning::setStartPolling, true);

    set(pollingStoppedState, k0, &QAction::setEnabled, false);
    set(pollingStoppedState, k11, &QAction::setEnabled, false);
    set(pollingStoppedState, k4, &QAction::setEnabled, false);
    set(pollingStoppedState, mainWindow, &Main::setSettingsEnabled, false);
    set(pollingStoppedState, controller, &Controller::setPolling, true);
    set(pollingStoppedState, k17, &QAction::setEnabled, false);
    set(pollingStoppedState, eKeyAddSeconds, &EKey::setOnChartShownTransition, true);

    set(baseRegion, eKeyAddSeconds, &EKey::setOnChartShownTransition, true);

    set(languageShownState, p.selectLanguage, &IWindowView::setVisible, true);

    set(mainWinShownState, toolbar, &Toolbar::setDisplayWin, false);
    set(mainWinShownState, mainWindow, &Main::setVisible, true);
    set(mainWinShownState, settingsWindow, &Settings::setMode, 0u);
    set(mainWinShownState, listenBaseState, &StateListenBase::setMode, 0u);
    set(mainWinShownState, standbyState, &StateStandby::setMode, 0u);
    set(mainWinShownState, p.updaterGui, &IWindowView::setVisible, false);
    set(mainWinShownState, controller, &Controller::setSession, false);
    set(mainWinShownState, warning, &Warning::setShowInitiator, 1u);

    set(registrationShownState, p.instructorRegistration, &IWindowView::setVisible, true);
    set(updaterState, p.updaterGui, &IWindowView::setVisible, true);

    set(toolBarShownState, settingsWindow, &Settings::setMode, 1u);
    set(toolBarShownState, listenBaseState, &StateListenBase::setMode, 1u);
    set(toolBarShownState, standbyState, &StateStandby::setMode, 1u);
    set(toolBarShownState, p.updaterGui, &IWindowView::setVisible, false);
    set(toolBarShownState, controller, &Controller::setSession, true);
    set(toolBarShownState, k2, &QAction::setEnabled, true);
    set(toolBarShownState, warning, &Warning::setShowInitiator, 0u);
    set(toolBarShownState, warning, &Warning::setStartPolling, false);

    set(multipleClickersWarningShownState, toolbar, &Toolbar::setDisplayWin, false);
    set(multipleClickersWarningShownState, mainWindow, &Main::setVisible, false);
    set(multipleClickersWarningShownState, p.updaterGui, &IWindowView::setVisible, false);

    set(gradebookWinShownState, p.gradebookWindow, &IGradebookWindowView::setVisible, true);
    set(gradebookWinShownState, p.updaterGui, &IWindowView::setVisible, false);
    set(gradebookWinShownState, warning, &Warning::setShowInitiator, 2u);

    set(toolbarNormalState, toolbar, &Toolbar::setMinimized, false);
    set(toolbarMinimizedState, toolbar, &Toolbar::setMinimized, true);
}

void StateMachine::createTransitions()
{
    MainWindowEvents *mainEvents = p.mainWindow ? p.mainWindow->events() : nullptr;
    auto mainAction = [this](int n) -> QAction * { return p.mainWindow ? p.mainWindow->getAction(n) : nullptr; };
    auto eventsOf = [](IWindowView *window) { return window ? window->events() : nullptr; };
    MultipleClickersWarningEvents *warningEvents =
        p.multipleClickersWarning ? p.multipleClickersWarning->warningEvents() : nullptr;
    auto command = [](auto *part, auto call) -> std::function<void()> {
        if (!part)
            return {};
        return [part, call] { (part->*call)(); };
    };
    ISettingsWindowView *settingsWindow = p.settingsWidget;
    ILoanDialogView *loans = p.loanClicker;
    IGradebookWindowView *gradebook = p.gradebookWindow;
    ISendKeys *keys = p.sendKeys;
    VoteTimer *timer = p.voteTimer;

    if (QAction *quit = key(Quit)) {
        auto *quitting = new QuitAfterWork(quit);
        quitting->setTargetState(finalState);
        rootState->addTransition(quitting);
    }
    addRelay(CourseSettings, command(settingsWindow, static_cast<void (ISettingsWindowView::*)()>(
                                                         &ISettingsWindowView::displaySettingsWindow)));
    addRelay(LoanClicker, command(loans, &ILoanDialogView::displayLoanClicker));
    // A gradebook closed while one of these runs is hidden at once and the
    // machine takes its way back to the main window meanwhile.
    const Relay later = Relay::AfterStateChange;
    addRelay(GradebookReports, p.openReports, later);
    addRelay(GradebookExport, p.openExportSessionData, later);
    addRelay(GradebookUploadScores, p.openUploadSessionData, later);
    addRelay(GradebookSync, p.openSynchronize, later);
    addRelay(GradebookSyncRoster, p.openSyncRoster, later);
    addRelay(GradebookImportRoster, command(gradebook, &IGradebookWindowView::importRoster), later);
    addRelay(GradebookStudents, p.openStudents, later);
    addRelay(GradebookSyncScores, p.openSyncScores, later);
    addRelay(LeftArrow, command(keys, &ISendKeys::sendPageUp));
    addRelay(RightArrow, command(keys, &ISendKeys::sendPageDown));
    addRelay(IncreaseTimer, command(timer, static_cast<void (VoteTimer::*)()>(&VoteTimer::add)));
    addRelay(DecreaseTimer, command(timer, static_cast<void (VoteTimer::*)()>(&VoteTimer::sub)));

    eKeySelectAnswer->addTransition(pollingVotesState, &QState::entered, eKeyAddSeconds);
    eKeySelectAnswer->addTransition(chartHiddenState, &QState::entered, eKeyAddSeconds);

    chartHiddenState->addTransition(key(ShowHideChart), &QAction::triggered, chartShownState);
    chartShownState->addTransition(key(ShowHideChart), &QAction::triggered, chartHiddenState);
    chartShownState->addTransition(toolBarShownState, &StateToolBarShown::closeChartRequest, chartHiddenState);
    auto *selectNext = new QSignalTransition(key(SelectNextAnswer), &QAction::triggered);
    chartShownState->addTransition(selectNext);

    searchingBaseState->addTransition(p.controller, &Controller::oneBaseFound, baseFoundState);
    baseFoundState->addTransition(p.controller, &Controller::oneBaseDisconnected, searchingBaseState);
    connectingBaseState->addTransition(p.controller, &Controller::oneBaseConnected, baseConnectedState);
    standbyState->addTransition(standbyState, &StateStandby::autoTransition, frequenciesFreeState);
    standbyState->addTransition(standbyState, &StateStandby::normalTransition, readyState);
    addOn(readyState, mainAction(0), &QAction::triggered, checkingBaseState);
    readyState->addTransition(key(SppStartStop), &QAction::triggered, checkingBaseState);
    checkingBaseState->addTransition(p.controller, &Controller::checkBaseFirmwareAndNetworkPassed, listenBaseState);
    checkingBaseState->addTransition(p.controller, &Controller::oneBaseFirmwareNotSupported, readyState);
    checkingBaseState->addTransition(p.controller, &Controller::goServerConnectionErrorSessionCancelled, readyState);
    listenBaseState->addTransition(p.controller, &Controller::oneBaseFrequenciesFree, frequenciesFreeState);
    listenBaseState->addTransition(p.controller, &Controller::oneBaseFrequenciesOccupied, frequenciesOccupiedState);
    addOn(frequenciesOccupiedState, mainAction(0), &QAction::triggered, checkingBaseState);
    addOn(frequenciesOccupiedState, mainEvents, &MainWindowEvents::riskRefused, readyState);
    someFreqState->addTransition(key(StartStop), &QAction::triggered, frequencyAlertState);
    someFreqState->addTransition(key(RollCall), &QAction::triggered, rollCallState);
    someFreqState->addTransition(key(ScanFrequency), &QAction::triggered, listenBaseState);
    someFreqState->addTransition(key(CloseToolbar), &QAction::triggered, readyState);
    frequencyAlertState->addTransition(frequencyAlertState, &StateFrequencyAlert::transition, pollingVotesState);
    pollingVotesState->addTransition(pollingVotesState, &StatePollingVotes::on_receivedStopPolling,
                                     pollingStoppedState);
    addOn(pollingStoppedState, p.voteEvents, &VoteEventsQtSignals::voteStoppedSignal, afterPollState);
    addOn(rollCallState, p.voteEvents, &VoteEventsQtSignals::voteStoppedSignal, afterPollState);

    addOn(languageShownState, eventsOf(p.selectLanguage), &WindowClosedEvents::closed, mainWinShownState);
    addOn(mainWinShownState, mainAction(1), &QAction::triggered, updaterState);
    addOn(mainWinShownState, mainEvents, &MainWindowEvents::showInstructorRegistration, registrationShownState);
    addOn(mainWinShownState, mainAction(2), &QAction::triggered, multipleClickersWarningShownState);
    mainWinShownState->addTransition(frequenciesFreeState, &QState::entered, toolBarShownState);
    addOn(mainWinShownState, mainEvents, &MainWindowEvents::riskAccepted, toolBarShownState);
    addOn(registrationShownState, eventsOf(p.instructorRegistration), &WindowClosedEvents::closed, mainWinShownState);
    addOn(updaterState, p.cancelUpdateAction, &QAction::triggered, mainWinShownState);
    addOn(updaterState, p.updateAction, &QAction::triggered, mainWinShownState);
    toolBarShownState->addTransition(key(CloseToolbar), &QAction::triggered, multipleClickersWarningShownState);
    // A refused class session: back to the main window and to a ready base;
    // the other regions stay as they are.
    toolBarShownState->addTransition(p.controller, &Controller::createCourseSessionFailed, mainWinShownState);
    baseConnectedState->addTransition(p.controller, &Controller::createCourseSessionFailed, readyState);
    addOn(multipleClickersWarningShownState, warningEvents, &MultipleClickersWarningEvents::mainWinShown,
          mainWinShownState);
    addOn(multipleClickersWarningShownState, warningEvents, &MultipleClickersWarningEvents::openGradebook,
          gradebookWinShownState);
    addOn(multipleClickersWarningShownState, warningEvents, &MultipleClickersWarningEvents::closeGradebook,
          mainWinShownState);
    addOn(gradebookWinShownState, eventsOf(gradebook), &WindowClosedEvents::closed, multipleClickersWarningShownState);
    toolbarNormalState->addTransition(key(MinimizeApplication), &QAction::triggered, toolbarMinimizedState);
    toolbarMinimizedState->addTransition(key(MinimizeApplication), &QAction::triggered, toolbarNormalState);

    // States whose window is a null placeholder go back to where they were entered from.
    leaveWhenMissing(rollCallState, !p.rollCall, afterPollState, QStringLiteral("the roll-call window"));
    leaveWhenMissing(chartShownState, !p.charts, chartHiddenState, QStringLiteral("the results chart window"));
    leaveWhenMissing(gradebookWinShownState, !p.gradebookWindow, mainWinShownState,
                     QStringLiteral("the gradebook window"));
    leaveWhenMissing(updaterState, !p.updaterGui && !p.makeUpdaterState, mainWinShownState,
                     QStringLiteral("the updater window"));
    leaveWhenMissing(registrationShownState, !p.instructorRegistration, mainWinShownState,
                     QStringLiteral("the instructor registration window"));

    // Prepared for the instructor-key region, added and removed by its state.
    auto *onStopped = new QSignalTransition(pollingStoppedState, &QState::entered);
    onStopped->setTargetState(eKeySelectAnswer);
    auto *onChartShown = new QSignalTransition(chartShownState, &QState::entered);
    onChartShown->setTargetState(eKeySelectAnswer);
    keptTransitions << onStopped << onChartShown;
    eKeyAddSeconds->setTransitions(onStopped, onChartShown);
}

void StateMachine::connectActions()
{
    MainWindowEvents *mainEvents = p.mainWindow ? p.mainWindow->events() : nullptr;
    if (mainEvents && p.settingsWidget) {
        ISettingsWindowView *settingsWindow = p.settingsWidget;
        connect(mainEvents, &MainWindowEvents::riskRefused, this,
                [settingsWindow] { settingsWindow->displaySettingsWindow(); });
    }
    if (p.mainWindow && key(About)) {
        IMainWindowView *mainWindow = p.mainWindow;
        connect(key(About), &QAction::triggered, this, [mainWindow] { mainWindow->aboutApplication(); });
    }
    if (p.quitApplication)
        connect(&stateMachine, &QStateMachine::finished, this, p.quitApplication);
    // The final state deletes the roll-call window; the roll-call state must not touch it afterwards.
    connect(finalState, &QState::entered, this, [this]() { rollCallState->forgetWindow(); });
}

void StateMachine::machinestarted()
{
    TMQ7_DEBUG() << "Machine started!";
}

void StateMachine::clearChartSlot()
{
    if (!chartShownState)
        return;
    chartShownState->clearCharts();
    chartShownState->resetCharts();
}
