#include "services/cloud/websocket.h"

#include "core/tmq7logging.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/credentials.h"
#include "services/cloud/logredaction.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonDocument>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QTimer>

namespace {

QString headerDateText(const QDateTime &utc)
{
    return QLocale::c().toString(utc, QStringLiteral("ddd MMM d hh:mm:ss yyyy")) + QStringLiteral(" GMT");
}

} // namespace

WebSocket::WebSocket(QObject *parent)
    : QObject(parent),
      m_socket(QString(), QWebSocketProtocol::Version13),
      m_loop(new QEventLoop),
      m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &WebSocket::asynchTimeouted);
    connect(&m_socket, &QWebSocket::binaryMessageReceived, this, &WebSocket::webSocketBinaryMessageReceived);
    connect(&m_socket, &QWebSocket::connected, this, &WebSocket::webSocketConnected);
    connect(&m_socket, &QWebSocket::disconnected, this, &WebSocket::webSocketDisconnected);
    connect(&m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &WebSocket::webSocketError);
    connect(&m_socket, &QWebSocket::readChannelFinished, this, &WebSocket::webSocketReadChannelFinished);
    connect(&m_socket, &QWebSocket::sslErrors, this, &WebSocket::on_IgnoreSSLErrors);
}

WebSocket::~WebSocket()
{
    m_socket.disconnect(this);
    m_socket.abort();
    delete m_loop;
}

void WebSocket::open(const QUrl &url)
{
    m_socket.open(url);
}

QString WebSocket::httpGetRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object,
                                  Callback *callback, Type *type, IDelayAnimation *delay, ErrResp &err, bool asynch,
                                  const QByteArray *raw)
{
    return httpGetRequest(std::move(request), credentials, object, callback, type, delay, false, err, asynch, raw);
}

QString WebSocket::httpGetRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object, Callback *,
                                  Type *, IDelayAnimation *, bool, ErrResp &err, bool, const QByteArray *raw)
{
    m_reply.clear();
    m_bErr = false;
    m_errCode = -1;
    m_errStr.clear();
    QString reply;
    if (credentials && (!object || credentials->canSign()))
        reply = signWebSocketRequest(std::move(request), *credentials, object, raw);
    else
        reply = setRequestBody(std::move(request), object);
    err.error = m_bErr;
    err.errorCode = m_errCode;
    err.errorText = m_errStr;
    return reply;
}

QString WebSocket::signWebSocketRequest(QNetworkRequest request, const Credentials &credentials,
                                        const QJsonObject *object, const QByteArray *raw)
{
    QByteArray body;
    if (raw)
        body = *raw;
    else if (object && !object->isEmpty())
        body = QJsonDocument(*object).toJson(QJsonDocument::Indented);
    QByteArray contentType = request.rawHeader("Content-Type");
    if (contentType.isEmpty()) {
        contentType = AsynchHttpRequest::defaultContentType().toUtf8();
        request.setRawHeader("Content-Type", contentType);
    }
    const QString date = headerDateText(QDateTime::currentDateTimeUtc());
    // No Content-MD5 over a socket: its field stays empty.
    const QByteArray toSign = "GET,," + contentType + ',' +
                              (body.isEmpty() ? QByteArray() : QByteArray::number(body.size())) + ',' + date.toUtf8();
    const QByteArray signature =
        QMessageAuthenticationCode::hash(toSign, credentials.getSecKey().toRfc4122(), QCryptographicHash::Sha1);
    request.setRawHeader("Date", date.toLatin1());
    request.setRawHeader("Authorization",
                         "QSLA " + credentials.getUserId().toRfc4122().toBase64() + ':' + signature.toBase64());
    m_body = body;
    return exchange(request);
}

QString WebSocket::setRequestBody(QNetworkRequest request, const QJsonObject *object)
{
    m_reply.clear();
    if (!object)
        return QString();
    m_body = QJsonDocument(*object).toJson(QJsonDocument::Indented);
    return exchange(request);
}

QString WebSocket::exchange(const QNetworkRequest &request)
{
    TMQ7_DEBUG() << "WebSocket:" << tallomir::redactedRequest("GET", request)
                 << "body:" << tallomir::redactedBody(m_body);
    const int waitMs = AsynchHttpRequest::boundedWaitMs(kDefaultTimeoutMs, "WebSocket::exchange");
    m_socket.abort();
    m_done = false;
    m_waiting = true;
    m_socket.open(request);
    m_timer->start(waitMs);
    if (!m_done)
        m_loop->exec(QEventLoop::AllEvents);
    m_timer->stop();
    m_waiting = false;
    TMQ7_DEBUG() << "WebSocket: error" << m_bErr << m_errCode << "reply:" << tallomir::redactedBody(m_reply.toUtf8());
    return m_reply;
}

void WebSocket::endWait()
{
    if (!m_waiting)
        return;
    m_done = true;
    m_loop->quit();
}

void WebSocket::webSocketConnected()
{
    m_socket.sendBinaryMessage(m_body);
}

void WebSocket::webSocketBinaryMessageReceived(const QByteArray &message)
{
    if (!m_waiting || m_done)
        return;
    m_bErr = false;
    m_errCode = -1;
    m_errStr.clear();
    const int zero = message.indexOf('\0');
    m_reply = QString::fromLatin1(zero < 0 ? message : message.left(zero));
    endWait();
}

void WebSocket::webSocketError(QAbstractSocket::SocketError error)
{
    if (!m_waiting || m_done)
        return;
    m_bErr = true;
    m_errCode = int(error);
    m_errStr.clear();
    endWait();
}

void WebSocket::webSocketDisconnected()
{
    endWait();
}

void WebSocket::webSocketReadChannelFinished()
{
    endWait();
}

void WebSocket::asynchTimeouted()
{
    if (!m_waiting || m_done)
        return;
    m_bErr = true;
    m_errCode = AsynchHttpRequest::kTimeoutCode;
    m_errStr = AsynchHttpRequest::timeoutText();
    endWait();
    m_socket.abort();
}

void WebSocket::on_IgnoreSSLErrors(const QList<QSslError> &errors)
{
    // Never ignored: the handshake fails and the error ends the wait.
    qCWarning(tmq7Category) << "WebSocket: TLS errors" << errors;
}
