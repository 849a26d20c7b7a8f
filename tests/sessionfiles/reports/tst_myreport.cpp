/*
 * Builds real report templates as zip archives, feeds them to the Excel and HTML report builders,
 * and checks what arrives in the destination folder together with return codes, error texts and
 * step counts. A test registers its archive under a report kind in the static map
 * MyReport::reportParameters, calls createReport with a StepProgress, then reads the delivered
 * workbook or page and, where useful, the build folder left under Resources. The map outlives a
 * single test while the folders do not, so a test has to register the kinds it uses before it runs
 * a report. StepProgress both counts finished steps and, through stopAfter, plays a user who stops
 * the run.
 */
#include "reportfixture.h"
#include "sessionfiles/reports/myexcelreport.h"
#include "sessionfiles/reports/myhtmlreport.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <quazip/JlCompress.h>

#include <memory>

using namespace reporttest;

namespace {

// Gives the bytes of one archive entry, or the marker "<no entry>" when the archive does not open,
// the name is not found or the entry cannot be read. The marker keeps a missing entry apart from
// one that exists but is empty.
QByteArray entryText(const QString &archive, const QString &name)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return QByteArray("<no entry>");
    // The file object reads whatever entry is current in zip, so setCurrentFile must have
    // succeeded first. Being declared after zip, it is also destroyed before it.
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<no entry>");
    return file.readAll();
}

// Shared definition whose step count other tests rely on: one plain line, two repeated lines with
// three usable questions each, and two copy lines, 1 + 3 + 3 + 2 = 9 steps. With beginwithsheet(2)
// and the list q14.q13.q12. the repeated sheet line writes sheet2, sheet3 and sheet4. The stray
// blanks before commas check that fields are trimmed. The last copy line aims at sheet1.xml, which
// exists by then, so it must be refused without failing the run.
const char kSessionDefinition[] =
    "# a comment line\n"
    "   # an indented remark\n"
    "\n"
    "sheet.xsl, Session_01data.xml, outrepaired/xl/worksheets/sheet1.xml\n"
    "sheet.xsl ,Session_01data.xml , outrepaired/xl/worksheets/sheet%1.xml, param-QN-%1, beginwithsheet(2), "
    "NumberOfQuestions(3), QuestionList(q14.q13.q12.)\n"
    "root_xl_worksheets__rels_sheetN.xml.rels.xsl, Session_01data.xml, outrepaired/xl/rels%1.xml, param-QN-%1, "
    "beginwithsheet(2), NumberOfQuestions(3), QuestionList(q14.Q5.q0.qx.q13.q12.)\n"
    "COPY_CMD q14. copy (%IMAGES%/pic.png) to (outrepaired/xl/pic.png)\n"
    "COPY_CMD q13.  copy  (%IMAGES%/pic.png) to (outrepaired/xl/worksheets/sheet1.xml)\n";

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each test and around each
// data row. A slot ending in _data fills the table for the test of the same name.
class TestMyReport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readReportDef();
    void excelWorkbookFromFixture();
    void excelKinds_data();
    void excelKinds();
    void workingAreaErrors();
    void definitionErrors();
    void dispatchOfLines();
    void questionNumbering_data();
    void questionNumbering();
    void copyRules_data();
    void copyRules();
    void failedStepKeepsDestination();
    void stopKeepsEarlierReport();
    void twoRunsUseTheirOwnTemplates();
    void refusedTemplateEntry();
    void deliveryWriteFailure();
    void eventsRunWhileAWorkbookIsPacked();

    void htmlReport();
    void htmlReplacesAndKeeps();
    void htmlKindsAndErrors();
    void htmlStopKeepsDestination();
    void htmlDeliveryFailureKeepsOldReport();
    void moveRecursively();

private:
    QString makeTemplate(const QString &name, const QString &definition, const Entries &extra = {});
    void useTemplate(const QString &kind, const QString &definition, const Entries &extra = {});

    // Holds the course folder and the Resources folder in which the builders unpack templates and
    // build their output.
    std::unique_ptr<tallomir::test::TempWorkFolder> m_work;
    std::unique_ptr<QTemporaryDir> m_store; // templates, data and destination: outside the working folder
    // Replaces %IMAGES% in definitions and is also the value of the ImagesPath parameter, so copy
    // lines written with it point into the permitted picture folder.
    QString m_images;
    QString m_data;
    QString m_dest;
};

// Runs before every test and data row, so no files are carried over from one to the next.
void TestMyReport::init()
{
    m_work = std::make_unique<tallomir::test::TempWorkFolder>();
    m_store = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid() && m_store->isValid());
    m_images = m_work->makeCourse("Course") + "/Images";
    // Has to be set again each time: the path belongs to the new working folder, and copyRules
    // blanks the entry on one of its rows.
    MyReport::reportParameters.insert("ImagesPath", m_images);
    QVERIFY(writeFile(m_images + "/pic.png", "PNG-BYTES"));
    m_data = m_store->filePath("Session_01data.xml");
    QVERIFY(writeFile(m_data, dataDocument()));
    m_dest = m_store->filePath("dest");
    QVERIFY(QDir().mkpath(m_dest));
}

