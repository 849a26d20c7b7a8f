#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QStateMachine>

#include <functional>

class EntryActionState;
class IActionList;
class BaseManagementEventsQt;
class Controller;
class IChartFactory;
class IFrequencyAlertView;
class IGradebookWindowView;
class ILCDScreenMessage;
class ILoanDialogView;
class IMainWindowView;
class IMultipleClickersWarningView;
class IPollingToolbarView;
class IQuestionViewerView;
class IRollCallView;
class IScreenshot;
class ISettingsAPI;
class ISendKeys;
class ISettingsWindowView;
class ISppProgressView;
class IVoteSessionStack;
class IWindowView;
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
// as the interfaces of control/states/statepeers.h, the commands that
// only open a dialog as callbacks; an empty one leaves its command unavailable.
struct StateMachineParts
{
    std::function<void()> quitApplication; // runs when the machine finishes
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
    std::function<void()> openReports;
    std::function<void()> openStudents; // the unregistered remotes and students
    std::function<void()> openExportSessionData;
    std::function<void()> openUploadSessionData;
    std::function<void()> openSynchronize;
    std::function<void()> openSyncRoster;
    std::function<void()> openSyncScores;
    TallomirSettings *settings = nullptr;
    ISettingsAPI *driverSettings = nullptr;
    IWindowView *selectLanguage = nullptr;
    IMainWindowView *mainWindow = nullptr;
    IWindowView *instructorRegistration = nullptr;
    IMultipleClickersWarningView *multipleClickersWarning = nullptr;
    IGradebookWindowView *gradebookWindow = nullptr;
    ISendKeys *sendKeys = nullptr;
    IVoteSessionStack *stack = nullptr;
    VoteSessionStackExporter *exporter = nullptr;
    VoteSessionStackProcess *process = nullptr;
    IScreenshot *screenshot = nullptr;
    IWindowView *updaterGui = nullptr;
    QAction *updateAction = nullptr; // the update dialog's actions 0 and 1
    QAction *cancelUpdateAction = nullptr;
    ISppProgressView *sppProgress = nullptr;
    IQuestionViewerView *questionViewer = nullptr;
    IChartFactory *charts = nullptr;
    // The states of the updater and of the duplicate-remote warning; without
    // them plain states stand in (the warning's asks the warning to show itself).
    std::function<EntryActionState *(QState *parent)> makeUpdaterState;
    std::function<EntryActionState *(QState *parent)> makeWarningState;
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
    EntryActionState *chartHiddenState = nullptr;
    StateChartShown *chartShownState = nullptr;
    EntryActionState *baseRegion = nullptr;
    StateSearchingBase *searchingBaseState = nullptr;
    EntryActionState *baseFoundState = nullptr;
    StateConnectingBase *connectingBaseState = nullptr;
    EntryActionState *baseConnectedState = nullptr;
    StateStandby *standbyState = nullptr;
    EntryActionState *readyState = nullptr;
    StateCheckingBase *checkingBaseState = nullptr;
    StateListenBase *listenBaseState = nullptr;
    StateSomeFreq *someFreqState = nullptr;
    EntryActionState *frequenciesOccupiedState = nullptr;
    EntryActionState *frequenciesFreeState = nullptr;
    EntryActionState *afterPollState = nullptr;
    StateRollCall *rollCallState = nullptr;
    StateFrequencyAlert *frequencyAlertState = nullptr;
    StatePollingVotes *pollingVotesState = nullptr;
    StatePollingStopped *pollingStoppedState = nullptr;
    QState *windowRegion = nullptr;
    EntryActionState *languageShownState = nullptr;
    StateMainWinShown *mainWinShownState = nullptr;
    EntryActionState *registrationShownState = nullptr;
    EntryActionState *updaterState = nullptr;
    StateToolBarShown *toolBarShownState = nullptr;
    EntryActionState *multipleClickersWarningShownState = nullptr;
    StateGradebookWinShown *gradebookWinShownState = nullptr;
    QState *toolbarSizeRegion = nullptr;
    EntryActionState *toolbarNormalState = nullptr;
    EntryActionState *toolbarMinimizedState = nullptr;
    StateFinal *finalState = nullptr;

public slots:
    void machinestarted();
    void clearChartSlot();

private:
    void createStates();
    void createTransitions();
    void connectActions();
    QAction *key(int n) const;
    void assignEntryActions();
    template <typename Sender, typename Signal>
    void addOn(QState *source, Sender *sender, Signal signal, QAbstractState *target);
    // A command that opens a window with a loop of its own (the gradebook's
    // reports, exports and syncs) runs once the state change is over, so the
    // machine goes on taking its windows' signals while the window is open.
    // It runs only if the machine still runs, the window state it was asked
    // in was not left meanwhile and no other such command of that window
    // runs; otherwise it is dropped and logged.
    enum class Relay { AtOnce, AfterStateChange };
    void addRelay(int keyNumber, std::function<void()> command, Relay when = Relay::AtOnce);
    struct AskedIn
    {
        QAbstractState *state;
        quint64 entries;
    };
    QAbstractState *shownWindowState() const;
    void runAsked(int keyNumber, const std::function<void()> &command, const AskedIn &asked);
    void markUnavailableCommands();
    void leaveWhenMissing(QState *state, bool missing, QAbstractState *back, const QString &part);

    StateMachineParts p;
    QStateMachine stateMachine;
    bool built = false;
    QList<QAbstractTransition *> keptTransitions; // relays and the prepared key transitions
    quint64 windowEntries = 0;                    // entries into the window region's states
    QSet<QAbstractState *> commandsRunning;       // window states whose command's window is open
};
