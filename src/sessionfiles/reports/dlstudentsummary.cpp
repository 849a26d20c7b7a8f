/*
 * Builds one XML summary of a course, with course totals, its sessions and one student entry per
 * grid row, plus a separate detail document per remote ID. The summary run reads the chosen
 * columns, sessions, roster and remote lists first, then walks the gradebook grid row by row. For
 * each row it stores the totals and then calls the detail writer, which reads those totals, the
 * session titles, the roster IDs and the column flags from members. The detail writer therefore
 * depends on state set earlier in the same run and is not meant to be called on its own. A failed
 * detail document only leaves its link out, while a failed summary document ends the run with -1.
 */
#include "sessionfiles/reports/dlstudentsummary.h"

#include "core/atomicfile.h"
#include "core/safepath.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/reports/ireportprogress.h"
#include "sessionfiles/reports/reportquestiontypes.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

using namespace tallomir::reportdata;

// Serves as the summary file name, the prefix of the detail folder and detail files, and the entry
// added to the caller's data names, so changing it moves all of them together.
const QString DLStudentSummary::BASE_NAME = QStringLiteral("Student_Summary_Report");

namespace {

// Grid rows 0 to 3 come before the students, so the first student is row 4.
constexpr int kFirstStudentRow = 4;
// Columns 0 to 4 hold the row's identity and course figures; session i sits in column 5 + i.
constexpr int kFirstSessionColumn = 5;
// The limit counts the leading '#', so an ID of up to 30 characters after it is still shown.
constexpr int kMaxShownClickerId = 31;

// Turns a document into UTF-8 bytes. The indent is the number of spaces per nesting level: the
// summary uses 4, the detail documents 1.
QByteArray documentBytes(const QDomDocument &doc, int indent)
{
    QByteArray bytes;
    {
        // The stream lives in its own block because its destructor flushes the buffered text;
        // without that, the check below could look at incomplete bytes.
        QTextStream out(&bytes);
        out.setCodec("UTF-8");
        doc.save(out, indent, QDomNode::EncodingFromTextStream);
    }
    // Adds an XML declaration only when saving did not already write one, since a second
    // declaration would make the document malformed.
    if (!bytes.startsWith("<?xml"))
        bytes.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    return bytes;
}

QString percentOf(double part, double whole)
{
    return part > 0 && whole > 0 ? usPercent(part / whole * 100.0) : QStringLiteral("0%");
}

// A file-name part from data: one component, never a path.
QString namePart(const QString &text)
{
    // '#' is removed and the text upper-cased before cleaning, so "#1a2b" and "1A2B" lead to the
    // same file name part.
    return tallomir::safeFileName(QString(text).trimmed().remove(QLatin1Char('#')).toUpper());
}

} // namespace

// The pointers are only stored here. The clock starts as the system clock and supplies the time
// for both the folder stamp and the generated text.
DLStudentSummary::DLStudentSummary(TallomirSettings *courseSettings, TallomirVariables *identity,
                                   IReportCourse *reportCourse, QObject *parent)
    : QObject(parent), settings(courseSettings), variables(identity), course(reportCourse), now(systemClock())
{}

DLStudentSummary::~DLStudentSummary()
{
    // Only the session list created by this object is deleted; the other session pointer may refer
    // to the course's own list, which must outlive this object.
    delete ownLectures;
}

// Puts a legend of node and attribute names into the summary as XML comments. It has to run after
// the document is reset and before the root is appended, so that the legend stands ahead of the
// root. The texts must not contain two hyphens in a row, which XML forbids inside a comment.
void DLStudentSummary::writeSummaryComments()
{
    static const char *const comments[][2] = {
        {"Root", "Xml data root node"},
        {"Course", "Course node"},
        {"name", "Course Name"},
        {"nStud", "Total number of students in the course aka roster count"},
        {"Report", "Report node name"},
        {"Title", "Report Title"},
        {"genDt", "Report generated date and time"},
        {"OverallTotals", "Overall node name"},
        {"PP", "Course Possible Points Node name"},
        {"total", "Course Possible Points"},
        {"perf", "Course Performance Points"},
        {"part", "Course Participation Points"},
        {"CAP", "Course Average Points"},
        {"Total", "Course Average Total Points"},
        {"Perf", "Course Average Performance total"},
        {"Part", "Course Average Participation total"},
        {"CAPercent", "Course Average Percentage node name"},
        {"Total", "Course Average Percentage Total"},
        {"Perf", "Course Average Performance Total"},
        {"Part", "Course Average Participation Total"},
        {"Students", "Student data group node name"},
        {"Student", "Student data node name"},
        {"name", "Student Name"},
        {"id", "Student ID"},
        {"cid", "Clicker ID"},
        {"percent", "Student overall percentage"},
        {"total", "Student total score for the course"},
        {"partic", "Student participation total for the course"},
        {"perf", "Student Performance total for the course"},
        {"forCID", "Clicker ID {user may choose to not export clicker id value, this is for debuging purpose only}"},
        {"forSID", "Student ID {user may choose to not export student id value, this is for debuging purpose only}"},
        {"Score", "Student score"},
        {"Session", "Session node name"},
        {"idx", "Session Index, this is the same index on which the session appears in the gradebook"},
        {"dtlFile", "file name which contsins student voting and question details"},
        {"Avg", "Session average points"},
        {"AvgPer", "Session Average Percentage"},
        {"Sessions", "Session Group Name"},
        {"PP", "Session Points Possible"},
    };
    for (const auto &comment : comments)
        summaryDocument.appendChild(summaryDocument.createComment(QLatin1String(comment[0]) + QStringLiteral(" : ") +
                                                                  QLatin1String(comment[1])));
}

