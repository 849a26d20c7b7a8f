/*
 * Builds one XML session report per chosen session, holding session totals, the question list and
 * a row per student and remote with its answers. generateSessionSummaryXMLsForCourse picks a
 * unique file name for each session and calls generateSessionSummaryReport, which first runs
 * gatherAllStudentData to refill the member tables and then writes the header, questions and
 * students from them. Those tables hold one session at a time, so gathering must come before any
 * writing that reads them. Remote IDs are matched through normalized upper-case keys, row keys
 * through lower case. Each document is assembled in memory and reaches disk in a single write at
 * the end.
 */
#include "sessionfiles/reports/dlsessionsummary.h"

#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/reports/ireportprogress.h"
#include "sessionfiles/reports/reportquestiontypes.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <QXmlStreamWriter>

#include <cmath>

using namespace tallomir::reportdata;

namespace {

// Step size for the row counter in foreachS, which reports progress per group of rows instead of
// on each one.
constexpr int kStudentsPerStep = 10;
// A student pass still running after five seconds brings up the progress window; shorter passes
// finish without it appearing.
constexpr qint64 kShowWindowAfterMs = 5000;

// Question properties are stored as lists, and the reports use the first value. The fallback
// covers a missing key or an empty list; a first value that is itself empty comes back as it is.
QString first(const QHash<QString, QStringList> &properties, const char *name, const QString &fallback = QString())
{
    const QStringList values = properties.value(QLatin1String(name));
    return values.isEmpty() ? fallback : values.first();
}

// Deletes, rather than replaces, each character outside ASCII letters, digits, underscore and dot,
// so accented letters and spaces vanish. Callers that want a space to survive must turn it into an
// underscore first.
QString cleaned(QString text)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.]"));
    return text.remove(unsafe);
}

// Reformats a 24-hour time in the C locale, so the AM/PM text does not follow the user's language:
// "13:05:00" with "hh:mm AP" gives "01:05 PM". Text that does not parse as hh:mm:ss gives an empty
// string.
QString amPm(const QString &time, const QString &format)
{
    const QTime t = QTime::fromString(time.trimmed(), QStringLiteral("hh:mm:ss"));
    return t.isValid() ? QLocale::c().toString(t, format) : QString();
}

// Gives the bare file name only while the image exists on disk; a missing image yields an empty
// attribute instead of a dangling name.
QString imageFile(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() ? info.fileName().trimmed() : QString();
}

// Halves round away from zero. foreachS adds up scores rounded this way so that a total agrees
// with its two-decimal parts: three scores of 1.004 add up to 3.00, not 3.01.
double roundTo2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

// The clock is kept as a callable and read at each use, so one object can serve several runs and
// still stamp each with the current time. The course maps are copied here too, which lets a single
// report be generated without a course run before it.
DLSessionSummary::DLSessionSummary(IReportCourse *reportCourse, QObject *parent)
    : QObject(parent), course(reportCourse), now(systemClock())
{
    copyMaps();
}

// Deletes just the sessions this object loaded itself; lectures may point at the course's own,
// which are not ours to free.
DLSessionSummary::~DLSessionSummary()
{
    delete ownLectures;
}

// Called again at the start of each course run, so registrations and roster cards changed since
// construction are picked up.
void DLSessionSummary::copyMaps()
{
    registrations = course->remoteIdToStudent();
    rosterCards = course->rosterCards();
    studentRemoteIds = course->studentRemoteIds();
}

// Prefers the sessions the course already has loaded. Otherwise it loads its own set from the
// course path once and keeps it for later calls. Each call asks the course again, so sessions
// loaded there in the meantime take over. The result is true on both paths.
bool DLSessionSummary::bindSessions()
{
    lectures = course->loadedSessions();
    if (!lectures) {
        if (!ownLectures) {
            ownLectures = new clsLectures(course->coursePath());
            ownLectures->loadSessions(nullptr);
        }
        lectures = ownLectures;
    }
    return true;
}

// Null before bindSessions has run or for an index outside the session list; callers must test for
// it.
clsSession *DLSessionSummary::sessionAt(int index) const
{
    if (!lectures || index < 0 || index >= lectures->getSessionCount())
        return nullptr;
    return lectures->getSessions().at(index);
}

