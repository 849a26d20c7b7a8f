/*
 * Checks the action list of the program: the properties of its actions, the menus and tool bars
 * built from them, the demographics menu that is rebuilt from questions, and who deletes what. A
 * fresh list over fresh variables is made before each test and dropped after it, so a test may
 * change shortcuts or menus freely. Actions are looked up by integer key, and the expected orders
 * are compared by object name or by pointer. The lifetime tests watch objects through guarded
 * pointers, because the list's own pointers say nothing about an object that has been deleted.
 */
#include "core/tallomirvariables.h"
#include "gui/actions/actionlist.h"
#include "gui/widgets/menunofocus.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

#include <memory>

class TestActionList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void table_data();
    void table();
    void everyKeyHasItsAction();
    void toolbarMenuOrder();
    void toolBars();
    void toolBarsGoWithTheList_data();
    void toolBarsGoWithTheList();
    void sizeGroup();
    void placeholdersInDemographicsMenu();
    void demographicsRebuild();
    void shortcutsPutAsideAndBack();
    void showWithoutHideChangesNothing();
    void gradebookSettingsTriggersCourseSettings();
    void iconsLoad();
    void parentOwnsActions();

private:
    // The list is built with a raw pointer to the variables, so it is declared after them and
    // destroyed before them.
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<ActionList> list;
};

namespace {

// Reduces a menu to object names with "-" for a separator, so one list comparison covers the
// order, the grouping and any entry too many.
QStringList menuLayout(const QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return out;
}

QStringList entryTexts(const QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << a->text();
    return out;
}

} // namespace

void TestActionList::init()
{
    variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
    list = std::make_unique<ActionList>(variables.get(), nullptr);
}

// The list goes first because it was given a raw pointer to the variables.
void TestActionList::cleanup()
{
    list.reset();
    variables.reset();
}

// Each row is named after its key, so a failure names the action. The rows are a selection of the
// keys; everyKeyHasItsAction() covers the number of keys.
void TestActionList::table_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("autoRepeat");
    const QKeySequence none;
    QTest::newRow("0") << 0 << "action Start & Stop"
                       << "&Start/ stop polling" << QKeySequence("Ctrl+G") << true << false << false;
    QTest::newRow("1") << 1 << "action Spp Start & Stop"
                       << "" << none << true << false << false;
    QTest::newRow("2") << 2 << "action Show & Hide"
                       << "Show/ hide &chart" << QKeySequence("Ctrl+W") << true << false << false;
    QTest::newRow("3") << 3 << "anonymousPolling"
                       << "&Anonymous polling" << QKeySequence("Ctrl+P") << true << true << false;
    QTest::newRow("7") << 7 << "action increase timer"
                       << "Increase timer" << QKeySequence("Ctrl+Shift++") << true << false << true;
    QTest::newRow("8") << 8 << "action decrease timer"
                       << "Decrease timer" << QKeySequence("Ctrl+Shift+-") << true << false << true;
    QTest::newRow("13") << 13 << "quitApplicationAction"
                        << "&Quit" << QKeySequence(QKeySequence::Quit) << true << false << false;
    QTest::newRow("14") << 14 << "action toggle stopwatch mode"
                        << "Stop&watch mode" << QKeySequence("Ctrl+Shift+W") << false << false << true;
    QTest::newRow("15") << 15 << "action maximize toolbar"
                        << "M&aximize Toolbar" << QKeySequence("Ctrl+Shift+F11") << false << false << false;
    QTest::newRow("16") << 16 << "action minimize toolbar"
                        << "M&inimize Toolbar" << QKeySequence("Ctrl+Shift+F11") << false << false << false;
    QTest::newRow("17") << 17 << "showCourseWidget"
                        << "&Close toolbar" << QKeySequence("Ctrl+T") << true << false << false;
    // Qt Test calls a data function before init() runs for its rows, so the member variables are
    // still null here and the edition name has to come from an object of its own.
    const TallomirVariables identity(TallomirVariables::BuildValues::current(), nullptr);
    QTest::newRow("20") << 20 << "aboutApplication" << QStringLiteral("About %1").arg(identity.getEditionName()) << none
                        << true << false << false;
    QTest::newRow("22") << 22 << "runAllDemographics"
                        << "&Run all demographics" << QKeySequence("Ctrl+D") << false << false << false;
    QTest::newRow("30") << 30 << "gradebookSettingscAction"
                        << "Settings" << none << true << false << false;
    QTest::newRow("33") << 33 << "gradebookUploadScoresAction"
                        << "Upload Scores" << none << true << false << false;
    QTest::newRow("36") << 36 << "Separator"
                        << "Separator" << none << true << false << false;
}

