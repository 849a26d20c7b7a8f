// The Blackboard and Sakai connectors against their plug-ins (the building
// block, the Tallomir tool) on the LMS test peer, over the gradebook window
// of a fixture course. Cases the two share run in one table over both.
#include "bbplugin.h"
#include "gui/gradebook/gradebookfixture.h"
#include "messageboxanswerer.h"
#include "sakaiplugin.h"
#include "services/lms/lmstestsetup.h"

#include "gui/lms/lmsmessagebox.h"
#include "model/rosterstudent.h"
#include "services/lms/bbintegrator.h"
#include "services/lms/gradetexts.h"
#include "services/lms/httpcommunication.h"
#include "services/lms/lmsshared.h"
#include "services/lms/sakaiintegrator.h"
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
using Scripts = QList<LmsPeer::Reply>;
using CourseMap = QMap<QString, QString>;
using Form = QList<QPair<QString, QString>>;

// Picks one connector and plug-in pair. rowName, scripted, rosterFile, connector and onPlugin test
// for Blackboard and treat any other value as Sakai, so a third enumerator would quietly take the
// Sakai branch there.
enum class Lms { Blackboard, Sakai };

// The data columns read by QFETCH and the value<Rows>() reads of spied signal arguments pass
// through QVariant, which has to know these types. Scripts has no line of its own, because Qt
// knows a list whose element type is declared.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(LmsPeer::Reply)
Q_DECLARE_METATYPE(Lms)

namespace {

// The fixed time the connectors see. sakaiRequests works out its expected key from this value, so
// a running clock would give a different digest at each run.
const qint64 kNow = 1700000000;
const QString kBbPage = QStringLiteral("/webapps/brv-tallomir-bb_bb60/rest/");
// Put raw into a URL, "/" would split the path segment, "?" would start a query and "#" a
// fragment. kOddSegment is the same id percent-encoded: "/" is %2F, "?" is %3F and "#" is %23,
// while the letters and digits stay.
const QString kOddCourse = QStringLiteral("c/1?x#2");
const QByteArray kOddSegment = "c%2F1%3Fx%232";
// The expected texts are written out here instead of being asked of the connectors, so a change of
// wording there shows up as a failing row.
const QString kCredentialsText = QStringLiteral(
    "The Blackboard credentials you entered were not recognized. Please check your credentials and try again");
const QString kCourseIdText = QStringLiteral(
    "The Blackboard course id was not recognized. Please check your course exists in blackboard and try again");
const QString kLoginText =
    QStringLiteral("The login credentials you entered were not recognized. Please check your entries and try again.");
const QString kKeyText =
    QStringLiteral("The key entered does not match the shared key on the LMS. Please check your entry and try again.");

// The prefix keeps the tags apart where both connectors have a case of the same name: "accepted"
// becomes "Blackboard: accepted" and "Sakai: accepted".
QString rowName(Lms lms, const char *name)
{
    return (lms == Lms::Blackboard ? QStringLiteral("Blackboard: ") : QStringLiteral("Sakai: ")) +
           QString::fromUtf8(name);
}

// Streams the LMS as the first value of the row. A table filled through this must therefore
// declare its "lms" column first, and the caller streams the remaining columns in the order they
// were added.
QTestData &newRow(Lms lms, const char *name)
{
    return QTest::newRow(qPrintable(rowName(lms, name))) << lms;
}

// A scripted answer of a page of the block or of the tool.
LmsPeer::Reply scripted(Lms lms, const QString &page, int status, const QByteArray &reason = QByteArray(),
                        const QByteArray &body = QByteArray())
{
    LmsPeer::Reply reply;
    reply.method = "POST";
    // The two plug-ins build their addresses differently: a block page is appended to one fixed
    // folder, while the tool's path comes from SakaiPlugin, which also covers pages with a course
    // in them such as "students/c1".
    reply.path = (lms == Lms::Blackboard ? kBbPage + page : SakaiPlugin::path(page)).toUtf8();
    reply.status = status;
    reply.reason = reason;
    reply.body = body;
    return reply;
}

// A block page answering the base64 text of decodedBody.
LmsPeer::Reply encoded(const QString &page, const QString &decodedBody, int status = 200)
{
    // The block reports its own errors inside a successful HTTP answer, so the default status is
    // 200 even for the rows whose document is an error code.
    return scripted(Lms::Blackboard, page, status, QByteArray(), BbPlugin::encode(decodedBody).toLatin1());
}

LmsPeer::Reply closed(Lms lms, const QString &page)
{
    LmsPeer::Reply reply = scripted(lms, page, 200);
    // The transport tries a closed connection again: close every try.
    reply.close = true;
    // Without keep the script would be used up by the first try, and the retry would reach the
    // plug-in model and succeed. The row would then test a recovered connection and not a failed
    // one.
    reply.keep = true;
    return reply;
}

// The head of a success, then nothing: the transfer time-out ends it.
LmsPeer::Reply stalledAfterHead(Lms lms, const QString &page)
{
    LmsPeer::Reply reply = scripted(lms, page, 200);
    reply.endless = true;
    // One hour between chunks is far beyond the 500 ms and 5000 ms time-outs used here, so the
    // time-out ends the transfer before any body arrives. cleanup ends the stream on the peer's
    // side.
    reply.chunkEveryMs = 3600000;
    return reply;
}

// Hashes the UTF-8 bytes and gives 40 lower-case hex digits. The expected keys come from this
// function and not from the connector, so the two computations check each other.
QString sha1(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The leading slash lets callers append the name straight to the course folder. Each connector
// writes its own file, so the shared cases need this to look at the right one.
QString rosterFile(Lms lms)
{
    return lms == Lms::Blackboard ? QStringLiteral("/gb_export.csv") : QStringLiteral("/sakaigradebook.csv");
}

// The students the program's roster reader finds in the file; none when it
// cannot be read.
template <class Parser>
QList<QStringList> readRoster(const QString &path)
{
    // One parser object takes all lines in file order, so whatever it keeps from one line is there
    // for the next. Lines it answers with an empty list are left out, which is why the results
    // compared below hold students and no heading.
    QFile text(path);
    QList<QStringList> students;
    if (!text.open(QIODevice::ReadOnly | QIODevice::Text))
        return students;
    Parser parser;
    while (!text.atEnd()) {
        const QStringList student = parser.parseLine(QString::fromUtf8(text.readLine()));
        if (!student.isEmpty())
            students.append(student);
    }
    return students;
}

// Shows the request kind the completion slots go by.
class SakaiProbe : public SakaiIntegrator
{
public:
    using LMSIntegrator::m_requestKind;
    using SakaiIntegrator::SakaiIntegrator;
};

} // namespace

using tallomir::test::gradeTable;

// Qt Test runs init and cleanup around each data row, not just around each function. The peer
// lives for the whole run, the plug-in models are overwritten in place, and the fixture with its
// window is built anew, so no row may count on what an earlier one left behind.
class TstPluginIntegrators : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signInOutcomes_data();
    void signInOutcomes();
    void courseLists_data();
    void courseLists();
    void courseListWithoutAnswer_data();
    void courseListWithoutAnswer();
    void refusalsAreSaid_data();
    void refusalsAreSaid();
    void backgroundRosterEndings_data();
    void backgroundRosterEndings();
    void uploadReplies_data();
    void uploadReplies();

    void blackboardRequests();
    void blackboardRoster();
    void documentCompaction_data();
    void documentCompaction();
    void blackboardGradeUpload();

