/*
 * Drives the calls of Session against a CloudPeer and checks the targets, bodies, timeouts and
 * error fields that result. run() maps an Operation to the matching Session method, so that data
 * rows can choose a call. The peer, paths and account are shared by the tests, while init() makes
 * a new Session and question for each test or row, because tests change their ids. Calls wait for
 * their reply, except the attachment upload; results are fetched over a separate vote channel that
 * has to be made and released on the thread that uses it.
 */
#include "cloudpeer.h"
#include "cloudservicesetup.h"
#include "driver/vornquestion.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/credentials.h"
#include "services/cloud/jsonkeys.h"
#include "services/cloud/serverpath.h"
#include "services/cloud/session.h"
#include "services/tls/tlstrust.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tlssettings.h"
#include "testsupport.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <ctime>
#include <functional>
#include <memory>

using tallomir::test::TempWorkFolder;

namespace {

// The ids all differ, so that a call which puts one in another's place fails the comparison of
// target or body.
const QUuid kUserId = QUuid(QStringLiteral("{6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b}"));
const QUuid kSecKey = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
const QUuid kCourseId = QUuid(QStringLiteral("{c0c0c0c0-1111-4222-8333-444444444444}"));
const QUuid kSessionId = QUuid(QStringLiteral("{5e55e55e-1111-4222-8333-444444444444}"));
const QUuid kQuestionId = QUuid(QStringLiteral("{9e9e9e9e-1111-4222-8333-444444444444}"));
// The session id stored in the question, unlike kSessionId, which the open Session holds. A body
// shows by this which of the two a call has used.
const QUuid kStoredSessionId = QUuid(QStringLiteral("{57025702-1111-4222-8333-444444444444}"));

// Targets and bodies carry ids without braces, whereas QUuid::toString() adds them by default.
QString text(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

QJsonObject parsed(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// Stored in the data tables as int and cast back by the tests.
enum Operation {
    Setup,
    EndSession,
    DeleteSession,
    CreateQuestion,
    EndQuestion,
    DeleteQuestion,
    Upload,
    Results,
    Update
};

} // namespace

class TstCloudSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void requests_data();
    void requests();
    void createQuestionBody_data();
    void createQuestionBody();
    void serviceErrorKeepsTheSession();
    void questionWithoutIdSendsNothing();
    void deletesGiveUpSooner_data();
    void deletesGiveUpSooner();
    void attachmentUploadDoesNotWait();
    void answersFetchedOnTheFetchThread();

private:
    // storedSessionId matters to Update alone; the other operations ignore it.
    QString run(Operation operation, ErrResp &err, QUuid storedSessionId = QUuid());

    std::unique_ptr<TempWorkFolder> m_work;
    std::unique_ptr<CloudPeer> m_peer;
    std::unique_ptr<ServerPath> m_paths;
    std::unique_ptr<Credentials> m_account;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<VornQuestion> m_question;
    // The TZ value found at the start. It is null if the variable was not set, which differs from
    // a variable set to an empty value.
    QByteArray m_tz;
};

// Sets up the peer, paths and account for the whole run. The peer gets the same user id and key as
// the Credentials, so that it can verify the signatures.
void TstCloudSession::initTestCase()
{
    boundTheTestsCloudCalls();
    m_work = std::make_unique<TempWorkFolder>();
    m_peer = std::make_unique<CloudPeer>();
    QVERIFY(startCloudService(*m_peer, *m_work));
    m_paths = std::make_unique<ServerPath>(nullptr, nullptr);
    m_peer->setSecretKey(kUserId, kSecKey);
    m_account = std::make_unique<Credentials>(nullptr, nullptr);
    m_account->setUserId(kUserId);
    m_account->setSecKey(kSecKey);
    m_tz = qgetenv("TZ");
}

// Gives a test its starting state. The timeout scale is set again because deletesGiveUpSooner()
// changes it, and the session and question are new because setup, for one, replaces the session
// id.
void TstCloudSession::init()
{
    AsynchHttpRequest::setTimeoutScale(0.1);
    m_peer->reset();
    m_session = std::make_unique<Session>(nullptr, nullptr);
    m_session->setSessionId(kSessionId);
    m_question = std::make_unique<VornQuestion>();
    m_question->setId(kQuestionId);
    m_question->setSessionId(kStoredSessionId);
}

// Qt Test calls this after a failed row too, so a changed time zone cannot leak into the next one.
// An unset TZ must be removed rather than set to an empty value.
void TstCloudSession::cleanup()
{
    if (m_tz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", m_tz);
    // The C library takes over the restored variable with this call.
    tzset();
}

// Makes one call on the current session and question and returns its reply text. The attachment
// lives only until run() returns, while Upload does not wait for its reply, so the upload must not
// depend on the Attachment object afterwards.
QString TstCloudSession::run(Operation operation, ErrResp &err, QUuid storedSessionId)
{
    Session &s = *m_session;
    Attachment attachment(nullptr);
    // Four escaped bytes and the eight characters of " picture" make 12.
    attachment.setContent(QByteArray("\xff\xd8\xff\xe0 picture", 12));
    switch (operation) {
    case Setup:
        return s.setupNewSession(QString(), QString(), m_account.get(), kCourseId, QUuid::createUuid(), err);
    case EndSession:
        return s.endSession(QString(), QString(), m_account.get(), QUuid(), err);
    case DeleteSession:
        return s.deleteSession(QString(), QString(), m_account.get(), QUuid(), kSessionId, err);
    case CreateQuestion:
        return s.createQuestion(QString(), QString(), m_account.get(), m_question.get(), nullptr, err);
    case EndQuestion:
        return s.endQuestion(QString(), QString(), m_account.get(), m_question.get(), nullptr, err);
    case DeleteQuestion:
        return s.deleteQuestion(QString(), QString(), m_account.get(), m_question.get(), nullptr, err);
    case Upload:
        return s.uploadAttachment(QString(), QString(), m_account.get(), m_question.get(), &attachment, nullptr, err);
    case Results:
        return s.getQuestionResults(QString(), QString(), m_account.get(), m_question.get(), nullptr, err);
    case Update:
        return s.updateQuestion(QString(), QString(), m_account.get(), storedSessionId, m_question.get(), nullptr, err);
    }
    // Reached only with a value outside the enumerators, since each case returns.
    return QString();
}

void TstCloudSession::requests_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<bool>("anonymous");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("target"); // a pattern: %U stands for any new id

    const QString q = text(kQuestionId);
    const QString s = text(kSessionId);
    // The targets are regular expressions, so the question mark is escaped. The ids can be
    // inserted as they are, as hex digits and hyphens have no special meaning there.
    const QString setup = QStringLiteral("/quesla/v2/session/course/create/%U\\?courseId=") + text(kCourseId) +
                          QStringLiteral("&utcOffset=");
    // POSIX TZ strings count hours west of Greenwich as positive, so TST-01:00 lies east and gives
    // the offset +01:00. The plus and the colon are percent-encoded, making %2B01%3A00.
    QTest::newRow("session, an hour east")
        << int(Setup) << QByteArray("TST-01:00") << false << QByteArray("GET") << setup + QStringLiteral("%2B01%3A00");
    // The other sign: TST+05:30 gives -05:30. The minus needs no encoding, so the target ends in
    // -05%3A30.
    QTest::newRow("session, five and a half hours west")
        << int(Setup) << QByteArray("TST+05:30") << false << QByteArray("GET") << setup + QStringLiteral("-05%3A30");
    QTest::newRow("end session") << int(EndSession) << QByteArray() << false << QByteArray("PUT")
                                 << QStringLiteral("/quesla/v1/session/end/") + s;
    QTest::newRow("delete session") << int(DeleteSession) << QByteArray() << false << QByteArray("DELETE")
                                    << QStringLiteral("/quesla/v1/session/delete/") + s;
    QTest::newRow("create question") << int(CreateQuestion) << QByteArray() << false << QByteArray("PUT")
                                     << QStringLiteral("/quesla/v7/question/") + q;
    // Ending an anonymous question adds the scrubDelay query; the named question in the next row
    // must go without it.
    QTest::newRow("end anonymous question")
        << int(EndQuestion) << QByteArray() << true << QByteArray("PUT")
        << QStringLiteral("/quesla/v7/question/end/") + q + QStringLiteral("\\?scrubDelay=10");
    QTest::newRow("end named question") << int(EndQuestion) << QByteArray() << false << QByteArray("PUT")
                                        << QStringLiteral("/quesla/v7/question/end/") + q;
    QTest::newRow("delete question") << int(DeleteQuestion) << QByteArray() << false << QByteArray("DELETE")
                                     << QStringLiteral("/quesla/v7/question/delete/") + q;
    QTest::newRow("update question") << int(Update) << QByteArray() << false << QByteArray("POST")
                                     << QStringLiteral("/quesla/v7/question/update/") + q;
}

void TstCloudSession::requests()
{
    QFETCH(int, operation);
    QFETCH(QByteArray, tz);
    QFETCH(bool, anonymous);
    QFETCH(QByteArray, method);
    QFETCH(QString, target);
    // Has to happen before the call, which works out the offset for the target. Rows without a
    // zone keep the one the test was started with.
    if (!tz.isEmpty()) {
        qputenv("TZ", tz);
        tzset();
    }
    m_question->setAnonymous(anonymous);
    ErrResp err;
    // The error state is checked for Setup alone; the other rows look at what was sent.
    run(Operation(operation), err);

    QCOMPARE(m_peer->requests().size(), 1);
    const CloudPeer::Request &sent = m_peer->requests().first();
    QCOMPARE(sent.method, method);
    // Anchored at both ends. Without the final $, the named question's pattern would also accept a
    // target that goes on with ?scrubDelay=10.
    const QString pattern = QLatin1Char('^') +
                            QString(target).replace(QStringLiteral("%U"), QStringLiteral("[0-9a-f-]{36}")) +
                            QLatin1Char('$');
    QVERIFY2(QRegularExpression(pattern).match(QString::fromLatin1(sent.target)).hasMatch(), sent.target.constData());
    QVERIFY(sent.signatureOk);
    // The path starts with a slash, so section 0 is empty, section 5 is "create" and section 6
    // holds the id with the query behind it; the second section() cuts at the question mark.
    if (operation == Setup) {
        // The service's id for the session is the one in the path.
        const QString id =
            QString::fromLatin1(sent.target).section(QLatin1Char('/'), 6, 6).section(QLatin1Char('?'), 0, 0);
        // init() had set kSessionId, so equality shows that the session took over the new id.
        QCOMPARE(m_session->getSessionId(), QUuid(id));
        QVERIFY(!err.error);
    }
    // The two end requests repeat in the body the id that is in their path.
    if (operation == EndSession || operation == EndQuestion)
        QCOMPARE(parsed(sent.body).value(QStringLiteral("id")).toString(),
                 text(operation == EndSession ? kSessionId : kQuestionId));
}

void TstCloudSession::createQuestionBody_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("anonymous");
    QTest::addColumn<QByteArray>("typeKeys"); // the members that depend on the type
    QTest::newRow("multiple choice") << 1 << false << QByteArray("{}");
    // A limit of 8 goes with type 2 and 16 with type 3. Type 1 sends neither key, although the
    // test sets answerSignificant to 4 in each row.
    QTest::newRow("numeric") << 2 << true << QByteArray("{\"answerLengthLimit\":8,\"answerSignificant\":4}");
    QTest::newRow("short answer") << 3 << false << QByteArray("{\"answerLengthLimit\":16,\"answerSignificant\":4}");
}

