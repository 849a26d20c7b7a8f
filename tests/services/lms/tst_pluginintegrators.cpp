// The Blackboard connector against the building block on the LMS test peer,
// over the gradebook window of a fixture course.
#include "../../gui/gradebook/gradebookfixture.h"
#include "bbplugin.h"
#include "lmstestsetup.h"
#include "messageboxanswerer.h"

#include "gui/lms/lmsmessagebox.h"
#include "model/rosterstudent.h"
#include "services/lms/bbintegrator.h"
#include "services/lms/gradetexts.h"
#include "services/lms/httpcommunication.h"
#include "services/lms/lmsshared.h"
#include "settings/rosters/lmsrosters.h"

#include <QCryptographicHash>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using tallomir::test::GradebookFixture;
using tallomir::test::MessageBoxAnswerer;
using tallomir::test::readAll;
using tallomir::test::writeAll;
using Table = QMap<int, QStringList>;
using Rows = QList<QStringList>;
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(LmsPeer::Reply)

namespace {

const QString kPage = QStringLiteral("/webapps/brv-tallomir-bb_bb60/rest/");
const QString kCredentialsText = QStringLiteral(
    "The Blackboard credentials you entered were not recognized. Please check your credentials and try again");
const QString kCourseIdText = QStringLiteral(
    "The Blackboard course id was not recognized. Please check your course exists in blackboard and try again");
// Unescaped in a URL, "/" would start a new path segment, "?" a query and "#" a fragment, so this
// id shows whether the connector sends it whole.
const QString kOddCourse = QStringLiteral("c/1?x#2");

// Scripts what the block itself would answer on a page: the body goes through BbPlugin::encode, so
// the connector has to decode it before it finds any XML. With raw() the bytes go out as given.
LmsPeer::Reply encoded(const QString &page, const QString &decodedBody, int status = 200)
{
    LmsPeer::Reply reply;
    reply.method = "POST";
    reply.path = (kPage + page).toUtf8();
    reply.status = status;
    reply.body = BbPlugin::encode(decodedBody).toLatin1();
    return reply;
}

LmsPeer::Reply raw(const QString &page, int status, const QByteArray &reason = QByteArray(),
                   const QByteArray &body = QByteArray())
{
    LmsPeer::Reply reply;
    reply.method = "POST";
    reply.path = (kPage + page).toUtf8();
    reply.status = status;
    reply.reason = reason;
    reply.body = body;
    return reply;
}

LmsPeer::Reply closed(const QString &page)
{
    LmsPeer::Reply reply = raw(page, 200);
    // The transport tries a closed connection again: close every try.
    reply.close = true;
    // Leaves the script in force after its first use; otherwise a repeated try would get the
    // block's normal answer and the test would see a success.
    reply.keep = true;
    return reply;
}

QString sha1(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

using tallomir::test::gradeTable;

// The peer and the installed plugin last for the whole run, while the fixture course and its
// window are made anew around each test and each data row. A test first sets up m_plugin or queues
// scripted replies, then takes a connector from connector(), calls it, and compares its result,
// its signals and the requests the peer recorded.
class TstBbIntegrator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void signInRequests();
    void signInOutcomes_data();
    void signInOutcomes();
    void courseLists_data();
    void courseLists();
    void rosterIntoTheCourse();
    void backgroundRosterEndings_data();
    void backgroundRosterEndings();
    void documentCompaction_data();
    void documentCompaction();
    void gradeUpload();
    void uploadReplies_data();
    void uploadReplies();

private:
    std::unique_ptr<BBIntegrator> connector(bool withGradebook = true);
    void writeConfig(const QByteArray &attributes);

    std::unique_ptr<LmsPeer> m_peer;
    std::unique_ptr<GradebookFixture> m_fixture;
    // Installed on the peer once and then overwritten in place by init, not replaced by another
    // object. Changes a test makes to its keys, courses or rosters therefore show in the peer's
    // next answers.
    BbPlugin m_plugin;
    GradebookWindow *m_window = nullptr;
    LmsMessageBox m_box;
};

void TstBbIntegrator::initTestCase()
{
    m_peer = std::make_unique<LmsPeer>();
    QVERIFY(m_peer->start());
    QVERIFY(trustPeer(*m_peer));
    m_plugin.install(*m_peer);
    // Half of the 10000 ms the background tests wait for a signal, so one stalled transfer can end
    // as a failure before the wait runs out.
    HttpCommunication::setTransferTimeoutMs(5000);
}

// Runs before each test and each data row. Assigning a fresh BbPlugin takes back what the last
// test set while the installed object stays the same. Course c1 then exists without members; tests
// that need some insert it again.
void TstBbIntegrator::init()
{
    m_plugin = BbPlugin();
    m_plugin.rosters.insert(QStringLiteral("c1"), {});
    // These two maps are shared by the whole process and outlive the fixture, so entries left by
    // one roster download would otherwise name students in the next test.
    tallomir::gradebook::studentIdToLmsId().clear();
    tallomir::gradebook::lmsIdToStudentId().clear();
    m_fixture = std::make_unique<GradebookFixture>();
    m_fixture->writeCourse();
    m_window = m_fixture->makeWindow();
    QVERIFY(m_window->loadTableData());
    // The starting point of the roster test: 0000000B and 0000000C have no owner yet, so finding
    // them registered to jdoe later is the work of the download.
    QCOMPARE(m_window->unregisteredRemotes(), QStringList({"#0000000B", "#0000000C", "#" + tallomir::test::web20()}));
}

// Scripted replies marked keep and recorded requests would otherwise reach the next data row. The
// window pointer is cleared before the fixture it came from is destroyed.
void TstBbIntegrator::cleanup()
{
    m_peer->reset();
    m_window = nullptr;
    m_fixture.reset();
}

// Copies user name and password from m_plugin at the time of the call, so by default the sign-in
// matches; a test that wants a mismatch changes one side by hand. Without the gradebook the window
// is null, which is enough for signing in and listing courses.
std::unique_ptr<BBIntegrator> TstBbIntegrator::connector(bool withGradebook)
{
    auto made = std::make_unique<BBIntegrator>(withGradebook ? m_window : nullptr, AdminWizardConfig(), 0);
    made->m_userName = m_plugin.userName;
    made->m_password = m_plugin.password;
    made->m_lmsUrl = m_peer->url();
    made->setMessages(&m_box);
    return made;
}

void TstBbIntegrator::writeConfig(const QByteArray &attributes)
{
    QVERIFY(writeAll(m_fixture->work.filePath(QStringLiteral("Resources/Config.xml")),
                     "<?xml version=\"1.0\"?>\n<ConfigSettings " + attributes + "/>\n"));
}

// Signs in four times with one connector and then looks at all the requests together: two without
// a shared key, which go to getVerifyUser.jsp, and two with one, which go to getUser.jsp.
void TstBbIntegrator::signInRequests()
{
    auto bb = connector(false);
    QCOMPARE(bb->verifyCredentials(), QString());
    // A blank shared key is no single sign-on; a trailing "/" is not doubled.
    bb->m_ssoKey = QStringLiteral("   ");
    bb->m_lmsUrl = m_peer->url(QStringLiteral("/"));
    QCOMPARE(bb->verifyCredentials(), QString());

    // Both sides now hold a shared key. The connector's copy has blanks around it, so the digest
    // matches only if the key is trimmed before the digest is made.
    m_plugin.sharedKey = QStringLiteral("sh@red key");
    m_plugin.securityKey = QStringLiteral("inst+key=");
    bb->m_ssoKey = QStringLiteral("  sh@red key ");
    // With a shared key, the security key takes the password's place: the "password" field checked
    // below carries this value and not the user's own password.
    bb->m_securityKey = m_plugin.securityKey;
    QCOMPARE(bb->verifyCredentials(), QString());
    QCOMPARE(bb->verifyCredentials(), QString());

    const QList<LmsPeer::Request> &requests = m_peer->requests();
    QCOMPARE(requests.size(), 4);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(requests.at(i).path, (kPage + "getVerifyUser.jsp").toUtf8());
        QCOMPARE(requests.at(i).form, (QList<QPair<QString, QString>>{{"password", BbPlugin::encode("secret")},
                                                                      {"username", BbPlugin::encode("instructor")}}));
    }
    for (int i = 2; i < 4; ++i) {
        QCOMPARE(requests.at(i).path, (kPage + "getUser.jsp").toUtf8());
        // The digest of the trimmed key alone, the same at every request.
        QCOMPARE(requests.at(i).form, (QList<QPair<QString, QString>>{{"key", sha1("sh@red key")},
                                                                      {"password", BbPlugin::encode("inst+key=")},
                                                                      {"username", BbPlugin::encode("instructor")}}));
    }
}

