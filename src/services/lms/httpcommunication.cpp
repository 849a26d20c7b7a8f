/*
 * Sends the HTTP requests of the LMS connectors and keeps the result of the latest one in member
 * fields. The get, put and post variants build a request and hand it to start(), which refuses it
 * after an abort, and otherwise sends it and either waits in a nested event loop or, when an
 * integrator is given, returns at once. handleFinished() fills the fields, signals the integrator
 * or ends the wait. The returned string is the HTTP reason phrase and the body goes to
 * m_returnData, so a caller must read the fields before it starts another request on the same
 * object.
 */
#include "services/lms/httpcommunication.h"

#include "core/tmq7logging.h"
#include "core/workinflight.h"
#include "settings/clsglobalsettingsxml.h"

#include <QCoreApplication>
#include <QDate>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <memory>
#include <optional>

namespace {

const QString kDefaultContentType = QStringLiteral("application/x-www-form-urlencoded");
const QString kSearchPath = QStringLiteral("/v1/registration/info/clicker/search");
// Milliseconds, so two minutes. Qt counts them as time without any transferred bytes, not as total
// duration, so a slow but steady reply may take longer. start() reads the value per request, and a
// change does not reach requests already running.
int g_transferTimeoutMs = 120000;
tallomir::ReplyLimits g_lmsReplyLimits = tallomir::kLmsReplyLimits;
// Number of living InputThrough objects. It is a count and not a flag, so that nested ones can end
// without switching off the outer one.
int g_inputThrough = 0;
int g_waiting = 0;

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The form in which URLs are written to the debug log: the query is dropped because signed URLs
// carry their signatures there.
QString withoutQuery(const QUrl &url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// Names alone go to the log, since the value of Authorization holds the bearer token.
QString headerNames(const QNetworkRequest &request)
{
    QStringList names;
    for (const QByteArray &name : request.rawHeaderList())
        names.append(QString::fromUtf8(name));
    return QStringLiteral("(") + names.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// An LMS reached over plain http is used as configured, with one warning per host.
void warnPlainHttp(const QUrl &url)
{
    // Lives as long as the process and is shared by all instances, which is what limits the
    // warning to one per host.
    static QSet<QString> warned;
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 || warned.contains(url.host()))
        return;
    warned.insert(url.host());
    writeErrorLog(QtWarningMsg,
                  QStringLiteral("HttpCommunication: the LMS at %1 is reached without https").arg(url.host()));
}

// The network layer's text may quote the URL; its query can hold keys.
QString scrubbed(QString text, const QUrl &url)
{
    // The same query can be quoted in several spellings, for example "?k=a%20b" or "?k=a b", so
    // each of the three encodings is removed together with its question mark.
    if (url.hasQuery()) {
        for (const QString &query :
             {url.query(QUrl::FullyEncoded), url.query(QUrl::PrettyDecoded), url.query(QUrl::FullyDecoded)})
            text.remove(QLatin1Char('?') + query);
    }
    return text;
}

// Gives one JSON string literal, quotes and escapes included. The text is wrapped in a one-element
// array for QJsonDocument and the two brackets are cut off again: ["a\"b"] becomes "a\"b".
QString jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

// State of a single request, shared by start() and the lambda on the reply's finished signal. The
// lambda's shared_ptr keeps it alive after start() has returned, as it does at once for an
// asynchronous request.
struct HttpCommunication::Pending
{
    bool async = false;
    bool trackStatus = false;
    // Set by handleFinished() before it quits the loop, so start() can tell an answered request
    // from a loop that something else ended.
    bool done = false;
    QString headerName;
    QUrl url;
    // Points at a local variable of start(), and is therefore set only while start() is waiting.
    QEventLoop *loop = nullptr;
};

HttpCommunication::HttpCommunication(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

HttpCommunication::~HttpCommunication() = default;

QString HttpCommunication::uploadFailureMessage()
{
    return tr(
        "Your Tallomir grades could not be uploaded to your LMS. Check to make sure you have an internet connection "
        "and your LMS credentials have been entered correctly. Click the Sync Roster button and try again. If you "
        "continue to have problems, please contact your administrator or Tallomir support.");
}

void HttpCommunication::setTransferTimeoutMs(int ms)
{
    g_transferTimeoutMs = ms;
}

int HttpCommunication::transferTimeoutMs()
{
    return g_transferTimeoutMs;
}

void HttpCommunication::setReplyLimits(const tallomir::ReplyLimits &limits)
{
    g_lmsReplyLimits = limits;
}

tallomir::ReplyLimits HttpCommunication::replyLimits()
{
    return g_lmsReplyLimits;
}

// While such an object lives, waits that begin let mouse and keyboard events through. A wait
// already running keeps the mode it was started with.
HttpCommunication::InputThrough::InputThrough()
{
    ++g_inputThrough;
}

HttpCommunication::InputThrough::~InputThrough()
{
    --g_inputThrough;
}

bool HttpCommunication::isWaiting()
{
    return g_waiting > 0;
}

// Runs a nested loop for a request or a pause and counts it for isWaiting(). User input is
// normally held back until the loop has ended, so that a click cannot start a second action in the
// middle of the first; timers and network events still run.
void HttpCommunication::waitIn(QEventLoop &loop)
{
    ++g_waiting;
    loop.exec(g_inputThrough > 0 ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    --g_waiting;
}

// The flag is looked up through the parent chain, past parents of other types, so aborting one
// object also stops those created below it. Clearing it there releases them too, unless they were
// aborted themselves.
bool HttpCommunication::isAborted() const
{
    for (const QObject *o = this; o; o = o->parent()) {
        if (const auto *http = qobject_cast<const HttpCommunication *>(o); http && http->m_aborted)
            return true;
    }
    return false;
}

void HttpCommunication::setAborted(bool aborted)
{
    // Must come before the aborts below: QNetworkReply::abort() emits finished synchronously, and
    // handleFinished() asks isAborted() to decide whether the connector is told.
    m_aborted = aborted;
    if (!aborted)
        return;
    // Each abort finishes its reply at once; its handler ends that wait.
    QList<HttpCommunication *> instances = findChildren<HttpCommunication *>();
    instances.prepend(this);
    for (HttpCommunication *http : qAsConst(instances)) {
        const QPointer<HttpCommunication> alive(http);
        for (QNetworkReply *reply : http->m_manager->findChildren<QNetworkReply *>()) {
            if (!alive)
                break;
            // A finished reply remains a child of its manager until deleteLater() takes effect, so
            // those no longer running are passed over.
            if (reply->isRunning())
                reply->abort();
        }
        if (!alive)
            continue;
        // A pause has no reply whose end could wake it, so its loop is quit directly.
        for (const QPointer<QEventLoop> &pause : qAsConst(http->m_pauses)) {
            if (pause)
                pause->quit();
        }
    }
}

// Waits without blocking network events. True means that the time ran out normally, false that an
// abort came before or during the wait, so a caller can stop its retries on false.
bool HttpCommunication::pause(int ms)
{
    if (isAborted())
        return false;
    QEventLoop loop;
    // The loop is the timer's context object: if an abort ends the pause early, the timer finds no
    // receiver and does nothing.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    m_pauses.append(&loop);
    waitIn(loop);
    m_pauses.removeAll(&loop);
    return !isAborted();
}

// Gives the result fields the look of a cancelled request, so that nothing from the previous one
// is taken for an answer. Afterwards replySucceeded() is false, and transportFailed() and
// timedOut() are both true.
void HttpCommunication::failUnsent()
{
    m_statusText.clear();
    m_returnData.clear();
    m_errorData.clear();
    m_replyStatus = 0;
    m_statusCode = 0;
    m_networkError = QNetworkReply::OperationCanceledError;
}

// Both conditions are needed: a redirect that was not followed, such as 302, arrives with NoError
// but is no success.
bool HttpCommunication::replySucceeded() const
{
    return m_networkError == QNetworkReply::NoError && m_replyStatus >= 200 && m_replyStatus <= 299;
}

// Tells a broken connection from an HTTP refusal. A refused connection has error 1 and status 0
// and counts; a connection lost in the middle of a body can have status 200 with error 2 and
// counts too; a 404 comes as error 203 and does not.
bool HttpCommunication::transportFailed() const
{
    // Qt numbers the errors below 200 after the connection, the proxy and
    // the TLS layer; from 200 on they stand for an HTTP error status.
    return m_networkError != QNetworkReply::NoError && (m_replyStatus == 0 || m_networkError < 200);
}

// Qt ends a request whose transfer timeout expired by aborting it, which is reported as
// OperationCanceledError. A deliberate abort looks the same here; isAborted() tells the two apart.
bool HttpCommunication::timedOut() const
{
    return m_networkError == QNetworkReply::OperationCanceledError || m_networkError == QNetworkReply::TimeoutError;
}

// Waits for the reply. If headerName is given, that response header is split at its commas into
// m_headerValues.
QString HttpCommunication::get(QString url, QString contentType, QString headerName, QString bearerToken)
{
    m_headerValues.clear();
    QNetworkRequest request{QUrl(url)};
    if (!isBlank(contentType))
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType.trimmed());
    if (!isBlank(bearerToken))
        request.setRawHeader("Authorization", "Bearer " + bearerToken.trimmed().toUtf8());
    TMQ7_DEBUG() << "get - req.url()=" << withoutQuery(request.url());
    warnPlainHttp(request.url());
    TMQ7_DEBUG() << "get - req.rawHeaderList()=" << headerNames(request);
    return start("GET", request, QByteArray(), nullptr, false, headerName);
}

QString HttpCommunication::get(QString url, QString contentType, QMap<QString, QString> query, QString headerName,
                               QString bearerToken)
{
    QUrl target(url);
    QUrlQuery items;
    // Encoded before QUrlQuery sees them, because it would leave a plus sign as it is and servers
    // commonly read that as a space. The value "a+b&c" is sent as "a%2Bb%26c".
    for (auto it = query.constBegin(); it != query.constEnd(); ++it)
        items.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(it.key())),
                           QString::fromUtf8(QUrl::toPercentEncoding(it.value())));
    // Replaces a query already present in url; with an empty map that query is removed.
    target.setQuery(items.isEmpty() ? QString() : items.query(QUrl::FullyEncoded), QUrl::StrictMode);
    if (query.isEmpty())
        target.setQuery(QString());
    return get(target.toString(QUrl::FullyEncoded), contentType, headerName, bearerToken);
}

QString HttpCommunication::get(QString url, QMap<QString, QString> headers, QString bearerToken)
{
    QNetworkRequest request{QUrl(url)};
    for (auto it = headers.constBegin(); it != headers.constEnd(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    // Set after the map, so a token given here replaces an Authorization entry among the headers.
    if (!isBlank(bearerToken))
        request.setRawHeader("Authorization", "Bearer " + bearerToken.trimmed().toUtf8());
    TMQ7_DEBUG() << "get - req.url()=" << withoutQuery(request.url());
    warnPlainHttp(request.url());
    TMQ7_DEBUG() << "get - req.rawHeaderList()=" << headerNames(request);
    return start("GET", request, QByteArray(), nullptr, false, QString());
}

// A body that is not blank wins and the form is then ignored. Otherwise the pairs are joined in
// key order, with a space as %20: "a b" = "1&2" gives "a%20b=1%262".
QByteArray HttpCommunication::formBody(const QMap<QString, QString> &form, const QString &body) const
{
    if (!isBlank(body))
        return body.toUtf8();
    QList<QByteArray> pairs;
    for (auto it = form.constBegin(); it != form.constEnd(); ++it)
        pairs.append(QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value()));
    return pairs.join('&');
}

QString HttpCommunication::put(QString url, QString token, QMap<QString, QString> form, QString contentType,
                               QObject *integrator, QString body)
{
    // Stands until a reply overwrites it. An asynchronous caller gets this "504" back at once,
    // meaning no answer yet and not a status from the server.
    m_statusText = QStringLiteral("504");
    QNetworkRequest request{QUrl(url)};
    if (!isBlank(token)) {
        request.setRawHeader("Authorization", "Bearer " + token.trimmed().toUtf8());
        QString rest = url;
        rest.remove(QStringLiteral("https://")).remove(QStringLiteral("http://"));
        request.setRawHeader("Host", rest.split(QLatin1Char('/')).value(0).toUtf8());
    }
    request.setRawHeader("Content-Type", (isBlank(contentType) ? kDefaultContentType : contentType.trimmed()).toUtf8());
    TMQ7_DEBUG() << "put - request.url()=" << withoutQuery(request.url());
    warnPlainHttp(request.url());
    TMQ7_DEBUG() << "put - request.rawHeaderList()=" << headerNames(request);
    return start("PUT", request, formBody(form, body), integrator, true, QString());
}

QString HttpCommunication::post(QString url, QMap<QString, QString> form, QString contentType, QObject *integrator,
                                QString body, QString bearerToken)
{
    m_statusText = QStringLiteral("504");
    QNetworkRequest request{QUrl(url)};
    const QByteArray bytes = formBody(form, body);
    request.setRawHeader("Content-Type", (isBlank(contentType) ? kDefaultContentType : contentType).toUtf8());
    // Counted on the encoded bytes, not on the characters: an "é" in the body counts as two.
    request.setRawHeader("Content-Length", QByteArray::number(bytes.size()));
    if (!isBlank(bearerToken))
        request.setRawHeader("Authorization", "Bearer " + bearerToken.trimmed().toUtf8());
    TMQ7_DEBUG() << "post - request.url()=" << withoutQuery(request.url());
    TMQ7_DEBUG() << "post - request.rawHeaderList()=" << headerNames(request);
    warnPlainHttp(request.url());
    return start("POST", request, bytes, integrator, true, QString());
}

// Builds the list that post() with an idList reads back: JSON strings separated by commas, without
// the brackets. No IDs give an empty text, which is read back as a valid empty list.
QString HttpCommunication::registrationIdList(const QStringList &studentIds)
{
    QStringList literals;
    for (const QString &id : studentIds)
        literals.append(jsonString(id));
    return literals.join(QLatin1Char(','));
}

QString HttpCommunication::registrationSearchUrl()
{
    // A blank setting falls back to the built-in host; the choice of https or http applies to
    // either.
    QString host = clsGlobalSettingsXml::getRegistrationHost().trimmed();
    if (host.isEmpty())
        host = clsGlobalSettingsXml::builtInRegistrationHost();
    const QString scheme =
        clsGlobalSettingsXml::isRegistrationSecure() ? QStringLiteral("https://") : QStringLiteral("http://");
    return scheme + host + kSearchPath;
}

QString HttpCommunication::post(QString addUrl, QString idList, QString version, QObject *integrator)
{
    // Read back as a JSON array, so a list that does not hold only strings
    // can never add members to the body.
    const QJsonDocument parsed = QJsonDocument::fromJson("[" + idList.trimmed().toUtf8() + "]");
    QStringList ids;
    bool valid = parsed.isArray();
    for (const QJsonValue &value : parsed.array()) {
        // One element of another type, such as an unquoted number, refuses the whole list. Text
        // that is not valid JSON already failed at isArray().
        valid = valid && value.isString();
        ids.append(value.toString());
    }
    if (!valid) {
        TMQ7_DEBUG() << "HttpCommunication: registration search not sent, the ID list is not a list of strings";
        m_statusText.clear();
        m_returnData.clear();
        return m_statusText;
    }
    return postRegistrationSearch(addUrl, ids, version, integrator);
}

// The body is put together as text because QJsonObject would sort the members by name.
QString HttpCommunication::postRegistrationSearch(const QString &addUrl, const QStringList &studentIds,
                                                  const QString &version, QObject *integrator)
{
    m_statusText = QStringLiteral("504");
    QJsonArray ids;
    for (const QString &id : studentIds)
        ids.append(id);
    // Members in the service's order; each value JSON-encoded.
    const QString body =
        QStringLiteral("{\"authentication\":") + jsonString(clsGlobalSettingsXml::getRegistrationSearchToken()) +
        QStringLiteral(",\"lastName\":null,\"studentId\":null,\"studentIdList\":") +
        QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact)) +
        QStringLiteral(",\"email\":null,\"addURL\":") + jsonString(addUrl.trimmed()) + QStringLiteral("}");
    QNetworkRequest request{QUrl(registrationSearchUrl())};
    request.setRawHeader("User-Agent", "tallomir " + version.toUtf8());
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    TMQ7_DEBUG() << "post - request.url()=" << withoutQuery(request.url());
    return start("POST", request, body.toUtf8(), integrator, true, QString());
}

