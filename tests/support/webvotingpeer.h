#pragma once

#include "testcertificates.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct soap;
struct Namespace;

// A web-voting SOAP service for tests: the generated gSOAP server, in this
// process, on 127.0.0.1 (a free port) over TLS, one thread per connection.
// Its certificate (for localhost and 127.0.0.1) is signed by a CA made when
// the peer is made; a client trusts it through caFile() (set
// TALLOMIR_EXTRA_CA_FILE to it before building the client).
//
// Every request is checked for the service account's Basic credentials (or,
// with setExpectAuthorization(false), for their absence): a mismatch gets
// HTTP 401. Each operation answers its scripted reply; misbehaviours are
// switched on for all requests until switched off.
class WebVotingPeer
{
public:
    enum class Misbehaviour {
        None,
        Fault,             // a SOAP fault with faultText()
        NoResult,          // the response element without its result child
        EmptyResult,       // the result child present and empty
        Trickle,           // the scripted answer, one byte a second (until stop())
        Stall,             // no answer at all until stop() (the client gives up first)
        StallAfterHeaders, // the answer's HTTP headers, then nothing until stop()
    };
    enum class Certificate {
        Good,      // localhost and 127.0.0.1, signed by caFile()'s CA
        WrongHost, // for another host name, signed by the same CA
        Untrusted, // for localhost, self-signed
    };

    struct Request
    {
        QString operation;          // "PingWS", "StartSessionMAC"...
        QList<QByteArray> children; // texts of the request's children, in wire order
        QList<QByteArray> decoded;  // the same, base64-decoded
        QByteArray soapAction;
        QString namespaceUri;     // of the operation's element
        QByteArray authorization; // the Authorization header's value; empty when absent
        QByteArray raw;           // the whole request, HTTP headers included
    };

    WebVotingPeer();
    ~WebVotingPeer();
    WebVotingPeer(const WebVotingPeer &) = delete;
    WebVotingPeer &operator=(const WebVotingPeer &) = delete;

    // False when the certificates could not be made (isValid()) or the port
    // not bound. Port 0 takes a free one; start(port()) after stop() binds
    // the same port again (a service that comes back).
    bool start(quint16 port = 0);
    // Closes the listener (the port then refuses) and joins every thread.
    void stop();
    bool isValid() const { return m_valid; }

    quint16 port() const { return m_port; }
    QString endpointUrl() const; // https://127.0.0.1:<port>/webservice/webvoting.asmx
    QString namespaceUri() const { return QStringLiteral("http://webvoting.test.invalid/"); }
    QString serviceUser() const { return QStringLiteral("vellumet"); }
    QString servicePassword() const { return QStringLiteral("#0a1b2c3d4e5f@"); }
    QString caFile() const;
    static QString faultText() { return QStringLiteral("scripted fault"); }

    // The operation answers base64 of text (default: the empty text).
    void setReply(const QString &operation, const QByteArray &text);
    // The operation answers this result text as it is (broken base64...).
    void setRawReply(const QString &operation, const QByteArray &result);
    // The operation's next requests answer base64 of these texts in turn,
    // ahead of its reply; then its reply again.
    void queueReplies(const QString &operation, const QList<QByteArray> &texts);
    // For all requests; forgets the operations' own misbehaviours.
    void setMisbehaviour(Misbehaviour misbehaviour);
    // Requests of this operation misbehave so instead (None: as scripted).
    void setMisbehaviour(const QString &operation, Misbehaviour misbehaviour);
    // Each request waits this long before it is answered (3000: a stall
    // past the client's 2 s receive time-out).
    void setDelay(int milliseconds);
    // Requests of this operation wait this long instead.
    void setDelay(const QString &operation, int milliseconds);
    void setExpectAuthorization(bool expected);
    // From the next connection on: instead of its TLS handshake, a handshake
    // record that never ends, 20 bytes a second until stop() or the client
    // goes. No request arrives then; connections() counts them.
    void setHandshakeTrickle(bool trickle);
    // From the next connection on: the handshake, then the request is never
    // read, until stop() or the client goes.
    void setNeverRead(bool neverRead);
    // Connections accepted since the start or the last clearRequests().
    int connections() const { return m_accepted.load(); }
    // Takes effect at the next start().
    void setCertificate(Certificate certificate);

    QList<Request> requests() const;
    // Forgets the requests and a seen overlap.
    void clearRequests();
    // True once two requests were being answered at the same time.
    bool sawOverlap() const { return m_overlap.load(); }

    // Pauses; false when stop() came first (internal).
    bool waitUnlessStopping(std::chrono::milliseconds pause);
    // For the generated service's operations (internal).
    int serve(struct soap *context, const char *operation, const std::vector<const std::string *> &children,
              std::string *&result);

private:
    struct Reply
    {
        QByteArray text;
        bool raw = false;
    };

    QString keyFile(Certificate certificate) const;
    void acceptLoop();
    void serveConnection(struct soap *connection);

    TestCertificates m_certificates;
    bool m_valid = false;
    quint16 m_port = 0;
    Certificate m_certificate = Certificate::Good;

    mutable std::mutex m_mutex; // std::mutex: ThreadSanitizer sees it, not QMutex inside Qt
    QHash<QString, Reply> m_replies;
    QHash<QString, QList<Reply>> m_queuedReplies;
    QList<Request> m_requests;
    Misbehaviour m_misbehaviour = Misbehaviour::None;
    QHash<QString, Misbehaviour> m_operationMisbehaviours;
    int m_delayMs = 0;
    QHash<QString, int> m_operationDelays;
    bool m_expectAuthorization = true;
    std::atomic<bool> m_handshakeTrickle{false};
    std::atomic<bool> m_neverRead{false};
    std::atomic<int> m_accepted{0};

    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_active{0};
    std::atomic<bool> m_overlap{false};
    std::mutex m_stopMutex;
    std::condition_variable m_stopped;

    std::string m_uri;
    std::vector<struct Namespace> m_namespaces;
    struct soap *m_listener = nullptr;
    std::thread m_acceptThread;
    std::mutex m_threadsMutex;
    std::vector<std::thread> m_connections;
};
