#include "core/tallomirvariables.h"
#include "settings/clsglobalsettingsxml.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

namespace {
// Translates every text of the identity's context.
class ShoutingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "TallomirVariables") != 0)
            return QString();
        return QString::fromUtf8(sourceText).toUpper() + QStringLiteral(" fm");
    }
    bool isEmpty() const override { return false; }
};
} // namespace

class TstIdentity : public QObject
{
    Q_OBJECT
private slots:
    void fieldsOfTheRunningBuild_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        static TallomirVariables v(nullptr);
        QTest::newRow("edition") << v.getEditionName() << "Tallomir Classic";
        QTest::newRow("title") << v.getEditionTitle() << "Tallomir Classic";
        QTest::newRow("web edition") << v.getWebEditionName() << "Tallomir GO";
        QTest::newRow("gradebook") << v.getGradebookName() << "Ledgrim";
        QTest::newRow("application") << v.getApplicationName() << "tallomir";
        QTest::newRow("executable") << v.getExecutableName() << "tallomir";
        QTest::newRow("organisation") << v.getOrganizationName() << "Brantova";
        QTest::newRow("domain") << v.getOrganizationDomain() << "brantova";
        QTest::newRow("site url") << v.getWebSiteUrl() << QStringLiteral("https://") + v.getWebSite();
        QTest::newRow("major") << v.getMajorVersion() << "7";
        QTest::newRow("major.minor") << v.getMajorMinorVersion() << "7.19";
        QTest::newRow("version") << v.getVersion() << "7.19.0";
        QTest::newRow("display") << v.getDisplayVersion() << "7.19.0";
        QTest::newRow("product") << v.getProductVersion() << "7.19.0";
        QTest::newRow("build date") << v.getBuildDate() << "Tue Jul 3 22:14:36 2018";
        QTest::newRow("build number") << v.getBuildNumber() << "124";
        QTest::newRow("build type") << v.getBuildType() << "QA";
        QTest::newRow("update file") << v.getUpdateFileName() << "tallomir-QA-124";
        QTest::newRow("qt runs on") << v.getQtVersion() << QString::fromLatin1(qVersion());
        QTest::newRow("os code") << v.getOsCode() << "linux";
        QTest::newRow("os name") << v.getOsName() << "Linux";
    }
    void fieldsOfTheRunningBuild()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void siteHostIsAPlainHostName()
    {
        TallomirVariables v(nullptr);
        QVERIFY(!v.getWebSite().isEmpty());
        QVERIFY(!v.getWebSite().contains(QLatin1Char('/')));
        QVERIFY(QUrl(v.getWebSiteUrl()).isValid());
        QCOMPARE(QUrl(v.getWebSiteUrl()).host(), v.getWebSite());
    }

    // No built-in address may reach a real host: each is a placeholder under
    // the reserved ".invalid" domain until an administrator names the real one.
    void builtInAddressesArePlaceholders_data()
    {
        QTest::addColumn<QString>("host");
        TallomirVariables v(nullptr);
        QTest::newRow("web site") << QUrl(v.getWebSiteUrl()).host();
        QTest::newRow("web-voting service") << clsGlobalSettingsXml::builtInWsHost();
        QTest::newRow("search") << clsGlobalSettingsXml::builtInSearchHost();
        QTest::newRow("registration") << clsGlobalSettingsXml::builtInRegistrationHost();
        QTest::newRow("learn more") << QUrl(clsGlobalSettingsXml::builtInLearnMoreHyperlink()).host();
    }
    void builtInAddressesArePlaceholders()
    {
        QFETCH(QString, host);
        QVERIFY2(host.endsWith(QLatin1String(".invalid")), qPrintable(host));
    }

    void updateFileNameFollowsBuildTypeAndNumber_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("qa") << "QA"
                            << "124"
                            << "tallomir-QA-124";
        QTest::newRow("release") << "REL"
                                 << "124"
                                 << "tallomir-REL-124";
        QTest::newRow("next build") << "QA"
                                    << "125"
                                    << "tallomir-QA-125";
        QTest::newRow("placeholder in type") << "%1"
                                             << "7"
                                             << "tallomir-%1-7";
    }
    void updateFileNameFollowsBuildTypeAndNumber()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(QString, expected);
        auto build = TallomirVariables::BuildValues::current();
        build.buildType = type;
        build.buildNumber = number;
        TallomirVariables v(build, nullptr);
        QCOMPARE(v.getUpdateFileName(), expected);
        QCOMPARE(v.getBuildNumber(), number);
    }

    void translatorInstalledLaterChangesNothing()
    {
        TallomirVariables v(nullptr);
        ShoutingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QCOMPARE(TallomirVariables::tr("Tallomir Classic"), QStringLiteral("TALLOMIR CLASSIC fm"));
        QCOMPARE(v.getEditionName(), QStringLiteral("Tallomir Classic"));
        QCOMPARE(v.getGradebookName(), QStringLiteral("Ledgrim"));
        QCoreApplication::removeTranslator(&translator);
    }

    void translatorInstalledBeforeIsUsed()
    {
        ShoutingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        TallomirVariables v(nullptr);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(v.getEditionName(), QStringLiteral("TALLOMIR CLASSIC fm"));
        QCOMPARE(v.getApplicationName(), QStringLiteral("tallomir")); // not translated
    }
};

QTEST_GUILESS_MAIN(TstIdentity)
#include "tst_identity.moc"