// The test object lives through the whole run, so the folders are released here and not by its
// destructor. Entries in reportParameters stay behind and then name archives that went with the
// old store.
void TestMyReport::cleanup()
{
    m_work.reset();
    m_store.reset();
}

// Packs a complete template: the stylesheet that yields the definition, the stylesheets the
// definitions refer to, a style sheet file and a four-sheet base workbook. The same set serves
// both Excel and HTML tests.
QString TestMyReport::makeTemplate(const QString &name, const QString &definition, const Entries &extra)
{
    QString def = definition;
    // The real path is known only after init, so definitions carry a placeholder that is filled in
    // before the text goes into Report.xsl.
    def.replace("%IMAGES%", m_images);
    Entries entries{{"Report.xsl", definitionStylesheet(def)},
                    {"sheet.xsl", sheetStylesheet()},
                    {"echo.xsl", echoStylesheet()},
                    {"root_xl_worksheets__rels_sheetN.xml.rels.xsl", echoStylesheet("rels")},
                    {"stylesheet.css", "body {}"},
                    {"Archive.zip.xlsx", zipBytes(skeletonWorkbook(4), m_store->filePath("scratch.zip"))}};
    // Extras come after the standard entries. definitionErrors passes a second Report.xsl this way
    // and relies on the later one taking effect.
    entries += extra;
    // The name decides the file, so a second call with the same name in one test writes to the
    // same archive path; htmlReplacesAndKeeps changes its template like that.
    const QString path = m_store->filePath("templates/" + name + ".zip");
    writeZip(path, entries);
    return path;
}

// Registers the archive under the exact spelling of kind. A repeated call replaces the earlier
// entry for that kind.
void TestMyReport::useTemplate(const QString &kind, const QString &definition, const Entries &extra)
{
    MyReport::reportParameters.insert(kind, makeTemplate(kind, definition, extra));
}

// Six input lines give three results: ends are trimmed, including the \r of a Windows line end,
// while blank lines and lines whose first visible character is # are dropped. Commas inside a line
// stay, and the text is read as UTF-8.
void TestMyReport::readReportDef()
{
    QVERIFY(writeFile(m_store->filePath("def.txt"),
                      "  first line \r\n\t\n# comment\n   ## remark\n\tsecond, line\t\nthird ünïcode\n"));
    MyExcelReport report;
    QCOMPARE(report.readReportDef(m_store->filePath("def.txt")),
             (QList<QString>{"first line", "second, line", QStringLiteral("third ünïcode")}));
    QVERIFY(writeFile(m_store->filePath("blank.txt"), "\n  \n#x\n"));
    QVERIFY(report.readReportDef(m_store->filePath("blank.txt")).isEmpty());
    // A file that cannot be found gives the same empty list as one with nothing but blanks and
    // remarks, so the result alone does not tell the two apart.
    QVERIFY(report.readReportDef(m_store->filePath("nothere.txt")).isEmpty());
}

void TestMyReport::excelWorkbookFromFixture()
{
    useTemplate("sessionSummary.xlsx", kSessionDefinition);
    MyExcelReport report;
    StepProgress progress;
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "Lecture 1.xlsx", "Lecture 1", &progress), 0);
    int code = 1;
    // The refused copy onto sheet1.xml leaves no trace here: a refusal is not recorded as an
    // error. The code starts at 1 so that the 0 below must have been written by getLastError.
    QCOMPARE(report.getLastError(&code), QString());
    QCOMPARE(code, 0);
    const QString book = m_dest + "/Lecture 1.xlsx";
    // The first cell also proves that the last copy line did not replace sheet1.xml with the
    // picture bytes.
    QCOMPARE(readWorkbookCells(book), (QStringList{"summary 3", "Q14 Fourteen", "Q13 Thirteen", "Q12 Twelve"}));
    const QStringList entries = JlCompress::getFileList(book);
    // The name starts with a dot, so a packer that lists files without hidden ones would lose it;
    // the count also rules out a duplicate entry.
    QCOMPARE(entries.count("_rels/.rels"), 1);
    QCOMPARE(entryText(book, "xl/pic.png"), QByteArray("PNG-BYTES"));
    // The rels stylesheet numbers its repetitions 1, 2, 3; Q5, q0 and qx are skipped.
    QVERIFY(entryText(book, "xl/rels2.xml").contains("<rels>1|none|</rels>"));
    // File number and parameter differ here: the second accepted question goes to file 2 + 1 = 3,
    // while the stylesheet receives 2.
    QVERIFY(entryText(book, "xl/rels3.xml").contains("<rels>2|none|</rels>"));
    QVERIFY(entryText(book, "xl/rels4.xml").contains("<rels>3|none|</rels>"));
    // Three accepted questions starting at 2 end at 4. A fifth file would mean that a skipped
    // entry such as q0 had used up a number.
    QVERIFY(!entries.contains("xl/rels5.xml"));
    // Setup, definition, one default line, 3 + 3 repetitions, two copy lines.
    QCOMPARE(progress.advances, 11);
}

