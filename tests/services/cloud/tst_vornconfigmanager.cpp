/*
 * Tests how a signed-in account is stored and read back. A reply and a password become a field
 * map. storeUserInfo() writes the account fields to an XML file and hands the password and the
 * secret key to a credential store, and the getters answer either from the instance's own copy or
 * from what was stored. The cases share one in-memory credential store, so init() empties it and
 * puts it in place before each case, and cleanup() takes it out again. Several cases compare whole
 * files byte for byte, because a refused or failed step must leave the stored account exactly as
 * it was.
 */
#include "core/base64.h"
#include "services/cloud/vornconfigmanager.h"
#include "settings/credentialstore.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;
using tallomir::test::writeAll;

namespace {

// The path is relative, so it depends on the working folder that init() sets up. The same text is
// expected inside the logged warning.
const QString kFile = QStringLiteral("Resources/vorn_config.xml");
// ä and ö take two bytes each in UTF-8, so a step that went through Latin-1 would change the
// password and fail the comparisons.
const QString kPassword = QStringLiteral("pässwörd 1");

// An account reply with every kind of field the store must sort out: text to
// escape, a number, an empty name, a key with blanks, one that is no element
// name, and the secret key.
const QByteArray kReply = "{\"userid\": \"6f1c2a8e-3b5d-4e7f-9a0b-1c2d3e4f5a6b\","
                          " \"seckey\": \"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d\","
                          " \"email\": \"zoe@example.edu\", \"firstName\": \"Zo\u00eb\","
                          " \"middleName\": \"\", \"lastName\": \"O'Neil & <Co>\", \"loginCount\": 5,"
                          " \" Title \": \"Dr\", \"bad key\": \"dropped\"}";

QString reply()
{
    // The ë in the narrow literal is held in the execution character set, so this decoding counts
    // on that set being UTF-8.
    return QString::fromUtf8(kReply);
}

// base64Encode() works on bytes, so expected values must start from the same UTF-8 bytes as the
// code under test.
std::string std8(const QString &s)
{
    return s.toUtf8().toStdString();
}

} // namespace

// QtTest runs init() before and cleanup() after each test function, and for nodeValues() once per
// data row, so no row sees the file of the row before.
class TstVornConfigManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storedFileMatchesGolden();
    void newInstanceHoldsNothingButReadsTheFile();
    void nodeValues_data();
    void nodeValues();
    void damagedFileHoldsNoAccountUntilTheNextSignIn();
    void legacyPasswordMovesToTheStore();
    void failedWriteKeepsFileAndCopy();
    void replacedSignInHoldsUntilDerivedAgain();
    void replyWithoutUserIdStoresNothing();

private:
    std::unique_ptr<TempWorkFolder> m_work;
    // One object for the whole run, unlike m_work. What a test leaves in it stays until init()
    // removes it.
    tallomir::MemoryCredentialStore m_store;
    // The store that was in place before init(), not owned here. cleanup() hands it back.
    tallomir::ICredentialStore *m_previousStore = nullptr;
};

// Both secrets are removed from m_store directly, since a password kept from one test would be
// found by the next. The credential state is reset before the store is swapped in.
void TstVornConfigManager::init()
{
    m_work = std::make_unique<TempWorkFolder>();
    m_store.remove(VornConfigManager::passwordKey());
    m_store.remove(VornConfigManager::secretKeyKey());
    tallomir::resetCredentialStateForTests();
    m_previousStore = tallomir::setCredentialStore(&m_store);
}

// QtTest calls this after a failed test too, so the global pointer to m_store is taken back in
// that case as well.
void TstVornConfigManager::cleanup()
{
    tallomir::setCredentialStore(m_previousStore);
    m_work.reset();
}

