/*
 * Runs a MoodleIntegrator against a local HTTPS peer and checks what it sends, what it returns,
 * what it signals and which files it leaves. Before each test row, init() builds a fixture course,
 * a peer and a MoodlePlugin that answers on that peer; connector() then makes an integrator whose
 * address and credentials match the plug-in. Tests script a reply on the peer or change the
 * plug-in's data first, call the integrator next, and compare texts, signal counts and recorded
 * requests last. Background operations return "504" at once and report their outcome through a
 * signal, so the spies are set up before the call. The clock, the reply limits, the transfer
 * timeout and the two student ID maps are shared by the whole process, which is why init() and
 * cleanup() set and restore them around every row.
 */
#include "gui/gradebook/gradebookfixture.h"
#include "gui/lms/lmsmessagebox.h"
#include "messageboxanswerer.h"
#include "model/rosterstudent.h"
#include "moodleplugin.h"
#include "services/lms/gradetexts.h"
#include "services/lms/httpcommunication.h"
#include "services/lms/lmsshared.h"
#include "services/lms/lmstestsetup.h"
#include "services/lms/moodleintegrator.h"
#include "settings/rosters/lmsrosters.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using tallomir::test::GradebookFixture;
using tallomir::test::MessageBoxAnswerer;
using tallomir::test::readAll;
using tallomir::test::web20;
using tallomir::test::web36;
using tallomir::test::writeAll;
using Table = QMap<int, QStringList>;
using Rows = QList<QStringList>;
using Fields = QList<QPair<QString, QString>>;
using Courses = QMap<QString, QString>;
// Needed so that these types can be columns of a data table and be taken out of a QVariant. The
// aliases also keep the comma in QMap<QString, QString> away from the macro, which would read it
// as two arguments.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(Courses)

namespace {

// Sent without escaping, this would break the form apart: "&_method=post" would become a field of
// its own, "+" would turn into a blank, and "%25" would shrink to "%". Only correct encoding
// brings it back unchanged.
const QString kPassword = QStringLiteral("p&_method=post+100%25 x");
// The time the fixed clock reports. It is also the part of kKey after the bar, so the two
// constants have to change together.
const qint64 kSeconds = 1700000000;
// sha1("shared key:1700000000"), worked out apart from the program.
const QString kKey = QStringLiteral("7ac7204df4b51416649c3c38a7546eaf48c6e5aa|1700000000");

// Expected wherever the server answers 403: at sign-in, for the course list and for the roster,
// waited for or in the background.
const QString kNotRecognized =
    QStringLiteral("The login credentials you entered were not recognized. Please check your entries and try again.");

// Two students and a teacher. Bo's first name holds a tab, his last name a
// placeholder; Ann has no Moodle user ID; Bo's remotes are a lower-case ID,
// a blank, an ID with "#" and a trailing comma.
const QByteArray kRoster = "<students>"
                           "<user userType=\" s \" firstname=\"Bo&#9;Jo\" lastname=\"Dee:first:\" emailid=\"bo@u.edu\""
                           " id=\"12\" clickerid=\"0000000b, ,#0000000C,\"/>"
                           "<user userType=\"T\" firstname=\"Tea\" lastname=\"Cher\" emailid=\"t@u.edu\" id=\"1\"/>"
                           "<user firstname=\"Ann\" lastname=\"Adams\" emailid=\"ann@u.edu\"/>"
                           "</students>";

// Rows are keyed by their number, with the headings in row 0, so the first student is row 1. The
// third column is the student ID that the gradebook maps translate to a Moodle user ID.
Table uploadTable()
{
    // Adams is in the Moodle course, Clark is not; Brown has no remote.
    return {{0, {"Last", "First", "ID", "Remote", "0_Total"}},
            {1, {"Adams", "Ann", "ann@u.edu", "#0000000A", "5.00"}},
            {2, {"Brown", "Bob", "s2", "", "3.00"}},
            {3, {"Clark", "Cy", "cy@u.edu", "#0000000E", "2.50"}},
            {4, {"Dee", "Bo", "bo@u.edu", "#0000000B", "4.00"}}};
}

// The second value comes back as the item name of an uploaded grade. Its ampersand, quotes and
// angle brackets have to survive both the XML escaping and the form encoding around it.
const Table kSessionInfo{{0, {"10.00", "Q&A + \"<quiz>\"", "6.00", "4.00", "9/21/17"}}};

// Keeps the order and any duplicates of the form, so comparing the result with an expected list
// also catches a field that is out of place, sent twice or split off from a value.
QStringList fieldNames(const LmsPeer::Request &request)
{
    QStringList names;
    for (const auto &field : request.form)
        names.append(field.first);
    return names;
}

} // namespace

using tallomir::test::gradeTable;

// Qt Test runs init() and cleanup() around each row of a data table, not just once per test
// function, so no row sees the peer or plug-in of the row before. A slot ending in _data supplies
// the rows for the slot of the same name.
class TstMoodleIntegrator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void requestShape_data();
    void requestShape();
    void signInReplies_data();
    void signInReplies();
    void signInWithoutAnswer();
    void failedTransportIsAFailure_data();
    void failedTransportIsAFailure();
    void courseList_data();
    void courseList();
    void refusalsAreSaid_data();
    void refusalsAreSaid();
    void rosterDownload_data();
    void rosterDownload();
    void rosterStudentsSharingAnId();
    void rosterNeedsTheGradebook();
    void rosterWithoutStudents_data();
    void rosterWithoutStudents();
    void backgroundRosterFailures_data();
    void backgroundRosterFailures();
    void uploadAsTheScoreSyncDrivesIt();
    void uploadFailures_data();
    void uploadFailures();

