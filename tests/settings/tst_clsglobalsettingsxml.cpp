#include "core/tallomirvariables.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/fromqdomelement.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QDomDocument>
#include <QFile>
#include <QtTest>

#include <memory>

using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;

namespace {

const char *const kGlobal = "Resources/global_config.xml";
const char *const kPoll = "Resources/poll_config.xml";

QByteArray golden(const char *name)
{
    return readAll(QStringLiteral(TM_TEST_DATA_DIR "/golden/") + QLatin1String(name));
}

// A settings file of the running build (so no upgrade), with the given
// sections between the Build line and the end.
QByteArray fileWith(const QByteArray &sections, const QByteArray &build = "124")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n    <Build>" + build + "</Build>\n" + sections +
           "</Settings>\n";
}

QByteArray vornWith(const QByteArray &element, const QByteArray &value)
{
    return fileWith("    <VORN>\n        <" + element + ">" + value + "</" + element + ">\n    </VORN>\n");
}

} // namespace

class TestClsGlobalSettingsXml : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstRunCreatesDefaultFile();
    void createTakesOverPollConfig_data();
    void createTakesOverPollConfig();
    void mergeKeepsValuesAndTakesPoll();
    void upgradeKeepsEveryValue();
    void upgradeAddsTheWebVotingSection();
    void rewriteNodeValue_data();
    void rewriteNodeValue();
    void sameBuildLeavesFileUntouched();
    void damagedFileIsNeverRewritten();
    void checkRunsOncePerProcess();
    void unwritableResourcesFolder();
    void readersTellMissingFromEmpty();

    void votePollingCycle_data();
    void votePollingCycle();
    void booleanRules_data();
    void booleanRules();
    void messageAlerts();
    void seedValues_data();
    void seedValues();
    void hosts_data();
    void hosts();
    void builtInAddressesArePlaceholders_data();
    void builtInAddressesArePlaceholders();
    void secureFalseWarnsOnce();
    void learnMoreNeverWritesFile();
    void vornPageAddresses_data();
    void vornPageAddresses();
    void updaterArchiveTool_data();
    void updaterArchiveTool();
    void updateService_data();
    void updateService();
    void firmwarePage_data();
    void firmwarePage();
    void instancePollFlags();
    void domNodeText();

private:
    std::unique_ptr<TempWorkFolder> m_work;
    std::unique_ptr<TallomirVariables> m_variables;
};

void TestClsGlobalSettingsXml::init()
{
    m_work = std::make_unique<TempWorkFolder>();
    QVERIFY(m_work->isValid());
    clsGlobalSettingsXml::resetFirstReadCheck();
    m_variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
    clsGlobalSettingsXml::setVariables(m_variables.get());
    clsGlobalSettingsXml::setSettings(nullptr);
}

void TestClsGlobalSettingsXml::cleanup()
{
    clsGlobalSettingsXml::setSettings(nullptr);
    clsGlobalSettingsXml::setVariables(nullptr);
    m_variables.reset();
    m_work.reset();
}

void TestClsGlobalSettingsXml::firstRunCreatesDefaultFile()
{
    // No Resources folder at all: the first read makes it and the file.
    QDir(m_work->filePath(QStringLiteral("Resources"))).removeRecursively();
    QCOMPARE(clsGlobalSettingsXml::getNodeValue(QStringLiteral("VORN"), QStringLiteral("enabled")),
             QStringLiteral("true"));
    QCOMPARE(readAll(m_work->filePath(kGlobal)), golden("global_config_default.xml"));
    QVERIFY(clsGlobalSettingsXml::isSettingsFileChecked());
}

