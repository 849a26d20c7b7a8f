/*
 * Runs the generators for session, student, overall and question reports on a small course and
 * checks the XML and CSV files they write. A LoadedCourse puts the input files into a temporary
 * work folder, load() reads them through the real gradebook window, and the generators take their
 * data from the resulting CaughtCourse. Input files and settings therefore have to be in place
 * before load(). Results are compared with golden files or parsed and checked by attribute, while
 * StepProgress counts the steps or stops a run. Warnings are collected in the course, where a test
 * can count them.
 */
#include "../../sessionfiles/reports/reportfixture.h"
#include "../gradebook/gradebookfixture.h"
#include "gui/reports/gradebookreportcourse.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/reports/dloverallsummary.h"
#include "sessionfiles/reports/dlquestionsummary.h"
#include "sessionfiles/reports/dlsessionsummary.h"
#include "sessionfiles/reports/dlstudentsummary.h"

#include <QDir>
#include <QDomDocument>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace tallomir::test;
using reporttest::StepProgress;

namespace {

// A fixed clock value for the generators; it shows up in generated texts and in the name of the
// detail folder, so golden files and paths stay the same from run to run.
const QDateTime kNow(QDate(2016, 2, 3), QTime(21, 5, 0));

QString golden(const QString &name)
{
    return QStringLiteral(TM_TEST_DATA_DIR "/golden/") + name;
}

// A file that is missing or cannot be opened looks the same as an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A document as comparable text: comments, elements, attributes sorted by
// name (their order carries no meaning) and texts.
void canonical(const QDomNode &node, int depth, QStringList &out)
{
    // Node kinds not named here are passed over, among them the XML declaration, which is why
    // matchesGolden() checks that one on the raw bytes.
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // One blank per level puts the nesting into the text, so an element moved to another
        // parent shows up as a difference.
        const QString indent(depth, QLatin1Char(' '));
        if (child.isComment()) {
            out << indent + QStringLiteral("<!--") + child.toComment().data() + QStringLiteral("-->");
        } else if (child.isText()) {
            out << indent + QStringLiteral("text: ") + child.toText().data();
        } else if (child.isElement()) {
            const QDomNamedNodeMap attributes = child.toElement().attributes();
            QStringList pairs;
            for (int i = 0; i < attributes.count(); ++i)
                pairs << attributes.item(i).toAttr().name() + QStringLiteral("=\"") +
                             attributes.item(i).toAttr().value() + QLatin1Char('"');
            // QDom gives attributes in no dependable order; unsorted, two equal documents could
            // differ as text.
            std::sort(pairs.begin(), pairs.end());
            out << indent + QLatin1Char('<') + child.toElement().tagName() + QLatin1Char(' ') +
                       pairs.join(QLatin1Char(' ')) + QLatin1Char('>');
            canonical(child, depth + 1, out);
        }
    }
}

// A document that does not parse becomes one fixed phrase, which then stands out against the
// golden text in the printed difference.
QString canonicalText(const QByteArray &bytes)
{
    QDomDocument document;
    if (!document.setContent(bytes))
        return QStringLiteral("not well-formed");
    QStringList out;
    canonical(document, 0, out);
    return out.join(QLatin1Char('\n'));
}

// Compares a written file with its golden file, as a parsed document or byte
// for byte; TM_UPDATE_GOLDEN=1 rewrites the golden file.
bool matchesGolden(const QString &path, const QString &name, bool asXml, const QString &workFolder)
{
    // Image paths name the test's temporary folder.
    const QByteArray actual = bytesOf(path).replace(workFolder.toUtf8(), "WORK");
    // Being set is enough, whatever the value. The rewrite comes before the golden file is read,
    // so such a run compares the output with what it has just stored.
    if (qEnvironmentVariableIsSet("TM_UPDATE_GOLDEN"))
        writeAll(golden(name), actual);
    const QByteArray expected = bytesOf(golden(name));
    // Without this, a report that was never written would equal a missing or empty golden file.
    if (actual.isEmpty())
        return false;
    if (!asXml)
        return actual == expected;
    // The canonical text leaves out the declaration, so its exact spelling has to be checked here.
    if (!actual.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
        return false;
    const QString a = canonicalText(actual);
    const QString e = canonicalText(expected);
    // Prints both texts in full, because the calling QVERIFY would only say that the comparison
    // was false.
    if (a != e)
        qWarning().noquote() << "actual:\n" << a << "\nexpected:\n" << e;
    return a == e;
}

// A course seen through the real gradebook, with the report warnings caught.
class CaughtCourse : public GradebookReportCourse
{
public:
    using GradebookReportCourse::GradebookReportCourse;
    // Records the text instead of passing it on to the base class, so a test can count the
    // warnings and look at their wording.
    void showReportWarning(const QString &text) override { warnings.append(text); }
    QStringList warnings;
};

// Makes writes fail as if there were no room left: while an object lives, no file can grow beyond
// 0 bytes, although files can still be created. The limit holds for the whole process, so its
// scope should enclose just the call under test.
class ZeroFileSize
{
public:
    ZeroFileSize()
    {
        // By default this signal ends the process; ignored, it lets the write return an error that
        // the generator can handle. It stays ignored after the object is gone.
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit zero = old;
        // Lowering the soft limit alone leaves the hard limit in place, so the destructor can
        // raise it again without special rights.
        zero.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &zero);
    }
    ~ZeroFileSize() { setrlimit(RLIMIT_FSIZE, &old); }

private:
    rlimit old{};
};

