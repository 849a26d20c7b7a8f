#include "core/tallomirvariables.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

namespace {

// Literals that name no service of ours: XML namespace and document-type
// identifiers, which nothing fetches.
const QStringList kIdentifierHosts = {
    QStringLiteral("www.w3.org"),          QStringLiteral("schemas.openxmlformats.org"),
    QStringLiteral("schemas.xmlsoap.org"), QStringLiteral("purl.org"),
    QStringLiteral("exslt.org"),
};
// Prefixes completed at run time: the sign-in callback on this machine, and
// the support link built from the (placeholder) web site's domain.
const QStringList kComposedPrefixes = {
    QStringLiteral("http://localhost:"),
    QStringLiteral("https://support."),
};

// Whether an http(s) literal found in the sources may stay: no host of its
// own (a scheme put before a setting), a placeholder host, or a named exception.
bool allowedLiteral(const QString &literal)
{
    if (kComposedPrefixes.contains(literal))
        return true;
    const QString rest = literal.section(QStringLiteral("://"), 1);
    const QString host = rest.section(QRegularExpression(QStringLiteral("[/:?#]")), 0, 0);
    if (host.isEmpty() || host.startsWith(QLatin1Char('%')))
        return true;
    return host.endsWith(QLatin1String(".invalid")) || kIdentifierHosts.contains(host);
}

const QRegularExpression &literalPattern()
{
    static const QRegularExpression pattern(QStringLiteral("https?://[^\\s\"'<>()\\\\]*"));
    return pattern;
}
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

    void literalClassification_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("real host") << "\"https://www.tallomir.com/firmware\")"
                                   << QStringList{"https://www.tallomir.com/firmware"} << false;
        QTest::newRow("placeholder host") << "<a>https://www.tallomir-cloud.invalid/terms</a>"
                                          << QStringList{"https://www.tallomir-cloud.invalid/terms"} << true;
        QTest::newRow("invalid inside a real name")
            << "'http://api.invalid.example.com'" << QStringList{"http://api.invalid.example.com"} << false;
        QTest::newRow("scheme before a setting")
            << "QStringLiteral(\"https://\") + host" << QStringList{"https://"} << true;
        QTest::newRow("format placeholder") << "tr(\"https://%1\")" << QStringList{"https://%1"} << true;
        QTest::newRow("namespace") << "xmlns=\"http://www.w3.org/2000/svg\""
                                   << QStringList{"http://www.w3.org/2000/svg"} << true;
        QTest::newRow("callback prefix") << "\"http://localhost:\" + port" << QStringList{"http://localhost:"} << true;
        QTest::newRow("callback with a fixed port")
            << "\"http://localhost:8080/\"" << QStringList{"http://localhost:8080/"} << false;
        QTest::newRow("support prefix") << "\"https://support.\" + domain" << QStringList{"https://support."} << true;
        QTest::newRow("support host written out")
            << "\"https://support.example.com\"" << QStringList{"https://support.example.com"} << false;
    }
    void literalClassification()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QFETCH(bool, allowed);
        QStringList literals;
        auto matches = literalPattern().globalMatch(text);
        while (matches.hasNext())
            literals << matches.next().captured();
        QCOMPARE(literals, found);
        QCOMPARE(allowedLiteral(literals.value(0)), allowed);
    }

    // Every address written in the sources, resources included, is a
    // placeholder or a named exception.
    void sourcesHoldNoRealAddress()
    {
        const QString root = QStringLiteral(TM_TEST_DATA_DIR "/../../src");
        QVERIFY(QFileInfo(root + QStringLiteral("/core/tallomirvariables.cpp")).exists());
        QStringList offending;
        int files = 0;
        int placeholders = 0;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QByteArray bytes = file.readAll();
            if (bytes.contains('\0'))
                continue; // pictures and other binary resources
            ++files;
            auto matches = literalPattern().globalMatch(QString::fromUtf8(bytes));
            while (matches.hasNext()) {
                const QString literal = matches.next().captured();
                if (literal.contains(QLatin1String(".invalid")))
                    ++placeholders;
                if (!allowedLiteral(literal))
                    offending << QDir(root).relativeFilePath(file.fileName()) + QStringLiteral(": ") + literal;
            }
        }
        QVERIFY(files > 100);
        QVERIFY(placeholders > 0);
        QVERIFY2(offending.isEmpty(), qPrintable(offending.join(QLatin1Char('\n'))));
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
