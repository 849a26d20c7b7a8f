/*
 * Checks how LMSConfig reads, changes and saves Resources/LMS_Wizard.xml and Resources/Config.xml,
 * and where the secrets named there end up. A test first makes a temporary work folder, writes the
 * XML it needs into it and then builds an LMSConfig, because the object finds its files in that
 * folder. Tests about secrets also install a credential store for their own scope, so that a
 * setter or a read can be checked against both the store and the bytes left in the file. Messages
 * logged through Qt are collected in one shared list, which is emptied before each test and
 * searched, together with errorlog.txt, for text that must not be there.
 */
#include "fixedresultstore.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/credentialstore.h"
#include "settings/crypt/schoolcryptkey.h"
#include "settings/crypt/storeddatacipher.h"
#include "settings/lmsconfig.h"
#include "settings/lmstypes.h"
#include "settings/tlssettings.h"
#include "testsupport.h"

#include <QDir>
#include <QLoggingCategory>
#include <QTextCodec>
#include <QtTest>

using settingstest::FixedResultStore;
using settingstest::ScopedCredentialStore;
using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;

namespace {

// Lives at namespace level because a Qt message handler is a plain function with no place for a
// context pointer.
QStringList g_log;

// Keeps the text of a message whatever its level, so a secret in a debug line is caught just like
// one in a warning.
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log.append(message);
}

// The elements go in as given, and their order sets the positions the tests use: the first CMS
// element is position 0. Pass cmsInfo to replace the default, which has automatic login off.
QByteArray wizard(const QByteArray &cmsElements, const QByteArray &cmsInfo = "<CmsInfo AutoLogin=\"False\"/>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n " + cmsInfo + "\n " + cmsElements +
           "\n</LMSWizard>\n";
}

// Encodes the UTF-8 bytes, the form in which the file holds UserName and the older secrets.
QByteArray b64(const QString &text)
{
    return text.toUtf8().toBase64();
}

// The README's xml block that holds `marker`, each line without its indent.
QByteArray readmeBlock(const QByteArray &marker)
{
    // Splitting at each backtick turns a fenced block into a part that begins with "xml" and a
    // line break, with empty parts from the other ticks of the fence. A block that itself held a
    // backtick would be cut short there.
    const QList<QByteArray> parts = readAll(QStringLiteral(TM_TEST_DATA_DIR "/../../README.md")).split('`');
    for (const QByteArray &part : parts) {
        if (!part.startsWith("xml\n") || !part.contains(marker))
            continue;
        // mid(4) drops the "xml" line. The final trim leaves one line break at the end and nothing
        // before the first tag, which matters because an XML declaration has to be the very first
        // thing in a document.
        QByteArray block;
        for (const QByteArray &line : part.mid(4).split('\n'))
            block += line.trimmed() + '\n';
        return block.trimmed() + '\n';
    }
    // Empty means that no block matched; callers find out by checking how the text starts.
    return QByteArray();
}

// The LMS entry warnings in errorlog.txt.
QStringList entryWarnings()
{
    // Matches on the wording of the message, so a changed prefix in LMSConfig would make the tests
    // that expect no warning pass without checking anything.
    return tallomir::test::errorLogEntries().filter(QStringLiteral("LMSConfig: CMS element"));
}

} // namespace

class TstLmsConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Switches the category's debug output on whatever its default is, so that the searches
        // for secrets cover debug messages too.
        QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=true"));
        qInstallMessageHandler(capture);
    }
    // A null handler puts Qt's default one back.
    void cleanupTestCase() { qInstallMessageHandler(nullptr); }
    // Qt Test calls this before each test function and again before each data row, so a row sees
    // just its own messages.
    void init() { g_log.clear(); }

    void configAttributes_data();
    void configAttributes();
    void recordFields_data();
    void recordFields();
    void blankTypeCountsForPositions();
    void incompleteEntriesAreLoggedOnce_data();
    void incompleteEntriesAreLoggedOnce();
    void readmeSetUpIsWhatTheProgramReads();
    void outOfRangeSetterLeavesFileAlone();
    void setAutoLoginAddsTheAttribute();
    void savePasswordOptionMirroredOnlyWithWizard();
    void foreignEncodingReadsBackAfterSave();
    void canvasDeveloperValues_data();
    void canvasDeveloperValues();
    void secretSettersUseTheStore();
    void legacySecretsMoveToTheStore();
    void unavailableStoreKeepsForTheRun();
    void noSecretInTheLogs();
};