// The form in which column choices reach the generators: each name carries an @ and is followed by
// a comma. A test leaves a column out by passing a shorter list.
const QString kAllColumns = QStringLiteral("@name, @StudentId, @RemoteId, ");

} // namespace

class TestReportData : public QObject
{
    Q_OBJECT

private slots:
    // LoadedCourse changes the default locale of the whole process. Resetting it here works even
    // when a failed check leaves the test early.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void documentsOfTheFixtureCourse();
    void sessionRowsOfTheFixtureCourse();
    void sessionRowOrderAndQuestionCounts();
    void studentRowSteps_data();
    void studentRowSteps();
    void studentSummaryColumnsAndOrder_data();
    void studentSummaryColumnsAndOrder();
    void sessionIdentityColumns_data();
    void sessionIdentityColumns();
    void sessionDocumentNames_data();
    void sessionDocumentNames();
    void sessionRunStopsAndCountsSteps();
    void unwritableDestinations();
    void detailDocumentsStayInTheirFolder_data();
    void detailDocumentsStayInTheirFolder();
    void overallSummaryEdges();
    void questionDetailCells();
};

namespace {

// Everything a test needs around one course. The constructor writes files, load() opens them, and
// a test may add or overwrite input in between.
struct LoadedCourse
{
    // With false no fixture course is written and the test supplies its own roster and session.
    // The registration file is written either way. Under the Brazilian locale set here, a number
    // formatted by the default locale would read 5,00 where the documents need 5.00.
    LoadedCourse(bool writeFixture = true)
    {
        if (writeFixture)
            f.writeCourse();
        // Registers remote A to s1 and F to s3. Remotes such as C and E have no owner here, which
        // the tests on unregistered and lent remotes depend on.
        f.write(QStringLiteral("SessionData/RemoteID.csv"), "\"#0000000A\",\"s1\"\r\n\"#0000000F\",\"s3\"\r\n");
        // Documents keep one number form whatever the user's locale.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // Returns false with course still null, so a test must check the result before it uses course.
    bool load()
    {
        window = f.makeWindow();
        if (!window->loadTableData())
            return false;
        course = std::make_unique<CaughtCourse>(window, f.settings.get());
        return true;
    }
    // Creates the folder on demand and returns it without a closing slash; callers add one where a
    // generator is given a path prefix.
    QString destination()
    {
        const QString folder = f.work.filePath(QStringLiteral("out"));
        QDir().mkpath(folder);
        return folder;
    }
    GradebookFixture f;
    GradebookWindow *window = nullptr;
    // Declared after the fixture and therefore destroyed before it, while the fixture that
    // supplied its window and settings still exists.
    std::unique_ptr<CaughtCourse> course;
};

} // namespace

// Sends one course through all four generators in turn and compares their files with the golden
// ones. The same course object serves them all, so a generator that altered it would upset the
// results of those that follow.
void TestReportData::documentsOfTheFixtureCourse()
{
    LoadedCourse c;
    QVERIFY(c.load());
    const QString out = c.destination();
    StepProgress progress;

    DLSessionSummary sessions(c.course.get());
    sessions.setClock([] { return kNow; });
    QStringList names;
    QCOMPARE(sessions.generateSessionSummaryXMLsForCourse(&names, out + QLatin1Char('/'), QStringLiteral("Bio"), {0, 1},
                                                          kAllColumns, &progress, 0),
             0);
    QCOMPARE(names.size(), 2);
    // An entry consists of the file's base name, a bar and a number, which is 0 for the session at
    // index 0. The part before the bar leads to the XML file.
    QVERIFY(names.at(0).endsWith(QStringLiteral("_2.3.16|0")));
    for (int i = 0; i < 2; ++i) {
        const QString base = names.at(i).section(QLatin1Char('|'), 0, 0);
        QVERIFY2(matchesGolden(out + QLatin1Char('/') + base + QStringLiteral(".xml"),
                               QStringLiteral("session%1.xml").arg(i), true, c.f.work.path()),
                 qPrintable(base));
    }

    DLStudentSummary students(c.f.settings.get(), c.f.variables.get(), c.course.get());
    students.setClock([] { return kNow; });
    QStringList studentNames;
    QCOMPARE(students.generateStudentSummaryReport(&studentNames, out + QLatin1Char('/'), QStringLiteral(" Bio "),
                                                   kAllColumns, &progress, 1),
             0);
    QCOMPARE(studentNames, QStringList{QStringLiteral("Student_Summary_Report")});
    QVERIFY(matchesGolden(out + QStringLiteral("/Student_Summary_Report.xml"), QStringLiteral("students.xml"), true,
                          c.f.work.path()));
    // The folder name carries the clock as month, day, year and time: 3 February 2016, 21:05:00
    // gives 02032016_210500. Without the fixed clock this path could not be known.
    const QString detail = out + QStringLiteral("/Student_Summary_Report_detail_02032016_210500/");
    // Detail files are named by student key and remote in upper case without the "#", so s1 with
    // #0000000A becomes S1_0000000A.
    QVERIFY(matchesGolden(detail + QStringLiteral("Student_Summary_Report_S1_0000000A.xml"),
                          QStringLiteral("detail_s1.xml"), true, c.f.work.path()));
    QVERIFY(matchesGolden(detail + QStringLiteral("Student_Summary_Report_S2_0000000C.xml"),
                          QStringLiteral("detail_s2.xml"), true, c.f.work.path()));
    // E, lent in the older session to someone off the roster, keeps its
    // answer and points there in its own detail document.
    QDomDocument lent;
    QVERIFY(lent.setContent(bytesOf(detail + QStringLiteral("Student_Summary_Report_0000000E_0000000E.xml"))));
    // Sessions are listed newest first, so the second Session element is the older one. Its text
    // is checked before its attributes, to be sure that the right session is examined.
    const QDomElement older = lent.elementsByTagName(QStringLiteral("Student"))
                                  .at(0)
                                  .firstChildElement(QStringLiteral("Session"))
                                  .nextSiblingElement(QStringLiteral("Session"));
    QVERIFY2(older.text().startsWith(QStringLiteral("Session 1")), qPrintable(older.text()));
    QCOMPARE(older.attribute(QStringLiteral("sTotal")), QStringLiteral("5.00"));
    QCOMPARE(older.firstChildElement(QStringLiteral("Q")).attribute(QStringLiteral("v")), QStringLiteral("A"));

    DLOverallSummary overall(c.f.settings.get(), c.f.variables.get(), c.course.get());
    overall.setClock([] { return kNow; });
    // The second session is listed without file names, so the golden file covers both an entry
    // with files and one without.
    overall.setSessionReports({{0, QStringLiteral("a.xlsx"), QStringLiteral("a.xml")}, {1, QString(), QString()}});
    QCOMPARE(overall.generateXMLForCourse(out + QStringLiteral("/Overall_Summary_Report.xml"), QStringLiteral(" Bio "),
                                          &progress),
             0);
    QVERIFY(matchesGolden(out + QStringLiteral("/Overall_Summary_Report.xml"), QStringLiteral("overall.xml"), true,
                          c.f.work.path()));

    const QString csvFolder = c.f.course + QStringLiteral("/Reports/CSV/");
    QDir().mkpath(csvFolder);
    DLQuestionSummary questions(c.course.get());
    // A null list of names is accepted here; the files are found by listing the folder instead.
    QCOMPARE(questions.generateQuestionSummaryCSVsForCourse(nullptr, out, csvFolder, {0, 1}, kAllColumns, &progress, 0),
             0);
    // Sorting by name fixes which file is compared with which golden file, whatever order the file
    // system returns.
    const QStringList csvFiles = QDir(csvFolder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(csvFiles.size(), 2);
    // The CSV is compared byte for byte, so separators, quoting and line ends count too.
    QVERIFY(matchesGolden(csvFolder + csvFiles.at(0), QStringLiteral("questions0.csv"), false, c.f.work.path()));
    QVERIFY(matchesGolden(csvFolder + csvFiles.at(1), QStringLiteral("questions1.csv"), false, c.f.work.path()));
    QVERIFY(c.course->warnings.isEmpty());
}

// Examines the rows behind the reports without writing a document. A row key joins student id and
// remote with a bar; a remote that belongs to nobody stands on both sides, as in
// "#0000000E|#0000000E".
void TestReportData::sessionRowsOfTheFixtureCourse()
{
    LoadedCourse c;
    QVERIFY(c.load());
    DLSessionSummary sessions(c.course.get());
    int count = 0, questions = 0;
    // These are totals over the course, two sessions and two questions, whereas questionCount()
    // further down gives the 1 question of the gathered session.
    QVERIFY(sessions.getSessionAndQuestionCounts(count, questions));
    QCOMPARE(count, 2);
    QCOMPARE(questions, 2);
    // Newest first: index 1 is the older session, where C was loaned to s2
    // and E to someone off the roster.
    sessions.gatherAllStudentData(1, false);
    const QStringList rows = sessions.rowList();
    QVERIFY2(rows.contains(QStringLiteral("s1|#0000000A")), qPrintable(rows.join(' ')));
    QVERIFY2(!rows.filter(QStringLiteral("#0000000C")).isEmpty(), qPrintable(rows.join(' ')));
    // For this session the borrower's id takes the place of the remote's own, so C is found under
    // s2.
    QCOMPARE(rows.filter(QStringLiteral("#0000000C"), Qt::CaseInsensitive).first().section('|', 0, 0),
             QStringLiteral("s2"));
    // E, whose borrower has no row, keeps its own with its answer.
    QVERIFY2(rows.contains(QStringLiteral("#0000000E|#0000000E")), qPrintable(rows.join(' ')));
    // Answers are looked up by question number, starting at 1.
    QCOMPARE(sessions.responsesOf(QStringLiteral("#0000000E|#0000000E")).value(1).answerText, QStringLiteral("A"));
    // A registered student without a vote in the session still has empty answers.
    const DLSessionSummary::ResponseTable own = sessions.responsesOf(QStringLiteral("s3|#0000000F"));
    // The table has an entry for the session's question even though nobody voted with this remote;
    // the entry's answer text is empty.
    QCOMPARE(own.size(), 1);
    QCOMPARE(own.first().answerText, QString());
    QCOMPARE(sessions.questionCount(), 1);
    QCOMPARE(sessions.deletedCount(), 0);
}

void TestReportData::sessionRowOrderAndQuestionCounts()
{
    // Roster Adams, Brown, Clark with two, no and one remote; 12 questions,
    // two of them deleted; B and C vote unregistered.
    LoadedCourse c(false);
    using sessionfixture::Vote;
    // Twelve questions, of which just the first has votes; the others are there to be counted.
    QVector<QVector<Vote>> questions(12);
    questions[0] = {Vote{"#0000000A", "A", ""}, Vote{"#0000000B", "A", ""}, Vote{"#0000000C", "B", ""}};
    QByteArray xml = sessionfixture::sessionXml(1, questions);
    // The search text has to match the generated XML exactly, since replace() changes nothing and
    // reports nothing when it finds no match. The check for two deleted questions below would
    // reveal that.
    xml.replace("qn=\"Question 4\" idx=\"4\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" isDel=\"N\"",
                "qn=\"Question 4\" idx=\"4\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" isDel=\"Y\"");
    xml.replace("qn=\"Question 9\" idx=\"9\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" isDel=\"N\"",
                "qn=\"Question 9\" idx=\"9\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" isDel=\"Y\"");
    c.f.write(QStringLiteral("SessionData/L1703011000.xml"), xml);
    c.f.write(QStringLiteral("roster.txt"), "Clark, Cy, s3\r\nAdams, Ann, s1\r\nBrown, Bob, s2\r\n");
    // Replaces the registration file that LoadedCourse wrote, which works because load() has not
    // run yet. Adams now owns A and E, Clark owns F and Brown owns none.
    c.f.write(QStringLiteral("SessionData/RemoteID.csv"),
              "\"#0000000A\",\"s1\"\r\n\"#0000000E\",\"s1\"\r\n\"#0000000F\",\"s3\"\r\n");
    QVERIFY(c.load());
    DLSessionSummary sessions(c.course.get());
    sessions.gatherAllStudentData(0, false);
    // Students come in name order although Clark is first in the roster file. Adams has a row for
    // each of two remotes, Brown has none for want of a remote, and the two unregistered voters B
    // and C follow at the end.
    QCOMPARE(sessions.rowList(), QStringList({"s1|#0000000A", "s1|#0000000E", "s3|#0000000F", "#0000000B|#0000000B",
                                              "#0000000C|#0000000C"}));
    QCOMPARE(sessions.questionCount(), 12);
    QCOMPARE(sessions.deletedCount(), 2);
    // The lookup ignores case in both halves of the key. Of the 12 questions the 2 deleted ones
    // have no entry, which leaves 10.
    QCOMPARE(sessions.responsesOf(QStringLiteral("S3|#0000000f")).size(), 10);
    // The cached unregistered list serves later sessions.
    sessions.gatherAllStudentData(0, true);
    // Still 5 rows and not 10: gathering again replaces the earlier rows.
    QCOMPARE(sessions.rowList().size(), 5);

    const QString path = c.destination() + QStringLiteral("/s.xml");
    StepProgress progress;
    QCOMPARE(sessions.generateSessionSummaryReport(path, QStringLiteral("Bio"), 0, QString(), &progress, 0, false), 0);
    QDomDocument doc;
    QVERIFY(doc.setContent(bytesOf(path)));
    const QDomElement session = doc.documentElement().firstChildElement(QStringLiteral("SESSION"));
    // The count in qcnt includes deleted questions and qdcnt says how many they are, while just
    // the remaining 12 - 2 = 10 are written as question elements.
    QCOMPARE(session.attribute(QStringLiteral("qcnt")), QStringLiteral("12"));
    QCOMPARE(session.attribute(QStringLiteral("qdcnt")), QStringLiteral("2"));
    QCOMPARE(doc.elementsByTagName(QStringLiteral("question")).size(), 10);
    // No student column: empty header and no rows.
    QCOMPARE(doc.elementsByTagName(QStringLiteral("col")).size(), 0);
    QCOMPARE(doc.elementsByTagName(QStringLiteral("student")).size(), 0);
}

// The same 25 rows with two different step budgets for the student part. With 3, the two steps
// taken between rows are topped up by one; with 0, both are still taken and nothing is added.
void TestReportData::studentRowSteps_data()
{
    QTest::addColumn<int>("studentSteps");
    QTest::addColumn<int>("advances");
    // Before row 11 and row 22, then a top-up to the caller's steps.
    QTest::newRow("steps 3") << 3 << 3;
    QTest::newRow("steps 0") << 0 << 2;
}

void TestReportData::studentRowSteps()
{
    QFETCH(int, studentSteps);
    QFETCH(int, advances);
    LoadedCourse c(false);
    QByteArray roster;
    QByteArray registrations;
    QVector<sessionfixture::Vote> votes;
    for (int i = 0; i < 25; ++i) {
        // The remote id is i + 1 as eight hexadecimal digits, so the ids run from 00000001 to
        // 00000019 and none occurs twice.
        const QString id = QStringLiteral("%1").arg(i + 1, 8, 16, QLatin1Char('0')).toUpper();
        // Two-digit numbers keep the order by name equal to the order by number; unpadded, Last10
        // would sort before Last2.
        roster += QStringLiteral("Last%1, First, s%1\r\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        registrations += QStringLiteral("\"#%1\",\"s%2\"\r\n").arg(id).arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        votes.append({QLatin1Char('#') + id, QStringLiteral("A"), QString()});
    }
    // One question that each of the 25 remotes answers, so every student has exactly one row.
    c.f.write(QStringLiteral("SessionData/L1703011000.xml"), sessionfixture::sessionXml(1, {votes}));
    c.f.write(QStringLiteral("roster.txt"), roster);
    c.f.write(QStringLiteral("SessionData/RemoteID.csv"), registrations);
    QVERIFY(c.load());
    DLSessionSummary sessions(c.course.get());
    StepProgress progress;
    QCOMPARE(sessions.generateSessionSummaryReport(c.destination() + QStringLiteral("/s.xml"), QStringLiteral("Bio"), 0,
                                                   kAllColumns, &progress, studentSteps, false),
             0);
    // Confirms the row count first, since the expected number of steps makes sense for 25 rows
    // only.
    QCOMPARE(sessions.rowList().size(), 25);
    QCOMPARE(progress.advances, advances);
}

// The rows show that case and surrounding blanks in a column name do not matter, that each chosen
// column gives one attribute (cid for the remote id, id for the student id), and that the setting
// for unregistered remotes decides who comes first.
void TestReportData::studentSummaryColumnsAndOrder_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<bool>("above");
    QTest::addColumn<QStringList>("attributes"); // identity attributes of the first Student
    QTest::addColumn<QString>("firstKey");
    QTest::newRow("remote id, lower case") << " @remoteid , " << false << QStringList{"cid"} << "s1";
    QTest::newRow("name only") << "@name, " << false << QStringList{"name"} << "s1";
    // With unregistered remotes on top, the first key is a remote id instead of a student id.
    QTest::newRow("unregistered above") << kAllColumns << true << QStringList{"cid", "id", "name"}
                                        << "#0123456789ABCDEF0123456789ABCDEF0123";
}

void TestReportData::studentSummaryColumnsAndOrder()
{
    QFETCH(QString, columns);
    QFETCH(bool, above);
    QFETCH(QStringList, attributes);
    QFETCH(QString, firstKey);
    LoadedCourse c;
    // Set before load(), so that the course is read with the chosen order already in force.
    c.f.settings->setUnregisteredShow(above);
    QVERIFY(c.load());
    StepProgress progress;
    DLStudentSummary students(c.f.settings.get(), c.f.variables.get(), c.course.get());
    QStringList names;
    const QString out = c.destination();
    // Twice on one object: one root each time.
    for (int run = 0; run < 2; ++run)
        QCOMPARE(students.generateStudentSummaryReport(&names, out, QStringLiteral("Bio"), columns, &progress, 0), 0);
    // Both runs append to the same list, while the single Root below shows that the document
    // itself is started afresh.
    QCOMPARE(names.size(), 2);
    QDomDocument doc;
    QVERIFY(doc.setContent(bytesOf(out + QStringLiteral("/Student_Summary_Report.xml"))));
    QCOMPARE(doc.elementsByTagName(QStringLiteral("Root")).size(), 1);
    const QDomElement first = doc.elementsByTagName(QStringLiteral("Student")).at(0).toElement();
    QStringList shown;
    // The fixed order of the names matches the order used in the expected lists.
    for (const char *name : {"cid", "id", "name"}) {
        if (first.hasAttribute(QLatin1String(name)))
            shown << QLatin1String(name);
    }
    QCOMPARE(shown, attributes);
    QCOMPARE(first.attribute(QStringLiteral("forSID")), firstKey);
    QCOMPARE(doc.elementsByTagName(QStringLiteral("col")).size(), attributes.size());
}

// Shows what fills sid and name when their columns are switched off. Without the name column the
// name repeats the student id, s1; with the remote column alone, sid and name both hold #0000000A.
// The unknown cloud voter keeps the same three values throughout.
void TestReportData::sessionIdentityColumns_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QStringList>("registered"); // sid, name, RemoteId of s1
    QTest::addColumn<QStringList>("cloud");      // the same of the cloud voter
    QTest::newRow("all") << kAllColumns << QStringList{"s1", "Adams, Ann", "#0000000A"}
                         << QStringList{"VORN", "Unknown VORN User", "VORN"};
    QTest::newRow("no name") << QStringLiteral("@StudentId, @RemoteId, ") << QStringList{"s1", "s1", "#0000000A"}
                             << QStringList{"VORN", "Unknown VORN User", "VORN"};
    QTest::newRow("remote only") << QStringLiteral("@RemoteId, ") << QStringList{"#0000000A", "#0000000A", "#0000000A"}
                                 << QStringList{"VORN", "Unknown VORN User", "VORN"};
}

