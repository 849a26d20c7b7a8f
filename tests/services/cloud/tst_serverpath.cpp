#include "services/cloud/serverpath.h"
#include "settings/clsglobalsettingsxml.h"
#include "testsupport.h"

#include <QtTest>

using tallomir::test::TempWorkFolder;

class TstServerPath : public QObject
{
    Q_OBJECT

private slots:
    void bases_data();
    void bases();
};

void TstServerPath::bases_data()
{
    QTest::addColumn<QByteArray>("vorn");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QString>("socket");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("registration");
    QTest::addColumn<QString>("socketHost");
    QTest::addColumn<bool>("warned");

    const QString api = clsGlobalSettingsXml::builtInWsHost();
    const QString searchHost = clsGlobalSettingsXml::builtInSearchHost();
    const QString registrationHost = clsGlobalSettingsXml::builtInRegistrationHost();
    const QString productionRest = QStringLiteral("https://") + api + QStringLiteral("/quesla/v1");
    const QString productionSocket = QStringLiteral("wss://") + api + QStringLiteral("/quesla/v1");
    const QString productionSearch = QStringLiteral("https://") + searchHost + QStringLiteral("/quesla/v1");
    const QString socketTest = QStringLiteral("socket.test.tallomir-cloud.invalid:2100");
    const QString httpsRegistration = QStringLiteral("https://") + registrationHost;

    QTest::newRow("no host, flag false: production over https")
        << QByteArray("<wsSecure>false</wsSecure><instructorRegistrationSecure>TRUE</instructorRegistrationSecure>")
        << productionRest << productionSocket << productionSearch << httpsRegistration << socketTest << false;
    QTest::newRow("host with port, TRUE")
        << QByteArray("<wsHost>127.0.0.1:8443</wsHost><wsSecure>TRUE</wsSecure>"
                      "<instructorRegistrationSecure>TRUE</instructorRegistrationSecure>")
        << QStringLiteral("https://127.0.0.1:8443/quesla/v1") << QStringLiteral("wss://127.0.0.1:8443/quesla/v1")
        << productionSearch << httpsRegistration << socketTest << false;
    QTest::newRow("true in any case, host trimmed")
        << QByteArray("<wsHost> cloud.school.test </wsHost><wsSecure>tRuE</wsSecure>"
                      "<instructorRegistrationSecure>True</instructorRegistrationSecure>")
        << QStringLiteral("https://cloud.school.test/quesla/v1") << QStringLiteral("wss://cloud.school.test/quesla/v1")
        << productionSearch << httpsRegistration << socketTest << false;
    QTest::newRow("false: http and ws")
        << QByteArray("<wsHost>localhost:8080</wsHost><wsSecure>false</wsSecure>"
                      "<searchHost>search.school.test:9000</searchHost><searchSecure>FALSE</searchSecure>"
                      "<instructorRegistrationSecure>TRUE</instructorRegistrationSecure>")
        << QStringLiteral("http://localhost:8080/quesla/v1") << QStringLiteral("ws://localhost:8080/quesla/v1")
        << QStringLiteral("http://search.school.test:9000/quesla/v1") << httpsRegistration
        << QStringLiteral("localhost:2100") << false;
    QTest::newRow("empty registration host, flag false")
        << QByteArray("<instructorRegistrationHost></instructorRegistrationHost>"
                      "<instructorRegistrationSecure>false</instructorRegistrationSecure>")
        << productionRest << productionSocket << productionSearch << QStringLiteral("http://") + registrationHost
        << socketTest << false;
    QTest::newRow("registration host chosen")
        << QByteArray("<instructorRegistrationHost>reg.school.test:444</instructorRegistrationHost>"
                      "<instructorRegistrationSecure>TRUE</instructorRegistrationSecure>")
        << productionRest << productionSocket << productionSearch << QStringLiteral("https://reg.school.test:444")
        << socketTest << false;

    // More than host[:port]: the built-in host, over https for the REST and
    // search bases, with the flag's scheme for registration.
    const QList<QPair<const char *, QByteArray>> notHosts = {
        {"scheme", "http://cloud.school.test"},     {"path", "cloud.school.test/quesla"},
        {"user info", "user:pw@cloud.school.test"}, {"query", "cloud.school.test?x=1"},
        {"blank inside", "cloud school.test"},      {"port out of range", "cloud.school.test:70000"},
    };
    for (const auto &notHost : notHosts) {
        QTest::newRow(qPrintable(QStringLiteral("host with %1").arg(QLatin1String(notHost.first))))
            << QByteArray("<wsHost>" + notHost.second + "</wsHost><wsSecure>false</wsSecure><searchHost>" +
                          notHost.second + "</searchHost><searchSecure>false</searchSecure>" +
                          "<instructorRegistrationHost>" + notHost.second +
                          "</instructorRegistrationHost><instructorRegistrationSecure>false"
                          "</instructorRegistrationSecure>")
            << productionRest << productionSocket << productionSearch << QStringLiteral("http://") + registrationHost
            << socketTest << true;
    }
}

void TstServerPath::bases()
{
    QFETCH(QByteArray, vorn);
    QFETCH(QString, rest);
    QFETCH(QString, socket);
    QFETCH(QString, search);
    QFETCH(QString, registration);
    QFETCH(QString, socketHost);
    QFETCH(bool, warned);

    TempWorkFolder work;
    clsGlobalSettingsXml::resetFirstReadCheck();
    QVERIFY(tallomir::test::writeAll(work.filePath(QStringLiteral("Resources/global_config.xml")),
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n    <Build>124</Build>\n"
                                     "    <VORN>" +
                                         vorn + "</VORN>\n</Settings>\n"));
    ServerPath path(nullptr, nullptr);

    QCOMPARE(ServerPath::getRestBaseV1(), rest);
    QCOMPARE(ServerPath::getRestBaseV10(), rest.chopped(2) + QStringLiteral("v10"));
    QCOMPARE(ServerPath::getSocketBaseV1(), socket);
    QCOMPARE(ServerPath::getSearchBase(), search);
    QCOMPARE(ServerPath::getInstructorRegistrationBase(), registration);
    QCOMPARE(ServerPath::socketHostForRestHost(), socketHost);
    QCOMPARE(ServerPath::getDefaultRestBaseV1(),
             QStringLiteral("https://") + clsGlobalSettingsXml::builtInWsHost() + QStringLiteral("/quesla/v1"));
    const QByteArray errors = tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt")));
    QCOMPARE(errors.contains("is not a host[:port]"), warned);
}

QTEST_GUILESS_MAIN(TstServerPath)
#include "tst_serverpath.moc"