void TstLmsConfig::configAttributes_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<bool>("showId");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("timeOut");

    // "True|:" is cut at the bar into the flag and the separator ":". There is no caption
    // attribute here, so the default caption is expected.
    QTest::newRow("shipped") << QByteArray("ShowCourseID=\"True|:\" LMS_ConnectionTimeOut=\"500\"") << true
                             << QStringLiteral(":") << QStringLiteral("Course Offering") << 500;
    // Without a bar the separator is empty. A caption of blanks counts as missing and gives the
    // default, and a missing time-out reads as 0.
    QTest::newRow("flag alone") << QByteArray("ShowCourseID=\"True\" CourseOfferingCaption=\"  \"") << true << QString()
                                << QStringLiteral("Course Offering") << 0;
    // A time-out that is not a number reads as 0, the same as one that is absent.
    QTest::newRow("absent") << QByteArray("LMS_ConnectionTimeOut=\"x\"") << false << QString()
                            << QStringLiteral("Course Offering") << 0;
    // " true | - |x" gives the flag " true ", the separator " - " and a third part that is
    // dropped. Flag, separator and caption are trimmed, and the flag matches in lower case too.
    QTest::newRow("second bar ends the separator")
        << QByteArray("ShowCourseID=\" true | - |x\" CourseOfferingCaption=\" Section \"") << true
        << QStringLiteral("-") << QStringLiteral("Section") << 0;
}

void TstLmsConfig::configAttributes()
{
    QFETCH(QByteArray, attributes);
    TempWorkFolder work;
    QVERIFY(writeAll(work.filePath(QStringLiteral("Resources/Config.xml")),
                     "<?xml version=\"1.0\"?>\n<ConfigSettings " + attributes + "/>\n"));
    const LMSConfig config;
    QFETCH(bool, showId);
    QCOMPARE(config.getShowCourseID(), showId);
    QFETCH(QString, separator);
    QCOMPARE(config.getCourseIDSeparator(), separator);
    QFETCH(QString, caption);
    QCOMPARE(config.getCourseOfferingCaption(), caption);
    QFETCH(int, timeOut);
    QCOMPARE(config.getLMSConnectionTimeOut(), timeOut);
}

void TstLmsConfig::recordFields_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("knownType");
    QTest::addColumn<bool>("setupWarning");
    QTest::addColumn<QString>("loginProperty");
    QTest::addColumn<QString>("userName");

    // " canvas " is trimmed and put in upper case. With the other attributes absent, the setup
    // warning is on and the login property is "login_id".
    QTest::newRow("defaults") << QByteArray("Type=\" canvas \"") << QStringLiteral("CANVAS") << QStringLiteral("CANVAS")
                              << true << QStringLiteral("login_id") << QString();
    // The record keeps the type BB80 as written, but getAdminWizardLMSType() answers with an empty
    // string because it does not know that type.
    QTest::newRow("False and mixed case")
        << QByteArray("Type=\"BB80\" ShowSetupWarning=\"False\" "
                      "Canvas_LoginPropertyName=\"  SIS_Login_ID \"")
        << QStringLiteral("BB80") << QString() << false << QStringLiteral("sis_login_id") << QString();
    // "yes" turns the setup warning off, while the blank value in the next row leaves it on. A
    // login property that is present but empty stays empty; the default is for an absent
    // attribute.
    QTest::newRow("yes and empty property")
        << QByteArray("Type=\"d2l\" ShowSetupWarning=\"yes\" "
                      "Canvas_LoginPropertyName=\"\"")
        << QStringLiteral("D2L") << QStringLiteral("D2L") << false << QString() << QString();
    // Decoding stops at the first character outside the alphabet.
    QTest::newRow("base64 stops") << QByteArray("Type=\"BB\" ShowSetupWarning=\" \" UserName=\"" + b64("abcdef") + "!" +
                                                b64("zzz") + "\"")
                                  << QStringLiteral("BB") << QStringLiteral("BB") << true << QStringLiteral("login_id")
                                  << QStringLiteral("abcdef");
}

