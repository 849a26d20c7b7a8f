/*
 * Tests loading, appending to and deleting from a course's list of removed clickers, a file with
 * one quoted ID per line. Loading is strict, while appending writes the ID just as it is given, so
 * a line can be written that is never loaded. Each test works in a temporary folder of its own and
 * finds the file through RemovedClickerID::filePath(); appending needs the SessionData folder to
 * exist already.
 */
#include "sessionfiles/removedclickerid.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using tallomir::test::readAll;
using tallomir::test::writeAll;

class TestRemovedClickerID : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyWellFormedLines_data();
    void readsOnlyWellFormedLines();
    void missingFileOrFolder();
    void appendAndDelete();
    void writeFailuresReportFalse();
};

void TestRemovedClickerID::readsOnlyWellFormedLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("keys");
    const QString id36 = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123");
    QTest::newRow("upper case") << QByteArray("\"#0A1B2C3D\"\r\n") << QStringList{"#0A1B2C3D"};
    QTest::newRow("lower case") << QByteArray("\"#0a1b2c3d\"\r\n") << QStringList{};
    QTest::newRow("7 characters") << QByteArray("\"#0A1B2C3\"\r\n") << QStringList{};
    // Map keys come back sorted, so the 36-character ID is first here although it is second in the
    // file: "#01" sorts before "#0A".
    QTest::newRow("8 and 36") << ("\"#0A1B2C3D\"\n\"#" + id36.toLatin1() + "\"\n")
                              << QStringList{"#0123456789ABCDEF0123456789ABCDEF0123", "#0A1B2C3D"};
    // One character too many drops the whole line; it is not cut down to 36.
    QTest::newRow("37 characters") << ("\"#" + id36.toLatin1() + "4\"\n") << QStringList{};
    QTest::newRow("no quotes") << QByteArray("#0A1B2C3D\n") << QStringList{};
    QTest::newRow("no hash") << QByteArray("\"0A1B2C3D\"\n") << QStringList{};
    QTest::newRow("trailing space") << QByteArray("\"#0A1B2C3D\" \n") << QStringList{};
    QTest::newRow("second field") << QByteArray("\"#0A1B2C3D\",\"x\"\n") << QStringList{};
    QTest::newRow("duplicates collapse") << QByteArray("\"#0A1B2C3D\"\r\n\r\n\"#0A1B2C3D\"\r\n")
                                         << QStringList{"#0A1B2C3D"};
    // The last line has no line end and still counts.
    QTest::newRow("LF and CR LF alike") << QByteArray("\"#0000000A\"\n\"#0000000B\"\r\n\"#0000000C\"")
                                        << QStringList{"#0000000A", "#0000000B", "#0000000C"};
}

void TestRemovedClickerID::readsOnlyWellFormedLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, keys);
    QTemporaryDir dir;
    QVERIFY(writeAll(RemovedClickerID::filePath(dir.path()), file));
    RemovedClickerID removed;
    const QMap<QString, QString> map = removed.loadRemovedClickerID(dir.path());
    QCOMPARE(map.keys(), keys);
    // Each ID maps to itself with its leading #, so a lookup by the bare ID finds nothing.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        QCOMPARE(it.value(), it.key());
    QVERIFY(!map.contains(QStringLiteral("0A1B2C3D")));
}

void TestRemovedClickerID::missingFileOrFolder()
{
    QTemporaryDir dir;
    RemovedClickerID removed;
    QVERIFY(removed.loadRemovedClickerID(dir.path()).isEmpty());
    // Without the SessionData folder an append fails; it neither creates the folder nor leaves a
    // file behind.
    QVERIFY(!removed.appendRemoteID(dir.path(), QStringLiteral("0A1B2C3D")));
    QVERIFY(!QFile::exists(RemovedClickerID::filePath(dir.path())));
    QVERIFY(!removed.deleteExistingRemoteID(dir.path(), QStringLiteral("0A1B2C3D")));
}

void TestRemovedClickerID::appendAndDelete()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/SessionData")));
    RemovedClickerID removed;
    QVERIFY(removed.appendRemoteID(dir.path(), QStringLiteral("0A1B2C3D")));
    QVERIFY(removed.appendRemoteID(dir.path(), QStringLiteral("0a1b2c3d")));
    QVERIFY(removed.appendRemoteID(dir.path(), QStringLiteral("0A1B2C3D")));
    const QString path = RemovedClickerID::filePath(dir.path());
    // Appending does not look for an entry that is already there, so the same ID may stand in the
    // file twice.
    QCOMPARE(readAll(path), QByteArray("\"#0A1B2C3D\"\r\n\"#0a1b2c3d\"\r\n\"#0A1B2C3D\"\r\n"));
    // The lower-case line is written but never read back.
    QCOMPARE(removed.loadRemovedClickerID(dir.path()).keys(), QStringList{"#0A1B2C3D"});

    QVERIFY(writeAll(path, "\"#0A1B2C3D\"\n\n\"#0000000B\"\n\"#0000000B\"\n\"#0A1B2C3D\"\n"));
    // Deleting rewrites the file: both lines of the ID go, the blank line and the second 0000000B
    // are dropped, and the LF ends become CR LF.
    QVERIFY(removed.deleteExistingRemoteID(dir.path(), QStringLiteral("0A1B2C3D")));
    QCOMPARE(readAll(path), QByteArray("\"#0000000B\"\r\n"));
    // An ID that is not listed counts as deleted, and the file keeps its contents.
    QVERIFY(removed.deleteExistingRemoteID(dir.path(), QStringLiteral("FFFFFFFF")));
    QCOMPARE(readAll(path), QByteArray("\"#0000000B\"\r\n"));
}

void TestRemovedClickerID::writeFailuresReportFalse()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/SessionData")));
    const QString path = RemovedClickerID::filePath(dir.path());
    QVERIFY(writeAll(path, "\"#0000000B\"\r\n"));
    RemovedClickerID removed;
    {
        // Writing fails as long as this object lives, so the block ends before the file is read
        // back.
        tallomir::test::FileSizeLimit full;
        QVERIFY(!removed.appendRemoteID(dir.path(), QStringLiteral("0A1B2C3D")));
        // The ID is not listed, yet the result is false: the file is written even when nothing is
        // removed. The old contents must outlast the failed write.
        QVERIFY(!removed.deleteExistingRemoteID(dir.path(), QStringLiteral("FFFFFFFF")));
    }
    QCOMPARE(readAll(path), QByteArray("\"#0000000B\"\r\n"));
}

QTEST_GUILESS_MAIN(TestRemovedClickerID)
#include "tst_removedclickerid.moc"
