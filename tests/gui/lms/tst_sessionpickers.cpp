/*
 * Drives the report, upload and export session dialogs as a user would and checks what they show,
 * remember and hand on. A test writes a small course into a GradebookFixture, queues steps on a
 * ModalDriver, each bound to one dialog type, and then opens a dialog; the steps click buttons by
 * object name and copy what they see into locals that are compared afterwards. MessageBoxAnswerer
 * records the message boxes met on the way. Steps must be queued before the dialog opens, in the
 * order the dialogs will appear.
 */
#include "control/iactionlist.h"
#include "gui/actions/actionlist.h"
#include "gui/dialogs/multipleclickerswarning.h"
#include "gui/export/exportcustomization.h"
#include "gui/export/exportsessiondata.h"
#include "gui/gradebook/gradebookfixture.h"
#include "gui/lms/listsessions.h"
#include "gui/lms/uploadcustomization.h"
#include "gui/lms/uploadsessiondata.h"
#include "messageboxanswerer.h"
#include "modaldriver.h"
#include "model/remoteidfilehandler.h"
#include "sessionfiles/dlexportdata.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>

using tallomir::test::GradebookFixture;
using tallomir::test::MessageBoxAnswerer;
using tallomir::test::ModalDriver;
using tallomir::test::writeAll;
using Table = QMap<int, QStringList>;

namespace {

// Ok is the button the pickers treat as Next. The dialog must have a button box named buttonBox
// that holds the asked button, because nothing here checks for null.
QPushButton *button(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

// Looking up QAbstractButton lets one helper serve push buttons and radio buttons alike. The name
// must exist in the dialog, and a disabled button ignores the click.
void click(QWidget *dialog, const char *name)
{
    dialog->findChild<QAbstractButton *>(QLatin1String(name))->click();
}

QStringList titles(QWidget *dialog)
{
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("table"));
    QStringList out;
    // Rows are read in their present order, so the result also shows the sorting. Every row needs
    // an item in column 0, since item() gives null for an empty cell.
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, 0)->text();
    return out;
}

// Each row as its cells are: texts, flags, alignment, status tip, check
// state, and the row's height.
QStringList cells(QWidget *dialog)
{
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("table"));
    QStringList out;
    // Each row becomes eleven fields joined by a bar: five for the title cell, five for the date
    // cell, then the height. A cell without a check state gives an empty field, so it differs from
    // one that is merely unchecked.
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (QTableWidgetItem *item : {table->item(r, 0), table->item(r, 1)})
            row << item->text() << QString::number(item->flags()) << QString::number(item->textAlignment())
                << item->data(Qt::StatusTipRole).toString() << item->data(Qt::CheckStateRole).toString();
        row << QString::number(table->rowHeight(r));
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// "title: date" of each row, in the rows' order.
QStringList dates(QWidget *dialog)
{
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("table"));
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, 0)->text() + QStringLiteral(": ") + table->item(r, 1)->text();
    return out;
}

// Ticks the rows with these titles.
void tick(QWidget *dialog, const QStringList &wanted)
{
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("table"));
    // Ticks are only added: other rows keep their state, and a title that matches no row is passed
    // over silently, so a misspelt title shows up only in the later comparison.
    for (int r = 0; r < table->rowCount(); ++r) {
        if (wanted.contains(table->item(r, 0)->text()))
            table->item(r, 0)->setCheckState(Qt::Checked);
    }
}

// Wraps an action as a driver step for one dialog type. For any other widget the step returns
// false without acting; after acting it returns true. Actions often capture test locals by
// reference, so those must outlive the driver's run.
template <typename Dialog>
ModalDriver::Step on(std::function<void(QWidget *)> act)
{
    return [act](QWidget *w) {
        if (!qobject_cast<Dialog *>(w))
            return false;
        act(w);
        return true;
    };
}

// Joins the object names of the checked radio buttons after sorting them, so the text does not
// depend on the order of the child widgets. With one choice made in each of two groups it reads
// like "both,eachSession".
QString checkedRadios(QWidget *page)
{
    QStringList names;
    for (QRadioButton *r : page->findChildren<QRadioButton *>()) {
        if (r->isChecked())
            names << r->objectName();
    }
    names.sort();
    return names.join(',');
}

