/*
 * Checks the histogram of numeric answers through its chart text, counts, interval names and the
 * bin labels it writes back to the answer records. Each test builds settings, then an Answers map,
 * then a HistogramData on pointers to both. The histogram goes on reading both after construction,
 * so they are declared first and outlive it. Bins are computed on construction, and again by a
 * count getter once the histogram is dirty or a registered filter has changed.
 */
#include "modeltesthelpers.h"

#include "model/histogramdata.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace modeltest;

namespace {

// Answers filed under keys k00, k01 ... so the map order is the given order.
struct Answers
{
    // Values without an entry in registered become unregistered voters, so Answers a({2, 3, 7})
    // holds three of them. Two digits keep the given order for up to 100 values; k100 would sort
    // before k11.
    explicit Answers(const QList<double> &values, const QList<bool> &registered = {})
    {
        for (int i = 0; i < values.size(); ++i) {
            const QString key = QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0'));
            auto *r = new NumericAnswer(key, QString::number(values[i]), QString::number(values[i]), values[i]);
            r->insertKey(QStringLiteral("Registered"),
                         registered.value(i, false) ? QStringLiteral("1") : QStringLiteral("0"));
            map.insert(key, r);
        }
    }
    // The map owns its records, also one that a test inserts later, so tests must not delete them.
    ~Answers() { qDeleteAll(map); }
    VoteMap map;
};

// The value of one part of the chart text ("key: value").
QString part(const QString &json, const QString &key)
{
    // The chart text has bare keys, so it is matched as text and not parsed as JSON. The leading
    // brace or comma and the closing colon make the key match whole: totalVotes does not hit
    // totalVotesRegistered. Quotes and brackets stay in the result, hence "\"0\"" for a stdev. An
    // absent key gives an empty string.
    const QRegularExpression re(QStringLiteral("[{,]%1: (\\[[^\\]]*\\]|\"[^\"]*\"|[^,}]*)").arg(key));
    return re.match(json).captured(1);
}

} // namespace

class TestHistogramData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false")); }

    void emptyHistogram();
    void exampleChartText();
    void rangesAndBins_data();
    void rangesAndBins();
    void registeredOnlyFilters_data();
    void registeredOnlyFilters();
    void recordsGetBinsAndLabels();
    void intervalsAndPrecision();
    void edgeLabels();
    void lazyRecompute();
};

void TestHistogramData::emptyHistogram()
{
    TestCourseSettings s;
    Answers a({});
    HistogramData h(&a.map, &s, 5);
    QCOMPARE(h.getNumVoters(), 0);
    QCOMPARE(h.getNumInHisto(), 0);
    QVERIFY(h.getVisualizedDataSource().isEmpty());
    QCOMPARE(h.getHistogramDataJSON(0),
             QStringLiteral("{mean: \"0\",median: 0,stdev: \"0\",binNum: 5,numInHisto: 0,totalVotesRegistered: 0,"
                            "totalVotes: 0,min: 0,max: 0,showStat: 0,binTicks: [],histoValues: [],chartData: []}"));
}

