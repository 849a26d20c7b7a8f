// The cloud vote source on the real facade and protocol object, driven
// through the Controller against the cloud test peer, which runs on a thread
// of its own so a caller blocked on the protocol's lock does not stop it.
#include "cloudpeer.h"
#include "core/servicewaitbound.h"
#include "driver/debugcapture.h"
#include "driver/isleeper.h"
#include "messageboxanswerer.h"
#include "model/modeltesthelpers.h"
#include "services/cloud/cloudservicesetup.h"
#include "services/cloud/throwingprotocol.h"
#include "testsupport.h"

#include "control/controller.h"
#include "control/registration/clsregistrationdownload.h"
#include "core/applicationrunning.h"
#include "core/base64.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/webvoting/votesourcemessagebox.h"
#include "model/basemanagementeventsqt.h"
#include "model/votesessionstack.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/protocolvornclicker.h"
#include "services/cloud/serverpath.h"
#include "services/cloud/tallomirvornbase.h"
#include "services/cloud/vornclickerapi.h"
#include "services/webvoting/webcalldeadline.h"
#include "settings/credentialstore.h"
#include "settings/tallomirsettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

using tallomir::test::TempWorkFolder;

namespace {

const QString kCourse = QStringLiteral("Bio");
const QString kEmail = QStringLiteral("ann@example.edu");
const QString kPassword = QStringLiteral("s3cret");
const QUuid kUserId = QUuid(QStringLiteral("{6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b}"));
const QUuid kSecKey = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
const QString kCourseId = QStringLiteral("c0c0c0c0-1111-4222-8333-444444444444");
// The bounds longer than 2 s (the class session's end waiting for the final
// fetches, a session's start) last this long here.
constexpr int kLongBoundMs = 1500;

// The watcher's first pause lasts until the chain is wired, as the two
// seconds do in the program; every other pause is none.
class GateSleep : public ISleeper
{
public:
    QSemaphore gate;
    void sleepShort() override {}
    void sleepMedium() override {}
    void sleepLong() override {}
    void sleepOneSecond() override {}
    void sleepTwoSeconds() override { gate.acquire(); }
    void sleep(int, char) override {}
};

QJsonObject answer(const QString &user, const QString &raw, int type = 0)
{
    QJsonObject o{{QStringLiteral("rawAnswer"), raw}};
    if (!user.isNull())
        o.insert(QStringLiteral("userId"), user);
    if (type > 0)
        o.insert(QStringLiteral("questionType"), type);
    return o;
}

QStringList votesOf(IVoteSession *poll)
{
    QStringList out;
    for (IVoteElement *v : poll->getVotes())
        out << QString::fromStdString(v->getClickerID()) + "=" + QString::fromStdString(v->getVoteAnswer());
    return out;
}

// The program's cloud chain on course "Bio": settings with the course's
// CourseId, the manager with a stored account, the protocol object, the
// facade and the cloud source filed with the Controller.
struct Chain
{
    Chain(int cycleMs, TempWorkFolder &folder);
    // Ends the fetch loop and the watcher before anything they use goes.
    ~Chain()
    {
        source.stopFetching();
        stopApplicationRunning();
    }
    TempWorkFolder &work;
    TallomirVariables variables{nullptr};
    TallomirSettings settings{&variables};
    TallomirVornManager manager{&settings};
    BaseManagementEventsQt bridge;
    ProtocolVornClicker protocol;
    GateSleep sleeper;
    VornClickerAPI api{&bridge, &manager, &protocol, &sleeper};
    modeltest::TestCourseSettings courseSettings;
    modeltest::RecordingVoteEvents voteEvents;
    VoteSessionStack stack{&voteEvents, &courseSettings, nullptr};
    VoteSourceMessageBox boxes{nullptr};
    TallomirVornBase source;
    SessionsParameters *parameters = new SessionsParameters; // the Controller's
    Controller controller{&settings, &stack, parameters, nullptr, &manager, nullptr, nullptr};
};

} // namespace

class TstTallomirVornBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void watcherConnectsTheCloudBase();
    void classSessionWithOnePoll();
    void stopDuringLongCycleAndDestroyDuringPoll();
    void stalledFetchGivesWay_data();
    void stalledFetchGivesWay();
    void stateTable();
    void sessionCreateNotASession_data();
    void sessionCreateNotASession();
    void soundFrequencies_data();
    void soundFrequencies();
    void courseObjects_data();
    void courseObjects();
    void managerCourseOperations();
    void refusedDeletionIsNoDeletion();
    void webFormatReaders_data();
    void webFormatReaders();
    void registrationsFromTheCourseRoster();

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
    int requestsTo(const QByteArray &path)
    {
        int n = 0;
        for (const CloudPeer::Request &r : requests())
            n += r.target.startsWith(path) ? 1 : 0;
        return n;
    }
    int answerFetches()
    {
        int n = 0;
        for (const CloudPeer::Request &r : requests())
            n += r.target.startsWith("/quesla/v1/question/answer") ? 1 : 0;
        return n;
    }
    std::unique_ptr<Chain> makeChain(int cycleMs = 100);
    // The stored account: the e-mail in the file, the password in the store.
    void storeAccount();

    std::unique_ptr<TempWorkFolder> m_work;
    tallomir::MemoryCredentialStore m_store;
    tallomir::ICredentialStore *m_previousStore = nullptr;
    QThread m_peerThread;
    QObject *m_peerHost = nullptr;
    CloudPeer *m_peer = nullptr;
    std::unique_ptr<ServerPath> m_paths;
};

