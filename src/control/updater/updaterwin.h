#pragma once

#include "control/updater/iupdater.h"

#include <QStringList>

// This platform's installation steps: the package is checked, then unpacked
// with the system archive tool; the library folder and the executable are
// swapped (the library folder entry by entry when it cannot move as a whole);
// the new program starts by absolute path; the gradebook program is found and
// asked to close through the platform layer.
class UpdaterWin : public IUpdater
{
    Q_OBJECT
public:
    // programFolder: the folder of the running executable; ledgrimFileName:
    // the gradebook program's executable name in it.
    UpdaterWin(IActionList *actionList, const TallomirVariables *identity, const QString &programFolder,
               const QString &ledgrimFileName);
    ~UpdaterWin() override;

    void setArchiveTool(const QString &absolutePath) { m_archiveTool = absolutePath; }
    QString archiveTool() const { return m_archiveTool; }
    // The process started by the last launch (0 when none runs).
    qint64 launchedProcess() const { return m_launchedPid; }

    bool isLedgrimRunning() override;
    void postInstallation() override;
    bool checkForLedgrimOpen() override;
    bool rollback_prepareFolders() override;
    bool unzip() override;
    bool renameOld_Libs() override;
    bool rollback_renameOld_Libs() override;
    bool renameOld_tallomir() override;
    bool rollback_renameOld_tallomir() override;
    bool renameOld_ledgrim() override;
    bool rollback_renameOld_ledgrim() override;
    bool renameOld_ledgrimLibs() override;
    bool rollback_renameOld_ledgrimLibs() override;
    bool renameNew_Libs() override;
    bool rollback_renameNew_Libs() override;
    bool renameNew_tallomir() override;
    bool rollback_renameNew_tallomir() override;
    bool renameNew_ledgrim() override;
    bool rollback_renameNew_ledgrim() override;
    bool renameNew_ledgrimLibs() override;
    bool rollback_renameNew_ledgrimLibs() override;
    bool launchNewInstance() override;
    bool rollback_launchNewInstance() override;
    bool zipLibsFolder(const QString &source, const QString &archive) override;
    bool unzip(const QString &archive, const QString &folder) override;

    // 100 when a process of the current user carries the gradebook's
    // executable name, else -1.
    int ledgrimFound();
    void forceCloseLedgrim(const int &found);

    // Moves a file, or a folder tree entry by entry (hidden entries included);
    // the source folders stay. Never replaces an entry.
    static bool renameRecursively(const QString &srcFilePath, const QString &tgtFilePath);

    // The entries of a zip package as relative paths, refusing an absolute
    // path, a ".." part, a backslash, a control character or an entry that is
    // neither a file nor a folder. False when the package cannot be read.
    static bool listSafePackageEntries(const QString &package, QStringList *entries);

private:
    // Whole move, else the entry-by-entry fallback; a complete fallback
    // removes the emptied source tree so the undo can move back the same way.
    bool moveTree(const QString &source, const QString &target, const QString &logName);
    bool runTool(const QStringList &arguments, const QString &command, int finishMs, const QString &operation);
    bool unpackedTreeMatches(const QStringList &entries) const;

    QString m_executableFileName;
    QString m_libsFolderName;
    QString m_ledgrimFileName;
    QString m_ledgrimLibsFolderName;
    QString m_archiveTool;
    qint64 m_launchedPid = 0;
};