void TstCloudSession::createQuestionBody()
{
    QFETCH(int, type);
    QFETCH(bool, anonymous);
    QFETCH(QByteArray, typeKeys);
    m_question->setQuestionType(type);
    m_question->setAnswerSignificant(4);
    m_question->setAnonymous(anonymous);
    ErrResp err;
    // Brackets the call, as the exact time in dateAdded cannot be known beforehand.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    run(CreateQuestion, err);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    QVERIFY2(!err.error, qPrintable(err.errorText));

    QJsonObject body = parsed(m_peer->requests().first().body);
    // Taken out so that the rest can be compared as a whole. A missing dateAdded would read as 0
    // and fail the range check. Milliseconds since the epoch fit a double exactly.
    const double dateAdded = body.take(QStringLiteral("dateAdded")).toDouble();
    QVERIFY(dateAdded >= before && dateAdded <= after);
    // The question itself carries kStoredSessionId, but creation must name the open session,
    // kSessionId.
    QJsonObject expected{
        {QStringLiteral("anonymous"), anonymous},       {QStringLiteral("answerScoring"), QJsonArray()},
        {QStringLiteral("attachments"), QJsonArray()},  {QStringLiteral("correctAnswerData"), QJsonArray()},
        {QStringLiteral("correctAnswerOther"), false},  {QStringLiteral("questionType"), type},
        {QStringLiteral("sessionId"), text(kSessionId)}};
    const QJsonObject extra = parsed(typeKeys);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        expected.insert(it.key(), it.value());
    QCOMPARE(body, expected);

    // A correction from the gradebook names the question's own session.
    m_question->setCorrectAnswers({QStringLiteral("B"), QStringLiteral("D")});
    m_question->setQuestionNumber(7);
    // Passes the stored session explicitly, and the body must hold that id instead of the open
    // session's.
    run(Update, err, kStoredSessionId);
    const QJsonObject update = parsed(m_peer->requests().last().body);
    QCOMPARE(update.value(QStringLiteral("sessionId")).toString(), text(kStoredSessionId));
    QCOMPARE(update.value(QStringLiteral("correctAnswerData")).toArray(),
             (QJsonArray{QStringLiteral("B"), QStringLiteral("D")}));
    QCOMPARE(update.value(QStringLiteral("questionNumber")).toInt(), 7);
    // Looks at the question kept by the peer, so the new number must have been taken in there and
    // not just sent.
    QCOMPARE(m_peer->question(kQuestionId).value(QStringLiteral("questionNumber")).toInt(), 7);
}

