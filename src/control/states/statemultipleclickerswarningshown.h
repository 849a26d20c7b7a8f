#pragma once

#include "control/states/entryactionstate.h"

#include <memory>

class Controller;
class ILoanDialogView;
class IMainWindowView;
class IMultipleClickersWarningView;
class IPollingToolbarView;
class IScreenshot;
class ISettingsWindowView;
class QEventLoopLocker;
class IVoteSessionStack;
class StateChartShown;
class TallomirSettings;
class VoteSessionStackExporter;
class VoteSessionStackProcess;

// On the ways from the polling toolbar to the main window and between the
// main window and the gradebook window: shows the duplicate-remote warning.
// The warning's initiator signal leaves the state, either when the user
// closes the window or when the check found nothing; a check still running
// when the state is left is dropped. Until then no window of the program
// may be shown (the one left is hidden, the next is not shown yet): a
// dialog of work still running that closes meanwhile is no close of the
// program's last window.
class StateMultipleClickersWarningShown : public EntryActionState
{
    Q_OBJECT
public:
    // The objects of the toolbar state, with the warning before the toolbar.
    // Only the warning is used.
    StateMultipleClickersWarningShown(TallomirSettings *settings, Controller *controller,
                                      IVoteSessionStack *voteSessionStack, VoteSessionStackProcess *stackProcess,
                                      VoteSessionStackExporter *stackExporter, IScreenshot *screenshot,
                                      StateChartShown *chartShownState, ILoanDialogView *loanClicker,
                                      IMainWindowView *mainWindow,
                                      IMultipleClickersWarningView *multipleClickersWarning,
                                      IPollingToolbarView *toolbar, ISettingsWindowView *settingsWidget,
                                      QState *parent = nullptr);
    ~StateMultipleClickersWarningShown() override;

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private:
    void releaseQuitLock();

    IMultipleClickersWarningView *warning;
    std::unique_ptr<QEventLoopLocker> betweenWindows;
};
