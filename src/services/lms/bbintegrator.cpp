#include "services/lms/bbintegrator.h"

#include "core/tmq7logging.h"
#include "services/lms/lmsshared.h"
#include "sessionfiles/ilmsgradebook.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDomDocument>

namespace {

const QString kBlock = QStringLiteral("webapps/brv-tallomir-bb_bb60/rest/");
const QString kPasswordSignInPage = kBlock + QStringLiteral("getVerifyUser.jsp");
const QString kSsoSignInPage = kBlock + QStringLiteral("getUser.jsp");
const QString kCoursesPage = kBlock + QStringLiteral("getCourses.jsp");
const QString kRosterPage = kBlock + QStringLiteral("getRoster.jsp");
const QString kGradesPage = kBlock + QStringLiteral("putGrades.jsp");
const QString kBbRosterFile = QStringLiteral("gb_export.csv");
const QString kBbRosterHeader = QStringLiteral("Last Name, First Name, Username");
const QString kBbRosterRow = QStringLiteral(":last:, :first:, :studentid:");
const QString kCourseListMarker = QStringLiteral("coursemembership");
const char *const kBbWho = "BBIntegrator:";

// The text of the document element's "code" child; present tells whether
// the reply has one at all.
QString codeOf(const QString &decoded, bool *present = nullptr)
{
    QDomDocument document;
    document.setContent(decoded);
    const QDomElement code = document.documentElement().firstChildElement(QStringLiteral("code"));
    if (present)
        *present = !code.isNull();
    return code.firstChild().nodeValue();
}

// The block's base64 text without its white space: the block may wrap its
// lines or pad them, and the decoder stops at the first blank.
QString base64Text(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            kept.append(c);
    }
    return kept;
}

QString decodedAnswer(const QString &text)
{
    return LMSConfig::fromBase64(base64Text(text));
}

// The block's base64 text decodes whole: no character outside the alphabet
// and nothing cut off (white space aside).
bool wholeBase64(const QString &text)
{
    const QByteArray bytes = base64Text(text).toLatin1();
    return QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors).decodingStatus ==
           QByteArray::Base64DecodingStatus::Ok;
}

} // namespace

BBIntegrator::BBIntegrator(ILmsGradebook *gradebook, const AdminWizardConfig &config, unsigned adminWizardIndex,
                           QObject *parent)
    : PluginIntegrator(gradebook, config, adminWizardIndex, parent)
{}

BBIntegrator::~BBIntegrator() = default;

bool BBIntegrator::accepted(const PluginReply &reply)
{
    // Judged by the code: a reply without a reason phrase (HTTP/2) counts.
    return reply.succeeded();
}

QString BBIntegrator::failureText(int status, const QString &text, bool transportFailed)
{
    return transportFailed || status == 0 ? tallomir::lms::noAnswerText() : tallomir::lms::httpErrorText(status, text);
}

bool BBIntegrator::singleSignOn() const
{
    return !m_ssoKey.trimmed().isEmpty();
}

QMap<QString, QString> BBIntegrator::credentialsForm() const
{
    // The block's protocol: a digest of the shared key alone.
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(m_ssoKey.trimmed().toUtf8(), QCryptographicHash::Sha1).toHex());
    return pluginSignInForm({"username", "password", "key", true}, key);
}

BBIntegrator::PluginReply BBIntegrator::postAndWait(const QString &page, const QMap<QString, QString> &form) const
{
    return postPluginForm(pluginUrl(page), form, kBbWho);
}

const QString BBIntegrator::verifyCredentials()
{
    const PluginReply reply = postAndWait(singleSignOn() ? kSsoSignInPage : kPasswordSignInPage, credentialsForm());
    if (!accepted(reply))
        return failureText(reply.statusCode, reply.status, reply.transportFailed);
    const QString decoded = decodedAnswer(reply.body);
    TMQ7_DEBUG() << "BBIntegrator::verifyCredentials decoded" << decoded;
    // Only an XML answer that is no error signs in: an empty, cut or
    // garbled one is no proof of the credentials.
    QString failure;
    judgePluginReply(tallomir::lms::Reply::SignIn, decoded, &failure);
    return failure;
}

const QString BBIntegrator::processResponse(QString reply)
{
    const QString code = codeOf(reply).trimmed().toUpper();
    if (code.isEmpty())
        return QString();
    if (code == QLatin1String("SSOINUSE"))
        return tr("Blackboard is configured to use SSO. Contact your Blackboard administrator for assistance.");
    if (code == QLatin1String("UNRECOGNIZEDKEY") || code == QLatin1String("UNRECOGNIZEDUSERNAME") ||
        code == QLatin1String("UNRECOGNIZEDPASSWORD"))
        return tr("The Blackboard credentials you entered were not recognized. Please check your credentials and "
                  "try again");
    if (code == QLatin1String("UNRECOGNIZEDCOURSEID"))
        return tr("The Blackboard course id was not recognized. Please check your course exists in blackboard and "
                  "try again");
    return QString();
}

