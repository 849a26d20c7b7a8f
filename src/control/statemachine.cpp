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
#include "model/basemanagementeventsqt.h"
#include "model/voteeventsqt.h"
#include "sessionfiles/votetimer.h"

#include <QAction>
#include <QCoreApplication>
#include <QSignalTransition>
#include <QTimer>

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
    if (p.mainWindow && p.mainWindow->object())
        connect(p.mainWindow->object(), SIGNAL(clearChartRequest()), this, SLOT(clearChartSlot()));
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

void StateMachine::assign(QState *state, QObject *object, const char *name, const QVariant &value)
{
    if (state && object)
        state->assignProperty(object, name, value);
}

void StateMachine::addOn(QState *source, QObject *sender, const char *signal, QAbstractState *target)
{
    if (source && sender)
        source->addTransition(sender, signal, target);
}

void StateMachine::addRelay(int keyNumber, QObject *receiver, const char *slot)
{
    QAction *action = key(keyNumber);
    if (!action)
        return;
    auto *relay = new QSignalTransition(action, SIGNAL(triggered(bool)));
    rootState->addTransition(relay);
    keptTransitions.append(relay);
    if (receiver)
        connect(relay, SIGNAL(triggered()), receiver, slot);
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
    unavailableWhen(!p.reports, {key(GradebookReports)});
    unavailableWhen(!p.exportSessionData, {key(GradebookExport)});
    unavailableWhen(!p.uploadSessionData, {key(GradebookUploadScores)});
    unavailableWhen(!p.synchronize, {key(GradebookSync)});
    unavailableWhen(!p.syncLms, {key(GradebookSyncRoster), key(GradebookSyncScores)});
    unavailableWhen(!p.unregisteredRemotes, {key(GradebookStudents)});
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
    QObject *toolbarObject = p.toolbar->object();
    QObject *voteControl = p.toolbar->voteControlObject();
    QObject *settingsWindow = p.settingsWidget ? p.settingsWidget->object() : nullptr;
    QObject *mainWindow = p.mainWindow ? p.mainWindow->object() : nullptr;
    QObject *warning = p.multipleClickersWarning;

    rootState = new QState(QState::ParallelStates);

    remoteKeyRegion = new QState(rootState);
    eKeyAddSeconds = new StateEKeyAddSecondsToTimer(p.usbEvents, key(IncreaseTimer), remoteKeyRegion);
    eKeySelectAnswer = new StateEKeySelectAnswer(p.usbEvents, key(SelectNextAnswer), remoteKeyRegion);
    remoteKeyRegion->setInitialState(eKeyAddSeconds);

    chartRegion = new QState(rootState);
    chartHiddenState = new QState(chartRegion);
    chartShownState =
        new StateChartShown(p.charts, p.stack, p.actions, p.controller, p.toolbar, p.sppProgress, chartRegion);
    chartRegion->setInitialState(chartHiddenState);

    baseRegion = new QState(rootState);
    searchingBaseState = new StateSearchingBase(p.toolbar, baseRegion);
    baseFoundState = new QState(baseRegion);
    connectingBaseState = new StateConnectingBase(p.toolbar, baseFoundState);
    baseConnectedState = new QState(baseFoundState);
    standbyState = new StateStandby(p.toolbar, baseConnectedState);
    readyState = new QState(baseConnectedState);
    checkingBaseState = new StateCheckingBase(p.controller, p.toolbar, p.settingsWidget, p.settings, p.loanClicker,
                                              p.mainWindow, baseConnectedState);
    listenBaseState = new StateListenBase(p.controller, p.toolbar, p.settingsWidget, p.settings, p.loanClicker,
                                          p.mainWindow, baseConnectedState);
    someFreqState = new StateSomeFreq(p.controller, p.settings, p.toolbar, p.actions, baseConnectedState);
    frequenciesOccupiedState = new QState(someFreqState);
    frequenciesFreeState = new QState(someFreqState);
    afterPollState = new QState(someFreqState);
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
    languageShownState = new QState(windowRegion);
    mainWinShownState = new StateMainWinShown(p.mainWindow, p.controller, p.toolbar, p.sppProgress, windowRegion);
    registrationShownState = new QState(windowRegion);
    updaterState = p.makeUpdaterState ? p.makeUpdaterState(windowRegion) : new QState(windowRegion);
    toolBarShownState =
        new StateToolBarShown(p.settings, p.controller, p.stack, p.process, p.exporter, p.screenshot, chartShownState,
                              p.loanClicker, p.mainWindow, p.toolbar, p.settingsWidget, windowRegion);
    toolBarShownState->setPollingStoppedState(pollingStoppedState);
    if (p.makeWarningState) {
        multipleClickersWarningShownState = p.makeWarningState(windowRegion);
    } else {
        multipleClickersWarningShownState = new StateMultipleClickersWarningShown(
            p.settings, p.controller, p.stack, p.process, p.exporter, p.screenshot, chartShownState, p.loanClicker,
            p.mainWindow, warning, p.toolbar, p.settingsWidget, windowRegion);
    }
    gradebookWinShownState = new StateGradebookWinShown(p.mainWindow, p.gradebookWindow, windowRegion);
    windowRegion->setInitialState(languageShownState);

    toolbarSizeRegion = new QState(rootState);
    toolbarNormalState = new QState(toolbarSizeRegion);
    toolbarMinimizedState = new QState(toolbarSizeRegion);
    toolbarSizeRegion->setInitialState(toolbarNormalState);

    finalState = new StateFinal(p.controller, p.toolbar, p.rollCall);
    finalState->setApplicationStopHook(p.applicationStopHook);

    // Assigned properties, each state's in order.
    QAction *k0 = key(StartStop);
    QAction *k2 = key(ShowHideChart);
    QAction *k4 = key(LoanClicker);
    QAction *k10 = key(SelectNextAnswer);
    QAction *k11 = key(CourseSettings);
    QAction *k17 = key(CloseToolbar);
    QObject *controller = p.controller;

    assign(chartHiddenState, k10, "enabled", false);
    assign(chartHiddenState, eKeyAddSeconds, "transitionOnPollingVotesStoppedAdded", false);
    assign(chartHiddenState, k2, "text", p.actions->showHideTextChartHidden);
    assign(chartHiddenState, voteControl, "toolTipShowHideCharts", p.actions->showHideToolTipChartHidden);

    assign(chartShownState, k10, "enabled", true);
    assign(chartShownState, eKeyAddSeconds, "transitionOnPollingVotesStoppedAdded", true);
    assign(chartShownState, k2, "text", p.actions->showHideTextChartShown);
    assign(chartShownState, voteControl, "toolTipShowHideCharts", p.actions->showHideToolTipChartShown);

    assign(searchingBaseState, k0, "enabled", false);
    assign(searchingBaseState, settingsWindow, "scanStatus", 0u);
    assign(searchingBaseState, mainWindow, "scanStatus", 0u);

    assign(connectingBaseState, mainWindow, "scanStatus", 1u);

    assign(standbyState, controller, "polling", false);

    assign(readyState, settingsWindow, "scanStatus", 1u);
    assign(readyState, mainWindow, "scanStatus", 3u);
    assign(readyState, toolbarObject, "polling", false);
    assign(readyState, controller, "polling", false);

    assign(listenBaseState, settingsWindow, "scanStatus", 2u);
    assign(listenBaseState, k11, "enabled", false);
    assign(listenBaseState, mainWindow, "scanStatus", 2u);
    assign(listenBaseState, k0, "enabled", false);
    assign(listenBaseState, k17, "enabled", false);
    assign(listenBaseState, k11, "enabled", false);
    assign(listenBaseState, k4, "enabled", false);
    assign(listenBaseState, controller, "polling", false);

    assign(frequenciesOccupiedState, settingsWindow, "scanStatus", 4u);
    assign(frequenciesOccupiedState, mainWindow, "scanStatus", 5u);
    assign(frequenciesFreeState, settingsWindow, "scanStatus", 3u);
    assign(frequenciesFreeState, mainWindow, "scanStatus", 4u);
    assign(afterPollState, settingsWindow, "scanStatus", 5u);
    assign(afterPollState, mainWindow, "scanStatus", 6u);

    assign(someFreqState, k0, "enabled", true);
    assign(someFreqState, k0, "checked", false);
    assign(someFreqState, k17, "enabled", true);
    assign(someFreqState, k11, "enabled", true);
    assign(someFreqState, k4, "enabled", true);
    assign(someFreqState, mainWindow, "settingsEnabled", true);
    assign(someFreqState, controller, "polling", false);
    assign(someFreqState, k0, "text", p.actions->startStopTextIdle);
    assign(someFreqState, voteControl, "toolTipVoteTrigger", p.actions->startStopToolTipIdle);

    assign(rollCallState, k2, "enabled", false);

    assign(pollingVotesState, k0, "checked", true);
    assign(pollingVotesState, k11, "enabled", false);
    assign(pollingVotesState, k4, "enabled", false);
    assign(pollingVotesState, mainWindow, "settingsEnabled", false);
    assign(pollingVotesState, controller, "polling", true);
    assign(pollingVotesState, eKeyAddSeconds, "transitionOnChartShownAdded", false);
    assign(pollingVotesState, k0, "text", p.actions->startStopTextPolling);
    assign(pollingVotesState, voteControl, "toolTipVoteTrigger", p.actions->startStopToolTipPolling);
    assign(pollingVotesState, warning, "startPolling", true);

    assign(pollingStoppedState, k0, "enabled", false);
    assign(pollingStoppedState, k11, "enabled", false);
    assign(pollingStoppedState, k4, "enabled", false);
    assign(pollingStoppedState, mainWindow, "settingsEnabled", false);
    assign(pollingStoppedState, controller, "polling", true);
    assign(pollingStoppedState, k17, "enabled", false);
    assign(pollingStoppedState, eKeyAddSeconds, "transitionOnChartShownAdded", true);

    assign(baseRegion, eKeyAddSeconds, "transitionOnChartShownAdded", true);

    assign(languageShownState, p.selectLanguage, "visible", true);

    assign(mainWinShownState, toolbarObject, "displayWin", false);
    assign(mainWinShownState, mainWindow, "visible", true);
    assign(mainWinShownState, settingsWindow, "mode", 0u);
    assign(mainWinShownState, listenBaseState, "mode", 0u);
    assign(mainWinShownState, standbyState, "mode", 0u);
    assign(mainWinShownState, p.updaterGui, "visible", false);
    assign(mainWinShownState, controller, "session", false);
    assign(mainWinShownState, warning, "showInitiator", 1u);

    assign(registrationShownState, p.instructorRegistration, "visible", true);
    assign(updaterState, p.updaterGui, "visible", true);

    assign(toolBarShownState, settingsWindow, "mode", 1u);
    assign(toolBarShownState, listenBaseState, "mode", 1u);
    assign(toolBarShownState, standbyState, "mode", 1u);
    assign(toolBarShownState, p.updaterGui, "visible", false);
    assign(toolBarShownState, controller, "session", true);
    assign(toolBarShownState, k2, "enabled", true);
    assign(toolBarShownState, warning, "showInitiator", 0u);
    assign(toolBarShownState, warning, "startPolling", false);

    assign(multipleClickersWarningShownState, toolbarObject, "displayWin", false);
    assign(multipleClickersWarningShownState, mainWindow, "visible", false);
    assign(multipleClickersWarningShownState, p.updaterGui, "visible", false);

    assign(gradebookWinShownState, p.gradebookWindow, "visible", true);
    assign(gradebookWinShownState, p.updaterGui, "visible", false);
    assign(gradebookWinShownState, warning, "showInitiator", 2u);

    assign(toolbarNormalState, toolbarObject, "minimized", false);
    assign(toolbarMinimizedState, toolbarObject, "minimized", true);

    stateMachine.addState(rootState);
    stateMachine.addState(finalState);
    stateMachine.setInitialState(rootState);
    connect(&stateMachine, &QStateMachine::started, this, &StateMachine::machinestarted, Qt::QueuedConnection);
}