void TestReportData::sessionIdentityColumns()
{
    QFETCH(QString, columns);
    QFETCH(QStringList, registered);
    QFETCH(QStringList, cloud);
    LoadedCourse c;
    QVERIFY(c.load());
    StepProgress progress;
    DLSessionSummary sessions(c.course.get());
    const QString path = c.destination() + QStringLiteral("/s.xml");
    QCOMPARE(sessions.generateSessionSummaryReport(path, QStringLiteral("Bio"), 1, columns, &progress, 0, false), 0);
    QDomDocument doc;
    QVERIFY(doc.setContent(bytesOf(path)));
    // Despite its name the map is keyed by the idx attribute. QMap sorts its keys as text, so
    // first() is the row with the lowest idx, where s1 is expected.
    QMap<QString, QStringList> byRemote;
    const QDomNodeList students = doc.elementsByTagName(QStringLiteral("student"));
    for (int i = 0; i < students.size(); ++i) {
        const QDomElement s = students.at(i).toElement();
        byRemote.insert(s.attribute(QStringLiteral("idx")),
                        {s.attribute(QStringLiteral("sid")), s.attribute(QStringLiteral("name")),
                         s.attribute(QStringLiteral("RemoteId"))});
        QCOMPARE(s.attribute(QStringLiteral("StudentId")), s.attribute(QStringLiteral("sid")));
    }
    QCOMPARE(byRemote.first(), registered);
    // The cloud voter's position is not part of the test, so the rows are searched for it.
    bool cloudFound = false;
    for (const QStringList &row : qAsConst(byRemote))
        cloudFound = cloudFound || row == cloud;
    QVERIFY(cloudFound);
}

