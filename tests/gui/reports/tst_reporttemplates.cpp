/*
 * Takes small courses from files on disk through summary XML documents to workbooks and HTML
 * pages, then reads those back and compares cells, links and texts with expected values. Course
 * carries that chain, and its calls go in order: construct, load(), write a document, then excel()
 * or html() on that document's base name. A failed step returns a non-zero code, false or an empty
 * list. Expected values follow from the votes, names and scores built in sessionFile() and the
 * Course constructor, so a change there shifts them in several tests. Courses also share static
 * MyReport settings, so the last one constructed decides them.
 */
#include "../../sessionfiles/reports/reportfixture.h"
#include "../gradebook/gradebookfixture.h"
#include "gui/reports/gradebookreportcourse.h"
#include "gui/reports/templatechecks.h"
#include "sessionfiles/reports/dloverallsummary.h"
#include "sessionfiles/reports/dlsessionsummary.h"
#include "sessionfiles/reports/dlstudentsummary.h"
#include "sessionfiles/reports/myexcelreport.h"
#include "sessionfiles/reports/myhtmlreport.h"
#include "sessionfiles/reports/myxslt.h"
#include "sessionfiles/reports/myzip.h"

#include <QDomDocument>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace tallomir::test;
using reporttest::StepProgress;
using templatecheck::Workbook;