void TstVornConfigManager::storedFileMatchesGolden()
{
    VornConfigManager config;
    const QMap<QString, QString> map = config.getConvertInfoToMAP(reply(), kPassword);
    // In the map the password is the base64 form of its UTF-8 bytes. The plain text comes back
    // when it is read from the credential store below.
    QCOMPARE(map.value(QStringLiteral("pwd")), QString::fromStdString(base64Encode(std8(kPassword))));
    QVERIFY(config.storeUserInfo(map));

    const QByteArray written = readAll(kFile);
    // A byte comparison, so the order of the elements, the escaping and the line ends are all part
    // of what must not change.
    QCOMPARE(written, readAll(QStringLiteral(TM_TEST_DATA_DIR "/golden/vorn_config.xml")));
    // The first group of the secret key is enough to show that the key did not reach the file, and
    // the element name is enough for the password.
    QVERIFY(!written.contains("0a1b2c3d"));
    QVERIFY(!written.contains("pwd"));
    QString secret;
    QCOMPARE(m_store.read(VornConfigManager::passwordKey(), &secret), tallomir::CredentialResult::Ok);
    QCOMPARE(secret, kPassword);
    QCOMPARE(m_store.read(VornConfigManager::secretKeyKey(), &secret), tallomir::CredentialResult::Ok);
    QCOMPARE(secret, QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));

    std::string email, password, storedEmail, storedPassword;
    // getUserInfo() gives plain text and getStoredUserInfo() the base64 form of the same two
    // values.
    config.getUserInfo(email, password);
    QCOMPARE(QString::fromStdString(email), QStringLiteral("zoe@example.edu"));
    QCOMPARE(QString::fromUtf8(password.c_str()), kPassword);
    config.getStoredUserInfo(storedEmail, storedPassword);
    QCOMPARE(storedEmail, base64Encode(email));
    QCOMPARE(storedPassword, base64Encode(password));
    QString first, middle, last;
    config.getInstructorName(first, middle, last);
    QCOMPARE(first, QStringLiteral("Zoë"));
    QCOMPARE(middle, QString());
    QCOMPARE(last, QStringLiteral("O'Neil & <Co>"));
}

// The inner block ends the writer's life before the second instance is made, so nothing can come
// from the writer's own copy.
void TstVornConfigManager::newInstanceHoldsNothingButReadsTheFile()
{
    {
        VornConfigManager writer;
        QVERIFY(writer.storeUserInfo(writer.getConvertInfoToMAP(reply(), kPassword)));
    }
    VornConfigManager config;
    QString email, password, first, middle, last;
    config.getTallomirVornInfoInstr(email, password, first, middle, last);
    QVERIFY(email.isEmpty() && password.isEmpty() && first.isEmpty() && last.isEmpty());
    // Filled with "x" first, so that the check shows both arguments being emptied and not merely
    // left alone.
    std::string storedEmail = "x", storedPassword = "x";
    config.getStoredUserInfo(storedEmail, storedPassword);
    QVERIFY(storedEmail.empty() && storedPassword.empty());
    QCOMPARE(QString::fromStdString(config.getNodeValue("firstName", false)), QStringLiteral("Zoë"));
    // The file holds no pwd element after a sign-in, so this value comes from the credential
    // store, already in plain text.
    QCOMPARE(QString::fromStdString(config.getNodeValue("pwd", true)), kPassword);
}

// The rows tell two answers apart: "-1" when there is no file, and an empty value when the file is
// there but the element is missing or the XML cannot be read.
void TstVornConfigManager::nodeValues_data()
{
    QTest::addColumn<QByteArray>("file"); // "-" for no file
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("decode");
    QTest::addColumn<QByteArray>("value");

    const QByteArray doc = "<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n <email> a@b.c </email>\r\n"
                           " <pwd>cGFzcw==</pwd>\r\n</Config>\r\n";
    QTest::newRow("element, trimmed") << doc << QByteArray("email") << false << QByteArray("a@b.c");
    QTest::newRow("missing element") << doc << QByteArray("middleName") << false << QByteArray();
    QTest::newRow("legacy password decoded") << doc << QByteArray("pwd") << true << QByteArray("pass");
    QTest::newRow("no file") << QByteArray("-") << QByteArray("middleName") << false << QByteArray("-1");
    // The "-1" is passed on as it is. Run through the base64 decoder it would turn into something
    // else.
    QTest::newRow("no file, decoded password stays -1")
        << QByteArray("-") << QByteArray("pwd") << true << QByteArray("-1");
    QTest::newRow("damaged file") << QByteArray("<Config><email>") << QByteArray("email") << false << QByteArray();
    // A file of zero bytes exists, so it counts as damaged and gives an empty value, not "-1".
    QTest::newRow("damaged file, decoded") << QByteArray("") << QByteArray("pwd") << true << QByteArray();
}

