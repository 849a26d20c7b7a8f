#include "control/states/statemultipleclickerswarningshown.h"

#include "control/states/statepeers.h"
#include "core/tmq7logging.h"

#include <QCoreApplication>
#include <QEventLoopLocker>

StateMultipleClickersWarningShown::StateMultipleClickersWarningShown(
    TallomirSettings *, Controller *, IVoteSessionStack *, VoteSessionStackProcess *, VoteSessionStackExporter *,
    IScreenshot *, StateChartShown *, ILoanDialogView *, IMainWindowView *,
    IMultipleClickersWarningView *multipleClickersWarning, IPollingToolbarView *, ISettingsWindowView *, QState *parent)
    : EntryActionState(parent), warning(multipleClickersWarning)
{}

StateMultipleClickersWarningShown::~StateMultipleClickersWarningShown()
{
    releaseQuitLock();
}

void StateMultipleClickersWarningShown::releaseQuitLock()
{
    if (!betweenWindows)
        return;
    // The next state shows its window right after this one is left; the
    // release itself must not take the missing window for the last closed.
    const bool enabled = QCoreApplication::isQuitLockEnabled();
    QCoreApplication::setQuitLockEnabled(false);
    betweenWindows.reset();
    QCoreApplication::setQuitLockEnabled(enabled);
}

void StateMultipleClickersWarningShown::onEntry(QEvent *event)
{
    // Qt quits when a dialog closes while no window is shown (the progress
    // window of a report whose gradebook was closed during the run).
    if (!betweenWindows && QCoreApplication::instance())
        betweenWindows = std::make_unique<QEventLoopLocker>();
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
    releaseQuitLock();
    QState::onExit(event);
}
