#include "services/cloud/asynchhttprequest.h"

#include "core/base64.h"
#include "core/servicewaitbound.h"
#include "core/tmq7logging.h"
#include "services/cloud/credentials.h"
#include "services/cloud/iprotocolvornclicker.h"
#include "services/cloud/logredaction.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

const QByteArray kContentType = QByteArrayLiteral("Content-Type");
const QByteArray kClientTag = QByteArrayLiteral("Client-Tag");

double g_timeoutScale = 1.0;
tallomir::ReplyLimits g_cloudReplyLimits = tallomir::kCloudReplyLimits;

QByteArray toBase64(const QByteArray &bytes)
{
    return QByteArray::fromStdString(base64Encode(std::string(bytes.constData(), size_t(bytes.size()))));
}

// Texts from the wire end at the first zero byte.
QString utf8UpToZero(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

// Qt's text-date layout with English names whatever the system locale, so
// the header stays ASCII and the service can read it.
QString dateText(const QDateTime &utc)
{
    return QLocale::c().toString(utc, QStringLiteral("ddd MMM d hh:mm:ss yyyy")) + QStringLiteral(" GMT");
}

ErrResp noError()
{
    return ErrResp{};
}

} // namespace

QString AsynchHttpRequest::timeoutText()
{
    return QStringLiteral("Network connection timed out");
}

QString AsynchHttpRequest::reenteredText()
{
    return QStringLiteral("QEventLoop::exec: instance has already called exec()");
}

QString AsynchHttpRequest::defaultContentType()
{
    return QStringLiteral("text/json;charset=UTF-8");
}

void AsynchHttpRequest::setTimeoutScale(double factor)
{
    g_timeoutScale = factor > 0 ? factor : 1.0;
}

double AsynchHttpRequest::timeoutScale()
{
    return g_timeoutScale;
}

int AsynchHttpRequest::boundedWaitMs(unsigned timeoutMs, const char *road)
{
    tallomir::requireServiceWaitBound(road);
    using Clock = tallomir::ServiceWaitBound::Clock;
    const auto deadline = tallomir::ServiceWaitBound::deadline();
    qint64 waitMs = std::lround(timeoutMs * g_timeoutScale);
    if (deadline != Clock::time_point::max()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        waitMs = std::max<qint64>(0, std::min<qint64>(waitMs, left));
    }
    return int(waitMs);
}

void AsynchHttpRequest::setReplyLimits(const tallomir::ReplyLimits &limits)
{
    g_cloudReplyLimits = limits;
}

tallomir::ReplyLimits AsynchHttpRequest::replyLimits()
{
    return g_cloudReplyLimits;
}

AsynchHttpRequest::AsynchHttpRequest(IProtocolVornClicker *protocol, QObject *parent)
    : AsyncReplyChannel(parent),
      m_manager(new QNetworkAccessManager(this)),
      m_loop(new QEventLoop),
      m_timer(new QTimer(this)),
      m_protocol(protocol)
{
    qRegisterMetaType<ErrResp>("ErrResp");
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &AsynchHttpRequest::asynchTimeouted);
    connect(m_manager, &QNetworkAccessManager::finished, this, &AsynchHttpRequest::RequestFinished);
}

AsynchHttpRequest::~AsynchHttpRequest()
{
    delete m_manager;
    delete m_loop;
}

QString AsynchHttpRequest::httpGetRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object,
                                          Callback *callback, Type *type, IDelayAnimation *delay, bool flag,
                                          ErrResp &err, bool asynch, const QByteArray *raw)
{
    m_method = Get;
    return sendRequest(std::move(request), credentials, object, callback, type, delay, flag, err, asynch, raw,
                       kDefaultTimeoutMs);
}

QString AsynchHttpRequest::httpPostRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object,
                                           Callback *callback, Type *type, IDelayAnimation *delay, bool flag,
                                           ErrResp &err, bool asynch, const QByteArray *raw)
{
    m_method = Post;
    return sendRequest(std::move(request), credentials, object, callback, type, delay, flag, err, asynch, raw,
                       kDefaultTimeoutMs);
}

