/*
 * Checks how WebConfigManager keeps the instructor's sign-in and the service endpoint across three
 * places: the XML file in a temporary work folder, the credential store, and the pair the manager
 * holds in memory. A test usually writes a file with the helpers below, builds a manager, calls
 * it, and compares the file's bytes, the store's content and the log. init() gives each test row a
 * new folder, an empty in-memory store and a zeroed count of "store unavailable" notices. Two
 * getters have to be told apart: getUserInfo reads the file and returns plain text, while
 * getStoredUserInfo returns the held pair in base64.
 */
#include "core/base64.h"
#include "driver/debugcapture.h"
#include "services/webvoting/webconfigmanager.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/credentialstore.h"
#include "settings/fixedresultstore.h"
#include "settings/webvotingsettings.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using tallomir::CredentialResult;
using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;

namespace {

const QString kConfig = QStringLiteral("Resources/Web_Voting_Config.xml");
// Counted in errorlog.txt, so a change to the manager's wording has to be made here as well.
const QByteArray kReadFailed = "WebConfigManager::getUserInfo(): reading Resources/Web_Voting_Config.xml failed";
const QByteArray kCannotCreate = "WebConfigManager::storeUserInfo(): Cannot create Web_Voting_Config.xml file";

// Reads an expected file from the test data folder, whose path the build supplies as a macro that
// must be a string literal.
QByteArray golden(const char *name)
{
    return readAll(QStringLiteral(TM_TEST_DATA_DIR "/golden/") + QLatin1String(name));
}

// The form in which the file and getStoredUserInfo hold a value: "pw" becomes "cHc=".
QByteArray b64(const QByteArray &plain)
{
    return QByteArray::fromStdString(base64Encode(plain.toStdString()));
}

// A complete HostDetails element with an endpoint other than the default. Tests derive variants by
// replacing exact pieces of this text, so changing its spacing or quoting would leave those
// replacements without effect.
const QByteArray kHost = "<HostDetails wsHost=\"https://own.example.invalid/ws.asmx\" wsNameSpace=\"urn:x\" "
                         "AutoSave=\"True\" ShowRemoteOption=\"True\" AuthFlag=\"True\" AuthUsr=\"dmVsbHVtZXQ=\" "
                         "AuthPwd=\"\" SatUnivName=\"\" SatZipCode=\"\" SatLastIndex=\"\"></HostDetails>";

// Encodes the address but takes the password already encoded. Left out, the password gives the
// current layout with an empty Pwd; given, it makes a legacy file that still carries the password.
QByteArray inst(const QByteArray &email, const QByteArray &encodedPassword = QByteArray())
{
    return "<InstDetails UserName=\"" + b64(email) + "\" Pwd=\"" + encodedPassword +
           "\" AutoSave=\"True\"></InstDetails>";
}

// A document in the written layout around the given children.
QByteArray document(const QByteArray &children, const QByteArray &rootStart = "WebVotingRoot",
                    const QByteArray &rootEnd = "WebVotingRoot")
{
    // The start text may carry namespace declarations, which an end tag cannot, hence two separate
    // parameters.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + rootStart + ">\n\t" + children + "\n</" + rootEnd + ">";
}

// Works on a copy and replaces each occurrence. If the searched text is absent, the input comes
// back unchanged and without a warning.
QByteArray replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    return text.replace(from, to);
}

// Lets QCOMPARE set a std::string against a QByteArray and print both when they differ.
QByteArray q(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

} // namespace

class TstWebConfigManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storeWritesTheGoldenFile();
    void readingRules_data();
    void readingRules();
    void missingFileChangesNothing();
    void storeKeepsAnOwnWsHost_data();
    void storeKeepsAnOwnWsHost();
    void storeReplacesAnInvalidFile();
    void roundTrip_data();
    void roundTrip();
    void legacyPasswordMovesToTheStore();
    void legacyPasswordWithoutKeyring();
    void storeWithoutKeyring();
    void writeFailureChangesNothing_data();
    void writeFailureChangesNothing();
    void noSecretInTheLogs();
    void storedPairIsNeverTorn();