void TestClsGlobalSettingsXml::createTakesOverPollConfig_data()
{
    QTest::addColumn<QByteArray>("poll");
    QTest::addColumn<bool>("mcOnly");
    QTest::addColumn<bool>("mobileTab");
    QTest::addColumn<QByteArray>("bDocRet");
    QTest::newRow("True/false") << QByteArray("<poll mcOnly=\"True\" mobileTab=\"false\"/>") << true << false
                                << QByteArray("bDocRet=1");
    QTest::newRow("empty mcOnly is true") << QByteArray("<x mcOnly=\"\"/>") << true << true << QByteArray("bDocRet=1");
    QTest::newRow("typographic quotes") << QByteArray("<x mcOnly=\xE2\x80\x9Ctrue\xE2\x80\x9D mobileTab=\"FALSE\"/>")
                                        << true << false << QByteArray("bDocRet=1");
    QTest::newRow("does not parse") << QByteArray("<x mcOnly=\"true\"") << false << true << QByteArray("bDocRet=0");
}

void TestClsGlobalSettingsXml::createTakesOverPollConfig()
{
    QFETCH(QByteArray, poll);
    QFETCH(bool, mcOnly);
    QFETCH(bool, mobileTab);
    QFETCH(QByteArray, bDocRet);
    QVERIFY(writeAll(m_work->filePath(kPoll), poll));
    QVERIFY(writeAll(m_work->filePath(QStringLiteral("Resources/xpoll_config.xml")), "older"));

    TallomirSettings settings(m_variables.get());
    QCOMPARE(settings.getMcOnly(), mcOnly);
    QCOMPARE(settings.getMobileTab(), mobileTab);
    QCOMPARE(clsGlobalSettingsXml::getNodeValueOnly(QStringLiteral("Poll"), QStringLiteral("mcOnly")),
             mcOnly ? QStringLiteral("true") : QStringLiteral("false"));
    QCOMPARE(clsGlobalSettingsXml::getNodeValueOnly(QStringLiteral("Poll"), QStringLiteral("mobileTab")),
             mobileTab ? QStringLiteral("true") : QStringLiteral("false"));
    QVERIFY(!QFile::exists(m_work->filePath(kPoll)));
    QCOMPARE(readAll(m_work->filePath(QStringLiteral("Resources/xpoll_config.xml"))), poll);
    const QByteArray log = readAll(m_work->filePath(QStringLiteral("errorlog.txt")));
    QVERIFY(log.contains("Debug: clsGlobalSettingsXml::createDefaultGlobalSettingsXmlFile() " + bDocRet));
}

void TestClsGlobalSettingsXml::mergeKeepsValuesAndTakesPoll()
{
    const QByteArray old = fileWith("    <VORN>\n"
                                    "        <enabled>false</enabled>\n"
                                    "        <wsHost>cloud.example.invalid:8443</wsHost>\n"
                                    "        <heartbeat>true</heartbeat>\n"
                                    "    </VORN>\n"
                                    "    <Poll>\n        <mcOnly>false</mcOnly>\n        <mobileTab>false</mobileTab>\n"
                                    "    </Poll>\n"
                                    "    <SeedData>\n        <useSeedData>true</useSeedData>\n"
                                    "        <checkFreqInUse>true</checkFreqInUse>\n    </SeedData>\n"
                                    "    <Custom a=\"1\">\n        <inner>kept</inner>\n    </Custom>\n",
                                    "124");
    QVERIFY(writeAll(m_work->filePath(kGlobal), old));
    QVERIFY(writeAll(m_work->filePath(kPoll), "<p mcOnly=\"true\"/>"));

    TallomirSettings settings(m_variables.get());
    const auto value = [](const char *section, const char *element) {
        return clsGlobalSettingsXml::getNodeValueOnly(QLatin1String(section), QLatin1String(element));
    };
    QCOMPARE(value("VORN", "enabled"), QStringLiteral("false"));
    QCOMPARE(value("VORN", "wsHost"), QStringLiteral("cloud.example.invalid:8443"));
    QCOMPARE(value("VORN", "heartbeat"), QStringLiteral("true"));
    QCOMPARE(value("VORN", "votePollingCycle"), QStringLiteral("2000"));
    QCOMPARE(value("SeedData", "useSeedData"), QStringLiteral("true"));
    QCOMPARE(value("SeedData", "checkFreqInUse"), QStringLiteral("true"));
    QCOMPARE(value("Custom", "inner"), QStringLiteral("kept"));
    // Poll: mcOnly from poll_config.xml, mobileTab as the file had it.
    QCOMPARE(value("Poll", "mcOnly"), QStringLiteral("true"));
    QCOMPARE(value("Poll", "mobileTab"), QStringLiteral("false"));
    QVERIFY(settings.getMcOnly());
    QVERIFY(!settings.getMobileTab());
    QVERIFY(!QFile::exists(m_work->filePath(kPoll)));
    QVERIFY(QFile::exists(m_work->filePath(QStringLiteral("Resources/xpoll_config.xml"))));
    QVERIFY(readAll(m_work->filePath(kGlobal)).contains("<Custom a=\"1\">"));
}

