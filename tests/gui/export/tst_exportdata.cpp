/*
 * Exercises the grade export from stored sessions to finished tables and files, on one small
 * course whose scores can be worked out by hand. Most tests open the course through a gradebook
 * window, let DLExportData take up its data, ask for a general, LMS or upload table, and turn that
 * into text with the blank score of the course type. Others look at the points of a single voter,
 * at writing the file, and at a remote whose borrower drops off the roster. Files must be written
 * before the window loads them, and loadCourseData() follows each load.
 */
#include "gui/gradebook/gradebookfixture.h"
#include "gui/reports/gradebookreportcourse.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/dlexportdata.h"
#include "sessionfiles/exportwriter.h"
#include "sessionfiles/reports/dlsessionsummary.h"
#include "sessionfiles/sessionpoints.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/rosters/lmsmanagement.h"

#include <QtTest>

using tallomir::test::GradebookFixture;
using tallomir::test::readAll;
using tallomir::test::rowTexts;
using tallomir::test::writeAll;
using Table = QMap<int, QStringList>;
// Lets a Table be a column of test data for QFETCH. The macro specializes a Qt template, so it has
// to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Table)

namespace {

// One multiple-choice question per session: A right (4 points), B wrong.
// Sessions load newest first, so the indexes are 0 = 9/21, 1 = 9/19, 2 = 9/14.
//   9/21 (part 2): A right, F right, E wrong
//   9/19 (part 1): A wrong, C loaned to s3 right
//   9/14 (part 1): B right, F wrong
// A is registered to s1, B to s2; Clark (s3) has no registration.
void writeCourse(GradebookFixture &f)
{
    using sessionfixture::sessionXml;
    using sessionfixture::Vote;
    // The first argument is the participation points of the session and each Vote holds remote,
    // answer and borrower. A right answer here is worth 4 + 2 = 6 in total, a wrong one 0 + 2 = 2.
    f.write(QStringLiteral("SessionData/L1709211000.xml"),
            sessionXml(2, {{Vote{"#0000000A", "A", ""}, Vote{"#0000000F", "A", ""}, Vote{"#0000000E", "B", ""}}}));
    f.write(QStringLiteral("SessionData/L1709191000.xml"),
            sessionXml(1, {{Vote{"#0000000A", "B", ""}, Vote{"#0000000C", "A", "s3"}}}));
    f.write(QStringLiteral("SessionData/L1709141000.xml"),
            sessionXml(1, {{Vote{"#0000000B", "A", ""}, Vote{"#0000000F", "B", ""}}}));
    // The fourth and fifth roster texts are further IDs that some layouts use. The roster has S1
    // in upper case while the registrations and the expected tables have s1, and Adams occurs in
    // two spellings to test sorting without case.
    f.write(QStringLiteral("roster.txt"),
            "Clark, Cy, s3\r\nadams, Ann, S1, lms-1, sis-1\r\nBrown, Bob, s2, lms#2\r\nAdams, Al, s4\r\n");
    f.write(QStringLiteral("SessionData/RemoteID.csv"), "\"#0000000A\",\"s1\"\r\n\"#0000000B\",\"s2\"\r\n");
}

// A selection is carried by the map's keys, which are session indexes. The lists behind them stay
// empty.
const Table allThree{{0, {}}, {1, {}}, {2, {}}};

// The row whose first cell is `first`.
QStringList rowOf(const Table &table, const QString &first)
{
    // Iterates over the rows in key order, header included, and returns the first match. The
    // comparison respects case, so "Adams" and "adams" find different students.
    for (const QStringList &row : table) {
        if (row.value(0) == first)
            return row;
    }
    return {};
}

QStringList firstCells(const Table &table)
{
    QStringList cells;
    // Starts after the header row. The table must therefore have at least one row, because
    // stepping past the beginning of an empty map is not allowed.
    for (auto it = std::next(table.constBegin()); it != table.constEnd(); ++it)
        cells << it->value(0);
    return cells;
}

using Grades = DLExportData::GradeTable;

} // namespace

class TestExportData : public QObject
{
    Q_OBJECT

private slots:
    void blankScore_data();
    void blankScore();
    void generalHeader_data();
    void generalHeader();
    void generalRows();
    void unregisteredRowsByType_data();
    void unregisteredRowsByType();
    void aggregateRowsAndNoScore_data();
    void aggregateRowsAndNoScore();
    void numbersIgnoreTheLanguage();
    void pointsData_data();
    void pointsData();
    void pointsOfACourseWithoutSessions();
    void courseNotLoadedByTheGradebook();
    void lmsLayouts_data();
    void lmsLayouts();
    void canvasFillSisId_data();
    void canvasFillSisId();
    void uploadTable_data();
    void uploadTable();
    void unknownTypeWritesNothing();
    void eventsRunWhileTheFileIsWritten();
    void loanToAStudentLeftOffTheRoster();

private:
    // Keeps the fixture together with the export object that works on it. The data pointer stays
    // null until open() has loaded the grid.
    struct Course
    {
        GradebookFixture f;
        DLExportData *data = nullptr;
    };
    // Writes the files, loads the grid, and only then sets the course type. The roster is thus
    // read before the type changes, and each type is tested with the same four students. The
    // result is false if loading fails or the course does not have exactly three sessions.
    static bool open(Course &c, unsigned int cms = 1)
    {
        writeCourse(c.f);
        GradebookWindow *w = c.f.makeWindow();
        if (!w->loadTableData())
            return false;
        c.f.settings->setCMS(cms);
        c.data = new DLExportData(c.f.settings.get(), c.f.variables.get(), w, w);
        c.data->loadCourseData();
        return c.data->getSessionCount() == 3;
    }
};

