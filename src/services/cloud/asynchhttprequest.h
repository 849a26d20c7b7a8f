#pragma once

#include "driver/asyncreplychannel.h"
#include "driver/votesourcetypes.h"
#include "services/cloud/channelcut.h"
#include "services/replylimits.h"

#include <QByteArray>
#include <QEventLoop>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>

class Callback;
class Credentials;
class IDelayAnimation;
class IProtocolVornClicker;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class Type;

// The HTTP channel of the cloud client. One request at a time over the
// channel's own network access manager; a blocking send waits for its reply
// in a private event loop (the thread's events keep running) until the reply
// or the time-out. Requests of a signed-in account are signed with its secret
// key; registration requests never are. Every send fills the caller's
// error, errorCode and errorText; the application codes stay the caller's.
//
// A channel belongs to the thread that made it. A send started while the
// channel waits (from an event handled during the wait) fails at once with
// 702 and sends nothing; the wait goes on. An asynchronous send ends in
// on_courseRosterReceived, unless its URL holds "/question/" or
// "/attachment/" (those are fire-and-forget).
class AsynchHttpRequest : public AsyncReplyChannel
{
    Q_OBJECT
public:
    enum Method { Get = 0, Post = 1, Put = 2, Delete = 3, Head = 4 };

    static constexpr unsigned kDefaultTimeoutMs = 10000;
    static constexpr unsigned kSessionDeleteTimeoutMs = 6000;
    static constexpr int kTimeoutCode = 701;
    static constexpr int kReenteredCode = 702;
    static QString timeoutText();
    static QString reenteredText();
    static QString defaultContentType();

    // Null protocol: no Client-Tag header.
    AsynchHttpRequest(IProtocolVornClicker *protocol, QObject *parent);
    ~AsynchHttpRequest() override;

    // The cloud operations. object is the JSON body (an empty object for
    // none); raw, when given, is sent instead of it (not by POST). Without
    // credentials, or without both keys, the request goes unsigned and always
    // blocks. Returns the reply body, also the error body of a failed reply.
    QString httpGetRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object, Callback *callback,
                           Type *type, IDelayAnimation *delay, bool flag, ErrResp &err, bool asynch = false,
                           const QByteArray *raw = nullptr);
    QString httpPostRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object, Callback *callback,
                            Type *type, IDelayAnimation *delay, bool flag, ErrResp &err, bool asynch = false,
                            const QByteArray *raw = nullptr);
    QString httpPutRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object, Callback *callback,
                           Type *type, IDelayAnimation *delay, bool flag, ErrResp &err, bool asynch = false,
                           const QByteArray *raw = nullptr);
    QString httpDeleteRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object,
                              Callback *callback, Type *type, IDelayAnimation *delay, bool flag, ErrResp &err,
                              bool asynch, const QByteArray *raw, unsigned timeoutMs);
    // Sends with the method last set.
    QString sendRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object, Callback *callback,
                        Type *type, IDelayAnimation *delay, bool flag, ErrResp &err, bool asynch, const QByteArray *raw,
                        unsigned timeoutMs);

    // The instructor-registration service: never signed, no Client-Tag.
    QString getForInstructorRegistration(QNetworkRequest request, Credentials *credentials, QJsonObject *object,
                                         Callback *callback, Type *type, IDelayAnimation *delay, bool flag,
                                         ErrResp &err, bool asynch = false, const QByteArray *raw = nullptr);
    QString putForInstructorRegistration(QNetworkRequest request, Credentials *credentials, QJsonObject *object,
                                         Callback *callback, Type *type, IDelayAnimation *delay, bool flag,
                                         ErrResp &err, bool asynch = false, const QByteArray *raw = nullptr);
    QString postForInstructorRegistration(QNetworkRequest request, Credentials *credentials, QJsonObject *object,
                                          Callback *callback, Type *type, IDelayAnimation *delay, bool flag,
                                          ErrResp &err, bool asynch = false, const QByteArray *raw = nullptr);

    // An unsigned HEAD; a failed probe reports the stack's error, so a text
    // with "server replied" means the server is reachable.
    QString httpHeadRequest(QNetworkRequest request, ErrResp &err, bool wait = true);

    // Every wait is its time-out times this factor (tests lower it; 1 in the
    // program).
    static void setTimeoutScale(double factor);
    static double timeoutScale();
    // What a wait of the application's thread on the cloud (named by road)
    // may last: the scaled time-out, cut at the waiting action's bound.
    static int boundedWaitMs(unsigned timeoutMs, const char *road);
    // The size and whole-time limits of every reply, waited for or not
    // (tallomir::kCloudReplyLimits; tests lower them). Past them a request
    // fails as a cancelled one.
    static void setReplyLimits(const tallomir::ReplyLimits &limits);
    static tallomir::ReplyLimits replyLimits();
    // The time-out (before scaling) of the last wait begun.
    unsigned lastTimeoutMs() const { return m_lastTimeoutMs; }

    // From any thread: the wait running now ends at once as a failed request
    // (no reply), in the channel's own thread. For good: every later send
    // fails at once too and sends nothing.
    void cut(ChannelCut scope);

private slots:
    void RequestFinished(QNetworkReply *reply);
    void asynchTimeouted();

private:
    enum class Signing { Signed, Unsigned, Registration };

    QString send(Signing signing, QNetworkRequest request, const Credentials *credentials, const QJsonObject *object,
                 bool asynch, const QByteArray *raw, unsigned timeoutMs, ErrResp &err);
    QNetworkReply *dispatch(const QNetworkRequest &request, const QByteArray &body);
    void wait(unsigned timeoutMs);
    bool refuseWhileWaiting(ErrResp &err);
    bool refuseWhenCut(ErrResp &err);
    void endWaitCut(unsigned wait);
    // The running wait ends now as a time-out; its reply is dropped.
    void failWait(const QString &why);
    void setClientTag(QNetworkRequest &request);
    QByteArray methodWord() const;
    void emitRequestFinishedSignal(const QString &url, const QString &body, const ErrResp &state);
    static void copyState(const ErrResp &from, ErrResp &to);

    QNetworkAccessManager *m_manager;
    QEventLoop *m_loop;
    QTimer *m_timer;
    QNetworkReply *m_reply = nullptr; // the reply the running wait belongs to
    QSet<QNetworkReply *> m_asynchReplies;
    int m_method = Get;
    bool m_asynch = false;
    bool m_waiting = false;
    bool m_done = false;
    unsigned m_lastTimeoutMs = 0;
    // The number of the wait running or last run, and the cut for good; both
    // also read by the cutting thread.
    std::atomic<unsigned> m_waitNumber{0};
    std::atomic<bool> m_cutForGood{false};
    bool m_cutLogged = false;
    QString m_resp;
    ErrResp m_errResp;
    IProtocolVornClicker *m_protocol;
};