// The document is passed by value, but a QDomDocument copy refers to the same tree, so the
// comments land in the caller's document.
void DLStudentSummary::writeDetailComments(QDomDocument document)
{
    static const char *const comments[][2] = {
        {"sTotal", "Student total score"},
        {"sPerf", "Student total performance points"},
        {"sPart", "Student total participation points"},
        {"ppTotal", "Total points possible for session"},
        {"ppPerf", "Total performance total for session"},
        {"ppPart", "Total participation total for session"},
        {"avgTotal", "Session Average"},
        {"avgPerf", "Session Performance Average(total number of performance points students received for the "
                    "session divided by the total number of students)"},
        {"avgPart", "Session Participation Average(total number of participation points students received for the "
                    "session divided by the total number of students)"},
        {"Q", "Question information node name"},
        {"n", "Question Name"},
        {"v", "Final Vote recorded from the student"},
        {"c", "Correct Answer for the question"},
        {"score", "Student score for the question"},
        {"pp", "Question Points Possible"},
        {"cAvg", "Question Class Average (total points earned by students for the question divide by total number of "
                 "unique responses received for that session)"},
    };
    for (const auto &comment : comments)
        document.appendChild(
            document.createComment(QLatin1String(comment[0]) + QStringLiteral(" : ") + QLatin1String(comment[1])));
}

