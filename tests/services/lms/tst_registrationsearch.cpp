/*
 * Runs the registration search of HttpCommunication against two local peers, one HTTPS and one
 * HTTP, and checks the address chosen, the bytes sent and what is read from the reply. Tests that
 * depend on settings write them with writeVorn into a temporary work folder, which also resets the
 * first-read check so that the new file is picked up. The peers live for the whole run, and init
 * resets them and queues a default answer. A search returns a status text such as "OK"; the body
 * is fetched apart from it and turned into student and clicker pairs by
 * readRegistrationSearchReply.
 */
#include "lmstestsetup.h"
#include "services/lms/httpcommunication.h"
#include "services/lms/registrationsearchreply.h"
#include "settings/clsglobalsettingsxml.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;

using Pairs = QList<QPair<QString, QString>>;
// The alias matters here: the comma in QPair<QString, QString> would split the macro's argument in
// two.
Q_DECLARE_METATYPE(Pairs)

namespace {

const QByteArray kPath = "/v1/registration/info/clicker/search";

// The elements go into VORN as given, so a test writes whole tags. The path is relative and
// depends on the folder that is current while the test runs.
bool writeVorn(const QByteArray &elements)
{
    clsGlobalSettingsXml::resetFirstReadCheck();
    return writeAll(QStringLiteral("Resources/global_config.xml"),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n <Build>124</Build>\n <VORN>" + elements +
                        "</VORN>\n</Settings>\n");
}

} // namespace

class TstRegistrationSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void schemeAndHost_data();
    void schemeAndHost();
    void builtInHostWhenNoneIsSet();
    void bodyAndHeaders();
    void idListThatIsNotStringsIsNotSent_data();
    void idListThatIsNotStringsIsNotSent();
    void reader_data();
    void reader();
    void failedSearchGivesNothing();

private:
    std::unique_ptr<TempWorkFolder> m_work;
    std::unique_ptr<LmsPeer> m_https;
    std::unique_ptr<LmsPeer> m_http;
};

void TstRegistrationSearch::initTestCase()
{
    m_https = std::make_unique<LmsPeer>(LmsPeer::Scheme::Https);
    m_http = std::make_unique<LmsPeer>(LmsPeer::Scheme::Http);
    QVERIFY(m_https->start());
    QVERIFY(m_http->start());
    QVERIFY(trustPeer(*m_https));
    HttpCommunication::setTransferTimeoutMs(2000);
}

// The kept "[]" is a valid search result without entries and answers any number of requests, so a
// test that wants another answer has to reset the peer first.
void TstRegistrationSearch::init()
{
    m_work = std::make_unique<TempWorkFolder>();
    for (LmsPeer *peer : {m_https.get(), m_http.get()}) {
        peer->reset();
        LmsPeer::Reply reply;
        reply.path = kPath;
        reply.body = "[]";
        reply.keep = true;
        peer->addReply(reply);
    }
}

void TstRegistrationSearch::cleanup()
{
    m_work.reset();
}

void TstRegistrationSearch::schemeAndHost_data()
{
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QByteArray>("flag");
    QTest::newRow("TRUE") << true << QByteArray("<registrationSecure>TRUE</registrationSecure>");
    QTest::newRow("true, spaces") << true << QByteArray("<registrationSecure> tRuE </registrationSecure>");
    QTest::newRow("false") << false << QByteArray("<registrationSecure>false</registrationSecure>");
    QTest::newRow("absent") << false << QByteArray();
}