// An empty scripts list lets the block answer by itself from its own state; otherwise the queued
// reply is used in its place. An empty result stands for an accepted sign-in, a filled one is the
// text meant for the user.
void TstBbIntegrator::signInOutcomes_data()
{
    QTest::addColumn<QString>("sharedKey");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QList<LmsPeer::Reply>>("scripts");
    QTest::addColumn<QString>("result");
    const QString page = QStringLiteral("getVerifyUser.jsp");
    const QString none = tallomir::lms::noAnswerText();
    using Scripts = QList<LmsPeer::Reply>;
    QTest::newRow("accepted") << QString() << "secret" << Scripts() << QString();
    QTest::newRow("wrong password") << QString() << "guess" << Scripts() << kCredentialsText;
    QTest::newRow("single sign-on in use")
        << "block key"
        << "secret" << Scripts()
        << "Blackboard is configured to use SSO. Contact your Blackboard administrator for assistance.";
    // Code matching has to ignore case and outer blanks: " unrecognizedusername " must give the
    // same text as a wrong password.
    QTest::newRow("code in lower case with blanks")
        << QString() << "secret" << Scripts{encoded(page, "<error><code> unrecognizedusername </code></error>")}
        << kCredentialsText;
    QTest::newRow("course id code") << QString() << "secret"
                                    << Scripts{encoded(page, "<error><code>UnrecognizedCourseId</code></error>")}
                                    << kCourseIdText;
    QTest::newRow("unknown code is the code")
        << QString() << "secret" << Scripts{encoded(page, "<error><code>LicenceExpired</code></error>")}
        << "LicenceExpired";
    QTest::newRow("empty reply") << QString() << "secret" << Scripts{encoded(page, QString())} << none;
    QTest::newRow("reply that is no XML") << QString() << "secret" << Scripts{encoded(page, "all fine")} << none;
    QTest::newRow("HTTP error") << QString() << "secret" << Scripts{raw(page, 404)} << "Not Found";
    QTest::newRow("no HTTP answer") << QString() << "secret" << Scripts{closed(page)} << none;
}

