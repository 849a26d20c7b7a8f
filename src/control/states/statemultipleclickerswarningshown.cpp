#include "control/states/statemultipleclickerswarningshown.h"

#include "control/states/statepeers.h"
#include "core/tmq7logging.h"

StateMultipleClickersWarningShown::StateMultipleClickersWarningShown(
    TallomirSettings *, Controller *, IVoteSessionStack *, VoteSessionStackProcess *, VoteSessionStackExporter *,
    IScreenshot *, StateChartShown *, ILoanDialogView *, IMainWindowView *,
    IMultipleClickersWarningView *multipleClickersWarning, IPollingToolbarView *, ISettingsWindowView *, QState *parent)
    : EntryActionState(parent), warning(multipleClickersWarning)
{}

void StateMultipleClickersWarningShown::onEntry(QEvent *event)
{
    runEntryActions();
    QState::onEntry(event);
    TMQ7_DEBUG() << "StateMultipleClickersWarningShown::onEntry";
    // The window starts the check and returns; the check's end, on a later
    // turn of the event loop, shows the window or gives its initiator's signal.
    if (warning)
        warning->setDisplayWin(true);
}

void StateMultipleClickersWarningShown::onExit(QEvent *event)
{
    // Left another way (the program's quit) before the check ended: its end
    // must not move the machine on from wherever it is now.
    if (warning)
        warning->dropCheck();
    QState::onExit(event);
}
