// The registration download against the cloud test peer (HTTPS on
// 127.0.0.1, its CA trusted through the extra-CA setting) standing in for the
// registration service and a course's lookup page.
#include "cloudpeer.h"
#include "testsupport.h"

#include "control/controller.h"
#include "control/registration/clsregistrationdownload.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "services/mainwindowpeers.h"
#include "services/tls/tlstrust.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "settings/tlssettings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <tuple>

using tallomir::test::TempWorkFolder;

namespace {

const QByteArray kPath = "/v1/registration/info/clicker";

CloudPeer::Reply reply(int status, const QByteArray &body, const QByteArray &path = kPath)
{
    CloudPeer::Reply r;
    r.method = "GET";
    r.pathContains = path;
    r.status = status;
    r.body = body;
    return r;
}

QByteArray record(const QString &clickerId, const QString &studentId, const QString &first = "Ann",
                  const QString &last = "Lee")
{
    const QJsonObject o{{"firstName", first},           {"lastName", last},   {"studentId", studentId},
                        {"clickerId", clickerId},       {"email", "a@x.edu"}, {"disableFlag", false},
                        {"dateAdded", 1500000000000.0}, {"addURL", "u"}};
    return QJsonDocument(QJsonArray{o}).toJson(QJsonDocument::Compact);
}

int errorLogCount(const QString &needle)
{
    QFile file(QStringLiteral("errorlog.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromUtf8(file.readAll()).count(needle);
}

// A web-voting manager that asks the Controller who registered an ID, as the
// program's manager does.
class ControllerAskingManager : public IWebVotingManager
{
public:
    explicit ControllerAskingManager(Controller *controller) : m_controller(controller) {}
    bool isGOEnabled() override { return false; }
    void loadData() override {}
    void loadDataForOneCourse() override {}
    bool deleteCourse(const QString &) override { return false; }
    void getStoredUserInfo(std::string &, std::string &) override {}
    void getInstructorName(QString &, QString &, QString &) const override {}
    void getInstitution(QString &, QString &) const override {}
    bool getRegisteredForVellumetId(const QString &vellumetId, QString &studentId, QString &firstName,
                                    QString &lastName, QString &middleName) override
    {
        return m_controller->getRegisteredForVellumetId(vellumetId, studentId, firstName, lastName, middleName,
                                                        nullptr);
    }

private:
    Controller *m_controller;
};

} // namespace

Q_DECLARE_METATYPE(QList<CloudPeer::Reply>)

class TstRegistrationDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void restLookups_data();
    void restLookups();
    void lengthsWithoutAnswer();
    void lookupPage_data();
    void lookupPage();
    void silentPeerTimesOut();
    void endlessReplyFails_data();
    void endlessReplyFails();
    void untrustedCertificateIsAFailure();
    void abortDownload();
    void webVotingIds();
    void cloudIdsWithoutCloudSource();

private:
    void writeGlobalConfig(const QByteArray &vornExtra = QByteArray());
    int lookup(const QString &id, int timeoutMs = 10000);

    std::unique_ptr<TempWorkFolder> m_work;
    std::unique_ptr<CloudPeer> m_peer;
    std::unique_ptr<TallomirVariables> m_variables;
    std::unique_ptr<TallomirSettings> m_settings;
    std::unique_ptr<ClsRegistrationDownload> m_download;
};

void TstRegistrationDownload::writeGlobalConfig(const QByteArray &vornExtra)
{
    clsGlobalSettingsXml::resetFirstReadCheck();
    QVERIFY(tallomir::test::writeAll(m_work->filePath("Resources/global_config.xml"),
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n<Build>124</Build>\n"
                                     "<VORN><registrationHost>" +
                                         m_peer->hostAndPort().toLatin1() +
                                         "</registrationHost><registrationSecure>TRUE</registrationSecure>" +
                                         vornExtra + "</VORN>\n</Settings>\n"));
}

void TstRegistrationDownload::initTestCase()
{
    m_work = std::make_unique<TempWorkFolder>();
    QDir().mkpath(QStringLiteral("Resources"));
    m_peer = std::make_unique<CloudPeer>();
    QVERIFY(m_peer->start());
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(m_peer->caFile()));
    QVERIFY(tallomir::applyExtraCaToQt());
    m_variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
    clsGlobalSettingsXml::setVariables(m_variables.get());
    m_settings = std::make_unique<TallomirSettings>(m_variables.get());
    m_settings->setCurrentCoursePath(m_work->makeCourse(QStringLiteral("Bio")));
}