// Brackets, slashes, "#" and ":" are dropped, blanks become underscores and a dot is kept. The
// date is added as month.day.year, so 5 March 2024 reads 3.5.24. A number follows from the second
// copy on; the first has none.
void TestReportData::sessionDocumentNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cleaned") << "Week 3 (Quiz)" << 1 << "Session_Report_Week_3_Quiz_3.5.24";
    QTest::newRow("separators") << "a/b\\c#d:e.f" << 1 << "Session_Report_abcde.f_3.5.24";
    QTest::newRow("second copy") << "Week 3" << 2 << "Session_Report_Week_3_3.5.24_2";
    // The base name may have 230 characters. The prefix takes 15 and the date 7, which leaves 230
    // - 15 - 7 = 208 for the session name.
    QTest::newRow("300 characters") << QString(300, QLatin1Char('x')) << 1
                                    << "Session_Report_" + QString(230 - 15 - 7, QLatin1Char('x')) + "_3.5.24";
    // The suffix "_12" needs 3 more, so the name shrinks to 205. Cutting the name and never the
    // suffix keeps copies of a long name apart.
    QTest::newRow("300 characters, copy 12")
        << QString(300, QLatin1Char('x')) << 12
        << "Session_Report_" + QString(230 - 15 - 7 - 3, QLatin1Char('x')) + "_3.5.24_12";
}

