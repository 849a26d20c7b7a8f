// The Sakai connector against the Tallomir tool on the LMS test peer, over
// the gradebook window of a fixture course.
#include "../../gui/gradebook/gradebookfixture.h"
#include "lmstestsetup.h"
#include "messageboxanswerer.h"
#include "sakaiplugin.h"

#include "gui/lms/lmsmessagebox.h"
#include "model/rosterstudent.h"
#include "services/lms/gradetexts.h"
#include "services/lms/httpcommunication.h"
#include "services/lms/lmsshared.h"
#include "services/lms/sakaiintegrator.h"
#include "settings/rosters/lmsrosters.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using tallomir::test::GradebookFixture;
using tallomir::test::MessageBoxAnswerer;
using tallomir::test::readAll;
using tallomir::test::writeAll;
using Table = QMap<int, QStringList>;
using Rows = QList<QStringList>;
using Scripts = QList<LmsPeer::Reply>;
using CourseMap = QMap<QString, QString>;
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(LmsPeer::Reply)

namespace {

// The fixed time the tests run at. The shared-key digest includes the seconds since 1970, so a
// moving clock would make the expected _key field impossible to write down.
const qint64 kNow = 1700000000;
const QString kOddCourse = QStringLiteral("c/1?x#2");
// kOddCourse as one path segment: "/" becomes %2F, "?" %3F and "#" %23. The peer's path is
// compared while still encoded, so an id that split the path would show.
const QByteArray kOddSegment = "c%2F1%3Fx%232";
const QString kLoginText =
    QStringLiteral("The login credentials you entered were not recognized. Please check your entries and try again.");
const QString kKeyText =
    QStringLiteral("The key entered does not match the shared key on the LMS. Please check your entry and try again.");

// The method is POST even for the course list, because the connector names the wanted action in
// the _method field. SakaiPlugin::path puts the tool's own prefix before a part such as
// "students/c1".
LmsPeer::Reply scripted(const QString &below, int status, const QByteArray &reason = QByteArray(),
                        const QByteArray &body = QByteArray())
{
    LmsPeer::Reply reply;
    reply.method = "POST";
    reply.path = SakaiPlugin::path(below).toUtf8();
    reply.status = status;
    reply.reason = reason;
    reply.body = body;
    return reply;
}

LmsPeer::Reply closed(const QString &below)
{
    LmsPeer::Reply reply = scripted(below, 200);
    // The transport tries a closed connection again: close every try.
    reply.close = true;
    reply.keep = true;
    return reply;
}

// Shows the request kind the completion slots go by.
using tallomir::test::gradeTable;

// Adds no behaviour: the using lines make m_requestKind readable and writable from the test and
// take over the constructors, so connector() can build the probe with the arguments of
// SakaiIntegrator.
class SakaiProbe : public SakaiIntegrator
{
public:
    using LMSIntegrator::m_requestKind;
    using SakaiIntegrator::SakaiIntegrator;
};

} // namespace

// One peer and one installed plugin serve the whole run, and each test or data row gets a new
// fixture course. Tests act on both ends: they set up m_plugin or queue replies, call a connector,
// then compare what it returned or signalled with the requests the peer recorded and the grades
// the plugin stored.
class TstSakaiIntegrator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void requests();
    void signInOutcomes_data();
    void signInOutcomes();
    void failureTexts_data();
    void failureTexts();
    void courseLists_data();
    void courseLists();
    void rosterAndUpload();
    void backgroundRosterEndings_data();
    void backgroundRosterEndings();
    void uploadReplies_data();
    void uploadReplies();

private:
    std::unique_ptr<SakaiProbe> connector(bool withGradebook = true);

    std::unique_ptr<LmsPeer> m_peer;
    std::unique_ptr<GradebookFixture> m_fixture;
    SakaiPlugin m_plugin;
    GradebookWindow *m_window = nullptr;
    LmsMessageBox m_box;
    tallomir::lms::UtcSecondsClock m_systemClock;
};

void TstSakaiIntegrator::initTestCase()
{
    m_peer = std::make_unique<LmsPeer>();
    QVERIFY(m_peer->start());
    QVERIFY(trustPeer(*m_peer));
    m_plugin.install(*m_peer);
    HttpCommunication::setTransferTimeoutMs(5000);
    m_systemClock = tallomir::lms::setUtcSecondsClock([] { return kNow; });
}

