/*
 * Builds gradebook windows over courses written to disk by GradebookFixture and checks the grid,
 * its lookup maps, its click routing and the writes to the registration file. A typical test
 * writes the course, applies settings such as the locale or the side for unregistered rows, makes
 * the window and calls loadTableData() before it reads the model, because the row maps and session
 * list describe the last build. Grid positions are written as plain numbers: rows 0 to 3 are the
 * view row and three summary rows, people start at row 4, and session columns start at column 5
 * with the newer session first. Tests that open dialogs or expect a fatal exit set up their
 * answering helper before the call, since the call itself would otherwise block or end the run.
 */
#include "gradebookfixture.h"
#include "gui/actions/actionlist.h"
#include "gui/gradebook/freezetablewidget.h"
#include "gui/gradebook/loadsessionsthread.h"
#include "gui/rosterimport/rosterimport.h"
#include "messageboxanswerer.h"
#include "model/rosterstudent.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"

#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QtTest>

#include <memory>

using namespace tallomir::test;

namespace {

// Takes the list by value, so the caller's copy keeps its hashes. Every '#' in an id goes, not
// just a leading one, which lets ids listed as "#..." be compared with lists that hold them bare.
QStringList withoutHashes(QStringList ids)
{
    for (QString &id : ids)
        id.remove(QLatin1Char('#'));
    return ids;
}

// Cancels each roster import dialog that comes up, and counts them.
struct ImportCancelled
{
    // The dialog runs its own modal event loop inside the call under test, so the test body can't
    // reach it. A timer still fires in that nested loop, which is why this object has to exist
    // before the call that may open the dialog.
    ImportCancelled()
    {
        // The lambda uses this object through its captured pointer. That holds because the timer
        // is a member: it dies with the object and takes the connection with it.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // The cast gives null when no modal widget is up or when it is some other dialog, such
            // as a message box, so those ticks do nothing.
            if (auto *import = qobject_cast<RosterImport *>(QApplication::activeModalWidget())) {
                ++count;
                import->cancelButtonClicked();
            }
        });
        timer.start(20);
    }
    int count = 0;
    QTimer timer;
};

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test of
// its own; it fills the table from which the slot of the same name is run once per row.
class TestGradebookGrid : public QObject
{
    Q_OBJECT

private slots:
    void gridOfTheFixtureCourse_data();
    void gridOfTheFixtureCourse();
    void cellColoursAndValues();
    void headersMarkSelfPacedSessions();
    void emptyCourse();
    void aBuildReadsEachSessionFileOnce();
    void numbersFollowTheLocale();
    void rosterMapsAndLists();
    void uniqueUnregisteredListIgnoresCase();
    void findSessionRemoteIdChoosesTheLatestRadioRemote_data();
    void findSessionRemoteIdChoosesTheLatestRadioRemote();
    void clickRouting_data();
    void clickRouting();
    void rosterMessages_data();
    void rosterMessages();
    void cancelledImportShowsNoOtherCourse_data();
    void cancelledImportShowsNoOtherCourse();
    void busyGuardDefersRebuilds();
    void addMissingRemoteIdsAndReplace();
    void failedRegistrationWriteIsFatal();
};

// Both rows hold the same eight people and differ only in which group comes first. The course
// percentage is the total over the 11.00 possible points, rounded: 7/11 gives 64%, 1/11 gives 9%
// and 6/11 gives 55%. "Ab" stands in a session where the person has no score.
void TestGradebookGrid::gridOfTheFixtureCourse_data()
{
    QTest::addColumn<bool>("top");
    QTest::addColumn<QList<QStringList>>("rows");
    // Columns: name, course %, total, performance, participation, newer, older.
    const QList<QStringList> students{
        {"Adams, Ann", "64%", "7.00", "4.00", "3.00", "2.00", "5.00"},
        {"Brown, Bob", "9%", "1.00", "0.00", "1.00", "Ab", "1.00"},
        {"Clark, Cy", "0%", "0.00", "0.00", "0.00", "Ab", "Ab"},
    };
    // Remote C appears here and is also lent to s2. Its 1.00 in the older session went to Brown,
    // so this row shows "Ab" there and keeps only the 6.00 of the newer session.
    const QList<QStringList> unregistered{
        {"Unknown VORN User", "45%", "5.00", "4.00", "1.00", "Ab", "5.00"},
        {"0000000B", "55%", "6.00", "4.00", "2.00", "6.00", "Ab"},
        {"0000000C", "55%", "6.00", "4.00", "2.00", "6.00", "Ab"},
        // Lent to someone off the roster: its points are its own.
        {"0000000E", "45%", "5.00", "4.00", "1.00", "Ab", "5.00"},
        {web20(), "18%", "2.00", "0.00", "2.00", "2.00", "Ab"},
    };
    QTest::newRow("unregistered at the bottom") << false << students + unregistered;
    QTest::newRow("unregistered at the top") << true << unregistered + students;
}