private:
    QString configPath() const { return m_work->filePath(kConfig); }
    QByteArray config() const { return readAll(configPath()); }
    QByteArray errorLog() const { return readAll(m_work->filePath(QStringLiteral("errorlog.txt"))); }
    // Reads the credential store directly, past the manager.
    QString storedPassword() const;

    std::unique_ptr<TempWorkFolder> m_work;
    std::unique_ptr<tallomir::MemoryCredentialStore> m_store;
    std::unique_ptr<settingstest::ScopedCredentialStore> m_scoped;
    // Counts the calls of the "store unavailable" handler since init().
    int m_told = 0;
};

void TstWebConfigManager::init()
{
    m_work = std::make_unique<TempWorkFolder>();
    QVERIFY(m_work->isValid());
    // This state is not held by the test object, so it has to be reset for each row by hand.
    clsGlobalSettingsXml::resetFirstReadCheck();
    m_store = std::make_unique<tallomir::MemoryCredentialStore>();
    // Receives a bare pointer, so m_store must exist first and outlive it.
    m_scoped = std::make_unique<settingstest::ScopedCredentialStore>(m_store.get());
    m_told = 0;
    tallomir::setCredentialStoreUnavailableHandler([this] { ++m_told; });
}

void TstWebConfigManager::cleanup()
{
    // The handler captures this object, so it is taken out before anything it might outlive is
    // torn down.
    tallomir::setCredentialStoreUnavailableHandler(nullptr);
    // Reverse order of init(): the scoped object goes before the store it points to.
    m_scoped.reset();
    m_store.reset();
    m_work.reset();
}

QString TstWebConfigManager::storedPassword() const
{
    QString secret;
    // The result code is dropped; callers compare only the text, which starts out empty.
    m_store->read(WebVotingSettings::instructorPasswordKey(), &secret);
    return secret;
}

// Also covers the start without a file: the manager is built first, and the store call creates the
// file. The password must arrive in the credential store, and the held pair must follow at once
// without another read.
void TstWebConfigManager::storeWritesTheGoldenFile()
{
    WebConfigManager manager;
    QVERIFY(!WebConfigManager::isSettFile());
    QVERIFY(manager.storeUserInfo("teacher@example.edu", "s3cret pw"));
    QCOMPARE(config(), golden("web_voting_config.xml"));
    QCOMPARE(storedPassword(), QStringLiteral("s3cret pw"));
    std::string email;
    std::string password;
    manager.getStoredUserInfo(email, password);
    QCOMPARE(q(email), b64("teacher@example.edu"));
    QCOMPARE(q(password), b64("s3cret pw"));

    std::string host;
    QVERIFY(manager.getWsHost(host));
    // No file gave an endpoint beforehand, so the default one is written and read back.
    QCOMPARE(q(host), QByteArray("https://webvoting.tallomir-cloud.invalid/webservice/webvoting.asmx"));
}

