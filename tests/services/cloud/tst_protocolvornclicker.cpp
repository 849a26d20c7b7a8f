#include "cloudpeer.h"
#include "cloudservicesetup.h"
#include "core/applicationrunning.h"
#include "core/servicewaitbound.h"
#include "driver/iquestionpicture.h"
#include "driver/sessionsparameters.h"
#include "driver/vornquestion.h"
#include "model/ivoteconstants.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/iclienttagsource.h"
#include "services/cloud/protocolvornclicker.h"
#include "services/cloud/serverpath.h"
#include "services/webvoting/registerinstrparameters.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <memory>
#include <thread>

using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;

namespace {

const QString kEmail = QStringLiteral("ada@example.edu");
const QString kPassword = QStringLiteral("s3cret pass");
const QUuid kUserId = QUuid(QStringLiteral("{6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b}"));
const QUuid kSecKey = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
const QUuid kCourseId = QUuid(QStringLiteral("{c0c0c0c0-1111-4222-8333-444444444444}"));
const QByteArray kPicture("\xff\xd8\xff\xe0 question picture", 21);

QString text(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

std::string std8(const QString &s)
{
    return s.toUtf8().toStdString();
}

QJsonObject parsed(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// A question picture as the screenshot taker would hand it over.
class FixedPicture : public IQuestionPicture
{
public:
    explicit FixedPicture(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    QByteArray questionPictureJpeg() const override { return m_bytes; }

private:
    QByteArray m_bytes;
};

class FixedTag : public IClientTagSource
{
public:
    explicit FixedTag(ClientTagFields fields) : m_fields(std::move(fields)) {}
    ClientTagFields clientTagFields() const override { return m_fields; }

private:
    ClientTagFields m_fields;
};

} // namespace

// The peer runs on a thread of its own, so a caller blocked on the protocol's
// lock does not stop the service from answering the request in flight.
class TstProtocolVornClicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void pollStart_data();
    void pollStart();
    void classSession();
    void clientTag_data();
    void clientTag();
    void fetchOutcomeAndLock();
    void lockWaitEndsWithinTheBound_data();
    void lockWaitEndsWithinTheBound();
    void accountOperations_data();
    void accountOperations();
    void requestlessOperationsSendNothing();

private:
    template <class F>
    void onPeer(F f)
    {
        QMetaObject::invokeMethod(m_peerHost, f, Qt::BlockingQueuedConnection);
    }
    QList<CloudPeer::Request> requests()
    {
        QList<CloudPeer::Request> list;
        onPeer([&] { list = m_peer->requests(); });
        return list;
    }
    int requestCount() { return requests().size(); }
    // Signs in, so the question requests are signed as the service wants.
    bool signIn();

    std::unique_ptr<TempWorkFolder> m_work;
    QThread m_peerThread;
    QObject *m_peerHost = nullptr;
    CloudPeer *m_peer = nullptr;
    std::unique_ptr<ServerPath> m_paths;
    std::unique_ptr<ProtocolVornClicker> m_protocol;
};

void TstProtocolVornClicker::initTestCase()
{
    boundTheTestsCloudCalls();
    m_work = std::make_unique<TempWorkFolder>();
    m_peerHost = new QObject;
    m_peerHost->moveToThread(&m_peerThread);
    m_peerThread.start();
    bool started = false;
    onPeer([&] {
        m_peer = new CloudPeer;
        started = startCloudService(*m_peer, *m_work);
        m_peer->addAccount(kEmail, kPassword, kUserId, kSecKey);
        m_peer->addInstitution(QStringLiteral("i-1"), QStringLiteral("North College"));
    });
    QVERIFY(started);
    m_paths = std::make_unique<ServerPath>(nullptr, nullptr);
}

void TstProtocolVornClicker::cleanupTestCase()
{
    onPeer([&] {
        delete m_peer;
        delete m_peerHost;
    });
    m_peerThread.quit();
    m_peerThread.wait();
}

void TstProtocolVornClicker::init()
{
    AsynchHttpRequest::setTimeoutScale(0.1);
    m_protocol = std::make_unique<ProtocolVornClicker>();
    voteFetchSucceeded = true;
}

void TstProtocolVornClicker::cleanup()
{
    m_protocol.reset();
    onPeer([&] { m_peer->reset(); });
}

bool TstProtocolVornClicker::signIn()
{
    ErrResp err;
    m_protocol->login(std8(kEmail), std8(kPassword), err);
    onPeer([&] { m_peer->reset(); });
    return !err.error;
}

void TstProtocolVornClicker::pollStart_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("createFails");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("significant"); // -1: neither length key
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("expected"); // requests at start

    using C = IVoteConstants;
    QTest::newRow("multiple choice") << int(C::MultipleChoice) << false << false << 1 << -1 << -1 << 1;
    QTest::newRow("numeric, NumSig 3") << int(C::Numeric) << false << false << 2 << 3 << 8 << 1;
    QTest::newRow("short answer, AlphaSig 5") << int(C::ShortAnswer) << false << false << 3 << 5 << 16 << 1;
    QTest::newRow("self-paced") << int(C::SelfPaced) << false << false << 1 << -1 << -1 << 1;
    QTest::newRow("long answer") << int(C::LongAnswer) << false << false << 1 << -1 << -1 << 1;
    QTest::newRow("picture after a good create") << int(C::MultipleChoice) << true << false << 1 << -1 << -1 << 2;
    QTest::newRow("no picture after a failed create") << int(C::Numeric) << true << true << 2 << 3 << 8 << 1;
}

void TstProtocolVornClicker::pollStart()
{
    QFETCH(int, mode);
    QFETCH(bool, picture);
    QFETCH(bool, createFails);
    QFETCH(int, type);
    QFETCH(int, significant);
    QFETCH(int, limit);
    QFETCH(int, expected);
    QVERIFY(signIn());
    if (createFails) {
        onPeer([&] {
            CloudPeer::Reply reply;
            reply.method = "PUT";
            reply.pathContains = "/quesla/v7/question/";
            reply.status = 500;
            reply.body = CloudPeer::errorBody(500, QStringLiteral("question refused"));
            m_peer->addReply(reply);
        });
    }

    // A numeric poll first leaves a significant length in the record that a
    // later type-1 poll must not send.
    SessionsParameters earlier;
    earlier.voteMode = IVoteConstants::Numeric;
    earlier.numericAnswerLength = 7;
    if (type == 1) {
        m_protocol->startPolling(nullptr, 0, &earlier);
        onPeer([&] { m_peer->reset(); });
    }

    FixedPicture jpeg(kPicture);
    SessionsParameters p;
    p.voteMode = mode;
    p.numericAnswerLength = 3;
    p.textAnswerLength = 5;
    p.questionPicture = picture ? &jpeg : nullptr;
    const std::string reply = m_protocol->startPolling(nullptr, 0, &p);

    QVERIFY(!p.pollUuid.isNull());
    QTRY_COMPARE(requestCount(), expected);
    // Bounded: checks that no late upload follows; it would show up now.
    QTest::qWait(150);
    const QList<CloudPeer::Request> sent = requests();
    QCOMPARE(sent.size(), expected);
    const CloudPeer::Request &create = sent.first();
    QCOMPARE(create.method, QByteArray("PUT"));
    QCOMPARE(QString::fromUtf8(create.target), QStringLiteral("/quesla/v7/question/") + text(p.pollUuid));
    QVERIFY(create.signatureOk);
    const QJsonObject body = parsed(create.body);
    QCOMPARE(body.value(QStringLiteral("questionType")).toInt(), type);
    QCOMPARE(body.contains(QStringLiteral("answerSignificant")), significant >= 0);
    QCOMPARE(body.contains(QStringLiteral("answerLengthLimit")), limit >= 0);
    if (significant >= 0) {
        QCOMPARE(body.value(QStringLiteral("answerSignificant")).toInt(), significant);
        QCOMPARE(body.value(QStringLiteral("answerLengthLimit")).toInt(), limit);
    }
    if (createFails) {
        QVERIFY(QString::fromStdString(reply).contains(QStringLiteral("question refused")));
        // The poll goes on; the error log names the question.
        QVERIFY(readAll(QStringLiteral("errorlog.txt")).contains(text(p.pollUuid).toLatin1()));
    }
    if (expected == 2) {
        const CloudPeer::Request &upload = sent.at(1);
        QVERIFY(upload.target.startsWith("/quesla/v1/attachment/"));
        QCOMPARE(upload.header("Content-Type"), QByteArray("image/jpeg"));
        QCOMPARE(upload.body, kPicture);
        QByteArray stored;
        onPeer([&] { stored = m_peer->attachment(p.pollUuid); });
        QCOMPARE(stored, kPicture);
    }
}

// One class session in the order the vote source drives it.
void TstProtocolVornClicker::classSession()
{
    ErrResp err;
    const std::string login = m_protocol->login(std8(kEmail), std8(kPassword), err);
    QVERIFY(!err.error);
    QVERIFY(QString::fromStdString(login).contains(text(kUserId)));

    WebServerCourse course;
    course.id = kCourseId;
    const QUuid sessionUuid = QUuid::createUuid();
    m_protocol->startSession(course, std::string(), std::string(), sessionUuid, err);
    QVERIFY(!err.error);

    SessionsParameters p;
    p.anonymous = true;
    m_protocol->startPolling(nullptr, 0, &p);
    const QUuid questionId = p.pollUuid;
    onPeer([&] {
        m_peer->setAnswers(questionId, QJsonArray{QJsonObject{{QStringLiteral("rawAnswer"), QStringLiteral("B")}}});
    });

    std::string answers;
    std::thread fetcher([&] {
        m_protocol->createVoteHttpRequest(std::string());
        answers = m_protocol->FetchVotes(std::string(), std::string(), std::string());
        m_protocol->releaseVoteHttpRequest();
    });
    fetcher.join();
    QVERIFY(QString::fromStdString(answers).contains(QStringLiteral("\"B\"")));
    QVERIFY(voteFetchSucceeded);

    m_protocol->stopPolling(&p);
    VornQuestion marked;
    marked = *m_protocol->currentQuestion();
    marked.setCorrectAnswers({QStringLiteral("B")});
    m_protocol->sendCorrectAnswer(QStringLiteral("B"), 1, QUuid(), &marked, true);
    m_protocol->sendDeleteQuestion(&marked, err);
    QVERIFY(!err.error);
    m_protocol->closeSession(course, std::string(), std::string(), err);
    QVERIFY(!err.error);
    const int beforeNullDelete = requestCount();
    QCOMPARE(m_protocol->sendDeleteSession(QUuid(), err), std::string());
    QCOMPARE(requestCount(), beforeNullDelete);

    const QList<CloudPeer::Request> sent = requests();
    QStringList targets;
    for (const CloudPeer::Request &r : sent)
        targets << QString::fromUtf8(r.method + ' ' + r.target);
    const QString q = text(questionId);
    QCOMPARE(targets.size(), 9);
    QVERIFY(targets.at(0).startsWith(QStringLiteral("PUT /quesla/v1/account/login")));
    QVERIFY(targets.at(1).startsWith(QStringLiteral("GET "))); // the disciplines after sign-in
    QVERIFY(targets.at(2).startsWith(QStringLiteral("GET /quesla/v2/session/course/create/")));
    QVERIFY(targets.at(2).contains(QStringLiteral("?courseId=") + text(kCourseId) + QStringLiteral("&utcOffset=")));
    QCOMPARE(targets.at(3), QStringLiteral("PUT /quesla/v7/question/") + q);
    QCOMPARE(targets.at(4), QStringLiteral("GET /quesla/v1/question/answer?questionId=") + q);
    QCOMPARE(targets.at(5), QStringLiteral("PUT /quesla/v7/question/end/") + q + QStringLiteral("?scrubDelay=10"));
    QCOMPARE(targets.at(6), QStringLiteral("POST /quesla/v7/question/update/") + q);
    QCOMPARE(targets.at(7), QStringLiteral("DELETE /quesla/v7/question/delete/") + q);
    QVERIFY(targets.at(8).startsWith(QStringLiteral("PUT /quesla/v1/session/end/")));
    for (int i = 2; i < sent.size(); ++i)
        QVERIFY2(sent.at(i).signatureOk, qPrintable(targets.at(i)));
}

void TstProtocolVornClicker::clientTag_data()
{
    QTest::addColumn<bool>("source");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QByteArray>("tag"); // empty: no header

    QTest::newRow("no source") << false << QStringList() << QByteArray();
    QTest::newRow("empty fields") << true << QStringList{"", "", "", "", ""} << QByteArray("//////");
    QTest::newRow("five fields") << true << QStringList{"A", "B", "C", "D", "E"} << QByteArray("A/B/C/D/E//");
}

void TstProtocolVornClicker::clientTag()
{
    QFETCH(bool, source);
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, tag);
    std::unique_ptr<FixedTag> tags;
    if (source) {
        tags = std::make_unique<FixedTag>(ClientTagFields{fields[0], fields[1], fields[2], fields[3], fields[4]});
        m_protocol->setInstructorRegistration(tags.get());
    }
    QCOMPARE(m_protocol->getClientTag().toUtf8(), tag);

