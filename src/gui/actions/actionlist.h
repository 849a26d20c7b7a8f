#pragma once

#include "model/demographicsquestion.h"

#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class MenuNoFocus;
class QAction;
class QActionGroup;
class QToolBar;
class TallomirVariables;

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

// The one owner of every command action: polling toolbar, main window and
// gradebook commands, the toolbar menu with its demographics submenu, and the
// two gradebook tool bars. GUI thread only.
class ActionList : public QObject
{
    Q_OBJECT
public:
    ActionList(TallomirVariables *variables, QObject *parent = nullptr);
    ~ActionList() override;
    ActionList(const ActionList &) = delete;
    ActionList &operator=(const ActionList &) = delete;

    QAction *action(int key) const { return actions.value(key); }

    // Rebuilds the demographics submenu: one entry per question, by position.
    void setDemographicsQuestions(QList<DemographicsQuestion> &questions);

    QMap<int, QAction *> actions;
    QActionGroup *demographicsGroup = nullptr;
    QList<int> toolbarMenuKeys;
    QMap<int, QActionGroup *> actionGroups;
    MenuNoFocus *toolbarMenu = nullptr;
    MenuNoFocus *demographicsMenu = nullptr;
    // Not deleted here: the window that shows a tool bar owns it.
    QToolBar *gradebookToolBar = nullptr;
    QList<int> gradebookToolBarKeys;
    QToolBar *sessionViewToolBar = nullptr;
    QList<int> sessionViewToolBarKeys;

    QString startStopTextIdle;
    QString startStopToolTipIdle;
    QString startStopTextPolling;
    QString startStopToolTipPolling;
    QString showHideTextChartHidden;
    QString showHideToolTipChartHidden;
    QString showHideTextChartShown;
    QString showHideToolTipChartShown;

    QObject *actionParent = nullptr;
    TallomirVariables *variables = nullptr;
    QMap<int, QKeySequence> savedShortcuts;

public slots:
    void hideToolbarMenuShortcuts();
    void showToolbarMenuShortcuts();
    void triggerSettingsAction();

private:
    void createActions();
    void createMenus();
    void createGradebookToolBar();
    void createSessionViewToolBar();
    QToolBar *createToolBar(const QList<int> &keys);
};