// Valid rows vary what the reader must tolerate: order, prefixes, root name, extra attributes,
// comments. Invalid rows each break one thing it must insist on.
void TstWebConfigManager::readingRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("valid");
    const QByteArray reader = inst("reader@example.edu");
    QTest::newRow("written order") << document(kHost + "\n\t" + reader) << true;
    QTest::newRow("InstDetails first") << document(reader + "\n\t" + kHost) << true;
    QTest::newRow("prefixed root with namespace declarations")
        << document(kHost + reader,
                    "WebVotingConfig:WebVotingRoot xmlns:WebVotingConfig=\"urn:web-voting-config\" "
                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
                    "WebVotingConfig:WebVotingRoot")
        << true;
    // The prefix goes on both elements and on one attribute, so names have to match by their local
    // part.
    QTest::newRow("prefixed children and attributes")
        << document(replaced(replaced(kHost, "HostDetails", "v:HostDetails"), " wsHost=", " v:wsHost=") +
                        replaced(reader, "InstDetails", "v:InstDetails"),
                    "WebVotingRoot xmlns:v=\"urn:web-voting-config\"")
        << true;
    QTest::newRow("any root name") << document(kHost + reader, "Settings", "Settings") << true;
    // The xsi prefix is not declared in this document, and the file must still be accepted.
    QTest::newRow("an extra attribute")
        << document(replaced(kHost, " AuthFlag=", " xsi:type=\"x\" Extra=\"1\" AuthFlag=") + reader) << true;
    QTest::newRow("comments and blank lines")
        << document("<!-- note -->\n\n\t" + kHost + "\n   \n" + reader + "<!-- end -->") << true;
    QTest::newRow("SatLastIndex missing") << document(replaced(kHost, " SatLastIndex=\"\"", "") + reader) << false;
    QTest::newRow("Pwd missing") << document(kHost + replaced(reader, " Pwd=\"\"", "")) << false;
    QTest::newRow("an element inside HostDetails")
        << document(replaced(kHost, "></HostDetails>", "><Note/></HostDetails>") + reader) << false;
    // The child's local name equals that of a required attribute, yet as an element it makes the
    // file invalid.
    QTest::newRow("an element inside InstDetails")
        << document(kHost + replaced(reader, "></InstDetails>", "><x:Pwd/></InstDetails>")) << false;
    QTest::newRow("another element in the root") << document(kHost + reader + "<Other></Other>") << false;
    QTest::newRow("a second InstDetails") << document(kHost + reader + reader) << false;
    QTest::newRow("no HostDetails") << document(reader) << false;
    QTest::newRow("no children") << document("") << false;
    QTest::newRow("unclosed root") << document(kHost + reader).replace("</WebVotingRoot>", "") << false;
    QTest::newRow("a syntax error in an attribute")
        << document(replaced(kHost, "AutoSave=\"True\"", "AutoSave=True") + reader) << false;
    QTest::newRow("empty file") << QByteArray() << false;
}

// The manager first loads a valid file, so that it holds a pair when the row's file replaces it. A
// valid file must replace that pair; an invalid one must empty it, leave the caller's strings and
// the file alone, and log a single line.
void TstWebConfigManager::readingRules()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, valid);
    // The files have an empty Pwd, so the password can only come from the store and must be there
    // before the manager is built.
    QVERIFY(m_store->write(WebVotingSettings::instructorPasswordKey(), QStringLiteral("pw")) == CredentialResult::Ok);
    const QByteArray first = document(kHost + inst("first@example.edu"));
    QVERIFY(writeAll(configPath(), first));
    WebConfigManager manager;

    QVERIFY(writeAll(configPath(), file));
    QVERIFY(WebConfigManager::isSettFile());
    std::string email = "untouched";
    std::string password = "untouched";
    // The marker text in both strings shows whether a failed read wrote to its output arguments.
    QCOMPARE(manager.getUserInfo(email, password), valid);
    std::string storedEmail;
    std::string storedPassword;
    manager.getStoredUserInfo(storedEmail, storedPassword);
    std::string host;
    QCOMPARE(manager.getWsHost(host), valid);
    if (valid) {
        QCOMPARE(q(email), QByteArray("reader@example.edu"));
        QCOMPARE(q(password), QByteArray("pw"));
        QCOMPARE(q(storedEmail), b64("reader@example.edu"));
        QCOMPARE(q(storedPassword), b64("pw"));
        QCOMPARE(q(host), QByteArray("https://own.example.invalid/ws.asmx"));
        QVERIFY(errorLog().isEmpty());
        return;
    }
    QCOMPARE(q(email), QByteArray("untouched"));
    QCOMPARE(q(password), QByteArray("untouched"));
    QCOMPARE(q(storedEmail), QByteArray());
    QCOMPARE(q(storedPassword), QByteArray());
    // An invalid file is neither repaired nor removed by reading it.
    QCOMPARE(config(), file);
    // Both getUserInfo and getWsHost have failed by now, yet the message may appear only once.
    QCOMPARE(errorLog().count(kReadFailed), 1);

    // The form without arguments empties the pair as well.
    QVERIFY(writeAll(configPath(), first));
    // Loads the valid file again, so there is a pair to lose in the next step.
    manager.getUserInfo();
    manager.getStoredUserInfo(storedEmail, storedPassword);
    QCOMPARE(q(storedEmail), b64("first@example.edu"));
    QVERIFY(writeAll(configPath(), file));
    manager.getUserInfo();
    manager.getStoredUserInfo(storedEmail, storedPassword);
    QCOMPARE(q(storedEmail), QByteArray());
    QCOMPARE(q(storedPassword), QByteArray());
    QCOMPARE(config(), file);
}

