/*
 * Checks what an LMS connector does without a network: turning column keys into session names and
 * points, reading upload replies into error rows, writing the roster file, filling roster rows and
 * building addresses. Most tests pair a slot that lists rows with one that fetches a row, calls
 * one function and compares the whole result, so expected texts must match to the character. The
 * working folder, the settings file and the map from LMS ids to student ids are shared state, set
 * up anew before a row and cleared after it. Tests that change the locale, the clock or the disk
 * error handler put the earlier one back themselves.
 */
#include "core/diskwriteerror.h"
#include "model/rosterstudent.h"
#include "services/lms/gradetexts.h"
#include "services/lms/ilmsmessages.h"
#include "services/lms/lmsshared.h"
#include "settings/clsglobalsettingsxml.h"
#include "testconnector.h"
#include "testsupport.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using tallomir::FatalExitCalled;
using tallomir::test::FatalExitCatcher;
using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;
using Table = QMap<int, QStringList>;
using Rows = QList<QStringList>;
using tallomir::lms::RosterRowStyle;
using tallomir::lms::RosterValues;
// Test columns travel as QVariant, which needs these declarations. They name the aliases because
// the comma in QMap<int, QStringList> would split the macro's argument in two. They stand at
// global scope because the macro specializes a template of Qt's there.
Q_DECLARE_METATYPE(Table)
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(RosterValues)
Q_DECLARE_METATYPE(RosterRowStyle)

namespace {

// Writes a settings file in which only the tails switch varies, and gives whether the write
// succeeded. The path is relative, so the file lands below the process's current folder.
bool writeTails(bool on)
{
    clsGlobalSettingsXml::resetFirstReadCheck();
    // The "on" text is " True ", with blanks and a capital, while the "off" text is a bare
    // "false". The rows that expect tails therefore also check that the reader accepts padding and
    // upper case.
    return writeAll(QStringLiteral("Resources/global_config.xml"),
                    QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n <Build>124</Build>\n"
                               " <LmsIntegration>\n  <gradeUploadTails>") +
                        (on ? " True " : "false") + "</gradeUploadTails>\n </LmsIntegration>\n</Settings>\n");
}

// Session 3 as the export data layer gives it; session 0 has no points.
const Table kSessions{{3, {"10.00", "  Quiz  one ", "6.00", "4.00", "9/21/17"}},
                      {0, {"0.00", "Zero", "0.00", "0.00", "9/14/17"}},
                      {5, {"1234.50", "Big", "1000.00", "234.50", "9/28/17"}}};

// These three texts are compared whole with the issue column, so a change of wording in the
// connector has to be repeated here.
const QString kUnknownUser = QStringLiteral("Student(s) not enrolled in LMS");
const QString kLowScore = QStringLiteral("Uploaded score less than existing score in LMS");
const QString kLowPoints = QStringLiteral("Uploaded points possible less than existing points possible in LMS");

// Builds one expected error row of six columns: number, issue, a column left empty, session,
// student and score. The number is counted from 1 and held as text, so row(2, ...) starts with
// "2".
QStringList row(int n, const QString &issue, const QString &session, const QString &student, const QString &score)
{
    return {QString::number(n), issue, QString(), session, student, score};
}

using tallomir::test::gradeTable;

// Makes file writes fail for as long as an object of it lives, by setting the process's file size
// limit to zero. This gives a write error after a successful open, which a missing folder or a
// wrong path cannot give.
class ZeroFileSize
{
public:
    ZeroFileSize()
    {
        // Passing the size limit raises SIGXFSZ, whose default action ends the process. Once it is
        // ignored, the write call returns an error instead and the code under test can report it.
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit zero = old;
        // Only the soft limit is lowered. The hard limit keeps its value from the copy, so the
        // destructor may raise the soft one again without special rights.
        zero.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &zero);
    }
    ~ZeroFileSize() { setrlimit(RLIMIT_FSIZE, &old); }

private:
    rlimit old{};
};

// Takes the place of the dialog's message box and keeps the texts in the order they came, so a
// test can compare both their number and their wording.
class RecordedMessages : public ILmsMessages
{
public:
    void showRosterDownloadError(const QString &text) override { shown.append(text); }
    QStringList shown;
};

} // namespace

