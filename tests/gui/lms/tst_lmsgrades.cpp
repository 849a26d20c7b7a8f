/*
 * Checks the XML grade documents that a connector builds from a score table, the matching of a
 * downloaded roster to unregistered remote IDs, and the box for a failed roster download. Document
 * tests feed formatGradesXml a table and a row position that it moves forward, so repeated calls
 * walk the table batch by batch until the position equals the row count. Results are compared
 * either as short lists pulled out of the XML or byte for byte with golden files. Each test builds
 * its own fixture or answerer, so no settings or course files carry over between tests.
 */
#include "gui/gradebook/gradebookfixture.h"
#include "gui/lms/lmsmessagebox.h"
#include "messageboxanswerer.h"
#include "services/lms/gradetexts.h"
#include "services/lms/testconnector.h"
#include "sessionfiles/dlexportdata.h"

#include <QXmlStreamReader>
#include <QtTest>

using tallomir::test::GradebookFixture;
using tallomir::test::MessageBoxAnswerer;
using tallomir::test::readAll;
using Table = QMap<int, QStringList>;
using UserMap = QMap<QString, QString>;
// The macro takes a single argument, and the comma inside QMap<int, QStringList> would split it in
// two; hence the aliases.
Q_DECLARE_METATYPE(Table)
Q_DECLARE_METATYPE(UserMap)

namespace {

// Keys match the number in front of the underscore in a score column, so "3_Total" belongs to
// session 3. The second entry is the title that ends up in the line item name; the first one holds
// angle brackets, an ampersand and quotes so that XML escaping gets exercised.
const Table kSessions{{3, {"10.00", "Quiz <1> & \"2\"", "6.00", "4.00", "9/21/17"}},
                      {5, {"1234.50", "Big", "1000.00", "234.50", "9/28/17"}}};
const QStringList kHeader{"Last Name", "First Name", "Student ID", "Remote ID"};

// Rows of remote IDs, rows without a remote and short rows are no students;
// of the students, S#5 and s7 have something above zero.
Table handTable()
{
    // Row numbers matter, since the tests assert positions against them: nine rows with the
    // header, so 9 means the end. Row 2 has a remote but its student ID starts with "#", row 3 has
    // only blanks as remote, and row 4 stops before the remote column. The spaces and "#" inside "
    // S#5 " are there for the ID clean-up.
    return {{0, kHeader + QStringList{"3_Total", "5_Perf"}},
            {1, {"#0000000E", "", "", "#0000000E", "5.00", "5.00"}},
            {2, {"Lee", "Ann", "#s9", "#0000000A", "5.00", "5.00"}},
            {3, {"Lee", "Bo", "s3", "  ", "5.00", "5.00"}},
            {4, {"Ma", "Cy", "s4"}},
            {5, {"Ng", "Di", " S#5 ", "#0000000B", "8.00", "NV"}},
            {6, {"Oh", "Ed", "s6", "#0000000C", "NV", "NV"}},
            {7, {"Po", "Fay", "s7", "#0000000D", "0.00", "1234.50"}},
            {8, {"Qi", "Gus", "s8", "#0000000F", "0.00", "-1.00"}}};
}

// TM_TEST_DATA_DIR must be a string literal, as it is joined to the next one at compile time.
QByteArray golden(const QString &name)
{
    return readAll(QStringLiteral(TM_TEST_DATA_DIR "/golden/") + name);
}

// "id" of every user, and "name=score" of every line item, in order.
QStringList users(const QString &document)
{
    QStringList ids;
    // The reader decodes entities, so expected names are written unescaped. A parse error also
    // makes atEnd() true: a broken or empty document ends the loop and gives back whatever was
    // gathered up to there.
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("user"))
            ids << attributes.value(QLatin1String("id")).toString();
        else if (xml.name() == QLatin1String("lineitem"))
            ids << attributes.value(QLatin1String("name")).toString() + QLatin1Char('=') +
                       attributes.value(QLatin1String("score")).toString();
    }
    return ids;
}

} // namespace

