/*
 * Talks to Canvas over its REST interface to check the token, list courses and sections, write the
 * roster file and upload grades. The lists are read through getPages, which follows the links of
 * the reply headers and hands back judged pages for the format methods to turn into maps. An
 * upload is a small state machine: uploadGrades first reads and compares what Canvas holds, then
 * syncAssignments and requestFinished pass control back and forth, one column at a time, until
 * m_requestKind becomes 1. From then on calls of uploadGrades send the values built by
 * buildGradeValueRows, singly or as bulk jobs. m_requestFailed and m_uploadStopped carry a failure
 * from one step to the next, and the gradebook keeps the address of a bulk job that may still be
 * running.
 */
#include "services/lms/canvasintegrator.h"

#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"
#include "services/lms/lmsshared.h"
#include "services/lms/registrationsearchreply.h"
#include "sessionfiles/ilmsgradebook.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/lmsconfig.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

using tallomir::lms::JudgedReply;
using tallomir::lms::pathSegment;
using tallomir::lms::readNumber;
using tallomir::lms::writeNumber;

namespace {

const QString kCanvasRosterFile = QStringLiteral("roster_canvas.csv");
const QString kCanvasRosterHeader = QStringLiteral("Student,ID,SIS User ID,SIS Login ID,Section \n"
                                                   " \tPoints Possible,\"\",\"\",\"\",\"\",\"\" \n");
// The marks between colons are replaced in formatCourseRoster, so its RosterValues keys must match
// them letter for letter. The last column is fixed text.
const QString kCanvasRosterRow = QStringLiteral("\":name:\",:id:,:userid:,:loginid:,My Course");
// Sent both as the description of an assignment and as the text comment beside a singly written
// grade.
const QString kComment = QStringLiteral("tallomir polling scores");
// getProgressCheckURL takes an address only from a progress object carrying this tag.
const QString kProgressTag = QStringLiteral("submissions_update");
const QString kCompleted = QStringLiteral("completed");
const QString kFailed = QStringLiteral("failed");
const QString kNotVoted = QStringLiteral("NV");
// A prefix that makes a reply invalid JSON; the progress checks remove it before parsing, or the
// state would read as empty.
const QString kWhileOne = QStringLiteral("while(1);");
const QString kLinkHeader = QStringLiteral("link");
// A running bulk job is polled after these pauses, doubling up to the largest.
const int kFirstPollMs = 100;
// The pauses therefore run 100, 200, 400, 800, 1600 and then 2000 ms for the rest of the wait.
const int kLargestPollMs = 2000;
// Whole numbers above this are no longer exact in a JSON double.
const double kLargestExactId = 9007199254740992.0;
constexpr auto kCanvas = tallomir::lms::Connector::Canvas;

// Text that is no JSON, or whose top level is an array, gives an empty object. Lookups in it then
// yield empty strings, so callers see a missing state or address rather than an error.
QJsonObject parsedObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Grades and points as Canvas reads them: at most six significant digits, "."
// as decimal separator, no exponent ("7.50" goes as 7.5).
QString canvasNumber(double value)
{
    // The short form turns 1234567 into 1.23457e+06, so a result with an exponent is written again
    // with two decimals and stripped: 1234567.00 becomes 1234567. The loop needs the point to be
    // present, which keeps the zeros of a whole number such as 1000000. A tiny value like 0.00001
    // ends as 0.
    QString text = QString::number(value, 'g', 6);
    if (text.contains(QLatin1Char('e'))) {
        text = QString::number(value, 'f', 2);
        while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
            text.chop(1);
    }
    return text;
}

// Session names and Canvas names are matched without regard to case and outer blanks, so "Quiz 1 "
// and "quiz 1" are one assignment. Two empty names match as well.
bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().toUpper() == b.trimmed().toUpper();
}

// Fills in the default port, so that an https address with 443 written out equals one without a
// port. A scheme other than https gets 80.
int portOf(const QUrl &url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

} // namespace

CanvasIntegrator::CanvasIntegrator(ILmsGradebook *gradebook, const AdminWizardConfig &config, unsigned adminWizardIndex,
                                   QObject *parent)
    : LMSIntegrator(gradebook, config, adminWizardIndex, parent), m_lmsConfig(new LMSConfig(QStringLiteral("./"), this))
{
    // Once stopWithRows, stopAsFailed or stopForRunningJob has set this, uploadGrades sends
    // nothing more and only reports the end.
    m_uploadStopped = false;
}

CanvasIntegrator::~CanvasIntegrator() = default;

QString CanvasIntegrator::bulkAbortText()
{
    return tr("Upload grades process aborted. Previously uploaded data is still being processed by the server. Please "
              "wait a few minutes and try again.");
}

QString CanvasIntegrator::tokenValidationText()
{
    return tr("There was an error validating the Authentication token, Please verify that the token is still valid "
              "and you are enrolled as a Teacher in at least one course in Canvas.");
}

// Brings the address to exactly one trailing slash, whether it was entered with none or several.
// The paths added by the callers therefore start without a slash.
QString CanvasIntegrator::baseUrl()
{
    QString url = m_lmsUrl.trimmed();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    url.append(QLatin1Char('/'));
    // Written back because the member is also read directly, as in the registration search of
    // formatCourseRoster.
    m_lmsUrl = url;
    return url;
}

// Brings an id to one decimal spelling, so that ids from different replies can be compared as text
// and used as map keys: the number 42 and the string " 042 " both give "42". Zero, negative,
// fractional and unreadable values give an empty string, which callers treat as an item to leave
// out.
QString CanvasIntegrator::canvasId(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The range is tested before the cast, since converting a double outside the range of
        // qint64 is undefined. Above the limit, neighbouring ids could already have merged into
        // one double.
        if (number < 1 || number > kLargestExactId || std::floor(number) != number)
            return QString();
        return QString::number(static_cast<qint64>(number));
    }
    if (value.isString()) {
        bool ok = false;
        // A string has lost no digits, so here the whole positive qint64 range is accepted, beyond
        // the limit set for doubles.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        return ok && number > 0 ? QString::number(number) : QString();
    }
    return QString();
}

// Finds the largest page number named in the links, at least 1 and at most maxListPages. With
// pagePrefixedOnly, page=3 and per_page=10 give 3, because only names beginning with "page" count.
// Without it, a numeric item of another name counts too, except per_page. A bookmark in place of a
// number does not convert and leaves the count as it was, so getPages uses the result only as an
// estimate.
int CanvasIntegrator::linkPageCount(const QStringList &headerParts, bool pagePrefixedOnly)
{
    int count = 1;
    for (const QString &part : headerParts) {
        QString text = part.trimmed();
        if (text.isEmpty())
            continue;
        // What follows the semicolon is the relation, not part of the address, and would otherwise
        // end up in the last query value.
        const int semicolon = text.indexOf(QLatin1Char(';'));
        if (semicolon >= 0)
            text.truncate(semicolon);
        text.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
        const QString query = QUrl(text.trimmed()).query(QUrl::FullyEncoded);
        for (const QString &item : query.split(QLatin1Char('&'))) {
            const int equals = item.indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            // Name and value are decoded only after the split, so an encoded ampersand or equals
            // sign inside a value cannot break an item apart.
            const QString name = QUrl::fromPercentEncoding(item.left(equals).toUtf8());
            const bool counts = pagePrefixedOnly ? name.startsWith(QLatin1String("page"), Qt::CaseInsensitive)
                                                 : !name.startsWith(QLatin1String("per_page"), Qt::CaseInsensitive);
            if (!counts)
                continue;
            bool ok = false;
            const int value = QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8()).trimmed().toInt(&ok);
            if (ok && value > count)
                count = value;
        }
    }
    const int bound = tallomir::lms::maxListPages();
    if (count > bound) {
        qCWarning(tmq7Category) << "CanvasIntegrator: the link header names" << count << "pages; reading" << bound;
        count = bound;
    }
    return count;
}

