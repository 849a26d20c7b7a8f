/*
 * Sends course, account and registration requests through Course to a CloudPeer, then checks what
 * arrived there and what came back. The fixture is built once in initTestCase() and shared: the
 * peer and the Credentials hold the same user id and key, so a signed request can be verified.
 * init() resets the peer before a test or data row, which is why the checks may read
 * requests().first() or an exact count. A call that waits can be checked as soon as it returns,
 * while an asynchronous one is followed through a signal spy or a QTRY macro that keeps the event
 * loop running.
 */
#include "cloudpeer.h"
#include "cloudservicesetup.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/course.h"
#include "services/cloud/credentials.h"
#include "services/cloud/serverpath.h"
#include "services/tls/tlstrust.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tlssettings.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using tallomir::test::TempWorkFolder;

namespace {

// Given both to the peer's account and to the Credentials. The two sides must hold the same pair,
// or signatureOk could not come out true for a signed request.
const QUuid kUserId = QUuid(QStringLiteral("{6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b}"));
const QUuid kSecKey = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));

// Text that is not JSON, or whose top level is no object, gives an empty object, so a bad body
// shows up as a failed comparison. Comparing objects also leaves key order and white space out of
// account.
QJsonObject parsed(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data fills the
// table for the slot without that ending, which then runs once per row.
class TstCloudCourse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void creationBody_data();
    void creationBody();
    void courseListAsksWithTheUserId();
    void courseIdStaysOneUrlPart_data();
    void courseIdStaysOneUrlPart();
    void asynchronousRosterComesThroughTheSignal();
    void accountRequests_data();
    void accountRequests();
    void registrationRequests_data();
    void registrationRequests();
    void freshChannelsServeWhileTheCourseChannelWaits_data();
    void freshChannelsServeWhileTheCourseChannelWaits();

private:
    // Destroyed from the bottom up: the account and the paths go before the peer, and the work
    // folder last.
    std::unique_ptr<TempWorkFolder> m_work;
    std::unique_ptr<CloudPeer> m_peer;
    std::unique_ptr<ServerPath> m_paths;
    std::unique_ptr<Credentials> m_account;
};

// Builds what the tests share. Should the QVERIFY fail, the function returns with m_paths and
// m_account still null, and Qt Test then runs none of the tests, so they may use the members
// without checking them.
void TstCloudCourse::initTestCase()
{
    boundTheTestsCloudCalls();
    m_work = std::make_unique<TempWorkFolder>();
    m_peer = std::make_unique<CloudPeer>();
    QVERIFY(startCloudService(*m_peer, *m_work));
    m_paths = std::make_unique<ServerPath>(nullptr, nullptr);
    m_peer->addAccount(QStringLiteral("ada@school.test"), QStringLiteral("pw"), kUserId, kSecKey);
    // The search for "south" in accountRequests() has to return the second institution and leave
    // out the first.
    m_peer->addInstitution(QStringLiteral("a1"), QStringLiteral("Northfield College"));
    m_peer->addInstitution(QStringLiteral("b2"), QStringLiteral("Southfield University"));
    m_account = std::make_unique<Credentials>(nullptr, nullptr);
    m_account->setUserId(kUserId);
    m_account->setSecKey(kSecKey);
    // Shortens the request timeouts for the whole run, so that a call left without an answer fails
    // soon.
    AsynchHttpRequest::setTimeoutScale(0.1);
}

// Runs before every data row too. Without the reset, first() could return a request of an earlier
// row, and the exact counts below would not hold.
void TstCloudCourse::init()
{
    m_peer->reset();
}

