#include "cloudpeer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    default:
        return "Status";
    }
}

} // namespace

QByteArray CloudPeer::Request::header(const QByteArray &name) const
{
    for (const auto &pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return QByteArray();
}

bool CloudPeer::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

CloudPeer::CloudPeer(QObject *parent) : QTcpServer(parent) {}

CloudPeer::~CloudPeer()
{
    stop();
}

bool CloudPeer::start(quint16 port)
{
    return m_certificates.isValid() && listen(QHostAddress::LocalHost, port);
}

void CloudPeer::stop()
{
    close();
    m_held.clear();
    m_buffers.clear();
    const QList<QSslSocket *> sockets = findChildren<QSslSocket *>(QString(), Qt::FindDirectChildrenOnly);
    for (QSslSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

QString CloudPeer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(serverPort());
}

QString CloudPeer::url(const QString &path) const
{
    return QStringLiteral("https://") + hostAndPort() + path;
}

void CloudPeer::setSecretKey(const QUuid &userId, const QUuid &secKey)
{
    m_keys.insert(userId, secKey);
}

void CloudPeer::addReply(const Reply &reply)
{
    m_replies.append(reply);
}

void CloudPeer::reset()
{
    m_requests.clear();
    m_replies.clear();
    m_held.clear();
}

void CloudPeer::releaseHeld()
{
    const QList<Held> held = m_held;
    m_held.clear();
    for (const Held &h : held) {
        if (h.socket)
            answer(h.socket, h.method, h.reply);
    }
}

QByteArray CloudPeer::errorBody(int code, const QString &desc)
{
    QJsonObject error;
    error.insert(QStringLiteral("code"), code);
    error.insert(QStringLiteral("desc"), desc);
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact);
}

void CloudPeer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(QSslCertificate(readFile(m_certificates.certificateFile(m_kind))));
    socket->setPrivateKey(QSslKey(readFile(m_certificates.keyFile(m_kind)), QSsl::Ec));
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        socket->deleteLater();
    });
    socket->startServerEncryption();
}

void CloudPeer::readFrom(QSslSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    int length = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            length = value.toInt();
    }
    if (buffer.size() < end + 4 + length)
        return;
    request.body = buffer.mid(end + 4, length);
    buffer.clear();
    handle(socket, request);
}

bool CloudPeer::verify(Request &request) const
{
    const QByteArray authorization = request.header("Authorization");
    if (!authorization.startsWith("QSLA "))
        return false;
    const QList<QByteArray> parts = authorization.mid(5).split(':');
    if (parts.size() != 2)
        return false;
    const QUuid userId = QUuid::fromRfc4122(QByteArray::fromBase64(parts[0]));
    const auto key = m_keys.constFind(userId);
    if (userId.isNull() || key == m_keys.constEnd())
        return false;
    const QByteArray md5 = request.header("Content-MD5");
    const QByteArray expectedMd5 = request.body.isEmpty()
                                       ? QByteArray()
                                       : QCryptographicHash::hash(request.body, QCryptographicHash::Md5).toBase64();
    const QByteArray date = request.header("Date");
    if (md5 != expectedMd5 || date.isEmpty())
        return false;
    request.stringToSign = request.method + ',' + md5 + ',' + request.header("Content-Type") + ',' +
                           (request.body.isEmpty() ? QByteArray() : QByteArray::number(request.body.size())) + ',' +
                           date;
    const QByteArray signature =
        QMessageAuthenticationCode::hash(request.stringToSign, key->toRfc4122(), QCryptographicHash::Sha1);
    return signature.toBase64() == parts[1];
}

void CloudPeer::handle(QSslSocket *socket, Request request)
{
    Reply reply;
    if (request.hasHeader("Authorization")) {
        request.checked = true;
        request.signatureOk = verify(request);
    }
    if (request.checked && !request.signatureOk) {
        reply.status = 401;
        reply.body = errorBody(401, QStringLiteral("The request signature does not match"));
    } else {
        const int query = request.target.indexOf('?');
        const QByteArray path = query < 0 ? request.target : request.target.left(query);
        for (int i = 0; i < m_replies.size(); ++i) {
            const Reply &r = m_replies[i];
            if ((r.method.isEmpty() || r.method == request.method) &&
                (r.pathContains.isEmpty() || path.contains(r.pathContains))) {
                reply = r.keep ? r : m_replies.takeAt(i);
                break;
            }
        }
    }
    m_requests.append(request);
    emit requestReceived(request);

    if (reply.close) {
        socket->disconnectFromHost();
    } else if (reply.hold) {
        m_held.append({QPointer<QSslSocket>(socket), reply, request.method});
    } else if (reply.delayMs > 0) {
        const QPointer<QSslSocket> guarded(socket);
        const QByteArray method = request.method;
        QTimer::singleShot(reply.delayMs, this, [guarded, method, reply] {
            if (guarded)
                answer(guarded, method, reply);
        });
    } else {
        answer(socket, request.method, reply);
    }
}

void CloudPeer::answer(QSslSocket *socket, const QByteArray &method, const Reply &reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    head += "Content-Type: application/json;charset=UTF-8\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto &pair : reply.headers)
        head += pair.first + ": " + pair.second + "\r\n";
    head += "\r\n";
    socket->write(head);
    if (method != "HEAD")
        socket->write(reply.body);
    socket->disconnectFromHost();
}
