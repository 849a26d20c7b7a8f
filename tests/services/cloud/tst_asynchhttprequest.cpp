#include "cloudpeer.h"
#include "core/servicewaitbound.h"
#include "core/tmq7logging.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/credentials.h"
#include "services/tls/tlstrust.h"
#include "settings/tlssettings.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using tallomir::test::TempWorkFolder;

namespace {

const QUuid kUserId = QUuid(QStringLiteral("{6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b}"));
const QUuid kSecKey = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));

} // namespace

Q_DECLARE_METATYPE(TestCertificates::Kind)
Q_DECLARE_METATYPE(CloudPeer::Reply)

class TstAsynchHttpRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void signing_data();
    void signing();
    void unsignedSends_data();
    void unsignedSends();
    void wrongSecretKeyMeetsTheCheck();
    void failures_data();
    void failures();
    void lateReplyIsNotTakenByTheNextRequest();
    void asynchronousRoster();
    void sendDuringTheWaitIsRefused_data();
    void sendDuringTheWaitIsRefused();
    void debugLogHoldsNoSecret();
    void headProbe_data();
    void headProbe();
    void endlessRepliesFail();
    void peerKeepsAConnectionDroppedDuringItsHandler();
    void unboundedWaitEndsTheTestProgram_data();
    void unboundedWaitEndsTheTestProgram();
    void waitEndsAtTheEarlierOfBoundAndTimeOut_data();
    void waitEndsAtTheEarlierOfBoundAndTimeOut();
    void cutFromAnotherThread_data();
    void cutFromAnotherThread();

private:
    QNetworkRequest request(const QString &path) const { return QNetworkRequest(QUrl(m_peer->url(path))); }

    std::unique_ptr<CloudPeer> m_peer;
    std::unique_ptr<Credentials> m_credentials;
    // The test's own calls wait as an instructor's action does.
    std::unique_ptr<tallomir::ServiceWaitBound> m_bound;
};

void TstAsynchHttpRequest::initTestCase()
{
    m_peer = std::make_unique<CloudPeer>();
    QVERIFY(m_peer->start());
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer->caFile()));
    QVERIFY(tallomir::applyExtraCaToQt());
    m_peer->setSecretKey(kUserId, kSecKey);
    // Waits of 1 s instead of 10 s.
    AsynchHttpRequest::setTimeoutScale(0.1);
}

void TstAsynchHttpRequest::init()
{
    m_bound.reset();
    m_bound = std::make_unique<tallomir::ServiceWaitBound>(std::chrono::minutes(10));
    m_peer->reset();
    m_peer->setCertificate(TestCertificates::Kind::Good);
    m_credentials = std::make_unique<Credentials>(nullptr, nullptr);
    m_credentials->setUserId(kUserId);
    m_credentials->setSecKey(kSecKey);
}

void TstAsynchHttpRequest::cleanup()
{
    m_bound.reset();
}

void TstAsynchHttpRequest::signing_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<QByteArray>("callerType");
    QTest::addColumn<bool>("withSecKey");

    const QJsonObject course{{QStringLiteral("name"), QStringLiteral("Biologie 101 \u00e9t\u00e9")},
                             {QStringLiteral("term"), QStringLiteral("Fall")}};
    QTest::newRow("GET, empty object") << QByteArray("GET") << QJsonObject() << QByteArray() << true;
    QTest::newRow("PUT with a body") << QByteArray("PUT") << course << QByteArray() << true;
    QTest::newRow("POST with a body") << QByteArray("POST") << course << QByteArray() << true;
    QTest::newRow("DELETE") << QByteArray("DELETE") << QJsonObject() << QByteArray() << true;
    QTest::newRow("caller's content type kept")
        << QByteArray("PUT") << course << QByteArray("application/json;charset=UTF-8") << true;
    QTest::newRow("no secret key: unsigned") << QByteArray("PUT") << course << QByteArray() << false;
}

