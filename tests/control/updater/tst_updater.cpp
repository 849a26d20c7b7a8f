#include "control/iactionlist.h"
#include "control/updater/iupdatergui.h"
#include "control/updater/updaterwin.h"
#include "core/tallomirvariables.h"
#include "platform/processes.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kVersionFolder = QStringLiteral("Version_7.19.0_b124");

struct PackageEntry
{
    QString name;
    QByteArray data;
    quint32 mode; // unix type and permission bits
};

bool makePackage(const QString &path, const QList<PackageEntry> &entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const PackageEntry &e : entries) {
        QuaZipNewInfo info(e.name);
        info.externalAttr = e.mode << 16;
        QuaZipFile out(&zip);
        // Stored, not deflated, so a test can damage an entry's bytes in place.
        if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, 0, 0))
            return false;
        out.write(e.data);
        out.close();
        if (out.getZipError() != 0)
            return false;
    }
    zip.close();
    return zip.getZipError() == 0;
}

bool writeFile(const QString &path, const QByteArray &data, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return false;
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every entry below root (hidden ones included) with the hash of its bytes.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = QDir(root).relativeFilePath(info.absoluteFilePath());
        entries.insert(relative, info.isDir() ? QByteArray("<dir>")
                                              : QCryptographicHash::hash(readFile(info.absoluteFilePath()),
                                                                         QCryptographicHash::Sha1));
    }
    return entries;
}

class ActionList : public IActionList
{
public:
    ActionList()
    {
        QObject::connect(&quit, &QAction::triggered, [this] { ++quits; });
    }
    QAction *action(int key) const override { return key == Quit ? const_cast<QAction *>(&quit) : nullptr; }
    QAction quit;
    int quits = 0;
};

// Records what the engine asks of the update dialog and answers from a script.
class RecordingGui : public IUpdaterGui
{
public:
    void abandonUpdate() override { calls << QStringLiteral("abandon"); }
    void retryDownload() override { calls << QStringLiteral("retry"); }
    bool askToCloseLedgrim() override
    {
        calls << QStringLiteral("askClose");
        return closeAnswer;
    }
    int askUpdateFailed() override
    {
        calls << QStringLiteral("updateError");
        return updateAnswers.isEmpty() ? 0 : updateAnswers.takeFirst();
    }
    int askRestoreFailed() override
    {
        calls << QStringLiteral("restoreError");
        return restoreAnswers.isEmpty() ? 0 : restoreAnswers.takeFirst();
    }
    QStringList calls;
    QList<int> updateAnswers;
    QList<int> restoreAnswers;
    bool closeAnswer = true;
};

// Forces a step, or an undo a number of times, to fail.
class ForcedUpdater : public UpdaterWin
{
public:
    using UpdaterWin::UpdaterWin;
    int failStep = -1;
    int failUndo = -1;
    int undoFailures = 0; // how often the undo fails; -1: always

    bool undoFails(int index)
    {
        if (index != failUndo || undoFailures == 0)
            return false;
        if (undoFailures > 0)
            --undoFailures;
        return true;
    }

#define TM_FORCED(i, step, undo)                                                                                       \
    bool step() override                                                                                               \
    {                                                                                                                  \
        return i != failStep && UpdaterWin::step();                                                                    \
    }                                                                                                                  \
    bool undo() override                                                                                               \
    {                                                                                                                  \
        return !undoFails(i) && UpdaterWin::undo();                                                                    \
    }
    TM_FORCED(0, prepareFolders, rollback_prepareFolders)
    TM_FORCED(1, unzip, rollback_unzip)
    TM_FORCED(2, renameOld_Libs, rollback_renameOld_Libs)
    TM_FORCED(3, renameOld_tallomir, rollback_renameOld_tallomir)
    TM_FORCED(4, renameOld_ResourcesContents, rollback_renameOld_ResourcesContents)
    TM_FORCED(5, renameOld_mainFolderContents, rollback_renameOld_mainFolderContents)
    TM_FORCED(6, renameNew_Libs, rollback_renameNew_Libs)
    TM_FORCED(7, renameNew_tallomir, rollback_renameNew_tallomir)
    TM_FORCED(8, renameNew_ResourcesContents, rollback_renameNew_ResourcesContents)
    TM_FORCED(9, renameNew_mainFolderContents, rollback_renameNew_mainFolderContents)
    TM_FORCED(10, additionalWork, rollback_additionalWork)
    TM_FORCED(11, launchNewInstance, rollback_launchNewInstance)
    TM_FORCED(12, closeInstance, rollback_closeInstance)
#undef TM_FORCED
};