    void sakaiRequests();
    void sakaiFailureTexts_data();
    void sakaiFailureTexts();
    void sakaiRosterAndUpload();

private:
    // A template because the two plug-in models and the two connectors share field names but no
    // common plug-in type. Sakai is made as SakaiProbe so that sakaiRosterAndUpload can reach the
    // request kind.
    template <class Connector, class Plugin>
    std::unique_ptr<Connector> made(const Plugin &plugin, bool withGradebook);
    std::unique_ptr<BBIntegrator> makeBlackboard(bool withGradebook = true)
    {
        return made<BBIntegrator>(m_bb, withGradebook);
    }
    std::unique_ptr<SakaiProbe> makeSakai(bool withGradebook = true)
    {
        return made<SakaiProbe>(m_sakai, withGradebook);
    }
    std::unique_ptr<LMSIntegrator> connector(Lms lms, bool withGradebook = true);
    // Runs f on the plug-in of the LMS.
    template <class F>
    void onPlugin(Lms lms, F f)
    {
        // Both branches are compiled for each f, so f has to be generic (an auto & parameter) and
        // may use just those fields that BbPlugin and SakaiPlugin both have, such as sharedKey and
        // securityKey.
        if (lms == Lms::Blackboard)
            f(m_bb);
        else
            f(m_sakai);
    }
    void writeConfig(const QByteArray &attributes);

    std::unique_ptr<LmsPeer> m_peer;
    std::unique_ptr<GradebookFixture> m_fixture;
    // Installed on the peer once, in initTestCase. Tests change this object afterwards and the
    // peer's answers follow, so it must stay the same object: init assigns a fresh value to it and
    // does not install again.
    BbPlugin m_bb;
    SakaiPlugin m_sakai;
    // Not owned here: the window comes from m_fixture and is valid no longer than the fixture.
    // Connectors made with a gradebook get this pointer, so they have to be gone before cleanup;
    // as locals of the test functions they are.
    GradebookWindow *m_window = nullptr;
    // Handed to each connector by address, so it has to outlive them. It is a member, and the
    // connectors are locals of single tests.
    LmsMessageBox m_box;
    tallomir::lms::UtcSecondsClock m_systemClock;
};

void TstPluginIntegrators::initTestCase()
{
    // The peer must be listening before its trust is set up and the plug-ins are installed on it.
    // If one of the two QVERIFY checks fails, the function returns at once and Qt Test runs none
    // of the test functions.
    m_peer = std::make_unique<LmsPeer>();
    QVERIFY(m_peer->start());
    QVERIFY(trustPeer(*m_peer));
    m_bb.install(*m_peer);
    m_sakai.install(*m_peer);
    // Long enough for a real answer on a busy machine, short enough that a hanging request fails
    // the test. Rows that wait for a stall lower it to 500 ms.
    HttpCommunication::setTransferTimeoutMs(5000);
    m_systemClock = tallomir::lms::setUtcSecondsClock([] { return kNow; });
}

void TstPluginIntegrators::init()
{
    // Assigning a new value drops the courses, grades, documents and keys of the previous row. The
    // empty roster entry makes "c1" a known course without students; tests that need students put
    // their own list under the same key.
    m_bb = BbPlugin();
    m_bb.rosters.insert(QStringLiteral("c1"), {});
    m_sakai = SakaiPlugin();
    m_sakai.rosters.insert(QStringLiteral("c1"), {});
    // These two maps belong to the program and not to the window, so a new fixture does not empty
    // them. A Sakai roster download fills them and the upload names students by them; left over,
    // they would let an upload succeed with students from an earlier test.
    tallomir::gradebook::studentIdToLmsId().clear();
    tallomir::gradebook::lmsIdToStudentId().clear();
    m_fixture = std::make_unique<GradebookFixture>();
    // The course files have to be on disk before the window is made and loads its table from them.
    m_fixture->writeCourse();
    m_window = m_fixture->makeWindow();
    QVERIFY(m_window->loadTableData());
    // Pins the starting point of the roster tests. They register 0000000B and 0000000C to a
    // student and then expect both to be gone from this list, which would prove nothing if they
    // had not been here first.
    QCOMPARE(m_window->unregisteredRemotes(),
             QStringList({"#0000000B", "#0000000C", "#0000000E", "#" + tallomir::test::web20()}));
}

void TstPluginIntegrators::cleanup()
{
    // Ends replies that are still open, such as those of stalledAfterHead, then drops the scripts
    // and recorded requests. The tests compare absolute request counts, so a leftover request or a
    // kept script would spoil the next row.
    m_peer->endStreams();
    m_peer->reset();
    // Put back here and not in the tests that lower it, because a failing QCOMPARE leaves the test
    // function early while cleanup still runs.
    HttpCommunication::setTransferTimeoutMs(5000);
    // Cleared before the fixture goes, so that the member does not point at a destroyed window
    // between two rows.
    m_window = nullptr;
    m_fixture.reset();
    tallomir::lms::setUtcSecondsClock([] { return kNow; });
}

template <class Connector, class Plugin>
std::unique_ptr<Connector> TstPluginIntegrators::made(const Plugin &plugin, bool withGradebook)
{
    // Without a gradebook the connector gets a null window; the sign-in and course list tests use
    // that form, the roster and upload tests pass the real window. The user name and password are
    // copied from the plug-in at this moment, so a test that changes them on the plug-in later has
    // to change them on the connector too. The shared key is left unset, which means a password
    // sign-in.
    auto connector = std::make_unique<Connector>(withGradebook ? m_window : nullptr, AdminWizardConfig(), 0);
    connector->m_userName = plugin.userName;
    connector->m_password = plugin.password;
    connector->m_lmsUrl = m_peer->url();
    connector->setMessages(&m_box);
    return connector;
}

std::unique_ptr<LMSIntegrator> TstPluginIntegrators::connector(Lms lms, bool withGradebook)
{
    // Gives the common base type, so the shared tests can use nothing but the LMSIntegrator
    // interface and any difference between the connectors has to show in the data tables.
    if (lms == Lms::Blackboard)
        return makeBlackboard(withGradebook);
    return makeSakai(withGradebook);
}

void TstPluginIntegrators::writeConfig(const QByteArray &attributes)
{
    // Replaces the whole file, so a setting not named in attributes is absent. The attributes go
    // in as raw XML text and must already be quoted and escaped. A failed write marks the test as
    // failed but returns only from this helper, not from the test that called it.
    QVERIFY(writeAll(m_fixture->work.filePath(QStringLiteral("Resources/Config.xml")),
                     "<?xml version=\"1.0\"?>\n<ConfigSettings " + attributes + "/>\n"));
}