// The range is the median plus and minus four sample deviations. The squared distances from the
// mean 13.6 add up to 59.2, divided by 4 that is 14.8, and its root is 3.847. So the range is 12 -
// 15.388 = -3.388 to 27.388, and five bins are 6.155 wide. 10, 12, 12 and 14 fall into the bin
// from 8.92 to 15.08, and 20 into the next.
void TestHistogramData::exampleChartText()
{
    TestCourseSettings s;
    s.showStandardDeviation = true;
    Answers a({10, 12, 12, 14, 20});
    HistogramData h(&a.map, &s, 5);
    const QString expected = QStringLiteral(
        "{mean: \"13.6\",median: 12,stdev: \"3.85\",binNum: 5,numInHisto: 5,totalVotesRegistered: 5,totalVotes: 5,"
        "min: -3.38831,max: 27.3883,showStat: 1,"
        "binTicks: [\"-3.38831\",\"2.76702\",\"8.92234\",\"15.0777\",\"21.233\",\"27.3883\"],"
        "histoValues: [0,0,4,1,0],"
        "chartData: [{key:\"-3.38831\", value:0},{key:\"2.76702\", value:0},{key:\"8.92234\", value:4},"
        "{key:\"15.0777\", value:1},{key:\"21.233\", value:0}]}");
    QCOMPARE(h.getHistogramDataJSON(5), expected);
    VoteSummary summary;
    summary.insert(QStringLiteral("-3.38831"), 0);
    summary.insert(QStringLiteral("2.76702"), 0);
    summary.insert(QStringLiteral("8.92234"), 4);
    summary.insert(QStringLiteral("15.0777"), 1);
    summary.insert(QStringLiteral("21.233"), 0);
    // The closing edge has a key too, with count 0, so five bins give six entries.
    summary.insert(QStringLiteral("27.3883"), 0);
    QCOMPARE(h.getVisualizedDataSource(), summary);
}

// Qt runs this once and then the test of the same name for each row; the column names must match
// those in QFETCH.
void TestHistogramData::rangesAndBins_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("bins");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("median");
    QTest::addColumn<QString>("stdev");
    QTest::addColumn<QString>("histoValues");
    QTest::addColumn<int>("numInHisto");
    // Equal values have no spread, so the range is widened around them. From 9 to 11 ten bins are
    // 0.2 wide, and 10 sits on the lower edge of index 5, which includes it.
    QTest::newRow("single 10") << QList<double>{10} << 10 << "9"
                               << "11"
                               << "10"
                               << "\"0\""
                               << "[0,0,0,0,0,1,0,0,0,0]" << 1;
    QTest::newRow("single -10") << QList<double>{-10} << 10 << "-11"
                                << "-9"
                                << "-10"
                                << "\"0\""
                                << "[0,0,0,0,0,1,0,0,0,0]" << 1;
    QTest::newRow("all equal 5") << QList<double>{5, 5, 5} << 2 << "4.5"
                                 << "5.5"
                                 << "5"
                                 << "\"0\""
                                 << "[0,3]" << 3;
    // Here the range runs from the smallest to the largest value, with bins 1.25 wide. 7 is the
    // upper edge itself and would be index 4, so it is counted in index 3.
    QTest::newRow("three differing, last bin holds max") << QList<double>{2, 3, 7} << 4 << "2"
                                                         << "7"
                                                         << "7"
                                                         << "\"2.65\""
                                                         << "[2,0,0,1]" << 3;
    // Seventeen zeros and one 100 give a deviation of 23.57, so the range ends at 94.28 and 100
    // stays out. The zeros lie on the middle edge and go to index 2.
    QList<double> outlier;
    for (int i = 0; i < 17; ++i)
        outlier << 0;
    outlier << 100;
    QTest::newRow("outlier beyond four sigma") << outlier << 4 << "-94.2809"
                                               << "94.2809"
                                               << "0"
                                               << "\"23.6\""
                                               << "[0,0,17,0]" << 17;
    QTest::newRow("all zero") << QList<double>{0, 0} << 2 << "-0.5"
                              << "0.5"
                              << "0"
                              << "\"0\""
                              << "[0,2]" << 2;
    // Answers that parse to infinity or NaN stay outside and leave the range alone.
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("infinity and nan outside") << QList<double>{2, 3, 7, inf, std::nan("")} << 4 << "2"
                                              << "7"
                                              << "7"
                                              << "\"2.65\""
                                              << "[2,0,0,1]" << 3;
    QTest::newRow("only non-finite") << QList<double>{inf, -inf} << 4 << "0"
                                     << "0"
                                     << "0"
                                     << "\"0\""
                                     << "[]" << 0;
}

