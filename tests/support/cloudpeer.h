#pragma once

#include "testcertificates.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUuid>

class QSslSocket;

// The cloud REST service for tests: HTTPS on 127.0.0.1 (a free port), served
// by the thread that made it, so a client blocking in its own event loop on
// that thread is still answered. Its certificate comes from a CA made with
// the peer; clients trust it through caFile() (TALLOMIR_EXTRA_CA_FILE, then
// tallomir::applyExtraCaToQt()).
//
// Every request is recorded. One carrying "Authorization" is checked as the
// service does: "QSLA " + base64 user id + ":" + base64 HMAC-SHA1, keyed with
// the secret key set for that user, of "METHOD,Content-MD5,Content-Type,
// length-or-empty,Date", with Content-MD5 matching the body; a failed check
// gets 401 with an error body. Otherwise the first scripted reply that
// matches the request answers it (each is used once); without one the answer
// is 200 with "{}".
class CloudPeer : public QTcpServer
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query, as sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        bool checked = false;     // carried Authorization
        bool signatureOk = false; // and passed the check
        QByteArray stringToSign;  // as rebuilt from the request
        // The value of a header (name in any case); empty when absent.
        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
    };

    struct Reply
    {
        QByteArray method;       // matches every method when empty
        QByteArray pathContains; // matches every path when empty
        int status = 200;
        QByteArray body = "{}";
        QList<QPair<QByteArray, QByteArray>> headers; // added to the answer ("Location"...)
        int delayMs = 0;                              // answer this long after the request arrived
        bool hold = false;                            // answer only at releaseHeld()
        bool close = false;                           // close the connection without answering
        bool keep = false;                            // not used up: answers every matching request
    };

    explicit CloudPeer(QObject *parent = nullptr);
    ~CloudPeer() override;

    // Listens on 127.0.0.1 (port 0: a free one); false when the certificates
    // or the port failed. The certificates are made with the peer, so caFile()
    // is there before start().
    bool start(quint16 port = 0);
    // Closes the listener and every connection at once.
    void stop();
    // The certificate new connections present (Good at first).
    void setCertificate(TestCertificates::Kind kind) { m_kind = kind; }
    QString caFile() const { return m_certificates.caFile(); }
    // "127.0.0.1:<port>", as the VORN host settings take it.
    QString hostAndPort() const;
    // "https://127.0.0.1:<port>" + path.
    QString url(const QString &path) const;

    void setSecretKey(const QUuid &userId, const QUuid &secKey);
    void addReply(const Reply &reply);
    // Answers every held request.
    void releaseHeld();
    int heldCount() const { return m_held.size(); }

    const QList<Request> &requests() const { return m_requests; }
    // Forgets the recorded requests, the unused scripts and the held requests
    // (unanswered); the keys stay.
    void reset();

    // {"error":{"code":code,"desc":desc}}, as the service words its failures.
    static QByteArray errorBody(int code, const QString &desc);

signals:
    // After the request is recorded, before it is answered.
    void requestReceived(const CloudPeer::Request &request);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Held
    {
        QPointer<QSslSocket> socket;
        Reply reply;
        QByteArray method;
    };

    void readFrom(QSslSocket *socket);
    void handle(QSslSocket *socket, Request request);
    bool verify(Request &request) const;
    static void answer(QSslSocket *socket, const QByteArray &method, const Reply &reply);

    TestCertificates m_certificates;
    TestCertificates::Kind m_kind = TestCertificates::Kind::Good;
    QHash<QUuid, QUuid> m_keys;
    QList<Reply> m_replies;
    QList<Held> m_held;
    QList<Request> m_requests;
    QHash<QSslSocket *, QByteArray> m_buffers;
};
