#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <sys/types.h>

// The cloud test peer in a child process (tm_cloudpeer_server), driven from
// the test without an event loop: usable before, during and after runs of
// the program in this process. Commands are answered before they return.
class CloudPeerProcess
{
public:
    struct Request
    {
        QByteArray method;
        QString target;
        bool checked = false;
        bool signatureOk = false;
        int bodySize = 0;
        QByteArray bodyHead; // the first bytes of the body
        QJsonObject body;    // a small JSON object body
        QString clientTag;   // the Client-Tag header; empty when absent
    };

    CloudPeerProcess();
    ~CloudPeerProcess();
    CloudPeerProcess(const CloudPeerProcess &) = delete;
    CloudPeerProcess &operator=(const CloudPeerProcess &) = delete;

    // Starts the peer; false when it did not report its port in time.
    bool start();
    // Ends the peer (end of its input, then a kill if it lingers).
    void stop();

    quint16 port() const { return m_port; }
    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString caFile() const { return m_caFile; }

    bool addAccount(const QString &email, const QString &password, const QUuid &userId, const QUuid &secKey);
    bool addCourse(const QString &id, const QJsonObject &course);
    // The answers the latest question gets from now on; a new question starts
    // with none.
    bool setAnswers(const QJsonArray &answers);

    // Answers every request of the method whose path (without its query)
    // contains pathContains, before the service does.
    bool addReply(const QByteArray &method, const QByteArray &pathContains, int status, const QByteArray &body);

    // Every request so far, in order of arrival.
    QList<Request> requests() const;

private:
    bool command(const QJsonObject &command);
    QByteArray readLine(int timeoutMs);

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    QByteArray m_buffer;
    quint16 m_port = 0;
    QString m_caFile;
    QString m_logFile;
    QString m_logDir;
};