// Sessions by index, newest first: 0 "Session 10", 1 "Session 2", 2 "Session 1".
// Ann (s1) has remotes A and, with duplicates, B; both answer the newest.
void writeCourse(GradebookFixture &f, bool sessions, bool duplicates)
{
    using sessionfixture::Vote;
    // Builds the XML of a session with the given votes and puts the title into its empty ssnn
    // attribute, giving for example ssnn="Session 10".
    auto named = [](const char *name, QVector<Vote> votes) {
        QByteArray xml = sessionfixture::sessionXml(1, {votes});
        return xml.replace("ssnn=\"\"", QByteArray("ssnn=\"") + name + "\"");
    };
    if (sessions) {
        QVector<Vote> newest{Vote{"#0000000A", "A", ""}};
        if (duplicates)
            newest << Vote{"#0000000B", "B", ""};
        // The file names carry the start times: exportTableAndThePickers expects these three as
        // 21, 19 and 14 September 2017 at 10:00. The titles are chosen so that order by date and
        // order by title differ.
        f.write(QStringLiteral("SessionData/L1709211000.xml"), named("Session 10", newest));
        f.write(QStringLiteral("SessionData/L1709191000.xml"), named("Session 2", {Vote{"#0000000A", "B", ""}}));
        // Remote 0000000C gets no registration below, so this session's only vote comes from a
        // remote tied to no student.
        f.write(QStringLiteral("SessionData/L1709141000.xml"), named("Session 1", {Vote{"#0000000C", "A", ""}}));
    }
    // Roster and registrations are written even without sessions, so the tests for an empty course
    // still have students.
    f.write(QStringLiteral("roster.txt"), "Adams, Ann, s1\r\nBrown, Bob, s2\r\n");
    QByteArray registrations = RemoteIDFileHandler::formatLine("0000000A", "s1").toUtf8() + "\r\n";
    // A second remote registered to the same student, s1, is what brings up the duplicate-remote
    // warning.
    if (duplicates)
        registrations += RemoteIDFileHandler::formatLine("0000000B", "s1").toUtf8() + "\r\n";
    f.write(QStringLiteral("SessionData/RemoteID.csv"), registrations);
}

// Holds what an upload test needs: the fixture, the actions, the warning and the picker, wired so
// that triggering GradebookUploadScores starts the whole chain. Members are destroyed in reverse
// order, so the actions go before the fixture whose variables they were given.
struct Upload
{
    GradebookFixture f;
    std::unique_ptr<ActionList> actions;
    MultipleClickersWarning *warning = nullptr;
    UploadSessionData *picker = nullptr;
    int warningsShown = 0;
    // Copied from the warning while it is on screen, for the test to compare later.
    unsigned int initiator = 0;

    bool open(unsigned int cms, bool sessions = true, bool duplicates = false)
    {
        writeCourse(f, sessions, duplicates);
        GradebookWindow *w = f.makeWindow();
        // On failure the actions, warning and picker stay null, so callers must check the result
        // before touching them.
        if (!w->loadTableData())
            return false;
        f.settings->setCMS(cms);
        actions = std::make_unique<ActionList>(f.variables.get());
        warning = new MultipleClickersWarning(nullptr, nullptr, nullptr, f.settings.get(), nullptr, nullptr, nullptr,
                                              nullptr, actions.get(), nullptr, f.variables.get(), nullptr, w);
        picker = new UploadSessionData(actions.get(), f.settings.get(), f.variables.get(), warning, w);
        // As the state machine relays the upload action.
        QObject::connect(actions->action(GradebookUploadScores), &QAction::triggered, picker,
                         &UploadSessionData::displayUploadSessionDataWindow);
        return true;
    }
    // A driver step closing the duplicate-remote warning.
    ModalDriver::Step closeWarning()
    {
        return on<MultipleClickersWarning>([this](QWidget *w) {
            ++warningsShown;
            initiator = warning->getShowInitiator();
            // The close is queued, so the warning goes away only after this step has returned to
            // the driver. With the widget as context, the call is dropped if the widget is
            // destroyed first.
            QTimer::singleShot(0, w, &QWidget::close);
        });
    }
    void run(ModalDriver &driver)
    {
        actions->action(GradebookUploadScores)->trigger();
        // Both conditions are needed: between two dialogs no modal widget is active though steps
        // remain, and after the last step its dialog may still be open. A timeout leaves only this
        // function; the calling test runs on to its own checks.
        QTRY_VERIFY_WITH_TIMEOUT(driver.steps.isEmpty() && !QApplication::activeModalWidget(), 10000);
    }
};

} // namespace