private:
    // Without a gradebook the integrator can sign in and list courses, but a roster download ends
    // before any request.
    std::unique_ptr<MoodleIntegrator> connector(ILmsGradebook *gradebook = nullptr);
    // One background outcome: roster completion, upload rows or upload error.
    bool waitFor(QSignalSpy &spy);

    // The plug-in is built on a reference to the peer and therefore stands after it: members are
    // destroyed in reverse order, so the plug-in goes first.
    std::unique_ptr<GradebookFixture> m_fixture;
    std::unique_ptr<LmsPeer> m_peer;
    std::unique_ptr<MoodlePlugin> m_plugin;
    // The clock and the timeout that were in force before init(), kept here for cleanup() to put
    // back.
    tallomir::lms::UtcSecondsClock m_clock;
    int m_transferMs = 0;
};

// Everything a test changes afterwards, such as a roster, a password or a scripted reply, is a
// departure from the state set here.
void TstMoodleIntegrator::init()
{
    m_fixture = std::make_unique<GradebookFixture>();
    m_fixture->writeCourse();
    m_peer = std::make_unique<LmsPeer>();
    QVERIFY(m_peer->start());
    QVERIFY(trustPeer(*m_peer));
    m_plugin = std::make_unique<MoodlePlugin>(*m_peer);
    // The plug-in expects the same password that connector() sends. A test that changes one side
    // only gets a refused sign-in.
    m_plugin->password = kPassword;
    m_plugin->sharedKey = QStringLiteral("shared key");
    m_plugin->securityKey = QStringLiteral("sec&ret=1");
    m_plugin->rosters.insert(QStringLiteral("7"), kRoster);
    // The setter hands back the previous clock. With the time held still, the hash in the key is
    // the same on every run and can be compared with a constant.
    m_clock = tallomir::lms::setUtcSecondsClock([] { return kSeconds; });
    m_transferMs = HttpCommunication::transferTimeoutMs();
    // These functions return the process-wide maps themselves, so entries left by an earlier test
    // would otherwise show up in the exact comparisons of the roster tests.
    tallomir::gradebook::studentIdToLmsId().clear();
    tallomir::gradebook::lmsIdToStudentId().clear();
}

void TstMoodleIntegrator::cleanup()
{
    // The limits and the timeout are static settings that failedTransportIsAFailure() cuts down to
    // as little as 800 ms and 500 ms. Left in place, they could end the replies of later tests
    // early.
    HttpCommunication::setReplyLimits(tallomir::kLmsReplyLimits);
    HttpCommunication::setTransferTimeoutMs(m_transferMs);
    tallomir::lms::setUtcSecondsClock(m_clock);
    // Released in the reverse of the order in init(), because the plug-in refers to the peer.
    m_plugin.reset();
    m_peer.reset();
    m_fixture.reset();
    tallomir::gradebook::studentIdToLmsId().clear();
    tallomir::gradebook::lmsIdToStudentId().clear();
}

// Reads the address, login and security key from m_plugin, so it can only be called after init().
// The caller owns the result. No shared key is set, which leaves password mode until a test fills
// m_ssoKey.
std::unique_ptr<MoodleIntegrator> TstMoodleIntegrator::connector(ILmsGradebook *gradebook)
{
    auto made = std::make_unique<MoodleIntegrator>(gradebook, AdminWizardConfig(), 0);
    made->m_lmsUrl = m_plugin->lmsUrl();
    made->m_userName = m_plugin->login;
    made->m_password = kPassword;
    made->m_securityKey = m_plugin->securityKey;
    return made;
}

bool TstMoodleIntegrator::waitFor(QSignalSpy &spy)
{
    // QSignalSpy::wait() only notices emissions that come after it starts. A signal sent during
    // the call under test has to be found through the count, or this would sit out the full 10
    // seconds and fail.
    return spy.count() > 0 || spy.wait(10000);
}

// The address has to lead to the same paths with and without a trailing slash. The shared key is
// trimmed before use: " \t " becomes empty and means password mode, while "  shared key " is
// hashed as "shared key" and yields kKey.
void TstMoodleIntegrator::requestShape_data()
{
    QTest::addColumn<QString>("urlEnd");
    QTest::addColumn<QString>("ssoKey");
    QTest::addColumn<QString>("key");
    QTest::newRow("password") << ""
                              << ""
                              << "";
    QTest::newRow("password, trailing slash") << "/"
                                              << ""
                                              << "";
    QTest::newRow("blank shared key is password mode") << ""
                                                       << " \t "
                                                       << "";
    QTest::newRow("shared key") << "/"
                                << "  shared key " << kKey;
}