QString AsynchHttpRequest::httpPutRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object,
                                          Callback *callback, Type *type, IDelayAnimation *delay, bool flag,
                                          ErrResp &err, bool asynch, const QByteArray *raw)
{
    m_method = Put;
    return sendRequest(std::move(request), credentials, object, callback, type, delay, flag, err, asynch, raw,
                       kDefaultTimeoutMs);
}

QString AsynchHttpRequest::httpDeleteRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object,
                                             Callback *callback, Type *type, IDelayAnimation *delay, bool flag,
                                             ErrResp &err, bool asynch, const QByteArray *raw, unsigned timeoutMs)
{
    m_method = Delete;
    return sendRequest(std::move(request), credentials, object, callback, type, delay, flag, err, asynch, raw,
                       timeoutMs);
}

QString AsynchHttpRequest::sendRequest(QNetworkRequest request, Credentials *credentials, QJsonObject *object,
                                       Callback *, Type *, IDelayAnimation *, bool, ErrResp &err, bool asynch,
                                       const QByteArray *raw, unsigned timeoutMs)
{
    if (m_method == Post)
        raw = nullptr; // POST sends JSON only
    if (!credentials)
        return send(Signing::Unsigned, std::move(request), nullptr, object, false, nullptr, kDefaultTimeoutMs, err);
    if (!credentials->canSign())
        return send(Signing::Unsigned, std::move(request), nullptr, object, false, nullptr, timeoutMs, err);
    return send(Signing::Signed, std::move(request), credentials, object, asynch, raw, timeoutMs, err);
}

QString AsynchHttpRequest::getForInstructorRegistration(QNetworkRequest request, Credentials *, QJsonObject *object,
                                                        Callback *, Type *, IDelayAnimation *, bool, ErrResp &err,
                                                        bool asynch, const QByteArray *raw)
{
    m_method = Get;
    return send(Signing::Registration, std::move(request), nullptr, object, asynch, raw, kDefaultTimeoutMs, err);
}

QString AsynchHttpRequest::putForInstructorRegistration(QNetworkRequest request, Credentials *, QJsonObject *object,
                                                        Callback *, Type *, IDelayAnimation *, bool, ErrResp &err,
                                                        bool asynch, const QByteArray *raw)
{
    m_method = Put;
    return send(Signing::Registration, std::move(request), nullptr, object, asynch, raw, kDefaultTimeoutMs, err);
}

QString AsynchHttpRequest::postForInstructorRegistration(QNetworkRequest request, Credentials *, QJsonObject *object,
                                                         Callback *, Type *, IDelayAnimation *, bool, ErrResp &err,
                                                         bool asynch, const QByteArray *raw)
{
    m_method = Post;
    return send(Signing::Registration, std::move(request), nullptr, object, asynch, raw, kDefaultTimeoutMs, err);
}

QString AsynchHttpRequest::httpHeadRequest(QNetworkRequest request, ErrResp &err, bool wait)
{
    if (refuseWhileWaiting(err) || refuseWhenCut(err))
        return QString();
    m_method = Head;
    m_resp.clear();
    m_errResp = ErrResp{true, -1, QString(), -1, QString()};
    QNetworkReply *reply = dispatch(request, QByteArray());
    if (wait) {
        m_reply = reply;
        this->wait(kDefaultTimeoutMs);
    }
    copyState(m_errResp, err);
    return m_resp;
}