bool refuseFolders(const QString &source, const QString &target)
{
    if (QFileInfo(source).isDir())
        return false;
    struct stat st;
    if (::lstat(QFile::encodeName(target).constData(), &st) == 0)
        return false;
    return ::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

} // namespace

Q_DECLARE_METATYPE(PackageEntry)

class TestUpdater : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void installsInThirteenSteps_data();
    void installsInThirteenSteps();
    void failureRestoresTheProgramFolder_data();
    void failureRestoresTheProgramFolder();
    void failingUndoAsksUntilOneDecision_data();
    void failingUndoAsksUntilOneDecision();
    void failedRestoreKeepsMovedOutFiles_data();
    void failedRestoreKeepsMovedOutFiles();
    void unsafePackageIsRefused_data();
    void unsafePackageIsRefused();
    void launchUndoEndsTheStartedProgram();
    void toolPacksAndUnpacks();
    void renameRecursivelyNeverReplaces();
    void prepareFoldersSetsLeftoversAside();
    void emptyDirLeavesHiddenEntries();
    void cleanUpAfterInstall_data();
    void cleanUpAfterInstall();
    void findsAndClosesTheGradebookProgram();

private:
    std::unique_ptr<ForcedUpdater> makeUpdater();
    void fillProgramFolder(bool withLibs);
    QList<PackageEntry> goodPackage() const;
    QStringList logLines() const;

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TallomirVariables> m_identity;
    ActionList m_actions;
    RecordingGui m_gui;
    QString m_program;
    QString m_data;
    QString m_marker;
    QString m_previousCurrent;
};

void TestUpdater::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_program = m_root->filePath(QStringLiteral("program"));
    m_data = m_root->filePath(QStringLiteral("data"));
    m_marker = m_root->filePath(QStringLiteral("started.txt"));
    QVERIFY(QDir().mkpath(m_program));
    QVERIFY(QDir().mkpath(m_data));
    // The log dump is written to the current folder, only when the file is there.
    m_previousCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_data));
    QVERIFY(writeFile(m_data + QStringLiteral("/logdump.txt"), QByteArray()));
    TallomirVariables::BuildValues build = TallomirVariables::BuildValues::current();
    build.version = QStringLiteral("7.19.0");
    build.buildNumber = QStringLiteral("124");
    build.executableName = QStringLiteral("tallomir");
    m_identity = std::make_unique<TallomirVariables>(build, nullptr);
    m_actions.quits = 0;
    m_gui = RecordingGui();
}

void TestUpdater::cleanup()
{
    QDir::setCurrent(m_previousCurrent);
    m_root.reset();
}

std::unique_ptr<ForcedUpdater> TestUpdater::makeUpdater()
{
    auto updater = std::make_unique<ForcedUpdater>(&m_actions, m_identity.get(), m_program, QStringLiteral("ledgrim"));
    updater->setUpdaterGUI(&m_gui);
    updater->setPackageFileName(QStringLiteral("update.zip"));
    return updater;
}

void TestUpdater::fillProgramFolder(bool withLibs)
{
    QVERIFY(writeFile(m_program + QStringLiteral("/tallomir"), "#!/bin/sh\nexit 0\n", true));
    if (withLibs) {
        QVERIFY(writeFile(m_program + QStringLiteral("/Libs/libold.so"), "old lib"));
        QVERIFY(writeFile(m_program + QStringLiteral("/Libs/sub/libdeep.so"), "old deep"));
        QVERIFY(writeFile(m_program + QStringLiteral("/Libs/sub/.hidden"), "old hidden"));
    }
    QVERIFY(writeFile(m_program + QStringLiteral("/UserGuide.pdf"), "old guide"));
    QVERIFY(writeFile(m_program + QStringLiteral("/QuickStartGuide.pdf"), "old quick"));
    QVERIFY(writeFile(m_program + QStringLiteral("/mine.zip"), "the user's own archive"));
}