// Every test builds its own GradebookFixture, directly or inside Upload, and the class has no
// fields that could carry state from one test to the next. The _data slots supply the rows for the
// test of the same name.
class TestSessionPickers : public QObject
{
    Q_OBJECT
private slots:
    void reportPickerNoSessions();
    void reportPickerSelectsByIndex();
    void reportPickerEmptySelection();
    void uploadTablesAndRememberedChoices();
    void uploadNoSessionData();
    void uploadRosterCheck_data();
    void uploadRosterCheck();
    void backReopensWithoutTheWarning();
    void optionsBackWithoutOwner_data();
    void optionsBackWithoutOwner();
    void exportTableAndThePickers();
};

void TestSessionPickers::reportPickerNoSessions()
{
    GradebookFixture f;
    writeCourse(f, false, false);
    ListSessions picker(nullptr, f.settings.get(), f.variables.get(), f.makeWindow());
    MessageBoxAnswerer boxes;
    ModalDriver driver;
    int shown = 0;
    // This step is there to notice a picker that opens in spite of the empty course. It would
    // count it and cancel it, so the test would fail on the count and not hang in the dialog.
    driver.steps << on<ListSessions>([&shown](QWidget *w) {
        ++shown;
        button(w, QDialogButtonBox::Cancel)->click();
    });
    picker.displayListSessionsWindow();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).windowTitle, QStringLiteral("Report Session Data"));
    QCOMPARE(boxes.seen().at(0).text, QStringLiteral("No session data to report"));
    QCOMPARE(shown, 0);
    QVERIFY(picker.clickedButton.isEmpty());
}