void TstBbIntegrator::signInOutcomes()
{
    QFETCH(QString, sharedKey);
    QFETCH(QString, password);
    QFETCH(QList<LmsPeer::Reply>, scripts);
    QFETCH(QString, result);
    // Set on the block alone; the connector keeps no key. In the "single sign-on in use" row that
    // difference is what makes the block refuse the plain sign-in.
    m_plugin.sharedKey = sharedKey;
    for (const LmsPeer::Reply &reply : scripts)
        m_peer->addReply(reply);
    auto bb = connector(false);
    bb->m_password = password;
    QCOMPARE(bb->verifyCredentials(), result);
    // A closed connection is tried again; anything else is asked once.
    QCOMPARE(m_peer->requests().size() == 1, scripts.isEmpty() || !scripts.first().close);
}

void TstBbIntegrator::courseLists_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("script"); // a decoded reply in place of the block's list
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("every course") << QByteArray("ShowPublishedCoursesOnly=\"false\"") << QString()
                                  << QStringList{"b1", "b2", "b3", "b4"}
                                  << QStringList{"Biology", "Botany", "Bees", "Birds"};
    QTest::newRow("published only") << QByteArray("ShowPublishedCoursesOnly=\"true\"") << QString()
                                    << QStringList{"b1", "b3"} << QStringList{"Biology", "Bees"};
    QTest::newRow("list without coursemembership")
        << QByteArray("ShowPublishedCoursesOnly=\"false\"") << "<courses><course id=\"x\" name=\"X\"/></courses>"
        << QStringList() << QStringList();
    QTest::newRow("code in place of the list")
        << QByteArray("ShowPublishedCoursesOnly=\"false\"") << "<error><code>UnrecognizedKey</code></error>"
        << QStringList() << QStringList();
}