// A missing file is treated differently from an invalid one: reads still return false, but the
// held pair survives and nothing is logged.
void TstWebConfigManager::missingFileChangesNothing()
{
    WebConfigManager manager;
    QVERIFY(!WebConfigManager::isSettFile());
    std::string email = "untouched";
    std::string password = "untouched";
    QVERIFY(!manager.getUserInfo(email, password));
    QCOMPARE(q(email), QByteArray("untouched"));
    std::string host = "untouched";
    QVERIFY(!manager.getWsHost(host));
    QCOMPARE(q(host), QByteArray("untouched"));

    QVERIFY(manager.storeUserInfo("a@example.edu", "pw"));
    QVERIFY(QFile::remove(configPath()));
    manager.getUserInfo();
    QVERIFY(!manager.getUserInfo(email, password));
    // The pair still comes from the store call above, although its file has been removed.
    manager.getStoredUserInfo(email, password);
    QCOMPARE(q(email), b64("a@example.edu"));
    QCOMPARE(q(password), b64("pw"));
    QVERIFY(errorLog().isEmpty());
}

// The last flag tells whether the endpoint is logged, which is expected only when it differs from
// the default.
void TstWebConfigManager::storeKeepsAnOwnWsHost_data()
{
    QTest::addColumn<QByteArray>("storedHost");
    QTest::addColumn<QByteArray>("writtenHost");
    QTest::addColumn<bool>("logged");
    QTest::newRow("the default endpoint")
        << QByteArray("https://webvoting.tallomir-cloud.invalid/webservice/webvoting.asmx")
        << QByteArray("https://webvoting.tallomir-cloud.invalid/webservice/webvoting.asmx") << false;
    QTest::newRow("an own endpoint") << QByteArray("https://own.example.invalid/ws.asmx")
                                     << QByteArray("https://own.example.invalid/ws.asmx") << true;
    // The written text may differ from the stored text while meaning the same value: "&gt;" comes
    // back as a bare ">", and "&#9;" as "&#x9;".
    QTest::newRow("escaped characters")
        << QByteArray("https://own.example.invalid/a?x=1&amp;y=&quot;2&quot;&gt;&#xA;&#9;&lt;")
        << QByteArray("https://own.example.invalid/a?x=1&amp;y=&quot;2&quot;>&#xA;&#x9;&lt;") << true;
}