// Covers two kinds of failure. With status 409 both the general error flag and the application's
// fields are set, and the session keeps its id. With status 200 and an error body only the
// application's fields tell of the failure, so a caller that looks at err.error alone would miss
// it.
void TstCloudSession::serviceErrorKeepsTheSession()
{
    m_peer->addReply({"GET",
                      "/session/course/create/",
                      409,
                      CloudPeer::errorBody(409, QStringLiteral("A session of this course is open")),
                      {},
                      0,
                      false,
                      false,
                      false});
    ErrResp err;
    run(Setup, err);
    // Setup puts a newly made id in its path, but a refused request must not leave the session
    // holding it.
    QCOMPARE(m_session->getSessionId(), kSessionId);
    QCOMPARE(err.appErrorCode, 409);
    QCOMPARE(err.appErrorDescription, QStringLiteral("A session of this course is open"));
    QVERIFY(err.error);

    // Over a network success only the application's fields are set.
    m_peer->addReply({"DELETE",
                      "/question/delete/",
                      200,
                      CloudPeer::errorBody(404, QStringLiteral("No question")),
                      {},
                      0,
                      false,
                      false,
                      false});
    // A new ErrResp, because err is already in the error state from the first part.
    ErrResp deleted;
    run(DeleteQuestion, deleted);
    QVERIFY(!deleted.error);
    QCOMPARE(deleted.appErrorCode, 404);
}

