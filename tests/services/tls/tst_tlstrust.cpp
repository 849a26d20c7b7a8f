#include "services/tls/tlstrust.h"
#include "settings/tlssettings.h"
#include "testsupport.h"
#include "webvotingpeer.h"

#include <QDir>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QtTest>

class TstTlsTrust : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void unreadableFileChangesNothing();
    void unreadableFileIsLoggedOnce_data();
    void unreadableFileIsLoggedOnce();
    void qtTrustsTheExtraCaBesidesTheSystem();
    void soapGetsTheFileWhenReadable();

private:
    bool handshake();

    WebVotingPeer m_peer;
};

void TstTlsTrust::initTestCase()
{
    QVERIFY(m_peer.isValid());
    QVERIFY(m_peer.start());
}

void TstTlsTrust::cleanupTestCase()
{
    qunsetenv(TlsSettings::environmentVariable());
}

// A verifying handshake with the peer under the name its certificate holds.
bool TstTlsTrust::handshake()
{
    QSslSocket socket;
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_peer.port(), QStringLiteral("localhost"));
    return socket.waitForEncrypted(5000);
}

void TstTlsTrust::unreadableFileChangesNothing()
{
    qputenv(TlsSettings::environmentVariable(), "/nonexistent/extra-ca.pem");
    const int before = QSslConfiguration::defaultConfiguration().caCertificates().size();
    QVERIFY(!tallomir::applyExtraCaToQt());
    QCOMPARE(QSslConfiguration::defaultConfiguration().caCertificates().size(), before);
    QCOMPARE(tallomir::extraCaFileForSoap(), std::string());
    QVERIFY(!handshake());
}

// A named file that is missing, or a folder in its place, is a set-up
// error: one warning in errorlog.txt names it, however often it is asked for.
void TstTlsTrust::unreadableFileIsLoggedOnce_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("missing") << false;
    QTest::newRow("a folder in its place") << true;
}

void TstTlsTrust::unreadableFileIsLoggedOnce()
{
    QFETCH(bool, folder);
    tallomir::test::TempWorkFolder work(false);
    const QString file = work.filePath(QStringLiteral("campus-ca.pem"));
    if (folder)
        QVERIFY(QDir().mkpath(file));
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(file));
    QVERIFY(!tallomir::applyExtraCaToQt());
    QVERIFY(!tallomir::applyExtraCaToQt());
    QCOMPARE(tallomir::extraCaFileForSoap(), std::string());
    const QStringList lines = tallomir::test::errorLogEntries().filter(file);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QLatin1String("Warning: ")), qPrintable(lines.first()));
}

void TstTlsTrust::qtTrustsTheExtraCaBesidesTheSystem()
{
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer.caFile()));
    const QList<QSslCertificate> system = QSslConfiguration::defaultConfiguration().caCertificates();
    QVERIFY(tallomir::applyExtraCaToQt());
    const QList<QSslCertificate> now = QSslConfiguration::defaultConfiguration().caCertificates();
    QCOMPARE(now.size(), system.size() + 1);
    QVERIFY(now.contains(QSslCertificate::fromPath(m_peer.caFile()).value(0)));
    QVERIFY(handshake());
    // Applying again adds nothing twice.
    QVERIFY(tallomir::applyExtraCaToQt());
    QCOMPARE(QSslConfiguration::defaultConfiguration().caCertificates().size(), system.size() + 1);
}

void TstTlsTrust::soapGetsTheFileWhenReadable()
{
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer.caFile()));
    QCOMPARE(tallomir::extraCaFileForSoap(), QFile::encodeName(m_peer.caFile()).toStdString());
}

QTEST_GUILESS_MAIN(TstTlsTrust)
#include "tst_tlstrust.moc"