void StateMachine::createTransitions()
{
    QObject *mainWindow = p.mainWindow ? p.mainWindow->object() : nullptr;
    auto mainAction = [this](int n) -> QAction * { return p.mainWindow ? p.mainWindow->getAction(n) : nullptr; };

    rootState->addTransition(key(Quit), &QAction::triggered, finalState);
    addRelay(CourseSettings, p.settingsWidget ? p.settingsWidget->object() : nullptr, SLOT(displaySettingsWindow()));
    addRelay(LoanClicker, p.loanClicker ? p.loanClicker->object() : nullptr, SLOT(displayLoanClicker()));
    addRelay(GradebookReports, p.reports, SLOT(displayReportsWindow()));
    addRelay(GradebookExport, p.exportSessionData, SLOT(displayExportSessionDataWindow()));
    addRelay(GradebookUploadScores, p.uploadSessionData, SLOT(displayUploadSessionDataWindow()));
    addRelay(GradebookSync, p.synchronize, SLOT(displaySynchronizeWindow()));
    addRelay(GradebookSyncRoster, p.syncLms, SLOT(displaySyncRosterWindow()));
    addRelay(GradebookImportRoster, p.gradebookWindow, SLOT(handleRosterImport_Action()));
    addRelay(GradebookStudents, p.unregisteredRemotes, SLOT(displayStudentsWindow()));
    addRelay(GradebookSyncScores, p.syncLms, SLOT(displaySyncScoresWindow()));
    addRelay(LeftArrow, p.sendKeys, SLOT(sendPageUp()));
    addRelay(RightArrow, p.sendKeys, SLOT(sendPageDown()));
    addRelay(IncreaseTimer, p.voteTimer, SLOT(add()));
    addRelay(DecreaseTimer, p.voteTimer, SLOT(sub()));

    eKeySelectAnswer->addTransition(pollingVotesState, &QState::entered, eKeyAddSeconds);
    eKeySelectAnswer->addTransition(chartHiddenState, &QState::entered, eKeyAddSeconds);

    chartHiddenState->addTransition(key(ShowHideChart), &QAction::triggered, chartShownState);
    chartShownState->addTransition(key(ShowHideChart), &QAction::triggered, chartHiddenState);
    chartShownState->addTransition(toolBarShownState, &StateToolBarShown::closeChartRequest, chartHiddenState);
    auto *selectNext = new QSignalTransition(key(SelectNextAnswer), SIGNAL(triggered(bool)));
    chartShownState->addTransition(selectNext);

    searchingBaseState->addTransition(p.controller, &Controller::oneBaseFound, baseFoundState);
    baseFoundState->addTransition(p.controller, &Controller::oneBaseDisconnected, searchingBaseState);
    connectingBaseState->addTransition(p.controller, &Controller::oneBaseConnected, baseConnectedState);
    standbyState->addTransition(standbyState, &StateStandby::autoTransition, frequenciesFreeState);
    standbyState->addTransition(standbyState, &StateStandby::normalTransition, readyState);
    addOn(readyState, mainAction(0), SIGNAL(triggered(bool)), checkingBaseState);
    readyState->addTransition(key(SppStartStop), &QAction::triggered, checkingBaseState);
    checkingBaseState->addTransition(p.controller, &Controller::checkBaseFirmwareAndNetworkPassed, listenBaseState);
    checkingBaseState->addTransition(p.controller, &Controller::oneBaseFirmwareNotSupported, readyState);
    checkingBaseState->addTransition(p.controller, &Controller::goServerConnectionErrorSessionCancelled, readyState);
    listenBaseState->addTransition(p.controller, &Controller::oneBaseFrequenciesFree, frequenciesFreeState);
    listenBaseState->addTransition(p.controller, &Controller::oneBaseFrequenciesOccupied, frequenciesOccupiedState);
    addOn(frequenciesOccupiedState, mainAction(0), SIGNAL(triggered(bool)), checkingBaseState);
    addOn(frequenciesOccupiedState, mainWindow, SIGNAL(riskRefused()), readyState);
    someFreqState->addTransition(key(StartStop), &QAction::triggered, frequencyAlertState);
    someFreqState->addTransition(key(RollCall), &QAction::triggered, rollCallState);
    someFreqState->addTransition(key(ScanFrequency), &QAction::triggered, listenBaseState);
    someFreqState->addTransition(key(CloseToolbar), &QAction::triggered, readyState);
    frequencyAlertState->addTransition(frequencyAlertState, &StateFrequencyAlert::transition, pollingVotesState);
    pollingVotesState->addTransition(pollingVotesState, &StatePollingVotes::on_receivedStopPolling,
                                     pollingStoppedState);
    addOn(pollingStoppedState, p.voteEvents, SIGNAL(voteStoppedSignal()), afterPollState);
    addOn(rollCallState, p.voteEvents, SIGNAL(voteStoppedSignal()), afterPollState);

    addOn(languageShownState, p.selectLanguage, SIGNAL(closed()), mainWinShownState);
    addOn(mainWinShownState, mainAction(1), SIGNAL(triggered(bool)), updaterState);
    addOn(mainWinShownState, mainWindow, SIGNAL(showInstructorRegistration()), registrationShownState);
    addOn(mainWinShownState, mainAction(2), SIGNAL(triggered(bool)), multipleClickersWarningShownState);
    mainWinShownState->addTransition(frequenciesFreeState, &QState::entered, toolBarShownState);
    addOn(mainWinShownState, mainWindow, SIGNAL(riskAccepted()), toolBarShownState);
    addOn(registrationShownState, p.instructorRegistration, SIGNAL(uiClosed()), mainWinShownState);
    addOn(updaterState, p.cancelUpdateAction, SIGNAL(triggered(bool)), mainWinShownState);
    addOn(updaterState, p.updateAction, SIGNAL(triggered(bool)), mainWinShownState);
    toolBarShownState->addTransition(key(CloseToolbar), &QAction::triggered, multipleClickersWarningShownState);
    // A refused class session: back to the main window and to a ready base;
    // the other regions stay as they are.
    toolBarShownState->addTransition(p.controller, &Controller::createCourseSessionFailed, mainWinShownState);
    baseConnectedState->addTransition(p.controller, &Controller::createCourseSessionFailed, readyState);
    addOn(multipleClickersWarningShownState, p.multipleClickersWarning, SIGNAL(on_mainWinShown()), mainWinShownState);
    addOn(multipleClickersWarningShownState, p.multipleClickersWarning, SIGNAL(on_openGradebook()),
          gradebookWinShownState);
    addOn(multipleClickersWarningShownState, p.multipleClickersWarning, SIGNAL(on_closeGradebook()), mainWinShownState);
    addOn(gradebookWinShownState, p.gradebookWindow, SIGNAL(hidden()), multipleClickersWarningShownState);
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
    auto *onStopped = new QSignalTransition(pollingStoppedState, SIGNAL(entered()));
    onStopped->setTargetState(eKeySelectAnswer);
    auto *onChartShown = new QSignalTransition(chartShownState, SIGNAL(entered()));
    onChartShown->setTargetState(eKeySelectAnswer);
    keptTransitions << onStopped << onChartShown;
    eKeyAddSeconds->setTransitions(onStopped, onChartShown);
}

void StateMachine::connectActions()
{
    QObject *mainWindow = p.mainWindow ? p.mainWindow->object() : nullptr;
    if (mainWindow && p.settingsWidget && p.settingsWidget->object())
        connect(mainWindow, SIGNAL(riskRefused()), p.settingsWidget->object(), SLOT(displaySettingsWindow()));
    if (mainWindow && key(About))
        connect(key(About), SIGNAL(triggered()), mainWindow, SLOT(aboutApplication()));
    if (p.application)
        connect(&stateMachine, SIGNAL(finished()), p.application, SLOT(quit()));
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
