/*
 * Runs the connector's verifyCredentials() against a local HTTPS peer and checks the returned
 * text, the ids kept in memory and the stored record. The desktop's https handler is replaced by
 * TestBrowser, which receives the opened token page, fetches it and carries the redirect to the
 * callback port over a plain socket. Peer, plugin and browser are shared by the tests, so init()
 * resets them and the time limit before each row. A test must set the browser's mode and line
 * before verifyCredentials(), because the sign-in is over when that call returns.
 */
#include "gui/dialogs/signinbrowser.h"
#include "services/lms/d2lfixture.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

using namespace d2ltest;
using tallomir::test::TempWorkFolder;

// The browser the desktop opens: fetches the LMS's token page and follows its
// redirect to the sign-in listener, or sends the listener a line of its own,
// or has the sign-in cancelled.
class TestBrowser : public QObject
{
    Q_OBJECT
public:
    enum class Mode { FollowLms, SendLine, Cancel };
    Mode mode = Mode::FollowLms;
    QByteArray line;
    D2LIntegrator *connector = nullptr;
    QList<QUrl> urls;
    QByteArray answer;

public slots:
    void open(const QUrl &url)
    {
        urls.append(url);
        // The zero timer lets the opener return first, so the fetch, the line or the cancel comes
        // from a later turn of the event loop, while the connector is waiting.
        QTimer::singleShot(0, this, [this, url] { act(url); });
    }

private:
    void act(const QUrl &url)
    {
        if (mode == Mode::Cancel) {
            connector->cancelSignIn();
            return;
        }
        QByteArray request = line;
        if (mode == Mode::FollowLms) {
            QNetworkRequest get(url);
            // With automatic redirects the 302 and its Location header would be followed out of
            // sight; both are needed below to build the callback request.
            get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
            QNetworkReply *reply = m_manager.get(get);
            QEventLoop loop;
            connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            // deleteLater() takes effect only back in the event loop, so the reply can still be
            // read in the lines below.
            reply->deleteLater();
            const QUrl target(QString::fromUtf8(reply->rawHeader("Location")));
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 302 || !target.isValid())
                return;
            request = "GET " + target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
                      " HTTP/1.1\r\nHost: " + target.authority().toUtf8() + "\r\n\r\n";
        }
        auto *socket = new QTcpSocket(this);
        connect(socket, &QTcpSocket::connected, socket, [socket, request] { socket->write(request); });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer += socket->readAll(); });
        socket->connectToHost(QHostAddress::LocalHost, D2LIntegrator::callbackPort());
    }

    QNetworkAccessManager m_manager;
};

class TstD2LSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void storedIdsOpenNothing();
    void signIn_data();
    void signIn();
    void callbackLines_data();
    void callbackLines();
    void failures();

private:
    std::unique_ptr<D2LIntegrator> connector(const QString &lmsUrl);

    std::unique_ptr<LmsPeer> m_peer;
    std::unique_ptr<D2lPlugin> m_lms;
    std::unique_ptr<TempWorkFolder> m_work;
    tallomir::MemoryCredentialStore m_store;
    TestBrowser m_browser;
};

void TstD2LSignIn::initTestCase()
{
    m_peer = std::make_unique<LmsPeer>(LmsPeer::Scheme::Https);
    QVERIFY(m_peer->start());
    QVERIFY(trustPeer(*m_peer));
    m_lms = std::make_unique<D2lPlugin>(*m_peer, kAppId, kAppKey, kUserId, kUserKey);
    tallomir::setCredentialStore(&m_store);
    tallomir::installSignInBrowser();
    D2LIntegrator::setCallbackPortForTests(tallomir::test::freeLocalPort());
    // Only https is taken over, which is the peer's scheme. The http callback address does not
    // pass through here, as the browser reaches it by socket.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
}