void TestExportData::blankScore_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<bool>("absentAsZero");
    QTest::addColumn<QString>("text");
    // The text for a missing score depends on the type: a word, a zero, nothing, or a pair of
    // quotes. Type 8 falls back to NV.
    const QList<QPair<uint, QString>> types{{0, "NV"}, {1, "NV"}, {2, "0"}, {3, ""},  {4, "\"\""},
                                            {5, ""},   {6, ""},   {7, ""},  {8, "NV"}};
    for (const auto &t : types) {
        QTest::addRow("type %u", t.first) << t.first << false << t.second;
        // The setting overrides the text of the type in every row, so even type 2 changes from "0"
        // to "0.00".
        QTest::addRow("type %u absent as zero", t.first) << t.first << true << QStringLiteral("0.00");
    }
}

void TestExportData::blankScore()
{
    QFETCH(uint, type);
    QFETCH(bool, absentAsZero);
    QFETCH(QString, text);
    QCOMPARE(DLExportData::getLmsSpecificBlankScore(type, absentAsZero), text);
}

void TestExportData::generalHeader_data()
{
    QTest::addColumn<Table>("selected");
    QTest::addColumn<int>("entryMode");
    QTest::addColumn<int>("pointsType");
    QTest::addColumn<QStringList>("scoreCells");
    // Indexes count from the newest session but names count from the oldest. With three sessions,
    // index 0 is Session 3 and index 2 is Session 1.
    const Table two{{0, {}}, {2, {}}};
    QTest::newRow("each, total") << two << 0 << 0 << QStringList{"Session 3 Total 9/21/17", "Session 1 Total 9/14/17"};
    QTest::newRow("each, performance") << Table{{1, {}}} << 0 << 1 << QStringList{"Session 2 Performance 9/19/17"};
    QTest::newRow("each, participation") << Table{{1, {}}} << 0 << 2 << QStringList{"Session 2 Participation 9/19/17"};
    QTest::newRow("each, both") << two << 0 << 3
                                << QStringList{"Session 3 Performance 9/21/17", "Session 3 Participation 9/21/17",
                                               "Session 1 Performance 9/14/17", "Session 1 Participation 9/14/17"};
    // An unknown points type or entry mode is no error: the export still succeeds and just has no
    // score columns.
    QTest::newRow("each, unknown points type") << two << 0 << 7 << QStringList{};
    QTest::newRow("each, nothing selected") << Table{} << 0 << 0 << QStringList{};
    QTest::newRow("aggregate, total") << two << 1 << 0 << QStringList{"Aggregate Total"};
    // Aggregate columns do not depend on the selection, so they appear even when no session is
    // chosen.
    QTest::newRow("aggregate, both") << Table{} << 1 << 3
                                     << QStringList{"Aggregate Performance", "Aggregate Participation"};
    QTest::newRow("aggregate, unknown points type") << two << 1 << 9 << QStringList{};
    QTest::newRow("unknown entry mode") << two << 2 << 0 << QStringList{};
}

void TestExportData::generalHeader()
{
    QFETCH(Table, selected);
    QFETCH(int, entryMode);
    QFETCH(int, pointsType);
    QFETCH(QStringList, scoreCells);
    Course c;
    QVERIFY(open(c));
    Grades tableGrades;
    QVERIFY(c.data->getExportData(tableGrades, selected, true, true, true, true, entryMode, pointsType));
    // The table keeps absences apart from numbers until this step, where the blank score is filled
    // in as their text.
    const Table table = tableGrades.toText(c.data->blankScore());
    QCOMPARE(table.value(0), QStringList({"Last Name", "First Name", "Student ID", "Remote ID"}) + scoreCells);
    // Rows carry one cell per header cell.
    for (int row = 1; row < table.size(); ++row)
        QCOMPARE(table.value(row).size(), table.value(0).size());
    // With all identity columns switched off, the score cells alone decide whether there is a
    // header. If there are none either, row 0 must be missing altogether and not be an empty row.
    Grades noIdentityGrades;
    QVERIFY(c.data->getExportData(noIdentityGrades, selected, false, false, false, false, entryMode, pointsType));
    const Table noIdentity = noIdentityGrades.toText(c.data->blankScore());
    QCOMPARE(noIdentity.contains(0), !scoreCells.isEmpty());
}