// Every operation at its address, with its fields in key order and the
// values the plug-in checks; a password full of form characters arrives as
// typed.
void TstMoodleIntegrator::requestShape()
{
    QFETCH(QString, urlEnd);
    QFETCH(QString, ssoKey);
    QFETCH(QString, key);
    m_plugin->courseList = "<courses><c id=\"7\" name=\"Bio\"/></courses>";
    GradebookWindow *window = m_fixture->makeWindow();
    QVERIFY(window->loadTableData());
    auto moodle = connector(window);
    moodle->m_lmsUrl += urlEnd;
    moodle->m_ssoKey = ssoKey;

    QCOMPARE(moodle->verifyCredentials(), QString());
    QCOMPARE(moodle->downloadCourseList(), (Courses{{"7", "Bio"}}));
    QCOMPARE(moodle->downloadCourseRoster(m_fixture->course, QStringLiteral("7"), true), QString());
    // The spy has to exist before the upload starts, since only signals sent after its creation
    // are counted.
    QSignalSpy uploaded(moodle.get(), &LMSIntegrator::on_completedGradesUpload);
    int row = 1;
    // "504" is the return value of an operation that has started in the background. It says
    // nothing about the outcome, which arrives with the signal awaited below.
    QCOMPARE(moodle->uploadGrades(gradeTable(uploadTable(), kSessionInfo), QStringLiteral("7"), row, 1, false),
             QStringLiteral("504"));
    QVERIFY(waitFor(uploaded));
    QCOMPARE(m_plugin->refusals, QStringList());

    const bool keyMode = !key.isEmpty();
    // With a shared key the form still has a _password field, but it carries the security key and
    // not the user's password.
    const QString password = keyMode ? m_plugin->securityKey : kPassword;
    const QList<LmsPeer::Request> &requests = m_peer->requests();
    QCOMPARE(requests.size(), 4);
    const QStringList operations{"authenticate", "courses", "students/7", "gradebook/7"};
    // The null entry stands for the sign-in, which sends no _method field. It also compares equal
    // to the empty value expected for that field further down.
    const QStringList methods{QString(), "get", "get", "post"};
    for (int i = 0; i < requests.size(); ++i) {
        const LmsPeer::Request &request = requests.at(i);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, m_plugin->path(operations.at(i)));
        // The expected names are added in sorted order: _key, _login, _method, _password, _xml. In
        // key mode the upload has all five, while a sign-in in password mode has only _login and
        // _password.
        QStringList expected;
        if (keyMode)
            expected << "_key";
        expected << "_login";
        if (!methods.at(i).isEmpty())
            expected << "_method";
        expected << "_password";
        if (i == 3)
            expected << "_xml";
        QCOMPARE(fieldNames(request), expected);
        QCOMPARE(request.formValue(QStringLiteral("_key")), key);
        QCOMPARE(request.formValue(QStringLiteral("_login")), m_plugin->login);
        QCOMPARE(request.formValue(QStringLiteral("_method")), methods.at(i));
        QCOMPARE(request.formValue(QStringLiteral("_password")), password);
    }
    const QString xml = requests.at(3).formValue(QStringLiteral("_xml"));
    // The grade document has to be one line without blanks at either end.
    QVERIFY2(!xml.contains(QLatin1Char('\n')) && xml == xml.trimmed(), qPrintable(xml));
}

// The text is chosen from the status together with the reason phrase, and the near misses pin down
// how strictly each phrase is matched. Number 791 is found in any letter case, 822 only in lower
// case, and the site-unavailable title only when it is the whole phrase. What matches nothing
// falls back to prefix, status and phrase, as in "500 : Internal Server Error". An empty result
// means the sign-in was accepted.
void TstMoodleIntegrator::signInReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QString>("result");
    const QString error = tallomir::lms::serverErrorPrefix();
    const QString notDeployed = QStringLiteral("The Tallomir integrate plug-in is not deployed on this LMS server.");
    const QString sso = QStringLiteral(
        "This LMS server is configured to use single sign-on. Please check your SSO settings and try again.");
    QTest::newRow("404 page") << 404 << QByteArray("<TITLE>404 - File or directory not found.</TITLE>") << notDeployed;
    QTest::newRow("object not found") << 404 << QByteArray("Object Not Found!") << notDeployed;
    QTest::newRow("791 in capitals") << 500 << QByteArray("error at TALLOMIR_SERVICE.PHP:791") << sso;
    QTest::newRow("789") << 500 << QByteArray("tallomir_service.php:789") << sso;
    QTest::newRow("site unavailable")
        << 503 << QByteArray("title=\"Site Unavailable\"")
        << "The server is not responding and has timed out. Please check your entries and try again.";
    QTest::newRow("page holding the site-unavailable title")
        << 503 << QByteArray("<p title=\"Site Unavailable\">") << error + "503 : <p title=\"Site Unavailable\">";
    QTest::newRow("822") << 401 << QByteArray("tallomir_service.php:822")
                         << "The key entered does not match the shared key on the LMS. Please check your entry and "
                            "try again.";
    QTest::newRow("822 in capitals") << 401 << QByteArray("TALLOMIR_SERVICE.PHP:822")
                                     << error + "401 : TALLOMIR_SERVICE.PHP:822";
    QTest::newRow("289") << 401 << QByteArray("tallomir_service.php:289")
                         << "The login credentials entered are not valid. Please check your entries and try again.";
    QTest::newRow("ssl") << 400 << QByteArray("SSL_REQUIRED")
                         << "The server you have specified requires SSL encryption. Please update the URL to use "
                            "https or specify a different server.";
    QTest::newRow("forbidden") << 403 << QByteArray("Forbidden") << kNotRecognized;
    QTest::newRow("other refusal") << 500 << QByteArray("Internal Server Error")
                                   << error + "500 : Internal Server Error";
    QTest::newRow("unauthorized") << 401 << QByteArray("Unauthorized") << error + "401 : Unauthorized";
    QTest::newRow("204 without body") << 204 << QByteArray() << "";
}

void TstMoodleIntegrator::signInReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, reason);
    QFETCH(QString, result);
    LmsPeer::Reply reply;
    // Ties the scripted reply to the sign-in address.
    reply.path = m_plugin->path(QStringLiteral("authenticate"));
    reply.status = status;
    reply.reason = reason;
    m_peer->addReply(reply);
    QCOMPARE(connector()->verifyCredentials(), result);
}