void TstLmsConfig::recordFields()
{
    QFETCH(QByteArray, attributes);
    TempWorkFolder work;
    QVERIFY(writeAll(work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")), wizard("<CMS " + attributes + "/>")));
    const LMSConfig config;
    QList<AdminWizardConfig> list;
    config.getAdminWizardConfig(list);
    QCOMPARE(list.size(), 1);
    QFETCH(QString, type);
    QCOMPARE(list[0].Type, type);
    QFETCH(QString, knownType);
    QCOMPARE(config.getAdminWizardLMSType(), knownType);
    // Given "./", the free function must name the same type as the object does, so that the two
    // ways of asking cannot drift apart.
    QCOMPARE(tallomir::lms::adminWizardLmsType(QStringLiteral("./")), config.getAdminWizardLMSType());
    QFETCH(bool, setupWarning);
    QCOMPARE(list[0].ShowSetupWarning, setupWarning);
    QFETCH(QString, loginProperty);
    QCOMPARE(list[0].Canvas_LoginPropertyName, loginProperty);
    // In the base64 row "abcdef" encodes to eight characters without padding, so the "!" falls on
    // a group boundary: the six letters are kept and the "zzz" encoded after it is dropped.
    QFETCH(QString, userName);
    QCOMPARE(list[0].UserName, userName);
    // No row sets these two attributes, so their defaults are checked here. They are strings, not
    // numbers.
    QCOMPARE(list[0].D2LDisplayNameFirstIndex, QStringLiteral("0"));
    QCOMPARE(list[0].D2LDisplayNameLastIndex, QStringLiteral("1"));
}

void TstLmsConfig::blankTypeCountsForPositions()
{
    TempWorkFolder work;
    QVERIFY(writeAll(work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
                     wizard("<CMS Type=\" \" Desc=\"draft\"/><CMS Type=\"MOODLE\" Desc=\"Moodle\"/>")));
    LMSConfig config;
    QList<AdminWizardConfig> list;
    config.getAdminWizardConfig(list);
    QCOMPARE(list.size(), 1);
    // The blank entry is left out of the list but keeps position 0, so Moodle is at list index 0
    // with position 1. Code that changes an entry has to pass its position, not its list index.
    QCOMPARE(list[0].position, 1);
    QVERIFY(config.setShowSetupWarning(false, 1));
    config.getAdminWizardConfig(list);
    QCOMPARE(list[0].ShowSetupWarning, false);
    // Unlike the records, the descriptions include the entry with the blank type, so an index into
    // them is a position.
    QCOMPARE(config.getAdminWizardDescriptions(), (QStringList{QStringLiteral("draft"), QStringLiteral("Moodle")}));
}

// "entries" is how many records the tested element adds, and "warning" is the text expected after
// the file's path; an empty one means that nothing may be logged.
void TstLmsConfig::incompleteEntriesAreLoggedOnce_data()
{
    QTest::addColumn<QByteArray>("cms");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("warning");
    QTest::newRow("child elements") << QByteArray("<CMS><Type>MOODLE</Type><Desc>North</Desc>"
                                                  "<URL>https://lms.invalid/</URL></CMS>")
                                    << 0
                                    << "has no Type or URL attribute (Type, Desc and URL are attributes of the "
                                       "CMS element); it is ignored";
    QTest::newRow("blank type") << QByteArray("<CMS Type=\" \" Desc=\"North\" URL=\"https://lms.invalid/\"/>") << 0
                                << "has no Type attribute";
    // A missing URL is milder than a missing type: the entry still gets its record, and the
    // warning says that no LMS can be reached through it.
    QTest::newRow("no URL") << QByteArray("<CMS Type=\"MOODLE\" Desc=\"North\"/>") << 1
                            << "has no URL attribute (Type, Desc and URL are attributes of the CMS element); no LMS "
                               "can be reached through it";
    QTest::newRow("complete") << QByteArray("<CMS Type=\"MOODLE\" Desc=\"North\" URL=\"https://lms.invalid/\"/>") << 1
                              << QString();
}

void TstLmsConfig::incompleteEntriesAreLoggedOnce()
{
    QFETCH(QByteArray, cms);
    QFETCH(int, entries);
    QFETCH(QString, warning);
    TempWorkFolder work;
    const QString path = work.filePath(QStringLiteral("Resources/LMS_Wizard.xml"));
    // A complete element comes first, so the tested one is the second. The warning counts from 1
    // and calls it element 2, although its position is 1.
    QVERIFY(writeAll(path, wizard("<CMS Type=\"BB\" Desc=\"Campus\" URL=\"https://bb.invalid/\"/>" + cms)));
    const LMSConfig config;
    QList<AdminWizardConfig> list;
    // However often the file is read, one line while it stays as it is.
    for (int read = 0; read < 3; ++read) {
        config.getAdminWizardConfig(list);
        // The list passed in is refilled, not added to: with one extra entry its size is 2 after
        // each of the three reads, not 2, 4 and 6.
        QCOMPARE(list.size(), 1 + entries);
    }
    const QStringList lines = entryWarnings();
    if (warning.isEmpty()) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        return;
    }
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("Warning: LMSConfig: CMS element 2 of ") +
                                    QDir::toNativeSeparators(config.wizardPath()) + QLatin1Char(' ') + warning),
             qPrintable(lines.first()));
}