void TstRegistrationSearch::schemeAndHost()
{
    QFETCH(bool, secure);
    QFETCH(QByteArray, flag);
    LmsPeer &peer = secure ? *m_https : *m_http;
    // The peer that should not be asked has the same reply waiting, so an empty request list there
    // shows that the scheme decided, not a lack of answer.
    LmsPeer &other = secure ? *m_http : *m_https;
    QVERIFY(writeVorn(flag + "<registrationHost>" + peer.hostAndPort().toUtf8() + "</registrationHost>"));
    QCOMPARE(HttpCommunication::registrationSearchUrl(), peer.url(QString::fromLatin1(kPath)));
    HttpCommunication transport;
    QCOMPARE(transport.postRegistrationSearch(QStringLiteral("https://lms.example.invalid"), {QStringLiteral("s1")},
                                              QStringLiteral("1.2.3"), nullptr),
             QStringLiteral("OK"));
    QCOMPARE(peer.requests().size(), 1);
    QCOMPARE(peer.requests()[0].method, QByteArray("POST"));
    QCOMPARE(peer.requests()[0].target, kPath);
    QVERIFY(other.requests().isEmpty());
}

// A host of blanks and a missing host element must both lead to the built-in host.
void TstRegistrationSearch::builtInHostWhenNoneIsSet()
{
    QVERIFY(writeVorn(QByteArray("<registrationHost>  </registrationHost>")));
    QCOMPARE(HttpCommunication::registrationSearchUrl(),
             QStringLiteral("http://") + clsGlobalSettingsXml::builtInRegistrationHost() + QString::fromLatin1(kPath));
    // Names under .invalid are reserved and never resolve, so a run without a configured host
    // reaches no real server.
    QVERIFY(clsGlobalSettingsXml::builtInRegistrationHost().endsWith(QStringLiteral(".invalid")));
    QVERIFY(writeVorn(QByteArray()));
    QCOMPARE(HttpCommunication::registrationSearchUrl(),
             QStringLiteral("http://") + clsGlobalSettingsXml::builtInRegistrationHost() + QString::fromLatin1(kPath));
}