void TstSakaiIntegrator::init()
{
    m_plugin = SakaiPlugin();
    m_plugin.rosters.insert(QStringLiteral("c1"), {});
    // The two id maps are shared by the whole process. A roster download fills them and an upload
    // looks students up in them, so leftovers would change which internal ids the next test sends.
    tallomir::gradebook::studentIdToLmsId().clear();
    tallomir::gradebook::lmsIdToStudentId().clear();
    m_fixture = std::make_unique<GradebookFixture>();
    m_fixture->writeCourse();
    m_window = m_fixture->makeWindow();
    QVERIFY(m_window->loadTableData());
}

// Drops kept replies and recorded requests before the next data row, lets go of the window before
// its fixture, and puts the fixed time back whatever clock the test has set.
void TstSakaiIntegrator::cleanup()
{
    m_peer->reset();
    m_window = nullptr;
    m_fixture.reset();
    tallomir::lms::setUtcSecondsClock([] { return kNow; });
}

// Takes user name and password from m_plugin as they are now, so the sign-in matches unless the
// test changes one side afterwards. The shared key is not copied; tests with single sign-on set
// m_ssoKey and m_securityKey themselves.
std::unique_ptr<SakaiProbe> TstSakaiIntegrator::connector(bool withGradebook)
{
    auto made = std::make_unique<SakaiProbe>(withGradebook ? m_window : nullptr, AdminWizardConfig(), 0);
    made->m_userName = m_plugin.userName;
    made->m_password = m_plugin.password;
    made->m_lmsUrl = m_peer->url();
    made->setMessages(&m_box);
    return made;
}

// Makes four calls with one connector and checks the exact form of each afterwards: plain sign-in,
// sign-in with a hard password, sign-in with a shared key, and the course list under that key.
void TstSakaiIntegrator::requests()
{
    auto sakai = connector(false);
    QCOMPARE(sakai->verifyCredentials(), QString());
    // A blank shared key is no single sign-on; a trailing "/" is not doubled.
    sakai->m_ssoKey = QStringLiteral("  ");
    sakai->m_lmsUrl = m_peer->url(QStringLiteral("/"));
    // Unless they are percent-encoded, "&" would end the field, "=" and "+" could be misread and
    // "%" would start an escape. The plugin has to hold the same password to accept it.
    sakai->m_password = QStringLiteral("s&=+%");
    m_plugin.password = sakai->m_password;
    QCOMPARE(sakai->verifyCredentials(), QString());

    m_plugin.sharedKey = QStringLiteral("Sh4red");
    m_plugin.securityKey = QStringLiteral("inst");
    sakai->m_ssoKey = QStringLiteral(" Sh4red  ");
    sakai->m_securityKey = QStringLiteral("inst");
    QCOMPARE(sakai->verifyCredentials(), QString());
    QCOMPARE(sakai->downloadCourseList(), (QMap<QString, QString>()));

    const QList<LmsPeer::Request> &sent = m_peer->requests();
    QCOMPARE(sent.size(), 4);
    using Form = QList<QPair<QString, QString>>;
    QCOMPARE(sent.at(0).path, QByteArray("/tallomir/rest/authenticate"));
    QCOMPARE(sent.at(0).form, (Form{{"_login", "instructor"}, {"_password", "secret"}}));
    QCOMPARE(sent.at(1).path, QByteArray("/tallomir/rest/authenticate"));
    QCOMPARE(sent.at(1).form, (Form{{"_login", "instructor"}, {"_password", "s&=+%"}}));
    // The digest of the trimmed key and the time, in lower case, then the time.
    const QString time = QString::number(kNow);
    // With kNow the digested text is the trimmed key, a colon and 1700000000; the field is then
    // the 40 hex digits, a bar and 1700000000. Blanks left around the connector's copy would
    // change the digest.
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(("Sh4red:" + time).toUtf8(), QCryptographicHash::Sha1).toHex()) +
        "|" + time;
    QCOMPARE(key, key.toLower());
    QCOMPARE(sent.at(2).form, (Form{{"_key", key}, {"_login", "instructor"}, {"_password", "inst"}}));
    QCOMPARE(sent.at(3).path, QByteArray("/tallomir/rest/courses"));
    QCOMPARE(sent.at(3).form,
             (Form{{"_key", key}, {"_login", "instructor"}, {"_method", "get"}, {"_password", "inst"}}));
}

