#pragma once

#include "services/replylimits.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// What the update check's reply brought, read before the reply goes.
struct UpdateCheckReply
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    // 0 when no HTTP status came.
    int status = 0;
    // The body of a successful reply (no error, status 200); empty otherwise.
    QByteArray body;
};

// The HTTP of the update check: one GET of the update description at a time,
// following at most 5 redirects that keep the scheme as safe, held to its
// size and whole-time limits. GUI thread only.
class UpdateCheckClient : public QObject
{
    Q_OBJECT
public:
    // logName names the client in the limit's warning line.
    explicit UpdateCheckClient(const QString &logName, QObject *parent = nullptr);
    ~UpdateCheckClient() override;

    // An empty userAgent sends the library's own.
    void get(const QUrl &url, const QByteArray &userAgent, int timeoutMs, const tallomir::ReplyLimits &limits);
    // Ends the outstanding request; its end is not told.
    void abort();
    bool isRunning() const { return m_reply != nullptr; }

signals:
    void finished(const UpdateCheckReply &reply);
    void errorOccurred(QNetworkReply::NetworkError error);

private:
    void replyFinished(QNetworkReply *reply);

    QString m_logName;
    QNetworkAccessManager *m_manager;
    QNetworkReply *m_reply = nullptr;
};
