/*
 * Signs its Desire2Learn requests with an application id and key plus a user id and key, and uses
 * them to list courses, save rosters and upload grades. The user's pair can come from a browser
 * sign-in that verifyCredentials() waits for on a local port while takeCallback() reads the
 * answer. Reads go through getSignedUrl() and readPages(), which follows bookmarks and signs again
 * when the LMS refuses the time. An upload is a chain of steps kept in m_requestKind: the first
 * uploadGrades() call runs the checks, requestFinished() then drives the grade objects column by
 * column, and each later call sends one value.
 */
#include "services/lms/d2lintegrator.h"

#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "services/lms/lmsshared.h"
#include "services/lms/signinbrowser.h"
#include "sessionfiles/ilmsgradebook.h"
#include "settings/clsglobalsettingsxml.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

// Used when the settings force no version. Read as the number 1.4 it also passes the 1.3 threshold
// in downloadCourseList(), so section lists are fetched by default.
const QString kDefaultApiVersion = QStringLiteral("1.4");
// Starts with "/", unlike the API paths below, so verifyCredentials() takes the trailing slash off
// the base address before joining the two.
const QString kTokenPage = QStringLiteral("/d2l/auth/api/token?x_a=:appid:&x_b=:hashvalue:&x_target=:targeturl:");
// The API paths have no leading "/": lmsBase() already ends in one, and buildUrlPath() adds its
// own when it composes the text to sign.
const QString kMyEnrollments = QStringLiteral("d2l/api/lp/:apiversion:/enrollments/myenrollments/");
const QString kSections = QStringLiteral("d2l/api/lp/:apiversion:/:courseid:/sections/");
const QString kOneSection = QStringLiteral("d2l/api/lp/:apiversion:/:courseid:/sections/:sectionid:");
const QString kClassList = QStringLiteral("d2l/api/le/:apiversion:/:courseid:/classlist/");
const QString kGradeObjects = QStringLiteral("d2l/api/le/:apiversion:/:courseid:/grades/");
const QString kStudentValues = QStringLiteral("d2l/api/le/:apiversion:/:courseid:/grades/values/:studentid:/");
const QString kGradeValue =
    QStringLiteral("d2l/api/le/:apiversion:/:courseid:/grades/:assignmentid:/values/:studentid:");
const QString kD2lRosterFile = QStringLiteral("gradesexport.csv");
// The header's five columns and the placeholders of kD2lRosterRow must stay in the same order; the
// "#" of each row fills the last column.
const QString kD2lRosterHeader = QStringLiteral("Username,Last Name,First Name,Identifier,End-of-Line Indicator");
const QString kD2lRosterRow = QStringLiteral(":studentid:,:last:,:first:,:identifier:,#");
const QString kJson = QStringLiteral("application/json");
const QString kDescription = QStringLiteral("tallomir polling scores");
const QString kD2lNotVoted = QStringLiteral("NV");
// The request line of the callback; a browser's is far shorter.
const int kMaxRequestLine = 8 * 1024;
constexpr auto kD2l = tallomir::lms::Connector::D2L;
using tallomir::lms::JudgedReply;
using tallomir::lms::Reply;

// Shared by all instances. The signed callback address and the listener both take the port from
// here, so they cannot name different ports.
quint16 g_callbackPort = D2LIntegrator::kCallbackPort;
// 5 * 60 * 1000 gives 300000 ms, five minutes. The value is read when a sign-in starts its timer,
// so a change does not affect one already waiting.
int g_signInTimeoutMs = 5 * 60 * 1000;

// Exit codes of the event loop in verifyCredentials(). A code that is neither SignedIn nor
// TimedOut is reported as a cancelled sign-in.
enum SignInEnd { SignedIn = 0, Cancelled = 1, TimedOut = 2 };

QJsonObject readObject(const QString &text)
{
    // Text that is no JSON, or whose top level is not an object, gives an empty object. Callers
    // then find members missing instead of getting an error.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

bool hasMember(const QJsonObject &object, const QString &member)
{
    // A member present with the value null counts as missing, so "PagingInfo": null is handled
    // like a reply without paging.
    return object.contains(member) && !object.value(member).isNull();
}

// Numbers inside request bodies and "LMS Score: ": shortest form, "." always.
QString shortNumber(double value)
{
    // Six significant digits at most: 100 gives "100", 7.5 gives "7.5" and 0.1234567 gives
    // "0.123457".
    return QString::number(value, 'g', 6);
}

QString twoDecimals(double value)
{
    // The text form kept in the "points_possible" records. Those are turned back into numbers with
    // tallomir::lms::readNumber(), so writer and reader have to be changed together.
    return tallomir::lms::writeNumber(value);
}

QString jsonStringContent(const QString &text)
{
    // A compact array of one string is written as ["..."], so cutting two bytes at each end leaves
    // the escaped text without its quotes. For a"b the array text is ["a\"b"], 8 bytes, and the 4
    // bytes from offset 2 are a\"b. The caller's template supplies the surrounding quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(2, array.size() - 4));
}

bool namesMatch(const QString &a, const QString &b)
{
    // Blanks at the ends and letter case do not count: "Quiz 1 " and "QUIZ 1" are the same grade
    // item.
    return a.trimmed().toUpper() == b.trimmed().toUpper();
}

// A display-name part by index; an index the name lacks gives the whole name.
QString namePart(const QStringList &parts, int index, const QString &displayName)
{
    if (index < 0 || index >= parts.size())
        return displayName.trimmed();
    return parts.at(index);
}

// Turns the setting for a name part into an index. Blank text and numbers above 1 give blankValue,
// so "5" with a blankValue of 1 gives 1. Text that is no number reads as 0. A negative number
// passes through, and namePart() then answers with the whole display name.
int nameIndex(const QString &text, int blankValue)
{
    if (text.trimmed().isEmpty())
        return blankValue;
    const int value = text.trimmed().toInt();
    return value > 1 ? blankValue : value;
}

} // namespace

D2LIntegrator::D2LIntegrator(ILmsGradebook *gradebook, const AdminWizardConfig &config, unsigned adminWizardIndex,
                             QObject *parent)
    : LMSIntegrator(gradebook, config, adminWizardIndex, parent), m_lmsConfig(QStringLiteral("./"))
{
    m_uploadStopped = false;
    // Id and key are taken from the same source, never mixed: the LMS checks a signature with the
    // key that belongs to the id sent beside it.
    if (m_adminWizardConfig.D2LUseCustomKeys) {
        m_applicationId = m_adminWizardConfig.D2LApplicationID;
        m_applicationKey = m_adminWizardConfig.D2LApplicationKey;
    } else {
        m_applicationId = clsGlobalSettingsXml::getD2LApplicationId();
        m_applicationKey = clsGlobalSettingsXml::getD2LApplicationKey();
    }
}

D2LIntegrator::~D2LIntegrator()
{
    if (m_signInLoop)
        m_signInLoop->exit(Cancelled);
}

void D2LIntegrator::setCallbackPortForTests(quint16 port)
{
    g_callbackPort = port;
}

quint16 D2LIntegrator::callbackPort()
{
    return g_callbackPort;
}

void D2LIntegrator::setSignInTimeoutMs(int ms)
{
    g_signInTimeoutMs = ms;
}

QString D2LIntegrator::callbackAnswer()
{
    // Sent as the body of the answer to the sign-in callback; the script asks the browser to close
    // its own window.
    return QStringLiteral("<script>window.open('','_self',''); window.close()</script>");
}

// ---- Signing ----

QString D2LIntegrator::computeSignature(const QString &text, const QString &key)
{
    // HMAC-SHA256 with the message first and the key second; swapping the arguments would still
    // compile. The text is hashed as UTF-8 and the key as Latin-1. The 32-byte result becomes 44
    // Base64 characters, the last one "=" padding that urlSafe() takes off.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(text.toUtf8(), key.toLatin1(), QCryptographicHash::Sha256).toBase64());
}

QString D2LIntegrator::urlSafe(QString signature)
{
    // The signature goes into a query string without further encoding, where "+", "/" and "="
    // could be misread. For example "ab+/c=" becomes "ab-_c". The argument is a copy, so the
    // caller's text stays as it was.
    return signature.remove(QLatin1Char('='))
        .replace(QLatin1Char('+'), QLatin1Char('-'))
        .replace(QLatin1Char('/'), QLatin1Char('_'));
}