// Of the old HostDetails only wsHost may survive a store. The other attributes are changed first,
// and the comparison with the golden file, in which just the endpoint is swapped, shows that they
// return to their standard values.
void TstWebConfigManager::storeKeepsAnOwnWsHost()
{
    QFETCH(QByteArray, storedHost);
    QFETCH(QByteArray, writtenHost);
    QFETCH(bool, logged);
    QByteArray host = replaced(kHost, "https://own.example.invalid/ws.asmx", storedHost);
    host.replace("AutoSave=\"True\"", "AutoSave=\"False\"");
    host.replace("AuthPwd=\"\"", "AuthPwd=\"c3Zj\"");
    host.replace("SatUnivName=\"\"", "SatUnivName=\"Uni\"");
    host.replace("AuthUsr=\"dmVsbHVtZXQ=\"", "AuthUsr=\"b3RoZXI=\"");
    QVERIFY(writeAll(configPath(), document(host + inst("old@example.edu", b64("old")))));
    WebConfigManager manager;

    // Starts after the manager is built, so the counts below cover the store call alone.
    drivertest::DebugCapture capture;
    QVERIFY(manager.storeUserInfo("teacher@example.edu", "s3cret pw"));
    QCOMPARE(config(), replaced(golden("web_voting_config.xml"),
                                "https://webvoting.tallomir-cloud.invalid/webservice/webvoting.asmx", writtenHost));
    QCOMPARE(capture.count(QStringLiteral("Web Config Manager")), 1);
    QCOMPARE(capture.count(QStringLiteral("From Resources/Web_Voting_Config.xml, wsHost:")), logged ? 1 : 0);
}

// The file breaks off after its first element, so its endpoint is not taken over even though it
// can be read in the text; the result is the standard file.
void TstWebConfigManager::storeReplacesAnInvalidFile()
{
    QVERIFY(writeAll(configPath(), "<WebVotingRoot><HostDetails wsHost=\"https://own.example.invalid/\">"));
    WebConfigManager manager;
    QVERIFY(manager.storeUserInfo("teacher@example.edu", "s3cret pw"));
    QCOMPARE(config(), golden("web_voting_config.xml"));
    std::string email;
    std::string password;
    QVERIFY(manager.getUserInfo(email, password));
    QCOMPARE(q(email), QByteArray("teacher@example.edu"));
}

// Covers UTF-8 of two and three bytes, characters that XML would escape, and an empty password,
// which must still count as a valid sign-in.
void TstWebConfigManager::roundTrip_data()
{
    QTest::addColumn<QByteArray>("email");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("non-ASCII") << QByteArray("Zo\xC3\xAB.M\xC3\xBCller@ex\xC3\xA4mple.edu")
                               << QByteArray("p\xC3\xA4ssw\xC3\xB6rd \xE2\x82\xAC \xE6\xBC\xA2");
    QTest::newRow("XML specials") << QByteArray("a&b<\"c\">@example.edu") << QByteArray("p&<>\"'\t\n\r");
    QTest::newRow("empty password") << QByteArray("a@example.edu") << QByteArray();
}

void TstWebConfigManager::roundTrip()
{
    QFETCH(QByteArray, email);
    QFETCH(QByteArray, password);
    {
        // The writer is gone before the reader is built, so the reader can only use the file and
        // the credential store, not memory.
        WebConfigManager writer;
        QVERIFY(writer.storeUserInfo(email.toStdString(), password.toStdString()));
    }
    // The address is in the file, but Pwd stays empty whatever the password was.
    QVERIFY(config().contains("UserName=\"" + b64(email) + "\" Pwd=\"\""));
    WebConfigManager reader;
    std::string storedEmail;
    std::string storedPassword;
    reader.getStoredUserInfo(storedEmail, storedPassword);
    QCOMPARE(q(storedEmail), b64(email));
    QCOMPARE(q(storedPassword), b64(password));
    std::string readEmail;
    std::string readPassword;
    QVERIFY(reader.getUserInfo(readEmail, readPassword));
    QCOMPARE(q(readEmail), email);
    QCOMPARE(q(readPassword), password);
}