    // An account, a course, a session and a fetch request: every resource.
    ErrResp err;
    m_protocol->login(std8(kEmail), std8(kPassword), err);
    m_protocol->fetchCourseList(std::string(), std::string(), err);
    WebServerCourse course;
    course.id = kCourseId;
    m_protocol->startSession(course, std::string(), std::string(), QUuid::createUuid(), err);
    SessionsParameters p;
    m_protocol->startPolling(nullptr, 0, &p);
    std::thread fetcher([&] {
        m_protocol->createVoteHttpRequest(std::string());
        m_protocol->FetchVotes(std::string(), std::string(), std::string());
        m_protocol->releaseVoteHttpRequest();
    });
    fetcher.join();

    const QList<CloudPeer::Request> sent = requests();
    QVERIFY(sent.size() >= 5);
    for (const CloudPeer::Request &r : sent) {
        QCOMPARE(r.hasHeader("Client-Tag"), !tag.isEmpty());
        QCOMPARE(r.header("Client-Tag"), tag);
    }
    m_protocol->setInstructorRegistration(nullptr);
}

void TstProtocolVornClicker::fetchOutcomeAndLock()
{
    QVERIFY(signIn());
    SessionsParameters p;
    m_protocol->startPolling(nullptr, 0, &p);
    onPeer([&] {
        m_peer->reset();
        CloudPeer::Reply failed;
        failed.pathContains = "/question/answer";
        failed.status = 503;
        failed.body = CloudPeer::errorBody(503, QStringLiteral("busy"));
        m_peer->addReply(failed);
    });

    QSemaphore firstDone;
    QSemaphore fetchArrived;
    QSemaphore fetchMayGo;
    bool firstOutcome = true;
    bool secondOutcome = false;
    std::thread fetcher([&] {
        m_protocol->createVoteHttpRequest(std::string());
        m_protocol->FetchVotes(std::string(), std::string(), std::string());
        firstOutcome = voteFetchSucceeded;
        firstDone.release();
        fetchMayGo.acquire();
        m_protocol->FetchVotes(std::string(), std::string(), std::string());
        secondOutcome = voteFetchSucceeded;
        m_protocol->releaseVoteHttpRequest();
    });
    QVERIFY(firstDone.tryAcquire(1, 5000));

    // The second fetch is held at the peer while the GUI thread stops the
    // poll: the stop must wait for the fetch's reply.
    QList<QByteArray> seenWhileHeld;
    QMetaObject::Connection arrival;
    bool timerStarted = false;
    onPeer([&] {
        CloudPeer::Reply held;
        held.pathContains = "/question/answer";
        held.hold = true;
        m_peer->addReply(held);
        arrival = connect(m_peer, &CloudPeer::requestReceived, m_peer, [&](const CloudPeer::Request &r) {
            if (!r.target.contains("/question/answer") || timerStarted)
                return;
            timerStarted = true;
            fetchArrived.release();
            // Bounded: checks that the stop sends nothing while the fetch is held.
            QTimer::singleShot(400, m_peer, [&] {
                for (const CloudPeer::Request &seen : m_peer->requests())
                    seenWhileHeld << seen.method + ' ' + seen.target;
                m_peer->releaseHeld();
            });
        });
    });
    fetchMayGo.release();
    QVERIFY(fetchArrived.tryAcquire(1, 5000));
    m_protocol->stopPolling(&p);
    fetcher.join();
    onPeer([&] { disconnect(arrival); });

    QVERIFY(!firstOutcome);
    QVERIFY(secondOutcome);
    QVERIFY(voteFetchSucceeded);
    // While the fetch was held only fetches had arrived.
    QVERIFY(seenWhileHeld.size() >= 2);
    for (const QByteArray &seen : qAsConst(seenWhileHeld))
        QVERIFY2(seen.contains("/question/answer"), seen.constData());
    const QList<CloudPeer::Request> sent = requests();
    QVERIFY(sent.last().target.startsWith("/quesla/v7/question/end/"));
    QCOMPARE(sent.size(), seenWhileHeld.size() + 1);
}

