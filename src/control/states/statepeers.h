#pragma once

#include "model/demographicsquestion.h"
#include "model/ivoteelement.h"

#include <QChar>
#include <QObject>
#include <QStringList>

class ISppProgress;
class QByteArray;
class QAction;
class QWidget;
class VornQuestion;

// What the states ask of the windows, which live in the GUI layer above. Each
// window (or its view at start-up) implements its interface; what a window
// tells the machine it emits through the notifier its interface hands out.

// A window that the machine shows and hides, and that tells when the user
// closes it.
class WindowClosedEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void closed();
};

class IWindowView
{
public:
    virtual ~IWindowView() = default;
    virtual void setVisible(bool visible) = 0;
    virtual WindowClosedEvents *events() = 0;
};

// The polling toolbar.
class IPollingToolbarView
{
public:
    virtual ~IPollingToolbarView() = default;
    virtual void setDisplayWin(bool display) = 0;
    virtual void setPolling(bool polling) = 0;
    virtual void setMinimized(bool minimized) = 0;
    // The tool tips of the vote-control widget's vote and chart buttons.
    virtual void setVoteTriggerToolTip(const QString &text) = 0;
    virtual void setShowHideChartsToolTip(const QString &text) = 0;
    // The toolbar window (screen of the start screenshot, parent of boxes); may be null.
    virtual QWidget *widget() = 0;
    virtual bool isToolbarVisible() const = 0;
    virtual void setWidgetLayout(int layout) = 0;
    // 1-based index of the current demographic question (0: none); fills question when set.
    virtual int getCurrentDemographicsQuestion(DemographicsQuestion *question, bool *runAll, int *count) = 0;
    virtual void setDemographicsSessionParameters(bool demographics, int questionNumber) = 0;
    virtual void selectDefaultMode() = 0;
    virtual void setLongAnswerModeEnabled(bool enabled) = 0;
    virtual void loadDemographicsSettings() = 0;
    virtual void restorePosition() = 0;
    virtual void saveToolbarPosition() = 0;
    virtual void resetModeMenu() = 0;
    virtual void nextDemographicsQuestion() = 0;
    virtual void resetDemographicsQuestionIndex() = 0;
    // The end-of-series flag the session exporter reads.
    virtual void setDemographicsSeriesEnded(bool ended) = 0;
    virtual void restoreTimerDuration() = 0;
};

class MainWindowEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void riskAccepted();
    void riskRefused();
    void showInstructorRegistration();
    void clearChartRequest();
};

// The main window.
class IMainWindowView
{
public:
    virtual ~IMainWindowView() = default;
    virtual MainWindowEvents *events() = 0;
    virtual QWidget *widget() = 0; // parent of the session-start boxes; may be null
    virtual void setVisible(bool visible) = 0;
    virtual void setScanStatus(unsigned int status) = 0;
    virtual void setSettingsEnabled(bool enabled) = 0;
    virtual void aboutApplication() = 0;
    virtual bool isGOEnabled() = 0;
    virtual bool isVornEnabled() = 0;
    virtual void updateVornEnabledIndicator(bool enabled, unsigned int status) = 0;
    // 0 Start New Session, 1 Check for Update, 2 Open Gradebook.
    virtual QAction *getAction(int which) = 0;
    virtual void disableShowHideChartAction() = 0;
};

class SettingsWindowEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void scanNeeded();
};

// The course-settings window.
class ISettingsWindowView
{
public:
    virtual ~ISettingsWindowView() = default;
    virtual SettingsWindowEvents *events() = 0;
    virtual void setScanStatus(unsigned int status) = 0;
    virtual void setMode(unsigned int mode) = 0;
    virtual QChar getFrequency(int n) = 0; // chosen on the General page, not yet saved
    virtual void displaySettingsWindow() = 0;
    virtual void displaySettingsWindow(bool setTabIndex, int tabIndex) = 0;
    virtual void updateLMSModel() = 0;
};

// The loan dialog.
class ILoanDialogView
{
public:
    virtual ~ILoanDialogView() = default;
    virtual void displayLoanClicker() = 0;
    virtual void clearTemporaryRemoteIDs() = 0;
    virtual void setSessionActive(bool active) = 0;
};

// The roll-call window. The final state deletes it.
class IRollCallView
{
public:
    virtual ~IRollCallView() = default;
    virtual bool loadData() = 0;
    virtual void showWindow() = 0;
    virtual void closeClicked() = 0;
    virtual void finishRollCall() = 0;
    virtual void acceptWindow() = 0;
};

// Goes with the alert window, so that it also tells whether the window is still there.
class FrequencyAlertEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void messageReceived();
};