// Rows by title, as text, descending; the selection is by session index
// whatever the rows' order.
void TestSessionPickers::reportPickerSelectsByIndex()
{
    GradebookFixture f;
    writeCourse(f, true, false);
    f.settings->setCMS(4);
    ListSessions picker(nullptr, f.settings.get(), f.variables.get(), f.makeWindow());
    QCOMPARE(picker.findChild<QLabel *>(QStringLiteral("lblExportFormat"))->text(), QStringLiteral("Canvas"));
    // The picker is not shown yet, so isVisible would be false for every child; isHidden tells
    // that this widget itself was hidden.
    QVERIFY(picker.findChild<QWidget *>(QStringLiteral("fileFormat"))->isHidden());
    QStringList order;
    ModalDriver driver;
    driver.steps << on<ListSessions>([&order](QWidget *w) {
        order = titles(w);
        tick(w, {"Session 10", "Session 1"});
        // Reordering the rows after ticking separates row numbers from session indexes before Next
        // reads the selection.
        w->findChild<QTableWidget *>(QStringLiteral("table"))->sortItems(1, Qt::AscendingOrder);
        button(w, QDialogButtonBox::Ok)->click();
    });
    picker.displayListSessionsWindow();
    // Compared as text, "Session 2" comes first because 2 is greater than 1, and "Session 10"
    // precedes "Session 1", which is its prefix.
    QCOMPARE(order, (QStringList{"Session 2", "Session 10", "Session 1"}));
    QCOMPARE(picker.clickedButton, QStringLiteral("nextButtonClicked"));
    // The ticked sessions stood in rows 1 and 2 when the picker opened, yet the keys are 0 and 2,
    // their places in the newest-first course order.
    QCOMPARE(picker.selectedSessions, (Table{{0, {"Session 10"}}, {2, {"Session 1"}}}));
    // The designed 509 by 476, wider where the sessions' dates need it.
    QCOMPARE(picker.height(), 476);
    QVERIFY(picker.width() >= 509);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(picker.minimumSize(), picker.maximumSize());
    QVERIFY(!(picker.windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TestSessionPickers::reportPickerEmptySelection()
{
    GradebookFixture f;
    writeCourse(f, true, false);
    ListSessions picker(nullptr, f.settings.get(), f.variables.get(), f.makeWindow());
    MessageBoxAnswerer boxes;
    ModalDriver driver;
    Table afterSelectAll;
    driver.steps << on<ListSessions>([&](QWidget *w) {
        click(w, "selectAll");
        click(w, "deSelectAll");
        button(w, QDialogButtonBox::Ok)->click(); // refused: the picker stays
        QVERIFY(w->isVisible());
        click(w, "selectAll");
        button(w, QDialogButtonBox::Ok)->click();
        // Read inside the step, straight after Ok, so the selection has to be filled by the click
        // itself.
        afterSelectAll = picker.selectedSessions;
    });
    picker.displayListSessionsWindow();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).text, QStringLiteral("No session selected to report"));
    QCOMPARE(afterSelectAll.keys(), (QList<int>{0, 1, 2}));

    // Refused Next, then Cancel: no session for the report.
    ListSessions second(nullptr, f.settings.get(), f.variables.get(), f.window.get());
    driver.steps << on<ListSessions>([](QWidget *w) {
        button(w, QDialogButtonBox::Ok)->click();
        button(w, QDialogButtonBox::Cancel)->click();
    });
    second.displayListSessionsWindow();
    // The refused Next leaves its mark in clickedButton and Cancel does not overwrite it. A caller
    // therefore cannot rely on clickedButton alone and has to look at selectedSessions too.
    QCOMPARE(second.clickedButton, QStringLiteral("nextButtonClicked"));
    QVERIFY(second.selectedSessions.isEmpty());
}

// The tables announced equal the export data's own; the sync-scores action
// is off while they are sent; the options come back with the last upload's
// choices, and choices left by Cancel are dropped.
void TestSessionPickers::uploadTablesAndRememberedChoices()
{
    Upload u;
    QVERIFY(u.open(1));
    QAction *syncScores = u.actions->action(GradebookSyncScores);
    // Switched on beforehand so that the false recorded during the upload proves the picker turned
    // it off.
    syncScores->setEnabled(true);
    QList<Table> announced;
    QList<bool> syncEnabled;
    // Runs while the picker announces the upload and takes the tables at that moment. Each upload
    // adds two entries, the scores and then the sessions, which is why the size goes from 2 to 4
    // and stays at 4 after the cancelled pass.
    connect(u.picker, &UploadSessionData::onStartUploadingScores, this, [&] {
        announced << DLExportData::uploadTexts(u.picker->getUploadScores())
                  << DLExportData::sessionTexts(u.picker->getUploadScores());
        syncEnabled << syncScores->isEnabled();
    });
    QStringList optionsOpened;
    QStringList order;
    ModalDriver driver;
    driver.steps << on<UploadSessionData>([&](QWidget *w) {
        order = titles(w);
        tick(w, {"Session 10", "Session 1"});
        w->findChild<QTableWidget *>(QStringLiteral("table"))->sortItems(0, Qt::AscendingOrder);
        button(w, QDialogButtonBox::Ok)->click();
    }) << on<UploadCustomization>([&](QWidget *w) {
        optionsOpened << checkedRadios(w);
        click(w, "both");
        button(w, QDialogButtonBox::Ok)->click();
    });
    u.run(driver);
    QCOMPARE(order, (QStringList{"Session 2", "Session 10", "Session 1"}));
    QCOMPARE(syncEnabled, QList<bool>{false});
    QCOMPARE(announced.size(), 2);
    // Four identity columns, then two columns for each chosen session, since "both" was clicked: 4
    // + 2 * 2 = 8. The prefixes 0 and 2 are session indexes, unaffected by the ascending sort made
    // in the picker.
    QCOMPARE(announced.at(0).value(0), (QStringList{"Last Name", "First Name", "Student ID", "Remote ID", "0_Perf",
                                                    "0_Part", "2_Perf", "2_Part"}));
    // A separate DLExportData on the same settings and variables works out the grades for the same
    // two sessions, so the announced tables are checked in full against a direct calculation.
    DLExportData data(u.f.settings.get(), u.f.variables.get(), u.f.window.get(), u.f.window.get());
    data.loadCourseData();
    DLExportData::GradeTable grades;
    data.getUploadScoresData(grades, Table{{0, {"Session 10"}}, {2, {"Session 1"}}}, true, true, true, true, 0, 3);
    const Table scores = DLExportData::uploadTexts(grades);
    const Table sessions = DLExportData::sessionTexts(grades);
    QCOMPARE(announced.at(0), scores);
    QCOMPARE(announced.at(1), sessions);

    // Second upload: the first's choices preselected; aggregate, total.
    driver.steps << on<UploadSessionData>([](QWidget *w) {
        click(w, "selectAll");
        button(w, QDialogButtonBox::Ok)->click();
    }) << on<UploadCustomization>([&](QWidget *w) {
        optionsOpened << checkedRadios(w);
        click(w, "aggregateSession");
        click(w, "totalPoints");
        button(w, QDialogButtonBox::Ok)->click();
    });
    u.run(driver);
    QCOMPARE(announced.size(), 4);
    // Skipping the four identity columns leaves a single one, although all three sessions were
    // selected, because they are aggregated into one total.
    QCOMPARE(announced.at(2).value(0).mid(4), QStringList{"Aggregate_Total"});

    // Choices changed and then cancelled are not kept.
    driver.steps << on<UploadSessionData>([](QWidget *w) {
        click(w, "selectAll");
        button(w, QDialogButtonBox::Ok)->click();
    }) << on<UploadCustomization>([&](QWidget *w) {
        optionsOpened << checkedRadios(w);
        click(w, "eachSession");
        click(w, "participationPoints");
        button(w, QDialogButtonBox::Cancel)->click();
    });
    u.run(driver);
    QCOMPARE(announced.size(), 4);
    // The first opening shows the defaults, the second what the first upload chose, the third what
    // the second upload chose. The stored 1 and 0 below are still aggregateSession and
    // totalPoints, not the choices cancelled in the third pass.
    QCOMPARE(optionsOpened,
             (QStringList{"eachSession,totalPoints", "both,eachSession", "aggregateSession,totalPoints"}));
    QCOMPARE(u.picker->storedSessionChoice(), 1);
    QCOMPARE(u.picker->storedPointsChoice(), 0);
}

void TestSessionPickers::uploadNoSessionData()
{
    Upload u;
    QVERIFY(u.open(1, false));
    MessageBoxAnswerer boxes;
    ModalDriver driver;
    u.actions->action(GradebookUploadScores)->trigger();
    // Checked right after the trigger with no waiting, so the box must have come and gone within
    // that call.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.seen().at(0).windowTitle, QStringLiteral("Upload Session Data"));
    QCOMPARE(boxes.seen().at(0).text, QStringLiteral("No session data to upload"));
    QVERIFY(boxes.seen().at(0).hadParent);
    QVERIFY(!u.picker->isVisible());
}

// The list holds one entry for each expected box, so its length checks the number of boxes as
// well. A single empty string means one box without informative text.
void TestSessionPickers::uploadRosterCheck_data()
{
    QTest::addColumn<unsigned int>("cms");
    QTest::addColumn<QStringList>("informative"); // the boxes' informative texts
    QTest::newRow("no LMS type") << 0u << QStringList{""};
    QTest::newRow("General") << 1u << QStringList{""};
    QTest::newRow("Canvas without its roster file") << 4u << QStringList{"File roster_canvas.csv not found"};
}

// Next with nothing ticked, then with a session: only an LMS type's missing
// roster file holds the picker.
void TestSessionPickers::uploadRosterCheck()
{
    QFETCH(unsigned int, cms);
    QFETCH(QStringList, informative);
    Upload u;
    QVERIFY(u.open(cms));
    MessageBoxAnswerer boxes;
    bool optionsShown = false;
    ModalDriver driver;
    driver.steps << on<UploadSessionData>([&](QWidget *w) {
        // Canvas skips the empty Next, so that the only box in its row is the one about the roster
        // file.
        if (cms != 4)
            button(w, QDialogButtonBox::Ok)->click(); // nothing ticked
        click(w, "selectAll");
        button(w, QDialogButtonBox::Ok)->click();
        // Still visible means that Next was refused; the picker is then cancelled, or it would
        // stay open and block the test.
        if (w->isVisible())
            button(w, QDialogButtonBox::Cancel)->click();
    }) << on<UploadCustomization>([&](QWidget *w) {
        optionsShown = true;
        button(w, QDialogButtonBox::Cancel)->click();
    });
    // Upload::run is not used here: in the Canvas row the options step is never reached, so
    // waiting for an empty step list would time out.
    u.actions->action(GradebookUploadScores)->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QStringList seen;
    for (const auto &box : boxes.seen())
        seen << box.informativeText;
    QCOMPARE(seen, informative);
    if (cms != 4)
        QCOMPARE(boxes.seen().at(0).text, QStringLiteral("No session selected to upload"));
    QCOMPARE(optionsShown, cms != 4);
    // Only the refused Canvas row ends without a selection; in the other rows the selection
    // survives cancelling the options page.
    QVERIFY(u.picker->getSelectedSessions().isEmpty() == (cms == 4));
}

// Back reopens the picker at once without the duplicate-remote warning;
// the upload action afterwards shows the warning again.
void TestSessionPickers::backReopensWithoutTheWarning()
{
    Upload u;
    QVERIFY(u.open(1, true, true));
    int pickers = 0;
    QStringList tickedWhenOpened;
    ModalDriver driver;
    // There is just one closeWarning among these steps, so a warning reappearing after Back would
    // match none of those left and the run would time out.
    driver.steps << u.closeWarning() << on<UploadSessionData>([&](QWidget *w) {
        ++pickers;
        click(w, "selectAll");
        button(w, QDialogButtonBox::Ok)->click();
    }) << on<UploadCustomization>([&](QWidget *w) {
        click(w, "both"); // dropped by Back
        click(w, "backButton");
    }) << on<UploadSessionData>([&](QWidget *w) {
        ++pickers;
        auto *table = w->findChild<QTableWidget *>(QStringLiteral("table"));
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->item(r, 0)->checkState() == Qt::Checked)
                tickedWhenOpened << table->item(r, 0)->text();
        }
        button(w, QDialogButtonBox::Cancel)->click();
    });
    u.run(driver);
    QCOMPARE(u.warningsShown, 1);
    QCOMPARE(u.initiator, 5u);
    QCOMPARE(pickers, 2);
    QCOMPARE(tickedWhenOpened, QStringList{}); // nothing ticked after Back
    QCOMPARE(u.picker->storedPointsChoice(), 0);

    driver.steps << u.closeWarning()
                 << on<UploadSessionData>([](QWidget *w) { button(w, QDialogButtonBox::Cancel)->click(); });
    u.run(driver);
    // The count runs over both passes: one warning from each trigger of the action, none from
    // Back.
    QCOMPARE(u.warningsShown, 2);
}

