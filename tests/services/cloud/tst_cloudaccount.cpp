/*
 * Drives Credentials against a CloudPeer that answers its requests and keeps a record of them,
 * then checks both the state left in Credentials and the requests recorded. One peer, one work
 * folder and one set of registered accounts serve the whole run, set up in initTestCase(). QtTest
 * calls init() before each test function and before each data row, so request counts start from
 * zero and the peer's settings are back at their defaults. The tests therefore don't depend on the
 * order in which they run.
 */
#include "cloudpeer.h"
#include "cloudservicesetup.h"
#include "core/tmq7logging.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/credentials.h"
#include "services/cloud/serverpath.h"
#include "services/tls/tlstrust.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tlssettings.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

using tallomir::test::TempWorkFolder;

namespace {

const QString kEmail = QStringLiteral("ada@school.test");
const QString kPassword = QStringLiteral("Pa55-w0rd-value");
const QUuid kUserId = QUuid(QStringLiteral("{6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b}"));
const QUuid kSecKey = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));
// This pair is put into Credentials before a login, so that a failed login can be shown to leave
// it in place and a successful one to replace it.
const QUuid kEarlierUserId = QUuid(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));
const QUuid kEarlierSecKey = QUuid(QStringLiteral("{66666666-7777-4888-8999-aaaaaaaaaaaa}"));

} // namespace

// QtTest stores column values as QVariant. Declaring Reply as a metatype also makes QList<Reply>
// usable, which the "scripted" column of login_data() needs.
Q_DECLARE_METATYPE(CloudPeer::Reply)

class TstCloudAccount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void login_data();
    void login();
    void disciplinesKeptOnceFetched();
    void keepAliveSendsNothing();
    void accountCreation_data();
    void accountCreation();
    void debugLogHoldsNoSecret();

private:
    int count(const QByteArray &path) const;

    // Members are destroyed in reverse order, so the peer goes before the work folder it was
    // started with.
    std::unique_ptr<TempWorkFolder> m_work;
    std::unique_ptr<CloudPeer> m_peer;
    std::unique_ptr<ServerPath> m_paths;
};

// Matches by prefix, so a target with a query string after the path is counted too.
int TstCloudAccount::count(const QByteArray &path) const
{
    int n = 0;
    for (const CloudPeer::Request &request : m_peer->requests())
        n += request.target.startsWith(path) ? 1 : 0;
    return n;
}

void TstCloudAccount::initTestCase()
{
    // Comes first, before anything here can send a request.
    boundTheTestsCloudCalls();
    m_work = std::make_unique<TempWorkFolder>();
    m_peer = std::make_unique<CloudPeer>();
    // If this fails, QtTest runs none of the test functions.
    QVERIFY(startCloudService(*m_peer, *m_work));
    m_paths = std::make_unique<ServerPath>(nullptr, nullptr);
    m_peer->addAccount(kEmail, kPassword, kUserId, kSecKey);
    m_peer->setSecretKey(kEarlierUserId, kEarlierSecKey);
    // Waits of 1 s instead of 10 s.
    AsynchHttpRequest::setTimeoutScale(0.1);
}

// The two disciplines set here are what login() expects when it compares the list size with 2. A
// test that needs another list sets it after this has run.
void TstCloudAccount::init()
{
    m_peer->reset();
    m_peer->setBracedUserIds(false);
    m_peer->setDisciplines({QStringLiteral("Biology"), QStringLiteral("Chemistry")});
}

void TstCloudAccount::login_data()
{
    QTest::addColumn<QList<CloudPeer::Reply>>("scripted"); // before the service answers
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("braced");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("signedIn");

    CloudPeer::Reply dropped;
    // The scripted reply is for a PUT whose path contains the login path, so the disciplines
    // request that follows a login is not affected.
    dropped.method = "PUT";
    dropped.pathContains = "/account/login";
    dropped.close = true;
    CloudPeer::Reply tooLate = dropped;
    tooLate.close = false;
    // Must stay longer than the shortened request timeout: with a wait of 1 s, a reply after 3 s
    // comes too late and the login needs its second attempt.
    tooLate.delayMs = 3000;

    QTest::newRow("first attempt") << QList<CloudPeer::Reply>() << kPassword << false << 1 << true;
    QTest::newRow("user id with braces") << QList<CloudPeer::Reply>() << kPassword << true << 1 << true;
    QTest::newRow("dropped, then signed in") << QList<CloudPeer::Reply>{dropped} << kPassword << false << 2 << true;
    QTest::newRow("timed out, then signed in") << QList<CloudPeer::Reply>{tooLate} << kPassword << false << 2 << true;
    // Nothing is scripted here, as the peer itself refuses the password. The refusal is tried once
    // more as well, hence two attempts.
    QTest::newRow("wrong password twice")
        << QList<CloudPeer::Reply>() << QStringLiteral("wrong") << false << 2 << false;
}

