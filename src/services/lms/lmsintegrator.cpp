/*
 * Gives the LMS connectors their common ground: signing in and posting forms to a plugin,
 * finishing a roster download, and turning a score table into upload XML and the reply into error
 * rows. An upload calls formatGradesXml with the same row variable until it reaches the table's
 * size, and judgeUploadReply then checks a reply in stages before processUploadErrors itemises it.
 * Cancelling sets m_abortRequested, which holds back roster files and roster matching, and aborts
 * m_httpCommunication along with it. Work that needs the gradebook goes through hasGradebook
 * first, since that pointer may be null.
 */
#include "services/lms/lmsintegrator.h"

#include "core/diskwriteerror.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "model/rosterstudent.h"
#include "services/lms/ilmsmessages.h"
#include "services/lms/lmsshared.h"
#include "sessionfiles/ilmsgradebook.h"
#include "settings/clsglobalsettingsxml.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace {

const QString kFormType = QStringLiteral("application/x-www-form-urlencoded");

// One score column of one student, with the numbers already formatted as text, so gradesDocument
// only has to write them out.
struct LineItem
{
    QString name;
    QString pointsPossible;
    QString score;
};

// A student of the batch. The id is filled in together with the first item, and formatGradesXml
// drops a user that ends up without items.
struct UploadUser
{
    QString id;
    QList<LineItem> items;
};

// Nests the line items in their user and the users in one coursegradebook element. The stream
// writer escapes the attribute values, so names with quotes or ampersands can be passed as they
// are. No XML declaration is written, because the document is never formally started.
QString gradesDocument(const QString &courseId, const QList<UploadUser> &users)
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartElement(QStringLiteral("coursegradebook"));
    xml.writeAttribute(QStringLiteral("courseid"), courseId);
    for (const UploadUser &user : users) {
        xml.writeStartElement(QStringLiteral("user"));
        xml.writeAttribute(QStringLiteral("id"), user.id);
        xml.writeAttribute(QStringLiteral("usertype"), QStringLiteral("S"));
        for (const LineItem &item : user.items) {
            // The attributes written next still belong to this empty element, and it needs no end
            // call; the writeEndElement after the loop closes the user.
            xml.writeEmptyElement(QStringLiteral("lineitem"));
            xml.writeAttribute(QStringLiteral("name"), item.name);
            xml.writeAttribute(QStringLiteral("pointspossible"), item.pointsPossible);
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("tallomir polling scores"));
            xml.writeAttribute(QStringLiteral("score"), item.score);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    // Auto-formatting can put a line break before the first element. Dropping it makes the text
    // begin with the root tag, and the check below makes it end with a line break.
    if (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    if (!text.endsWith(QLatin1Char('\n')))
        text.append(QLatin1Char('\n'));
    return text;
}

// Gives the ID under which the LMS knows a student. The map's keys have to be lower case and
// without "#", or the lookup misses. " #AB12 " becomes "AB12" with an empty map, but "ab12" with a
// map that has no entry for it.
QString uploadUserId(const QString &studentId, const QMap<QString, QString> &userMap)
{
    QString id = studentId.trimmed().remove(QLatin1Char('#'));
    if (userMap.isEmpty())
        return id;
    id = id.toLower();
    const auto found = userMap.constFind(id);
    if (found == userMap.constEnd())
        return id;
    QString mapped = found.value();
    // Roster files may keep the LMS identifier in double quotes.
    if (mapped.size() > 2 && mapped.startsWith(QLatin1Char('"'))) {
        // The closing quote goes only if the opening one was there. The size test leaves a value
        // that is nothing but two quotes untouched.
        mapped.remove(0, 1);
        if (mapped.endsWith(QLatin1Char('"')))
            mapped.chop(1);
    }
    return mapped;
}

// The way back from an LMS identifier to the student ID, trying the bare form and then the form in
// double quotes. An unknown identifier is returned itself, so an error row can still say whom it
// concerns.
QString resolveStudent(const QString &lmsId, const QMap<QString, QString> &lmsToStudent)
{
    if (lmsId.isEmpty())
        return QString();
    const auto direct = lmsToStudent.constFind(lmsId);
    if (direct != lmsToStudent.constEnd())
        return direct.value();
    const auto quoted = lmsToStudent.constFind(QLatin1Char('"') + lmsId + QLatin1Char('"'));
    if (quoted != lmsToStudent.constEnd())
        return quoted.value();
    return lmsId;
}

// One kind of error element in an upload reply. The issue stays an untranslated literal because
// the table is built once; tr() is applied when a row is made, so the text follows the language in
// use then.
struct ErrorSection
{
    QString element;
    const char *issue;
    QString valueAttribute; // empty: the section has no line items
};

} // namespace