// An empty connectorKey means that the connector uses the plugin's own key; without scripts the
// plugin judges the sign-in itself. Not each 2xx status is a success: 204 is accepted like the
// normal answer, while 201, 202 and 206 come back as their reason text.
void TstSakaiIntegrator::signInOutcomes_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("connectorKey");
    QTest::addColumn<Scripts>("scripts");
    QTest::addColumn<QString>("result");
    const QString signIn = QStringLiteral("authenticate");
    QTest::newRow("accepted") << "secret" << QString() << Scripts() << QString();
    QTest::newRow("204") << "secret" << QString() << Scripts{scripted(signIn, 204)} << QString();
    QTest::newRow("201") << "secret" << QString() << Scripts{scripted(signIn, 201, "Created")} << "Created";
    QTest::newRow("202") << "secret" << QString() << Scripts{scripted(signIn, 202, "Accepted")} << "Accepted";
    QTest::newRow("206") << "secret" << QString() << Scripts{scripted(signIn, 206, "Partial Content")}
                         << "Partial Content";
    QTest::newRow("unauthorized") << "guess" << QString() << Scripts() << kLoginText;
    // The sign-in gives the bare reason for a wrong key; the background roster download turns a
    // 403 into the text about the shared key.
    QTest::newRow("forbidden at the sign-in") << "secret"
                                              << "wrong key" << Scripts() << "Forbidden";
    QTest::newRow("no HTTP answer") << "secret" << QString() << Scripts{closed(signIn)}
                                    << tallomir::lms::noAnswerText();
}

void TstSakaiIntegrator::signInOutcomes()
{
    QFETCH(QString, password);
    QFETCH(QString, connectorKey);
    QFETCH(Scripts, scripts);
    QFETCH(QString, result);
    for (const LmsPeer::Reply &reply : scripts)
        m_peer->addReply(reply);
    m_plugin.sharedKey = QStringLiteral("right key");
    m_plugin.securityKey = QStringLiteral("secret");
    auto sakai = connector(false);
    sakai->m_password = password;
    // With single sign-on the security key is what gets checked as the password, so "guess" has to
    // go into both fields to be wrong.
    sakai->m_securityKey = password;
    sakai->m_ssoKey = connectorKey.isEmpty() ? m_plugin.sharedKey : connectorKey;
    QCOMPARE(sakai->verifyCredentials(), result);
    // A closed connection is tried again; anything else is asked once.
    QCOMPARE(m_peer->requests().size() == 1, scripts.isEmpty() || !scripts.first().close);
}

// A text that matches no rule comes back unchanged, so each near miss expects its own input. Set
// beside the matching rows, the near misses pin the limits of a rule: its case, its place in the
// text, or whether the whole text has to match.
void TstSakaiIntegrator::failureTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("401 first") << " 401 : encoded shared key" << kLoginText;
    QTest::newRow("object not found in any case")
        << "<h1>Object Not Found!</h1>"
        << "The Tallomir integrate plug-in is not deployed on this LMS server.";
    // The marker must have something in front of it: at position 0 it is not taken.
    QTest::newRow("object not found at the start") << "object not found!"
                                                   << "object not found!";
    QTest::newRow("single sign-on marker in capitals")
        << "at TALLOMIR_SERVICE.PHP:789"
        << "This LMS server is configured to use single sign-on. Please check your SSO settings and try again.";
    // Here the whole text has to be the marker once outer blanks are trimmed; the row below, with
    // a tag around it, stays as it is.
    QTest::newRow("site unavailable")
        << " title=\"Site Unavailable\" "
        << "The server is not responding and has timed out. Please check your entries and try again.";
    QTest::newRow("site unavailable inside more text") << "<b title=\"Site Unavailable\">"
                                                       << "<b title=\"Site Unavailable\">";
    QTest::newRow("key mismatch") << "403 : tallomir_service.php:820" << kKeyText;
    // This marker is matched with its case, unlike the one ending in :789 above.
    QTest::newRow("key marker in capitals") << "x TALLOMIR_SERVICE.PHP:822"
                                            << "x TALLOMIR_SERVICE.PHP:822";
    QTest::newRow("credentials not valid")
        << "at tallomir_service.php:289"
        << "The login credentials entered are not valid. Please check your entries and try again.";
    QTest::newRow("ssl required") << "error SSL_REQUIRED"
                                  << "The server you have specified requires SSL encryption. Please update the URL to "
                                     "use https or specify a different server.";
    QTest::newRow("ssl required at the start") << "SSL_REQUIRED"
                                               << "SSL_REQUIRED";
}