void TestGradebookGrid::gridOfTheFixtureCourse()
{
    QFETCH(bool, top);
    QFETCH(QList<QStringList>, rows);
    GradebookFixture f;
    f.writeCourse();
    // Set before the window is made and the grid is built, so the build already places the
    // unregistered rows on the wanted side.
    f.settings->setUnregisteredShow(top);
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());

    const QStandardItemModel *m = w->model();
    QCOMPARE(m->columnCount(), 7);
    // Four fixed rows plus eight people make 12 rows; five fixed columns plus two sessions make 7
    // columns.
    QCOMPARE(m->rowCount(), 4 + rows.size());
    QCOMPARE(rowTexts(m, 0), QStringList({"", "", "", "", "", "View", "View"}));
    // The possible points add up both ways: 8.00 performance and 3.00 participation, or 6.00 and
    // 5.00 for the two sessions, each give 11.00.
    QCOMPARE(rowTexts(m, 1), QStringList({"Possible Points", "", "11.00", "8.00", "3.00", "6.00", "5.00"}));
    QCOMPARE(m->index(2, 0).data().toString(), QStringLiteral("Average Points"));
    QCOMPARE(m->index(3, 0).data().toString(), QStringLiteral("Average %"));
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(rowTexts(m, 4 + i), rows.at(i));

    // Removed (D) and registered (A) remotes get no row; a remote only lent
    // to a roster student would not either, one lent off the roster (E) does.
    QCOMPARE(w->unregisteredRemotes(), QStringList({"#0000000B", "#0000000C", "#0000000E", "#" + web20()}));
    // The long web id is kept in a list of its own, with its hash. The combined lists below hold
    // it after the four short ids, which makes five entries.
    QCOMPARE(w->unregisteredLongIds(), QStringList({"#" + web36()}));
    QCOMPARE(w->getUniqueUnRegisteredList(), QStringList({"0000000B", "0000000C", "0000000E", web20(), web36()}));
    QCOMPARE(w->getUnRegisteredList().size(), 5);

    // With the unregistered group on top, its five rows take 4 to 8 and push the first student to
    // row 9.
    const int firstStudent = top ? 9 : 4;
    QCOMPARE(w->getStudentRows().keys(), QList<int>({firstStudent, firstStudent + 1, firstStudent + 2}));
    const RosterStudent ann = w->getStudentRows().value(firstStudent);
    QCOMPARE(QStringList({ann.studentId, ann.firstName, ann.lastName, ann.fourth, ann.email}),
             QStringList({"s1", "Ann", "Adams", "", ""}));
    // Loans are listed by student id even when that student is not on the roster, as with "zed".
    // These ids have no hash, while the scored remote ids below keep theirs.
    QCOMPARE(w->loanedRemotes().value("s2"), QStringList{"0000000C"});
    QCOMPARE(w->loanedRemotes().value("zed"), QStringList{"0000000E"});
    QCOMPARE(w->getScoredRemoteIdMap().value("s1"), QStringList{"#0000000A"});
    QCOMPARE(w->getScoredRemoteIdMap().value("s2"), QStringList{"#0000000C"});
    // The student map is keyed by row number, so a view that re-sorted the model would leave those
    // numbers pointing at other people.
    QCOMPARE(w->view()->isSortingEnabled(), false);
}

