#pragma once

#include "driver/votesourcetypes.h"
#include "services/cloud/channelcut.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <memory>
#include <mutex>

class AsynchHttpRequest;
class Attachment;
class Credentials;
class EmptyCallback;
class IProtocolVornClicker;
class QThread;
class VornQuestion;

// Class sessions and questions on the cloud service. Every request blocks
// until its reply or time-out (deletes 6 s, the others 10 s), except the
// attachment upload, and reports failures only in err; the two leading texts
// are not used. A question operation on a question without id sends nothing
// and leaves err alone.
//
// The answers fetch runs on a poll's fetch thread over a vote channel made
// on that thread; the owner's lock keeps the calls one at a time.
class Session : public QObject
{
    Q_OBJECT
public:
    Session(IProtocolVornClicker *protocol, QObject *parent);
    ~Session() override;

    QUuid getSessionId() const { return m_sessionId; }
    void setSessionId(const QUuid &value) { m_sessionId = value; }

    // A new class session of the course under a fresh id; the reply's "id"
    // becomes the session id (none: the earlier one stays).
    QString setupNewSession(const QString &, const QString &, Credentials *credentials, QUuid courseId,
                            const QUuid &sessionUuid, ErrResp &err);
    QString endSession(const QString &, const QString &, Credentials *credentials, QUuid, ErrResp &err);
    QString deleteSession(const QString &, const QString &, Credentials *credentials, QUuid, const QUuid &sessionUuid,
                          ErrResp &err);
    QString createQuestion(const QString &, const QString &, Credentials *credentials, VornQuestion *question,
                           EmptyCallback *callback, ErrResp &err);
    QString endQuestion(const QString &, const QString &, Credentials *credentials, VornQuestion *question,
                        EmptyCallback *callback, ErrResp &err);
    QString deleteQuestion(const QString &, const QString &, Credentials *credentials, VornQuestion *question,
                           EmptyCallback *callback, ErrResp &err);
    // Returns at once; nobody waits for the reply.
    QString uploadAttachment(const QString &, const QString &, Credentials *credentials, VornQuestion *question,
                             Attachment *attachment, EmptyCallback *callback, ErrResp &err);
    // On the thread that made the vote channel.
    QString getQuestionResults(const QString &, const QString &, Credentials *credentials, VornQuestion *question,
                               EmptyCallback *callback, ErrResp &err);
    // A null storedSessionId sends the current session id, another the
    // question's own.
    QString updateQuestion(const QString &, const QString &, Credentials *credentials, QUuid storedSessionId,
                           VornQuestion *question, EmptyCallback *callback, ErrResp &err);

    // A new vote channel on the calling thread (a poll's fetch thread); one
    // left by an earlier fetch thread goes first.
    bool createVoteHttpRequest(const QString &, const QString &, Credentials *, VornQuestion *, EmptyCallback *,
                               ErrResp &);
    // Deletes the vote channel; called on its thread when the fetch loop ends.
    void releaseVoteHttpRequest();
    // Any thread: cuts the vote channel's wait (see AsynchHttpRequest::cut);
    // nothing without a channel.
    void cutVoteFetch(ChannelCut scope);
    AsynchHttpRequest *voteChannel() const { return m_voteAsynchHttpReq; }
    // The channel of every request but the answers fetch.
    AsynchHttpRequest *requestChannel() const { return m_channel.get(); }

private:
    QString send(AsynchHttpRequest *channel, int method, const QString &url, Credentials *credentials, QJsonObject body,
                 ErrResp &err, unsigned timeoutMs = 10000);
    static void readServiceError(const QJsonObject &reply, ErrResp &err);

    QUuid m_sessionId;
    std::unique_ptr<AsynchHttpRequest> m_channel;
    // Set and cleared on the fetch thread under m_voteLock, which a cut from
    // another thread takes.
    std::mutex m_voteLock;
    AsynchHttpRequest *m_voteAsynchHttpReq = nullptr;
    QPointer<QThread> m_voteThread;
    IProtocolVornClicker *m_protocol;
};
