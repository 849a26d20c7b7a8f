#pragma once

#include "control/states/entryactionstate.h"

class Controller;
class ILCDScreenMessage;
class IPollingToolbarView;
class IQuestionViewerView;
class IScreenshot;
class StateChartShown;
class TallomirSettings;
class VoteSessionStackProcess;
class VoteTimer;

// A poll has ended: its entry stops it on the vote sources (queued, after the
// entry); its exit stores the question. Also the one place that closes a poll
// left by any other way (base lost, toolbar closed, quit): such a poll is
// stopped at once and stored, and every poll is stored exactly once.
class StatePollingStopped : public EntryActionState
{
    Q_OBJECT
public:
    StatePollingStopped(Controller *controller, ILCDScreenMessage *lcdScreenMessage, IPollingToolbarView *toolbar,
                        TallomirSettings *settings, IScreenshot *screenshot, StateChartShown *chartShownState,
                        VoteSessionStackProcess *stackProcess, VoteTimer *voteTimer,
                        IQuestionViewerView *pollingQuestionViewer, QState *parent = nullptr);

    // A poll started (the polling state's entry).
    void pollStarted();
    // A started poll not yet stored.
    bool hasOpenPoll() const { return pollOpen; }
    // Stops a started poll that is still running and stores it; nothing when
    // there is none. finishNow also ends the stopped poll at once, without the
    // wait for late votes (the class session is closing).
    void closeOpenPoll(bool finishNow);

signals:
    void stopVotes();

public slots:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private slots:
    void stopQueued();

private:
    void stopNow(bool beside = false);
    void store();

    Controller *controller;
    ILCDScreenMessage *lcdScreenMessage;
    IPollingToolbarView *toolbar;
    TallomirSettings *settings;
    IScreenshot *screenshot;
    StateChartShown *chartShownState;
    VoteSessionStackProcess *stackProcess;
    VoteTimer *voteTimer;
    IQuestionViewerView *pollingQuestionViewer;
    bool pollOpen = false;
    bool pollStopped = false;
};