void TstPluginIntegrators::signInOutcomes_data()
{
    QTest::addColumn<Lms>("lms");
    // The two keys are separate columns so that they can disagree: a key on the plug-in alone
    // gives "single sign-on in use", and two different keys give "forbidden at the sign-in".
    QTest::addColumn<QString>("pluginKey");    // the plug-in's shared key
    QTest::addColumn<QString>("connectorKey"); // empty: password sign-in
    QTest::addColumn<QString>("password");     // also the security key
    QTest::addColumn<Scripts>("scripts");
    QTest::addColumn<QString>("result");
    const QString none = tallomir::lms::noAnswerText();
    const QString error = tallomir::lms::serverErrorPrefix();

    const Lms block = Lms::Blackboard;
    const QString page = QStringLiteral("getVerifyUser.jsp");
    newRow(block, "accepted") << QString() << QString() << "secret" << Scripts() << QString();
    // No script here: the refusal comes from the plug-in model itself, which knows "secret" as the
    // password. Rows with a script get that answer in place of the model's.
    newRow(block, "wrong password") << QString() << QString() << "guess" << Scripts() << kCredentialsText;
    newRow(block, "single sign-on in use")
        << "block key" << QString() << "secret" << Scripts()
        << "Blackboard is configured to use SSO. Contact your Blackboard administrator for assistance.";
    newRow(block, "code in lower case with blanks")
        << QString() << QString() << "secret"
        << Scripts{encoded(page, "<error><code> unrecognizedusername </code></error>")} << kCredentialsText;
    newRow(block, "course id code") << QString() << QString() << "secret"
                                    << Scripts{encoded(page, "<error><code>UnrecognizedCourseId</code></error>")}
                                    << kCourseIdText;
    // A code the connector has no text for is passed on as it is, so the user at least sees the
    // code. The two recognized codes above are replaced by a sentence, and one of them is matched
    // in spite of its case and the blanks around it.
    newRow(block, "unknown code is the code")
        << QString() << QString() << "secret" << Scripts{encoded(page, "<error><code>LicenceExpired</code></error>")}
        << "LicenceExpired";
    // The four kinds of unusable answer, empty, not XML, closed and stalled, end in one and the
    // same text. An HTTP error keeps its status and reason instead.
    newRow(block, "empty reply") << QString() << QString() << "secret" << Scripts{encoded(page, QString())} << none;
    newRow(block, "reply that is no XML")
        << QString() << QString() << "secret" << Scripts{encoded(page, "all fine")} << none;
    newRow(block, "HTTP error") << QString() << QString() << "secret" << Scripts{scripted(block, page, 404)}
                                << error + "404 : Not Found";
    newRow(block, "no HTTP answer") << QString() << QString() << "secret" << Scripts{closed(block, page)} << none;
    newRow(block, "stall after the head")
        << QString() << QString() << "secret" << Scripts{stalledAfterHead(block, page)} << none;

    // The tool's rows sign in with the shared key.
    const Lms tool = Lms::Sakai;
    const QString signIn = QStringLiteral("authenticate");
    const QString key = QStringLiteral("right key");
    newRow(tool, "accepted") << key << key << "secret" << Scripts() << QString();
    // 204 is a good sign-in although it carries no body. The 201, 202 and 206 rows show that being
    // in the 2xx range is not enough: they are reported with the server error prefix like any
    // failure.
    newRow(tool, "204") << key << key << "secret" << Scripts{scripted(tool, signIn, 204)} << QString();
    newRow(tool, "201") << key << key << "secret" << Scripts{scripted(tool, signIn, 201, "Created")}
                        << error + "201 : Created";
    newRow(tool, "202") << key << key << "secret" << Scripts{scripted(tool, signIn, 202, "Accepted")}
                        << error + "202 : Accepted";
    newRow(tool, "206") << key << key << "secret" << Scripts{scripted(tool, signIn, 206, "Partial Content")}
                        << error + "206 : Partial Content";
    // The key is right and the security key is "guess", which the tool refuses and the connector
    // turns into a sentence.
    newRow(tool, "unauthorized") << key << key << "guess" << Scripts() << kLoginText;
    // At the sign-in a wrong shared key gives the bare status. The same 403 to a roster or course
    // list request gives the key text, see refusalsAreSaid.
    newRow(tool, "forbidden at the sign-in") << key << "wrong key"
                                             << "secret" << Scripts() << error + "403 : Forbidden";
    newRow(tool, "server error") << key << key << "secret" << Scripts{scripted(tool, signIn, 500)}
                                 << error + "500 : Internal Server Error";
    newRow(tool, "no HTTP answer") << key << key << "secret" << Scripts{closed(tool, signIn)} << none;
    // The tool's connector tells a time-out from a closed connection and has a text for it, while
    // the block's connector gives the same text for both.
    newRow(tool, "stall after the head") << key << key << "secret" << Scripts{stalledAfterHead(tool, signIn)}
                                         << SakaiIntegrator::timedOutText();
}

void TstPluginIntegrators::signInOutcomes()
{
    QFETCH(Lms, lms);
    QFETCH(QString, pluginKey);
    QFETCH(QString, connectorKey);
    QFETCH(QString, password);
    QFETCH(Scripts, scripts);
    QFETCH(QString, result);
    for (const LmsPeer::Reply &reply : scripts) {
        m_peer->addReply(reply);
        // Only rows that stall are meant to reach the time-out, so it is shortened just for them
        // and costs half a second instead of five.
        if (reply.endless)
            HttpCommunication::setTransferTimeoutMs(500);
    }
    // The security key is always "secret" on the plug-in, whereas the connector's comes from the
    // row. A "guess" row is therefore wrong for either way of signing in, and the key columns
    // decide which of the two is used.
    onPlugin(lms, [&](auto &plugin) {
        plugin.sharedKey = pluginKey;
        plugin.securityKey = QStringLiteral("secret");
    });
    auto lmsConnector = connector(lms, false);
    // Overwrites the password that made() copied from the plug-in. The security key gets the same
    // value because a single sign-on sends it in place of the password.
    lmsConnector->m_password = password;
    lmsConnector->m_securityKey = password;
    lmsConnector->m_ssoKey = connectorKey;
    // An empty text means success. The check after it compares two truth values: for a row without
    // a script, or with one that does not close, the count must be 1; for a closing script the
    // right side is false, so a count of 1, meaning no retry, fails the test.
    QCOMPARE(lmsConnector->verifyCredentials(), result);
    // A closed connection is tried again; anything else is asked once.
    QCOMPARE(m_peer->requests().size() == 1, scripts.isEmpty() || !scripts.first().close);
}

void TstPluginIntegrators::courseLists_data()
{
    QTest::addColumn<Lms>("lms");
    QTest::addColumn<QByteArray>("config");
    // Left empty, the plug-in model answers from the courses that courseLists sets up, so the
    // config alone decides what is left in the map.
    QTest::addColumn<Scripts>("scripts"); // in place of the plug-in's list
    QTest::addColumn<CourseMap>("courses");
    using Map = CourseMap;

    const Lms block = Lms::Blackboard;
    const QString page = QStringLiteral("getCourses.jsp");
    newRow(block, "every course") << QByteArray("ShowPublishedCoursesOnly=\"false\"") << Scripts()
                                  << Map{{"b1", "Biology"}, {"b2", "Botany"}, {"b3", "Bees"}, {"b4", "Birds"}};
    // Of the four block courses, b1 has no published value and b3 has " true ", so both stay. b2
    // ("no") and b4 ("false") are dropped.
    newRow(block, "published only") << QByteArray("ShowPublishedCoursesOnly=\"true\"") << Scripts()
                                    << Map{{"b1", "Biology"}, {"b3", "Bees"}};
    // The reply is well-formed and names a course, yet the connector takes nothing from it: a
    // course element directly under the root is not enough.
    newRow(block, "list without coursemembership")
        << QByteArray("ShowPublishedCoursesOnly=\"false\"")
        << Scripts{encoded(page, "<courses><course id=\"x\" name=\"X\"/></courses>")} << Map();
    newRow(block, "code in place of the list")
        << QByteArray("ShowPublishedCoursesOnly=\"false\"")
        << Scripts{encoded(page, "<error><code>UnrecognizedKey</code></error>")} << Map();

    const Lms tool = Lms::Sakai;
    newRow(tool, "names") << QByteArray("ShowPublishedCoursesOnly=\"false\" ShowCourseID=\"false\"") << Scripts()
                          << Map{{"b1", "Biology"}, {"b2", "Botany"}, {"b3", "Bees"}};
    // The text after the first bar of ShowCourseID goes between id and name. Here it is empty, so
    // b1 and Biology become "b1Biology". In the next row it is " -", whose blank is dropped,
    // giving "b1-Biology".
    newRow(tool, "ID with an empty separator")
        << QByteArray("ShowPublishedCoursesOnly=\"false\" ShowCourseID=\"true|\"") << Scripts()
        << Map{{"b1", "b1Biology"}, {"b2", "b2Botany"}, {"b3", "b3Bees"}};
    newRow(tool, "published only, ID and separator")
        << QByteArray("ShowPublishedCoursesOnly=\"true\" ShowCourseID=\"true| -|\"") << Scripts()
        << Map{{"b1", "b1-Biology"}, {"b3", "b3-Bees"}};
}