void TstD2LSignIn::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TstD2LSignIn::init()
{
    m_peer->reset();
    m_lms->clear();
    m_work = std::make_unique<TempWorkFolder>();
    QVERIFY(writeConfig());
    m_browser.mode = TestBrowser::Mode::FollowLms;
    m_browser.urls.clear();
    m_browser.answer.clear();
    // No late answer of an earlier test's connection reaches this one.
    qDeleteAll(m_browser.findChildren<QTcpSocket *>());
    // callbackLines() and failures() shorten this limit, and it is static, so it has to be set
    // again for the next test.
    D2LIntegrator::setSignInTimeoutMs(5000);
}

void TstD2LSignIn::cleanup()
{
    // Ends the old folder before init() makes the next one; the assignment there alone would build
    // the new folder first and destroy the old one after it.
    m_work.reset();
}

std::unique_ptr<D2LIntegrator> TstD2LSignIn::connector(const QString &lmsUrl)
{
    // The wizard record is read here, so a test has to call writeWizard() before connector().
    auto made = std::make_unique<D2LIntegrator>(nullptr, wizardRecord(), 0u);
    made->m_lmsUrl = lmsUrl;
    m_browser.connector = made.get();
    return made;
}

void TstD2LSignIn::storedIdsOpenNothing()
{
    QVERIFY(writeWizard());
    LMSConfig config;
    QVERIFY(config.setD2LUserid(kUserId, 0));
    QVERIFY(config.setD2LUserkey(kUserKey, 0));
    auto made = connector(m_peer->url(QStringLiteral("/")));
    QCOMPARE(made->verifyCredentials(), QString());
    QVERIFY(m_browser.urls.isEmpty());
    QVERIFY(made->m_d2lUserId.isEmpty());

    // One of the two is not enough.
    QVERIFY(config.setD2LUserkey(QString(), 0));
    made = connector(m_peer->url(QStringLiteral("/")));
    QCOMPARE(made->verifyCredentials(), QString());
    QCOMPARE(m_browser.urls.size(), 1);
}

void TstD2LSignIn::signIn_data()
{
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("AutoLogin on, address with /") << true << QStringLiteral("/");
    QTest::newRow("AutoLogin off, address without /") << false << QString();
}

void TstD2LSignIn::signIn()
{
    QFETCH(bool, autoLogin);
    QFETCH(QString, suffix);
    QVERIFY(writeWizard(QByteArray(), autoLogin));
    // Values of an earlier sign-in, left in the store by hand.
    QVERIFY(m_store.write(LMSConfig().secretKey(0, QStringLiteral("D2L_Userid")), QStringLiteral("old")) ==
            tallomir::CredentialResult::Ok);
    // With or without the closing slash the page opened must be the same, with a single slash
    // before d2l.
    auto made = connector(m_peer->url() + suffix);
    QCOMPARE(made->verifyCredentials(), QString());
    QCOMPARE(made->m_d2lUserId, kUserId);
    QCOMPARE(made->m_d2lUserKey, kUserKey);
    QVERIFY(m_lms->refusals.isEmpty());

    QCOMPARE(m_browser.urls.size(), 1);
    const QString page = m_browser.urls.at(0).toString(QUrl::FullyEncoded);
    QVERIFY2(page.startsWith(m_peer->url(QStringLiteral("/d2l/auth/api/token?x_a=")) + kAppId), qPrintable(page));
    // The address is compared in its encoded form. For port 5000 the target ends in
    // localhost%3A5000%2Fsecret, which decodes to localhost:5000/secret.
    QVERIFY(page.endsWith(QStringLiteral("&x_target=http%3A%2F%2Flocalhost%3A") +
                          QString::number(D2LIntegrator::callbackPort()) + QStringLiteral("%2Fsecret")));

    // verifyCredentials() may return before the browser's socket has read the whole answer, so the
    // end of the text is waited for.
    QTRY_VERIFY(m_browser.answer.endsWith(D2LIntegrator::callbackAnswer().toLatin1()));
    QVERIFY(m_browser.answer.startsWith("HTTP/1.1 200 OK\r\n"));
    QVERIFY(m_browser.answer.contains("Content-Length: " + QByteArray::number(D2LIntegrator::callbackAnswer().size()) +
                                      "\r\n"));

    const AdminWizardConfig stored = wizardRecord();
    // With AutoLogin off both values must read empty, although "old" was planted under D2L_Userid
    // above; with it on they are the newly received ids.
    QCOMPARE(stored.D2L_Userid, autoLogin ? kUserId : QString());
    QCOMPARE(stored.D2L_Userkey, autoLogin ? kUserKey : QString());

    // One callback, then the listener is gone.
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, D2LIntegrator::callbackPort());
    QVERIFY(!late.waitForConnected(2000));
}

