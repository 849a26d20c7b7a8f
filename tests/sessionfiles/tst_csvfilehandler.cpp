/*
 * Drives CsvFileHandler's two writers, its appender and its reader on real files and compares the
 * result byte for byte or row map for row map. Rows travel as a map from an integer key to the
 * cells of one line: the writers use the keys for order alone, and the reader numbers its rows
 * from 0. Each data-driven slot fetches the columns its _data twin declares, so names and types
 * must agree in both. The last slots check a round trip and the writes that have to fail.
 */
#include "sessionfiles/csvfilehandler.h"
#include "testsupport.h"

#include <QDir>
#include <QtTest>

using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;

using Rows = QMap<int, QStringList>;
// The alias gives the macro a single name. Written out, the comma inside the QMap type would split
// it into two macro arguments.
Q_DECLARE_METATYPE(Rows)

class TestCsvFileHandler : public QObject
{
    Q_OBJECT

private slots:
    void writers_data();
    void writers();
    void appendKeepsWhatTheFileHeld();
    void readData_data();
    void readData();
    void readMissingFileKeepsTheMap();
    void writtenFilesReadBack();
    void failedWritesLeaveTheFile_data();
    void failedWritesLeaveTheFile();
};

// Writer: 0 quoted, 1 bare with tab, 2 bare with an empty separator (comma).
void TestCsvFileHandler::writers_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("writer");
    QTest::addColumn<QByteArray>("file");
    // The same map goes through the quoted and the bare writer, so the next two rows differ by the
    // writer alone.
    const Rows abc{{0, {"a", "b\"c", "d"}}};
    QTest::newRow("quoted doubles inner quotes") << abc << 0 << QByteArray("\"a\",\"b\"\"c\",\"d\"\r\n");
    QTest::newRow("bare tab quotes a cell with a quote") << abc << 1 << QByteArray("a\t\"b\"\"c\"\td\r\n");
    QTest::newRow("bare empty separator is a comma") << Rows{{0, {"a", "b", "d"}}} << 2 << QByteArray("a,b,d\r\n");
    // QMap iterates in ascending key order, so 7, -2, 3 comes out as -2, 3, 7, that is y, z, x.
    QTest::newRow("keys in order, none written")
        << Rows{{7, {"x"}}, {-2, {"y"}}, {3, {"z"}}} << 0 << QByteArray("\"y\"\r\n\"z\"\r\n\"x\"\r\n");
    // Quoted output tells a row without cells (a lone line end) from a row with one empty cell (a
    // pair of quotes). In the bare output of the next row both become an empty line.
    QTest::newRow("empty row and empty cell, quoted") << Rows{{0, {}}, {1, {""}}} << 0 << QByteArray("\r\n\"\"\r\n");
    QTest::newRow("empty row and empty cell, bare") << Rows{{0, {}}, {1, {""}}} << 2 << QByteArray("\r\n\r\n");
    QTest::newRow("empty map gives an empty file") << Rows{} << 0 << QByteArray();
    QTest::newRow("bare cell with the separator is quoted")
        << Rows{{0, {"Smith, Jr.", "x"}}} << 2 << QByteArray("\"Smith, Jr.\",x\r\n");
    QTest::newRow("bare comma is plain text under a tab separator")
        << Rows{{0, {"Smith, Jr.", "a\tb"}}} << 1 << QByteArray("Smith, Jr.\t\"a\tb\"\r\n");
    QTest::newRow("bare line break is quoted") << Rows{{0, {"a\r\nb"}}} << 2 << QByteArray("\"a\r\nb\"\r\n");
    // A cell that already is one complete quoted field, with its inner quotes doubled, passes
    // through untouched instead of being quoted a second time.
    QTest::newRow("one quoted field stays as it is") << Rows{{0, {"\"Smith, Ann\"", "\"\"", "\"O\"\"Neil, Al\""}}} << 2
                                                     << QByteArray("\"Smith, Ann\",\"\",\"O\"\"Neil, Al\"\r\n");
    // This cell also starts and ends with a quote, but the quotes inside are not doubled. It
    // therefore counts as plain text: each of its four quotes is doubled and the whole is wrapped
    // once.
    QTest::newRow("quotes that are not one field are quoted")
        << Rows{{0, {"\"a\",\"b\""}}} << 2 << QByteArray("\"\"\"a\"\",\"\"b\"\"\"\r\n");
    QTest::newRow("formula prefixes unchanged") << Rows{{0, {"=1+1", "@x", "-3"}}} << 2 << QByteArray("=1+1,@x,-3\r\n");
    QTest::newRow("UTF-8 without BOM") << Rows{{0, {QStringLiteral("Jos\u00e9")}}} << 0
                                       << QByteArray("\"Jos\xc3\xa9\"\r\n");
}