void TstRegistrationDownload::init()
{
    writeGlobalConfig();
    m_settings->setWebCode(QString());
    m_peer->setCertificate(TestCertificates::Kind::Good);
    QFile::remove(QStringLiteral("errorlog.txt"));
    m_download =
        std::make_unique<ClsRegistrationDownload>(nullptr, nullptr, m_settings.get(), m_variables.get(), true, nullptr);
}

void TstRegistrationDownload::cleanup()
{
    m_download.reset();
    m_peer->reset();
}

int TstRegistrationDownload::lookup(const QString &id, int timeoutMs)
{
    QSignalSpy done(m_download.get(), &ClsRegistrationDownload::downloadRegistrationDone);
    m_download->downloadRegistration(id);
    // Never answered inside the call.
    if (!done.isEmpty())
        return 99;
    if (!done.wait(timeoutMs))
        return 98;
    // Nothing more may come: a second answer would be queued right behind the first.
    QTest::qWait(50);
    return done.size() == 1 ? done.first().first().toInt() : 97;
}

void TstRegistrationDownload::restLookups_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QList<CloudPeer::Reply>>("replies");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("clickers");
    QTest::addColumn<QStringList>("students");
    QTest::addColumn<int>("requests");

    const QString port = QString::number(QUrl(m_peer ? m_peer->url("/") : QString("https://x:1/")).port());
    QTest::newRow("padded and kept in case")
        << "#0a1b2c" << QList<CloudPeer::Reply>{reply(200, record("000a1b2c", "S1"))} << 0 << QStringList{"000a1b2c"}
        << QStringList{"S1"} << 1;
    QTest::newRow("seven characters get a zero")
        << "A1B2C3D" << QList<CloudPeer::Reply>{reply(200, record("A1B2C3D", "s2"))} << 0 << QStringList{"0A1B2C3D"}
        << QStringList{"s2"} << 1;
    QTest::newRow("lower case answer still counts")
        << "0A1B2C3D" << QList<CloudPeer::Reply>{reply(200, record("0a1b2c3d", "s3"))} << 0 << QStringList{"0a1b2c3d"}
        << QStringList{"s3"} << 1;
    QTest::newRow("another remote is dropped")
        << "0000000B" << QList<CloudPeer::Reply>{reply(200, record("0000000C", "s4"))} << 0 << QStringList()
        << QStringList() << 1;
    QTest::newRow("empty array") << "0000000B" << QList<CloudPeer::Reply>{reply(200, "[]")} << 0 << QStringList()
                                 << QStringList() << 1;
    // Only 404 says the service knows no such remote; a refusal, or a 200
    // that is not the service's records, is no answer: tried again, then the
    // walk ends as after a 5xx.
    QTest::newRow("404 is no registration")
        << "0000000B" << QList<CloudPeer::Reply>{reply(404, "missing")} << 0 << QStringList() << QStringList() << 1;
    for (const auto &[name, status, body] :
         {std::make_tuple("object", 200, QByteArray("{\"clickerId\":\"0000000B\"}")),
          std::make_tuple("not JSON", 200, QByteArray("<html>oops</html>")),
          std::make_tuple("empty 200", 200, QByteArray()),
          std::make_tuple("cut array", 200, QByteArray("[{\"clickerId\":\"0000000B\",\"stud")),
          std::make_tuple("401 refused token", 401, QByteArray("{\"error\":\"unauthorized\"}")),
          std::make_tuple("403 forbidden", 403, QByteArray()),
          std::make_tuple("400 bad request", 400, QByteArray("bad"))}) {
        CloudPeer::Reply unread = reply(status, body);
        unread.keep = true;
        QTest::newRow(name) << "0000000B" << QList<CloudPeer::Reply>{unread} << -1 << QStringList() << QStringList()
                            << 4;
    }
    CloudPeer::Reply pageThenData = reply(200, "<html>portal</html>");
    QTest::newRow("a page, then the records")
        << "0000000B" << QList<CloudPeer::Reply>{pageThenData, reply(200, record("0000000B", "s7"))} << 0
        << QStringList{"0000000B"} << QStringList{"s7"} << 2;
    CloudPeer::Reply dropped = reply(200, "");
    dropped.close = true;
    QTest::newRow("dropped three times, then data")
        << "0000000B" << QList<CloudPeer::Reply>{dropped, dropped, dropped, reply(200, record("0000000B", "s5"))} << 0
        << QStringList{"0000000B"} << QStringList{"s5"} << 4;
    CloudPeer::Reply failing = reply(500, "down");
    failing.keep = true;
    QTest::newRow("5xx after its retries stops the walk")
        << "0000000B" << QList<CloudPeer::Reply>{failing} << -1 << QStringList() << QStringList() << 4;
    CloudPeer::Reply moved = reply(302, "");
    moved.headers = {{"Location", "/v2/elsewhere?clickerId=0000000B"}};
    QTest::newRow("redirect followed") << "0000000B"
                                       << QList<CloudPeer::Reply>{moved,
                                                                  reply(200, record("0000000B", "s6"), "/v2/elsewhere")}
                                       << 0 << QStringList{"0000000B"} << QStringList{"s6"} << 2;
    CloudPeer::Reply loop = moved;
    loop.headers = {{"Location", kPath + "?clickerId=0000000B"}};
    loop.keep = true;
    QTest::newRow("redirect cap") << "0000000B" << QList<CloudPeer::Reply>{loop} << -1 << QStringList() << QStringList()
                                  << 11;
    CloudPeer::Reply downgrade = moved;
    downgrade.headers = {{"Location", "http://127.0.0.1:" + port.toLatin1() + kPath + "?clickerId=0000000B"}};
    QTest::newRow("no https to http") << "0000000B" << QList<CloudPeer::Reply>{downgrade} << -1 << QStringList()
                                      << QStringList() << 1;
    QTest::newRow("not hexadecimal asks nothing")
        << "1&x=2" << QList<CloudPeer::Reply>{} << 0 << QStringList() << QStringList() << 0;
}