void TstAsynchHttpRequest::signing()
{
    QFETCH(QByteArray, method);
    QFETCH(QJsonObject, object);
    QFETCH(QByteArray, callerType);
    QFETCH(bool, withSecKey);
    if (!withSecKey)
        m_credentials->setSecKey(QUuid());
    m_peer->addReply({method, "/course", 200, "{\"ok\":true}", {}, 0, false, false});

    AsynchHttpRequest channel(nullptr, nullptr);
    QNetworkRequest r = request(QStringLiteral("/quesla/v1/course/42"));
    if (!callerType.isEmpty())
        r.setRawHeader("Content-Type", callerType);
    ErrResp err;
    err.appErrorCode = 5; // the channel leaves the application's fields alone
    QString result;
    if (method == "GET")
        result = channel.httpGetRequest(r, m_credentials.get(), &object, nullptr, nullptr, nullptr, false, err);
    else if (method == "PUT")
        result = channel.httpPutRequest(r, m_credentials.get(), &object, nullptr, nullptr, nullptr, false, err);
    else if (method == "POST")
        result = channel.httpPostRequest(r, m_credentials.get(), &object, nullptr, nullptr, nullptr, false, err);
    else
        result = channel.httpDeleteRequest(r, m_credentials.get(), &object, nullptr, nullptr, nullptr, false, err,
                                           false, nullptr, AsynchHttpRequest::kSessionDeleteTimeoutMs);

    QVERIFY2(!err.error, qPrintable(err.errorText));
    QCOMPARE(err.appErrorCode, 5);
    QCOMPARE(result, QStringLiteral("{\"ok\":true}"));
    QCOMPARE(m_peer->requests().size(), 1);
    const CloudPeer::Request sent = m_peer->requests().first();
    QCOMPARE(sent.method, method);
    QVERIFY(!sent.hasHeader("Client-Tag"));

    const QByteArray body = object.isEmpty() ? QByteArray() : QJsonDocument(object).toJson(QJsonDocument::Indented);
    if (method == "PUT" || method == "POST")
        QCOMPARE(sent.body, withSecKey ? body : QJsonDocument(object).toJson());
    if (!withSecKey) {
        QVERIFY(!sent.hasHeader("Authorization"));
        QVERIFY(!sent.hasHeader("Date"));
        QVERIFY(!sent.hasHeader("Content-MD5"));
        return;
    }

    QVERIFY(sent.checked);
    QVERIFY(sent.signatureOk);
    const QByteArray type = callerType.isEmpty() ? QByteArray("text/json;charset=UTF-8") : callerType;
    QCOMPARE(sent.header("Content-Type"), type);
    const QByteArray md5 = sent.header("Content-MD5");
    QCOMPARE(sent.hasHeader("Content-MD5"), !body.isEmpty());
    if (!body.isEmpty()) {
        QCOMPARE(md5.size(), 24);
        QCOMPARE(md5, QCryptographicHash::hash(body, QCryptographicHash::Md5).toBase64());
    }
    const QByteArray date = sent.header("Date");
    QVERIFY2(QRegularExpression(QStringLiteral("^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) "
                                               "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                               "[1-9][0-9]? [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4} GMT$"))
                 .match(QString::fromLatin1(date))
                 .hasMatch(),
             date.constData());
    const QByteArray length = body.isEmpty() ? QByteArray() : QByteArray::number(body.size());
    QCOMPARE(sent.stringToSign, method + ',' + md5 + ',' + type + ',' + length + ',' + date);
    const QByteArray authorization = sent.header("Authorization");
    QVERIFY2(QRegularExpression(QStringLiteral("^QSLA [A-Za-z0-9+/]{22}==:[A-Za-z0-9+/]{27}=$"))
                 .match(QString::fromLatin1(authorization))
                 .hasMatch(),
             authorization.constData());
    QCOMPARE(QUuid::fromRfc4122(QByteArray::fromBase64(authorization.mid(5, 24))), kUserId);
}

void TstAsynchHttpRequest::unsignedSends_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<unsigned>("timeout");

    const QByteArray record = "{\n    \"product\": \"Tallomir\"\n}\n";
    QTest::newRow("no credentials, 6000 ms delete waits the default")
        << QStringLiteral("delete") << true << QByteArray() << QByteArray() << 10000u;
    QTest::newRow("no credentials, PUT of an empty object")
        << QStringLiteral("put") << true << QByteArray("{\n}\n") << QByteArray() << 10000u;
    QTest::newRow("no credentials, no object: nothing sent")
        << QStringLiteral("no object") << false << QByteArray() << QByteArray() << 0u;
    QTest::newRow("registration GET") << QStringLiteral("registration get") << true << QByteArray()
                                      << QByteArray("text/json;charset=UTF-8") << 10000u;
    QTest::newRow("registration PUT") << QStringLiteral("registration put") << true << record
                                      << QByteArray("text/json;charset=UTF-8") << 10000u;
    QTest::newRow("registration POST, signed-in account")
        << QStringLiteral("registration post") << true << record << QByteArray("text/json;charset=UTF-8") << 10000u;
}

void TstAsynchHttpRequest::unsignedSends()
{
    QFETCH(QString, kind);
    QFETCH(bool, sent);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(unsigned, timeout);

    AsynchHttpRequest channel(nullptr, nullptr);
    const QNetworkRequest r = request(QStringLiteral("/v1/instructor/registration"));
    QJsonObject empty;
    QJsonObject record{{QStringLiteral("product"), QStringLiteral("Tallomir")}};
    ErrResp err;
    QString result;
    if (kind == QLatin1String("delete"))
        result = channel.httpDeleteRequest(r, nullptr, &empty, nullptr, nullptr, nullptr, false, err, false, nullptr,
                                           AsynchHttpRequest::kSessionDeleteTimeoutMs);
    else if (kind == QLatin1String("put"))
        result = channel.httpPutRequest(r, nullptr, &empty, nullptr, nullptr, nullptr, false, err);
    else if (kind == QLatin1String("no object"))
        result = channel.httpPutRequest(r, nullptr, nullptr, nullptr, nullptr, nullptr, false, err);
    else if (kind == QLatin1String("registration get"))
        result =
            channel.getForInstructorRegistration(r, m_credentials.get(), &empty, nullptr, nullptr, nullptr, false, err);
    else if (kind == QLatin1String("registration put"))
        result = channel.putForInstructorRegistration(r, nullptr, &record, nullptr, nullptr, nullptr, false, err);
    else
        result = channel.postForInstructorRegistration(r, m_credentials.get(), &record, nullptr, nullptr, nullptr,
                                                       false, err);

    QVERIFY(!err.error);
    QCOMPARE(m_peer->requests().size(), sent ? 1 : 0);
    QCOMPARE(result, sent ? QStringLiteral("{}") : QString());
    QCOMPARE(channel.lastTimeoutMs(), timeout);
    if (!sent)
        return;
    const CloudPeer::Request request = m_peer->requests().first();
    for (const char *name : {"Authorization", "Date", "Content-MD5", "Client-Tag"})
        QVERIFY2(!request.hasHeader(name), name);
    QCOMPARE(request.body, body);
    if (!contentType.isEmpty())
        QCOMPARE(request.header("Content-Type"), contentType);
}

void TstAsynchHttpRequest::wrongSecretKeyMeetsTheCheck()
{
    m_credentials->setSecKey(QUuid::createUuid());
    AsynchHttpRequest channel(nullptr, nullptr);
    QJsonObject empty;
    ErrResp err;
    const QString result = channel.httpGetRequest(request(QStringLiteral("/quesla/v3/courses")), m_credentials.get(),
                                                  &empty, nullptr, nullptr, nullptr, false, err);
    QCOMPARE(m_peer->requests().size(), 1);
    QVERIFY(!m_peer->requests().first().signatureOk);
    QVERIFY(err.error);
    QCOMPARE(err.errorCode, int(QNetworkReply::AuthenticationRequiredError));
    QVERIFY(!err.errorText.isEmpty());
    const QJsonObject error =
        QJsonDocument::fromJson(result.toUtf8()).object().value(QStringLiteral("error")).toObject();
    QCOMPARE(error.value(QStringLiteral("code")).toInt(), 401);
}

void TstAsynchHttpRequest::failures_data()
{
    QTest::addColumn<CloudPeer::Reply>("reply");
    QTest::addColumn<TestCertificates::Kind>("certificate");
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("requests"); // -1: at least one

    using Kind = TestCertificates::Kind;
    const QByteArray notFound = CloudPeer::errorBody(1004, QStringLiteral("No such course"));
    CloudPeer::Reply missing;
    missing.status = 404;
    missing.body = notFound;
    CloudPeer::Reply redirect;
    redirect.status = 302;
    redirect.body = "moved";
    redirect.headers = {{"Location", "/quesla/v1/elsewhere"}};
    // The stack sends a request again on a connection closed early.
    CloudPeer::Reply closed;
    closed.close = true;
    closed.keep = true;
    CloudPeer::Reply slow;
    slow.delayMs = 1500;

    QTest::newRow("404 with an error body") << missing << Kind::Good << true << int(QNetworkReply::ContentNotFoundError)
                                            << QString::fromUtf8(notFound) << 1;
    QTest::newRow("3xx returned, not followed")
        << redirect << Kind::Good << false << -1 << QStringLiteral("moved") << 1;
    QTest::newRow("connection closed") << closed << Kind::Good << true << int(QNetworkReply::RemoteHostClosedError)
                                       << QString() << -1;
    QTest::newRow("no reply within the time-out")
        << slow << Kind::Good << true << AsynchHttpRequest::kTimeoutCode << QString() << 1;
    QTest::newRow("certificate of another CA") << CloudPeer::Reply() << Kind::Untrusted << true
                                               << int(QNetworkReply::SslHandshakeFailedError) << QString() << 0;
    QTest::newRow("certificate for another host") << CloudPeer::Reply() << Kind::WrongHost << true
                                                  << int(QNetworkReply::SslHandshakeFailedError) << QString() << 0;
}

void TstAsynchHttpRequest::failures()
{
    QFETCH(CloudPeer::Reply, reply);
    QFETCH(TestCertificates::Kind, certificate);
    QFETCH(bool, error);
    QFETCH(int, code);
    QFETCH(QString, result);
    QFETCH(int, requests);
    m_peer->setCertificate(certificate);
    m_peer->addReply(reply);

    AsynchHttpRequest channel(nullptr, nullptr);
    QJsonObject empty;
    ErrResp err;
    const QString text = channel.httpGetRequest(request(QStringLiteral("/quesla/v1/course/7")), m_credentials.get(),
                                                &empty, nullptr, nullptr, nullptr, false, err);
    QCOMPARE(err.error, error);
    QCOMPARE(err.errorCode, code);
    QCOMPARE(text, result);
    if (requests < 0)
        QVERIFY(!m_peer->requests().isEmpty());
    else
        QCOMPARE(m_peer->requests().size(), requests);
    if (code == AsynchHttpRequest::kTimeoutCode)
        QCOMPARE(err.errorText, QStringLiteral("Network connection timed out"));
    else if (error)
        QVERIFY(!err.errorText.isEmpty());
}

void TstAsynchHttpRequest::lateReplyIsNotTakenByTheNextRequest()
{
    // The first reply comes after its wait (1 s) ended but while the second
    // request still waits for its own.
    m_peer->addReply({"GET", "/first", 200, "\"first\"", {}, 1200, false, false});
    m_peer->addReply({"GET", "/second", 200, "\"second\"", {}, 500, false, false});
    AsynchHttpRequest channel(nullptr, nullptr);
    QJsonObject empty;
    ErrResp first;
    QCOMPARE(channel.httpGetRequest(request(QStringLiteral("/first")), m_credentials.get(), &empty, nullptr, nullptr,
                                    nullptr, false, first),
             QString());
    QCOMPARE(first.errorCode, AsynchHttpRequest::kTimeoutCode);
    ErrResp second;
    QCOMPARE(channel.httpGetRequest(request(QStringLiteral("/second")), m_credentials.get(), &empty, nullptr, nullptr,
                                    nullptr, false, second),
             QStringLiteral("\"second\""));
    QVERIFY(!second.error);
    QCOMPARE(second.errorCode, -1);
}

void TstAsynchHttpRequest::asynchronousRoster()
{
    CloudPeer::Reply roster;
    roster.pathContains = "/roster";
    roster.body = "[{\"studentId\":\"s1\"}]";
    roster.hold = true;
    m_peer->addReply(roster);
    AsynchHttpRequest channel(nullptr, nullptr);
    QSignalSpy received(&channel, &AsynchHttpRequest::on_courseRosterReceived);
    QJsonObject empty;
    ErrResp err;
    QCOMPARE(channel.httpGetRequest(request(QStringLiteral("/quesla/v4/course/9/roster")), m_credentials.get(), &empty,
                                    nullptr, nullptr, nullptr, false, err, true),
             QString());
    QTRY_COMPARE(m_peer->heldCount(), 1);
    QCOMPARE(received.count(), 0);
    m_peer->releaseHeld();
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.first().at(0).toString(), QString::fromUtf8(roster.body));
    const ErrResp record = received.first().at(1).value<ErrResp>();
    QVERIFY(!record.error);
    QCOMPARE(record.appErrorCode, 0);

    // An update of a question is fire-and-forget.
    QJsonObject question{{QStringLiteral("questionNumber"), 3}};
    channel.httpPutRequest(
        request(QStringLiteral("/quesla/v2/question/") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
        m_credentials.get(), &question, nullptr, nullptr, nullptr, false, err, true);
    QTRY_COMPARE(m_peer->requests().size(), 2);
    QVERIFY(m_peer->requests().last().signatureOk);
    // Bounded: checks that the update's reply reaches no roster receiver.
    QTest::qWait(300);
    QCOMPARE(received.count(), 1);
}

void TstAsynchHttpRequest::sendDuringTheWaitIsRefused_data()
{
    QTest::addColumn<bool>("signedSecond");
    QTest::newRow("signed second request") << true;
    QTest::newRow("unsigned second request") << false;
}

void TstAsynchHttpRequest::sendDuringTheWaitIsRefused()
{
    QFETCH(bool, signedSecond);
    CloudPeer::Reply held;
    held.body = "\"first\"";
    held.hold = true;
    m_peer->addReply(held);
    AsynchHttpRequest channel(nullptr, nullptr);
    QJsonObject empty;
    ErrResp second;
    QString secondResult = QStringLiteral("unset");
    int sentBeforeRelease = -1;
    bool fired = false;
    // The peer's arrival is an event handled during the first wait.
    QMetaObject::Connection during = connect(m_peer.get(), &CloudPeer::requestReceived, this, [&] {
        if (fired)
            return;
        fired = true;
        secondResult =
            channel.httpGetRequest(request(QStringLiteral("/second")), signedSecond ? m_credentials.get() : nullptr,
                                   &empty, nullptr, nullptr, nullptr, false, second);
        // Bounded: checks that the refused second request never reaches the peer.
        QTimer::singleShot(100, this, [&] {
            sentBeforeRelease = m_peer->requests().size();
            m_peer->releaseHeld();
        });
    });
    ErrResp first;
    const QString firstResult = channel.httpGetRequest(request(QStringLiteral("/first")), m_credentials.get(), &empty,
                                                       nullptr, nullptr, nullptr, false, first);
    disconnect(during);

    QVERIFY(fired);
    QVERIFY(second.error);
    QCOMPARE(second.errorCode, AsynchHttpRequest::kReenteredCode);
    QCOMPARE(second.errorText, QStringLiteral("QEventLoop::exec: instance has already called exec()"));
    QCOMPARE(secondResult, QString());
    QCOMPARE(sentBeforeRelease, 1);
    QVERIFY2(!first.error, qPrintable(first.errorText));
    QCOMPARE(firstResult, QStringLiteral("\"first\""));
    QCOMPARE(m_peer->requests().size(), 1);
}

void TstAsynchHttpRequest::debugLogHoldsNoSecret()
{
    TempWorkFolder work;
    QVERIFY(tallomir::test::writeAll(work.filePath(QStringLiteral("tmq7debuglog.txt")), QByteArray()));
    tallomir::resetDebugLogForTests();
    QVERIFY(setupDebugLog());

    CloudPeer::Reply reply;
    reply.body = "{\"userid\":\"u-1\",\"seckey\":\"f00dfeed-seckey-value\"}";
    m_peer->addReply(reply);
    AsynchHttpRequest channel(nullptr, nullptr);
    QJsonObject body{{QStringLiteral("password"), QStringLiteral("Pa55-w0rd-value")},
                     {QStringLiteral("authentication"), QStringLiteral("auth-token-value")},
                     {QStringLiteral("firstName"), QStringLiteral("Ada")}};
    ErrResp err;
    channel.httpPutRequest(request(QStringLiteral("/quesla/v3/instructor/profile")), m_credentials.get(), &body,
                           nullptr, nullptr, nullptr, false, err);
    QVERIFY(!err.error);
    QVERIFY(m_peer->requests().first().signatureOk);

    tallomir::resetDebugLogForTests();
    qInstallMessageHandler(nullptr);
    const QByteArray log = tallomir::test::readAll(work.filePath(QStringLiteral("tmq7debuglog.txt")));
    // The request and its reply are in the log, without the secrets.
    QVERIFY2(log.contains("/quesla/v3/instructor/profile"), log.constData());
    QVERIFY2(log.contains("Ada"), log.constData());
    QVERIFY2(log.contains("u-1"), log.constData());
    for (const char *secret : {"Pa55-w0rd-value", "auth-token-value", "f00dfeed-seckey-value", "QSLA"})
        QVERIFY2(!log.contains(secret), secret);
    QVERIFY(!log.contains("Authorization"));
}

void TstAsynchHttpRequest::headProbe_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("error");
    QTest::newRow("reachable") << 200 << false;
    // The caller reads "server replied" as a server that answers.
    QTest::newRow("answers with an error status") << 404 << true;
}

