#include "lmspeer.h"

#include <QTcpSocket>
#include <QUrl>

namespace {

QString formPart(QByteArray part)
{
    part.replace('+', ' ');
    return QUrl::fromPercentEncoding(part);
}

} // namespace

QString LmsPeer::Request::formValue(const QString &name) const
{
    for (const auto &pair : form) {
        if (pair.first == name)
            return pair.second;
    }
    return QString();
}

LmsPeer::LmsPeer(Scheme scheme, QObject *parent) : PeerServer(scheme == Scheme::Https, parent), m_scheme(scheme) {}

LmsPeer::~LmsPeer()
{
    stop();
}

void LmsPeer::reset()
{
    m_requests.clear();
    m_replies.clear();
    m_changes.clear();
}

void LmsPeer::changeNextAnswer(const QByteArray &method, const QByteArray &path, AnswerChange change)
{
    m_changes.append({method, path, std::move(change)});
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

void LmsPeer::handle(QTcpSocket *socket, const PeerServer::Request &received)
{
    Request request;
    static_cast<PeerServer::Request &>(request) = received;
    const int mark = request.target.indexOf('?');
    request.path = mark < 0 ? request.target : request.target.left(mark);
    request.query = mark < 0 ? QByteArray() : request.target.mid(mark + 1);
    if (request.header("Content-Type").startsWith("application/x-www-form-urlencoded"))
        request.form = decodeForm(request.body);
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
    for (int i = 0; i < m_changes.size(); ++i) {
        const Change &candidate = m_changes.at(i);
        if ((candidate.method.isEmpty() || candidate.method == request.method) &&
            (candidate.path.isEmpty() || candidate.path == request.path)) {
            const AnswerChange change = candidate.change;
            m_changes.removeAt(i);
            change(&reply);
            break;
        }
    }
    if (reply.stall)
        return;
    if (reply.endless) {
        stream(socket, reply.status, "application/json", reply.chunkEveryMs);
        return;
    }
    if (reply.close) {
        socket->abort();
        return;
    }
    if (reply.delayMs > 0) {
        const QByteArray method = request.method;
        later(socket, reply.delayMs, [method, reply](QTcpSocket *s) { send(s, method, reply); });
        return;
    }
    send(socket, request.method, reply);
}

void LmsPeer::send(QTcpSocket *socket, const QByteArray &method, const Reply &reply)
{
    answer(socket, method, reply.status, reply.reason.isEmpty() ? usualReason(reply.status) : reply.reason,
           QByteArray(), reply.headers, reply.body);
}