void TstPluginIntegrators::courseLists()
{
    QFETCH(Lms, lms);
    QFETCH(QByteArray, config);
    QFETCH(Scripts, scripts);
    QFETCH(CourseMap, courses);
    // Written before the connector is made and asked, so that the download finds the settings of
    // this row whenever it reads them.
    writeConfig(config);
    // No "published" counts as published; " true " is, "no" is not.
    if (lms == Lms::Blackboard)
        m_bb.courses = {
            {"b1", "Biology", QString()}, {"b2", "Botany", "no"}, {"b3", "Bees", " true "}, {"b4", "Birds", "false"}};
    else
        m_sakai.courses = {{"b1", "Biology", QString()}, {"b2", "Botany", "no"}, {"b3", "Bees", " true "}};
    for (const LmsPeer::Reply &reply : scripts)
        m_peer->addReply(reply);
    // One request gives the whole list: filtering by published state and adding the ids happen in
    // the connector, with no further question to the LMS.
    QCOMPARE(connector(lms, false)->downloadCourseList(), courses);
    QCOMPARE(m_peer->requests().size(), 1);
    QCOMPARE(m_peer->requests().first().path,
             lms == Lms::Blackboard ? (kBbPage + "getCourses.jsp").toUtf8() : QByteArray("/tallomir/rest/courses"));
    // A refused list is no list.
    m_peer->addReply(
        scripted(lms, lms == Lms::Blackboard ? QStringLiteral("getCourses.jsp") : QStringLiteral("courses"), 403));
    // A new connector is used, so the empty map cannot be mixed up with a state kept from the
    // successful download before it. The refusal is scripted once and meets this request.
    QCOMPARE(connector(lms, false)->downloadCourseList(), CourseMap());
}

// A course list that stalls after its head is no list of 0 courses: the
// picker is not shown, the connector's text is.
void TstPluginIntegrators::courseListWithoutAnswer_data()
{
    QTest::addColumn<Lms>("lms");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    // The same stall has different texts: the block's connector says there was no answer, the
    // tool's that the request timed out.
    newRow(Lms::Blackboard, "stall after the head") << "getCourses.jsp" << tallomir::lms::noAnswerText();
    newRow(Lms::Sakai, "stall after the head") << "courses" << SakaiIntegrator::timedOutText();
}

void TstPluginIntegrators::courseListWithoutAnswer()
{
    QFETCH(Lms, lms);
    QFETCH(QString, page);
    QFETCH(QString, text);
    // Lowered before the request is sent, as the stalled reply ends by this time-out alone.
    HttpCommunication::setTransferTimeoutMs(500);
    m_peer->addReply(stalledAfterHead(lms, page));
    auto lmsConnector = connector(lms, false);
    // The map is empty both for an LMS without courses and for a failure, so a caller cannot tell
    // them apart by it. courseListFailure, asked after the download, makes the difference.
    QCOMPARE(lmsConnector->downloadCourseList(), CourseMap());
    QCOMPARE(lmsConnector->courseListFailure(), text);
    QCOMPARE(m_peer->requests().size(), 1);
}

// A course list or a waited roster answered with an HTTP error is said
// with the connector's own text for it (the tool's 403: the key), else with
// its status; never as a list without courses or a roster without students.
void TstPluginIntegrators::refusalsAreSaid_data()
{
    QTest::addColumn<Lms>("lms");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    const QString error = tallomir::lms::serverErrorPrefix();
    for (const Lms lms : {Lms::Blackboard, Lms::Sakai}) {
        newRow(lms, "401") << 401 << error + "401 : Unauthorized";
        // The one status on which the connectors part: the tool answers 403 when the shared key
        // does not match, so its connector names the key. The block's connector has no such
        // meaning for it and shows the status.
        newRow(lms, "403") << 403 << (lms == Lms::Sakai ? kKeyText : error + "403 : Forbidden");
        newRow(lms, "500") << 500 << error + "500 : Internal Server Error";
    }
}

void TstPluginIntegrators::refusalsAreSaid()
{
    QFETCH(Lms, lms);
    QFETCH(int, status);
    QFETCH(QString, text);
    // Built for its method and status only. With the path cleared it fits any page, and with keep
    // set it answers both requests below, the course list and then the roster.
    LmsPeer::Reply refusal = scripted(lms, QString(), status);
    refusal.path.clear();
    refusal.keep = true;
    m_peer->addReply(refusal);
    auto lmsConnector = connector(lms);
    QCOMPARE(lmsConnector->downloadCourseList(), CourseMap());
    QCOMPARE(lmsConnector->courseListFailure(), text);
    const QString file = m_fixture->course + rosterFile(lms);
    // A marker from an earlier download. The refused roster must leave it byte for byte, or a
    // failed refresh would cost the user the last good roster.
    QVERIFY(writeAll(file, "earlier\n"));
    // The last argument asks for a waited download, which returns its error text to the caller
    // instead of showing a box as the background download does.
    QCOMPARE(lmsConnector->downloadCourseRoster(m_fixture->course, QStringLiteral("c1"), true), text);
    QCOMPARE(readAll(file), QByteArray("earlier\n"));
    // One request for the list and one for the roster: a refusal is an answer, so it is not tried
    // again like a closed connection.
    QCOMPARE(m_peer->requests().size(), 2);
}

void TstPluginIntegrators::backgroundRosterEndings_data()
{
    QTest::addColumn<Lms>("lms");
    QTest::addColumn<Scripts>("scripts");
    QTest::addColumn<QString>("shown"); // empty: no box
    QTest::addColumn<bool>("written");
    const QString none = tallomir::lms::noAnswerText();
    const QString error = tallomir::lms::serverErrorPrefix();

    const Lms block = Lms::Blackboard;
    const QString page = QStringLiteral("getRoster.jsp");
    newRow(block, "students") << Scripts() << QString() << true;
    // The document is valid and holds one member, but with userType "I" it is an instructor. Only
    // students count, so the roster is empty and this is an error, not an empty file.
    newRow(block, "no student") << Scripts{encoded(page, "<roster><member userType=\"I\" id=\"t\"/></roster>")}
                                << "No roster found" << false;
    // The error element is found regardless of the case of its name, and the code inside it is
    // then translated as at the sign-in.
    newRow(block, "error in capitals") << Scripts{encoded(page, "<ERROR><code>UnrecognizedCourseId</code></ERROR>")}
                                       << kCourseIdText << false;
    newRow(block, "unknown code") << Scripts{encoded(page, "<error><code>RosterLocked</code></error>")}
                                  << "RosterLocked" << false;
    newRow(block, "refused") << Scripts{scripted(block, page, 403)} << error + "403 : Forbidden" << false;
    newRow(block, "server error") << Scripts{scripted(block, page, 500)} << error + "500 : Internal Server Error"
                                  << false;
    newRow(block, "transport error") << Scripts{closed(block, page)} << none << false;

    const Lms tool = Lms::Sakai;
    const QString path = QStringLiteral("students/c1");
    newRow(tool, "students") << Scripts() << QString() << true;
    newRow(tool, "no student") << Scripts{scripted(tool, path, 200, QByteArray(), "<students/>")} << "No roster found"
                               << false;
    newRow(tool, "refused key") << Scripts{scripted(tool, path, 403)} << kKeyText << false;
    newRow(tool, "unauthorized") << Scripts{scripted(tool, path, 401)} << error + "401 : Unauthorized" << false;
    newRow(tool, "server error") << Scripts{scripted(tool, path, 500)} << error + "500 : Internal Server Error"
                                 << false;
    // The body, where there is one, takes the place of the reason: the text is "202 : queued" and
    // not "202 : Accepted".
    newRow(tool, "202") << Scripts{scripted(tool, path, 202, "Accepted", "queued")} << error + "202 : queued" << false;
    newRow(tool, "transport error") << Scripts{closed(tool, path)} << none << false;
}