void TestExportData::generalRows()
{
    Course c;
    QVERIFY(open(c));
    Grades tableGrades;
    QVERIFY(c.data->getExportData(tableGrades, allThree, true, true, true, true, 0, 0));
    const Table table = tableGrades.toText(c.data->blankScore());
    // Unregistered remotes first, in plain text order, the ID in every
    // identity cell; then the roster by last and first name without case.
    // Clark voted with a borrowed remote (not an unregistered one): its ID
    // fills his Remote ID cell.
    const Table expected{
        {0,
         {"Last Name", "First Name", "Student ID", "Remote ID", "Session 3 Total 9/21/17", "Session 2 Total 9/19/17",
          "Session 1 Total 9/14/17"}},
        {1, {"#0000000E", "#0000000E", "#0000000E", "#0000000E", "2.00", "NV", "NV"}},
        {2, {"#0000000F", "#0000000F", "#0000000F", "#0000000F", "6.00", "NV", "1.00"}},
        {3, {"Adams", "Al", "s4", "", "NV", "NV", "NV"}},
        {4, {"adams", "Ann", "s1", "0000000A", "6.00", "1.00", "NV"}},
        {5, {"Brown", "Bob", "s2", "0000000B", "NV", "NV", "5.00"}},
        {6, {"Clark", "Cy", "s3", "0000000C", "NV", "5.00", "NV"}},
    };
    // Each total is 4 for a right answer plus the session's participation. Remote 0F has 4 + 2 =
    // 6.00 in Session 3 and 0 + 1 = 1.00 in Session 1. It did not vote in Session 2, which gives
    // NV and not a zero.
    QCOMPARE(table, expected);

    // Points type 3: performance before participation for each session.
    Grades bothGrades;
    QVERIFY(c.data->getExportData(bothGrades, Table{{0, {}}}, false, true, false, false, 0, 3));
    const Table both = bothGrades.toText(c.data->blankScore());
    // Row 4 is Ann, after two unregistered remotes and Al. Her right answer gives 4.00 for
    // performance and 2.00 for participation.
    QCOMPARE(both.value(4), QStringList({"Ann", "4.00", "2.00"}));
}

void TestExportData::unregisteredRowsByType_data()
{
    QTest::addColumn<uint>("cms");
    QTest::addColumn<QStringList>("exported");
    QTest::addColumn<QStringList>("uploaded");
    const QStringList unregistered{"#0000000E", "#0000000F"};
    const QStringList students{"Adams", "adams", "Brown", "Clark"};
    QTest::newRow("General") << 1u << unregistered + students << unregistered + students;
    // Moodle's import refuses the whole file for one row it cannot map to a
    // user; its upload table is another matter.
    QTest::newRow("Moodle") << 6u << students << unregistered + students;
}

void TestExportData::unregisteredRowsByType()
{
    // The type decides only which rows are exported, so the upload table is made from the same
    // course and selection for comparison.
    QFETCH(uint, cms);
    QFETCH(QStringList, exported);
    QFETCH(QStringList, uploaded);
    Course c;
    QVERIFY(open(c, cms));
    Grades grades;
    QVERIFY(c.data->getExportData(grades, allThree, true, true, true, true, 0, 0));
    const Table table = grades.toText(c.data->blankScore());
    // Al comes before Ann although her last name is in lower case: the names compare as equal and
    // the first name decides.
    QCOMPARE(firstCells(table), exported);
    // Columns and absences stay as they were.
    QCOMPARE(table.value(0).size(), 7);
    // Moodle's blank score is an empty text, so Bob's two missed sessions read as empty cells
    // there and as NV for the General type.
    const QString blank = cms == 6 ? QString() : QStringLiteral("NV");
    QCOMPARE(rowOf(table, "Brown"), QStringList({"Brown", "Bob", "s2", "0000000B", blank, blank, "5.00"}));
    Grades upload;
    QVERIFY(c.data->getUploadScoresData(upload, allThree, true, true, true, true, 0, 0));
    QCOMPARE(firstCells(upload.toText(QStringLiteral("NV"))), uploaded);
}

void TestExportData::aggregateRowsAndNoScore_data()
{
    QTest::addColumn<uint>("cms");
    QTest::addColumn<bool>("absentAsZero");
    QTest::addColumn<int>("pointsType");
    QTest::addColumn<QStringList>("ann");
    QTest::addColumn<QStringList>("al");
    // Ann has 6 points in Session 3 and 1 in Session 2, 7.00 in all. Split up, that is 4 + 0 for
    // performance and 2 + 1 for participation. Al never voted, so he gets the no-score text and
    // not a sum of 0.
    QTest::newRow("General total") << 1u << false << 0 << QStringList{"7.00"} << QStringList{"NV"};
    QTest::newRow("General both") << 1u << false << 3 << QStringList{"4.00", "3.00"} << QStringList{"NV", "NV"};
    QTest::newRow("Moodle") << 6u << false << 0 << QStringList{"7.00"} << QStringList{""};
    QTest::newRow("absent as zero") << 1u << true << 1 << QStringList{"4.00"} << QStringList{"0.00"};
}