void TstRegistrationDownload::restLookups()
{
    QFETCH(QString, id);
    QFETCH(QList<CloudPeer::Reply>, replies);
    QFETCH(int, code);
    QFETCH(QStringList, clickers);
    QFETCH(QStringList, students);
    QFETCH(int, requests);
    for (const CloudPeer::Reply &r : replies)
        m_peer->addReply(r);
    QCOMPARE(lookup(id), code);
    // Every failure here is the service's own answer.
    QVERIFY(!m_download->serviceUnreachable());
    QCOMPARE(m_download->getClickerIds(), clickers);
    QCOMPARE(m_download->getStudentIds(), students);
    QCOMPARE(m_download->getMiddleNames().size(), clickers.size());
    QCOMPARE(m_peer->requests().size(), requests);
    if (requests > 0) {
        const CloudPeer::Request &first = m_peer->requests().first();
        QVERIFY(first.target.startsWith(kPath + "?clickerId="));
        QVERIFY(first.header("User-Agent").startsWith("tallomir "));
    }
    if (QByteArray(QTest::currentDataTag()) == "padded and kept in case")
        QCOMPARE(m_peer->requests().first().target, kPath + "?clickerId=000a1b2c");
    if (code == -1 && requests == 4)
        QCOMPARE(errorLogCount("ClsRegistrationDownload::downloadFinised(): error="), 4);
}

void TstRegistrationDownload::lengthsWithoutAnswer()
{
    QSignalSpy done(m_download.get(), &ClsRegistrationDownload::downloadRegistrationDone);
    for (const QString &id : {QString(), QString("0123456789"), QString(37, QLatin1Char('A')), QString("#")})
        m_download->downloadRegistration(id);
    // Nothing may come: an answer would be queued from inside the call, a request sent at once.
    QTest::qWait(200);
    QCOMPARE(done.size(), 0);
    QCOMPARE(m_peer->requests().size(), 0);
}