QString BBIntegrator::errorText(const QString &decoded)
{
    const QString known = processResponse(decoded);
    if (!known.isEmpty())
        return known;
    const QString code = codeOf(decoded).trimmed();
    return code.isEmpty() ? tallomir::lms::noAnswerText() : code;
}

const QMap<QString, QString> BBIntegrator::downloadCourseList()
{
    m_courseListFailure.clear();
    const PluginReply reply = postAndWait(kCoursesPage, credentialsForm());
    if (!accepted(reply)) {
        // An empty picker would read as a user without courses.
        m_courseListFailure = failureText(reply.statusCode, reply.status, reply.transportFailed);
        return {};
    }
    const QString decoded = decodedAnswer(reply.body);
    TMQ7_DEBUG() << "BBIntegrator::downloadCourseList decoded" << decoded;
    const tallomir::lms::JudgedReply judged =
        judgePluginReply(tallomir::lms::Reply::CourseList, decoded, &m_courseListFailure);
    if (!m_courseListFailure.isEmpty())
        return {};
    // A document without the marker is no course list, not one of no courses.
    if (!decoded.contains(kCourseListMarker)) {
        m_courseListFailure = tallomir::lms::noAnswerText();
        return {};
    }
    return processCourseList(judged);
}

const QMap<QString, QString> BBIntegrator::processCourseList(const tallomir::lms::JudgedReply &reply)
{
    const bool publishedOnly = LMSConfig(QStringLiteral("./")).getShowPublishedCoursesOnly();
    QMap<QString, QString> courses;
    for (const QDomElement &course : reply.elements()) {
        if (publishedOnly &&
            course.attribute(QStringLiteral("published"), QStringLiteral("True")).trimmed().toUpper() !=
                QLatin1String("TRUE"))
            continue;
        courses.insert(course.attribute(QStringLiteral("id")), course.attribute(QStringLiteral("name")));
    }
    return courses;
}

const QString BBIntegrator::downloadCourseRoster(QString courseFolder, QString courseId, bool waitForReply)
{
    if (!hasGradebook("downloadCourseRoster"))
        return noStudentsText();
    m_rosterFolder = courseFolder;
    m_requestKind = 0;
    m_unregisteredRemoteIds = m_gradebookWindow->unregisteredRemotes() + m_gradebookWindow->unregisteredLongIds();
    TMQ7_DEBUG() << "BBIntegrator::downloadCourseRoster course" << courseId << "unregistered"
                 << m_unregisteredRemoteIds;
    QMap<QString, QString> form = credentialsForm();
    form.insert(QStringLiteral("courseId"), LMSConfig::toBase64(courseId.trimmed()));
    emit on_startedRosterDownload();
    if (!waitForReply)
        return postPluginFormInBackground(pluginUrl(kRosterPage), form);

    const PluginReply reply = postAndWait(kRosterPage, form);
    const QString result = accepted(reply) ? finishRoster(reply.statusCode, decodedAnswer(reply.body), noStudentsText())
                                           : failureText(reply.statusCode, reply.status, reply.transportFailed);
    // The dialogs wait for this signal whatever the outcome.
    completeRoster(result);
    TMQ7_DEBUG() << "BBIntegrator::downloadCourseRoster result" << result;
    return result;
}

QString BBIntegrator::finishRoster(int status, const QString &decoded, const QString &noRowsText)
{
    TMQ7_DEBUG() << "BBIntegrator: roster decoded" << tallomir::lms::loggedReplyBody(decoded);
    if (decoded.contains(QLatin1String("<error>"), Qt::CaseInsensitive))
        return errorText(decoded);
    // Only a whole roster document replaces the roster.
    QString failure;
    const tallomir::lms::JudgedReply judged = judgePluginReply(tallomir::lms::Reply::Roster, decoded, &failure, status);
    if (!failure.isEmpty())
        return failure;
    QMap<QString, QStringList> unused;
    const QMap<QString, QString> rows = formatCourseRoster(judged, unused);
    QString text;
    for (const QString &row : rows)
        text += row + QLatin1Char('\n');
    if (text.trimmed().isEmpty())
        return noRowsText;
    writeRosterFile(m_rosterFolder, kBbRosterFile, kBbRosterHeader + QLatin1Char('\n') + text);
    if (!m_rosterMap.isEmpty())
        processRosterRemoteIDs(m_rosterFolder, m_rosterMap);
    return QString();
}