QString D2LIntegrator::getApiVersion() const
{
    // A version of blanks only counts as not set.
    const QString forced = m_adminWizardConfig.D2LForceAPIVersion.trimmed();
    return forced.isEmpty() ? kDefaultApiVersion : forced;
}

QString D2LIntegrator::lmsBase() const
{
    // One "/" between the address and every path, whatever the settings hold.
    QString base = m_lmsUrl.trimmed();
    // "host//" and "host" both end as "host/". An empty setting gives just "/".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/');
}

// Builds a request's full address, signed once with the application key and once with the user's
// key. The signed text is method, path and time joined by "&", such as
// GET&/d2l/api/lp/1.4/enrollments/myenrollments/&1000. The query is not part of it, which lets
// readPages() append a bookmark to a finished URL.
QString D2LIntegrator::buildUrlPath(const QString &method, QString path, const QString &userId,
                                    const QString &userKey) const
{
    // Has to come before signing, since the signature must cover the path that is really
    // requested. Only this function's copy of the path changes, so callers can pass the same
    // template again.
    path.replace(QStringLiteral(":apiversion:"), getApiVersion().trimmed());
    TMQ7_DEBUG() << "D2LIntegrator::buildUrlPath" << path;
    // The PC's time plus the difference takeLmsClock() has measured. The same text goes into the
    // signed base and into x_t; a second reading of the clock could differ by a second and spoil
    // the signatures.
    const QString time = QString::number(tallomir::lms::utcSecondsNow() + m_clockOffsetSeconds);
    const QString base = method.toUpper() + QStringLiteral("&/") + path + QLatin1Char('&') + time;
    const QString appSignature = urlSafe(computeSignature(base, m_applicationKey));
    const QString userSignature = urlSafe(computeSignature(base, userKey));
    return lmsBase() + path + QStringLiteral("?x_a=") + m_applicationId + QStringLiteral("&x_b=") + userId +
           QStringLiteral("&x_c=") + appSignature + QStringLiteral("&x_d=") + userSignature + QStringLiteral("&x_t=") +
           time;
}

// userId and userKey are in and out parameters: a blank id is replaced by the signed-in user's
// pair, and the caller gets back the pair that was used. Callers hand those same variables to
// buildUrlPath() when a request must be signed again, so the user does not change in between.
QString D2LIntegrator::getSignedUrl(const QString &method, const QString &path, QString &userId, QString &userKey,
                                    double &apiVersionNumber) const
{
    if (userId.trimmed().isEmpty()) {
        // The key is replaced along with the id even when the caller gave one, because a key only
        // fits its own id.
        userId = m_d2lUserId;
        userKey = m_d2lUserKey;
    }
    bool ok = false;
    // The C locale reads "1.4" with a decimal point whatever the computer's language. A version
    // that is no number gives 0, so checks for a minimum version fail.
    apiVersionNumber = QLocale::c().toDouble(getApiVersion(), &ok);
    if (!ok)
        apiVersionNumber = 0;
    return buildUrlPath(method, path, userId, userKey);
}

// ---- Sign-in ----

const QString D2LIntegrator::verifyCredentials()
{
    // An empty result means signed in. With a user id and key already in the settings, no browser
    // is opened.
    if (!m_adminWizardConfig.D2L_Userid.trimmed().isEmpty() && !m_adminWizardConfig.D2L_Userkey.trimmed().isEmpty())
        return QString();
    // The wait below runs a nested event loop, so the user interface can call this again while a
    // sign-in is pending. A second run would take the port and the loop pointer away from the
    // first.
    if (m_signInLoop)
        return tr("A Desire2Learn sign-in is already waiting for the browser.");

    // The path "/secret" must match the prefix takeCallback() looks for. The plain address is what
    // gets signed, while the page's URL carries it percent-encoded.
    const QString target =
        QStringLiteral("http://localhost:") + QString::number(g_callbackPort) + QStringLiteral("/secret");
    const QString hash = urlSafe(computeSignature(target, m_applicationKey));
    QString base = lmsBase();
    base.chop(1);
    QString page = base + kTokenPage;
    page.replace(QStringLiteral(":appid:"), m_applicationId);
    page.replace(QStringLiteral(":hashvalue:"), hash);
    page.replace(QStringLiteral(":targeturl:"), QString::fromLatin1(QUrl::toPercentEncoding(target)));

    // The old listener must give up the port before a new one can listen on it. close() does that
    // at once, whereas deleteLater() waits for the event loop.
    if (m_callbackServer) {
        m_callbackServer->close();
        m_callbackServer->disconnect();
        m_callbackServer->deleteLater();
    }
    m_callbackServer = new QTcpServer(this);
    // Listening starts before the browser is opened, so even an immediate callback finds the port
    // ready. Binding to LocalHost keeps the listener out of reach of other computers.
    if (!m_callbackServer->listen(QHostAddress::LocalHost, g_callbackPort)) {
        qCWarning(tmq7Category) << "D2LIntegrator: cannot listen for the sign-in on port" << g_callbackPort
                                << m_callbackServer->errorString();
        delete m_callbackServer;
        return tr("The Desire2Learn sign-in could not start: port %1 of this computer is in use. Close the program "
                  "that uses it and try again.")
            .arg(g_callbackPort);
    }
    connect(m_callbackServer, &QTcpServer::newConnection, this, &D2LIntegrator::on_newConnection);

    tallomir::lms::ISignInBrowser *browser = tallomir::lms::signInBrowser();
    // Having no browser object and failing to open the page end the same way; the listener is
    // closed so the port is free for another attempt.
    if (!browser || !browser->open(QUrl(page, QUrl::TolerantMode))) {
        m_callbackServer->close();
        m_callbackServer->deleteLater();
        return tr("The Desire2Learn sign-in page could not be opened in a browser.");
    }

    // Waits here while events go on being processed, which the callback's socket signals, the
    // timer and cancelSignIn() all depend on. Whichever comes first ends the loop with its own
    // code.
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, [&loop] { loop.exit(TimedOut); });
    timeout.start(g_signInTimeoutMs);
    // Points at a local object, so it must be cleared as soon as exec() returns. While set, it
    // also marks a sign-in as waiting: takeCallback() drops requests when it is null.
    m_signInLoop = &loop;
    const int end = loop.exec();
    m_signInLoop = nullptr;
    // After a time-out or a cancel the listener is still open and would keep the port; after a
    // sign-in takeCallback() has closed it already.
    if (m_callbackServer) {
        m_callbackServer->close();
        m_callbackServer->disconnect();
        m_callbackServer->deleteLater();
    }
    if (end == SignedIn)
        return QString();
    if (end == TimedOut)
        return tr("The Desire2Learn sign-in did not complete in time. Sign in again.");
    return tr("The Desire2Learn sign-in was cancelled.");
}

void D2LIntegrator::cancelSignIn()
{
    endSignIn(Cancelled);
}

void D2LIntegrator::endSignIn(int code)
{
    // Does nothing when no sign-in waits. The exit code selects the text verifyCredentials()
    // returns.
    if (m_signInLoop)
        m_signInLoop->exit(code);
}