QString AsynchHttpRequest::send(Signing signing, QNetworkRequest request, const Credentials *credentials,
                                const QJsonObject *object, bool asynch, const QByteArray *raw, unsigned timeoutMs,
                                ErrResp &err)
{
    if (refuseWhileWaiting(err) || refuseWhenCut(err))
        return QString();
    m_resp.clear();
    m_errResp = noError();

    QByteArray body;
    if (signing == Signing::Unsigned) {
        // The caller sets any content type; without an object nothing goes out.
        if (!object) {
            copyState(m_errResp, err);
            return QString();
        }
        body = QJsonDocument(*object).toJson(QJsonDocument::Indented);
        setClientTag(request);
    } else {
        if (raw)
            body = *raw;
        else if (object && !object->isEmpty())
            body = QJsonDocument(*object).toJson(QJsonDocument::Indented);
        QString contentType = utf8UpToZero(request.rawHeader(kContentType));
        if (contentType.isEmpty()) {
            contentType = defaultContentType();
            request.setRawHeader(kContentType, contentType.toUtf8());
        }
        if (signing == Signing::Signed) {
            const QString date = dateText(QDateTime::currentDateTimeUtc());
            const QByteArray md5 =
                body.isEmpty() ? QByteArray() : toBase64(QCryptographicHash::hash(body, QCryptographicHash::Md5));
            const QString toSign = QString::fromLatin1(methodWord()) + QLatin1Char(',') + QString::fromLatin1(md5) +
                                   QLatin1Char(',') + contentType + QLatin1Char(',') +
                                   (body.isEmpty() ? QString() : QString::number(body.size())) + QLatin1Char(',') +
                                   date;
            const QByteArray signature = QMessageAuthenticationCode::hash(
                toSign.toUtf8(), credentials->getSecKey().toRfc4122(), QCryptographicHash::Sha1);
            if (!md5.isEmpty())
                request.setRawHeader("Content-MD5", md5);
            request.setRawHeader("Date", date.toLatin1());
            request.setRawHeader("Authorization",
                                 "QSLA " + toBase64(credentials->getUserId().toRfc4122()) + ':' + toBase64(signature));
            setClientTag(request);
        }
    }

    m_asynch = asynch;
    TMQ7_DEBUG() << "AsynchHttpRequest:" << tallomir::redactedRequest(methodWord(), request)
                 << "body:" << (raw ? QStringLiteral("<%1 bytes>").arg(body.size()) : tallomir::redactedBody(body));
    QNetworkReply *reply = dispatch(request, body);
    if (asynch) {
        m_asynchReplies.insert(reply);
    } else {
        m_reply = reply;
        wait(timeoutMs);
    }
    copyState(m_errResp, err);
    return m_resp;
}

QNetworkReply *AsynchHttpRequest::dispatch(const QNetworkRequest &request, const QByteArray &body)
{
    QNetworkRequest r(request);
    // A 3xx is the caller's to see, never followed.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_done = false;
    QNetworkReply *reply;
    switch (m_method) {
    case Post:
        reply = m_manager->post(r, body);
        break;
    case Put:
        reply = m_manager->put(r, body);
        break;
    case Delete:
        reply = m_manager->deleteResource(r);
        break;
    case Head:
        reply = m_manager->head(r);
        break;
    default:
        reply = m_manager->get(r);
    }
    tallomir::limitReply(reply, g_cloudReplyLimits, "AsynchHttpRequest");
    return reply;
}

void AsynchHttpRequest::wait(unsigned timeoutMs)
{
    const int waitMs = boundedWaitMs(timeoutMs, "AsynchHttpRequest::wait");
    m_lastTimeoutMs = timeoutMs;
    m_waiting = true;
    const unsigned number = m_waitNumber.fetch_add(1) + 1;
    // A cut for good that read the number before this one ends the wait here.
    if (m_cutForGood.load())
        endWaitCut(number);
    m_timer->start(waitMs);
    if (!m_done)
        m_loop->exec(QEventLoop::AllEvents);
    m_timer->stop();
    m_waiting = false;
    if (!m_done) {
        // The loop was ended from outside (the owning thread was asked to
        // quit): neither a reply nor the time-out, so the request failed.
        QNetworkReply *pending = m_reply;
        m_reply = nullptr;
        m_errResp = ErrResp{true, kTimeoutCode, timeoutText(), -1, QString()};
        m_resp.clear();
        m_done = true;
        qCWarning(tmq7Category) << "AsynchHttpRequest: the wait was ended before a reply; the request counts as failed";
        if (pending)
            pending->abort();
    }
}

bool AsynchHttpRequest::refuseWhileWaiting(ErrResp &err)
{
    if (!m_waiting)
        return false;
    // Reached from an event handled during this channel's own wait: the
    // running request keeps the channel.
    err.error = true;
    err.errorCode = kReenteredCode;
    err.errorText = reenteredText();
    qCWarning(tmq7Category) << "AsynchHttpRequest: a send while the channel waits is refused";
    return true;
}