void TstAsynchHttpRequest::headProbe()
{
    QFETCH(int, status);
    QFETCH(bool, error);
    CloudPeer::Reply reply;
    reply.status = status;
    m_peer->addReply(reply);
    AsynchHttpRequest channel(nullptr, nullptr);
    ErrResp err;
    QCOMPARE(channel.httpHeadRequest(request(QStringLiteral("/quesla/v1")), err), QString());
    QCOMPARE(err.error, error);
    QCOMPARE(err.errorText.contains(QStringLiteral("server replied")), error);
    QCOMPARE(m_peer->requests().size(), 1);
    QCOMPARE(m_peer->requests().first().method, QByteArray("HEAD"));
    QVERIFY(!m_peer->requests().first().hasHeader("Authorization"));
}

// A reply that never ends: a blocking request fails at the size limit
// before its wait ends, one sent without waiting at the whole-time limit
// (there is no wait to end it); neither is read on.
void TstAsynchHttpRequest::endlessRepliesFail()
{
    struct Restore
    {
        ~Restore()
        {
            AsynchHttpRequest::setReplyLimits(tallomir::kCloudReplyLimits);
            AsynchHttpRequest::setTimeoutScale(0.1);
        }
    } restore;
    const qint64 maxBytes = qint64(1) << 20;
    AsynchHttpRequest::setReplyLimits({maxBytes, 1500});
    AsynchHttpRequest::setTimeoutScale(3.0); // waits of 30 s: the limits end the requests
    CloudPeer::Reply fast;
    fast.pathContains = "/course/7";
    fast.endless = true;
    m_peer->addReply(fast);
    CloudPeer::Reply slow;
    slow.pathContains = "/roster";
    slow.endless = true;
    slow.chunkEveryMs = 20;
    m_peer->addReply(slow);
    const qint64 streamedBefore = m_peer->streamedBytes();
    const int closedBefore = m_peer->streamsClosedByClient();

    AsynchHttpRequest channel(nullptr, nullptr);
    QJsonObject empty;
    ErrResp err;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(channel.httpGetRequest(request(QStringLiteral("/quesla/v1/course/7")), m_credentials.get(), &empty,
                                    nullptr, nullptr, nullptr, false, err),
             QString());
    QVERIFY(clock.elapsed() < 30000);
    QVERIFY(err.error);
    QCOMPARE(err.errorCode, int(QNetworkReply::OperationCanceledError));
    QTRY_COMPARE(m_peer->streamsClosedByClient(), closedBefore + 1);
    // What reached the client is the limit and what the sockets held.
    const qint64 streamed = m_peer->streamedBytes() - streamedBefore;
    QVERIFY2(streamed < maxBytes + (qint64(48) << 20), qPrintable(QString::number(streamed)));

    QSignalSpy received(&channel, &AsynchHttpRequest::on_courseRosterReceived);
    QCOMPARE(channel.httpGetRequest(request(QStringLiteral("/quesla/v4/course/9/roster")), m_credentials.get(), &empty,
                                    nullptr, nullptr, nullptr, false, err, true),
             QString());
    QVERIFY(received.wait(20000));
    QCOMPARE(received.first().at(0).toString(), QString());
    const ErrResp record = received.first().at(1).value<ErrResp>();
    QVERIFY(record.error);
    QCOMPARE(record.errorCode, int(QNetworkReply::OperationCanceledError));
    QTRY_COMPARE(m_peer->streamsClosedByClient(), closedBefore + 2);
}