using tallomir::test::gradeTable;

// Qt Test runs the private slots in order of declaration, and a slot with the suffix _data
// supplies the rows for the test of the same name.
class TstLmsGrades : public QObject
{
    Q_OBJECT

private slots:
    void uploadSwitches_data();
    void uploadSwitches();
    void batchesAndLookAhead();
    void startPastTheEnd();
    void userIds_data();
    void userIds();
    void documentOfTheCourse();
    void rosterRemoteIds();
    void rosterDownloadErrorBox();
};

// Each row turns on some switches and lists what one student's cells "NV", "0.00", "-2.50" and
// "1234.50" must yield. The absent switch lets "NV" through as 0.00; the zero switch lets through
// zero and also negative scores, which keep their value. The unavailable switch alone does the
// work of both, and a positive score needs none.
void TstLmsGrades::uploadSwitches_data()
{
    QTest::addColumn<bool>("absentAsZero");
    QTest::addColumn<bool>("zeroAsZero");
    QTest::addColumn<bool>("unavailableAsZero");
    QTest::addColumn<QStringList>("items");
    const QString nv = QStringLiteral("Quiz <1> & \"2\"=0.00");
    const QString zero = QStringLiteral("Quiz <1> & \"2\"_PF=0.00");
    const QString negative = QStringLiteral("Quiz <1> & \"2\"_PR=-2.50");
    const QString positive = QStringLiteral("Big=1234.50");
    QTest::newRow("none") << false << false << false << QStringList{"s1", positive};
    QTest::newRow("absent") << true << false << false << QStringList{"s1", nv, positive};
    QTest::newRow("zero") << false << true << false << QStringList{"s1", zero, negative, positive};
    QTest::newRow("absent and zero") << true << true << false << QStringList{"s1", nv, zero, negative, positive};
    QTest::newRow("unavailable") << false << false << true << QStringList{"s1", nv, zero, negative, positive};
}

void TstLmsGrades::uploadSwitches()
{
    QFETCH(bool, absentAsZero);
    QFETCH(bool, zeroAsZero);
    QFETCH(bool, unavailableAsZero);
    QFETCH(QStringList, items);
    GradebookFixture f;
    // Two switches live in the settings and the third in the connector's configuration, so all are
    // set before the connector is made.
    f.settings->setUploadAbsentAsZero(absentAsZero);
    f.settings->setUploadZeroAsZero(zeroAsZero);
    AdminWizardConfig config;
    config.UploadUnAvailableScoresAsZero = unavailableAsZero;
    TestConnector connector(f.makeWindow(), config, 0);
    const Table scores{{0, kHeader + QStringList{"3_Total", "3_Perf", "3_Part", "5_Total"}},
                       {1, {"Lee", "Ann", "s1", "#0000000A", "NV", "0.00", "-2.50", "1234.50"}}};
    int position = 1;
    QCOMPARE(users(connector.formatGradesXml(gradeTable(scores, kSessions), "c1", position, 1, {})), items);
    QCOMPARE(position, 2);

    // With every switch off, a student with only "NV", zero and negative
    // cells gives no document, and the position goes to the end.
    if (!absentAsZero && !zeroAsZero && !unavailableAsZero) {
        // Bo's 9.00 scores would be uploaded if his blank remote did not rule him out, so an empty
        // result covers both reasons for leaving a row out.
        const Table nothing{{0, scores.value(0)},
                            {1, {"Lee", "Ann", "s1", "#0000000A", "NV", "0.00", "-1.00", "0.00"}},
                            {2, {"Lee", "Bo", "s2", " ", "9.00", "9.00", "9.00", "9.00"}}};
        position = 1;
        QVERIFY(connector.formatGradesXml(gradeTable(nothing, kSessions), "c1", position, 1, {}).isEmpty());
        QCOMPARE(position, 3);
    }
}

