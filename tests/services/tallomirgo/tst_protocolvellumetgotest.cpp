#include "services/tallomirgo/protocolvellumetgotest.h"
#include "settings/tlssettings.h"
#include "webvotingpeer.h"

#include <QtTest>

#include <memory>

class TstProtocolVellumetGoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void pingWS();
    void getUnivMAC();

private:
    std::unique_ptr<ProtocolVellumetGoTest> client() const;

    std::unique_ptr<WebVotingPeer> m_peer;
};

void TstProtocolVellumetGoTest::initTestCase()
{
    m_peer = std::make_unique<WebVotingPeer>();
    QVERIFY(m_peer->isValid());
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer->caFile()));
    QVERIFY(m_peer->start());
}

void TstProtocolVellumetGoTest::init()
{
    m_peer->clearRequests();
}

void TstProtocolVellumetGoTest::cleanupTestCase()
{
    m_peer.reset();
    qunsetenv(TlsSettings::environmentVariable());
}

std::unique_ptr<ProtocolVellumetGoTest> TstProtocolVellumetGoTest::client() const
{
    return std::make_unique<ProtocolVellumetGoTest>(m_peer->endpointUrl(), m_peer->namespaceUri(),
                                                    m_peer->serviceUser(), m_peer->servicePassword());
}

void TstProtocolVellumetGoTest::pingWS()
{
    QVERIFY(client()->pingWS());
    const auto requests = m_peer->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].operation, QStringLiteral("PingWS"));
    QCOMPARE(requests[0].soapAction, m_peer->namespaceUri().toUtf8() + "PingWS");
    QCOMPARE(requests[0].namespaceUri, m_peer->namespaceUri());
}

void TstProtocolVellumetGoTest::getUnivMAC()
{
    m_peer->setReply(QStringLiteral("GetUnivMAC"), "<Univs/>");
    QCOMPARE(client()->GetUnivMAC("02139"), std::string("<Univs/>"));
    const auto requests = m_peer->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].decoded, QList<QByteArray>{"02139"});
}

QTEST_GUILESS_MAIN(TstProtocolVellumetGoTest)
#include "tst_protocolvellumetgotest.moc"
