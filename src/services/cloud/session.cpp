#include "services/cloud/session.h"

#include "core/offsetfromutc.h"
#include "core/tmq7logging.h"
#include "driver/vornquestion.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/credentials.h"
#include "services/cloud/jsonkeys.h"
#include "services/cloud/logredaction.h"
#include "services/cloud/serverpath.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QThread>
#include <QUrl>

namespace {

const QString kSessionRoot = QStringLiteral("/session/");
const QString kCreateSessionPath = kSessionRoot + QStringLiteral("course/create/");
const QString kEndSessionPath = kSessionRoot + QStringLiteral("end/");
const QString kDeleteSessionPath = kSessionRoot + QStringLiteral("delete/");
const QString kQuestionRoot = QStringLiteral("/question/");
const QString kUpdateQuestionPath = kQuestionRoot + QStringLiteral("update/");
const QString kEndQuestionPath = kQuestionRoot + QStringLiteral("end/");
const QString kDeleteQuestionPath = kQuestionRoot + QStringLiteral("delete/");
const QString kAttachmentPath = QStringLiteral("/attachment/");
constexpr unsigned kTimeoutMs = AsynchHttpRequest::kDefaultTimeoutMs;
constexpr unsigned kDeleteTimeoutMs = AsynchHttpRequest::kSessionDeleteTimeoutMs;

QString sessionUuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

QJsonObject sessionReplyObject(const QString &reply)
{
    return QJsonDocument::fromJson(reply.toUtf8()).object();
}

bool isPresent(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

} // namespace

Session::Session(IProtocolVornClicker *protocol, QObject *parent)
    : QObject(parent), m_channel(std::make_unique<AsynchHttpRequest>(protocol, nullptr)), m_protocol(protocol)
{}

Session::~Session()
{
    if (!m_voteAsynchHttpReq)
        return;
    // A channel of a fetch thread that has ended runs nothing any more; one
    // of a running thread goes with that thread's events.
    if (!m_voteThread || m_voteThread == QThread::currentThread() || m_voteThread->isFinished())
        delete m_voteAsynchHttpReq;
    else
        m_voteAsynchHttpReq->deleteLater();
}

QString Session::send(AsynchHttpRequest *channel, int method, const QString &url, Credentials *credentials,
                      QJsonObject body, ErrResp &err, unsigned timeoutMs)
{
    const QNetworkRequest request{QUrl(url)};
    Type type(nullptr);
    QString reply;
    switch (method) {
    case AsynchHttpRequest::Get:
        reply = channel->httpGetRequest(request, credentials, &body, nullptr, &type, nullptr, false, err);
        break;
    case AsynchHttpRequest::Put:
        reply = channel->httpPutRequest(request, credentials, &body, nullptr, &type, nullptr, false, err);
        break;
    case AsynchHttpRequest::Post:
        reply = channel->httpPostRequest(request, credentials, &body, nullptr, &type, nullptr, false, err);
        break;
    default:
        reply = channel->httpDeleteRequest(request, credentials, &body, nullptr, &type, nullptr, false, err, false,
                                           nullptr, timeoutMs);
        break;
    }
    TMQ7_DEBUG() << "Session:" << url << "body:" << tallomir::redactedBody(body) << "error" << err.errorCode
                 << err.errorText << "reply:" << tallomir::redactedBody(reply.toUtf8());
    return reply;
}

void Session::readServiceError(const QJsonObject &reply, ErrResp &err)
{
    const QJsonValue error = reply.value(QStringLiteral("error"));
    if (!isPresent(error))
        return;
    const QJsonObject object = error.toObject();
    const QJsonValue code = object.value(QStringLiteral("code"));
    if (isPresent(code))
        err.appErrorCode = code.toInt(0);
    const QJsonValue desc = object.value(QStringLiteral("desc"));
    if (isPresent(desc))
        err.appErrorDescription = desc.toString();
}

QString Session::setupNewSession(const QString &, const QString &, Credentials *credentials, QUuid courseId,
                                 const QUuid &sessionUuid, ErrResp &err)
{
    if (sessionUuid.isNull())
        TMQ7_DEBUG() << "Session::setupNewSession without a session UUID";
    const QString offset =
        QString::fromLatin1(QUrl::toPercentEncoding(OffsetFromUtc::getHourMinuteStringOfOffsetFromUtc()));
    const QString url = ServerPath::getRestBaseV2() + kCreateSessionPath + sessionUuidText(QUuid::createUuid()) +
                        QStringLiteral("?courseId=") + sessionUuidText(courseId) + QStringLiteral("&utcOffset=") +
                        offset;
    const QString reply = send(m_channel.get(), AsynchHttpRequest::Get, url, credentials, QJsonObject(), err);
    const QJsonObject object = sessionReplyObject(reply);
    const QJsonValue id = object.value(QStringLiteral("id"));
    if (isPresent(id))
        m_sessionId = QUuid(id.toString());
    readServiceError(object, err);
    return reply;
}

QString Session::endSession(const QString &, const QString &, Credentials *credentials, QUuid, ErrResp &err)
{
    if (m_sessionId.isNull())
        return QString();
    const QString id = sessionUuidText(m_sessionId);
    return send(m_channel.get(), AsynchHttpRequest::Put, ServerPath::getRestBaseV1() + kEndSessionPath + id,
                credentials, QJsonObject{{QStringLiteral("id"), id}}, err);
}

QString Session::deleteSession(const QString &, const QString &, Credentials *credentials, QUuid,
                               const QUuid &sessionUuid, ErrResp &err)
{
    if (sessionUuid.isNull())
        return QString();
    return send(m_channel.get(), AsynchHttpRequest::Delete,
                ServerPath::getRestBaseV1() + kDeleteSessionPath + sessionUuidText(sessionUuid), credentials,
                QJsonObject(), err, kDeleteTimeoutMs);
}

QString Session::createQuestion(const QString &, const QString &, Credentials *credentials, VornQuestion *question,
                                EmptyCallback *, ErrResp &err)
{
    if (question->getId().isNull())
        return QString();
    const int type = question->getQuestionType();
    QJsonObject body{{QStringLiteral("anonymous"), question->isAnonymous()},
                     {QStringLiteral("answerScoring"), QJsonArray()},
                     {QStringLiteral("attachments"), QJsonArray()},
                     {QStringLiteral("correctAnswerData"), QJsonArray()},
                     {QStringLiteral("correctAnswerOther"), false},
                     {QStringLiteral("dateAdded"), double(QDateTime::currentMSecsSinceEpoch())},
                     {JsonKeys::questionType, type},
                     {JsonKeys::sessionId, sessionUuidText(m_sessionId)}};
    if (type == 2 || type == 3) {
        body.insert(QStringLiteral("answerLengthLimit"), type == 3 ? 16 : 8);
        body.insert(QStringLiteral("answerSignificant"), question->getAnswerSignificant());
    }
    return send(m_channel.get(), AsynchHttpRequest::Put,
                ServerPath::getRestBaseV7() + kQuestionRoot + sessionUuidText(question->getId()), credentials, body,
                err);
}

QString Session::endQuestion(const QString &, const QString &, Credentials *credentials, VornQuestion *question,
                             EmptyCallback *, ErrResp &err)
{
    if (question->getId().isNull())
        return QString();
    const QString id = sessionUuidText(question->getId());
    QString url = ServerPath::getRestBaseV7() + kEndQuestionPath + id;
    if (question->isAnonymous())
        url += QStringLiteral("?scrubDelay=%1").arg(question->getScrubDelay());
    return send(m_channel.get(), AsynchHttpRequest::Put, url, credentials, QJsonObject{{QStringLiteral("id"), id}},
                err);
}

QString Session::deleteQuestion(const QString &, const QString &, Credentials *credentials, VornQuestion *question,
                                EmptyCallback *, ErrResp &err)
{
    if (question->getId().isNull())
        return QString();
    const QString reply = send(m_channel.get(), AsynchHttpRequest::Delete,
                               ServerPath::getRestBaseV7() + kDeleteQuestionPath + sessionUuidText(question->getId()),
                               credentials, QJsonObject(), err, kDeleteTimeoutMs);
    readServiceError(sessionReplyObject(reply), err);
    return reply;
}

QString Session::uploadAttachment(const QString &, const QString &, Credentials *credentials, VornQuestion *question,
                                  Attachment *attachment, EmptyCallback *, ErrResp &err)
{
    if (question->getId().isNull())
        return QString();
    QNetworkRequest request(QUrl(ServerPath::getRestBaseV1() + kAttachmentPath + sessionUuidText(QUuid::createUuid()) +
                                 QStringLiteral("?questionId=") + sessionUuidText(question->getId())));
    request.setRawHeader("Content-Type", "image/jpeg");
    const QByteArray content = attachment->getContent();
    QJsonObject none;
    Type type(nullptr);
    const QString reply =
        m_channel->httpPutRequest(request, credentials, &none, nullptr, &type, nullptr, false, err, true, &content);
    TMQ7_DEBUG() << "Session: attachment of" << content.size() << "bytes to" << request.url().toString();
    return reply;
}

QString Session::getQuestionResults(const QString &, const QString &, Credentials *credentials, VornQuestion *question,
                                    EmptyCallback *, ErrResp &err)
{
    if (question->getId().isNull())
        return QString();
    if (!m_voteAsynchHttpReq || m_voteAsynchHttpReq->thread() != QThread::currentThread()) {
        qCWarning(tmq7Category) << "Session: answers fetched without a vote channel of this thread";
        return QString();
    }
    return send(m_voteAsynchHttpReq, AsynchHttpRequest::Get,
                ServerPath::getRestBaseV1() + kQuestionRoot + QStringLiteral("answer?questionId=") +
                    sessionUuidText(question->getId()),
                credentials, QJsonObject(), err);
}

QString Session::updateQuestion(const QString &, const QString &, Credentials *credentials, QUuid storedSessionId,
                                VornQuestion *question, EmptyCallback *, ErrResp &err)
{
    if (question->getId().isNull())
        return QString();
    QJsonArray correct;
    for (const QString &answer : question->getCorrectAnswers())
        correct.append(answer);
    const QUuid sessionId = storedSessionId.isNull() ? m_sessionId : question->getSessionId();
    QJsonObject body{{QStringLiteral("answerScoring"), QJsonArray()},
                     {QStringLiteral("correctAnswerData"), correct},
                     {QStringLiteral("correctAnswerOther"), question->getCorrectAnswerOther()},
                     {QStringLiteral("questionNumber"), question->getQuestionNumber()},
                     {JsonKeys::questionType, question->getQuestionType()},
                     {JsonKeys::sessionId, sessionUuidText(sessionId)}};
    return send(m_channel.get(), AsynchHttpRequest::Post,
                ServerPath::getRestBaseV7() + kUpdateQuestionPath + sessionUuidText(question->getId()), credentials,
                body, err);
}

bool Session::createVoteHttpRequest(const QString &, const QString &, Credentials *, VornQuestion *, EmptyCallback *,
                                    ErrResp &)
{
    auto *channel = new AsynchHttpRequest(m_protocol, nullptr);
    AsynchHttpRequest *earlier;
    QPointer<QThread> earlierThread;
    {
        std::lock_guard<std::mutex> lock(m_voteLock);
        earlier = m_voteAsynchHttpReq;
        earlierThread = m_voteThread;
        m_voteAsynchHttpReq = channel;
        m_voteThread = QThread::currentThread();
    }
    if (earlier) {
        if (earlierThread && earlierThread != QThread::currentThread() && !earlierThread->isFinished()) {
            // Its thread still runs and will handle the deletion.
            earlier->deleteLater();
        } else {
            delete earlier;
        }
    }
    return true;
}

void Session::releaseVoteHttpRequest()
{
    AsynchHttpRequest *channel;
    {
        std::lock_guard<std::mutex> lock(m_voteLock);
        if (!m_voteAsynchHttpReq)
            return;
        if (m_voteThread != QThread::currentThread()) {
            qCWarning(tmq7Category) << "Session: the vote channel is released only on its own thread";
            return;
        }
        channel = m_voteAsynchHttpReq;
        m_voteAsynchHttpReq = nullptr;
        m_voteThread.clear();
    }
    delete channel;
}

void Session::cutVoteFetch(ChannelCut scope)
{
    std::lock_guard<std::mutex> lock(m_voteLock);
    if (m_voteAsynchHttpReq)
        m_voteAsynchHttpReq->cut(scope);
}