// No HTTP reply at all is never taken for an accepted sign-in.
void TstMoodleIntegrator::signInWithoutAnswer()
{
    auto moodle = connector();
    QCOMPARE(moodle->verifyCredentials(), QString());
    // Changes only the plug-in's side. The connector keeps sending kPassword, so the same object
    // that was accepted a moment ago is now refused.
    m_plugin->password = QStringLiteral("other");
    QCOMPARE(moodle->verifyCredentials(), kNotRecognized);
    m_peer->stop();
    QCOMPARE(moodle->verifyCredentials(), tallomir::lms::noAnswerText());
    // An empty text would mean an accepted sign-in, so the comparison above proves a failure only
    // if this text is not empty.
    QVERIFY(!tallomir::lms::noAnswerText().isEmpty());
    QCOMPARE(moodle->downloadCourseList(), Courses());
}

// A reply that never ends, stalls after its head, trickles past the whole
// time of a reply, or a connection refused: the sign-in is not accepted, the
// course list is no list of 0 courses and the roster is not read; each says
// the server timed out, or for a refused connection that it gave no answer.
void TstMoodleIntegrator::failedTransportIsAFailure_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("chunkEveryMs"); // of the endless body; 0 as fast as taken
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("maxMs");
    QTest::addColumn<int>("transferMs");
    QTest::addColumn<QString>("text");
    // Each row lets one limit strike and keeps the others far away. The endless body hits 256 KiB
    // long before 60 seconds pass; the stalled one sends its next chunk after an hour and meets
    // the 500 ms transfer timeout; the trickle sends something every 50 ms, so it never looks idle
    // and ends at 800 ms in total.
    const QString timedOut = MoodleIntegrator::timedOutText();
    QTest::newRow("endless") << false << 0 << qint64(256 * 1024) << 60000 << 60000 << timedOut;
    QTest::newRow("stall after headers") << false << 3600000 << qint64(1 << 20) << 60000 << 500 << timedOut;
    QTest::newRow("trickle") << false << 50 << qint64(1 << 20) << 800 << 60000 << timedOut;
    QTest::newRow("refused") << true << 0 << qint64(1 << 20) << 60000 << 60000 << tallomir::lms::noAnswerText();
}

void TstMoodleIntegrator::failedTransportIsAFailure()
{
    QFETCH(bool, refused);
    QFETCH(int, chunkEveryMs);
    QFETCH(qint64, maxBytes);
    QFETCH(int, maxMs);
    QFETCH(int, transferMs);
    QFETCH(QString, text);
    // Both settings are static and have to be in place before the requests they are meant to
    // limit. cleanup() restores them.
    HttpCommunication::setReplyLimits({maxBytes, maxMs});
    HttpCommunication::setTransferTimeoutMs(transferMs);
    LmsPeer::Reply endless;
    endless.endless = true;
    endless.chunkEveryMs = chunkEveryMs;
    // One scripted reply has to serve all three operations, so it stays after its first use and is
    // given no path.
    endless.keep = true;
    m_peer->addReply(endless);
    GradebookWindow *window = m_fixture->makeWindow();
    QVERIFY(window->loadTableData());
    auto moodle = connector(window);
    if (refused) {
        // A port on which nothing listens makes the connection itself fail. Zero means that no
        // port could be found.
        const quint16 port = tallomir::test::freeLocalPort();
        QVERIFY(port != 0);
        moodle->m_lmsUrl = QStringLiteral("https://127.0.0.1:%1/").arg(port);
    }
    QCOMPARE(moodle->verifyCredentials(), text);
    QCOMPARE(moodle->downloadCourseList(), Courses());
    // The returned map is empty both for a failure and for a user without courses. This text is
    // what tells the two apart.
    QCOMPARE(moodle->courseListFailure(), text);
    QCOMPARE(moodle->downloadCourseRoster(m_fixture->course, QStringLiteral("7"), true), text);
    QVERIFY(!QFile::exists(m_fixture->course + QLatin1Char('/') + MoodleIntegrator::rosterFileName()));
    // One request for each of the three operations, so a reply that was cut off is not asked for
    // again. With the refused port, nothing reaches this peer.
    QCOMPARE(m_peer->requests().size(), refused ? 0 : 3);
    // The endless replies may still be open on the peer's side and are ended before cleanup()
    // takes the peer down.
    m_peer->endStreams();
}

// ShowCourseID holds a flag and, after a bar, an optional separator that is trimmed: "true| - "
// turns course 1 named A into "1-A", and "True" alone gives "1A". A course without a published
// attribute counts as published, and " TRUE " is accepted despite its blanks and capitals, so only
// course 3 drops out of the filtered lists.
void TstMoodleIntegrator::courseList_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<Courses>("courses");
    const QByteArray three = "<courses><c id=\"1\" name=\"A\"/><c id=\"2\" name=\"B\" published=\" TRUE \"/>"
                             "<c id=\"3\" name=\"C\" published=\"no\"/></courses>";
    QTest::newRow("published only") << QByteArray("ShowPublishedCoursesOnly=\"True\" ShowCourseID=\"False|:\"") << three
                                    << Courses{{"1", "A"}, {"2", "B"}};
    QTest::newRow("all courses") << QByteArray("ShowPublishedCoursesOnly=\"false\"") << three
                                 << Courses{{"1", "A"}, {"2", "B"}, {"3", "C"}};
    QTest::newRow("id with a separator") << QByteArray("ShowPublishedCoursesOnly=\"False\" ShowCourseID=\"true| - \"")
                                         << three << Courses{{"1", "1-A"}, {"2", "2-B"}, {"3", "3-C"}};
    QTest::newRow("id without a separator") << QByteArray("ShowPublishedCoursesOnly=\"True\" ShowCourseID=\"True\"")
                                            << three << Courses{{"1", "1A"}, {"2", "2B"}};
    QTest::newRow("comment and text nodes")
        << QByteArray("ShowPublishedCoursesOnly=\"True\" ShowCourseID=\"True|:\"")
        << QByteArray("<courses>\n <!-- old --> <c id=\"1\" name=\"A\"/>\n</courses>") << Courses{{"1", "1:A"}};
    // The course ID is the map's key, so a repeated ID replaces the earlier name. The root element
    // may have any name.
    QTest::newRow("later id wins") << QByteArray("ShowCourseID=\"False\"")
                                   << QByteArray("<r><c id=\"1\" name=\"A\"/><c id=\"1\" name=\"Z\"/></r>")
                                   << Courses{{"1", "Z"}};
    QTest::newRow("not a document") << QByteArray() << QByteArray("Service down") << Courses();
}