// Returns 0 when the summary was written and -1 when it was not. Detail documents are produced
// inside the row loop, before the summary is saved, because each student entry carries the links
// to them.
int DLStudentSummary::generateStudentSummaryReport(QStringList *dataNames, const QString &folder,
                                                   const QString &courseName, const QString &columns,
                                                   IReportProgress *progress, int step)
{
    // The flags are members that the detail writer reads too, so they are cleared first; otherwise
    // a second run would keep columns from the previous one. Names are matched without regard to
    // case or surrounding blanks, and unknown ones are ignored: "@name, @remoteid" turns on the
    // name and clicker columns only.
    showName = showStudentId = showRemoteId = false;
    for (const QString &part : columns.split(QLatin1Char(','))) {
        const QString p = part.trimmed();
        if (p.compare(QLatin1String("@name"), Qt::CaseInsensitive) == 0)
            showName = true;
        else if (p.compare(QLatin1String("@StudentId"), Qt::CaseInsensitive) == 0)
            showStudentId = true;
        else if (p.compare(QLatin1String("@RemoteId"), Qt::CaseInsensitive) == 0)
            showRemoteId = true;
    }
    {
        // An unwritable destination ends the run before any detail folder is made.
        tallomir::AtomicFile probe(folder + QLatin1Char('/') + BASE_NAME + QStringLiteral(".xml"));
        // Tries the same path that the final write uses, so a bad destination is reported before
        // any row is processed.
        if (!probe.open()) {
            const QString message = QStringLiteral("%1, Generate Student Summary Report = %2, %3\n")
                                        .arg(probe.fileName(), probe.errorString())
                                        .arg(static_cast<int>(probe.error()));
            TMQ7_DEBUG() << Q_FUNC_INFO << message;
            course->showReportWarning(message);
            return -1;
        }
        // The probe was only a test; the real content is written to this path after all rows are
        // done.
        probe.cancel();
    }
    // The clock is read once, so the folder stamp and the generated time inside the documents
    // always agree.
    const QDateTime startedAt = now();
    // The C locale keeps the stamp independent of the user's language settings.
    const QString stamp = QLocale::c().toString(startedAt, QStringLiteral("_MMddyyyy_hhmmss"));
    const QString dataPath = folder + QLatin1Char('/') + BASE_NAME + QStringLiteral(".xml");

    // The course's loaded sessions are preferred. Failing that, a private list is loaded once and
    // reused by later runs of this object, so it does not pick up sessions by being reloaded here.
    lectures = course->loadedSessions();
    if (!lectures) {
        if (!ownLectures) {
            ownLectures = new clsLectures(course->coursePath());
            ownLectures->loadSessions(nullptr);
        }
        lectures = ownLectures;
    }
    const QList<LMSEntry> roster = course->rosterEntries();
    // Holds trimmed, lower-case IDs; the detail writer looks up a remote's borrower in the same
    // form to decide who owns the answers.
    rosterIds.clear();
    for (const LMSEntry &entry : roster)
        rosterIds.insert(entry.getStudentID().trimmed().toLower());
    const QStringList unregisteredIds = course->unregisteredShortIds();
    const QStringList unregisteredLongIds = course->unregisteredLongIds();
    const QMap<int, RosterStudent> studentRows = course->studentRows();
    const QMap<QString, QStringList> studentRemoteIds = course->studentRemoteIds();
    const QMap<QString, QStringList> scoredRemoteIds = course->scoredRemoteIds();
    sessionTitles.clear();
    studentTotals.clear();
    summaryDocument = QDomDocument(); // a second run must not append a second root

    // The stamp goes down to the second, so runs started in different seconds get different detail
    // folders.
    const QString detailFolder = folder + QLatin1Char('/') + BASE_NAME + QStringLiteral("_detail") + stamp;
    // One past the last student row, not a count of students. With 20 roster students, 2 short and
    // 1 long unregistered IDs it is 4 + 20 + 2 + 1 = 27, so rows 4 to 26 are visited.
    const int rowCount = roster.size() + unregisteredIds.size() + kFirstStudentRow + unregisteredLongIds.size();
    const int sessionCount = lectures->getSessionCount();
    // Also an exclusive bound: 3 sessions give 8, so the session cells are columns 5 to 7.
    const int columnCount = sessionCount + kFirstSessionColumn;

    // An alias of the member, not a copy, so the legend written by writeSummaryComments goes into
    // this same tree.
    QDomDocument &doc = summaryDocument;
    QDomElement root = doc.createElement(QStringLiteral("Root"));
    QDomElement courseElement = doc.createElement(QStringLiteral("Course"));
    QDomElement report = doc.createElement(QStringLiteral("Report"));
    QDomElement title = doc.createElement(QStringLiteral("Title"));
    QDomElement generated = doc.createElement(QStringLiteral("genDt"));
    QDomElement overall = doc.createElement(QStringLiteral("OverallTotals"));
    QDomElement pp = doc.createElement(QStringLiteral("PP"));
    QDomElement cap = doc.createElement(QStringLiteral("CAP"));
    QDomElement capPercent = doc.createElement(QStringLiteral("CAPercent"));
    QDomElement students = doc.createElement(QStringLiteral("Students"));
    QDomElement sessions = doc.createElement(QStringLiteral("Sessions"));
    QDomElement header = doc.createElement(QStringLiteral("Hdr"));
    writeSummaryComments();
    courseElement.setAttribute(QStringLiteral("name"), courseName.trimmed());
    courseElement.setAttribute(QStringLiteral("nStud"), QString::number(roster.size()));
    title.appendChild(doc.createTextNode(QStringLiteral("Student Summary")));
    generated.appendChild(doc.createTextNode(QStringLiteral("Generated: ") +
                                             QLocale::c().toString(startedAt, QStringLiteral("MM/dd/yyyy hh:mm:ss"))));
    report.appendChild(title);
    report.appendChild(generated);
    courseElement.appendChild(report);

    const double possible = lectures->getTotalPointsPossible();
    const double possiblePerf = lectures->getPerformancePointsPossible();
    const double possiblePart = lectures->getParticipationPointsPossible();
    pp.setAttribute(QStringLiteral("Total"), usNumber(possible, 2));
    pp.setAttribute(QStringLiteral("Perf"), usNumber(possiblePerf, 2));
    pp.setAttribute(QStringLiteral("Part"), usNumber(possiblePart, 2));
    cap.setAttribute(QStringLiteral("Total"), usNumber(lectures->getAverageTotalPoints(), 2));
    cap.setAttribute(QStringLiteral("Perf"), usNumber(lectures->getAveragePerfPoints(), 2));
    cap.setAttribute(QStringLiteral("Part"), usNumber(lectures->getAveragePartPoints(), 2));
    // Unlike percentOf, this checks only for a zero divisor, so a negative course average would
    // appear as a negative percentage instead of "0%".
    auto ratio = [](double value, double whole) {
        return whole != 0.0 ? usPercent(value / whole * 100.0) : QStringLiteral("0%");
    };
    capPercent.setAttribute(QStringLiteral("Total"), ratio(lectures->getAverageTotalPoints(), possible));
    capPercent.setAttribute(QStringLiteral("Perf"), ratio(lectures->getAveragePerfPoints(), possiblePerf));
    capPercent.setAttribute(QStringLiteral("Part"), ratio(lectures->getAveragePartPoints(), possiblePart));
    overall.appendChild(pp);
    overall.appendChild(cap);
    overall.appendChild(capPercent);

    static const char *const headerColumns[][2] = {
        {"Name", "@name"}, {"Student ID", "@StudentId"}, {"Clicker ID", "@RemoteId"}};
    // The order must match headerColumns above, because both arrays are read with the same index.
    const bool chosen[] = {showName, showStudentId, showRemoteId};
    for (int i = 0; i < 3; ++i) {
        if (!chosen[i])
            continue;
        QDomElement col = doc.createElement(QStringLiteral("col"));
        col.setAttribute(QStringLiteral("n"), QLatin1String(headerColumns[i][0]));
        col.setAttribute(QStringLiteral("attrib"), QLatin1String(headerColumns[i][1]));
        header.appendChild(col);
    }
    report.appendChild(header);

    QMap<QString, QStringList> loanedRemotes;
    for (int i = 0; i < sessionCount; ++i) {
        clsSession *session = lectures->getSessions().at(i);
        const QString sessionTitle = (session->getSessionName() + QStringLiteral(" - ") +
                                      formatSessionDate(session->getSessionDateYmd(), QLocale::ShortFormat))
                                         .trimmed();
        // These only receive the separate performance and participation parts that the calls below
        // hand back; the summary uses just their return values.
        double perfPercent = 0.0, partPercent = 0.0, perfAverage = 0.0, partAverage = 0.0;
        QDomElement element = doc.createElement(QStringLiteral("Session"));
        element.setAttribute(QStringLiteral("AvgPer"),
                             usPercent(session->getAveragePercentages(perfPercent, partPercent)));
        element.setAttribute(QStringLiteral("Avg"), usNumber(session->getAveragePoints(perfAverage, partAverage), 2));
        element.setAttribute(QStringLiteral("PP"), usNumber(session->getTotalPointsPossible(), 2));
        // Zero-based position in the session list; the student entries below write the same
        // number, which ties a score to its session.
        element.setAttribute(QStringLiteral("idx"), QString::number(i));
        element.appendChild(doc.createTextNode(sessionTitle));
        // Kept by index so that the student rows and the detail documents show the same title
        // without formatting the date again.
        sessionTitles.insert(i, sessionTitle);
        // Each session maps a remote to its borrower. This turns the relation around over all
        // sessions, so that a student's row can also list remotes borrowed in any of them.
        const QHash<QString, QString> loans = session->getLoanedClickers();
        for (auto it = loans.cbegin(); it != loans.cend(); ++it)
            loanedRemotes[it.value()].append(it.key());
        sessions.appendChild(element);
    }
    courseElement.appendChild(overall);
    courseElement.appendChild(sessions);

    const bool above = course->unregisteredRowsAbove();
    // Counts the unknown-user rows met so far. Their grid text is only a placeholder, so the n-th
    // such row takes the n-th long ID, and both must be in the same order.
    int longIdRow = 0;
    const QString unknown = tallomir::gradebook::unknownVornUser();
    const QString vorn = tallomir::gradebook::vornText();
    // Course figures come from the grid cells' numbers, written in one form
    // whatever the user's locale; a cell without a number keeps its text ("Ab").
    auto cellNumber = [this](int row, int column, bool percent, double *value) {
        // A cell without a number reports 0.0 to the caller while its text is kept for the
        // document, so a mark such as "Ab" stays visible but adds nothing to the totals.
        const QVariant number = course->gridValue(row, column);
        if (!number.isValid()) {
            *value = 0.0;
            return course->gridText(row, column).trimmed();
        }
        *value = number.toDouble();
        return percent ? usPercent(*value) : usNumber(*value, 2);
    };
    // Created once, ahead of the rows, since every detail document goes into it.
    QDir().mkpath(detailFolder);
    for (int r = kFirstStudentRow; r < rowCount; ++r) {
        if (!course->gridHasCell(r, 0)) {
            TMQ7_DEBUG() << Q_FUNC_INFO << "grid row missing from the gradebook, skipped:" << r;
            continue;
        }
        // Unregistered rows form one block either above or below the roster. With 20 students and
        // 3 unregistered IDs, roster rows are 7 to 26 when the block is above, and 4 to 23 when it
        // is below.
        const bool registered = above ? r >= kFirstStudentRow + unregisteredIds.size() + unregisteredLongIds.size()
                                      : r < kFirstStudentRow + roster.size();
        QString name, id, cid, studentKey, remoteList;
        if (!registered) {
            QString rid = course->gridText(r, 0).trimmed().remove(QLatin1Char('#'));
            // For a placeholder row the visible name, ID and clicker columns keep placeholder
            // text, while the real ID goes only into the key and the remote list. If the long IDs
            // have run out, value() yields an empty string.
            if (rid.trimmed().compare(unknown, Qt::CaseInsensitive) == 0) {
                rid = QString(unregisteredLongIds.value(longIdRow++)).trimmed().remove(QLatin1Char('#'));
                name = unknown;
                id = cid = vorn;
            } else {
                // Repeats the remote ID in the "last, first" shape of student names: ID 1A2B
                // becomes "#1A2B, #1A2B".
                name = QLatin1Char('#') + rid + QStringLiteral(", #") + rid;
                id = cid = QLatin1Char('#') + rid;
            }
            // The key and the remote are deliberately the same text here; the detail writer
            // recognizes an unregistered remote's own row by that equality.
            studentKey = remoteList = QLatin1Char('#') + rid;
        } else {
            // Keyed by grid row, so the student is found by r and not by position in the roster
            // list.
            const RosterStudent student = studentRows.value(r);
            studentKey = student.studentId.trimmed();
            if (showName)
                name = student.lastName.trimmed() + QStringLiteral(", ") + student.firstName.trimmed();
            TMQ7_DEBUG() << Q_FUNC_INFO << name;
            if (showStudentId)
                id = student.studentId.toLower().trimmed();
            // The ID is tried as written first and then in lower case, because the map's keys may
            // be in either form.
            QStringList remotes = studentRemoteIds.contains(studentKey)
                                      ? studentRemoteIds.value(studentKey)
                                      : studentRemoteIds.value(studentKey.toLower().trimmed());
            // Borrowed remotes are added to the student's own, so answers given on a loaned
            // clicker also get a detail document.
            remotes += loanedRemotes.contains(studentKey) ? loanedRemotes.value(studentKey)
                                                          : loanedRemotes.value(studentKey.toLower());
            for (const QString &remote : qAsConst(remotes)) {
                if (remote.trimmed().isEmpty())
                    continue;
                const QString h = QLatin1Char('#') + remote.trimmed().remove(QLatin1Char('#'));
                if (showRemoteId) {
                    // Only the displayed text is replaced for a long ID; remoteList below keeps
                    // the full one, which is needed for the detail documents.
                    const QString shown = h.size() <= kMaxShownClickerId ? h : vorn;
                    cid = cid.trimmed().isEmpty() ? shown : cid + QStringLiteral(", ") + shown;
                }
                remoteList = remoteList.trimmed().isEmpty() ? h : remoteList + QStringLiteral(", ") + h;
            }
        }
        QDomElement element = doc.createElement(QStringLiteral("Student"));
        if (showName)
            element.setAttribute(QStringLiteral("name"), name.trimmed());
        if (showStudentId)
            element.setAttribute(QStringLiteral("id"), id.trimmed());
        if (showRemoteId)
            element.setAttribute(QStringLiteral("cid"), cid.trimmed());
        // The two "for" attributes are written whatever columns were chosen, so the key and full
        // remote IDs are in the document even when the visible columns are off.
        element.setAttribute(QStringLiteral("forSID"), studentKey.trimmed());
        element.setAttribute(QStringLiteral("forCID"), remoteList.trimmed());
        StudentTotals totals;
        // The percentage is put into totals.total only as a by-product; the next line overwrites
        // it with the points from column 2. Swapping the two lines would make the detail documents
        // show the percentage as the score.
        element.setAttribute(QStringLiteral("percent"), cellNumber(r, 1, true, &totals.total));
        element.setAttribute(QStringLiteral("total"), cellNumber(r, 2, false, &totals.total));
        element.setAttribute(QStringLiteral("perf"), cellNumber(r, 3, false, &totals.performance));
        element.setAttribute(QStringLiteral("partic"), cellNumber(r, 4, false, &totals.participation));
        // Must happen before the detail documents of this row are generated, since they look the
        // totals up by this key.
        studentTotals.insert(studentKey.trimmed(), totals);
        QDomElement studentSessions = doc.createElement(QStringLiteral("Sessions"));
        for (int c = kFirstSessionColumn; c < columnCount; ++c) {
            double ignored = 0.0;
            QDomElement s = doc.createElement(QStringLiteral("Session"));
            // A session cell missing from the grid gives an empty score, which differs from a
            // numeric zero.
            s.setAttribute(QStringLiteral("Score"),
                           course->gridHasCell(r, c) ? cellNumber(r, c, false, &ignored) : QString());
            s.setAttribute(QStringLiteral("dtlFile"), QString());
            // Converts the grid column back to the session index: column 7 is session 2.
            s.setAttribute(QStringLiteral("idx"), QString::number(c - kFirstSessionColumn));
            s.appendChild(doc.createTextNode(sessionTitles.value(c - kFirstSessionColumn).trimmed()));
            studentSessions.appendChild(s);
        }
        // The progress object is touched only for a positive step, once for each row that was not
        // skipped.
        if (step > 0)
            progress->advance(step);
        // Starts from the remotes listed for the row, but a scored list for this student replaces
        // it completely. If that list holds only blanks, the joined text is empty and no detail
        // document is made.
        QString detailIds = remoteList;
        const auto scored = scoredRemoteIds.constFind(studentKey);
        if (scored != scoredRemoteIds.constEnd()) {
            QStringList ids;
            for (const QString &idText : scored.value()) {
                if (!idText.trimmed().isEmpty())
                    ids.append(QLatin1Char('#') + QString(idText).remove(QLatin1Char('#')).trimmed());
            }
            detailIds = ids.join(QStringLiteral(", "));
        }
        QStringList detailNames;
        // Splits the list back into bare IDs: "#1A, #2B" gives 1A and 2B, and empty parts are
        // skipped.
        for (const QString &part : detailIds.split(QLatin1Char(','))) {
            const QString remote = QString(part).remove(QLatin1Char('#')).trimmed();
            if (remote.isEmpty())
                continue;
            // The report and overall nodes are passed as deep copies, because QDomNode objects
            // share their data and a change would otherwise reach the summary. An empty result
            // means that the document was not written, so no link to it is added.
            const QString written =
                generateStudentDetailReport(studentKey, remote, name, report.cloneNode(true).toElement(),
                                            overall.cloneNode(true).toElement(), courseName, detailFolder);
            if (!written.isEmpty())
                detailNames.append(written);
        }
        // A student with several remotes has several detail documents, whose relative paths are
        // joined with '|'.
        element.setAttribute(QStringLiteral("dtlFile"), detailNames.join(QLatin1Char('|')));
        element.appendChild(studentSessions);
        students.appendChild(element);
    }
    courseElement.appendChild(students);
    root.appendChild(courseElement);
    doc.appendChild(root);

    QString errorText;
    int errorCode = 0;
    // Detail documents already written stay on disk when this last write fails; the caller sees -1
    // and no data name is added.
    if (!tallomir::writeFileAtomically(dataPath, documentBytes(doc, 4), &errorText, &errorCode)) {
        const QString message =
            QStringLiteral("%1, Generate Student Summary Report = %2, %3\n").arg(dataPath, errorText).arg(errorCode);
        TMQ7_DEBUG() << Q_FUNC_INFO << message;
        course->showReportWarning(message);
        return -1;
    }
    // The list is optional, and it receives the base name without the extension.
    if (dataNames)
        dataNames->append(BASE_NAME);
    return 0;
}