// Qt Test runs the private slots in turn and calls init() and cleanup() around each data row, not
// just around each test function. A slot named like a test with "_data" added supplies that test's
// rows.
class TstLmsIntegrator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sessionName_data();
    void sessionName();
    void pointsPossible_data();
    void pointsPossible();
    void uploadErrors_data();
    void uploadErrors();
    void uploadErrorsReadTheMapAsItStands();
    void judgedUploadReply_data();
    void judgedUploadReply();
    void saveToFileReplacesTheWholeFile();
    void saveToFileFailures();
    void rosterFileThatCannotBeWrittenEndsTheProgram();
    void connectorWithoutGradebook();
    void rosterRows_data();
    void rosterRows();
    void pathSegments_data();
    void pathSegments();
    void pluginUrl_data();
    void pluginUrl();
    void injectedClock();

private:
    // Replaced by init() for each row, so files left by one row cannot be seen by the next.
    std::unique_ptr<TempWorkFolder> m_work;
};

void TstLmsIntegrator::init()
{
    m_work = std::make_unique<TempWorkFolder>();
    // The map is global to the process. An entry left from an earlier test would turn an LMS id
    // into a student id where the test expects the id itself.
    tallomir::gradebook::lmsIdToStudentId().clear();
}

// Runs after failed tests too, so the shared map and the settings state are cleared even when a
// comparison has ended the test early.
void TstLmsIntegrator::cleanup()
{
    tallomir::gradebook::lmsIdToStudentId().clear();
    clsGlobalSettingsXml::resetFirstReadCheck();
    m_work.reset();
}

// A key is a session index, an underscore and a tail, as in "3_Perf", or "Aggregate" in place of
// the index. Each row gives the name expected with the tails setting off and with it on.
void TstLmsIntegrator::sessionName_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tailsOff");
    QTest::addColumn<QString>("tailsOn");
    // Session 3 is stored as "  Quiz  one ". The blanks at the ends go, but the two inside stay,
    // so the trimming must not collapse inner white space.
    const QString n = QStringLiteral("Quiz  one");
    QTest::newRow("total") << "3_Total" << n << n + "_Total";
    QTest::newRow("performance") << "3_Performance" << n << n + "_Performance";
    QTest::newRow("participation") << "3_Participation" << n << n + "_Participation";
    // The short tails differ from the long ones only while the setting is off: "3_Perf" then gives
    // "Quiz  one_PF", where "3_Performance" gives the bare name. With the setting on, both give
    // "_Performance".
    QTest::newRow("perf") << "3_Perf" << n + "_PF" << n + "_Performance";
    QTest::newRow("part") << "3_Part" << n + "_PR" << n + "_Participation";
    QTest::newRow("aggregate total") << "Aggregate_Total"
                                     << "Aggregate Total"
                                     << "Aggregate_Total";
    QTest::newRow("aggregate performance") << "Aggregate_Performance"
                                           << "Aggregate Performance"
                                           << "Aggregate_Performance";
    QTest::newRow("aggregate participation") << "Aggregate_Participation"
                                             << "Aggregate Participation"
                                             << "Aggregate_Participation";
    // With tails off, the short aggregate keys do not follow the long ones: the word becomes
    // "Total", giving "Total_PF" and not "Aggregate Performance".
    QTest::newRow("aggregate perf") << "Aggregate_Perf"
                                    << "Total_PF"
                                    << "Aggregate_Performance";
    QTest::newRow("aggregate part") << "Aggregate_Part"
                                    << "Total_PR"
                                    << "Aggregate_Participation";
    QTest::newRow("lower-case tail") << "3_perf" << n + "_PF" << n + "_Performance";
    // A key without an underscore still names its session. With tails on, the underscore is added
    // with nothing after it, hence "Quiz  one_".
    QTest::newRow("index only") << "3" << n << n + "_";
    // Session 7 is not in the table. The result is empty in both settings, with no tail standing
    // alone.
    QTest::newRow("missing session") << "7_Total" << QString() << QString();
    // Any other word after "Aggregate" reads the key as session 0.
    QTest::newRow("aggregate, other word") << "Aggregate_Sum"
                                           << "Zero"
                                           << "Zero_Sum";
}

