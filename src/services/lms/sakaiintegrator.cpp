#include "services/lms/sakaiintegrator.h"

#include "core/tmq7logging.h"
#include "model/rosterstudent.h"
#include "services/lms/lmsshared.h"
#include "sessionfiles/ilmsgradebook.h"

#include <QDomDocument>

namespace {

const QString kSakaiSignInPath = QStringLiteral("tallomir/rest/authenticate");
const QString kSakaiCoursesPath = QStringLiteral("tallomir/rest/courses");
const QString kRosterPath = QStringLiteral("tallomir/rest/students/");
const QString kGradesPath = QStringLiteral("tallomir/rest/gradebook/");
const QString kSakaiRosterFile = QStringLiteral("sakaigradebook.csv");
const QString kSakaiRosterHeader = QStringLiteral("Student ID,Student Name,Internal ID");
const QString kSakaiRosterRow = QStringLiteral(":studentid:,\":last:,:first:\"");
const QString kInternalIdCell = QStringLiteral(",\":internal:\"");
const char *const kSakaiWho = "SakaiIntegrator:";

// Found after the first character: a marker at the very start does not count.
bool containsAfterStart(const QString &text, const QString &marker)
{
    return text.indexOf(marker, 1) >= 1;
}

} // namespace

SakaiIntegrator::SakaiIntegrator(ILmsGradebook *gradebook, const AdminWizardConfig &config, unsigned adminWizardIndex,
                                 QObject *parent)
    : PluginIntegrator(gradebook, config, adminWizardIndex, parent)
{}

SakaiIntegrator::~SakaiIntegrator() = default;

QMap<QString, QString> SakaiIntegrator::requestForm(const QString &method) const
{
    QMap<QString, QString> form =
        pluginSignInForm(kToolSignIn, tallomir::lms::signOnKey(m_ssoKey, tallomir::lms::utcSecondsNow()));
    if (!method.isEmpty())
        form.insert(QStringLiteral("_method"), method);
    return form;
}

const QString SakaiIntegrator::verifyCredentials()
{
    const PluginReply reply = postPluginForm(pluginUrl(kSakaiSignInPath), requestForm(QString()), kSakaiWho);
    if (reply.succeeded() && reply.statusCode == 204)
        return QString();
    if (reply.succeeded()) {
        QString failure;
        judgePluginReply(tallomir::lms::Reply::SignIn, reply.body, &failure);
        return failure;
    }
    // Without an HTTP answer the sign-in must not read as a success.
    if (reply.transportFailed || reply.statusCode == 0)
        return unansweredText(reply.timedOut);
    QString text = reply.status;
    if (text == QLatin1String("Unauthorized"))
        text = QString::number(reply.statusCode) + QStringLiteral(" : encoded shared key");
    return judged(reply.statusCode, reply.status, text);
}

QString SakaiIntegrator::judged(int status, const QString &text, const QString &refusal)
{
    return tallomir::lms::refusalText(status, text, refusal, processResponse(refusal));
}

QString SakaiIntegrator::judged(int status, const QString &text)
{
    return judged(status, text, tallomir::lms::judgedFailureText(status, text));
}

QString SakaiIntegrator::timedOutText()
{
    return tr("The server is not responding and has timed out. Please check your entries and try again.");
}

QString SakaiIntegrator::unansweredText(bool timedOut) const
{
    return timedOut ? timedOutText() : tallomir::lms::noAnswerText();
}

const QString SakaiIntegrator::processResponse(QString reply)
{
    const QString lower = reply.toLower();
    if (reply.trimmed().startsWith(QLatin1String("401")))
        return tr("The login credentials you entered were not recognized. Please check your entries and try again.");
    if (containsAfterStart(lower, QStringLiteral("object not found!")))
        return tr("The Tallomir integrate plug-in is not deployed on this LMS server.");
    if (containsAfterStart(lower, QStringLiteral("tallomir_service.php:791")) ||
        containsAfterStart(lower, QStringLiteral("tallomir_service.php:789")))
        return tr("This LMS server is configured to use single sign-on. Please check your SSO settings and try "
                  "again.");
    if (reply.trimmed() == QLatin1String("title=\"Site Unavailable\""))
        return timedOutText();
    if (containsAfterStart(reply, QStringLiteral("tallomir_service.php:820")) ||
        containsAfterStart(reply, QStringLiteral("tallomir_service.php:822")))
        return tr("The key entered does not match the shared key on the LMS. Please check your entry and try again.");
    if (containsAfterStart(reply, QStringLiteral("tallomir_service.php:289")))
        return tr("The login credentials entered are not valid. Please check your entries and try again.");
    if (containsAfterStart(reply, QStringLiteral("SSL_REQUIRED")))
        return tr("The server you have specified requires SSL encryption. Please update the URL to use https or "
                  "specify a different server.");
    return reply;
}