// An empty result means that the reply names no further page, which getPages takes as the end of
// the list.
QString CanvasIntegrator::nextLink(const QStringList &headerParts)
{
    return relLink(headerParts, QStringLiteral("next"));
}

// Returns the address of the first link that carries the relation, as written in the header and
// possibly relative, or an empty string.
QString CanvasIntegrator::relLink(const QStringList &headerParts, const QString &relation)
{
    // The transport split the header at every comma; a URL may hold commas.
    const QString header = headerParts.join(QLatin1Char(','));
    // Group 1 takes a quoted value, group 2 a bare one. Requiring the start or a semicolon in
    // front keeps a parameter whose name merely ends in "rel" from matching.
    static const QRegularExpression rel(QStringLiteral("(?:^|;)\\s*rel\\s*=\\s*(?:\"([^\"]*)\"|([^\\s;,]+))"),
                                        QRegularExpression::CaseInsensitiveOption);
    int open = header.indexOf(QLatin1Char('<'));
    while (open >= 0) {
        const int close = header.indexOf(QLatin1Char('>'), open);
        if (close < 0)
            break;
        const int following = header.indexOf(QLatin1Char('<'), close);
        // The parameters of a link reach up to the opening bracket of the next one, or to the end
        // of the header when there is none. In the latter case following is -1, which also ends
        // the loop.
        const QString params = header.mid(close + 1, following < 0 ? -1 : following - close - 1);
        const QRegularExpressionMatch match = rel.match(params);
        if (match.hasMatch()) {
            // One link may name several relations, such as "next last", so the value is split at
            // blanks and its parts are compared singly.
            const QString types = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
            for (const QString &type : types.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (type.compare(relation, Qt::CaseInsensitive) == 0)
                    return header.mid(open + 1, close - open - 1).trimmed();
            }
        }
        open = following;
    }
    return QString();
}

// Scheme, host and port must all match the configured server. This guards the access token, which
// goes along with the requests for next pages and job progress. A relative address has no host to
// compare, so getPages resolves a link before asking here.
bool CanvasIntegrator::isOnLms(const QUrl &url)
{
    const QUrl lms(baseUrl());
    return url.scheme().compare(lms.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(lms.host(), Qt::CaseInsensitive) == 0 && portOf(url) == portOf(lms);
}

// Builds a key for comparing pages, not an address to fetch. Scheme and host are lowered and the
// port is spelled out, while the case of the path is kept. With the items sorted,
// page=2&per_page=10 and per_page=10&page=2 give the same key.
QString CanvasIntegrator::pageKey(const QUrl &url)
{
    // The same page may come spelled with its query items encoded otherwise
    // or in another order.
    QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    std::sort(items.begin(), items.end());
    QStringList query;
    for (const auto &item : qAsConst(items))
        query.append(item.first + QLatin1Char('=') + item.second);
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') +
           QString::number(portOf(url)) + url.path(QUrl::FullyDecoded) + QLatin1Char('?') +
           query.join(QLatin1Char('&'));
}

// Reads a list page by page and appends to pages without clearing it, so several calls can gather
// into one list. Complete is the only result that promises the whole list. Cut leaves the pages
// read so far and a notice in failure, Refused leaves the status in http for refusalText, and
// Stopped means that pageArrived returned false, with failure left untouched.
CanvasIntegrator::Pages CanvasIntegrator::getPages(HttpCommunication &http, tallomir::lms::Reply kind,
                                                   const QString &url, const QMap<QString, QString> &query,
                                                   QList<JudgedReply> *pages, QString *failure,
                                                   const PageArrived &pageArrived)
{
    // Canvas's links are opaque (page numbers or bookmarks) and "last" is
    // optional, so only "next" tells whether there is more.
    QUrl target(url);
    QUrlQuery firstQuery;
    // target must equal the address that the first request really asks for, since later links are
    // resolved against it and its key goes into read. The items are percent-encoded first so that
    // blanks, plus signs and delimiters in a search term stay part of the value.
    for (auto it = query.constBegin(); it != query.constEnd(); ++it)
        firstQuery.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(it.key())),
                                QString::fromUtf8(QUrl::toPercentEncoding(it.value())));
    if (!query.isEmpty())
        target.setQuery(firstQuery.query(QUrl::FullyEncoded), QUrl::StrictMode);
    // The pages read, each by the URL asked and by the link that names it.
    QSet<QString> read{pageKey(target)};
    const auto noAnswer = [failure] {
        if (failure)
            *failure = tallomir::lms::noAnswerText();
        return Pages::NoAnswer;
    };
    // Ends a list that has more pages than were read. The caller decides whether a part is of use:
    // downloadCourseList shows it with a notice, while the roster and the checks before an upload
    // reject it.
    const auto cut = [failure](const QString &why) {
        qCWarning(tmq7Category).noquote() << why;
        writeErrorLog(QtWarningMsg, why);
        if (failure)
            *failure = tallomir::lms::listCutText();
        return Pages::Cut;
    };
    // Counts the pages of this call alone; the size of pages may include those of earlier calls.
    int count = 0;
    for (;;) {
        // The first request passes its query as a map. A next link already carries its own
        // complete query and is sent in encoded form, as Canvas gave it.
        if (count == 0)
            http.get(url, QString(), query, kLinkHeader, m_accessToken);
        else
            http.get(target.toString(QUrl::FullyEncoded), QString(), kLinkHeader, m_accessToken);
        if (!http.replySucceeded()) {
            if (http.transportFailed())
                return noAnswer();
            // This is the bare status text; callers that want a message for the user ask
            // refusalText while http still holds the reply.
            if (failure)
                *failure = http.getStatusText();
            return Pages::Refused;
        }
        // Every list of the LMS is a JSON array of its items; anything else
        // in a 200 (an error object, a page, a cut body, items of another
        // kind) is no page of it.
        const JudgedReply page = tallomir::lms::judgeReply(kCanvas, kind, http.getReturnData());
        if (!page.passed()) {
            writeErrorLog(QtWarningMsg, QStringLiteral("CanvasIntegrator: a list page is no list: %1")
                                            .arg(tallomir::lms::loggedReplyBody(http.getReturnData())));
            if (failure)
                *failure = page.failure();
            return Pages::Failed;
        }
        pages->append(page);
        ++count;
        const QStringList parts = http.getHeaderValues();
        // The estimate passed to the callback is the larger of the highest page number in the
        // links and the pages known to exist. On page 2 with a last link naming page 7 it is 7;
        // with bookmark links it is 3 while a next link is present and 2 once there is none. The
        // page is already in the list when the callback stops the reading.
        const QString next = nextLink(parts);
        if (pageArrived && !pageArrived(count, qMax(linkPageCount(parts, true), count + (next.isEmpty() ? 0 : 1))))
            return Pages::Stopped;
        if (next.isEmpty())
            return Pages::Complete;
        // The first page was asked for without the link that names it.
        for (const QString &relation : {QStringLiteral("current"), QStringLiteral("first")}) {
            // On the first reply both relations can name the page just read. On later replies
            // "first" points elsewhere, so only "current" is taken.
            const QString link = relLink(parts, relation);
            if (!link.isEmpty() && (count == 1 || relation == QLatin1String("current")))
                read.insert(pageKey(target.resolved(QUrl(link))));
        }
        // Tested after the check for a missing next link, so a list of exactly the largest number
        // of pages still counts as complete.
        if (count >= tallomir::lms::maxListPages())
            return cut(QStringLiteral("CanvasIntegrator: a list goes on past %1 pages; reading no more")
                           .arg(tallomir::lms::maxListPages()));
        const QUrl following = target.resolved(QUrl(next));
        // The next request would carry the access token to that host. The result is Failed and not
        // Cut, so even the course list does not show the pages read so far.
        if (!isOnLms(following)) {
            qCWarning(tmq7Category) << "CanvasIntegrator: a next page link leads off the LMS, to" << following.host()
                                    << "; the list is not read";
            if (failure)
                *failure = tallomir::lms::noAnswerText();
            return Pages::Failed;
        }
        // A link back to a page already read would go round for ever, and
        // the pages it skipped would be missing.
        if (read.contains(pageKey(following)))
            return cut(
                QStringLiteral("CanvasIntegrator: a next page link repeats a page already read; reading no more"));
        // Entered before the page is fetched, so a page that names itself as the next one is
        // caught after one reading.
        read.insert(pageKey(following));
        target = following;
    }
}