void TestReportData::sessionDocumentNames()
{
    QFETCH(QString, name);
    QFETCH(int, copy);
    QFETCH(QString, expected);
    const QString base = DLSessionSummary::documentBaseName(name, QDate(2024, 3, 5), copy);
    QCOMPARE(base, expected);
    QVERIFY(base.size() <= DLSessionSummary::MAX_BASE_LENGTH);
}

// Covers equal session names, the number of progress steps, and a stop between two sessions.
void TestReportData::sessionRunStopsAndCountsSteps()
{
    // Two sessions named alike on one day: two files, the second with "_2".
    LoadedCourse c;
    QVERIFY(c.load());
    // Both fixture sessions get one name; sharing a day as well, they would otherwise claim the
    // same file.
    for (clsSession *session : c.window->sessions()->getSessions())
        QVERIFY(session->setSessionName(QStringLiteral("Same name")));
    const QString out = c.destination() + QLatin1Char('/');
    StepProgress progress;
    DLSessionSummary sessions(c.course.get());
    QStringList names;
    QCOMPARE(sessions.generateSessionSummaryXMLsForCourse(&names, out, QStringLiteral("Bio"), {0, 1}, kAllColumns,
                                                          &progress, 3),
             0);
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.at(1).section('|', 0, 0), names.at(0).section('|', 0, 0) + QStringLiteral("_2"));
    QVERIFY(QFile::exists(out + names.at(1).section('|', 0, 0) + QStringLiteral(".xml")));
    // One step per session, and the rows (fewer than 11) top up to the student steps.
    QCOMPARE(progress.advances, 2 * (1 + 3));

    // Stop at the second session's first step: no second file, -1.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    StepProgress stopping;
    // The first session uses 1 + 3 = 4 steps, so the limit takes effect as the second one begins.
    stopping.stopAfter = 4;
    names.clear();
    // The list has a third entry that must not be reached after the stop; -1 is what tells the
    // caller that the run was cut short.
    QCOMPARE(sessions.generateSessionSummaryXMLsForCourse(&names, out, QStringLiteral("Bio"), {0, 1, 0}, kAllColumns,
                                                          &stopping, 3),
             -1);
    // The list names just the document that was finished, in step with the one file on disk.
    QCOMPARE(names.size(), 1);
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), 1);
}

