#pragma once

#include "driver/votesourcetypes.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QSslError>
#include <QString>
#include <QWebSocket>

class Callback;
class Credentials;
class IDelayAnimation;
class QEventLoop;
class QTimer;
class Type;

// One request and reply with the cloud service over a WebSocket: the body
// goes out as one binary message once the socket is open, the first binary
// message back is the reply. Signed like the HTTP channel but without
// Content-MD5; the signature travels in the opening handshake. The wait runs
// in a private event loop until the reply, the socket's end or the time-out
// (three minutes, times the channel's time-out scale). TLS errors are never
// ignored.
class WebSocket : public QObject
{
    Q_OBJECT
public:
    static constexpr unsigned kDefaultTimeoutMs = 180000;

    explicit WebSocket(QObject *parent);
    ~WebSocket() override;

    // Opens the socket without an exchange.
    void open(const QUrl &url);

    // Signed when the credentials hold both keys; raw, when given, is sent
    // instead of the object.
    QString httpGetRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object, Callback *callback,
                           Type *type, IDelayAnimation *delay, ErrResp &err, bool asynch = false,
                           const QByteArray *raw = nullptr);
    QString httpGetRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object, Callback *callback,
                           Type *type, IDelayAnimation *delay, bool flag, ErrResp &err, bool asynch = false,
                           const QByteArray *raw = nullptr);

    QString signWebSocketRequest(QNetworkRequest request, const Credentials &credentials, const QJsonObject *object,
                                 const QByteArray *raw);
    QString setRequestBody(QNetworkRequest request, const QJsonObject *object);

private slots:
    void webSocketConnected();
    void webSocketBinaryMessageReceived(const QByteArray &message);
    void webSocketError(QAbstractSocket::SocketError error);
    void webSocketDisconnected();
    void webSocketReadChannelFinished();
    void asynchTimeouted();
    void on_IgnoreSSLErrors(const QList<QSslError> &errors);

private:
    QString exchange(const QNetworkRequest &request);
    void endWait();

    QWebSocket m_socket;
    QByteArray m_body;
    QString m_reply;
    bool m_bErr = false;
    int m_errCode = -1;
    QString m_errStr;
    bool m_done = false;
    bool m_waiting = false;
    QEventLoop *m_loop;
    QTimer *m_timer;
};