// Reads the last reply held by http, so it must be called before that object sends another
// request, and only after a reply that did arrive.
QString CanvasIntegrator::refusalText(const HttpCommunication &http)
{
    // An expired or revoked token is refused with 401.
    if (http.getReplyStatus() == 401)
        return tokenValidationText();
    return tallomir::lms::httpErrorText(http.getReplyStatus(), http.getStatusText());
}

// ---- token check and course list ------------------------------------------------

const QString CanvasIntegrator::verifyCredentials()
{
    // An empty result means success. The request runs on its own object, which leaves the state of
    // m_httpCommunication to a running upload.
    HttpCommunication http(requestParent());
    http.get(baseUrl() + QStringLiteral("api/v1/courses"), QString(), QString(), m_accessToken);
    if (http.transportFailed())
        return tallomir::lms::noAnswerText();
    if (!http.replySucceeded())
        return refusalText(http);
    // Signed in only when the LMS answered with the course list.
    const QString failure =
        tallomir::lms::judgeReply(kCanvas, tallomir::lms::Reply::SignIn, http.getReturnData()).failure();
    // An answer did arrive at this point, so a judgement with the no-answer text would mislead;
    // the user is pointed to the token and the Teacher role instead.
    return failure == tallomir::lms::noAnswerText() ? tokenValidationText() : failure;
}

// Returns the picker entries by key, which is the course id or, for a section, the course id,
// joinText and the section id. Since an empty map alone does not tell an error from a user without
// courses, the reason goes to m_courseListFailure and a shortened list is marked in
// m_courseListNotice. Both are cleared first so that no text of an earlier call remains.
const QMap<QString, QString> CanvasIntegrator::downloadCourseList()
{
    QMap<QString, QString> result;
    const QString url = baseUrl() + QStringLiteral("api/v1/courses");
    TMQ7_DEBUG() << "targetURL=" << url;
    // Asks Canvas to embed the sections in the course objects, where processCourseList reads them
    // without further requests.
    const QMap<QString, QString> query{{QStringLiteral("include[]"), QStringLiteral("sections")}};
    HttpCommunication http(requestParent());
    QList<JudgedReply> pages;
    QString failure;
    m_courseListFailure.clear();
    m_courseListNotice.clear();
    const Pages read = getPages(http, tallomir::lms::Reply::CourseList, url, query, &pages, &failure);
    // A list cut short still shows the courses read, and says so.
    if (read == Pages::Cut)
        m_courseListNotice = failure;
    if (read != Pages::Complete && read != Pages::Cut) {
        TMQ7_DEBUG() << "CanvasIntegrator: course list failed:" << failure;
        // An empty picker would read as a user without courses.
        m_courseListFailure = read == Pages::Refused ? refusalText(http) : failure;
        return result;
    }
    for (const JudgedReply &page : qAsConst(pages)) {
        const QMap<QString, QString> courses = processCourseList(page);
        for (auto it = courses.constBegin(); it != courses.constEnd(); ++it) {
            result.insert(it.key(), it.value());
            TMQ7_DEBUG() << "course=" << it.key() << "," << it.value();
        }
    }
    return result;
}

// Lists a course when one of its enrollments has the teacher role, and separately the sections in
// which the user teaches. For course 12, Biology, with the sections Biology and Lab A (id 34), the
// keys are 12 and 12 joined with 34. The two tests are independent, so a section can appear
// without its course.
const QMap<QString, QString> CanvasIntegrator::processCourseList(const JudgedReply &page)
{
    QMap<QString, QString> result;
    const bool show = m_lmsConfig->getShowCourseID();
    const QString separator = m_lmsConfig->getCourseIDSeparator();
    const QString teacher = QStringLiteral("TEACHERENROLLMENT");
    for (const QJsonValue &element : page.items()) {
        const QJsonObject course = element.toObject();
        const QString key = canvasId(course.value(QStringLiteral("id")));
        if (key.isEmpty()) {
            qCWarning(tmq7Category) << "CanvasIntegrator: a course without a usable id is left out";
            continue;
        }
        const QString name = course.value(QStringLiteral("name")).toString();
        // With course ids shown and "-" as separator, code BIO101 and name Biology give "BIO101 -
        // Biology". Section entries continue this same text.
        const QString text = show ? course.value(QStringLiteral("course_code")).toString() + QLatin1Char(' ') +
                                        separator + QLatin1Char(' ') + name
                                  : name;
        for (const QJsonValue &enrollment : course.value(QStringLiteral("enrollments")).toArray()) {
            if (enrollment.toObject().value(QStringLiteral("role")).toString().trimmed().toUpper() == teacher) {
                result.insert(key, text);
                break;
            }
        }
        for (const QJsonValue &value : course.value(QStringLiteral("sections")).toArray()) {
            const QJsonObject section = value.toObject();
            if (section.isEmpty())
                continue;
            const QString sectionName = section.value(QStringLiteral("name")).toString().trimmed();
            // Canvas names the default section after its course, so listing it would show the same
            // course twice.
            if (sameName(sectionName, name))
                continue;
            if (section.value(QStringLiteral("enrollment_role")).toString().trimmed().toUpper() != teacher)
                continue;
            const QString sectionId = canvasId(section.value(QStringLiteral("id")));
            if (sectionId.isEmpty()) {
                qCWarning(tmq7Category) << "CanvasIntegrator: a section without a usable id is left out";
                continue;
            }
            result.insert(key + joinText() + sectionId, text + joinText() + sectionName);
        }
    }
    return result;
}

// ---- progress record -------------------------------------------------------------

QString CanvasIntegrator::getProgressCheckURL(const QString &reply) const
{
    // Gives the address to poll, or an empty string when the tag differs or the job is already
    // completed. An empty address stored by setProgressIdentifier means that there is no job to
    // wait for.
    const QJsonObject progress = parsedObject(reply);
    const QString url = progress.value(QStringLiteral("url")).toString();
    // The query is left out of the log.
    TMQ7_DEBUG() << "************* progress update *******" << QUrl(url).toString(QUrl::RemoveQuery);
    if (progress.value(QStringLiteral("tag")).toString() == kProgressTag &&
        progress.value(QStringLiteral("workflow_state")).toString().trimmed() != kCompleted)
        return url.trimmed();
    return QString();
}

// A reply that cannot be parsed has an empty state and therefore does not count as completed,
// which keeps a job from being declared finished by mistake.
bool CanvasIntegrator::isProgressCompleted(const QString &reply)
{
    const QString text = QString(reply).remove(kWhileOne);
    return parsedObject(text).value(QStringLiteral("workflow_state")).toString().trimmed() == kCompleted;
}

// The member is cleared even without a gradebook; false then says that the stored copy could not
// be reached.
bool CanvasIntegrator::clearProgressIdentifier()
{
    m_progressIdentifier.clear();
    if (!hasGradebook("saveLmsProgressIdentifier"))
        return false;
    m_gradebookWindow->saveLmsProgressIdentifier(QString());
    return true;
}