void TestActionList::table()
{
    QFETCH(int, key);
    QFETCH(QString, objectName);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);
    QFETCH(bool, autoRepeat);
    // QMap::value() gives a null pointer for a missing key, so the check that follows must come
    // before the first use of the action.
    QAction *a = list->actions.value(key);
    QVERIFY(a);
    QCOMPARE(a->objectName(), objectName);
    QCOMPARE(a->text(), text);
    QCOMPARE(a->shortcut(), shortcut);
    QCOMPARE(a->isEnabled(), enabled);
    QCOMPARE(a->isCheckable(), checkable);
    QVERIFY(!a->isChecked());
    QCOMPARE(a->autoRepeat(), autoRepeat);
    // Ties the separator property to a single key: the row for 36 must be a separator and the
    // other rows must not.
    QCOMPARE(a->isSeparator(), key == Separator);
    QVERIFY(a->isVisible());
}

void TestActionList::everyKeyHasItsAction()
{
    // Map keys are unique, so 37 entries with a first key of 0 and a last key of 36 leave no gap:
    // every number from 0 to 36 has an entry.
    QCOMPARE(list->actions.size(), 37);
    QCOMPARE(list->actions.firstKey(), 0);
    QCOMPARE(list->actions.lastKey(), 36);
    QCOMPARE(list->actions.value(CourseSettings)->toolTip(), QStringLiteral("Change selected course settings."));
    QCOMPARE(list->actions.value(StartStop)->toolTip(), list->startStopToolTipIdle);
    QCOMPARE(list->actions.value(GradebookReports)->toolTip(),
             QStringLiteral("Generate spreadsheet reports, choosing from a list of available summaries."));
    QCOMPARE(list->startStopTextPolling, QStringLiteral("&Start/ stop polling"));
    QCOMPARE(list->showHideToolTipChartShown, QStringLiteral("Show/ hide results"));
}

void TestActionList::toolbarMenuOrder()
{
    QCOMPARE(menuLayout(list->toolbarMenu),
             (QStringList{"showSettingsAction", "-", "loanClicker", "anonymousPolling", "-", "RollCall", "-",
                          "runAllDemographics", "selectDemographicsQuestion", "-", "action Start & Stop",
                          "action Show & Hide", "minimizeApplicationAction", "showCourseWidget"}));
    QVERIFY(qobject_cast<MenuNoFocus *>(list->toolbarMenu));
    // Without a parent no other object deletes the menu through Qt's object tree.
    QVERIFY(!list->toolbarMenu->parent());
}