// Guards the cost of a build: however many cells and totals draw on a session, its file is read
// once. The second pass shows that a rebuild again ends with a count of 1 and does not add to the
// earlier one.
void TestGradebookGrid::aBuildReadsEachSessionFileOnce()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    for (int build = 0; build < 2; ++build) {
        QVERIFY(w->loadTableData());
        // Fetched again after each build, so the counts belong to the sessions of that build.
        const QList<clsSession *> sessions = w->sessions()->getSessions();
        QCOMPARE(sessions.size(), 2);
        for (clsSession *session : sessions)
            QCOMPARE(session->readCount(), 1);
    }
    // Held only for the build: a later question follows the file again.
    clsSession *session = w->sessions()->getSessions().first();
    double performance = 0.0;
    double participation = 0.0;
    // The two results are not checked; the call is made only for the file read it causes, which
    // moves the count from 1 to 2.
    session->getAveragePoints(performance, participation);
    QCOMPARE(session->readCount(), 2);
}

void TestGradebookGrid::cellColoursAndValues()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    const QStandardItemModel *m = w->model();
    const QColor blue(0, 0, 255, 255);
    // Goes through item() and not index(), since the brush is read from the item itself. The cell
    // must exist: item() returns null for a position without one.
    const auto foreground = [m](int row, int column) { return m->item(row, column)->foreground().color(); };
    QCOMPARE(foreground(0, 5), blue);
    QCOMPARE(foreground(4, 0), blue);            // registered student
    QCOMPARE(foreground(5, 0), QColor(Qt::red)); // no registration
    QCOMPARE(foreground(5, 5), QColor(Qt::red)); // "Ab"
    QCOMPARE(foreground(8, 0), QColor(Qt::red)); // unregistered remote
    QCOMPARE(m->item(4, 5)->textAlignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QVERIFY(!(m->item(1, 0)->textAlignment() & Qt::AlignHCenter));
    QCOMPARE(m->item(1, 2)->textAlignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QVERIFY(!m->item(4, 3)->isEditable());
    // Qt::UserRole holds the number behind the formatted text, so code that needs the value
    // doesn't have to parse "7.00" or its localized form.
    QCOMPARE(m->index(4, 2).data(Qt::UserRole).toDouble(), 7.0);
    QCOMPARE(m->index(4, 6).data(Qt::UserRole).toDouble(), 5.0);
    QCOMPARE(m->index(1, 2).data(Qt::UserRole).toDouble(), 11.0);
    QVERIFY(!m->index(5, 5).data(Qt::UserRole).isValid()); // "Ab" carries no value
    // These two maps are reached through the class, not the window, and must mirror each other: s1
    // leads to lms-1 and lms-1 back to s1.
    QCOMPARE(GradebookWindow::studentIdToLmsId().value("s1"), QStringLiteral("lms-1"));
    QCOMPARE(GradebookWindow::lmsIdToStudentId().value("lms-1"), QStringLiteral("s1"));
}

void TestGradebookGrid::headersMarkSelfPacedSessions()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    const auto header = [w](int c) { return w->model()->headerData(c, Qt::Horizontal).toString(); };
    QCOMPARE(header(0), QStringLiteral("<p align=\"center\">Name</p>"));
    QCOMPARE(header(1), QStringLiteral("<p align=\"center\">Course\nAverage</p>"));
    QCOMPARE(header(4), QStringLiteral("<p align=\"center\">Participation\nTotal</p>"));
    // Session i of getSessions() sits in column 5 + i, so session 0 supplies the text for column
    // 5. The date is formatted with the default locale here too, so the check holds whatever
    // locale the machine uses.
    const QString newer = w->sessions()->getSessions().at(0)->getSessionName() + "\n" +
                          QLocale().toString(QDate(2017, 3, 8), QLocale::ShortFormat);
    QCOMPARE(header(5), QStringLiteral("<p align=\"center\"><b>SPP</b>\n%1</p>").arg(newer));
    // The older session has no bold SPP line: its name follows the opening paragraph tag directly.
    QVERIFY(header(6).startsWith(QStringLiteral("<p align=\"center\">Session")));
}