// What the README tells an administrator to write is what the program reads.
void TstLmsConfig::readmeSetUpIsWhatTheProgramReads()
{
    TempWorkFolder work;
    const QByteArray lms = readmeBlock("<LMSWizard>");
    // Also catches a README without such a block, for which readmeBlock() returns an empty array.
    QVERIFY(lms.startsWith("<?xml"));
    QVERIFY(writeAll(work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")), lms));
    const LMSConfig config;
    QList<AdminWizardConfig> list;
    config.getAdminWizardConfig(list);
    QCOMPARE(list.size(), 1);
    QVERIFY(!list[0].Type.isEmpty());
    QVERIFY(!list[0].Desc.isEmpty());
    QVERIFY(list[0].URL.startsWith(QStringLiteral("https://")));
    QVERIFY(config.getAutoLogin());
    QVERIFY2(entryWarnings().isEmpty(), qPrintable(entryWarnings().join('\n')));

    // The Security section added to the generated global_config.xml.
    const QByteArray security = readmeBlock("<extraCaFile>");
    QVERIFY(security.startsWith("<Security>"));
    const QString global = work.filePath(QStringLiteral("Resources/global_config.xml"));
    // The first-read check outlives a single test, so it is reset to make the next read treat this
    // new folder as not yet seen.
    clsGlobalSettingsXml::resetFirstReadCheck();
    // This read has to come before the file is loaded below, since the test does not write
    // global_config.xml itself. It also shows that the README's value is not there beforehand, so
    // the last check cannot pass by accident.
    QVERIFY(clsGlobalSettingsXml::getNodeValue(QStringLiteral("Security"), QStringLiteral("extraCaFile")) !=
            QStringLiteral("/etc/ssl/certs/campus-ca.pem"));
    QByteArray text = readAll(global);
    // replace() changes nothing when the tag is not found, so its presence is checked first. The
    // next check rules out ending up with two Security sections.
    QVERIFY(text.contains("</Settings>"));
    QVERIFY(!text.contains("<Security>"));
    text.replace("</Settings>", security + "</Settings>");
    QVERIFY(writeAll(global, text));
    // The same setting was read before the edit, so this also shows that a change to the file is
    // noticed within the run.
    QCOMPARE(TlsSettings::extraCaFile(), QStringLiteral("/etc/ssl/certs/campus-ca.pem"));
}

void TstLmsConfig::outOfRangeSetterLeavesFileAlone()
{
    TempWorkFolder work;
    const QString path = work.filePath(QStringLiteral("Resources/LMS_Wizard.xml"));
    // Two elements make 0 and 1 the valid positions; 2 is the first one past the end.
    const QByteArray before = wizard("<CMS Type=\"BB\"/><CMS Type=\"SAKAI\"/>");
    QVERIFY(writeAll(path, before));
    tallomir::MemoryCredentialStore store;
    ScopedCredentialStore scoped(&store);
    LMSConfig config;
    QVERIFY(!config.setAdminWizardCmsAttribute(QStringLiteral("Desc"), QStringLiteral("x"), 2));
    QVERIFY(!config.setShowSetupWarning(false, 2));
    QVERIFY(!config.setUserName(QStringLiteral("me"), 2));
    QVERIFY(!config.setPwd(QStringLiteral("pw"), 2));
    QCOMPARE(readAll(path), before);
    // The secret setters must check the position before they write; otherwise the store would keep
    // a password that belongs to no entry.
    QCOMPARE(store.size(), 0);
}

void TstLmsConfig::setAutoLoginAddsTheAttribute()
{
    TempWorkFolder work;
    QVERIFY(writeAll(work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
                     wizard("<CMS Type=\"BB\"/>", "<CmsInfo/>")));
    LMSConfig config;
    // A CmsInfo element without the attribute counts as automatic login off, so the setter has to
    // create the attribute, not just change its value.
    QVERIFY(!config.getAutoLogin());
    QVERIFY(config.setAutoLogin(true));
    QVERIFY(readAll(config.wizardPath()).contains("AutoLogin=\"True\""));
    // A new object has to get the value from the file, so this cannot be answered from what the
    // first one remembers.
    QVERIFY(LMSConfig().getAutoLogin());
}

void TstLmsConfig::savePasswordOptionMirroredOnlyWithWizard()
{
    TempWorkFolder work;
    const QString configPath = work.filePath(QStringLiteral("Resources/Config.xml"));
    const QByteArray shipped = "<?xml version=\"1.0\"?>\n<ConfigSettings ShowSavePasswordOption=\"True\"/>\n";
    QVERIFY(writeAll(configPath, shipped));
    {
        // Building the object is enough to trigger the mirroring, so it is built here before the
        // test has written a wizard file, and Config.xml must keep its exact bytes.
        LMSConfig config;
    }
    QCOMPARE(readAll(configPath), shipped);

    QVERIFY(writeAll(work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
                     wizard("<CMS Type=\"BB\"/>", "<CmsInfo HideShowSavePasswordOption=\"TRUE\"/>")));
    // Hiding in the wizard file is the opposite of showing in Config.xml, so "TRUE" there
    // overwrites the "True" here with "False". The letter case of the wizard's value does not
    // matter.
    LMSConfig config;
    QCOMPARE(config.getConfigAttribute(QStringLiteral("ShowSavePasswordOption")), QStringLiteral("False"));
    QVERIFY(!config.getShowSavePasswordOption());
}

void TstLmsConfig::foreignEncodingReadsBackAfterSave()
{
    TempWorkFolder work;
    const QString path = work.filePath(QStringLiteral("Resources/LMS_Wizard.xml"));
    const QString desc = QStringLiteral("Universit\u00e9 d'\u00c9t\u00e9");
    QTextCodec *codec = QTextCodec::codecForName("Windows-1252");
    // codecForName() returns null for a codec it does not have, and the pointer is used right
    // below.
    QVERIFY(codec);
    QVERIFY(writeAll(path, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<LMSWizard><CMS Type=\"BB\" Desc=\"" +
                               codec->fromUnicode(desc) + "\"/></LMSWizard>\n"));
    LMSConfig config;
    QCOMPARE(config.getDesc(), desc);
    // Changes an unrelated attribute just to have the file saved, which rewrites the description
    // along with it.
    QVERIFY(config.setShowSetupWarning(false, 0));
    QCOMPARE(LMSConfig().getDesc(), desc);
    // The e with an acute accent was one byte in Windows-1252 and is two in UTF-8. The declared
    // encoding has to change together with the bytes, or the new read above would return garbled
    // text.
    QVERIFY(readAll(path).contains(desc.toUtf8()));
}

void TstLmsConfig::canvasDeveloperValues_data()
{
    QTest::addColumn<QString>("keyId");
    QTest::addColumn<bool>("deciphered");
    QTest::newRow("known key") << QStringLiteral("3") << true;
    QTest::newRow("unknown key") << QStringLiteral("7") << false;
    // A null string, as opposed to an empty one, makes the test leave the enKeyId attribute out.
    QTest::newRow("no key id") << QString() << false;
}

void TstLmsConfig::canvasDeveloperValues()
{
    QFETCH(QString, keyId);
    QFETCH(bool, deciphered);
    // The table holds the key with id 3 alone, so the row with id 7 names a key that cannot be
    // found.
    SchoolCryptKey::setTable({{QStringLiteral("3"), QStringLiteral("6b1f0c4e-9d2a-4e57-b3c8-0f7a2d91e645")}});
    StoredDataCipher cipher(QStringLiteral("3"));
    const QString key = cipher.encode(QStringLiteral("10000000000042"));
    const QString secret = cipher.encode(QStringLiteral("s3cr\u00e9t-V4lue"));
    // An empty result from encode() would let the rows that expect empty values pass without
    // testing anything.
    QVERIFY(!key.isEmpty() && !secret.isEmpty());

    TempWorkFolder work;
    const QByteArray keyAttribute = keyId.isNull() ? QByteArray() : " enKeyId=\"" + keyId.toUtf8() + "\"";
    // The secret is written in upper case and the key as encoded, so deciphering must not depend
    // on letter case.
    QVERIFY(writeAll(work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
                     wizard("<CMS Type=\"CANVAS\" UseCustomKeys_Canvas=\"True\" DeveloperKey_Canvas=\"" + key.toUtf8() +
                            "\" DeveloperSecret_Canvas=\"" + secret.toUpper().toUtf8() + "\"" + keyAttribute + "/>")));
    QList<AdminWizardConfig> list;
    LMSConfig().getAdminWizardConfig(list);
    QCOMPARE(list.size(), 1);
    QVERIFY(list[0].UseCustomKeys_Canvas);
    // A value that cannot be deciphered comes back empty, never as the enciphered text, which a
    // caller could mistake for a usable key.
    QCOMPARE(list[0].DeveloperKey_Canvas, deciphered ? QStringLiteral("10000000000042") : QString());
    QCOMPARE(list[0].DeveloperSecret_Canvas, deciphered ? QStringLiteral("s3cr\u00e9t-V4lue") : QString());
    // The table is shared by the whole process, so it is emptied for the tests that follow.
    SchoolCryptKey::setTable({});
}

void TstLmsConfig::secretSettersUseTheStore()
{
    TempWorkFolder work;
    const QString path = work.filePath(QStringLiteral("Resources/LMS_Wizard.xml"));
    const QByteArray before = wizard("<CMS Type=\"D2L\"/><CMS Type=\"CANVAS\"/>");
    QVERIFY(writeAll(path, before));
    tallomir::MemoryCredentialStore store;
    ScopedCredentialStore scoped(&store);
    LMSConfig config;

    using Setter = bool (LMSConfig::*)(const QString &, unsigned int);
    // Each setter is paired with the attribute name that forms part of its key in the store, so a
    // setter that writes under another name fails the read below.
    const QList<QPair<Setter, QString>> setters = {{&LMSConfig::setPwd, QStringLiteral("Pwd")},
                                                   {&LMSConfig::setSsoKey, QStringLiteral("ssoKey")},
                                                   {&LMSConfig::setInstSSOKey, QStringLiteral("instSSOKey")},
                                                   {&LMSConfig::setD2LUserid, QStringLiteral("D2L_Userid")},
                                                   {&LMSConfig::setD2LUserkey, QStringLiteral("D2L_Userkey")}};
    for (const auto &setter : setters) {
        // The signs and the accented letter would come back changed if the value were escaped or
        // narrowed on its way into the store.
        const QString value = QStringLiteral("v-") + setter.second + QStringLiteral("&=+%\u00e9");
        QVERIFY((config.*setter.first)(value, 1));
        QString stored;
        QCOMPARE(store.read(config.secretKey(1, setter.second), &stored), tallomir::CredentialResult::Ok);
        QCOMPARE(stored, value);
        // With the file's path in the key, two installations that share one keyring do not
        // overwrite each other's secrets.
        QVERIFY(config.secretKey(1, setter.second).contains(config.wizardPath()));
    }
    QCOMPARE(readAll(path), before);
    QList<AdminWizardConfig> list;
    config.getAdminWizardConfig(list);
    QCOMPARE(list[1].Pwd, QStringLiteral("v-Pwd&=+%\u00e9"));
    QCOMPARE(list[1].D2L_Userkey, QStringLiteral("v-D2L_Userkey&=+%\u00e9"));
    // The secrets were set for position 1, so the first entry must not show them.
    QVERIFY(list[0].Pwd.isEmpty());

    // An empty value removes the secret.
    QVERIFY(config.setPwd(QString(), 1));
    QVERIFY(!store.contains(config.secretKey(1, QStringLiteral("Pwd"))));
    // Five secrets were stored and one was removed.
    QCOMPARE(store.size(), 4);
    QCOMPARE(readAll(path), before);
}

void TstLmsConfig::legacySecretsMoveToTheStore()
{
    TempWorkFolder work;
    const QString path = work.filePath(QStringLiteral("Resources/LMS_Wizard.xml"));
    QVERIFY(writeAll(path, wizard("<CMS Type=\"BB\" Pwd=\"" + b64("old-pw") + "\" ssoKey=\"" + b64("inst-key") +
                                  "\" UserName=\"" + b64("teacher") + "\"/><CMS Type=\"CANVAS\" ssoKey=\"" +
                                  b64("canvas-token") + "\" instSSOKey=\"" + b64("file-key") + "\"/>")));
    tallomir::MemoryCredentialStore store;
    ScopedCredentialStore scoped(&store);
    LMSConfig config;
    // A value already in the store wins over the file's.
    QCOMPARE(store.write(config.secretKey(1, QStringLiteral("instSSOKey")), QStringLiteral("stored-key")),
             tallomir::CredentialResult::Ok);
    QList<AdminWizardConfig> list;
    // Reading the records is what moves the secrets, so the store's own value has to be written
    // before this call.
    config.getAdminWizardConfig(list);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].Pwd, QStringLiteral("old-pw"));
    QCOMPARE(list[0].ssoKey, QStringLiteral("inst-key"));
    QCOMPARE(list[1].ssoKey, QStringLiteral("canvas-token"));
    QCOMPARE(list[1].instSSOKey, QStringLiteral("stored-key"));

    const QByteArray after = readAll(path);
    // The attribute stays in the file with an empty value; it is not removed.
    QVERIFY(after.contains("Pwd=\"\""));
    QVERIFY(after.contains("ssoKey=\"" + b64("inst-key") + "\""));  // the institution's key stays
    QVERIFY(!after.contains(b64("canvas-token")));                  // Canvas's token moved
    QVERIFY(!after.contains(b64("file-key")));                      // the stale copy is gone
    QVERIFY(after.contains("UserName=\"" + b64("teacher") + "\"")); // not a secret
    QString stored;
    QCOMPARE(store.read(config.secretKey(0, QStringLiteral("Pwd")), &stored), tallomir::CredentialResult::Ok);
    QCOMPARE(stored, QStringLiteral("old-pw"));
    QCOMPARE(config.getPwd(), QStringLiteral("old-pw"));

    // A second read finds nothing more to move.
    LMSConfig().getAdminWizardConfig(list);
    QCOMPARE(readAll(path), after);
    // The file's Pwd is empty by now, so this value can only have come from the store.
    QCOMPARE(list[0].Pwd, QStringLiteral("old-pw"));
}

