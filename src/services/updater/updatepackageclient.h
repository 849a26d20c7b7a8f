#pragma once

#include "services/replylimits.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

class QNetworkAccessManager;

// How the package download's reply ended.
struct UpdatePackageReply
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // 0 when no HTTP status came.
    int status = 0;
    // The Content-Length header; invalid when the reply had none.
    QVariant contentLength;
};

// The HTTP of the update package: one streamed GET at a time, following at
// most 5 redirects that keep the scheme as safe, held to its size and
// whole-time limits. The caller reads the arriving bytes itself (readAll on
// readyRead); bytes it leaves unread count against the size limit. The
// reply stays readable while finished is handled, until release(). GUI
// thread only.
class UpdatePackageClient : public QObject
{
    Q_OBJECT
public:
    // logName names the client in the limit's warning line.
    explicit UpdatePackageClient(const QString &logName, QObject *parent = nullptr);
    ~UpdatePackageClient() override;

    void get(const QUrl &url, const QByteArray &userAgent, int timeoutMs, const tallomir::ReplyLimits &limits);
    // Takes the reply out of service without any further signal of it,
    // aborting it while it runs.
    void release();
    bool hasReply() const { return m_reply != nullptr; }
    // Of the reply held: the HTTP status (0 before one came) and its unread bytes.
    int status() const;
    QByteArray readAll();

signals:
    void readyRead();
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void errorOccurred(QNetworkReply::NetworkError error);
    void finished(const UpdatePackageReply &reply);

private:
    QString m_logName;
    QNetworkAccessManager *m_manager;
    QNetworkReply *m_reply = nullptr;
};