// The sign-in members, such as the URL and the password, are not filled by this constructor;
// fillFromEntry copies them from a wizard entry.
LMSIntegrator::LMSIntegrator(ILmsGradebook *gradebook, const AdminWizardConfig &config, unsigned adminWizardIndex,
                             QObject *parent)
    : QObject(parent), m_adminWizardConfig(config), m_adminWizardIndex(adminWizardIndex), m_gradebookWindow(gradebook)
{}

LMSIntegrator::~LMSIntegrator() = default;

QString LMSIntegrator::noStudentsText()
{
    return tr("No student enrollment found in the roster.");
}

QString LMSIntegrator::existingAssignmentText()
{
    // Compared by the sync dialog, so never translated.
    return QStringLiteral("Error: upload score with exist assignment");
}

// The flag is set before the client is aborted, so code that resumes when its wait is cut off
// already sees the cancel. Passing false must happen before the next operation, as it lifts both
// again. The result is true in either case.
bool LMSIntegrator::setAbortRequested(bool abort)
{
    m_abortRequested = abort;
    m_httpCommunication.setAborted(abort);
    return true;
}

bool LMSIntegrator::isAbortRequested()
{
    return m_abortRequested;
}

// A background request delivers its reply to these two slots. The bodies here are empty, so at
// this level such a reply changes nothing.
void LMSIntegrator::requestFinished(QString) {}

void LMSIntegrator::requestFinishedWithErr(QNetworkReply::NetworkError, QString) {}

// The gradebook may be missing for signing in and listing courses, so a method that uses it asks
// here first. The operation name serves only the log line.
bool LMSIntegrator::hasGradebook(const char *operation) const
{
    if (m_gradebookWindow)
        return true;
    qCWarning(tmq7Category) << "LMSIntegrator:" << operation << "needs the gradebook window; nothing is sent";
    return false;
}

// Saves a downloaded roster unless the download was cancelled, in which case the existing file is
// kept. A failed write is reported to the user from here; the caller gets no result to test.
void LMSIntegrator::writeRosterFile(const QString &folder, const QString &fileName, const QString &text)
{
    if (m_abortRequested) {
        qCWarning(tmq7Category) << "LMSIntegrator: the download was cancelled;" << fileName << "is left as it was";
        return;
    }
    if (!saveToFile(folder + QLatin1Char('/') + fileName, text))
        tallomir::diskWriteFailed(tr("Error writing to disk"), tr("Unable to save the roster file %1.").arg(fileName),
                                  folder);
}

void LMSIntegrator::completeRoster(const QString &failure)
{
    // Stored before the signal, since directly connected slots run inside the emit and may read
    // it. An empty text also clears the failure of an earlier download.
    m_rosterFailure = failure;
    emit on_processRosterCompleted(m_unregisteredRemoteIds);
}

// Returns the shared judgement and puts the text to show into failure, which must not be null and
// is left empty when the reply passed. Callers can therefore test the text alone, as
// judgeUploadReply does.
tallomir::lms::JudgedReply LMSIntegrator::judgePluginReply(tallomir::lms::Reply reply, const QString &body,
                                                           QString *failure, int status)
{
    tallomir::lms::JudgedReply judged = tallomir::lms::judgeReply(connector(), reply, body, status);
    failure->clear();
    if (judged.passed())
        return judged;
    // The connector's own wording wins over the general one. If processResponse hands back the
    // body unchanged, or only blanks, it had nothing to add and the judgement's text is used.
    const QString own = processResponse(body);
    *failure = own != body && !own.trimmed().isEmpty() ? own : judged.failure();
    return judged;
}

