#include "gui/actions/actionlist.h"

#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "gui/widgets/menunofocus.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QToolBar>

#include <vector>

namespace {

struct ActionRow
{
    int key;
    const char *objectName;
    const char *text;    // null: a member text set by the caller
    const char *toolTip; // null: none
    QKeySequence shortcut;
    const char *icon; // null: none
    bool autoRepeat;
    bool checkable;
    bool enabled;
};

// Texts of the gradebook tool-bar actions; translated where they are used.
const char *const kGradebookTexts[][2] = {
    {QT_TRANSLATE_NOOP("ActionList", "Sync"), QT_TRANSLATE_NOOP("ActionList", "Sync web registrations.")},
    {QT_TRANSLATE_NOOP("ActionList", "Sync Roster"), QT_TRANSLATE_NOOP("ActionList", "Sync roster.")},
    {QT_TRANSLATE_NOOP("ActionList", "Import"), QT_TRANSLATE_NOOP("ActionList", "Import roster file.")},
    {QT_TRANSLATE_NOOP("ActionList", "Students"), QT_TRANSLATE_NOOP("ActionList", "View unregistered students.")},
    {QT_TRANSLATE_NOOP("ActionList", "Sync Scores"), QT_TRANSLATE_NOOP("ActionList", "Sync scores.")},
    {QT_TRANSLATE_NOOP("ActionList", "Settings"), QT_TRANSLATE_NOOP("ActionList", "Change selected course settings.")},
    {QT_TRANSLATE_NOOP("ActionList", "Reports"),
     QT_TRANSLATE_NOOP("ActionList", "Generate spreadsheet reports, choosing from a list of available summaries.")},
    {QT_TRANSLATE_NOOP("ActionList", "Export"), QT_TRANSLATE_NOOP("ActionList", "Export session data to a CSV file.")},
    {QT_TRANSLATE_NOOP("ActionList", "Upload Scores"), QT_TRANSLATE_NOOP("ActionList", "Upload Scores.")},
    {QT_TRANSLATE_NOOP("ActionList", "Summary"), QT_TRANSLATE_NOOP("ActionList", "Session Summary.")},
    {QT_TRANSLATE_NOOP("ActionList", "Scoring"), QT_TRANSLATE_NOOP("ActionList", "Session Scoring.")},
};

// The gradebook window re-sets these on a language change, with texts of its own.
bool isGradebookRow(const ActionRow &row)
{
    for (const auto &texts : kGradebookTexts) {
        if (row.text == texts[0])
            return true;
    }
    return false;
}

// Made when called: a standard shortcut needs the application's platform.
std::vector<ActionRow> actionRows()
{
    const QKeySequence none;
    return {
        {StartStop, "action Start & Stop", nullptr, nullptr, QKeySequence(Qt::CTRL + Qt::Key_G), nullptr, false, false,
         true},
        {SppStartStop, "action Spp Start & Stop", "", nullptr, none, nullptr, false, false, true},
        {ShowHideChart, "action Show & Hide", nullptr, nullptr, QKeySequence(Qt::CTRL + Qt::Key_W), nullptr, false,
         false, true},
        {AnonymousPolling, "anonymousPolling", QT_TRANSLATE_NOOP("ActionList", "&Anonymous polling"), nullptr,
         QKeySequence(Qt::CTRL + Qt::Key_P), nullptr, false, true, true},
        {LoanClicker, "loanClicker", QT_TRANSLATE_NOOP("ActionList", "&Loan clicker"), nullptr,
         QKeySequence(Qt::CTRL + Qt::Key_L), nullptr, false, false, true},
        {RightArrow, "action Right Arrow", QT_TRANSLATE_NOOP("ActionList", "Right"), nullptr, none, nullptr, false,
         false, true},
        {LeftArrow, "action Left Arrow", QT_TRANSLATE_NOOP("ActionList", "Left"), nullptr, none, nullptr, false, false,
         true},
        {IncreaseTimer, "action increase timer", QT_TRANSLATE_NOOP("ActionList", "Increase timer"), nullptr,
         QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Plus), nullptr, true, false, true},
        {DecreaseTimer, "action decrease timer", QT_TRANSLATE_NOOP("ActionList", "Decrease timer"), nullptr,
         QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Minus), nullptr, true, false, true},
        {HorizontalBars, "action horizontal bars", QT_TRANSLATE_NOOP("ActionList", "&Horizontal bars"), nullptr,
         QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_H), nullptr, false, false, true},
        {SelectNextAnswer, "select next answer", QT_TRANSLATE_NOOP("ActionList", "Select next &answer"), nullptr,
         QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_A), nullptr, false, false, true},
        {CourseSettings, "showSettingsAction", QT_TRANSLATE_NOOP("ActionList", "&Course settings"),
         QT_TRANSLATE_NOOP("ActionList", "Change selected course settings."), QKeySequence(Qt::CTRL + Qt::Key_E),
         nullptr, false, false, true},
        {MinimizeApplication, "minimizeApplicationAction", QT_TRANSLATE_NOOP("ActionList", "&Minimize toolbar"),
         nullptr, QKeySequence(Qt::CTRL + Qt::Key_M), nullptr, false, false, true},
        {Quit, "quitApplicationAction", QT_TRANSLATE_NOOP("ActionList", "&Quit"), nullptr,
         QKeySequence(QKeySequence::Quit), nullptr, false, false, true},
        {StopwatchMode, "action toggle stopwatch mode", QT_TRANSLATE_NOOP("ActionList", "Stop&watch mode"), nullptr,
         QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_W), nullptr, true, false, false},
        {MaximizeToolbar, "action maximize toolbar", QT_TRANSLATE_NOOP("ActionList", "M&aximize Toolbar"), nullptr,
         QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_F11), nullptr, false, false, false},
        {MinimizeToolbar, "action minimize toolbar", QT_TRANSLATE_NOOP("ActionList", "M&inimize Toolbar"), nullptr,
         QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_F11), nullptr, false, false, false},
        {CloseToolbar, "showCourseWidget", QT_TRANSLATE_NOOP("ActionList", "&Close toolbar"), nullptr,
         QKeySequence(Qt::CTRL + Qt::Key_T), nullptr, false, false, true},
        {ScanFrequency, "scanFrequencyAction", QT_TRANSLATE_NOOP("ActionList", "Scan selected frequency"), nullptr,
         QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Y), nullptr, false, false, true},
        {CreateCourse, "showCreateCourseWidget", QT_TRANSLATE_NOOP("ActionList", "Add a new course..."), nullptr,
         QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_G), nullptr, false, false, true},
        {About, "aboutApplication", nullptr, nullptr, none, nullptr, false, false, true},
        {RollCall, "RollCall", QT_TRANSLATE_NOOP("ActionList", "Roll call registration"), nullptr,
         QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_R), nullptr, false, false, true},
        {RunAllDemographics, "runAllDemographics", QT_TRANSLATE_NOOP("ActionList", "&Run all demographics"), nullptr,
         QKeySequence(Qt::CTRL + Qt::Key_D), nullptr, false, false, false},
        {SelectDemographicsQuestion, "selectDemographicsQuestion",
         QT_TRANSLATE_NOOP("ActionList", "&Select demographics question"), nullptr, none, nullptr, false, false, true},
        {ActiveSessionStatistics, "ActiveSessionStatistics",
         QT_TRANSLATE_NOOP("ActionList", "Active session statistics"), nullptr, none, nullptr, false, false, true},
        {GradebookSync, "gradebookSyncAction", kGradebookTexts[0][0], kGradebookTexts[0][1], none,
         ":/Styles/gradebookScreen/sync.svg", false, false, true},
        {GradebookSyncRoster, "gradebookSyncRosterAction", kGradebookTexts[1][0], kGradebookTexts[1][1], none,
         ":/Styles/gradebookScreen/sync.svg", false, false, true},
        {GradebookImportRoster, "gradebookImportRosterAction", kGradebookTexts[2][0], kGradebookTexts[2][1], none,
         ":/Styles/gradebookScreen/roster_import.svg", false, false, true},
        {GradebookStudents, "gradebookStudentsAction", kGradebookTexts[3][0], kGradebookTexts[3][1], none,
         ":/Styles/gradebookScreen/students.svg", false, false, true},
        {GradebookSyncScores, "gradebookSyncScoresAction", kGradebookTexts[4][0], kGradebookTexts[4][1], none,
         ":/Styles/gradebookScreen/syncscores.svg", false, false, true},
        {GradebookSettings, "gradebookSettingscAction", kGradebookTexts[5][0], kGradebookTexts[5][1], none,
         ":/Styles/gradebookScreen/settings.svg", false, false, true},
        {GradebookReports, "gradebookReportsAction", kGradebookTexts[6][0], kGradebookTexts[6][1], none,
         ":/Styles/gradebookScreen/reports.svg", false, false, true},
        {GradebookExport, "gradebookExportAction", kGradebookTexts[7][0], kGradebookTexts[7][1], none,
         ":/Styles/gradebookScreen/export.svg", false, false, true},
        {GradebookUploadScores, "gradebookUploadScoresAction", kGradebookTexts[8][0], kGradebookTexts[8][1], none,
         nullptr, false, false, true},
        {GradebookSessionSummary, "gradebookSessionSummaryAction", kGradebookTexts[9][0], kGradebookTexts[9][1], none,
         ":/Styles/gradebookScreen/summary.svg", false, false, true},
        {GradebookSessionScoring, "gradebookSessionScoringAction", kGradebookTexts[10][0], kGradebookTexts[10][1], none,
         ":/Styles/gradebookScreen/scoring.svg", false, false, true},
        {Separator, "Separator", QT_TRANSLATE_NOOP("ActionList", "Separator"), nullptr, none, nullptr, false, false,
         true},
    };
}

} // namespace