// Maps the kind a caller passes to the template that should be chosen. The registered keys are
// sessionSummary.xlsx, overallSummary.xlsx and studentSummary.xlsx, so several rows succeed
// without an exact key.
void TestMyReport::excelKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("marker"); // empty: fails with -1

    QTest::newRow("session") << "sessionSummary.xlsx"
                             << "session";
    // The session kind is matched without regard to case and, as the next row shows, also inside a
    // longer text.
    QTest::newRow("session, other case") << "SESSIONsummary.XLSX"
                                         << "session";
    QTest::newRow("session, text around") << "my sessionSummary.xlsx copy"
                                          << "session";
    // This spelling is not a key in the map; the builder has to lead it to the overallSummary.xlsx
    // entry.
    QTest::newRow("overall") << "Overall_Summary_Report.xlsx"
                             << "overall";
    QTest::newRow("student") << "studentSummary.xlsx"
                             << "student";
    // Unlike the session kind, the student kind must match in case, so a capital S makes it
    // unknown.
    QTest::newRow("student, other case") << "StudentSummary.xlsx"
                                         << "";
    QTest::newRow("unknown") << "other.xlsx"
                             << "";
}

void TestMyReport::excelKinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, marker);
    // All three templates are registered for every row, each writing its own word into sheet1. A
    // wrong choice then shows up as a wrong word and not merely as a missing template.
    for (const QString &k : {QStringLiteral("session"), QStringLiteral("overall"), QStringLiteral("student")}) {
        useTemplate(k + (k == "overall" ? "Summary.xlsx" : "Summary.xlsx"),
                    "m.xsl, x, outrepaired/xl/worksheets/sheet1.xml\n",
                    {{"m.xsl", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                               "<xsl:template match=\"/\"><worksheet xmlns=\"http://schemas.openxmlformats.org/"
                               "spreadsheetml/2006/main\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" +
                                   k.toUtf8() +
                                   "</t></is></c></row></sheetData></worksheet></xsl:template></xsl:stylesheet>"}});
    }
    MyExcelReport report;
    StepProgress progress;
    const int rc = report.createReport(kind, m_dest, m_data, "out.xlsx", "out", &progress);
    // An unknown kind fails during setup with -1 and delivers nothing. The code variable starts at
    // 0, so the -1 must come from getLastError.
    if (marker.isEmpty()) {
        QCOMPARE(rc, -1);
        int code = 0;
        QCOMPARE(report.getLastError(&code), QStringLiteral("Error: setupWorkingArea = -1\n"));
        QCOMPARE(code, -1);
        QVERIFY(!QFileInfo::exists(m_dest + "/out.xlsx"));
        return;
    }
    QCOMPARE(rc, 0);
    QVERIFY(entryText(m_dest + "/out.xlsx", "xl/worksheets/sheet1.xml").contains(marker.toUtf8()));
}

// Tells two setup failures apart: -21 when the registered archive does not exist, -20 when
// something blocks a path the setup needs in the working folder.
void TestMyReport::workingAreaErrors()
{
    MyExcelReport report;
    StepProgress progress;
    int code = 0;
    MyReport::reportParameters.insert("sessionSummary.xlsx", ":/Reports/Excel/missing.zip");
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "a.xlsx", "a", &progress), -21);
    QCOMPARE(report.getLastError(&code), QStringLiteral("Error: setupWorkingArea = -21\n"));
    QCOMPARE(code, -21);

    useTemplate("sessionSummary.xlsx", "sheet.xsl, x, outrepaired/xl/worksheets/sheet1.xml\n");
    // A directory already occupies this name, which the setup needs for itself. The path is
    // relative, so the test depends on the current directory being the one in which the builder
    // looks for Resources.
    QVERIFY(QDir().mkpath("Resources/ExcelReport_xyz"));
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "a.xlsx", "a", &progress), -20);
    const QString text = report.getLastError(&code);
    // The text now begins with the file error, so the message of the -21 run is no longer in it
    // although the same report object is used.
    QVERIFY2(text.startsWith("QFile ") && text.endsWith("Error: setupWorkingArea = -20\n"), qPrintable(text));
    QCOMPARE(code, -20);
    // Setup counts as a step only when it succeeds; neither of the two failed runs has advanced
    // the counter.
    QCOMPARE(progress.advances, 0);
    QVERIFY(!QFileInfo::exists(m_dest + "/a.xlsx"));
}

// Covers the two ways in which no definition is obtained: -3 when Report.xsl cannot be used, -1
// when the user stops first.
void TestMyReport::definitionErrors()
{
    MyExcelReport report;
    int code = 0;
    // Report.xsl that is not well-formed: the definition file is left empty.
    MyReport::reportParameters.insert("sessionSummary.xlsx",
                                      makeTemplate("broken", "", {{"Report.xsl", "<xsl:stylesheet"}}));
    StepProgress progress;
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "a.xlsx", "a", &progress), -3);
    QCOMPARE(report.getLastError(&code), QStringLiteral("Error: createReportDefinitionFile = -3\n"));

    // A stop before the definition.
    useTemplate("sessionSummary.xlsx", "sheet.xsl, x, outrepaired/xl/worksheets/sheet1.xml\n");
    StepProgress stopping;
    // Setup is step one, so the stop is in force when the definition is due. A stop at this point
    // makes createReport return -1, while a stop during the later lines returns 0, as
    // stopKeepsEarlierReport shows.
    stopping.stopAfter = 1;
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "a.xlsx", "a", &stopping), -1);
    QCOMPARE(report.getLastError(&code), QStringLiteral("Error: createReportDefinitionFile = -1\n"));
    QCOMPARE(code, -1);
    QVERIFY(!QFileInfo::exists(m_dest + "/a.xlsx"));
}