namespace {

// Handed to the session, student and overall generators through setClock(), so that the documents
// do not take the time of the run.
const QDateTime kNow(QDate(2016, 2, 3), QTime(21, 5, 0));
// Each column is an @ name followed by a comma and a space, the last one included.
// studentAndOverallWorkbooks counts the @ signs to work out where the columns after the
// identifiers start.
const QString kAllColumns = QStringLiteral("@name, @StudentId, @RemoteId, ");
// The quotes and angle brackets must be escaped on the way into XML and HTML and come back
// unchanged; an unescaped "<1>" would not parse as XML, since an element name cannot start with a
// digit.
const QString kCourseTitle = QStringLiteral("Bio \"A\" <1>");
const QString kMarkup = QStringLiteral("<b>Bold</b> & \"quoted\"");
// The first 31 characters end exactly after "longer", the greatest length a sheet name may have.
// The colon, slash and question mark come later, so the expected sheet name has none of them.
const QString kLong = QStringLiteral("A question whose name is longer than thirty-one: yes/no?");
// The first question's name as a sheet name: "/" is not allowed there.
const QString kMarkupSheet = QStringLiteral("<b>Bold<_b> & \"quoted\"");

// Stores warnings in a list in place of the base class's handling, so a test can run every kind of
// report and then assert that none was raised.
class QuietCourse : public GradebookReportCourse
{
public:
    using GradebookReportCourse::GradebookReportCourse;
    void showReportWarning(const QString &text) override { warnings.append(text); }
    QStringList warnings;
};

QString attributeText(const QString &text)
{
    // Escapes ampersands, angle brackets and double quotes. That is enough because sessionFile()
    // writes its attributes in double quotes; an apostrophe may stay as it is there.
    return text.toHtmlEscaped();
}

// Question k's name: markup and quotes, a long name with forbidden sheet-name
// characters, then the first name again; "Question k" after that.
QString questionName(int k)
{
    // Questions 1 and 3 share a name, so a course needs at least three questions before the
    // numbering of repeated sheet names comes into play. From question 4 on each name is distinct.
    switch (k) {
    case 1:
    case 3:
        return kMarkup;
    case 2:
        return kLong;
    default:
        return QStringLiteral("Question %1").arg(k);
    }
}

// A stored session: s1 (#0000000A) answers A everywhere; s2 (#0000000C)
// answers B to the first question, gives a blank vote on the second and no
// vote after that. Question 2 has no correct answer.
QByteArray sessionFile(int questions, bool secondVotes)
{
    // With 0 questions the loop below adds nothing, and the result is a session element that holds
    // no question at all.
    QString text = QStringLiteral("<ssn MinPart_S=\"at least one question\" spp=\"false\" akfile=\"\" extra=\"\" "
                                  "ssnn=\"\" cdts=\"\" suuid=\"\" perf=\"0\" part=\"1\" minrep=\"1\">\n");
    for (int k = 1; k <= questions; ++k) {
        // The arg() calls are chained, so a question name containing a percent sign and a digit
        // would be filled in by the later calls. None of the names from questionName() has one.
        text += QStringLiteral(" <p qn=\"%1\" idx=\"%2\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" isDel=\"N\" "
                               "strt=\"10:00:00\" stp=\"10:01:00\" quuid=\"\" cans=\"%3\" anspt=\"4\" anypt=\"0\" "
                               "resp_a=\"0||4.00\" resp_b=\"0||0.00\">\n")
                    .arg(attributeText(questionName(k)))
                    .arg(k)
                    .arg(k == 2 ? QString() : QStringLiteral("A"));
        // The Course constructor calls voteXml() with the same three values to find and remove
        // this vote again, so the two calls have to stay identical.
        text += sessionfixture::voteXml({QStringLiteral("#0000000A"), QStringLiteral("A"), QString()});
        // Only the second student's votes depend on secondVotes. When it is false that student has
        // no vote in the whole session, which the reports show as "Ab" for absent.
        if (secondVotes && k == 1)
            text += sessionfixture::voteXml({QStringLiteral("#0000000C"), QStringLiteral("B"), QString()});
        if (secondVotes && k == 2)
            text += sessionfixture::voteXml({QStringLiteral("#0000000C"), QString(), QString()});
        text += QStringLiteral(" </p>\n");
    }
    text += QStringLiteral("</ssn>\n");
    return text.toUtf8();
}

// A course of two sessions: the older one with `questions` questions, the
// newer one with one question where s2 is absent; with students, a roster of
// two with their remotes registered.
struct Course
{
    // A negative number of questions writes no session files at all, while 0 writes sessions
    // without questions. Without students the roster is empty and no remotes are registered. With
    // images, pictures are added for the older session only.
    Course(int questions, bool students, bool images = false)
    {
        if (questions >= 0) {
            f.write(QStringLiteral("SessionData/L1703011000.xml"), students ? sessionFile(questions, true) : "<ssn/>");
            f.write(QStringLiteral("SessionData/L1703081000.xml"),
                    students ? sessionFile(1, false) : QByteArray("<ssn/>"));
            // A course without students still needs its questions, so the older file written above
            // is replaced by one with the votes taken out. Every question then stands in the
            // session with nobody having answered it.
            if (!students && questions > 0) {
                QByteArray empty = sessionFile(questions, false);
                empty.replace(
                    sessionfixture::voteXml({QStringLiteral("#0000000A"), QStringLiteral("A"), QString()}).toUtf8(),
                    "");
                f.write(QStringLiteral("SessionData/L1703011000.xml"), empty);
            }
        }
        if (students) {
            // The apostrophe and the markup in the first name test escaping. The file lists O'Neil
            // before Lee, but the expected reports put Lee first: in the session workbook row 26
            // is Lee's and row 27 O'Neil's.
            f.write(QStringLiteral("roster.txt"), "O'Neil, <i>Ann</i>, s1\r\nLee, Bo, s2\r\n");
            f.write(QStringLiteral("SessionData/RemoteID.csv"), "\"#0000000A\",\"s1\"\r\n\"#0000000C\",\"s2\"\r\n");
        } else {
            f.write(QStringLiteral("roster.txt"), "");
        }
        if (images) {
            QImage picture(16, 12, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            // File names join the older session's name with Q or C and the question number. For 3
            // questions this gives Q1, Q2, Q3, C1 and C3, five pictures, which is the 2 *
            // questions - 1 that everyKindFromFixtureCourses expects.
            for (int k = 1; k <= questions; ++k) {
                picture.save(f.course + QStringLiteral("/Images/L1703011000_Q%1.jpg").arg(k), "JPG");
                if (k != 2) // question 2 has no chart
                    picture.save(f.course + QStringLiteral("/Images/L1703011000_C%1.jpg").arg(k), "JPG");
            }
        }
        out = f.work.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        // reportParameters is static, so this entry holds for every Course alive, and a second one
        // redirects ImagesPath for the first as well. Finish the reports of one course before
        // constructing the next if they need their pictures.
        MyReport::reportParameters.insert(QStringLiteral("ImagesPath"), f.course + QStringLiteral("/Images"));
    }
    // Has to succeed before any document is written, because the three writers pass course.get()
    // on and it is null until here. When the table data cannot be loaded, course stays null and
    // the result is false.
    bool load()
    {
        window = f.makeWindow();
        if (!window->loadTableData())
            return false;
        course = std::make_unique<QuietCourse>(window, f.settings.get());
        return true;
    }
    // The session documents' base names, older session first.
    QStringList writeSessionDocuments(const QString &columns)
    {
        DLSessionSummary sessions(course.get());
        sessions.setClock([] { return kNow; });
        QStringList names;
        // Index 1 is the older session and 0 the newer one, so the order {1, 0} puts the older
        // session's document first in the result. A failure returns an empty list, and value(0) on
        // that gives the callers an empty base name.
        if (sessions.generateSessionSummaryXMLsForCourse(&names, out + QLatin1Char('/'), kCourseTitle, {1, 0}, columns,
                                                         &progress, 0) != 0)
            return {};
        QStringList bases;
        // Each entry may carry more fields after a vertical bar; the part before the first bar is
        // the base name that excel(), html() and path() build on.
        for (const QString &name : names)
            bases << name.section(QLatin1Char('|'), 0, 0);
        return bases;
    }
    bool writeStudentDocument(const QString &columns)
    {
        DLStudentSummary students(f.settings.get(), f.variables.get(), course.get());
        students.setClock([] { return kNow; });
        QStringList names;
        return students.generateStudentSummaryReport(&names, out + QLatin1Char('/'), kCourseTitle, columns, &progress,
                                                     0) == 0;
    }
    // Every call writes to the same file name, so a report from one list of entries must be made
    // before the document is written again with another list.
    bool writeOverallDocument(const QList<SessionReportEntry> &entries)
    {
        DLOverallSummary overall(f.settings.get(), f.variables.get(), course.get());
        overall.setClock([] { return kNow; });
        overall.setSessionReports(entries);
        return overall.generateXMLForCourse(out + QStringLiteral("/Overall_Summary_Report.xml"), kCourseTitle,
                                            &progress) == 0;
    }
    // Reads the document named base plus ".xml" in the output folder, so the matching write call
    // must come first. Returns 0 on success; on failure the tests print MyReport::lastErrorText.
    int excel(const QString &kind, const QString &base, const QString &output)
    {
        return excelReport.createReport(kind, out, out + QLatin1Char('/') + base + QStringLiteral(".xml"), output, base,
                                        &progress);
    }
    // Works like excel(), but the accompanying pages go to a folder named after base, not after
    // output: sessionPages writes "e.htm" and finds its style sheet under the base name with
    // "_files" added.
    int html(const QString &kind, const QString &base, const QString &output)
    {
        return htmlReport.createReport(kind, out, out + QLatin1Char('/') + base + QStringLiteral(".xml"), output, base,
                                       &progress);
    }
    QString path(const QString &name) const { return out + QLatin1Char('/') + name; }

    // Members are destroyed in reverse order, so f goes last, after course, which was constructed
    // with a raw pointer to f's settings and with the window that f made. Moving f down would turn
    // that order round.
    GradebookFixture f;
    GradebookWindow *window = nullptr;
    std::unique_ptr<QuietCourse> course;
    QString out;
    StepProgress progress;
    MyExcelReport excelReport;
    MyHtmlReport htmlReport;
};

QDomDocument documentAt(const QString &path)
{
    // A file that cannot be opened leaves the document null. Element lists taken from it are
    // empty, so the failure surfaces as a wrong count in the calling test.
    QDomDocument doc;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        doc.setContent(&file);
    return doc;
}

QStringList attributeValues(const QDomDocument &doc, const QString &tag, const QString &attribute)
{
    // Values come in document order with XML escapes already resolved, so they can be compared
    // directly with the text of a cell or page. An element without the attribute adds an empty
    // string, which keeps the list as long as the number of elements.
    QStringList values;
    const QDomNodeList nodes = doc.elementsByTagName(tag);
    for (int i = 0; i < nodes.size(); ++i)
        values << nodes.at(i).toElement().attribute(attribute);
    return values;
}

// Sheet names a spreadsheet program accepts: 31 characters at most, none of
// : \ / ? * [ ], unique without regard to case.
QString sheetNameFault(const QStringList &names)
{
    static const QRegularExpression forbidden(QStringLiteral("[:\\\\/?*\\[\\]]"));
    QSet<QString> seen;
    for (const QString &name : names) {
        // An apostrophe at either end is refused too: spreadsheet programs reject it, as
        // references put the name itself between apostrophes, such as 'name'!A1. The result is
        // empty when no name is at fault.
        if (name.isEmpty() || name.size() > 31 || name.contains(forbidden) || name.startsWith(QLatin1Char('\'')) ||
            name.endsWith(QLatin1Char('\'')))
            return QStringLiteral("bad sheet name: ") + name;
        if (seen.contains(name.toLower()))
            return QStringLiteral("duplicate sheet name: ") + name;
        // Stored in lower case, so "a_1__b_" and "A_1__B_" count as the same name, just as a
        // spreadsheet program would see them.
        seen.insert(name.toLower());
    }
    return QString();
}

// Every part the package lists is in it, and every part in it but the
// relationships, the content types and the pictures is listed.
QString packageFault(const Workbook &book)
{
    // The first loop finds entries in the list that have no part behind them, the second finds
    // parts left behind without an entry, such as a template sheet that no question used. Either
    // kind of mismatch can make a spreadsheet program report a damaged file.
    for (const QString &part : book.overrides) {
        if (!book.parts.contains(part))
            return QStringLiteral("listed but missing: ") + part;
    }
    for (const QString &part : book.parts) {
        // Names ending in a slash are folder entries of the archive, not parts. Relationship files
        // and pictures are passed over because a package can declare their types by file extension
        // instead of one by one.
        if (part.endsWith(QLatin1Char('/')) || part.endsWith(QLatin1String(".rels")) ||
            part == QLatin1String("[Content_Types].xml") || part.startsWith(QLatin1String("xl/media/")))
            continue;
        if (!book.overrides.contains(part))
            return QStringLiteral("stale or unlisted part: ") + part;
    }
    return QString();
}

// Every page of a delivered HTML report parses, and its links lead to files.
QString htmlFault(const QStringList &pages, QString *allText)
{
    // Stops at the first page at fault and returns its description; an empty result means that all
    // were in order. The text of each good page is appended to allText, so one string can collect
    // several calls and be searched for names and answers afterwards.
    for (const QString &page : pages) {
        const templatecheck::HtmlPage parsed = templatecheck::readHtml(page);
        if (!parsed.parsed)
            return QStringLiteral("not parsed: ") + page;
        const QStringList broken = templatecheck::brokenReferences(page, parsed);
        if (!broken.isEmpty())
            return page + QStringLiteral(" links to missing ") + broken.join(QLatin1Char(' '));
        *allText += parsed.text + QLatin1Char(' ');
    }
    return QString();
}

QStringList pagesOf(const QString &top, const QString &folder)
{
    // The top page comes first even if it does not exist, so a report that was never written fails
    // in htmlFault(). A missing folder adds no pages, which is why the number of sheet pages is
    // checked separately.
    QStringList pages{top};
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name))
        pages << folder + QLatin1Char('/') + name;
    return pages;
}

} // namespace