void TstCloudAccount::login()
{
    QFETCH(QList<CloudPeer::Reply>, scripted);
    QFETCH(QString, password);
    QFETCH(bool, braced);
    QFETCH(int, attempts);
    QFETCH(bool, signedIn);
    for (const CloudPeer::Reply &reply : scripted)
        m_peer->addReply(reply);
    m_peer->setBracedUserIds(braced);

    Credentials account(nullptr, nullptr);
    account.setUserId(kEarlierUserId);
    account.setSecKey(kEarlierSecKey);
    ErrResp err;
    const QString reply = account.requestLogin(kEmail, password, nullptr, nullptr, err);

    QCOMPARE(count("/quesla/v1/account/login"), attempts);
    QCOMPARE(err.error, !signedIn);
    // On failure both the user id and the key must still be the earlier ones; a half-replaced pair
    // would fail one of these two checks.
    QCOMPARE(account.getUserId(), signedIn ? kUserId : kEarlierUserId);
    QCOMPARE(account.getSecKey(), signedIn ? kSecKey : kEarlierSecKey);
    // A successful login fetches the disciplines by itself, while a failed one must not ask for
    // them.
    QCOMPARE(count("/quesla/v1/course/disciplines"), signedIn ? 1 : 0);
    if (signedIn) {
        QVERIFY(reply.contains(QStringLiteral("seckey")));
        // The login itself is unsigned, so this looks at the request after it, which has to be
        // signed with the newly received key.
        QVERIFY(m_peer->requests().last().signatureOk);
        // Fetched with the login; asking again sends nothing.
        QCOMPARE(account.requestCourseDisciplines(QString(), QString(), nullptr, nullptr, err).size(), 2);
        QCOMPARE(count("/quesla/v1/course/disciplines"), 1);
    } else {
        // Qt reports HTTP status 401 under this code. The body of the refusal is still returned to
        // the caller.
        QCOMPARE(err.errorCode, int(QNetworkReply::AuthenticationRequiredError));
        QVERIFY(reply.contains(QStringLiteral("Wrong e-mail or password")));
    }
    // The sign-in goes unsigned, as JSON without a JSON content type.
    const CloudPeer::Request &first = m_peer->requests().first();
    QVERIFY(!first.hasHeader("Authorization"));
    QVERIFY(!first.header("Content-Type").contains("json"));
    QCOMPARE(QJsonDocument::fromJson(first.body).object().value(QStringLiteral("email")).toString(), kEmail);
}

// Three calls lead to two requests. The empty first answer is not kept, so the second call fetches
// Physics; the third returns Physics again although the peer now offers History.
void TstCloudAccount::disciplinesKeptOnceFetched()
{
    m_peer->setDisciplines({});
    Credentials account(nullptr, nullptr);
    account.setUserId(kUserId);
    account.setSecKey(kSecKey);
    ErrResp err;
    QVERIFY(account.requestCourseDisciplines(QString(), QString(), nullptr, nullptr, err).isEmpty());
    // An empty list is asked for again.
    m_peer->setDisciplines({QStringLiteral("Physics")});
    QCOMPARE(account.requestCourseDisciplines(QString(), QString(), nullptr, nullptr, err),
             QJsonArray{QStringLiteral("Physics")});
    m_peer->setDisciplines({QStringLiteral("History")});
    QCOMPARE(account.requestCourseDisciplines(QString(), QString(), nullptr, nullptr, err),
             QJsonArray{QStringLiteral("Physics")});
    QCOMPARE(count("/quesla/v1/course/disciplines"), 2);
    QVERIFY(m_peer->requests().first().signatureOk);
}

void TstCloudAccount::keepAliveSendsNothing()
{
    Credentials account(nullptr, nullptr);
    // Filled with an error beforehand, so that a call which cleared or overwrote it would show up
    // in the checks below.
    ErrResp err{true, 7, QStringLiteral("earlier"), 3, QStringLiteral("kept")};
    QVERIFY(account.requestKeepConnectionAlive(kEmail, kPassword, nullptr, nullptr, err).isEmpty());
    // Bounded: checks that no request reaches the peer.
    QTest::qWait(100);
    QVERIFY(m_peer->requests().isEmpty());
    QVERIFY(err.error);
    QCOMPARE(err.errorCode, 7);
    QCOMPARE(err.errorText, QStringLiteral("earlier"));
}