void TstMoodleIntegrator::courseList()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, reply);
    QFETCH(Courses, courses);
    // The options are taken from this file, so it has to be written before the download. The path
    // is relative to the working directory of the test.
    QVERIFY(writeAll(QStringLiteral("Resources/Config.xml"),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ConfigSettings " + config + "/>\n"));
    m_plugin->courseList = reply;
    QCOMPARE(connector()->downloadCourseList(), courses);
}

// A course list or a roster answered with an HTTP error is said with the
// plug-in's own text for it (403: the credentials), else with its status;
// never as a list without courses or a roster without students.
void TstMoodleIntegrator::refusalsAreSaid_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    const QString error = tallomir::lms::serverErrorPrefix();
    QTest::newRow("401") << 401 << error + "401 : Unauthorized";
    QTest::newRow("403") << 403 << kNotRecognized;
    QTest::newRow("500") << 500 << error + "500 : Internal Server Error";
}

void TstMoodleIntegrator::refusalsAreSaid()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    LmsPeer::Reply reply;
    reply.status = status;
    // The reply has to answer the course list and then the roster, so it is kept after the first
    // request.
    reply.keep = true;
    m_peer->addReply(reply);
    GradebookWindow *window = m_fixture->makeWindow();
    QVERIFY(window->loadTableData());
    auto moodle = connector(window);
    QCOMPARE(moodle->downloadCourseList(), Courses());
    QCOMPARE(moodle->courseListFailure(), text);
    const QString file = m_fixture->course + QLatin1Char('/') + MoodleIntegrator::rosterFileName();
    // An existing file shows more than a missing one would: a download that opened or emptied the
    // file before judging the reply would fail the comparison below.
    QVERIFY(writeAll(file, "old roster\n"));
    QCOMPARE(moodle->downloadCourseRoster(m_fixture->course, QStringLiteral("7"), true), text);
    QCOMPARE(readAll(file), QByteArray("old roster\n"));
    QCOMPARE(m_peer->requests().size(), 2);
}

// Waiting changes only the return value. Files, maps and signals have to be the same in both rows.
void TstMoodleIntegrator::rosterDownload_data()
{
    QTest::addColumn<bool>("wait");
    QTest::newRow("waited") << true;
    QTest::newRow("background") << false;
}

// The fixture course's roster from the plug-in: the file, the progress
// signals, the gradebook's ID maps and the remote IDs handed on.
void TstMoodleIntegrator::rosterDownload()
{
    QFETCH(bool, wait);
    GradebookWindow *window = m_fixture->makeWindow();
    QVERIFY(window->loadTableData());
    QCOMPARE(window->unregisteredRemotes(), QStringList({"#0000000B", "#0000000C", "#0000000E", "#" + web20()}));
    // A leftover entry that must be gone afterwards: a successful download replaces the maps and
    // does not add to them.
    tallomir::gradebook::studentIdToLmsId().insert(QStringLiteral("old"), QStringLiteral("9"));
    auto moodle = connector(window);
    MessageBoxAnswerer answerer;
    LmsMessageBox box;
    moodle->setMessages(&box);
    QSignalSpy started(moodle.get(), &LMSIntegrator::on_startedRosterDownload);
    QSignalSpy received(moodle.get(), &LMSIntegrator::on_receivedRosterData);
    QSignalSpy processed(moodle.get(), &LMSIntegrator::on_processedStudentRoster);
    QSignalSpy completed(moodle.get(), &LMSIntegrator::on_processRosterCompleted);

    const QString result = moodle->downloadCourseRoster(m_fixture->course, QStringLiteral("7"), wait);
    QCOMPARE(result, wait ? QString() : QStringLiteral("504"));
    QVERIFY(waitFor(completed));
    // No second completion may follow: it would have come by now.
    QTest::qWait(50);
    QCOMPARE(completed.count(), 1);
    QCOMPARE(answerer.count(), 0);
    QCOMPARE(started.count(), 1);
    QCOMPARE(received.count(), 1);
    // The count includes the teacher, who gets no row in the file. For the same reason there are
    // three progress signals, numbered 0 to 2 out of "3".
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("3"));
    QCOMPARE(processed.count(), 3);
    for (int i = 0; i < 3; ++i) {
        QStringList arguments;
        for (const QVariant &argument : processed.at(i))
            arguments.append(argument.toString());
        QCOMPARE(arguments, QStringList({"1", "1", QString::number(i), "3"}));
    }

    // Compared byte for byte, including separators and line ends.
    QCOMPARE(readAll(m_fixture->course + QStringLiteral("/MoodleRoster.txt")),
             readAll(QStringLiteral(TM_TEST_DATA_DIR "/golden/MoodleRoster.txt")));
    // Ann has no Moodle user ID and is still entered, with an empty string, in both directions.
    QCOMPARE(tallomir::gradebook::studentIdToLmsId(), (QMap<QString, QString>{{"bo@u.edu", "12"}, {"ann@u.edu", ""}}));
    QCOMPARE(tallomir::gradebook::lmsIdToStudentId(), (QMap<QString, QString>{{"12", "bo@u.edu"}, {"", "ann@u.edu"}}));
    // Bo's list "0000000b, ,#0000000C," gives two entries: the first is put in upper case, the
    // blank and the trailing comma yield nothing, and a "#" that was sent stays in the key.
    QCOMPARE(moodle->getRosterMap(), (QMap<QString, QString>{{"0000000B", "bo@u.edu"}, {"#0000000C", "bo@u.edu"}}));
    // A failed download hands on five remotes in this course. Here 0000000B and 0000000C now
    // belong to Bo, which leaves three.
    QCOMPARE(completed.at(0).at(0).value<QList<QString>>(),
             (QList<QString>{"#0000000E", "#" + web20(), "#" + web36()}));
    const QByteArray registrations = readAll(m_fixture->course + QStringLiteral("/SessionData/RemoteID.csv"));
    QVERIFY2(registrations.contains("0000000B\",\"bo@u.edu\"") && registrations.contains("0000000C\",\"bo@u.edu\""),
             registrations.constData());

    // Read back as the roster import reads it.
    RosterMoodle parser;
    QList<QStringList> students;
    for (const QString &line : QString::fromUtf8(readAll(m_fixture->course + QStringLiteral("/MoodleRoster.txt")))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The heading line parses to no fields and is skipped.
        const QStringList fields = parser.parseLine(line);
        if (!fields.isEmpty())
            students.append(fields);
    }
    // Ann comes first although the server sent Bo first. The tab in Bo's first name has become a
    // blank, since a tab in the file separates columns, and ":first:" in his last name is kept as
    // plain text.
    QCOMPARE(students,
             (QList<QStringList>{{"Adams", "Ann", "ann@u.edu", ""}, {"Dee:first:", "Bo Jo", "bo@u.edu", "12"}}));
}