class TestReportTemplates : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row. The error text and code are
    // static, so without the reset a failure message could show what an earlier test left behind.
    void init()
    {
        MyReport::lastErrorText.clear();
        MyReport::lastErrorCode = 0;
    }
    void everyKindFromFixtureCourses_data();
    void everyKindFromFixtureCourses();
    void sessionWorkbookLayout();
    void sessionWorkbookEdges();
    void sessionPages();
    void answersOutOfPlace();
    void studentAndOverallWorkbooks_data();
    void studentAndOverallWorkbooks();
    void studentAndOverallPages();
    void libreOfficeRecalculates();
    void columnAndSheetNames();
};

// Each row is one full run of the test below. Together they vary the number of identifier columns
// from one to three and reach the two empty cases: no questions, and no students.
void TestReportTemplates::everyKindFromFixtureCourses_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("students");
    QTest::addColumn<QString>("columns");
    QTest::newRow("3 questions, 2 students, three columns") << 3 << true << kAllColumns;
    QTest::newRow("20 questions, 2 students, remote ID") << 20 << true << QStringLiteral("@RemoteId, ");
    QTest::newRow("no questions, 2 students, name") << 0 << true << QStringLiteral("@name, ");
    QTest::newRow("3 questions, no students, two columns") << 3 << false << QStringLiteral("@name, @StudentId, ");
}

void TestReportTemplates::everyKindFromFixtureCourses()
{
    QFETCH(int, questions);
    QFETCH(bool, students);
    QFETCH(QString, columns);
    Course c(questions, students, true);
    QVERIFY(c.load());
    const QStringList bases = c.writeSessionDocuments(columns);
    QCOMPARE(bases.size(), 2);
    QVERIFY(c.writeStudentDocument(columns));

    QList<SessionReportEntry> xlsxEntries, htmEntries;
    // bases holds the older session first while session indexes count from the newer one. Hence 1
    // - i: position 0 becomes index 1 and position 1 becomes index 0.
    for (int i = 0; i < bases.size(); ++i) {
        const QString &base = bases.at(i);
        QVERIFY2(c.excel(QStringLiteral("sessionSummary.xlsx"), base, base + QStringLiteral(".xlsx")) == 0,
                 qPrintable(MyReport::lastErrorText));
        QVERIFY2(c.html(QStringLiteral("sessionSummary.htm"), base, base + QStringLiteral(".htm")) == 0,
                 qPrintable(MyReport::lastErrorText));
        xlsxEntries.append({1 - i, base + QStringLiteral(".xlsx"), base + QStringLiteral(".xml")});
        htmEntries.append({1 - i, base + QStringLiteral(".htm"), base + QStringLiteral(".xml")});
    }
    const QString student = QStringLiteral("Student_Summary_Report");
    QVERIFY2(c.excel(QStringLiteral("studentSummary.xlsx"), student, student + QStringLiteral(".xlsx")) == 0,
             qPrintable(MyReport::lastErrorText));
    QVERIFY2(c.html(QStringLiteral("studentSummary.htm"), student, student + QStringLiteral(".htm")) == 0,
             qPrintable(MyReport::lastErrorText));
    const QString overall = QStringLiteral("Overall_Summary_Report");
    // The two overall documents share one file, so the workbook is made from the entries that
    // point to .xlsx files before the document is rewritten with those that point to .htm files.
    QVERIFY(c.writeOverallDocument(xlsxEntries));
    QVERIFY2(c.excel(QStringLiteral("Overall_Summary_Report.xlsx"), overall, overall + QStringLiteral(".xlsx")) == 0,
             qPrintable(MyReport::lastErrorText));
    QVERIFY(c.writeOverallDocument(htmEntries));
    QVERIFY2(c.html(QStringLiteral("Overall_Summary_Report.htm"), overall, overall + QStringLiteral(".htm")) == 0,
             qPrintable(MyReport::lastErrorText));
    QVERIFY(c.course->warnings.isEmpty());

    // The older session holds the questions under test.
    const QString base = bases.first();
    // Expected names and answers are read from the XML document itself, so what follows checks the
    // step from document to report. The question count also fails here if the document could not
    // be read, which an expected 0 names would not reveal.
    const QDomDocument doc = documentAt(c.path(base + QStringLiteral(".xml")));
    const QStringList names = attributeValues(doc, QStringLiteral("student"), QStringLiteral("name"));
    QCOMPARE(names.size(), students ? 2 : 0);
    QCOMPARE(doc.elementsByTagName(QStringLiteral("question")).size(), questions);

    const Workbook book = templatecheck::readWorkbook(c.path(base + QStringLiteral(".xlsx")));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.sheets.size(), questions + 1);
    QCOMPARE(book.sheets.first(), QStringLiteral("Session - Summary"));
    QVERIFY2(templatecheck::Workbook().error.isEmpty() && sheetNameFault(book.sheets).isEmpty(),
             qPrintable(sheetNameFault(book.sheets)));
    QVERIFY2(packageFault(book).isEmpty(), qPrintable(packageFault(book)));
    // Each question sheet has one drawing, whether it shows one picture or two, and the summary
    // sheet has none. So 3 questions give 3 drawings but 5 pictures.
    QCOMPARE(book.parts.filter(QRegularExpression(QStringLiteral("^xl/drawings/drawing\\d+\\.xml$"))).size(),
             questions);
    // Every question but the second has both pictures, the second only its screenshot.
    QCOMPARE(book.parts.filter(QRegularExpression(QStringLiteral("^xl/media/.+"))).size(),
             questions == 0 ? 0 : 2 * questions - 1);
    for (const QString &kind :
         {QStringLiteral("Student_Summary_Report.xlsx"), QStringLiteral("Overall_Summary_Report.xlsx")}) {
        const Workbook other = templatecheck::readWorkbook(c.path(kind));
        QVERIFY2(other.error.isEmpty(), qPrintable(other.error));
        QVERIFY2(packageFault(other).isEmpty(), qPrintable(kind + packageFault(other)));
    }

    QString text;
    const QString sessionFault =
        htmlFault(pagesOf(c.path(base + QStringLiteral(".htm")), c.path(base + QStringLiteral("_files"))), &text);
    QVERIFY2(sessionFault.isEmpty(), qPrintable(sessionFault));
    const QString otherFault = htmlFault(
        {c.path(QStringLiteral("Student_Summary_Report.htm")), c.path(QStringLiteral("Overall_Summary_Report.htm"))},
        &text);
    QVERIFY2(otherFault.isEmpty(), qPrintable(otherFault));
    // sheet1.htm is the summary and question k is on sheet k + 1, so there is one page more than
    // there are questions.
    QCOMPARE(QDir(c.path(base + QStringLiteral("_files"))).entryList({QStringLiteral("sheet*.htm")}).size(),
             questions + 1);
    // Every name and answer as text, in the pages and in the workbook.
    for (const QString &name : names) {
        QVERIFY2(text.contains(name), qPrintable(name));
        QVERIFY2(
            std::any_of(book.cells.cbegin(), book.cells.cend(), [&](const auto &cell) { return cell.value == name; }),
            qPrintable(name));
    }
    // A blank answer passes trivially, since every text contains the empty string. The loop
    // therefore tests only the answers that have text.
    for (const QString &response : attributeValues(doc, QStringLiteral("q"), QStringLiteral("Response")))
        QVERIFY2(text.contains(response), qPrintable(response));
    if (questions > 0)
        QVERIFY(text.contains(kMarkup));
}