// The two rows cover the two origins of a course id. In the first the course has none and must
// take over the one in the reply. In the second it has one, and the scripted reply offers a
// different one that must not replace it.
void TstCloudCourse::creationBody_data()
{
    QTest::addColumn<QUuid>("id");
    QTest::addColumn<QUuid>("institutionId");
    QTest::addColumn<QList<int>>("meetingSlots");  // slots with a time, 0 = Monday
    QTest::addColumn<QByteArray>("scriptedReply"); // empty: the service answers
    QTest::addColumn<QByteArray>("expected");      // without "settings" and "courseModules"

    const QUuid id(QStringLiteral("{aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee}"));
    const QUuid institution(QStringLiteral("{12345678-1234-4234-8234-123456789abc}"));
    // A null id leaves the "id" key out, while a null institution id is still sent, as zeros. With
    // no meeting set there is no "meetingTimes" key either.
    QTest::newRow("new course: no id, service's id adopted")
        << QUuid() << QUuid() << QList<int>() << QByteArray()
        << QByteArray("{\"institutionId\":\"00000000-0000-0000-0000-000000000000\",\"name\":\"Biology\","
                      "\"courseId\":\"BIO-1\",\"term\":\"Fall\",\"discipline\":\"Science\",\"startDate\":1000,"
                      "\"endDate\":2000,\"institutionName\":\"Northfield\"}");
    // Slots 1 and 4 get 1 * 1000 + 1 = 1001 and 4 * 1000 + 1 = 4001. The body lists [1001,4001]
    // with no entries for the unused slots, so a position in the sent array does not tell the day.
    QTest::newRow("known course: its id kept, meetings compacted")
        << id << institution << QList<int>{1, 4} << QByteArray("{\"id\":\"99999999-9999-4999-8999-999999999999\"}")
        << QByteArray("{\"id\":\"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee\","
                      "\"institutionId\":\"12345678-1234-4234-8234-123456789abc\",\"name\":\"Biology\","
                      "\"courseId\":\"BIO-1\",\"term\":\"Fall\",\"discipline\":\"Science\",\"startDate\":1000,"
                      "\"endDate\":2000,\"institutionName\":\"Northfield\",\"meetingTimes\":[1001,4001]}");
}

void TstCloudCourse::creationBody()
{
    QFETCH(QUuid, id);
    QFETCH(QUuid, institutionId);
    QFETCH(QList<int>, meetingSlots);
    QFETCH(QByteArray, scriptedReply);
    QFETCH(QByteArray, expected);
    // Filled by position: method, part of the path, status, body, then the remaining members. A
    // change in the order of the reply's members has to be followed here.
    if (!scriptedReply.isEmpty())
        m_peer->addReply({"PUT", "/course/create", 200, scriptedReply, {}, 0, false, false, false});

    Course course(nullptr, nullptr);
    course.setId(id);
    course.setInstitutionId(institutionId);
    course.setInstitutionName(QStringLiteral("Northfield"));
    course.setName(QStringLiteral("Biology"));
    course.setCourseId(QStringLiteral("BIO-1"));
    course.setTerm(QStringLiteral("Fall"));
    course.setDiscipline(QStringLiteral("Science"));
    course.startDate = 1000;
    course.endDate = 2000;
    for (int slot : meetingSlots)
        course.meetingTimes[size_t(slot)] = slot * 1000 + 1;
    // Not sent, whatever they hold.
    course.setSendScreenCapture(false);
    // This call and the next two do show in the request: the settings compared below hold false,
    // SHOW_ON_QUESTION_END, B and D.
    course.setDoScreenCapture(false);
    course.setScreenshotVisibility(QStringLiteral("SHOW_ON_QUESTION_END"));
    course.setBaseFrequencyCodes(QStringLiteral("B"), QStringLiteral("D"));
    ErrResp err;
    // The course is passed to its own method: it supplies the body and may take over the id from
    // the reply. The call waits for the reply, so the request is already on record in the next
    // lines.
    const QString reply = course.requestCourseCreation(&course, m_account.get(), nullptr, nullptr, err);
    QVERIFY2(!err.error, qPrintable(err.errorText));

    const CloudPeer::Request &sent = m_peer->requests().first();
    QCOMPARE(sent.target, QByteArray("/quesla/v10/account/course/create"));
    QVERIFY(sent.signatureOk);
    QCOMPARE(sent.header("Content-Type"), QByteArray("application/json;charset=UTF-8"));
    // The two nested parts are taken out and compared separately. What is left must equal the
    // row's expected object as a whole, so an extra key fails as well as a missing one.
    QJsonObject body = parsed(sent.body);
    const QJsonObject settings = body.take(QStringLiteral("settings")).toObject();
    QCOMPARE(body.take(QStringLiteral("courseModules")).toArray(), QJsonArray{QStringLiteral("POLLING")});
    QCOMPARE(body, parsed(expected));
    // The test sets four of these values. It leaves resultsViewable, baseDisplayMode,
    // pollingTimerType and pollingTimerSecs alone, so the comparison also fixes what a new Course
    // sends for them.
    QCOMPARE(settings, parsed("{\"doScreenCapture\":false,\"screenshotVisibility\":\"SHOW_ON_QUESTION_END\","
                              "\"resultsViewable\":\"SHOW_NEVER\",\"baseDisplayMode\":1,\"baseFrequencyCode1\":\"B\","
                              "\"baseFrequencyCode2\":\"D\",\"pollingTimerType\":\"UP\",\"pollingTimerSecs\":0}"));
    if (id.isNull()) {
        // Needed before the comparison: a reply without an id would parse to a null QUuid, which
        // equals an id that was not adopted.
        QVERIFY(!course.getId().isNull());
        QCOMPARE(course.getId(), QUuid(parsed(reply.toUtf8()).value(QStringLiteral("id")).toString()));
    } else {
        // The reply named an id made of nines, and the course must still have the one it was sent
        // with.
        QCOMPARE(course.getId(), id);
    }
}