void TestClsGlobalSettingsXml::upgradeKeepsEveryValue()
{
    QByteArray old = golden("global_config_default.xml");
    old.replace("<Build>124</Build>", "<Build>1</Build>");
    old.replace("<votePollingCycle>2000<", "<votePollingCycle>750<");
    old.replace("<mobileTab>true<", "<mobileTab>false<");
    old.replace("<webCode></webCode>", "<webCode>A&amp;B</webCode>");
    old.replace("<fillSISID>false<", "<fillSISID>TRUE<");
    old.replace("    </VORN>", "        <showBlockedStudent>False</showBlockedStudent>\n    </VORN>");
    old.replace("</Settings>", "    <Extra>\n        <x>1</x>\n    </Extra>\n</Settings>");
    QVERIFY(writeAll(m_work->filePath(kGlobal), old));

    TallomirSettings settings(m_variables.get());
    QByteArray expected = old;
    expected.replace("<Build>1</Build>", "<Build>124</Build>");
    QCOMPARE(readAll(m_work->filePath(kGlobal)), expected);
    QVERIFY(!settings.getMobileTab());
    QVERIFY(!clsGlobalSettingsXml::isShowBlockedStudent());
    QCOMPARE(clsGlobalSettingsXml::getSeedWebCode(), QStringLiteral("A&B"));
}

void TestClsGlobalSettingsXml::upgradeAddsTheWebVotingSection()
{
    const QByteArray current = golden("global_config_default.xml");
    const int from = current.indexOf("    <WebVoting>");
    const int to = current.indexOf("</Settings>");
    QVERIFY(from > 0 && to > from);
    QByteArray old = current.left(from) + current.mid(to);
    old.replace("<Build>124</Build>", "<Build>1</Build>");
    QVERIFY(writeAll(m_work->filePath(kGlobal), old));

    QCOMPARE(clsGlobalSettingsXml::getNodeValue(QStringLiteral("WebVoting"), QStringLiteral("serviceUser")),
             QStringLiteral("vellumet"));
    QCOMPARE(readAll(m_work->filePath(kGlobal)), current);
}

void TestClsGlobalSettingsXml::rewriteNodeValue_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("rewritten");
    const QByteArray custom = fileWith("    <VORN>\n        <wsHost>own.example.invalid</wsHost>\n"
                                       "        <own>kept</own>\n    </VORN>\n    <Extra><x>1</x></Extra>\n");
    QTest::newRow("schema element") << custom << "WebVoting"
                                    << "servicePassword" << true;
    QTest::newRow("element outside the schema") << custom << "VORN"
                                                << "own" << false;
    QTest::newRow("damaged file") << QByteArray("<Settings><WebVoting>") << "WebVoting"
                                  << "servicePassword" << false;
}

void TestClsGlobalSettingsXml::rewriteNodeValue()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, element);
    QFETCH(bool, rewritten);
    QVERIFY(writeAll(m_work->filePath(kGlobal), file));
    QCOMPARE(clsGlobalSettingsXml::rewriteNodeValue(section, element, QStringLiteral("a<b")), rewritten);
    const QByteArray after = readAll(m_work->filePath(kGlobal));
    if (!rewritten) {
        QCOMPARE(after, file);
        return;
    }
    QCOMPARE(clsGlobalSettingsXml::getNodeValue(section, element), QStringLiteral("a<b"));
    QCOMPARE(clsGlobalSettingsXml::getWsHost(), QStringLiteral("own.example.invalid"));
    QCOMPARE(clsGlobalSettingsXml::getNodeValue(QStringLiteral("VORN"), QStringLiteral("own")), QStringLiteral("kept"));
    QCOMPARE(clsGlobalSettingsXml::getTopLevelNodeValue(QStringLiteral("Build")), QStringLiteral("124"));
    QVERIFY(after.contains("<x>1</x>"));
}