void TestReportTemplates::sessionWorkbookLayout()
{
    Course c(3, true);
    QVERIFY(c.load());
    const QString base = c.writeSessionDocuments(kAllColumns).value(0);
    QVERIFY(!base.isEmpty());
    QCOMPARE(c.excel(QStringLiteral("sessionSummary.xlsx"), base, QStringLiteral("s.xlsx")), 0);
    const Workbook book = templatecheck::readWorkbook(c.path(QStringLiteral("s.xlsx")));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    const QString s = QStringLiteral("Session - Summary");
    // The long name is cut and cleaned, the repeated one numbered; cells keep the full names.
    QCOMPARE(book.sheets, QStringList({s, kMarkupSheet, QStringLiteral("A question whose name is longer"),
                                       kMarkupSheet + QStringLiteral(" (2)")}));
    QCOMPARE(book.text(s, QStringLiteral("A1")), QStringLiteral("Session 1 - Summary"));
    QCOMPARE(book.text(s, QStringLiteral("A2")), kCourseTitle);
    QCOMPARE(book.cell(s, QStringLiteral("A1")).style, QStringLiteral("1"));
    QCOMPARE(book.text(s, QStringLiteral("H18")), kLong);
    QCOMPARE(book.text(s, QStringLiteral("H25")), kLong);
    QCOMPARE(book.links.value(s + QStringLiteral("!I18")), QStringLiteral("'%1 (2)'!A1").arg(kMarkupSheet));
    QCOMPARE(book.links.value(s + QStringLiteral("!H25")), QStringLiteral("'A question whose name is longer'!A1"));
    QVERIFY(book.merges.contains(s + QStringLiteral("!D17:F17")));
    QVERIFY(book.merges.contains(s + QStringLiteral("!G17:I17")));
    QCOMPARE(book.text(s, QStringLiteral("G17")), QStringLiteral("Question Results"));
    // Counts are texts; results and scores numbers or formulas.
    QCOMPARE(book.cell(s, QStringLiteral("B5")).type, QStringLiteral("s"));
    QCOMPARE(book.cell(s, QStringLiteral("G22")).type, QStringLiteral("n"));
    // text() gives a formula with a leading equals sign, whereas cell().value further down holds
    // the value stored beside it. Here A to C are the identifiers, D is the total of E and F, and
    // the questions start at G.
    QCOMPARE(book.text(s, QStringLiteral("D22")), QStringLiteral("=SUM(E22:F22)"));
    // The sum is tested first because AVERAGE over cells without any number is a division error. A
    // column with only an empty cell and a text then shows 0, as libreOfficeRecalculates confirms
    // for the third question.
    QCOMPARE(book.text(s, QStringLiteral("G23")), QStringLiteral("=IF(SUM(G26:G27)=0,0,ROUND(AVERAGE(G26:G27),2))"));
    QCOMPARE(book.text(s, QStringLiteral("H24")), QStringLiteral("=IF(H22=0,0,H23/H22)"));
    QCOMPARE(book.text(s, QStringLiteral("E27")), QStringLiteral("=SUM(G27:I27)"));
    // Identifier headers and the students' rows in the roster's order.
    QCOMPARE(book.text(s, QStringLiteral("A25")), QStringLiteral("Name"));
    QCOMPARE(book.text(s, QStringLiteral("C25")), QStringLiteral("Clicker ID"));
    QCOMPARE(book.text(s, QStringLiteral("A26")), QStringLiteral("Lee, Bo"));
    QCOMPARE(book.text(s, QStringLiteral("A27")), QStringLiteral("O'Neil, <i>Ann</i>"));
    QCOMPARE(book.text(s, QStringLiteral("C27")), QStringLiteral("#0000000A"));
    // Lee's wrong answer is marked; without a correct answer nothing is.
    QCOMPARE(book.cell(s, QStringLiteral("G26")).style, QStringLiteral("56"));
    QCOMPARE(book.cell(s, QStringLiteral("G27")).style, QStringLiteral("55"));
    QCOMPARE(book.cell(s, QStringLiteral("H26")).style, QStringLiteral("55"));
    QCOMPARE(book.cell(s, QStringLiteral("G27")).value, QStringLiteral("4.0"));
    // Lee has no answer to the third question: an empty cell, not a shifted one.
    QVERIFY(book.text(s, QStringLiteral("I26")).isEmpty());
    QCOMPARE(book.cell(s, QStringLiteral("I27")).value, QStringLiteral("4.0"));

    const QString q1 = kMarkupSheet;
    // The title in A1 keeps the question's full name; only the sheet name is cleaned. Students
    // start at row 37 below the header in row 36, so row 37 is Lee's and row 38 O'Neil's, with the
    // answers in column B.
    QCOMPARE(book.text(q1, QStringLiteral("A1")), QStringLiteral("Session 1 - ") + kMarkup);
    QCOMPARE(book.text(q1, QStringLiteral("A36")), QStringLiteral("Name"));
    QCOMPARE(book.text(q1, QStringLiteral("B37")), QStringLiteral("B"));
    QCOMPARE(book.cell(q1, QStringLiteral("B37")).style, QStringLiteral("40"));
    QCOMPARE(book.cell(q1, QStringLiteral("B38")).style, QStringLiteral("41"));
    QCOMPARE(book.text(q1, QStringLiteral("B10")), QStringLiteral("=IF(B8=0,0,B9/B8)"));
    // The blank vote on the question without a correct answer stays plain.
    const QString q2 = QStringLiteral("A question whose name is longer");
    QCOMPARE(book.text(q2, QStringLiteral("B37")), QStringLiteral("(NR)"));
    QCOMPARE(book.cell(q2, QStringLiteral("B37")).style, QStringLiteral("41"));
    // No answer to the third question: an empty response.
    QVERIFY(book.text(kMarkupSheet + QStringLiteral(" (2)"), QStringLiteral("B37")).isEmpty());
    QCOMPARE(book.text(kMarkupSheet + QStringLiteral(" (2)"), QStringLiteral("B38")), QStringLiteral("A"));
}