void TstD2LSignIn::callbackLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("userKey");
    QTest::newRow("parameters after x_b") << QByteArray("GET /secret?x_a=U1&x_b=K1&x_c=more HTTP/1.1\r\n")
                                          << QStringLiteral("U1") << QStringLiteral("K1");
    // The value of x_a is "a=U2" here, and the expected id is U2, the part after the second equals
    // sign.
    QTest::newRow("a value holding =") << QByteArray("GET /secret?x_a=a=U2&x_b=K2 HTTP/1.1\r\n") << QStringLiteral("U2")
                                       << QStringLiteral("K2");
    QTest::newRow("not GET") << QByteArray("POST /secret?x_a=U&x_b=K HTTP/1.1\r\n") << QString() << QString();
    QTest::newRow("no x_a and x_b") << QByteArray("GET /secret?user=U&key=K HTTP/1.1\r\n") << QString() << QString();
    // This line has both parameters and would be accepted if short; 9000 characters put it past
    // 8192 bytes, so it has to be ignored.
    QTest::newRow("a line past 8 KiB") << "GET /secret?x_a=" + QByteArray(9000, 'u') + "&x_b=K HTTP/1.1\r\n"
                                       << QString() << QString();
}

void TstD2LSignIn::callbackLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, userId);
    QFETCH(QString, userKey);
    QVERIFY(writeWizard());
    D2LIntegrator::setSignInTimeoutMs(1500);
    m_browser.mode = TestBrowser::Mode::SendLine;
    m_browser.line = line;
    auto made = connector(m_peer->url(QStringLiteral("/")));
    const QString result = made->verifyCredentials();
    QCOMPARE(made->m_d2lUserId, userId);
    QCOMPARE(made->m_d2lUserKey, userKey);
    // An ignored line leaves the wait to its time limit.
    QCOMPARE(result.isEmpty(), !userId.isEmpty());
    // An ignored line gets no byte back, which can be checked at once because the time limit has
    // already run out. An accepted one may still have its answer under way, hence the retry.
    if (userId.isEmpty())
        QVERIFY(m_browser.answer.isEmpty());
    else
        QTRY_VERIFY(m_browser.answer.endsWith(D2LIntegrator::callbackAnswer().toLatin1()));
}

void TstD2LSignIn::failures()
{
    QVERIFY(writeWizard());
    QStringList texts;

    // The port is taken: nothing is opened.
    {
        // The inner block closes this server again, so the two cases below find the port free.
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::LocalHost, D2LIntegrator::callbackPort()));
        auto made = connector(m_peer->url(QStringLiteral("/")));
        texts.append(made->verifyCredentials());
        QVERIFY(m_browser.urls.isEmpty());
    }
    // The sign-in dialog cancels.
    m_browser.mode = TestBrowser::Mode::Cancel;
    // The temporary connector lives until the end of the statement, so the browser's pointer to it
    // is valid when the cancel arrives.
    texts.append(connector(m_peer->url(QStringLiteral("/")))->verifyCredentials());
    // No callback comes.
    D2LIntegrator::setSignInTimeoutMs(300);
    m_browser.mode = TestBrowser::Mode::SendLine;
    // With an empty line the browser still connects but sends nothing, so a silent connection must
    // not end the wait either.
    m_browser.line.clear();
    texts.append(connector(m_peer->url(QStringLiteral("/")))->verifyCredentials());

    for (const QString &text : texts)
        QVERIFY(!text.isEmpty());
    // A set drops equal texts, so a size of 3 proves that the three causes give three different
    // messages.
    QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 3);
}

QTEST_MAIN(TstD2LSignIn)
#include "tst_d2lsignin.moc"