// Without an id the six question calls return an empty text and leave the caller's ErrResp as it
// was. They do not clear it either, so its fields say nothing about such a call.
void TstCloudSession::questionWithoutIdSendsNothing()
{
    m_question->setId(QUuid());
    // The three session calls are left out, as they do not use the question.
    for (Operation operation : {CreateQuestion, EndQuestion, DeleteQuestion, Upload, Results, Update}) {
        // Filled with values that differ from a fresh ErrResp, so that both clearing and
        // overwriting would be noticed.
        ErrResp err{true, 5, QStringLiteral("earlier"), 6, QStringLiteral("kept")};
        QVERIFY(run(operation, err).isEmpty());
        QVERIFY(err.error);
        QCOMPARE(err.errorCode, 5);
        QCOMPARE(err.errorText, QStringLiteral("earlier"));
        QCOMPARE(err.appErrorCode, 6);
        QCOMPARE(err.appErrorDescription, QStringLiteral("kept"));
    }
    // Bounded: checks that no request reaches the peer.
    QTest::qWait(100);
    QVERIFY(m_peer->requests().isEmpty());
}

void TstCloudSession::deletesGiveUpSooner_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("timedOut");
    QTest::newRow("delete session") << int(DeleteSession) << QByteArray("DELETE") << true;
    QTest::newRow("delete question") << int(DeleteQuestion) << QByteArray("DELETE") << true;
    // The row for comparison: with the same delay, a call that is no delete still gets its answer.
    QTest::newRow("end session waits longer") << int(EndSession) << QByteArray("PUT") << false;
}

void TstCloudSession::deletesGiveUpSooner()
{
    QFETCH(int, operation);
    QFETCH(QByteArray, method);
    QFETCH(bool, timedOut);
    // Waits of 1.2 s for deletes and 2 s for the others; the answer takes 1.6 s.
    AsynchHttpRequest::setTimeoutScale(0.2);
    // Names the method but no path, so the delay applies to whichever target the row's operation
    // uses.
    CloudPeer::Reply slow;
    slow.method = method;
    // Lies 0.4 s above the shorter limit and 0.4 s below the longer one. If the scale or this
    // delay changes, the other has to move with it.
    slow.delayMs = 1600;
    m_peer->addReply(slow);
    ErrResp err;
    run(Operation(operation), err);
    QCOMPARE(err.error, timedOut);
    if (timedOut)
        QCOMPARE(err.errorCode, AsynchHttpRequest::kTimeoutCode);
}