// QMap gives keys() and values() in the same key order, so comparing both lists also proves that
// each name sits under its own id.
void TstBbIntegrator::courseLists()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, script);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, names);
    writeConfig(config);
    // No "published" counts as published; " true " is, "no" is not.
    m_plugin.courses = {
        {"b1", "Biology", QString()}, {"b2", "Botany", "no"}, {"b3", "Bees", " true "}, {"b4", "Birds", "false"}};
    if (!script.isEmpty())
        m_peer->addReply(encoded(QStringLiteral("getCourses.jsp"), script));
    auto bb = connector(false);
    const QMap<QString, QString> courses = bb->downloadCourseList();
    QCOMPARE(courses.keys(), listed);
    QCOMPARE(courses.values(), names);
    QCOMPARE(m_peer->requests().size(), 1);
    QCOMPARE(m_peer->requests().first().path, (kPage + "getCourses.jsp").toUtf8());
}

// Follows one waited roster download from the request through the signals to the files in the
// course folder. Five members come in: the two called jdoe fold into one, the instructor t1 drops
// out, and three students are left.
void TstBbIntegrator::rosterIntoTheCourse()
{
    // IDs sort case-sensitively; the later of two members with one ID wins;
    // an instructor gives no row.
    m_plugin.rosters.insert(kOddCourse, {{"jdoe", "Jane", "Doe", " 0000000b, ,0000000C "},
                                         {"ann", "Ann", "O\"Neil, Jr", QString()},
                                         {"t1", "Tom", "Teach", "0000000E", "I"},
                                         {"jdoe", "Janet", "Doe", QString()},
                                         {"Zed", "Zoe", "Young", QString()}});
    auto bb = connector();
    // The spies have to be connected before the download, because with true as the last argument
    // it is finished when the call returns.
    QSignalSpy received(bb.get(), &LMSIntegrator::on_receivedRosterData);
    QSignalSpy processed(bb.get(), &LMSIntegrator::on_processedStudentRoster);
    QSignalSpy completed(bb.get(), &LMSIntegrator::on_processRosterCompleted);
    QCOMPARE(bb->downloadCourseRoster(m_fixture->course, kOddCourse, true), QString());

    // The course id with "/", "?" and "#" went as one field.
    QCOMPARE(m_peer->requests().size(), 1);
    QCOMPARE(m_peer->requests().first().path, (kPage + "getRoster.jsp").toUtf8());
    QCOMPARE(m_peer->requests().first().formValue("courseId"), BbPlugin::encode(kOddCourse));

    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toString(), QStringLiteral("5"));
    QCOMPARE(processed.size(), 5);
    QCOMPARE(processed.last(), (QVariantList{"1", "1", "4", "5"}));
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.first().first().value<QList<QString>>(),
             (QList<QString>{"#" + tallomir::test::web20(), "#" + tallomir::test::web36()}));
    // The list " 0000000b, ,0000000C " was cut at the commas, trimmed, raised to upper case and
    // freed of its blank piece. Both ids stay with jdoe although the later jdoe entry has none,
    // and the instructor's 0000000E is absent.
    QCOMPARE(bb->getRosterMap(), (QMap<QString, QString>{{"0000000B", "jdoe"}, {"0000000C", "jdoe"}}));

    const QString file = m_fixture->course + QStringLiteral("/gb_export.csv");
    QCOMPARE(readAll(file), readAll(QStringLiteral(TM_TEST_DATA_DIR "/golden/gb_export.csv")));
    QFile text(file);
    QVERIFY(text.open(QIODevice::ReadOnly | QIODevice::Text));
    RosterBlackBoard parser;
    QList<QStringList> students;
    while (!text.atEnd()) {
        const QStringList student = parser.parseLine(QString::fromUtf8(text.readLine()));
        if (!student.isEmpty())
            students.append(student);
    }
    // Capital Z sorts before small a, hence Zed, ann, jdoe. The parser turns Zed into "zed" and
    // keeps the quote and the comma inside Ann's last name; Janet has taken Jane's place.
    QCOMPARE(students,
             (QList<QStringList>{{"Young", "Zoe", "zed"}, {"O\"Neil, Jr", "Ann", "ann"}, {"Doe", "Janet", "jdoe"}}));
    const QByteArray registrations = readAll(m_fixture->course + QStringLiteral("/SessionData/RemoteID.csv"));
    QVERIFY2(registrations.contains("0000000B\",\"jdoe\"") && registrations.contains("0000000C\",\"jdoe\""),
             registrations.constData());
}