void D2LIntegrator::on_newConnection()
{
    if (!m_callbackServer)
        return;
    // One signal may stand for several waiting connections, and browsers often open more than one,
    // so the queue is emptied each time.
    while (QTcpSocket *socket = m_callbackServer->nextPendingConnection()) {
        m_callbackSocket = socket;
        connect(socket, &QTcpSocket::readyRead, this, &D2LIntegrator::on_readyRead);
        // Each socket frees itself once its connection ends, whether it was answered, dropped or
        // closed by the browser.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void D2LIntegrator::on_readyRead()
{
    // Several sockets can share this slot; the sender tells which one has data.
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    // Data may arrive in pieces, so an incomplete request line stays in the socket until more
    // comes. A client that sends over 8192 bytes without a line end is dropped, which bounds what
    // is buffered.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequestLine)
            socket->abort();
        return;
    }
    // Asks for one byte more than allowed, so that a line too long can be told from one that just
    // fits: 8192 bytes including the line end pass, 8193 do not.
    const QByteArray line = socket->readLine(kMaxRequestLine + 1);
    if (line.size() > kMaxRequestLine || !line.endsWith('\n')) {
        socket->abort();
        return;
    }
    takeCallback(socket, line);
}

// Takes the user's id and key from the request line, keeps them, answers the browser, closes the
// listener and finally ends the wait. A request that does not fit is dropped without ending the
// sign-in.
void D2LIntegrator::takeCallback(QTcpSocket *socket, const QByteArray &line)
{
    const QString text = QString::fromLatin1(line);
    const QString prefix = QStringLiteral("GET /secret?");
    // Only while a sign-in waits, and only its first callback counts.
    if (!m_signInLoop || !text.startsWith(prefix)) {
        // Another request of the browser (an icon, say): not the LMS's answer.
        socket->abort();
        return;
    }
    // The query ends at the blank before the protocol version.
    QString query = text.mid(prefix.size()).trimmed();
    // For "GET /secret?x_a=U1&x_b=K1 HTTP/1.1" the query so far is "x_a=U1&x_b=K1 HTTP/1.1";
    // cutting at the blank leaves "x_a=U1&x_b=K1". Without the cut the protocol version would end
    // up in the key.
    const int blank = query.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        query.truncate(blank);
    QString userId;
    QString userKey;
    bool haveId = false;
    bool haveKey = false;
    for (const QString &part : query.split(QLatin1Char('&'))) {
        const QString name = part.section(QLatin1Char('='), 0, 0);
        // As the LMS's values are read: the text after the last "=".
        const QString value = part.split(QLatin1Char('=')).last().trimmed();
        // In the callback x_a is the user's id and x_b the user's key. In the signed requests of
        // buildUrlPath() the same names mean something else: there x_a is the application id and
        // x_b the user id. The first occurrence of each name wins.
        if (name == QLatin1String("x_a") && !haveId) {
            userId = value;
            haveId = true;
        } else if (name == QLatin1String("x_b") && !haveKey) {
            userKey = value;
            haveKey = true;
        }
    }
    // Both names must be present. Otherwise the sign-in goes on waiting for a proper callback
    // until its time runs out.
    if (!haveId || !haveKey) {
        socket->abort();
        return;
    }

    // These members serve the requests of this object from now on, whether or not the pair is also
    // stored in the settings.
    m_d2lUserId = userId;
    m_d2lUserKey = userKey;
    // Without automatic login empty texts are written instead of skipping the write, so a pair
    // stored earlier does not outlast this sign-in.
    const bool keep = m_lmsConfig.getAutoLogin();
    m_lmsConfig.setD2LUserid(keep ? userId : QString(), m_adminWizardIndex);
    m_lmsConfig.setD2LUserkey(keep ? userKey : QString(), m_adminWizardIndex);

    const QByteArray body = callbackAnswer().toLatin1();
    // Content-Length counts the bytes of the encoded body, so it has to be taken from the byte
    // array that is sent.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->flush();
    // Stops further readyRead calls for this socket. The connection that deletes it on disconnect
    // stays, because there the receiver is the socket itself. disconnectFromHost() still sends
    // what is waiting to be written before it closes.
    socket->disconnect(this);
    socket->disconnectFromHost();

    // One callback is taken; the listener closes.
    if (m_callbackServer) {
        m_callbackServer->close();
        m_callbackServer->disconnect();
        m_callbackServer->deleteLater();
    }
    // Only asks the loop to end; verifyCredentials() goes on after this slot has returned, when
    // the user's pair is already stored.
    endSignIn(SignedIn);
}

// ---- Status and errors ----

void D2LIntegrator::showStatusMessage(const QString &message, const QString &label)
{
    // Callers that pass two empty texts still get the API version shown, such as "API v1.4".
    QString shown = label.trimmed();
    if (shown.isEmpty())
        shown = QStringLiteral("API v") + getApiVersion();
    if (hasGradebook("showStatusMessage"))
        m_gradebookWindow->showStatusMessage(message.trimmed(), shown.trimmed(), 60000);
}

void D2LIntegrator::reportRequestError(QNetworkReply::NetworkError code, const QString &text)
{
    // Qt's message names the requested URL before "server replied", and that URL holds the
    // signatures. Only the part from those words on is passed along; text without them goes
    // through whole.
    const int at = text.indexOf(QLatin1String("server replied"));
    emit on_errReturnedGradesUpload(code, at >= 0 ? text.mid(at) : text);
}

void D2LIntegrator::requestFinishedWithErr(QNetworkReply::NetworkError code, QString text)
{
    // Kinds 1 and 2 are the two writing steps of an upload. The paged reads report their own
    // failures through PagedRead, so other errors are not signalled here. The upload's indexes and
    // its kind stay as they are.
    if (m_requestKind == 1 || m_requestKind == 2)
        reportRequestError(code, text);
}

const QString D2LIntegrator::processResponse(QString)
{
    return QString();
}

QList<QStringList> D2LIntegrator::processUploadErrors(QString)
{
    return {};
}

QMap<QString, QString> D2LIntegrator::getRosterMap()
{
    // Clicker id to student id, as gathered by formatCourseRoster().
    return m_rosterMap;
}

// ---- Paged reads ----

bool D2LIntegrator::takeLmsClock(const HttpCommunication &http)
{
    // The LMS names its own time in seconds after the refusal's text.
    static const QRegularExpression refusal(QStringLiteral("Timestamp out of range\\s*(\\d{1,18})"),
                                            QRegularExpression::CaseInsensitiveOption);
    // True only when a new clock difference was stored, which tells readPages() that signing again
    // is worthwhile. Other refusals with status 403 give false and are reported as failures.
    if (http.getReplyStatus() != 403)
        return false;
    const QRegularExpressionMatch match = refusal.match(http.getErrorData());
    if (!match.hasMatch())
        return false;
    // With the LMS at 1000120 and this computer at 1000000 the difference is 120, which
    // buildUrlPath() adds to later times. It is measured against the uncorrected clock, so a new
    // measurement replaces the old one instead of adding to it. At most 18 digits are captured,
    // which always fit a 64-bit number.
    m_clockOffsetSeconds = match.captured(1).toLongLong() - tallomir::lms::utcSecondsNow();
    qCWarning(tmq7Category) << "D2LIntegrator: the LMS's clock differs from this computer's by" << m_clockOffsetSeconds
                            << "s; requests are signed with the LMS's time";
    return true;
}

QString D2LIntegrator::sectionsUnreadText()
{
    return tr("The sections of some courses could not be read from the LMS, so those courses are listed without "
              "their sections. Please try again later.");
}

QString D2LIntegrator::failureText(const HttpCommunication &http, const QString &status)
{
    // Without an HTTP answer there is no status or body to show. Otherwise the first text that is
    // not empty is used, from the error data, then the reply body, then the status text, giving
    // for example "403 : Not allowed".
    if (http.transportFailed())
        return tallomir::lms::noAnswerText();
    // A refusal may come with a whole page: only its start is shown.
    QString detail = tallomir::lms::shownReplyBody(http.getErrorData().simplified());
    if (detail.isEmpty())
        detail = tallomir::lms::shownReplyBody(http.getReturnData().simplified());
    if (detail.isEmpty())
        detail = status.trimmed();
    return QString::number(http.getReplyStatus()) + QStringLiteral(" : ") + detail;
}

// Fetches a list page by page, one request after the other. On failure ok is false and failure
// holds the text to show; a list cut short also sets cut and keeps the pages read so far. An abort
// sets aborted and leaves ok untouched, so it has to be checked separately. resign must return the
// same request signed with the current time.
D2LIntegrator::PagedRead D2LIntegrator::readPages(QString signedUrl, PagedKind kind,
                                                  const std::function<QString()> &resign, Reply reply)
{
    PagedRead read;
    QString bookmark;
    bool more = false;
    bool retried = false;
    // The bookmarks of the pages read; the first page, asked for without
    // one, is the empty bookmark.
    QSet<QString> seen{QString()};
    int count = 0;
    const auto cut = [&read](const QString &why) {
        qCWarning(tmq7Category).noquote() << why;
        writeErrorLog(QtWarningMsg, why);
        read.ok = false;
        read.cut = true;
        read.failure = tallomir::lms::listCutText();
    };
    for (;;) {
        // The signature covers neither query nor bookmark, so one signed URL serves the following
        // pages too. When it is replaced after a refusal, more and bookmark are unchanged and the
        // same page is asked for again.
        const QString url =
            more ? signedUrl + QStringLiteral("&Bookmark=") + QString::fromLatin1(QUrl::toPercentEncoding(bookmark))
                 : signedUrl;
        HttpCommunication http(requestParent());
        const QString status = http.get(url, kJson, QString());
        // Plain lists ignore the abort flag; roster and enrollment reads obey it. The check comes
        // before the reply is looked at, so the page that just arrived is dropped.
        if (kind != PagedKind::List && m_abortRequested) {
            read.aborted = true;
            break;
        }
        if (!http.replySucceeded()) {
            // Once per request: a second refusal of the time is no clock difference.
            if (!retried && takeLmsClock(http)) {
                retried = true;
                signedUrl = resign();
                continue;
            }
            read.ok = false;
            read.failure = failureText(http, status);
            break;
        }
        // Allows one clock correction for each page, so a long list whose signature grows too old
        // halfway can still be finished.
        retried = false;
        if (kind == PagedKind::Roster || kind == PagedKind::CourseRoster)
            emit on_startedRosterDownload();
        const QString body = http.getReturnData();
        // A success status does not prove that the body is the list asked for; a page that fails
        // this check fails the whole read.
        const JudgedReply page = tallomir::lms::judgeReply(kD2l, reply, body);
        if (!page.passed()) {
            writeErrorLog(QtWarningMsg, QStringLiteral("D2LIntegrator: a page is not what was asked for: %1")
                                            .arg(tallomir::lms::loggedReplyBody(body)));
            read.ok = false;
            read.failure = page.failure();
            break;
        }
        // A reply that is a bare array gives an empty object here, so it has no paging and counts
        // as the only page.
        const QJsonObject object = readObject(body);
        ++count;
        more = false;
        bool repeated = false;
        if (hasMember(object, QStringLiteral("PagingInfo"))) {
            const QJsonObject paging = object.value(QStringLiteral("PagingInfo")).toObject();
            // A missing HasMoreItems reads as false and ends the list. A missing bookmark reads as
            // empty, which the set already contains, so it counts as repeated when more items are
            // announced.
            more = paging.value(QStringLiteral("HasMoreItems")).toBool();
            bookmark = paging.value(QStringLiteral("Bookmark")).toString();
            // A server that repeats a bookmark, or gives none, would page
            // forever, and the pages it skipped would be missing.
            repeated = more && seen.contains(bookmark);
            // Must follow the test above, or every bookmark would look repeated. If three pages
            // name "5", "9" and "5" as next, the third page's items are kept, but the list ends as
            // cut.
            seen.insert(bookmark);
        }
        // A section's reply holds its members in an "Enrollments" array, so these are collected as
        // plain values rather than as pages.
        if (kind == PagedKind::Enrollment)
            read.enrollments.append(
                page.json().toObject().value(QStringLiteral("Enrollments")).toArray().toVariantList());
        else
            read.pages.append(page);
        if (kind == PagedKind::CourseRoster)
            emit on_processedStudentRoster(QStringLiteral("0"), QString::number(read.pages.size()), QStringLiteral("0"),
                                           QStringLiteral("0"));
        // Tested before the two limits: a list that ends exactly on the last page allowed is
        // complete, not cut.
        if (!more)
            break;
        if (repeated) {
            cut(QStringLiteral("D2LIntegrator: paging ended at a repeated or empty bookmark"));
            break;
        }
        if (count >= tallomir::lms::maxListPages()) {
            cut(QStringLiteral("D2LIntegrator: a list goes on past %1 pages; reading no more")
                    .arg(tallomir::lms::maxListPages()));
            break;
        }
    }
    return read;
}

// ---- Course and section lists ----

const QMap<QString, QString> D2LIntegrator::downloadCourseList()
{
    // Working copies, because getSignedUrl() may overwrite them. The lambda captures them by
    // reference and runs only inside readPages(), while they still exist.
    QString userId = m_d2lUserId;
    QString userKey = m_d2lUserKey;
    double version = 0;
    const QString url = getSignedUrl(QStringLiteral("GET"), kMyEnrollments, userId, userKey, version);
    const PagedRead read = readPages(
        url, PagedKind::List, [&] { return buildUrlPath(QStringLiteral("GET"), kMyEnrollments, userId, userKey); },
        Reply::CourseList);
    QMap<QString, QString> courses;
    // The two texts are reset on each run and mean different things: the failure explains why no
    // list is given, the notice goes with a list that is incomplete.
    m_courseListFailure.clear();
    m_courseListNotice.clear();
    // A list cut short still shows the courses read, and says so.
    if (read.cut)
        m_courseListNotice = read.failure;
    if (!read.ok && !read.cut) {
        // Part of a list is no list to choose from.
        m_courseListFailure = tallomir::lms::serverErrorPrefix() + read.failure;
        return courses;
    }
    for (const JudgedReply &page : read.pages) {
        const QMap<QString, QString> found = processCourseList(page);
        // Pages are merged by course id, so a course that appears twice is listed once, with the
        // later name.
        for (auto it = found.constBegin(); it != found.constEnd(); ++it)
            courses.insert(it.key(), it.value());
    }
    // The default 1.4 passes; a forced "1.2" or a version that is no number gives the courses
    // without sections.
    if (version >= 1.3) {
        // downloadSectionList() inserts into courses, so the loop walks a copy. Otherwise it would
        // also meet the new section entries and ask for sections of sections. Each course costs at
        // least one request.
        const QMap<QString, QString> copy = courses;
        for (auto it = copy.constBegin(); it != copy.constEnd(); ++it)
            downloadSectionList(it.key(), courses, it.value());
    }
    return courses;
}

const QMap<QString, QString> D2LIntegrator::processCourseList(const JudgedReply &page)
{
    const bool showId = m_lmsConfig.getShowCourseID();
    const QString separator = m_lmsConfig.getCourseIDSeparator();
    const QString caption = m_lmsConfig.getCourseOfferingCaption().trimmed().toUpper();
    QMap<QString, QString> courses;
    for (const QJsonValue &value : page.items()) {
        const QJsonObject item = value.toObject();
        const QJsonObject access = item.value(QStringLiteral("Access")).toObject();
        const QJsonObject unit = item.value(QStringLiteral("OrgUnit")).toObject();
        // Both flags must be true; one that is missing reads as false and hides the course.
        if (!access.value(QStringLiteral("CanAccess")).toBool() || !access.value(QStringLiteral("IsActive")).toBool())
            continue;
        const QString type =
            unit.value(QStringLiteral("Type")).toObject().value(QStringLiteral("Code")).toString().trimmed().toUpper();
        // Enrollments include other kinds of units; only those whose type code equals the
        // configured caption are courses here. Both sides are trimmed and in upper case.
        if (type != caption)
            continue;
        // The number goes through a 64-bit integer, so a large id is written as plain digits and
        // not in exponent form.
        const QString id = QString::number(unit.value(QStringLiteral("Id")).toVariant().toLongLong());
        QString code = unit.value(QStringLiteral("Code")).toString().trimmed();
        if (code.isEmpty())
            code = id;
        const QString name = unit.value(QStringLiteral("Name")).toString().trimmed();
        // With code "MATH1", separator "-" and name "Algebra" the entry reads "MATH1 - Algebra",
        // or just "Algebra" when ids are not shown.
        courses.insert(id, showId ? code + QLatin1Char(' ') + separator + QLatin1Char(' ') + name : name);
    }
    return courses;
}

// Adds the course's sections to courses as well as returning them. Both the keys and the names put
// there are the course's and the section's, linked by joinText().
QMap<QString, QString> D2LIntegrator::downloadSectionList(const QString &courseId, QMap<QString, QString> &courses,
                                                          const QString &courseName)
{
    QString userId = m_d2lUserId;
    QString userKey = m_d2lUserKey;
    double version = 0;
    QString path = kSections;
    // Still holds the version placeholder. buildUrlPath() fills it in its own copy, so the lambda
    // can sign the same path again.
    path.replace(QStringLiteral(":courseid:"), tallomir::lms::pathSegment(courseId));
    const PagedRead read = readPages(
        getSignedUrl(QStringLiteral("GET"), path, userId, userKey, version), PagedKind::List,
        [&] { return buildUrlPath(QStringLiteral("GET"), path, userId, userKey); }, Reply::SectionList);
    QMap<QString, QString> sections;
    // The course stays in the list; that its sections are missing is said once.
    if (!read.ok) {
        qCWarning(tmq7Category) << "D2LIntegrator: the sections of course" << courseId
                                << "could not be read:" << read.failure;
        // The first notice stays, including one that says the course list itself was cut. A cut
        // section list also ends here, because its ok is false.
        if (m_courseListNotice.isEmpty())
            m_courseListNotice = sectionsUnreadText();
        return sections;
    }
    for (const JudgedReply &page : read.pages) {
        const QMap<QString, QString> found = processSectionList(page);
        for (auto it = found.constBegin(); it != found.constEnd(); ++it) {
            sections.insert(it.key(), it.value());
            courses.insert(courseId + joinText() + it.key(), courseName + joinText() + it.value());
        }
    }
    return sections;
}

QMap<QString, QString> D2LIntegrator::processSectionList(const JudgedReply &page) const
{
    QMap<QString, QString> sections;
    for (const QJsonValue &value : page.items()) {
        const QJsonObject section = value.toObject();
        sections.insert(QString::number(section.value(QStringLiteral("SectionId")).toVariant().toLongLong()),
                        section.value(QStringLiteral("Name")).toString());
    }
    return sections;
}

// ---- Rosters ----

const QString D2LIntegrator::downloadCourseRoster(QString courseFolder, QString courseId, bool)
{
    // A null list asks for the whole course. An empty list is something else: a section without
    // known members, which rosterDownload() refuses to write.
    return rosterDownload(courseFolder, courseId, nullptr);
}

const QString D2LIntegrator::downloadSectionRoster(QString courseFolder, QString courseId, QVariantList sections, bool)
{
    return rosterDownload(courseFolder, courseId, &sections);
}

QString D2LIntegrator::rosterDownload(const QString &folder, const QString &courseId, const QVariantList *ids)
{
    // Comes first because the gradebook is used a few lines below.
    if (!hasGradebook("downloadCourseRoster"))
        return noStudentsText();
    m_rosterFolder = folder;
    // Leaves the upload steps, so an error arriving now is not reported as a failed grade upload.
    m_requestKind = 0;
    m_unregisteredRemoteIds = m_gradebookWindow->unregisteredRemotes();
    m_unregisteredRemoteIds.append(m_gradebookWindow->unregisteredLongIds());

    QString path = kClassList;
    path.replace(QStringLiteral(":courseid:"), tallomir::lms::pathSegment(courseId));
    // The pair from the settings has priority here; when its id is blank, getSignedUrl() puts in
    // the signed-in user's pair.
    QString userId = m_adminWizardConfig.D2L_Userid;
    QString userKey = m_adminWizardConfig.D2L_Userkey;
    double version = 0;
    const QString url = getSignedUrl(QStringLiteral("GET"), path, userId, userKey, version);
    showStatusMessage(QString(), QString());
    // An abort left over from an earlier download would otherwise end this one after its first
    // request.
    setAbortRequested(false);

    const PagedRead read = readPages(
        url, ids ? PagedKind::Roster : PagedKind::CourseRoster,
        [&] { return buildUrlPath(QStringLiteral("GET"), path, userId, userKey); }, Reply::Roster);
    // The counters feed the progress signals of formatCourseRoster(). They are set after the read
    // because the number of pages is not known earlier.
    if (!ids) {
        m_rosterStudentCounter = 0;
        m_rosterPageCounter = 0;
        m_rosterStudentTotal = 0;
        m_rosterPageTotal = read.pages.size();
    }
    // An abort leaves before anything is written, so an existing roster file keeps its content.
    if (read.aborted || m_abortRequested)
        return QString();

    // Keyed by the student's Identifier, which removes duplicates across pages and writes the file
    // in the text order of those ids.
    QMap<QString, QString> rows;
    for (const JudgedReply &page : read.pages) {
        if (!ids)
            ++m_rosterPageCounter;
        QMap<QString, QStringList> unused;
        const QMap<QString, QString> found = formatCourseRoster(page, unused);
        for (auto it = found.constBegin(); it != found.constEnd(); ++it)
            rows.insert(it.key(), it.value());
    }

    QString result;
    // The order decides which text the user sees: a failed class list first, then the failed
    // enrollment read that left the section list empty, then the lack of students. Only a complete
    // read with something to write reaches the last branch.
    if (!read.ok) {
        result = read.cut ? read.failure : tallomir::lms::serverErrorPrefix() + read.failure;
    } else if (ids && ids->isEmpty() && !m_enrollmentFailure.isEmpty()) {
        result = m_enrollmentFailure;
    } else if (rows.isEmpty()) {
        result = noStudentsText();
    } else if (ids && ids->isEmpty()) {
        // A failed or empty enrollment read must not wipe the roster file.
        result = noStudentsText();
    } else {
        QString text;
        for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
            // Section members are compared as text with the row keys, which are Identifiers even
            // when the file shows usernames.
            if (ids) {
                bool wanted = false;
                for (const QVariant &id : *ids)
                    wanted = wanted || id.toString() == it.key();
                if (!wanted)
                    continue;
            }
            // The line break goes before each row, so the text can be joined straight to the
            // header.
            text += QLatin1Char('\n') + it.value();
        }
        // If none of the section's members is in the class list the text is blank and the file is
        // left alone.
        if (!text.trimmed().isEmpty()) {
            writeRosterFile(folder, kD2lRosterFile, kD2lRosterHeader + text);
            if (!m_rosterMap.isEmpty())
                processRosterRemoteIDs(folder, m_rosterMap);
        }
    }
    completeRoster(result);
    return result;
}

