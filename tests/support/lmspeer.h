#pragma once

#include "peerserver.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// An LMS (or the registration service) for tests: HTTP or HTTPS on
// 127.0.0.1 (a free port), served by the thread that made it, so a client
// waiting in its own event loop on that thread is still answered. Over HTTPS
// its certificate comes from a CA made with the peer; clients trust it
// through caFile() (TALLOMIR_EXTRA_CA_FILE, then tallomir::applyExtraCaToQt()).
//
// Replies are scripted per path; the first unused script whose method and
// path match answers (each is used once unless kept); without one the answer
// is 404 "Not Found". Every request is recorded, a form body decoded.
// Connector tests add the paths of their LMS, either as scripts or as a
// responder (an LMS's plug-in that checks what it is sent), which answers
// what no script matched.
class LmsPeer : public PeerServer
{
    Q_OBJECT
public:
    enum class Scheme { Http, Https };

    struct Request : PeerServer::Request
    {
        QByteArray path;  // without the query
        QByteArray query; // as sent, without "?"
        // The form body (application/x-www-form-urlencoded) decoded, in order.
        QList<QPair<QString, QString>> form;
        QString formValue(const QString &name) const;
    };

    struct Reply
    {
        QByteArray method; // every method when empty
        QByteArray path;   // the exact path (no query); every path when empty
        int status = 200;
        QByteArray reason; // the status's usual phrase when empty
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        int delayMs = 0;    // answer this long after the request arrived
        bool stall = false; // never answer
        bool close = false; // close the connection without answering
        bool keep = false;  // answers every matching request
        // The head, then a body that never ends (PeerServer::stream).
        bool endless = false;
        int chunkEveryMs = 0;
    };

    explicit LmsPeer(Scheme scheme = Scheme::Https, QObject *parent = nullptr);
    ~LmsPeer() override;

    Scheme scheme() const { return m_scheme; }

    void addReply(const Reply &reply) { m_replies.append(reply); }
    // Returns true and fills the reply for the requests it serves.
    using Responder = std::function<bool(const Request &request, Reply *reply)>;
    void addResponder(Responder responder) { m_responders.append(std::move(responder)); }
    // The next request of the method and path (each: every one when empty)
    // gets the answer the scripts or responders give, changed by change
    // (once): a body of the test's choosing in place of the LMS's own, or
    // the LMS's own body cut short.
    using AnswerChange = std::function<void(Reply *reply)>;
    void changeNextAnswer(const QByteArray &method, const QByteArray &path, AnswerChange change);
    const QList<Request> &requests() const { return m_requests; }
    // Forgets the recorded requests, the unused scripts and changes (not the
    // responders).
    void reset();

    static QList<QPair<QString, QString>> decodeForm(const QByteArray &body);

signals:
    void requestReceived(const LmsPeer::Request &request);

protected:
    void handle(QTcpSocket *socket, const PeerServer::Request &received) override;

private:
    static void send(QTcpSocket *socket, const QByteArray &method, const Reply &reply);

    Scheme m_scheme;
    QList<Reply> m_replies;
    QList<Responder> m_responders;
    struct Change
    {
        QByteArray method;
        QByteArray path;
        AnswerChange change;
    };
    QList<Change> m_changes;
    QList<Request> m_requests;
};