enum class LockHolder { VoteFetch, RegistrationRecord };
Q_DECLARE_METATYPE(LockHolder)

void TstProtocolVornClicker::lockWaitEndsWithinTheBound_data()
{
    QTest::addColumn<LockHolder>("holder");
    QTest::newRow("a vote fetch: cut, the stop goes out") << LockHolder::VoteFetch;
    QTest::newRow("a registration record: the call fails as a time-out") << LockHolder::RegistrationRecord;
}

// Another thread holds the call lock for a reply that does not come (10 s
// until its time-out): the GUI thread's call ends within its bound. A vote
// fetch is cut for it; a holder that cannot be cut leaves the call to fail
// as a time-out, sending nothing.
void TstProtocolVornClicker::lockWaitEndsWithinTheBound()
{
    QFETCH(LockHolder, holder);
    QVERIFY(signIn());
    SessionsParameters p;
    m_protocol->startPolling(nullptr, 0, &p);
    AsynchHttpRequest::setTimeoutScale(1.0);
    const QByteArray stalled =
        holder == LockHolder::VoteFetch ? "/question/answer" : "/v1/instructor/registration/server/time";
    QSemaphore arrived;
    QMetaObject::Connection arrival;
    onPeer([&] {
        m_peer->reset();
        CloudPeer::Reply never;
        never.pathContains = stalled;
        never.hold = true;
        m_peer->addReply(never);
        arrival = connect(m_peer, &CloudPeer::requestReceived, m_peer, [&](const CloudPeer::Request &r) {
            if (r.target.contains(stalled))
                arrived.release();
        });
    });
    std::thread other([&] {
        if (holder == LockHolder::VoteFetch) {
            m_protocol->createVoteHttpRequest(std::string());
            m_protocol->FetchVotes(std::string(), std::string(), std::string());
            m_protocol->releaseVoteHttpRequest();
        } else {
            QJsonObject time;
            ErrResp err;
            m_protocol->getInstructorRegistrationServerTime(time, true, err, true);
        }
    });
    QVERIFY(arrived.tryAcquire(1, 5000));

    constexpr int kBoundMs = 600;
    QElapsedTimer took;
    took.start();
    ErrResp err;
    {
        const tallomir::ServiceWaitBound bound{std::chrono::milliseconds(kBoundMs)};
        if (holder == LockHolder::VoteFetch)
            m_protocol->stopPolling(&p);
        else
            m_protocol->fetchCourseList(std::string(), std::string(), err);
    }
    const qint64 elapsed = took.elapsed();
    onPeer([&] {
        disconnect(arrival);
        m_peer->releaseHeld();
    });
    other.join();
    QVERIFY2(elapsed < kBoundMs + 500, qPrintable(QString::number(elapsed)));
    int courseLists = 0;
    int questionEnds = 0;
    for (const CloudPeer::Request &r : requests()) {
        courseLists += r.target.contains("/course/") ? 1 : 0;
        questionEnds += r.target.startsWith("/quesla/v7/question/end/") ? 1 : 0;
    }
    if (holder == LockHolder::VoteFetch) {
        QCOMPARE(questionEnds, 1);
        QVERIFY(!voteFetchSucceeded);
    } else {
        QCOMPARE(courseLists, 0);
        QVERIFY(err.error);
        QCOMPARE(err.errorCode, AsynchHttpRequest::kTimeoutCode);
        QCOMPARE(err.errorText, AsynchHttpRequest::timeoutText());
    }
}