QList<PackageEntry> TestUpdater::goodPackage() const
{
    const QByteArray helper = "#!/bin/sh\necho started >> '" + QFile::encodeName(m_marker) + "'\n";
    return {
        {QStringLiteral("tallomir"), helper, S_IFREG | 0644}, // no execute bit: the step must add it
        {QStringLiteral("Libs/"), QByteArray(), S_IFDIR | 0755},
        {QStringLiteral("Libs/libnew.so"), "new lib", S_IFREG | 0644},
        {QStringLiteral("Libs/sub/libdeep.so"), "new deep", S_IFREG | 0644},
        {QStringLiteral("Libs/sub/.hidden"), "new hidden", S_IFREG | 0644},
        {QStringLiteral("UserGuide.pdf"), "new guide", S_IFREG | 0644},
        {QStringLiteral("QuickStartGuide.pdf"), "new quick", S_IFREG | 0644},
    };
}

QStringList TestUpdater::logLines() const
{
    return QString::fromUtf8(readFile(m_data + QStringLiteral("/logdump.txt"))).split(QLatin1Char('\n'));
}

void TestUpdater::installsInThirteenSteps_data()
{
    QTest::addColumn<bool>("withLibs");
    QTest::addColumn<bool>("refuseFolderMoves");
    QTest::newRow("with Libs") << true << false;
    QTest::newRow("without Libs") << false << false;
    QTest::newRow("Libs moved entry by entry") << true << true;
}

void TestUpdater::installsInThirteenSteps()
{
    QFETCH(bool, withLibs);
    QFETCH(bool, refuseFolderMoves);
    fillProgramFolder(withLibs);
    QVERIFY(makePackage(m_program + QStringLiteral("/update.zip"), goodPackage()));
    auto updater = makeUpdater();
    if (refuseFolderMoves)
        updater->setMover(refuseFolders);

    updater->run();

    QVERIFY2(m_gui.calls.isEmpty(), qPrintable(m_gui.calls.join(',')));
    QCOMPARE(m_actions.quits, 1);
    QCOMPARE(readFile(m_program + QStringLiteral("/Libs/libnew.so")), QByteArray("new lib"));
    QCOMPARE(readFile(m_program + QStringLiteral("/Libs/sub/.hidden")), QByteArray("new hidden"));
    QCOMPARE(readFile(m_program + QStringLiteral("/UserGuide.pdf")), QByteArray("new guide"));
    QCOMPARE(readFile(m_program + QStringLiteral("/QuickStartGuide.pdf")), QByteArray("new quick"));
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/Libs/libold.so")));
    const QString old = m_program + QStringLiteral("/Archive/") + kVersionFolder;
    QCOMPARE(readFile(old + QStringLiteral("/tallomir")), QByteArray("#!/bin/sh\nexit 0\n"));
    QCOMPARE(readFile(old + QStringLiteral("/UserGuide.pdf")), QByteArray("old guide"));
    QCOMPARE(QFileInfo::exists(old + QStringLiteral("/Libs/sub/.hidden")), withLibs);
    if (withLibs)
        QCOMPARE(readFile(old + QStringLiteral("/Libs/sub/libdeep.so")), QByteArray("old deep"));
    // The new program started by absolute path from the program folder.
    QTRY_COMPARE(readFile(m_marker), QByteArray("started\n"));

    const QStringList lines = logLines();
    QStringList steps;
    for (const QString &line : lines) {
        if (line.contains(QLatin1String("IUpdater::run()--")))
            steps << line.mid(line.indexOf(QLatin1String("IUpdater::run()--")));
    }
    QStringList expected;
    for (int i = 0; i < 13; ++i)
        expected << QStringLiteral("IUpdater::run()--stepNumber=%1, returnValue=1").arg(i);
    expected << QStringLiteral("IUpdater::run()--needRollback=0");
    QCOMPARE(steps, expected);
    if (refuseFolderMoves) {
        const QString joined = lines.join(QLatin1Char('\n'));
        QVERIFY(
            joined.contains(QStringLiteral("renameOld_Libs()--QFile::rename(%1/Libs, %2/Libs)=0").arg(m_program, old)));
        QVERIFY(joined.contains(QStringLiteral("renameOld_Libs()--dir.mkpath::(%1/Libs)=1").arg(old)));
        QVERIFY(
            joined.contains(QStringLiteral("renameOld_Libs()--QFile::rename(%1/Libs, %2/Libs)=1").arg(m_program, old)));
        // The emptied package tree went with the complete move.
        QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/Archive/newVersion/Libs")));
    }
}