void TstLmsGrades::batchesAndLookAhead()
{
    GradebookFixture f;
    TestConnector connector(f.makeWindow(), AdminWizardConfig(), 0);
    const Table table = handTable();
    int position = 1;
    const QString first = connector.formatGradesXml(gradeTable(table, kSessions), "course&1", position, 1, {});
    QCOMPARE(first.toUtf8(), golden("batch1-first.xml"));
    // Rows 1 to 4 are no students, row 5 fills the batch of one, and the position stops at 6
    // because s7 further down still has a score. The next call passes over s6, who has only "NV",
    // and sends s7. With nothing left after that, the position jumps to the end rather than
    // stopping at 8, so a caller is not sent round again for an empty document.
    QCOMPARE(position, 6);
    const QString second = connector.formatGradesXml(gradeTable(table, kSessions), "course&1", position, 1, {});
    QCOMPARE(second.toUtf8(), golden("batch1-second.xml"));
    QCOMPARE(position, 9); // s8's row holds nothing to upload
    QVERIFY(connector.formatGradesXml(gradeTable(table, kSessions), "course&1", position, 1, {}).isEmpty());
    QCOMPARE(position, 9);

    position = 1;
    const QString whole = connector.formatGradesXml(gradeTable(table, kSessions), "course&1", position, 10, {});
    QCOMPARE(whole.toUtf8(), golden("batch-all.xml"));
    QCOMPARE(position, 9);

    // A batch below one sends nothing and keeps the place.
    position = 1;
    QVERIFY(connector.formatGradesXml(gradeTable(table, kSessions), "course&1", position, 0, {}).isEmpty());
    QCOMPARE(position, 1);
}

void TstLmsGrades::startPastTheEnd()
{
    GradebookFixture f;
    TestConnector connector(f.makeWindow(), AdminWizardConfig(), 0);
    // A start beyond the last row is pulled back to the row count, 20 becoming 9. A table with
    // only its header is already at its end at position 1.
    int position = 20;
    QVERIFY(connector.formatGradesXml(gradeTable(handTable(), kSessions), "c1", position, 1, {}).isEmpty());
    QCOMPARE(position, 9);
    position = 1;
    QVERIFY(connector.formatGradesXml(gradeTable({{0, kHeader}}), "c1", position, 1, {}).isEmpty());
    QCOMPARE(position, 1);
}

// Every row concerns the student entered as " S#5 ". Map keys are the cleaned, lower-case ID "s5".
// An empty map leaves the case alone, giving "S5", while a map that lacks the student gives "s5".
void TstLmsGrades::userIds_data()
{
    QTest::addColumn<UserMap>("userMap");
    QTest::addColumn<QString>("id");
    QTest::newRow("no map: case kept, no #") << UserMap{} << "S5";
    QTest::newRow("quoted identifier") << UserMap{{"s5", "\"lms 5\""}} << "lms 5";
    QTest::newRow("opening quote only") << UserMap{{"s5", "\"lms5"}} << "lms5";
    // A value of just two quotes is kept whole, since unquoting it would leave an empty
    // identifier.
    QTest::newRow("too short to unquote") << UserMap{{"s5", "\"\""}} << "\"\"";
    QTest::newRow("plain identifier") << UserMap{{"s5", "u-5"}} << "u-5";
    QTest::newRow("not in the map: lower case") << UserMap{{"s7", "u-7"}} << "s5";
}

void TstLmsGrades::userIds()
{
    QFETCH(UserMap, userMap);
    QFETCH(QString, id);
    GradebookFixture f;
    TestConnector connector(f.makeWindow(), AdminWizardConfig(), 0);
    int position = 1;
    // value(0) gives an empty string when no user was written, so a missing document fails the
    // comparison instead of reading outside the list.
    QCOMPARE(users(connector.formatGradesXml(gradeTable(handTable(), kSessions), "c1", position, 1, userMap)).value(0),
             id);
}