void TestReportTemplates::sessionWorkbookEdges()
{
    // No students: no header or student rows, the averages from the document.
    {
        Course c(3, false);
        QVERIFY(c.load());
        const QString base = c.writeSessionDocuments(kAllColumns).value(0);
        QCOMPARE(c.excel(QStringLiteral("sessionSummary.xlsx"), base, QStringLiteral("s.xlsx")), 0);
        const Workbook book = templatecheck::readWorkbook(c.path(QStringLiteral("s.xlsx")));
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        const QString s = QStringLiteral("Session - Summary");
        // The lookup is in the map of cells, so it asks that the cell is not there at all. An
        // empty text would not tell a missing cell from one that is present but blank.
        QVERIFY(!book.cells.contains(s + QStringLiteral("!A25")));
        QVERIFY(!book.cells.contains(s + QStringLiteral("!D26")));
        // With no student rows there is no range to average over, so the cell holds a plain number
        // in place of the AVERAGE formula.
        QCOMPARE(book.cell(s, QStringLiteral("G23")).type, QStringLiteral("n"));
        QVERIFY(!book.cells.contains(kMarkupSheet + QStringLiteral("!A36")));
    }
    // No questions: no question columns, band, links or sheets.
    {
        Course c(0, true);
        QVERIFY(c.load());
        const QString base = c.writeSessionDocuments(QStringLiteral("@RemoteId, ")).value(0);
        QCOMPARE(c.excel(QStringLiteral("sessionSummary.xlsx"), base, QStringLiteral("s.xlsx")), 0);
        const Workbook book = templatecheck::readWorkbook(c.path(QStringLiteral("s.xlsx")));
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        const QString s = QStringLiteral("Session - Summary");
        QCOMPARE(book.sheets, QStringList{s});
        QVERIFY(!book.cells.contains(s + QStringLiteral("!G17")));
        QVERIFY(!book.cells.contains(s + QStringLiteral("!G18")));
        QVERIFY(book.links.isEmpty());
        // The identifier and total columns keep their places without questions, so the band over D
        // to F remains as the only merge.
        QCOMPARE(book.merges, QStringList{s + QStringLiteral("!D17:F17")});
        // One remote-ID column: A filled, B and C empty.
        QCOMPARE(book.text(s, QStringLiteral("A25")), QStringLiteral("Clicker ID"));
        QCOMPARE(book.text(s, QStringLiteral("A26")), QStringLiteral("#0000000C"));
        QVERIFY(book.text(s, QStringLiteral("B26")).isEmpty());
        QVERIFY(book.text(s, QStringLiteral("C26")).isEmpty());
    }
}

void TestReportTemplates::sessionPages()
{
    Course c(3, true);
    QVERIFY(c.load());
    const QString base = c.writeSessionDocuments(QStringLiteral("@RemoteId, ")).value(0);
    QCOMPARE(c.html(QStringLiteral("sessionSummary.htm"), base, base + QStringLiteral(".htm")), 0);
    const QString folder = c.path(base + QStringLiteral("_files"));
    const templatecheck::HtmlPage tabs = templatecheck::readHtml(folder + QStringLiteral("/tabstrip.htm"));
    QVERIFY(tabs.parsed);
    QStringList tabLinks;
    for (const auto &ref : tabs.references)
        tabLinks << ref.second;
    // The links are compared in page order: the report's top page, the file list, the summary,
    // then questions 1 to 3. Hence the second question is on sheet3.htm, the target looked for in
    // the summary below.
    QCOMPARE(tabLinks, QStringList({QStringLiteral("../") + base + QStringLiteral(".htm"), "filelist.xml", "sheet1.htm",
                                    "sheet2.htm", "sheet3.htm", "sheet4.htm"}));
    QVERIFY(tabs.text.contains(QStringLiteral("Session - Summary ") + kMarkup));

    const templatecheck::HtmlPage top = templatecheck::readHtml(c.path(base + QStringLiteral(".htm")));
    QVERIFY(top.parsed);
    QVERIFY(top.references.contains({QStringLiteral("src"), base + QStringLiteral("_files/tabstrip.htm")}));

    const templatecheck::HtmlPage summary = templatecheck::readHtml(folder + QStringLiteral("/sheet1.htm"));
    // The page has no space before the dash, unlike cell A1 of the workbook, which reads "Session
    // 1 - Summary". The two templates have to be matched separately.
    QVERIFY(summary.text.contains(QStringLiteral("Session 1- Summary ") + kCourseTitle));
    QVERIFY(summary.references.contains({QStringLiteral("href"), QStringLiteral("sheet3.htm#RANGE!A1")}));
    // Lee's wrong answer alone is marked; one identifier cell padded to three.
    QCOMPARE(summary.textsByClass.value(QStringLiteral("xl107")), QStringList{QStringLiteral("0.00")});
    QCOMPARE(summary.textsByClass.value(QStringLiteral("cell")),
             QStringList({"#0000000C", "", "", "#0000000A", "", ""}));
    const templatecheck::HtmlPage first = templatecheck::readHtml(folder + QStringLiteral("/sheet2.htm"));
    // On a question page xl96 holds the wrong answer, Lee's B. The names and the unmarked answer
    // share xl97, which is why O'Neil's A appears in the same list as the two remote IDs.
    QCOMPARE(first.textsByClass.value(QStringLiteral("xl96")), QStringList{QStringLiteral("B")});
    // Names are remote IDs when the remote ID is the only column.
    QCOMPARE(first.textsByClass.value(QStringLiteral("xl97")), QStringList({"#0000000C", "#0000000A", "A"}));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/stylesheet.css")));

    // Without questions the tab strip holds the summary alone; the style sheet is still copied.
    Course none(0, true);
    QVERIFY(none.load());
    const QString empty = none.writeSessionDocuments(QStringLiteral("@name, ")).value(0);
    QCOMPARE(none.html(QStringLiteral("sessionSummary.htm"), empty, QStringLiteral("e.htm")), 0);
    const templatecheck::HtmlPage lone =
        templatecheck::readHtml(none.path(empty + QStringLiteral("_files/tabstrip.htm")));
    QCOMPARE(lone.text, QStringLiteral("Tabs Session - Summary"));
    QVERIFY(QFileInfo::exists(none.path(empty + QStringLiteral("_files/stylesheet.css"))));
}