std::unique_ptr<Chain> TstTallomirVornBase::makeChain(int cycleMs)
{
    return std::unique_ptr<Chain>(new Chain(cycleMs, *m_work));
}

Chain::Chain(int cycleMs, TempWorkFolder &folder)
    : work(folder), source(&bridge, &api, &manager, &variables, &boxes, nullptr, cycleMs)
{
    settings.setCurrentCoursePath(work.makeCourse(kCourse));
    settings.setCourseId(kCourseId);
    controller.addBaseInterface(&source);
    sleeper.gate.release(1000);
}

void TstTallomirVornBase::initTestCase()
{
    m_work = std::make_unique<TempWorkFolder>();
    QDir().mkpath(QStringLiteral("Resources"));
    m_previousStore = tallomir::setCredentialStore(&m_store);
    tallomir::resetCredentialStateForTests();
    m_peerHost = new QObject;
    m_peerHost->moveToThread(&m_peerThread);
    m_peerThread.start();
    bool started = false;
    onPeer([&] {
        m_peer = new CloudPeer;
        started = startCloudService(*m_peer, *m_work);
        m_peer->addAccount(kEmail, kPassword, kUserId, kSecKey);
    });
    QVERIFY(started);
    // The server table, as start-up makes it, names the peer.
    m_paths = std::make_unique<ServerPath>(nullptr, nullptr);
}

void TstTallomirVornBase::cleanupTestCase()
{
    onPeer([&] {
        delete m_peer;
        delete m_peerHost;
    });
    m_peerThread.quit();
    m_peerThread.wait();
    tallomir::setCredentialStore(m_previousStore);
}

void TstTallomirVornBase::init()
{
    AsynchHttpRequest::setTimeoutScale(0.2);
    applicationRunning = true;
    onPeer([&] {
        m_peer->addCourse(kCourseId, QJsonObject{{QStringLiteral("id"), kCourseId},
                                                 {QStringLiteral("name"), kCourse},
                                                 {QStringLiteral("courseId"), QStringLiteral("BIO-101")},
                                                 {QStringLiteral("userId"), kUserId.toString(QUuid::WithoutBraces)}});
    });
    storeAccount();
}

void TstTallomirVornBase::cleanup()
{
    applicationRunning = true;
    onPeer([&] { m_peer->reset(); });
}

void TstTallomirVornBase::storeAccount()
{
    // A legacy file: the password in base64, moved to the store at the next
    // sign-in.
    const QByteArray file = "<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n <email>" + kEmail.toUtf8() +
                            "</email>\r\n <pwd>" + kPassword.toUtf8().toBase64() +
                            "</pwd>\r\n <userid>u-1</userid>\r\n</Config>\r\n";
    QVERIFY(tallomir::test::writeAll(QStringLiteral("Resources/vorn_config.xml"), file));
}

// A session create answered by anything but the service's session is a
// failed create: the Controller's class session gets the error flag (the
// class start's road of a refused create) and the source holds no ID, so no
// question goes out under it.
void TstTallomirVornBase::sessionCreateNotASession_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("desc");
    const QString none;
    QTest::newRow("the service's session")
        << 200 << QByteArray("{\"id\":\"8d0c7f3e-2b1a-4c5d-9e8f-7a6b5c4d3e2f\"}") << false << -1 << none;
    QTest::newRow("200 with a proxy's page")
        << 200 << QByteArray("<!DOCTYPE html><html><body><h1>Maintenance</h1></body></html>") << true << -1 << none;
    QTest::newRow("200 with an empty body") << 200 << QByteArray() << true << -1 << none;
    QTest::newRow("200 with a cut body") << 200 << QByteArray("{\"id\":\"8d0c7f3e-2b1a-4c5d-9e8f") << true << -1
                                         << none;
    QTest::newRow("200 with an object without id") << 200 << QByteArray("{\"courseId\":\"x\"}") << true << -1 << none;
    QTest::newRow("200 with the service's error") << 200 << CloudPeer::errorBody(409, QStringLiteral("session exists"))
                                                  << true << 409 << QStringLiteral("session exists");
    QTest::newRow("500 refused") << 500 << CloudPeer::errorBody(500, QStringLiteral("no sessions today")) << true << 500
                                 << QStringLiteral("no sessions today");
}

void TstTallomirVornBase::sessionCreateNotASession()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, failed);
    QFETCH(int, code);
    QFETCH(QString, desc);
    auto chain = makeChain(100);
    QVERIFY(chain->manager.isVornCourseEnabled());
    onPeer([&] {
        m_peer->reset();
        CloudPeer::Reply reply;
        reply.pathContains = "/quesla/v2/session/course/create/";
        reply.status = status;
        reply.body = body;
        m_peer->addReply(reply);
    });
    ErrResp err;
    chain->controller.openSession(err);
    QCOMPARE(err.error, failed);
    QCOMPARE(err.appErrorCode, code);
    QCOMPARE(err.appErrorDescription, desc);
    QCOMPARE(chain->source.currentSessionId().isEmpty(), failed);
    VoteSessionStack &stack = chain->stack;
    stack.newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
    IVoteSession *poll = stack.getCurrentSession();
    poll->setBaseQuestionNumber(1, chain->source.getBaseIdx());
    const bool started = chain->source.startVotes(poll, chain->source.getBaseIdx(), nullptr);
    QCOMPARE(started, !failed);
    if (started) {
        poll->setStatus(Stopping);
        chain->source.stopVotes(poll, chain->source.getBaseIdx(), nullptr);
        QTRY_VERIFY(chain->source.isVoteCollectionFinished());
        const tallomir::ServiceWaitBound bound(std::chrono::seconds(10));
        QVERIFY(stack.waitUnusage());
    }
    int questions = 0;
    for (const CloudPeer::Request &r : requests())
        questions += r.target.startsWith("/quesla/v7/question/") && r.method == "PUT" ? 1 : 0;
    QCOMPARE(questions > 0, !failed);
}