// Shows how a line is classified. COPY_CMD counts at the start of the line in either case and wins
// over NumberOfQuestions; at the end of a line it is just part of the output name. A line is
// repeated when it holds param-QN-%1; with param-QN-"1" it runs once, and d%1.xml is written under
// that literal name.
void TestMyReport::dispatchOfLines()
{
    useTemplate("sessionSummary.xlsx",
                "copy_cmd . copy (%IMAGES%/pic.png) to (outrepaired/lower.png)\n"
                "COPY_CMD . copy (%IMAGES%/pic.png) to (outrepaired/both.png) NumberOfQuestions(3)\n"
                "echo.xsl, x, outrepaired/tail.xml COPY_CMD\n"
                "echo.xsl, x, outrepaired/d%1.xml, param-QN-\"1\", beginwithsheet(1), NumberOfQuestions(), "
                "QuestionList(q3.)\n"
                "COPY_CMD . copy (%IMAGES%/a)b.png) to (outrepaired/cut.png)\n");
    // The file really exists under its full name, so the missing cut.png below can only come from
    // the name being cut at the first bracket.
    QVERIFY(writeFile(m_images + "/a)b.png", "x"));
    MyExcelReport report;
    StepProgress progress;
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "a.xlsx", "a", &progress), 0);
    const QString book = m_dest + "/a.xlsx";
    QCOMPARE(entryText(book, "lower.png"), QByteArray("PNG-BYTES"));
    QCOMPARE(entryText(book, "both.png"), QByteArray("PNG-BYTES"));
    QVERIFY(entryText(book, "tail.xml COPY_CMD").contains("<out>"));
    QVERIFY(entryText(book, "d%1.xml").contains("<out>none|none|</out>"));
    // The group ends at the first ")": the source "…/a" does not exist.
    QCOMPARE(entryText(book, "cut.png"), QByteArray("<no entry>"));
}

// Each output is written as file=content. The content holds the question number, the base name and
// the question's title from the data, so "3|none|" means question 3, no base name and no title.
void TestMyReport::questionNumbering_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("outputs"); // file=content

    // Files are numbered by position in the list, not by question number: q3 goes to s2 and q1 to
    // s3.
    QTest::newRow("first sheet 2") << "echo.xsl, x, outrepaired/s%1.xml, param-QN-%1, beginwithsheet(2), "
                                      "NumberOfQuestions(2), QuestionList(q3.q1.)"
                                   << QStringList{"s2.xml=3|none|", "s3.xml=1|none|"};
    // Entries other than q with a positive number are passed over and use no file number, so q5
    // follows q3 directly. NumberOfQuestions(4) does not force four outputs.
    QTest::newRow("skipped entries")
        << "echo.xsl, x, outrepaired/s%1.xml, param-QN-%1, beginwithsheet(2), NumberOfQuestions(4), "
           "QuestionList(q3.x7.q0.q5.)"
        << QStringList{"s2.xml=3|none|", "s3.xml=5|none|"};
    // An empty fourth field makes numbering start at 0. The title Fourteen appears although the
    // second field is just x, so the data comes from the path given to createReport and not from
    // that field.
    QTest::newRow("no first sheet")
        << "echo.xsl, x, outrepaired/s%1.xml, param-QN-%1, , NumberOfQuestions(1), QuestionList(q14.)"
        << QStringList{"s0.xml=14|none|Fourteen"};
    // No questions means no output and no step, yet the run still succeeds.
    QTest::newRow("empty list") << "echo.xsl, x, outrepaired/s%1.xml, param-QN-%1, beginwithsheet(2), "
                                   "NumberOfQuestions(0), QuestionList()"
                                << QStringList{};
}

void TestMyReport::questionNumbering()
{
    QFETCH(QString, line);
    QFETCH(QStringList, outputs);
    useTemplate("sessionSummary.xlsx", line + "\n");
    MyExcelReport report;
    StepProgress progress;
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "a.xlsx", "a", &progress), 0);
    // A finished Excel run leaves its build folder in place, so outputs can be read there without
    // opening the workbook.
    const QString build = m_work->filePath("Resources/Excel/outrepaired");
    QStringList written = QDir(build).entryList({"s*.xml"}, QDir::Files, QDir::Name);
    // Comparing the number of files first catches extra outputs, which the loop over the expected
    // ones would not notice.
    QCOMPARE(written.size(), outputs.size());
    for (const QString &expected : outputs) {
        const QString file = expected.section('=', 0, 0);
        QVERIFY2(readFile(build + '/' + file).contains("<out>" + expected.section('=', 1).toUtf8() + "</out>"),
                 qPrintable(file));
    }
    // Setup and definition make two steps and each written file one more; the empty list therefore
    // ends at 2.
    QCOMPARE(progress.advances, 2 + outputs.size());
}

