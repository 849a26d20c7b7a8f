// The registration lookup's client against the cloud test peer (HTTPS on
// 127.0.0.1, its CA trusted through the extra-CA setting).
#include "cloudpeer.h"

#include "services/registration/registrationlookupclient.h"
#include "services/tls/tlstrust.h"
#include "settings/tlssettings.h"

#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(RegistrationLookupReply)

class TstRegistrationLookupClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newerRequestMakesTheOlderForeign();

private:
    CloudPeer m_peer;
};

void TstRegistrationLookupClient::initTestCase()
{
    qRegisterMetaType<RegistrationLookupReply>();
    QVERIFY(m_peer.start());
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer.caFile()));
    QVERIFY(tallomir::applyExtraCaToQt());
}

// The registration download asks again before an older request has ended:
// only the newest one's end is told, also when the older one ends later.
void TstRegistrationLookupClient::newerRequestMakesTheOlderForeign()
{
    CloudPeer::Reply older;
    older.pathContains = "/older";
    older.body = "older";
    older.hold = true;
    m_peer.addReply(older);
    CloudPeer::Reply newer;
    newer.pathContains = "/newer";
    newer.body = "newer";
    m_peer.addReply(newer);

    RegistrationLookupClient client(QStringLiteral("Test"));
    QSignalSpy finished(&client, &RegistrationLookupClient::finished);
    client.get(QUrl(m_peer.url("/older")), "tallomir test", 10000, {qint64(1) << 20, 10000});
    QTRY_COMPARE(m_peer.heldCount(), 1);
    client.get(QUrl(m_peer.url("/newer")), "tallomir test", 10000, {qint64(1) << 20, 10000});
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<RegistrationLookupReply>().body, QByteArray("newer"));
    QCOMPARE(finished.first().first().value<RegistrationLookupReply>().status, 200);
    QVERIFY(!client.isRunning());

    m_peer.releaseHeld();
    // Nothing may come: the released answer arrives within a few event-loop turns.
    QTest::qWait(300);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(m_peer.requests().size(), 2);
}

QTEST_MAIN(TstRegistrationLookupClient)
#include "tst_registrationlookupclient.moc"