// Without heartbeat, the watcher's first check reports the cloud base
// present, and with cloud polling on the Controller counts it connected.
void TstTallomirVornBase::watcherConnectsTheCloudBase()
{
    auto chain = makeChain(100);
    QSignalSpy connected(&chain->controller, &Controller::oneBaseConnected);
    QSignalSpy cloud(&chain->controller, &Controller::vornBaseConnectedSignal);
    chain->controller.setCloudPollingEnabled(true);
    QTRY_COMPARE(cloud.count(), 1);
    QCOMPARE(connected.count(), 1);
    // No second report may follow: the watcher's next check (100 ms) would have come.
    QTest::qWait(100);
    QCOMPARE(cloud.count(), 1);
}

// The whole road of one cloud poll, as the Controller drives it.
void TstTallomirVornBase::classSessionWithOnePoll()
{
    auto chain = makeChain(100);
    QVERIFY(chain->manager.isVornCourseEnabled());
    QVERIFY(chain->manager.isVornEnabled());
    onPeer([&] { m_peer->reset(); });

    ErrResp err;
    chain->controller.openSession(err);
    QVERIFY(!err.error);
    const QString sessionReply = chain->source.currentSessionId();
    const QUuid sessionId(QJsonDocument::fromJson(sessionReply.toUtf8()).object().value("id").toString());
    QVERIFY(!sessionId.isNull());

    chain->parameters->voteMode = IVoteConstants::MultipleChoice;
    QVERIFY(chain->controller.isVoteCollectionFinished());
    chain->controller.startVoteSession(nullptr);
    IVoteSession *poll = chain->stack.getCurrentSession();
    QVERIFY(poll);
    const QUuid question = poll->getUuid();
    QVERIFY(!question.isNull());
    QCOMPARE(chain->parameters->pollUuid, question);
    QVERIFY(!chain->controller.isVoteCollectionFinished());

    // Lower-case letters count as upper case for multiple choice; an answer
    // without a user id, or without an answer, adds nothing.
    onPeer([&] {
        m_peer->setAnswers(question, QJsonArray{answer("s-1", "b"), answer("S-2", "C", 1), answer(QString(), "A"),
                                                answer("s-3", ""), answer("s-4", "D", 1)});
    });
    QTRY_COMPARE(votesOf(poll).size(), 3);
    QCOMPARE(votesOf(poll), (QStringList{"S-1=B", "S-2=C", "S-4=D"}));
    // Unchanged answers come back on every fetch and add nothing; a change
    // adds one vote.
    const int before = answerFetches();
    onPeer([&] {
        m_peer->setAnswers(question, QJsonArray{answer("s-1", "B"), answer("S-2", "E"), answer("s-4", "D")});
    });
    QTRY_VERIFY(answerFetches() >= before + 2);
    QTRY_COMPARE(votesOf(poll).size(), 4);
    QCOMPARE(votesOf(poll).last(), QStringLiteral("S-2=E"));

    // The stop: the loop fetches exactly once more, then the collection is
    // finished and the session stack no longer in use.
    drivertest::DebugCapture log;
    chain->controller.stopVoteSession();
    QTRY_VERIFY(chain->controller.isVoteCollectionFinished());
    const QStringList lines = log.lines();
    const int seen = lines.indexOf(QStringLiteral("Number of remaining vellumet fetch votes attempts: 1"));
    QVERIFY(seen >= 0);
    QCOMPARE(lines.mid(seen).filter(QStringLiteral("Fetch server votes")).size(), 1);
    const int fetched = answerFetches();
    // No fetch may follow the last one: the 100 ms cycle would have made some by now.
    QTest::qWait(300);
    QCOMPARE(answerFetches(), fetched);
    {
        const tallomir::ServiceWaitBound bound(std::chrono::seconds(10));
        QVERIFY(chain->stack.waitUnusage());
    }

    chain->controller.closeSession();
    QVERIFY(chain->source.currentSessionId().isEmpty());

    // The order of the class session at the service.
    QStringList order;
    for (const CloudPeer::Request &r : requests()) {
        const QString target = QString::fromUtf8(r.target);
        QString step = r.method + " " + target.section('/', 1, 3);
        if (order.isEmpty() || order.last() != step)
            order << step;
    }
    QCOMPARE(order, (QStringList{"GET quesla/v2/session", "PUT quesla/v7/question", "GET quesla/v1/question",
                                 "PUT quesla/v7/question", "GET quesla/v1/question", "PUT quesla/v1/session"}));
    for (const CloudPeer::Request &r : requests())
        if (r.target.startsWith("/quesla/v2/session/course/create/"))
            QVERIFY(r.target.contains("courseId=" + kCourseId.toUtf8()));
}

