/*
 * Builds the three kinds of results window from one ChartContainer constructor, passing on the
 * same five service pointers and varying only the arguments after them. No window gets a Qt
 * parent, so the caller has to delete it.
 */
#include "gui/chart/chartfactory.h"

#include "gui/chart/chartcontainer.h"

ChartFactory::ChartFactory(IVoteSessionStack *stack, IVoteEvents *voteEvents, TallomirSettings *settings,
                           IDemographicsSettings *demographicsSettings, IScreenshot *screenshot)
    : stack(stack),
      voteEvents(voteEvents),
      settings(settings),
      demographicsSettings(demographicsSettings),
      screenshot(screenshot)
{}

IChartWindow *ChartFactory::createMainChart()
{
    return new ChartContainer(stack, voteEvents, settings, demographicsSettings, screenshot, false, false, 0, false, 0,
                              0, QStringList());
}

IChartWindow *ChartFactory::createCompareChart(VoteSessionID question)
{
    // The cast to int turns a question of -1, the mark for no selected entry, back into -1.
    return new ChartContainer(stack, voteEvents, settings, demographicsSettings, screenshot, true, true, int(question),
                              false, 0, 0, QStringList());
}

IChartWindow *ChartFactory::createSppChart(int question, int count, const QStringList &answerKey)
{
    return new ChartContainer(stack, voteEvents, settings, demographicsSettings, screenshot, false, false, 0, true,
                              question, count, answerKey);
}
