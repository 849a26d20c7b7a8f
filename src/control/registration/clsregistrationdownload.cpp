/*
 * Finds the student behind a remote ID and picks the source by the ID's length: 36 characters go
 * to the cloud course roster, 12 to the web-voting manager, and up to 8 hex digits to an HTTP
 * service. Matches go into parallel lists that share one index, and downloadRegistrationDone then
 * reports 0, or -1 for a failed lookup; 0 with empty lists means that no student was found. HTTP
 * replies may lead back to startDownload() for a retry or a redirect. m_lookup numbers the
 * lookups, so that a new one or an abort drops an answer still in the queue.
 */
#include "control/registration/clsregistrationdownload.h"

#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "driver/asyncreplychannel.h"
#include "services/cloud/serverpath.h"
#include "services/mainwindowpeers.h"
#include "services/webvoting/webcalldeadline.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QTime>
#include <QTimer>
#include <QUrlQuery>

namespace {

// Three retries make at most four requests for one URL; the count starts again when a redirect is
// followed.
const int kMaxErrorRetries = 3;
const int kMaxHrefRedirects = 6;
const int kMaxHttpRedirects = 10;
const int kWebVotingAttempts = 4;

// Fills the two lowest markers still left in the text, so callers put in their own values first:
// with %1 and %2 used up, %3 becomes the date and %4 the time.
QString stamped(QString text)
{
    return text.arg(QDate::currentDate().toString(), QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")));
}

// No connection, or no answer in time (a transfer time-out ends the reply as
// cancelled; our own aborts leave the reply before it finishes).
bool unreachable(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

// A 7-character remote ID lost its leading zero somewhere.
QString normalizedRemoteId(const QString &id)
{
    // "1A2B3C4" becomes "01A2B3C4"; an ID of another length stays as it is.
    return id.size() == 7 ? QLatin1Char('0') + id : id;
}

// Text after a zero byte is dropped; without one the bytes are taken whole.
QString upToNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

} // namespace

ClsRegistrationDownload::ClsRegistrationDownload(IWebVotingManager *goManager, Controller *controller,
                                                 TallomirSettings *settings, TallomirVariables *variables,
                                                 bool forSynchronize, QObject *parent)
    : QObject(parent),
      m_forSynchronize(forSynchronize),
      m_goManager(goManager),
      m_settings(settings),
      m_variables(variables),
      m_controller(controller),
      m_client(new RegistrationLookupClient(QStringLiteral("ClsRegistrationDownload"), this))
{
    m_connectToURL = m_settings ? m_settings->getWebCode() : QString();
    writeErrorLog(QtDebugMsg,
                  stamped(QStringLiteral("ClsRegistrationDownload::ClsRegistrationDownload(): m_connectToURL=%1, "
                                         "SSLConfig=%2 at %3 %4")
                              .arg(m_connectToURL, QStringLiteral("default"))));
    derivePrefix();
    connect(m_client, &RegistrationLookupClient::finished, this, &ClsRegistrationDownload::downloadFinished);
    connect(m_client, &RegistrationLookupClient::downloadProgress, this, &ClsRegistrationDownload::downloadProgress);
    connect(m_client, &RegistrationLookupClient::errorOccurred, this, &ClsRegistrationDownload::error);
    connect(m_client, &RegistrationLookupClient::sslErrors, this, &ClsRegistrationDownload::ignoreSslErrors);
    // Read once here, so a change of this setting reaches only instances created later.
    m_hideBlockedStudents = !clsGlobalSettingsXml::isShowBlockedStudent();
    // A roster that never comes fails the waiting lookup instead of holding the walk.
    m_rosterTimer = new QTimer(this);
    m_rosterTimer->setSingleShot(true);
    connect(m_rosterTimer, &QTimer::timeout, this, [this] {
        if (!m_rosterPending)
            return;
        // With the flag down, a roster that arrives after the time-out is ignored by
        // processReturnData().
        m_rosterPending = false;
        TMQ7_DEBUG() << "ClsRegistrationDownload: no course roster within" << m_timeoutMs << "ms";
        finish(-1);
    });
}

ClsRegistrationDownload::~ClsRegistrationDownload()
{
    // Ends a running request while the members its handlers use still exist; the client is a child
    // object and is deleted after this body.
    m_client->abort();
}

void ClsRegistrationDownload::setConnectToURL(const QString &url)
{
    // The prefix is not rebuilt here. The next downloadRegistration() does that, and where there
    // are settings it first reads the web code from them again.
    m_connectToURL = url;
}

QString ClsRegistrationDownload::registrationBaseUrl() const
{
    // A host that comes back empty from the check is replaced by the built-in one. The scheme is a
    // setting of its own and applies to either host.
    QString host =
        ServerPath::checkedHost(clsGlobalSettingsXml::getRegistrationHost(), QStringLiteral("registrationHost"));
    if (host.isEmpty())
        host = clsGlobalSettingsXml::builtInRegistrationHost();
    return (clsGlobalSettingsXml::isRegistrationSecure() ? QStringLiteral("https://") : QStringLiteral("http://")) +
           host;
}

void ClsRegistrationDownload::derivePrefix()
{
    // A web code that is not blank is the front part of a page address, to which the ID is
    // appended; a leading "SQL" in upper or lower case is cut off. A blank code selects the REST
    // service, whose replies are JSON instead of text lines.
    if (!m_connectToURL.trimmed().isEmpty()) {
        m_useRestService = false;
        m_prefix = m_connectToURL;
        if (m_prefix.startsWith(QLatin1String("SQL"), Qt::CaseInsensitive))
            m_prefix.remove(0, 3);
    } else {
        m_useRestService = true;
        m_prefix = registrationBaseUrl() + QStringLiteral("/v1/registration/info/clicker");
    }
}

void ClsRegistrationDownload::finish(int code)
{
    // Never inside the caller's own call: the owner asks the next ID from its
    // handler, and nested answers would grow the stack with every ID.
    const quint64 lookup = m_lookup;
    // The number is compared when the queued call runs, not now: if lookup 5 finishes and
    // abortDownload() makes it 6 before the event loop gets there, nothing is emitted. With this
    // object as context, the call is also dropped when the object is gone.
    QMetaObject::invokeMethod(
        this,
        [this, code, lookup] {
            if (lookup == m_lookup)
                emit downloadRegistrationDone(code);
        },
        Qt::QueuedConnection);
}

// Empties the lists that share one index, so they must be cleared together. m_vornClickerIds is
// left alone; clearRoster() empties that one as well.
void ClsRegistrationDownload::emptyFirstFive()
{
    m_clickerIds.clear();
    m_studentIds.clear();
    m_lastNames.clear();
    m_firstNames.clear();
    m_middleNames.clear();
}

void ClsRegistrationDownload::downloadRegistration(QString id)
{
    // From here on, a queued answer of the previous lookup no longer matches and is dropped.
    ++m_lookup;
    m_unreachable = false;
    // Read again for each lookup, so a web code changed in the settings applies from the next ID
    // on.
    m_connectToURL = m_settings ? m_settings->getWebCode() : m_connectToURL;
    derivePrefix();
    TMQ7_DEBUG() << "ClsRegistrationDownload::downloadRegistration" << id;
    QString q = id;
    // Removed before the length is measured, because the length alone selects the source.
    q.remove(QLatin1Char('#'));
    m_hrefRedirects = 0;
    m_httpRedirects = 0;
    if (q.size() == 36) {
        cloudLookup(q);
        return;
    }
    if (q.size() == 12) {
        webVotingLookup(q);
        return;
    }
    if (q.isEmpty() || q.size() > 8)
        return;
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
    if (!hex.match(q).hasMatch()) {
        // Not a radio remote's ID: nothing to ask, and nothing may reach the URL.
        emptyFirstFive();
        finish(0);
        return;
    }
    // "A1B2" is asked as "0000A1B2". addRecord() compares replies with this padded form, so the
    // request and the comparison must use the same one.
    m_queryID = q.rightJustified(8, QLatin1Char('0'));
    if (m_useRestService) {
        QUrl url(m_prefix);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("clickerId"), m_queryID);
        url.setQuery(query);
        m_requestUrl = url;
    } else {
        // The ID is simply appended, so the configured address has to end where the ID belongs.
        m_requestUrl = QUrl(m_prefix + m_queryID, QUrl::TolerantMode);
    }
    TMQ7_DEBUG() << "ClsRegistrationDownload: request" << m_requestUrl.toString();
    m_errorRetries = 0;
    startDownload(m_requestUrl);
}

void ClsRegistrationDownload::startDownload(const QUrl &url)
{
    // First requests, retries and both kinds of redirect go out here, so they share the same time
    // and reply limits.
    m_client->get(url, "tallomir " + (m_variables ? m_variables->getVersion() : QString()).toLocal8Bit(), m_timeoutMs,
                  m_replyLimits);
}

void ClsRegistrationDownload::abortDownload()
{
    ++m_lookup; // a queued answer of this lookup is dropped
    // webVotingLookup() is then still on the call stack; it sees the raised number once the
    // manager's call returns and leaves without an answer.
    if (m_webLookup)
        m_webLookup->cancel();
    // The roster timer may still run out, but without this flag its handler does nothing.
    m_rosterPending = false;
    if (!m_client->isRunning())
        return;
    TMQ7_DEBUG() << "Abort download, reply exists";
    // An aborted request starts no retry and answers nothing.
    m_client->abort();
}

void ClsRegistrationDownload::downloadProgress(qlonglong, qlonglong) {}

void ClsRegistrationDownload::error(QNetworkReply::NetworkError networkError)
{
    // Logs only. Whether to retry or to answer is decided in downloadFinished(), so that one
    // failure is not handled twice.
    TMQ7_DEBUG() << "error in download:" << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(networkError);
    writeErrorLog(QtWarningMsg, stamped(QStringLiteral("ClsRegistrationDownload::error(): error=%1, requestUrl=%2 "
                                                       "at %3 %4")
                                            .arg(int(networkError))
                                            .arg(m_requestUrl.toString())));
}

void ClsRegistrationDownload::ignoreSslErrors(QList<QSslError> errors)
{
    // Logged only: the certificate check stands and the request fails.
    for (const QSslError &e : qAsConst(errors)) {
        TMQ7_DEBUG() << "TLS error" << e.errorString();
        writeErrorLog(QtWarningMsg, stamped(QStringLiteral("ClsRegistrationDownload::ignoreSslErrors(): error=%1, "
                                                           "requestUrl=%2 at %3 %4")
                                                .arg(e.errorString(), m_requestUrl.toString())));
    }
}

bool ClsRegistrationDownload::refusedDowngrade(const QUrl &to) const
{
    // Only the step from https to another scheme is refused; from http, a redirect to http or
    // https passes. An address without a scheme also counts as not https.
    return m_requestUrl.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
}

void ClsRegistrationDownload::downloadFinished(const RegistrationLookupReply &data)
{
    const int status = data.status;

    // Tested before the general error case, which would ask the same URL three more times for an
    // answer that is already final.
    if (status == 404) {
        // The service knows no such remote. Any other refusal (a token it
        // does not take, a forbidden request) is no answer about the remote.
        writeErrorLog(QtWarningMsg, stamped(QStringLiteral("ClsRegistrationDownload::downloadFinised(): error=%1, "
                                                           "requestUrl=%2 at %3 %4")
                                                .arg(data.errorString, m_requestUrl.toString())));
        m_errorRetries = 0;
        emptyFirstFive();
        finish(0);
        return;
    }
    if (data.error != QNetworkReply::NoError || status >= 400) {
        failedReply(data);
        return;
    }
    if (data.redirected) {
        // A relative target is completed from the URL just asked.
        const QUrl newUrl = m_requestUrl.resolved(data.redirectTarget);
        TMQ7_DEBUG() << "ClsRegistrationDownload: redirect" << newUrl << "from" << m_requestUrl;
        writeErrorLog(QtDebugMsg, stamped(QStringLiteral("ClsRegistrationDownload::downloadFinised(): "
                                                         "newRequestUrl=%1, requestUrl=%2 at %3 %4")
                                              .arg(newUrl.toString(), m_requestUrl.toString())));
        // Ten redirects are followed and the eleventh ends the lookup with -1.
        if (++m_httpRedirects > kMaxHttpRedirects || refusedDowngrade(newUrl)) {
            emptyFirstFive();
            finish(-1);
            return;
        }
        m_requestUrl = newUrl;
        // The new URL gets its own full set of retries.
        m_errorRetries = 0;
        startDownload(m_requestUrl);
        return;
    }
    const QString text = upToNul(data.body);
    emptyFirstFive();
    if (m_useRestService) {
        StudentRegistrationInfo info;
        // An empty JSON array is a valid reply and leaves the lists empty: nobody registered this
        // remote. Text that is not an array goes the way of a failed request and is asked for
        // again.
        if (!processJsonResponse(text, info)) {
            // A page in place of the records (a portal's, a proxy's) says
            // nothing about the remote.
            emptyFirstFive();
            failedReply(data);
            return;
        }
        m_errorRetries = 0;
        finish(0);
        return;
    }
    m_errorRetries = 0;
    lookupPageReply(text, data);
}

void ClsRegistrationDownload::failedReply(const RegistrationLookupReply &data)
{
    const int status = data.status;
    writeErrorLog(QtWarningMsg, stamped(QStringLiteral("ClsRegistrationDownload::downloadFinised(): error=%1, "
                                                       "requestUrl=%2 at %3 %4")
                                            .arg(data.errorString, m_requestUrl.toString())));
    // The retry goes out at once to the same URL. The count runs 0, 1, 2 for the three retries; at
    // 3 the lookup gives up.
    if (m_errorRetries < kMaxErrorRetries) {
        ++m_errorRetries;
        startDownload(m_requestUrl);
        return;
    }
    // An unreachable service is no answer "nobody registered it".
    m_errorRetries = 0;
    // Judged by the last failure only, and only when no HTTP status came back: a server that
    // replied with 500 was reached.
    m_unreachable = status == 0 && unreachable(data.error);
    emptyFirstFive();
    finish(-1);
}

void ClsRegistrationDownload::addRecord(const QString &remoteId, const QString &studentId, const QString &lastName,
                                        const QString &firstName)
{
    // Both sides have eight digits here, since m_queryID is padded and the callers restore a lost
    // leading zero. Without that, a reply with "1A2B3C4" would not match "01A2B3C4".
    if (remoteId.compare(m_queryID, Qt::CaseInsensitive) != 0) {
        // A reply may only answer for the remote that was asked.
        writeErrorLog(QtWarningMsg,
                      stamped(QStringLiteral("ClsRegistrationDownload::downloadRegistration(): "
                                             "error=%1, m_queryID=%2, clickerID=%3 at %4 %5")
                                  .arg(QStringLiteral("Clicker ID registration error"), m_queryID, remoteId)));
        return;
    }
    m_clickerIds.append(remoteId);
    m_studentIds.append(studentId);
    m_lastNames.append(lastName);
    m_firstNames.append(firstName);
    // These sources give no middle name; the empty entry keeps the five lists at the same length.
    m_middleNames.append(QString());
}

// Returns false only when the reply is not a JSON array. info is reused for each element and ends
// up holding the last one, while the lists collect the records that match the asked ID.
bool ClsRegistrationDownload::processJsonResponse(const QString &reply, StudentRegistrationInfo &info)
{
    const QJsonDocument doc = QJsonDocument::fromJson(reply.toUtf8());
    TMQ7_DEBUG() << "qDJ=" << doc;
    if (!doc.isArray())
        return false;
    const QJsonArray array = doc.array();
    TMQ7_DEBUG() << "arrJson=" << array;
    for (const QJsonValue &value : array) {
        // An element that is not an object turns into an empty one; its empty remote ID then fails
        // the comparison in addRecord() and it is skipped.
        const QJsonObject obj = value.toObject();
        TMQ7_DEBUG() << "obj=" << obj;
        m_hrefRedirects = 0;
        info.firstName = obj.value(QStringLiteral("firstName")).toString();
        info.lastName = obj.value(QStringLiteral("lastName")).toString();
        info.studentId = obj.value(QStringLiteral("studentId")).toString();
        info.clickerId = normalizedRemoteId(obj.value(QStringLiteral("clickerId")).toString());
        info.email = obj.value(QStringLiteral("email")).toString();
        info.countryCode = obj.value(QStringLiteral("countryCode")).toString();
        info.disabled = obj.value(QStringLiteral("disableFlag")).toBool(false);
        info.dateAdded = obj.value(QStringLiteral("dateAdded")).toDouble(0);
        // The date counts milliseconds since 1970 and is shown in local time, with English month
        // names from the C locale: 86400000 gives "January 2, 1970" where local time is UTC. A
        // missing date counts as 0.
        info.dateAddedText = QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(qint64(info.dateAdded)).toLocalTime(),
                                                   QStringLiteral("MMMM d, yyyy"));
        info.dateUpdated = obj.value(QStringLiteral("dateUpdated")).toDouble(0);
        info.dateDisabled = obj.value(QStringLiteral("dateDisabled")).toDouble(0);
        info.addUrl = obj.value(QStringLiteral("addURL")).toString();
        addRecord(info.clickerId, info.studentId, info.lastName, info.firstName);
    }
    return true;
}

