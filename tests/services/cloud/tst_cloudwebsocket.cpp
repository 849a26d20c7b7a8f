#include "core/servicewaitbound.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/credentials.h"
#include "services/cloud/websocket.h"
#include "services/tls/tlstrust.h"
#include "settings/tlssettings.h"
#include "testcertificates.h"

#include <QFile>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QSslConfiguration>
#include <QSslKey>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtTest>

#include <chrono>
#include <memory>

namespace {

const QUuid kUserId = QUuid(QStringLiteral("{6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b}"));
const QUuid kSecKey = QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}"));

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(TestCertificates::Kind)

// The service's socket end: TLS on 127.0.0.1 with a certificate of the test
// CA (or a self-signed one); it answers each binary message with the scripted
// reply, or stays silent when there is none.
class SocketPeer : public QObject
{
    Q_OBJECT
public:
    QNetworkRequest handshake;
    QByteArray message;
    QByteArray reply;

    bool start(TestCertificates::Kind kind)
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(readFile(m_certificates.certificateFile(kind))));
        tls.setPrivateKey(QSslKey(readFile(m_certificates.keyFile(kind)), QSsl::Ec));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(tls);
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            QWebSocket *socket = m_server.nextPendingConnection();
            socket->setParent(this);
            handshake = socket->request();
            connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket](const QByteArray &bytes) {
                message = bytes;
                if (!reply.isNull())
                    socket->sendBinaryMessage(reply);
            });
        });
        return m_certificates.isValid() && m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString caFile() const { return m_certificates.caFile(); }
    QUrl url() const { return QUrl(QStringLiteral("wss://127.0.0.1:%1/quesla/v1").arg(m_server.serverPort())); }

private:
    TestCertificates m_certificates;
    QWebSocketServer m_server{QStringLiteral("cloud"), QWebSocketServer::SecureMode};
};

class TstCloudWebSocket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exchange_data();
    void exchange();
};

void TstCloudWebSocket::initTestCase()
{
    // The test's exchanges wait as an instructor's action does.
    static const tallomir::ServiceWaitBound bound(std::chrono::hours(1));
    // Waits of 0.9 s instead of three minutes.
    AsynchHttpRequest::setTimeoutScale(0.005);
}

void TstCloudWebSocket::exchange_data()
{
    QTest::addColumn<TestCertificates::Kind>("certificate");
    QTest::addColumn<QByteArray>("reply"); // null: the peer stays silent
    QTest::addColumn<int>("errorCode");    // -1: no error
    QTest::addColumn<QString>("expected");

    QTest::newRow("signed exchange") << TestCertificates::Kind::Good << QByteArray("{\"ok\":true}") << -1
                                     << QStringLiteral("{\"ok\":true}");
    QTest::newRow("reply ends at a zero byte")
        << TestCertificates::Kind::Good << QByteArray("done\0tail", 9) << -1 << QStringLiteral("done");
    QTest::newRow("certificate of another CA") << TestCertificates::Kind::Untrusted << QByteArray("{}")
                                               << int(QAbstractSocket::SslHandshakeFailedError) << QString();
    QTest::newRow("silent peer") << TestCertificates::Kind::Good << QByteArray() << AsynchHttpRequest::kTimeoutCode
                                 << QString();
}

void TstCloudWebSocket::exchange()
{
    QFETCH(TestCertificates::Kind, certificate);
    QFETCH(QByteArray, reply);
    QFETCH(int, errorCode);
    QFETCH(QString, expected);
    SocketPeer peer;
    peer.reply = reply;
    QVERIFY(peer.start(certificate));
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
    QVERIFY(tallomir::applyExtraCaToQt());

    Credentials account(nullptr, nullptr);
    account.setUserId(kUserId);
    account.setSecKey(kSecKey);
    QJsonObject body{{QStringLiteral("questionId"), QStringLiteral("q-1")}};
    WebSocket socket(nullptr);
    ErrResp err{true, 3, QStringLiteral("from before"), -1, QString()};
    const QString result =
        socket.httpGetRequest(QNetworkRequest(peer.url()), &account, &body, nullptr, nullptr, nullptr, err);

    QCOMPARE(result, expected);
    QCOMPARE(err.error, errorCode != -1);
    QCOMPARE(err.errorCode, errorCode);
    if (certificate != TestCertificates::Kind::Good) {
        QVERIFY(peer.message.isEmpty());
        return;
    }
    // The signature came with the opening handshake, over the message sent
    // after it, without an MD5 of the body.
    QTRY_VERIFY(!peer.message.isEmpty());
    QCOMPARE(peer.message, QJsonDocument(body).toJson(QJsonDocument::Indented));
    QVERIFY(!peer.handshake.hasRawHeader("Content-MD5"));
    const QByteArray date = peer.handshake.rawHeader("Date");
    QVERIFY(!date.isEmpty());
    const QByteArray toSign =
        "GET,," + peer.handshake.rawHeader("Content-Type") + ',' + QByteArray::number(peer.message.size()) + ',' + date;
    const QByteArray signature =
        QMessageAuthenticationCode::hash(toSign, kSecKey.toRfc4122(), QCryptographicHash::Sha1);
    QCOMPARE(peer.handshake.rawHeader("Authorization"),
             "QSLA " + kUserId.toRfc4122().toBase64() + ':' + signature.toBase64());
}

QTEST_GUILESS_MAIN(TstCloudWebSocket)
#include "tst_cloudwebsocket.moc"
