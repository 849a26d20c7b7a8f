/*
 * Signs in to a Moodle server, lists its courses, downloads rosters and uploads grades, each as a
 * form post that carries freshly built sign-in fields. Waited posts return their reply directly;
 * background posts run on m_httpCommunication and come back through requestFinished or
 * requestFinishedWithErr. Both roster routes meet in storeRoster, which judges the reply, has
 * formatCourseRoster rebuild the ID maps, writes the file and passes on the remotes;
 * completeRoster then ends the download. m_requestKind and m_rosterFolder are set before the post
 * and read when the reply arrives, so a second request started in between would change how the
 * first is handled.
 */
#include "services/lms/moodleintegrator.h"

#include "core/tmq7logging.h"
#include "model/rosterstudent.h"
#include "services/lms/lmsshared.h"
#include "sessionfiles/ilmsgradebook.h"
#include "settings/lmsconfig.h"

#include <QDomDocument>

namespace {

const QString kMoodleSignInPath = QStringLiteral("blocks/tallomir/rest.php/authenticate");
const QString kMoodleCoursesPath = QStringLiteral("blocks/tallomir/rest.php/courses");
// This path and the gradebook path end in a slash because the encoded course ID is appended to
// them directly.
const QString kStudentsPath = QStringLiteral("blocks/tallomir/rest.php/students/");
const QString kGradebookPath = QStringLiteral("blocks/tallomir/rest.php/gradebook/");
const QString kMoodleRosterFile = QStringLiteral("MoodleRoster.txt");
const QString kMoodleRosterHeader = QStringLiteral("First name \t Surname \t Email address \t Internal ID");
// The row stops at the third of the four header columns; storeRoster appends the internal ID when
// it has one.
const QString kMoodleRosterRow = QStringLiteral(":first:\t :last:\t :studentid:");

// For background replies, where the client's status is tested. Waited replies use
// PluginReply::succeeded, which also requires a transport without error.
bool succeeded(int status)
{
    return status == 200 || status == 204;
}

} // namespace

MoodleIntegrator::MoodleIntegrator(ILmsGradebook *gradebook, const AdminWizardConfig &config, unsigned adminWizardIndex,
                                   QObject *parent)
    : PluginIntegrator(gradebook, config, adminWizardIndex, parent)
{}

QString MoodleIntegrator::rosterFileName()
{
    return kMoodleRosterFile;
}

QString MoodleIntegrator::noDataText()
{
    return tr("No data found to upload.");
}

QString MoodleIntegrator::noRosterText()
{
    return tr("No roster found");
}

QString MoodleIntegrator::timedOutText()
{
    return tr("The server is not responding and has timed out. Please check your entries and try again.");
}

QString MoodleIntegrator::unansweredText(bool timedOut) const
{
    return timedOut ? timedOutText() : tallomir::lms::noAnswerText();
}

QMap<QString, QString> MoodleIntegrator::signInForm(qint64 seconds) const
{
    // The key is computed even when m_ssoKey is blank; pluginSignInForm decides whether it or the
    // password is sent. It contains the time, so each request builds its form anew.
    return pluginSignInForm(kToolSignIn, tallomir::lms::signOnKey(m_ssoKey, seconds));
}

// Turns a refusing status into the user's text. 403 with "Forbidden" becomes "403 :
// tallomir_service.php:820", which processResponse matches by its leading "403" and answers with
// the unrecognised-login text. 500 with "Internal Server Error" comes back from processResponse
// unchanged, so the user reads the server-error prefix followed by "500 : Internal Server Error".
// Callers test for a transport failure first, because there is then no status to judge.
QString MoodleIntegrator::judged(int status, const QString &text)
{
    const QString refusal = tallomir::lms::judgedFailureText(status, text);
    return tallomir::lms::refusalText(status, text, refusal, processResponse(refusal));
}