void TstBbIntegrator::backgroundRosterEndings_data()
{
    QTest::addColumn<QList<LmsPeer::Reply>>("scripts");
    QTest::addColumn<QString>("shown"); // empty: no box
    QTest::addColumn<bool>("written");
    const QString page = QStringLiteral("getRoster.jsp");
    using Scripts = QList<LmsPeer::Reply>;
    QTest::newRow("students") << Scripts() << QString() << true;
    QTest::newRow("no student") << Scripts{encoded(page, "<roster><member userType=\"I\" id=\"t\"/></roster>")}
                                << "No roster found" << false;
    QTest::newRow("error in capitals") << Scripts{encoded(page, "<ERROR><code>UnrecognizedCourseId</code></ERROR>")}
                                       << kCourseIdText << false;
    QTest::newRow("unknown code") << Scripts{encoded(page, "<error><code>RosterLocked</code></error>")}
                                  << "RosterLocked" << false;
    QTest::newRow("refused") << Scripts{raw(page, 403)} << "Forbidden" << false;
    QTest::newRow("transport error") << Scripts{closed(page)} << tallomir::lms::noAnswerText() << false;
}

// Checks what a download that is not waited for leaves behind: one completion signal whatever the
// outcome, a box for a failure, and the old file untouched unless there were students.
void TstBbIntegrator::backgroundRosterEndings()
{
    QFETCH(QList<LmsPeer::Reply>, scripts);
    QFETCH(QString, shown);
    QFETCH(bool, written);
    m_plugin.rosters.insert(QStringLiteral("c1"), {{"s9", "Sam", "Nine", QString()}});
    for (const LmsPeer::Reply &reply : scripts)
        m_peer->addReply(reply);
    const QString file = m_fixture->course + QStringLiteral("/gb_export.csv");
    QVERIFY(writeAll(file, "earlier\n"));
    MessageBoxAnswerer answerer;
    auto bb = connector();
    QSignalSpy completed(bb.get(), &LMSIntegrator::on_processRosterCompleted);
    bb->downloadCourseRoster(m_fixture->course, QStringLiteral("c1"), false);
    QVERIFY(completed.wait(10000));
    // Lets the event loop run on for a moment, so a second completion signal or a late box would
    // still be counted.
    QTest::qWait(50);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(answerer.count(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty()) {
        QCOMPARE(answerer.seen().first().windowTitle, QStringLiteral("Roster Download Error"));
        QCOMPARE(answerer.seen().first().informativeText, shown);
    }
    QCOMPARE(readAll(file) != "earlier\n", written);
}

void TstBbIntegrator::documentCompaction_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("sent");
    // Line feeds go wherever they stand, even inside an attribute value, where x and y close up to
    // "xy".
    QTest::newRow("line feeds, also in values") << "<a>\n<b n=\"x\ny\"/>\n</a>\n"
                                                << "<a><b n=\"xy\"/></a>";
    QTest::newRow("one and two blanks between tags") << "<a> <b/>  <c/></a>"
                                                     << "<a><b/><c/></a>";
    // The limit of the rule: one or two blanks between tags go, three are kept.
    QTest::newRow("three blanks stay") << "<a>   <b/></a>"
                                       << "<a>   <b/></a>";
    QTest::newRow("blanks in text stay") << "<a>x  y</a> "
                                         << "<a>x  y</a> ";
}