void LMSIntegrator::showRosterDownloadError(const QString &text)
{
    // Without a message box implementation the error goes to the log only, so a connector also
    // works with no gui attached.
    if (m_messages)
        m_messages->showRosterDownloadError(text);
    else
        qCWarning(tmq7Category) << "LMSIntegrator: roster download failed:" << text;
}

// The argument makes no difference here: both values give the same text.
QString LMSIntegrator::unansweredText(bool) const
{
    return tallomir::lms::noAnswerText();
}

// Expects a path without a leading slash. A base ending in "/site" or in "/site/" gives
// "/site/login.php" for "login.php", while "/login.php" would end up with a doubled slash after
// the second.
QString LMSIntegrator::pluginUrl(const QString &path) const
{
    return m_lmsUrl.endsWith(QLatin1Char('/')) ? m_lmsUrl + path : m_lmsUrl + QLatin1Char('/') + path;
}

// Builds one of two sign-ins. With a non-blank SSO key the form carries the key, and the password
// field holds m_securityKey; otherwise the key field is absent and the password field holds
// m_password.
QMap<QString, QString> LMSIntegrator::pluginSignInForm(const PluginSignIn &fields, const QString &ssoKeyValue) const
{
    auto value = [&fields](const QString &text) { return fields.base64 ? LMSConfig::toBase64(text) : text; };
    QMap<QString, QString> form;
    form.insert(QLatin1String(fields.login), value(m_userName));
    if (!m_ssoKey.trimmed().isEmpty()) {
        // Inserted as given, not passed through the Base64 step like the other values, so the
        // caller must hand it over in the encoding the plugin expects.
        form.insert(QLatin1String(fields.key), ssoKeyValue);
        form.insert(QLatin1String(fields.password), value(m_securityKey));
    } else {
        form.insert(QLatin1String(fields.password), value(m_password));
    }
    return form;
}

// Posts and waits for the reply. The client is a local one, so its status and body cannot be
// overwritten by another request on m_httpCommunication, and everything of interest is copied out
// before it is destroyed. A null who turns both log lines off.
LMSIntegrator::PluginReply LMSIntegrator::postPluginForm(const QString &url, const QMap<QString, QString> &form,
                                                         const char *who) const
{
    HttpCommunication http(requestParent());
    PluginReply reply;
    if (who)
        TMQ7_DEBUG() << who << "waiting for" << url;
    // The null connector is what makes this request synchronous; with one named, the call would
    // return before the reply.
    reply.status = http.post(url, form, kFormType, nullptr, QString());
    reply.statusCode = http.getStatusCode();
    reply.body = http.getReturnData();
    reply.error = http.getNetworkError();
    reply.transportFailed = http.transportFailed();
    reply.timedOut = http.timedOut();
    if (who)
        TMQ7_DEBUG() << who << "status" << reply.statusCode << reply.status << "reply" << reply.body;
    return reply;
}

// Naming this object as the connector makes the post asynchronous, so the returned status says
// nothing about the outcome. It uses the member client, because a local one would be gone before
// the reply arrives.
QString LMSIntegrator::postPluginFormInBackground(const QString &url, const QMap<QString, QString> &form)
{
    return m_httpCommunication.post(url, form, kFormType, this, QString());
}

// Only logs the reason for a failure. Telling the user is left to the caller, as writeRosterFile
// does.
bool LMSIntegrator::saveToFile(QString path, QString text)
{
    QString why;
    if (tallomir::writeTextFileAtomically(path, text, &why))
        return true;
    qCWarning(tmq7Category) << "LMSIntegrator: cannot write" << path << why;
    return false;
}

// Strikes the IDs found in the roster off the unregistered list and hands the map to the
// gradebook. An empty map or a cancelled download leaves both as they were.
bool LMSIntegrator::processRosterRemoteIDs(QString, QMap<QString, QString> rosterMap)
{
    if (rosterMap.isEmpty() || m_abortRequested)
        return true;
    for (auto it = rosterMap.constBegin(); it != rosterMap.constEnd(); ++it) {
        // The list holds its IDs with a leading "#", so "12AB" is looked up as "#12AB"; a key that
        // already contains one is used unchanged.
        const QString wanted = it.key().contains(QLatin1Char('#')) ? it.key() : QLatin1Char('#') + it.key();
        m_unregisteredRemoteIds.removeAll(wanted);
    }
    if (hasGradebook("processRosterRemoteIDs"))
        m_gradebookWindow->addMissingRemoteIDs(rosterMap);
    return true;
}