void TestExportData::aggregateRowsAndNoScore()
{
    QFETCH(uint, cms);
    QFETCH(bool, absentAsZero);
    QFETCH(int, pointsType);
    QFETCH(QStringList, ann);
    QFETCH(QStringList, al);
    Course c;
    QVERIFY(open(c, cms));
    // Set before blankScore() is asked for the text, since this setting turns NV into 0.00.
    c.f.settings->setUploadAbsentAsZero(absentAsZero);
    Grades tableGrades;
    // Student ID is the only identity column asked for, so it is the first cell and rowOf() can
    // find a student by it.
    QVERIFY(c.data->getExportData(tableGrades, allThree, false, false, true, false, 1, pointsType));
    const Table table = tableGrades.toText(c.data->blankScore());
    QCOMPARE(rowOf(table, "s1"), QStringList{"s1"} + ann);
    QCOMPARE(rowOf(table, "s4"), QStringList{"s4"} + al);
    // An empty selection aggregates to the no-score text.
    Grades noneGrades;
    QVERIFY(c.data->getExportData(noneGrades, Table{}, false, false, true, false, 1, pointsType));
    const Table none = noneGrades.toText(c.data->blankScore());
    // With nothing selected there is nothing to add up for Ann either, so her cells must look just
    // like those of Al, who has no votes.
    QCOMPARE(rowOf(none, "s1").mid(1), al);
}

void TestExportData::numbersIgnoreTheLanguage()
{
    Course c;
    QVERIFY(open(c, 7));
    // Brazilian Portuguese writes a decimal comma and groups thousands with a dot. Any number
    // formatted through the default locale would show up as "7,00" instead of "7.00".
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Grades tableGrades;
    QVERIFY(c.data->getExportData(tableGrades, allThree, false, false, true, false, 1, 0));
    const Table table = tableGrades.toText(c.data->blankScore());
    QCOMPARE(table.value(4), QStringList({"s1", "7.00"}));
    Grades grades;
    QVERIFY(c.data->getLmsExportData(grades, allThree, true, true, true, true, 1, 0));
    const Table lms = grades.toText(c.data->blankScore());
    const Table info = DLExportData::sessionTexts(grades);
    // The heading carries the points possible over all three sessions: 6 + 5 + 5 = 16. The last
    // session is worth 6 because of its second participation point.
    QVERIFY2(lms.value(0).last().endsWith(QStringLiteral(" [16.00]")), qPrintable(lms.value(0).last()));
    QCOMPARE(info.value(0).value(0), QStringLiteral("6.00"));
    // Four digits before the point show that no thousands separator is put in.
    QCOMPARE(tallomir::scores::tableNumber(1234.5), QStringLiteral("1234.50"));
}

void TestExportData::pointsData_data()
{
    QTest::addColumn<bool>("gradebook");
    QTest::addColumn<bool>("unregistered");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("session");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QList<double>>("points"); // total, performance, participation
    QTest::addColumn<QString>("key");
    using L = QList<double>;
    // These cases have the same outcome under both sets of rules, so each is added once for
    // either. The rows after the loop cover the differences.
    for (const bool gradebook : {false, true}) {
        const char *rules = gradebook ? "gradebook" : "export";
        // An unregistered remote counts only under its key with "#".
        QTest::addRow("%s: remote without #", rules)
            << gradebook << true << "0000000F" << 0 << false << L{0, 0, 0} << "";
        QTest::addRow("%s: remote", rules)
            << gradebook << true << "#0000000F" << 0 << true << L{6, 4, 2} << "#0000000F";
        // The student is looked up by ID, but the key that comes back is that of the remote the
        // vote was found under.
        QTest::addRow("%s: registered student", rules)
            << gradebook << false << "s1" << 0 << true << L{6, 4, 2} << "#0000000A";
        QTest::addRow("%s: student who did not vote", rules)
            << gradebook << false << "s2" << 0 << false << L{0, 0, 0} << "";
        // Clark has no registration, so only the loan stored with the vote links him to the
        // remote. His right answer gives 4 + 1 = 5.
        QTest::addRow("%s: student on a loan", rules)
            << gradebook << false << "s3" << 1 << true << L{5, 4, 1} << "#0000000C";
    }
    // Where the rules differ: a loaned remote asked for as a remote, and a
    // session the course does not have.
    QTest::newRow("export: loaned remote") << false << true << "#0000000C" << 1 << true << L{5, 4, 1} << "#0000000C";
    // Under the gradebook rules the points of a loaned remote belong to the borrower. Asked for as
    // a remote it therefore counts as absent, with no points and no key.
    QTest::newRow("gradebook: loaned remote") << true << true << "#0000000C" << 1 << false << L{0, 0, 0} << "";
    QTest::newRow("export: no such session") << false << false << "s1" << 5 << false << L{0, 0, 0} << "";
    // Present with zero points is not the same as absent: the gradebook rules report the former
    // for an index beyond the last session, the export rules the latter.
    QTest::newRow("gradebook: no such session") << true << false << "s1" << 5 << true << L{0, 0, 0} << "";
}