// The peer holds its reply back, so an upload that waited would run into its timeout and report an
// error. Returning empty and without error shows that it did not wait.
void TstCloudSession::attachmentUploadDoesNotWait()
{
    CloudPeer::Reply held;
    held.pathContains = "/attachment/";
    held.hold = true;
    m_peer->addReply(held);
    ErrResp err;
    QVERIFY(run(Upload, err).isEmpty());
    QVERIFY(!err.error);
    // The request is sent as the event loop runs; polling until the peer holds it also makes
    // first() below valid.
    QTRY_COMPARE(m_peer->heldCount(), 1);

    const CloudPeer::Request &sent = m_peer->requests().first();
    QCOMPARE(sent.method, QByteArray("PUT"));
    // The attachment's id in the path is not known to the test, so it is matched by shape; the
    // question it belongs to is named in the query.
    QVERIFY(QRegularExpression(QStringLiteral("^/quesla/v1/attachment/[0-9a-f-]{36}\\?questionId=") +
                               text(kQuestionId) + QLatin1Char('$'))
                .match(QString::fromLatin1(sent.target))
                .hasMatch());
    QCOMPARE(sent.header("Content-Type"), QByteArray("image/jpeg"));
    QCOMPARE(sent.body, QByteArray("\xff\xd8\xff\xe0 picture", 12));
    QVERIFY(sent.signatureOk);
    // Lets the pending request finish before the test ends.
    m_peer->releaseHeld();
}

// Runs the life of a vote channel on a second thread: made, used for two fetches, released. The
// first reply has one answer and the second two, because the peer's answers are changed once the
// first request has come in.
void TstCloudSession::answersFetchedOnTheFetchThread()
{
    auto answer = [](const char *user, const char *raw) {
        return QJsonObject{{JsonKeys::userId, QLatin1String(user)}, {JsonKeys::rawAnswer, QLatin1String(raw)}};
    };
    m_peer->setAnswers(kQuestionId, {answer("s1", "a")});
    // Students answer between the two fetches.
    connect(m_peer.get(), &CloudPeer::requestReceived, this, [&](const CloudPeer::Request &request) {
        if (request.target.contains("/question/answer"))
            m_peer->setAnswers(kQuestionId, {answer("s1", "a"), answer("s2", "c")});
    });

    // Written by the fetch thread and read here only after it has finished, so no lock is needed.
    QStringList replies;
    QThread *madeOn = nullptr;
    QThread *deletedOn = nullptr;
    bool released = false;
    std::unique_ptr<QThread> fetch(QThread::create([&] {
        ErrResp err;
        m_session->createVoteHttpRequest(QString(), QString(), m_account.get(), m_question.get(), nullptr, err);
        AsynchHttpRequest *channel = m_session->voteChannel();
        madeOn = channel->thread();
        // Connected without a context object, so the lambda runs directly on the thread that
        // deletes the channel, which is what it records.
        connect(channel, &QObject::destroyed, [&deletedOn] { deletedOn = QThread::currentThread(); });
        for (int i = 0; i < 2; ++i)
            replies << run(Results, err);
        // Called on the thread that made the channel, before that thread ends. The pointer must be
        // null afterwards, so that no later fetch uses a deleted channel.
        m_session->releaseVoteHttpRequest();
        released = m_session->voteChannel() == nullptr;
    }));
    fetch->start();
    // Polls instead of blocking, so this thread's event loop goes on running and the peer made
    // here can answer the fetches.
    QTRY_VERIFY_WITH_TIMEOUT(fetch->isFinished(), 10000);
    // The lambda uses the local answer helper, so it must not stay connected when the function
    // returns, be it by a failed check.
    m_peer->disconnect(this);

    QCOMPARE(madeOn, fetch.get());
    QCOMPARE(deletedOn, fetch.get());
    QVERIFY(released);
    QCOMPARE(replies.size(), 2);
    QCOMPARE(QJsonDocument::fromJson(replies[0].toUtf8()).array().size(), 1);
    QCOMPARE(QJsonDocument::fromJson(replies[1].toUtf8()).array().size(), 2);
    for (const CloudPeer::Request &request : m_peer->requests()) {
        QCOMPARE(request.target, "/quesla/v1/question/answer?questionId=" + text(kQuestionId).toLatin1());
        QVERIFY(request.signatureOk);
    }
    // Without a vote channel of this thread nothing is fetched.
    ErrResp err;
    // The released channel is gone and this thread made none, so the reply is empty and the count
    // stays at the two earlier requests.
    QVERIFY(run(Results, err).isEmpty());
    QCOMPARE(m_peer->requests().size(), 2);
}

QTEST_GUILESS_MAIN(TstCloudSession)
#include "tst_cloudsession.moc"
