#pragma once

#include "control/states/statepeers.h"

class IDemographicsSettings;
class IScreenshot;
class IVoteEvents;
class IVoteSessionStack;
class TallomirSettings;

// Makes the results windows the chart state owns: the hidden main window, the
// compare window on the main window's question, shown at once, and the window
// of one self-paced question.
class ChartFactory : public IChartFactory
{
public:
    ChartFactory(IVoteSessionStack *stack, IVoteEvents *voteEvents, TallomirSettings *settings,
                 IDemographicsSettings *demographicsSettings, IScreenshot *screenshot);

    IChartWindow *createMainChart() override;
    IChartWindow *createCompareChart(VoteSessionID question) override;
    IChartWindow *createSppChart(int question, int count, const QStringList &answerKey) override;

private:
    IVoteSessionStack *stack;
    IVoteEvents *voteEvents;
    TallomirSettings *settings;
    IDemographicsSettings *demographicsSettings; // may be null
    IScreenshot *screenshot;
};