// A legacy file holds the password itself. Building the manager is enough to move it: the store is
// checked before any other call is made.
void TstWebConfigManager::legacyPasswordMovesToTheStore()
{
    const QByteArray legacyHost = replaced(kHost, "AuthPwd=\"\"", "AuthPwd=\"" + b64("service") + "\"");
    const QByteArray legacy = document(legacyHost + "\n\t" + inst("old@example.edu", b64("l\xC3\xA9gacy pw")));
    QVERIFY(writeAll(configPath(), legacy));

    WebConfigManager manager;
    QCOMPARE(storedPassword(), QString::fromUtf8("l\xC3\xA9gacy pw"));
    // Both Pwd and AuthPwd are emptied in the rewritten file, while the own endpoint and the
    // address stay.
    QCOMPARE(config(), document(kHost + "\n\t" + inst("old@example.edu")));
    std::string email;
    std::string password;
    QVERIFY(manager.getUserInfo(email, password));
    QCOMPARE(q(email), QByteArray("old@example.edu"));
    QCOMPARE(q(password), QByteArray("l\xC3\xA9gacy pw"));
    QCOMPARE(m_told, 0);
}

// With no reachable store the file is the only lasting copy of the password, so it must stay byte
// for byte as it was, and the password must still be readable.
void TstWebConfigManager::legacyPasswordWithoutKeyring()
{
    settingstest::FixedResultStore unreachable(CredentialResult::Unavailable);
    tallomir::setCredentialStore(&unreachable);
    const QByteArray legacy = document(kHost + "\n\t" + inst("old@example.edu", b64("legacy pw")));
    QVERIFY(writeAll(configPath(), legacy));

    WebConfigManager manager;
    std::string email;
    std::string password;
    QVERIFY(manager.getUserInfo(email, password));
    QCOMPARE(q(password), QByteArray("legacy pw"));
    QVERIFY(manager.getUserInfo(email, password));
    QCOMPARE(config(), legacy);
    // One notice and one log line in total, although the manager was built and then read twice.
    QCOMPARE(m_told, 1);
    QCOMPARE(errorLog().count("no keyring service could be reached"), 1);
}

// Storing still succeeds when the store is unreachable. The file is the same as with a working
// store, so the password is not in it and the manager has to supply it from memory.
void TstWebConfigManager::storeWithoutKeyring()
{
    settingstest::FixedResultStore unreachable(CredentialResult::Unavailable);
    tallomir::setCredentialStore(&unreachable);
    WebConfigManager manager;
    QVERIFY(manager.storeUserInfo("teacher@example.edu", "s3cret pw"));
    QCOMPARE(config(), golden("web_voting_config.xml"));
    std::string email;
    std::string password;
    QVERIFY(manager.getUserInfo(email, password));
    QCOMPARE(q(password), QByteArray("s3cret pw"));
    // A second password must replace the remembered one, and without a second notice.
    QVERIFY(manager.storeUserInfo("teacher@example.edu", "other pw"));
    QVERIFY(manager.getUserInfo(email, password));
    QCOMPARE(q(password), QByteArray("other pw"));
    QCOMPARE(m_told, 1);
}

// Two ways for the write to fail: the path is taken by a folder, or the file cannot grow.
void TstWebConfigManager::writeFailureChangesNothing_data()
{
    QTest::addColumn<bool>("directoryInPlace");
    QTest::newRow("a folder where the file goes") << true;
    QTest::newRow("no room to write") << false;
}

// A failed store must leave the old address and password together in the held pair and in the
// credential store. Mixing new and old values would break the sign-in.
void TstWebConfigManager::writeFailureChangesNothing()
{
    QFETCH(bool, directoryInPlace);
    WebConfigManager manager;
    QVERIFY(manager.storeUserInfo("teacher@example.edu", "s3cret pw"));
    bool stored = true;
    if (directoryInPlace) {
        QVERIFY(QFile::remove(configPath()));
        // Creates a folder under the file's own name, which also must not count as a settings
        // file.
        QVERIFY(QDir().mkpath(configPath()));
        stored = manager.storeUserInfo("new@example.edu", "new pw");
        QCOMPARE(errorLog().count(kCannotCreate), 1);
        QVERIFY(!WebConfigManager::isSettFile());
    } else {
        // The limit lasts until the end of this block, so it covers the store call but not the
        // checks after it.
        tallomir::test::FileSizeLimit full;
        stored = manager.storeUserInfo("new@example.edu", "new pw");
    }
    QVERIFY(!stored);
    if (!directoryInPlace)
        QCOMPARE(config(), golden("web_voting_config.xml"));
    std::string email;
    std::string password;
    manager.getStoredUserInfo(email, password);
    QCOMPARE(q(email), b64("teacher@example.edu"));
    QCOMPARE(q(password), b64("s3cret pw"));
    QCOMPARE(storedPassword(), QStringLiteral("s3cret pw"));
}

