#include "sessionfiles/reports/dloverallsummary.h"

#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/reports/ireportcourse.h"
#include "sessionfiles/reports/ireportprogress.h"

#include <QDomDocument>
#include <QLocale>
#include <QTextStream>

using namespace tallomir::reportdata;

const QString DLOverallSummary::BASE_NAME = QStringLiteral("Overall_Summary_Report");

DLOverallSummary::DLOverallSummary(TallomirSettings *courseSettings, TallomirVariables *identity,
                                   IReportCourse *reportCourse, QObject *parent)
    : QObject(parent), settings(courseSettings), variables(identity), course(reportCourse), now(systemClock())
{}

DLOverallSummary::~DLOverallSummary()
{
    delete ownLectures;
}

int DLOverallSummary::generateXMLForCourse(const QString &path, const QString &courseName, IReportProgress *progress)
{
    TMQ7_DEBUG() << Q_FUNC_INFO << courseName;
    clsLectures *lectures = course->loadedSessions();
    if (!lectures) {
        if (!ownLectures) {
            ownLectures = new clsLectures(course->coursePath());
            ownLectures->loadSessions(nullptr);
        }
        lectures = ownLectures;
    }

    // A new document per call: a second call must not append a second root.
    QDomDocument doc;
    static const char *const comments[][2] = {
        {"Root", " : Root Node"},
        {"Course", " : Course opening and closing node"},
        {"name", " : Course Name"},
        {"nStud", " : Number of students in course"},
        {"Report", " : Report Opening and closing node"},
        {"Title", " : Report Title"},
        {"genDT", " : Report Generated Date and Time"},
        {"Sessions", " : Sessions opening and closing node"},
        {"nSSN", " : Total number of sessions exported"},
        {"Session", " : Session opening and closing node"},
        {"nSSN", " : Session Name"},
        {"cDT", " : Session Created Date"},
        {"nStud", " : Number of students responded in the session"},
        {"nQst", " : Total number of un-deleted question(s) in a session"},
        {"pp", " : Total Points Possible for the session"},
        {"avg", " : Session Averate points"},
        {"avgPercent", " : Session Averate points in percentage format"},
        {"fExcel", " : This has value only if the report was generated along with Session Summary, has info on the "
                   "particular session summary report"},
        {"fXml", " : This has value only if the report was generated along with Session Summary, has info on the "
                 "particular session summary report XML data file"},
        {"sTotal", " : Total number of students in course"},
        {"sAvg", " : Average number of students in session"},
        {"qTotal", " : Number of questions asked for the course"},
        {"qAvg", " : Average number of questions for the course"},
        {"ppTotal", " : Points Possible total for the course"},
        {"ppAvg", " : Points Possible average for the course"},
        {"sAvgTotal", " : Session Average total"},
        {"sAvgAvg", " : Session Average Average for course"},
        {"sAvgAvgPercent", " : Session Average Average for course in percentage format"},
    };
    for (const auto &comment : comments)
        doc.appendChild(doc.createComment(QLatin1String(comment[0]) + QLatin1String(comment[1])));

    QDomElement root = doc.createElement(QStringLiteral("Root"));
    QDomElement courseElement = doc.createElement(QStringLiteral("Course"));
    QDomElement report = doc.createElement(QStringLiteral("Report"));
    QDomElement title = doc.createElement(QStringLiteral("Title"));
    QDomElement generated = doc.createElement(QStringLiteral("genDT"));
    QDomElement sessions = doc.createElement(QStringLiteral("Sessions"));
    courseElement.setAttribute(QStringLiteral("name"), courseName.trimmed());
    courseElement.setAttribute(QStringLiteral("nStud"), QString::number(course->rosterEntries().size()));
    title.appendChild(doc.createTextNode(QStringLiteral("Overall Summary Report")));
    generated.appendChild(doc.createTextNode(QStringLiteral("Generated: ") +
                                             QLocale::c().toString(now(), QStringLiteral("MM/dd/yyyy hh:mm:ss"))));
    report.appendChild(title);
    report.appendChild(generated);
    courseElement.appendChild(report);
    root.appendChild(courseElement);

    long long studentSum = 0;
    long long questionSum = 0;
    double possibleSum = 0.0;
    double fractionSum = 0.0;
    int counted = 0;
    for (const SessionReportEntry &entry : qAsConst(sessionReports)) {
        progress->advance(1);
        if (entry.sessionIndex < 0 || entry.sessionIndex >= lectures->getSessionCount()) {
            TMQ7_DEBUG() << Q_FUNC_INFO
                         << "session index outside the course's sessions, skipped:" << entry.sessionIndex;
            continue;
        }
        ++counted;
        clsSession *session = lectures->getSessions().at(entry.sessionIndex);
        double perfPercent = 0.0, partPercent = 0.0;
        const double percent = session->getAveragePercentages(perfPercent, partPercent);
        const int students = session->getStudentCount();
        const int questions = session->getActiveQuestionCount();
        const double possible = session->getTotalPointsPossible();
        studentSum += students;
        questionSum += questions;
        possibleSum += possible;
        fractionSum += percent / 100.0;
        QDomElement element = doc.createElement(QStringLiteral("Session"));
        auto child = [&doc, &element](const char *name, const QString &text) {
            QDomElement e = doc.createElement(QLatin1String(name));
            e.appendChild(doc.createTextNode(text));
            element.appendChild(e);
        };
        child("nSSN", session->getSessionName().trimmed());
        child("cDT", formatSessionDate(session->getSessionDateYmd(), QLocale::ShortFormat));
        child("nStud", QString::number(students));
        child("nQst", QString::number(questions));
        child("avg", usNumber(percent / 100.0, 2));
        child("avgPercent", usPercent(percent));
        child("pp", usNumber(possible, 2));
        child("fExcel", entry.reportFileName);
        child("fXml", entry.dataFileName);
        sessions.appendChild(element);
    }
    // Entries outside the list were skipped and count nowhere.
    sessions.setAttribute(QStringLiteral("nSSN"), QString::number(counted));
    courseElement.appendChild(sessions);
    const double mean = counted > 0 ? fractionSum / counted : 0.0;
    courseElement.setAttribute(QStringLiteral("sTotal"), QStringLiteral("-"));
    courseElement.setAttribute(QStringLiteral("sAvg"),
                               usNumber(counted > 0 ? static_cast<double>(studentSum / counted) : 0.0, 0));
    courseElement.setAttribute(QStringLiteral("qTotal"), QString::number(questionSum));
    courseElement.setAttribute(QStringLiteral("qAvg"),
                               usNumber(counted > 0 ? static_cast<double>(questionSum / counted) : 0.0, 0));
    courseElement.setAttribute(QStringLiteral("ppTotal"), usNumber(possibleSum, 2));
    courseElement.setAttribute(QStringLiteral("ppAvg"), usNumber(counted > 0 ? possibleSum / counted : 0.0, 2));
    courseElement.setAttribute(QStringLiteral("sAvgTotal"), QStringLiteral("-"));
    courseElement.setAttribute(QStringLiteral("sAvgAvg"), usNumber(mean, 2));
    courseElement.setAttribute(QStringLiteral("sAvgAvgPercent"), usPercent(mean * 100.0));
    doc.appendChild(root);

    QByteArray bytes;
    {
        QTextStream out(&bytes);
        out.setCodec("UTF-8");
        doc.save(out, 4, QDomNode::EncodingFromTextStream);
    }
    // The declaration must come first, before the comments.
    if (!bytes.startsWith("<?xml"))
        bytes.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    return tallomir::writeFileAtomically(path, bytes) ? 0 : -1;
}