void TestExportData::pointsData()
{
    using namespace tallomir::scores;
    QFETCH(bool, gradebook);
    QFETCH(bool, unregistered);
    QFETCH(QString, id);
    QFETCH(int, session);
    QFETCH(bool, present);
    QFETCH(QList<double>, points);
    QFETCH(QString, key);
    Course c;
    QVERIFY(open(c));
    const SessionPoints found =
        sessionPoints(gradebook ? PointsRules::Gradebook : PointsRules::Export, c.f.window->sessions(), session,
                      unregistered ? Voter::remote(id) : Voter::student(id), c.f.window->registrationHandler());
    QCOMPARE(found.present, present);
    QCOMPARE(QList<double>({found.total, found.performance, found.participation}), points);
    QCOMPARE(found.remoteKey, key);
}

void TestExportData::pointsOfACourseWithoutSessions()
{
    using namespace tallomir::scores;
    Course c;
    QVERIFY(open(c));
    // The folder does not exist, which gives a session list with nothing in it. Index 0 is then
    // already out of range.
    clsLectures empty(c.f.work.filePath(QStringLiteral("none")));
    // With no sessions at all both sets of rules answer present with zero points. That differs
    // from the export rules' answer for a bad index in a course that has sessions.
    for (const PointsRules rules : {PointsRules::Export, PointsRules::Gradebook}) {
        const SessionPoints found =
            sessionPoints(rules, &empty, 0, Voter::student(QStringLiteral("s1")), c.f.window->registrationHandler());
        QVERIFY(found.present);
        QCOMPARE(found.total, 0.0);
        QVERIFY(found.remoteKey.isEmpty());
    }
}

void TestExportData::courseNotLoadedByTheGradebook()
{
    GradebookFixture f;
    writeCourse(f);
    GradebookWindow *w = f.makeWindow();
    // The window has no sessions before loadTableData(), so the export object cannot borrow them
    // and has to get the course's sessions in another way.
    QVERIFY(!w->sessions());
    DLExportData data(f.settings.get(), f.variables.get(), w, w);
    data.loadCourseData();
    QCOMPARE(data.getSessionCount(), 3);
    // The order must be the same as when the grid has loaded them: newest first, which puts
    // Session 1 at index 2.
    QCOMPARE(data.getSession(2)->getSessionName(), QStringLiteral("Session 1"));
}

void TestExportData::lmsLayouts_data()
{
    QTest::addColumn<uint>("cms");
    QTest::addColumn<int>("entryMode");
    QTest::addColumn<int>("pointsType");
    QTest::addColumn<Table>("expected");
    // The slashes of the date become underscores in D2L headings, and each row ends with a "#"
    // cell. Absent students have empty cells, so s1 shows 6.00 for the session with a vote and
    // nothing for the other.
    QTest::newRow("D2L each total") << 5u << 0 << 0
                                    << Table{{0,
                                              {"Username", "Session 3 Total 9_21_17 Points Grade",
                                               "Session 1 Total 9_14_17 Points Grade", "End-of-Line Indicator"}},
                                             {1, {"s4", "", "", "#"}},
                                             {2, {"s1", "6.00", "", "#"}},
                                             {3, {"s2", "", "5.00", "#"}},
                                             {4, {"s3", "", "", "#"}}};
    // The brackets hold the points possible over the two selected sessions: 4 + 4 = 8.00 for
    // performance and 2 + 1 = 3.00 for participation. Names contain a comma and are therefore
    // quoted.
    QTest::newRow("Sakai aggregate both")
        << 7u << 1 << 3
        << Table{{0, {"Student ID", "Student Name", "Aggregate Performance [8.00]", "Aggregate Participation [3.00]"}},
                 {1, {"s4", "\"Adams, Al\"", "", ""}},
                 {2, {"s1", "\"adams, Ann\"", "4.00", "2.00"}},
                 {3, {"s2", "\"Brown, Bob\"", "4.00", "1.00"}},
                 {4, {"s3", "\"Clark, Cy\"", "", ""}}};
    // ANGEL writes an absence as "0", while a score has two decimals. The two stay distinguishable
    // in the text.
    QTest::newRow("ANGEL each participation")
        << 2u << 0 << 2
        << Table{{0, {"Name", "User ID", "Session 3 Participation 9/21/17", "Session 1 Participation 9/14/17"}},
                 {1, {"\"Adams, Al\"", "s4", "0", "0"}},
                 {2, {"\"adams, Ann\"", "s1", "2.00", "0"}},
                 {3, {"\"Brown, Bob\"", "s2", "0", "1.00"}},
                 {4, {"\"Clark, Cy\"", "s3", "0", "0"}}};
    // Canvas has a row with the points possible between header and students, so the first student
    // is in row 2. Student rows end after the scores and are two cells shorter than the header. A
    // missing score is a pair of quotes.
    QTest::newRow("Canvas each total")
        << 4u << 0 << 0
        << Table{
               {0,
                {"Student", "ID", "SIS User ID", "SIS Login ID", "Section", "Session 3 Total 9/21/17",
                 "Session 1 Total 9/14/17", "Current Score", "Final Score"}},
               {1, {"\tPoints Possible", "\"\"", "\"\"", "\"\"", "\"\"", "6.00", "5.00", "(read only)", "(read only)"}},
               {2, {"\"Adams, Al\"", "", "", "s4", "My Course", "\"\"", "\"\""}},
               {3, {"\"adams, Ann\"", "lms-1", "", "s1", "My Course", "6.00", "\"\""}},
               {4, {"\"Brown, Bob\"", "lms#2", "", "s2", "My Course", "\"\"", "5.00"}},
               {5, {"\"Clark, Cy\"", "", "", "s3", "My Course", "\"\"", "\"\""}}};
}