// States which copies are allowed: the source must lie in the Images folder or the unpacked
// template, and the target must be a new file inside outrepaired. Any other row expects -2.
void TestMyReport::copyRules_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("imagesSet");
    QTest::addColumn<int>("result");

    QTest::newRow("course picture") << "%IMAGES%/pic.png"
                                    << "outrepaired/p.png" << true << 0;
    QTest::newRow("template file") << "Resources/Excel/stylesheet.css"
                                   << "outrepaired/s.css" << true << 0;
    QTest::newRow("outside") << "%STORE%/secret.png"
                             << "outrepaired/p.png" << true << -2;
    // The path begins with the Images folder but leads out of it, so comparing the beginning of
    // the unresolved text would wrongly accept it.
    QTest::newRow("dot-dot out of Images") << "%IMAGES%/../../../secret.png"
                                           << "outrepaired/p.png" << true << -2;
    // Here the path itself stays inside Images and only the target of the link lies outside, so
    // links must be resolved before the check.
    QTest::newRow("link out of Images") << "%IMAGES%/link.png"
                                        << "outrepaired/p.png" << true << -2;
    QTest::newRow("target leaves the build folder") << "%IMAGES%/pic.png"
                                                    << "outrepaired/../p.png" << true << -2;
    QTest::newRow("absolute target") << "%IMAGES%/pic.png"
                                     << "/tmp/p.png" << true << -2;
    QTest::newRow("no Images entry") << "%IMAGES%/pic.png"
                                     << "outrepaired/p.png" << false << -2;
    QTest::newRow("missing source") << "%IMAGES%/none.png"
                                    << "outrepaired/p.png" << true << -2;
    // The base workbook already supplies workbook.xml, and a copy must not replace a file that is
    // there.
    QTest::newRow("existing target") << "%IMAGES%/pic.png"
                                     << "outrepaired/xl/workbook.xml" << true << -2;
}

// Calls processCOPY_CMD directly, because a refused copy does not show in the result of
// createReport.
void TestMyReport::copyRules()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, imagesSet);
    QFETCH(int, result);
    QVERIFY(writeFile(m_store->filePath("secret.png"), "SECRET"));
    QVERIFY(QFile::link(m_store->filePath("secret.png"), m_images + "/link.png"));
    useTemplate("sessionSummary.xlsx", "");
    MyExcelReport report;
    StepProgress progress;
    // A run with an empty definition succeeds and leaves the unpacked template and build folder
    // behind, which the copy command below needs.
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "a.xlsx", "a", &progress), 0);
    if (!imagesSet)
        MyReport::reportParameters.insert("ImagesPath", QString());
    // Qt calls the _data function before init, when the folders do not exist yet, so the rows
    // carry placeholders that are filled in here.
    source.replace("%IMAGES%", m_images).replace("%STORE%", m_store->path());
    // Passing both texts to one arg call replaces them in a single pass, so a % sequence inside
    // the source path cannot be taken for a place marker.
    const QString line = QStringLiteral("COPY_CMD q1. copy (%1) to (%2)").arg(source, target);
    const QByteArray before = readFile(m_work->filePath("Resources/Excel/outrepaired/xl/workbook.xml"));
    QCOMPARE(report.processCOPY_CMD(line, &progress), result);
    MyReport::reportParameters.insert("ImagesPath", m_images);
    const QString build = m_work->filePath("Resources/Excel/outrepaired");
    const QStringList copied = QDir(build).entryList({"p.png", "s.css"}, QDir::Files);
    QCOMPARE(copied.size(), result == 0 ? 1 : 0);
    // This is where outrepaired/../p.png would land if the dot-dot were followed.
    QVERIFY(!QFileInfo::exists(m_work->filePath("Resources/Excel/p.png")));
    QCOMPARE(readFile(build + "/xl/workbook.xml"), before);
    int code = 0;
    report.getLastError(&code);
    // A refusal gives -2 to the caller but leaves the stored error of the run at 0. A copy that is
    // allowed and then fails is recorded, as failedStepKeepsDestination shows.
    QCOMPARE(code, 0);
}

// A failing line does not end the run: the remaining lines are still carried out, their messages
// collect in one text, and the result is -5. What must not happen is delivery, so the earlier
// workbook stays byte for byte.
void TestMyReport::failedStepKeepsDestination()
{
    QVERIFY(writeFile(m_dest + "/a.xlsx", "EARLIER"));
    useTemplate("sessionSummary.xlsx", "missing.xsl, x, outrepaired/first.xml\n"
                                       "echo.xsl, x, outrepaired/later.xml\n"
                                       "COPY_CMD . copy (%IMAGES%/pic.png) to (outrepaired/no/such/folder/p.png)\n");
    MyExcelReport report;
    StepProgress progress;
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "a.xlsx", "a", &progress), -5);
    int code = 0;
    const QString text = report.getLastError(&code);
    QCOMPARE(code, -5);
    QVERIFY2(text.contains("missing.xsl") && text.contains("no/such/folder/p.png"), qPrintable(text));
    // Written by the second line, after the first had already failed.
    QVERIFY(QFileInfo::exists(m_work->filePath("Resources/Excel/outrepaired/later.xml")));
    QCOMPARE(readFile(m_dest + "/a.xlsx"), QByteArray("EARLIER"));
}