void ClsRegistrationDownload::lookupPageReply(const QString &text, const RegistrationLookupReply &reply)
{
    // Records may stand in front of an HTML page. The cut at doctype - 2 drops the "<" and the
    // character before it: in "rec", CR, LF, "<!DOCTYPE" the match is at 6, so 4 characters stay
    // and trimming leaves "rec".
    const int doctype = text.indexOf(QLatin1String("!DOCTYPE"));
    if (doctype >= 1) {
        const QString records = doctype > 2 ? text.left(doctype - 2).trimmed() : QString();
        const QString shortLine = QStringLiteral("ClsRegistrationDownload::downloadFinised() !DOCTYPE: response=%1, "
                                                 "requestUrl=%2 at %3 %4");
        for (const QString &line : records.split(QStringLiteral("\r\n")))
            readRecordLine(line, shortLine, text);
        finish(0);
        return;
    }
    // A page with a link in place of records is a redirect. Its target is not read from the page
    // but joined from the reply's Address and Location headers.
    if (text.indexOf(QLatin1String("href")) >= 1) {
        const QString address = upToNul(reply.header("Address").trimmed());
        const QString location = upToNul(reply.header("Location").trimmed());
        const QUrl newUrl(address + location, QUrl::TolerantMode);
        ++m_hrefRedirects;
        // Six such redirects are followed and the seventh ends the lookup with -1. The count goes
        // back to 0 with a new lookup or when a record line is read.
        if (m_hrefRedirects > kMaxHrefRedirects || refusedDowngrade(newUrl)) {
            // The page's text may name students: the debug log only.
            TMQ7_DEBUG() << "ClsRegistrationDownload::downloadFinised() href: response=" << text
                         << "requestUrl=" << m_requestUrl;
            writeErrorLog(QtDebugMsg, stamped(QStringLiteral("ClsRegistrationDownload::downloadFinised() href: "
                                                             "response=%1, requestUrl=%2 at %3 %4")
                                                  .arg(QString(), m_requestUrl.toString())));
            finish(-1);
            return;
        }
        m_requestUrl = newUrl;
        startDownload(m_requestUrl);
        return;
    }
    const QString shortLine =
        QStringLiteral("ClsRegistrationDownload::downloadFinised(): response=%1, requestUrl=%2 at %3 %4");
    // One blank-line separator anywhere makes the whole text split by it. Text that ends with the
    // separator yields an empty last line, which readRecordLine() logs and skips.
    const QString separator =
        text.contains(QLatin1String("\r\n\n")) ? QStringLiteral("\r\n\n") : QStringLiteral("\r\n");
    for (const QString &line : text.split(separator))
        readRecordLine(line, shortLine, text);
    finish(0);
}