void TstRegistrationDownload::lookupPage_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("clickers");
    QTest::addColumn<QStringList>("students");
    QTest::addColumn<QStringList>("firsts");

    QTest::newRow("records before an HTML page")
        << QByteArray("x\t0a1b2c3d\tAnn\tLee\t1234\r\n<!DOCTYPE html><html><a href=\"x\">x</a></html>") << 0
        << QStringList{"0a1b2c3d"} << QStringList{"1234"} << QStringList{"Ann"};
    QTest::newRow("only an HTML page") << QByteArray("<!DOCTYPE html><html></html>") << 0 << QStringList()
                                       << QStringList() << QStringList();
    QTest::newRow("four fields, trailing line end") << QByteArray("x\t0A1B2C3D\tBo\tKim\r\n") << 0
                                                    << QStringList{"0A1B2C3D"} << QStringList{""} << QStringList{"Bo"};
    QTest::newRow("split at CR LF LF")
        << QByteArray("x\t0A1B2C3D\tBo\tKim\ts1\r\n\nx\tA1B2C3D\tCy\tLo\ts2\r\nx\t0A1B2C3D\tDi\tNo\ts3") << 0
        << QStringList{"0A1B2C3D", "0A1B2C3D"} << QStringList{"s1", "s2\r\nx"} << QStringList{"Bo", "Cy"};
    QTest::newRow("another remote is dropped")
        << QByteArray("x\t0000000C\tAnn\tLee\t1") << 0 << QStringList() << QStringList() << QStringList();
}

void TstRegistrationDownload::lookupPage()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QStringList, clickers);
    QFETCH(QStringList, students);
    QFETCH(QStringList, firsts);
    m_settings->setWebCode("sql" + m_peer->url("/lookup?id="));
    m_peer->addReply(reply(200, body, "/lookup"));
    QCOMPARE(lookup("a1b2c3d"), code);
    QCOMPARE(m_peer->requests().size(), 1);
    QCOMPARE(m_peer->requests().first().target, QByteArray("/lookup?id=0a1b2c3d"));
    QCOMPARE(m_download->getClickerIds(), clickers);
    QCOMPARE(m_download->getStudentIds(), students);
    QCOMPARE(m_download->getFirstNames(), firsts);
    // The page's text names students: it never reaches the error log.
    QCOMPARE(errorLogCount(QString::fromUtf8(body.left(12))), 0);
}

void TstRegistrationDownload::silentPeerTimesOut()
{
    // The lookup page that points elsewhere six times is followed; the
    // seventh time ends the lookup as a failure.
    m_settings->setWebCode(m_peer->url("/lookup?id="));
    for (int i = 0; i < 7; ++i) {
        CloudPeer::Reply page = reply(200, "see <a href=\"next\">here</a>", i == 0 ? "/lookup" : "/next");
        page.headers = {{"Address", m_peer->url("").toLatin1()}, {"Location", "/next" + QByteArray::number(i)}};
        m_peer->addReply(page);
    }
    QCOMPARE(lookup("0000000B"), -1);
    QVERIFY(!m_download->serviceUnreachable());
    QCOMPARE(m_peer->requests().size(), 7);
    QCOMPARE(m_peer->requests().last().target, QByteArray("/next5"));

    // A peer that never answers: each request ends at the time-out, and after
    // its retries the lookup fails.
    m_peer->reset();
    m_settings->setWebCode(QString());
    CloudPeer::Reply silent = reply(200, "[]");
    silent.hold = true;
    silent.keep = true;
    m_peer->addReply(silent);
    m_download->setRequestTimeout(200);
    QCOMPARE(lookup("0000000B", 10000), -1);
    QVERIFY(m_download->serviceUnreachable());
    QCOMPARE(m_peer->requests().size(), 4);
}

void TstRegistrationDownload::endlessReplyFails_data()
{
    QTest::addColumn<int>("chunkEveryMs");
    QTest::newRow("as fast as it is read") << 0;
    // Bytes every 20 ms: the request's time-out never ends it.
    QTest::newRow("a little at a time") << 20;
}

// A reply that never ends fails at its limit as a time-out in the middle of a
// reply does: after its retries the lookup fails; the service answered, so it
// is not reported unreachable.
void TstRegistrationDownload::endlessReplyFails()
{
    QFETCH(int, chunkEveryMs);
    CloudPeer::Reply endless = reply(200, QByteArray());
    endless.endless = true;
    endless.chunkEveryMs = chunkEveryMs;
    endless.keep = true;
    m_peer->addReply(endless);
    const int closedBefore = m_peer->streamsClosedByClient();
    m_download->setReplyLimits({qint64(256) << 10, 500});
    QCOMPARE(lookup("0000000B", 30000), -1);
    QVERIFY(!m_download->serviceUnreachable());
    QCOMPARE(m_peer->requests().size(), 4);
    QTRY_COMPARE(m_peer->streamsClosedByClient(), closedBefore + 4);
    QCOMPARE(errorLogCount(QStringLiteral("ClsRegistrationDownload: the reply from 127.0.0.1")), 4);
}

