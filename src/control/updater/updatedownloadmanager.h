#pragma once

#include "services/replylimits.h"
#include "services/updater/updatepackageclient.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QObject>
#include <QString>

#include <memory>

namespace tallomir {
class AtomicFile;
}
class IUpdateDownloadGui;
class IUpdater;
class TallomirVariables;

// Fetches the update package from the URL of the description and, once it has
// passed the check, starts the installation. The package streams into a
// temporary file in the program folder while its SHA-256 is taken; it is committed
// only when the reply succeeded, its length matches a Content-Length, and the
// maker's Ed25519 signature of the digest verifies against the signingKey
// setting. A failure runs the updater's clean-up once and tells the dialog; an
// abort runs the clean-up once and tells nothing. The request itself is an
// UpdatePackageClient's.
class UpdateDownloadManager : public QObject
{
    Q_OBJECT
public:
    UpdateDownloadManager(IUpdater *updater, const TallomirVariables *identity, QObject *parent = nullptr);
    ~UpdateDownloadManager() override;

    virtual void setUrl(const QString &url);
    virtual void startDownload();
    virtual void abortDownload();
    virtual void setUpdaterGUI(IUpdateDownloadGui *dialog);

    // The description's signature of the package (base64).
    void setSignature(const QString &signature) { m_signature = signature; }
    // Inactivity time-out of a download (30 s; tests lower it).
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }
    // Size and whole-time limits of a download (tallomir::kUpdatePackageLimits;
    // tests lower them); past them the download fails as after its time-out.
    void setReplyLimits(const tallomir::ReplyLimits &limits) { m_replyLimits = limits; }
    bool isDownloading() const { return m_client->hasReply(); }

public slots:
    void downloadFinished(const UpdatePackageReply &data);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void error(QNetworkReply::NetworkError networkError);

protected:
    // False, with the failure told, when no signing key is set.
    bool checkSigningKey();
    // The failure steps: nothing kept, the clean-up once, the dialog told.
    void fail(const QString &why);

    IUpdater *m_updater;
    UpdatePackageClient *m_client;
    IUpdateDownloadGui *m_dialog = nullptr;
    const TallomirVariables *m_identity;
    QString m_url;
    bool m_write = true;

private:
    void readPackage();
    void discardFile();

    QString m_signature;
    QString m_signingKey;
    std::unique_ptr<tallomir::AtomicFile> m_file;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_bytes = 0;
    bool m_writeFailed = false;
    int m_transferTimeoutMs = 30000;
    tallomir::ReplyLimits m_replyLimits = tallomir::kUpdatePackageLimits;
};
