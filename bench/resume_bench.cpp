// Resuming a long class session: the resume of a 2,000-question session file
// against one plain DOM parse of the same file; a file of 10,000 questions
// nested inside each other, resumed and read through the DOM.

#include "model/modeltesthelpers.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "sessionfiles/clssession.h"
#include "sessionfiles/resumefile.h"
#include "sessionfiles/resumesessionparser.h"
#include "sessionfiles/votesessionstackprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

const int kQuestions = 2000;
// Votes per question, so the file holds 60,000 votes in all.
const int kVotes = 30;
const int kRounds = 3;
const int kNested = 10000;
const double kNestedGoalMs = 1000;

QByteArray sessionFile()
{
    QByteArray xml = "<ssn MinPart_S=\"1\" spp=\"false\" suuid=\"\" perf=\"-1\" part=\"0\" minrep=\"1\">\n";
    for (int q = 1; q <= kQuestions; ++q) {
        xml += " <p qn=\"Q" + QByteArray::number(q) + "\" idx=\"" + QByteArray::number(q) +
               "\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" isDel=\"N\" strt=\"10:00:00\" stp=\"10:01:00\" "
               "quuid=\"\" cans=\"A\" anspt=\"1\">\n";
        for (int v = 0; v < kVotes; ++v) {
            // The same 30 ids, #10000000 to #1000001D, return in each question, so every remote
            // has 2,000 votes in the session.
            const QByteArray id = QByteArray::number(0x10000000 + v, 16).toUpper();
            // Runs through A to D: question 1 starts at B, since (1 + 0) % 4 is 1. With A as the
            // correct answer, about a quarter of the votes match it.
            const char answer = char('A' + (q + v) % 4);
            xml += "  <v id=\"#" + id + "\" lto=\"\" tscr=\"1\" ans=\"" + answer +
                   "\" scr=\"1.00\" fanst=\"1.5\" "
                   "att=\"1\" fans=\"" +
                   answer + "\" tm=\"1.5\"/>\n";
        }
        xml += " </p>\n";
    }
    xml += "</ssn>\n";
    return xml;
}

// Each question inside the one before, with one vote of its own.
QByteArray nestedSessionFile()
{
    QByteArray xml = "<ssn MinPart_S=\"1\" spp=\"false\" suuid=\"\" perf=\"-1\" part=\"0\" minrep=\"1\">\n";
    for (int q = 1; q <= kNested; ++q) {
        const QByteArray n = QByteArray::number(q);
        xml += "<p qn=\"Q" + n + "\" idx=\"" + n + "\" qType=\"MC\" cans=\"A\"><v id=\"#" +
               QByteArray::number(0x10000000 + q, 16).toUpper() + "\" ans=\"A\"/>\n";
    }
    for (int q = 1; q <= kNested; ++q)
        xml += "</p>";
    xml += "\n</ssn>\n";
    return xml;
}

// The kernel's high-water mark for this process, given in kilobytes on Linux. It does not fall
// when memory is freed, so differences between calls show just the growth beyond the earlier peak.
long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A short write counts as a failure too. The file is closed on return, so a reader that opens it
// afterwards finds it complete.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The session read through the DOM as the gradebook and resuming read a file
// the plain reader leaves to it; refused tells whether it was refused.
double domReadMs(const QString &course, const QString &name, bool &refused)
{
    QElapsedTimer clock;
    clock.start();
    // The constructor is inside the timed part, since the clock is already running. What
    // fromSession returns is dropped: the cost of the read is wanted here, and loadFailed gives
    // the outcome.
    clsSession session(0, course + QStringLiteral("/SessionData/") + name, course, name, nullptr);
    session.holdDocument(true);
    ResumeFile::fromSession(session);
    refused = session.loadFailed();
    return clock.nsecsElapsed() / 1e6;
}