void TestSessionPickers::optionsBackWithoutOwner_data()
{
    QTest::addColumn<bool>("upload");
    QTest::newRow("export options") << false;
    QTest::newRow("upload options") << true;
}

// Without an owner, Back closes the options page and then runs the command
// of its own first page, queued so that the page's pass returns first.
void TestSessionPickers::optionsBackWithoutOwner()
{
    QFETCH(bool, upload);
    GradebookFixture f;
    ActionList actions(f.variables.get());
    int exports = 0;
    int uploads = 0;
    connect(actions.action(GradebookExport), &QAction::triggered, this, [&] { ++exports; });
    connect(actions.action(GradebookUploadScores), &QAction::triggered, this, [&] { ++uploads; });
    std::unique_ptr<QDialog> page;
    if (upload)
        page = std::make_unique<UploadCustomization>(nullptr, &actions, 0, 0);
    else
        page = std::make_unique<ExportCustomization>(nullptr, &actions, 0, 0);
    page->show();
    click(page.get(), "backButton");
    QVERIFY(!page->isVisible());
    // Still zero straight after the click, which shows that the command is queued. The check below
    // lets the event loop run until it arrives, while the page object is still alive.
    QCOMPARE(exports + uploads, 0);
    QTRY_COMPARE(upload ? uploads : exports, 1);
    QCOMPARE(upload ? exports : uploads, 0);
}