void TestExportData::lmsLayouts()
{
    QFETCH(uint, cms);
    QFETCH(int, entryMode);
    QFETCH(int, pointsType);
    QFETCH(Table, expected);
    Course c;
    QVERIFY(open(c, cms));
    Grades grades;
    // Leaves out index 1, so that a mix-up of a session's index with its position among the
    // columns shows.
    const Table selected{{0, {}}, {2, {}}};
    QVERIFY(c.data->getLmsExportData(grades, selected, true, true, true, true, entryMode, pointsType));
    const Table table = grades.toText(c.data->blankScore());
    const Table info = DLExportData::sessionTexts(grades);
    QCOMPARE(table, expected);
    // The session texts are filed under the session index, so the keys are 0 and 2 and not 0 and
    // 1.
    QCOMPARE(info.keys(), QList<int>({0, 2}));
    // The list holds the points possible, the name, performance, participation and the date; 5.00
    // is 4.00 + 1.00.
    QCOMPARE(info.value(2), QStringList({"5.00", "Session 1", "4.00", "1.00", "9/14/17"}));
}

void TestExportData::canvasFillSisId_data()
{
    QTest::addColumn<bool>("fillSisId");
    QTest::addColumn<QStringList>("ann");
    QTest::addColumn<QStringList>("prefix");
    // The roster's ID column (the Canvas user ID) goes under "ID"; its SIS
    // User ID goes under "SIS User ID" only when the setting asks for it.
    QTest::newRow("off") << false << QStringList{"\"adams, Ann\"", "lms-1", "", "s1", "My Course"}
                         << QStringList{"\"O\"\"Neil, Ann\"", "lms-1", "", "S1", "My Course"};
    QTest::newRow("on") << true << QStringList{"\"adams, Ann\"", "lms-1", "sis-1", "s1", "My Course"}
                        << QStringList{"\"O\"\"Neil, Ann\"", "lms-1", "sis-1", "S1", "My Course"};
}

void TestExportData::canvasFillSisId()
{
    QFETCH(bool, fillSisId);
    QFETCH(QStringList, ann);
    QFETCH(QStringList, prefix);
    Course c;
    QVERIFY(open(c, 4));
    const QString config = QStringLiteral("Resources/global_config.xml");
    QByteArray xml = readAll(config);
    // Makes sure that the text to replace is there. Otherwise the replacement would change nothing
    // and the row for "on" would test the wrong setting.
    QVERIFY(xml.contains("<fillSISID>false<"));
    if (fillSisId) {
        xml.replace("<fillSISID>false<", "<fillSISID>true<");
        QVERIFY(writeAll(config, xml));
    }
    // The roster keeps its SIS User IDs only under the setting: read it anew
    // (roster.txt, the file of the course's first type).
    c.f.settings->setCMS(1);
    QVERIFY(c.f.window->loadTableData());
    // Back to Canvas only after the roster has been read, because the type set here selects the
    // layout of the export.
    c.f.settings->setCMS(4);
    // The grid has just been loaded again, so the export object must take up the new data before
    // it is used.
    c.data->loadCourseData();
    Grades grades;
    // The counter belongs to the class and keeps what earlier calls added, so only the difference
    // across the export is compared.
    const int reads = clsGlobalSettingsXml::documentReads();
    QVERIFY(c.data->getLmsExportData(grades, Table{{2, {}}}, true, true, true, true, 0, 0));
    // The setting is read once for the export, not once per student row.
    QCOMPARE(clsGlobalSettingsXml::documentReads() - reads, 1);
    const Table table = grades.toText(c.data->blankScore());
    QCOMPARE(table.value(0).mid(0, 5), QStringList({"Student", "ID", "SIS User ID", "SIS Login ID", "Section"}));
    // Row 3 is Ann: the header, the points possible and Al come before her.
    QCOMPARE(table.value(3).mid(0, 5), ann);
    // A student without a SIS User ID leaves the cell empty either way.
    QCOMPARE(table.value(4).mid(0, 5), QStringList({"\"Brown, Bob\"", "lms#2", "", "s2", "My Course"}));
    // Called without any course data, to check the text rules alone: the quote inside the name is
    // doubled, blanks around both IDs are cut off, and S1 keeps its case.
    QCOMPARE(DLExportData::getLmsSpecificRowPrefix(4, "Ann", "O\"Neil", "S1", " lms-1 ", " sis-1 "), prefix);
    // D2L user names lose every "#".
    QCOMPARE(DLExportData::getLmsSpecificRowPrefix(5, "Ann", "Lee", "#s#9", "", ""), QStringList{"s9"});
}

