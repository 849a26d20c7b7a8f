#include "control/updater/updaterwin.h"

#include "control/updater/iupdatergui.h"
#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "platform/processes.h"

#include <QCursor>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSet>

#include <quazip/quazip.h>
#include <quazip/quazipfileinfo.h>

#include <sys/stat.h>

namespace {

const int kToolStartMs = 30000;
const int kUnzipFinishMs = 800000;
const int kToolFinishMs = 400000;
const int kEndLaunchedMs = 5000;

QString bitText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    QString trimmed = name;
    if (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const QStringList parts = trimmed.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String("..") || part == QLatin1String("."))
            return false;
    }
    return true;
}

bool isFileOrFolderEntry(const QuaZipFileInfo64 &info)
{
    // Unix mode bits stand in the upper half; zero when the packer wrote none.
    const quint32 mode = info.externalAttr >> 16;
    if (mode == 0)
        return true;
    const quint32 type = mode & S_IFMT;
    return type == S_IFREG || type == S_IFDIR;
}

// Removes the empty folders a complete entry-by-entry move leaves behind.
bool removeEmptyTree(const QString &path)
{
    QDir dir(path);
    const QStringList subs = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : subs) {
        if (!removeEmptyTree(dir.absoluteFilePath(name)))
            return false;
    }
    return QDir().rmdir(path);
}

bool isFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool moveEntry(const QString &source, const QString &target)
{
    return tallomir::platform::moveNoReplace(QFile::encodeName(source).toStdString(),
                                             QFile::encodeName(target).toStdString());
}

} // namespace

UpdaterWin::UpdaterWin(IActionList *actionList, const TallomirVariables *identity, const QString &programFolder,
                       const QString &ledgrimFileName)
    : IUpdater(actionList, identity, programFolder, nullptr),
      m_executableFileName(identity ? identity->getExecutableName() : QString()),
      m_libsFolderName(QStringLiteral("Libs")),
      m_ledgrimFileName(ledgrimFileName),
      m_ledgrimLibsFolderName(QStringLiteral("ledgrim Libs")),
      m_archiveTool(QStringLiteral("/usr/bin/7za"))
{
    TMQ7_DEBUG() << "Instanciating win updater class";
}

UpdaterWin::~UpdaterWin() = default;

bool UpdaterWin::isLedgrimRunning()
{
    return ledgrimFound() >= 0;
}

int UpdaterWin::ledgrimFound()
{
    const std::vector<int> pids =
        tallomir::platform::findOwnProcesses(QFile::encodeName(m_ledgrimFileName).toStdString());
    if (pids.empty())
        return -1;
    TMQ7_DEBUG() << "gradebook program runs:" << m_ledgrimFileName << pids.front();
    return 100;
}

void UpdaterWin::forceCloseLedgrim(const int &)
{
    TMQ7_DEBUG() << "force close ledgrim win";
    for (int pid : tallomir::platform::findOwnProcesses(QFile::encodeName(m_ledgrimFileName).toStdString()))
        tallomir::platform::askToClose(pid);
}

bool UpdaterWin::checkForLedgrimOpen()
{
    const int found = ledgrimFound();
    if (m_closeLedgrim) {
        if (found > 0)
            forceCloseLedgrim(found);
        return true;
    }
    if (found <= 0)
        return true;
    if (!m_updaterGUI || !m_updaterGUI->askToCloseLedgrim())
        return false;
    m_closeLedgrim = true;
    forceCloseLedgrim(found);
    return true;
}

bool UpdaterWin::rollback_prepareFolders()
{
    // The archive tool is the system's: nothing of it to remove here.
    TMQ7_DEBUG() << "ROLLBACK: Prepare folder structure IUpdater WIN";
    return IUpdater::rollback_prepareFolders();
}

void UpdaterWin::postInstallation()
{
    logDump(QStringLiteral("UpdaterWin::postInstallation() started"));
    IUpdater::postInstallation();
}

