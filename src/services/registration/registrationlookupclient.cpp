#include "services/registration/registrationlookupclient.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

QByteArray RegistrationLookupReply::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

RegistrationLookupClient::RegistrationLookupClient(const QString &logName, QObject *parent)
    : QObject(parent), m_logName(logName), m_manager(new QNetworkAccessManager(this))
{}

RegistrationLookupClient::~RegistrationLookupClient()
{
    abort();
}

void RegistrationLookupClient::get(const QUrl &url, const QByteArray &userAgent, int timeoutMs,
                                   const tallomir::ReplyLimits &limits)
{
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = m_manager->get(request);
    m_reply = reply;
    tallomir::limitReply(reply, limits, m_logName.toLatin1().constData());
    connect(reply, &QNetworkReply::downloadProgress, this, &RegistrationLookupClient::downloadProgress);
    connect(reply, &QNetworkReply::errorOccurred, this, &RegistrationLookupClient::errorOccurred);
    connect(reply, &QNetworkReply::sslErrors, this, &RegistrationLookupClient::sslErrors);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { replyFinished(reply); });
}

void RegistrationLookupClient::abort()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // Off our slots first: an aborted request tells nothing.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void RegistrationLookupClient::replyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    RegistrationLookupReply read;
    read.error = reply->error();
    read.errorString = reply->errorString();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    read.status = status.isValid() ? status.toInt() : 0;
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    read.redirected = target.isValid();
    read.redirectTarget = target.toUrl();
    read.body = reply->readAll();
    read.headers = reply->rawHeaderPairs();
    emit finished(read);
}