void ClsRegistrationDownload::readRecordLine(const QString &line, const QString &shortLineText, const QString &reply)
{
    // Tab-separated: field 1 is the remote ID, 2 the first name, 3 the last name and 4 the student
    // ID, which may be absent; field 0 is not used. Fewer than four fields make no record, since
    // the last name would be missing.
    const QStringList fields = line.split(QLatin1Char('\t'));
    TMQ7_DEBUG() << "ClsRegistrationDownload: fields" << fields;
    m_hrefRedirects = 0;
    if (fields.size() < 4) {
        // The whole reply goes to the debug log only (it may name students);
        // the error log gets the request URL.
        TMQ7_DEBUG() << "ClsRegistrationDownload: short line; response=" << reply;
        writeErrorLog(QtDebugMsg, stamped(shortLineText.arg(QString(), m_requestUrl.toString())));
        return;
    }
    addRecord(normalizedRemoteId(fields.at(1)), fields.size() > 4 ? fields.at(4) : QString(), fields.at(3),
              fields.at(2));
}

void ClsRegistrationDownload::webVotingLookup(const QString &q)
{
    if (clsGlobalSettingsXml::isVornEnabled()) {
        finish(0);
        return;
    }
    // The ID's attempts share one deadline; the Synchronize walk's Cancel
    // ends them (abortDownload), so its modal window's clicks get through.
    tallomir::WebCallDeadline bound(tallomir::WebAction::Lookup,
                                    m_forSynchronize ? tallomir::UserInput::Handled : tallomir::UserInput::Held);
    // Points to a local object, so it may be used only while this method is on the stack.
    m_webLookup = &bound;
    // Clears the pointer on each way out of this method. A shared_ptr runs its deleter even for a
    // null pointer, and as it is declared after bound, it is destroyed first, so m_webLookup does
    // not outlive its target.
    const std::shared_ptr<void> forget(nullptr, [this](void *) { m_webLookup = nullptr; });
    const quint64 lookup = m_lookup;
    for (int attempt = 0; attempt < kWebVotingAttempts; ++attempt) {
        emptyFirstFive();
        QString studentId, lastName, firstName, middleName;
        // The names come back as first, last, middle, in another order than the variables are
        // declared in.
        if (m_goManager && m_goManager->getRegisteredForVellumetId(q, studentId, firstName, lastName, middleName)) {
            m_clickerIds.append(q);
            m_studentIds.append(studentId);
            m_lastNames.append(lastName);
            m_firstNames.append(firstName);
            m_middleNames.append(middleName);
            finish(0);
            return;
        }
        // abortDownload() may have run during the manager's call and raised the number; a further
        // attempt would work for a lookup nobody waits for.
        if (lookup != m_lookup)
            return; // cancelled: nothing is answered
        writeErrorLog(QtWarningMsg, stamped(QStringLiteral("ClsRegistrationDownload::downloadRegistration(): "
                                                           "error=%1, queryID=%2 at %3 %4")
                                                .arg(QStringLiteral("GO ID registration error"), q)));
    }
    finish(-1);
}