void TestActionList::toolBars()
{
    QStringList names;
    for (QAction *a : list->gradebookToolBar->actions())
        names << a->objectName();
    QCOMPARE(names, (QStringList{"gradebookSettingscAction", "gradebookReportsAction", "gradebookExportAction",
                                 "gradebookSyncAction", "gradebookSyncRosterAction", "gradebookSyncScoresAction",
                                 "gradebookStudentsAction", "gradebookImportRosterAction"}));
    QCOMPARE(list->gradebookToolBar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(!list->gradebookToolBar->isMovable());
    // Compares pointers, so the tool bar must hold the list's own actions 34 and 35 in this order,
    // not copies of them.
    QCOMPARE(list->sessionViewToolBar->actions(), (QList<QAction *>{list->actions.value(34), list->actions.value(35)}));
}

void TestActionList::toolBarsGoWithTheList_data()
{
    QTest::addColumn<bool>("parented");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("windowGoesFirst");
    QTest::newRow("never shown") << false << false << false;
    QTest::newRow("shown by a window still open") << false << true << false;
    // The window can only take a tool bar along when it was shown there, so this flag is set just
    // in a row that also sets the one before it.
    QTest::newRow("window closed first") << false << true << true;
    QTest::newRow("actions with a parent") << true << false << false;
}

// A tool bar no window took along goes with the list; one that went with
// its window is not deleted twice.
void TestActionList::toolBarsGoWithTheList()
{
    QFETCH(bool, parented);
    QFETCH(bool, shown);
    QFETCH(bool, windowGoesFirst);
    QObject owner;
    // Replaces the list from init(). The owner is declared above, and the list is reset before the
    // function ends, so the list goes while its actions' parent still exists.
    if (parented)
        list = std::make_unique<ActionList>(variables.get(), &owner);
    auto window = std::make_unique<QMainWindow>();
    // addToolBar() makes the window the parent of this one bar; the session bar stays without a
    // window in every row.
    if (shown)
        window->addToolBar(list->gradebookToolBar);
    // Guarded pointers turn null when their bar is destroyed. They are taken before anything is
    // deleted, since the list's members cannot be read after the reset.
    const QPointer<QToolBar> bars[] = {list->gradebookToolBar, list->sessionViewToolBar};
    if (windowGoesFirst) {
        window.reset();
        QVERIFY(!bars[0]);
    }
    list.reset();
    for (const QPointer<QToolBar> &bar : bars)
        QVERIFY(!bar);
}

void TestActionList::sizeGroup()
{
    QCOMPARE(list->actionGroups.keys(), QList<int>{0});
    // The order is 16 before 15. Both carry the same shortcut, which the last line of the test
    // checks; in the table both start disabled.
    QCOMPARE(list->actionGroups.value(0)->actions(),
             (QList<QAction *>{list->actions.value(16), list->actions.value(15)}));
    QCOMPARE(list->actions.value(15)->shortcut(), list->actions.value(16)->shortcut());
}

void TestActionList::placeholdersInDemographicsMenu()
{
    // The placeholders put a comma after the number, as in "&1, Age", while entries made from real
    // questions use a full stop, as in "&1. Age group". They leave the menu usable but do not
    // enable running all questions.
    QCOMPARE(entryTexts(list->demographicsMenu), (QStringList{"&1, Age", "&2, Children", "&3, Sexual Orientation"}));
    QCOMPARE(list->demographicsGroup->actions().size(), 3);
    QCOMPARE(list->actions.value(SelectDemographicsQuestion)->menu(), list->demographicsMenu);
    QVERIFY(list->actions.value(SelectDemographicsQuestion)->isEnabled());
    QVERIFY(!list->actions.value(RunAllDemographics)->isEnabled());
}

void TestActionList::demographicsRebuild()
{
    DemographicsQuestion age;
    age.title = QStringLiteral("Age group");
    DemographicsQuestion major;
    major.title = QStringLiteral("Major");
    QList<DemographicsQuestion> two{age, major};
    list->setDemographicsQuestions(two);
    QCOMPARE(entryTexts(list->demographicsMenu), (QStringList{"&1. Age group", "&2. Major"}));
    QCOMPARE(list->demographicsGroup->actions(), list->demographicsMenu->actions());
    QVERIFY(list->actions.value(RunAllDemographics)->isEnabled());
    QVERIFY(list->actions.value(SelectDemographicsQuestion)->isEnabled());

    // Kept to show that a rebuild deletes the old entries; an entry merely taken out of the menu
    // would leave this pointer set.
    QPointer<QAction> old = list->demographicsMenu->actions().first();
    QList<DemographicsQuestion> one{major};
    list->setDemographicsQuestions(one);
    QVERIFY(old.isNull());
    QCOMPARE(entryTexts(list->demographicsMenu), QStringList{"&1. Major"});

    // An empty list clears the menu and the group and turns both actions off, but the menu itself
    // stays attached for the next set of questions.
    QList<DemographicsQuestion> none;
    list->setDemographicsQuestions(none);
    QVERIFY(list->demographicsMenu->actions().isEmpty());
    QVERIFY(list->demographicsGroup->actions().isEmpty());
    QVERIFY(!list->actions.value(RunAllDemographics)->isEnabled());
    QVERIFY(!list->actions.value(SelectDemographicsQuestion)->isEnabled());
    QCOMPARE(list->actions.value(SelectDemographicsQuestion)->menu(), list->demographicsMenu);
}

void TestActionList::shortcutsPutAsideAndBack()
{
    QMap<int, QKeySequence> before;
    for (auto it = list->actions.cbegin(); it != list->actions.cend(); ++it)
        before.insert(it.key(), it.value()->shortcut());
    // Puts aside the shortcuts of the nine keys listed below, the actions of the toolbar menu that
    // are not separators, apart from showSettingsAction and the others whose shortcut the count of
    // nine leaves out.
    list->hideToolbarMenuShortcuts();
    for (int key : {11, 4, 3, 21, 22, 0, 2, 12, 17})
        QVERIFY2(list->actions.value(key)->shortcut().isEmpty(), qPrintable(QString::number(key)));
    QCOMPARE(list->actions.value(7)->shortcut(), before.value(7)); // not in the menu
    QCOMPARE(list->savedShortcuts.size(), 9);
    list->hideToolbarMenuShortcuts(); // the second call keeps the first call's shortcuts
    list->showToolbarMenuShortcuts();
    for (auto it = list->actions.cbegin(); it != list->actions.cend(); ++it)
        QCOMPARE(it.value()->shortcut(), before.value(it.key()));
}

// With nothing put aside, showing must not write to the actions: a shortcut set in the meantime,
// here F5, has to survive.
void TestActionList::showWithoutHideChangesNothing()
{
    list->actions.value(StartStop)->setShortcut(QKeySequence(QStringLiteral("F5")));
    list->showToolbarMenuShortcuts();
    QCOMPARE(list->actions.value(StartStop)->shortcut(), QKeySequence(QStringLiteral("F5")));
    QVERIFY(list->savedShortcuts.isEmpty());
}

void TestActionList::gradebookSettingsTriggersCourseSettings()
{
    // Triggering the gradebook's own settings action must pass on to the course settings action
    // exactly once.
    QSignalSpy settings(list->actions.value(CourseSettings), &QAction::triggered);
    list->actions.value(GradebookSettings)->trigger();
    QCOMPARE(settings.count(), 1);
}

void TestActionList::iconsLoad()
{
    // Relies on the keys from GradebookSync to GradebookSessionScoring being consecutive.
    // GradebookUploadScores lies among them and is expected to have no icon.
    for (int key = GradebookSync; key <= GradebookSessionScoring; ++key) {
        const QIcon icon = list->actions.value(key)->icon();
        if (key == GradebookUploadScores) {
            QVERIFY(icon.isNull());
            continue;
        }
        // A QIcon built from a missing file need not be null itself, so the test asks for a 32 by
        // 32 pixmap, which is null when nothing could be loaded.
        QVERIFY2(!icon.pixmap(32, 32).isNull(), qPrintable(list->actions.value(key)->objectName()));
    }
}

void TestActionList::parentOwnsActions()
{
    auto owner = std::make_unique<QObject>();
    auto owned = std::make_unique<ActionList>(variables.get(), owner.get());
    QCOMPARE(owned->actions.value(0)->parent(), owner.get());
    QCOMPARE(owned->demographicsGroup->parent(), owner.get());
    // The list goes while its parent stays. The actions are the parent's children, so they must
    // survive this and be deleted once, by the owner's reset at the end.
    owned.reset();
    QVERIFY(owner->findChildren<QAction *>().size() >= 37); // still the parent's
    owner.reset();
}

QTEST_MAIN(TestActionList)
#include "tst_actionlist.moc"