// Empty text means the sign-in was accepted; anything else is shown as the reason.
const QString MoodleIntegrator::verifyCredentials()
{
    const QMap<QString, QString> form = signInForm(tallomir::lms::utcSecondsNow());
    const QString url = pluginUrl(kMoodleSignInPath);
    TMQ7_DEBUG() << "MoodleIntegrator::verifyCredentials - url=" << url;
    const PluginReply reply = postPluginForm(url, form, nullptr);
    // A 204 has no body to judge, so the status alone is the acceptance.
    if (reply.succeeded() && reply.statusCode == 204)
        return QString();
    if (reply.succeeded()) {
        QString failure;
        judgePluginReply(tallomir::lms::Reply::SignIn, reply.body, &failure);
        return failure;
    }
    const QString text =
        reply.transportFailed ? unansweredText(reply.timedOut) : judged(reply.statusCode, reply.status);
    TMQ7_DEBUG() << "MoodleIntegrator::verifyCredentials - refused:" << text;
    return text;
}

const QMap<QString, QString> MoodleIntegrator::downloadCourseList()
{
    QMap<QString, QString> form = signInForm(tallomir::lms::utcSecondsNow());
    // The request travels as a POST with the sign-in fields in its body; this field says that a
    // read is meant. uploadGrades sends "post" here instead.
    form.insert(QStringLiteral("_method"), QStringLiteral("get"));
    const QString url = pluginUrl(kMoodleCoursesPath);
    TMQ7_DEBUG() << "MoodleIntegrator::downloadCourseList - url=" << url;
    // Cleared before the request so that the failure of an earlier call is not reported for this
    // one.
    m_courseListFailure.clear();
    const PluginReply reply = postPluginForm(url, form, nullptr);
    if (reply.succeeded()) {
        // This local hides the method judged() inside the block; the call further down, after the
        // block, is the method. The status is not passed on, so a 204 is judged like a 200 with an
        // empty body.
        const tallomir::lms::JudgedReply judged =
            judgePluginReply(tallomir::lms::Reply::CourseList, reply.body, &m_courseListFailure);
        // An empty map can mean a failure or a user without courses; m_courseListFailure tells the
        // two apart.
        return m_courseListFailure.isEmpty() ? processCourseList(judged) : QMap<QString, QString>();
    }
    // An empty picker would read as a user without courses.
    if (reply.transportFailed) {
        m_courseListFailure = unansweredText(reply.timedOut);
        TMQ7_DEBUG() << "MoodleIntegrator::downloadCourseList - failed:" << m_courseListFailure;
        return {};
    }
    m_courseListFailure = judged(reply.statusCode, reply.status);
    TMQ7_DEBUG() << "MoodleIntegrator::downloadCourseList - failed:" << m_courseListFailure;
    return {};
}

const QMap<QString, QString> MoodleIntegrator::processCourseList(const tallomir::lms::JudgedReply &reply)
{
    const LMSConfig config(QStringLiteral("./"));
    const bool publishedOnly = config.getShowPublishedCoursesOnly();
    const bool showId = config.getShowCourseID();
    const QString separator = showId ? config.getCourseIDSeparator() : QStringLiteral(", ");

    // Keyed by course ID, so the list is ordered by ID as text ("10" before "9") and a repeated ID
    // keeps the last course.
    QMap<QString, QString> courses;
    for (const QDomElement &course : reply.elements()) {
        const QString id = course.attribute(QStringLiteral("id"));
        const QString name = course.attribute(QStringLiteral("name"));
        // A course without the attribute counts as published, and case and outer blanks do not
        // matter: " true " passes, "0" is skipped.
        if (publishedOnly &&
            course.attribute(QStringLiteral("published"), QStringLiteral("True")).trimmed().toUpper() !=
                QLatin1String("TRUE"))
            continue;
        // With the ID shown and a separator of " - ", course 12 named Biology is listed as "12 -
        // Biology".
        courses.insert(id, showId ? id + separator + name : name);
    }
    TMQ7_DEBUG() << "MoodleIntegrator::processCourseList - courses=" << courses;
    return courses;
}