const QVariantList D2LIntegrator::downloadSectionEnrollment(QString courseFolder, QString courseId, QString sectionId,
                                                            bool)
{
    m_rosterFolder = courseFolder;
    QString path = kOneSection;
    path.replace(QStringLiteral(":courseid:"), tallomir::lms::pathSegment(courseId));
    path.replace(QStringLiteral(":sectionid:"), tallomir::lms::pathSegment(sectionId));
    QString userId = m_d2lUserId;
    QString userKey = m_d2lUserKey;
    double version = 0;
    const QString url = getSignedUrl(QStringLiteral("GET"), path, userId, userKey, version);
    showStatusMessage(QString(), QString());
    setAbortRequested(false);
    const PagedRead read = readPages(
        url, PagedKind::Enrollment, [&] { return buildUrlPath(QStringLiteral("GET"), path, userId, userKey); },
        Reply::Section);
    // Kept for rosterDownload(): an empty list returned from here does not say why it is empty, so
    // the reason has to be stored. A successful read clears it. Call this before
    // downloadSectionRoster() and pass the result on.
    m_enrollmentFailure = read.ok    ? QString()
                          : read.cut ? read.failure
                                     : tallomir::lms::serverErrorPrefix() + read.failure;
    // Part of a section is no section: its roster would drop students.
    return read.ok ? read.enrollments : QVariantList();
}