// With no sessions the possible points are zero, and the averages must still come out as "0%" and
// not as the result of a division by zero. The four fixed rows and five fixed columns remain.
void TestGradebookGrid::emptyCourse()
{
    GradebookFixture f;
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    const QStandardItemModel *m = w->model();
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(m->columnCount(), 5);
    QCOMPARE(rowTexts(m, 1), QStringList({"Possible Points", "", "0.00", "0.00", "0.00"}));
    QCOMPARE(rowTexts(m, 3), QStringList({"Average %", "", "0%", "0%", "0%"}));
    QVERIFY(w->getStudentRows().isEmpty());
    QVERIFY(w->getStudentNameMap().isEmpty());

    // A roster without sessions: "0%" averages, no session cells.
    f.write("roster.txt", "Adams, Ann, s1\r\n");
    QVERIFY(w->loadTableData());
    QCOMPARE(rowTexts(m, 4), QStringList({"Adams, Ann", "0%", "0.00", "0.00", "0.00"}));
}

void TestGradebookGrid::numbersFollowTheLocale()
{
    GradebookFixture f;
    f.writeCourse();
    // Set before the window exists, so everything it formats uses the decimal comma. The last
    // check reads 7.0 from Qt::UserRole, which must not change with the locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    QCOMPARE(rowTexts(w->model(), 4), QStringList({"Adams, Ann", "64%", "7,00", "4,00", "3,00", "2,00", "5,00"}));
    QCOMPARE(w->model()->index(1, 2).data().toString(), QStringLiteral("11,00"));
    QCOMPARE(w->model()->index(4, 2).data(Qt::UserRole).toDouble(), 7.0);
}

void TestGradebookGrid::rosterMapsAndLists()
{
    GradebookFixture f;
    // ID1 and id1 are one student written twice, and both spellings of Smith share a name. The
    // maps fold case, so "jo smith" leads to two ids, id1 and id2, while rosterStudentIds() still
    // counts all four lines.
    f.write("roster.txt", "Smith, Jo, ID1\r\nSMITH, JO, id2\r\nSmith, Jo, id1\r\nLee, Al, id3\r\n");
    f.write("SessionData/RemoteID.csv", "\"#0000000A\",\"id2\"\r\n\"#0000000B\",\"ID2\"\r\n");
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    QVERIFY(!w->getStudentRows().isEmpty());

    // Reloading the roster alone empties the row map, because its row numbers come from a grid
    // build and may no longer fit the new roster.
    QVERIFY(w->loadRosterAndRegistration());
    QVERIFY(w->getStudentRows().isEmpty()); // until the next grid build
    QCOMPARE(w->getStudentNameMap().keys(), QStringList({"al lee", "jo smith"}));
    QCOMPARE(w->getStudentNameMap().value("jo smith").size(), 2);
    QVERIFY(w->getStudentNameMap().value("jo smith").contains("id1"));
    QVERIFY(w->getStudentNameMap().value("jo smith").contains("id2"));
    QCOMPARE(w->getFirstNameMap().keys(), QStringList({"al", "jo"}));
    QCOMPARE(w->getLastNameMap().keys(), QStringList({"lee", "smith"}));
    QCOMPARE(w->rosterDisplayTexts().first(), QStringLiteral("Lee, Al (id3)"));
    QCOMPARE(w->rosterStudentIds().size(), 4);
    // The registrations under "id2" and "ID2" meet in one entry, in file order and without the
    // hash.
    QCOMPARE(w->getStudentRemoteIdMap().value("id2"), QStringList({"0000000A", "0000000B"}));
    QCOMPARE(w->getRemoteIdToStudentMap().value("0000000A"), QStringLiteral("id2"));
    QVERIFY(w->getRosterCards().contains("id3"));
}

void TestGradebookGrid::uniqueUnregisteredListIgnoresCase()
{
    using sessionfixture::Vote;
    GradebookFixture f;
    // Four votes from two voters, each voter present in two spellings that differ only in case.
    f.write("SessionData/L1703011000.xml",
            sessionfixture::sessionXml(1, {{Vote{"#ABCDEF01", "A", ""}, Vote{"#abcdef01", "B", ""},
                                            Vote{"#" + web36().toLower(), "A", ""}, Vote{"#" + web36(), "A", ""}}}));
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    // The plain list keeps both spellings; upper case sorts before lower case, so "#ABCDEF01" is
    // the one the unique list meets first and keeps.
    QCOMPARE(w->unregisteredRemotes(), QStringList({"#ABCDEF01", "#abcdef01"}));
    // The first met of each: the sorted remote list first, then the web
    // list in the order found.
    const QStringList unique = w->getUniqueUnRegisteredList();
    QCOMPARE(unique.size(), 2);
    QCOMPARE(unique.first(), QStringLiteral("ABCDEF01"));
    QCOMPARE(unique.last().compare(web36(), Qt::CaseInsensitive), 0);
    QCOMPARE(withoutHashes(w->unregisteredLongIds()).first(), unique.last());
}