void TstSakaiIntegrator::failureTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(connector(false)->processResponse(text), message);
}

// ShowCourseID holds a switch and, after the bar, the text between id and name. With "true|" that
// text is empty and gives b1Biology; with "true| -|" it is trimmed to "-", the closing bar is not
// part of it, and b1-Biology results.
void TstSakaiIntegrator::courseLists_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<CourseMap>("courses");
    using Map = CourseMap;
    QTest::newRow("names") << QByteArray("ShowPublishedCoursesOnly=\"false\" ShowCourseID=\"false\"")
                           << Map{{"b1", "Biology"}, {"b2", "Botany"}, {"b3", "Bees"}};
    QTest::newRow("ID with an empty separator")
        << QByteArray("ShowPublishedCoursesOnly=\"false\" ShowCourseID=\"true|\"")
        << Map{{"b1", "b1Biology"}, {"b2", "b2Botany"}, {"b3", "b3Bees"}};
    QTest::newRow("published only, ID and separator")
        << QByteArray("ShowPublishedCoursesOnly=\"true\" ShowCourseID=\"true| -|\"")
        << Map{{"b1", "b1-Biology"}, {"b3", "b3-Bees"}};
}

void TstSakaiIntegrator::courseLists()
{
    QFETCH(QByteArray, config);
    QFETCH(CourseMap, courses);
    QVERIFY(writeAll(m_fixture->work.filePath(QStringLiteral("Resources/Config.xml")),
                     "<?xml version=\"1.0\"?>\n<ConfigSettings " + config + "/>\n"));
    m_plugin.courses = {{"b1", "Biology", QString()}, {"b2", "Botany", "no"}, {"b3", "Bees", " true "}};
    QCOMPARE(connector(false)->downloadCourseList(), courses);
    // A refused list is no list.
    m_peer->addReply(scripted(QStringLiteral("courses"), 403));
    QCOMPARE(connector(false)->downloadCourseList(), (QMap<QString, QString>()));
}