// ---- cloud course roster ----------------------------------------------------------

void ClsRegistrationDownload::cloudLookup(const QString &q)
{
    // After a failed roster request further cloud IDs are answered at once, so a walk through many
    // IDs does not wait for the same failure each time. getEnrollmentsForClass() lowers the flag
    // again.
    if (m_rosterUnavailable || !m_settings || !m_settings->getMobileTab()) {
        finish(0);
        return;
    }
    m_queryID = q;
    // One fetched roster serves all later cloud IDs until it is cleared. With no roster yet, the
    // answer comes later by way of processReturnData().
    if (!m_courseRoster.isEmpty()) {
        checkForVornStudent(m_queryID);
        finish(0);
        return;
    }
    getEnrollmentsForClass();
}

void ClsRegistrationDownload::getEnrollmentsForClass()
{
    m_courseRoster.clear();
    m_rosterUnavailable = false;
    AsyncReplyChannel *channel = m_controller ? m_controller->getCourseRosterRequest() : nullptr;
    if (!channel) {
        // No cloud source: no roster will come.
        clearRoster();
        finish(0);
        return;
    }
    // Connected once per channel; connecting again for each request would deliver a reply several
    // times.
    if (m_rosterChannel != channel) {
        m_rosterChannel = channel;
        connect(channel, &AsyncReplyChannel::on_courseRosterReceived, this,
                &ClsRegistrationDownload::courseRosterReceived);
        connect(channel, &AsyncReplyChannel::on_courseRosterReceived, this,
                &ClsRegistrationDownload::courseRosterReceivedForLMS);
    }
    TMQ7_DEBUG() << "ClsRegistrationDownload: roster of course" << (m_settings ? m_settings->getCourseId() : QString());
    // Flag and timer are set before the request goes out, so a reply that arrives within the call
    // is still accepted.
    m_rosterPending = true;
    m_rosterTimer->start(m_timeoutMs);
    QStringList none;
    ErrResp err;
    m_controller->askOneVornCourseRoster(none, true, err);
}