void TestCsvFileHandler::writers()
{
    QFETCH(Rows, rows);
    QFETCH(int, writer);
    QFETCH(QByteArray, file);
    TempWorkFolder work;
    const QString path = work.filePath(QStringLiteral("out.csv"));
    // Old content is in place first, so every row also proves that the writers replace a file and
    // do not add to it.
    QVERIFY(writeAll(path, "old content\r\n"));
    bool ok = false;
    if (writer == 0)
        ok = CsvFileHandler::writeOutData(path, rows);
    else
        ok = CsvFileHandler::writeOutDataWithoutDoubleQuote(path, rows, writer == 1 ? QStringLiteral("\t") : QString());
    QVERIFY(ok);
    // The empty map expects no bytes at all, so existence is checked apart from the content.
    QVERIFY(QFile::exists(path));
    QCOMPARE(readAll(path), file);
}

void TestCsvFileHandler::appendKeepsWhatTheFileHeld()
{
    TempWorkFolder work;
    const QString path = work.filePath(QStringLiteral("a.csv"));
    // No file is there yet: the first append has to create it, the second has to add after its
    // line end.
    QVERIFY(CsvFileHandler::appendData(path, Rows{{0, {"a"}}}));
    QCOMPARE(readAll(path), QByteArray("\"a\"\r\n"));
    QVERIFY(CsvFileHandler::appendData(path, Rows{{0, {"b", "c,d"}}}));
    QCOMPARE(readAll(path), QByteArray("\"a\"\r\n\"b\",\"c,d\"\r\n"));
}

void TestCsvFileHandler::readData_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Rows>("rows");
    // The empty line takes no key, ",x,,y" shrinks to x and y, and the last line counts without a
    // line end, so the keys run 0, 1, 2 without a gap.
    QTest::newRow("quoted comma, empty line and cells dropped")
        << QByteArray("\"a\",\"b,c\"\n\n,x,,y\nz") << Rows{{0, {"a", "b,c"}}, {1, {"x", "y"}}, {2, {"z"}}};
    QTest::newRow("CR, LF and CR LF alike")
        << QByteArray("a\rb\nc\r\n\r\n\rd") << Rows{{0, {"a"}}, {1, {"b"}}, {2, {"c"}}, {3, {"d"}}};
    // Unlike an empty line, a line of commas uses up a key although it has no cells, so "q" lands
    // on 2 and not on 1.
    QTest::newRow("blanks stay, commas only give a row without cells")
        << QByteArray("  \n,,,\nq") << Rows{{0, {"  "}}, {1, {}}, {2, {"q"}}};
    QTest::newRow("doubled quote and line break inside quotes")
        << QByteArray("\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n") << Rows{{0, {"say \"hi\"", "two\r\nlines"}}};
    QTest::newRow("empty file") << QByteArray() << Rows{};
    // The literal is split because a hex escape takes every hex digit that follows: joined, \xbf
    // and the "a" would be read as one escape.
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf"
                                                   "a\r\n")
                                     << Rows{{0, {"a"}}};
    // A lone E9 byte at the end is not valid UTF-8, so the expected é can come only from reading
    // the bytes as Windows-1252.
    QTest::newRow("Windows-1252") << QByteArray("Jos\xe9") << Rows{{0, {QStringLiteral("Jos\u00e9")}}};
}