// True means that no new upload may start. That is so while the stored job runs, and also when the
// server gives no answer, which m_progressUnanswered tells apart; callers have to read that flag
// right after the call. Completed, failed or foreign records give false, and a state other than
// completed or failed counts as running.
bool CanvasIntegrator::isUploadInProgress()
{
    m_progressUnanswered = false;
    if (!hasGradebook("isUploadInProgress"))
        return false;
    const QString identifier = m_gradebookWindow->getLmsProgressIdentifier().trimmed();
    if (identifier.isEmpty())
        return false;
    // The record is fetched with the token, so only from the LMS itself.
    const QUrl progress(identifier);
    if (!isOnLms(progress)) {
        qCWarning(tmq7Category) << "CanvasIntegrator: the stored upload progress is not on the LMS host"
                                << progress.host() << "; it is cleared";
        clearProgressIdentifier();
        return false;
    }
    m_httpCommunication.get(identifier, QString(), QString(), m_accessToken);
    // Without an answer the job may still run: no upload, the record kept.
    if (m_httpCommunication.transportFailed()) {
        m_progressUnanswered = true;
        return true;
    }
    const QString reply = m_httpCommunication.getReturnData();
    // The record of a completed job is left in place here; uploadGrades and handleScoreUploadBulk
    // clear it after this returns false.
    if (isProgressCompleted(reply))
        return false;
    const QString state =
        parsedObject(QString(reply).remove(kWhileOne)).value(QStringLiteral("workflow_state")).toString().trimmed();
    if (state == kFailed) {
        qCWarning(tmq7Category) << "CanvasIntegrator: the previous bulk grade update failed on the server";
        clearProgressIdentifier();
        return false;
    }
    return true;
}

// Stored in the gradebook as well, because isUploadInProgress reads that copy and not the member.
void CanvasIntegrator::setProgressIdentifier(const QString &url)
{
    m_progressIdentifier = url;
    if (hasGradebook("setProgressIdentifier"))
        m_gradebookWindow->saveLmsProgressIdentifier(url);
}

// Returns 0 as soon as one cell is found that would be sent, and 2 when there is none or no
// gradebook. Session columns begin at index 4. A row holding only zeros and absences gives 2 when
// both options are off, but 0 as soon as the option matching one of its cells is on.
int CanvasIntegrator::checkScoresToUpload() const
{
    if (!m_gradebookWindow)
        return 2;
    const bool absentAsZero = m_gradebookWindow->isUploadAbsentAsZero();
    const bool zeroAsZero = m_gradebookWindow->isUploadZeroAsZero();
    for (const tallomir::scores::GradeRow &cells : m_scoreRows.rows) {
        if (tallomir::scores::skipsUploadRow(cells))
            continue;
        for (int c = 4; c < cells.size(); ++c) {
            const tallomir::scores::GradeCell &cell = cells.at(c);
            if (cell.isAbsent() ? absentAsZero : (zeroAsZero || cell.value() > 0))
                return 0;
        }
    }
    return 2;
}

void CanvasIntegrator::reportRequestError(QNetworkReply::NetworkError code, const QString &text)
{
    // Drops what stands before "server replied", where Qt puts the address of the request. A text
    // without these words is passed on whole.
    const int at = text.indexOf(QLatin1String("server replied"));
    emit on_errReturnedGradesUpload(code, at >= 0 ? text.mid(at) : text);
}

void CanvasIntegrator::requestFinishedWithErr(QNetworkReply::NetworkError code, QString text)
{
    // Kinds 1 and 2 are grade and assignment writes. A roster download sets 0 and reports through
    // its return value, so nothing is emitted for it.
    if (m_requestKind == 1 || m_requestKind == 2)
        reportRequestError(code, text);
}

// ---- roster ----------------------------------------------------------------------

const QString CanvasIntegrator::downloadCourseRoster(QString courseFolder, QString courseId, bool)
{
    return downloadRoster(
        courseFolder,
        baseUrl() + QStringLiteral("api/v1/courses/") + pathSegment(courseId) + QStringLiteral("/enrollments"), true);
}

// Passing false leaves the page total and the counters unreset and sends no progress signal per
// page.
const QString CanvasIntegrator::downloadSectionRoster(QString courseFolder, QString sectionId, QVariantList, bool)
{
    return downloadRoster(courseFolder,
                          baseUrl() + QStringLiteral("api/v1/sections/") + pathSegment(sectionId) +
                              QStringLiteral("/enrollments"),
                          false);
}

// Returns a message for the user, or an empty string both after the file was written and after an
// abort. Writing happens only once all pages are read, so a download that fails midway leaves an
// existing roster file as it was.
QString CanvasIntegrator::downloadRoster(const QString &folder, const QString &url, bool courseDownload)
{
    m_rosterFolder = folder;
    m_requestKind = 0;
    if (!hasGradebook("downloadCourseRoster"))
        return noStudentsText();
    HttpCommunication http(requestParent());
    // Cleared before the first request, or an abort of an earlier download would end this one
    // after its first page.
    setAbortRequested(false);
    m_unregisteredRemoteIds = m_gradebookWindow->unregisteredRemotes() + m_gradebookWindow->unregisteredLongIds();
    if (courseDownload) {
        m_rosterPageTotal = 0;
        m_rosterPageCounter = 0;
        m_rosterStudentCounter = 0;
    }
    QList<JudgedReply> pages;
    QString failure;
    const Pages read =
        getPages(http, tallomir::lms::Reply::Roster, url, {}, &pages, &failure, [&](int count, int estimate) {
            // Runs after each page, which makes it the point where an abort takes effect. For a
            // course the estimate is renewed with each page, and the number of students shown is
            // ten per page: 7 pages give 70.
            if (courseDownload)
                m_rosterPageTotal = estimate;
            if (count == 1)
                emit on_startedRosterDownload();
            else if (courseDownload)
                emit on_processedStudentRoster(QString::number(count), QString::number(m_rosterPageTotal),
                                               QStringLiteral("0"), QString::number(m_rosterPageTotal * 10));
            return !isAbortRequested();
        });
    // Tested before the result of the reading, so an abort on the last page also leaves without
    // writing and without an error text.
    if (isAbortRequested())
        return QString();
    // A roster missing a page would drop its students: nothing is written.
    if (read == Pages::Refused)
        return refusalText(http);
    if (read != Pages::Complete)
        return failure;

    // Keyed by user id, so a student enrolled in several sections gets one row even when the
    // enrollments stand on different pages. The map sorts the ids as text, which puts 10 before 9.
    QMap<QString, QString> rows;
    for (const JudgedReply &page : qAsConst(pages)) {
        // Raised before the page is formatted, because formatCourseRoster sends this counter with
        // its progress signals.
        if (courseDownload)
            ++m_rosterPageCounter;
        QMap<QString, QStringList> unused;
        const QMap<QString, QString> pageRows = formatCourseRoster(page, unused);
        for (auto it = pageRows.constBegin(); it != pageRows.constEnd(); ++it)
            rows.insert(it.key(), it.value());
    }
    if (courseDownload)
        TMQ7_DEBUG() << "rosterMap=" << m_rosterMap;
    if (rows.isEmpty())
        return noStudentsText();

    QString body;
    for (const QString &row : qAsConst(rows))
        body += row.trimmed() + QLatin1Char('\n');
    if (!body.trimmed().isEmpty()) {
        writeRosterFile(folder, kCanvasRosterFile, kCanvasRosterHeader + body);
        if (!m_rosterMap.isEmpty())
            processRosterRemoteIDs(folder, m_rosterMap);
    }
    completeRoster(QString());
    return QString();
}