// Takes no integrator, so it waits for the reply like the get variants.
QString HttpCommunication::postSoap(QString url, QString envelope)
{
    QNetworkRequest request{QUrl(url)};
    const QByteArray bytes = envelope.toUtf8();
    request.setRawHeader("Content-Type", "text/xml;charset=utf-8");
    request.setRawHeader("Content-Length", QByteArray::number(bytes.size()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    TMQ7_DEBUG() << "post - request.url()=" << withoutQuery(request.url());
    TMQ7_DEBUG() << "post - request.rawHeaderList()=" << headerNames(request);
    warnPlainHttp(request.url());
    return start("POST", request, bytes, nullptr, true, QString());
}

// Connects an integrator once, however many requests it makes in a row; a second connection would
// deliver each result twice. The connection is made by name, so the integrator must declare both
// slots with these exact signatures, and a mismatch shows only at run time.
void HttpCommunication::bind(QObject *integrator)
{
    if (!integrator || integrator == m_boundIntegrator)
        return;
    m_boundIntegrator = integrator;
    connect(this, SIGNAL(onRequestFinished(QString)), integrator, SLOT(requestFinished(QString)));
    connect(this, SIGNAL(onRequestFinishedWithErr(QNetworkReply::NetworkError, QString)), integrator,
            SLOT(requestFinishedWithErr(QNetworkReply::NetworkError, QString)));
}

QString HttpCommunication::start(const QByteArray &verb, QNetworkRequest request, const QByteArray &body,
                                 QObject *integrator, bool trackStatus, const QString &headerName)
{
    m_returnData.clear();
    // An aborted object sends nothing, and the integrator gets no signal either: the caller sees
    // an empty status text.
    if (isAborted()) {
        TMQ7_DEBUG() << "HttpCommunication: aborted, not sent:" << withoutQuery(request.url());
        failUnsent();
        return m_statusText;
    }
    request.setTransferTimeout(g_transferTimeoutMs);
    auto pending = std::make_shared<Pending>();
    pending->async = integrator != nullptr;
    pending->trackStatus = trackStatus;
    pending->headerName = headerName.trimmed();
    pending->url = request.url();
    QNetworkReply *reply = verb == "GET" ? m_manager->get(request) : m_manager->sendCustomRequest(request, verb, body);
    tallomir::limitReply(reply, g_lmsReplyLimits, "HttpCommunication");
    // Makes the status available in m_statusCode as soon as the headers are in, while
    // m_replyStatus waits for the end of the reply.
    if (trackStatus) {
        connect(reply, &QNetworkReply::metaDataChanged, this,
                [this, reply] { m_statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); });
    }
    connect(reply, &QNetworkReply::finished, this, [this, reply, pending] { handleFinished(reply, pending.get()); });
    if (pending->async) {
        bind(integrator);
        return m_statusText;
    }
    // Each waiting request has its own loop, so a request started during
    // another one's wait ends only its own.
    QEventLoop loop;
    pending->loop = &loop;
    if (!pending->done) {
        // No ending of the program ends this loop: it waits for the reply.
        std::optional<tallomir::WorkHold> work;
        // The hold is registered for waits on the GUI thread alone; requests on other threads wait
        // without it.
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            work.emplace(tallomir::Work::LmsRequest);
        waitIn(loop);
        // Still not done means the loop was ended from outside, as QCoreApplication::exit() does
        // with the loops of its thread. The request may still be running then.
        if (!pending->done)
            tallomir::WorkInFlight::reportCut(
                QStringLiteral("An ending of the program"),
                {tallomir::workName(tallomir::Work::LmsRequest) + QLatin1Char(' ') + withoutQuery(pending->url)});
    }
    // A reply that finishes later must not reach for the loop, which is gone once this function
    // returns.
    pending->loop = nullptr;
    return m_statusText;
}

// Runs once per reply, in a fixed order: fields first, then the signal, then the end of the wait.
// Slots and waiting callers therefore find the fields already filled.
void HttpCommunication::handleFinished(QNetworkReply *reply, Pending *pending)
{
    reply->deleteLater();
    // The reason phrase first, so the connector's error slot can judge it.
    m_statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    m_replyStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_networkError = reply->error();
    // readAll() empties the reply, so the body is taken here only for an error; a successful one
    // is read further down.
    m_errorData = reply->error() == QNetworkReply::NoError ? QString() : QString::fromUtf8(reply->readAll());
    if (!pending->headerName.isEmpty()) {
        QByteArray value = reply->rawHeader(pending->headerName.toUtf8());
        const int nul = value.indexOf('\0');
        if (nul >= 0)
            value.truncate(nul);
        // Spaces after the commas stay: "a, b" gives "a" and " b". A header that is absent gives a
        // list with one empty string.
        m_headerValues = QString::fromUtf8(value).split(QLatin1Char(','));
    }
    // A slot of the connector may destroy this object while the signal is being delivered, hence
    // the check after the branches.
    const QPointer<HttpCommunication> self(this);
    // An aborted request tells its connector nothing, whatever came.
    const bool tell = pending->async && m_boundIntegrator && !isAborted();
    if (isAborted()) {
        // Overwrites the status and error fields read above, so an abort during the transfer looks
        // the same as a request never sent.
        failUnsent();
        TMQ7_DEBUG() << "HttpCommunication: aborted:" << withoutQuery(pending->url);
    } else if (reply->error() == QNetworkReply::NoError) {
        QByteArray bytes = reply->readAll();
        // The body ends at its first NUL byte; whatever follows is dropped.
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        m_returnData = QString::fromUtf8(bytes);
        if (tell)
            emit onRequestFinished(m_returnData);
    } else {
        const QNetworkReply::NetworkError code = reply->error();
        const QString text = scrubbed(reply->errorString(), pending->url);
        m_returnData.clear();
        TMQ7_DEBUG() << "HttpCommunication::RequestFinished:" << code << text;
        writeErrorLog(QtWarningMsg,
                      QStringLiteral("HttpCommunication::RequestFinished: errorCode=%1, errorStr=%2 at %3 %4")
                          .arg(static_cast<int>(code))
                          .arg(text, QDate::currentDate().toString(Qt::TextDate),
                               QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))));
        // The connector gets the error code with the general message for the user; Qt's own
        // description goes to the log only.
        if (tell)
            emit onRequestFinishedWithErr(code, uploadFailureMessage());
    }
    if (!self)
        return;
    pending->done = true;
    if (pending->loop)
        pending->loop->quit();
}