// The frequency alert.
class IFrequencyAlertView
{
public:
    virtual ~IFrequencyAlertView() = default;
    virtual FrequencyAlertEvents *events() = 0;
    virtual bool isAlertVisible() const = 0;
    virtual void hideAlert() = 0;
    virtual void showWindow() = 0;
    virtual void startAutoCloseCountdown(int seconds) = 0;
    virtual bool isWarnAgainOnNext() const = 0;
    virtual void clearWarnAgainOnNext() = 0;
    virtual bool getShownBeforeTakingScreenshot() const = 0;
    virtual void clearShownBeforeTakingScreenshot() = 0;
};

class SppProgressEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void rejected();
    void windowClosed();
    void closePriorToOpeningSppProgressWarning();
};

// The self-paced progress window.
class ISppProgressView
{
public:
    virtual ~ISppProgressView() = default;
    virtual SppProgressEvents *events() = 0;
    virtual ISppProgress *progress() = 0;
    virtual bool isWindowVisible() const = 0;
    virtual void displayProgressWindow() = 0;
    virtual void hideWindow() = 0;
    virtual void closeWindow() = 0;
    virtual void startSession() = 0;
    virtual bool isProgressAlertShown() const = 0;
    virtual void setEndConfirmationOpen(bool open) = 0;
};

// The update dialog: receives the update service's answer to the check.
// The body is empty when the check failed.
class IUpdaterView
{
public:
    virtual ~IUpdaterView() = default;
    virtual void setReadyForInfo(const QByteArray &description) = 0;
};

// The question viewer of demographic polls.
class IQuestionViewerView
{
public:
    virtual ~IQuestionViewerView() = default;
    virtual bool isViewerVisible() const = 0;
    virtual void hideViewer() = 0;
    virtual void showViewer() = 0;
    virtual void setQuestion(const DemographicsQuestion &question) = 0;
};

class ChartWindowEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void correctAnswerSignal(QString key, VoteSessionID id, VornQuestion *question, bool set);
    void recomputePrecision(int precision, VoteSessionID id);
    void demographicsQuestionSignal(QString questionMenuId, VoteSessionID id);
    void compareRequest();
    void windowClosed();
};

// One results-chart window, owned by the chart state.
class IChartWindow
{
public:
    virtual ~IChartWindow() = default;
    virtual ChartWindowEvents *events() = 0;
    virtual QWidget *widget() = 0;
    virtual void showChart() = 0;
    virtual void hideChart() = 0;
    virtual bool isChartVisible() const = 0;
    virtual void init() = 0;
    virtual void setPolling(bool polling) = 0;
    virtual void resetForNewVoteSession() = 0;
    virtual void resetForNewSppVoteSession() = 0;
    virtual void refreshCurrentQuestion() = 0;
    virtual bool isLastQuestionSelected() = 0;
    virtual void demographicsApplyRequest(int whichDemographics) = 0;
    virtual void selectNextAnswer() = 0;
    virtual void setCorrectBin(const QString &key, VoteSessionID id) = 0;
    virtual void unsetCorrectBin(const QString &key, VoteSessionID id) = 0;
    virtual void updateGUI(const QString &remoteId, bool flag, int value) = 0;
    virtual void setPrecision(int precision, VoteSessionID id) = 0;
    virtual void setDemographicsQuestion(const QString &questionMenuId, VoteSessionID id) = 0;
    virtual VoteSessionID getCurrentQuestion() const = 0;
    virtual void setCurrentQuestion(VoteSessionID id) = 0;
};

// Makes the chart windows of a class session.
class IChartFactory
{
public:
    virtual ~IChartFactory() = default;
    virtual IChartWindow *createMainChart() = 0;
    // A compare chart on the given question; it shows itself.
    virtual IChartWindow *createCompareChart(VoteSessionID question) = 0;
    // The chart of self-paced question of count, with its accepted answers.
    virtual IChartWindow *createSppChart(int question, int count, const QStringList &answerKey) = 0;
};

// The duplicate-remote warning. Asked to show, it starts its check and
// returns; once the check ends it shows itself or gives the signal of its
// initiator (at once when nothing needs reading).
class MultipleClickersWarningEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void mainWinShown();
    void openGradebook();
    void closeGradebook();
};

class IMultipleClickersWarningView
{
public:
    virtual ~IMultipleClickersWarningView() = default;
    virtual MultipleClickersWarningEvents *warningEvents() = 0;
    // 0 the toolbar closed, 1 the gradebook opened, 2 the gradebook hidden.
    virtual void setShowInitiator(unsigned int initiator) = 0;
    virtual void setStartPolling(bool started) = 0;
    virtual void setDisplayWin(bool display) = 0;
    // Drops a check still running: neither window nor signal follows it.
    virtual void dropCheck() = 0;
};

// The gradebook window; events() tells when it is hidden.
class IGradebookWindowView : public IWindowView
{
public:
    virtual void setDisplayWin(bool display) = 0;
    virtual void importRoster() = 0;
};