// A hook on the peer's arrival may run a nested event loop (a request of its
// own) while the client drops the connection: the peer neither answers on
// nor deletes the socket before its handler is done.
void TstAsynchHttpRequest::peerKeepsAConnectionDroppedDuringItsHandler()
{
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(request(QStringLiteral("/dropped"))));
    const auto served = [this] { return m_peer->findChildren<QTcpSocket *>(QString(), Qt::FindDirectChildrenOnly); };
    bool handled = false;
    QMetaObject::Connection during = connect(m_peer.get(), &CloudPeer::requestReceived, this, [&] {
        reply->abort();
        QTRY_VERIFY(served().size() == 1 && served().constFirst()->state() == QAbstractSocket::UnconnectedState);
        handled = true;
    });
    QTRY_VERIFY(handled);
    disconnect(during);
    QTRY_VERIFY(served().isEmpty());
    QCOMPARE(m_peer->requests().size(), 1);
}

namespace {

enum class Send { Signed, Unsigned, Registration, Head };

QString sendWith(Send kind, AsynchHttpRequest &channel, const QNetworkRequest &request, Credentials *credentials,
                 ErrResp &err)
{
    QJsonObject empty;
    QJsonObject object{{QStringLiteral("k"), 1}};
    switch (kind) {
    case Send::Signed:
        return channel.httpGetRequest(request, credentials, &empty, nullptr, nullptr, nullptr, false, err);
    case Send::Unsigned:
        return channel.httpPutRequest(request, nullptr, &object, nullptr, nullptr, nullptr, false, err);
    case Send::Registration:
        return channel.postForInstructorRegistration(request, nullptr, &object, nullptr, nullptr, nullptr, false, err);
    case Send::Head:
        return channel.httpHeadRequest(request, err);
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(Send)

// In a test program a blocking send of the application's thread outside a
// bound ends the program at once, naming the wait.
void TstAsynchHttpRequest::unboundedWaitEndsTheTestProgram_data()
{
    QTest::addColumn<Send>("kind");
    QTest::newRow("signed") << Send::Signed;
    QTest::newRow("unsigned") << Send::Unsigned;
    QTest::newRow("registration") << Send::Registration;
    QTest::newRow("head") << Send::Head;
}

void TstAsynchHttpRequest::unboundedWaitEndsTheTestProgram()
{
    QFETCH(Send, kind);
    const QNetworkRequest path = request(QStringLiteral("/quesla/v1/course/7"));
    const tallomir::test::ChildEnd end = tallomir::test::runInChild([&] {
        m_bound.reset();
        AsynchHttpRequest channel(nullptr, nullptr);
        ErrResp err;
        sendWith(kind, channel, path, m_credentials.get(), err);
    });
    QVERIFY2(end.aborted, end.output.constData());
    QVERIFY2(end.output.contains("AsynchHttpRequest::wait: the application's thread waits on a service outside a "
                                 "bound"),
             end.output.constData());
    // Inside the bound the same send is made and answered.
    AsynchHttpRequest channel(nullptr, nullptr);
    ErrResp err;
    sendWith(kind, channel, path, m_credentials.get(), err);
    QVERIFY2(!err.error, qPrintable(err.errorText));
    QCOMPARE(m_peer->requests().size(), 1);
}

// A late reply ends the wait at the action's deadline when that comes before
// the request's own time-out (1 s here), failing as a time-out does; the
// thread's timers run meanwhile.
void TstAsynchHttpRequest::waitEndsAtTheEarlierOfBoundAndTimeOut_data()
{
    QTest::addColumn<Send>("kind");
    QTest::addColumn<int>("boundMs");
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("beforeMs");
    QTest::newRow("signed, short bound") << Send::Signed << 300 << 250 << 900;
    QTest::newRow("unsigned, short bound") << Send::Unsigned << 300 << 250 << 900;
    QTest::newRow("head, short bound") << Send::Head << 300 << 250 << 900;
    QTest::newRow("bound already over") << Send::Signed << 0 << 0 << 500;
    QTest::newRow("time-out before the bound") << Send::Signed << 5000 << 900 << 4000;
}

void TstAsynchHttpRequest::waitEndsAtTheEarlierOfBoundAndTimeOut()
{
    QFETCH(Send, kind);
    QFETCH(int, boundMs);
    QFETCH(int, atLeastMs);
    QFETCH(int, beforeMs);
    CloudPeer::Reply late;
    late.pathContains = "/course/7";
    late.delayMs = 3000;
    m_peer->addReply(late);

    QTimer ticker;
    int ticks = 0;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    AsynchHttpRequest channel(nullptr, nullptr);
    ErrResp err;
    QElapsedTimer took;
    QString text;
    {
        const tallomir::ServiceWaitBound bound{std::chrono::milliseconds(boundMs)};
        took.start();
        text = sendWith(kind, channel, request(QStringLiteral("/quesla/v1/course/7")), m_credentials.get(), err);
    }
    const qint64 elapsed = took.elapsed();
    QVERIFY2(elapsed >= atLeastMs && elapsed < beforeMs, qPrintable(QString::number(elapsed)));
    QVERIFY(err.error);
    QCOMPARE(err.errorCode, AsynchHttpRequest::kTimeoutCode);
    QCOMPARE(err.errorText, AsynchHttpRequest::timeoutText());
    QCOMPARE(text, QString());
    if (boundMs > 0)
        QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    // The next send is not taken by the late reply.
    m_peer->addReply({"GET", "/next", 200, "\"next\"", {}, 0, false, false});
    ErrResp next;
    QJsonObject empty;
    QCOMPARE(channel.httpGetRequest(request(QStringLiteral("/next")), m_credentials.get(), &empty, nullptr, nullptr,
                                    nullptr, false, next),
             QStringLiteral("\"next\""));
}

Q_DECLARE_METATYPE(ChannelCut)

void TstAsynchHttpRequest::cutFromAnotherThread_data()
{
    QTest::addColumn<ChannelCut>("scope");
    QTest::addColumn<bool>("laterSendGoesOut");
    QTest::newRow("the wait running") << ChannelCut::Once << true;
    QTest::newRow("for good") << ChannelCut::ForGood << false;
}

// A cut from another thread ends the wait for a reply that never comes at
// once, as a failed request; a cut for good also fails every later send
// without sending it.
void TstAsynchHttpRequest::cutFromAnotherThread()
{
    QFETCH(ChannelCut, scope);
    QFETCH(bool, laterSendGoesOut);
    AsynchHttpRequest::setTimeoutScale(1.0);
    const std::shared_ptr<void> restore(nullptr, [](void *) { AsynchHttpRequest::setTimeoutScale(0.1); });
    CloudPeer::Reply never;
    never.pathContains = "/stalled";
    never.hold = true;
    m_peer->addReply(never);
    AsynchHttpRequest channel(nullptr, nullptr);
    std::atomic<bool> arrived{false};
    connect(m_peer.get(), &CloudPeer::requestReceived, [&] { arrived = true; });
    std::thread cutter([&] {
        while (!arrived)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        channel.cut(scope);
    });
    QJsonObject empty;
    ErrResp err;
    QElapsedTimer took;
    took.start();
    const QString text = channel.httpGetRequest(request(QStringLiteral("/stalled")), m_credentials.get(), &empty,
                                                nullptr, nullptr, nullptr, false, err);
    cutter.join();
    QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(text, QString());
    QCOMPARE(err.errorCode, AsynchHttpRequest::kTimeoutCode);
    QCOMPARE(err.errorText, AsynchHttpRequest::timeoutText());

    m_peer->addReply({"GET", "/next", 200, "\"next\"", {}, 0, false, false});
    const int sent = m_peer->requests().size();
    ErrResp next;
    const QString nextText = channel.httpGetRequest(request(QStringLiteral("/next")), m_credentials.get(), &empty,
                                                    nullptr, nullptr, nullptr, false, next);
    QCOMPARE(nextText, laterSendGoesOut ? QStringLiteral("\"next\"") : QString());
    QCOMPARE(next.error, !laterSendGoesOut);
    QCOMPARE(m_peer->requests().size(), sent + (laterSendGoesOut ? 1 : 0));
}

QTEST_GUILESS_MAIN(TstAsynchHttpRequest)
#include "tst_asynchhttprequest.moc"
