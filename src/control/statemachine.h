#pragma once

#include <QList>
#include <QObject>
#include <QStateMachine>

#include <functional>

class IActionList;
class BaseManagementEventsQt;
class Controller;
class IChartFactory;
class IFrequencyAlertView;
class ILCDScreenMessage;
class ILoanDialogView;
class IMainWindowView;
class IPollingToolbarView;
class IQuestionViewerView;
class IRollCallView;
class IScreenshot;
class ISettingsAPI;
class ISettingsWindowView;
class ISppProgressView;
class IVoteSessionStack;
class QAbstractTransition;
class QAction;
class QCoreApplication;
class QFinalState;
class QState;
class QString;
class StateChartShown;
class StateCheckingBase;
class StateConnectingBase;
class StateEKeyAddSecondsToTimer;
class StateEKeySelectAnswer;
class StateFinal;
class StateFrequencyAlert;
class StateGradebookWinShown;
class StateListenBase;
class StateMainWinShown;
class StatePollingStopped;
class StatePollingVotes;
class StateRollCall;
class StateSearchingBase;
class StateSomeFreq;
class StateStandby;
class StateToolBarShown;
class TallomirSettings;
class VoteEventsQt;
class VoteSessionStackExporter;
class VoteSessionStackProcess;
class VoteTimer;

// The objects the machine drives, all borrowed. Windows of the GUI layer come
// as their views (Implementations/States/statepeers.h) or as the QObject whose
// properties, signals and slots the machine uses by name.
struct StateMachineParts
{
    QObject *application = nullptr; // its quit() slot runs when the machine finishes
    IActionList *actions = nullptr;
    IPollingToolbarView *toolbar = nullptr;
    IRollCallView *rollCall = nullptr; // deleted by the final state
    Controller *controller = nullptr;
    ILCDScreenMessage *lcdScreenMessage = nullptr;
    BaseManagementEventsQt *usbEvents = nullptr;
    VoteEventsQt *voteEvents = nullptr;
    VoteTimer *voteTimer = nullptr;
    IFrequencyAlertView *freqAlert = nullptr;
    ILoanDialogView *loanClicker = nullptr;
    ISettingsWindowView *settingsWidget = nullptr;
    QObject *reports = nullptr;             // displayReportsWindow()
    QObject *unregisteredRemotes = nullptr; // displayStudentsWindow()
    QObject *exportSessionData = nullptr;   // displayExportSessionDataWindow()
    QObject *uploadSessionData = nullptr;   // displayUploadSessionDataWindow()
    QObject *synchronize = nullptr;         // displaySynchronizeWindow()
    QObject *syncLms = nullptr;             // displaySyncRosterWindow(), displaySyncScoresWindow()
    TallomirSettings *settings = nullptr;
    ISettingsAPI *driverSettings = nullptr;
    QObject *selectLanguage = nullptr; // property visible; signal closed()
    IMainWindowView *mainWindow = nullptr;
    QObject *instructorRegistration = nullptr;  // property visible; signal uiClosed()
    QObject *multipleClickersWarning = nullptr; // showInitiator, startPolling; on_mainWinShown() ...
    QObject *gradebookWindow = nullptr;         // visible, displayWin; hidden(); handleRosterImport_Action()
    QObject *sendKeys = nullptr;                // sendPageUp(), sendPageDown()
    IVoteSessionStack *stack = nullptr;
    VoteSessionStackExporter *exporter = nullptr;
    VoteSessionStackProcess *process = nullptr;
    IScreenshot *screenshot = nullptr;
    QObject *updaterGui = nullptr;   // property visible
    QAction *updateAction = nullptr; // the update dialog's actions 0 and 1
    QAction *cancelUpdateAction = nullptr;
    ISppProgressView *sppProgress = nullptr;
    IQuestionViewerView *questionViewer = nullptr;
    IChartFactory *charts = nullptr;
    // The states of the updater and of the duplicate-remote warning; without
    // them plain states stand in (the warning's writes displayWin true).
    std::function<QState *(QState *parent)> makeUpdaterState;
    std::function<QState *(QState *parent)> makeWarningState;
    // Clears the process-wide running flag and wakes its waiters at the end.
    std::function<void()> applicationStopHook;
};

// Leaves its state again at once when the window that state shows is not in
// the program, so that no state waits for a window that does not exist.
class MissingPartExit : public QObject
{
    Q_OBJECT
public:
    MissingPartExit(QState *state, const QString &part);

signals:
    void leave();
};

// The one application state machine: which window is shown, where the base
// is, the results chart, the toolbar size and the instructor key's meaning,
// in five parallel regions. GUI thread only.
class StateMachine : public QObject
{
    Q_OBJECT
public:
    explicit StateMachine(const StateMachineParts &parts, QObject *parent = nullptr);
    ~StateMachine() override;

    QStateMachine &machine() { return stateMachine; }
    bool isBuilt() const { return built; }

    // The states, for start-up and tests.
    QState *rootState = nullptr;
    QState *remoteKeyRegion = nullptr;
    StateEKeyAddSecondsToTimer *eKeyAddSeconds = nullptr;
    StateEKeySelectAnswer *eKeySelectAnswer = nullptr;
    QState *chartRegion = nullptr;
    QState *chartHiddenState = nullptr;
    StateChartShown *chartShownState = nullptr;
    QState *baseRegion = nullptr;
    StateSearchingBase *searchingBaseState = nullptr;
    QState *baseFoundState = nullptr;
    StateConnectingBase *connectingBaseState = nullptr;
    QState *baseConnectedState = nullptr;
    StateStandby *standbyState = nullptr;
    QState *readyState = nullptr;
    StateCheckingBase *checkingBaseState = nullptr;
    StateListenBase *listenBaseState = nullptr;
    StateSomeFreq *someFreqState = nullptr;
    QState *frequenciesOccupiedState = nullptr;
    QState *frequenciesFreeState = nullptr;
    QState *afterPollState = nullptr;
    StateRollCall *rollCallState = nullptr;
    StateFrequencyAlert *frequencyAlertState = nullptr;
    StatePollingVotes *pollingVotesState = nullptr;
    StatePollingStopped *pollingStoppedState = nullptr;
    QState *windowRegion = nullptr;
    QState *languageShownState = nullptr;
    StateMainWinShown *mainWinShownState = nullptr;
    QState *registrationShownState = nullptr;
    QState *updaterState = nullptr;
    StateToolBarShown *toolBarShownState = nullptr;
    QState *multipleClickersWarningShownState = nullptr;
    StateGradebookWinShown *gradebookWinShownState = nullptr;
    QState *toolbarSizeRegion = nullptr;
    QState *toolbarNormalState = nullptr;
    QState *toolbarMinimizedState = nullptr;
    StateFinal *finalState = nullptr;

public slots:
    void machinestarted();
    void clearChartSlot();

private:
    void createStates();
    void createTransitions();
    void connectActions();
    QAction *key(int n) const;
    void assign(QState *state, QObject *object, const char *name, const QVariant &value);
    void addOn(QState *source, QObject *sender, const char *signal, QAbstractState *target);
    void addRelay(int keyNumber, QObject *receiver, const char *slot);
    void markUnavailableCommands();
    void leaveWhenMissing(QState *state, bool missing, QAbstractState *back, const QString &part);

    StateMachineParts p;
    QStateMachine stateMachine;
    bool built = false;
    QList<QAbstractTransition *> keptTransitions; // relays and the prepared key transitions
};