void TstLmsIntegrator::sessionName()
{
    QFETCH(QString, key);
    QFETCH(QString, tailsOff);
    QFETCH(QString, tailsOn);
    TestConnector connector(nullptr, AdminWizardConfig(), 0);
    QVERIFY(writeTails(false));
    QCOMPARE(connector.fetchSessionName(key, gradeTable({}, kSessions).sessions), tailsOff);
    // The same connector is asked again after the file has changed, so the second comparison fails
    // if the connector keeps the setting from its first answer.
    QVERIFY(writeTails(true));
    QCOMPARE(connector.fetchSessionName(key, gradeTable({}, kSessions).sessions), tailsOn);
}

// In a session's list, item 0 holds the total points, item 2 the performance points and item 3 the
// participation points. The tail of the key picks one of them, in any letter case.
void TstLmsIntegrator::pointsPossible_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Table>("sessions");
    QTest::addColumn<QString>("points");
    QTest::newRow("total") << "3_Total" << kSessions << "10.00";
    QTest::newRow("performance") << "3_Performance" << kSessions << "6.00";
    QTest::newRow("perf, lower case") << "3_perf" << kSessions << "6.00";
    QTest::newRow("participation") << "3_Participation" << kSessions << "4.00";
    QTest::newRow("part") << "3_Part" << kSessions << "4.00";
    QTest::newRow("text kept as it stands") << "5_Total" << kSessions << "1234.50";
    // A single session with zero points, or one that is missing, gives "100" in place of its own
    // value.
    QTest::newRow("zero points fall back") << "0_Part" << kSessions << "100";
    QTest::newRow("missing session falls back") << "7_Total" << kSessions << "100";
    // The sum is 0.00 + 10.00 + 1234.50 = 1244.50, written with two decimals and without a
    // thousands separator.
    QTest::newRow("aggregate sums without grouping") << "Aggregate_Total" << kSessions << "1244.50";
    // Here the performance items are added: 0.00 + 6.00 + 1000.00 = 1006.00.
    QTest::newRow("aggregate perf") << "Aggregate_Perf" << kSessions << "1006.00";
    // Both sessions have 0.00 participation points. The sum stays "0.00", because the "100" used
    // for a single session does not apply to aggregates.
    QTest::newRow("aggregate of zero participation has no fallback")
        << "Aggregate_Part" << Table{{0, kSessions.value(0)}, {1, {"5.00", "x", "5.00", "0.00", ""}}} << "0.00";
    QTest::newRow("aggregate of nothing") << "Aggregate_Total" << Table{} << "0.00";
}