// Joins the base name, key and remote with underscores. Both parts come from data and are cleaned
// separately, so neither can add a path component.
QString DLStudentSummary::detailFileName(const QString &studentKey, const QString &remoteId)
{
    return BASE_NAME + QLatin1Char('_') + namePart(studentKey) + QLatin1Char('_') + namePart(remoteId) +
           QStringLiteral(".xml");
}

// Writes one document for one remote of one row, covering all sessions, and returns its path
// relative to the summary's folder, or an empty string if it was not written. Sessions without
// usable answers are still listed, marked as absent.
QString DLStudentSummary::generateStudentDetailReport(const QString &studentKey, const QString &remoteId,
                                                      const QString &name, const QDomElement &report,
                                                      const QDomElement &overallTotals, const QString &courseName,
                                                      const QString &detailFolder)
{
    // Accepts the ID with or without '#' and continues with exactly one in front.
    const QString h = QLatin1Char('#') + QString(remoteId).trimmed().remove(QLatin1Char('#'));
    const QString key = studentKey.trimmed();
    QDomDocument doc;
    writeDetailComments(doc);
    QDomElement root = doc.createElement(QStringLiteral("Root"));
    QDomElement courseElement = doc.createElement(QStringLiteral("Course"));
    QDomElement student = doc.createElement(QStringLiteral("Student"));
    QDomElement score = doc.createElement(QStringLiteral("sScore"));
    QDomElement percent = doc.createElement(QStringLiteral("sPercent"));
    courseElement.setAttribute(QStringLiteral("name"), courseName.trimmed());
    courseElement.appendChild(doc.importNode(report, true));

    // value() gives default totals for an unknown key, so the caller has to store the row's totals
    // first.
    const StudentTotals totals = studentTotals.value(key);
    score.setAttribute(QStringLiteral("Total"), usNumber(totals.total, 2));
    score.setAttribute(QStringLiteral("Perf"), usNumber(totals.performance, 2));
    score.setAttribute(QStringLiteral("Part"), usNumber(totals.participation, 2));
    percent.setAttribute(QStringLiteral("Total"), percentOf(totals.total, lectures->getTotalPointsPossible()));
    percent.setAttribute(QStringLiteral("Perf"),
                         percentOf(totals.performance, lectures->getPerformancePointsPossible()));
    percent.setAttribute(QStringLiteral("Part"),
                         percentOf(totals.participation, lectures->getParticipationPointsPossible()));
    // A copy owned by this document: the student's score and percentage are appended to it and
    // must not appear in the shared course totals.
    QDomElement overall = doc.importNode(overallTotals, true).toElement();
    overall.appendChild(score);
    overall.appendChild(percent);
    courseElement.appendChild(overall);

    if (showName)
        student.setAttribute(QStringLiteral("name"), name.trimmed());
    if (showStudentId)
        student.setAttribute(QStringLiteral("id"), key);
    if (showRemoteId)
        student.setAttribute(QStringLiteral("cid"), h);
    student.setAttribute(QStringLiteral("forSID"), key);
    student.setAttribute(QStringLiteral("forCID"), h);

    // Normalized once here; session keys and loan keys are brought to the same form before
    // comparing, so differences in notation or case do not hide a match.
    const QString normalized = normalizeClickerId(h).toUpper();
    for (int k = 0; k < lectures->getSessionCount(); ++k) {
        clsSession *session = lectures->getSessions().at(k);
        // Comes first because the answers and question tables are read from the session right
        // after it.
        session->loadQuestions();
        QMap<int, AnswerRecord> votes;
        // All records are scanned instead of looked up, since the stored keys may be written
        // differently from the normalized ID. If several match, the last one is used.
        for (auto it = session->answerRecords().cbegin(); it != session->answerRecords().cend(); ++it) {
            if (normalizeClickerId(it.key()).toUpper() == normalized)
                votes = it.value();
        }
        const QHash<QString, QString> loans = session->getLoanedClickers();
        for (auto it = loans.cbegin(); it != loans.cend(); ++it) {
            // Lent to somebody else in this session: those answers are not
            // this student's. An unregistered remote's own row keeps them
            // when the borrower is not on the roster and has no row.
            const QString borrower = it.value().trimmed();
            // Suppose remote #1A is lent to student s2. The document of owner s1 loses these
            // answers and that of s2 keeps them. The unregistered row "#1A" keeps them only if s2
            // is not on the roster; otherwise they would be shown twice.
            if (normalizeClickerId(it.key()).toUpper() == normalized &&
                borrower.compare(key, Qt::CaseInsensitive) != 0 &&
                !(key.compare(h, Qt::CaseInsensitive) == 0 && !rosterIds.contains(borrower.toLower())))
                votes.clear();
        }
        const int n = session->getStudentCount();
        QDomElement element = doc.createElement(QStringLiteral("Session"));
        element.appendChild(doc.createTextNode(sessionTitles.value(k).trimmed()));
        // Covers both no answers at all and answers cleared because of a loan. The session's score
        // calls below receive only the remote ID, not the student, so the absent case must be
        // decided here and gets a fixed "0.00".
        const bool absent = votes.isEmpty();
        element.setAttribute(QStringLiteral("sTotal"),
                             absent ? QStringLiteral("0.00") : usNumber(session->getStudentTotalScore(h), 2));
        element.setAttribute(QStringLiteral("sPerf"),
                             absent ? QStringLiteral("0.00") : usNumber(session->getStudentPerfPoints(h), 2));
        element.setAttribute(QStringLiteral("sPart"),
                             absent ? QStringLiteral("0.00") : usNumber(session->getStudentPartPoints(h), 2));
        element.setAttribute(QStringLiteral("ppTotal"), usNumber(session->getTotalPointsPossible(), 2));
        element.setAttribute(QStringLiteral("ppPerf"), usNumber(session->getPerformancePointsPossible(), 2));
        element.setAttribute(QStringLiteral("ppPart"), usNumber(session->getParticipationPoints(), 2));
        // Session points divided by the session's student count; 45 points over 20 students give
        // 2.25. Without the check on n, a session with no students would divide by zero.
        const double perfAverage = session->perfPointsSum() > 0 && n > 0 ? session->perfPointsSum() / n : 0.0;
        const double partAverage = session->partPointsSum() > 0 && n > 0 ? session->partPointsSum() / n : 0.0;
        element.setAttribute(QStringLiteral("avgPerf"), usNumber(perfAverage, 2));
        element.setAttribute(QStringLiteral("avgPart"), usNumber(partAverage, 2));
        // The total is the sum of the two averages before rounding, so it can differ by 0.01 from
        // adding the two printed values.
        element.setAttribute(QStringLiteral("avgTotal"), usNumber(perfAverage + partAverage, 2));

        QList<int> keys;
        if (!absent) {
            // With answers present, the question list comes from the answer records themselves, in
            // ascending key order.
            keys = votes.keys();
        } else {
            // An absent student has no records to list, so the session's questions not flagged as
            // deleted are used, to show what was missed.
            for (auto it = session->questionDeleted().cbegin(); it != session->questionDeleted().cend(); ++it) {
                if (!it.value())
                    keys.append(it.key());
            }
        }
        for (int q : qAsConst(keys)) {
            const QHash<QString, QStringList> p = session->questionTable().value(q);
            // Reads the first value of a question property; a missing property or an empty list
            // gives an empty string.
            auto prop = [&p](const char *propName) { return p.value(QLatin1String(propName)).value(0); };
            QDomElement question = doc.createElement(QStringLiteral("Q"));
            question.setAttribute(QStringLiteral("qTypeID"), prop("Type"));
            question.setAttribute(QStringLiteral("qTypeDesc"), questionTypeName(prop("Type")));
            const QString anonymous = prop("isAnonymous").trimmed().toUpper();
            // Session files mark anonymous questions "Y"; older ones "TRUE".
            const bool isAnonymous = anonymous == QLatin1String("TRUE") || anonymous == QLatin1String("Y");
            question.setAttribute(QStringLiteral("n"), isAnonymous ? prop("Name").trimmed() + QStringLiteral(" (AP) ")
                                                                   : prop("Name").trimmed());
            // "(AB)" in place of an answer marks the student as absent from this session.
            question.setAttribute(QStringLiteral("v"), absent ? QStringLiteral("(AB)") : votes.value(q).answerText);
            question.setAttribute(QStringLiteral("c"), prop("CorrectAnswer").trimmed());
            question.setAttribute(QStringLiteral("score"),
                                  absent ? QStringLiteral("0.00") : usNumber(votes.value(q).votePoints, 2));
            question.setAttribute(QStringLiteral("pp"), prop("PointsPossible"));
            // The question average is divided by the session's student count, not by the number
            // who answered this question: 30 points with 20 students give 1.50 even if only 15
            // replied.
            const double sum = session->questionPointsTotals().value(q, 0.0);
            question.setAttribute(QStringLiteral("cAvg"),
                                  sum > 0 && n > 0 ? usNumber(sum / n, 2) : QStringLiteral("0.00"));
            element.appendChild(question);
        }
        student.appendChild(element);
    }
    courseElement.appendChild(student);
    root.appendChild(courseElement);
    doc.appendChild(root);

    const QString file = detailFileName(key, remoteId);
    // The name is built from roster and remote data, so it is checked against the folder before
    // writing. A rejected name returns an empty string and the caller adds no link.
    if (!tallomir::isInsideFolder(detailFolder, file)) {
        TMQ7_DEBUG() << Q_FUNC_INFO << "detail document outside its folder, not written:" << file;
        return QString();
    }
    QString errorText;
    int errorCode = 0;
    const QString path = detailFolder + QLatin1Char('/') + file;
    // A failure here is logged but not shown through the course's report warning, and the run goes
    // on with the next remote.
    if (!tallomir::writeFileAtomically(path, documentBytes(doc, 1), &errorText, &errorCode)) {
        TMQ7_DEBUG() << Q_FUNC_INFO << "Warning: detail document not written:" << path << errorText << errorCode;
        qWarning("%s", qPrintable(QStringLiteral("Warning: %1 could not be written: %2").arg(path, errorText)));
        return QString();
    }
    return QStringLiteral("./") + QFileInfo(detailFolder).fileName() + QLatin1Char('/') + file;
}
