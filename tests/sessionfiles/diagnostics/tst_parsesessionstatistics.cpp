#include "sessionfiles/diagnostics/parsesessionstatistics.h"

#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kStart = QStringLiteral("0111AA00");
const QString kStop = QStringLiteral("0112AA00");

// A vote report with one 5-byte entry per (remote key, sequence number).
QString vote(const QList<QPair<int, int>> &entries)
{
    QString hex = QStringLiteral("023000") + QStringLiteral("%1").arg(entries.size() * 5, 2, 16, QLatin1Char('0'));
    for (const auto &e : entries)
        hex += QStringLiteral("00%1%2").arg(e.first, 6, 16, QLatin1Char('0')).arg(e.second, 2, 16, QLatin1Char('0'));
    return hex.toUpper();
}

QString vote1(int remote, int sequence)
{
    return vote({{remote, sequence}});
}

QString writeLines(const QTemporaryDir &dir, const QStringList &lines)
{
    const QString path = dir.filePath(QStringLiteral("L1703011000.hex"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());
    return path;
}

} // namespace

class TestParseSessionStatistics : public QObject
{
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void reportText();
    void namesAndMissingFile_data();
    void namesAndMissingFile();
    void lossLogCountsEveryLine();
};

void TestParseSessionStatistics::counts_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("losses");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("counted");
    QTest::addColumn<QString>("afterStop");
    QTest::addColumn<QString>("received");

    QTest::newRow("two remotes in a poll") << QStringList({kStart, vote({{1, 1}, {2, 2}}), kStop}) << "0"
                                           << ""
                                           << "2"
                                           << "0"
                                           << "2";
    QTest::newRow("gap 5 to 8") << QStringList({kStart, vote1(1, 5), vote1(2, 8)}) << "1"
                                << " (5,8),"
                                << "2"
                                << "0"
                                << "2";
    QTest::newRow("wrap 255 to 0") << QStringList({kStart, vote1(1, 255), vote1(2, 0)}) << "0"
                                   << ""
                                   << "2"
                                   << "0"
                                   << "2";
    QTest::newRow("255 to 1 is a loss") << QStringList({kStart, vote1(1, 255), vote1(2, 1)}) << "1"
                                        << " (255,1),"
                                        << "2"
                                        << "0"
                                        << "2";
    QTest::newRow("same number again") << QStringList({kStart, vote1(1, 5), vote1(2, 5)}) << "0"
                                       << ""
                                       << "2"
                                       << "0"
                                       << "2";
    const QString repeated = vote({{2, 7}, {3, 8}});
    QTest::newRow("repeated line") << QStringList({kStart, vote1(1, 1), repeated, repeated}) << "1"
                                   << " (1,7),"
                                   << "3"
                                   << "0"
                                   << "5";
    QTest::newRow("changed answer counted once")
        << QStringList({kStart, vote1(1, 1), vote1(1, 2), kStop, kStart, vote1(1, 3)}) << "0"
        << ""
        << "2"
        << "0"
        << "3";
    QTest::newRow("before the first start") << QStringList({vote1(1, 1), vote1(2, 2), kStart, vote1(1, 3)}) << "0"
                                            << ""
                                            << "1"
                                            << "2"
                                            << "3";
    QTest::newRow("after a stop") << QStringList({kStart, vote1(1, 1), kStop, vote1(2, 2)}) << "0"
                                  << ""
                                  << "1"
                                  << "1"
                                  << "2";
    QTest::newRow("same pair twice listed once")
        << QStringList({kStart, vote1(1, 5), vote1(2, 8), vote1(3, 4), vote1(4, 5), vote1(5, 8)}) << "3"
        << " (5,8), (8,4),"
        << "5"
        << "0"
        << "5";
    QTest::newRow("pairs in text order") << QStringList({kStart, vote1(1, 3), vote1(2, 5), vote1(3, 10), vote1(4, 12)})
                                         << "3"
                                         << " (10,12), (3,5), (5,10),"
                                         << "4"
                                         << "0"
                                         << "4";
    QTest::newRow("0x86 single entry ignored") << QStringList({kStart, vote1(1, 1),
                                                               "02300005"
                                                               "86AABBCC09",
                                                               vote1(2, 2)})
                                               << "0"
                                               << ""
                                               << "2"
                                               << "0"
                                               << "2";
    QTest::newRow("length beyond data ignored") << QStringList({kStart, vote1(1, 1),
                                                                "0230000A"
                                                                "00AABBCC09",
                                                                vote1(2, 2)})
                                                << "0"
                                                << ""
                                                << "2"
                                                << "0"
                                                << "2";
    QTest::newRow("lower case, blanks, empty lines")
        << QStringList({"01 11 aa 00", "", "02 30 00 05 00 00 00 01 04", "", "0230000500000002 05"}) << "0"
        << ""
        << "2"
        << "0"
        << "2";
    QTest::newRow("gap inside the first report") << QStringList({kStart, vote({{1, 1}, {2, 9}})}) << "0"
                                                 << ""
                                                 << "2"
                                                 << "0"
                                                 << "2";
    QTest::newRow("short and unknown lines") << QStringList({"0230", "zz", "03300005000000010A", kStart}) << "0"
                                             << ""
                                             << "0"
                                             << "0"
                                             << "0";
}