// Makes the column title the LMS shows from a key such as "3_Perf" or "Aggregate_Total". With a
// session 3 named "Quiz 1", "3_Perf" becomes "Quiz 1_Performance" when the tails setting is on and
// "Quiz 1_PF" when it is off; "3_Total" becomes "Quiz 1_Total" or plain "Quiz 1".
const QString LMSIntegrator::fetchSessionName(QString key, const GradeSessions &sessions)
{
    const QStringList parts = key.split(QLatin1Char('_'));
    const bool tails = clsGlobalSettingsXml::isGradeUploadTails();
    const QString first = parts.first();
    // Aggregates belong to no single session, so they are named from the key alone.
    // "Aggregate_Total" stays as it is with tails and turns into "Aggregate Total" without.
    if (first == QLatin1String("Aggregate") && parts.size() > 1) {
        const QString second = parts.at(1);
        if (second == QLatin1String("Total") || second == QLatin1String("Performance") ||
            second == QLatin1String("Participation"))
            return tails ? key : first + QLatin1Char(' ') + second;
        if (second == QLatin1String("Perf"))
            return tails ? QStringLiteral("Aggregate_Performance") : QStringLiteral("Total_PF");
        if (second == QLatin1String("Part"))
            return tails ? QStringLiteral("Aggregate_Participation") : QStringLiteral("Total_PR");
    }
    // The first part is the session's number. A session that is not in the table gives an empty
    // name.
    const auto session = sessions.constFind(first.toInt());
    if (session == sessions.constEnd())
        return QString();
    QStringList tailParts;
    for (int i = 1; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        // Drops empty parts only ahead of the first real one, so "3__Perf" has the tail "Perf"
        // while "3_A__B" keeps "A__B".
        if (part.isEmpty() && tailParts.isEmpty())
            continue;
        tailParts.append(part);
    }
    const QString tail = tailParts.join(QLatin1Char('_'));
    const bool perf = tail.endsWith(QLatin1String("Perf"), Qt::CaseInsensitive);
    const bool part = tail.endsWith(QLatin1String("Part"), Qt::CaseInsensitive);
    QString suffix;
    if (tails)
        suffix = perf   ? QStringLiteral("_Performance")
                 : part ? QStringLiteral("_Participation")
                        : QLatin1Char('_') + tail;
    else
        suffix = perf ? QStringLiteral("_PF") : part ? QStringLiteral("_PR") : QString();
    return session->name.trimmed() + suffix;
}

namespace {

// The points possible of a column; `found` false for a session without
// points or not in the table.
double columnPointsPossible(const QString &key, const LMSIntegrator::GradeSessions &sessions, bool *found)
{
    const QStringList parts = key.split(QLatin1Char('_'));
    // A key without an underscore gives an empty second part here instead of failing, and pick
    // then falls to the total.
    const QString second = parts.value(1);
    const auto pick = [&](const tallomir::scores::GradeSession &session) {
        if (second == QLatin1String("Performance") || second.compare(QLatin1String("PERF"), Qt::CaseInsensitive) == 0)
            return session.performancePossible;
        if (second == QLatin1String("Participation") || second.compare(QLatin1String("PART"), Qt::CaseInsensitive) == 0)
            return session.participationPoints;
        return session.totalPossible;
    };
    *found = true;
    // Adds up the chosen points of every session: totals of 10 and 15 give 25. The column counts
    // as found even when the sum is 0, so the fallback of 100 does not apply to aggregates.
    if (parts.first() == QLatin1String("Aggregate")) {
        double sum = 0;
        for (const tallomir::scores::GradeSession &session : sessions)
            sum += pick(session);
        return tallomir::scores::rounded(sum);
    }
    const auto session = sessions.constFind(parts.first().toInt());
    // A missing session is treated like one with 0 points: both end as not found, with 100 as the
    // points.
    const double points = session == sessions.constEnd() ? 0.0 : pick(*session);
    *found = points > 0;
    return *found ? points : 100.0;
}

} // namespace