// Maps known marks in a reply or refusal to a text for the user. Text without a known mark must
// come back unchanged, because judged() takes a changed text as the sign that this connector has
// its own wording.
const QString MoodleIntegrator::processResponse(QString reply)
{
    const QString notDeployed = tr("The Tallomir integrate plug-in is not deployed on this LMS server.");
    const QString singleSignOn =
        tr("This LMS server is configured to use single sign-on. Please check your SSO settings and try again.");
    // The lower-case copy serves the first two tests only; the later ones match the exact case.
    const QString lower = reply.toLower();
    if (lower.contains(QLatin1String("<title>404 - file or directory not found.</title>")) ||
        lower.contains(QLatin1String("object not found!")))
        return notDeployed;
    if (lower.contains(QLatin1String("tallomir_service.php:791")) ||
        lower.contains(QLatin1String("tallomir_service.php:789")))
        return singleSignOn;
    if (reply.trimmed() == QLatin1String("title=\"Site Unavailable\""))
        return timedOutText();
    if (reply.contains(QLatin1String("tallomir_service.php:822")))
        return tr("The key entered does not match the shared key on the LMS. Please check your entry and try again.");
    if (reply.contains(QLatin1String("tallomir_service.php:289")))
        return tr("The login credentials entered are not valid. Please check your entries and try again.");
    if (reply.contains(QLatin1String("SSL_REQUIRED")))
        return tr("The server you have specified requires SSL encryption. Please update the URL to use https or "
                  "specify a different server.");
    // Tested last because it is the broadest: "403 : tallomir_service.php:822" must give the
    // shared-key text above, not the general login text.
    if (reply.startsWith(QLatin1String("403")))
        return tr("The login credentials you entered were not recognized. Please check your entries and try again.");
    return reply;
}

const QString MoodleIntegrator::downloadCourseRoster(QString courseFolder, QString courseId, bool waitForReply)
{
    // This state is set before the post because a background reply reads it long after this method
    // has returned.
    m_rosterFolder = courseFolder;
    m_requestKind = 0;
    m_unregisteredRemoteIds.clear();
    if (!hasGradebook("downloadCourseRoster")) {
        // The download is completed even though nothing was sent, so a listener waiting for the
        // end still gets it. The started signal has not been emitted in this case.
        completeRoster(noStudentsText());
        return noStudentsText();
    }
    // Begins as all remotes the gradebook holds as unregistered; processRosterRemoteIDs later
    // removes those the roster accounts for.
    m_unregisteredRemoteIds = m_gradebookWindow->unregisteredRemotes() + m_gradebookWindow->unregisteredLongIds();

    QMap<QString, QString> form = signInForm(tallomir::lms::utcSecondsNow());
    form.insert(QStringLiteral("_method"), QStringLiteral("get"));
    const QString url = pluginUrl(kStudentsPath + tallomir::lms::pathSegment(courseId));
    TMQ7_DEBUG() << "MoodleIntegrator::downloadCourseRoster - url=" << url << "wait=" << waitForReply;
    emit on_startedRosterDownload();

    // The "504" returned here is no failure: nothing is stored yet, and requestFinished or
    // requestFinishedWithErr ends the download.
    if (!waitForReply)
        return postPluginFormInBackground(url, form);

    const PluginReply reply = postPluginForm(url, form, nullptr);
    QString result;
    if (reply.succeeded())
        result = storeRoster(reply.statusCode, reply.body, noStudentsText());
    else if (reply.transportFailed)
        result = unansweredText(reply.timedOut);
    else
        result = judged(reply.statusCode, reply.status);
    // The signal goes out before the caller has the result. No error box is shown on this route;
    // the caller gets the text as the return value.
    completeRoster(result);
    return result;
}