void TestParseSessionStatistics::counts()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, losses);
    QFETCH(QString, pairs);
    QFETCH(QString, counted);
    QFETCH(QString, afterStop);
    QFETCH(QString, received);
    QTemporaryDir dir;
    const QString path = writeLines(dir, lines);
    QString report;
    const ParseSessionStatistics stats(QStringLiteral("L1703011000"), path, report);
    QCOMPARE(stats.lossCount, losses);
    QCOMPARE(stats.lostPairs, pairs);
    QCOMPARE(stats.countedCount, counted);
    QCOMPARE(stats.receivedAfterStopCount, afterStop);
    QCOMPARE(stats.receivedCount, received);
    QCOMPARE(stats.historyFile, path);
}

void TestParseSessionStatistics::reportText()
{
    QTemporaryDir dir;
    const QString path = writeLines(dir, {kStart, vote1(1, 5), vote1(2, 8), vote1(3, 9)});
    QString report = QStringLiteral("kept|");
    const ParseSessionStatistics stats(QStringLiteral("L1703011000"), path, report);
    QCOMPARE(report, QStringLiteral("kept|Total Losses of Votes: 1\n\n"
                                    "Sequence Number of Lost Votes:  (5,8)\n\n"
                                    "Total Counted Vote Records: 3\n\n"
                                    "Total Received Vote Records: 3\n\n"
                                    "Session Received Vote History File: ") +
                         path);
}

void TestParseSessionStatistics::namesAndMissingFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "L1703011000"
                           << "L1703011000";
    QTest::newRow("with ending") << "L1703011000.hex"
                                 << "L1703011000";
}

void TestParseSessionStatistics::namesAndMissingFile()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QString report;
    const ParseSessionStatistics stats(name, QStringLiteral("/nonexistent/L1.hex"), report);
    QCOMPARE(stats.sessionName, shown);
    QCOMPARE(stats.lossCount, QStringLiteral("0"));
    QCOMPARE(stats.receivedCount, QStringLiteral("0"));
    QCOMPARE(stats.lostPairs, QString());
    QCOMPARE(stats.historyFile, QStringLiteral("/nonexistent/L1.hex"));
}

void TestParseSessionStatistics::lossLogCountsEveryLine()
{
    tallomir::test::TempWorkFolder work;
    QVERIFY(tallomir::test::writeAll(work.filePath(QStringLiteral("logdump.txt")), QByteArray()));
    QTemporaryDir dir;
    const QString path = writeLines(dir, {kStart, vote1(1, 5), QString(), vote1(2, 8)});
    QString report;
    const ParseSessionStatistics stats(QStringLiteral("L1703011000"), path, report);
    const QByteArray log = tallomir::test::readAll(work.filePath(QStringLiteral("logdump.txt")));
    QVERIFY2(
        log.contains("ParseSessionStatistics(): loss of vote --lastSequenceNumber=5, sequenceNumber=8, rawLineNum=4"),
        log.constData());
}

QTEST_GUILESS_MAIN(TestParseSessionStatistics)
#include "tst_parsesessionstatistics.moc"