const QMap<QString, QString> SakaiIntegrator::downloadCourseList()
{
    const PluginReply reply =
        postPluginForm(pluginUrl(kSakaiCoursesPath), requestForm(QStringLiteral("get")), kSakaiWho);
    m_courseListFailure.clear();
    if (reply.succeeded()) {
        const tallomir::lms::JudgedReply judged =
            judgePluginReply(tallomir::lms::Reply::CourseList, reply.body, &m_courseListFailure);
        return m_courseListFailure.isEmpty() ? processCourseList(judged) : QMap<QString, QString>();
    }
    // An empty picker would read as a user without courses.
    if (reply.transportFailed) {
        m_courseListFailure = unansweredText(reply.timedOut);
        return {};
    }
    m_courseListFailure = judged(reply.statusCode, reply.status);
    return {};
}

const QMap<QString, QString> SakaiIntegrator::processCourseList(const tallomir::lms::JudgedReply &reply)
{
    const LMSConfig config(QStringLiteral("./"));
    const bool publishedOnly = config.getShowPublishedCoursesOnly();
    const bool showId = config.getShowCourseID();
    const QString separator = config.getCourseIDSeparator();
    QMap<QString, QString> courses;
    for (const QDomElement &course : reply.elements()) {
        const QString id = course.attribute(QStringLiteral("id"));
        const QString name = course.attribute(QStringLiteral("name"));
        if (publishedOnly &&
            course.attribute(QStringLiteral("published"), QStringLiteral("True")).trimmed().toUpper() !=
                QLatin1String("TRUE"))
            continue;
        courses.insert(id, showId ? id + separator + name : name);
    }
    return courses;
}

const QString SakaiIntegrator::downloadCourseRoster(QString courseFolder, QString courseId, bool waitForReply)
{
    if (!hasGradebook("downloadCourseRoster"))
        return noStudentsText();
    m_rosterFolder = courseFolder;
    m_requestKind = 0;
    m_unregisteredRemoteIds = m_gradebookWindow->unregisteredRemotes() + m_gradebookWindow->unregisteredLongIds();
    TMQ7_DEBUG() << "SakaiIntegrator::downloadCourseRoster course" << courseId << "unregistered"
                 << m_unregisteredRemoteIds;
    // The id comes from the LMS: one path segment whatever it holds.
    const QString url = pluginUrl(kRosterPath + tallomir::lms::pathSegment(courseId));
    const QMap<QString, QString> form = requestForm(QStringLiteral("get"));
    emit on_startedRosterDownload();
    if (!waitForReply)
        return postPluginFormInBackground(url, form);

    const PluginReply reply = postPluginForm(url, form, kSakaiWho);
    const QString result = reply.succeeded()       ? finishRoster(reply.statusCode, reply.body, noStudentsText())
                           : reply.transportFailed ? unansweredText(reply.timedOut)
                                                   : judged(reply.statusCode, reply.status);
    completeRoster(result);
    TMQ7_DEBUG() << "SakaiIntegrator::downloadCourseRoster result" << result;
    return result;
}

QString SakaiIntegrator::finishRoster(int status, const QString &reply, const QString &noRowsText)
{
    // Only a whole roster document replaces the roster.
    QString failure;
    const tallomir::lms::JudgedReply judged = judgePluginReply(tallomir::lms::Reply::Roster, reply, &failure, status);
    if (!failure.isEmpty())
        return failure;
    QMap<QString, QStringList> internalIds;
    const QMap<QString, QString> rows = formatCourseRoster(judged, internalIds);
    QString text;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        QString row = it.value();
        auto internal = internalIds.constFind(it.key());
        if (internal == internalIds.constEnd())
            internal = internalIds.constFind(it.key().toLower());
        if (internal == internalIds.constEnd())
            internal = internalIds.constFind(it.key().toUpper());
        if (internal != internalIds.constEnd())
            row += tallomir::lms::fillRosterRow(kInternalIdCell,
                                                {{QStringLiteral(":internal:"), internal.value().value(0)}},
                                                tallomir::lms::RosterRowStyle::Csv);
        text += row + QLatin1Char('\n');
    }
    if (text.trimmed().isEmpty())
        return noRowsText;
    writeRosterFile(m_rosterFolder, kSakaiRosterFile, kSakaiRosterHeader + QLatin1Char('\n') + text);
    if (!m_rosterMap.isEmpty())
        processRosterRemoteIDs(m_rosterFolder, m_rosterMap);
    return QString();
}