// Takes the scores from a course on disk instead of a hand-made table. The course is written
// before the window loads it, and the export data reads it before scores are collected. One call
// with a batch of 100 must reach the end, and s1 must appear under its mapped identifier.
void TstLmsGrades::documentOfTheCourse()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *window = f.makeWindow();
    QVERIFY(window->loadTableData());
    f.settings->setUploadAbsentAsZero(true);
    DLExportData data(f.settings.get(), f.variables.get(), window, window);
    data.loadCourseData();
    DLExportData::GradeTable grades;
    QVERIFY(data.getUploadScoresData(grades, Table{{0, {}}, {1, {}}}, true, true, true, true, 0, 3));
    const Table table = DLExportData::uploadTexts(grades);
    const Table info = DLExportData::sessionTexts(grades);
    TestConnector connector(window, AdminWizardConfig(), 0);
    int position = 1;
    const QString document = connector.formatGradesXml(grades, "42", position, 100, {{"s1", "\"lms-1\""}});
    QCOMPARE(document.toUtf8(), golden("course.xml"));
    QCOMPARE(position, table.size());
}

void TstLmsGrades::rosterRemoteIds()
{
    GradebookFixture f;
    f.writeCourse();
    GradebookWindow *window = f.makeWindow();
    QVERIFY(window->loadTableData());
    const QString registrations = f.course + QStringLiteral("/SessionData/RemoteID.csv");
    // Read before the connector exists, as the baseline for both comparisons below.
    const QByteArray before = readAll(registrations);
    TestConnector connector(window, AdminWizardConfig(), 0);
    const QList<QString> unregistered = window->unregisteredRemotes() + window->unregisteredLongIds();
    QVERIFY(unregistered.contains("#0000000B"));
    QVERIFY(unregistered.contains("#0000000C"));

    // An empty roster counts as success and must leave both the pending list and the file
    // untouched.
    connector.m_unregisteredRemoteIds = unregistered;
    QVERIFY(connector.processRosterRemoteIDs(f.course, {}));
    QCOMPARE(connector.m_unregisteredRemoteIds, unregistered);
    QCOMPARE(readAll(registrations), before);

    // The list now holds "#0000000B" twice, plus a lower-case twin. Roster keys come without the
    // "#". Both copies of the match must go but yield one line in the file, while "#0000000b"
    // stays, as the comparison heeds case.
    connector.m_unregisteredRemoteIds = unregistered + QList<QString>{"#0000000B", "#0000000b"};
    QVERIFY(
        connector.processRosterRemoteIDs(f.course, {{"0000000B", "Brown"}, {"0000000C", "S9"}, {"0000000A", "s1"}}));
    QList<QString> left = unregistered + QList<QString>{"#0000000b"};
    left.removeAll("#0000000B");
    left.removeAll("#0000000C");
    QCOMPARE(connector.m_unregisteredRemoteIds, left);
    // New lines are appended after the old content, with the "#" restored and the student ID in
    // lower case: "S9" is stored as "s9". The roster entry for 0000000A adds no line.
    QCOMPARE(readAll(registrations), before + "\"#0000000B\",\"brown\"\n\"#0000000C\",\"s9\"\n");
}

void TstLmsGrades::rosterDownloadErrorBox()
{
    // The answerer has to exist before the box is shown, or the box would go unrecorded.
    MessageBoxAnswerer answerer;
    LmsMessageBox().showRosterDownloadError(QStringLiteral("The course has no roster."));
    // A failed QCOMPARE leaves the test function, so first() below is never called on an empty
    // list.
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.seen().first().windowTitle, QStringLiteral("Roster Download Error"));
    QCOMPARE(answerer.seen().first().informativeText, QStringLiteral("The course has no roster."));
    QCOMPARE(answerer.seen().first().icon, QMessageBox::Information);
    QVERIFY(!answerer.seen().first().hadParent);
}

// Creates the application object that windows and message boxes need before any slot runs. The
// class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after the full
// definition.
QTEST_MAIN(TstLmsGrades)
#include "tst_lmsgrades.moc"
