// Opening cost of a course in the gradebook: load and score every session
// file of a semester, against one plain DOM parse of the same files.
//
// The course files are made here by a small generator that follows the
// stored session layout (naming comments, root attributes, questions with
// their answer statistics, one vote per student and question).
//
// Each measurement runs in a fresh child process, so that no variant pays
// for the heap that an earlier one left behind.

#include "core/textfiles.h"
#include "sessionfiles/clssession.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// With the students and questions below this makes 400,000 votes in the course.
const int kSessions = 40;
const int kStudents = 500;
const int kQuestions = 20;
const int kRounds = 3;

// makeSession writes each entry as an XML comment ahead of the root element. XML allows no double
// hyphen inside a comment and no hyphen at its end, so a new entry must have neither or the files
// will not parse.
const char *const kComments[] = {
    "**************** Naming Convention **********",
    "qn : Question Name",
    "quuid : Question Universally Unique Identifier",
    "resp : Response prefix",
    "strt : Start Time",
    "stp : Stop Time",
    "isspp : is self paced polling",
    "isap : is Anonymous polling",
    "qType : Question Type",
    "sig : Significiant Characters",
    "idx : Question Index (SrNo)",
    "cans : Correct answer",
    "ssn : Session tag",
    "v : Voting",
    "ans : Final Response recorded",
    "fans : first response",
    "id : Clicker ID",
    "scr : Score",
    "fanst : Final answer time",
    "att : Number of attempts",
    "tm : Time",
    "lto : Loaned clicker to",
    "p : Polling tag name",
    "part : Participation Points",
    "perf : performance points",
    "minrep : Minimum reply",
    "ssnn : Session Name",
    "anspt : Correct answer points",
    "tscr : total score across polling questions for the student",
    "isDel : flag to indicate whether the quesiton is deleted",
    "MinPart_S : store the Participation Requirement setting as it was selected in Tallomir -> Scoring tab",
    "spp : store information whether the session was an SPP session",
    "akfile : store information about the answer key file used to run this SPP session",
    "extra : store extra information required for future internal or external use",
    "anypt : this tag will be used to store response any choice points",
    "File naming convention : for example if the file name is 'L1309231102.xml'",
    "L - Indication that this is a session log file the deleted session files will prefix with x",
    "13 - Year",
    "09 - Month",
    "23 - Day",
    "11 - Hour",
    "02 - Minute",
    "******************************************",
};

