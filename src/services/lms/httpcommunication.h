#pragma once

#include "services/replylimits.h"

#include <QEventLoop>
#include <QList>
#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;
class QNetworkRequest;

// The one HTTP client of the LMS connectors. A request either waits in its
// own event loop for its own reply (synchronous), or returns "504" at once
// and reaches the connector it names later through the connector's slots
// requestFinished(QString) and
// requestFinishedWithErr(QNetworkReply::NetworkError, QString) (asynchronous).
// Only replies of asynchronous requests reach the connector. Every form name
// and value is percent-encoded here; callers hand plain values. An instance
// made with another as its parent shares that one's abort. GUI thread only.
class HttpCommunication : public QObject
{
    Q_OBJECT
public:
    explicit HttpCommunication(QObject *parent = nullptr);
    ~HttpCommunication() override;

    // Synchronous GETs. A non-blank headerName collects that reply header's
    // comma-separated parts into getHeaderValues(); a query map replaces the
    // URL's own query; a non-blank bearer token is sent as
    // "Authorization: Bearer <token>".
    QString get(QString url, QString contentType, QString headerName, QString bearerToken = QString());
    QString get(QString url, QString contentType, QMap<QString, QString> query, QString headerName,
                QString bearerToken = QString());
    QString get(QString url, QMap<QString, QString> headers, QString bearerToken = QString());
    // Always asynchronous when a connector is named.
    QString put(QString url, QString token, QMap<QString, QString> form, QString contentType, QObject *integrator,
                QString body);
    // Form POST: synchronous without a connector, else asynchronous. A
    // non-blank body is sent as given instead of the form.
    QString post(QString url, QMap<QString, QString> form, QString contentType, QObject *integrator, QString body,
                 QString bearerToken = QString());
    // The registration search of the cloud service: idList holds the student
    // IDs as JSON string literals joined by ",". A list that is not that is
    // not sent (empty result).
    QString post(QString addUrl, QString idList, QString version, QObject *integrator);
    QString postRegistrationSearch(const QString &addUrl, const QStringList &studentIds, const QString &version,
                                   QObject *integrator);
    QString postSoap(QString url, QString envelope);

    QString getStatusText() const { return m_statusText; }
    QString getReturnData() const { return m_returnData; }
    int getStatusCode() const { return m_statusCode; }
    QStringList getHeaderValues() const { return m_headerValues; }
    // The HTTP status of the last reply of any request (0 when no HTTP reply
    // came), and the body of that reply when it was an error, such as the
    // text of a refusal.
    int getReplyStatus() const { return m_replyStatus; }
    QString getErrorData() const { return m_errorData; }
    // How the last reply of any request ended (NoError before the first).
    QNetworkReply::NetworkError getNetworkError() const { return m_networkError; }
    // The last reply arrived whole, without a network error, with a 2xx status.
    bool replySucceeded() const;
    // The last request failed short of an HTTP answer that can be judged: no
    // reply, or one cut off (refused, unreachable, TLS, cancelled at a limit,
    // transfer time-out).
    bool transportFailed() const;
    // Of those, the ones cut off after waiting: a time-out or a limit's cancel.
    bool timedOut() const;

    // The IDs as the search's idList: JSON string literals joined by ",".
    static QString registrationIdList(const QStringList &studentIds);
    // The search's URL as the settings give it.
    static QString registrationSearchUrl();
    static QString uploadFailureMessage();
    // The transfer time-out of every request (120 s; tests lower it).
    static void setTransferTimeoutMs(int ms);
    static int transferTimeoutMs();
    // The size and whole-time limits of every reply (tallomir::kLmsReplyLimits;
    // tests lower them). Past them a request fails as after its time-out.
    static void setReplyLimits(const tallomir::ReplyLimits &limits);
    static tallomir::ReplyLimits replyLimits();

    // Aborted, every reply in flight of this instance and of the instances
    // below it ends at once, its wait too, as cancelled (empty status text,
    // OperationCanceledError, nothing for the connector), and each later
    // request of them fails so without being sent, until it is set false.
    void setAborted(bool aborted);
    // Set on this instance or on one above it.
    bool isAborted() const;
    // Waits ms as a request waits; false when aborted before or meanwhile.
    bool pause(int ms);

    // While one lives, a waiting request lets user input through: the LMS
    // dialog that asked keeps out what is not meant for it. Without one,
    // input is held until the wait ends.
    class InputThrough
    {
    public:
        InputThrough();
        ~InputThrough();
        InputThrough(const InputThrough &) = delete;
        InputThrough &operator=(const InputThrough &) = delete;
    };
    // A request of any instance is waiting.
    static bool isWaiting();

signals:
    void onRequestFinished(QString data);
    void onRequestFinishedWithErr(QNetworkReply::NetworkError code, QString message);

private:
    struct Pending;

    QString start(const QByteArray &verb, QNetworkRequest request, const QByteArray &body, QObject *integrator,
                  bool trackStatus, const QString &headerName);
    void handleFinished(QNetworkReply *reply, Pending *pending);
    void failUnsent();
    // Runs the loop until it is quit, with the input rule of InputThrough.
    static void waitIn(QEventLoop &loop);
    void bind(QObject *integrator);
    QByteArray formBody(const QMap<QString, QString> &form, const QString &body) const;

    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QObject> m_boundIntegrator;
    QString m_statusText;
    int m_statusCode = 0;
    QString m_returnData;
    QStringList m_headerValues;
    int m_replyStatus = 0;
    QString m_errorData;
    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
    bool m_aborted = false;
    QList<QPointer<QEventLoop>> m_pauses;
};