void TestMyReport::stopKeepsEarlierReport()
{
    useTemplate("sessionSummary.xlsx", kSessionDefinition);
    MyExcelReport report;
    StepProgress first;
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "a.xlsx", "a", &first), 0);
    const QByteArray earlier = readFile(m_dest + "/a.xlsx");
    QVERIFY(!earlier.isEmpty());

    // With changed data a newly delivered workbook would differ from the first, so equal bytes at
    // the end prove that nothing was delivered.
    QVERIFY(writeFile(m_data, QByteArray(dataDocument()).replace("Fourteen", "Changed")));
    StepProgress progress;
    progress.stopAfter = 4; // setup, definition, sheet1, the first repetition
    // A stop while the lines are being processed is not an error: the result is 0, so a caller
    // cannot tell from it whether a workbook was delivered.
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "a.xlsx", "a", &progress), 0);
    QCOMPARE(progress.advances, 4);
    // The first run had created rels2.xml in this folder. Its absence shows both that the build
    // folder was made anew and that the third definition line was never reached.
    QVERIFY(!QFileInfo::exists(m_work->filePath("Resources/Excel/outrepaired/xl/rels2.xml")));
    QCOMPARE(readFile(m_dest + "/a.xlsx"), earlier);
}

// Runs two kinds through one report object. The student definition does not touch sheet1, so its
// workbook must show the base text; "summary 3" there would be a leftover of the session run.
void TestMyReport::twoRunsUseTheirOwnTemplates()
{
    useTemplate("sessionSummary.xlsx", "sheet.xsl, x, outrepaired/xl/worksheets/sheet1.xml\n");
    useTemplate("studentSummary.xlsx", "echo.xsl, x, outrepaired/student.xml\n");
    MyExcelReport report;
    StepProgress progress;
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "s.xlsx", "s", &progress), 0);
    QCOMPARE(report.createReport("studentSummary.xlsx", m_dest, m_data, "t.xlsx", "t", &progress), 0);
    const QStringList session = JlCompress::getFileList(m_dest + "/s.xlsx");
    const QStringList student = JlCompress::getFileList(m_dest + "/t.xlsx");
    QVERIFY(!session.contains("student.xml"));
    QVERIFY(student.contains("student.xml"));
    QVERIFY(entryText(m_dest + "/t.xlsx", "xl/worksheets/sheet1.xml").contains("base 1"));
    QVERIFY(entryText(m_dest + "/s.xlsx", "xl/worksheets/sheet1.xml").contains("summary 3"));
}

// The archive is a complete template apart from one entry whose name climbs out, so that entry
// alone must cause the refusal of the whole template.
void TestMyReport::refusedTemplateEntry()
{
    MyReport::reportParameters.insert("sessionSummary.xlsx", makeTemplate("evil", "", {{"../../escaped.txt", "x"}}));
    MyExcelReport report;
    StepProgress progress;
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "a.xlsx", "a", &progress),
             MyReport::kTemplateRefused);
    // From Resources/Excel two levels up is the working folder; the next check covers unpacking
    // one level deeper.
    QVERIFY(!QFileInfo::exists(m_work->filePath("escaped.txt")));
    QVERIFY(!QFileInfo::exists(m_work->filePath("Resources/escaped.txt")));
}

// Both obstacles appear only at delivery, after the workbook has been built, and must give
// kDeliveryFailed and not a step error.
void TestMyReport::deliveryWriteFailure()
{
    useTemplate("sessionSummary.xlsx", "sheet.xsl, x, outrepaired/xl/worksheets/sheet1.xml\n");
    MyExcelReport report;
    StepProgress progress;
    // A directory where the workbook goes.
    QVERIFY(QDir().mkpath(m_dest + "/a.xlsx"));
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "a.xlsx", "a", &progress),
             MyReport::kDeliveryFailed);
    // The directory in the way must not be removed to make room for the workbook.
    QVERIFY(QFileInfo(m_dest + "/a.xlsx").isDir());
    // A file where the destination folder goes.
    QVERIFY(writeFile(m_store->filePath("file"), "x"));
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_store->filePath("file"), m_data, "a.xlsx", "a", &progress),
             MyReport::kDeliveryFailed);
    int code = 0;
    QVERIFY(!report.getLastError(&code).isEmpty());
    QCOMPARE(code, MyReport::kDeliveryFailed);
}

void TestMyReport::eventsRunWhileAWorkbookIsPacked()
{
    // After the last step only the packing is left: a call posted then is
    // handled before the report returns, with the workbook delivered.
    useTemplate("sessionSummary.xlsx", kSessionDefinition);
    MyExcelReport report;
    StepProgress progress;
    bool handled = false;
    progress.onAdvance = [&](int advances) {
        // Eleven is the last step of kSessionDefinition: setup, definition and nine from its
        // lines. A change to that definition has to change this number too, or nothing is posted.
        // The queued call runs only if events are processed before createReport returns.
        if (advances == 11)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [&] { handled = true; }, Qt::QueuedConnection);
    };
    QCOMPARE(report.createReport("sessionSummary.xlsx", m_dest, m_data, "b.xlsx", "b", &progress), 0);
    QCOMPARE(progress.advances, 11);
    QVERIFY(handled);
    QCOMPARE(readWorkbookCells(m_dest + "/b.xlsx"),
             (QStringList{"summary 3", "Q14 Fourteen", "Q13 Thirteen", "Q12 Twelve"}));
}