void TstProtocolVornClicker::accountOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("replyBody"); // empty: the service's own answer
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("errorCode");     // the field the operation fills
    QTest::addColumn<QString>("errorText"); // likewise

    QTest::newRow("search, code and error")
        << "search" << QByteArray(R"({"code":404,"error":"no such place"})") << false << 404 << "no such place";
    QTest::newRow("search, neither") << "search" << QByteArray() << false << -1 << "";
    QTest::newRow("search, not JSON") << "search" << QByteArray("plain words") << false << -1 << "";
    QTest::newRow("registration, code") << "registration" << QByteArray(R"({"code":12})") << false << 12 << "";
    QTest::newRow("registration, code as text") << "registration" << QByteArray(R"({"code":"12"})") << false << 0 << "";
    QTest::newRow("registration, error text")
        << "registration" << QByteArray(R"({"code":3,"error":"record refused"})") << true << 3 << "record refused";
    QTest::newRow("registration, not waited for")
        << "registration, no wait" << QByteArray(R"({"code":3,"error":"record refused"})") << false << -1 << "";
    QTest::newRow("registration, error object")
        << "registration" << QByteArray(R"({"error":{"code":5,"desc":"x"}})") << true << -1 << "";
}

void TstProtocolVornClicker::accountOperations()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, replyBody);
    QFETCH(bool, error);
    QFETCH(int, errorCode);
    QFETCH(QString, errorText);
    if (!replyBody.isEmpty()) {
        onPeer([&] {
            CloudPeer::Reply reply;
            reply.body = replyBody;
            m_peer->addReply(reply);
        });
    }
    ErrResp err;
    if (operation == QLatin1String("search")) {
        QJsonObject result{{QStringLiteral("stale"), 1}};
        const std::string reply = m_protocol->searchInstitutions(result, QStringLiteral("north"), err);
        QCOMPARE(err.errorCode, errorCode);
        QCOMPARE(err.errorText.isEmpty(), errorText.isEmpty());
        if (!errorText.isEmpty())
            QCOMPARE(err.errorText, errorText);
        QCOMPARE(err.error, error);
        QCOMPARE(result, QJsonDocument::fromJson(QByteArray::fromStdString(reply)).object());
        if (replyBody.isEmpty())
            QVERIFY(result.value(QStringLiteral("institutions")).toArray().size() == 1);
        if (replyBody == "plain words")
            QVERIFY(result.isEmpty());
    } else {
        const QJsonObject record{{QStringLiteral("product"), QStringLiteral("A")}};
        const bool wait = !operation.endsWith(QLatin1String("no wait"));
        const std::string reply = m_protocol->createInstructorRegistrationRecord(record, QString(), wait, err, false);
        QCOMPARE(reply.empty(), !wait);
        QTRY_COMPARE(requestCount(), 1);
        QCOMPARE(err.appErrorCode, errorCode);
        QCOMPARE(err.appErrorDescription, errorText);
        QCOMPARE(err.error, error);
        // The record goes out unchanged.
        QCOMPARE(parsed(requests().first().body), record);
    }
}

