#pragma once

#include "services/replylimits.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QSslError>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// What a registration lookup's reply brought, read before the reply goes.
struct RegistrationLookupReply
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    // 0 when no HTTP status came.
    int status = 0;
    // A 3xx's target as the reply gave it (unresolved); redirected tells
    // whether there was one.
    bool redirected = false;
    QUrl redirectTarget;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    // A header field by name, any case; empty when absent.
    QByteArray header(const QByteArray &name) const;
};

// The HTTP of the registration lookup: one GET at a time, redirects left to
// the caller. A request started while another runs makes the older one's
// end foreign: its error and TLS signals still come, its end is dropped.
// Every reply is held to its size and whole-time limits. GUI thread only.
class RegistrationLookupClient : public QObject
{
    Q_OBJECT
public:
    // logName names the client in the limit's warning line.
    explicit RegistrationLookupClient(const QString &logName, QObject *parent = nullptr);
    ~RegistrationLookupClient() override;

    void get(const QUrl &url, const QByteArray &userAgent, int timeoutMs, const tallomir::ReplyLimits &limits);
    // Ends the outstanding request without any further signal of it.
    void abort();
    bool isRunning() const { return m_reply != nullptr; }

signals:
    void finished(const RegistrationLookupReply &reply);
    void errorOccurred(QNetworkReply::NetworkError error);
    void sslErrors(const QList<QSslError> &errors);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);

private:
    void replyFinished(QNetworkReply *reply);

    QString m_logName;
    QNetworkAccessManager *m_manager;
    QNetworkReply *m_reply = nullptr;
};