void TestUpdater::failureRestoresTheProgramFolder_data()
{
    QTest::addColumn<int>("failStep");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("archive");
    for (bool archive : {true, false}) {
        const char *a = archive ? "archiving on" : "archiving off";
        for (int i = 0; i < 13; ++i)
            QTest::addRow("%d forced, %s", i, a) << i << QStringLiteral("forced") << archive;
        QTest::addRow("0 file where Archive goes, %s", a) << 0 << QStringLiteral("archive file") << archive;
        QTest::addRow("1 no tool, %s", a) << 1 << QStringLiteral("no tool") << archive;
        QTest::addRow("1 corrupt package, %s", a) << 1 << QStringLiteral("corrupt") << archive;
        QTest::addRow("6 package without Libs, %s", a) << 6 << QStringLiteral("no Libs") << archive;
        QTest::addRow("7 folders moved entry by entry, %s", a) << 7 << QStringLiteral("refuse folders") << archive;
        QTest::addRow("7 program folder without Libs, %s", a) << 7 << QStringLiteral("no old Libs") << archive;
        QTest::addRow("9 package without UserGuide.pdf, %s", a) << 9 << QStringLiteral("no guide") << archive;
        QTest::addRow("11 new executable is no program, %s", a) << 11 << QStringLiteral("no program") << archive;
    }
}

void TestUpdater::failureRestoresTheProgramFolder()
{
    QFETCH(int, failStep);
    QFETCH(QString, cause);
    QFETCH(bool, archive);
    fillProgramFolder(cause != QLatin1String("no old Libs"));
    QList<PackageEntry> package = goodPackage();
    if (cause == QLatin1String("no Libs"))
        package.erase(std::remove_if(package.begin(), package.end(),
                                     [](const PackageEntry &e) { return e.name.startsWith(QLatin1String("Libs")); }),
                      package.end());
    if (cause == QLatin1String("no guide"))
        package.removeAt(5);
    if (cause == QLatin1String("no program"))
        package[0] = {QStringLiteral("tallomir/"), QByteArray(), S_IFDIR | 0755};
    if (cause == QLatin1String("corrupt")) {
        // The central directory is intact, the data is not: only the tool's exit code tells.
        QVERIFY(makePackage(m_program + QStringLiteral("/update.zip"), package));
        QByteArray bytes = readFile(m_program + QStringLiteral("/update.zip"));
        bytes.replace("new lib", "bad lib");
        QVERIFY(writeFile(m_program + QStringLiteral("/update.zip"), bytes));
    } else {
        QVERIFY(makePackage(m_program + QStringLiteral("/update.zip"), package));
    }
    if (cause == QLatin1String("archive file"))
        QVERIFY(writeFile(m_program + QStringLiteral("/Archive"), "not a folder"));
    const QMap<QString, QByteArray> before = snapshot(m_program);

    auto updater = makeUpdater();
    updater->setArchiveOldVersion(archive);
    if (cause == QLatin1String("forced") || cause == QLatin1String("no old Libs"))
        updater->failStep = failStep;
    if (cause == QLatin1String("no tool"))
        updater->setArchiveTool(m_root->filePath(QStringLiteral("no-such-tool")));
    if (cause == QLatin1String("refuse folders")) {
        updater->setMover(refuseFolders);
        updater->failStep = failStep;
    }
    updater->run();

    const QStringList lines = logLines();
    QVERIFY(lines.contains(QStringLiteral("Debug: IUpdater::run()--stepNumber=%1, returnValue=0").arg(failStep)));
    QCOMPARE(m_gui.calls, QStringList({QStringLiteral("updateError"), QStringLiteral("abandon")}));
    QMap<QString, QByteArray> after = snapshot(m_program);
    // Step 0 writes the flag before anything moves; a forced failure there wrote nothing.
    QCOMPARE(after.remove(QStringLiteral("updateFlag")), failStep == 0 && cause == QLatin1String("forced") ? 0 : 1);
    QCOMPARE(after.keys(), before.keys());
    QCOMPARE(after, before);
    QCOMPARE(m_actions.quits, 0);
    QVERIFY(updater->launchedProcess() == 0);
}