// Two students whose IDs differ only in letter case: two rows, one entry in
// the maps, the later student's Moodle ID on both rows.
void TstMoodleIntegrator::rosterStudentsSharingAnId()
{
    m_plugin->rosters.insert(QStringLiteral("8"),
                             "<r><u firstname=\"Cy\" lastname=\"One\" emailid=\"Cy@u.edu\" id=\"5\"/>"
                             "<u firstname=\"cy\" lastname=\"Two\" emailid=\"cy@u.edu\" id=\"6\"/></r>");
    GradebookWindow *window = m_fixture->makeWindow();
    QVERIFY(window->loadTableData());
    auto moodle = connector(window);
    QCOMPARE(moodle->downloadCourseRoster(m_fixture->course, QStringLiteral("8"), true), QString());
    QCOMPARE(readAll(m_fixture->course + QStringLiteral("/MoodleRoster.txt")),
             QByteArray("First name \t Surname \t Email address \t Internal ID\n"
                        "Cy\t One\t Cy@u.edu\t6\n"
                        "cy\t Two\t cy@u.edu\t6\n"));
    QCOMPARE(tallomir::gradebook::studentIdToLmsId(), (QMap<QString, QString>{{"cy@u.edu", "6"}}));
}

// A connector made for signing in only sends no roster request, and the
// download still ends once.
void TstMoodleIntegrator::rosterNeedsTheGradebook()
{
    auto moodle = connector();
    QSignalSpy completed(moodle.get(), &LMSIntegrator::on_processRosterCompleted);
    QCOMPARE(moodle->downloadCourseRoster(m_fixture->course, QStringLiteral("7"), false),
             QStringLiteral("No student enrollment found in the roster."));
    // Checked without waiting, because the completion is sent during the call even though a
    // background download was asked for.
    QCOMPARE(completed.count(), 1);
    QCOMPARE(m_peer->requests().size(), 0);
    QVERIFY(!QFile::exists(m_fixture->course + QStringLiteral("/MoodleRoster.txt")));
}

// With waiting, the text is the return value; in the background it is what the message box shows.
// That is why the same teacher-only roster has two different texts.
void TstMoodleIntegrator::rosterWithoutStudents_data()
{
    QTest::addColumn<QByteArray>("roster");
    QTest::addColumn<bool>("wait");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("remotesHandedOn");
    const QByteArray teacher = "<r><u userType=\"T\" firstname=\"T\" emailid=\"t@u.edu\" clickerid=\"0000000B\"/></r>";
    QTest::newRow("teacher only, waited") << teacher << true << "No student enrollment found in the roster." << false;
    QTest::newRow("teacher only, background") << teacher << false << "No roster found" << false;
    // A reply that is no roster document is a failed download, not an empty roster.
    QTest::newRow("not a document, waited") << QByteArray("oops") << true << tallomir::lms::noAnswerText() << false;
    // Students without the fields the roster keys on are no roster.
    QTest::newRow("blank students") << QByteArray("<r><u userType=\"s\" clickerid=\"0000000B\"/><u/></r>") << true
                                    << tallomir::lms::noAnswerText() << false;
}

