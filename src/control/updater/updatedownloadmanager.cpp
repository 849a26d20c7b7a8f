#include "control/updater/updatedownloadmanager.h"

#include "control/updater/iupdatedownloadgui.h"
#include "control/updater/iupdater.h"
#include "control/updater/packagesignature.h"
#include "control/updater/updatexmlparser.h"
#include "core/atomicfile.h"
#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "settings/clsglobalsettingsxml.h"

#include <QMetaEnum>
#include <QUrl>

UpdateDownloadManager::UpdateDownloadManager(IUpdater *updater, const TallomirVariables *identity, QObject *parent)
    : QObject(parent),
      m_updater(updater),
      m_client(new UpdatePackageClient(QStringLiteral("UpdateDownloadManager"), this)),
      m_identity(identity)
{
    connect(m_client, &UpdatePackageClient::readyRead, this, &UpdateDownloadManager::readPackage);
    connect(m_client, &UpdatePackageClient::downloadProgress, this, &UpdateDownloadManager::downloadProgress);
    connect(m_client, &UpdatePackageClient::errorOccurred, this, &UpdateDownloadManager::error);
    connect(m_client, &UpdatePackageClient::finished, this, &UpdateDownloadManager::downloadFinished);
}

UpdateDownloadManager::~UpdateDownloadManager()
{
    m_client->release();
    discardFile();
}

void UpdateDownloadManager::setUrl(const QString &url)
{
    m_url = url;
}

void UpdateDownloadManager::setUpdaterGUI(IUpdateDownloadGui *dialog)
{
    m_dialog = dialog;
}

void UpdateDownloadManager::discardFile()
{
    if (m_file) {
        m_file->cancel();
        m_file.reset();
    }
}

bool UpdateDownloadManager::checkSigningKey()
{
    m_signingKey = clsGlobalSettingsXml::getUpdateSigningKey();
    if (!m_signingKey.isEmpty())
        return true;
    writeErrorLog(QtWarningMsg, QStringLiteral("UpdateDownloadManager: no signingKey in the Updater section of "
                                               "global_config.xml; no update can be verified"));
    if (m_dialog)
        m_dialog->downloadFailed();
    return false;
}

void UpdateDownloadManager::fail(const QString &why)
{
    TMQ7_DEBUG() << "download failed:" << why;
    writeErrorLog(QtWarningMsg, QStringLiteral("UpdateDownloadManager: %1; nothing is installed").arg(why));
    m_write = false;
    discardFile();
    if (m_updater)
        m_updater->postInstallation();
    if (m_dialog)
        m_dialog->downloadFailed();
}

void UpdateDownloadManager::startDownload()
{
    if (m_client->hasReply() || !checkSigningKey())
        return;
    const QUrl url(m_url.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const QString fileName = m_updater ? m_updater->getPackageFileName() : QString();
    if (!url.isValid() || url.host().isEmpty() ||
        !(scheme == QLatin1String("https") ||
          (scheme == QLatin1String("http") && !clsGlobalSettingsXml::isUpdateSecure())) ||
        !UpdateXmlParser::isSafePackageFileName(fileName)) {
        fail(QStringLiteral("the package address or file name cannot be used"));
        return;
    }
    discardFile();
    m_hash.reset();
    m_bytes = 0;
    m_writeFailed = false;
    m_client->get(url, QByteArray("tallomir ") + (m_identity ? m_identity->getVersion().toLocal8Bit() : QByteArray()),
                  m_transferTimeoutMs, m_replyLimits);
    m_write = true;
    if (m_dialog)
        m_dialog->setDownloadingState();
}

void UpdateDownloadManager::readPackage()
{
    if (!m_client->hasReply() || !m_write || m_writeFailed)
        return;
    // An error page is never written.
    if (m_client->status() != 200)
        return;
    if (!m_file) {
        m_file = std::make_unique<tallomir::AtomicFile>(m_updater->currentPath(m_updater->getPackageFileName()));
        if (!m_file->open()) {
            m_writeFailed = true;
            return;
        }
    }
    const QByteArray chunk = m_client->readAll();
    m_hash.addData(chunk);
    m_bytes += chunk.size();
    if (!m_file->write(chunk))
        m_writeFailed = true;
}

void UpdateDownloadManager::downloadFinished(const UpdatePackageReply &data)
{
    if (!m_client->hasReply())
        return;
    const int status = data.status;
    const QNetworkReply::NetworkError code = data.error;
    if (code == QNetworkReply::NoError && status == 200)
        readPackage();
    const QVariant length = data.contentLength;
    // Let go before the failure path: its dialog may start the next download.
    m_client->release();
    if (!m_write)
        return;
    const QString file = m_updater ? m_updater->getPackageFileName() : QString();
    if (code != QNetworkReply::NoError || status != 200) {
        fail(QStringLiteral("the package download failed (%1, HTTP %2)")
                 .arg(QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code)))
                 .arg(status));
        return;
    }
    if (m_writeFailed || !m_file) {
        writeLogDump(
            QtDebugMsg, QMessageLogContext(),
            QStringLiteral("UpdateDownloadManager::downloadFinished()--error writing file, file=%1").arg(file));
        fail(QStringLiteral("the package could not be written to %1").arg(file));
        return;
    }
    if (length.isValid() && length.toLongLong() != m_bytes) {
        fail(QStringLiteral("the package arrived incomplete"));
        return;
    }
    if (!tallomir::verifyPackageSignature(m_signingKey, m_signature, m_hash.result())) {
        fail(QStringLiteral("the package's signature does not verify against signingKey"));
        return;
    }
    if (!m_file->commit()) {
        m_file.reset();
        fail(QStringLiteral("the package could not be written to %1").arg(file));
        return;
    }
    m_file.reset();
    writeLogDump(
        QtDebugMsg, QMessageLogContext(),
        QStringLiteral("UpdateDownloadManager::downloadFinished()--successfully wrote file, file=%1").arg(file));
    if (m_dialog)
        m_dialog->setInstallingState();
    if (m_updater)
        m_updater->run();
}

void UpdateDownloadManager::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (m_dialog)
        m_dialog->updateProgress(bytesReceived, bytesTotal);
}

void UpdateDownloadManager::error(QNetworkReply::NetworkError networkError)
{
    TMQ7_DEBUG() << "error in download:" << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(networkError);
}

void UpdateDownloadManager::abortDownload()
{
    if (!m_client->hasReply())
        return;
    TMQ7_DEBUG() << "Abort download, reply exists";
    m_client->release();
    m_write = false;
    discardFile();
    if (m_updater)
        m_updater->postInstallation();
}