void TestReportTemplates::answersOutOfPlace()
{
    // A student's answers in another order than the questions, or one left
    // out: each question's page and sheet still shows that student's own
    // answer to the question.
    Course c(3, true);
    QVERIFY(c.load());
    const QString base = c.writeSessionDocuments(kAllColumns).value(0);
    // Rebuilds the HTML report from the current document and returns the bytes of the three
    // question pages. A failed report gives an empty list, which the size checks below turn into a
    // test failure.
    auto pages = [&] {
        QByteArrayList bytes;
        if (c.html(QStringLiteral("sessionSummary.htm"), base, base + QStringLiteral(".htm")) != 0)
            return bytes;
        for (int sheet = 2; sheet <= 4; ++sheet)
            bytes << reporttest::readFile(c.path(base + QStringLiteral("_files/sheet%1.htm").arg(sheet)));
        return bytes;
    };
    // Collects answer and style of both students from each question sheet, six entries in the
    // order of the sheets and then the rows: 0 and 1 belong to the first question, 2 and 3 to the
    // second, 4 and 5 to the third.
    auto responses = [&] {
        QStringList cells;
        if (c.excel(QStringLiteral("sessionSummary.xlsx"), base, QStringLiteral("s.xlsx")) != 0)
            return cells;
        const Workbook book = templatecheck::readWorkbook(c.path(QStringLiteral("s.xlsx")));
        for (const QString &sheet : book.sheets.mid(1)) {
            for (int row = 37; row <= 38; ++row) {
                const templatecheck::Cell cell = book.cell(sheet, QStringLiteral("B%1").arg(row));
                cells << cell.value + QLatin1Char('/') + cell.style;
            }
        }
        return cells;
    };
    const QByteArrayList inPlace = pages();
    const QStringList inPlaceCells = responses();
    QCOMPARE(inPlace.size(), 3);
    QCOMPARE(inPlaceCells.size(), 6);

    const QString data = c.path(base + QStringLiteral(".xml"));
    QByteArray bytes = reporttest::readFile(data);
    // Matches one student's whole run of answers. It relies on the generated document having no
    // white space between the elements and no bare closing bracket inside an attribute; if the
    // writer's layout changed, the count of 2 below would fail.
    const QRegularExpression answers(QStringLiteral("<qr>((?:<q [^>]*/>)+)</qr>"));
    const QRegularExpression answer(QStringLiteral("<q [^>]*/>"));
    QString text = QString::fromUtf8(bytes);
    int reordered = 0;
    // The iterator keeps its own copy of the subject string, so replacing parts of text inside the
    // loop does not disturb the matches still to come.
    for (auto found = answers.globalMatch(text); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        QStringList list;
        // Prepending reverses the list: q1, q2, q3 becomes q3, q2, q1. Both students must have had
        // more than one answer to move, otherwise the comparison after this would prove nothing.
        for (auto each = answer.globalMatch(match.captured(1)); each.hasNext();)
            list.prepend(each.next().captured(0));
        if (list.size() > 1)
            ++reordered;
        text.replace(match.captured(0), QStringLiteral("<qr>") + list.join(QString()) + QStringLiteral("</qr>"));
    }
    QCOMPARE(reordered, 2);
    QVERIFY(reporttest::writeFile(data, text.toUtf8()));
    QCOMPARE(pages(), inPlace);
    QCOMPARE(responses(), inPlaceCells);

    // Without the second answer, the third one sits at the second place.
    text.replace(QRegularExpression(QStringLiteral("<q id=\"q2\"[^>]*/>")), QString());
    // text still holds the reversed lists, so with q2 cut out each student is left with q3
    // followed by q1. A template that went by position would now show the wrong answers.
    QVERIFY(reporttest::writeFile(data, text.toUtf8()));
    const QByteArrayList without = pages();
    QCOMPARE(without.size(), 3);
    QCOMPARE(without.at(0), inPlace.at(0));
    QCOMPARE(without.at(2), inPlace.at(2));
    // The second question's page has to change, as its answers are gone. This also shows that the
    // edited document was really used and that the equal pages are not left over from the earlier
    // run.
    QVERIFY(without.at(1) != inPlace.at(1));
    const QStringList withoutCells = responses();
    QCOMPARE(withoutCells.mid(0, 2), inPlaceCells.mid(0, 2));
    QCOMPARE(withoutCells.mid(4), inPlaceCells.mid(4));
}

void TestReportTemplates::studentAndOverallWorkbooks_data()
{
    QTest::addColumn<bool>("sessions");
    QTest::addColumn<QString>("columns");
    QTest::newRow("sessions, one column") << true << QStringLiteral("@name, ");
    QTest::newRow("sessions, three columns") << true << kAllColumns;
    QTest::newRow("no sessions, one column") << false << QStringLiteral("@StudentId, ");
}

