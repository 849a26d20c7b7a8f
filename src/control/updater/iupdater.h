#pragma once

#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class IActionList;
class IUpdaterGui;
class QAction;
class TallomirVariables;

// Installs a downloaded version into the program folder as a fixed sequence of
// steps, each with an undo at the same index. The first failing step stops the
// sequence, the undos run back from that index, and the user is asked how to
// go on. Every move is a rename that never replaces an entry.
class IUpdater : public QObject
{
    Q_OBJECT
public:
    using Operation = bool (IUpdater::*)();
    // Moves one entry (file or whole folder); fails when the target exists.
    using Mover = std::function<bool(const QString &source, const QString &target)>;

    IUpdater(IActionList *actionList, const TallomirVariables *identity, const QString &programFolder,
             QObject *parent = nullptr);
    ~IUpdater() override;

    void setPackageFileName(const QString &name) { m_packageFileName = name; }
    QString getPackageFileName() const { return m_packageFileName; }
    void setArchiveOldVersion(bool on) { m_archiveOldVersion = on; }
    bool archiveOldVersion() const { return m_archiveOldVersion; }
    void setCloseLedgrim(bool on) { m_closeLedgrim = on; }
    bool closeLedgrim() const { return m_closeLedgrim; }
    void setAction(QAction *checkForUpdate) { m_checkForUpdateAction = checkForUpdate; }
    // Whole-entry moves of the program's files go through this (tests refuse some).
    void setMover(Mover mover) { m_mover = std::move(mover); }

    QString currentPath(const QString &name) const;
    QString archivePath(const QString &name) const;
    QString newVersionPath(const QString &name) const;
    QString oldVersionPath(const QString &name) const;
    QString oldVersionFolderName() const { return m_oldVersionFolderName; }
    QDir workingFolder() const { return m_workingFolder; }

    // Empties dir depth first without removing it; hidden entries stay, so a
    // folder holding one cannot be removed and the result is false.
    static bool emptyDir(QDir &dir);

    static const int kStepCount = 13;

    virtual void setUpdaterGUI(IUpdaterGui *gui) { m_updaterGUI = gui; }
    virtual bool isLedgrimRunning() = 0;
    virtual bool updateFlagExists();
    // The same test before an updater exists (start-up's single-instance check).
    static bool updateFlagExistsIn(const QString &programFolder);
    virtual void run();
    virtual void rollback(unsigned int &stepNumber);
    virtual bool checkForLedgrimOpen();
    virtual bool removeDownloadedPackages();

    virtual bool prepareFolders();
    virtual bool rollback_prepareFolders();
    virtual bool unzip();
    virtual bool rollback_unzip();
    virtual bool renameOld_Libs();
    virtual bool rollback_renameOld_Libs();
    virtual bool renameOld_tallomir();
    virtual bool rollback_renameOld_tallomir();
    virtual bool renameOld_ledgrim();
    virtual bool rollback_renameOld_ledgrim();
    virtual bool renameOld_ledgrimLibs();
    virtual bool rollback_renameOld_ledgrimLibs();
    virtual bool renameOld_ResourcesContents();
    virtual bool rollback_renameOld_ResourcesContents();
    virtual bool renameNew_Libs();
    virtual bool rollback_renameNew_Libs();
    virtual bool renameNew_tallomir();
    virtual bool rollback_renameNew_tallomir();
    virtual bool renameNew_ledgrim();
    virtual bool rollback_renameNew_ledgrim();
    virtual bool renameNew_ledgrimLibs();
    virtual bool rollback_renameNew_ledgrimLibs();
    virtual bool renameNew_ResourcesContents();
    virtual bool rollback_renameNew_ResourcesContents();
    virtual bool renameOld_mainFolderContents();
    virtual bool rollback_renameOld_mainFolderContents();
    virtual bool renameNew_mainFolderContents();
    virtual bool rollback_renameNew_mainFolderContents();
    virtual bool additionalWork();
    virtual bool rollback_additionalWork();
    virtual bool launchNewInstance();
    virtual bool rollback_launchNewInstance();
    virtual bool closeInstance();
    virtual bool rollback_closeInstance();
    virtual bool zipLibsFolder(const QString &source, const QString &archive);
    virtual bool unzip(const QString &archive, const QString &folder);

public slots:
    virtual void postInstallation();

protected:
    bool move(const QString &source, const QString &target) const;
    // One line of logdump.txt (written only when that file exists).
    static void logDump(const QString &text);
    bool writeFlagFile(const QString &path, const QString &text) const;

    std::vector<Operation> m_steps;
    std::vector<Operation> m_rollbacks;
    const TallomirVariables *m_identity;
    bool m_archiveOldVersion = true;
    bool m_closeLedgrim = false;
    QDir m_workingFolder;
    QString m_packageFileName;
    QString m_archiveFolderName;
    QString m_oldVersionFolderName;
    QString m_newVersionFolderName;
    QString m_updateFlagFileName;
    QString m_deleteAfterFileName;
    IActionList *m_actionList;
    IUpdaterGui *m_updaterGUI = nullptr;
    QAction *m_checkForUpdateAction = nullptr;
    QStringList m_mainFolderFiles;
    Mover m_mover;
};