// Both counts are reset before anything is added. Questions must be loaded before a session's
// table is read, and the table's full size is counted, with no look at deleted flags.
bool DLSessionSummary::getSessionAndQuestionCounts(int &sessions, int &questions)
{
    sessions = 0;
    questions = 0;
    bindSessions();
    sessions = lectures->getSessionCount();
    for (clsSession *session : lectures->getSessions()) {
        session->loadQuestions();
        questions += session->questionTable().size();
    }
    return true;
}

// Fits the name into MAX_BASE_LENGTH by cutting only the title, so the date and copy suffix stay
// whole. The caller depends on this: if the suffix could be cut, copies 1 and 2 of a long title
// would be equal and its search for a free name would not end. "Week 1: Intro" becomes
// "Week_1_Intro", and copy 2 adds "_2" after the date.
QString DLSessionSummary::documentBaseName(const QString &sessionName, const QDate &day, int copy)
{
    const QString prefix = QStringLiteral("Session_Report_");
    const QString datePart = cleaned(QLatin1Char('_') + QLocale::c().toString(day, QStringLiteral("M.d.yy")));
    const QString suffix = copy > 1 ? QStringLiteral("_%1").arg(copy) : QString();
    const QString title = cleaned(QString(sessionName).replace(QLatin1Char(' '), QLatin1Char('_')));
    const int room = MAX_BASE_LENGTH - prefix.size() - datePart.size() - suffix.size();
    return prefix + title.left(std::max(0, room)) + datePart + suffix;
}

// Returns -1 when a stop is seen between sessions, -2 when at least one file could not be written,
// else 0. A failed write does not end the run. The folder is joined to the name directly, so it
// must end with a separator. An entry in dataNames has the form "base|index", is added only for a
// finished report, and is left out when the pointer is null.
int DLSessionSummary::generateSessionSummaryXMLsForCourse(QStringList *dataNames, const QString &folder,
                                                          const QString &courseTitle, const QList<int> &sessionIndexes,
                                                          const QString &studentInfo, IReportProgress *progress,
                                                          int studentSteps)
{
    TMQ7_DEBUG() << Q_FUNC_INFO
                 << QStringLiteral("generateSessionSummaryXMLsForCourse(%1, %2) started...")
                        .arg(courseTitle)
                        .arg(sessionIndexes.size());
    bindSessions();
    copyMaps();
    QSet<QString> usedBases;
    bool anyFailed = false;
    bool reuse = false;
    // Read once, so a run that passes midnight still puts one date in all its file names.
    const QDate today = now().date();
    for (int index : sessionIndexes) {
        if (progress->isStopRequested()) {
            TMQ7_DEBUG() << Q_FUNC_INFO
                         << "generateSessionSummaryXMLsForCourse() - generating session report has been canceled";
            return -1;
        }
        // Counted before the index is checked, so a skipped session still uses up its progress
        // step.
        progress->advance(1);
        clsSession *session = sessionAt(index);
        if (!session) {
            TMQ7_DEBUG() << Q_FUNC_INFO << "session index outside the course's sessions, skipped:" << index;
            continue;
        }
        // Two sessions that clean to one name on one day must not share a file.
        QString base;
        // Names are compared in lower case because two that differ only in case are the same file
        // on some file systems. Two sessions called "Quiz" and "quiz" get the plain name and the
        // "_2" name. The set lasts for one run, so the next run starts from the plain names again.
        for (int copy = 1;; ++copy) {
            base = documentBaseName(session->getSessionName(), today, copy);
            if (!usedBases.contains(base.toLower()))
                break;
        }
        usedBases.insert(base.toLower());
        // The report returns -1 for a stop, a bad index and a failed write alike; this flag is
        // what tells the write failure apart, so it must be cleared before each report.
        writeFailed = false;
        const int result = generateSessionSummaryReport(folder + base + QStringLiteral(".xml"), courseTitle, index,
                                                        studentInfo, progress, studentSteps, reuse);
        reuse = true;
        if (result == 0 && dataNames)
            dataNames->append(base + QLatin1Char('|') + QString::number(index));
        anyFailed = anyFailed || writeFailed;
    }
    TMQ7_DEBUG() << Q_FUNC_INFO
                 << QStringLiteral("generateSessionSummaryXMLsForCourse(%1, %2) done")
                        .arg(courseTitle)
                        .arg(sessionIndexes.size());
    return anyFailed ? -2 : 0;
}