void TestReportTemplates::studentAndOverallWorkbooks()
{
    QFETCH(bool, sessions);
    QFETCH(QString, columns);
    // -1 leaves out the session files altogether, which differs from 0, where two sessions without
    // questions would exist.
    Course c(sessions ? 2 : -1, true);
    QVERIFY(c.load());
    QVERIFY(c.writeStudentDocument(columns));
    const QString student = QStringLiteral("Student_Summary_Report");
    QCOMPARE(c.excel(QStringLiteral("studentSummary.xlsx"), student, QStringLiteral("st.xlsx")), 0);
    const Workbook book = templatecheck::readWorkbook(c.path(QStringLiteral("st.xlsx")));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    const QString s = QStringLiteral("Student List");
    QCOMPARE(book.sheets, QStringList{s});
    // The layout shifts with the number of identifier columns k: the totals take columns k + 1 to
    // k + 4 and the sessions start at k + 5. For k = 3 the totals are D to G and the two sessions
    // H and I; for k = 1 they are B to E, F and G.
    const int k = columns.count(QLatin1Char('@'));
    // Columns count from 1 for A. Only single letters are handled, which suffices as the highest
    // column used is k + 6, that is 9 or I.
    auto ref = [](int column, int row) { return QString(QChar('A' + column - 1)) + QString::number(row); };
    QCOMPARE(book.text(s, QStringLiteral("A2")), kCourseTitle.trimmed());
    QCOMPARE(book.text(s, QStringLiteral("B5")), QString::number(sessions ? 2 : 0));
    QCOMPARE(book.text(s, ref(k + 1, 13)), QStringLiteral("Totals"));
    QCOMPARE(book.text(s, ref(k + 5, 13)), QStringLiteral("Session"));
    QCOMPARE(book.text(s, ref(k + 1, 14)), QStringLiteral("Student %"));
    // Bottom rows right below the two students, the label in column k.
    QCOMPARE(book.text(s, ref(k, 17)), QStringLiteral("Possible Points"));
    QCOMPARE(book.text(s, ref(k + 1, 17)), QStringLiteral("-"));
    QCOMPARE(book.text(s, ref(k, 19)), QStringLiteral("Average %"));
    QVERIFY(book.merges.contains(s + QLatin1Char('!') + ref(k + 1, 13) + QLatin1Char(':') + ref(k + 4, 13)));
    QVERIFY(book.merges.contains(s + QStringLiteral("!B8:C8")));
    if (sessions) {
        QVERIFY(book.merges.contains(s + QLatin1Char('!') + ref(k + 5, 13) + QLatin1Char(':') + ref(k + 6, 13)));
        // Lee (row 15) is absent from the newer session, the first column.
        QCOMPARE(book.text(s, ref(k + 5, 15)), QStringLiteral("Ab"));
        QCOMPARE(book.cell(s, ref(k + 5, 15)).type, QStringLiteral("s"));
        QCOMPARE(book.cell(s, ref(k + 5, 15)).style, QStringLiteral("50"));
        QCOMPARE(book.cell(s, ref(k + 6, 15)).type, QStringLiteral("n"));
        QCOMPARE(book.cell(s, ref(k + 2, 15)).type, QStringLiteral("n"));
    } else {
        QVERIFY(!book.cells.contains(s + QLatin1Char('!') + ref(k + 6, 14)));
        // Only the band over the totals is merged in row 13. The heading for the sessions is still
        // there, but over a single column.
        QCOMPARE(book.merges.filter(QStringLiteral("13")).size(), 1);
    }

    // Overall: quotes in a session's name stay whole inside the link formula;
    // a session without report is a plain name.
    QList<SessionReportEntry> entries;
    if (sessions)
        entries = {{0, QStringLiteral("say \"hi\".xlsx"), QStringLiteral("x.xml")}, {1, QString(), QString()}};
    QVERIFY(c.writeOverallDocument(entries));
    const QString overall = QStringLiteral("Overall_Summary_Report");
    QCOMPARE(c.excel(QStringLiteral("Overall_Summary_Report.xlsx"), overall, overall + QStringLiteral(".xlsx")), 0);
    const Workbook sheet = templatecheck::readWorkbook(c.path(overall + QStringLiteral(".xlsx")));
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    const QString o = QStringLiteral("Sessions");
    QCOMPARE(sheet.sheets, QStringList{o});
    QCOMPARE(sheet.text(o, QStringLiteral("A11")), QStringLiteral("Name"));
    // Sessions fill the rows from 12 on, one each, and the course total follows directly: row 14
    // after two sessions, row 12 when there are none.
    const int total = sessions ? 14 : 12;
    QCOMPARE(sheet.text(o, QStringLiteral("B%1").arg(total)), QStringLiteral("Course Total"));
    QCOMPARE(sheet.text(o, QStringLiteral("B%1").arg(total + 1)), QStringLiteral("Course Average"));
    if (sessions) {
        // Inside a formula's text a double quote is written twice, so the file name keeps its own
        // quotes without ending the argument early. Index 0 is the newer session, therefore
        // "Session 2" comes first.
        QCOMPARE(sheet.text(o, QStringLiteral("A12")),
                 QStringLiteral("=HYPERLINK(\"say \"\"hi\"\".xlsx\",\"Session 2\")"));
        QCOMPARE(sheet.cell(o, QStringLiteral("A12")).style, QStringLiteral("32"));
        QCOMPARE(sheet.text(o, QStringLiteral("A13")), QStringLiteral("Session 1"));
        QCOMPARE(sheet.cell(o, QStringLiteral("A13")).type, QStringLiteral("s"));
    }
}

void TestReportTemplates::studentAndOverallPages()
{
    Course c(2, true);
    QVERIFY(c.load());
    QVERIFY(c.writeStudentDocument(QStringLiteral("@name, ")));
    const QString student = QStringLiteral("Student_Summary_Report");
    QCOMPARE(c.html(QStringLiteral("studentSummary.htm"), student, student + QStringLiteral(".htm")), 0);
    const templatecheck::HtmlPage page = templatecheck::readHtml(c.path(student + QStringLiteral(".htm")));
    QVERIFY(page.parsed);
    // One absence in all: Lee is missing from the newer session, which has a vote from O'Neil
    // only.
    QCOMPARE(page.textsByClass.value(QStringLiteral("xl108")), QStringList{QStringLiteral("Ab")});
    QVERIFY(page.text.contains(QStringLiteral("O'Neil, <i>Ann</i>")));
    QVERIFY(QDir(c.path(student + QStringLiteral("_files"))).isEmpty());

    QVERIFY(
        c.writeOverallDocument({{0, QStringLiteral("a b#1.htm"), QStringLiteral("a.xml")}, {1, QString(), QString()}}));
    const QString overall = QStringLiteral("Overall_Summary_Report");
    QCOMPARE(c.html(QStringLiteral("Overall_Summary_Report.htm"), overall, overall + QStringLiteral(".htm")), 0);
    const templatecheck::HtmlPage top = templatecheck::readHtml(c.path(overall + QStringLiteral(".htm")));
    QVERIFY(top.parsed);
    // The link escapes the file name; the session without report has an anchor without target.
    QCOMPARE(top.references,
             (QList<QPair<QString, QString>>{{QStringLiteral("href"), QStringLiteral("a%20b%231.htm")}}));
    QVERIFY(top.text.contains(QStringLiteral("Session 1")));
    QVERIFY(top.text.contains(QStringLiteral("Overall Summary Report")));
}

