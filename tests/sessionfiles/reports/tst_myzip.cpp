/*
 * Checks MyZip against real archives and folders, each test in a temporary directory of its own.
 * The packing tests write a folder, call zipFolder and read the archive's entry list back; the
 * unpacking tests build an archive, call unpackArchive and look at what reached the disk. Both
 * calls give 0 on success and a negative number on failure, so the failure tests also check that
 * the disk was left as it should be.
 */
#include "reportfixture.h"
#include "sessionfiles/reports/myzip.h"

#include <QTemporaryDir>
#include <QtTest>

#include <quazip/JlCompress.h>

#include <sys/stat.h>

using namespace reporttest;

namespace {

// The archive's file entries (directory entries left out).
QStringList files(const QString &archive)
{
    QStringList out;
    for (const QString &name : JlCompress::getFileList(archive)) {
        // A directory is stored as an entry whose name ends in a slash, such as "dir/".
        if (!name.endsWith('/'))
            out << name;
    }
    return out;
}

} // namespace

class TestMyZip : public QObject
{
    Q_OBJECT
private slots:
    void relsAppendedOnce();
    void existingArchiveReplaced();
    void withoutRelsFolder();
    void missingFolderFails();
    void unpackReplacesAndKeeps();
    void unpackRefusesEscapingEntries_data();
    void unpackRefusesEscapingEntries();
    void unpackRefusesLinks();
};

void TestMyZip::relsAppendedOnce()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("package");
    for (const auto &entry : skeletonWorkbook(2))
        QVERIFY(writeFile(folder + '/' + entry.first, entry.second));
    const QString archive = dir.filePath("book.xlsx");
    QCOMPARE(MyZip::zipFolder(QString(), archive, folder), 0);
    const QStringList entries = files(archive);
    QCOMPARE(entries.count("_rels/.rels"), 1);
    // The relationships part has to come behind all the other entries, not merely be present once.
    QCOMPARE(entries.last(), QStringLiteral("_rels/.rels"));
    // Equal sizes show that no part was dropped and none was stored twice.
    QCOMPARE(entries.size(), skeletonWorkbook(2).size());
    QVERIFY(entries.contains("xl/worksheets/sheet2.xml"));
    QCOMPARE(readWorkbookCells(archive), (QStringList{"base 1", "base 2"}));
}

void TestMyZip::existingArchiveReplaced()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath("book.xlsx");
    QVERIFY(writeZip(archive, {{"old.txt", "old"}, {"_rels/.rels", "r"}}));
    const QString folder = dir.filePath("package");
    QVERIFY(writeFile(folder + "/new.txt", "new"));
    QVERIFY(writeFile(folder + "/_rels/.rels", "rels"));
    QCOMPARE(MyZip::zipFolder(QString(), archive, folder), 0);
    // The whole list is compared, so old.txt must be gone and _rels/.rels, held by both the old
    // archive and the folder, may appear only once and last.
    QCOMPARE(files(archive), (QStringList{"new.txt", "_rels/.rels"}));
}

void TestMyZip::withoutRelsFolder()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("package/a.xml"), "<a/>"));
    QCOMPARE(MyZip::zipFolder(QString(), dir.filePath("a.zip"), dir.filePath("package")), 0);
    QCOMPARE(files(dir.filePath("a.zip")), QStringList{"a.xml"});
}

void TestMyZip::missingFolderFails()
{
    QTemporaryDir dir;
    QVERIFY(MyZip::zipFolder(QString(), dir.filePath("a.zip"), dir.filePath("nothere")) < 0);
    // A directory where the archive goes.
    QVERIFY(writeFile(dir.filePath("package/a.xml"), "<a/>"));
    // A directory under the archive's name makes the output impossible to create; it must survive
    // the failed call.
    QVERIFY(QDir().mkpath(dir.filePath("b.zip")));
    QVERIFY(MyZip::zipFolder(QString(), dir.filePath("b.zip"), dir.filePath("package")) < 0);
    QVERIFY(QFileInfo(dir.filePath("b.zip")).isDir());
}

void TestMyZip::unpackReplacesAndKeeps()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("out/keep.txt"), "kept"));
    QVERIFY(writeFile(dir.filePath("out/sub/same.txt"), "old"));
    QVERIFY(writeZip(dir.filePath("t.zip"), {{"sub/same.txt", "new"}, {"dir/", ""}, {"x.xsl", "<x/>"}}));
    QStringList names;
    QCOMPARE(MyZip::unpackArchive(dir.filePath("t.zip"), dir.filePath("out"), &names), 0);
    QCOMPARE(readFile(dir.filePath("out/sub/same.txt")), QByteArray("new"));
    QCOMPARE(readFile(dir.filePath("out/keep.txt")), QByteArray("kept"));
    QVERIFY(QFileInfo(dir.filePath("out/dir")).isDir());
    // Three entries were unpacked, but the directory entry "dir/" is not reported among the names.
    QCOMPARE(names.size(), 2);
    QVERIFY(MyZip::unpackArchive(dir.filePath("nothere.zip"), dir.filePath("out")) < 0);
}

void TestMyZip::unpackRefusesEscapingEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../escaped.txt";
    // Going into "a" and up twice ends one level above the target folder.
    QTest::newRow("inner parent") << "a/../../escaped.txt";
    QTest::newRow("absolute") << "/tmp/escaped.txt";
    QTest::newRow("backslash parent") << "..\\escaped.txt";
}

void TestMyZip::unpackRefusesEscapingEntries()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    // The harmless entry stands first, so a check made entry by entry while writing would leave
    // first.txt behind.
    QVERIFY(writeZip(dir.filePath("t.zip"), {{"first.txt", "1"}, {name, "x"}}));
    QVERIFY(MyZip::unpackArchive(dir.filePath("t.zip"), dir.filePath("out/in")) < 0);
    QVERIFY(!QFileInfo::exists(dir.filePath("out/in/first.txt")));
    // Seen from out/in, "../escaped.txt" lands here.
    QVERIFY(!QFileInfo::exists(dir.filePath("out/escaped.txt")));
}

void TestMyZip::unpackRefusesLinks()
{
    QTemporaryDir dir;
    {
        // The inner block ends the life of both zip objects before the archive is unpacked.
        QuaZip zip(dir.filePath("t.zip"));
        QVERIFY(zip.open(QuaZip::mdCreate));
        QuaZipFile file(&zip);
        QuaZipNewInfo info("link.xsl");
        // Unix file modes sit in the upper 16 bits of the external attributes: S_IFLNK | 0777 is
        // 0xA1FF, which gives 0xA1FF0000.
        info.externalAttr = quint32(S_IFLNK | 0777) << 16;
        QVERIFY(file.open(QIODevice::WriteOnly, info));
        // The data of a link entry is the path it points to.
        file.write("/etc/passwd");
        file.close();
        zip.close();
    }
    QVERIFY(MyZip::unpackArchive(dir.filePath("t.zip"), dir.filePath("out")) < 0);
    QVERIFY(!QFileInfo::exists(dir.filePath("out/link.xsl")));
}

QTEST_GUILESS_MAIN(TestMyZip)
#include "tst_myzip.moc"