// Puts a course of a random other user and one of the account at the peer, then asks for the list.
// The reply must name the second and not the first.
void TstCloudCourse::courseListAsksWithTheUserId()
{
    m_peer->addCourse(QStringLiteral("other"),
                      QJsonObject{{QStringLiteral("name"), QStringLiteral("Someone else's")},
                                  {QStringLiteral("userId"), QUuid::createUuid().toString(QUuid::WithoutBraces)}});
    Course course(nullptr, nullptr);
    course.setId(QUuid());
    course.setName(QStringLiteral("Chemistry"));
    ErrResp err;
    // Made through a request, not with addCourse(), so it is the signed-in account that the peer
    // has to connect with the course.
    course.requestCourseCreation(&course, m_account.get(), nullptr, nullptr, err);
    QVERIFY(!err.error);

    const QString reply = course.requestAllCourses(m_account.get(), nullptr, nullptr, err);
    QVERIFY2(!err.error, qPrintable(err.errorText));
    // Read with last(), since the creation request comes first in the record. The id stands in the
    // query without braces.
    QCOMPARE(m_peer->requests().last().target,
             "/quesla/v1/account/course/?userId=" + kUserId.toString(QUuid::WithoutBraces).toLatin1());
    QStringList names;
    // A reply without a "courses" array gives no turns of the loop, so names stays empty and the
    // first check below fails.
    for (const QJsonValue &listed : parsed(reply.toUtf8()).value(QStringLiteral("courses")).toArray())
        names << listed.toObject().value(QStringLiteral("name")).toString();
    QVERIFY2(names.contains(QStringLiteral("Chemistry")), qPrintable(names.join(QLatin1Char(','))));
    QVERIFY(!names.contains(QStringLiteral("Someone else's")));
}