// The resume of the newest session of the course, resumed or not.
double resumeAnyMs(const QString &course, int &reason)
{
    VoteEventsQt events;
    modeltest::TestCourseSettings courseSettings;
    courseSettings.coursePath = course;
    VoteSessionStack stack(&events, &courseSettings, nullptr);
    VoteSessionStackProcess process(&stack);
    ResumeSessionParser parser(nullptr, &process, &stack);
    QMap<QString, QString> loans;
    QElapsedTimer clock;
    clock.start();
    parser.checkForResumeFromXML(course, loans, reason);
    return clock.nsecsElapsed() / 1e6;
}

// The yardstick: opening the file and building the DOM. The time is read before the document is
// destroyed, so freeing the tree is not in it. Returns -1 if the file cannot be opened.
double plainParseMs(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QDomDocument document;
    document.setContent(&file);
    return clock.nsecsElapsed() / 1e6;
}

// Turns any outcome but Resumed into -1, so a quick refusal cannot pass for a quick resume.
double resumeMs(const QString &course)
{
    int reason = -1;
    const double ms = resumeAnyMs(course, reason);
    return reason == ResumeSessionParser::Resumed ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // As the program runs with its debug log off.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    QTemporaryDir work;
    const QString course = work.path() + QStringLiteral("/Classes/Physics");
    QDir().mkpath(course + QStringLiteral("/SessionData"));
    const QString path = course + QStringLiteral("/SessionData/L2603041005.xml");
    if (!writeFile(path, sessionFile()))
        return 1;

    // Both start far above any real time. A failed round gives -1, which std::min then keeps, so
    // one failure in any round is caught by the test after the loop.
    double parse = 1e12;
    double resume = 1e12;
    for (int round = 0; round < kRounds; ++round) {
        parse = std::min(parse, plainParseMs(path));
        resume = std::min(resume, resumeMs(course));
    }
    if (parse <= 0 || resume <= 0) {
        std::printf("resume: the session could not be resumed\n");
        return 1;
    }
    std::printf("resume of %d questions x %d votes: %.1f ms; plain DOM parse %.1f ms\n", kQuestions, kVotes, resume,
                parse);
    std::printf("ratio resume / parse: %.2f (goal: under 2)\n", resume / parse);

    // The nested file gets a course of its own, because the resume takes the newest session of the
    // course it is given.
    const QString nestedCourse = work.path() + QStringLiteral("/Classes/Nested");
    QDir().mkpath(nestedCourse + QStringLiteral("/SessionData"));
    const QString nestedName = QStringLiteral("L2603041006.xml");
    const QByteArray nested = nestedSessionFile();
    if (!writeFile(nestedCourse + QStringLiteral("/SessionData/") + nestedName, nested))
        return 1;
    // Read after the nested text has been built and written, so that memory is not charged to the
    // resume.
    const long peakBefore = peakResidentKb();
    int reason = -1;
    // A refusal is a valid result here, unlike in resumeMs: the time and the outcome are both
    // printed.
    const double nestedResume = resumeAnyMs(nestedCourse, reason);
    const long peakResume = peakResidentKb();
    bool refused = false;
    const double nestedDom = domReadMs(nestedCourse, nestedName, refused);
    const long peakDom = peakResidentKb();
    std::printf("resume of %d nested questions (%d KB): %.1f ms, %s; through the DOM %.1f ms, %s "
                "(goal: each under %.0f ms)\n",
                kNested, int(nested.size() / 1024), nestedResume,
                reason == ResumeSessionParser::Resumed ? "resumed" : "refused", nestedDom, refused ? "refused" : "read",
                kNestedGoalMs);
    // The peak only rises, so the DOM figure is the growth beyond the resume's peak. If the resume
    // reached 120 MB and the DOM read 110 MB, the second figure would be 0.0.
    std::printf("peak resident memory grew by %.1f MB in the resume, %.1f MB in the DOM read\n",
                (peakResume - peakBefore) / 1024.0, (peakDom - peakResume) / 1024.0);
    return 0;
}