void TestUpdater::failingUndoAsksUntilOneDecision_data()
{
    QTest::addColumn<int>("undoFailures");
    QTest::addColumn<QList<int>>("restoreAnswers");
    QTest::addColumn<QList<int>>("updateAnswers");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("give up at once") << -1 << QList<int>{0} << QList<int>{} << QStringList{"restoreError", "abandon"};
    QTest::newRow("retry twice, then give up")
        << -1 << QList<int>{1, 1, 0} << QList<int>{}
        << QStringList{"restoreError", "restoreError", "restoreError", "abandon"};
    QTest::newRow("second walk restores, then try again")
        << 1 << QList<int>{1} << QList<int>{1} << QStringList{"restoreError", "updateError", "retry"};
    QTest::newRow("second walk restores, then cancel")
        << 1 << QList<int>{1} << QList<int>{0} << QStringList{"restoreError", "updateError", "abandon"};
}

void TestUpdater::failingUndoAsksUntilOneDecision()
{
    QFETCH(int, undoFailures);
    QFETCH(QList<int>, restoreAnswers);
    QFETCH(QList<int>, updateAnswers);
    QFETCH(QStringList, calls);
    fillProgramFolder(true);
    QVERIFY(makePackage(m_program + QStringLiteral("/update.zip"), goodPackage()));
    const QMap<QString, QByteArray> before = snapshot(m_program);
    auto updater = makeUpdater();
    updater->failStep = 8;
    updater->failUndo = 4;
    updater->undoFailures = undoFailures;
    m_gui.restoreAnswers = restoreAnswers;
    m_gui.updateAnswers = updateAnswers;

    updater->run();

    QCOMPARE(m_gui.calls, calls);
    if (undoFailures > 0) {
        QMap<QString, QByteArray> after = snapshot(m_program);
        after.remove(QStringLiteral("updateFlag"));
        QCOMPARE(after, before);
    }
}

void TestUpdater::failedRestoreKeepsMovedOutFiles_data()
{
    QTest::addColumn<bool>("archive");
    QTest::newRow("archiving on") << true;
    QTest::newRow("archiving off") << false;
}

void TestUpdater::failedRestoreKeepsMovedOutFiles()
{
    QFETCH(bool, archive);
    fillProgramFolder(true);
    QVERIFY(makePackage(m_program + QStringLiteral("/update.zip"), goodPackage()));
    QMap<QString, QByteArray> oldLibs;
    const QMap<QString, QByteArray> before = snapshot(m_program);
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it.key().startsWith(QLatin1String("Libs/")) && it.value() != "<dir>")
            oldLibs.insert(it.key(), it.value());
    }
    QCOMPARE(oldLibs.size(), 3);

    auto first = makeUpdater();
    first->setArchiveOldVersion(archive);
    first->failStep = 7;
    first->failUndo = 2;
    first->undoFailures = -1;
    m_gui.restoreAnswers = {0}; // "Download Manually"
    first->run();
    QCOMPARE(m_gui.calls, QStringList({QStringLiteral("restoreError"), QStringLiteral("abandon")}));
    first.reset();

    // The next start cleans up, then the user updates again.
    auto restarted = makeUpdater();
    restarted->postInstallation();
    restarted->setArchiveOldVersion(archive);
    QVERIFY(makePackage(m_program + QStringLiteral("/update.zip"), goodPackage()));
    restarted->run();
    QCOMPARE(m_actions.quits, 1);

    const QMap<QString, QByteArray> after = snapshot(m_program);
    for (auto it = oldLibs.begin(); it != oldLibs.end(); ++it) {
        bool kept = false;
        for (auto a = after.begin(); a != after.end(); ++a)
            kept = kept || (a.key().startsWith(QLatin1String("Archive/")) && a.key().endsWith(it.key()) &&
                            a.value() == it.value());
        QVERIFY2(kept, qPrintable(it.key()));
    }
}

