#include "settings/tallomiroptions.h"
#include "testsupport.h"

#include <QFile>
#include <QtTest>

using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;

class TestTallomirOptions : public QObject
{
    Q_OBJECT

private slots:
    void newObjectExportsEmptySelection();
    void selectionRewritesFile_data();
    void selectionRewritesFile();
    void missingClassesFolder();
};

void TestTallomirOptions::newObjectExportsEmptySelection()
{
    TallomirOptions options;
    QCOMPARE(options.exportCSVoptionsFile(), QStringLiteral("\"SelectedClass\",\"\"\n"));
}

void TestTallomirOptions::selectionRewritesFile_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("one course") << QStringList{QStringLiteral("Biology 101")}
                                << QByteArray("\"SelectedClass\",\"Biology 101\"\n");
    QTest::newRow("second call replaces") << QStringList{QStringLiteral("Biology 101"), QStringLiteral("Chem")}
                                          << QByteArray("\"SelectedClass\",\"Chem\"\n");
    QTest::newRow("deleted: empty file") << QStringList{QStringLiteral("Chem"), QString()} << QByteArray();
    QTest::newRow("quote doubled") << QStringList{QStringLiteral("A \"B\"")}
                                   << QByteArray("\"SelectedClass\",\"A \"\"B\"\"\"\n");
}

void TestTallomirOptions::selectionRewritesFile()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArray, expected);
    TempWorkFolder work;
    TallomirOptions options;
    for (const QString &name : names)
        QVERIFY(options.setSelectedClass(QStringLiteral("./"), name));
    const QString path = work.filePath(QStringLiteral("Classes/Options.csv"));
    QVERIFY(QFile::exists(path));
    QCOMPARE(readAll(path), expected);
    QCOMPARE(options.selectedClass(), names.last());
}

void TestTallomirOptions::missingClassesFolder()
{
    TempWorkFolder work(false);
    TallomirOptions options;
    QVERIFY(!options.setSelectedClass(QStringLiteral("./"), QStringLiteral("Bio")));
    QVERIFY(!QFile::exists(work.filePath(QStringLiteral("Classes"))));
    QCOMPARE(options.selectedClass(), QStringLiteral("Bio"));
}

QTEST_GUILESS_MAIN(TestTallomirOptions)
#include "tst_tallomiroptions.moc"