// Nothing to write keeps the old roster file; students without the fields
// the roster keys on fail the download, their remote IDs not handed on.
void TstMoodleIntegrator::rosterWithoutStudents()
{
    QFETCH(QByteArray, roster);
    QFETCH(bool, wait);
    QFETCH(QString, text);
    QFETCH(bool, remotesHandedOn);
    m_plugin->rosters.insert(QStringLiteral("9"), roster);
    const QString file = m_fixture->course + QStringLiteral("/MoodleRoster.txt");
    QVERIFY(writeAll(file, "old roster\n"));
    GradebookWindow *window = m_fixture->makeWindow();
    QVERIFY(window->loadTableData());
    auto moodle = connector(window);
    MessageBoxAnswerer answerer;
    LmsMessageBox box;
    moodle->setMessages(&box);
    QSignalSpy completed(moodle.get(), &LMSIntegrator::on_processRosterCompleted);
    const QString result = moodle->downloadCourseRoster(m_fixture->course, QStringLiteral("9"), wait);
    QVERIFY(waitFor(completed));
    // A waited download reports through its return value and opens no box. In the background the
    // box may come after the completion signal, so its count is polled.
    QTRY_COMPARE(answerer.count(), wait || text.isEmpty() ? 0 : 1);
    QCOMPARE(completed.count(), 1);
    if (wait)
        QCOMPARE(result, text);
    else
        QCOMPARE(answerer.seen().at(0).informativeText, text);
    QCOMPARE(readAll(file), QByteArray("old roster\n"));
    // The signal lists remotes that still have no student. 0000000B is in each of these rosters,
    // but no student took it over, so it has to remain in the list.
    QCOMPARE(completed.at(0).at(0).value<QList<QString>>().contains(QStringLiteral("#0000000B")), !remotesHandedOn);
}

// Status 0 means that no HTTP status is scripted: the peer either closes the connection or has
// been stopped. Both give the same text, as neither yields an answer to judge.
void TstMoodleIntegrator::backgroundRosterFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("text");
    QTest::newRow("refused") << 403 << false << false << kNotRecognized;
    QTest::newRow("plug-in missing") << 404 << false << false
                                     << "The Tallomir integrate plug-in is not deployed on this LMS server.";
    QTest::newRow("connection closed") << 0 << true << false << tallomir::lms::noAnswerText();
    QTest::newRow("peer stopped") << 0 << false << true << tallomir::lms::noAnswerText();
}

// A background download that fails still ends, once, with the judged text
// in the box; no roster file is written.
void TstMoodleIntegrator::backgroundRosterFailures()
{
    QFETCH(int, status);
    QFETCH(bool, close);
    QFETCH(bool, stopped);
    QFETCH(QString, text);
    if (status == 404) {
        m_plugin->rosters.clear(); // the plug-in answers "Object not found!"
    } else if (status || close) {
        LmsPeer::Reply reply;
        reply.status = status;
        reply.close = close;
        reply.keep = close; // the network layer tries a closed request once more
        m_peer->addReply(reply);
    }
    if (stopped)
        m_peer->stop();
    GradebookWindow *window = m_fixture->makeWindow();
    QVERIFY(window->loadTableData());
    auto moodle = connector(window);
    MessageBoxAnswerer answerer;
    LmsMessageBox box;
    moodle->setMessages(&box);
    QSignalSpy completed(moodle.get(), &LMSIntegrator::on_processRosterCompleted);
    // Even with the peer stopped the call reports a normal start. The failure becomes known only
    // through the completion signal and the box.
    QCOMPARE(moodle->downloadCourseRoster(m_fixture->course, QStringLiteral("7"), false), QStringLiteral("504"));
    QVERIFY(waitFor(completed));
    QTRY_COMPARE(answerer.count(), 1);
    // No second completion may follow: it would have come by now.
    QTest::qWait(50);
    QCOMPARE(completed.count(), 1);
    QCOMPARE(answerer.seen().at(0).windowTitle, QStringLiteral("Roster Download Error"));
    QCOMPARE(answerer.seen().at(0).informativeText, text);
    // The full list of remotes without a student, as nothing from a failed download was
    // registered.
    QCOMPARE(completed.at(0).at(0).value<QList<QString>>().size(), 5);
    QVERIFY(!QFile::exists(m_fixture->course + QStringLiteral("/MoodleRoster.txt")));
}