void TstPluginIntegrators::backgroundRosterEndings()
{
    QFETCH(Lms, lms);
    QFETCH(Scripts, scripts);
    QFETCH(QString, shown);
    QFETCH(bool, written);
    // One student, so that the rows without a script have something to write. The scripted rows
    // are answered before the plug-in model is asked and do not see this student.
    if (lms == Lms::Blackboard)
        m_bb.rosters.insert(QStringLiteral("c1"), {{"s9", "Sam", "Nine", QString()}});
    else
        m_sakai.rosters.insert(QStringLiteral("c1"), {{"s9", "9", "Sam", "Nine", QString()}});
    for (const LmsPeer::Reply &reply : scripts)
        m_peer->addReply(reply);
    const QString file = m_fixture->course + rosterFile(lms);
    QVERIFY(writeAll(file, "earlier\n"));
    // Has to exist before the download starts. An error box opens while completed.wait runs the
    // event loop, when there is nobody at the screen to close it.
    MessageBoxAnswerer answerer;
    auto lmsConnector = connector(lms);
    // Connected before the request goes out, so that no completion can be missed. The completion
    // signal is expected for failures as well as successes, since callers wait for it to end their
    // busy state.
    QSignalSpy completed(lmsConnector.get(), &LMSIntegrator::on_processRosterCompleted);
    lmsConnector->downloadCourseRoster(m_fixture->course, QStringLiteral("c1"), false);
    QVERIFY(completed.wait(10000));
    // No second completion may follow: it would have come by now.
    QTest::qWait(50);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(answerer.count(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty()) {
        QCOMPARE(answerer.seen().first().windowTitle, QStringLiteral("Roster Download Error"));
        QCOMPARE(answerer.seen().first().informativeText, shown);
    }
    // Any change of the marker text counts as written. For the error rows it must still be there,
    // the same rule as for the waited roster in refusalsAreSaid.
    QCOMPARE(readAll(file) != "earlier\n", written);
}

void TstPluginIntegrators::uploadReplies_data()
{
    QTest::addColumn<Lms>("lms");
    QTest::addColumn<LmsPeer::Reply>("script");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("failed"); // on_errReturnedGradesUpload
    // A reply that came but was not understood is reported as a one-row result table, so the user
    // sees the server's own words in the place where upload errors are listed.
    auto serverError = [](const QString &text) { return Rows{tallomir::lms::serverErrorRow(text)}; };

    const Lms block = Lms::Blackboard;
    const QString page = QStringLiteral("putGrades.jsp");
    newRow(block, "accepted") << encoded(page, "<gradebookresult/>") << Rows() << false;
    // This HTTP request succeeded, so the upload completes and on_errReturnedGradesUpload stays
    // silent. The undecipherable answer becomes the text of the row.
    newRow(block, "no XML after decoding") << encoded(page, "<html>busy") << serverError("<html>busy") << false;
    // The body is a proper encoded document, but 201 is not taken as success and the body is not
    // read as a result: the row holds the reason "Created".
    newRow(block, "201") << scripted(block, page, 201, "Created", BbPlugin::encode("<r/>").toLatin1())
                         << serverError("Created") << false;
    newRow(block, "202") << scripted(block, page, 202, "Accepted") << serverError("Accepted") << false;
    newRow(block, "206") << scripted(block, page, 206, "Partial Content") << serverError("Partial Content") << false;
    // Refusals and broken connections go the other way, through the error signal and without rows.
    // The specific status is not told apart there: uploadReplies expects the one general failure
    // message for all of them.
    newRow(block, "401") << scripted(block, page, 401) << Rows() << true;
    newRow(block, "403") << scripted(block, page, 403) << Rows() << true;
    newRow(block, "transport error") << closed(block, page) << Rows() << true;

    const Lms tool = Lms::Sakai;
    const QString path = QStringLiteral("gradebook/c1");
    newRow(tool, "204") << scripted(tool, path, 204) << Rows() << false;
    newRow(tool, "no XML") << scripted(tool, path, 200, QByteArray(), "<html>busy") << serverError("<html>busy")
                           << false;
    newRow(tool, "201") << scripted(tool, path, 201, "Created") << serverError("Created") << false;
    // As with the roster, the tool's body is preferred to the reason; the block's 202 above has no
    // body and falls back to "Accepted".
    newRow(tool, "202") << scripted(tool, path, 202, "Accepted", "queued") << serverError("queued") << false;
    newRow(tool, "206") << scripted(tool, path, 206, "Partial Content") << serverError("Partial Content") << false;
    newRow(tool, "401") << scripted(tool, path, 401) << Rows() << true;
    newRow(tool, "403") << scripted(tool, path, 403) << Rows() << true;
    newRow(tool, "transport error") << closed(tool, path) << Rows() << true;
}

void TstPluginIntegrators::uploadReplies()
{
    QFETCH(Lms, lms);
    QFETCH(LmsPeer::Reply, script);
    QFETCH(Rows, rows);
    QFETCH(bool, failed);
    m_peer->addReply(script);
    // Row 0 holds the headings, so student data starts at row 1. The number in "3_Total" ties the
    // column to key 3 of the session map given to gradeTable below.
    const Table scores{{0, {"Last Name", "First Name", "Student ID", "Remote ID", "3_Total"}},
                       {1, {"Doe", "Jane", "jdoe", "#0000000A", "5.00"}}};
    auto lmsConnector = connector(lms);
    QSignalSpy completed(lmsConnector.get(), &LMSIntegrator::on_completedGradesUpload);
    QSignalSpy errors(lmsConnector.get(), &LMSIntegrator::on_errReturnedGradesUpload);
    int row = 1;
    lmsConnector->uploadGrades(gradeTable(scores, {{3, {"10.00", "Quiz", "6.00", "4.00", "9/21/17"}}}),
                               QStringLiteral("c1"), row, 1, false);
    // Waits for the sum of both spies, because either signal may end the upload. Waiting for just
    // one of them would run into the ten seconds in half of the rows' cases.
    QTRY_COMPARE_WITH_TIMEOUT(completed.size() + errors.size(), 1, 10000);
    QCOMPARE(errors.size(), failed ? 1 : 0);
    if (failed)
        QCOMPARE(errors.first().at(1).toString(), HttpCommunication::uploadFailureMessage());
    else
        QCOMPARE(completed.first().first().value<Rows>(), rows);
}

void TstPluginIntegrators::blackboardRequests()
{
    // One connector serves all four sign-ins, so the test also shows that changed keys and URLs
    // take effect at the next call without making a new connector.
    auto bb = makeBlackboard(false);
    QCOMPARE(bb->verifyCredentials(), QString());
    // A blank shared key is no single sign-on; a trailing "/" is not doubled.
    bb->m_ssoKey = QStringLiteral("   ");
    bb->m_lmsUrl = m_peer->url(QStringLiteral("/"));
    QCOMPARE(bb->verifyCredentials(), QString());

    m_bb.sharedKey = QStringLiteral("sh@red key");
    m_bb.securityKey = QStringLiteral("inst+key=");
    bb->m_ssoKey = QStringLiteral("  sh@red key ");
    // The key is set with blanks around it on the connector and without them on the plug-in, so
    // the sign-in passes only if the connector trims it. The "@", the inner blank, "+" and "="
    // have to survive the form encoding.
    bb->m_securityKey = m_bb.securityKey;
    QCOMPARE(bb->verifyCredentials(), QString());
    // Asked twice with nothing changed, to show that the block's key digest does not depend on the
    // time or on a previous request, unlike the tool's key in sakaiRequests.
    QCOMPARE(bb->verifyCredentials(), QString());

    const QList<LmsPeer::Request> &requests = m_peer->requests();
    QCOMPARE(requests.size(), 4);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(requests.at(i).path, (kBbPage + "getVerifyUser.jsp").toUtf8());
        QCOMPARE(requests.at(i).form,
                 (Form{{"password", BbPlugin::encode("secret")}, {"username", BbPlugin::encode("instructor")}}));
    }
    // With a shared key the connector goes to another page and sends the security key, not the
    // user's password, in the "password" field.
    for (int i = 2; i < 4; ++i) {
        QCOMPARE(requests.at(i).path, (kBbPage + "getUser.jsp").toUtf8());
        // The digest of the trimmed key alone, the same at every request.
        QCOMPARE(requests.at(i).form, (Form{{"key", sha1("sh@red key")},
                                            {"password", BbPlugin::encode("inst+key=")},
                                            {"username", BbPlugin::encode("instructor")}}));
    }
}