void TstTallomirVornBase::stopDuringLongCycleAndDestroyDuringPoll()
{
    auto chain = makeChain(60000);
    QVERIFY(chain->manager.isVornCourseEnabled());
    ErrResp err;
    chain->controller.openSession(err);
    chain->parameters->voteMode = IVoteConstants::Numeric;
    chain->controller.startVoteSession(nullptr);
    IVoteSession *poll = chain->stack.getCurrentSession();
    QTRY_COMPARE(answerFetches(), 1);
    // "1.0" and "1" differ for numeric answers, and keep their case; only
    // the last fetch can see them.
    onPeer([&] {
        m_peer->setAnswers(poll->getUuid(),
                           QJsonArray{answer("s-1", "1.0", 2), answer("s-2", "1", 2), answer("s-3", "1e", 2)});
    });
    QCOMPARE(votesOf(poll).size(), 0);
    // The stop ends the 60-second sleep: the last fetch comes now.
    chain->controller.stopVoteSession();
    QTRY_VERIFY(chain->controller.isVoteCollectionFinished());
    QCOMPARE(answerFetches(), 2);
    QCOMPARE(votesOf(poll), (QStringList{"S-1=1.0", "S-2=1", "S-3=1e"}));

    // Destroyed during a poll: the loop ends and is joined, without a
    // final fetch.
    QTRY_VERIFY(poll->isFinished());
    chain->controller.startVoteSession(nullptr);
    QTRY_COMPARE(answerFetches(), 3);
    QVERIFY(!chain->controller.isVoteCollectionFinished());
    chain.reset();
    // No fetch may come from a destroyed chain: one would have arrived by now.
    QTest::qWait(100);
    QCOMPARE(answerFetches(), 3);
}

enum class AfterStall { Stop, NextPoll, ClassSessionEnd };
Q_DECLARE_METATYPE(AfterStall)

void TstTallomirVornBase::stalledFetchGivesWay_data()
{
    QTest::addColumn<AfterStall>("action");
    QTest::addColumn<int>("boundMs");
    // The stop's end-question waits for the call lock the fetch holds; the
    // next poll and the class session's end wait for the stop's last fetch.
    QTest::newRow("a poll's stop") << AfterStall::Stop << 2000;
    QTest::newRow("the next poll right after a stop") << AfterStall::NextPoll << 2000;
    QTest::newRow("the class session's end after a stop")
        << AfterStall::ClassSessionEnd << int(kLongBoundMs + Controller::kFinalFetchCutGrace.count());
}