// Each generator must report a failed write as a warning and leave earlier results alone, but
// their return values differ: -2 for the sessions, -1 for the students and 0 for the questions.
void TestReportData::unwritableDestinations()
{
    LoadedCourse c;
    QVERIFY(c.load());
    StepProgress progress;

    // A file where the destination folder should be.
    const QString notAFolder = c.f.work.filePath(QStringLiteral("plain"));
    // No file can be created below a plain file, whatever rights the user has, so this fails for
    // root too, where a write-protected folder would not.
    QVERIFY(writeAll(notAFolder, "x"));
    DLSessionSummary sessions(c.course.get());
    QStringList names{QStringLiteral("earlier")};
    QCOMPARE(sessions.generateSessionSummaryXMLsForCourse(&names, notAFolder + QLatin1Char('/'), QStringLiteral("Bio"),
                                                          {0, 1}, kAllColumns, &progress, 0),
             -2);
    // Failed documents must not be listed; the entry from before the call is still the only one.
    QCOMPARE(names, QStringList{QStringLiteral("earlier")});
    // One warning for each of the two sessions: the run goes on after the first failure.
    QCOMPARE(c.course->warnings.size(), 2);
    QVERIFY(c.course->warnings.at(0).contains(QStringLiteral(", Generate Session Summary Report = ")));

    c.course->warnings.clear();
    DLStudentSummary students(c.f.settings.get(), c.f.variables.get(), c.course.get());
    QCOMPARE(students.generateStudentSummaryReport(&names, notAFolder + QLatin1Char('/'), QStringLiteral("Bio"),
                                                   kAllColumns, &progress, 0),
             -1);
    QCOMPARE(names, QStringList{QStringLiteral("earlier")});
    QCOMPARE(c.course->warnings.size(), 1);
    QVERIFY(c.course->warnings.at(0).contains(QStringLiteral(", Generate Student Summary Report = ")));

    // No room to write: the older question detail file stays as it was.
    c.course->warnings.clear();
    const QString csvFolder = c.f.course + QStringLiteral("/Reports/CSV/");
    QDir().mkpath(csvFolder);
    // Uses the generator's own rule for file names, so the older file lies exactly where the new
    // one would go.
    const QString safe =
        DLQuestionSummary::replaceSpecialCharacters(c.window->sessions()->getSessions().at(0)->getSessionName());
    QVERIFY(writeAll(csvFolder + safe + QStringLiteral(".csv"), "older"));
    DLQuestionSummary questions(c.course.get());
    {
        // The block ends the limit right after the call, before anything else in the process has
        // to write.
        ZeroFileSize limit;
        // The result is 0 although nothing could be written, so the warning checked below is the
        // sign of the failure.
        QCOMPARE(questions.generateQuestionSummaryCSVsForCourse(nullptr, QString(), csvFolder, {0}, kAllColumns,
                                                                &progress, 0),
                 0);
    }
    QCOMPARE(c.course->warnings.size(), 1);
    QVERIFY(c.course->warnings.at(0).contains(QStringLiteral(", Generate Question Summary Report = ")));
    // The old content survives, which would not be so if the file were opened for overwriting
    // before the new data was stored.
    QCOMPARE(bytesOf(csvFolder + safe + QStringLiteral(".csv")), QByteArray("older"));
}