// Runs a waited roster download and then three uploads on the same connector. The uploads depend
// on the download: it fills the two id maps from which the internal ids of the students are taken.
void TstSakaiIntegrator::rosterAndUpload()
{
    // Two IDs that differ only in case give two lines with the later
    // internal id; an instructor gives none.
    m_plugin.rosters.insert(kOddCourse, {{"jdoe", "101", "Jane", "Doe", "0000000b, ,0000000C"},
                                         {"JDoe", "102", "John", "Doe", QString()},
                                         {"ann", "a\"7", "Ann", "O\"Neil", QString()},
                                         {"t1", "900", "Tom", "Teach", "0000000E", "I"}});
    auto sakai = connector();
    QSignalSpy completed(sakai.get(), &LMSIntegrator::on_processRosterCompleted);
    QSignalSpy processed(sakai.get(), &LMSIntegrator::on_processedStudentRoster);
    QCOMPARE(sakai->downloadCourseRoster(m_fixture->course, kOddCourse, true), QString());
    QCOMPARE(m_peer->requests().size(), 1);
    QCOMPARE(m_peer->requests().first().path, "/tallomir/rest/students/" + kOddSegment);
    QCOMPARE(processed.size(), 4);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.first().first().value<QList<QString>>(),
             (QList<QString>{"#" + tallomir::test::web20(), "#" + tallomir::test::web36()}));

    const QString file = m_fixture->course + QStringLiteral("/sakaigradebook.csv");
    QCOMPARE(readAll(file), readAll(QStringLiteral(TM_TEST_DATA_DIR "/golden/sakaigradebook.csv")));
    QFile text(file);
    QVERIFY(text.open(QIODevice::ReadOnly | QIODevice::Text));
    RosterSakai parser;
    QList<QStringList> students;
    while (!text.atEnd()) {
        const QStringList student = parser.parseLine(QString::fromUtf8(text.readLine()));
        if (!student.isEmpty())
            students.append(student);
    }
    // Capital J sorts before the small letters, so JDoe comes first, then ann, then jdoe. The
    // parser gives both as jdoe, and both lines carry 102, although Jane came with 101.
    QCOMPARE(students,
             (QList<QStringList>{
                 {"Doe", "John", "jdoe", "102"}, {"O\"Neil", "Ann", "ann", "a\"7"}, {"Doe", "Jane", "jdoe", "102"}}));
    QCOMPARE(tallomir::gradebook::studentIdToLmsId(), (QMap<QString, QString>{{"jdoe", "102"}, {"ann", "a\"7"}}));
    QCOMPARE(tallomir::gradebook::lmsIdToStudentId(),
             (QMap<QString, QString>{{"101", "jdoe"}, {"102", "jdoe"}, {"a\"7", "ann"}}));
    QVERIFY(readAll(m_fixture->course + QStringLiteral("/SessionData/RemoteID.csv")).contains("0000000C\",\"jdoe\""));

    // The upload names students by the maps the roster left.
    const Table sessions{{3, {"10.00", "Quiz", "6.00", "4.00", "9/21/17"}}};
    // JDOE is found as jdoe, so case must not matter in the lookup. ned is in neither map and
    // still has to be reported, not dropped in silence.
    const Table scores{{0, {"Last Name", "First Name", "Student ID", "Remote ID", "3_Total"}},
                       {1, {"Doe", "Jane", "JDOE", "#0000000B", "5.00"}},
                       {2, {"O'Neil", "Ann", "ann", "#0000000A", "7.50"}},
                       {3, {"Nobody", "Ned", "ned", "#0000000D", "1.00"}}};
    QSignalSpy uploaded(sakai.get(), &LMSIntegrator::on_completedGradesUpload);
    // Watches from here on, after the roster download above, so a count of 0 means that the upload
    // did not start another one.
    QSignalSpy started(sakai.get(), &LMSIntegrator::on_startedRosterDownload);
    // Row 0 holds the headings. The counter is taken by reference and moves on past the students
    // sent, so it is set back to 1 for the waited upload and left at the end for the last call.
    int row = 1;
    sakai->uploadGrades(gradeTable(scores, sessions), kOddCourse, row, 10, false);
    QVERIFY(uploaded.wait(10000));
    QCOMPARE(started.size(), 0);
    QCOMPARE(m_peer->requests().size(), 2);
    const LmsPeer::Request &request = m_peer->requests().at(1);
    QCOMPARE(request.path, "/tallomir/rest/gradebook/" + kOddSegment);
    QCOMPARE(request.formValue("_method"), QStringLiteral("post"));
    QVERIFY(!request.formValue("_xml").contains('\n'));
    QCOMPARE(m_plugin.grades().size(), 2);
    QCOMPARE(m_plugin.grades().at(0).internalId, QStringLiteral("102"));
    QCOMPARE(m_plugin.grades().at(1).internalId, QStringLiteral("a\"7"));
    QCOMPARE(m_plugin.grades().at(1).score, QStringLiteral("7.50"));
    QCOMPARE(uploaded.first().first().value<Rows>(),
             (Rows{{"1", "Student(s) not enrolled in LMS", "", "", "ned", ""}}));

    // A waited upload (no caller makes one) gives the status text and
    // completes as a roster download.
    row = 1;
    QCOMPARE(sakai->uploadGrades(gradeTable(scores, sessions), kOddCourse, row, 10, true), QStringLiteral("OK"));
    QCOMPARE(completed.size(), 2);
    QCOMPARE(uploaded.size(), 1);

    // A blank document: an upload all the same, with nothing sent.
    sakai->m_requestKind = 0;
    QSignalSpy noScores(sakai.get(), &LMSIntegrator::on_noScoresToUpload);
    QCOMPARE(sakai->uploadGrades(gradeTable(scores, sessions), kOddCourse, row, 10, false),
             QStringLiteral("No data found to upload."));
    QCOMPARE(sakai->m_requestKind, 1);
    QCOMPARE(noScores.size(), 1);
    QCOMPARE(m_peer->requests().size(), 3);
}

// Expected texts differ by status: 403 is turned into the shared-key text, 401 stays the bare
// reason, and a 202 with a body shows "queued" rather than "Accepted". Only the row with students
// may replace the file.
void TstSakaiIntegrator::backgroundRosterEndings_data()
{
    QTest::addColumn<Scripts>("scripts");
    QTest::addColumn<QString>("shown"); // empty: no box
    QTest::addColumn<bool>("written");
    const QString path = QStringLiteral("students/c1");
    QTest::newRow("students") << Scripts() << QString() << true;
    QTest::newRow("no student") << Scripts{scripted(path, 200, QByteArray(), "<students/>")} << "No roster found"
                                << false;
    QTest::newRow("refused key") << Scripts{scripted(path, 403)} << kKeyText << false;
    QTest::newRow("unauthorized") << Scripts{scripted(path, 401)} << "Unauthorized" << false;
    QTest::newRow("202") << Scripts{scripted(path, 202, "Accepted", "queued")} << "queued" << false;
    QTest::newRow("transport error") << Scripts{closed(path)} << tallomir::lms::noAnswerText() << false;
}