// A fetch of votes that the service never answers (it would time out only
// after 10 s) gives way to the instructor's action within the action's
// bound; the application's thread keeps running its timers meanwhile and the
// votes fetched before stay in the poll.
void TstTallomirVornBase::stalledFetchGivesWay()
{
    QFETCH(AfterStall, action);
    QFETCH(int, boundMs);
    AsynchHttpRequest::setTimeoutScale(1.0);
    tallomir::setLongWebActionBoundsForTests(std::chrono::milliseconds(kLongBoundMs));
    const std::shared_ptr<void> restore(nullptr, [](void *) { tallomir::setLongWebActionBoundsForTests({}); });
    auto chain = makeChain(100);
    QVERIFY(chain->manager.isVornCourseEnabled());
    ErrResp err;
    chain->controller.openSession(err);
    QVERIFY(!err.error);
    chain->parameters->voteMode = IVoteConstants::MultipleChoice;
    chain->controller.startVoteSession(nullptr);
    IVoteSession *poll = chain->stack.getCurrentSession();
    onPeer([&] { m_peer->setAnswers(poll->getUuid(), QJsonArray{answer("s-1", "A")}); });
    QTRY_COMPARE(votesOf(poll), QStringList{"S-1=A"});
    int held = 0;
    const auto heldFetches = [&] {
        onPeer([&] { held = m_peer->heldCount(); });
        return held;
    };
    onPeer([&] {
        CloudPeer::Reply stall;
        stall.method = "GET";
        stall.pathContains = "/quesla/v1/question/answer";
        stall.hold = true;
        stall.keep = true;
        m_peer->addReply(stall);
    });
    QTRY_COMPARE(heldFetches(), 1);
    if (action != AfterStall::Stop) {
        chain->controller.stopVoteSession();
        QTRY_COMPARE(heldFetches(), 2); // the stop's last fetch stalls too
    }

    const auto cutsLogged = [] {
        return tallomir::test::errorLogEntries().filter(QStringLiteral("the fetch of votes in flight is cut")).size();
    };
    const int cutsBefore = cutsLogged();
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    ticks.setInterval(20);
    connect(&ticks, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    QElapsedTimer took;
    took.start();
    sinceTick.start();
    ticks.start();
    switch (action) {
    case AfterStall::Stop:
        chain->controller.stopVoteSession();
        break;
    case AfterStall::NextPoll:
        chain->controller.startVoteSession(nullptr);
        break;
    case AfterStall::ClassSessionEnd:
        chain->controller.awaitFinalFetches();
        break;
    }
    const qint64 elapsed = took.elapsed();
    longestGap = std::max(longestGap, sinceTick.elapsed());
    ticks.stop();
    QVERIFY2(elapsed <= boundMs + 1500, qPrintable(QString::number(elapsed)));
    QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
    QCOMPARE(votesOf(poll), QStringList{"S-1=A"});
    QCOMPARE(cutsLogged(), cutsBefore + 1);
    switch (action) {
    case AfterStall::Stop:
        // The end of the question still went out.
        QTRY_COMPARE(requestsTo("/quesla/v7/question/end/"), 1);
        break;
    case AfterStall::NextPoll:
        QVERIFY(chain->stack.getCurrentSession() != poll);
        QCOMPARE(chain->stack.getCurrentSession()->getStatus(), Running);
        QVERIFY(!chain->controller.isVoteCollectionFinished());
        break;
    case AfterStall::ClassSessionEnd:
        QCOMPARE(chain->stack.getUsageCount(), 0);
        // The loop says so just after it lets go of the stack.
        QTRY_VERIFY(chain->controller.isVoteCollectionFinished());
        break;
    }
}

// The interface's session states: nothing goes out where nothing may.
void TstTallomirVornBase::stateTable()
{
    auto chain = makeChain(100);
    TallomirVornBase &source = chain->source;
    ErrResp err;
    auto sent = [&] { return requests().size(); };

    VoteSessionStack &stack = chain->stack;
    stack.newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
    IVoteSession *poll = stack.getCurrentSession();
    QVERIFY(!source.startVotes(poll, source.getBaseIdx(), nullptr));
    QVERIFY(!source.stopVotes(poll, source.getBaseIdx(), nullptr));
    source.closeSession(err);
    QCOMPARE(sent(), 0);
    QCOMPARE(source.currentQuestionNumber(), -1);

    // Not enabled yet (no course check): nothing sent, no session.
    QVERIFY(source.openSession(kCourse, kCourseId, QUuid::createUuid(), err).empty());
    QCOMPARE(sent(), 0);

    QVERIFY(chain->manager.isVornCourseEnabled());
    onPeer([&] { m_peer->reset(); });
    // A course id that is no UUID: nothing sent, and the held ID goes.
    QVERIFY(!source.openSession(kCourse, kCourseId, QUuid::createUuid(), err).empty());
    QCOMPARE(sent(), 1);
    QVERIFY(source.openSession(kCourse, QStringLiteral("BIO-101"), QUuid::createUuid(), err).empty());
    QCOMPARE(sent(), 1);
    QVERIFY(!source.startVotes(poll, source.getBaseIdx(), nullptr));

    // A refused session create leaves no ID either.
    onPeer([&] {
        CloudPeer::Reply reply;
        reply.pathContains = "/quesla/v2/session/course/create/";
        reply.status = 500;
        reply.body = CloudPeer::errorBody(500, QStringLiteral("no sessions today"));
        m_peer->addReply(reply);
    });
    QVERIFY(source.openSession(kCourse, kCourseId, QUuid::createUuid(), err).empty());
    QCOMPARE(sent(), 2);

    // A second stop of the same poll sends nothing.
    QVERIFY(!source.openSession(kCourse, kCourseId, QUuid::createUuid(), err).empty());
    poll->setBaseQuestionNumber(1, source.getBaseIdx());
    QVERIFY(source.startVotes(poll, source.getBaseIdx(), nullptr));
    poll->setStatus(Stopping);
    QVERIFY(source.stopVotes(poll, source.getBaseIdx(), nullptr));
    QTRY_VERIFY(source.isVoteCollectionFinished());
    const int stopped = sent();
    QVERIFY(!source.stopVotes(poll, source.getBaseIdx(), nullptr));
    QCOMPARE(sent(), stopped);
    QCOMPARE(source.getBaseFirmwareVersion(), 0u);
    QCOMPARE(source.getBaseType(), int(TallomirInterface::Cloud));
}

void TstTallomirVornBase::soundFrequencies_data()
{
    QTest::addColumn<bool>("arm");
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<int>("reports");
    QTest::addColumn<int>("notBeforeMs");
    QTest::newRow("not armed") << false << QList<int>{0} << 0 << 0;
    QTest::newRow("duration 0: next turn") << true << QList<int>{0} << 1 << 0;
    QTest::newRow("duration 1: two seconds") << true << QList<int>{1} << 1 << 1500;
    QTest::newRow("two calls report twice") << true << QList<int>{0, 0} << 2 << 0;
}

void TstTallomirVornBase::soundFrequencies()
{
    QFETCH(bool, arm);
    QFETCH(QList<int>, durations);
    QFETCH(int, reports);
    QFETCH(int, notBeforeMs);
    auto chain = makeChain(100);
    QSignalSpy free(&chain->bridge, &BaseManagementEventsQt::frequenciesAreFreeSignal);
    for (int d : durations)
        chain->source.soundFrequencies(unsigned(d), 1, 2, arm, true);
    QCOMPARE(free.count(), 0);
    if (notBeforeMs > 0) {
        // The report must not come early: real time passes up to its earliest moment.
        QTest::qWait(notBeforeMs);
        QCOMPARE(free.count(), 0);
    }
    if (reports > 0)
        QTRY_COMPARE(free.count(), reports);
    // No further report may follow: it would have come by now.
    QTest::qWait(50);
    QCOMPARE(free.count(), reports);
}

void TstTallomirVornBase::courseObjects_data()
{
    QTest::addColumn<QByteArray>("course");
    QTest::addColumn<QString>("expected");
    const QByteArray id = "\"id\":\"{" + kCourseId.toUtf8() + "}\"";
    QTest::newRow("defaults") << QByteArray("{" + id + "}") << "1 true true SHOW_ON_QUESTION_END A A | 0 0 | 0000000";
    QTest::newRow("settings partly given")
        << QByteArray("{" + id +
                      ",\"settings\":{\"doScreenCapture\":false,\"baseDisplayMode\":2.5,\"sendScreenCapture\":0},"
                      "\"startDate\":2.9,\"endDate\":-2.9,\"meetingTimes\":[1,\"x\",3,4,5,6,7,8,9]}")
        << "1 false true SHOW_ON_QUESTION_END A A | 2 -2 | 1034567";
    QTest::newRow("all given") << QByteArray(
                                      "{" + id +
                                      ",\"settings\":{\"baseDisplayMode\":3,\"screenshotVisibility\":\"NEVER\","
                                      "\"baseFrequencyCode1\":\"B\",\"baseFrequencyCode2\":\"C\"},\"startDate\":\"7\","
                                      "\"meetingTimes\":[5,6]}")
                               << "3 true true NEVER B C | 0 0 | 5600000";
}

// One course object through both course operations.
void TstTallomirVornBase::courseObjects()
{
    QFETCH(QByteArray, course);
    QFETCH(QString, expected);
    auto chain = makeChain(100);
    QVERIFY(chain->manager.isVornCourseEnabled());
    QJsonObject object = QJsonDocument::fromJson(course).object();
    object.insert(QStringLiteral("name"), kCourse);
    object.insert(QStringLiteral("courseId"), QStringLiteral("BIO-101"));
    object.insert(QStringLiteral("discipline"), QStringLiteral("Biology"));
    object.insert(QStringLiteral("userId"), kUserId.toString(QUuid::WithoutBraces));
    onPeer([&] { m_peer->addCourse(kCourseId, object); });
    auto describe = [](const WebServerCourse &c) {
        QString meetings;
        for (qint64 m : c.meetingTimes)
            meetings += QString::number(m);
        return QStringLiteral("%1 %2 %3 %4 %5 %6 | %7 %8 | %9")
            .arg(c.baseDisplayMode)
            .arg(c.doScreenCapture ? "true" : "false", c.sendScreenCapture ? "true" : "false", c.screenshotVisibility,
                 c.baseFrequencyCode1, c.baseFrequencyCode2)
            .arg(c.startDate)
            .arg(c.endDate)
            .arg(meetings);
    };

    QStringList details{QStringLiteral("kept")};
    ErrResp err;
    const CourseList one = chain->source.askOneCourseInfo(kCourseId, details, true, err);
    QCOMPARE(one.size(), 1);
    QCOMPARE(describe(one.first()), expected);
    QCOMPARE(one.first().id, QUuid(kCourseId));
    QCOMPARE(one.first().idText, QStringLiteral("{") + kCourseId + "}");
    QCOMPARE(one.first().courseName, kCourse);
    QCOMPARE(one.first().name, kCourse);
    QCOMPARE(one.first().courseId, QStringLiteral("BIO-101"));
    QCOMPARE(one.first().discipline, QStringLiteral("Biology"));
    const CourseList all = chain->source.askCourseList(kCourse, details, true);
    QCOMPARE(all.size(), 1);
    QCOMPARE(describe(all.first()), expected);
    QVERIFY(all.first().discipline.isEmpty());
    QCOMPARE(details, QStringList{QStringLiteral("kept")});

    // An error reply is no course.
    QVERIFY(chain->source.askOneCourseInfo(QUuid::createUuid().toString(), details, false, err).isEmpty());
}

// The manager's operations that no window calls yet, end to end.
void TstTallomirVornBase::managerCourseOperations()
{
    auto chain = makeChain(100);
    QVERIFY(chain->manager.isVornCourseEnabled());
    CourseList list;
    chain->manager.loadDataForAllCourses(&list);
    QCOMPARE(list.size(), 1);
    QVERIFY(chain->manager.isVornEnabled());
    // Deletion and registration go to the web-voting sources, none here: the
    // refused deletion keeps the answer, the refused registration replaces it.
    QVERIFY(!chain->manager.deleteWebCourse(kCourse));
    QVERIFY(chain->manager.isVornEnabled());
    QVERIFY(!chain->manager.registerInstructor(QStringLiteral("ann@example.edu"), QStringLiteral("pw"),
                                               QStringLiteral("Ann"), QString(), QStringLiteral("Lee"),
                                               QStringLiteral("12345"), QStringLiteral("State U")));
    QVERIFY(!chain->manager.isVornEnabled());
    QVERIFY(chain->manager.isVornCourseEnabled());
    // The web-voting lookup: no web source here, so the course is off.
    chain->manager.loadDataForOneCourse();
    QVERIFY(!chain->manager.isVornEnabled());
    chain->manager.requestDeleteVornCourse();
    int courses = -1;
    onPeer([&] { courses = m_peer->courseCount(); });
    QCOMPARE(courses, 0);
    // Without the account file nothing is asked.
    QVERIFY(QFile::remove(QStringLiteral("Resources/vorn_config.xml")));
    onPeer([&] { m_peer->reset(); });
    chain->manager.loadDataForAllCourses(&list);
    chain->manager.requestDeleteVornCourse();
    QCOMPARE(requests().size(), 0);
}

// A deletion the service refuses is reported as refused.
void TstTallomirVornBase::refusedDeletionIsNoDeletion()
{
    auto chain = makeChain(100);
    QVERIFY(chain->manager.isVornCourseEnabled());
    onPeer([&] {
        CloudPeer::Reply reply;
        reply.method = "DELETE";
        reply.status = 200;
        reply.body = CloudPeer::errorBody(403, QStringLiteral("course has sessions"));
        m_peer->addReply(reply);
    });
    QStringList list;
    ErrResp err;
    QVERIFY(!chain->controller.askRequestDeleteVornCourse(list, err, true));
    QVERIFY(err.error);
    QCOMPARE(err.appErrorCode, 403);
    QCOMPARE(err.appErrorDescription, QStringLiteral("course has sessions"));
    ErrResp ok;
    QVERIFY(chain->controller.askRequestDeleteVornCourse(list, ok, true));
    QVERIFY(!ok.error);
}

using SourceCall = std::function<QString(TallomirVornBase &)>;
Q_DECLARE_METATYPE(SourceCall)

void TstTallomirVornBase::webFormatReaders_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("protocolFails");
    QTest::addColumn<SourceCall>("call");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("boxes");

    auto match = [](const QString &student, const QString &last, const QString &first) {
        return SourceCall([=](TallomirVornBase &s) {
            return QString(s.getRegisteredForVellumetId(QStringLiteral("R1"), student, last, first, QString(), nullptr)
                               ? "true"
                               : "false");
        });
    };
    const SourceCall fetch = [](TallomirVornBase &s) {
        QString student = "s0", last = "l0", first = "f0", middle = "m0";
        const bool found = s.getRegisteredForVellumetId(QStringLiteral("R1"), student, last, first, middle, nullptr);
        return QStringLiteral("%1 %2 %3 %4 %5").arg(found ? "true" : "false", student, last, first, middle);
    };
    const QByteArray rows = "<R><S StudentId=\"7\" FirstName=\"Ann\" LastName=\"Lee\" MiddleName=\"Q\"/>"
                            "<S StudentId=\"8\" FirstName=\"Bo\" LastName=\"Moss\" MiddleName=\"\"/></R>";
    QTest::newRow("lookup: student id") << rows << false << match("8", "x", "y") << "true" << 0;
    QTest::newRow("lookup: last name only") << rows << false << match("9", "Lee", "Zed") << "false" << 0;
    QTest::newRow("lookup: names in other case") << rows << false << match("9", "lee", "ann") << "false" << 0;
    QTest::newRow("lookup: names of the second row") << rows << false << match("9", "Moss", "Bo") << "true" << 0;
    QTest::newRow("fetch: the last row wins") << rows << false << fetch << "true 8 Moss Bo " << 0;
    QTest::newRow("fetch: no row") << QByteArray("<R/>") << false << fetch << "false s0 l0 f0 m0" << 0;
    const SourceCall univ = [](TallomirVornBase &s) {
        return QStringLiteral("[%1]").arg(s.askUnivList(QStringLiteral("02139"), nullptr).join('|'));
    };
    QTest::newRow("institutions") << QByteArray("<L><U UnivName=\"North\"/><U UnivName=\"South\"/></L>") << false
                                  << univ << "[North|South]" << 0;
    QTest::newRow("institutions: empty reply, the ZIP box") << QByteArray() << false << univ << "[]" << 1;
    QTest::newRow("institutions: network error, no box") << QByteArray("Network error") << false << univ << "[]" << 0;
    const SourceCall registration = [](TallomirVornBase &s) {
        return QString(s.RegisterInstructor(QStringLiteral("Bio")) ? "true" : "false");
    };
    QTest::newRow("registration: nested success")
        << QByteArray("<A><B><Success/></B></A>") << false << registration << "true" << 0;
    QTest::newRow("registration: network error")
        << QByteArray("Network error") << false << registration << "false" << 0;
    const SourceCall deletion = [](TallomirVornBase &s) {
        QStringList list;
        ErrResp err;
        return QString(s.askRequestDeleteVornCourse(QStringLiteral("c"), list, true, err) ? "true" : "false");
    };
    QTest::newRow("deletion: network error, one box") << QByteArray() << true << deletion << "false" << 1;
    QTest::newRow("deletion: a text that is no JSON") << QByteArray("done") << false << deletion << "true" << 0;
    QTest::newRow("deletion text: network error") << QByteArray() << true << SourceCall([](TallomirVornBase &s) {
        QStringList list;
        ErrResp err;
        return s.requestDeleteVornCourse(QStringLiteral("c"), list, true, err);
    }) << "Network error" << 1;
}