void TestHistogramData::rangesAndBins()
{
    QFETCH(QList<double>, values);
    QFETCH(int, bins);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, median);
    QFETCH(QString, stdev);
    QFETCH(QString, histoValues);
    QFETCH(int, numInHisto);
    TestCourseSettings s;
    Answers a(values);
    HistogramData h(&a.map, &s, bins);
    const QString json = h.getHistogramDataJSON(unsigned(values.size()));
    QCOMPARE(part(json, QStringLiteral("min")), min);
    QCOMPARE(part(json, QStringLiteral("max")), max);
    QCOMPARE(part(json, QStringLiteral("median")), median);
    QCOMPARE(part(json, QStringLiteral("stdev")), stdev);
    QCOMPARE(part(json, QStringLiteral("histoValues")), histoValues);
    QCOMPARE(h.getNumInHisto(), numInHisto);
    // Answers outside the range still count here; only numInHisto leaves them out.
    QCOMPARE(part(json, QStringLiteral("totalVotesRegistered")), QString::number(values.size()));
    QCOMPARE(h.getNumVoters(), values.size());
}

void TestHistogramData::registeredOnlyFilters_data()
{
    QTest::addColumn<bool>("onlyRegistered");
    QTest::addColumn<bool>("showRegisteredOnly");
    QTest::addColumn<int>("considered");
    QTest::newRow("off") << false << false << 3;
    QTest::newRow("only registered") << true << false << 1;
    QTest::newRow("show registered only") << false << true << 1;
}

// Either setting alone limits the bins and totalVotesRegistered to registered voters, while
// getNumVoters keeps counting the whole map.
void TestHistogramData::registeredOnlyFilters()
{
    QFETCH(bool, onlyRegistered);
    QFETCH(bool, showRegisteredOnly);
    QFETCH(int, considered);
    TestCourseSettings s;
    s.onlyRegistered = onlyRegistered;
    s.showRegisteredOnly = showRegisteredOnly;
    Answers a({1, 2, 3}, {false, true, false});
    HistogramData h(&a.map, &s, 3);
    QCOMPARE(h.getNumVoters(), 3);
    QCOMPARE(h.getNumInHisto(), considered);
    QCOMPARE(part(h.getHistogramDataJSON(3), QStringLiteral("totalVotesRegistered")), QString::number(considered));

    Answers none({1, 2});
    HistogramData empty(&none.map, &s, 3);
    // With both filters off the two unregistered answers are binned as usual, so the empty chart
    // is expected only in the other rows.
    if (onlyRegistered || showRegisteredOnly) {
        QCOMPARE(empty.getNumVoters(), 2);
        QCOMPARE(empty.getNumInHisto(), 0);
        QVERIFY(empty.getHistogramDataJSON(2).endsWith(QStringLiteral("binTicks: [],histoValues: [],chartData: []}")));
    }
}

// Building the histogram already writes to the records; no getter is called first. A record's
// shown text becomes the lower edge of its bin, so 7 in the bin from 5.75 to 7 shows 5.75 and
// keeps 7 as its previous text.
void TestHistogramData::recordsGetBinsAndLabels()
{
    TestCourseSettings s;
    s.onlyRegistered = true;
    Answers a({2, 3, 7, 50}, {true, true, true, false});
    NumericAnswer *left = a.map.value(QStringLiteral("k03"));
    // A bin that the computation would not give with four bins, so any write to this unregistered
    // record would be noticed.
    left->setBin(9, true);
    HistogramData h(&a.map, &s, 4);
    NumericAnswer *first = a.map.value(QStringLiteral("k00"));
    NumericAnswer *last = a.map.value(QStringLiteral("k02"));
    QCOMPARE(first->getBinIndex(), 0);
    QVERIFY(first->isInHistogram());
    QCOMPARE(first->getShowableText(), QStringLiteral("2"));
    QCOMPARE(last->getBinIndex(), 3);
    QCOMPARE(last->getShowableText(), QStringLiteral("5.75"));
    QCOMPARE(last->getPreviousShowableText(), QStringLiteral("7"));
    QCOMPARE(left->getBinIndex(), 9); // not considered: left alone
    QCOMPARE(left->getShowableText(), QStringLiteral("50"));
}