// Returns empty text once the roster is accepted, else the reason. noRowsText differs by route:
// the waited download passes noStudentsText(), the background one noRosterText().
QString MoodleIntegrator::storeRoster(int status, const QString &reply, const QString &noRowsText)
{
    // Only a whole roster document replaces the roster.
    QString failure;
    const tallomir::lms::JudgedReply judged = judgePluginReply(tallomir::lms::Reply::Roster, reply, &failure, status);
    // Leaving here keeps the roster file and both ID maps as they were, since formatCourseRoster
    // is what replaces the maps.
    if (!failure.isEmpty())
        return failure;
    QMap<QString, QStringList> studentMap;
    const QMap<QString, QString> rows = formatCourseRoster(judged, studentMap);
    // The ID maps have already been replaced at this point; the roster file has not been touched.
    if (rows.isEmpty())
        return noRowsText;
    QString text;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        const QString &studentId = it.key();
        QString userId;
        // formatCourseRoster files the user IDs under the lower-case student ID, while the rows
        // keep the case Moodle sent. "Ab12" misses as written and is found as "ab12".
        for (const QString &key : {studentId, studentId.toLower(), studentId.toUpper()}) {
            const auto found = studentMap.constFind(key);
            if (found != studentMap.constEnd()) {
                userId = found.value().value(0);
                break;
            }
        }
        text += it.value();
        // A row without a Moodle user ID ends after the student ID.
        if (!userId.isEmpty())
            text += tallomir::lms::fillRosterRow(QStringLiteral("\t:id:"), {{QStringLiteral(":id:"), userId}},
                                                 tallomir::lms::RosterRowStyle::Tab);
        text += QLatin1Char('\n');
    }
    // Writing comes before the remotes are registered: a failed write ends the program, so no
    // registration follows it. When all rows are blank, an earlier file stays and the result still
    // counts as success.
    if (!text.trimmed().isEmpty())
        writeRosterFile(m_rosterFolder, kMoodleRosterFile, kMoodleRosterHeader + QLatin1Char('\n') + text);
    else
        TMQ7_DEBUG() << "MoodleIntegrator: the roster's students are all blank; no roster file written";
    if (!m_rosterMap.isEmpty())
        processRosterRemoteIDs(m_rosterFolder, m_rosterMap);
    return QString();
}

// Builds the file rows and, in the same pass, three lookups: studentMap for storeRoster, the two
// ID maps for the gradebook, and m_rosterMap from remote to student. Rows are keyed by the student
// ID as sent, the lookups by its lower-case form, so "Ab1" and "ab1" make two rows but share the
// user ID read last. Persons with the same ID, or with none, collapse into one row.
const QMap<QString, QString> MoodleIntegrator::formatCourseRoster(const tallomir::lms::JudgedReply &reply,
                                                                  QMap<QString, QStringList> &studentMap)
{
    m_rosterMap.clear();
    QMap<QString, QString> rows;
    QMap<QString, QString> studentToUser;
    QMap<QString, QString> userToStudent;

    const QList<QDomElement> &children = reply.elements();
    // The total counts everyone in the reply, including those the loop passes over as not being
    // students.
    const QString total = QString::number(children.size());
    emit on_receivedRosterData(total);
    for (int i = 0; i < children.size(); ++i) {
        const QDomElement &person = children.at(i);
        // A person without a userType is taken as a student.
        if (person.attribute(QStringLiteral("userType"), QStringLiteral("S")).toUpper().trimmed() ==
            QLatin1String("S")) {
            const QString studentId = person.attribute(QStringLiteral("emailid"));
            const QString userId = person.attribute(QStringLiteral("id"));
            rows.insert(studentId, tallomir::lms::fillRosterRow(
                                       kMoodleRosterRow,
                                       {{QStringLiteral(":first:"), person.attribute(QStringLiteral("firstname"))},
                                        {QStringLiteral(":last:"), person.attribute(QStringLiteral("lastname"))},
                                        {QStringLiteral(":studentid:"), studentId}},
                                       tallomir::lms::RosterRowStyle::Tab));
            studentMap.insert(studentId.toLower(), QStringList{userId});
            studentToUser.insert(studentId.toLower(), userId);
            userToStudent.insert(userId, studentId.toLower());
            // One person may have several remotes: "a1b2, c3" registers A1B2 and C3 for the same
            // student. A remote listed for two students goes to the one read last.
            const QStringList remotes = person.attribute(QStringLiteral("clickerid")).split(QLatin1Char(','));
            for (const QString &remote : remotes) {
                if (!remote.trimmed().isEmpty())
                    m_rosterMap.insert(remote.trimmed().toUpper(), studentId);
            }
        }
        // The whole roster arrives in one reply, hence page 1 of 1. Persons who were skipped
        // report progress too.
        emit on_processedStudentRoster(QStringLiteral("1"), QStringLiteral("1"), QString::number(i),
                                       QString::number(children.size()));
    }
    // Both maps are replaced whole, not merged, so no one from an earlier course stays behind.
    // uploadGrades takes its Moodle user IDs from the first.
    tallomir::gradebook::studentIdToLmsId() = studentToUser;
    tallomir::gradebook::lmsIdToStudentId() = userToStudent;
    TMQ7_DEBUG() << "MoodleIntegrator::formatCourseRoster - rows=" << rows.size() << "remotes=" << m_rosterMap;
    return rows;
}