// Turns the student enrollments of one page into file rows by user id, and asks the registration
// search once for the same students to add their remote ids to m_rosterMap. Other roles are passed
// over. The second argument is not used.
const QMap<QString, QString> CanvasIntegrator::formatCourseRoster(const JudgedReply &page, QMap<QString, QStringList> &)
{
    QMap<QString, QString> result;
    {
        const QJsonArray &entries = page.items();
        emit on_receivedRosterData(QString::number(entries.size()));
        QStringList ids;
        QMap<QString, QString> studentKeyById;
        // Lowered because JSON member names are compared exactly; a blank setting falls back to
        // login_id.
        QString loginProperty = m_adminWizardConfig.Canvas_LoginPropertyName.trimmed().toLower();
        if (loginProperty.isEmpty())
            loginProperty = QStringLiteral("login_id");
        for (const QJsonValue &value : entries) {
            const QJsonObject entry = value.toObject();
            if (entry.value(QStringLiteral("role"))
                    .toString()
                    .compare(QLatin1String("StudentEnrollment"), Qt::CaseInsensitive) == 0) {
                const QJsonObject user = entry.value(QStringLiteral("user")).toObject();
                const QString id = canvasId(user.value(QStringLiteral("id")));
                if (id.isEmpty()) {
                    qCWarning(tmq7Category) << "CanvasIntegrator: an enrollment without a usable user id is left out";
                } else {
                    ids.append(id);
                    QString userId = id;
                    QString loginId;
                    // With the SIS option both columns take what Canvas sends and stay empty when
                    // it sends nothing. Otherwise the user column holds the Canvas id, and the
                    // login column holds the lowered user name if that is configured and present.
                    // For user 42 with login JDoe this gives 42 and jdoe, or 42 twice without the
                    // setting.
                    if (clsGlobalSettingsXml::isFillSISID()) {
                        userId = user.value(QStringLiteral("sis_user_id")).toString().trimmed();
                        loginId = user.value(QStringLiteral("sis_login_id")).toString().trimmed();
                    } else {
                        loginId = id;
                        if (m_adminWizardConfig.Canvas_SaveStudentUsername) {
                            const QString login = user.value(loginProperty).toString().trimmed().toLower();
                            if (!login.isEmpty())
                                loginId = login;
                        }
                        studentKeyById.insert(id, loginId);
                    }
                    const tallomir::lms::RosterValues values{
                        {QStringLiteral(":name:"), user.value(QStringLiteral("sortable_name")).toString().trimmed()},
                        {QStringLiteral(":id:"), id},
                        {QStringLiteral(":userid:"), userId},
                        {QStringLiteral(":loginid:"), loginId}};
                    result.insert(
                        id, tallomir::lms::fillRosterRow(kCanvasRosterRow, values, tallomir::lms::RosterRowStyle::Csv));
                }
            }
            // Teachers and skipped entries are counted too, so this is the number of entries
            // handled, not of rows made.
            ++m_rosterStudentCounter;
            emit on_processedStudentRoster(QString::number(m_rosterPageCounter), QString::number(m_rosterPageTotal),
                                           QString::number(m_rosterStudentCounter),
                                           QString::number(m_rosterPageTotal * 10));
        }
        // A page without students needs no search.
        if (!ids.isEmpty()) {
            HttpCommunication http(requestParent());
            const QString status = http.postRegistrationSearch(
                m_lmsUrl.toLower(), ids, TallomirVariables::BuildValues::current().version.trimmed(), nullptr);
            const QString reply = http.getReturnData().trimmed();
            // A failed or empty search does not fail the roster: the rows stand and only the
            // remote ids of this page are missing.
            if (http.replySucceeded() && !reply.isEmpty()) {
                for (const auto &pair : tallomir::lms::readRegistrationSearchReply(reply)) {
                    const QString studentId = pair.first.trimmed();
                    // The value is the login id noted above. Under the SIS option nothing was
                    // noted, so the Canvas id itself is used.
                    m_rosterMap.insert(pair.second.trimmed(), studentKeyById.value(studentId, studentId));
                }
            }
        }
    }
    emit on_CustomMessage(QString(), QString());
    return result;
}

// ---- assignments -----------------------------------------------------------------

QString CanvasIntegrator::sessionNameAt(int column)
{
    // The header cell is only the key under which the session is looked up. A column outside the
    // header gives an empty key instead of an access out of range.
    return fetchSessionName(m_scoreRows.columns.value(column).trimmed(), m_scoreRows.sessions).trimmed();
}

double CanvasIntegrator::sessionPointsAt(int column)
{
    return sessionPointsPossible(m_scoreRows.columns.value(column).trimmed(), m_scoreRows.sessions);
}

// Searches once per session column and gathers the answers. The search also matches parts of a
// name, so the result may hold assignments that no session refers to, and later steps compare the
// names again. On failure it reports the error row itself and sets m_requestFailed, which
// uploadGrades tests right after the call.
void CanvasIntegrator::getExistingAssignmentsFromServer()
{
    HttpCommunication http(requestParent());
    QList<JudgedReply> bodies;
    const QStringList &header = m_scoreRows.columns;
    const QString url =
        baseUrl() + QStringLiteral("api/v1/courses/") + pathSegment(m_uploadCourseId) + QStringLiteral("/assignments");
    for (int c = 4; c < header.size(); ++c) {
        m_gradebookWindow->showStatusMessage(tr("Fetching Assignments from server"), QString(), 60000);
        const QMap<QString, QString> query{{QStringLiteral("search_term"), sessionNameAt(c)}};
        QString failure;
        if (getPages(http, tallomir::lms::Reply::Assignments, url, query, &bodies, &failure) != Pages::Complete) {
            m_requestFailed = true;
            emit on_completedGradesUpload({tallomir::lms::serverErrorRow(failure)});
            return;
        }
    }
    // Replaced only after all the searches succeeded. The map is keyed by name, so of two
    // assignments with the same name the later one remains.
    m_lmsAssignments.clear();
    for (const JudgedReply &body : qAsConst(bodies)) {
        if (body.items().isEmpty())
            continue;
        const Assignments found = formatAssignments(body);
        m_gradebookWindow->showStatusMessage(tr("Processing Assignments"), QString(), 60000);
        for (auto it = found.constBegin(); it != found.constEnd(); ++it)
            m_lmsAssignments.insert(it.key(), it.value());
    }
}

// Serves the search lists as well as the single object returned when an assignment is written.
// Values are kept as text.
CanvasIntegrator::Assignments CanvasIntegrator::formatAssignments(const JudgedReply &reply) const
{
    Assignments result;
    for (const QJsonValue &element : reply.items()) {
        const QJsonObject object = element.toObject();
        const QString id = canvasId(object.value(QStringLiteral("id")));
        if (id.isEmpty()) {
            qCWarning(tmq7Category) << "CanvasIntegrator: an assignment without a usable id is left out";
            continue;
        }
        Assignment entry;
        entry.insert(QStringLiteral("id"), id);
        entry.insert(QStringLiteral("name"), object.value(QStringLiteral("name")).toString().trimmed());
        // A missing or null value becomes 0, so syncAssignments will raise it as soon as the
        // session has points.
        entry.insert(QStringLiteral("points_possible"),
                     writeNumber(object.value(QStringLiteral("points_possible")).toDouble(0)));
        entry.insert(QStringLiteral("published"), object.value(QStringLiteral("published")).toBool(false)
                                                      ? QStringLiteral("true")
                                                      : QStringLiteral("false"));
        result.insert(entry.value(QStringLiteral("name")), entry);
    }
    return result;
}

// Looks for sessions worth less than the assignment already in Canvas, and returns one table row
// for each. With 10 points in Canvas and 8 in the session there is a row and the upload stops.
// With 8 in Canvas and 10 in the session there is none, and syncAssignments raises the points
// later.
QList<QStringList> CanvasIntegrator::verifyPointsPossible(const Assignments &assignments)
{
    QList<QStringList> rows;
    const QStringList &header = m_scoreRows.columns;
    for (int c = 4; c < header.size(); ++c) {
        m_gradebookWindow->showStatusMessage(tr("Verifying Assignments"), tr("%1 Of %2").arg(c).arg(header.size()),
                                             60000);
        const QString name = sessionNameAt(c);
        const double points = sessionPointsAt(c);
        for (const Assignment &assignment : assignments) {
            if (!sameName(assignment.value(QStringLiteral("name")), name))
                continue;
            const QString lmsPoints = assignment.value(QStringLiteral("points_possible"));
            if (readNumber(lmsPoints) <= points)
                break;
            rows.append(
                {QStringLiteral("1"), tr("Uploaded points possible less than existing points possible in LMS"),
                 tr("Possible Points in LMS:%1, Possible points uploaded: %2").arg(lmsPoints, writeNumber(points)),
                 name, QString(), QString()});
        }
    }
    return rows;
}