void TestUpdater::unsafePackageIsRefused_data()
{
    QTest::addColumn<QList<PackageEntry>>("entries");
    const quint32 file = S_IFREG | 0644;
    const quint32 link = S_IFLNK | 0777;
    QTest::newRow("parent folder") << QList<PackageEntry>{{"../x", "bad", file}};
    QTest::newRow("absolute path") << QList<PackageEntry>{{"/abs", "bad", file}};
    QTest::newRow("climbs out of Libs") << QList<PackageEntry>{{"Libs/../../x", "bad", file}};
    QTest::newRow("backslash") << QList<PackageEntry>{{"Libs\\..\\..\\x", "bad", file}};
    QTest::newRow("symbolic link") << QList<PackageEntry>{{"Libs", "../..", link}};
    QTest::newRow("link, then a file through it")
        << QList<PackageEntry>{{"out", "../..", link}, {"out/x", "bad", file}};
}

void TestUpdater::unsafePackageIsRefused()
{
    QFETCH(QList<PackageEntry>, entries);
    fillProgramFolder(true);
    QList<PackageEntry> package = goodPackage();
    package.append(entries);
    QVERIFY(makePackage(m_program + QStringLiteral("/update.zip"), package));
    QVERIFY(writeFile(m_root->filePath(QStringLiteral("x")), "sentinel"));
    const QMap<QString, QByteArray> before = snapshot(m_root->path());

    auto updater = makeUpdater();
    updater->run();

    QVERIFY(logLines().contains(QStringLiteral("Debug: IUpdater::run()--stepNumber=1, returnValue=0")));
    QCOMPARE(m_gui.calls, QStringList({QStringLiteral("updateError"), QStringLiteral("abandon")}));
    QMap<QString, QByteArray> after = snapshot(m_root->path());
    after.remove(QStringLiteral("program/updateFlag"));
    after.remove(QStringLiteral("data/logdump.txt"));
    QMap<QString, QByteArray> expected = before;
    expected.remove(QStringLiteral("data/logdump.txt"));
    QCOMPARE(after, expected);
}

void TestUpdater::launchUndoEndsTheStartedProgram()
{
    // The quit fails after the new program started: two programs must not stay.
    class QuitFails : public ForcedUpdater
    {
    public:
        using ForcedUpdater::ForcedUpdater;
        qint64 started = 0;
        bool closeInstance() override
        {
            started = launchedProcess();
            return false;
        }
    };
    fillProgramFolder(true);
    QList<PackageEntry> package = goodPackage();
    package[0].data = "#!/bin/sh\nexec sleep 60\n";
    QVERIFY(makePackage(m_program + QStringLiteral("/update.zip"), package));
    const QMap<QString, QByteArray> before = snapshot(m_program);
    QuitFails updater(&m_actions, m_identity.get(), m_program, QStringLiteral("ledgrim"));
    updater.setUpdaterGUI(&m_gui);
    updater.setPackageFileName(QStringLiteral("update.zip"));

    updater.run();

    QVERIFY(updater.started > 0);
    QVERIFY(!tallomir::platform::isProcessAlive(int(updater.started)));
    QCOMPARE(updater.launchedProcess(), qint64(0));
    QCOMPARE(m_gui.calls, QStringList({QStringLiteral("updateError"), QStringLiteral("abandon")}));
    QMap<QString, QByteArray> after = snapshot(m_program);
    after.remove(QStringLiteral("updateFlag"));
    QCOMPARE(after, before);
}