void TstLmsConfig::unavailableStoreKeepsForTheRun()
{
    TempWorkFolder work;
    const QString path = work.filePath(QStringLiteral("Resources/LMS_Wizard.xml"));
    const QByteArray before = wizard("<CMS Type=\"BB\" Pwd=\"" + b64("legacy") + "\"/><CMS Type=\"D2L\"/>");
    QVERIFY(writeAll(path, before));
    FixedResultStore store(tallomir::CredentialResult::Unavailable);
    ScopedCredentialStore scoped(&store);
    int told = 0;
    // The handler refers to a local counter, so the previous one is put back before this function
    // ends.
    const auto previous = tallomir::setCredentialStoreUnavailableHandler([&told] { ++told; });
    LMSConfig config;
    // The setter returns false although the value is kept for the run, so a caller can tell that
    // it was not stored for good.
    QVERIFY(!config.setPwd(QStringLiteral("new-Secret1"), 0));
    QVERIFY(!config.setInstSSOKey(QStringLiteral("key-Secret2"), 0));
    QVERIFY(!config.setD2LUserkey(QStringLiteral("d2l-Secret3"), 1));
    // An empty value also drops what the line before had kept, which is why D2L_Userkey is
    // expected to be empty below.
    QVERIFY(!config.setD2LUserkey(QString(), 1));
    QList<AdminWizardConfig> list;
    config.getAdminWizardConfig(list);
    tallomir::setCredentialStoreUnavailableHandler(previous);
    // Four failed setters and a read lead to a single notice, so the user is not told again for
    // each secret.
    QCOMPARE(told, 1);
    // Nothing reached the file or a log; the values serve for this run, a
    // removed one not.
    QCOMPARE(readAll(path), before);
    const QString logs = g_log.join(QLatin1Char('\n')) + QString::fromUtf8(readAll(QStringLiteral("errorlog.txt")));
    for (const QString &secret : {QStringLiteral("Secret1"), QStringLiteral("Secret2"), QStringLiteral("Secret3")})
        QVERIFY2(!logs.contains(secret), qPrintable(secret));
    // The value kept for the run wins over the older one that is still in the file.
    QCOMPARE(list[0].Pwd, QStringLiteral("new-Secret1"));
    QCOMPARE(list[0].instSSOKey, QStringLiteral("key-Secret2"));
    QCOMPARE(config.getPwd(), QStringLiteral("new-Secret1"));
    QVERIFY(list[1].D2L_Userkey.isEmpty());

    // The next run has only what the file holds.
    tallomir::resetCredentialStateForTests();
    // The reset drops the values kept in memory, as a restart would. Pwd then falls back to the
    // file's "legacy", and instSSOKey, which the file never had, is empty.
    config.getAdminWizardConfig(list);
    QCOMPARE(list[0].Pwd, QStringLiteral("legacy"));
    QVERIFY(list[0].instSSOKey.isEmpty());
}