const QMap<QString, QString> SakaiIntegrator::formatCourseRoster(const tallomir::lms::JudgedReply &reply,
                                                                 QMap<QString, QStringList> &studentMap)
{
    m_rosterMap.clear();
    const QList<QDomElement> &children = reply.elements();
    const int count = children.count();
    emit on_receivedRosterData(QString::number(count));
    QMap<QString, QString> rows;
    QMap<QString, QString> lmsIdByStudent;
    QMap<QString, QString> studentByLmsId;
    for (int i = 0; i < count; ++i) {
        const QDomElement &member = children.at(i);
        if (member.attribute(QStringLiteral("userType"), QStringLiteral("S")).toUpper().trimmed() ==
            QLatin1String("S")) {
            const QString studentId = member.attribute(QStringLiteral("emailid"));
            const QString internalId = member.attribute(QStringLiteral("id"));
            rows.insert(studentId, tallomir::lms::fillRosterRow(
                                       kSakaiRosterRow,
                                       {{QStringLiteral(":last:"), member.attribute(QStringLiteral("lastname"))},
                                        {QStringLiteral(":first:"), member.attribute(QStringLiteral("firstname"))},
                                        {QStringLiteral(":studentid:"), studentId}},
                                       tallomir::lms::RosterRowStyle::Csv));
            studentMap.insert(studentId.toLower(), {internalId});
            lmsIdByStudent.insert(studentId.toLower(), internalId);
            studentByLmsId.insert(internalId, studentId.toLower());
            const QStringList remotes = member.attribute(QStringLiteral("clickerid")).split(QLatin1Char(','));
            for (const QString &remote : remotes) {
                if (!remote.trimmed().isEmpty())
                    m_rosterMap.insert(remote.trimmed().toUpper(), studentId);
            }
        }
        emit on_processedStudentRoster(QStringLiteral("1"), QStringLiteral("1"), QString::number(i),
                                       QString::number(count));
    }
    tallomir::gradebook::studentIdToLmsId() = lmsIdByStudent;
    tallomir::gradebook::lmsIdToStudentId() = studentByLmsId;
    return rows;
}

const QString SakaiIntegrator::uploadGrades(const GradeTable &scores, QString courseId, int &row, int batchSize,
                                            bool waitForReply)
{
    m_requestKind = 1;
    const QString document = formatGradesXml(scores, courseId, row, batchSize, tallomir::gradebook::studentIdToLmsId());
    if (document.trimmed().isEmpty()) {
        emit on_noScoresToUpload();
        return tr("No data found to upload.");
    }
    TMQ7_DEBUG() << "SakaiIntegrator::uploadGrades document" << document;
    const QString url = pluginUrl(kGradesPath + tallomir::lms::pathSegment(courseId));
    QMap<QString, QString> form = requestForm(QStringLiteral("post"));
    form.insert(QStringLiteral("_xml"), QString(document).remove(QLatin1Char('\n')).trimmed());
    // No roster signal here: the score sync would show the roster texts.
    if (!waitForReply)
        return postPluginFormInBackground(url, form);

    const PluginReply reply = postPluginForm(url, form, kSakaiWho);
    emit on_processRosterCompleted(m_unregisteredRemoteIds);
    return reply.succeeded() ? reply.status : reply.body;
}

void SakaiIntegrator::requestFinished(QString reply)
{
    if (m_requestKind == 1) {
        requestFinishedForUploadScores(reply);
        return;
    }
    const int status = m_httpCommunication.getStatusCode();
    TMQ7_DEBUG() << "SakaiIntegrator: roster reply" << status << reply;
    QString text;
    if (status != 200 && status != 204) {
        const QString delivered = reply.trimmed().isEmpty() ? m_httpCommunication.getStatusText() : reply;
        text = judged(status, delivered);
    } else {
        text = finishRoster(status, reply, tr("No roster found"));
    }
    completeRoster(text);
    if (!text.trimmed().isEmpty())
        showRosterDownloadError(text);
}

void SakaiIntegrator::requestFinishedWithErr(QNetworkReply::NetworkError code, QString text)
{
    if (m_requestKind == 1) {
        requestFinishedWithErrForUploadScores(code, text);
        return;
    }
    // Judged like a refused reply; the dialog waits for the completion.
    const QString shown = m_httpCommunication.transportFailed()
                              ? unansweredText(m_httpCommunication.timedOut())
                              : judged(m_httpCommunication.getStatusCode(), m_httpCommunication.getStatusText());
    TMQ7_DEBUG() << "SakaiIntegrator: roster download failed" << code << shown;
    completeRoster(shown);
    showRosterDownloadError(shown);
}

void SakaiIntegrator::requestFinishedForUploadScores(QString reply)
{
    const int status = m_httpCommunication.getStatusCode();
    TMQ7_DEBUG() << "SakaiIntegrator: upload reply" << status << reply;
    emit on_completedGradesUpload(
        judgeUploadReply(status, reply, reply.trimmed().isEmpty() ? m_httpCommunication.getStatusText() : reply));
}

void SakaiIntegrator::requestFinishedWithErrForUploadScores(QNetworkReply::NetworkError code, QString text)
{
    emit on_errReturnedGradesUpload(code, text);
}