void TstCloudCourse::courseIdStaysOneUrlPart_data()
{
    QTest::addColumn<QString>("courseId");
    QTest::addColumn<QByteArray>("onTheWire");
    const QString uuid = QStringLiteral("0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0");
    QTest::newRow("uuid") << uuid << uuid.toLatin1();
    // Unescaped, the slash would start a new path part, the question mark a query and the hash a
    // fragment, while & and = would read as query syntax. Encoded, / is %2F, ? is %3F, # is %23, &
    // is %26 and = is %3D; the letters stay as they are.
    QTest::newRow("slash, question mark, hash") << QStringLiteral("a/b?c#d&e=f") << QByteArray("a%2Fb%3Fc%23d%26e%3Df");
}

// Uses one id in three requests. The course is stored under the plain id, so the peer finds it
// only if the id decodes to the same text; a wrong encoding fails in the replies as well as in the
// targets.
void TstCloudCourse::courseIdStaysOneUrlPart()
{
    QFETCH(QString, courseId);
    QFETCH(QByteArray, onTheWire);
    m_peer->addCourse(courseId, QJsonObject{{QStringLiteral("name"), QStringLiteral("Odd")}});
    Course course(nullptr, nullptr);
    ErrResp err;

    const QString info = course.requestOneCourse(m_account.get(), courseId, nullptr, nullptr, err);
    QVERIFY2(!err.error, qPrintable(err.errorText));
    QCOMPARE(parsed(info.toUtf8()).value(QStringLiteral("name")).toString(), QStringLiteral("Odd"));
    const QString roster = course.requestOneCourseRoster(m_account.get(), courseId, nullptr, nullptr, false, err);
    QVERIFY2(!err.error, qPrintable(err.errorText));
    QCOMPARE(parsed(roster.toUtf8()).value(QStringLiteral("courseId")).toString(), courseId);
    // Last of the three, as the other two need the course to exist. Afterwards the peer has an
    // empty object for the id.
    course.requestDeleteCourse(courseId, m_account.get(), nullptr, nullptr, err);
    QVERIFY2(!err.error, qPrintable(err.errorText));
    QVERIFY(m_peer->course(courseId).isEmpty());

    const QList<CloudPeer::Request> &sent = m_peer->requests();
    // Checked before the list is indexed. The id is in the query of the first request and in the
    // path of the other two, encoded alike in both places.
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent[0].target, "/quesla/v6/course/info?id=" + onTheWire);
    QCOMPARE(sent[1].target, "/quesla/v1/roster/course/" + onTheWire);
    QCOMPARE(sent[2].method, QByteArray("DELETE"));
    QCOMPARE(sent[2].target, "/quesla/v1/account/course/delete/" + onTheWire);
}

void TstCloudCourse::asynchronousRosterComesThroughTheSignal()
{
    m_peer->addCourse(QStringLiteral("r1"), QJsonObject());
    Course course(nullptr, nullptr);
    // Set up before the request, because a spy records only from its construction on. It watches
    // the course's own channel, so the test also shows that this channel carries the request.
    QSignalSpy rosters(course.getRequestChannel(), &AsynchHttpRequest::on_courseRosterReceived);
    ErrResp err;
    // The returned text is empty because the call does not wait. The roster comes as the signal's
    // first argument and the ErrResp as its last.
    QVERIFY(
        course.requestOneCourseRoster(m_account.get(), QStringLiteral("r1"), nullptr, nullptr, true, err).isEmpty());
    QTRY_COMPARE(rosters.count(), 1);
    QVERIFY(rosters.first().first().toString().contains(QStringLiteral("\"courseId\":\"r1\"")));
    QVERIFY(!rosters.first().last().value<ErrResp>().error);
}

// The operation numbers pick the case in accountRequests(), where 4 falls to the default; rows and
// cases have to be changed together.
void TstCloudCourse::accountRequests_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("replyHolds");
    QTest::newRow("institution search") << 0 << QByteArray("POST") << QByteArray("/quesla/v1/search")
                                        << QStringLiteral("Southfield University");
    // A null replyHolds is contained in whatever text comes back, so the password rows check the
    // request and the error state but not the reply.
    QTest::newRow("password reset") << 1 << QByteArray("PUT") << QByteArray("/quesla/v1/account/password/reset")
                                    << QString();
    QTest::newRow("password update") << 2 << QByteArray("PUT") << QByteArray("/quesla/v1/password") << QString();
    QTest::newRow("profile") << 3 << QByteArray("GET") << QByteArray("/quesla/v4/profile")
                             << QStringLiteral("ada@school.test");
    QTest::newRow("profile update") << 4 << QByteArray("PUT") << QByteArray("/quesla/v3/profile")
                                    << QStringLiteral("Lovelace");
}

