#pragma once

#include "control/states/entryactionstate.h"

class Controller;
class ILoanDialogView;
class IMainWindowView;
class IPollingToolbarView;
class IScreenshot;
class ISettingsWindowView;
class IVoteSessionStack;
class StateChartShown;
class StatePollingStopped;
class TallomirSettings;
class VoteSessionStackExporter;
class VoteSessionStackProcess;

// A class session is open and the polling toolbar replaces the main window.
class StateToolBarShown : public EntryActionState
{
    Q_OBJECT
public:
    StateToolBarShown(TallomirSettings *settings, Controller *controller, IVoteSessionStack *voteSessionStack,
                      VoteSessionStackProcess *stackProcess, VoteSessionStackExporter *stackExporter,
                      IScreenshot *screenshot, StateChartShown *chartShownState, ILoanDialogView *loanClicker,
                      IMainWindowView *mainWindow, IPollingToolbarView *toolbar, ISettingsWindowView *settingsWidget,
                      QState *parent = nullptr);
    // Closes a poll still open when the session closes, before the file is written.
    void setPollingStoppedState(StatePollingStopped *state) { pollingStopped = state; }

signals:
    void closeChartRequest();

public slots:
    void updateDemographicsSubMenu();

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private:
    bool selfPaced() const;
    // The class start passed its checks, yet the web-voting service opened
    // no session: the instructor goes on without web voting (true) or
    // cancels the start.
    bool goOnWithoutWebSession();

    TallomirSettings *settings;
    Controller *controller;
    IVoteSessionStack *voteSessionStack;
    VoteSessionStackProcess *stackProcess;
    VoteSessionStackExporter *stackExporter;
    IScreenshot *screenshot;
    StateChartShown *chartShownState;
    ILoanDialogView *loanClicker;
    IMainWindowView *mainWindow;
    IPollingToolbarView *toolbar;
    ISettingsWindowView *settingsWidget;
    StatePollingStopped *pollingStopped = nullptr;
};
