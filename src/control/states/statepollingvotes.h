#pragma once

#include "core/applicationrunning.h"

#include "control/states/entryactionstate.h"

#include <atomic>

class IActionList;
class Controller;
class IChartWindow;
class IFrequencyAlertView;
class ILCDScreenMessage;
class IPollingToolbarView;
class IQuestionViewerView;
class IScreenshot;
class ISettingsAPI;
class ISppProgressView;
class QCheckBox;
class QMessageBox;
class StateChartShown;
class StatePollingStopped;
class VoteTimer;

// One poll runs.
class StatePollingVotes : public EntryActionState
{
    Q_OBJECT
public:
    StatePollingVotes(Controller *controller, ILCDScreenMessage *lcdScreenMessage, IPollingToolbarView *toolbar,
                      IScreenshot *screenshot, StateChartShown *chartShownState, VoteTimer *voteTimer,
                      IActionList *actionList, ISettingsAPI *settingsApi, ISppProgressView *sppProgress,
                      IFrequencyAlertView *freqAlertMessage, IQuestionViewerView *pollingQuestionViewer,
                      QState *parent = nullptr);
    // The state that stops and stores the polls this state starts.
    void setPollingStoppedState(StatePollingStopped *state) { stoppedState = state; }
    QMessageBox *sppEndConfirmation() const { return sppEndBox; }

signals:
    void on_receivedStopPolling();

public slots:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;
    void timerCallback();
    void callbackFreqAlertUI();
    void callbackUI();
    void callbackTakeScreenshotChartAfterResetDemographics();
    void handleToggleStartStopTriggered();
    void stopSpp();
    void msgBoxResponded();
    void emitStopSppSignal();

private:
    bool takeStartScreenshots(bool shownBefore, int demographicsCount);
    void doubleClickHandle();
    bool selfPaced() const;
    void setSppEndTexts();
    void requestStop();

    Controller *controller;
    ILCDScreenMessage *lcdScreenMessage;
    IPollingToolbarView *toolbar;
    IScreenshot *screenshot;
    StateChartShown *chartShownState;
    VoteTimer *voteTimer;
    IActionList *actionList;
    ISettingsAPI *settingsApi;
    ISppProgressView *sppProgress;
    IFrequencyAlertView *freqAlertMessage;
    IQuestionViewerView *pollingQuestionViewer;
    IChartWindow *pendingChart = nullptr;
    QMessageBox *sppEndBox = nullptr;
    QCheckBox *sppEndCheckBox = nullptr;
    bool stopRequested = false;
    bool stopEmitted = false;
    StatePollingStopped *stoppedState = nullptr;
};