// Turns one class list page into roster rows keyed by Identifier. It also advances the progress
// counters and adds the page's registered clickers to m_rosterMap.
const QMap<QString, QString> D2LIntegrator::formatCourseRoster(const JudgedReply &page, QMap<QString, QStringList> &)
{
    QMap<QString, QString> result;
    const QJsonArray &students = page.items();
    emit on_receivedRosterData(QString::number(students.size()));

    const int firstIndex = nameIndex(m_adminWizardConfig.D2LDisplayNameFirstIndex, 0);
    const int lastIndex = nameIndex(m_adminWizardConfig.D2LDisplayNameLastIndex, 1);
    const bool saveUsername = m_adminWizardConfig.D2L_SaveStudentUsername;
    QStringList usernames;
    QHash<QString, QString> identifierByUser;
    for (const QJsonValue &value : students) {
        const QJsonObject student = value.toObject();
        ++m_rosterStudentCounter;
        const QString name = student.value(QStringLiteral("DisplayName")).toString();
        // A comma after the first character makes it the separator, otherwise the blank is. "Jane
        // Doe" with the default indexes 0 and 1 gives first "Jane" and last "Doe". A single word
        // such as "Cher" has no part 1, so it serves as both names.
        const QStringList parts =
            name.indexOf(QLatin1Char(',')) >= 1 ? name.split(QLatin1Char(',')) : name.split(QLatin1Char(' '));
        // An estimate made once from the first page: 3 pages with 20 students on the first give
        // 60, whatever the last page holds.
        if (m_rosterStudentTotal < 1)
            m_rosterStudentTotal = m_rosterPageTotal * students.size();
        const QString first = namePart(parts, firstIndex, name);
        const QString last = namePart(parts, lastIndex, name);
        const QString id = student.value(QStringLiteral("Identifier")).toString().trimmed();
        const QString user = student.value(QStringLiteral("Username")).toString().trimmed();
        // A student without a username gets the Identifier even when usernames are wanted, so the
        // id column is not left blank by that setting.
        const QString studentId = saveUsername && !user.isEmpty() ? user : id;
        // The key remains the Identifier whichever id is written, because the section filter in
        // rosterDownload() depends on it.
        result.insert(id, tallomir::lms::fillRosterRow(kD2lRosterRow,
                                                       {{QStringLiteral(":identifier:"), id},
                                                        {QStringLiteral(":last:"), last},
                                                        {QStringLiteral(":first:"), first},
                                                        {QStringLiteral(":studentid:"), studentId}},
                                                       tallomir::lms::RosterRowStyle::Csv));
        usernames.append(user);
        identifierByUser.insert(user, id);
        emit on_processedStudentRoster(QString::number(m_rosterPageCounter), QString::number(m_rosterPageTotal),
                                       QString::number(m_rosterStudentCounter), QString::number(m_rosterStudentTotal));
    }

    // Without students there is nobody to search registrations for.
    if (usernames.isEmpty())
        return result;
    TallomirVariables *variables = clsGlobalSettingsXml::getVariables();
    HttpCommunication http(requestParent());
    http.postRegistrationSearch(m_lmsUrl.toLower(), usernames, variables ? variables->getVersion() : QString(),
                                nullptr);
    // The clicker search is an extra: when it fails or answers nothing, the roster rows are still
    // returned, only without new clicker entries.
    if (!http.replySucceeded())
        return result;
    const QString body = http.getReturnData();
    if (body.trimmed().isEmpty())
        return result;
    // The body is wrapped because readObject() yields members of an object only; a bare array
    // would come back empty.
    const QJsonObject remotes = readObject(QStringLiteral("{\"Remotes\":") + body + QStringLiteral("}"));
    for (const QJsonValue &value : remotes.value(QStringLiteral("Remotes")).toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("disableFlag")).toBool())
            continue;
        const QString clicker = entry.value(QStringLiteral("clickerId")).toString().trimmed();
        const QString sid = entry.value(QStringLiteral("studentId")).toString().trimmed();
        TMQ7_DEBUG() << "D2LIntegrator::formatCourseRoster studentId" << sid;
        // The search was made with usernames, so its studentId is translated to match the id
        // column of the roster: "jdoe" becomes the Identifier recorded for it above. A name not on
        // this page is kept as it is. A clicker listed twice keeps the last entry.
        m_rosterMap.insert(clicker, saveUsername ? sid : identifierByUser.value(sid, sid));
    }
    return result;
}