void TstLmsIntegrator::pointsPossible()
{
    QFETCH(QString, key);
    QFETCH(Table, sessions);
    QFETCH(QString, points);
    TestConnector connector(nullptr, AdminWizardConfig(), 0);
    QCOMPARE(connector.fetchSessionPointsPossible(key, gradeTable({}, sessions).sessions), points);
    // Number texts never follow the user's language.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Brazilian Portuguese writes 1244.50 as 1.244,50. Asking again under that default locale
    // catches any parsing or formatting that goes through it.
    QCOMPARE(connector.fetchSessionPointsPossible(key, gradeTable({}, sessions).sessions), points);
    // The default locale belongs to the whole process, so it is set back for the rows and tests
    // that follow.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Lists upload replies with the error rows they must give. A section is a child of the document's
// root, its name picks the issue text, and each entry in it becomes one row.
void TstLmsIntegrator::uploadErrors_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("success") << "<success/>" << Rows{};
    // Replies that are empty or not XML give no rows here. Deciding whether such a reply is a
    // failure is left to judgeUploadReply, whose rows treat the same texts as errors.
    QTest::newRow("empty") << "" << Rows{};
    QTest::newRow("plain text") << "Forbidden" << Rows{};
    QTest::newRow("known id") << "<any><Userdoesnotexisterrors><user id=\"u1\"/></Userdoesnotexisterrors></any>"
                              << Rows{row(1, kUnknownUser, "", "s1", "")};
    // The map holds this id only with quote marks around it, as "\"u2\"". It is still found from
    // the bare u2 in the reply.
    QTest::newRow("id known only quoted") << "<r><Userdoesnotexisterrors><user id=\"u2\"/></Userdoesnotexisterrors></r>"
                                          << Rows{row(1, kUnknownUser, "", "s2", "")};
    // The lookup is case-sensitive: U1 does not match u1, so the LMS id itself is shown. An entry
    // without an id still takes a row, with an empty student.
    QTest::newRow("unknown id and no id")
        << "<r><Userdoesnotexisterrors><user id=\"U1\"/><user/></Userdoesnotexisterrors></r>"
        << Rows{row(1, kUnknownUser, "", "U1", ""), row(2, kUnknownUser, "", "", "")};
    // One entry gives one row however many line items it holds: "Other" is ignored. An entry
    // without a line item has an empty session and the score "0".
    QTest::newRow("score entries: first line item only, defaults")
        << "<r><Scoreupdateerrors><user id=\"u1\"><lineitem name=\"Quiz\" score=\"7.00\"/>"
           "<lineitem name=\"Other\" score=\"1\"/></user><user id=\"u3\"/></Scoreupdateerrors></r>"
        << Rows{row(1, kLowScore, "Quiz", "s1", "7.00"), row(2, kLowScore, "", "s3", "0")};
    // Numbers run on across sections in document order, so the rows are 1, 2, 3 and 4. The unknown
    // section "other" gives no row and uses no number, and a section that comes twice is read both
    // times.
    QTest::newRow("numbered across sections, repeated section where it stands")
        << "<r><Userdoesnotexisterrors><a id=\"u1\"/><a id=\"u2\"/></Userdoesnotexisterrors>"
           "<Scoreupdateerrors><a id=\"u1\"><b name=\"Q\" score=\"2\"/></a></Scoreupdateerrors>"
           "<other><a id=\"u1\"/></other>"
           "<Userdoesnotexisterrors><a id=\"x\"/></Userdoesnotexisterrors></r>"
        << Rows{row(1, kUnknownUser, "", "s1", ""), row(2, kUnknownUser, "", "s2", ""),
                row(3, kLowScore, "Q", "s1", "2"), row(4, kUnknownUser, "", "x", "")};
    // Section names match in any letter case, but a section nested inside another element is not
    // read, so u2 gives no row.
    QTest::newRow("any case, root level only")
        << "<r><USERDOESNOTEXISTERRORS><a id=\"u1\"/></USERDOESNOTEXISTERRORS>"
           "<wrap><Userdoesnotexisterrors><a id=\"u2\"/></Userdoesnotexisterrors></wrap></r>"
        << Rows{row(1, kUnknownUser, "", "s1", "")};
    // For the points sections, the last column takes the pointspossible attribute, here 5.00, and
    // not the score of 9. Without that attribute it is "0".
    QTest::newRow("both points sections")
        << "<r><pointspossibleupdateerrors><a id=\"u1\"><b name=\"Q\" pointspossible=\"5.00\" score=\"9\"/></a>"
           "</pointspossibleupdateerrors><POINTSPOSSIBLEPOSTERRORS><a id=\"u1\"><b name=\"R\"/></a>"
           "</POINTSPOSSIBLEPOSTERRORS></r>"
        << Rows{row(1, kLowPoints, "Q", "s1", "5.00"), row(2, kLowPoints, "R", "s1", "0")};
    // Each node below the section counts as an entry, so the comment and the text take rows 1 and
    // 2 with blank fields. In the third entry the first child is the text "odd", and the line item
    // behind it is not looked at.
    QTest::newRow("comment and text entries")
        << "<r><Scoreupdateerrors>\n <!-- late -->\n text <a id=\"u1\">odd<b name=\"Q\" score=\"3\"/></a>"
           "</Scoreupdateerrors></r>"
        << Rows{row(1, kLowScore, "", "", "0"), row(2, kLowScore, "", "", "0"), row(3, kLowScore, "", "s1", "0")};
    // A generic error gives its issue text alone: neither the id nor the message "Boom" reaches
    // the row. An empty section gives nothing.
    QTest::newRow("generic errors")
        << "<r><Genericerrors><error id=\"u1\">Boom</error></Genericerrors><Genericerrors/></r>"
        << Rows{row(1, QStringLiteral("Generic Error"), "", "", "")};
}

void TstLmsIntegrator::uploadErrors()
{
    QFETCH(QString, reply);
    QFETCH(Rows, rows);
    // One id is stored with quotes and two without, so the rows can test both ways of finding a
    // student.
    tallomir::gradebook::lmsIdToStudentId() = {{"u1", "s1"}, {"\"u2\"", "s2"}, {"u3", "s3"}};
    TestConnector connector(nullptr, AdminWizardConfig(), 0);
    QCOMPARE(connector.processUploadErrors(reply), rows);
}

