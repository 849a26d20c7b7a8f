/*
 * Bytes from each accepted socket gather in m_buffers until readFrom() has a whole request, which
 * it passes to the subclass's handle(); the reply goes out through answer(), later() or stream().
 * Accepted sockets are direct children of the server, and stop() and endStreams() find them that
 * way. Because a handler may spin a nested event loop, a socket can close while a call on it is
 * still running: m_handling and m_dropped postpone its deletion until the outermost handler has
 * returned.
 */
#include "peerserver.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

namespace {

// An unreadable file gives an empty array, from which QSslCertificate and QSslKey make null
// objects rather than report an error.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QByteArray PeerServer::Request::header(const QByteArray &name) const
{
    for (const auto &pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return QByteArray();
}

bool PeerServer::Request::hasHeader(const QByteArray &name) const
{
    return headerCount(name) > 0;
}

int PeerServer::Request::headerCount(const QByteArray &name) const
{
    int count = 0;
    for (const auto &pair : headers)
        count += pair.first.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return count;
}

PeerServer::PeerServer(bool tls, QObject *parent) : QTcpServer(parent), m_tls(tls) {}

// Sockets must go while m_buffers, m_handling and m_dropped still exist; QObject would delete its
// children only after these members are gone.
PeerServer::~PeerServer()
{
    stop();
}

bool PeerServer::start(quint16 port)
{
    // The certificates are made with the object, also for plain HTTP, but only TLS depends on
    // them.
    if (m_tls && !m_certificates.isValid())
        return false;
    return listen(QHostAddress::LocalHost, port);
}

void PeerServer::stop()
{
    close();
    m_buffers.clear();
    const QList<QTcpSocket *> sockets = findChildren<QTcpSocket *>(QString(), Qt::FindDirectChildrenOnly);
    for (QTcpSocket *socket : sockets) {
        // abort() emits disconnected at once. With the connections cut first, that slot can't
        // schedule a second deletion, and a stream ended here doesn't count as closed by its
        // client.
        socket->disconnect(this);
        socket->abort();
        // A handler further up the call stack may still use the socket, so readFrom() deletes it
        // on the way out.
        if (m_handling.contains(socket))
            m_dropped.insert(socket);
        else
            delete socket;
    }
}

QString PeerServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(serverPort());
}

QString PeerServer::url(const QString &path) const
{
    return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + hostAndPort() + path;
}

QByteArray PeerServer::usualReason(int status)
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
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// The socket is never added to QTcpServer's pending connections, so nextPendingConnection() has
// nothing to give; requests arrive through handle() alone.
void PeerServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = m_tls ? new QSslSocket(this) : new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        // A handler running a nested event loop still holds the socket.
        if (m_handling.contains(socket))
            m_dropped.insert(socket);
        else
            socket->deleteLater();
    });
    // The files are read for each connection, so setCertificate() takes effect without a restart.
    // After the handshake readyRead delivers decrypted bytes, and readFrom() works the same for
    // both kinds of socket.
    if (auto *ssl = qobject_cast<QSslSocket *>(socket)) {
        ssl->setLocalCertificate(QSslCertificate(readFile(m_certificates.certificateFile(m_kind))));
        // The algorithm must match the keys TestCertificates makes, which are elliptic curve keys;
        // with another one the key would be null and the handshake would fail.
        ssl->setPrivateKey(QSslKey(readFile(m_certificates.keyFile(m_kind)), QSsl::Ec));
        ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->startServerEncryption();
    }
}