// ---- Grade upload: checks ----

QString D2LIntegrator::sessionName(int column)
{
    // An index past the last column gives a default value instead of an access out of range.
    return fetchSessionName(m_scoreRows.columns.value(column), m_scoreRows.sessions).trimmed();
}

double D2LIntegrator::sessionPoints(int column)
{
    return sessionPointsPossible(m_scoreRows.columns.value(column), m_scoreRows.sessions);
}

const QString D2LIntegrator::uploadGrades(const GradeTable &scores, QString courseId, int &row, int, bool)
{
    // Set once the upload has ended with an error or with conflicts. row is moved to the end of
    // the table and nothing is sent.
    if (m_uploadStopped) {
        row = scores.size();
        emit on_completedGradesUpload({});
        return QString();
    }
    // The grade objects are ready, so each call sends one value. When none are left, row goes one
    // past the table's size, which differs from the stopped case above.
    if (m_requestKind == 1) {
        if (m_gradeValueIndex >= m_gradeValueRows.size()) {
            row = scores.size() + 1;
            emit on_completedGradesUpload({});
            return QString();
        }
        uploadNextStudentScore();
        // row is the caller's progress in table rows, while the loop counts values. With a step of
        // 0.25 four calls bring the sum to 0.25, 0.5, 0.75 and 1.0, so row reads 0, 0, 0 and 1.
        if (m_progressStep > 0) {
            m_progressValue += m_progressStep;
            row = static_cast<int>(m_progressValue);
        } else {
            ++row;
        }
        ++m_gradeValueIndex;
        return QString();
    }

    // A new upload starts here. What an earlier one read or matched must go, or values could be
    // sent to the grade objects of another course.
    row = 0;
    m_lmsGradeValues.clear();
    m_lmsAssignments.clear();
    m_syncedAssignments.clear();
    m_gradeValueRows.clear();
    m_scoreRows = scores;
    m_uploadCourseId = courseId;
    // The order matters: checkScoresToUpload() uses the gradebook and reads m_scoreRows, which was
    // filled just above.
    if (!hasGradebook("uploadGrades") || checkScoresToUpload() == 2) {
        emit on_noScoresToUpload();
        return QString();
    }
    // The failing step has already stopped the upload and signalled the error row; the text
    // returned is only the general prefix.
    if (!getExistingAssignmentsFromServer())
        return tallomir::lms::serverErrorPrefix();
    QList<QStringList> rows = verifyPointsPossible();
    // Scores are read only when the points agree, since that takes at least one request for each
    // student.
    if (rows.isEmpty()) {
        if (!getAllSubmissions())
            return tallomir::lms::serverErrorPrefix();
        rows = compareExistingScores();
    }
    // Any conflict ends the upload before the first write, so the LMS is unchanged and the rows
    // tell the user why.
    if (!rows.isEmpty()) {
        m_uploadStopped = true;
        emit on_completedGradesUpload(rows);
        return existingAssignmentText();
    }
    // Columns 0 to 3 do not hold sessions; column 2 is the student id, and the scores begin at 4.
    m_sessionColumn = 4;
    syncAssignments();
    return QString();
}

// Returns 0 as soon as one score qualifies and 2 when none does. Expects a gradebook and a filled
// m_scoreRows.
int D2LIntegrator::checkScoresToUpload() const
{
    const bool absentAsZero = m_gradebookWindow->isUploadAbsentAsZero();
    const bool zeroAsZero = m_gradebookWindow->isUploadZeroAsZero();
    for (const tallomir::scores::GradeRow &cells : m_scoreRows.rows) {
        if (tallomir::scores::skipsUploadRow(cells) || cells.size() <= 4)
            continue;
        for (int c = 4; c < cells.size(); ++c) {
            const tallomir::scores::GradeCell &cell = cells.at(c);
            // A cell counts when it is absent and absences go up as zero, when it is present and
            // zeros are uploaded, or when its value is above 0. buildGradeValueRows() uses the
            // same condition, so the two must be changed together.
            if ((cell.isAbsent() && absentAsZero) || (!cell.isAbsent() && zeroAsZero) || cell.value() > 0)
                return 0;
        }
    }
    return 2;
}

void D2LIntegrator::stopWithServerError(const QString &text)
{
    // The flag is set before the signal, so a slot that calls uploadGrades() right away finds the
    // upload stopped and sends nothing more.
    m_uploadStopped = true;
    m_requestKind = 0;
    emit on_completedGradesUpload({tallomir::lms::serverErrorRow(text)});
}

