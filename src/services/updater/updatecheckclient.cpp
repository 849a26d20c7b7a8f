#include "services/updater/updatecheckclient.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

UpdateCheckClient::UpdateCheckClient(const QString &logName, QObject *parent)
    : QObject(parent), m_logName(logName), m_manager(new QNetworkAccessManager(this))
{
    connect(m_manager, &QNetworkAccessManager::finished, this, &UpdateCheckClient::replyFinished);
}

UpdateCheckClient::~UpdateCheckClient()
{
    if (m_reply)
        m_reply->disconnect(this);
    abort();
}

void UpdateCheckClient::get(const QUrl &url, const QByteArray &userAgent, int timeoutMs,
                            const tallomir::ReplyLimits &limits)
{
    QNetworkRequest request(url);
    if (!userAgent.isEmpty())
        request.setRawHeader("User-Agent", userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(timeoutMs);
    m_reply = m_manager->get(request);
    tallomir::limitReply(m_reply, limits, m_logName.toLatin1().constData());
    connect(m_reply, &QNetworkReply::errorOccurred, this, &UpdateCheckClient::errorOccurred);
}

void UpdateCheckClient::abort()
{
    if (!m_reply)
        return;
    // Cleared first: the abort's own completion is then a foreign one.
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->abort();
    reply->deleteLater();
}

void UpdateCheckClient::replyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    UpdateCheckReply read;
    read.error = reply->error();
    read.errorString = reply->errorString();
    read.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An error page is no description.
    if (read.error == QNetworkReply::NoError && read.status == 200)
        read.body = reply->readAll();
    emit finished(read);
}