void TstLmsConfig::noSecretInTheLogs()
{
    TempWorkFolder work;
    const QString path = work.filePath(QStringLiteral("Resources/LMS_Wizard.xml"));
    QVERIFY(writeAll(path, wizard("<CMS Type=\"CANVAS\" Pwd=\"" + b64("legacy-Secret1") + "\"/>")));
    FixedResultStore failing(tallomir::CredentialResult::Failed);
    {
        // The inner scope takes the failing store out of use before the working one is installed.
        ScopedCredentialStore scoped(&failing);
        QVERIFY(!LMSConfig().setSsoKey(QStringLiteral("token-Secret2"), 0));
    }
    tallomir::MemoryCredentialStore store;
    ScopedCredentialStore scoped(&store);
    LMSConfig config;
    QVERIFY(config.setD2LUserkey(QStringLiteral("key-Secret3"), 0));
    QList<AdminWizardConfig> list;
    config.getAdminWizardConfig(list);
    // Secret1 goes through the move from the file, Secret2 through a failed write and Secret3
    // through a successful one, so the search below covers the messages of all three paths.
    QCOMPARE(list[0].Pwd, QStringLiteral("legacy-Secret1"));
    QVERIFY(!g_log.isEmpty());
    const QString logs = g_log.join(QLatin1Char('\n')) + QString::fromUtf8(readAll(QStringLiteral("errorlog.txt")));
    // Shows that the failed write was logged by its attribute name. Without this and the check for
    // an empty log, searching an empty text would prove nothing.
    QVERIFY(logs.contains(QStringLiteral("ssoKey")));
    for (const QString &secret : {QStringLiteral("Secret1"), QStringLiteral("Secret2"), QStringLiteral("Secret3")})
        QVERIFY2(!logs.contains(secret), qPrintable(secret));
}

// Runs the tests under a QCoreApplication, so no display is needed. The include after it brings in
// the meta-object code, which a Q_OBJECT class declared in a .cpp file needs.
QTEST_GUILESS_MAIN(TstLmsConfig)
#include "tst_lmsconfig.moc"