// Returns 0 once the file is written and -1 for a stop, a bad index or a failed write. Stops are
// honoured before the build starts, before the questions and before the students; after that last
// test the document is completed and written.
int DLSessionSummary::generateSessionSummaryReport(const QString &path, const QString &courseTitle, int sessionIndex,
                                                   const QString &studentInfo, IReportProgress *progress,
                                                   int studentSteps, bool reuse)
{
    TMQ7_DEBUG() << Q_FUNC_INFO
                 << QStringLiteral("generateSessionSummaryReport(%1, %2) creating xml fle started...")
                        .arg(sessionIndex)
                        .arg(reuse ? 1 : 0);
    const QString generated =
        QStringLiteral("Generated: ") + QLocale::c().toString(now(), QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    auto canceled = [] {
        TMQ7_DEBUG() << Q_FUNC_INFO << "generateSessionSummaryReport() - generating session report has been canceled";
        return -1;
    };
    // Covers a direct call made before any course run has bound the sessions.
    if (!lectures)
        bindSessions();
    clsSession *session = sessionAt(sessionIndex);
    if (!session) {
        TMQ7_DEBUG() << Q_FUNC_INFO << "session index outside the course's sessions:" << sessionIndex;
        return -1;
    }
    if (progress->isStopRequested())
        return canceled();

    // The document is built in memory and written whole: a stopped or failed
    // run leaves no half document behind.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(false);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("ROOT"));
    xml.writeAttribute(QStringLiteral("SSR"), QStringLiteral("makeThistheRootTag"));
    xml.writeStartElement(QStringLiteral("SESSION"));
    // Must precede the attributes below: questionTotal, deletedTotal and roster are filled here,
    // as are the deleted flags and rows that the question and student parts read.
    gatherAllStudentData(sessionIndex, reuse);

    double avgPerf = 0.0, avgPart = 0.0, pctPerf = 0.0, pctPart = 0.0;
    // The two calls return the total and hand back the performance and participation shares
    // through their arguments, so they have to run before the attributes that use those variables.
    const double avgTotal = session->getAveragePoints(avgPerf, avgPart);
    const double pctTotal = session->getAveragePercentages(pctPerf, pctPart);
    auto attr = [&xml](const char *name, const QString &value) { xml.writeAttribute(QLatin1String(name), value); };
    attr("Partic", usNumber(session->getStudentPartPoints(QString()), 2));
    attr("sppp", usNumber(session->getTotalPointsPossible(), 2));
    attr("pp", usNumber(session->getTotalPointsPossible(), 2));
    // Written as a fraction while avgTotalPercentage carries the same value as a percentage: 85
    // gives 0.85 here.
    attr("ap", usNumber(pctTotal / 100.0, 2));
    attr("avg", usNumber(avgTotal, 2));
    attr("qcnt", QString::number(questionTotal));
    attr("qdcnt", QString::number(deletedTotal));
    attr("cCount", QString::number(roster.size()));
    attr("sCount", QString::number(session->getStudentCount()));
    attr("perf", plainNumber(session->getPerformancePointsPossible(), 2));
    attr("part", usNumber(session->getParticipationPoints(), 2));
    attr("avgPart", usNumber(avgPart, 2));
    attr("avgPerf", usNumber(avgPerf, 2));
    attr("avgTotal", usNumber(avgTotal, 2));
    attr("avgPartPercentage", usPercent(pctPart));
    attr("avgPerfPercentage", usPercent(pctPerf));
    attr("avgTotalPercentage", usPercent(pctTotal));

    xml.writeStartElement(QStringLiteral("TITLE"));
    xml.writeAttribute(QStringLiteral("NAME"), session->getSessionName());
    xml.writeTextElement(QStringLiteral("SESSION"), courseTitle);
    xml.writeTextElement(QStringLiteral("sdate"), generated);
    const bool anyColumn = writeHeaderColumns(xml, studentInfo);
    xml.writeTextElement(QStringLiteral("DATE"), session->getSessionDateShort() + QLatin1Char(' ') +
                                                     amPm(session->getSessionTime(), QStringLiteral("hh:mm AP")));
    xml.writeTextElement(QStringLiteral("SESSIONID"), QStringLiteral("sessionIndex-") + QString::number(sessionIndex));
    xml.writeEndElement(); // TITLE
    if (progress->isStopRequested())
        return canceled();
    writeQuestions(xml, session);
    if (progress->isStopRequested())
        return canceled();
    xml.writeStartElement(QStringLiteral("STUDENTS"));
    // With no known column in studentInfo there is nothing to show per student, so the STUDENTS
    // element is written empty and the whole pass is skipped.
    if (anyColumn)
        foreachS(xml, session, studentInfo, progress, studentSteps, lectures->getAverages());
    xml.writeEndElement(); // STUDENTS
    // Also closes the SESSION and ROOT elements, which are still open at this point.
    xml.writeEndDocument();
    buffer.close();

    QString errorText;
    int errorCode = 0;
    if (!tallomir::writeFileAtomically(path, bytes, &errorText, &errorCode)) {
        // Set beside the warning so the course run can return -2 and still go on to the next
        // session.
        writeFailed = true;
        course->showReportWarning(
            QStringLiteral("%1, Generate Session Summary Report = %2, %3\n").arg(path, errorText).arg(errorCode));
        return -1;
    }
    TMQ7_DEBUG() << Q_FUNC_INFO
                 << QStringLiteral("generateSessionSummaryReport(%1, %2) creating xml fle done")
                        .arg(sessionIndex)
                        .arg(reuse ? 1 : 0);
    return 0;
}

// Writes a col element for each known column token found in studentInfo, ignoring case, in table
// order rather than in the order chosen. The result tells the caller whether any column was found.
bool DLSessionSummary::writeHeaderColumns(QXmlStreamWriter &xml, const QString &studentInfo)
{
    // Each entry holds the token searched for, the heading shown and the attribute reference
    // written to the document.
    static const char *const columns[][3] = {{"@name", "Name", "@name"},
                                             {"@StudentId", "Student ID", "@StudentId"},
                                             {"@RemoteId", "Clicker ID", "@RemoteId"}};
    bool any = false;
    xml.writeStartElement(QStringLiteral("Hdr"));
    for (const auto &column : columns) {
        if (!studentInfo.contains(QLatin1String(column[0]), Qt::CaseInsensitive))
            continue;
        xml.writeStartElement(QStringLiteral("col"));
        xml.writeAttribute(QStringLiteral("n"), QLatin1String(column[1]));
        xml.writeAttribute(QStringLiteral("attrib"), QLatin1String(column[2]));
        xml.writeEndElement();
        any = true;
    }
    xml.writeEndElement();
    return any;
}

// Writes the questions that are not deleted, in ascending key order. It reads deletedFlags, so
// gatherAllStudentData must have run for this same session; flags left from another session would
// drop the wrong questions.
void DLSessionSummary::writeQuestions(QXmlStreamWriter &xml, clsSession *session)
{
    session->loadQuestions();
    const clsSession::QuestionTable &table = session->questionTable();
    QList<int> keys = table.keys();
    // The order of the attributes and elements in the report follows these keys, so they are
    // sorted rather than taken as the table yields them.
    std::sort(keys.begin(), keys.end());
    const QMap<int, int> &counts = session->questionResponseCounts();
    const QMap<int, double> &sums = session->questionPointsTotals();
    xml.writeStartElement(QStringLiteral("QUESTIONS"));
    for (int key : keys) {
        if (deletedFlags.value(key, false))
            continue;
        const QHash<QString, QStringList> &p = table.value(key);
        const QString possibleText = first(p, "PointsPossible");
        // Parsed with US rules, so a grouped "1,000.5" reads as 1000.5. Text that is not a number
        // gives 0, which the percentages below answer with a fixed zero text instead of dividing
        // by it.
        const double possible = QLocale(QLocale::English, QLocale::UnitedStates).toDouble(possibleText);
        const int responses = counts.value(key, 0);
        // A question nobody answered averages 0 instead of dividing by zero.
        const double averagePoints = responses > 0 ? sums.value(key, 0.0) / responses : 0.0;
        const double average = QLocale::c().toDouble(first(p, "Average"));
        auto attr = [&xml](const char *name, const QString &value) { xml.writeAttribute(QLatin1String(name), value); };
        xml.writeStartElement(QStringLiteral("question"));
        attr("possiblePoints", possibleText);
        attr("pp", possibleText);
        attr("file", imageFile(first(p, "desktopImage")));
        // Several correct answers are stored with a bar between them; "A|C" is shown as "A,C".
        attr("CorrectAnswer", first(p, "CorrectAnswer").replace(QLatin1Char('|'), QLatin1Char(',')));
        attr("NoResponses", first(p, "Not Responded", QStringLiteral("0")));
        attr("IncorrectResponses", first(p, "InCorrectResponseCount"));
        attr("Responses", first(p, "ResponseCount"));
        attr("CorrectResponses", first(p, "CorrectResponseCount"));
        attr("AveragePoints", usNumber(averagePoints, 2));
        attr("tresp", QString::number(responses));
        // Registered remotes minus responses, held at zero because unregistered remotes can answer
        // too: 30 registered and 32 responses would otherwise give -2.
        attr("mresp", QString::number(std::max(0, registrations.size() - responses)));
        attr("AveragePercent", possible > 0 ? usNumber(average / possible / 100.0, 2) : QStringLiteral("0.00"));
        // Worked from the points average, rounded to a whole percent: 45 points over 30 responses
        // is 1.5, and with 2 possible points that gives 75.
        attr("AveragePercentage",
             possible > 0 ? usPercent(std::round(averagePoints / possible * 100.0)) : QStringLiteral("0%"));
        attr("id", QStringLiteral("q%1").arg(key));
        attr("desktopImage", first(p, "desktopImage"));
        attr("name", first(p, "Name"));
        attr("strtTime", amPm(first(p, "StartTime"), QStringLiteral("hh:mm:ss AP")));
        attr("stopTime", amPm(first(p, "StopTime"), QStringLiteral("hh:mm:ss AP")));
        attr("cFile", imageFile(first(p, "chartImage")));
        attr("chartImage", first(p, "chartImage"));
        attr("qType", questionTypeName(first(p, "Type")));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Writes one student element per gathered row, looking up its answers by the row key. The
// parameter named course holds the averages and hides the member of that name, so the report
// course cannot be reached by that name in here.
void DLSessionSummary::foreachS(QXmlStreamWriter &xml, clsSession *session, const QString &studentInfo,
                                IReportProgress *progress, int studentSteps, const clsLectures::Averages &course)
{
    // The stopwatch runs only if the window was hidden at the start, so the later elapsed test has
    // to check wasShown first.
    const bool wasShown = progress->isWindowShown();
    QElapsedTimer stopwatch;
    if (!wasShown)
        stopwatch.start();
    bool shownHere = false;
    TMQ7_DEBUG() << Q_FUNC_INFO << studentInfo;
    const bool nameChosen = studentInfo.contains(QLatin1String("@name"), Qt::CaseInsensitive);
    // True only when the remote column is the sole choice; the trailing comma is part of the
    // comparison.
    const bool onlyRemote = studentInfo.trimmed().compare(QLatin1String("@RemoteId,"), Qt::CaseInsensitive) == 0;
    const QString vorn = tallomir::gradebook::vornText();
    const QString unknown = tallomir::gradebook::unknownVornUser();
    int counter = 0;
    int stepsMade = 0;
    for (int p = 0; p < rows.size(); ++p) {
        if (counter == kStudentsPerStep) {
            progress->advance(1);
            ++stepsMade;
            counter = 0;
        } else {
            ++counter;
        }
        if (!wasShown && !shownHere && stopwatch.elapsed() > kShowWindowAfterMs) {
            progress->showUnlessDone();
            shownHere = true;
        }
        // A row key is "student|remote", or the remote on both sides when no student is known. The
        // remote is kept both without its # for the registrations lookup and with it for the
        // session and lecture totals.
        const QString &key = rows.at(p);
        const QStringList parts = key.split(QLatin1Char('|'));
        const QString a = parts.value(0).trimmed();
        const QString b = parts.value(1).trimmed();
        const QString r = QString(b).remove(QLatin1Char('#'));
        const QString hash = QLatin1Char('#') + r;

        // Everything starts out as the remote ID, so a row without a student or roster card still
        // has something to show, such as the name "#1A2B3C, #1A2B3C".
        QString studentId = b, sid = b, firstName = b, lastName = b, remote = b;
        QString name = b + QStringLiteral(", ") + b;
        // A left half without # is a student ID: "s100|#1A2B3C" gets sid s100, while
        // "#1A2B3C|#1A2B3C" keeps the remote unless that remote is registered.
        const bool registered = registrations.contains(r) || !a.startsWith(QLatin1Char('#'));
        if (registered)
            studentId = sid = a;
        const auto card = rosterCards.constFind(studentId.trimmed());
        if (card != rosterCards.constEnd()) {
            firstName = card->getFirstName();
            lastName = card->getLastName();
            name = lastName.trimmed() + QStringLiteral(", ") + firstName.trimmed();
        }
        // IDs longer than 12 characters are replaced by a fixed text; one of exactly 12 is still
        // shown. The first name equals the hashed remote when no card replaced it, and that is how
        // a voter without a name is recognized and given the unknown text.
        if (r.trimmed().size() > 12) {
            remote = vorn;
            if (!registered)
                sid = vorn;
            if (hash.trimmed().compare(firstName.trimmed(), Qt::CaseInsensitive) == 0)
                name = unknown;
        }
        // Without the name column the student ID stands in for the name, but the unknown-voter
        // text is kept.
        if (!nameChosen && !name.contains(unknown))
            name = sid;
        // The name was just copied from sid, before sid changes here, so both must be replaced or
        // the student ID would still appear in a report that shows only remotes.
        if (onlyRemote) {
            if (!sid.contains(unknown, Qt::CaseInsensitive))
                sid = remote;
            if (!name.contains(unknown, Qt::CaseInsensitive))
                name = remote;
        }

        xml.writeStartElement(QStringLiteral("student"));
        auto attr = [&xml](const char *attrName, const QString &value) {
            xml.writeAttribute(QLatin1String(attrName), value);
        };
        attr("idx", QString::number(p));
        attr("n", QStringLiteral("look up name"));
        attr("rid", QString());
        attr("sid", sid);
        attr("StudentId", sid);
        attr("name", name);
        attr("RemoteId", remote);

        const double partic = session->getStudentPartPoints(hash);
        double perform = 0.0;
        struct Cell
        {
            QString score, vote, icr;
        };
        // An ordered map, so the answers come out in ascending question order. They are collected
        // before anything is written because Total and Perform are attributes of student and need
        // the finished sum.
        QMap<int, Cell> cells;
        const ResponseTable table = responseTables.value(key.toLower());
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            if (deletedFlags.value(it.key(), false))
                continue;
            const AnswerRecord &record = it.value();
            Cell cell;
            // Negative points mean no response: the cell shows (NR) and adds nothing. Zero is a
            // real score and is printed as one.
            if (record.votePoints >= 0) {
                cell.score = usNumber(record.votePoints, 2);
                perform += roundTo2(record.votePoints);
            } else {
                cell.score = QStringLiteral("(NR)");
            }
            const bool noAnswer = record.answerText.isEmpty() || record.answerText == QLatin1String("(NR)");
            cell.vote = noAnswer ? QStringLiteral("(NR)") : record.answerText;
            // Without a correct answer there is nothing to judge against, and the cell gets -1.
            if (record.correctAnswerText.trimmed().isEmpty()) {
                cell.icr = QStringLiteral("-1");
            } else if (record.answerText.trimmed() == QLatin1String("(NR)")) {
                cell.icr = QStringLiteral("1");
            } else {
                // The answer must equal one whole entry of the list, ignoring case. The numeric
                // form is used when there is one: answer "B" with numeric "2" matches "2|4", while
                // "AC" does not match "A|C".
                const QStringList correct = record.correctAnswerText.split(QLatin1Char('|'));
                const QString probe =
                    record.numericAnswer.trimmed().isEmpty() ? record.answerText.trimmed() : record.numericAnswer;
                cell.icr = correct.contains(probe, Qt::CaseInsensitive) ? QStringLiteral("1") : QStringLiteral("0");
            }
            cells.insert(it.key(), cell);
        }
        attr("Total", usNumber(partic + perform, 2));
        attr("Perform", usNumber(perform, 2));
        attr("Partic", usNumber(partic, 2));
        attr("scorepercent", QStringLiteral("999.99"));
        attr("studentperf", usNumber(lectures->sumPerfPoints(hash), 2));
        attr("studentperfpercent", usNumber(lectures->getStudentTotalPercentage(hash), 2));
        attr("PossiblePointsTotal", usNumber(lectures->getTotalPointsPossible(), 2));
        attr("PossiblePointsPerformance", usNumber(lectures->getPerformancePointsPossible(), 2));
        attr("PossiblePointsParticipation", usNumber(lectures->getParticipationPointsPossible(), 2));
        attr("StudentPointsPerformance", usNumber(lectures->getPerformancePointsPossible(), 2));
        attr("partipationtotal", usNumber(lectures->getParticipationPointsPossible(), 2));
        attr("StudentPointsTotalPercentage", usNumber(lectures->sumTotalScore(hash), 2));
        attr("StudentPointsPerformancePercentage", usNumber(course.perfPercentage, 2));
        attr("StudentPointsParticipation", usNumber(course.partPercentage, 2));
        attr("ClassAveragePointsTotal", usNumber(course.totalPercentage, 2));
        attr("ClassAveragePointsTotalPercentage", usNumber(course.totalPoints, 2));
        attr("ClassAveragePointsPerformance", usNumber(course.perfPoints, 2));
        attr("ClassAveragePerformancePercentage", usNumber(course.partPoints, 2));

        // Opening a child element ends the attributes of student, so everything written with attr
        // for the student has to come before this. Inside the loop the same helper writes to q.
        xml.writeStartElement(QStringLiteral("qr"));
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            xml.writeStartElement(QStringLiteral("q"));
            attr("id", QStringLiteral("q%1").arg(it.key()));
            attr("score", it->score);
            attr("vote", it->vote);
            attr("Response", it->vote);
            attr("icr", it->icr);
            xml.writeEndElement();
        }
        xml.writeEndElement(); // qr
        xml.writeEndElement(); // student
    }
    // Spends what is left of the caller's step budget, so a session with few rows moves the
    // progress as far as one with many.
    if (studentSteps > stepsMade)
        progress->advance(studentSteps - stepsMade);
}

// Finds a remote's answers in the table gathered for the current session. A remote that sent
// nothing gets a default record for each question not deleted, so its row still has a cell per
// question. A table that is found may include deleted questions; foreachS drops those.
DLSessionSummary::ResponseTable DLSessionSummary::sessionRecords(clsSession *session, const QString &hash) const
{
    Q_UNUSED(session)
    const auto found = recordsByRemote.constFind(normalizeClickerId(hash).toUpper());
    if (found != recordsByRemote.constEnd())
        return found.value();
    ResponseTable empty;
    for (auto it = deletedFlags.cbegin(); it != deletedFlags.cend(); ++it) {
        if (!it.value())
            empty.insert(it.key(), AnswerRecord());
    }
    return empty;
}

// Adds a row unless the same key is present in any letter case; the first spelling and position
// are kept. The answers are stored under the lower-case key either way, which is the form foreachS
// looks up.
void DLSessionSummary::addRow(const QString &a, const QString &b, clsSession *session)
{
    const QString key = a + QLatin1Char('|') + b;
    bool present = false;
    for (const QString &row : qAsConst(rows)) {
        if (row.compare(key, Qt::CaseInsensitive) == 0) {
            present = true;
            break;
        }
    }
    if (!present)
        rows.append(key);
    responseTables.insert(key.toLower(), sessionRecords(session, b));
}

// Clears and refills the per-session members, then builds the rows: roster students with their
// remotes first, the remaining unregistered remotes after them. An invalid index leaves everything
// empty and the counts at zero.
void DLSessionSummary::gatherAllStudentData(int sessionIndex, bool reuse)
{
    TMQ7_DEBUG() << Q_FUNC_INFO
                 << QStringLiteral("gatherAllStudentData(%1, %2) started...").arg(sessionIndex).arg(reuse ? 1 : 0);
    unregistered.clear();
    roster.clear();
    responseCounts.clear();
    deletedFlags.clear();
    loanedByPerson.clear();
    responseTables.clear();
    recordsByRemote.clear();
    rows.clear();
    questionTotal = 0;
    deletedTotal = 0;
    if (!lectures)
        bindSessions();
    clsSession *session = sessionAt(sessionIndex);
    if (!session) {
        TMQ7_DEBUG() << Q_FUNC_INFO << "session index outside the course's sessions:" << sessionIndex;
        return;
    }
    roster = course->rosterEntries();
    session->loadQuestions();
    responseCounts = session->questionResponseCounts();
    deletedFlags = session->questionDeleted();
    // Keys are normalized and upper-cased exactly as in sessionRecords; changing one side alone
    // would make every remote look unanswered.
    for (auto it = session->answerRecords().cbegin(); it != session->answerRecords().cend(); ++it)
        recordsByRemote.insert(normalizeClickerId(it.key()).toUpper(), it.value());
    // True for the first report of a course run and false for the later ones. Apart from log text,
    // this argument is the only effect of reuse.
    unregistered = course->uniqueUnregisteredIds(!reuse);
    loanedByPerson = course->loanedByPerson();

    // Loans of this session, by normalized remote ID.
    QHash<QString, QString> loans;
    const QHash<QString, QString> sessionLoans = session->getLoanedClickers();
    for (auto it = sessionLoans.cbegin(); it != sessionLoans.cend(); ++it)
        loans.insert(normalizeClickerId(it.key()).toUpper(), it.value());
    auto loanedTo = [&loans](const QString &id, bool *found) {
        const auto it = loans.constFind(normalizeClickerId(id).toUpper());
        *found = it != loans.constEnd();
        return *found ? it.value() : QString();
    };
    // A remote lent to a roster student has its answers in that student's
    // rows; lent to someone the roster does not hold, it keeps its own.
    QSet<QString> rosterIds;
    for (const LMSEntry &entry : qAsConst(roster))
        rosterIds.insert(entry.getStudentID().trimmed().toLower());
    // Must run before the rows are built, or a remote lent to a roster student would appear a
    // second time as an unregistered voter.
    for (auto it = sessionLoans.cbegin(); it != sessionLoans.cend(); ++it) {
        if (!rosterIds.contains(it.value().trimmed().toLower()))
            continue;
        const QString id = QString(it.key()).remove(QLatin1Char('#'));
        // Walks backwards because removeAt shifts the later entries down, and a forward loop would
        // skip the one after each removal.
        for (int i = unregistered.size() - 1; i >= 0; --i) {
            if (normalizeClickerId(unregistered.at(i)).compare(normalizeClickerId(id), Qt::CaseInsensitive) == 0)
                unregistered.removeAt(i);
        }
    }
    // Deleted questions are included in the total: 12 flags with 2 set give a qcnt of 12 and a
    // qdcnt of 2.
    questionTotal = deletedFlags.size();
    for (bool deleted : qAsConst(deletedFlags))
        deletedTotal += deleted ? 1 : 0;

    for (const LMSEntry &entry : qAsConst(roster)) {
        QString s = entry.getStudentID().trimmed().toLower();
        // This map is looked up by the lower-case ID, while loanedByPerson is looked up by the ID
        // in its original case, so both forms are needed.
        QStringList ids = studentRemoteIds.value(s);
        const QString ownId = entry.getStudentID().trimmed();
        if (loanedByPerson.contains(ownId)) {
            for (const QString &x : loanedByPerson.value(ownId)) {
                bool loaned = false;
                loanedTo(x, &loaned);
                // Borrowed remotes are added only if they are on loan in this session and not
                // registered. A registered one is already in its owner's list, and the loop below
                // moves that row to the borrower.
                if (!registrations.contains(x) && loaned)
                    ids.append(x);
            }
        }
        // With remotes A, B and C of student s100 and B lent to s200, the rows go to s100, s200
        // and s200.
        for (const QString &x : qAsConst(ids)) {
            const QString r = hashId(x);
            bool loaned = false;
            const QString to = loanedTo(r, &loaned).trimmed().toLower();
            // The pass keeps one student text per roster entry: a loan to
            // someone else carries over to the student's later remotes.
            if (loaned && to != s.trimmed().toLower())
                s = to;
            addRow(s, r, session);
        }
    }
    // The remote fills both halves of the key, as there is no student ID to put on the left.
    for (const QString &x : qAsConst(unregistered)) {
        const QString r = hashId(x);
        TMQ7_DEBUG() << Q_FUNC_INFO << r;
        addRow(r, r, session);
    }
    TMQ7_DEBUG() << Q_FUNC_INFO
                 << QStringLiteral("gatherAllStudentData(%1, %2) done").arg(sessionIndex).arg(reuse ? 1 : 0);
}