// The text form for the upload. A column that was not found gets the literal "100" without going
// through the number formatting.
const QString LMSIntegrator::fetchSessionPointsPossible(QString key, const GradeSessions &sessions)
{
    bool found = false;
    const double points = columnPointsPossible(key, sessions, &found);
    return found ? tallomir::lms::writeNumber(points) : QStringLiteral("100");
}

// The same figure as a number. The found flag is dropped, so a caller cannot tell the fallback of
// 100 from real points.
double LMSIntegrator::sessionPointsPossible(const QString &key, const GradeSessions &sessions)
{
    bool found = false;
    return columnPointsPossible(key, sessions, &found);
}

// Decides whether a cell is sent. The wizard's setting overrides the other two; after that an
// absent cell depends on absentAsZero alone, and a present one on zeroAsZero unless it is above 0.
// A present 0 with zeroAsZero off is skipped, and 0.5 is sent.
bool LMSIntegrator::uploadsCell(const tallomir::scores::GradeCell &cell, bool absentAsZero, bool zeroAsZero) const
{
    if (m_adminWizardConfig.UploadUnAvailableScoresAsZero)
        return true;
    if (cell.isAbsent())
        return absentAsZero;
    return zeroAsZero || cell.value() > 0;
}

// Builds the document of one batch, beginning at row, and moves row on for the next call; row
// equal to the table's size means finished. The batch counts students with something to send, not
// rows: with a batchSize of 3 and scores in rows 0, 1 and 3, the call stops with row at 4. The
// result is empty when nobody had a score.
QString LMSIntegrator::formatGradesXml(const GradeTable &scores, QString courseId, int &row, int batchSize,
                                       QMap<QString, QString> userMap)
{
    const int rowCount = scores.size();
    if (!hasGradebook("formatGradesXml")) {
        // Moving row to the end lets a caller that loops on it stop, although nothing was built.
        row = rowCount;
        return QString();
    }
    const int last = rowCount - 1;
    const bool absentAsZero = m_gradebookWindow->isUploadAbsentAsZero();
    const bool zeroAsZero = m_gradebookWindow->isUploadZeroAsZero();
    const QStringList &header = scores.columns;

    QList<UploadUser> users;
    // Also protects the loop below, which reads a row before it tests its condition. A batchSize
    // under 1 collects nobody, so row would not move past rows that still have scores.
    if (row <= last && batchSize >= 1) {
        int students = 0;
        do {
            const tallomir::scores::GradeRow cells = scores.row(row);
            if (!tallomir::scores::skipsUploadRow(cells)) {
                UploadUser user;
                // The scores start at column 4, and the student's ID is in column 2. Cells and
                // header share the same index.
                for (int c = 4; c < cells.size(); ++c) {
                    const tallomir::scores::GradeCell &cell = cells.at(c);
                    if (!uploadsCell(cell, absentAsZero, zeroAsZero))
                        continue;
                    // Done with the first cell that is sent, so the ID is looked up once per
                    // student and not at all for a row without scores.
                    if (user.items.isEmpty())
                        user.id = uploadUserId(cells.at(2).text(), userMap);
                    const QString key = header.value(c).trimmed();
                    user.items.append({fetchSessionName(key, scores.sessions),
                                       fetchSessionPointsPossible(key, scores.sessions),
                                       tallomir::lms::writeNumber(cell.value())});
                }
                if (!user.items.isEmpty()) {
                    users.append(user);
                    ++students;
                }
            }
            // Counts skipped and empty rows too; otherwise the loop would stay on such a row
            // forever.
            ++row;
        } while (students < batchSize && row <= last);
    }
    const QString document = users.isEmpty() ? QString() : gradesDocument(courseId, users);

    // Look ahead, so the caller stops when no later row has anything to send.
    if (row > last) {
        row = rowCount;
    } else {
        // Uses the same row and cell tests as the loop above, and the two must stay in step. If
        // row stands at 4 of 10 and rows 4 to 9 have nothing to send, it jumps to 10 and spares
        // the caller a round with an empty document.
        bool more = false;
        for (int r = row; r <= last && !more; ++r) {
            const tallomir::scores::GradeRow cells = scores.row(r);
            if (tallomir::scores::skipsUploadRow(cells))
                continue;
            for (int c = 4; c < cells.size() && !more; ++c)
                more = uploadsCell(cells.at(c), absentAsZero, zeroAsZero);
        }
        if (!more)
            row = rowCount;
    }
    return document;
}