const QMap<QString, QString> BBIntegrator::formatCourseRoster(const tallomir::lms::JudgedReply &reply,
                                                              QMap<QString, QStringList> &)
{
    m_rosterMap.clear();
    const QList<QDomElement> &children = reply.elements();
    const int count = children.count();
    emit on_receivedRosterData(QString::number(count));
    QMap<QString, QString> rows;
    for (int i = 0; i < count; ++i) {
        const QDomElement &member = children.at(i);
        if (member.attribute(QStringLiteral("userType"), QStringLiteral("S")).toUpper().trimmed() ==
            QLatin1String("S")) {
            const QString studentId = member.attribute(QStringLiteral("id"));
            rows.insert(studentId, tallomir::lms::fillRosterRow(
                                       kBbRosterRow,
                                       {{QStringLiteral(":last:"), member.attribute(QStringLiteral("lastname"))},
                                        {QStringLiteral(":first:"), member.attribute(QStringLiteral("firstname"))},
                                        {QStringLiteral(":studentid:"), studentId}},
                                       tallomir::lms::RosterRowStyle::Csv));
            const QStringList remotes = member.attribute(QStringLiteral("clickerid")).split(QLatin1Char(','));
            for (const QString &remote : remotes) {
                if (!remote.trimmed().isEmpty())
                    m_rosterMap.insert(remote.trimmed().toUpper(), studentId);
            }
        }
        emit on_processedStudentRoster(QStringLiteral("1"), QStringLiteral("1"), QString::number(i),
                                       QString::number(count));
        QCoreApplication::processEvents();
    }
    return rows;
}

QString BBIntegrator::compactDocument(QString document)
{
    document.remove(QLatin1Char('\n'));
    document.replace(QLatin1String("> <"), QLatin1String("><"));
    document.replace(QLatin1String(">  <"), QLatin1String("><"));
    return document;
}

const QString BBIntegrator::uploadGrades(const GradeTable &scores, QString courseId, int &row, int batchSize,
                                         bool waitForReply)
{
    m_requestKind = 1;
    const QString document = formatGradesXml(scores, courseId, row, batchSize, {});
    if (document.trimmed().isEmpty()) {
        emit on_noScoresToUpload();
        return tr("No data found to upload.");
    }
    TMQ7_DEBUG() << "BBIntegrator::uploadGrades document" << document;
    QMap<QString, QString> form = credentialsForm();
    // Base64 only: the transport percent-encodes every field once.
    form.insert(QStringLiteral("xml"), LMSConfig::toBase64(compactDocument(document)));
    if (!waitForReply)
        return postPluginFormInBackground(pluginUrl(kGradesPage), form);

    const PluginReply reply = postAndWait(kGradesPage, form);
    const QString result = accepted(reply) ? decodedAnswer(reply.body) : reply.status;
    emit on_completedGradesUpload({});
    return result;
}

void BBIntegrator::requestFinished(QString reply)
{
    if (m_requestKind == 1) {
        requestFinishedForUploadScores(reply);
        return;
    }
    const int status = m_httpCommunication.getStatusCode();
    const QString text = status == 200 || status == 204
                             ? finishRoster(status, decodedAnswer(reply), tr("No roster found"))
                             : failureText(status, m_httpCommunication.getStatusText(), false);
    completeRoster(text);
    if (!text.trimmed().isEmpty())
        showRosterDownloadError(text);
}

void BBIntegrator::requestFinishedWithErr(QNetworkReply::NetworkError code, QString text)
{
    if (m_requestKind == 1) {
        requestFinishedWithErrForUploadScores(code, text);
        return;
    }
    // The dialog waits for the completion even after a failed download.
    const QString status = m_httpCommunication.getStatusText();
    TMQ7_DEBUG() << "BBIntegrator: roster download failed" << code << status;
    const QString shown =
        failureText(m_httpCommunication.getStatusCode(), status, m_httpCommunication.transportFailed());
    completeRoster(shown);
    showRosterDownloadError(shown);
}

void BBIntegrator::requestFinishedForUploadScores(QString reply)
{
    const QString decoded = decodedAnswer(reply);
    const int status = m_httpCommunication.getStatusCode();
    TMQ7_DEBUG() << "BBIntegrator: upload reply" << tallomir::lms::loggedReplyBody(reply) << "decoded"
                 << tallomir::lms::loggedReplyBody(decoded);
    // Text that is not the block's base64 is no reply document, whatever
    // part of it decodes.
    if (status == 200 && !wholeBase64(reply)) {
        emit on_completedGradesUpload({tallomir::lms::serverErrorRow(tallomir::lms::shownReplyBody(reply))});
        return;
    }
    emit on_completedGradesUpload(judgeUploadReply(status, decoded, m_httpCommunication.getStatusText()));
}

void BBIntegrator::requestFinishedWithErrForUploadScores(QNetworkReply::NetworkError code, QString text)
{
    emit on_errReturnedGradesUpload(code, text);
}
