/*
 * Checks how grade cells turn into text and numbers, how session points add up, how a table
 * becomes rows of text and which rows an upload leaves out. A cell is a number, absent or a text;
 * the caller chooses at output time how absent cells read, so the same table can serve several
 * formats. Rounding to two decimals runs through it all, and the sums depend on whether it happens
 * before or after adding. The tests share no state, and the one that changes the default locale
 * puts it back.
 */
#include "sessionfiles/gradetable.h"

#include <QtTest>

using tallomir::scores::GradeCell;
using tallomir::scores::GradeRow;
using tallomir::scores::GradeSession;
using tallomir::scores::GradeTable;
// Lets QTest carry GradeCell as a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(GradeCell)

class TestGradeTable : public QObject
{
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void numbersIgnoreTheLanguage();
    void aggregateSums();
    void tableText();
    void uploadSkipsRows_data();
    void uploadSkipsRows();
};

void TestGradeTable::cells_data()
{
    QTest::addColumn<GradeCell>("cell");
    QTest::addColumn<QString>("absentText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("two decimals, no grouping") << GradeCell::number(1234.5) << "NV"
                                               << "1234.50" << 1234.5;
    // The value is rounded along with the text: 2.004 becomes 2.0 and 2.006 becomes 2.01, so a
    // reader of value() gets what the files show.
    QTest::newRow("rounded down") << GradeCell::number(2.004) << "NV"
                                  << "2.00" << 2.0;
    QTest::newRow("rounded up") << GradeCell::number(2.006) << "NV"
                                << "2.01" << 2.01;
    QTest::newRow("negative") << GradeCell::number(-0.5) << "NV"
                              << "-0.50" << -0.5;
    // Zero must not be mistaken for absent: it prints 0.00 even though NV is offered for absent
    // cells.
    QTest::newRow("zero is a number") << GradeCell::number(0.0) << "NV"
                                      << "0.00" << 0.0;
    QTest::newRow("absent as the upload marks it") << GradeCell::absent() << "NV"
                                                   << "NV" << 0.0;
    QTest::newRow("absent as an empty cell") << GradeCell::absent() << ""
                                             << "" << 0.0;
    // The text for absent cells is passed on as given, quotes included; nothing is added or
    // escaped.
    QTest::newRow("absent as quotes") << GradeCell::absent() << "\"\""
                                      << "\"\"" << 0.0;
    QTest::newRow("absent as zero") << GradeCell::absent() << "0.00"
                                    << "0.00" << 0.0;
    QTest::newRow("a text stays") << GradeCell(QStringLiteral("\"Adams, Ann\"")) << "NV"
                                  << "\"Adams, Ann\"" << 0.0;
    // A text is never parsed, so "7" keeps the value 0.0. Only cells made with number() count in
    // sums.
    QTest::newRow("a number-like text is no number") << GradeCell(QStringLiteral("7")) << ""
                                                     << "7" << 0.0;
    // A default cell is an empty text and not an absent one, so it stays empty where an absent
    // cell would print NV.
    QTest::newRow("empty text") << GradeCell() << "NV"
                                << "" << 0.0;
}

void TestGradeTable::cells()
{
    QFETCH(GradeCell, cell);
    QFETCH(QString, absentText);
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(cell.toText(absentText), text);
    QCOMPARE(cell.value(), value);
    // text() gives something only for a non-empty text cell; for number and absent cells it is
    // empty, whatever toText prints.
    QCOMPARE(cell.text().isEmpty(), cell.kind() != GradeCell::Kind::Text || text.isEmpty());
}

void TestGradeTable::numbersIgnoreTheLanguage()
{
    const QLocale before;
    // Brazilian Portuguese swaps the two marks and would write 12.345,68, so any use of the
    // default locale shows at once.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString text = GradeCell::number(12345.678).toText(QString());
    const double value = GradeCell::number(12345.678).value();
    // Restored before the comparisons, because a failing QCOMPARE returns from the function and
    // would leave the changed locale to later tests.
    QLocale::setDefault(before);
    QCOMPARE(text, QStringLiteral("12345.68"));
    QCOMPARE(value, 12345.68);
}

// Points possible add the rounded points of each session, as the files show
// them; a student's aggregate adds the points before they are rounded.
void TestGradeTable::aggregateSums()
{
    GradeTable table;
    // Keys 0, 2 and 4 leave gaps, so the sum has to go through the sessions present and not count
    // upwards.
    for (int i = 0; i < 3; ++i)
        table.sessions.insert(i * 2, GradeSession::make(QStringLiteral("S%1").arg(i), QString(), 1.004, 0.666, 1.0));
    QCOMPARE(table.sessions.value(2).performancePossible, 0.67);
    const GradeSession sum = table.sessionSum();
    QCOMPARE(tallomir::scores::tableNumber(sum.totalPossible), QStringLiteral("3.00"));
    // Each 0.666 is rounded to 0.67 first, and three of them give 2.01; adding first would give
    // 1.998, shown as 2.00.
    QCOMPARE(tallomir::scores::tableNumber(sum.performancePossible), QStringLiteral("2.01"));
    QCOMPARE(sum.participationPoints, 3.0);
    // The student's side goes the other way: 3 x 1.004 = 3.012 shows as 3.01, while the possible
    // total above shows 3.00.
    QCOMPARE(GradeCell::number(1.004 * 3).toText(QString()), QStringLiteral("3.01"));
}

void TestGradeTable::tableText()
{
    GradeTable table;
    // The second row is shorter on purpose: rows keep their own length and are not padded.
    table.rows = {{GradeCell("s1"), GradeCell::number(6), GradeCell::absent()}, {GradeCell("s2")}};
    // Key 0 belongs to the header. Without column names it is left out, and the data rows still
    // start at 1.
    const QMap<int, QStringList> noHeader{{1, {"s1", "6.00", "-"}}, {2, {"s2"}}};
    QCOMPARE(table.toText(QStringLiteral("-")), noHeader);
    table.columns = QStringList{"Student ID", "1_Total", "2_Total"};
    const QMap<int, QStringList> withHeader{
        {0, {"Student ID", "1_Total", "2_Total"}}, {1, {"s1", "6.00", ""}}, {2, {"s2"}}};
    QCOMPARE(table.toText(QString()), withHeader);
}

// The upload table's rows: last name, first name, student ID, remote ID, then
// the scores. Every connector leaves out the rows this rule names.
void TestGradeTable::uploadSkipsRows_data()
{
    QTest::addColumn<GradeRow>("row");
    QTest::addColumn<bool>("skipped");
    const GradeCell score = GradeCell::number(5);
    QTest::newRow("a student") << GradeRow{GradeCell("Adams"), GradeCell("Ann"), GradeCell("s1"), GradeCell("12AB34"),
                                           score}
                               << false;
    QTest::newRow("a student without scores")
        << GradeRow{GradeCell("Adams"), GradeCell("Ann"), GradeCell("s1"), GradeCell("12AB34")} << false;
    QTest::newRow("a remote's row: '#' last name")
        << GradeRow{GradeCell("#12AB34"), GradeCell("Ann"), GradeCell("s1"), GradeCell("12AB34"), score} << true;
    QTest::newRow("a remote's row: '#' student ID")
        << GradeRow{GradeCell("Adams"), GradeCell("Ann"), GradeCell("#12AB34"), GradeCell("12AB34"), score} << true;
    QTest::newRow("'#' first name counts for nothing")
        << GradeRow{GradeCell("Adams"), GradeCell("#Ann"), GradeCell("s1"), GradeCell("12AB34"), score} << false;
    QTest::newRow("'#' remote ID counts for nothing")
        << GradeRow{GradeCell("Adams"), GradeCell("Ann"), GradeCell("s1"), GradeCell("#12AB34"), score} << false;
    // Only the very first character counts: neither the "#" inside the last name nor the one
    // behind a blank in the student ID marks a remote's row.
    QTest::newRow("'#' further in") << GradeRow{GradeCell("Ad#ams"), GradeCell("Ann"), GradeCell(" #s1"),
                                                GradeCell("12AB34"), score}
                                    << false;
    QTest::newRow("no remote ID") << GradeRow{GradeCell("Adams"), GradeCell("Ann"), GradeCell("s1"), GradeCell(), score}
                                  << true;
    QTest::newRow("a remote ID of blanks")
        << GradeRow{GradeCell("Adams"), GradeCell("Ann"), GradeCell("s1"), GradeCell(" \t "), score} << true;
    // A number cell has no text, so here it counts as a missing remote ID even though it would
    // print as 5.00.
    QTest::newRow("a number where the remote ID goes")
        << GradeRow{GradeCell("Adams"), GradeCell("Ann"), GradeCell("s1"), score, score} << true;
    // The remote ID is the fourth cell, so a row with fewer cells cannot have one and is skipped,
    // down to the row with none.
    QTest::newRow("three cells") << GradeRow{GradeCell("Adams"), GradeCell("Ann"), GradeCell("s1")} << true;
    QTest::newRow("one cell") << GradeRow{GradeCell("Adams")} << true;
    QTest::newRow("an empty row (one past the table's end)") << GradeRow{} << true;
}

void TestGradeTable::uploadSkipsRows()
{
    QFETCH(GradeRow, row);
    QFETCH(bool, skipped);
    QCOMPARE(tallomir::scores::skipsUploadRow(row), skipped);
}

QTEST_GUILESS_MAIN(TestGradeTable)
#include "tst_gradetable.moc"
