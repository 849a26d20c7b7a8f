#pragma once

#include "testcertificates.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

// The server part of the HTTP test peers: a listener on 127.0.0.1 (port 0:
// a free one), served by the thread that made it, over TLS with a
// certificate from a CA made with the server (clients trust caFile()) or
// over plain HTTP. It reads HTTP/1.1 requests off each connection and hands
// each whole one to the peer; answers close the connection.
class PeerServer : public QTcpServer
{
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query, as sent
        Headers headers;
        QByteArray body;
        // The value of a header (name in any case); empty when absent.
        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
        int headerCount(const QByteArray &name) const;
    };

    ~PeerServer() override;

    // False when the certificates (over TLS) or the port failed.
    bool start(quint16 port = 0);
    // Closes the listener and every connection at once.
    void stop();
    // The certificate new TLS connections present (Good at first).
    void setCertificate(TestCertificates::Kind kind) { m_kind = kind; }
    QString caFile() const { return m_certificates.caFile(); }
    // "127.0.0.1:<port>".
    QString hostAndPort() const;
    // "http(s)://127.0.0.1:<port>" + path.
    QString url(const QString &path = QString()) const;

    // The status's usual reason phrase; "Status" for one without.
    static QByteArray usualReason(int status);

    // Replies that never end (stream()): the body bytes written so far, the
    // streams whose client closed the connection, and an end to every stream
    // still running (the peer closes them).
    qint64 streamedBytes() const { return m_streamedBytes; }
    int streamsClosedByClient() const { return m_streamsClosedByClient; }
    void endStreams();

protected:
    explicit PeerServer(bool tls, QObject *parent = nullptr);

    // One whole request off the socket; the peer answers, later or never.
    virtual void handle(QTcpSocket *socket, const Request &request) = 0;
    // Writes the answer (no body for HEAD) and closes the connection. A
    // non-empty contentType goes before Content-Length, headers after
    // "Connection: close".
    static void answer(QTcpSocket *socket, const QByteArray &method, int status, const QByteArray &reason,
                       const QByteArray &contentType, const Headers &headers, const QByteArray &body);
    // Runs write after delayMs unless the connection is gone by then.
    void later(QTcpSocket *socket, int delayMs, std::function<void(QTcpSocket *)> write);
    // Writes the head of an answer without a length ("Connection: close"),
    // then a body that never ends: with chunkEveryMs 0 as fast as the client
    // takes it (never more than a few chunks waiting on the socket), else 16
    // bytes every chunkEveryMs.
    void stream(QTcpSocket *socket, int status, const QByteArray &contentType, int chunkEveryMs);

private:
    void incomingConnection(qintptr descriptor) override;
    void readFrom(QTcpSocket *socket);

    bool m_tls;
    TestCertificates m_certificates;
    TestCertificates::Kind m_kind = TestCertificates::Kind::Good;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    qint64 m_streamedBytes = 0;
    int m_streamsClosedByClient = 0;
    // Sockets whose handler runs (nesting depth), and those of them the
    // client or stop() closed meanwhile: deleted once their handler is done.
    QHash<QTcpSocket *, int> m_handling;
    QSet<QTcpSocket *> m_dropped;
};
