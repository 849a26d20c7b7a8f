/*
 * Shows the main chart while the state is active, or the self-paced progress window when the
 * session's vote mode is SelfPaced. The constructor gets the chart from the factory; entry shows
 * it and exit only hides it, so the same window comes back on re-entry until resetCharts()
 * replaces it. The vote mode is read anew at each call, never cached.
 */
#include "statechartshown.h"

#include "Interfaces/sessionsparameters.h"
#include "TallomirAPI/Interfaces/ivoteconstants.h"
#include "actionlist.h"
#include "controller.h"
#include "statepeers.h"

#include <QAction>

StateChartShown::StateChartShown(IChartFactory *charts, ActionList *actionList, Controller *controller,
                                 IPollingToolbarView *toolbar, ISppProgressView *sppProgress, QState *parent)
    : QState(parent), charts(charts), actionList(actionList), controller(controller), toolbar(toolbar),
      sppProgress(sppProgress)
{
    createMainChart();
    // Closing the progress window triggers the same action as the user's show/hide command. The
    // signal is found by name at run time, so renaming windowClosed() would still compile and only
    // fail to connect.
    if (sppProgress && sppProgress->object() && actionList && actionList->action(ShowHideChart))
        connect(sppProgress->object(), SIGNAL(windowClosed()), actionList->action(ShowHideChart), SLOT(trigger()));
}

StateChartShown::~StateChartShown()
{
    delete mainChart;
}

bool StateChartShown::selfPaced() const
{
    const SessionsParameters *p = controller ? controller->getSessionsParameters() : nullptr;
    // A missing controller or missing parameters count as not self-paced.
    return p && p->voteMode == IVoteConstants::SelfPaced;
}

void StateChartShown::createMainChart()
{
    // Deleting null does nothing on the first call. Later calls invalidate pointers that chart()
    // handed out before.
    delete mainChart;
    mainChart = charts ? charts->createMainChart() : nullptr;
}

void StateChartShown::setPolling(const bool &value)
{
    if (value == polling)
        return;
    // Stored before the checks below, so isPolling() is right even when no chart is told.
    polling = value;
    if (selfPaced() || !mainChart)
        return;
    // The chart is reset only when polling starts; when it stops, the results stay on screen.
    mainChart->setPolling(polling);
    if (polling)
        mainChart->resetForNewVoteSession();
}

void StateChartShown::clearCharts()
{
    if (mainChart)
        mainChart->hideChart();
}

void StateChartShown::resetCharts()
{
    createMainChart();
}

void StateChartShown::selectNextAnswerSlot()
{
    if (mainChart)
        mainChart->selectNextAnswer();
}

void StateChartShown::onEntry(QEvent *event)
{
    QState::onEntry(event);
    if (selfPaced()) {
        if (sppProgress)
            sppProgress->displayProgressWindow();
        return;
    }
    if (mainChart) {
        mainChart->showChart();
        mainChart->refreshCurrentQuestion();
    }
    // The action is connected only while the state is active, and UniqueConnection keeps one
    // trigger from selecting twice.
    if (actionList && actionList->action(SelectNextAnswer))
        connect(actionList->action(SelectNextAnswer), &QAction::triggered, this,
                &StateChartShown::selectNextAnswerSlot, Qt::UniqueConnection);
}

void StateChartShown::onExit(QEvent *event)
{
    QState::onExit(event);
    if (actionList && actionList->action(SelectNextAnswer))
        disconnect(actionList->action(SelectNextAnswer), &QAction::triggered, this,
                   &StateChartShown::selectNextAnswerSlot);
    if (selfPaced()) {
        if (sppProgress)
            sppProgress->hideWindow();
        return;
    }
    clearCharts();
}