bool UpdaterWin::listSafePackageEntries(const QString &package, QStringList *entries)
{
    QuaZip zip(package);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    const QList<QuaZipFileInfo64> infos = zip.getFileInfoList64();
    const bool readOk = zip.getZipError() == 0;
    zip.close();
    if (!readOk || infos.isEmpty())
        return false;
    QStringList names;
    for (const QuaZipFileInfo64 &info : infos) {
        if (!isSafeEntryName(info.name) || !isFileOrFolderEntry(info)) {
            qCWarning(tmq7Category) << "update package: entry refused" << info.name;
            return false;
        }
        QString name = info.name;
        if (name.endsWith(QLatin1Char('/')))
            name.chop(1);
        names << name;
    }
    if (entries)
        *entries = names;
    return true;
}

bool UpdaterWin::unpackedTreeMatches(const QStringList &entries) const
{
    const QString root = archivePath(m_newVersionFolderName);
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return false;
    QSet<QString> known;
    for (const QString &entry : entries) {
        known.insert(entry);
        // Folders above a listed entry may be made without an entry of their own.
        QString parent = entry;
        for (int slash = parent.lastIndexOf(QLatin1Char('/')); slash > 0;
             slash = parent.lastIndexOf(QLatin1Char('/'))) {
            parent.truncate(slash);
            known.insert(parent);
        }
    }
    known.insert(m_deleteAfterFileName);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = QDir(root).relativeFilePath(info.absoluteFilePath());
        if (info.isSymLink() || !known.contains(relative) ||
            !info.canonicalFilePath().startsWith(canonicalRoot + QLatin1Char('/'))) {
            logDump(QStringLiteral("UpdaterWin::unzip()--unexpected entry=%1").arg(relative));
            return false;
        }
    }
    return true;
}