void TestGradebookGrid::findSessionRemoteIdChoosesTheLatestRadioRemote_data()
{
    QTest::addColumn<QStringList>("registered");
    QTest::addColumn<QString>("chosen");
    // Voted in the newer session: A, B, C, D and the web voter.
    QTest::newRow("later registration wins") << QStringList{"0000000B", "0000000C"} << "0000000C";
    // Repeats are dropped before the call, leaving C, B. B is then the last registered remote that
    // voted, although C is named again after it.
    QTest::newRow("order reversed") << QStringList{"0000000C", "0000000B", "0000000C", "0000000B"} << "0000000B";
    // The web id is registered last here and also voted, yet the radio remote is chosen: kind
    // counts before order.
    QTest::newRow("remote beats web") << QStringList{"0000000B", web20()} << "0000000B";
    QTest::newRow("web when no remote voted") << QStringList{"0000000F", web20()} << web20();
    // Remote E did vote, but only in the older session, and the question is asked about the newer
    // one, so the answer is an empty string.
    QTest::newRow("none voted") << QStringList{"0000000F", "0000000E"} << "";
    QTest::newRow("hash kept") << QStringList{"#0000000B", "0000000F"} << "#0000000B";
}

void TestGradebookGrid::findSessionRemoteIdChoosesTheLatestRadioRemote()
{
    QFETCH(QStringList, registered);
    QFETCH(QString, chosen);
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    QStringList distinct = registered;
    distinct.removeDuplicates();
    // Takes the registrations both with and without repeats. Session 0 is the newer one, which the
    // table rows are written for.
    QCOMPARE(w->findSessionRemoteID(registered, distinct, w->sessions()->getSessions().at(0)), chosen);
}

void TestGradebookGrid::clickRouting_data()
{
    QTest::addColumn<bool>("top");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // The enum travels as int, so it needs no metatype declaration to be a table column.
    QTest::addColumn<int>("target");
    using T = GradebookWindow::ClickTarget;
    QTest::newRow("view cell") << false << 0 << 5 << int(T::SessionView);
    QTest::newRow("fixed column of the view row") << false << 0 << 2 << int(T::Nothing);
    QTest::newRow("summary row") << false << 2 << 0 << int(T::Nothing);
    QTest::newRow("student cell, not the name") << false << 4 << 3 << int(T::Nothing);
    QTest::newRow("bottom: last student") << false << 6 << 0 << int(T::StudentDetails);
    QTest::newRow("bottom: cloud voter") << false << 7 << 0 << int(T::CloudVoter);
    QTest::newRow("bottom: remote") << false << 8 << 0 << int(T::UnregisteredClicker);
    // The cloud voter is the first of the unregistered rows: row 7 when they are below the three
    // students, row 4 when they are above. Routing must therefore follow the setting and not a
    // fixed row.
    QTest::newRow("top: cloud voter") << true << 4 << 0 << int(T::CloudVoter);
    QTest::newRow("top: last remote") << true << 8 << 0 << int(T::UnregisteredClicker);
    QTest::newRow("top: first student") << true << 9 << 0 << int(T::StudentDetails);
}

void TestGradebookGrid::clickRouting()
{
    QFETCH(bool, top);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, target);
    GradebookFixture f;
    f.writeCourse();
    f.settings->setUnregisteredShow(top);
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    QCOMPARE(int(w->clickTarget(w->model()->index(row, column))), target);
}

void TestGradebookGrid::rosterMessages_data()
{
    // Qt Test requires the type of each value to match its column, hence the 1u and 4u in the
    // rows.
    QTest::addColumn<unsigned int>("cms");
    QTest::addColumn<bool>("rosterFile");
    QTest::addColumn<bool>("wizard");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("General never asks") << 1u << false << false << false << QStringList{};
    QTest::newRow("Canvas without roster")
        << 4u << false << false << false << QStringList{"Roster File Not Found", "Roster not found."};
    QTest::newRow("quiet load") << 4u << false << false << true << QStringList{"Roster File Not Found"};
    QTest::newRow("wizard present") << 4u << false << true << false << QStringList{"Roster File Not Found"};
    QTest::newRow("roster present") << 4u << true << false << false << QStringList{};
}