void TstPluginIntegrators::blackboardRoster()
{
    // IDs sort case-sensitively; the later of two members with one ID wins;
    // an instructor gives no row.
    m_bb.rosters.insert(kOddCourse, {{"jdoe", "Jane", "Doe", " 0000000b, ,0000000C "},
                                     {"ann", "Ann", "O\"Neil, Jr", QString()},
                                     {"t1", "Tom", "Teach", "0000000E", "I"},
                                     {"jdoe", "Janet", "Doe", QString()},
                                     {"Zed", "Zoe", "Young", QString()}});
    // Needs the window: processing the roster registers remotes and looks up which ones are still
    // without a student.
    auto bb = makeBlackboard();
    QSignalSpy received(bb.get(), &LMSIntegrator::on_receivedRosterData);
    QSignalSpy processed(bb.get(), &LMSIntegrator::on_processedStudentRoster);
    QSignalSpy completed(bb.get(), &LMSIntegrator::on_processRosterCompleted);
    QCOMPARE(bb->downloadCourseRoster(m_fixture->course, kOddCourse, true), QString());

    // The course id with "/", "?" and "#" went as one field.
    QCOMPARE(m_peer->requests().size(), 1);
    QCOMPARE(m_peer->requests().first().path, (kBbPage + "getRoster.jsp").toUtf8());
    QCOMPARE(m_peer->requests().first().formValue("courseId"), BbPlugin::encode(kOddCourse));

    // The count is 5, all members sent, although the file ends up with three lines: the instructor
    // and the earlier "jdoe" are dropped only later, and progress is reported for each of the
    // five.
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toString(), QStringLiteral("5"));
    QCOMPARE(processed.size(), 5);
    QCOMPARE(processed.last(), (QVariantList{"1", "1", "4", "5"}));
    QCOMPARE(completed.size(), 1);
    // Of the remotes listed in init, 0000000B and 0000000C are gone, since Jane's field names
    // them, once in lower case, with blanks around and an empty entry between. 0000000E stays
    // although the instructor has it, because an instructor registers nothing.
    QCOMPARE(completed.first().first().value<QList<QString>>(),
             (QList<QString>{"#0000000E", "#" + tallomir::test::web20(), "#" + tallomir::test::web36()}));
    // The ids are trimmed and put in upper case, so " 0000000b" is found under "0000000B". Jane's
    // remotes are kept even though the later "jdoe", Janet, has none and supplies the name in the
    // file.
    QCOMPARE(bb->getRosterMap(), (QMap<QString, QString>{{"0000000B", "jdoe"}, {"0000000C", "jdoe"}}));

    const QString file = m_fixture->course + QStringLiteral("/gb_export.csv");
    // Compared byte by byte, so quoting, line ends and column order are all fixed by the golden
    // file. Reading it back with the program's own parser then shows that the quote and the comma
    // in the name survive.
    QCOMPARE(readAll(file), readAll(QStringLiteral(TM_TEST_DATA_DIR "/golden/gb_export.csv")));
    // "Zed" comes before "ann" because capitals sort before small letters when case counts. The
    // reader gives the ids in lower case, hence "zed".
    QCOMPARE(readRoster<RosterBlackBoard>(file),
             (QList<QStringList>{{"Young", "Zoe", "zed"}, {"O\"Neil, Jr", "Ann", "ann"}, {"Doe", "Janet", "jdoe"}}));
    // The registrations must also reach the session's file on disk, not just the map in memory.
    const QByteArray registrations = readAll(m_fixture->course + QStringLiteral("/SessionData/RemoteID.csv"));
    QVERIFY2(registrations.contains("0000000B\",\"jdoe\"") && registrations.contains("0000000C\",\"jdoe\""),
             registrations.constData());
}

void TstPluginIntegrators::documentCompaction_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("sent");
    // A line feed is deleted, not turned into a blank, and that holds inside attribute values too:
    // "x", line feed, "y" is sent as "xy".
    QTest::newRow("line feeds, also in values") << "<a>\n<b n=\"x\ny\"/>\n</a>\n"
                                                << "<a><b n=\"xy\"/></a>";
    QTest::newRow("one and two blanks between tags") << "<a> <b/>  <c/></a>"
                                                     << "<a><b/><c/></a>";
    // Only gaps of one or two blanks between a closing and an opening bracket are removed. A
    // longer gap is left whole, not shortened, and blanks next to text are left alone because they
    // may belong to it.
    QTest::newRow("three blanks stay") << "<a>   <b/></a>"
                                       << "<a>   <b/></a>";
    QTest::newRow("blanks in text stay") << "<a>x  y</a> "
                                         << "<a>x  y</a> ";
}

void TstPluginIntegrators::documentCompaction()
{
    QFETCH(QString, document);
    QFETCH(QString, sent);
    QCOMPARE(BBIntegrator::compactDocument(document), sent);
}