void TstLmsIntegrator::uploadErrorsReadTheMapAsItStands()
{
    TestConnector connector(nullptr, AdminWizardConfig(), 0);
    const QString reply = QStringLiteral("<r><Userdoesnotexisterrors><a id=\"u1\"/></Userdoesnotexisterrors></r>");
    // Column 4 is the student. value() gives an empty text for a missing row or column, so a reply
    // that yields no rows fails the comparison and does not crash the test.
    QCOMPARE(connector.processUploadErrors(reply).value(0).value(4), QStringLiteral("u1"));
    tallomir::gradebook::lmsIdToStudentId().insert(QStringLiteral("u1"), QStringLiteral("s1"));
    // The entry was added after the connector was made and had already answered once. It counts at
    // the next call, which rules out a copy of the map inside the connector.
    QCOMPARE(connector.processUploadErrors(reply).value(0).value(4), QStringLiteral("s1"));
    // The earlier lookup of the unknown u1 must not have added an entry of its own, as QMap's
    // operator[] on a non-const map would.
    QCOMPARE(tallomir::gradebook::lmsIdToStudentId().size(), 1);
}

// Lists the HTTP status, the reply body and the text handed over beside it, with the rows they
// must give. No rows means the upload is taken as successful.
void TstLmsIntegrator::judgedUploadReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("delivered");
    QTest::addColumn<Rows>("rows");
    const QString prefix = QStringLiteral("The server returned the following error: ");
    // A failure of the whole reply is one row numbered 1, with the prefix and text as its issue
    // and the other columns empty.
    auto serverRow = [&](const QString &text) { return Rows{{"1", prefix + text, "", "", "", ""}}; };
    QTest::newRow("clean") << 200 << "<success/>"
                           << "<success/>" << Rows{};
    // A 204 may come without a body and still be a success, whereas an empty 200 is a failure.
    QTest::newRow("no content") << 204 << ""
                                << "" << Rows{};
    QTest::newRow("reported errors") << 200 << "<r><Userdoesnotexisterrors><a id=\"u9\"/></Userdoesnotexisterrors></r>"
                                     << "" << Rows{row(1, kUnknownUser, "", "u9", "")};
    // The open <br> keeps this page from being parsed as XML, so the user is shown the body
    // itself.
    QTest::newRow("html page") << 200 << "<html><body>Oops<br></body></html>"
                               << "" << serverRow("<html><body>Oops<br></body></html>");
    QTest::newRow("plain text") << 200 << "Forbidden"
                                << "" << serverRow("Forbidden");
    // When the body is empty, the text handed over beside it is shown.
    QTest::newRow("redirect") << 302 << ""
                              << "Found" << serverRow("Found");
    // A 403 has its own fixed text, which replaces the "Forbidden" that was handed over.
    QTest::newRow("refused") << 403 << ""
                             << "Forbidden" << serverRow("403 : tallomir_service.php:820");
    QTest::newRow("no reply at all") << 0 << ""
                                     << "" << serverRow(tallomir::lms::noAnswerText());
    // A long page is shown by its start only.
    const QString longPage = QStringLiteral("<p>") + QString(3000, QLatin1Char('x'));
    // The page has 3003 characters. Its first 2000 are kept, and the prefix comes on top of them.
    QTest::newRow("long page in a 200") << 200 << longPage << "" << serverRow(longPage.left(2000));
    QTest::newRow("long text of a 202") << 202 << "" << longPage << serverRow(longPage.left(2000));
    // A 200 is no success without the reply document.
    QTest::newRow("empty 200") << 200 << ""
                               << "" << serverRow(tallomir::lms::noAnswerText());
    // The document breaks off before its end, so the u9 entry is not read as a student error. The
    // text goes into the one server row.
    QTest::newRow("cut document") << 200 << "<r><Userdoesnotexisterrors><a id=\"u9\"/>"
                                  << "" << serverRow("<r><Userdoesnotexisterrors><a id=\"u9\"/>");
    // A well-formed error document is reduced to its message, and the markup around it is not
    // shown.
    QTest::newRow("error document") << 200 << "<error><message>Course is closed</message></error>"
                                    << "" << serverRow("Course is closed");
    // This page parses as XML but is no upload reply. It gives the fixed text, unlike the page
    // with an open <br>.
    QTest::newRow("well-formed page") << 200 << "<html><body>Busy</body></html>"
                                      << "" << serverRow(tallomir::lms::noAnswerText());
}