void TstBbIntegrator::documentCompaction()
{
    QFETCH(QString, document);
    QFETCH(QString, sent);
    QCOMPARE(BBIntegrator::compactDocument(document), sent);
}

// Sends three students in one background upload, then repeats it as a waited one, then calls once
// more with nothing left. The row counter links the calls: uploadGrades takes it by reference and
// moves it past the rows it has used.
void TstBbIntegrator::gradeUpload()
{
    m_plugin.rosters.insert(QStringLiteral("c1"),
                            {{"jdoe", "Jane", "Doe", QString()}, {"ann", "Ann", "Lee", QString()}});
    const Table sessions{{3, {"10.00", "Quiz one", "6.00", "4.00", "9/21/17"}}};
    const Table scores{{0, {"Last Name", "First Name", "Student ID", "Remote ID", "3_Total"}},
                       {1, {"Doe", "Jane", "jdoe", "#0000000A", "5.00"}},
                       {2, {"Lee", "Ann", "ann", "#0000000B", "7.50"}},
                       {3, {"Nobody", "Ned", "ned", "#0000000C", "2.00"}}};
    auto bb = connector();
    QSignalSpy completed(bb.get(), &LMSIntegrator::on_completedGradesUpload);
    QSignalSpy noScores(bb.get(), &LMSIntegrator::on_noScoresToUpload);
    // Row 0 holds the headings, so the students start at 1. With room for 10, all three go in one
    // request and the counter ends at 4, the size of the table.
    int row = 1;
    bb->uploadGrades(gradeTable(scores, sessions), QStringLiteral("c1"), row, 10, false);
    QVERIFY(completed.wait(10000));
    QCOMPARE(row, scores.size());

    // The block decoded the compacted document from the one "xml" field,
    // which the transport percent-encoded once.
    QCOMPARE(m_peer->requests().size(), 1);
    const LmsPeer::Request &request = m_peer->requests().first();
    QCOMPARE(request.path, (kPage + "putGrades.jsp").toUtf8());
    const QString field = request.formValue("xml");
    // A second round of percent-encoding would turn each "%" into "%25", and this text would not
    // be found in the body.
    QVERIFY(request.body.contains("xml=" + QUrl::toPercentEncoding(field)));
    const QString document = BbPlugin::decode(field);
    QCOMPARE(m_plugin.documents(), QStringList{document});
    QVERIFY2(!document.contains('\n') && !document.contains("> <") && document.startsWith("<coursegradebook"),
             qPrintable(document));
    QDomDocument parsed;
    QVERIFY(parsed.setContent(document));
    // All three users are sent, but the roster of c1 knows only jdoe and ann, so the block stores
    // two grades and names ned in its reply.
    QCOMPARE(parsed.documentElement().elementsByTagName("user").size(), 3);
    QCOMPARE(m_plugin.grades().size(), 2);
    QCOMPARE(m_plugin.grades().at(1).userId, QStringLiteral("ann"));
    QCOMPARE(m_plugin.grades().at(1).item, QStringLiteral("Quiz one"));
    QCOMPARE(m_plugin.grades().at(1).score, QStringLiteral("7.50"));
    // The block's sections come back as rows.
    QCOMPARE(completed.first().first().value<Rows>(),
             (Rows{{"1", "Student(s) not enrolled in LMS", "", "", "ned", ""}}));

    // A waited upload (no caller makes one) gives the decoded reply and
    // reports no rows.
    row = 1;
    QCOMPARE(bb->uploadGrades(gradeTable(scores, sessions), QStringLiteral("c1"), row, 10, true),
             QStringLiteral("<gradebookresult><Userdoesnotexisterrors><user id=\"ned\"/></Userdoesnotexisterrors>"
                            "</gradebookresult>"));
    // The signal comes for a waited upload as well, but with an empty list; ned appears only in
    // the returned text.
    QCOMPARE(completed.size(), 2);
    QCOMPARE(completed.last().first().value<Rows>(), Rows());

    // Nothing left: nothing is sent.
    QCOMPARE(bb->uploadGrades(gradeTable(scores, sessions), QStringLiteral("c1"), row, 10, false),
             QStringLiteral("No data found to upload."));
    QCOMPARE(noScores.size(), 1);
    QCOMPARE(m_peer->requests().size(), 2);
}