void ClsRegistrationDownload::clearCourseRoster()
{
    // The next cloud ID then fetches the roster anew; the lists of the last result stay.
    m_courseRoster.clear();
}

void ClsRegistrationDownload::courseRosterReceived(QString retValue, ErrResp eResp)
{
    // Both slots hang on the same signal, and m_forSynchronize lets just one of them act, so a
    // reply is processed once per instance.
    if (m_forSynchronize)
        processReturnData(retValue, eResp);
}

void ClsRegistrationDownload::courseRosterReceivedForLMS(QString retValue, ErrResp eResp)
{
    if (!m_forSynchronize)
        processReturnData(retValue, eResp);
}

void ClsRegistrationDownload::processReturnData(QString retValue, ErrResp eResp)
{
    // Only the instance that asked acts on a roster reply.
    if (!m_rosterPending)
        return;
    m_rosterPending = false;
    m_rosterTimer->stop();
    TMQ7_DEBUG() << "ClsRegistrationDownload: roster reply for course"
                 << (m_settings ? m_settings->getCourseId() : QString());
    if (eResp.error) {
        // Stops cloudLookup() from asking again for each further ID.
        m_rosterUnavailable = true;
        m_courseRoster.clear();
        finish(-1);
        return;
    }
    m_rosterUnavailable = false;
    // The students come as an array, or in the "students" array of the roster object.
    const QJsonDocument doc = QJsonDocument::fromJson(retValue.toUtf8());
    // Text that is not JSON gives an empty array here and is treated like a roster without
    // students.
    const QJsonArray array = doc.isObject() ? doc.object().value(QStringLiteral("students")).toArray() : doc.array();
    for (const QJsonValue &value : array) {
        const QJsonObject obj = value.toObject();
        // A hidden blocked student keeps this record empty but is still entered under the ID.
        // checkForVornStudent() takes a record with fewer than 3 entries as not found, and the
        // roster does not look empty.
        QStringList record;
        if (!(m_hideBlockedStudents && obj.value(QStringLiteral("blockedUser")).toBool(false))) {
            QString studentId = obj.value(QStringLiteral("studentId")).toString().trimmed();
            // The e-mail address stands in for a missing student ID.
            if (studentId.isEmpty())
                studentId = obj.value(QStringLiteral("email")).toString().trimmed();
            QStringList remotes;
            for (const QJsonValue &remote : obj.value(QStringLiteral("clickerIds")).toArray()) {
                const QString r = remote.toString().trimmed();
                if (!r.isEmpty())
                    remotes.append(r);
            }
            // The order is fixed: first name, last name, student ID, then the remotes joined by
            // commas. checkForVornStudent() reads entries 0 to 2 by position.
            record << obj.value(QStringLiteral("firstName")).toString().trimmed()
                   << obj.value(QStringLiteral("lastName")).toString().trimmed() << studentId
                   << remotes.join(QLatin1Char(','));
        }
        m_courseRoster.insert(obj.value(QStringLiteral("id")).toString().toUpper(), record);
    }
    // An empty roster would make cloudLookup() fetch it again, and the same empty reply would
    // repeat this without end. The placeholder stops that.
    if (array.isEmpty() && m_courseRoster.isEmpty())
        m_courseRoster.insert(m_queryID.toUpper(), QStringList{QString(), QString(), QString(), QString()});
    // Starts the waiting ID over under a new lookup number; the roster now has entries, so
    // cloudLookup() answers from it.
    downloadRegistration(m_queryID);
}