void TstRegistrationDownload::untrustedCertificateIsAFailure()
{
    m_peer->setCertificate(TestCertificates::Kind::Untrusted);
    CloudPeer::Reply r = reply(200, record("0000000B", "s1"));
    r.keep = true;
    m_peer->addReply(r);
    QCOMPARE(lookup("0000000B"), -1);
    QVERIFY(!m_download->serviceUnreachable());
    QVERIFY(m_download->getClickerIds().isEmpty());
    QVERIFY(errorLogCount("ClsRegistrationDownload::ignoreSslErrors()") >= 1);
}

void TstRegistrationDownload::abortDownload()
{
    m_download->abortDownload(); // nothing outstanding: nothing happens
    CloudPeer::Reply held = reply(200, record("0000000B", "s1"));
    held.hold = true;
    m_peer->addReply(held);
    QSignalSpy done(m_download.get(), &ClsRegistrationDownload::downloadRegistrationDone);
    m_download->downloadRegistration("0000000B");
    QTRY_COMPARE(m_peer->heldCount(), 1);
    m_download->abortDownload();
    m_peer->releaseHeld();
    // Nothing may come: the released answer, or a retry, would reach us within a few event-loop turns.
    QTest::qWait(300);
    QCOMPARE(done.size(), 0);
    QCOMPARE(m_peer->requests().size(), 1); // no retry after the abort

    // An answer already queued for a lookup is dropped by an abort as well.
    m_download->downloadRegistration("1&2");
    m_download->abortDownload();
    // Nothing may come: the dropped answer was already queued.
    QTest::qWait(50);
    QCOMPARE(done.size(), 0);
}

void TstRegistrationDownload::webVotingIds()
{
    // With the cloud service on, web IDs answer at once with nothing new.
    m_peer->addReply(reply(200, record("0000000B", "s1")));
    QCOMPARE(lookup("0000000B"), 0);
    writeGlobalConfig("<enabled>TRUE</enabled>");
    QCOMPARE(lookup("ABCDEF123456"), 0);
    QCOMPARE(m_download->getClickerIds(), QStringList{"0000000B"});

    // Without a web-voting service the four attempts fail.
    writeGlobalConfig();
    Controller controller(m_settings.get(), nullptr, new SessionsParameters, nullptr, nullptr, nullptr, nullptr);
    ControllerAskingManager manager(&controller);
    ClsRegistrationDownload download(&manager, &controller, m_settings.get(), m_variables.get(), true, nullptr);
    QSignalSpy done(&download, &ClsRegistrationDownload::downloadRegistrationDone);
    download.downloadRegistration("#ABCDEF123456");
    QVERIFY(done.wait(5000));
    QCOMPARE(done.first().first().toInt(), -1);
    QCOMPARE(errorLogCount("GO ID registration error"), 4);
    QVERIFY(download.getClickerIds().isEmpty());
}

void TstRegistrationDownload::cloudIdsWithoutCloudSource()
{
    const QString cloudId = QStringLiteral("0123456789abcdef0123456789abcdef0123");
    m_peer->addReply(reply(200, record("0000000B", "s1")));
    QCOMPARE(lookup("0000000B"), 0);
    // Cloud polling off: at once, nothing asked, the lists as they were.
    m_settings->setMobileTab(false);
    QCOMPARE(lookup(cloudId), 0);
    QCOMPARE(m_download->getClickerIds(), QStringList{"0000000B"});
    // On, but no cloud source to ask: no records.
    m_settings->setMobileTab(true);
    QCOMPARE(lookup(cloudId), 0);
    QVERIFY(m_download->getClickerIds().isEmpty());
    QCOMPARE(m_peer->requests().size(), 1);
}

QTEST_MAIN(TstRegistrationDownload)
#include "tst_registrationdownload.moc"