void TestGradebookGrid::rosterMessages()
{
    QFETCH(unsigned int, cms);
    QFETCH(bool, rosterFile);
    QFETCH(bool, wizard);
    QFETCH(bool, quiet);
    QFETCH(QStringList, titles);
    GradebookFixture f;
    f.settings->setCMS(cms);
    if (rosterFile)
        QVERIFY(f.write("roster_canvas.csv", "x\r\n"));
    if (wizard)
        QVERIFY(writeAll(f.work.filePath("Resources/LMS_Wizard.xml"), "<LMS><CMS Type=\"CANVAS\"/></LMS>"));
    GradebookWindow *w = f.makeWindow();
    // "Import Roster" is the No button; the other box only has OK.
    MessageBoxAnswerer answerer(QMessageBox::No);
    // The "Roster File Not Found" box comes from this call; "Roster not found." comes from
    // loadGradebook() and is left out when the load is quiet or the wizard file exists.
    QCOMPARE(w->checkRosterFile(), titles.isEmpty() || cms == 1);
    // "Import Roster" runs the import dialog, cancelled here; the grid is
    // then not loaded.
    ImportCancelled cancelled;
    // Two titles mean that the import question was asked, the one case where loadGradebook()
    // returns false and the import dialog opens.
    const bool asked = titles.size() == 2;
    QCOMPARE(w->loadGradebook(quiet), !asked);
    QCOMPARE(cancelled.count, asked ? 1 : 0);
    if (!asked)
        QCOMPARE(w->model()->rowCount(), 4);
    QStringList seen;
    for (const auto &box : answerer.seen())
        seen.append(box.windowTitle);
    QCOMPARE(seen, titles);
    if (titles.size() == 2)
        QCOMPARE(answerer.seen().at(1).buttons.size(), 2);
}

void TestGradebookGrid::cancelledImportShowsNoOtherCourse_data()
{
    QTest::addColumn<QString>("before"); // the window over the course before
    QTest::newRow("shown") << "shown";
    QTest::newRow("closed") << "closed";
    QTest::newRow("held by work") << "busy";
}

// The window is shared by the courses: over a course without its roster
// file, "Import Roster" cancelled loads no grid and leaves none of the
// course shown before, its columns included; work that still reads that
// course keeps it until it lets go.
void TestGradebookGrid::cancelledImportShowsNoOtherCourse()
{
    QFETCH(QString, before);
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    QVERIFY(w->model()->columnCount() > 5);
    QVERIFY(w->model()->rowCount() > 4);
    std::unique_ptr<GradebookWindow::BusyHold> busy;
    if (before == "closed")
        w->close();
    else if (before == "busy")
        busy = std::make_unique<GradebookWindow::BusyHold>(w);
    const QString other = f.work.makeCourse(QStringLiteral("Chem"));
    f.settings->setCurrentCoursePath(other);
    // Changed only after the first load, so that load still used the roster the fixture wrote.
    f.settings->setCMS(4);

    MessageBoxAnswerer answerer(QMessageBox::No); // "Import Roster"
    ImportCancelled cancelled;
    QVERIFY(!w->loadGradebook(false));
    QCOMPARE(cancelled.count, 1);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().at(0).windowTitle, QStringLiteral("Roster not found."));
    // While the hold lasts, the old columns must stay, as the work may still be reading them.
    // Releasing the hold is what clears the model.
    if (busy) {
        QVERIFY(w->model()->columnCount() > 5);
        busy.reset();
    }
    QCOMPARE(w->model()->columnCount(), 0);
    QCOMPARE(w->model()->rowCount(), 0);
}