void TestClsGlobalSettingsXml::sameBuildLeavesFileUntouched()
{
    const QByteArray file = fileWith("    <VORN>\n        <enabled>true</enabled>\n    </VORN>\n");
    QVERIFY(writeAll(m_work->filePath(kGlobal), file));
    QVERIFY(clsGlobalSettingsXml::isVornEnabled());
    QCOMPARE(clsGlobalSettingsXml::getNodeValue(QStringLiteral("MessageAlerts"), QStringLiteral("showGBSettingAlert")),
             QStringLiteral("-1"));
    QCOMPARE(readAll(m_work->filePath(kGlobal)), file);
}

void TestClsGlobalSettingsXml::damagedFileIsNeverRewritten()
{
    const QByteArray damaged = "<Settings><Build>1</Build><VORN><enabled>true</enabled></VORN>";
    QVERIFY(writeAll(m_work->filePath(kGlobal), damaged));
    QVERIFY(writeAll(m_work->filePath(kPoll), "<p mcOnly=\"true\"/>"));

    QVERIFY(!clsGlobalSettingsXml::isVornEnabled());
    QCOMPARE(clsGlobalSettingsXml::getVotePollingCycle(), 2000u);
    QVERIFY(clsGlobalSettingsXml::isShowBlockedStudent());
    QCOMPARE(clsGlobalSettingsXml::getWsHost(), QString());
    QCOMPARE(readAll(m_work->filePath(kGlobal)), damaged);
    QVERIFY(QFile::exists(m_work->filePath(kPoll)));
    const QByteArray log = readAll(m_work->filePath(QStringLiteral("errorlog.txt")));
    QCOMPARE(log.count("Warning: clsGlobalSettingsXml: ./Resources/global_config.xml does not parse"), 1);
}

void TestClsGlobalSettingsXml::checkRunsOncePerProcess()
{
    QVERIFY(clsGlobalSettingsXml::isVornEnabled());
    QVERIFY(QFile::remove(m_work->filePath(kGlobal)));
    QCOMPARE(clsGlobalSettingsXml::getNodeValue(QStringLiteral("VORN"), QStringLiteral("enabled")),
             QStringLiteral("-1"));
    QVERIFY(!QFile::exists(m_work->filePath(kGlobal)));
}

void TestClsGlobalSettingsXml::unwritableResourcesFolder()
{
    // A plain file where the Resources folder should be: nothing can be made.
    QDir(m_work->filePath(QStringLiteral("Resources"))).removeRecursively();
    QVERIFY(writeAll(m_work->filePath(QStringLiteral("Resources")), "not a folder"));
    QCOMPARE(clsGlobalSettingsXml::getNodeValue(QStringLiteral("VORN"), QStringLiteral("enabled")),
             QStringLiteral("-1"));
    QVERIFY(!clsGlobalSettingsXml::isVornEnabled());
    QCOMPARE(clsGlobalSettingsXml::getVotePollingCycle(), 2000u);
    const QByteArray log = readAll(m_work->filePath(QStringLiteral("errorlog.txt")));
    QCOMPARE(log.count("Fatal: clsGlobalSettingsXml::createResourcesFolderStructure(): Ops: failed to create Resource "
                       "folder"),
             1);
    QCOMPARE(log.count("Debug: clsGlobalSettingsXml::createDefaultGlobalSettingsXmlFile() Can not create "
                       "./Resources/global_config.xml"),
             1);
    QCOMPARE(readAll(m_work->filePath(QStringLiteral("Resources"))), QByteArray("not a folder"));
}

