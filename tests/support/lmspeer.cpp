#include "lmspeer.h"

#include <QFile>
#include <QPointer>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray usualReason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

QString formPart(QByteArray part)
{
    part.replace('+', ' ');
    return QUrl::fromPercentEncoding(part);
}

} // namespace

QByteArray LmsPeer::Request::header(const QByteArray &name) const
{
    for (const auto &pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return QByteArray();
}

bool LmsPeer::Request::hasHeader(const QByteArray &name) const
{
    return headerCount(name) > 0;
}

int LmsPeer::Request::headerCount(const QByteArray &name) const
{
    int count = 0;
    for (const auto &pair : headers)
        count += pair.first.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return count;
}

QString LmsPeer::Request::formValue(const QString &name) const
{
    for (const auto &pair : form) {
        if (pair.first == name)
            return pair.second;
    }
    return QString();
}

LmsPeer::LmsPeer(Scheme scheme, QObject *parent) : QTcpServer(parent), m_scheme(scheme) {}

LmsPeer::~LmsPeer()
{
    stop();
}

bool LmsPeer::start(quint16 port)
{
    if (m_scheme == Scheme::Https && !m_certificates.isValid())
        return false;
    return listen(QHostAddress::LocalHost, port);
}

void LmsPeer::stop()
{
    close();
    m_buffers.clear();
    const QList<QTcpSocket *> sockets = findChildren<QTcpSocket *>(QString(), Qt::FindDirectChildrenOnly);
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

QString LmsPeer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(serverPort());
}

QString LmsPeer::url(const QString &path) const
{
    return (m_scheme == Scheme::Https ? QStringLiteral("https://") : QStringLiteral("http://")) + hostAndPort() + path;
}

void LmsPeer::reset()
{
    m_requests.clear();
    m_replies.clear();
}

QList<QPair<QString, QString>> LmsPeer::decodeForm(const QByteArray &body)
{
    QList<QPair<QString, QString>> form;
    if (body.isEmpty())
        return form;
    for (const QByteArray &pair : body.split('&')) {
        const int equals = pair.indexOf('=');
        form.append(
            {formPart(equals < 0 ? pair : pair.left(equals)), equals < 0 ? QString() : formPart(pair.mid(equals + 1))});
    }
    return form;
}

void LmsPeer::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = nullptr;
    if (m_scheme == Scheme::Https) {
        auto *ssl = new QSslSocket(this);
        if (!ssl->setSocketDescriptor(descriptor)) {
            delete ssl;
            return;
        }
        ssl->setLocalCertificate(QSslCertificate(readFile(m_certificates.certificateFile(m_kind))));
        ssl->setPrivateKey(QSslKey(readFile(m_certificates.keyFile(m_kind)), QSsl::Ec));
        ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        socket->deleteLater();
    });
}

void LmsPeer::readFrom(QTcpSocket *socket)
{
    m_buffers[socket] += socket->readAll();
    // Answering may close the socket and drop its buffer: look it up anew.
    while (m_buffers.contains(socket)) {
        QByteArray &buffer = m_buffers[socket];
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        const int mark = request.target.indexOf('?');
        request.path = mark < 0 ? request.target : request.target.left(mark);
        request.query = mark < 0 ? QByteArray() : request.target.mid(mark + 1);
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
        buffer.remove(0, end + 4 + length);
        if (request.header("Content-Type").startsWith("application/x-www-form-urlencoded"))
            request.form = decodeForm(request.body);
        handle(socket, request);
    }
}

void LmsPeer::handle(QTcpSocket *socket, const Request &request)
{
    m_requests.append(request);
    emit requestReceived(request);
    Reply reply;
    reply.status = 404;
    bool scripted = false;
    for (int i = 0; i < m_replies.size(); ++i) {
        const Reply &candidate = m_replies.at(i);
        if ((candidate.method.isEmpty() || candidate.method == request.method) &&
            (candidate.path.isEmpty() || candidate.path == request.path)) {
            reply = candidate;
            scripted = true;
            if (!candidate.keep)
                m_replies.removeAt(i);
            break;
        }
    }
    for (int i = 0; !scripted && i < m_responders.size(); ++i) {
        Reply answered;
        if (m_responders.at(i)(request, &answered)) {
            reply = answered;
            scripted = true;
        }
    }
    if (reply.stall)
        return;
    if (reply.close) {
        socket->abort();
        return;
    }
    if (reply.delayMs > 0) {
        const QPointer<QTcpSocket> guarded(socket);
        const QByteArray method = request.method;
        QTimer::singleShot(reply.delayMs, this, [guarded, method, reply] {
            if (guarded)
                answer(guarded, method, reply);
        });
        return;
    }
    answer(socket, request.method, reply);
}

void LmsPeer::answer(QTcpSocket *socket, const QByteArray &method, const Reply &reply)
{
    const QByteArray reason = reply.reason.isEmpty() ? usualReason(reply.status) : reply.reason;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason + "\r\n";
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