void TestGradebookGrid::busyGuardDefersRebuilds()
{
    GradebookFixture f;
    f.writeCourse();
    // Declared before the window that points to it, so it is destroyed after the window.
    ActionList actions(f.variables.get());
    GradebookWindowParts parts = f.parts();
    parts.actions = &actions;
    GradebookWindow window(parts);
    GradebookWindow *w = &window;
    // The hold is declared after the window, so even when a failed check returns early it is
    // released while the window still exists.
    auto busy = std::make_unique<GradebookWindow::BusyHold>(w);
    QVERIFY(!w->centralWidget()->isEnabled());
    QVERIFY(!actions.gradebookToolBar->isEnabled());
    QVERIFY(!w->menuBar()->isEnabled());
    // A build asked for during a hold is refused with false and remembered. It runs once the hold
    // is released, which is why the model goes from 0 to 12 rows below without another call.
    QVERIFY(!w->loadTableData());
    QVERIFY(!w->loadTableData());
    QCOMPARE(w->model()->rowCount(), 0);
    // The model is empty, so this index is invalid; the click must pass without effect.
    w->itemClicked(w->model()->index(0, 0));
    busy.reset();
    QVERIFY(w->centralWidget()->isEnabled());
    QVERIFY(actions.gradebookToolBar->isEnabled());
    QCOMPARE(w->model()->rowCount(), 12);

    // An empty roster: a click on an unregistered row reports it, unless busy.
    f.write("roster.txt", "");
    QVERIFY(w->loadTableData());
    // Without students, the unregistered group starts at row 4, so row 5 is one of its remotes.
    const QModelIndex remote = w->model()->index(5, 0);
    QCOMPARE(int(w->clickTarget(remote)), int(GradebookWindow::ClickTarget::EmptyRoster));
    // The same click is made twice, first during a hold and then after it. Only the second may
    // reach the status bar, which shows that the hold blocks clicks as well as builds.
    busy = std::make_unique<GradebookWindow::BusyHold>(w);
    w->itemClicked(remote);
    QVERIFY(w->statusBar()->currentMessage().isEmpty());
    busy.reset();
    w->itemClicked(remote);
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Empty roster file."));
}

void TestGradebookGrid::addMissingRemoteIdsAndReplace()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    const QString file = f.course + "/SessionData/RemoteID.csv";
    const QByteArray before = readAll(file);
    // A remote that is already registered counts as success and leaves the file unchanged byte for
    // byte.
    QVERIFY(w->addMissingRemoteIDs({{"0000000A", "s1"}}));
    QCOMPARE(readAll(file), before);
    // Only the new pair is appended. The remote gains its hash and the student id "S3" is written
    // in lower case.
    QVERIFY(w->addMissingRemoteIDs({{"0000000A", "s1"}, {"0000000B", "S3"}}));
    QVERIFY(readAll(file).startsWith(before));
    QCOMPARE(readAll(file).mid(before.size()).trimmed(), QByteArray("\"#0000000B\",\"s3\""));
    // The replacement is added at the end of the file. After the refresh, student s2 in row 5 is
    // registered, so the name turns from red to blue.
    w->replaceRemoteID("0000000C", "s2");
    QVERIFY(readAll(file).trimmed().endsWith("\"#0000000C\",\"s2\""));
    QVERIFY(w->refreshGradebook());
    QCOMPARE(w->model()->item(5, 0)->foreground().color(), QColor(0, 0, 255));
    // The first registration of a course without the file starts it.
    QVERIFY(QFile::remove(file));
    w->replaceRemoteID("0000000D", "s1");
    QCOMPARE(readAll(file).trimmed(), QByteArray("\"#0000000D\",\"s1\""));
}

void TestGradebookGrid::failedRegistrationWriteIsFatal()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    // Must be alive before the failing writes, so that the fatal exit is caught and its code
    // compared with -1 while the test process keeps running.
    FatalExitCatcher fatal;
    const QString file = f.course + "/SessionData/RemoteID.csv";
    QVERIFY(QFile::remove(file));
    // The file has to be removed first, as a folder can't be created over it. With a folder at
    // that path, opening it for writing fails.
    QVERIFY(QDir().mkpath(file)); // a folder in the way
    TM_EXPECT_FATAL_EXIT(w->addMissingRemoteIDs({{"0000000F", "s3"}}), -1);
    TM_EXPECT_FATAL_EXIT(w->replaceRemoteID("0000000F", "s3"), -1);
}

// Supplies main() with an application object, which the windows and dialogs need. The moc output
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestGradebookGrid)
#include "tst_gradebookgrid.moc"