// The export's first page and the report picker show one table: the same
// cells; the export's rows in the course's order until a header is clicked,
// the picker's by title, descending; the export writes dates in the locale
// of each pass, the picker as the gradebook's sessions first gave them.
void TestSessionPickers::exportTableAndThePickers()
{
    // Puts the default locale back on every way out, including the early return of a failed
    // comparison. A default-constructed QLocale takes the current default, so this object has to
    // exist before the first setDefault.
    struct LocaleKept
    {
        QLocale before;
        ~LocaleKept() { QLocale::setDefault(before); }
    } kept;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    // English must be in force before the window loads its sessions, because the picker goes on
    // showing the date texts made then, even in the Portuguese pass.
    QLocale::setDefault(english);
    GradebookFixture f;
    writeCourse(f, true, false);
    f.settings->setCMS(1);
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    ActionList actions(f.variables.get());
    ExportSessionData exporter(&actions, f.settings.get(), f.variables.get(), nullptr, w);
    ListSessions picker(nullptr, f.settings.get(), f.variables.get(), w);
    MessageBoxAnswerer boxes;
    ModalDriver driver;
    QStringList exportCells;
    QStringList exportDates;
    // Opens the export's first page, copies its cells and dates, and cancels. The emptied step
    // list proves that the page was met; without that check the copies could be left over from an
    // earlier pass.
    auto firstPage = [&] {
        driver.steps << on<ExportSessionData>([&](QWidget *page) {
            exportCells = cells(page);
            exportDates = dates(page);
            button(page, QDialogButtonBox::Cancel)->click();
        });
        exporter.displayExportSessionDataWindow();
        QVERIFY(driver.steps.isEmpty());
    };
    // The course's sessions, newest first; each at 10:00.
    auto inOrder = [](const QLocale &locale, const QList<int> &order) {
        const QStringList titles{"Session 10", "Session 2", "Session 1"};
        const int days[] = {21, 19, 14};
        QStringList out;
        for (int i : order)
            out << titles.at(i) + QStringLiteral(": ") + locale.toString(QDate(2017, 9, days[i]), QLocale::LongFormat) +
                       QStringLiteral(", 10:0 AM");
        return out;
    };
    const QList<int> courseOrder{0, 1, 2};
    const QList<int> titlesDescending{1, 0, 2};

    firstPage();
    QCOMPARE(exportDates, inOrder(english, courseOrder));
    QVERIFY(picker.fillSessionTable());
    QCOMPARE(dates(&picker), inOrder(english, titlesDescending));
    QStringList pickerCells = cells(&picker);
    // Both lists are sorted because the two tables order their rows differently; only the contents
    // of the cells should agree.
    pickerCells.sort();
    exportCells.sort();
    QCOMPARE(exportCells, pickerCells);

    QLocale::setDefault(portuguese);
    firstPage();
    QCOMPARE(exportDates, inOrder(portuguese, courseOrder));
    QVERIFY(picker.fillSessionTable());
    // Refilling the table does not translate it: the dates stay English here while the export has
    // moved to Portuguese, so the cells are not compared a second time.
    QCOMPARE(dates(&picker), inOrder(english, titlesDescending));
    QCOMPARE(boxes.count(), 0);
}

// QTEST_MAIN creates the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestSessionPickers)
#include "tst_sessionpickers.moc"