void TstLmsIntegrator::judgedUploadReply()
{
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(QString, delivered);
    QFETCH(Rows, rows);
    TestConnector connector(nullptr, AdminWizardConfig(), 0);
    QCOMPARE(connector.judgeUploadReply(status, body, delivered), rows);
}

void TstLmsIntegrator::saveToFileReplacesTheWholeFile()
{
    const QString path = m_work->filePath(QStringLiteral("MoodleRoster.txt"));
    QVERIFY(LMSIntegrator::saveToFile(path, QStringLiteral("Lee\tAnn\ts1\nLong\tLonger\ts2\n")));
    // The second text is shorter than the first, so a write that did not drop the old content
    // would leave the end of the first roster behind. The accents check that the file is written
    // as UTF-8: á becomes the bytes c3 a1.
    QVERIFY(LMSIntegrator::saveToFile(path, QStringLiteral("Sá\tJoão\ts3\n")));
    QCOMPARE(readAll(path), QByteArray("S\xc3\xa1\tJo\xc3\xa3o\ts3\n"));
}

void TstLmsIntegrator::saveToFileFailures()
{
    // The parent folder is missing, and saveToFile reports that as a failure instead of creating
    // the folder.
    QVERIFY(!LMSIntegrator::saveToFile(m_work->filePath(QStringLiteral("missing/roster.txt")), QStringLiteral("x")));
    const QString folderInTheWay = m_work->filePath(QStringLiteral("roster.txt"));
    // A folder with the target's own name blocks the write. It must still be a folder afterwards,
    // not removed to make room.
    QVERIFY(QDir().mkpath(folderInTheWay));
    QVERIFY(!LMSIntegrator::saveToFile(folderInTheWay, QStringLiteral("x")));
    QVERIFY(QFileInfo(folderInTheWay).isDir());

    const QString path = m_work->filePath(QStringLiteral("kept.txt"));
    QVERIFY(writeAll(path, "earlier roster\r\n"));
    // Starts as true, so that the later check passes only if saveToFile itself gave false.
    bool written = true;
    {
        // The inner block ends the limit before the checks run. With the limit still in force, the
        // test's own output could not be written to a log file either.
        ZeroFileSize limit;
        written = LMSIntegrator::saveToFile(path, QStringLiteral("new roster\n"));
    }
    QVERIFY(!written);
    // The old roster must come through the failed write whole, so it may not be emptied before the
    // new text is on disk.
    QCOMPARE(readAll(path), QByteArray("earlier roster\r\n"));
}

void TstLmsIntegrator::rosterFileThatCannotBeWrittenEndsTheProgram()
{
    const QString folder = m_work->filePath(QStringLiteral("Classes/Bio"));
    // A folder that carries the roster's file name makes the write fail without depending on
    // access rights.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/MoodleRoster.txt")));
    QStringList seen;
    auto previous = tallomir::setDiskWriteErrorHandler(
        [&](const QString &title, const QString &, const QString &courseFolder) { seen << title << courseFolder; });
    TestConnector connector(nullptr, AdminWizardConfig(), 0);
    // While the catcher lives, the fatal exit arrives as a FatalExitCalled exception, so the test
    // can look at the exit code and go on.
    FatalExitCatcher catcher;
    bool ended = false;
    try {
        connector.writeRosterFile(folder, QStringLiteral("MoodleRoster.txt"), QStringLiteral("Lee\tAnn\ts1\n"));
    } catch (const FatalExitCalled &) {
        ended = true;
    }
    // Put back before the checks, because a failed check leaves the function at once. The
    // installed handler holds a reference to the local list "seen" and must not outlive it.
    tallomir::setDiskWriteErrorHandler(previous);
    QVERIFY(ended);
    QCOMPARE(catcher.lastCode(), -1);
    QCOMPARE(seen, QStringList({"Error writing to disk", folder}));

    // The parent folder "Classes" exists already, since mkpath made it on the way to
    // "Classes/Bio".
    const QString good = m_work->filePath(QStringLiteral("Classes"));
    connector.writeRosterFile(good, QStringLiteral("MoodleRoster.txt"), QStringLiteral("Lee\tAnn\ts1\n"));
    QCOMPARE(readAll(good + QStringLiteral("/MoodleRoster.txt")), QByteArray("Lee\tAnn\ts1\n"));
    // Still one exit in total, so the successful write did not end the program.
    QCOMPARE(catcher.calls(), 1);
}