// Keys and remotes may contain characters that mean something in a path. A slash becomes an
// underscore, a leading "#" is dropped and letters turn to upper case. A part that is just ".."
// becomes one underscore, so two of them and their separators make the four underscores in the
// last row.
void TestReportData::detailDocumentsStayInTheirFolder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "s1234"
                           << "#abcd1234"
                           << "Student_Summary_Report_S1234_ABCD1234.xml";
    QTest::newRow("slash") << "a/b"
                           << "#../x"
                           << "Student_Summary_Report_A_B_.._X.xml";
    QTest::newRow("dots") << ".."
                          << ".."
                          << "Student_Summary_Report____.xml";
}

void TestReportData::detailDocumentsStayInTheirFolder()
{
    QFETCH(QString, key);
    QFETCH(QString, remote);
    QFETCH(QString, file);
    LoadedCourse c;
    QVERIFY(c.load());
    const QString out = c.destination();
    StepProgress progress;
    DLStudentSummary students(c.f.settings.get(), c.f.variables.get(), c.course.get());
    QStringList names;
    QCOMPARE(students.generateStudentSummaryReport(&names, out, QStringLiteral("Bio"), kAllColumns, &progress, 0), 0);
    const QString folder = out + QStringLiteral("/detail");
    QVERIFY(QDir().mkpath(folder));
    // Null elements and empty texts are enough here, since the test is about the name and place of
    // the file, not its content.
    const QString name =
        students.generateStudentDetailReport(key, remote, QString(), QDomElement(), QDomElement(), QString(), folder);
    QCOMPARE(DLStudentSummary::detailFileName(key, remote), file);
    // The returned name is relative, made of the folder's last part and the file name, so it can
    // serve as a link from a document one level up.
    QCOMPARE(name, QStringLiteral("./detail/") + file);
    QVERIFY(QFile::exists(folder + QLatin1Char('/') + file));
    // Exactly one entry, hidden files included, shows that the document landed in this folder and
    // left nothing else behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Generates twice with one object, first without any session and then with a repeated and an
// impossible index. The second result must not contain anything left from the first.
void TestReportData::overallSummaryEdges()
{
    LoadedCourse c;
    QVERIFY(c.load());
    StepProgress progress;
    const QString path = c.destination() + QStringLiteral("/o.xml");
    DLOverallSummary overall(c.f.settings.get(), c.f.variables.get(), c.course.get());
    overall.setClock([] { return kNow; });
    // Empty list: every comment, zero values.
    QCOMPARE(overall.generateXMLForCourse(path, QStringLiteral("Bio"), &progress), 0);
    QDomDocument doc;
    QVERIFY(doc.setContent(bytesOf(path)));
    int comments = 0;
    // Walks the top level of the document alone, so comments inside the root element are not
    // counted.
    for (QDomNode n = doc.firstChild(); !n.isNull(); n = n.nextSibling())
        comments += n.isComment() ? 1 : 0;
    QCOMPARE(comments, 28);
    QDomElement course = doc.documentElement().firstChildElement(QStringLiteral("Course"));
    // Zero values keep the form of their column: a whole number, two decimals or a percent sign,
    // and no "nan" from dividing by zero sessions.
    QCOMPARE(course.attribute(QStringLiteral("sAvg")), QStringLiteral("0"));
    QCOMPARE(course.attribute(QStringLiteral("ppAvg")), QStringLiteral("0.00"));
    QCOMPARE(course.attribute(QStringLiteral("sAvgAvgPercent")), QStringLiteral("0%"));
    QCOMPARE(course.firstChildElement(QStringLiteral("Report")).firstChildElement(QStringLiteral("genDT")).text(),
             QStringLiteral("Generated: 02/03/2016 21:05:00"));

    // A duplicate counts twice; an index outside the list is skipped.
    overall.setSessionReports({{0, {}, {}}, {0, {}, {}}, {7, {}, {}}});
    QCOMPARE(overall.generateXMLForCourse(path, QStringLiteral("Bio"), &progress), 0);
    QVERIFY(doc.setContent(bytesOf(path)));
    course = doc.documentElement().firstChildElement(QStringLiteral("Course"));
    const QDomElement sessions = course.firstChildElement(QStringLiteral("Sessions"));
    QCOMPARE(sessions.attribute(QStringLiteral("nSSN")), QStringLiteral("2"));
    QCOMPARE(sessions.elementsByTagName(QStringLiteral("Session")).size(), 2);
    const double pp = c.window->sessions()->getSessions().at(0)->getTotalPointsPossible();
    // The session at index 0 is listed twice, so its possible points count twice. The expected
    // text is formatted by usNumber() because the default locale would use a decimal comma.
    QCOMPARE(course.attribute(QStringLiteral("ppTotal")), tallomir::reportdata::usNumber(2 * pp, 2));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("Root"));
}