void TstPluginIntegrators::blackboardGradeUpload()
{
    // Ned, who has a score below, is missing here on purpose, so the block has one student to
    // report as not enrolled.
    m_bb.rosters.insert(QStringLiteral("c1"), {{"jdoe", "Jane", "Doe", QString()}, {"ann", "Ann", "Lee", QString()}});
    const Table sessions{{3, {"10.00", "Quiz one", "6.00", "4.00", "9/21/17"}}};
    const Table scores{{0, {"Last Name", "First Name", "Student ID", "Remote ID", "3_Total"}},
                       {1, {"Doe", "Jane", "jdoe", "#0000000A", "5.00"}},
                       {2, {"Lee", "Ann", "ann", "#0000000B", "7.50"}},
                       {3, {"Nobody", "Ned", "ned", "#0000000C", "2.00"}}};
    auto bb = makeBlackboard();
    QSignalSpy completed(bb.get(), &LMSIntegrator::on_completedGradesUpload);
    QSignalSpy noScores(bb.get(), &LMSIntegrator::on_noScoresToUpload);
    // Passed by reference: it says where to start and is moved past the rows taken. It begins at
    // 1, behind the headings, and one call with 10 takes all three students and leaves it at 4,
    // which equals scores.size().
    int row = 1;
    bb->uploadGrades(gradeTable(scores, sessions), QStringLiteral("c1"), row, 10, false);
    QVERIFY(completed.wait(10000));
    QCOMPARE(row, scores.size());

    // The block decoded the compacted document from the one "xml" field,
    // which the transport percent-encoded once.
    QCOMPARE(m_peer->requests().size(), 1);
    const LmsPeer::Request &request = m_peer->requests().first();
    QCOMPARE(request.path, (kBbPage + "putGrades.jsp").toUtf8());
    const QString field = request.formValue("xml");
    // Base64 may hold "+", "/" and "=", which a form would misread, so they are encoded on the
    // way. Encoded once, "=" is sent as %3D; encoded twice it would be %253D and this check would
    // fail.
    QVERIFY(request.body.contains("xml=" + QUrl::toPercentEncoding(field)));
    const QString document = BbPlugin::decode(field);
    QCOMPARE(m_bb.documents(), QStringList{document});
    QVERIFY2(!document.contains('\n') && !document.contains("> <") && document.startsWith("<coursegradebook"),
             qPrintable(document));
    QDomDocument parsed;
    QVERIFY(parsed.setContent(document));
    // Three users are sent but two grades are stored: the connector does not filter out Ned, and
    // it is the block that finds him missing and says so in its reply.
    QCOMPARE(parsed.documentElement().elementsByTagName("user").size(), 3);
    QCOMPARE(m_bb.grades().size(), 2);
    QCOMPARE(m_bb.grades().at(1).userId, QStringLiteral("ann"));
    QCOMPARE(m_bb.grades().at(1).item, QStringLiteral("Quiz one"));
    QCOMPARE(m_bb.grades().at(1).score, QStringLiteral("7.50"));
    // The block's sections come back as rows.
    QCOMPARE(completed.first().first().value<Rows>(),
             (Rows{{"1", "Student(s) not enrolled in LMS", "", "", "ned", ""}}));

    // A waited upload (no caller makes one) gives the decoded reply and
    // reports no rows.
    row = 1;
    // The row had to be set back to 1 for this, as the first upload left it at the end. The result
    // is the block's document after decoding, not the base64 text.
    QCOMPARE(bb->uploadGrades(gradeTable(scores, sessions), QStringLiteral("c1"), row, 10, true),
             QStringLiteral("<gradebookresult><Userdoesnotexisterrors><user id=\"ned\"/></Userdoesnotexisterrors>"
                            "</gradebookresult>"));
    // The completion signal comes for a waited upload too, but with an empty table: the error
    // about Ned is found only in the returned document.
    QCOMPARE(completed.size(), 2);
    QCOMPARE(completed.last().first().value<Rows>(), Rows());

    // Nothing left: nothing is sent.
    QCOMPARE(bb->uploadGrades(gradeTable(scores, sessions), QStringLiteral("c1"), row, 10, false),
             QStringLiteral("No data found to upload."));
    // The waited upload moved the row to 4 again, so this call finds no student to send. It
    // returns the text, gives the signal once and adds no request to the two before.
    QCOMPARE(noScores.size(), 1);
    QCOMPARE(m_peer->requests().size(), 2);
}

void TstPluginIntegrators::sakaiRequests()
{
    auto sakai = makeSakai(false);
    QCOMPARE(sakai->verifyCredentials(), QString());
    // A blank shared key is no single sign-on; a trailing "/" is not doubled.
    sakai->m_ssoKey = QStringLiteral("  ");
    // The password is made of characters with a meaning in a form: "&" parts fields, "=" parts
    // name and value, "+" stands for a blank and "%" starts an escape. The plug-in needs the same
    // change, as the connector got only a copy.
    sakai->m_lmsUrl = m_peer->url(QStringLiteral("/"));
    sakai->m_password = QStringLiteral("s&=+%");
    m_sakai.password = sakai->m_password;
    QCOMPARE(sakai->verifyCredentials(), QString());

    m_sakai.sharedKey = QStringLiteral("Sh4red");
    m_sakai.securityKey = QStringLiteral("inst");
    sakai->m_ssoKey = QStringLiteral(" Sh4red  ");
    sakai->m_securityKey = QStringLiteral("inst");
    QCOMPARE(sakai->verifyCredentials(), QString());
    // The plug-in has no courses after init, so the empty map is the right list here. The call is
    // made for its request, which is checked below.
    QCOMPARE(sakai->downloadCourseList(), (QMap<QString, QString>()));

    const QList<LmsPeer::Request> &sent = m_peer->requests();
    QCOMPARE(sent.size(), 4);
    QCOMPARE(sent.at(0).path, QByteArray("/tallomir/rest/authenticate"));
    QCOMPARE(sent.at(0).form, (Form{{"_login", "instructor"}, {"_password", "secret"}}));
    QCOMPARE(sent.at(1).path, QByteArray("/tallomir/rest/authenticate"));
    QCOMPARE(sent.at(1).form, (Form{{"_login", "instructor"}, {"_password", "s&=+%"}}));
    // The digest of the trimmed key and the time, in lower case, then the time.
    const QString time = QString::number(kNow);
    // For this test the hashed text is "Sh4red:1700000000", and the key is its digest followed by
    // "|1700000000". The time is sent in the clear because the receiver needs it to repeat the
    // digest.
    const QString key = sha1("Sh4red:" + time) + "|" + time;
    QCOMPARE(key, key.toLower());
    // The security key goes out as "_password", and the key field is added; the earlier password
    // sign-ins have no "_key" at all.
    QCOMPARE(sent.at(2).form, (Form{{"_key", key}, {"_login", "instructor"}, {"_password", "inst"}}));
    QCOMPARE(sent.at(3).path, QByteArray("/tallomir/rest/courses"));
    // The HTTP method is POST for reading as well, so "_method" carries the intended one. The key
    // equals that of the sign-in because the clock stands still.
    QCOMPARE(sent.at(3).form,
             (Form{{"_key", key}, {"_login", "instructor"}, {"_method", "get"}, {"_password", "inst"}}));
}

void TstPluginIntegrators::sakaiFailureTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The status is recognized in spite of the blank before it, and the rest of the line does not
    // matter.
    QTest::newRow("401 first") << " 401 : encoded shared key" << kLoginText;
    QTest::newRow("object not found in any case")
        << "<h1>Object Not Found!</h1>"
        << "The Tallomir integrate plug-in is not deployed on this LMS server.";
    // A marker at the very start does not count: the same words are recognized when something
    // comes before them, as in the row above, and otherwise the text comes back unchanged. The
    // last row shows the same for SSL_REQUIRED.
    QTest::newRow("object not found at the start") << "object not found!"
                                                   << "object not found!";
    QTest::newRow("single sign-on marker in capitals")
        << "at TALLOMIR_SERVICE.PHP:789"
        << "This LMS server is configured to use single sign-on. Please check your SSO settings and try again.";
    // Here blanks around the marker are allowed, but nothing else is: as part of a longer tag, in
    // the next row, the text is returned as it came.
    QTest::newRow("site unavailable")
        << " title=\"Site Unavailable\" "
        << "The server is not responding and has timed out. Please check your entries and try again.";
    QTest::newRow("site unavailable inside more text") << "<b title=\"Site Unavailable\">"
                                                       << "<b title=\"Site Unavailable\">";
    QTest::newRow("key mismatch") << "403 : tallomir_service.php:820" << kKeyText;
    // Not all markers ignore case: the single sign-on one above is found in capitals, while this
    // text is handed back as it is.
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