// Outside every namespace, as the resource initialiser requires.
static void initActionListResources()
{
    Q_INIT_RESOURCE(actionlist);
}

ActionList::ActionList(TallomirVariables *variables, QObject *parent)
    : QObject(nullptr), actionParent(parent), variables(variables)
{
    initActionListResources();
    toolbarMenuKeys = {CourseSettings,      Separator,          LoanClicker,
                       AnonymousPolling,    Separator,          RollCall,
                       Separator,           RunAllDemographics, SelectDemographicsQuestion,
                       Separator,           StartStop,          ShowHideChart,
                       MinimizeApplication, CloseToolbar};
    gradebookToolBarKeys = {GradebookSettings,   GradebookReports,    GradebookExport,   GradebookSync,
                            GradebookSyncRoster, GradebookSyncScores, GradebookStudents, GradebookImportRoster};
    sessionViewToolBarKeys = {GradebookSessionSummary, GradebookSessionScoring};

    createActions();
    createMenus();
    createGradebookToolBar();
    createSessionViewToolBar();
    retranslate();
    // Made before the language is chosen: follows the application's catalogue.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

ActionList::~ActionList()
{
    delete gradebookToolBar;
    delete sessionViewToolBar;
    // With a parent, the parent owns the actions, groups and entries.
    if (actionParent) {
        delete toolbarMenu;
        delete demographicsMenu;
        return;
    }
    qDeleteAll(actionGroups);
    actionGroups.clear();
    qDeleteAll(actions);
    actions.clear();
    if (demographicsGroup) {
        const QList<QAction *> entries = demographicsGroup->actions();
        for (QAction *entry : entries) {
            demographicsGroup->removeAction(entry);
            delete entry;
        }
        delete demographicsGroup;
    }
    delete toolbarMenu;
    delete demographicsMenu;
}

void ActionList::createActions()
{
    for (const ActionRow &row : actionRows()) {
        auto *act = new QAction(actionParent);
        act->setObjectName(QString::fromLatin1(row.objectName));
        act->setAutoRepeat(row.autoRepeat);
        act->setCheckable(row.checkable);
        if (row.checkable)
            act->setChecked(false);
        if (!row.shortcut.isEmpty())
            act->setShortcut(row.shortcut);
        if (row.icon)
            act->setIcon(QIcon(QString::fromLatin1(row.icon)));
        if (!row.enabled)
            act->setEnabled(false);
        if (row.key == Separator)
            act->setSeparator(true);
        if (isGradebookRow(row)) {
            act->setText(tr(row.text));
            act->setToolTip(tr(row.toolTip));
        }
        actions.insert(row.key, act);
    }

    auto *sizeGroup = new QActionGroup(actionParent);
    sizeGroup->addAction(actions.value(MinimizeToolbar));
    sizeGroup->addAction(actions.value(MaximizeToolbar));
    actionGroups.insert(0, sizeGroup);
    demographicsGroup = new QActionGroup(actionParent);
}

void ActionList::retranslate()
{
    startStopTextIdle = tr("&Start/ stop polling");
    startStopToolTipIdle = tr("Start/ stop polling");
    startStopTextPolling = tr("&Start/ stop polling");
    startStopToolTipPolling = tr("Start/ stop polling");
    showHideTextChartHidden = tr("Show/ hide &chart");
    showHideToolTipChartHidden = tr("Show/ hide results");
    showHideTextChartShown = tr("Show/ hide &chart");
    showHideToolTipChartShown = tr("Show/ hide results");

    for (const ActionRow &row : actionRows()) {
        if (isGradebookRow(row))
            continue;
        QAction *act = actions.value(row.key);
        QString text;
        if (row.key == StartStop)
            text = startStopTextIdle;
        else if (row.key == ShowHideChart)
            text = showHideTextChartHidden;
        else if (row.key == About)
            text = tr("About %1").arg(variables ? variables->getEditionName() : QString());
        else if (row.text && *row.text)
            text = tr(row.text);
        act->setText(text);
        if (row.key == StartStop)
            act->setToolTip(startStopToolTipIdle);
        else if (row.key == ShowHideChart)
            act->setToolTip(showHideToolTipChartHidden);
        else if (row.toolTip)
            act->setToolTip(tr(row.toolTip));
    }
}

bool ActionList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void ActionList::createMenus()
{
    toolbarMenu = new MenuNoFocus(nullptr);
    demographicsMenu = new MenuNoFocus(nullptr);
    for (int key : qAsConst(toolbarMenuKeys)) {
        if (key == Separator)
            toolbarMenu->addSeparator();
        else
            toolbarMenu->addAction(actions.value(key));
    }
    const char *const placeholders[] = {QT_TR_NOOP("Age"), QT_TR_NOOP("Children"), QT_TR_NOOP("Sexual Orientation")};
    int n = 1;
    for (const char *name : placeholders) {
        auto *entry = new QAction(actionParent);
        entry->setText(tr("&%1, %2").arg(n).arg(QString::fromLatin1(name)));
        demographicsMenu->addAction(entry);
        demographicsGroup->addAction(entry);
        ++n;
    }
    actions.value(SelectDemographicsQuestion)->setMenu(demographicsMenu);
}

QToolBar *ActionList::createToolBar(const QList<int> &keys)
{
    auto *bar = new QToolBar(nullptr);
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (int key : keys) {
        if (key == Separator)
            bar->addSeparator();
        else
            bar->addAction(actions.value(key));
    }
    return bar;
}

void ActionList::createGradebookToolBar()
{
    gradebookToolBar = createToolBar(gradebookToolBarKeys);
    connect(actions.value(GradebookSettings), &QAction::triggered, this, &ActionList::triggerSettingsAction);
}

void ActionList::createSessionViewToolBar()
{
    sessionViewToolBar = createToolBar(sessionViewToolBarKeys);
}

void ActionList::setDemographicsQuestions(QList<DemographicsQuestion> &questions)
{
    const QList<QAction *> old = demographicsMenu->actions();
    for (QAction *entry : old) {
        demographicsMenu->removeAction(entry);
        demographicsGroup->removeAction(entry);
        delete entry;
    }
    if (!questions.isEmpty()) {
        actions.value(SelectDemographicsQuestion)->setEnabled(true);
        actions.value(RunAllDemographics)->setEnabled(true);
        for (int i = 0; i < questions.size(); ++i) {
            auto *entry = new QAction(actionParent);
            entry->setText(tr("&%1. %2").arg(i + 1).arg(questions.at(i).title));
            demographicsMenu->addAction(entry);
            demographicsGroup->addAction(entry);
        }
    } else {
        actions.value(SelectDemographicsQuestion)->setEnabled(false);
        actions.value(RunAllDemographics)->setEnabled(false);
    }
    actions.value(SelectDemographicsQuestion)->setMenu(demographicsMenu);
}

void ActionList::hideToolbarMenuShortcuts()
{
    TMQ7_DEBUG() << "ActionList::hideToolbarMenuShortcuts()";
    for (int key : qAsConst(toolbarMenuKeys)) {
        QAction *act = actions.value(key);
        if (!act->shortcut().isEmpty()) {
            savedShortcuts.insert(key, act->shortcut());
            act->setShortcut(QKeySequence());
        }
    }
}

void ActionList::showToolbarMenuShortcuts()
{
    TMQ7_DEBUG() << "ActionList::showToolbarMenuShortcuts()";
    for (int key : qAsConst(toolbarMenuKeys)) {
        auto it = savedShortcuts.constFind(key);
        if (it != savedShortcuts.constEnd())
            actions.value(key)->setShortcut(it.value());
    }
}

void ActionList::triggerSettingsAction()
{
    TMQ7_DEBUG() << "ActionList::triggerSettingsAction()";
    actions.value(CourseSettings)->activate(QAction::Trigger);
}