// Replies fall into three groups: 200 with a readable result gives its rows, other 2xx answers and
// unreadable bodies give one server error row through the completion signal, and refusals or a
// lost connection go to the error signal.
void TstBbIntegrator::uploadReplies_data()
{
    QTest::addColumn<LmsPeer::Reply>("script");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("failed"); // on_errReturnedGradesUpload
    const QString page = QStringLiteral("putGrades.jsp");
    auto serverError = [](const QString &text) { return Rows{tallomir::lms::serverErrorRow(text)}; };
    QTest::newRow("accepted") << encoded(page, "<gradebookresult/>") << Rows() << false;
    QTest::newRow("no XML after decoding") << encoded(page, "<html>busy") << serverError("<html>busy") << false;
    // Even with a readable encoded body, a 201 is reported by its reason "Created".
    QTest::newRow("201") << raw(page, 201, "Created", BbPlugin::encode("<r/>").toLatin1()) << serverError("Created")
                         << false;
    QTest::newRow("202") << raw(page, 202, "Accepted") << serverError("Accepted") << false;
    QTest::newRow("206") << raw(page, 206, "Partial Content") << serverError("Partial Content") << false;
    QTest::newRow("401") << raw(page, 401) << Rows() << true;
    QTest::newRow("403") << raw(page, 403) << Rows() << true;
    QTest::newRow("transport error") << closed(page) << Rows() << true;
}

void TstBbIntegrator::uploadReplies()
{
    QFETCH(LmsPeer::Reply, script);
    QFETCH(Rows, rows);
    QFETCH(bool, failed);
    m_peer->addReply(script);
    const Table scores{{0, {"Last Name", "First Name", "Student ID", "Remote ID", "3_Total"}},
                       {1, {"Doe", "Jane", "jdoe", "#0000000A", "5.00"}}};
    auto bb = connector();
    QSignalSpy completed(bb.get(), &LMSIntegrator::on_completedGradesUpload);
    QSignalSpy errors(bb.get(), &LMSIntegrator::on_errReturnedGradesUpload);
    int row = 1;
    bb->uploadGrades(gradeTable(scores, {{3, {"10.00", "Quiz", "6.00", "4.00", "9/21/17"}}}), QStringLiteral("c1"), row,
                     1, false);
    // Waits for whichever of the two signals comes first; the next check then tells which one it
    // was.
    QTRY_COMPARE_WITH_TIMEOUT(completed.size() + errors.size(), 1, 10000);
    QCOMPARE(errors.size(), failed ? 1 : 0);
    if (failed)
        QCOMPARE(errors.first().at(1).toString(), HttpCommunication::uploadFailureMessage());
    else
        QCOMPARE(completed.first().first().value<Rows>(), rows);
}

QTEST_MAIN(TstBbIntegrator)
#include "tst_bbintegrator.moc"
