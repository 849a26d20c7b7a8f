// Resuming a long class session: the resume of a 2,000-question session file
// against one plain DOM parse of the same file.

#include "model/modeltesthelpers.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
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

namespace {

const int kQuestions = 2000;
const int kVotes = 30;
const int kRounds = 3;

QByteArray sessionFile()
{
    QByteArray xml = "<ssn MinPart_S=\"1\" spp=\"false\" suuid=\"\" perf=\"-1\" part=\"0\" minrep=\"1\">\n";
    for (int q = 1; q <= kQuestions; ++q) {
        xml += " <p qn=\"Q" + QByteArray::number(q) + "\" idx=\"" + QByteArray::number(q) +
               "\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" isDel=\"N\" strt=\"10:00:00\" stp=\"10:01:00\" "
               "quuid=\"\" cans=\"A\" anspt=\"1\">\n";
        for (int v = 0; v < kVotes; ++v) {
            const QByteArray id = QByteArray::number(0x10000000 + v, 16).toUpper();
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

double resumeMs(const QString &course)
{
    VoteEventsQt events;
    modeltest::TestCourseSettings courseSettings;
    courseSettings.coursePath = course;
    VoteSessionStack stack(&events, &courseSettings, nullptr);
    VoteSessionStackProcess process(&stack);
    ResumeSessionParser parser(nullptr, &process, &stack);
    QMap<QString, QString> loans;
    int reason = -1;
    QElapsedTimer clock;
    clock.start();
    const bool resumed = parser.checkForResumeFromXML(course, loans, reason);
    const double ms = clock.nsecsElapsed() / 1e6;
    return resumed ? ms : -1;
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
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(sessionFile()) < 0)
        return 1;
    file.close();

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
    return 0;
}