// Goes on from m_sessionColumn and returns as soon as it has sent a request; requestFinished then
// advances the column and enters here again. So one write is under way at a time, and columns that
// need no change are passed within the loop.
void CanvasIntegrator::syncAssignments()
{
    // Set before a request goes out, since requestFinished uses it to tell an assignment reply
    // from a grade reply.
    m_requestKind = 2;
    const QStringList &header = m_scoreRows.columns;
    while (m_sessionColumn < header.size()) {
        emit on_CustomMessage(tr("Syncing assignments with Canvas"),
                              tr("%1 Of %2").arg(m_sessionColumn).arg(m_lmsAssignments.size()));
        const QString name = sessionNameAt(m_sessionColumn);
        const double points = sessionPointsAt(m_sessionColumn);
        // Points into m_lmsAssignments, which must not be changed while the pointer is in use.
        const Assignment *found = nullptr;
        for (const Assignment &assignment : qAsConst(m_lmsAssignments)) {
            if (sameName(assignment.value(QStringLiteral("name")), name)) {
                found = &assignment;
                break;
            }
        }
        if (!found) {
            createAssignment(name, m_uploadCourseId, points);
            return;
        }
        // An assignment of 10 points is raised for a session of 15, and an unpublished one is
        // published by the same form. Points are not lowered here, because verifyPointsPossible
        // has already ended such an upload.
        if (points > readNumber(found->value(QStringLiteral("points_possible"))) ||
            found->value(QStringLiteral("published")).trimmed().toUpper() == QLatin1String("FALSE")) {
            updateAssignment(name, points, found->value(QStringLiteral("id")).trimmed());
            return;
        }
        // Keyed by id, with the name as value; buildGradeValueRows searches the names to find the
        // id for a column.
        m_syncedAssignments.insert(found->value(QStringLiteral("id")).trimmed(),
                                   found->value(QStringLiteral("name")).trimmed());
        ++m_sessionColumn;
    }
    finishAssignmentSync();
}

// Switches to the grade phase. The kind must be 1 before the signal is sent, so that a call of
// uploadGrades made in response goes to the grades and does not start the preparation again.
void CanvasIntegrator::finishAssignmentSync()
{
    m_requestKind = 1;
    buildGradeValueRows();
    m_gradeValueIndex = 0;
    if (m_gradeValueRows.isEmpty())
        emit on_noScoresToUpload();
    else
        emit on_completedGradesUpload({});
}

// Creation and update share this form, so an update also publishes the assignment and replaces its
// description. The section override is added only on creation.
QMap<QString, QString> CanvasIntegrator::assignmentForm(const QString &name, double points, bool create) const
{
    QMap<QString, QString> form{
        {QStringLiteral("assignment[description]"), kComment},
        {QStringLiteral("assignment[grading_type]"), QStringLiteral("points")},
        {QStringLiteral("assignment[name]"), name.trimmed()},
        {QStringLiteral("assignment[points_possible]"), canvasNumber(points)},
        {QStringLiteral("assignment[published]"), QStringLiteral("true")},
    };
    // An override for the section alone, and the assignment visible only through it.
    if (create && m_uploadToSection && !m_sectionId.trimmed().isEmpty()) {
        form.insert(QStringLiteral("assignment[assignment_overrides][0][course_section_id]"), m_sectionId.trimmed());
        form.insert(QStringLiteral("assignment[only_visible_to_overrides]"), QStringLiteral("true"));
    }
    return form;
}

// Returns without the result; the sync goes on in requestFinished, which takes the id of the new
// assignment from the reply.
void CanvasIntegrator::createAssignment(const QString &name, const QString &courseId, double points)
{
    const QString url =
        baseUrl() + QStringLiteral("api/v1/courses/") + pathSegment(courseId) + QStringLiteral("/assignments");
    m_httpCommunication.post(url, assignmentForm(name, points, true), QString(), this, QString(), m_accessToken);
}

void CanvasIntegrator::updateAssignment(const QString &name, double points, const QString &assignmentId)
{
    const QString url = baseUrl() + QStringLiteral("api/v1/courses/") + pathSegment(m_uploadCourseId) +
                        QStringLiteral("/assignments/") + pathSegment(assignmentId);
    m_httpCommunication.put(url, m_accessToken, assignmentForm(name, points, false), QString(), this, QString());
}

// Continues the upload according to m_requestKind and ignores replies of other kinds. A reply that
// does not pass the judgement stops the whole run, since later grades depend on the assignment ids
// gathered here.
void CanvasIntegrator::requestFinished(QString returnValue)
{
    if (m_requestKind == 1) {
        // A grade written is answered with its submission, or with nothing.
        const JudgedReply written = tallomir::lms::judgeReply(kCanvas, tallomir::lms::Reply::GradeWrite, returnValue,
                                                              m_httpCommunication.getStatusCode());
        if (!written.passed()) {
            stopWithRows({tallomir::lms::serverErrorRow(written.failure())});
            return;
        }
        emit on_completedGradesUpload({});
        return;
    }
    if (m_requestKind != 2)
        return;
    // A column written is answered with its assignment object.
    const JudgedReply column = tallomir::lms::judgeReply(kCanvas, tallomir::lms::Reply::ColumnWrite, returnValue);
    if (!column.passed()) {
        stopWithRows({tallomir::lms::serverErrorRow(column.failure())});
        return;
    }
    const Assignments written = formatAssignments(column);
    for (const Assignment &assignment : written)
        m_syncedAssignments.insert(assignment.value(QStringLiteral("id")).trimmed(),
                                   assignment.value(QStringLiteral("name")));
    // Advanced only after Canvas has confirmed the column. When it was the last one, the grade
    // phase begins.
    ++m_sessionColumn;
    if (m_sessionColumn < m_scoreRows.columns.size())
        syncAssignments();
    else
        finishAssignmentSync();
}

// ---- grade upload ----------------------------------------------------------------

void CanvasIntegrator::stopWithRows(const QList<QStringList> &rows)
{
    // Both flags are set before the signal, so a receiver that calls uploadGrades at once already
    // finds the run stopped.
    m_requestFailed = true;
    m_uploadStopped = true;
    emit on_completedGradesUpload(rows);
}

// Reports through the error signal. The code is NoError because no single network error stands
// behind it; the text carries the message.
void CanvasIntegrator::stopAsFailed()
{
    m_requestFailed = true;
    m_uploadStopped = true;
    reportRequestError(QNetworkReply::NoError, HttpCommunication::uploadFailureMessage());
}

// Like stopAsFailed, but the text asks the user to wait for the earlier job. The stored record is
// kept, so the next attempt checks that job again.
void CanvasIntegrator::stopForRunningJob()
{
    m_requestFailed = true;
    m_uploadStopped = true;
    reportRequestError(QNetworkReply::NoError, bulkAbortText());
}