void TestClsGlobalSettingsXml::readersTellMissingFromEmpty()
{
    QVERIFY(
        writeAll(m_work->filePath(kGlobal), fileWith("    <VORN>\n        <enabled>true</enabled>\n    </VORN>\n"
                                                     "    <SandP></SandP>\n    <Poll><!--only a comment--></Poll>\n")));
    struct Case
    {
        const char *section;
        const char *element;
        const char *withCheck;
        const char *withoutCheck;
    };
    const Case cases[] = {
        {"VORN", "enabled", "true", "true"}, {"VORN", "wsHost", "", "-1"},    {"SandP", "checkFreqInUse", "-1", "-1"},
        {"Poll", "mcOnly", "", "-1"},        {"SeedData", "CMS", "-1", "-1"},
    };
    for (const Case &c : cases) {
        const QString section = QLatin1String(c.section);
        const QString element = QLatin1String(c.element);
        QCOMPARE(clsGlobalSettingsXml::getNodeValue(section, element), QLatin1String(c.withCheck));
        QCOMPARE(clsGlobalSettingsXml::getNodeValueOnly(section, element), QLatin1String(c.withoutCheck));
    }
    QCOMPARE(clsGlobalSettingsXml::getStoredBuild(), QStringLiteral("124"));
}

void TestClsGlobalSettingsXml::votePollingCycle_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<uint>("expected");
    QTest::newRow("500 with blanks") << QByteArray(" 500 ") << 500u;
    QTest::newRow("499") << QByteArray("499") << 2000u;
    QTest::newRow("60000") << QByteArray("60000") << 60000u;
    QTest::newRow("60001") << QByteArray("60001") << 2000u;
    QTest::newRow("-1") << QByteArray("-1") << 2000u;
    QTest::newRow("empty") << QByteArray("") << 2000u;
    QTest::newRow("word") << QByteArray("fast") << 2000u;
    QTest::newRow("3000") << QByteArray("3000") << 3000u;
}

void TestClsGlobalSettingsXml::votePollingCycle()
{
    QFETCH(QByteArray, text);
    QFETCH(uint, expected);
    QVERIFY(writeAll(m_work->filePath(kGlobal), vornWith("votePollingCycle", text)));
    QCOMPARE(clsGlobalSettingsXml::getVotePollingCycle(), expected);
}

void TestClsGlobalSettingsXml::booleanRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<bool>("expected");
    const QByteArray noVorn = fileWith("    <SandP>\n        <checkFreqInUse>x</checkFreqInUse>\n    </SandP>\n");
    QTest::newRow("enabled True") << vornWith("enabled", "True") << "enabled" << true;
    QTest::newRow("enabled yes") << vornWith("enabled", "yes") << "enabled" << false;
    QTest::newRow("enabled missing") << vornWith("other", "true") << "enabled" << false;
    QTest::newRow("heartbeat missing") << vornWith("enabled", "true") << "heartbeatOff" << true;
    QTest::newRow("heartbeat true") << vornWith("heartbeat", " true ") << "heartbeatOff" << false;
    QTest::newRow("blocked missing") << vornWith("enabled", "true") << "showBlocked" << true;
    QTest::newRow("blocked no section") << noVorn << "showBlocked" << true;
    QTest::newRow("blocked False") << vornWith("showBlockedStudent", "False") << "showBlocked" << false;
}

void TestClsGlobalSettingsXml::booleanRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, accessor);
    QFETCH(bool, expected);
    QVERIFY(writeAll(m_work->filePath(kGlobal), file));
    bool actual = !expected;
    if (accessor == QLatin1String("enabled"))
        actual = clsGlobalSettingsXml::isVornEnabled();
    else if (accessor == QLatin1String("heartbeatOff"))
        actual = clsGlobalSettingsXml::isHeartbeatOff();
    else if (accessor == QLatin1String("showBlocked"))
        actual = clsGlobalSettingsXml::isShowBlockedStudent();
    else
        QFAIL("unknown accessor");
    QCOMPARE(actual, expected);
}