void TstPluginIntegrators::sakaiFailureTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // processResponse only maps a text to a message, so no request is made and a connector without
    // a window will do.
    QCOMPARE(makeSakai(false)->processResponse(text), message);
}

void TstPluginIntegrators::sakaiRosterAndUpload()
{
    // Two IDs that differ only in case give two lines with the later
    // internal id; an instructor gives none.
    m_sakai.rosters.insert(kOddCourse, {{"jdoe", "101", "Jane", "Doe", "0000000b, ,0000000C"},
                                        {"JDoe", "102", "John", "Doe", QString()},
                                        {"ann", "a\"7", "Ann", "O\"Neil", QString()},
                                        {"t1", "900", "Tom", "Teach", "0000000E", "I"}});
    auto sakai = makeSakai();
    QSignalSpy completed(sakai.get(), &LMSIntegrator::on_processRosterCompleted);
    QSignalSpy processed(sakai.get(), &LMSIntegrator::on_processedStudentRoster);
    QCOMPARE(sakai->downloadCourseRoster(m_fixture->course, kOddCourse, true), QString());
    QCOMPARE(m_peer->requests().size(), 1);
    // The tool takes the course id in the path, so it must be encoded to remain one segment. The
    // block gets it as a form field instead.
    QCOMPARE(m_peer->requests().first().path, "/tallomir/rest/students/" + kOddSegment);
    QCOMPARE(processed.size(), 4);
    QCOMPARE(completed.size(), 1);
    // As with the block, the student's two remotes are registered and the instructor's 0000000E is
    // not.
    QCOMPARE(completed.first().first().value<QList<QString>>(),
             (QList<QString>{"#0000000E", "#" + tallomir::test::web20(), "#" + tallomir::test::web36()}));

    const QString file = m_fixture->course + QStringLiteral("/sakaigradebook.csv");
    QCOMPARE(readAll(file), readAll(QStringLiteral(TM_TEST_DATA_DIR "/golden/sakaigradebook.csv")));
    // "JDoe" sorts before "ann" and "ann" before "jdoe", so both spellings keep a line. Read in
    // lower case they are the same student, and both lines carry 102, the internal id that came
    // later.
    QCOMPARE(readRoster<RosterSakai>(file),
             (QList<QStringList>{
                 {"Doe", "John", "jdoe", "102"}, {"O\"Neil", "Ann", "ann", "a\"7"}, {"Doe", "Jane", "jdoe", "102"}}));
    // By student id there is one entry for both spellings, 102 having replaced 101. The reverse
    // map keeps 101 and 102, both leading to "jdoe", so either internal id can still be resolved.
    QCOMPARE(tallomir::gradebook::studentIdToLmsId(), (QMap<QString, QString>{{"jdoe", "102"}, {"ann", "a\"7"}}));
    QCOMPARE(tallomir::gradebook::lmsIdToStudentId(),
             (QMap<QString, QString>{{"101", "jdoe"}, {"102", "jdoe"}, {"a\"7", "ann"}}));
    QVERIFY(readAll(m_fixture->course + QStringLiteral("/SessionData/RemoteID.csv")).contains("0000000C\",\"jdoe\""));

    // The upload names students by the maps the roster left.
    const Table sessions{{3, {"10.00", "Quiz", "6.00", "4.00", "9/21/17"}}};
    // "JDOE" is a third spelling, different from both in the roster. It still has to find 102, so
    // the upload must look students up regardless of case.
    const Table scores{{0, {"Last Name", "First Name", "Student ID", "Remote ID", "3_Total"}},
                       {1, {"Doe", "Jane", "JDOE", "#0000000B", "5.00"}},
                       {2, {"O'Neil", "Ann", "ann", "#0000000A", "7.50"}},
                       {3, {"Nobody", "Ned", "ned", "#0000000D", "1.00"}}};
    QSignalSpy uploaded(sakai.get(), &LMSIntegrator::on_completedGradesUpload);
    QSignalSpy started(sakai.get(), &LMSIntegrator::on_startedRosterDownload);
    int row = 1;
    sakai->uploadGrades(gradeTable(scores, sessions), kOddCourse, row, 10, false);
    QVERIFY(uploaded.wait(10000));
    // The maps are filled, so the upload goes out directly. A roster download before it would show
    // here and as an extra request in the count below.
    QCOMPARE(started.size(), 0);
    QCOMPARE(m_peer->requests().size(), 2);
    const LmsPeer::Request &request = m_peer->requests().at(1);
    QCOMPARE(request.path, "/tallomir/rest/gradebook/" + kOddSegment);
    QCOMPARE(request.formValue("_method"), QStringLiteral("post"));
    // Line feeds are removed from the tool's document too, but it is sent as plain text in its
    // field and not as base64.
    QVERIFY(!request.formValue("_xml").contains('\n'));
    QCOMPARE(m_sakai.grades().size(), 2);
    // The tool stores grades by internal id, so "JDOE" arrives as "102". The quote in Ann's id
    // shows that it is escaped properly in the XML.
    QCOMPARE(m_sakai.grades().at(0).internalId, QStringLiteral("102"));
    QCOMPARE(m_sakai.grades().at(1).internalId, QStringLiteral("a\"7"));
    QCOMPARE(m_sakai.grades().at(1).score, QStringLiteral("7.50"));
    QCOMPARE(uploaded.first().first().value<Rows>(),
             (Rows{{"1", "Student(s) not enrolled in LMS", "", "", "ned", ""}}));

    // A waited upload (no caller makes one) gives the status text and
    // completes as a roster download.
    row = 1;
    QCOMPARE(sakai->uploadGrades(gradeTable(scores, sessions), kOddCourse, row, 10, true), QStringLiteral("OK"));
    // One completion is from the roster download at the start, the second from this waited upload.
    // on_completedGradesUpload stays at 1, so whoever listens to that signal learns nothing of a
    // waited upload.
    QCOMPARE(completed.size(), 2);
    QCOMPARE(uploaded.size(), 1);

    // A blank document: an upload all the same, with nothing sent.
    sakai->m_requestKind = 0;
    QSignalSpy noScores(sakai.get(), &LMSIntegrator::on_noScoresToUpload);
    QCOMPARE(sakai->uploadGrades(gradeTable(scores, sessions), kOddCourse, row, 10, false),
             QStringLiteral("No data found to upload."));
    // The kind was set to 0 before the call, so the 1 read here was set by this call and is not
    // left from an earlier upload. It is set even though the call ends without a request.
    QCOMPARE(sakai->m_requestKind, 1);
    QCOMPARE(noScores.size(), 1);
    // The roster and the two uploads; the last call added nothing.
    QCOMPARE(m_peer->requests().size(), 3);
}

// Supplies main with an application object for the gradebook window and the message boxes. The moc
// include behind it is needed because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_MAIN(TstPluginIntegrators)
#include "tst_pluginintegrators.moc"