// Made to be called repeatedly. The first call takes the table, checks it against Canvas and
// starts the assignment sync; once m_requestKind is 1, a call sends one grade, or all of them in
// bulk mode. row reports progress to the caller and goes past the number of rows at the end.
// Failures are reported by signal, and some also by the returned text.
const QString CanvasIntegrator::uploadGrades(const GradeTable &scores, QString courseId, int &row, int, bool)
{
    // Ends a stopped run: row is set to the end and an empty result list is sent, without another
    // request.
    if (m_uploadStopped) {
        m_requestFailed = false;
        row = scores.size();
        emit on_completedGradesUpload({});
        return QString();
    }
    if (!hasGradebook("uploadGrades")) {
        emit on_noScoresToUpload();
        return QString();
    }
    const bool bulk = m_adminWizardConfig.Canvas_UploadScoreInBulk;
    if (bulk) {
        // Asked before either phase, so that in bulk mode not even an assignment is changed while
        // an earlier job may still be writing grades.
        if (isUploadInProgress()) {
            if (m_progressUnanswered) {
                stopAsFailed();
                return QString();
            }
            stopForRunningJob();
            return bulkAbortText();
        }
        clearProgressIdentifier();
    }
    if (m_requestKind == 1) {
        // Reached when all values have been sent; the empty list reports a normal end.
        if (m_gradeValueIndex >= m_gradeValueRows.size()) {
            row = m_scoreRows.size() + 1;
            emit on_completedGradesUpload({});
            return QString();
        }
        if (bulk) {
            switch (handleScoreUploadBulk()) {
            case BulkResult::InProgress:
                stopForRunningJob();
                return bulkAbortText();
            case BulkResult::Failed:
                stopAsFailed();
                return QString();
            case BulkResult::Sent:
                break;
            }
            row = m_scoreRows.size() + 1;
            emit on_completedGradesUpload({});
            return QString();
        }
        uploadNextStudentScore();
        // The sum is kept in a double because a step can be less than one row. With a step of 0.25
        // the first three calls leave row at 0 and the fourth makes it 1.
        if (m_progressStep > 0) {
            m_progressValue += m_progressStep;
            row = static_cast<int>(m_progressValue);
        } else {
            ++row;
        }
        // Moves on when the request is sent, not when it is answered. A reply that fails stops the
        // run through m_uploadStopped.
        ++m_gradeValueIndex;
        return QString();
    }

    row = 0;
    // Kept as a member because the later calls and requestFinished work on it.
    m_scoreRows = scores;
    m_uploadCourseId = courseId;
    if (checkScoresToUpload() != 0) {
        emit on_noScoresToUpload();
        return QString();
    }
    // From here to the sync Canvas is only read. Points and existing scores are compared first, so
    // an upload turned down by these checks has changed nothing on the server.
    getExistingAssignmentsFromServer();
    if (m_requestFailed)
        return QString();
    QList<QStringList> rows = verifyPointsPossible(m_lmsAssignments);
    if (!rows.isEmpty()) {
        stopWithRows(rows);
        return existingAssignmentText();
    }
    QList<JudgedReply> pages;
    // The method has already reported its failure, so there is nothing to add here.
    if (!getAllSubmission(&pages))
        return QString();
    if (!pages.isEmpty()) {
        rows = compareExistingScores(formatAllSubmission(pages));
        if (!rows.isEmpty()) {
            stopWithRows(rows);
            return existingAssignmentText();
        }
    }
    // The first four columns describe the student; sessions start at index 4.
    m_sessionColumn = 4;
    syncAssignments();
    return QString();
}

// Flattens the table into one entry of assignment, student and score per grade to send. It needs
// the finished m_syncedAssignments, since a column whose name is not found there is skipped.
void CanvasIntegrator::buildGradeValueRows()
{
    m_gradeValueRows.clear();
    m_progressStep = 0;
    m_progressValue = 0;
    const bool absentAsZero = m_gradebookWindow->isUploadAbsentAsZero();
    const bool zeroAsZero = m_gradebookWindow->isUploadZeroAsZero();
    const QStringList &header = m_scoreRows.columns;
    for (const tallomir::scores::GradeRow &cells : qAsConst(m_scoreRows.rows)) {
        if (cells.size() <= 4)
            continue;
        if (tallomir::scores::skipsUploadRow(cells))
            continue;
        // Bounded by the row and by the header, since a row may be shorter or longer than the
        // header.
        for (int c = 4; c < cells.size() && c < header.size(); ++c) {
            const QString name = sessionNameAt(c);
            QString assignmentId;
            for (auto synced = m_syncedAssignments.constBegin(); synced != m_syncedAssignments.constEnd(); ++synced) {
                if (sameName(synced.value(), name)) {
                    assignmentId = synced.key().trimmed();
                    break;
                }
            }
            if (assignmentId.isEmpty())
                continue;
            const tallomir::scores::GradeCell &cell = cells.at(c);
            // A value above 0 is sent in any case. An absence or a zero goes only with its own
            // option, or as 0.0 when UploadUnAvailableScoresAsZero is set; otherwise the grade in
            // Canvas stays untouched.
            const bool option = cell.isAbsent() ? absentAsZero : zeroAsZero;
            if (option || cell.value() > 0)
                m_gradeValueRows.append({assignmentId, cells.at(2).text().trimmed(), cell.value()});
            else if (m_adminWizardConfig.UploadUnAvailableScoresAsZero)
                m_gradeValueRows.append({assignmentId, cells.at(2).text().trimmed(), 0.0});
        }
    }
    // Spreads the rows over the grades for the progress display: 30 rows and 120 grades give a
    // step of 0.25. The test also avoids a division by zero.
    if (!m_gradeValueRows.isEmpty())
        m_progressStep = double(m_scoreRows.size()) / double(m_gradeValueRows.size());
}

void CanvasIntegrator::uploadNextStudentScore()
{
    const GradeValue value = m_gradeValueRows.value(m_gradeValueIndex);
    uploadStudentScore(value.assignmentId.trimmed(), value.studentId.trimmed(), value.score);
}

// Writes one grade and leaves the reply to requestFinished. In a section upload the address goes
// through the section, otherwise through the course.
void CanvasIntegrator::uploadStudentScore(const QString &assignmentId, const QString &studentId, double score)
{
    const QString scope = m_uploadToSection ? QStringLiteral("api/v1/sections/") + pathSegment(m_sectionId.trimmed())
                                            : QStringLiteral("api/v1/courses/") + pathSegment(m_uploadCourseId);
    const QString url = baseUrl() + scope + QStringLiteral("/assignments/") + pathSegment(assignmentId) +
                        QStringLiteral("/submissions/") + pathSegment(studentId);
    const QMap<QString, QString> form{{QStringLiteral("comment[text_comment]"), kComment},
                                      {QStringLiteral("submission[posted_grade]"), canvasNumber(score)}};
    m_httpCommunication.put(url, m_accessToken, form, QString(), this, QString());
}

// Sends the grades of one assignment as a single job. No receiver is passed, and the reply is read
// directly after the call. True means that Canvas accepted the job, not that the grades are
// written.
bool CanvasIntegrator::uploadStudentScore(const QString &assignmentId, const QMap<QString, QString> &gradeData)
{
    const QString scope = m_uploadToSection ? QStringLiteral("api/v1/sections/") + pathSegment(m_sectionId.trimmed())
                                            : QStringLiteral("api/v1/courses/") + pathSegment(m_uploadCourseId);
    const QString url = baseUrl() + scope + QStringLiteral("/assignments/") + pathSegment(assignmentId) +
                        QStringLiteral("/submissions/update_grades");
    const QString status = m_httpCommunication.post(url, gradeData, QString(), nullptr, QString(), m_accessToken);
    const QString reply = m_httpCommunication.getReturnData();
    // Only a progress object tells that Canvas took the job.
    if (!m_httpCommunication.replySucceeded() ||
        !tallomir::lms::judgeReply(kCanvas, tallomir::lms::Reply::BulkPost, reply).passed()) {
        qCWarning(tmq7Category) << "CanvasIntegrator: bulk grade update refused:" << status;
        return false;
    }
    // Stored at once, so that an upload started later finds the job. The address is empty when the
    // job is already completed.
    setProgressIdentifier(getProgressCheckURL(reply));
    return true;
}