bool D2LIntegrator::getExistingAssignmentsFromServer()
{
    showStatusMessage(QString(), QString());
    QString path = kGradeObjects;
    path.replace(QStringLiteral(":courseid:"), tallomir::lms::pathSegment(m_uploadCourseId));
    QString userId = m_d2lUserId;
    QString userKey = m_d2lUserKey;
    double version = 0;
    const PagedRead read = readPages(
        getSignedUrl(QStringLiteral("GET"), path, userId, userKey, version), PagedKind::List,
        [&] { return buildUrlPath(QStringLiteral("GET"), path, userId, userKey); }, Reply::Assignments);
    m_lmsAssignments.clear();
    // Without the LMS's grade objects the checks would pass blindly.
    if (!read.ok) {
        stopWithServerError(read.failure);
        return false;
    }
    for (const JudgedReply &page : read.pages)
        formatAssignments(page);
    return true;
}

// Used for the list read before an upload and for the answer to a created or enlarged grade
// object. Both fill m_lmsAssignments by trimmed name; a later object of the same name replaces the
// earlier one.
void D2LIntegrator::formatAssignments(const JudgedReply &reply)
{
    for (const QJsonValue &value : reply.items()) {
        const QJsonObject element = value.toObject();
        QHash<QString, QString> record;
        record.insert(QStringLiteral("id"),
                      QString::number(element.value(QStringLiteral("Id")).toVariant().toLongLong()));
        const QString name = element.value(QStringLiteral("Name")).toString().trimmed();
        record.insert(QStringLiteral("name"), name);
        record.insert(QStringLiteral("points_possible"),
                      twoDecimals(element.value(QStringLiteral("MaxPoints")).toDouble()));
        m_lmsAssignments.insert(name, record);
        // While the columns are being matched, the answered object is also noted as ready for
        // values. An older entry with the same id is removed first, so each id appears once.
        if (m_requestKind == 2) {
            const QString id = record.value(QStringLiteral("id"));
            // Runs backwards because removeAt() shifts the entries behind it, which have been
            // looked at already.
            for (int i = m_syncedAssignments.size() - 1; i >= 0; --i) {
                if (m_syncedAssignments.at(i).first == id)
                    m_syncedAssignments.removeAt(i);
            }
            m_syncedAssignments.append({id, name});
        }
    }
}

// Reports sessions worth fewer points than their grade object. With 20 points in the LMS and 10 in
// the session a row is made; with 10 in the LMS and 20 in the session it passes, and
// syncAssignments() enlarges the object later.
QList<QStringList> D2LIntegrator::verifyPointsPossible()
{
    QList<QStringList> rows;
    const int columns = m_scoreRows.columns.size();
    for (int c = 4; c < columns; ++c) {
        const QString name = sessionName(c);
        const double points = sessionPoints(c);
        for (auto it = m_lmsAssignments.constBegin(); it != m_lmsAssignments.constEnd(); ++it) {
            if (!namesMatch(it.value().value(QStringLiteral("name")), name))
                continue;
            const QString lmsPoints = it.value().value(QStringLiteral("points_possible"));
            if (tallomir::lms::readNumber(lmsPoints) <= points)
                break;
            rows.append(
                {QStringLiteral("1"), tr("Uploaded points possible less than existing points possible in LMS"),
                 tr("Possible Points in LMS:%1, Possible points uploaded: %2").arg(lmsPoints, twoDecimals(points)),
                 name, QString(), QString()});
        }
    }
    return rows;
}

// Reads the stored grades student by student. One failed read stops the whole upload, since a
// missing grade would look like 0 and hide a conflict.
bool D2LIntegrator::getAllSubmissions()
{
    for (const tallomir::scores::GradeRow &cells : qAsConst(m_scoreRows.rows)) {
        if (tallomir::scores::skipsUploadRow(cells))
            continue;
        const QString student = cells.value(2).text();
        QString path = kStudentValues;
        path.replace(QStringLiteral(":courseid:"), tallomir::lms::pathSegment(m_uploadCourseId));
        path.replace(QStringLiteral(":studentid:"), tallomir::lms::pathSegment(student.trimmed()));
        QString userId = m_d2lUserId;
        QString userKey = m_d2lUserKey;
        double version = 0;
        const QString url = getSignedUrl(QStringLiteral("GET"), path, userId, userKey, version);
        // The query is left out of the log because it carries the ids and signatures.
        TMQ7_DEBUG() << "tgURL=" << QUrl(url).toString(QUrl::RemoveQuery);
        const PagedRead read = readPages(
            url, PagedKind::List, [&] { return buildUrlPath(QStringLiteral("GET"), path, userId, userKey); },
            Reply::GradeList);
        if (!read.ok) {
            stopWithServerError(read.failure);
            return false;
        }
        formatSubmissions(read.pages, student);
    }
    return true;
}

void D2LIntegrator::formatSubmissions(const QList<JudgedReply> &pages, const QString &studentId)
{
    for (const JudgedReply &page : pages) {
        for (const QJsonValue &value : page.items()) {
            const QJsonObject grade = value.toObject();
            const QJsonValue identifier = grade.value(QStringLiteral("GradeObjectIdentifier"));
            // The identifier is accepted as text or as a number, and both end as the same decimal
            // text used for the ids in m_lmsAssignments.
            const QString id =
                identifier.isString() ? identifier.toString() : QString::number(identifier.toVariant().toLongLong());
            // Stored by grade object first and student second, the order in which
            // compareExistingScores() looks values up.
            m_lmsGradeValues[id].insert(studentId, grade.value(QStringLiteral("PointsNumerator")).toDouble());
        }
    }
}

QList<QStringList> D2LIntegrator::compareExistingScores()
{
    QList<QStringList> rows;
    // With no grade objects, no stored grades or no scores, nothing can be overwritten.
    if (m_lmsAssignments.isEmpty() || m_lmsGradeValues.isEmpty() || m_scoreRows.size() == 0)
        return rows;
    const int columns = m_scoreRows.columns.size();
    for (int c = 4; c < columns; ++c) {
        const QString name = sessionName(c);
        const auto assignment = m_lmsAssignments.constFind(name);
        if (assignment == m_lmsAssignments.constEnd())
            continue;
        const QString id = assignment.value().value(QStringLiteral("id")).trimmed();
        const auto values = m_lmsGradeValues.constFind(id);
        if (id.isEmpty() || values == m_lmsGradeValues.constEnd())
            continue;
        for (const tallomir::scores::GradeRow &cells : qAsConst(m_scoreRows.rows)) {
            const QString student = cells.value(2).text().trimmed();
            // A student without a stored grade counts as 0. Only a lower upload is reported: 5
            // against 8 makes a row, 8 against 8 does not.
            const double lms = values.value().value(student, 0);
            const tallomir::scores::GradeCell cell = cells.value(c);
            if (cell.value() < lms)
                rows.append({QStringLiteral("1"), tr("Uploaded score less than existing score in LMS"),
                             tr("LMS Score: %1").arg(shortNumber(lms)), name, student,
                             tr("Tallomir score: %1").arg(cell.toText(kD2lNotVoted).trimmed())});
        }
    }
    return rows;
}

// ---- Grade upload: grade objects and values ----

void D2LIntegrator::syncAssignments()
{
    // Tells requestFinished() and formatAssignments() that the next answer is a grade object.
    m_requestKind = 2;
    const int columns = m_scoreRows.columns.size();
    // Goes on from the stored column. A session that needs a request sends it and returns;
    // requestFinished() then moves the column on and calls this again. If column 4 exists and
    // column 5 does not, 4 is noted at once, 5 is created, and the walk resumes at 6.
    while (m_sessionColumn < columns) {
        emit on_CustomMessage(tr("Preparing the Desire2Learn grade items"),
                              QString::number(m_sessionColumn) + QStringLiteral(" Of ") +
                                  QString::number(m_lmsAssignments.size()));
        const QString name = sessionName(m_sessionColumn);
        const double points = sessionPoints(m_sessionColumn);
        const QHash<QString, QString> *found = nullptr;
        for (auto it = m_lmsAssignments.constBegin(); it != m_lmsAssignments.constEnd(); ++it) {
            if (namesMatch(it.value().value(QStringLiteral("name")), name)) {
                found = &it.value();
                break;
            }
        }
        if (!found) {
            createAssignment(name, m_uploadCourseId, points);
            return;
        }
        // Only a grade object with fewer points than the session is changed. Larger ones were
        // refused by verifyPointsPossible(), and equal ones need no request.
        if (tallomir::lms::readNumber(found->value(QStringLiteral("points_possible"))) < points) {
            updateAssignment(name, points, found->value(QStringLiteral("id")).trimmed());
            return;
        }
        m_syncedAssignments.append(
            {found->value(QStringLiteral("id")).trimmed(), found->value(QStringLiteral("name")).trimmed()});
        ++m_sessionColumn;
    }
    finishAssignmentSync();
}