void TestUpdater::toolPacksAndUnpacks()
{
    // Folder first, archive second; then archive first, folder second.
    QVERIFY(writeFile(m_root->filePath(QStringLiteral("pack/Libs/sub/.hidden")), "hidden"));
    QVERIFY(writeFile(m_root->filePath(QStringLiteral("pack/Libs/a.so")), "a"));
    UpdaterWin updater(&m_actions, m_identity.get(), m_program, QStringLiteral("ledgrim"));
    const QString archive = m_root->filePath(QStringLiteral("libs.zip"));
    QVERIFY(updater.zipLibsFolder(m_root->filePath(QStringLiteral("pack/Libs")), archive));
    const QString out = m_root->filePath(QStringLiteral("out"));
    QVERIFY(updater.unzip(archive, out));
    QCOMPARE(readFile(out + QStringLiteral("/Libs/sub/.hidden")), QByteArray("hidden"));
    QCOMPARE(readFile(out + QStringLiteral("/Libs/a.so")), QByteArray("a"));

    // A damaged archive is refused.
    QByteArray bytes = readFile(archive);
    QVERIFY(bytes.size() > 200);
    bytes.truncate(bytes.size() / 2);
    QVERIFY(writeFile(archive, bytes));
    QVERIFY(!updater.unzip(archive, m_root->filePath(QStringLiteral("out2"))));
    updater.setArchiveTool(m_root->filePath(QStringLiteral("no-such-tool")));
    QVERIFY(!updater.zipLibsFolder(m_root->filePath(QStringLiteral("pack/Libs")),
                                   m_root->filePath(QStringLiteral("x.zip"))));
}

void TestUpdater::renameRecursivelyNeverReplaces()
{
    const QString src = m_root->filePath(QStringLiteral("src"));
    const QString tgt = m_root->filePath(QStringLiteral("tgt"));
    QVERIFY(QDir().mkpath(src));
    // An empty folder: the target is made, the source stays.
    QVERIFY(UpdaterWin::renameRecursively(src, tgt));
    QVERIFY(QFileInfo(tgt).isDir());
    QVERIFY(QFileInfo(src).isDir());

    // Into a folder that already holds an entry of the same name: that entry stays.
    QVERIFY(writeFile(src + QStringLiteral("/a"), "new a"));
    QVERIFY(writeFile(src + QStringLiteral("/sub/.b"), "new b"));
    QVERIFY(writeFile(tgt + QStringLiteral("/sub/.b"), "existing b"));
    QVERIFY(!UpdaterWin::renameRecursively(src, tgt));
    QCOMPARE(readFile(tgt + QStringLiteral("/sub/.b")), QByteArray("existing b"));
    QCOMPARE(readFile(src + QStringLiteral("/sub/.b")), QByteArray("new b"));

    // A single file onto an existing one.
    QVERIFY(!UpdaterWin::renameRecursively(tgt + QStringLiteral("/sub/.b"), src + QStringLiteral("/sub/.b")));
    QCOMPARE(readFile(src + QStringLiteral("/sub/.b")), QByteArray("new b"));
}

void TestUpdater::prepareFoldersSetsLeftoversAside()
{
    const QString archive = m_program + QStringLiteral("/Archive/");
    QVERIFY(writeFile(archive + kVersionFolder + QStringLiteral("/Libs/only.so"), "only copy"));
    QVERIFY(writeFile(archive + QStringLiteral("Version_7.18.0_b100/tallomir"), "older"));
    QVERIFY(writeFile(archive + QStringLiteral("newVersion/Libs/.hidden"), "leftover"));
    auto updater = makeUpdater();
    updater->setArchiveOldVersion(false);

    QVERIFY(updater->prepareFolders());

    QCOMPARE(readFile(archive + kVersionFolder + QStringLiteral("_1/Libs/only.so")), QByteArray("only copy"));
    QCOMPARE(readFile(archive + QStringLiteral("Version_7.18.0_b100/tallomir")), QByteArray("older"));
    QCOMPARE(QDir(archive + kVersionFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("deleteAfter")});
    QCOMPARE(
        QDir(archive + QStringLiteral("newVersion")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("deleteAfter")});
    QCOMPARE(readFile(m_program + QStringLiteral("/updateFlag")), QByteArray("flag update file\nupdate.zip\n"));
    QVERIFY(logLines().contains(QStringLiteral("Debug: IUpdater::prepareFolders()--ok1=1, ok2=1, ok3=1")));
    // Its undo leaves the folders of other versions alone.
    QVERIFY(updater->rollback_prepareFolders());
    QVERIFY(!QFileInfo::exists(archive + kVersionFolder));
    QVERIFY(!QFileInfo::exists(archive + QStringLiteral("newVersion")));
    QVERIFY(QFileInfo::exists(archive + QStringLiteral("Version_7.18.0_b100/tallomir")));
}

