#pragma once

#include <QString>

class QAction;

// Numbers of the program's command actions; every part finds an action by
// its number.
enum ActionKey {
    StartStop = 0,
    SppStartStop = 1,
    ShowHideChart = 2,
    AnonymousPolling = 3,
    LoanClicker = 4,
    RightArrow = 5,
    LeftArrow = 6,
    IncreaseTimer = 7,
    DecreaseTimer = 8,
    HorizontalBars = 9,
    SelectNextAnswer = 10,
    CourseSettings = 11,
    MinimizeApplication = 12,
    Quit = 13,
    StopwatchMode = 14,
    MaximizeToolbar = 15,
    MinimizeToolbar = 16,
    CloseToolbar = 17,
    ScanFrequency = 18,
    CreateCourse = 19,
    About = 20,
    RollCall = 21,
    RunAllDemographics = 22,
    SelectDemographicsQuestion = 23,
    ActiveSessionStatistics = 24,
    GradebookSync = 25,
    GradebookSyncRoster = 26,
    GradebookImportRoster = 27,
    GradebookStudents = 28,
    GradebookSyncScores = 29,
    GradebookSettings = 30,
    GradebookReports = 31,
    GradebookExport = 32,
    GradebookUploadScores = 33,
    GradebookSessionSummary = 34,
    GradebookSessionScoring = 35,
    Separator = 36,
};

// What the Controller, the state machine and its states need of the command
// actions: each action by its number, and the texts of the two actions whose
// text follows the state. The action list with its menus and tool bars is a
// GUI class that implements this.
class IActionList
{
public:
    virtual ~IActionList() = default;
    virtual QAction *action(int key) const = 0;

    QString startStopTextIdle;
    QString startStopToolTipIdle;
    QString startStopTextPolling;
    QString startStopToolTipPolling;
    QString showHideTextChartHidden;
    QString showHideToolTipChartHidden;
    QString showHideTextChartShown;
    QString showHideToolTipChartShown;
};