// Sends the same search once through postRegistrationSearch and once through post() with a ready
// id list; both must give the same bytes. The blanks around the address are trimmed, quotes and
// backslashes are escaped, and the ids keep their given order: s2, then the quoted one, then a.
void TstRegistrationSearch::bodyAndHeaders()
{
    const QByteArray host = "<registrationHost>" + m_http->hostAndPort().toUtf8() + "</registrationHost>";
    const QStringList ids{QStringLiteral("s2"), QStringLiteral("q\"u\\ote"), QStringLiteral("a")};
    for (const bool viaList : {false, true}) {
        QVERIFY(writeVorn(host));
        m_http->reset();
        // Filled by position, so the values depend on the field order of LmsPeer::Reply.
        m_http->addReply(LmsPeer::Reply{"POST", kPath, 200, {}, {}, "[]", 0, false, false, false});
        HttpCommunication transport;
        const QString result =
            viaList ? transport.post(QStringLiteral(" https://lms.example.invalid/x\"y "),
                                     HttpCommunication::registrationIdList(ids), QStringLiteral("4.5.6"), nullptr)
                    : transport.postRegistrationSearch(QStringLiteral(" https://lms.example.invalid/x\"y "), ids,
                                                       QStringLiteral("4.5.6"), nullptr);
        QCOMPARE(result, QStringLiteral("OK"));
        QCOMPARE(m_http->requests().size(), 1);
        const LmsPeer::Request &request = m_http->requests()[0];
        QCOMPARE(request.body, QByteArray("{\"authentication\":\"Pw4nVk8sQd2RfZjT\",\"lastName\":null,\"studentId\":"
                                          "null,\"studentIdList\":[\"s2\",\"q\\\"u\\\\ote\",\"a\"],\"email\":null,"
                                          "\"addURL\":\"https://lms.example.invalid/x\\\"y\"}"));
        QCOMPARE(request.header("User-Agent"), QByteArray("tallomir 4.5.6"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QVERIFY(!request.hasHeader("Authorization"));
    }

    // The token comes from the settings.
    QVERIFY(writeVorn(host + "<registrationSearchToken>Zx81Tok</registrationSearchToken>"));
    m_http->reset();
    m_http->addReply(LmsPeer::Reply{"POST", kPath, 200, {}, {}, "[]", 0, false, false, false});
    HttpCommunication transport;
    QCOMPARE(
        transport.postRegistrationSearch(QStringLiteral("u"), {QStringLiteral("s")}, QStringLiteral("1.0.0"), nullptr),
        QStringLiteral("OK"));
    QVERIFY(m_http->requests()[0].body.startsWith("{\"authentication\":\"Zx81Tok\",\"lastName\""));
}

void TstRegistrationSearch::idListThatIsNotStringsIsNotSent_data()
{
    QTest::addColumn<QString>("idList");
    // Set between the brackets of studentIdList, this would still be valid JSON, but it would
    // close the array early and add members of its own.
    QTest::newRow("injected member") << QStringLiteral("\"a\"],\"authentication\":\"x\",\"b\":[\"c\"");
    QTest::newRow("bare word") << QStringLiteral("abc");
    QTest::newRow("number") << QStringLiteral("\"a\",12");
}

// A refused list gives an empty string and no status text. Had a request gone out, the peer's "[]"
// from init would have made the result "OK".
void TstRegistrationSearch::idListThatIsNotStringsIsNotSent()
{
    QFETCH(QString, idList);
    QVERIFY(writeVorn("<registrationHost>" + m_http->hostAndPort().toUtf8() + "</registrationHost>"));
    HttpCommunication transport;
    QCOMPARE(transport.post(QStringLiteral("u"), idList, QStringLiteral("1.0.0"), nullptr), QString());
    // Bounded: checks that nothing reaches the peer.
    QTest::qWait(20);
    QVERIFY(m_http->requests().isEmpty());
}

void TstRegistrationSearch::reader_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<Pairs>("pairs");
    // An entry without disableFlag counts as enabled, so s2 stays; of the two for s1 only the one
    // with the flag set to true drops out.
    QTest::newRow("disabled and flagless entries")
        << QStringLiteral("[{\"studentId\":\"s1\",\"clickerId\":\"1A2B3C4D\",\"disableFlag\":false},"
                          "{\"studentId\":\"s1\",\"clickerId\":\"0F0F0F0F\",\"disableFlag\":true},"
                          "{\"studentId\":\"s2\",\"clickerId\":\"22222222\"}]")
        << Pairs{{QStringLiteral("s1"), QStringLiteral("1A2B3C4D")},
                 {QStringLiteral("s2"), QStringLiteral("22222222")}};
    QTest::newRow("blank") << QStringLiteral("  \n") << Pairs();
    QTest::newRow("object, not an array") << QStringLiteral("{\"studentId\":\"s1\",\"clickerId\":\"1\"}") << Pairs();
    QTest::newRow("not JSON") << QStringLiteral("<html>busy</html>") << Pairs();
    QTest::newRow("null") << QStringLiteral("null") << Pairs();
}

void TstRegistrationSearch::reader()
{
    QFETCH(QString, body);
    QFETCH(Pairs, pairs);
    QCOMPARE(tallomir::lms::readRegistrationSearchReply(body), pairs);
}

// The body is a well-formed result that would read as one pair, so this shows that the body of a
// 401 is not handed on as data.
void TstRegistrationSearch::failedSearchGivesNothing()
{
    QVERIFY(writeVorn("<registrationHost>" + m_http->hostAndPort().toUtf8() + "</registrationHost>"));
    m_http->reset();
    m_http->addReply(LmsPeer::Reply{
        "POST", kPath, 401, {}, {}, "[{\"studentId\":\"s\",\"clickerId\":\"1\"}]", 0, false, false, false});
    HttpCommunication transport;
    QCOMPARE(
        transport.postRegistrationSearch(QStringLiteral("u"), {QStringLiteral("s")}, QStringLiteral("1.0.0"), nullptr),
        QStringLiteral("Unauthorized"));
    QVERIFY(tallomir::lms::readRegistrationSearchReply(transport.getReturnData()).isEmpty());
}

// No GUI is needed, but the transport's network calls need an application object and its event
// loop.
QTEST_GUILESS_MAIN(TstRegistrationSearch)
#include "tst_registrationsearch.moc"
