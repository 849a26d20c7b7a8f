#include "control/updater/winupdatedownloadmanager.h"

#include "control/updater/updaterwin.h"
#include "core/tmq7logging.h"
#include "settings/clsglobalsettingsxml.h"

#include <QFileInfo>

WinUpdateDownloadManager::WinUpdateDownloadManager(IUpdater *updater, const TallomirVariables *identity,
                                                   QObject *parent)
    : UpdateDownloadManager(updater, identity, parent)
{}

QString WinUpdateDownloadManager::archiveTool() const
{
    if (auto *win = qobject_cast<UpdaterWin *>(m_updater))
        return win->archiveTool();
    return clsGlobalSettingsXml::getUpdaterArchiveTool();
}

void WinUpdateDownloadManager::startDownload()
{
    if (isDownloading())
        return;
    m_toolFlag = true;
    if (!checkSigningKey())
        return;
    const QFileInfo tool(archiveTool());
    const bool usable = tool.isAbsolute() && tool.isFile() && tool.isExecutable();
    TMQ7_DEBUG() << "archive tool" << tool.filePath() << "usable" << usable;
    if (!usable) {
        m_toolFlag = false;
        fail(QStringLiteral("the archive tool %1 is missing or cannot run").arg(tool.filePath()));
        return;
    }
    UpdateDownloadManager::startDownload();
}

void WinUpdateDownloadManager::abortDownload()
{
    m_toolFlag = false;
    TMQ7_DEBUG() << "abort installation win";
    UpdateDownloadManager::abortDownload();
}