void TestClsGlobalSettingsXml::messageAlerts()
{
    const auto alerts = [] {
        return QList<bool>{
            clsGlobalSettingsXml::isShowLMSSyncWarningAlert(), clsGlobalSettingsXml::isShowGBRosterNotFoundAlert(),
            clsGlobalSettingsXml::isShowGBSettingAlert(), clsGlobalSettingsXml::isShowSettingsRosterNotFoundAlert()};
    };
    QVERIFY(writeAll(m_work->filePath(kGlobal),
                     fileWith("    <MessageAlerts>\n        <disableAllMessageAlerts>TRUE</disableAllMessageAlerts>\n"
                              "        <showLMSSyncWarningAlert>true</showLMSSyncWarningAlert>\n"
                              "        <showGBSettingAlert>true</showGBSettingAlert>\n    </MessageAlerts>\n")));
    QCOMPARE(alerts(), (QList<bool>{false, false, false, false}));
    QVERIFY(writeAll(m_work->filePath(kGlobal),
                     fileWith("    <MessageAlerts>\n        <disableAllMessageAlerts>false</disableAllMessageAlerts>\n"
                              "        <showLMSSyncWarningAlert>FALSE</showLMSSyncWarningAlert>\n"
                              "        <showGBSettingAlert>true</showGBSettingAlert>\n    </MessageAlerts>\n")));
    QCOMPARE(alerts(), (QList<bool>{false, true, true, true}));
}

void TestClsGlobalSettingsXml::seedValues_data()
{
    QTest::addColumn<QByteArray>("cms");
    QTest::addColumn<QByteArray>("alert");
    QTest::addColumn<uint>("expectedCms");
    QTest::addColumn<uint>("expectedAlert");
    QTest::newRow("Canvas, mixed-case enm") << QByteArray("Canvas") << QByteArray("EnmFor15Seconds") << 4u << 2u;
    QTest::newRow("BB80, leading blank enm") << QByteArray("BB80") << QByteArray(" ENMFOR15SECONDS") << 1u << 0u;
    QTest::newRow("empty, unknown enm") << QByteArray("") << QByteArray("ENMFOR10SECONDS") << 1u << 0u;
    QTest::newRow("moodle, 3") << QByteArray(" moodle ") << QByteArray("3") << 6u << 3u;
    QTest::newRow("angel, 4 with blanks") << QByteArray("ANGEL") << QByteArray(" 4 ") << 2u << 4u;
    QTest::newRow("general, 04") << QByteArray("general") << QByteArray("04") << 1u << 0u;
    QTest::newRow("sakai, not at all") << QByteArray("sakai") << QByteArray("enmNotAtAll") << 7u << 4u;
}

void TestClsGlobalSettingsXml::seedValues()
{
    QFETCH(QByteArray, cms);
    QFETCH(QByteArray, alert);
    QFETCH(uint, expectedCms);
    QFETCH(uint, expectedAlert);
    QVERIFY(writeAll(m_work->filePath(kGlobal),
                     fileWith("    <SeedData>\n        <CMS>" + cms + "</CMS>\n        <frequencyAlert>" + alert +
                              "</frequencyAlert>\n    </SeedData>\n")));
    QCOMPARE(clsGlobalSettingsXml::getSeedCMS(), expectedCms);
    QCOMPARE(clsGlobalSettingsXml::getSeedFrequencyAlert(), expectedAlert);
}

void TestClsGlobalSettingsXml::hosts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("-1") << vornWith("wsHost", " -1 ") << QString();
    QTest::newRow("no VORN") << fileWith("") << QString();
    QTest::newRow("blanks kept") << vornWith("wsHost", " host.example.invalid ")
                                 << QStringLiteral(" host.example.invalid ");
}

void TestClsGlobalSettingsXml::hosts()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QVERIFY(writeAll(m_work->filePath(kGlobal), file));
    QCOMPARE(clsGlobalSettingsXml::getWsHost(), expected);
}

// No built-in address may reach a real host: each is a placeholder under
// the reserved ".invalid" domain until an administrator names the real one.
void TestClsGlobalSettingsXml::builtInAddressesArePlaceholders_data()
{
    QTest::addColumn<QString>("host");
    TallomirVariables v(nullptr);
    QTest::newRow("web site") << QUrl(v.getWebSiteUrl()).host();
    QTest::newRow("web-voting service") << clsGlobalSettingsXml::builtInWsHost();
    QTest::newRow("search") << clsGlobalSettingsXml::builtInSearchHost();
    QTest::newRow("registration") << clsGlobalSettingsXml::builtInRegistrationHost();
    QTest::newRow("learn more") << QUrl(clsGlobalSettingsXml::builtInLearnMoreHyperlink()).host();
    QTest::newRow("firmware page") << QUrl(clsGlobalSettingsXml::builtInFirmwarePage()).host();
}