void TestExportData::uploadTable_data()
{
    QTest::addColumn<uint>("cms");
    QTest::addColumn<Table>("selected");
    QTest::addColumn<int>("entryMode");
    QTest::addColumn<int>("pointsType");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("ann");
    QTest::addColumn<QStringList>("bob");
    // The column key begins with the session's index in the course. Session 1 is the only one
    // selected, yet its key starts with 2 and not with 0.
    QTest::newRow("session index, not position") << 6u << Table{{2, {}}} << 0 << 0 << QStringList{"2_Total"}
                                                 << QStringList{"s1", "NV"} << QStringList{"s2", "5.00"};
    // Performance and participation are shortened to Perf and Part only when both are asked for;
    // alone, the full word is used. Ann's wrong answer in index 1 is a real 0.00, while Bob's
    // missing vote is NV.
    QTest::newRow("short words for both")
        << 1u << Table{{0, {}}, {1, {}}} << 0 << 3 << QStringList{"0_Perf", "0_Part", "1_Perf", "1_Part"}
        << QStringList{"s1", "4.00", "2.00", "0.00", "1.00"} << QStringList{"s2", "NV", "NV", "NV", "NV"};
    QTest::newRow("Canvas takes the fourth text") << 4u << Table{{1, {}}} << 0 << 1 << QStringList{"1_Performance"}
                                                  << QStringList{"lms-1", "0.00"} << QStringList{"lms#2", "NV"};
    // D2L, like Canvas, identifies students by the fourth roster text and not by the student ID.
    // Ann's 7.00 is 6 + 1, Bob's 5.00 his only session.
    QTest::newRow("D2L aggregate") << 5u << allThree << 1 << 0 << QStringList{"Aggregate_Total"}
                                   << QStringList{"lms-1", "7.00"} << QStringList{"lms#2", "5.00"};
    QTest::newRow("aggregate nothing selected")
        << 1u << Table{} << 1 << 3 << QStringList{"Aggregate_Perf", "Aggregate_Part"} << QStringList{"s1", "NV", "NV"}
        << QStringList{"s2", "NV", "NV"};
}

void TestExportData::uploadTable()
{
    QFETCH(uint, cms);
    QFETCH(Table, selected);
    QFETCH(int, entryMode);
    QFETCH(int, pointsType);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, ann);
    QFETCH(QStringList, bob);
    Course c;
    QVERIFY(open(c, cms));
    c.f.settings->setUploadAbsentAsZero(true); // the upload always says NV
    Grades grades;
    QVERIFY(c.data->getUploadScoresData(grades, selected, false, false, true, false, entryMode, pointsType));
    const Table table = grades.toText(QStringLiteral("NV"));
    const Table info = DLExportData::sessionTexts(grades);
    // Absences are no texts: the connectors tell them from scores by kind.
    QCOMPARE(grades.rows.value(4).value(1).isAbsent(), bob.value(1) == QLatin1String("NV"));
    // The rows here are without the header, so index 3 is text row 4, which is Ann, and index 4 is
    // Bob. Her 0.00 must count as a number.
    QCOMPARE(grades.rows.value(3).value(1).isNumber(), ann.value(1) != QLatin1String("NV"));
    QCOMPARE(table.value(0), QStringList{"Student ID"} + keys);
    QCOMPARE(table.value(1).value(0), QStringLiteral("#0000000E"));
    QCOMPARE(table.value(4), ann);
    QCOMPARE(table.value(5), bob);
    // There is one entry of session texts for each selected session, and none at all when the
    // selection is empty.
    QCOMPARE(info.keys(), selected.keys());
}

void TestExportData::unknownTypeWritesNothing()
{
    Course c;
    QVERIFY(open(c, 8));
    const QString path = c.f.course + QStringLiteral("/UploadFile.csv");
    QCOMPARE(tallomir::exporting::writeExportFile(*c.data, 8, path, allThree, 0, 0),
             tallomir::exporting::ExportResult::UnknownType);
    // An unknown type is refused before the file is created, so not even an empty one may be left
    // behind.
    QVERIFY(!QFile::exists(path));
    // A folder with the file's name makes it impossible to open the file for writing, which brings
    // about the failure without changing permissions.
    QVERIFY(QDir().mkpath(path));
    c.f.settings->setCMS(1);
    QCOMPARE(tallomir::exporting::writeExportFile(*c.data, 1, path, allThree, 0, 0),
             tallomir::exporting::ExportResult::WriteFailed);
}

void TestExportData::eventsRunWhileTheFileIsWritten()
{
    // A call posted before the export is handled before it returns, with
    // the file written.
    Course c;
    QVERIFY(open(c, 1));
    const QString path = c.f.course + QStringLiteral("/UploadFile.csv");
    bool handled = false;
    // A queued call runs only when events are processed. Nothing in this test does that itself, so
    // the flag can turn true only during the export.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { handled = true; }, Qt::QueuedConnection);
    QCOMPARE(tallomir::exporting::writeExportFile(*c.data, 1, path, allThree, 0, 0),
             tallomir::exporting::ExportResult::Written);
    QVERIFY(handled);
    QVERIFY(QFileInfo(path).size() > 0);
}