// The web-voting formats every vote source reads, fed through a protocol
// double (the cloud protocol answers them with nothing); each box answered.
void TstTallomirVornBase::webFormatReaders()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, protocolFails);
    QFETCH(SourceCall, call);
    QFETCH(QString, expected);
    QFETCH(int, boxes);
    TallomirVariables variables(nullptr);
    ThrowingProtocol protocol;
    protocol.scripted = true;
    protocol.script = reply.toStdString();
    protocol.fault = protocolFails ? Fault::Protocol : Fault::None;
    NoSleep sleeper;
    tallomir::test::MessageBoxAnswerer answerer;
    {
        VornClickerAPI api(nullptr, nullptr, &protocol, &sleeper);
        VoteSourceMessageBox boxes(nullptr);
        TallomirVornBase source(nullptr, &api, nullptr, &variables, &boxes);
        QCOMPARE(call(source), expected);
        stopApplicationRunning();
    }
    QCOMPARE(answerer.count(), boxes);
    if (boxes > 0 && protocolFails)
        QVERIFY(answerer.seen().first().text.endsWith(QStringLiteral(": Network or server error")));
}

// Cloud IDs answered from the course roster that the registration download
// fetches through the Controller, once per walk.
void TstTallomirVornBase::registrationsFromTheCourseRoster()
{
    auto chain = makeChain(100);
    chain->settings.setMobileTab(true);
    // Signed in: the roster then comes through the request object's signal.
    ErrResp signIn;
    chain->controller.login(kEmail, kPassword, signIn);
    QVERIFY(!signIn.error);
    const QString ann = QStringLiteral("aaaaaaaa-1111-4222-8333-444444444444");
    const QString dup = QStringLiteral("BBBBBBBB-1111-4222-8333-444444444444");
    const QString blocked = QStringLiteral("CCCCCCCC-1111-4222-8333-444444444444");
    const QString stranger = QStringLiteral("DDDDDDDD-1111-4222-8333-444444444444");
    const QJsonArray students{
        QJsonObject{{"id", ann.toUpper()},
                    {"firstName", " Ann "},
                    {"lastName", "Lee"},
                    {"studentId", " "},
                    {"email", "ann@x.edu"},
                    {"clickerIds", QJsonArray{"", " 0A ", "0B"}}},
        QJsonObject{{"id", dup}, {"firstName", "Old"}, {"lastName", "One"}, {"studentId", "s1"}},
        QJsonObject{{"id", dup}, {"firstName", "New"}, {"lastName", "One"}, {"studentId", "s2"}},
        QJsonObject{
            {"id", blocked}, {"firstName", "Bo"}, {"lastName", "Kim"}, {"studentId", "s3"}, {"blockedUser", true}}};
    auto script = [&](int status, const QByteArray &body) {
        onPeer([&] {
            CloudPeer::Reply reply;
            reply.method = "GET";
            reply.pathContains = "/quesla/v1/roster/course/";
            reply.status = status;
            reply.body = body;
            m_peer->addReply(reply);
        });
    };
    auto rosterFetches = [&] {
        int n = 0;
        for (const CloudPeer::Request &r : requests())
            n += r.target.startsWith("/quesla/v1/roster/course/") ? 1 : 0;
        return n;
    };
    script(200, QJsonDocument(QJsonObject{{"courseId", kCourseId}, {"students", students}}).toJson());

    ClsRegistrationDownload download(nullptr, &chain->controller, &chain->settings, &chain->variables, true);
    // The LMS side's instance did not ask: the reply is not its business.
    ClsRegistrationDownload other(nullptr, &chain->controller, &chain->settings, &chain->variables, false);
    QSignalSpy done(&download, &ClsRegistrationDownload::downloadRegistrationDone);
    QSignalSpy otherDone(&other, &ClsRegistrationDownload::downloadRegistrationDone);
    auto ask = [&](const QString &id) {
        done.clear();
        download.downloadRegistration(id);
        return done.wait(10000) ? done.first().first().toInt() : 99;
    };

    download.clearCourseRoster();
    QCOMPARE(ask("#" + ann), 0);
    QCOMPARE(download.getClickerIds(), QStringList{ann.toUpper()});
    QCOMPARE(download.getStudentIds(), QStringList{"ann@x.edu"}); // no student ID: the e-mail
    QCOMPARE(download.getFirstNames(), QStringList{"Ann"});
    QCOMPARE(download.getVornClickerIds(), QStringList{"#" + ann});
    QCOMPARE(ask(dup.toLower()), 0);
    QCOMPARE(download.getStudentIds(), QStringList{"s2"}); // the later entry counts
    QCOMPARE(ask(blocked), 0);
    QCOMPARE(download.getStudentIds(), QStringList{"s3"}); // shown unless the setting hides blocked students
    QCOMPARE(ask(stranger), 0);
    QVERIFY(download.getClickerIds().isEmpty());
    QCOMPARE(rosterFetches(), 1);
    QCOMPARE(otherDone.count(), 0);

    // A new walk fetches again; an error reply fails the waiting lookup, and
    // later cloud IDs are answered at once without a fetch.
    download.clearCourseRoster();
    script(500, CloudPeer::errorBody(500, QStringLiteral("down")));
    QCOMPARE(ask(ann), -1);
    QCOMPARE(ask(dup), 0);
    QVERIFY(download.getClickerIds().isEmpty());
    QCOMPARE(rosterFetches(), 2);

    // Cloud polling off in the course: nothing is fetched.
    ClsRegistrationDownload third(nullptr, &chain->controller, &chain->settings, &chain->variables, true);
    chain->settings.setMobileTab(false);
    QSignalSpy thirdDone(&third, &ClsRegistrationDownload::downloadRegistrationDone);
    third.downloadRegistration(ann);
    QVERIFY(thirdDone.wait(5000));
    QCOMPARE(rosterFetches(), 2);
    QCOMPARE(otherDone.count(), 0);
}

QTEST_MAIN(TstTallomirVornBase)
#include "tst_tallomirvornbase.moc"
