#include "sessionfiles/csvprocessingthread.h"
#include "testsupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QtTest>

using namespace tallomir::test;

namespace {
const QByteArray kQuestion = "Question,,,Q1|MC,Score,Final Answer Time,Number of Attempts,First Response,Time";
const QByteArray kLog = "Scoring, Performance = 2, Participation = 1, Min Reply = 0, Week one\n" + kQuestion +
                        "\n"
                        "Start Time,,,10:00:00,,,,,\n"
                        "Stop Time,,,10:01:00,,,,,\n"
                        "Correct Answer,,,A,,,,,\n"
                        "Response A,,,1,2,,,,\n"
                        "#1234abcd,,2,A,2,10:00:30,1,A,10:00:30\n";

QDomElement rootOf(const QString &path)
{
    QDomDocument doc;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !doc.setContent(&f))
        return QDomElement();
    return doc.documentElement();
}
} // namespace

class TstCsvConversion : public QObject
{
    Q_OBJECT
private slots:
    void siblingPaths_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("xml");
        QTest::newRow("plain") << "/c/SessionData/L1309231102.csv"
                               << "/c/SessionData/L1309231102.xml";
        QTest::newRow("upper case ending") << "/c/L1309231102.CSV"
                                           << "/c/L1309231102.xml";
        QTest::newRow("folder named .csv") << "/a.csv/b.csv/L1.csv"
                                           << "/a.csv/b.csv/L1.xml";
        QTest::newRow("not a log") << "/c/L1.txt"
                                   << "";
        QTest::newRow("ending only in folder") << "/c.csv/L1"
                                               << "";
    }
    void siblingPaths()
    {
        QFETCH(QString, log);
        QFETCH(QString, xml);
        QCOMPARE(CsvProcessingThread::siblingPath(log, QStringLiteral(".xml")), xml);
    }

    void convertsALog()
    {
        TempWorkFolder work;
        const QString log = work.makeCourse(QStringLiteral("Bio")) + QStringLiteral("/SessionData/L1309231102.csv");
        QVERIFY(writeAll(log, kLog));
        QVERIFY(CsvProcessingThread::convertCsvToXml(log));
        const QString xml = CsvProcessingThread::siblingPath(log, QStringLiteral(".xml"));
        const QString raw = CsvProcessingThread::siblingPath(log, QStringLiteral(".raw"));
        QCOMPARE(readAll(log), kLog);
        QCOMPARE(readAll(raw), readAll(xml));
        const QDomElement root = rootOf(xml);
        QCOMPARE(root.tagName(), QStringLiteral("ssn"));
        QCOMPARE(root.attribute(QStringLiteral("perf")), QStringLiteral("2"));
        QCOMPARE(root.attribute(QStringLiteral("part")), QStringLiteral("1"));
        QCOMPARE(root.attribute(QStringLiteral("minrep")), QStringLiteral("0"));
        QCOMPARE(root.attribute(QStringLiteral("ssnn")), QStringLiteral("Week one"));
        const QDomNodeList questions = root.elementsByTagName(QStringLiteral("p"));
        QCOMPARE(questions.count(), 1);
        const QDomElement q = questions.at(0).toElement();
        QCOMPARE(q.attribute(QStringLiteral("qn")), QStringLiteral("Q1"));
        const QDomElement vote = q.firstChildElement(QStringLiteral("v"));
        QCOMPARE(vote.attribute(QStringLiteral("id")), QStringLiteral("#1234ABCD"));
        QCOMPARE(vote.attribute(QStringLiteral("ans")), QStringLiteral("A"));
    }

    void rows_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("no question row") << QByteArray("Scoring, Performance = 1\n#1234ABCD,,1,A,1,x,1,A,x\n") << false
                                         << QStringList();
        QTest::newRow("14 fields: one question")
            << QByteArray("Question,,,Q1,a,b,c,d,e,Q2,a,b,c,d\n#1234ABCD,,1,A,1,x,1,A,x\n") << true
            << QStringList{"Q1"};
        QTest::newRow("15 fields: two questions")
            << QByteArray("Question,,,Q1,a,b,c,d,e,Q2,a,b,c,d,e\n") << true << QStringList{"Q1", "Q2"};
        QTest::newRow("later question row replaces")
            << QByteArray("Question,,,Old,a,b,c,d,e\nQuestion,,,New,a,b,c,d,e\n") << true << QStringList{"New"};
        QTest::newRow("quotes carry no meaning")
            << QByteArray("Question,,,\"Bio, intro\",a,b,c,d,e\n") << true << QStringList{"Bio"};
        QTest::newRow("demographics question skipped")
            << QByteArray("Question,,,Demographics Question 1,a,b,c,d,e,Q2,a,b,c,d,e\n") << true << QStringList{"Q2"};
        QTest::newRow("unknown lines ignored, CR LF")
            << QByteArray("junk line\r\n\r\nQuestion,,,Q1,a,b,c,d,e\r\n") << true << QStringList{"Q1"};
    }
    void rows()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, written);
        QFETCH(QStringList, names);
        TempWorkFolder work;
        const QString log = work.makeCourse(QStringLiteral("Bio")) + QStringLiteral("/SessionData/L1309231102.csv");
        QVERIFY(writeAll(log, text));
        QVERIFY(CsvProcessingThread::convertCsvToXml(log));
        const QString xml = CsvProcessingThread::siblingPath(log, QStringLiteral(".xml"));
        QCOMPARE(QFileInfo::exists(xml), written);
        if (!written)
            return;
        QStringList seen;
        const QDomNodeList questions = rootOf(xml).elementsByTagName(QStringLiteral("p"));
        for (int i = 0; i < questions.count(); ++i)
            seen << questions.at(i).toElement().attribute(QStringLiteral("qn"));
        QCOMPARE(seen, names);
    }

    void upperCaseEndingNeverOverwritesTheLog()
    {
        TempWorkFolder work;
        const QString folder = work.makeCourse(QStringLiteral("Bio")) + QStringLiteral("/SessionData/");
        QVERIFY(writeAll(folder + "L1309231102.CSV", kLog));
        QVERIFY(CsvProcessingThread::convertCsvToXml(folder + "L1309231102.CSV"));
        QCOMPARE(readAll(folder + "L1309231102.CSV"), kLog);
        QVERIFY(QFileInfo::exists(folder + "L1309231102.xml"));
        QVERIFY(QFileInfo::exists(folder + "L1309231102.raw"));
    }

    void failures()
    {
        TempWorkFolder work;
        const QString folder = work.makeCourse(QStringLiteral("Bio")) + QStringLiteral("/SessionData/");
        // Missing log: nothing written.
        QVERIFY(!CsvProcessingThread::convertCsvToXml(folder + "L1309231102.csv"));
        QVERIFY(!QFileInfo::exists(folder + "L1309231102.xml"));
        // Not a ".csv" name: refused without reading.
        QVERIFY(writeAll(folder + "L1309231102.txt", kLog));
        QVERIFY(!CsvProcessingThread::convertCsvToXml(folder + "L1309231102.txt"));
        QCOMPARE(readAll(folder + "L1309231102.txt"), kLog);
        // The copy cannot be written: failure.
        QVERIFY(writeAll(folder + "L1309231103.csv", kLog));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("L1309231103.raw")));
        QVERIFY(!CsvProcessingThread::convertCsvToXml(folder + "L1309231103.csv"));
    }
};

QTEST_MAIN(TstCsvConversion)
#include "tst_csvconversion.moc"