void D2LIntegrator::finishAssignmentSync()
{
    // Needs the complete list of matched grade objects, so it runs only after the last column.
    buildGradeValueRows();
    if (m_gradeValueRows.isEmpty()) {
        m_requestKind = 0;
        emit on_noScoresToUpload();
        return;
    }
    // Kind and index are set before the signal, because a slot may call uploadGrades() at once and
    // that call has to send the first value. The empty list says there is nothing to report.
    m_requestKind = 1;
    m_gradeValueIndex = 0;
    emit on_completedGradesUpload({});
}

QString D2LIntegrator::assignmentBody(const QString &name, double points) const
{
    // The same body serves to create and to enlarge. The quotes around the name belong to this
    // template, which is why jsonStringContent() returns the text without them.
    QString body = QStringLiteral(
        "{\"MaxPoints\": :points:,\"CanExceedMaxPoints\": true,\"IsBonus\": false,"
        "\"ExcludeFromFinalGradeCalculation\": false,\"GradeSchemeId\": null,\"Name\": \":name:\",\"ShortName\": \"\","
        "\"GradeType\": \"Numeric\",\"CategoryId\": 0,\"Description\": {\"Content\": \":description:\",\"Type\": "
        "\"text\"}}");
    // One pass per placeholder, values last, so a name never fills a placeholder.
    body.replace(QStringLiteral(":points:"), shortNumber(points));
    body.replace(QStringLiteral(":description:"), kDescription);
    body.replace(QStringLiteral(":name:"), jsonStringContent(name.trimmed()));
    return body.trimmed();
}

void D2LIntegrator::createAssignment(const QString &name, const QString &courseId, double points)
{
    QString path = kGradeObjects;
    path.replace(QStringLiteral(":courseid:"), tallomir::lms::pathSegment(courseId));
    QString userId = m_d2lUserId;
    QString userKey = m_d2lUserKey;
    double version = 0;
    const QString url = getSignedUrl(QStringLiteral("POST"), path, userId, userKey, version);
    // The answer arrives in requestFinished(), which gets this object as receiver. Only there does
    // the column advance, so grade objects are written one at a time.
    m_httpCommunication.post(url, {}, kJson, this, assignmentBody(name, points));
}

void D2LIntegrator::updateAssignment(const QString &name, double points, const QString &assignmentId)
{
    QString path = kGradeObjects;
    path.replace(QStringLiteral(":courseid:"), tallomir::lms::pathSegment(m_uploadCourseId));
    // The list path ends in "/", so the id can be added directly, as in ".../grades/77".
    path += tallomir::lms::pathSegment(assignmentId);
    QString userId = m_d2lUserId;
    QString userKey = m_d2lUserKey;
    double version = 0;
    const QString url = getSignedUrl(QStringLiteral("PUT"), path, userId, userKey, version);
    m_httpCommunication.put(url, QString(), {}, kJson, this, assignmentBody(name, points));
}

// Moves the upload on after each successful write, according to m_requestKind. Outside the two
// writing steps a reply is ignored.
void D2LIntegrator::requestFinished(QString reply)
{
    if (m_requestKind == 2) {
        // A create or enlarge answered without the grade object: later values
        // would go nowhere, so nothing more is written.
        const JudgedReply written = tallomir::lms::judgeReply(kD2l, Reply::ColumnWrite, reply);
        if (!written.passed()) {
            stopWithServerError(written.failure());
            return;
        }
        // Takes the id the LMS gave the object, which buildGradeValueRows() needs for the value's
        // path. It must run before the column moves on and the next step begins.
        formatAssignments(written);
        ++m_sessionColumn;
        if (m_sessionColumn < m_scoreRows.columns.size())
            syncAssignments();
        else
            finishAssignmentSync();
    } else if (m_requestKind == 1) {
        // A grade value written is answered with nothing, or "OK".
        const JudgedReply written =
            tallomir::lms::judgeReply(kD2l, Reply::GradeWrite, reply, m_httpCommunication.getStatusCode());
        if (!written.passed()) {
            stopWithServerError(written.failure());
            return;
        }
        // Reports that this value is done; the next one goes out with the next uploadGrades()
        // call.
        emit on_completedGradesUpload({});
    }
}

// Flattens the table into one entry for each value to send, row by row, and works out the progress
// step. Expects m_syncedAssignments to be complete.
void D2LIntegrator::buildGradeValueRows()
{
    m_gradeValueRows.clear();
    m_progressStep = 0;
    m_progressValue = 0;
    const bool absentAsZero = m_gradebookWindow->isUploadAbsentAsZero();
    const bool zeroAsZero = m_gradebookWindow->isUploadZeroAsZero();
    for (const tallomir::scores::GradeRow &cells : qAsConst(m_scoreRows.rows)) {
        if (tallomir::scores::skipsUploadRow(cells) || cells.size() <= 4)
            continue;
        for (int c = 4; c < cells.size(); ++c) {
            const QString name = sessionName(c);
            QString assignmentId;
            for (const auto &synced : qAsConst(m_syncedAssignments)) {
                if (namesMatch(synced.second, name)) {
                    assignmentId = synced.first.trimmed();
                    break;
                }
            }
            // A session without a matched grade object has nowhere to go and is left out.
            if (assignmentId.isEmpty())
                continue;
            const tallomir::scores::GradeCell &cell = cells.at(c);
            const QString student = cells.at(2).text().trimmed();
            // A cell that does not qualify is sent as 0 when unavailable scores count as zero;
            // otherwise it gets no entry and the LMS keeps what it has.
            if ((cell.isAbsent() && absentAsZero) || (!cell.isAbsent() && zeroAsZero) || cell.value() > 0)
                m_gradeValueRows.append({assignmentId, student, cell.value()});
            else if (m_adminWizardConfig.UploadUnAvailableScoresAsZero)
                m_gradeValueRows.append({assignmentId, student, 0.0});
        }
    }
    // Spreads the table's rows over the values: 30 rows with 4 sessions each make 120 values and a
    // step of 0.25. The test also prevents a division by zero.
    if (!m_gradeValueRows.isEmpty())
        m_progressStep = double(m_scoreRows.size()) / double(m_gradeValueRows.size());
}

void D2LIntegrator::uploadNextStudentScore()
{
    // The index must be within the list; uploadGrades() checks that before calling and raises it
    // afterwards.
    const GradeValue &value = m_gradeValueRows.at(m_gradeValueIndex);
    uploadStudentScore(value.assignmentId.trimmed(), value.studentId.trimmed(), value.score);
}

void D2LIntegrator::uploadStudentScore(const QString &assignmentId, const QString &studentId, double score)
{
    QString path = kGradeValue;
    path.replace(QStringLiteral(":courseid:"), tallomir::lms::pathSegment(m_uploadCourseId));
    path.replace(QStringLiteral(":assignmentid:"), tallomir::lms::pathSegment(assignmentId));
    path.replace(QStringLiteral(":studentid:"), tallomir::lms::pathSegment(studentId));
    QString userId = m_d2lUserId;
    QString userKey = m_d2lUserKey;
    double version = 0;
    const QString url = getSignedUrl(QStringLiteral("PUT"), path, userId, userKey, version);
    // Written with shortNumber() so the decimal sign is a point in every language: a score of 7.5
    // gives "PointsNumerator": 7.5, as JSON requires.
    const QString body =
        QStringLiteral("{\"GradeObjectType\": 1,\"PointsNumerator\": ") + shortNumber(score) + QStringLiteral("}");
    m_httpCommunication.put(url, m_accessToken, {}, kJson, this, body);
}