void PeerServer::readFrom(QTcpSocket *socket)
{
    m_buffers[socket] += socket->readAll();
    // Answering may close the socket and drop its buffer: look it up anew.
    while (m_buffers.contains(socket)) {
        // This reference holds only until the hash changes, which handle() can cause, so it isn't
        // used after that call.
        QByteArray &buffer = m_buffers[socket];
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        Request request;
        // value() gives an empty array for a missing part, so a malformed first line leaves method
        // or target empty instead of reading out of range.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        // Stays 0 without a Content-Length or with one that isn't a number; the request then has
        // an empty body.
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
        // For "POST /a HTTP/1.1", "Content-Length: 5" and the body "hello", end is 35, so 35 + 4 +
        // 5 = 44 bytes are needed. With fewer, the buffer stays as it is and the next readyRead
        // parses the head again.
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        // Removed before handle() runs: a nested event loop can enter readFrom() for the same
        // socket and must not find this request a second time.
        buffer.remove(0, end + 4 + length);
        ++m_handling[socket];
        handle(socket, request);
        // A nested call brings the depth from 2 back to 1 and leaves the socket alone; the
        // outermost one reaches 0 and deletes it if it was dropped meanwhile.
        if (--m_handling[socket] == 0) {
            m_handling.remove(socket);
            if (m_dropped.remove(socket))
                socket->deleteLater();
        }
    }
}

void PeerServer::answer(QTcpSocket *socket, const QByteArray &method, int status, const QByteArray &reason,
                        const QByteArray &contentType, const Headers &headers, const QByteArray &body)
{
    // The client left while the answer was being made.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    // The length is that of the body even for HEAD, where the body itself isn't sent.
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto &pair : headers)
        head += pair.first + ": " + pair.second + "\r\n";
    head += "\r\n";
    socket->write(head);
    if (method != "HEAD")
        socket->write(body);
    // Closes only after the bytes still waiting have been written, unlike abort().
    socket->disconnectFromHost();
}

void PeerServer::stream(QTcpSocket *socket, int status, const QByteArray &contentType, int chunkEveryMs)
{
    socket->setProperty("tmStreaming", true);
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + usualReason(status) +
                  "\r\nContent-Type: " + contentType + "\r\nConnection: close\r\n\r\n");
    connect(socket, &QTcpSocket::disconnected, this, [this] { ++m_streamsClosedByClient; });
    const QPointer<QTcpSocket> guarded(socket);
    if (chunkEveryMs > 0) {
        // A child of the socket, so the ticking ends when the socket is deleted.
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, this, [this, guarded] {
            if (!guarded || guarded->state() != QAbstractSocket::ConnectedState)
                return;
            m_streamedBytes += guarded->write(QByteArray(16, ' '));
        });
        timer->start(chunkEveryMs);
        return;
    }
    const QByteArray chunk(64 * 1024, ' ');
    const auto feed = [this, guarded, chunk] {
        if (!guarded || guarded->state() != QAbstractSocket::ConnectedState)
            return;
        auto *ssl = qobject_cast<QSslSocket *>(guarded.data());
        // Keeps about 4 * 65536 = 262144 bytes waiting: with only the head queued, four chunks are
        // written and the loop stops until bytesWritten calls again. Bytes already encrypted count
        // too, or memory would grow without limit while a TLS client reads nothing.
        while (guarded->bytesToWrite() + (ssl ? ssl->encryptedBytesToWrite() : 0) < 4 * chunk.size())
            m_streamedBytes += guarded->write(chunk);
    };
    connect(socket, &QTcpSocket::bytesWritten, this, feed);
    if (auto *ssl = qobject_cast<QSslSocket *>(socket))
        connect(ssl, &QSslSocket::encryptedBytesWritten, this, feed);
    feed();
}

void PeerServer::endStreams()
{
    const QList<QTcpSocket *> sockets = findChildren<QTcpSocket *>(QString(), Qt::FindDirectChildrenOnly);
    for (QTcpSocket *socket : sockets) {
        if (!socket->property("tmStreaming").toBool())
            continue;
        // Cuts the counting slot off before abort(), so m_streamsClosedByClient keeps to the
        // streams the client ended.
        socket->disconnect(this);
        socket->abort();
    }
}

void PeerServer::later(QTcpSocket *socket, int delayMs, std::function<void(QTcpSocket *)> write)
{
    const QPointer<QTcpSocket> guarded(socket);
    // The server is the timer's context, so destroying it cancels writes still due.
    QTimer::singleShot(delayMs, this, [guarded, write = std::move(write)] {
        if (guarded)
            write(guarded);
    });
}