void TestUpdater::emptyDirLeavesHiddenEntries()
{
    const QString folder = m_root->filePath(QStringLiteral("f"));
    QVERIFY(writeFile(folder + QStringLiteral("/a"), "a"));
    QVERIFY(writeFile(folder + QStringLiteral("/sub/.hidden"), "h"));
    QDir dir(folder);
    QVERIFY(!IUpdater::emptyDir(dir));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/sub/.hidden")));

    QVERIFY(QFile::remove(folder + QStringLiteral("/sub/.hidden")));
    QVERIFY(writeFile(folder + QStringLiteral("/sub/deeper/b"), "b"));
    QVERIFY(IUpdater::emptyDir(dir));
    QVERIFY(dir.exists());
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestUpdater::cleanUpAfterInstall_data()
{
    QTest::addColumn<bool>("archive");
    QTest::newRow("archiving on") << true;
    QTest::newRow("archiving off") << false;
}

void TestUpdater::cleanUpAfterInstall()
{
    QFETCH(bool, archive);
    fillProgramFolder(true);
    QVERIFY(makePackage(m_program + QStringLiteral("/update.zip"), goodPackage()));
    {
        auto installer = makeUpdater();
        installer->setArchiveOldVersion(archive);
        installer->run();
        QCOMPARE(m_actions.quits, 1);
    }

    // The restarted program knows nothing of the package but what the flag says.
    UpdaterWin restarted(&m_actions, m_identity.get(), m_program, QStringLiteral("ledgrim"));
    QVERIFY(restarted.updateFlagExists());
    QAction check;
    int checks = 0;
    connect(&check, &QAction::triggered, [&checks] { ++checks; });
    restarted.setAction(&check);
    restarted.postInstallation();

    QCOMPARE(checks, 1);
    QVERIFY(!restarted.updateFlagExists());
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/update.zip")));
    QCOMPARE(readFile(m_program + QStringLiteral("/mine.zip")), QByteArray("the user's own archive"));
    QVERIFY(QFileInfo(m_program + QStringLiteral("/Archive")).isDir());
    QVERIFY(!QFileInfo::exists(m_program + QStringLiteral("/Archive/newVersion")));
    QCOMPARE(QFileInfo::exists(m_program + QStringLiteral("/Archive/") + kVersionFolder +
                               QStringLiteral("/Libs/sub/.hidden")),
             archive);
}

void TestUpdater::findsAndClosesTheGradebookProgram()
{
    // A copy of sleep under a name of its own (at most 15 characters).
    const QString name = QStringLiteral("tmgb%1").arg(::getpid() % 100000);
    const QString program = m_root->filePath(name);
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
    QProcess gradebook;
    gradebook.start(program, {QStringLiteral("60")});
    QVERIFY(gradebook.waitForStarted());

    struct Row
    {
        QString name;
        int found;
    };
    const QList<Row> rows = {{name, 100}, {name.toUpper(), -1}, {name + QLatin1Char('x'), -1}, {name.left(4), -1}};
    for (const Row &row : rows) {
        UpdaterWin updater(&m_actions, m_identity.get(), m_program, row.name);
        QCOMPARE(updater.ledgrimFound(), row.found);
    }

    UpdaterWin updater(&m_actions, m_identity.get(), m_program, name);
    updater.setUpdaterGUI(&m_gui);
    m_gui.closeAnswer = false;
    QVERIFY(!updater.checkForLedgrimOpen());
    QVERIFY(!updater.closeLedgrim());
    QCOMPARE(m_gui.calls, QStringList{QStringLiteral("askClose")});
    QVERIFY(!gradebook.waitForFinished(200));

    m_gui.closeAnswer = true;
    QVERIFY(updater.checkForLedgrimOpen());
    QVERIFY(updater.closeLedgrim());
    QVERIFY(gradebook.waitForFinished(5000));
    QCOMPARE(gradebook.exitStatus(), QProcess::CrashExit); // ended by SIGTERM
    QCOMPARE(updater.ledgrimFound(), -1);
    QVERIFY(updater.checkForLedgrimOpen());
    QCOMPARE(m_gui.calls.size(), 2);
}

QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