void TestHistogramData::intervalsAndPrecision()
{
    TestCourseSettings s;
    Answers a({2, 3, 7});
    HistogramData h(&a.map, &s, 4);
    // Filled beforehand to show that getIntervals appends to the list. The intervals exclude their
    // upper edge except the last, which has to hold the maximum 7.
    BinListQString intervals{QStringLiteral("kept")};
    BinListQString keys;
    h.getIntervals(intervals, keys);
    QCOMPARE(intervals,
             (BinListQString{QStringLiteral("kept"), QStringLiteral("[2 ; 3.25["), QStringLiteral("[3.25 ; 4.5["),
                             QStringLiteral("[4.5 ; 5.75["), QStringLiteral("[5.75 ; 7]")}));
    QCOMPARE(keys, (BinListQString{QStringLiteral("2"), QStringLiteral("3.25"), QStringLiteral("4.5"),
                                   QStringLiteral("5.75")}));
    // The precision of a histogram is its number of bins, so two bins give three entries with the
    // closing edge.
    h.setPrecision(2);
    QCOMPARE(h.getPrecision(), 2);
    QCOMPARE(h.getVisualizedDataSource().size(), 3);
    QCOMPARE(part(h.getHistogramDataJSON(3), QStringLiteral("binNum")), QStringLiteral("2"));

    Answers none({});
    HistogramData empty(&none.map, &s, 4);
    BinListQString untouched{QStringLiteral("x")};
    empty.getIntervals(untouched, keys);
    QCOMPARE(untouched, BinListQString{QStringLiteral("x")});
}

void TestHistogramData::edgeLabels()
{
    TestCourseSettings s;
    Answers a({});
    HistogramData h(&a.map, &s, 1);
    // Edges have six significant digits and switch to an exponent with a capital E for very large
    // or small numbers.
    QCOMPARE(h.formatBinEdge(1234567), QStringLiteral("1.23457E+06"));
    QCOMPARE(h.formatBinEdge(2.5), QStringLiteral("2.5"));
    QCOMPARE(h.formatBinEdge(-0.000012345), QStringLiteral("-1.2345E-05"));
}

void TestHistogramData::lazyRecompute()
{
    TestCourseSettings s;
    Answers a({1, 2});
    HistogramData h(&a.map, &s, 2);
    QCOMPARE(h.getNumVoters(), 2);
    // This record has no Registered entry. It goes into the map behind the histogram's back, which
    // therefore still reports 2 until setDirty is called.
    auto *added = new NumericAnswer(QStringLiteral("k99"), QStringLiteral("3"), QStringLiteral("3"), 3);
    a.map.insert(added->getClickerID(), added);
    QCOMPARE(h.getNumVoters(), 2); // not dirty: nothing recomputed
    BinListQString intervals;
    BinListQString keys;
    h.setDirty();
    h.getIntervals(intervals, keys); // never recomputes
    // The old range from 1 to 2 in two bins; only the getNumVoters call below brings in the 3.
    QCOMPARE(intervals.last(), QStringLiteral("[1.5 ; 2]"));
    QCOMPARE(h.getNumVoters(), 3);
    QCOMPARE(h.getNumInHisto(), 3);
    // Switching to registered remotes only is seen by the next count, without a new vote.
    s.showRegisteredOnly = true;
    // None of the three voters is registered, and no setDirty is needed because the changed
    // setting itself triggers the new count.
    QCOMPARE(h.getNumInHisto(), 0);
    s.showRegisteredOnly = false;
    QCOMPARE(h.getNumInHisto(), 3);
}

QTEST_GUILESS_MAIN(TestHistogramData)
#include "tst_histogramdata.moc"