void TestReportData::questionDetailCells()
{
    // Answers typed by students: commas and quotes are quoted, formulas defused.
    LoadedCourse c(false);
    using sessionfixture::Vote;
    // Three questions: the first answered by A and F, the second by nobody, the third by A alone.
    // The quotes are written as entities because the answer is placed inside XML.
    QByteArray xml =
        sessionfixture::sessionXml(1, {{Vote{"#0000000A", "=SUM(A1)", ""}, Vote{"#0000000F", "a,&quot;b&quot;", ""}},
                                       {},
                                       {Vote{"#0000000A", "-5", ""}}});
    // Questions numbered 1, 3, 7 in the file; the middle one deleted.
    xml.replace("qn=\"Question 3\" idx=\"3\"", "qn=\"Question 7\" idx=\"7\"");
    // Takes out the middle question and gives it the number 3, which leaves 1 and 7 in use.
    xml.replace("qn=\"Question 2\" idx=\"2\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" isDel=\"N\"",
                "qn=\"Question 2\" idx=\"3\" qType=\"MC\" sig=\"16\" isspp=\"N\" isap=\"N\" isDel=\"Y\"");
    // Has to come after the deletion above, whose search text still contains the old question
    // type.
    xml.replace("qType=\"MC\"", "qType=\"AN\"");
    c.f.write(QStringLiteral("SessionData/L1703011000.xml"), xml);
    c.f.write(QStringLiteral("roster.txt"), "Adams, Ann, s1\r\nClark, Cy, s3\r\n");
    QVERIFY(c.load());
    const QString csvFolder = c.f.course + QStringLiteral("/Reports/CSV/");
    QDir().mkpath(csvFolder);
    StepProgress progress;
    DLQuestionSummary questions(c.course.get());
    QCOMPARE(questions.generateQuestionSummaryCSVsForCourse(nullptr, QString(), csvFolder, {0},
                                                            QStringLiteral("@StudentId, "), &progress, 0),
             0);
    const QStringList files = QDir(csvFolder).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    const QStringList lines = QString::fromUtf8(bytesOf(csvFolder + files.first())).split('\n');
    // Questions keep their own numbers 1 and 7 in the header instead of being renumbered, and the
    // deleted one has no column.
    QCOMPARE(lines.value(0), QStringLiteral("Student ID,Total,Percentage,Question 1{A},Question 7{A}"));
    QCOMPARE(lines.value(1).section(',', 0, 0), QStringLiteral("s1"));
    // The apostrophe makes a spreadsheet treat the answer as text. The answer -5 also begins with
    // a character that can start a formula, but it is a plain number and stays as typed.
    QVERIFY2(lines.value(1).endsWith(QStringLiteral(",'=SUM(A1),-5")), qPrintable(lines.value(1)));
    // The answer a,"b" is put in quotes because of its comma, with its own quotes doubled. NV
    // stands where this student did not vote.
    QVERIFY2(lines.value(2).endsWith(QStringLiteral(",\"a,\"\"b\"\"\",NV")), qPrintable(lines.value(2)));
}

// Sets up a QApplication, which the real gradebook window behind these tests requires.
QTEST_MAIN(TestReportData)
#include "tst_reportdata.moc"