// One POST per student, the next call after each outcome, until nothing is
// left; the plug-in's error sections come back as rows of roster students.
void TstMoodleIntegrator::uploadAsTheScoreSyncDrivesIt()
{
    // Replaces the roster from init(), so that both students are enrolled and have a Moodle user
    // ID.
    m_plugin->rosters.insert(QStringLiteral("7"),
                             "<r><u firstname=\"Ann\" lastname=\"Adams\" emailid=\"ann@u.edu\" id=\"14\"/>"
                             "<u firstname=\"Bo\" lastname=\"Dee\" emailid=\"bo@u.edu\" id=\"12\"/></r>");
    GradebookWindow *window = m_fixture->makeWindow();
    QVERIFY(window->loadTableData());
    auto moodle = connector(window);
    QCOMPARE(moodle->downloadCourseRoster(m_fixture->course, QStringLiteral("7"), true), QString());
    // Clark has a Moodle user ID the course does not enrol.
    tallomir::gradebook::studentIdToLmsId().insert(QStringLiteral("cy@u.edu"), QStringLiteral("31"));
    // Both directions are entered, as a download does. This has to come after the download, which
    // would otherwise discard the entries.
    tallomir::gradebook::lmsIdToStudentId().insert(QStringLiteral("31"), QStringLiteral("cy@u.edu"));
    // Forgets the roster request, so the count further down covers uploads only.
    m_peer->reset();
    // The plug-in adds this section to every upload reply, so Bo's low score is reported even when
    // another student was sent.
    m_plugin->extraUploadErrors = "<Scoreupdateerrors><user id=\"12\"><lineitem name=\"Q&amp;A\" score=\"9\"/></user>"
                                  "</Scoreupdateerrors>";

    QSignalSpy noScores(moodle.get(), &LMSIntegrator::on_noScoresToUpload);
    QSignalSpy completed(moodle.get(), &LMSIntegrator::on_completedGradesUpload);
    QSignalSpy failed(moodle.get(), &LMSIntegrator::on_errReturnedGradesUpload);
    const Table table = uploadTable();
    // Declared outside the loop because the upload moves it on: each call continues behind the
    // student sent last.
    int row = 1;
    QString result;
    Rows rows;
    // Four calls are expected, three uploads and one that finds nothing more. The bound stops the
    // loop if the row should not advance.
    for (int calls = 0; calls < 10; ++calls) {
        // Taken before the call, so the check below asks for exactly one new outcome per POST,
        // whether completed or failed. The last argument alternates to show that the result does
        // not depend on it.
        const int outcomes = completed.count() + failed.count();
        result = moodle->uploadGrades(gradeTable(table, kSessionInfo), QStringLiteral("7"), row, 1, calls % 2 == 0);
        // This signal comes during the call and brings a different return value, so it has to be
        // looked at before "504" is expected.
        if (noScores.count() > 0)
            break;
        QCOMPARE(result, QStringLiteral("504"));
        QTRY_COMPARE(completed.count() + failed.count(), outcomes + 1);
        rows += completed.last().at(0).value<Rows>();
    }
    QCOMPARE(noScores.count(), 1);
    QCOMPARE(result, QStringLiteral("No data found to upload."));
    QCOMPARE(failed.count(), 0);
    // Adams, Clark and Dee are sent, and Brown causes no request. Of the three, Clark is not
    // enrolled, so only two grades are stored.
    QCOMPARE(m_peer->requests().size(), 3);
    QCOMPARE(m_plugin->refusals, QStringList());
    QCOMPARE(m_plugin->grades.size(), 2);
    const QString item = QStringLiteral("Q&A + \"<quiz>\"");
    const QStringList expected[] = {{"14", item, "5.00"}, {"12", item, "4.00"}};
    for (int i = 0; i < 2; ++i) {
        const MoodlePlugin::Grade &grade = m_plugin->grades.at(i);
        QCOMPARE(QStringList({grade.userId, grade.item, grade.score}), expected[i]);
    }
    const QString notEnrolled = QStringLiteral("Student(s) not enrolled in LMS");
    const QString lowScore = QStringLiteral("Uploaded score less than existing score in LMS");
    // The first column counts within one reply and starts again at 1. Adams's upload brings one
    // row, Clark's brings two (not enrolled, then Bo's low score), and Dee's brings one. The item
    // name arrives unescaped as "Q&A".
    QCOMPARE(rows, (Rows{{"1", lowScore, "", "Q&A", "bo@u.edu", "9"},
                         {"1", notEnrolled, "", "", "cy@u.edu", ""},
                         {"2", lowScore, "", "Q&A", "bo@u.edu", "9"},
                         {"1", lowScore, "", "Q&A", "bo@u.edu", "9"}}));
}

// Rows are expected only for uploads that complete. A body that is not the plug-in's document
// becomes one row with the prefix and the body as received, while 204 has no body and yields no
// rows.
void TstMoodleIntegrator::uploadFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("close");
    QTest::addColumn<Rows>("rows");
    const QString prefix = QStringLiteral("The server returned the following error: ");
    QTest::newRow("refused") << 403 << QByteArray() << false << Rows();
    QTest::newRow("connection closed") << 0 << QByteArray() << true << Rows();
    QTest::newRow("html page") << 200 << QByteArray("<html><body>Upgrade<br></body></html>") << false
                               << Rows{{"1", prefix + "<html><body>Upgrade<br></body></html>", "", "", "", ""}};
    QTest::newRow("accepted only") << 202 << QByteArray("queued") << false
                                   << Rows{{"1", prefix + "queued", "", "", "", ""}};
    QTest::newRow("no content") << 204 << QByteArray() << false << Rows();
}

// Transport errors and refusals end as upload errors; a reply that is not
// the plug-in's document is a server-error row, never a clean upload.
void TstMoodleIntegrator::uploadFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, close);
    QFETCH(Rows, rows);
    LmsPeer::Reply reply;
    reply.path = m_plugin->path(QStringLiteral("gradebook/7"));
    // The row with a closed connection has status 0, and the reply still needs a valid one.
    reply.status = status ? status : 200;
    reply.body = body;
    reply.close = close;
    reply.keep = close; // the network layer tries a closed request once more
    m_peer->addReply(reply);
    GradebookWindow *window = m_fixture->makeWindow();
    QVERIFY(window->loadTableData());
    auto moodle = connector(window);
    QSignalSpy completed(moodle.get(), &LMSIntegrator::on_completedGradesUpload);
    QSignalSpy failed(moodle.get(), &LMSIntegrator::on_errReturnedGradesUpload);
    int row = 1;
    QCOMPARE(moodle->uploadGrades(gradeTable(uploadTable(), kSessionInfo), QStringLiteral("7"), row, 1, true),
             QStringLiteral("504"));
    // Counts both signals together, so the wait ends with whichever outcome comes; the checks
    // below then decide whether it was the right one.
    QTRY_COMPARE(completed.count() + failed.count(), 1);
    // No second outcome may follow: it would have come by now.
    QTest::qWait(50);
    QCOMPARE(completed.count() + failed.count(), 1);
    // Statuses such as 202 and 204 are not errors here: those uploads complete, and any problem
    // shows in their rows.
    const bool transportError = status >= 400 || close;
    QCOMPARE(failed.count(), transportError ? 1 : 0);
    // A refusal and a lost connection carry the same fixed message as the signal's second
    // argument.
    if (transportError)
        QCOMPARE(failed.at(0).at(1).toString(), HttpCommunication::uploadFailureMessage());
    else
        QCOMPARE(completed.at(0).at(0).value<Rows>(), rows);
}

// Supplies the main function with the application object that windows, message boxes and network
// replies depend on. The moc output is included after it because the class with Q_OBJECT is
// declared in a source file, not in a header.
QTEST_MAIN(TstMoodleIntegrator)
#include "tst_moodleintegrator.moc"