// Sends all remaining grades, one job per assignment. Sent means that the jobs before the last one
// have ended and the last was accepted; its result is not awaited here.
CanvasIntegrator::BulkResult CanvasIntegrator::handleScoreUploadBulk()
{
    if (isUploadInProgress())
        return m_progressUnanswered ? BulkResult::Failed : BulkResult::InProgress;
    clearProgressIdentifier();
    // One request per assignment with every student's grade, in the order
    // the assignments first come (a later row of a student replaces one).
    QStringList order;
    QHash<QString, QMap<QString, QString>> forms;
    // Advances the member itself, so after the loop the next call of uploadGrades finds no values
    // left and reports the end.
    for (; m_gradeValueIndex < m_gradeValueRows.size(); ++m_gradeValueIndex) {
        const GradeValue &value = m_gradeValueRows.at(m_gradeValueIndex);
        const QString assignmentId = value.assignmentId.trimmed();
        if (!forms.contains(assignmentId))
            order.append(assignmentId);
        // For student 42 with 7.50 this adds the item grade_data[42][posted_grade] with the value
        // 7.5. As the student is part of the key, a repeated student overwrites the earlier value.
        forms[assignmentId].insert(QStringLiteral("grade_data[") + value.studentId.trimmed() +
                                       QStringLiteral("][posted_grade]"),
                                   canvasNumber(value.score));
    }
    for (int i = 0; i < order.size(); ++i) {
        // Each job ends before the next starts; the last one's record guards
        // the next upload.
        if (i > 0 && !m_progressIdentifier.isEmpty()) {
            // After Running and Unanswered the stored record stays, because the job may still be
            // writing and must hold back the next upload. After Failed and Completed it is
            // cleared, as there is nothing left to wait for.
            switch (waitForJob(m_progressIdentifier)) {
            case JobState::Running:
                return BulkResult::InProgress;
            case JobState::Unanswered:
                return BulkResult::Failed;
            case JobState::Failed:
                clearProgressIdentifier();
                return BulkResult::Failed;
            case JobState::Completed:
                clearProgressIdentifier();
                break;
            }
        }
        if (!uploadStudentScore(order.at(i), forms.value(order.at(i))))
            return BulkResult::Failed;
    }
    return BulkResult::Sent;
}

// Polls until the job ends or the time allowed for a transfer is used up. Running therefore means
// that the wait ended, not that something went wrong.
CanvasIntegrator::JobState CanvasIntegrator::waitForJob(const QString &progressUrl)
{
    // The same rule as for the stored record: the token is sent to the configured server only.
    if (!isOnLms(QUrl(progressUrl))) {
        qCWarning(tmq7Category) << "CanvasIntegrator: a bulk job's progress is not on the LMS host"
                                << QUrl(progressUrl).host();
        return JobState::Failed;
    }
    HttpCommunication http(requestParent());
    QElapsedTimer clock;
    clock.start();
    int pause = kFirstPollMs;
    for (;;) {
        http.get(progressUrl, QString(), QString(), m_accessToken);
        if (http.transportFailed())
            return JobState::Unanswered;
        if (!http.replySucceeded()) {
            qCWarning(tmq7Category) << "CanvasIntegrator: a bulk job's progress was answered" << http.getReplyStatus();
            return JobState::Failed;
        }
        const QString reply = http.getReturnData();
        if (isProgressCompleted(reply))
            return JobState::Completed;
        const QString state =
            parsedObject(QString(reply).remove(kWhileOne)).value(QStringLiteral("workflow_state")).toString().trimmed();
        if (state == kFailed) {
            qCWarning(tmq7Category) << "CanvasIntegrator: a bulk grade update failed on the server";
            return JobState::Failed;
        }
        // Counts the coming pause in, so the method does not begin a pause that would exceed the
        // limit. The time spent on the requests is included in the clock.
        if (clock.elapsed() + pause > HttpCommunication::transferTimeoutMs())
            return JobState::Running;
        if (!http.pause(pause))
            return JobState::Unanswered;
        pause = qMin(pause * 2, kLargestPollMs);
    }
}

// Appends the submissions of the assignments found in Canvas, one list per assignment. When none
// were found it returns true and adds nothing, and uploadGrades skips the comparison.
bool CanvasIntegrator::getAllSubmission(QList<JudgedReply> *pages)
{
    HttpCommunication http(requestParent());
    const QString scope = m_uploadToSection ? QStringLiteral("api/v1/sections/") + pathSegment(m_sectionId.trimmed())
                                            : QStringLiteral("api/v1/courses/") + pathSegment(m_uploadCourseId);
    const QString url = baseUrl() + scope + QStringLiteral("/students/submissions");
    for (const Assignment &assignment : qAsConst(m_lmsAssignments)) {
        const QMap<QString, QString> query{{QStringLiteral("assignment_ids[]"), assignment.value(QStringLiteral("id"))},
                                           {QStringLiteral("student_ids[]"), QStringLiteral("all")}};
        QString failure;
        if (getPages(http, tallomir::lms::Reply::GradeList, url, query, pages, &failure) != Pages::Complete) {
            // Without all the existing scores nothing may be written.
            m_requestFailed = true;
            emit on_completedGradesUpload({tallomir::lms::serverErrorRow(failure)});
            return false;
        }
    }
    return true;
}

// Builds a map from assignment id to the scores by user id. A submission not yet graded has a null
// score and becomes 0, so no uploaded score of 0 or more counts as lower.
CanvasIntegrator::Submissions CanvasIntegrator::formatAllSubmission(const QList<JudgedReply> &pages) const
{
    Submissions result;
    for (const JudgedReply &page : pages) {
        for (const QJsonValue &value : page.items()) {
            const QJsonObject submission = value.toObject();
            const QString assignmentId = canvasId(submission.value(QStringLiteral("assignment_id")));
            const QString userId = canvasId(submission.value(QStringLiteral("user_id")));
            if (assignmentId.isEmpty() || userId.isEmpty()) {
                qCWarning(tmq7Category) << "CanvasIntegrator: a submission without usable ids is left out";
                continue;
            }
            result[assignmentId].insert(userId, submission.value(QStringLiteral("score")).toDouble(0));
        }
    }
    return result;
}

// Finds scores that would lower a grade already in Canvas. With 8 in Canvas, a 7.5 gives a row and
// an 8 does not. A student without a submission counts as 0. The rows have the same six cells as
// those of verifyPointsPossible, so both can go through stopWithRows.
QList<QStringList> CanvasIntegrator::compareExistingScores(const Submissions &submissions)
{
    QList<QStringList> rows;
    if (m_lmsAssignments.isEmpty() || submissions.isEmpty() || m_scoreRows.size() == 0)
        return rows;
    const QStringList &header = m_scoreRows.columns;
    for (int c = 4; c < header.size(); ++c) {
        const QString name = sessionNameAt(c);
        const auto assignment = m_lmsAssignments.constFind(name);
        if (assignment == m_lmsAssignments.constEnd())
            continue;
        const QString id = assignment.value().value(QStringLiteral("id"));
        const auto scores = submissions.constFind(id);
        if (id.trimmed().isEmpty() || scores == submissions.constEnd())
            continue;
        for (const tallomir::scores::GradeRow &cells : qAsConst(m_scoreRows.rows)) {
            if (c >= cells.size())
                continue;
            // Column 2 holds the student id, compared as text with the user id that canvasId
            // produced.
            const QString student = cells.value(2).text().trimmed();
            const tallomir::scores::GradeCell &cell = cells.at(c);
            const double lmsScore = scores.value().value(student, 0);
            if (cell.value() < lmsScore)
                rows.append({QStringLiteral("1"), tr("Uploaded score less than existing score in LMS"),
                             tr("LMS Score: %1").arg(canvasNumber(lmsScore)), name, student,
                             tr("Tallomir score: %1").arg(cell.toText(kNotVoted).trimmed())});
        }
    }
    return rows;
}