// Empties the result lists including m_vornClickerIds, but not m_courseRoster, which
// clearCourseRoster() handles.
void ClsRegistrationDownload::clearRoster()
{
    m_clickerIds.clear();
    m_studentIds.clear();
    m_lastNames.clear();
    m_firstNames.clear();
    m_middleNames.clear();
    m_vornClickerIds.clear();
}

void ClsRegistrationDownload::checkForVornStudent(QString id)
{
    // Cleared first, so that each early return below leaves the lists empty, which means not
    // found.
    clearRoster();
    id = id.toUpper();
    TMQ7_DEBUG() << "ClsRegistrationDownload::checkForVornStudent" << id;
    // Roster keys are stored in upper case, so the ID is raised to match; the lower-case search is
    // a fallback.
    auto it = m_courseRoster.constFind(id);
    if (it == m_courseRoster.constEnd())
        it = m_courseRoster.constFind(id.toLower());
    if (it == m_courseRoster.constEnd() || it->size() < 3)
        return;
    // The placeholder of an empty roster names nobody.
    if (it->at(0).isEmpty() && it->at(1).isEmpty() && it->at(2).isEmpty())
        return;
    // The two ID lists differ in form: asked as "ab12...", the student is listed as "AB12..." in
    // m_clickerIds and as "#ab12..." in m_vornClickerIds.
    QString asked = m_queryID;
    asked.remove(QLatin1Char('#'));
    m_clickerIds.append(id.trimmed());
    m_studentIds.append(it->at(2).trimmed());
    m_lastNames.append(it->at(1).trimmed());
    m_firstNames.append(it->at(0).trimmed());
    m_middleNames.append(QString());
    m_vornClickerIds.append(QLatin1Char('#') + asked);
}
