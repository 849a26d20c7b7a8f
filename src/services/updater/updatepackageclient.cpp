/*
 * Runs one streamed download at a time: get() stores the reply in m_reply and passes its signals
 * on, the caller drains it with readAll(), and release() lets it go. A finished reply stays in
 * m_reply, so hasReply() remains true until release(). As get() overwrites m_reply without ending
 * an earlier reply, release() has to come first.
 */
#include "services/updater/updatepackageclient.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

UpdatePackageClient::UpdatePackageClient(const QString &logName, QObject *parent)
    : QObject(parent), m_logName(logName), m_manager(new QNetworkAccessManager(this))
{}

UpdatePackageClient::~UpdatePackageClient()
{
    release();
}

void UpdatePackageClient::get(const QUrl &url, const QByteArray &userAgent, int timeoutMs,
                              const tallomir::ReplyLimits &limits)
{
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = m_manager->get(request);
    m_reply = reply;
    tallomir::limitReply(reply, limits, m_logName.toLatin1().constData());
    connect(reply, &QNetworkReply::readyRead, this, &UpdatePackageClient::readyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &UpdatePackageClient::downloadProgress);
    connect(reply, &QNetworkReply::errorOccurred, this, &UpdatePackageClient::errorOccurred);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // Only the reply still held reports its end.
        if (reply != m_reply)
            return;
        UpdatePackageReply ended;
        ended.error = reply->error();
        // Without an HTTP status the attribute is invalid and converts to 0.
        ended.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        ended.contentLength = reply->header(QNetworkRequest::ContentLengthHeader);
        emit finished(ended);
    });
}

void UpdatePackageClient::release()
{
    if (!m_reply)
        return;
    QNetworkReply *taken = m_reply;
    m_reply = nullptr;
    // abort() emits finished itself, so the connections must be gone before it runs.
    taken->disconnect();
    if (taken->isRunning())
        taken->abort();
    // Deferred because release() may be running inside a slot called by this very reply.
    taken->deleteLater();
}

int UpdatePackageClient::status() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QByteArray UpdatePackageClient::readAll()
{
    return m_reply ? m_reply->readAll() : QByteArray();
}