// Makes a connector with a null gradebook and checks that its state, its score formatting and its
// messages work without one.
void TstLmsIntegrator::connectorWithoutGradebook()
{
    AdminWizardConfig config;
    config.UploadUnAvailableScoresAsZero = true;
    TestConnector connector(nullptr, config, 2);
    QCOMPARE(connector.m_requestKind, 0);
    QVERIFY(!connector.m_uploadStopped);
    QVERIFY(!connector.isAbortRequested());
    // The call gives true both when it sets the request and when it withdraws it, so its result is
    // not the new state.
    QVERIFY(connector.setAbortRequested(true));
    QVERIFY(connector.isAbortRequested());
    QVERIFY(connector.setAbortRequested(false));
    QVERIFY(!connector.isAbortRequested());

    // Nothing to send from a connector that only lists courses, however
    // much the table holds.
    const Table scores{{0, {"Last Name", "First Name", "Student ID", "Remote ID", "3_Total"}},
                       {1, {"Lee", "Ann", "s1", "#0000000A", "5.00"}}};
    // Starts at the first student, since row 0 holds the headings. The variable is passed on and
    // moves to 2, past that student, although the text that comes back is empty.
    int position = 1;
    QVERIFY(connector.formatGradesXml(gradeTable(scores, kSessions), "c1", position, 1, {}).isEmpty());
    QCOMPARE(position, 2);

    // A key with a "#" is looked for as it stands.
    connector.m_unregisteredRemoteIds = {"#0000000A", "#0000000B", "#0000000C", "##0000000C", "#0000000A"};
    // The key 0000000A gets a "#" put before it and removes both copies of "#0000000A". The key
    // "#0000000C" removes only its exact match, so "##0000000C" stays beside the untouched
    // "#0000000B".
    QVERIFY(connector.processRosterRemoteIDs(QString(), {{"0000000A", "s1"}, {"#0000000C", "s3"}}));
    QCOMPARE(connector.m_unregisteredRemoteIds, QList<QString>({"#0000000B", "##0000000C"}));

    // The roster error box goes to the dialog's message interface.
    RecordedMessages messages;
    connector.showRosterDownloadError(QStringLiteral("no roster"));
    connector.setMessages(&messages);
    connector.showRosterDownloadError(QStringLiteral("no roster"));
    // One text for two calls: the call made before setMessages() had nowhere to go, and it is
    // neither kept nor shown later.
    QCOMPARE(messages.shown, QStringList{"no roster"});
}

// Gives a row template with its placeholders, the values to fill in and the style, Csv or Tab,
// which decides about quoting.
void TstLmsIntegrator::rosterRows_data()
{
    QTest::addColumn<QString>("rowTemplate");
    QTest::addColumn<RosterValues>("values");
    QTest::addColumn<RosterRowStyle>("style");
    QTest::addColumn<QString>("rowText");
    const QString plain = QStringLiteral(":last:, :first:, :studentid:");
    auto v = [](const QString &last, const QString &first, const QString &id) {
        return RosterValues{{":last:", last}, {":first:", first}, {":studentid:", id}};
    };
    QTest::newRow("plain") << plain << v("Doe", "Jane", "jdoe") << RosterRowStyle::Csv << "Doe, Jane, jdoe";
    // The last name is itself ":first:". The template has to be filled in one pass, because
    // replacing one placeholder after another would turn that name into "Jane".
    QTest::newRow("a value is never filled again")
        << plain << v(":first:", "Jane", ":last:") << RosterRowStyle::Csv << ":first:, Jane, :last:";
    // A comma or a quote mark puts the value in quotes, and an inner quote is doubled: O"Neil
    // becomes "O""Neil". A value without either stays bare.
    QTest::newRow("comma and quote quoted")
        << plain << v("Doe, Jr", "O\"Neil", "jdoe") << RosterRowStyle::Csv << "\"Doe, Jr\", \"O\"\"Neil\", jdoe";
    // Each control character becomes one blank, so the pair \r\n leaves two: "Do\r\ne" gives "Do
    // e". This keeps one student on one line.
    QTest::newRow("line breaks and tabs become blanks")
        << plain << v("Do\r\ne", "Ja\tne", "j\ndoe") << RosterRowStyle::Csv << "Do  e, Ja ne, j doe";
    const QString quoted = QStringLiteral(":studentid:,\":last:,:first:\"");
    QTest::newRow("template quotes") << quoted << v("Doe", "Jane", "jdoe") << RosterRowStyle::Csv
                                     << "jdoe,\"Doe,Jane\"";
    // The template already has quotes around both names, so their comma needs none and only the
    // inner quote is doubled. The id stands outside them and gets its own quotes for "j,doe".
    QTest::newRow("inside template quotes only quotes double")
        << quoted << v("O\"Neil, Jr", "Jane", "j,doe") << RosterRowStyle::Csv << "\"j,doe\",\"O\"\"Neil, Jr,Jane\"";
    // Quotes and commas have no meaning in tab rows and stay as they are. A tab inside a value
    // would add a column, so it becomes a blank.
    QTest::newRow("tab rows are not quoted")
        << QStringLiteral(":last:\t:first:\t:studentid:") << v("O\"Neil, Jr", "Ja\tne", "j\r\ndoe")
        << RosterRowStyle::Tab << "O\"Neil, Jr\tJa ne\tj  doe";
}