void TestClsGlobalSettingsXml::builtInAddressesArePlaceholders()
{
    QFETCH(QString, host);
    QVERIFY2(host.endsWith(QLatin1String(".invalid")), qPrintable(host));
}

void TestClsGlobalSettingsXml::secureFalseWarnsOnce()
{
    QVERIFY(writeAll(m_work->filePath(kGlobal), vornWith("wsSecure", "false")));
    QVERIFY(!clsGlobalSettingsXml::isWsSecure());
    QVERIFY(!clsGlobalSettingsXml::isWsSecure());
    QVERIFY(!clsGlobalSettingsXml::isSearchSecure());
    const QByteArray log = readAll(m_work->filePath(QStringLiteral("errorlog.txt")));
    QCOMPARE(log.count("Warning: clsGlobalSettingsXml: VORN/wsSecure"), 1);
    QCOMPARE(log.count("Warning: clsGlobalSettingsXml: VORN/searchSecure"), 1);
    QVERIFY(writeAll(m_work->filePath(kGlobal), vornWith("registrationSecure", "TRUE")));
    QVERIFY(clsGlobalSettingsXml::isRegistrationSecure());
}

void TestClsGlobalSettingsXml::learnMoreNeverWritesFile()
{
    QCOMPARE(clsGlobalSettingsXml::getLearnMoreHyperlink(), clsGlobalSettingsXml::builtInLearnMoreHyperlink());
    QVERIFY(!QFile::exists(m_work->filePath(kGlobal)));
    QVERIFY(!clsGlobalSettingsXml::isSettingsFileChecked());
    QVERIFY(clsGlobalSettingsXml::builtInLearnMoreHyperlink().contains(QLatin1String(".invalid/")));
}

void TestClsGlobalSettingsXml::vornPageAddresses_data()
{
    using Page = clsGlobalSettingsXml::VornPage;
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set, trimmed") << vornWith("privacyPolicyPage", " https://example.edu/privacy ")
                                  << int(Page::PrivacyPolicy) << QStringLiteral("https://example.edu/privacy");
    QTest::newRow("another page's element")
        << vornWith("privacyPolicyPage", "https://example.edu/privacy") << int(Page::TermsOfUse)
        << clsGlobalSettingsXml::builtInVornPageAddress(Page::TermsOfUse);
    QTest::newRow("empty") << vornWith("institutionRequestPage", "") << int(Page::InstitutionRequest)
                           << clsGlobalSettingsXml::builtInVornPageAddress(Page::InstitutionRequest);
    QTest::newRow("no VORN") << fileWith("") << int(Page::ProductInformation)
                             << clsGlobalSettingsXml::builtInVornPageAddress(Page::ProductInformation);
}

void TestClsGlobalSettingsXml::vornPageAddresses()
{
    QFETCH(QByteArray, file);
    QFETCH(int, page);
    QFETCH(QString, expected);
    QVERIFY(writeAll(m_work->filePath(kGlobal), file));
    QCOMPARE(clsGlobalSettingsXml::getVornPageAddress(clsGlobalSettingsXml::VornPage(page)), expected);
    QVERIFY(expected.contains(QLatin1String("example.edu")) || expected.contains(QLatin1String(".invalid/")));
}

void TestClsGlobalSettingsXml::updaterArchiveTool_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    const auto updater = [](const QByteArray &value) {
        return fileWith("    <Updater>\n        <archiveTool>" + value + "</archiveTool>\n    </Updater>\n");
    };
    QTest::newRow("no section") << fileWith("") << "/usr/bin/7za";
    QTest::newRow("absolute path") << updater(" /opt/tools/7za ") << "/opt/tools/7za";
    // A bare name would be looked up along PATH.
    QTest::newRow("bare name") << updater("7za") << "/usr/bin/7za";
    QTest::newRow("relative path") << updater("tools/7za") << "/usr/bin/7za";
    QTest::newRow("empty") << updater("") << "/usr/bin/7za";
}