// A remote lent to a student whom a new roster source no longer lists: its
// points stay in sight as an unregistered remote's, in the grid, the
// session report and the tables that list unregistered remotes.
void TestExportData::loanToAStudentLeftOffTheRoster()
{
    using sessionfixture::Vote;
    GradebookFixture f;
    // The lent remote has the right answer, 4 + 1 = 5 points for s9. The registered one is wrong
    // and gets 1 point for taking part.
    f.write(QStringLiteral("SessionData/L1709141000.xml"),
            sessionfixture::sessionXml(1, {{Vote{"#20000020", "A", "s9"}, Vote{"#0000000A", "B", ""}}}));
    f.write(QStringLiteral("roster.txt"), "Adams, Ann, s1\r\nNew, Nia, s9\r\n");
    f.write(QStringLiteral("SessionData/RemoteID.csv"), "\"#0000000A\",\"s1\"\r\n");
    // This second roster lists Ann alone. It lies ready from the start but plays no part until the
    // course type becomes 4.
    QVERIFY(writeAll(f.course + QLatin1Char('/') + LMSManagement::getFileName(4),
                     "Student,ID,SIS User ID,SIS Login ID,Section \n"
                     " \tPoints Possible,\"\",\"\",\"\",\"\",\"\" \n\"Adams, Ann\",,,s1,My Course\n"));
    GradebookWindow *w = f.makeWindow();
    GradebookReportCourse course(w, f.settings.get());
    // The session report's rows, then the answer of the remote's own row.
    // A report binds the sessions of the grid it was made for.
    const auto reportRows = [&course]() {
        // A new report is made for each call, since the grid is loaded again between the two
        // calls.
        DLSessionSummary report(&course);
        report.gatherAllStudentData(0, false);
        return report.rowList() +
               QStringList{report.responsesOf(QStringLiteral("#20000020|#20000020")).value(1).answerText};
    };
    DLExportData data(f.settings.get(), f.variables.get(), w, w);
    const Table one{{0, {}}};
    const auto rowNamed = [w](const QString &name) {
        // Leaves out the first four rows of the grid and returns an empty list if the name is not
        // among the rest.
        for (int row = 4; row < w->model()->rowCount(); ++row) {
            if (w->model()->index(row, 0).data().toString() == name)
                return rowTexts(w->model(), row);
        }
        return QStringList();
    };
    // Makes a fresh table on each call with only the student ID as identity, so that a row is
    // found by student ID or by remote.
    const auto generalTable = [&data, &one](bool upload) {
        Grades grades;
        if (upload)
            data.getUploadScoresData(grades, one, false, false, true, false, 0, 0);
        else
            data.getExportData(grades, one, false, false, true, false, 0, 0);
        return grades.toText(data.blankScore());
    };

    // The borrower on the roster: the points are hers, the remote has no row.
    QVERIFY(w->loadTableData());
    // The single session gives 4 for the answer and 1 for taking part, 5.00 of 5.00 possible,
    // hence 100%.
    QCOMPARE(rowNamed("New, Nia"), QStringList({"New, Nia", "100%", "5.00", "4.00", "1.00", "5.00"}));
    QVERIFY(rowNamed("20000020").isEmpty());
    // Each row key joins the voter's ID and the remote. The last text is empty because the remote
    // has no row of its own while the borrower is known.
    QCOMPARE(reportRows(), QStringList({"s1|#0000000A", "s9|#20000020", ""}));
    data.loadCourseData();
    QCOMPARE(rowOf(generalTable(false), "s9"), QStringList({"s9", "5.00"}));
    QVERIFY(rowOf(generalTable(false), "#20000020").isEmpty());

    // The course now takes its roster from Canvas, where she is not.
    f.settings->setCMS(4);
    // The grid has to be loaded again to take up the roster of the new type.
    QVERIFY(w->loadTableData());
    QVERIFY(rowNamed("New, Nia").isEmpty());
    // The figures are the same as in the borrower's row before: only the owner of the points has
    // changed. The grid shows the remote without its "#", while the list of unregistered remotes
    // and the tables keep it.
    QCOMPARE(rowNamed("20000020"), QStringList({"20000020", "100%", "5.00", "4.00", "1.00", "5.00"}));
    QCOMPARE(w->unregisteredRemotes(), QStringList{"#20000020"});
    // With no student behind it, the remote stands on both sides of the key, and its answer can
    // now be read from its own row.
    QCOMPARE(reportRows(), QStringList({"s1|#0000000A", "#20000020|#20000020", "A"}));
    // Has to follow the new load of the grid, or the tables would not be made from the changed
    // roster.
    data.loadCourseData();
    QCOMPARE(rowOf(generalTable(false), "#20000020"), QStringList({"#20000020", "5.00"}));
    QCOMPARE(rowOf(generalTable(true), "#20000020"), QStringList({"#20000020", "5.00"}));
}

QTEST_MAIN(TestExportData)
#include "tst_exportdata.moc"