// Three id bytes followed by their exclusive or. Student 1 is 0x100000 + 7919 = 0x101EEF, and 10 ^
// 1E ^ EF is E1, so the id is #101EEFE1. All 500 students stay below 0x1000000, so the three bytes
// hold the number whole and the ids are distinct.
QString remoteId(int student)
{
    const quint32 b = 0x100000u + quint32(student) * 7919u;
    const int b0 = (b >> 16) & 0xFF, b1 = (b >> 8) & 0xFF, b2 = b & 0xFF;
    return QStringLiteral("#%1%2%3%4")
        .arg(b0, 2, 16, QLatin1Char('0'))
        .arg(b1, 2, 16, QLatin1Char('0'))
        .arg(b2, 2, 16, QLatin1Char('0'))
        .arg(b0 ^ b1 ^ b2, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Draws the answers first, then writes the question with statistics counted from them, so the
// totals agree with the votes that follow. The generator is the caller's and moves on with each
// call, so the sessions get different answers.
QByteArray makeSession(QRandomGenerator &random)
{
    QString out;
    QTextStream s(&out);
    for (const char *c : kComments)
        s << "<!--" << c << "-->\n";
    s << QStringLiteral("<ssn MinPart_S=\"at least 75% of the questions\" spp=\"false\" akfile=\"\" extra=\"\" "
                        "ssnn=\"\" cdts=\"\" suuid=\"%1\" perf=\"15\" part=\"2\" minrep=\"15\">\n")
             .arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QStringList letters{"A", "B", "C", "D", "E"};
    for (int q = 1; q <= kQuestions; ++q) {
        // Questions 3, 10 and 17 are numeric, 5, 12 and 19 take text, and the other 14 are
        // multiple choice.
        const QString type = q % 7 == 3   ? QStringLiteral("NU")
                             : q % 7 == 5 ? QStringLiteral("AN")
                                          : QStringLiteral("MC");
        QVector<QString> answers(kStudents);
        for (int st = 0; st < kStudents; ++st) {
            // About one student in twenty skips a question, some 25 of the 500. The entry stays an
            // empty string, which the code below reads as no answer.
            if (random.bounded(20) == 0)
                continue; // no answer
            if (type == QLatin1String("MC"))
                answers[st] = letters.at(random.bounded(5));
            else if (type == QLatin1String("NU"))
                answers[st] = QString::number(3.0 + random.bounded(5) * 0.07, 'f', 2);
            else
                answers[st] = QStringList{"Paris", "paris", "Lyon", "Nice", "Lille"}.at(random.bounded(5));
        }
        // Each type's correct answer is among those drawn: the numeric ones are 3.00, 3.07, 3.14,
        // 3.21 and 3.28, and both Paris and paris match PARIS because points ignores case.
        const QString correct = type == QLatin1String("MC")   ? QStringLiteral("B")
                                : type == QLatin1String("NU") ? QStringLiteral("3.14")
                                                              : QStringLiteral("PARIS");
        // arg fills every place that bears the number, so %1 and %3 serve twice: question 1 runs
        // from 10:11:05 to 10:11:55. The minutes are q + 10, which stays below 60 for up to 49
        // questions.
        s << QStringLiteral(" <p qn=\"Question %1\" idx=\"%1\" qType=\"%2\" sig=\"16\" isspp=\"N\" isap=\"N\" "
                            "isDel=\"N\" strt=\"10:%3:05\" stp=\"10:%3:55\" quuid=\"%4\" cans=\"%5\" anspt=\"1\" "
                            "anypt=\"0.5\"")
                 .arg(q)
                 .arg(type)
                 .arg(q + 10)
                 .arg(QUuid::createUuid().toString(QUuid::WithoutBraces), correct);
        // Keyed by the lower-case answer, so Paris and paris count as one; shown keeps the last
        // spelling met for that key. A QMap is walked in key order, so the statistics come out
        // sorted.
        QMap<QString, int> counts;
        QMap<QString, QString> shown;
        for (const QString &a : answers) {
            if (!a.isEmpty()) {
                counts[a.toLower()] += 1;
                shown[a.toLower()] = a;
            }
        }
        // The right answer earns 1.50 and any other 0.50, which fits the anspt of 1 and anypt of
        // 0.5 in the question's attributes.
        auto points = [&correct](const QString &key) {
            return key.compare(correct, Qt::CaseInsensitive) == 0 ? QStringLiteral("1.50") : QStringLiteral("0.50");
        };
        // The start tag of the question is still open at this point. Multiple choice adds its
        // statistics as attributes, such as resp_b="97||1.50", with a count of 0 for a letter
        // nobody chose, and then closes the tag. The other types close it at once and write child
        // elements, for the answers that were given.
        if (type == QLatin1String("MC")) {
            for (const QString &l : letters) {
                const QString key = l.toLower();
                s << " resp_" << key << "=\"" << counts.value(key) << "||" << points(key) << "\"";
            }
            s << ">\n";
        } else {
            s << ">\n  <cansLs>\n   <cansR cans=\"" << correct << "\"/>\n  </cansLs>\n  <respLs>\n";
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                s << "   <respR respLS=\"" << it.key() << "\" respCP=\"" << it.value() << "||" << points(it.key())
                  << "\" respS=\"" << shown.value(it.key()) << "\"/>\n";
            s << "  </respLs>\n";
        }
        // Each student gets a v element even without an answer, with empty ans and fans and a
        // score of 0.00. Students 7, 57 and so on up to 457, ten in all, carry a loan name, so
        // that getLoanedClickers has something to find.
        for (int st = 0; st < kStudents; ++st) {
            const QString &a = answers.at(st);
            s << "  <v id=\"" << remoteId(st) << "\" lto=\"" << (st % 50 == 7 ? "Student Seven" : "")
              << "\" tscr=\"12.5\" ans=\"" << a << "\" scr=\"" << (a.isEmpty() ? "0.00" : "1.50")
              << "\" fanst=\"12.25\" att=\"1\" fans=\"" << a << "\" tm=\"10.75\"/>\n";
        }
        s << " </p>\n";
    }
    s << "</ssn>\n";
    // The stream buffers its output, so it must be flushed before out is read.
    s.flush();
    return out.toUtf8();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// One measured pass over the course in this process; prints milliseconds.
int measure(const QString &mode, const QString &course)
{
    const QString data = course + QStringLiteral("/SessionData");
    // Sorted by name and listed before the timer starts, so each mode visits the same files in the
    // same order.
    const QStringList names = QDir(data).entryList({QStringLiteral("L*.xml")}, QDir::Files, QDir::Name);
    QElapsedTimer timer;
    timer.start();
    // Adds up what the scoring calls return, so that their results are used. It stays 0 in the DOM
    // modes, and runChild does not read it.
    double checksum = 0;
    for (int i = 0; i < names.size(); ++i) {
        QFile file(data + QLatin1Char('/') + names.at(i));
        if (mode == QLatin1String("load")) {
            // What the course's session list does for each session file.
            clsSession session(i + 1, file.fileName(), course, names.at(i));
            double perfPercent = 0, partPercent = 0, perf = 0, part = 0;
            checksum += session.getParticipationPoints();
            checksum += session.getAveragePercentages(perfPercent, partPercent);
            checksum += session.getPerformancePointsPossible();
            checksum += session.getLoanedClickers().size();
            checksum += session.getAveragePoints(perf, part);
            // Tested after the getters, so a second parse caused by one of them would be noticed.
            // The ratio main prints is meant for a single parse per file.
            if (session.loadFailed() || session.parseCount() != 1)
                return 1;
            continue;
        }
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        QDomDocument document;
        bool ok;
        // file lets the parser read from the device, bytes hands it the whole content, and text
        // decodes that content first. Any other mode name ends up in the last branch.
        if (mode == QLatin1String("file"))
            ok = document.setContent(&file);
        else if (mode == QLatin1String("bytes"))
            ok = document.setContent(file.readAll());
        else
            ok = document.setContent(tallomir::decodeText(file.readAll()));
        // The naming comments stand before the root element, so its child nodes are the questions
        // alone. A wrong count ends the child with 1, so a partial parse is not timed as a full
        // one.
        if (!ok || document.documentElement().childNodes().count() != kQuestions)
            return 1;
    }
    // The time must come first and be followed by a space, because runChild cuts the line there.
    std::printf("%.3f %.3f\n", timer.nsecsElapsed() / 1e6, checksum);
    return 0;
}

// Starts this same program with --measure and waits up to ten minutes. Returns the first figure of
// its output, or -1 if the child did not finish or gave a nonzero exit code; main then stops the
// bench.
double runChild(const QString &mode, const QString &course)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), mode, course});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "measurement %s failed\n", qPrintable(mode));
        return -1;
    }
    return QString::fromLatin1(child.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The four arguments are the program, --measure, the mode and the course. This has to come
    // before the course is made, or each child would build a course and start children of its own.
    if (args.size() == 4 && args.at(1) == QLatin1String("--measure"))
        return measure(args.at(2), args.at(3));

    QTemporaryDir work;
    const QString course = work.path() + QStringLiteral("/Classes/Semester");
    const QString data = course + QStringLiteral("/SessionData");
    QDir().mkpath(data);
    QDir().mkpath(course + QStringLiteral("/Images"));

    // A fixed seed gives the same answers on each run. The UUIDs do not come from it, but they
    // have a fixed length, so the file sizes do not change.
    QRandomGenerator random(20130923);
    qint64 bytes = 0;
    for (int i = 0; i < kSessions; ++i) {
        // Month, day and time are built from i: 0 gives L1309011000.xml and 28 gives
        // L1310011028.xml. The names are distinct, and sorting them by name keeps the order in
        // which they were made.
        const QString name = QStringLiteral("L13%1%2%3.xml")
                                 .arg(9 + i / 28, 2, 10, QLatin1Char('0'))
                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                 .arg(1000 + i);
        QFile file(data + QLatin1Char('/') + name);
        const QByteArray text = makeSession(random);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        bytes += text.size();
    }
    std::printf("course: %d sessions x %d students x %d questions, %.1f MB\n", kSessions, kStudents, kQuestions,
                bytes / 1048576.0);

    const QStringList modes{QStringLiteral("file"), QStringLiteral("bytes"), QStringLiteral("text"),
                            QStringLiteral("load")};
    QMap<QString, std::vector<double>> times;
    for (int round = 0; round < kRounds; ++round) {
        // Each round runs all four modes in turn, so a slow spell of the machine does not fall on
        // one mode alone.
        for (const QString &mode : modes) {
            const double ms = runChild(mode, course);
            if (ms < 0)
                return 1;
            times[mode].push_back(ms);
        }
    }
    const double device = median(times.value(QStringLiteral("file")));
    const double fromBytes = median(times.value(QStringLiteral("bytes")));
    const double fromText = median(times.value(QStringLiteral("text")));
    const double load = median(times.value(QStringLiteral("load")));
    // The fastest of the three parse medians is the yardstick, which makes the goal the hardest to
    // reach. With parses of 900, 950 and 1,000 ms and a load of 1,500 ms the ratio is 1.67.
    const double parse = std::min({device, fromBytes, fromText});
    std::printf("DOM parse, setContent(file):          %8.1f ms (median of %d)\n", device, kRounds);
    std::printf("DOM parse, setContent(bytes):         %8.1f ms (median of %d)\n", fromBytes, kRounds);
    std::printf("DOM parse, setContent(decoded text):  %8.1f ms (median of %d)\n", fromText, kRounds);
    std::printf("load and score (clsSession, 1 parse): %8.1f ms (median of %d)\n", load, kRounds);
    std::printf("ratio load+score / fastest parse: %.2f (goal: under 2)\n", load / parse);
    return 0;
}