// Turns the error sections of a reply into table rows of six cells: running number, issue, an
// empty cell, session, student and score. Text that does not parse gives no rows, which looks the
// same as no errors, so judgeUploadReply tests the parsing beforehand.
QList<QStringList> LMSIntegrator::processUploadErrors(QString reply)
{
    static const ErrorSection sections[] = {
        {QStringLiteral("Userdoesnotexisterrors"), QT_TR_NOOP("Student(s) not enrolled in LMS"), QString()},
        {QStringLiteral("Scoreupdateerrors"), QT_TR_NOOP("Uploaded score less than existing score in LMS"),
         QStringLiteral("score")},
        {QStringLiteral("pointspossibleupdateerrors"),
         QT_TR_NOOP("Uploaded points possible less than existing points possible in LMS"),
         QStringLiteral("pointspossible")},
        {QStringLiteral("pointsPossiblePostErrors"),
         QT_TR_NOOP("Uploaded points possible less than existing points possible in LMS"),
         QStringLiteral("pointspossible")},
        {QStringLiteral("Genericerrors"), QT_TR_NOOP("Generic Error"), QString()},
    };
    QList<QStringList> rows;
    QDomDocument document;
    document.setContent(reply);
    const QMap<QString, QString> lmsToStudent = tallomir::gradebook::lmsIdToStudentId();
    for (QDomNode child = document.documentElement().firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QString name = child.nodeName().trimmed().toUpper();
        const ErrorSection *section = nullptr;
        for (const ErrorSection &candidate : sections) {
            // Both sides are upper-cased, so the case in which a plugin writes the element does
            // not matter. Elements that match no section are passed over.
            if (candidate.element.toUpper() == name) {
                section = &candidate;
                break;
            }
        }
        if (!section || !child.isElement())
            continue;
        // Recognised by position: the generic section has to remain at index 4 when the table
        // changes. Its rows name no student.
        const bool generic = section == &sections[4];
        for (QDomNode entry = child.firstChild(); !entry.isNull(); entry = entry.nextSibling()) {
            const QDomElement entryElement = entry.toElement(); // null for a comment or text
            QString session;
            QString score;
            if (!section->valueAttribute.isEmpty()) {
                // Reads the first child of the entry, so an entry makes one row however many items
                // it holds. Depending on the section, the last cell is a score or the points
                // possible, and "0" if the attribute is absent.
                const QDomElement item = entry.firstChild().toElement();
                session = item.attribute(QStringLiteral("name"));
                score = item.attribute(section->valueAttribute, QStringLiteral("0"));
            }
            const QString student =
                generic ? QString() : resolveStudent(entryElement.attribute(QStringLiteral("id")), lmsToStudent);
            // Numbered by the rows so far, so the count runs on from one section to the next.
            rows.append({QString::number(rows.size() + 1), tr(section->issue), QString(), session, student, score});
        }
    }
    return rows;
}

// Goes from the coarsest check to the finest: HTTP status, XML, the plugin's verdict, then single
// errors. Each of the first three ends in a single server error row; an empty list means nothing
// was reported.
QList<QStringList> LMSIntegrator::judgeUploadReply(int status, const QString &body, const QString &deliveredText)
{
    if (status != 200 && status != 204)
        return {tallomir::lms::serverErrorRow(tallomir::lms::judgedFailureText(status, deliveredText))};
    // A 204 normally has no body, and then there is nothing to judge. One that does bring text
    // goes through the same checks as a 200.
    if (status == 204 && body.trimmed().isEmpty())
        return {};
    QDomDocument document;
    // A body that is not XML, such as an HTML error page, is shown itself. A blank body with
    // status 200 is let past here and left to the plugin judgement.
    if (!document.setContent(body.trimmed()) && !body.trimmed().isEmpty())
        return {tallomir::lms::serverErrorRow(tallomir::lms::shownReplyBody(body))};
    QString failure;
    judgePluginReply(tallomir::lms::Reply::BulkPost, body, &failure, status);
    if (!failure.isEmpty())
        return {tallomir::lms::serverErrorRow(failure)};
    return processUploadErrors(body);
}