void TstProtocolVornClicker::requestlessOperationsSendNothing()
{
    QVERIFY(signIn());
    std::string a = "course", b = "mail", c = "pwd", d = "new";
    bool flag = true;
    RegisterInstrParameters registration;
    QCOMPARE(m_protocol->getRegisteredForVellumetId("12345678"), std::string());
    QCOMPARE(m_protocol->GetUnivMAC("12345"), std::string());
    QCOMPARE(m_protocol->registerInstructorMAC(&registration, b, c), std::string());
    QCOMPARE(m_protocol->deleteCourse(a, b, c, flag), std::string());
    QCOMPARE(m_protocol->renameCourse(a, d, b, c), std::string());
    QVERIFY(flag);
    QVERIFY(m_protocol->pingWS());
    QVERIFY(m_protocol->pingDB());
    // Bounded: checks that no request reaches the peer.
    QTest::qWait(100);
    QCOMPARE(requestCount(), 0);

    // Course creation is the one account operation that writes back.
    WebServerCourse course;
    course.name = QStringLiteral("Optics");
    course.courseId = QStringLiteral("PHY 201");
    course.baseDisplayMode = 4;
    course.meetingTimes = {0, 36000000, 0, 0, 45000000, 0, 0};
    ErrResp err;
    m_protocol->createCourse(course, err);
    QVERIFY(!err.error);
    QVERIFY(!course.id.isNull());
    const QList<CloudPeer::Request> sent = requests();
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = parsed(sent.first().body);
    QVERIFY(!body.contains(QStringLiteral("id")));
    QCOMPARE(body.value(QStringLiteral("settings")).toObject().value(QStringLiteral("baseDisplayMode")).toInt(), 1);
    QCOMPARE(body.value(QStringLiteral("meetingTimes")).toArray(), (QJsonArray{36000000.0, 45000000.0}));
    QCOMPARE(body.value(QStringLiteral("courseId")).toString(), course.courseId);

    // A course that has its id keeps it and sends it.
    const QUuid kept = course.id;
    onPeer([&] { m_peer->reset(); });
    m_protocol->createCourse(course, err);
    QCOMPARE(course.id, kept);
    QCOMPARE(parsed(requests().first().body).value(QStringLiteral("id")).toString(), text(kept));
}

QTEST_MAIN(TstProtocolVornClicker)
#include "tst_protocolvornclicker.moc"