// One completion signal must come whatever the ending. The file starts with known old content, and
// the last comparison checks that a failed download left it alone.
void TstSakaiIntegrator::backgroundRosterEndings()
{
    QFETCH(Scripts, scripts);
    QFETCH(QString, shown);
    QFETCH(bool, written);
    m_plugin.rosters.insert(QStringLiteral("c1"), {{"s9", "9", "Sam", "Nine", QString()}});
    for (const LmsPeer::Reply &reply : scripts)
        m_peer->addReply(reply);
    const QString file = m_fixture->course + QStringLiteral("/sakaigradebook.csv");
    QVERIFY(writeAll(file, "earlier\n"));
    MessageBoxAnswerer answerer;
    auto sakai = connector();
    QSignalSpy completed(sakai.get(), &LMSIntegrator::on_processRosterCompleted);
    sakai->downloadCourseRoster(m_fixture->course, QStringLiteral("c1"), false);
    QVERIFY(completed.wait(10000));
    QTest::qWait(50);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(answerer.count(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty()) {
        QCOMPARE(answerer.seen().first().windowTitle, QStringLiteral("Roster Download Error"));
        QCOMPARE(answerer.seen().first().informativeText, shown);
    }
    QCOMPARE(readAll(file) != "earlier\n", written);
}

// 204 is a success with nothing to report. The other 2xx answers and an unreadable 200 give one
// server error row, made from the body if there is one and else from the reason: "queued" for the
// 202, "Created" for the 201.
void TstSakaiIntegrator::uploadReplies_data()
{
    QTest::addColumn<LmsPeer::Reply>("script");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("failed"); // on_errReturnedGradesUpload
    const QString path = QStringLiteral("gradebook/c1");
    auto serverError = [](const QString &text) { return Rows{tallomir::lms::serverErrorRow(text)}; };
    QTest::newRow("204") << scripted(path, 204) << Rows() << false;
    QTest::newRow("no XML") << scripted(path, 200, QByteArray(), "<html>busy") << serverError("<html>busy") << false;
    QTest::newRow("201") << scripted(path, 201, "Created") << serverError("Created") << false;
    QTest::newRow("202") << scripted(path, 202, "Accepted", "queued") << serverError("queued") << false;
    QTest::newRow("206") << scripted(path, 206, "Partial Content") << serverError("Partial Content") << false;
    QTest::newRow("401") << scripted(path, 401) << Rows() << true;
    QTest::newRow("403") << scripted(path, 403) << Rows() << true;
    QTest::newRow("transport error") << closed(path) << Rows() << true;
}

// The two signals exclude each other: the sum must be 1, and the error signal then carries the
// same failure message for 401, 403 and a lost connection.
void TstSakaiIntegrator::uploadReplies()
{
    QFETCH(LmsPeer::Reply, script);
    QFETCH(Rows, rows);
    QFETCH(bool, failed);
    m_peer->addReply(script);
    const Table scores{{0, {"Last Name", "First Name", "Student ID", "Remote ID", "3_Total"}},
                       {1, {"Doe", "Jane", "jdoe", "#0000000A", "5.00"}}};
    auto sakai = connector();
    QSignalSpy completed(sakai.get(), &LMSIntegrator::on_completedGradesUpload);
    QSignalSpy errors(sakai.get(), &LMSIntegrator::on_errReturnedGradesUpload);
    int row = 1;
    sakai->uploadGrades(gradeTable(scores, {{3, {"10.00", "Quiz", "6.00", "4.00", "9/21/17"}}}), QStringLiteral("c1"),
                        row, 1, false);
    QTRY_COMPARE_WITH_TIMEOUT(completed.size() + errors.size(), 1, 10000);
    QCOMPARE(errors.size(), failed ? 1 : 0);
    if (failed)
        QCOMPARE(errors.first().at(1).toString(), HttpCommunication::uploadFailureMessage());
    else
        QCOMPARE(completed.first().first().value<Rows>(), rows);
}

QTEST_MAIN(TstSakaiIntegrator)
#include "tst_sakaiintegrator.moc"