void TstVornConfigManager::nodeValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, key);
    QFETCH(bool, decode);
    QFETCH(QByteArray, value);
    if (file != "-")
        QVERIFY(writeAll(kFile, file));
    VornConfigManager config;
    QCOMPARE(QByteArray::fromStdString(config.getNodeValue(key.toStdString(), decode)), value);
}

// Signed in, then the file cut short: no account is read from it, the
// damage is logged once however often it is read, and only the next sign-in
// replaces the file.
void TstVornConfigManager::damagedFileHoldsNoAccountUntilTheNextSignIn()
{
    VornConfigManager config;
    QVERIFY(config.storeUserInfo(config.getConvertInfoToMAP(reply(), kPassword)));
    const QByteArray signedIn = readAll(kFile);
    // The 5 keeps "<firs", so the cut falls inside a tag and the XML can no longer be parsed.
    const QByteArray cut = signedIn.left(signedIn.indexOf("<firstName>") + 5);
    QVERIFY(writeAll(kFile, cut));

    // hasSettFile() tells whether the file is there, not whether it can be read, so it stays true
    // here.
    QVERIFY(VornConfigManager::hasSettFile());
    // Nine reads in all, of three kinds, must leave a single log entry.
    for (int read = 0; read < 3; ++read) {
        QVERIFY(!VornConfigManager::isAccountReadable());
        QCOMPARE(config.getNodeValue("email", false), std::string());
        QCOMPARE(config.getNodeValue("userid", false), std::string());
    }
    QByteArray log = readAll(QStringLiteral("errorlog.txt"));
    QCOMPARE(log.count("\n"), 2); // one entry, ending CR LF LF
    QVERIFY(log.startsWith("Warning: VornConfigManager: Resources/vorn_config.xml cannot be read (line "));
    QCOMPARE(readAll(kFile), cut);

    VornConfigManager next;
    QVERIFY(next.storeUserInfo(next.getConvertInfoToMAP(reply(), kPassword)));
    // The same reply and password give the same bytes again, with nothing left over from the cut
    // file.
    QCOMPARE(readAll(kFile), signedIn);
    QVERIFY(VornConfigManager::isAccountReadable());
    // Damaged again after that sign-in: a new line.
    QVERIFY(writeAll(kFile, "garbage"));
    // The successful store in between lets the warning be logged once more, which makes two
    // entries in all.
    QVERIFY(!VornConfigManager::isAccountReadable());
    log = readAll(QStringLiteral("errorlog.txt"));
    QCOMPARE(log.count("vorn_config.xml cannot be read"), 2);
    QCOMPARE(readAll(kFile), QByteArray("garbage"));
}

void TstVornConfigManager::legacyPasswordMovesToTheStore()
{
    const QByteArray legacy =
        "<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n <email>ada@example.edu</email>\r\n"
        " <pwd>" +
        QByteArray::fromStdString(base64Encode(std8(kPassword))) + "</pwd>\r\n <userid>u-1</userid>\r\n</Config>\r\n";
    QVERIFY(writeAll(kFile, legacy));
    VornConfigManager config;
    const QString password = QString::fromUtf8(config.getNodeValue("pwd", true).c_str());
    QCOMPARE(password, kPassword);
    // Reading the old password leaves the credential store untouched. The move happens when the
    // next sign-in is stored.
    QVERIFY(!m_store.contains(VornConfigManager::passwordKey()));

    const QString signIn = QStringLiteral("{\"userid\":\"u-1\",\"email\":\"ada@example.edu\"}");
    QVERIFY(config.storeUserInfo(config.getConvertInfoToMAP(signIn, password)));
    QVERIFY(!readAll(kFile).contains("<pwd>"));
    QString secret;
    QCOMPARE(m_store.read(VornConfigManager::passwordKey(), &secret), tallomir::CredentialResult::Ok);
    QCOMPARE(secret, kPassword);
    QCOMPARE(QString::fromUtf8(config.getNodeValue("pwd", true).c_str()), kPassword);
}