bool UpdaterWin::runTool(const QStringList &arguments, const QString &command, int finishMs, const QString &operation)
{
    const QString program = m_archiveTool;
    TMQ7_DEBUG() << "tool:" << program << arguments;
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    tool.closeWriteChannel();
    if (!tool.waitForStarted(kToolStartMs)) {
        logDump(QStringLiteral("UpdaterWin::%1()--!zipProcess.waitForStarted()=true,program=%2,unzipCmd%3")
                    .arg(operation, program, command));
        return false;
    }
    const bool cursor = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (cursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const bool finished = tool.waitForFinished(finishMs);
    if (cursor)
        QGuiApplication::restoreOverrideCursor();
    if (!finished) {
        tool.kill();
        tool.waitForFinished(kToolStartMs);
        logDump(QStringLiteral("UpdaterWin::%1()--!zipProcess.waitForFinished()=false,program=%2,unzipCmd=%3")
                    .arg(operation, program, command));
        return false;
    }
    TMQ7_DEBUG() << "Output zip:" << tool.readAll();
    // A tool reporting an error only through its exit code has not unpacked the package.
    const bool ok = tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    TMQ7_DEBUG() << (tool.exitStatus() == QProcess::NormalExit ? "Normal exit" : "Crash Exit") << tool.exitCode();
    logDump(QStringLiteral("UpdaterWin::%1()--zipProcess.exitStatus()=%2,program=%3,unzipCmd=%4, exitCode=%5")
                .arg(operation, ok ? QStringLiteral("true") : QStringLiteral("false"), program, command)
                .arg(tool.exitCode()));
    return ok;
}

bool UpdaterWin::unzip()
{
    if (!IUpdater::unzip())
        return false;
    TMQ7_DEBUG() << "Unzip package: Win specifics";
    const QString folder = archivePath(m_newVersionFolderName);
    const QString package = currentPath(m_packageFileName);
    QStringList entries;
    if (m_packageFileName.isEmpty() || m_packageFileName.contains(QLatin1Char('/')) || !QFileInfo(package).isFile() ||
        !listSafePackageEntries(package, &entries)) {
        logDump(QStringLiteral("UpdaterWin::unzip()--package refused=%1").arg(package));
        return false;
    }
    const QString command = QStringLiteral("x %1 -o %2").arg(package, folder);
    // The package path is absolute, so the tool never reads it as a switch.
    if (!runTool({QStringLiteral("x"), package, QStringLiteral("-o") + folder}, command, kUnzipFinishMs,
                 QStringLiteral("unzip")))
        return false;
    return unpackedTreeMatches(entries);
}

bool UpdaterWin::unzip(const QString &archive, const QString &folder)
{
    if (!IUpdater::unzip(archive, folder))
        return false;
    TMQ7_DEBUG() << "unzip zip file: Win specifics";
    const QString absolute = QFileInfo(archive).absoluteFilePath();
    if (!listSafePackageEntries(absolute, nullptr))
        return false;
    return runTool({QStringLiteral("x"), absolute, QStringLiteral("-o") + folder},
                   QStringLiteral("x %1 -o %2").arg(absolute, folder), kToolFinishMs, QStringLiteral("unzip"));
}

bool UpdaterWin::zipLibsFolder(const QString &source, const QString &archive)
{
    if (!IUpdater::zipLibsFolder(source, archive))
        return false;
    TMQ7_DEBUG() << "Zip Libs folder: Win specifics";
    const QString absoluteArchive = QFileInfo(archive).absoluteFilePath();
    const QString absoluteSource = QFileInfo(source).absoluteFilePath();
    return runTool({QStringLiteral("a"), absoluteArchive, absoluteSource},
                   QStringLiteral("a %1 %2").arg(absoluteArchive, absoluteSource), kToolFinishMs,
                   QStringLiteral("zipLibsFolder"));
}

bool UpdaterWin::renameRecursively(const QString &srcFilePath, const QString &tgtFilePath)
{
    if (!isFolder(srcFilePath)) {
        if (moveEntry(srcFilePath, tgtFilePath))
            return true;
        logDump(QStringLiteral("UpdaterWin::renameRecursively()--!QFile::rename(srcFilePath=%1, tgtFilePath=%2)")
                    .arg(srcFilePath, tgtFilePath));
        return false;
    }
    if (!isFolder(tgtFilePath)) {
        const QFileInfo target(tgtFilePath);
        if (entryExists(tgtFilePath) || !QDir(target.absolutePath()).mkdir(target.fileName())) {
            logDump(QStringLiteral(
                        "UpdaterWin::renameRecursively()--!targetDir.mkpath(QFileInfo(tgtFilePath).fileName()=%1")
                        .arg(target.fileName()));
            return false;
        }
    }
    const QStringList names =
        QDir(srcFilePath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString newSrcFilePath = srcFilePath + QLatin1Char('/') + name;
        const QString newTgtFilePath = tgtFilePath + QLatin1Char('/') + name;
        if (!renameRecursively(newSrcFilePath, newTgtFilePath)) {
            logDump(QStringLiteral("UpdaterWin::renameRecursively()--!renameRecursively(newSrcFilePath=%1, "
                                   "newTgtFilePath=%2)")
                        .arg(newSrcFilePath, newTgtFilePath));
            return false;
        }
    }
    return true;
}

bool UpdaterWin::moveTree(const QString &source, const QString &target, const QString &logName)
{
    bool ok = move(source, target);
    logDump(QStringLiteral("UpdaterWin::%1()--QFile::rename(%2, %3)=%4, errorStr=, fileError=0")
                .arg(logName, source, target, bitText(ok)));
    if (ok || !isFolder(source))
        return ok;
    const bool made = QDir().mkpath(target);
    logDump(QStringLiteral("UpdaterWin::%1()--dir.mkpath::(%2)=%3").arg(logName, target, bitText(made)));
    ok = renameRecursively(source, target);
    if (ok)
        ok = removeEmptyTree(source);
    logDump(QStringLiteral("UpdaterWin::%1()--QFile::rename(%2, %3)=%4, errorStr=, fileError=0")
                .arg(logName, source, target, bitText(ok)));
    return ok;
}

bool UpdaterWin::renameOld_Libs()
{
    if (!IUpdater::renameOld_Libs())
        return false;
    TMQ7_DEBUG() << "Rename tallomir libs: Win specifics";
    // A program folder without a library folder is a valid install here.
    if (!entryExists(currentPath(m_libsFolderName)))
        return true;
    return moveTree(currentPath(m_libsFolderName), oldVersionPath(m_libsFolderName), QStringLiteral("renameOld_Libs"));
}

bool UpdaterWin::rollback_renameOld_Libs()
{
    if (!IUpdater::rollback_renameOld_Libs())
        return false;
    TMQ7_DEBUG() << "ROLLBACK: Rename tallomir libs: Win specifics";
    if (!entryExists(oldVersionPath(m_libsFolderName)))
        return true;
    return moveTree(oldVersionPath(m_libsFolderName), currentPath(m_libsFolderName),
                    QStringLiteral("rollback_renameOld_Libs"));
}

bool UpdaterWin::renameNew_Libs()
{
    if (!IUpdater::renameNew_Libs())
        return false;
    TMQ7_DEBUG() << "Rename new tallomir libs: Win specifics";
    if (!entryExists(newVersionPath(m_libsFolderName))) {
        logDump(
            QStringLiteral("UpdaterWin::renameNew_Libs()--%1 does not exist").arg(newVersionPath(m_libsFolderName)));
        return false;
    }
    return moveTree(newVersionPath(m_libsFolderName), currentPath(m_libsFolderName), QStringLiteral("renameNew_Libs"));
}

bool UpdaterWin::rollback_renameNew_Libs()
{
    if (!IUpdater::rollback_renameNew_Libs())
        return false;
    TMQ7_DEBUG() << "ROLLBACK: Rename new tallomir libs: Win specifics";
    if (!entryExists(currentPath(m_libsFolderName)))
        return true;
    return moveTree(currentPath(m_libsFolderName), newVersionPath(m_libsFolderName),
                    QStringLiteral("rollback_renameNew_Libs"));
}

bool UpdaterWin::renameOld_tallomir()
{
    if (!IUpdater::renameOld_tallomir())
        return false;
    TMQ7_DEBUG() << "Rename tallomir launcher: Win specifics";
    const QString from = currentPath(m_executableFileName);
    const QString to = oldVersionPath(m_executableFileName);
    const bool ok = move(from, to);
    logDump(QStringLiteral("UpdaterWin::renameOld_tallomir()--QFile::rename(%1, %2)=%3, errorStr=%4, fileError=%5")
                .arg(from, to, bitText(ok), QString(), QStringLiteral("0")));
    return ok;
}

bool UpdaterWin::rollback_renameOld_tallomir()
{
    if (!IUpdater::rollback_renameOld_tallomir())
        return false;
    TMQ7_DEBUG() << "ROLLBACK: Rename tallomir launcher: Win specifics";
    const QString from = oldVersionPath(m_executableFileName);
    const QString to = currentPath(m_executableFileName);
    if (!entryExists(from))
        return true;
    const bool ok = move(from, to);
    logDump(QStringLiteral("UpdaterWin::rollback_renameOld_tallomir()--QFile::rename(%1, %2)=%3")
                .arg(from, to, bitText(ok)));
    return ok;
}

bool UpdaterWin::renameNew_tallomir()
{
    if (!IUpdater::renameNew_tallomir())
        return false;
    TMQ7_DEBUG() << "Rename new tallomir launcher: Win specifics";
    const QString from = newVersionPath(m_executableFileName);
    const QString to = currentPath(m_executableFileName);
    bool ok = move(from, to);
    logDump(QStringLiteral("UpdaterWin::renameNew_tallomir() QFile::rename(%1, %2)=%3").arg(from, to, bitText(ok)));
    // A zip may carry no permission bits; the new program must be startable.
    if (ok && !(QFile::permissions(to) & QFileDevice::ExeOwner))
        ok = QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    return ok;
}

bool UpdaterWin::rollback_renameNew_tallomir()
{
    if (!IUpdater::rollback_renameNew_tallomir())
        return false;
    TMQ7_DEBUG() << "ROLLBACK: Rename new tallomir launcher: Win specifics";
    const QString from = currentPath(m_executableFileName);
    const QString to = newVersionPath(m_executableFileName);
    if (!entryExists(from))
        return true;
    const bool ok = move(from, to);
    logDump(QStringLiteral("UpdaterWin::rollback_renameNew_tallomir() QFile::rename(%1, %2)=%3")
                .arg(from, to, bitText(ok)));
    return ok;
}

#define TM_PLAIN_MOVES(fn, member, debugText)                                                                          \
    bool UpdaterWin::renameOld_##fn()                                                                                  \
    {                                                                                                                  \
        if (!IUpdater::renameOld_##fn())                                                                               \
            return false;                                                                                              \
        TMQ7_DEBUG() << "Rename " debugText ": Win specifics";                                                         \
        return move(currentPath(member), oldVersionPath(member));                                                      \
    }                                                                                                                  \
    bool UpdaterWin::rollback_renameOld_##fn()                                                                         \
    {                                                                                                                  \
        if (!IUpdater::rollback_renameOld_##fn())                                                                      \
            return false;                                                                                              \
        TMQ7_DEBUG() << "ROLLBACK: Rename " debugText ": Win specifics";                                               \
        return !entryExists(oldVersionPath(member)) || move(oldVersionPath(member), currentPath(member));              \
    }                                                                                                                  \
    bool UpdaterWin::renameNew_##fn()                                                                                  \
    {                                                                                                                  \
        if (!IUpdater::renameNew_##fn())                                                                               \
            return false;                                                                                              \
        TMQ7_DEBUG() << "Rename new " debugText ": Win specifics";                                                     \
        return move(newVersionPath(member), currentPath(member));                                                      \
    }                                                                                                                  \
    bool UpdaterWin::rollback_renameNew_##fn()                                                                         \
    {                                                                                                                  \
        if (!IUpdater::rollback_renameNew_##fn())                                                                      \
            return false;                                                                                              \
        TMQ7_DEBUG() << "ROLLBACK: Rename new " debugText ": Win specifics";                                           \
        return !entryExists(currentPath(member)) || move(currentPath(member), newVersionPath(member));                 \
    }

TM_PLAIN_MOVES(ledgrim, m_ledgrimFileName, "ledgrim exe")
TM_PLAIN_MOVES(ledgrimLibs, m_ledgrimLibsFolderName, "ledgrim libs")

#undef TM_PLAIN_MOVES

bool UpdaterWin::launchNewInstance()
{
    if (!IUpdater::launchNewInstance())
        return false;
    TMQ7_DEBUG() << "launchNewInstance: Win specifics";
    // By absolute path: a bare name would be searched along PATH. The new
    // program keeps this one's current folder, the data folder.
    const QString program = currentPath(m_executableFileName);
    qint64 pid = 0;
    const bool ok = QProcess::startDetached(program, QStringList(), QDir::currentPath(), &pid);
    m_launchedPid = ok ? pid : 0;
    logDump(QStringLiteral("UpdaterWin::launchNewInstance() QProcess::startDetached(%1, QStringList())=%2")
                .arg(program, bitText(ok)));
    return ok;
}

bool UpdaterWin::rollback_launchNewInstance()
{
    if (!IUpdater::rollback_launchNewInstance())
        return false;
    if (m_launchedPid <= 0)
        return true;
    // Two programs must not run on the same course data.
    const bool gone = tallomir::platform::endProcess(int(m_launchedPid), kEndLaunchedMs);
    logDump(QStringLiteral("UpdaterWin::rollback_launchNewInstance()--pid=%1, ended=%2")
                .arg(m_launchedPid)
                .arg(bitText(gone)));
    if (gone)
        m_launchedPid = 0;
    return gone;
}