void TstCloudCourse::accountRequests()
{
    QFETCH(int, operation);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QString, replyHolds);
    Course course(nullptr, nullptr);
    ErrResp err;
    // Sent by three of the calls. For the password calls the content is not checked; for the
    // profile update the reply must repeat the name.
    const QJsonObject object{{QStringLiteral("lastName"), QStringLiteral("Lovelace")}};
    QString reply;
    switch (operation) {
    case 0:
        // The lower-case term must find "Southfield University", so the search has to ignore case.
        reply = course.requestAutoComplete(QStringLiteral("south"), m_account.get(), nullptr, nullptr, err);
        break;
    case 1:
        reply = course.requestPasswordReset(object, m_account.get(), nullptr, nullptr, err);
        break;
    case 2:
        reply = course.requestUpdatePassword(object, m_account.get(), nullptr, nullptr, err);
        break;
    case 3:
        reply = course.requestGetInstructorProfile(QJsonObject(), m_account.get(), nullptr, nullptr, err);
        break;
    default:
        reply = course.requestUpdateInstructorProfile(object, m_account.get(), nullptr, nullptr, err);
        break;
    }
    QVERIFY2(!err.error, qPrintable(err.errorText));
    const CloudPeer::Request &sent = m_peer->requests().first();
    QCOMPARE(sent.method, method);
    QCOMPARE(sent.target, target);
    QVERIFY(sent.signatureOk);
    QVERIFY(reply.contains(replyHolds));
    // The positive check alone would also pass if the service returned every institution.
    if (operation == 0)
        QVERIFY(!reply.contains(QStringLiteral("Northfield")));
}

// As in the account rows, operation selects the switch case. These targets start at /v1, without
// the /quesla prefix of the course and account requests.
void TstCloudCourse::registrationRequests_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("async");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("insert") << 0 << false << QByteArray("PUT")
                            << QByteArray("/v1/instructor/registration/application/insert");
    QTest::newRow("update, asynchronous")
        << 1 << true << QByteArray("POST") << QByteArray("/v1/instructor/registration/application/update");
    QTest::newRow("launch") << 2 << false << QByteArray("PUT")
                            << QByteArray("/v1/instructor/registration/analytics/launch");
    // Passes async as true and still expects a reply in hand when the call returns, unlike the
    // update row.
    QTest::newRow("server time, asked not to wait")
        << 3 << true << QByteArray("GET") << QByteArray("/v1/instructor/registration/server/time");
}