void TstCloudAccount::accountCreation_data()
{
    QTest::addColumn<QString>("discipline");
    QTest::newRow("with a discipline") << QStringLiteral("Biology");
    // A null discipline must leave the key out of the JSON body altogether, not send it empty.
    QTest::newRow("without a discipline") << QString();
}

void TstCloudAccount::accountCreation()
{
    QFETCH(QString, discipline);
    // Accounts outlive the reset() in init(), as the one added in initTestCase() shows, so each
    // row registers an address of its own.
    const QString email = QStringLiteral("new-%1@school.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    Credentials account(nullptr, nullptr);
    ErrResp err;
    const QString institution = QStringLiteral("00000000-0000-0000-0000-000000000000");
    account.requestAccountCreation(institution, discipline, QStringLiteral("Ada"), QStringLiteral("Lovelace"), email,
                                   kPassword, nullptr, nullptr, err);
    QVERIFY2(!err.error, qPrintable(err.errorText));
    // Creating the account is enough to sign requests; no login is made in between.
    QVERIFY(account.canSign());

    const CloudPeer::Request &create = m_peer->requests().first();
    QCOMPARE(create.target, QByteArray("/quesla/v3/account/create/facilitator"));
    QCOMPARE(create.header("Content-Type"), QByteArray("application/json;charset=UTF-8"));
    const QJsonObject body = QJsonDocument::fromJson(create.body).object();
    QCOMPARE(body.contains(QStringLiteral("discipline")), !discipline.isEmpty());
    QCOMPARE(body.value(QStringLiteral("institutionId")).toString(), institution);
    QCOMPARE(body.value(QStringLiteral("lastName")).toString(), QStringLiteral("Lovelace"));
    // The pair issued is the one the next request is signed with.
    QCOMPARE(m_peer->requests().size(), 2);
    QVERIFY(m_peer->requests().last().signatureOk);
}

void TstCloudAccount::debugLogHoldsNoSecret()
{
    // Empties the log file first, so that what is found in it later was written during this test.
    QVERIFY(tallomir::test::writeAll(m_work->filePath(QStringLiteral("tmq7debuglog.txt")), QByteArray()));
    tallomir::resetDebugLogForTests();
    QVERIFY(setupDebugLog());

    Credentials account(nullptr, nullptr);
    ErrResp err;
    account.requestLogin(kEmail, kPassword, nullptr, nullptr, err);
    QVERIFY(!err.error);
    Credentials created(nullptr, nullptr);
    const QString otherPassword = QStringLiteral("An0ther-secret-pw");
    created.requestAccountCreation(QString(), QString(), QStringLiteral("Bo"), QStringLiteral("Yin"),
                                   QStringLiteral("bo@school.test"), otherPassword, nullptr, nullptr, err);
    QVERIFY(!err.error);

    tallomir::resetDebugLogForTests();
    // Null puts Qt's default message handler back, so later messages no longer go through the one
    // installed for the log.
    qInstallMessageHandler(nullptr);
    const QByteArray log = tallomir::test::readAll(m_work->filePath(QStringLiteral("tmq7debuglog.txt")));
    // These two checks show that both calls were logged. Without them an empty log would pass the
    // search for secrets below.
    QVERIFY2(log.contains("/account/login"), log.constData());
    QVERIFY2(log.contains("/account/create/facilitator"), log.constData());
    // The keys are searched for without braces, which also finds them in their braced form. The
    // second key is known only after the account has been created, so it is read from Credentials.
    const QList<QByteArray> secrets = {
        kPassword.toUtf8(), otherPassword.toUtf8(), kSecKey.toString(QUuid::WithoutBraces).toUtf8(),
        created.getSecKey().toString(QUuid::WithoutBraces).toUtf8(), QByteArrayLiteral("QSLA")};
    for (const QByteArray &secret : secrets)
        QVERIFY2(!log.contains(secret), secret.constData());
}

// Creates a QCoreApplication, which gives the network code its event loop without needing a
// display.
QTEST_GUILESS_MAIN(TstCloudAccount)
#include "tst_cloudaccount.moc"