void TestReportTemplates::libreOfficeRecalculates()
{
    if (templatecheck::sofficePath().isEmpty())
        QSKIP("soffice not installed (Debian package libreoffice-calc-nogui)");
    Course c(3, true);
    QVERIFY(c.load());
    const QString base = c.writeSessionDocuments(kAllColumns).value(0);
    // A "(NR)" score is text: left out of the sums and the average.
    QFile file(c.path(base + QStringLiteral(".xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // The name is searched for in its escaped form, as the raw file has it. Starting the second
    // search from there makes sure that O'Neil's score is the one replaced, and the check after it
    // also catches either search returning -1.
    const int ann = bytes.indexOf("name=\"O'Neil, &lt;i&gt;Ann&lt;/i&gt;\"");
    const int third = bytes.indexOf("<q id=\"q3\" score=\"4.00\"", ann);
    QVERIFY(ann > 0 && third > ann);
    bytes.replace(third, int(qstrlen("<q id=\"q3\" score=\"4.00\"")), "<q id=\"q3\" score=\"(NR)\"");
    QVERIFY(reporttest::writeFile(c.path(base + QStringLiteral(".xml")), bytes));
    QCOMPARE(c.excel(QStringLiteral("sessionSummary.xlsx"), base, QStringLiteral("session.xlsx")), 0);
    const Workbook book = templatecheck::readWorkbook(c.path(QStringLiteral("session.xlsx")));
    QCOMPARE(book.cell(QStringLiteral("Session - Summary"), QStringLiteral("I27")).type, QStringLiteral("s"));
    QCOMPARE(book.cell(QStringLiteral("Session - Summary"), QStringLiteral("I27")).style, QStringLiteral("56"));

    QString error;
    const QList<QStringList> rows = templatecheck::convertToCsv(c.path(QStringLiteral("session.xlsx")), &error);
    // Converting makes the program calculate the formulas, so the lists below test results and not
    // the stored values. Rows count from 0, so 27 rows are needed before row 27 can be read as
    // at(26).
    QVERIFY2(rows.size() >= 27, qPrintable(error));
    // Lee: 0 and a blank vote, no third answer; Ann: 4 and 4, the third "(NR)".
    // One participation point each.
    QCOMPARE(rows.at(25).mid(3, 6), QStringList({"1", "0", "1", "0", "0", ""}));
    QCOMPARE(rows.at(26).mid(3, 6), QStringList({"9", "8", "1", "4", "4", "(NR)"}));
    // The session's possible points summed (the cached value was 7); the
    // averages over the numbers of each column; the percentages (a question
    // without a correct answer has no possible points).
    QCOMPARE(rows.at(21).mid(3, 6), QStringList({"13", "12", "1", "4", "0", "4"}));
    QCOMPARE(rows.at(22).mid(6, 3), QStringList({"2", "2", "0"}));
    // 2 of 4 possible points is 50%. The second question has 0 possible points, so the guard
    // returns 0 instead of dividing, and the third is 0 of 4.
    QCOMPARE(rows.at(23).mid(6, 3), QStringList({"50%", "0%", "0%"}));

    QVERIFY(c.writeStudentDocument(kAllColumns));
    QCOMPARE(c.excel(QStringLiteral("studentSummary.xlsx"), QStringLiteral("Student_Summary_Report"),
                     QStringLiteral("student.xlsx")),
             0);
    const QList<QStringList> students = templatecheck::convertToCsv(c.path(QStringLiteral("student.xlsx")), &error);
    QVERIFY2(students.size() > 18, qPrintable(error));
    QCOMPARE(students.at(14).value(0), QStringLiteral("Lee, Bo"));
    // Position 7 is column H, which is k + 5 for three identifier columns: the newer session,
    // where Lee is absent.
    QCOMPARE(students.at(14).value(7), QStringLiteral("Ab"));

    QVERIFY(
        c.writeOverallDocument({{0, QStringLiteral("a.xlsx"), QStringLiteral("a.xml")}, {1, QString(), QString()}}));
    QCOMPARE(c.excel(QStringLiteral("Overall_Summary_Report.xlsx"), QStringLiteral("Overall_Summary_Report"),
                     QStringLiteral("overall.xlsx")),
             0);
    const QList<QStringList> overall = templatecheck::convertToCsv(c.path(QStringLiteral("overall.xlsx")), &error);
    QVERIFY2(overall.size() > 14, qPrintable(error));
    // The link formula shows the session's name once calculated.
    QCOMPARE(overall.at(11).value(0), QStringLiteral("Session 2"));
    QCOMPARE(overall.at(13).value(1), QStringLiteral("Course Total"));
}

void TestReportTemplates::columnAndSheetNames()
{
    // The helpers as the session archive carries them, called by a small stylesheet.
    tallomir::test::TempWorkFolder work;
    const QString archive = work.filePath(QStringLiteral("session.zip"));
    QVERIFY(QFile::copy(QStringLiteral(":/Reports/Excel/rpt_SessionSummary_xslt.zip"), archive));
    QCOMPARE(MyZip::unpackArchive(archive, work.filePath(QStringLiteral("t"))), 0);
    // The probe is written into the unpacked folder because both the import and document() resolve
    // their file names relative to the stylesheet.
    QVERIFY(reporttest::writeFile(
        work.filePath(QStringLiteral("t/probe.xsl")),
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
        "<xsl:import href=\"HelperExcel.xsl\"/><xsl:output method=\"text\"/>\n"
        "<xsl:template match=\"/\"><xsl:variable name=\"table\" select=\"document('list02.xml')/strings\"/>"
        "<xsl:for-each select=\"//n\"><xsl:call-template name=\"columnName\"><xsl:with-param name=\"number\" "
        "select=\"number(.)\"/><xsl:with-param name=\"table\" select=\"$table\"/></xsl:call-template>"
        "<xsl:text> </xsl:text></xsl:for-each>"
        "<xsl:for-each select=\"//question\"><xsl:text>|</xsl:text><xsl:call-template name=\"sheetName\"/>"
        "</xsl:for-each></xsl:template>\n</xsl:stylesheet>\n"));
    // Columns past the table's 399 names are worked out.
    const QByteArray data =
        "<ROOT><n>1</n><n>26</n><n>27</n><n>399</n><n>400</n><n>702</n><n>703</n>"
        "<q><question name=\"Session - Summary\"/><question name=\"'quoted'\"/><question name=\"a[1]:b*\"/>"
        "<question name=\"A[1]_B*\"/><question name=\"\"/><question name=\"1234567890123456789012345678901234\"/>"
        "<question name=\"12345678901234567890123456789012345\"/></q></ROOT>";
    QVERIFY(reporttest::writeFile(work.filePath(QStringLiteral("data.xml")), data));
    QCOMPARE(tallomir::runXsltTransformation(work.filePath(QStringLiteral("t/probe.xsl")), {},
                                             work.filePath(QStringLiteral("data.xml")),
                                             work.filePath(QStringLiteral("out.txt")), nullptr, false),
             0);
    // 399 is 15 * 26 + 9, giving O and I. For sheets, the summary's name is already taken, so a
    // question called the same gets (2); an empty name becomes "Question"; names differing only in
    // case collide. The last two names are equal once cut to 31 characters, so the second is cut
    // to 27 to leave room for the four characters of " (2)".
    QCOMPARE(QString::fromUtf8(reporttest::readFile(work.filePath(QStringLiteral("out.txt")))),
             QStringLiteral("A Z AA OI OJ ZZ AAA |Session - Summary (2)|_quoted_|a_1__b_|A_1__B_ (2)|Question"
                            "|1234567890123456789012345678901|123456789012345678901234567 (2)"));
}

// The test class is declared in a .cpp file, so the moc output has to be included here, after the
// class, for its slots to be found.
QTEST_MAIN(TestReportTemplates)
#include "tst_reporttemplates.moc"
