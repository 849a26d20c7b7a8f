#include "core/csvtext.h"
#include "core/safepath.h"
#include "core/textfiles.h"
#include "testsupport.h"

#include <QFile>
#include <QtTest>

using namespace tallomir;

class TstCoreText : public QObject
{
    Q_OBJECT
private slots:
    void csvRoundTrip_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain stays as it is") << "Smith John"
                                              << "Smith John";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("comma") << "Smith, John"
                               << "\"Smith, John\"";
        QTest::newRow("quote doubled") << "say \"hi\""
                                       << "\"say \"\"hi\"\"\"";
        QTest::newRow("line feed") << "a\nb"
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << "\"a\rb\"";
    }
    void csvRoundTrip()
    {
        QFETCH(QString, cell);
        QFETCH(QString, written);
        QCOMPARE(csvCell(cell), written);
        const QString line = csvLine({QStringLiteral("first"), cell, QStringLiteral("last")});
        const QList<QStringList> back = parseCsv(line + QStringLiteral("\r\n") + line + QStringLiteral("\n"));
        QCOMPARE(back.size(), 2);
        for (const QStringList &record : back)
            QCOMPARE(record, (QStringList{QStringLiteral("first"), cell, QStringLiteral("last")}));
    }

    void csvReadsOlderUnquotedLines()
    {
        QCOMPARE(parseCsvLine(QStringLiteral("\"key\",\"value\"")), (QStringList{"key", "value"}));
        QCOMPARE(parseCsvLine(QStringLiteral("a,,c")), (QStringList{"a", "", "c"}));
        QCOMPARE(parseCsvLine(QStringLiteral("a,b\"c,d")), (QStringList{"a", "b\"c", "d"}));
    }

    void decodeText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf8") << QByteArray("Jos\xC3\xA9") << QString::fromUtf8("Jos\xC3\xA9");
        QTest::newRow("utf8 with bom") << QByteArray("\xEF\xBB\xBFJos\xC3\xA9") << QString::fromUtf8("Jos\xC3\xA9");
        QTest::newRow("windows-1252") << QByteArray("Jos\xE9 \x80") << QString::fromUtf8("Jos\xC3\xA9 \xE2\x82\xAC");
    }
    void decodeText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(tallomir::decodeText(bytes), text);
    }

    void atomicWriteKeepsOldFileOnFailure()
    {
        test::TempWorkFolder work;
        const QString path = work.filePath("config.csv");
        QVERIFY(writeTextFileAtomically(path, QStringLiteral("first")));
        QCOMPARE(test::readAll(path), QByteArray("first"));
        QVERIFY(writeTextFileAtomically(path, QString::fromUtf8("s\xC3\xA9"
                                                                "cond")));
        QCOMPARE(test::readAll(path), QByteArray("s\xC3\xA9"
                                                 "cond")); // UTF-8, no BOM
        // A target inside a missing folder cannot be written: reported, nothing left behind.
        QString why;
        QVERIFY(!writeFileAtomically(work.filePath("missing/x.csv"), "x", &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(copyFileAtomically(path, work.filePath("config.csv.bak")));
        QCOMPARE(test::readAll(work.filePath("config.csv.bak")), test::readAll(path));
        QVERIFY(!copyFileAtomically(work.filePath("nope"), work.filePath("nope.bak")));
        QVERIFY(!QFile::exists(work.filePath("nope.bak")));
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("ordinary") << "Bio 101 (A)"
                                  << "Bio 101 (A)";
        QTest::newRow("separators") << "../a/b\\c"
                                    << ".._a_b_c";
        QTest::newRow("dot dot") << ".."
                                 << "_";
        QTest::newRow("empty") << ""
                               << "_";
        QTest::newRow("colon and star") << "a:b*c"
                                        << "a_b_c";
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(safeFileName(name), safe);
    }

    void insideFolder()
    {
        QVERIFY(isInsideFolder("/tmp/x", "a.txt"));
        QVERIFY(isInsideFolder("/tmp/x", "sub/a.txt"));
        QVERIFY(!isInsideFolder("/tmp/x", "../y/a.txt"));
        QVERIFY(!isInsideFolder("/tmp/x", "/etc/passwd"));
        QVERIFY(!isInsideFolder("/tmp/x", "."));
        QVERIFY(!isInsideFolder("/tmp/x", "sub/../../x2"));
    }

    void fatalExitReachesHook()
    {
        test::FatalExitCatcher catcher;
        TM_EXPECT_FATAL_EXIT(fatalExit(-1), -1);
        QCOMPARE(catcher.calls(), 1);
    }
};

QTEST_GUILESS_MAIN(TstCoreText)
#include "tst_coretext.moc"