void TstCloudCourse::registrationRequests()
{
    QFETCH(int, operation);
    QFETCH(bool, async);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    const QJsonObject record{{QStringLiteral("instructorEmail"), QStringLiteral("ada@school.test")},
                             {QStringLiteral("licenses"), 3}};
    QJsonObject unused;
    Course course(nullptr, nullptr);
    ErrResp err;
    QString reply;
    switch (operation) {
    case 0:
        // The last argument asks for a fresh channel instead of the course's own. Insert and
        // update use one here, launch and server time do not.
        reply =
            course.requestInstructorRegistrationCreation(record, m_account.get(), nullptr, nullptr, async, err, true);
        break;
    case 1:
        reply = course.requestInstructorRegistrationUpdate(record, m_account.get(), nullptr, nullptr, async, err, true);
        break;
    case 2:
        reply =
            course.requestInstructorRegistrationLaunch(record, m_account.get(), nullptr, nullptr, async, err, false);
        break;
    default:
        reply = course.requestGetInstructorRegistrationServerTime(unused, m_account.get(), nullptr, nullptr, async, err,
                                                                  false);
        break;
    }
    // For a call that does not wait, this says just that it could be started; its outcome is not
    // known yet.
    QVERIFY2(!err.error, qPrintable(err.errorText));
    if (async && operation != 3) {
        QVERIFY(reply.isEmpty());
        // The request leaves once the event loop runs, so the count is polled until it reaches 1.
        QTRY_COMPARE(m_peer->requests().size(), 1);
    } else {
        // Waited for, the server time too.
        QVERIFY(!reply.isEmpty());
        QCOMPARE(m_peer->requests().size(), 1);
    }
    const CloudPeer::Request &sent = m_peer->requests().first();
    QCOMPARE(sent.method, method);
    QCOMPARE(sent.target, target);
    // Registration requests go out unsigned even though an account is passed.
    QVERIFY(!sent.hasHeader("Authorization"));
    // The server time call is a GET given an empty object, so there is no record to compare.
    if (operation != 3)
        QCOMPARE(parsed(sent.body), record);
}

void TstCloudCourse::freshChannelsServeWhileTheCourseChannelWaits_data()
{
    QTest::addColumn<bool>("freshChannel");
    QTest::newRow("fresh channels") << true;
    QTest::newRow("the course's channel") << false;
}

// Nests three calls on one thread. While the roster call waits, the peer's signal starts the
// launch, and while that waits, the signal starts the update. With fresh channels the peer sees 3
// requests. On the course's own channel the launch is refused before it is sent, so the peer sees
// 1 and the update is not attempted.
void TstCloudCourse::freshChannelsServeWhileTheCourseChannelWaits()
{
    QFETCH(bool, freshChannel);
    Course course(nullptr, nullptr);
    const QJsonObject record{{QStringLiteral("step"), 1}};
    // One result per nesting level, since the three calls overlap and would overwrite a shared
    // one.
    ErrResp outer;
    ErrResp first;
    ErrResp second;
    // Each registration request is made while the one before it waits, so
    // each needs a channel that is not waiting.
    connect(m_peer.get(), &CloudPeer::requestReceived, this, [&](const CloudPeer::Request &request) {
        if (request.target.contains("/roster/course/"))
            course.requestInstructorRegistrationLaunch(record, nullptr, nullptr, nullptr, false, first, freshChannel);
        else if (request.target.contains("/analytics/launch"))
            course.requestInstructorRegistrationUpdate(record, nullptr, nullptr, nullptr, false, second, freshChannel);
    });
    m_peer->addCourse(QStringLiteral("c1"), QJsonObject());
    // Kept so that the launch and the update can be counted as 2 more, whatever the peer already
    // holds.
    const int recordsBefore = m_peer->registrationRecords().size();
    course.requestOneCourseRoster(m_account.get(), QStringLiteral("c1"), nullptr, nullptr, false, outer);
    // The lambda refers to locals of this function, while the peer lives on. It must be
    // disconnected before the checks, because a failed QVERIFY returns at once.
    m_peer->disconnect(this);

    QVERIFY2(!outer.error, qPrintable(outer.errorText));
    if (freshChannel) {
        QVERIFY2(!first.error, qPrintable(first.errorText));
        QVERIFY2(!second.error, qPrintable(second.errorText));
        QCOMPARE(m_peer->registrationRecords().size(), recordsBefore + 2);
        QCOMPARE(m_peer->requests().size(), 3);
    } else {
        // The nested call reports the refusal in its own ErrResp; the outer roster call, checked
        // above, still succeeds.
        QCOMPARE(first.errorCode, AsynchHttpRequest::kReenteredCode);
        QCOMPARE(m_peer->requests().size(), 1);
    }
}

QTEST_GUILESS_MAIN(TstCloudCourse)
#include "tst_cloudcourse.moc"
