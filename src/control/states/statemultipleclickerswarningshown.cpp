#include "control/states/statemultipleclickerswarningshown.h"

#include "core/tmq7logging.h"

StateMultipleClickersWarningShown::StateMultipleClickersWarningShown(
    TallomirSettings *, Controller *, IVoteSessionStack *, VoteSessionStackProcess *, VoteSessionStackExporter *,
    IScreenshot *, StateChartShown *, ILoanDialogView *, IMainWindowView *, QObject *multipleClickersWarning,
    IPollingToolbarView *, ISettingsWindowView *, QState *parent)
    : QState(parent), warning(multipleClickersWarning)
{}

void StateMultipleClickersWarningShown::onEntry(QEvent *event)
{
    QState::onEntry(event);
    TMQ7_DEBUG() << "StateMultipleClickersWarningShown::onEntry";
    // Through the property system: the window runs the check, then shows
    // itself or gives its initiator's signal straight away.
    if (warning)
        warning->setProperty("displayWin", true);
}

void StateMultipleClickersWarningShown::onExit(QEvent *event)
{
    QState::onExit(event);
}