// HTML builder

void TestMyReport::htmlReport()
{
    useTemplate("sessionSummary.htm",
                "COPY_CMD . copy (stylesheet.css) to (outrepaired/_files/stylesheet.css)\n"
                "echo.xsl, Session_01data.xml, outrepaired/top.htm\n"
                "echo.xsl, Session_01data.xml, outrepaired/_files/sheet%1.htm, param-QN-%1, beginwithsheet(2), "
                "NumberOfQuestions(2), QuestionList(q14.q13.)\n"
                "COPY_CMD q14. copy (%IMAGES%/pic.png) to (outrepaired/_files/pic.png)\n");
    // Contains both kinds of quote, because the base name travels to the stylesheet as a parameter
    // and simple quoting with either kind would break it.
    const QString base = QStringLiteral("it's \"Q\"-1");
    MyHtmlReport report;
    StepProgress progress;
    QCOMPARE(report.createReport("SessionSummary.HTM", m_dest, m_data, base + ".htm", base, &progress), 0);
    QVERIFY2(readFile(m_dest + '/' + base + ".htm").contains("<out>none|" + base.toUtf8() + "|</out>"),
             readFile(m_dest + '/' + base + ".htm").constData());
    const QString files = m_dest + '/' + base + "_files";
    QVERIFY(readFile(files + "/sheet2.htm").contains("<out>14|none|Fourteen</out>"));
    QVERIFY(readFile(files + "/sheet3.htm").contains("<out>13|none|Thirteen</out>"));
    QCOMPARE(readFile(files + "/stylesheet.css"), QByteArray("body {}"));
    QCOMPARE(readFile(files + "/pic.png"), QByteArray("PNG-BYTES"));
    // A delivered HTML report clears its unpacked template, unlike the Excel builder, which keeps
    // Resources/Excel. The second path stays.
    QVERIFY(!QFileInfo::exists(m_work->filePath("Resources/Html")));
    QVERIFY(QFileInfo::exists(m_work->filePath("Resources/HtmlReport_xyz")));
    // Hidden names are listed too, so a temporary file or folder forgotten during delivery would
    // raise the count above the page and its folder.
    QCOMPARE(QDir(m_dest).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    // Setup and definition, the style sheet copy, the top page, two question pages and the picture
    // copy: seven steps.
    QCOMPARE(progress.advances, 2 + 1 + 1 + 2 + 1);
}

// Delivery replaces the page folder as a whole and does not merge into it, so old.htm must vanish
// when the new folder arrives.
void TestMyReport::htmlReplacesAndKeeps()
{
    QVERIFY(writeFile(m_dest + "/r.htm", "OLD PAGE"));
    QVERIFY(writeFile(m_dest + "/r_files/old.htm", "OLD"));
    useTemplate("sessionSummary.htm", "echo.xsl, x, outrepaired/top.htm\necho.xsl, x, outrepaired/_files/new.htm\n");
    MyHtmlReport report;
    StepProgress progress;
    QCOMPARE(report.createReport("sessionSummary.htm", m_dest, m_data, "r.htm", "r", &progress), 0);
    QVERIFY(readFile(m_dest + "/r.htm").contains("<out>none|r|</out>"));
    QVERIFY(!QFileInfo::exists(m_dest + "/r_files/old.htm"));
    QVERIFY(QFileInfo::exists(m_dest + "/r_files/new.htm"));

    // Without top.htm the old page stays and the folder is replaced.
    useTemplate("sessionSummary.htm", "echo.xsl, x, outrepaired/_files/other.htm\n");
    QVERIFY(writeFile(m_dest + "/r.htm", "OLD PAGE"));
    // The page is replaced only if the run produced one, so this result mixes an old page with a
    // new folder and still returns 0.
    QCOMPARE(report.createReport("sessionSummary.htm", m_dest, m_data, "r.htm", "r", &progress), 0);
    QCOMPARE(readFile(m_dest + "/r.htm"), QByteArray("OLD PAGE"));
    QCOMPARE(QDir(m_dest + "/r_files").entryList(QDir::Files), QStringList{"other.htm"});
}

// Checks the overall kind under its long name, an unregistered kind, and a stop before the
// definition.
void TestMyReport::htmlKindsAndErrors()
{
    useTemplate("overallSummary.htm", "echo.xsl, x, outrepaired/top.htm\necho.xsl, x, outrepaired/_files/o.htm\n");
    MyHtmlReport report;
    StepProgress progress;
    QCOMPARE(report.createReport("Overall_Summary_Report.htm", m_dest, m_data, "Overall_Summary_Report.htm",
                                 "Overall_Summary_Report", &progress),
             0);
    QVERIFY(QFileInfo::exists(m_dest + "/Overall_Summary_Report.htm"));
    QVERIFY(QFileInfo::exists(m_dest + "/Overall_Summary_Report_files/o.htm"));

    MyReport::reportParameters.remove("odd.htm");
    QCOMPARE(report.createReport("odd.htm", m_dest, m_data, "odd.htm", "odd", &progress), -1);
    int code = 0;
    QCOMPARE(report.getLastError(&code), QStringLiteral("Error: setupWorkingArea = -1\n"));
    // Looking up an unregistered kind leaves an empty entry in the map. It is removed below so
    // that later tests do not find it.
    QVERIFY(MyReport::reportParameters.contains("odd.htm"));
    QVERIFY(MyReport::reportParameters.value("odd.htm").isEmpty());
    MyReport::reportParameters.remove("odd.htm");

    // A stop before the definition keeps the working folder.
    useTemplate("sessionSummary.htm", "echo.xsl, x, outrepaired/top.htm\n");
    StepProgress stopping;
    stopping.stopAfter = 1;
    QCOMPARE(report.createReport("sessionSummary.htm", m_dest, m_data, "s.htm", "s", &stopping), -1);
    QCOMPARE(report.getLastError(&code), QStringLiteral("Error: createReportDefinitionFile = -1\n"));
    // The unpacked template is cleared after a delivery but remains after this early stop, so the
    // stylesheet can still be found.
    QVERIFY(QFileInfo::exists(m_work->filePath("Resources/Html/Report.xsl")));
    QVERIFY(!QFileInfo::exists(m_dest + "/s.htm"));
}

void TestMyReport::htmlStopKeepsDestination()
{
    QVERIFY(writeFile(m_dest + "/r.htm", "OLD PAGE"));
    QVERIFY(writeFile(m_dest + "/r_files/old.htm", "OLD"));
    useTemplate("sessionSummary.htm", "echo.xsl, x, outrepaired/top.htm\necho.xsl, x, outrepaired/_files/a.htm\n"
                                      "echo.xsl, x, outrepaired/_files/b.htm\n");
    MyHtmlReport report;
    StepProgress progress;
    // Setup, definition and top.htm use up the three steps, so a.htm is never written. Although
    // the new page is already built, it is not delivered alone: page and folder stay as they were.
    progress.stopAfter = 3;
    QCOMPARE(report.createReport("sessionSummary.htm", m_dest, m_data, "r.htm", "r", &progress), 0);
    QCOMPARE(readFile(m_dest + "/r.htm"), QByteArray("OLD PAGE"));
    QCOMPARE(QDir(m_dest + "/r_files").entryList(QDir::Files), QStringList{"old.htm"});
    QVERIFY(!QFileInfo::exists(m_work->filePath("Resources/Html/outrepaired/_files/a.htm")));
}

void TestMyReport::htmlDeliveryFailureKeepsOldReport()
{
    useTemplate("sessionSummary.htm", "echo.xsl, x, outrepaired/top.htm\necho.xsl, x, outrepaired/_files/a.htm\n");
    MyHtmlReport report;
    StepProgress progress;
    // A file where the destination folder goes.
    QVERIFY(writeFile(m_store->filePath("file"), "x"));
    QCOMPARE(report.createReport("sessionSummary.htm", m_store->filePath("file"), m_data, "r.htm", "r", &progress),
             MyReport::kDeliveryFailed);
    int code = 0;
    QVERIFY(!report.getLastError(&code).isEmpty());
    QCOMPARE(code, MyReport::kDeliveryFailed);
    QCOMPARE(readFile(m_store->filePath("file")), QByteArray("x"));
    // A directory where the page goes: the old page folder stays as it was.
    QVERIFY(QDir().mkpath(m_dest + "/r.htm/inner"));
    QVERIFY(writeFile(m_dest + "/r_files/old.htm", "OLD"));
    QCOMPARE(report.createReport("sessionSummary.htm", m_dest, m_data, "r.htm", "r", &progress),
             MyReport::kDeliveryFailed);
    QVERIFY(QFileInfo(m_dest + "/r.htm/inner").isDir());
    QStringList left = QDir(m_dest).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Exactly the two old names may remain. Anything else, hidden or not, would be a leftover of
    // the delivery that was given up.
    QCOMPARE(left, (QStringList{"r.htm", "r_files"}));
}

// Moves a tree including subfolders and hidden files, then a single file onto an existing one.
void TestMyReport::moveRecursively()
{
    const QString from = m_store->filePath("from");
    QVERIFY(writeFile(from + "/a.txt", "a"));
    QVERIFY(writeFile(from + "/sub/.hidden", "h"));
    QVERIFY(MyReport::moveRecursively(from, m_store->filePath("to")));
    QCOMPARE(readFile(m_store->filePath("to/sub/.hidden")), QByteArray("h"));
    QVERIFY(!QFileInfo::exists(from + "/a.txt"));

    QVERIFY(writeFile(m_store->filePath("file.txt"), "source"));
    QVERIFY(writeFile(m_store->filePath("existing.txt"), "kept"));
    // An existing target makes the move fail with false and leaves both files unchanged, so the
    // caller still has the source.
    QVERIFY(!MyReport::moveRecursively(m_store->filePath("file.txt"), m_store->filePath("existing.txt")));
    QCOMPARE(readFile(m_store->filePath("file.txt")), QByteArray("source"));
    QCOMPARE(readFile(m_store->filePath("existing.txt")), QByteArray("kept"));
}

// Creates a QCoreApplication without a GUI, which is enough here and supplies the instance that
// the queued call in eventsRunWhileAWorkbookIsPacked is posted to.
QTEST_GUILESS_MAIN(TestMyReport)
#include "tst_myreport.moc"
