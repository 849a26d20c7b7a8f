// The session summary of a session of 300 students through the spreadsheet
// builder and the embedded templates, at 50 and at 100 questions.
//
// Prints the ratio of one 100-question run to one 50-question run (cost
// linear in questions x students gives about 2), how often one run parsed
// the data document and each stylesheet, and the same ratio for the HTML
// form.

#include "sessionfiles/reports/myexcelreport.h"
#include "sessionfiles/reports/myhtmlreport.h"
#include "sessionfiles/reports/myxslt.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>

namespace {

const int kStudents = 300;
// The time kept is the best of these rounds, while the parse counts come from the first.
const int kRounds = 3;

// Builds the whole document in memory. Its bulk is one q element per student and question, 15,000
// at 50 questions and 30,000 at 100, so doubling the questions about doubles the data. The ratio
// printed by main rests on that.
QByteArray dataDocument(int questions)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("ROOT"));
    xml.writeStartElement(QStringLiteral("SESSION"));
    for (const char *name : {"cCount", "sCount"})
        xml.writeAttribute(QLatin1String(name), QString::number(kStudents));
    xml.writeAttribute(QStringLiteral("qcnt"), QString::number(questions));
    xml.writeAttribute(QStringLiteral("qdcnt"), QStringLiteral("0"));
    // Four points a question, in line with the possiblePoints of 4.00 below: 50 questions give
    // 200.
    xml.writeAttribute(QStringLiteral("perf"), QString::number(4 * questions));
    xml.writeAttribute(QStringLiteral("part"), QStringLiteral("1.00"));
    xml.writeStartElement(QStringLiteral("TITLE"));
    xml.writeAttribute(QStringLiteral("NAME"), QStringLiteral("L1703011000"));
    xml.writeTextElement(QStringLiteral("SESSION"), QStringLiteral("Bench"));
    xml.writeTextElement(QStringLiteral("sdate"), QStringLiteral("Generated: 02/03/2016 21:05:00"));
    xml.writeStartElement(QStringLiteral("Hdr"));
    // Each row pairs a column heading with the student attribute that fills it. The names after
    // the @ are those written on the student elements further down, so a rename has to be made in
    // both places.
    static const char *const columns[][2] = {
        {"Name", "@name"}, {"Student ID", "@StudentId"}, {"Clicker ID", "@RemoteId"}};
    for (const auto &col : columns) {
        xml.writeStartElement(QStringLiteral("col"));
        xml.writeAttribute(QStringLiteral("n"), QLatin1String(col[0]));
        xml.writeAttribute(QStringLiteral("attrib"), QLatin1String(col[1]));
        xml.writeEndElement();
    }
    // writeEndElement closes the innermost open element and takes no name, so the calls must
    // mirror the order of the starts.
    xml.writeEndElement(); // Hdr
    xml.writeEndElement(); // TITLE
    xml.writeStartElement(QStringLiteral("QUESTIONS"));
    for (int q = 1; q <= questions; ++q) {
        xml.writeStartElement(QStringLiteral("question"));
        // The same q1, q2 and so on are written again as ids inside each student's qr, which ties
        // an answer to its question.
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("q%1").arg(q));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Question %1").arg(q));
        xml.writeAttribute(QStringLiteral("CorrectAnswer"), QStringLiteral("A"));
        for (const char *name : {"possiblePoints", "pp", "AveragePoints"})
            xml.writeAttribute(QLatin1String(name), QStringLiteral("4.00"));
        xml.writeAttribute(QStringLiteral("tresp"), QString::number(kStudents));
        xml.writeAttribute(QStringLiteral("file"), QString());
        xml.writeAttribute(QStringLiteral("cFile"), QString());
        xml.writeEndElement();
    }
    xml.writeEndElement(); // QUESTIONS
    xml.writeStartElement(QStringLiteral("STUDENTS"));
    for (int s = 0; s < kStudents; ++s) {
        xml.writeStartElement(QStringLiteral("student"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Last%1, First").arg(s));
        xml.writeAttribute(QStringLiteral("StudentId"), QStringLiteral("s%1").arg(s));
        // The number is padded with zeros to eight hex digits: student 0 gets #00000001 and
        // student 299 gets #0000012c.
        xml.writeAttribute(QStringLiteral("RemoteId"), QStringLiteral("#%1").arg(s + 1, 8, 16, QLatin1Char('0')));
        xml.writeAttribute(QStringLiteral("Partic"), QStringLiteral("1.00"));
        xml.writeStartElement(QStringLiteral("qr"));
        for (int q = 1; q <= questions; ++q) {
            // Two answers in three are right: student 0 is right on questions 1 and 2 and wrong on
            // 3. Score, Response and icr all follow this one flag, so they agree with each other.
            const bool right = (s + q) % 3 != 0;
            xml.writeStartElement(QStringLiteral("q"));
            xml.writeAttribute(QStringLiteral("id"), QStringLiteral("q%1").arg(q));
            xml.writeAttribute(QStringLiteral("score"), right ? QStringLiteral("4.00") : QStringLiteral("0.00"));
            xml.writeAttribute(QStringLiteral("Response"), right ? QStringLiteral("A") : QStringLiteral("B"));
            xml.writeAttribute(QStringLiteral("icr"), right ? QStringLiteral("1") : QStringLiteral("0"));
            xml.writeEndElement();
        }
        xml.writeEndElement(); // qr
        xml.writeEndElement(); // student
    }
    // Also closes the elements still open here: STUDENTS, SESSION and ROOT.
    xml.writeEndDocument();
    return bytes;
}

struct Run
{
    // A failed measurement returns a default Run, so 0 stands for failure, and main tests for it.
    qint64 bestMs = 0;
    QHash<QString, int> opened; // parses of the first run
};

// Writes the data file once, then builds the same report kRounds times from it. The file name is
// the same for each call, so the 100-question document replaces the 50-question one; a new size
// must not be written before the runs on the old one are over.
Run measure(MyReport &builder, const QString &kind, const QString &folder, int questions, const QString &extension)
{
    const QString data = folder + QStringLiteral("/Session_Report_bench.xml");
    QFile file(data);
    if (!file.open(QIODevice::WriteOnly) || file.write(dataDocument(questions)) < 0)
        return {};
    // The builder opens the file by its path, so the buffered bytes must be on disk before the
    // first run.
    file.close();
    Run run;
    // Here -1 means that no round has finished yet, so that the first time is taken as it is.
    run.bestMs = -1;
    for (int round = 0; round < kRounds; ++round) {
        // The result is dropped on purpose: parses counted before this point must not be added to
        // those of the run that follows.
        tallomir::takeXsltParseCounts();
        QElapsedTimer clock;
        clock.start();
        const int rc = builder.createReport(kind, folder, data, QStringLiteral("bench") + extension,
                                            QStringLiteral("bench"), nullptr);
        // Read before the result is checked and the counts are fetched, so neither is timed. The
        // clock counts whole milliseconds: a run shorter than one would give 0, which main takes
        // for a failure.
        const qint64 ms = clock.elapsed();
        if (rc != 0) {
            std::fprintf(stderr, "%s failed: %d %s\n", qPrintable(kind), rc, qPrintable(MyReport::lastErrorText));
            return {};
        }
        run.bestMs = run.bestMs < 0 ? ms : std::min(run.bestMs, ms);
        // The first run parses everything; later ones find it parsed.
        const QHash<QString, int> parses = tallomir::takeXsltParseCounts();
        if (round == 0)
            run.opened = parses;
    }
    return run;
}

// Reports the data document apart from the stylesheets and shows the worst stylesheet, so a single
// repeated parse is visible. With counts of 1, 1 and 3 for three stylesheets it prints 3. A name
// that was not counted at all prints 0.
void printCounts(const char *label, const Run &run)
{
    QStringList names = run.opened.keys();
    // A QHash gives its keys in no fixed order; sorting makes the output of two runs comparable.
    std::sort(names.begin(), names.end());
    // Must match the file name used in measure, or the data document would be counted among the
    // stylesheets.
    const QString data = QStringLiteral("Session_Report_bench.xml");
    int worst = 0;
    for (const QString &name : names) {
        if (name != data)
            worst = std::max(worst, run.opened.value(name));
    }
    std::printf("%s parses per run: data document %d, most-parsed stylesheet %d (goal 1)\n", label,
                run.opened.value(data), worst);
    for (const QString &name : names)
        std::printf("    %-48s %d\n", qPrintable(name), run.opened.value(name));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QTemporaryDir work;
    MyReport::setWorkingFolder(work.path());
    QDir(work.path()).mkpath(QStringLiteral("Resources"));

    MyExcelReport excel;
    MyHtmlReport html;
    // The 50-question runs come first and share one builder with the 100-question runs, so both
    // sizes pass through the same object.
    const Run excel50 = measure(excel, QStringLiteral("sessionSummary.xlsx"), work.path(), 50, QStringLiteral(".xlsx"));
    const Run excel100 =
        measure(excel, QStringLiteral("sessionSummary.xlsx"), work.path(), 100, QStringLiteral(".xlsx"));
    const Run html50 = measure(html, QStringLiteral("sessionSummary.htm"), work.path(), 50, QStringLiteral(".htm"));
    const Run html100 = measure(html, QStringLiteral("sessionSummary.htm"), work.path(), 100, QStringLiteral(".htm"));
    // Also protects the divisions below from a zero time.
    if (excel50.bestMs <= 0 || excel100.bestMs <= 0 || html50.bestMs <= 0 || html100.bestMs <= 0)
        return 1;
    std::printf("spreadsheet session summary, %d students: 50 questions %lld ms, 100 questions %lld ms\n", kStudents,
                static_cast<long long>(excel50.bestMs), static_cast<long long>(excel100.bestMs));
    // For example, 400 ms and 840 ms give 2.10, which meets the goal. A cost that grew with the
    // square of the questions would come out near 4.
    std::printf("ratio 100/50 questions: %.2f (goal at most 2.3)\n", double(excel100.bestMs) / double(excel50.bestMs));
    printCounts("spreadsheet, 100 questions,", excel100);
    std::printf("HTML session summary: 50 questions %lld ms, 100 questions %lld ms, ratio %.2f (goal at most 2.3)\n",
                static_cast<long long>(html50.bestMs), static_cast<long long>(html100.bestMs),
                double(html100.bestMs) / double(html50.bestMs));
    printCounts("HTML, 100 questions,", html100);
    return 0;
}