void TestClsGlobalSettingsXml::updaterArchiveTool()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QVERIFY(writeAll(m_work->filePath(kGlobal), file));
    QCOMPARE(clsGlobalSettingsXml::getUpdaterArchiveTool(), expected);
}

void TestClsGlobalSettingsXml::updateService_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("key");
    const QString builtIn = clsGlobalSettingsXml::builtInUpdateHost();
    QTest::newRow("no section") << fileWith("") << builtIn << true << QString();
    QTest::newRow("other elements only")
        << fileWith("    <Updater>\n        <archiveTool>/usr/bin/7za</archiveTool>\n    </Updater>\n") << builtIn
        << true << QString();
    QTest::newRow("all set") << fileWith("    <Updater>\n        <updateHost> 127.0.0.1:4443 </updateHost>\n"
                                         "        <updateSecure>TRUE</updateSecure>\n"
                                         "        <signingKey> a2V5 </signingKey>\n    </Updater>\n")
                             << "127.0.0.1:4443" << true << "a2V5";
    QTest::newRow("plain http, empty host")
        << fileWith("    <Updater>\n        <updateHost></updateHost>\n        <updateSecure>false</updateSecure>\n"
                    "    </Updater>\n")
        << builtIn << false << QString();
}

void TestClsGlobalSettingsXml::updateService()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, host);
    QFETCH(bool, secure);
    QFETCH(QString, key);
    QVERIFY(writeAll(m_work->filePath(kGlobal), file));
    QCOMPARE(clsGlobalSettingsXml::getUpdateHost(), host);
    QCOMPARE(clsGlobalSettingsXml::isUpdateSecure(), secure);
    QCOMPARE(clsGlobalSettingsXml::getUpdateSigningKey(), key);
    QVERIFY(host.contains(QLatin1String("127.0.0.1")) || host.endsWith(QLatin1String(".invalid")));
}

void TestClsGlobalSettingsXml::firmwarePage_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    const QString builtIn = clsGlobalSettingsXml::builtInFirmwarePage();
    const auto updater = [](const QByteArray &value) {
        return fileWith("    <Updater>\n        <firmwarePage>" + value + "</firmwarePage>\n    </Updater>\n");
    };
    QTest::newRow("no section") << fileWith("") << builtIn;
    QTest::newRow("set") << updater(" https://downloads.example.edu/base ") << "https://downloads.example.edu/base";
    QTest::newRow("empty") << updater("") << builtIn;
}

void TestClsGlobalSettingsXml::firmwarePage()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QVERIFY(writeAll(m_work->filePath(kGlobal), file));
    QCOMPARE(clsGlobalSettingsXml::getFirmwarePage(), expected);
    QVERIFY(QUrl(expected).host().endsWith(QLatin1String(".invalid")) ||
            expected.contains(QLatin1String("example.edu")));
}

void TestClsGlobalSettingsXml::instancePollFlags()
{
    QVERIFY(writeAll(m_work->filePath(kPoll), "<p mcOnly=\" true \"/>"));
    clsGlobalSettingsXml reader;
    reader.readPollConfigXmlFile();
    QVERIFY(reader.pollMcOnly());
    QVERIFY(!reader.pollMobileTab());
}

void TestClsGlobalSettingsXml::domNodeText()
{
    QCOMPARE(FromQDomElement::toQString(QDomNode()), QString());

    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<cloud><enabled>TRUE</enabled><url a=\"x&amp;y\"/></cloud>")));
    const QDomElement cloud = doc.documentElement();
    QCOMPARE(
        FromQDomElement::toQString(cloud),
        // QDomNode::save starts the node itself one level in.
        QStringLiteral("    <cloud>\n        <enabled>TRUE</enabled>\n        <url a=\"x&amp;y\"/>\n    </cloud>\n"));
}

QTEST_GUILESS_MAIN(TestClsGlobalSettingsXml)
#include "tst_clsglobalsettingsxml.moc"