void TstVornConfigManager::failedWriteKeepsFileAndCopy()
{
    VornConfigManager config;
    QVERIFY(config.storeUserInfo(config.getConvertInfoToMAP(reply(), kPassword)));
    const QByteArray before = readAll(kFile);
    std::string emailBefore, passwordBefore;
    config.getStoredUserInfo(emailBefore, passwordBefore);

    const QString other = QStringLiteral("{\"userid\":\"u-2\",\"email\":\"bob@example.edu\",\"firstName\":\"Bob\"}");
    // Starts as true, so the check after the block can pass only if storeUserInfo() returned
    // false.
    bool stored = true;
    {
        // The limit lasts until the end of this block, so the reads that follow run without it.
        // ignoreMessage() also fails the test if the warning does not come.
        tallomir::test::FileSizeLimit full;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot write")));
        stored = config.storeUserInfo(config.getConvertInfoToMAP(other, QStringLiteral("new")));
    }
    QVERIFY(!stored);
    QCOMPARE(readAll(kFile), before);
    std::string email, password;
    // Called without arguments, this derives the copy again from what is stored, so the next
    // comparisons cover more than the old copy.
    config.getUserInfo();
    config.getStoredUserInfo(email, password);
    QCOMPARE(email, emailBefore);
    QCOMPARE(password, passwordBefore);
    QString secret;
    m_store.read(VornConfigManager::passwordKey(), &secret);
    // The password must stay with the file it belongs to: the first user's file together with
    // "new" would be a sign-in that never existed.
    QCOMPARE(secret, kPassword);
}

void TstVornConfigManager::replacedSignInHoldsUntilDerivedAgain()
{
    VornConfigManager config;
    QVERIFY(config.storeUserInfo(config.getConvertInfoToMAP(reply(), kPassword)));
    const QByteArray file = readAll(kFile);
    // The overload with two strings replaces the instance's copy alone. The file stays as it is
    // until a map is stored.
    config.storeUserInfo(std::string("new@example.edu"), std::string("other"));
    std::string email, password;
    config.getStoredUserInfo(email, password);
    QCOMPARE(email, base64Encode("new@example.edu"));
    QCOMPARE(password, base64Encode("other"));
    QCOMPARE(readAll(kFile), file);
    config.getUserInfo();
    config.getStoredUserInfo(email, password);
    QCOMPARE(email, base64Encode("zoe@example.edu"));
    QCOMPARE(password, base64Encode(std8(kPassword)));
}

void TstVornConfigManager::replyWithoutUserIdStoresNothing()
{
    VornConfigManager config;
    // "UserId" is not taken for "userid": names are matched with their case, so this reply has no
    // user id and gives an empty map.
    const auto map = config.getConvertInfoToMAP(QStringLiteral("{\"email\":\"a@b.c\",\"UserId\":\"x\"}"), kPassword);
    QVERIFY(map.isEmpty());
    QVERIFY(!config.storeUserInfo(map));
    QVERIFY(!VornConfigManager::hasSettFile());
    // Valid JSON, but an array and not an object, so there are no fields to take.
    QVERIFY(config.getConvertInfoToMAP(QStringLiteral("[1,2]"), kPassword).isEmpty());
}

QTEST_MAIN(TstVornConfigManager)
#include "tst_vornconfigmanager.moc"