// Drives the manager through a legacy move, a store, a read and two failures, then searches both
// logs for each address and password, as plain text and in base64.
void TstWebConfigManager::noSecretInTheLogs()
{
    const QList<QByteArray> secrets = {"old@example.edu", "legacy pw", "teacher@example.edu", "s3cret pw"};
    // Started before the manager is built, because the legacy move already happens in the
    // constructor.
    drivertest::DebugCapture capture;
    QVERIFY(writeAll(configPath(), document(kHost + inst(secrets[0], b64(secrets[1])))));
    WebConfigManager manager; // moves the legacy password
    QVERIFY(manager.storeUserInfo(secrets[2].toStdString(), secrets[3].toStdString()));
    std::string email;
    std::string password;
    QVERIFY(manager.getUserInfo(email, password));
    // A broken file holding the address, a failed store, a failed read.
    QVERIFY(writeAll(configPath(), document(replaced(kHost, " SatLastIndex=\"\"", "") + inst(secrets[2]) + "<")));
    QVERIFY(!manager.getUserInfo(email, password));
    QVERIFY(QFile::remove(configPath()));
    QVERIFY(QDir().mkpath(configPath()));
    QVERIFY(!manager.storeUserInfo(secrets[2].toStdString(), secrets[3].toStdString()));

    const QByteArray log = errorLog();
    // These checks show that the logs did receive lines; on empty logs the search below would pass
    // without proving anything.
    QVERIFY(log.contains(kReadFailed));
    QVERIFY(log.contains(kCannotCreate));
    const QByteArray debug = capture.lines().join(QLatin1Char('\n')).toUtf8();
    QVERIFY(debug.contains("Web Config Manager"));
    for (const QByteArray &secret : secrets) {
        for (const QByteArray &form : {secret, b64(secret)}) {
            QVERIFY2(!log.contains(form), form.constData());
            QVERIFY2(!debug.contains(form), form.constData());
        }
    }
}

// One thread reads the held pair while the other keeps replacing it. A torn read would be, for
// example, the first address with the second password.
void TstWebConfigManager::storedPairIsNeverTorn()
{
    WebConfigManager manager;
    const std::string first[2] = {base64Encode("first@example.edu"), base64Encode("first pw")};
    const std::string second[2] = {base64Encode("second@example.edu"), base64Encode("second pw")};
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread fetcher([&] {
        std::string email;
        std::string password;
        while (!stop.load()) {
            manager.getStoredUserInfo(email, password);
            // An empty pair is accepted too, since the reader may run before the first store.
            const bool matches = (email.empty() && password.empty()) || (email == first[0] && password == first[1]) ||
                                 (email == second[0] && password == second[1]);
            if (!matches)
                ++torn;
            ++reads;
        }
    });
    // Even rounds store the first pair and odd rounds the second, so each round changes both
    // values. A QVERIFY in this loop could return with the thread still joinable, which ends the
    // whole program.
    for (int i = 0; i < 60; ++i) {
        if (i % 2 == 0)
            manager.storeUserInfo("first@example.edu", "first pw");
        else
            manager.storeUserInfo("second@example.edu", "second pw");
    }
    // Must come before join(), as the reader's loop has no other end.
    stop = true;
    fetcher.join();
    // Makes sure the reader ran at all; with no reads, a count of zero torn pairs would mean
    // nothing.
    QVERIFY(reads.load() > 0);
    QCOMPARE(torn.load(), 0);
}

QTEST_GUILESS_MAIN(TstWebConfigManager)
#include "tst_webconfigmanager.moc"