void TestCsvFileHandler::readData()
{
    QFETCH(QByteArray, file);
    QFETCH(Rows, rows);
    TempWorkFolder work;
    const QString path = work.filePath(QStringLiteral("in.csv"));
    QVERIFY(writeAll(path, file));
    // The stale entry must vanish on success, even when the file is empty and the result is an
    // empty map.
    Rows read{{9, {"stale"}}};
    QVERIFY(CsvFileHandler::readData(path, read));
    QCOMPARE(read, rows);
}

void TestCsvFileHandler::readMissingFileKeepsTheMap()
{
    TempWorkFolder work;
    Rows read{{9, {"kept"}}};
    QVERIFY(!CsvFileHandler::readData(work.filePath(QStringLiteral("missing.csv")), read));
    QCOMPARE(read, (Rows{{9, {"kept"}}}));
}

void TestCsvFileHandler::writtenFilesReadBack()
{
    TempWorkFolder work;
    const QString path = work.filePath(QStringLiteral("rt.csv"));
    const Rows rows{{0, {"Smith, Jr.", "say \"hi\"", "x"}}, {1, {"two\nlines", "y"}}};
    QVERIFY(CsvFileHandler::writeOutData(path, rows));
    Rows read;
    QVERIFY(CsvFileHandler::readData(path, read));
    QCOMPARE(read, rows);
    // The bare writer must quote the comma, quote and line break cells by itself, or the same rows
    // would not come back. The map still holds the first read, which readData replaces.
    QVERIFY(CsvFileHandler::writeOutDataWithoutDoubleQuote(path, rows, QString()));
    QVERIFY(CsvFileHandler::readData(path, read));
    QCOMPARE(read, rows);
}

// 0: a folder stands where the file goes; 1: a file stands where its folder
// goes; 2: the disk takes no more bytes; 3: the folder is missing.
void TestCsvFileHandler::failedWritesLeaveTheFile_data()
{
    QTest::addColumn<int>("failure");
    // The numbers differ from those in writers_data: 0 is writeOutData, 1 the bare writer with a
    // comma, 2 appendData.
    QTest::addColumn<int>("writer");
    for (int writer = 0; writer < 3; ++writer) {
        QTest::addRow("directory in place, writer %d", writer) << 0 << writer;
        QTest::addRow("file as folder, writer %d", writer) << 1 << writer;
        QTest::addRow("disk full, writer %d", writer) << 2 << writer;
        QTest::addRow("missing folder, writer %d", writer) << 3 << writer;
    }
}

void TestCsvFileHandler::failedWritesLeaveTheFile()
{
    QFETCH(int, failure);
    QFETCH(int, writer);
    TempWorkFolder work;
    QString path = work.filePath(QStringLiteral("out.csv"));
    if (failure == 0)
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("out.csv")));
    if (failure == 1) {
        QVERIFY(writeAll(work.filePath(QStringLiteral("plain")), "x"));
        path = work.filePath(QStringLiteral("plain/out.csv"));
    }
    if (failure == 2)
        QVERIFY(writeAll(path, "old\r\n"));
    if (failure == 3)
        path = work.filePath(QStringLiteral("nowhere/out.csv"));
    const Rows rows{{0, {"a", "b"}}};
    // Starts as true, so the check below passes only if the call itself returned false.
    bool ok = true;
    {
        // Held by pointer so that the limit exists for failure 2 alone. The block destroys it
        // before the file is read back.
        std::unique_ptr<tallomir::test::FileSizeLimit> limit;
        if (failure == 2)
            limit = std::make_unique<tallomir::test::FileSizeLimit>();
        if (writer == 0)
            ok = CsvFileHandler::writeOutData(path, rows);
        else if (writer == 1)
            ok = CsvFileHandler::writeOutDataWithoutDoubleQuote(path, rows, QStringLiteral(","));
        else
            ok = CsvFileHandler::appendData(path, rows);
    }
    QVERIFY(!ok);
    if (failure == 2)
        QCOMPARE(readAll(path), QByteArray("old\r\n"));
    // A writer may not create the missing folder on its way to failing.
    if (failure == 3)
        QVERIFY(!QDir(work.filePath(QStringLiteral("nowhere"))).exists());
}

QTEST_GUILESS_MAIN(TestCsvFileHandler)
#include "tst_csvfilehandler.moc"