bool AsynchHttpRequest::refuseWhenCut(ErrResp &err)
{
    if (!m_cutForGood.load())
        return false;
    err.error = true;
    err.errorCode = kTimeoutCode;
    err.errorText = timeoutText();
    if (!m_cutLogged) {
        m_cutLogged = true;
        TMQ7_DEBUG() << "AsynchHttpRequest: the channel was cut; its sends fail without sending";
    }
    return true;
}

void AsynchHttpRequest::cut(ChannelCut scope)
{
    if (scope == ChannelCut::ForGood)
        m_cutForGood.store(true);
    const unsigned number = m_waitNumber.load();
    QMetaObject::invokeMethod(
        this, [this, number] { endWaitCut(number); }, Qt::QueuedConnection);
}

void AsynchHttpRequest::endWaitCut(unsigned wait)
{
    // A later wait than the one the cut saw is not its to end.
    if (!m_waiting || m_done || m_waitNumber.load() != wait)
        return;
    // Whoever cut it logs the cut.
    failWait(QStringLiteral("the wait was cut before a reply; the request counts as failed"));
}

void AsynchHttpRequest::failWait(const QString &why)
{
    QNetworkReply *pending = m_reply;
    m_reply = nullptr;
    m_errResp = ErrResp{true, kTimeoutCode, timeoutText(), -1, QString()};
    m_resp.clear();
    m_done = true;
    m_loop->quit();
    TMQ7_DEBUG().noquote() << "AsynchHttpRequest:" << why;
    if (pending)
        pending->abort();
}

void AsynchHttpRequest::setClientTag(QNetworkRequest &request)
{
    if (!m_protocol)
        return;
    const QString tag = m_protocol->getClientTag();
    if (!tag.isEmpty())
        request.setRawHeader(kClientTag, tag.toUtf8());
}

QByteArray AsynchHttpRequest::methodWord() const
{
    switch (m_method) {
    case Post:
        return QByteArrayLiteral("POST");
    case Put:
        return QByteArrayLiteral("PUT");
    case Delete:
        return QByteArrayLiteral("DELETE");
    case Head:
        return QByteArrayLiteral("HEAD");
    default:
        return QByteArrayLiteral("GET");
    }
}

void AsynchHttpRequest::RequestFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    const bool current = reply == m_reply;
    const bool asynch = m_asynchReplies.remove(reply);
    if (!current && !asynch)
        return; // given up on after its time-out, or a HEAD nobody waits for

    const QByteArray data = reply->readAll();
    ErrResp state;
    state.error = reply->error() != QNetworkReply::NoError;
    if (state.error) {
        state.errorCode = int(reply->error());
        state.errorText = reply->errorString();
    }
    const QString body = utf8UpToZero(data);
    TMQ7_DEBUG() << "AsynchHttpRequest: reply" << reply->url().toString()
                 << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() << "error:" << state.errorCode
                 << "body:" << tallomir::redactedBody(data);

    if (current) {
        m_reply = nullptr;
        m_errResp = state;
        m_resp = body;
        m_done = true;
        m_loop->quit();
        return;
    }
    // A blocking request running now keeps its own state.
    if (!m_waiting) {
        m_errResp = state;
        m_resp = body;
    }
    emitRequestFinishedSignal(reply->url().toString(), body, state);
}

void AsynchHttpRequest::asynchTimeouted()
{
    if (!m_waiting)
        return;
    failWait(QStringLiteral("no reply within %1 ms").arg(m_lastTimeoutMs));
}

void AsynchHttpRequest::emitRequestFinishedSignal(const QString &url, const QString &body, const ErrResp &state)
{
    TMQ7_DEBUG() << "AsynchHttpRequest: finished asynchronously" << url;
    if (url.contains(QStringLiteral("/question/")) || url.contains(QStringLiteral("/attachment/")))
        return;
    ErrResp record = state;
    record.appErrorCode = 0;
    record.appErrorDescription.clear();
    TMQ7_DEBUG() << "emit (on_courseRosterReceived()) with m_resp=" << tallomir::redactedBody(body.toUtf8());
    emit on_courseRosterReceived(body, record);
}

void AsynchHttpRequest::copyState(const ErrResp &from, ErrResp &to)
{
    to.error = from.error;
    to.errorCode = from.errorCode;
    to.errorText = from.errorText;
}