void TstLmsIntegrator::rosterRows()
{
    QFETCH(QString, rowTemplate);
    QFETCH(RosterValues, values);
    QFETCH(RosterRowStyle, style);
    QFETCH(QString, rowText);
    QCOMPARE(tallomir::lms::fillRosterRow(rowTemplate, values, style), rowText);
}

// Gives values that become a single segment of a URL path, and the encoded form expected for each.
void TstLmsIntegrator::pathSegments_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("segment");
    QTest::newRow("plain id") << "12345_ab-c.d~"
                              << "12345_ab-c.d~";
    QTest::newRow("path and query characters") << "a/b c?d#e%f&g"
                                               << "a%2Fb%20c%3Fd%23e%25f%26g";
    // A dot needs no encoding as such, but a segment that is ".." means the parent folder and
    // would change the path. Dots between other characters, as in "a..b", are left alone.
    QTest::newRow("dot segments") << ".."
                                  << "%2E%2E";
    QTest::newRow("dots inside") << "a..b"
                                 << "a..b";
    // Encoding works on the UTF-8 bytes, so one letter gives two escapes.
    QTest::newRow("non-ASCII") << QStringLiteral("é") << "%C3%A9";
}

void TstLmsIntegrator::pathSegments()
{
    QFETCH(QString, value);
    QFETCH(QString, segment);
    QCOMPARE(tallomir::lms::pathSegment(value), segment);
}

// The plug-ins' page addresses: one "/" between the LMS address and the page.
// The peer cannot see a doubled "/" (the client's URL handling drops it), so
// the join is checked here.
void TstLmsIntegrator::pluginUrl_data()
{
    QTest::addColumn<QString>("lmsUrl");
    QTest::addColumn<QString>("url");
    QTest::newRow("no trailing slash") << "https://lms.test/webapps"
                                       << "https://lms.test/webapps/page.jsp";
    QTest::newRow("trailing slash") << "https://lms.test/webapps/"
                                    << "https://lms.test/webapps/page.jsp";
}

void TstLmsIntegrator::pluginUrl()
{
    QFETCH(QString, lmsUrl);
    QFETCH(QString, url);
    TestConnector connector(nullptr, AdminWizardConfig(), 0);
    connector.m_lmsUrl = lmsUrl;
    QCOMPARE(connector.pluginUrl(QStringLiteral("page.jsp")), url);
}

void TstLmsIntegrator::injectedClock()
{
    // The setter gives back the clock it replaced, which is kept so that the real time can return
    // after the check.
    const auto previous = tallomir::lms::setUtcSecondsClock([] { return qint64(1700000000); });
    QCOMPARE(tallomir::lms::utcSecondsNow(), qint64(1700000000));
    tallomir::lms::setUtcSecondsClock(previous);
    // One second of difference is allowed, because the second may change between the two readings.
    QVERIFY(qAbs(tallomir::lms::utcSecondsNow() - QDateTime::currentSecsSinceEpoch()) <= 1);
}

// Supplies main() for this test alone. The generated moc code is included below it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstLmsIntegrator)
#include "tst_lmsintegrator.moc"