void MoodleIntegrator::requestFinished(QString reply)
{
    // Roster and upload replies arrive through the same slot; only the kind set before the post
    // tells them apart.
    if (m_requestKind == 1) {
        requestFinishedForUploadScores(reply);
        return;
    }
    const int status = m_httpCommunication.getStatusCode();
    QString text;
    // A successful reply is read from the client's body, while the reply argument serves as the
    // refusal text.
    if (succeeded(status))
        text = storeRoster(status, m_httpCommunication.getReturnData(), noRosterText());
    else
        text = judged(status, reply);
    // Completion is signalled before the box appears, so rosterFailure() is already set when the
    // user sees the text.
    completeRoster(text);
    if (!text.trimmed().isEmpty())
        showRosterDownloadError(text);
}

void MoodleIntegrator::requestFinishedWithErr(QNetworkReply::NetworkError code, QString text)
{
    if (m_requestKind == 1) {
        // An upload failure is passed on as the transport gave it, without being judged.
        emit on_errReturnedGradesUpload(code, text);
        return;
    }
    // A roster download that failed in transport (a refusing status
    // included) still ends, with the refusal judged like any other.
    const QString shown = m_httpCommunication.transportFailed()
                              ? unansweredText(m_httpCommunication.timedOut())
                              : judged(m_httpCommunication.getStatusCode(), m_httpCommunication.getStatusText());
    TMQ7_DEBUG() << "MoodleIntegrator: roster download failed:" << code << shown;
    completeRoster(shown);
    showRosterDownloadError(shown);
}

// Sends one batch and leaves row where the next call is to continue. The returned "504" only says
// that the post is under way; the outcome arrives by on_completedGradesUpload or
// on_errReturnedGradesUpload. The last argument is ignored.
const QString MoodleIntegrator::uploadGrades(const GradeTable &scores, QString courseId, int &row, int batchSize, bool)
{
    m_requestKind = 1;
    const QString document = formatGradesXml(scores, courseId, row, batchSize, tallomir::gradebook::studentIdToLmsId());
    const qint64 seconds = tallomir::lms::utcSecondsNow();
    // Nothing is posted in this case, so the signal and the returned text are the only outcome.
    // row has moved on all the same.
    if (document.trimmed().isEmpty()) {
        emit on_noScoresToUpload();
        return noDataText();
    }
    QMap<QString, QString> form = signInForm(seconds);
    form.insert(QStringLiteral("_method"), QStringLiteral("post"));
    // Line feeds are stripped from a copy; the document itself keeps its lines for the debug
    // output below.
    form.insert(QStringLiteral("_xml"), QString(document).remove(QLatin1Char('\n')).trimmed());
    const QString url = pluginUrl(kGradebookPath + tallomir::lms::pathSegment(courseId));
    TMQ7_DEBUG() << "MoodleIntegrator::uploadGrades - url=" << url << "document=" << document;
    return postPluginFormInBackground(url, form);
}

void MoodleIntegrator::requestFinishedForUploadScores(QString reply)
{
    // A refusing status that reaches this point becomes a single server-error row, so it is
    // reported through the completed signal like the rows of a normal reply.
    const QList<QStringList> rows =
        judgeUploadReply(m_httpCommunication.getStatusCode(), m_httpCommunication.getReturnData(), reply);
    TMQ7_DEBUG() << "MoodleIntegrator::requestFinishedForUploadScores - rows=" << rows;
    emit on_completedGradesUpload(rows);
}
