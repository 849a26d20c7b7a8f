// AES-CBC text encryption against vectors made here with OpenSSL's own EVP
// interface, and the failure forms of every operation.
#include "settings/crypt/decryption.h"
#include "settings/crypt/encryption.h"

#include <QLoggingCategory>
#include <QtTest>

#include <openssl/evp.h>

namespace {

// Two 36-character key texts of the stored form.
const QString kKey = QStringLiteral("3f2a9c1e-7b4d-4e8a-9c6f-1d2e3f4a5b6c");
// Differs from kKey within the first 16 characters, so it changes both key and IV at every AES
// size.
const QString kOtherKey = QStringLiteral("a0b1c2d3-e4f5-4a6b-8c7d-9e0f1a2b3c4d");

// Filled by capture and emptied by init; the tests count failure messages in it.
QStringList g_log;

// Keeps only the text, so the checks can't tell a warning from a debug line.
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log << message;
}

// The reference: OpenSSL with the leading key bytes and the leading 16 bytes as IV.
QString reference(int keyBytes, const QString &key, const QString &plain)
{
    // Any size other than 16 or 24 selects AES-256.
    const EVP_CIPHER *cipher = keyBytes == 16   ? EVP_aes_128_cbc()
                               : keyBytes == 24 ? EVP_aes_192_cbc()
                                                : EVP_aes_256_cbc();
    const QByteArray material = key.toUtf8();
    const QByteArray in = plain.toUtf8();
    // Padding adds 1 to 16 bytes, so 32 spare bytes are enough: 16 bytes of text become 32 bytes
    // of output.
    QByteArray out(in.size() + 32, '\0');
    int written = 0;
    int last = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // One pointer serves as key and IV: OpenSSL reads keyBytes bytes for the key and the first 16
    // for the IV. It is given no length, so the key text must hold at least keyBytes bytes;
    // callers pass the full kKey for that reason. The last call writes the padded block behind
    // what the update has written.
    const bool ok =
        EVP_EncryptInit_ex(ctx, cipher, nullptr, reinterpret_cast<const unsigned char *>(material.constData()),
                           reinterpret_cast<const unsigned char *>(material.constData())) == 1 &&
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &written,
                          reinterpret_cast<const unsigned char *>(in.constData()), in.size()) == 1 &&
        EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + written, &last) == 1;
    EVP_CIPHER_CTX_free(ctx);
    // The failure text is neither hex nor empty, so it can't match a real result or the empty one
    // that a failed encode returns.
    return ok ? QString::fromLatin1(out.left(written + last).toHex()) : QStringLiteral("openssl failed");
}

// A new Encryption for each call, so no key held by an earlier one can play a part.
QString encode(int keyBytes, const QString &key, const QString &plain)
{
    Encryption e;
    return keyBytes == 16   ? e.aes128CBCEncode(key, plain)
           : keyBytes == 24 ? e.aes192CBCEncode(key, plain)
                            : e.aes256CBCEncode(key, plain);
}

// Uses the overload that takes hex text; arrayFormsMatchTheHexForms covers the one that takes
// bytes.
QString decode(int keyBytes, const QString &key, const QString &hex)
{
    Decryption d;
    return keyBytes == 16   ? d.aes128CBCDecode(key, hex)
           : keyBytes == 24 ? d.aes192CBCDecode(key, hex)
                            : d.aes256CBCDecode(key, hex);
}

} // namespace

// Compares Encryption and Decryption with reference, which computes the expected text straight
// from OpenSSL, and then checks that failures give an empty result plus a log line. Since an empty
// result can also be a valid decoded text, the captured log is what tells the two apart.
class TestStoredDataCipher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Debug output of this category has to be on before the first test, as some checks look
        // for its lines in g_log.
        QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=true"));
        qInstallMessageHandler(capture);
    }
    void cleanupTestCase() { qInstallMessageHandler(nullptr); }
    // Runs before every data row too, so each count concerns one row alone.
    void init() { g_log.clear(); }

    // The digits follow from the padding: 8 bytes fill up to one block, 32 hex digits, while
    // exactly 16 bytes need a whole extra block, 64 digits. The accented text has 8 characters but
    // 14 bytes in UTF-8, so it still fits one block.
    void knownAnswers_data()
    {
        QTest::addColumn<int>("keyBytes");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("digits");
        const QString sixteen = QStringLiteral("0123456789ABCDEF");
        const QString accented = QStringLiteral("Zo\u00eb \u2013 \u00fc\u20ac");
        for (int bytes : {16, 24, 32}) {
            const QByteArray size = QByteArray::number(bytes * 8);
            QTest::newRow(size + " remote ID") << bytes << QStringLiteral("1A2B3C4D") << 32;
            QTest::newRow(size + " 16 bytes") << bytes << sixteen << 64;
            QTest::newRow(size + " empty") << bytes << QString() << 32;
            QTest::newRow(size + " outside ASCII") << bytes << accented << 32;
        }
    }
    void knownAnswers()
    {
        QFETCH(int, keyBytes);
        QFETCH(QString, plain);
        QFETCH(int, digits);
        const QString hex = encode(keyBytes, kKey, plain);
        QCOMPARE(hex, reference(keyBytes, kKey, plain));
        QCOMPARE(hex.size(), digits);
        // The IV comes from the key and is not random, so equal input must give equal output.
        QCOMPARE(encode(keyBytes, kKey, plain), hex);
        QCOMPARE(decode(keyBytes, kKey, hex), plain);
        QCOMPARE(decode(keyBytes, kKey, hex.toUpper()), plain);
        // Another key gives another text.
        QVERIFY(encode(keyBytes, kOtherKey, plain) != hex);
        // For the empty text a failed decode would return the same empty string as a correct one;
        // only the missing message proves success. The list is searched for whole lines, so the
        // wording must match exactly.
        QVERIFY(!g_log.contains(QStringLiteral("Decryption failed !")));
        QVERIFY(!g_log.contains(QStringLiteral("Encryption failed !")));
    }

    void arrayFormsMatchTheHexForms()
    {
        Encryption e;
        const QCA::SecureArray bytes = e.aes128CBCEncodeAsArray(kKey, QStringLiteral("1A2B3C4D"));
        QCOMPARE(QString::fromLatin1(bytes.toByteArray().toHex()), reference(16, kKey, QStringLiteral("1A2B3C4D")));
        Decryption d;
        QCOMPARE(d.aes128CBCDecode(kKey, bytes), QStringLiteral("1A2B3C4D"));
        // Here filter looks for a part of the line, unlike contains and count.
        QVERIFY(g_log.filter(QStringLiteral("qcaFeatureList=")).size() >= 2);
    }

    // Without a prior init the form without a key fails with one message. After it, two equal
    // calls must both match the reference, so neither the held key nor the chaining state may
    // change between calls.
    void heldKeyEncodesAsTheKeyedForm()
    {
        Encryption fresh;
        QCOMPARE(fresh.aes256CBCEncode(QStringLiteral("1A2B3C4D")), QString());
        QCOMPARE(g_log.count(QStringLiteral("Encryption failed !")), 1);

        Encryption e;
        e.aes256CBCEncodeInit(kKey);
        const QString expected = reference(32, kKey, QStringLiteral("1A2B3C4D"));
        QCOMPARE(e.aes256CBCEncode(QStringLiteral("1A2B3C4D")), expected);
        QCOMPARE(e.aes256CBCEncode(QStringLiteral("1A2B3C4D")), expected);
    }

    // Text behind a zero character doesn't survive the round trip: five characters go in and AB
    // comes back.
    void zeroCharacterEndsThePlainText()
    {
        const QString plain = QStringLiteral("AB") + QChar(0) + QStringLiteral("CD");
        QCOMPARE(decode(32, kKey, encode(32, kKey, plain)), QStringLiteral("AB"));
    }

    void decodingFailures_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("hex");
        // One block, 32 digits. Cutting it to 31 leaves half a byte and to 30 leaves 15 bytes; the
        // rows with a wrong character keep all 32 digits, so the length can't be what fails.
        const QString good = reference(32, kKey, QStringLiteral("1A2B3C4D"));
        QTest::newRow("empty text") << kKey << QString();
        QTest::newRow("odd digits") << kKey << good.left(31);
        QTest::newRow("not a block") << kKey << good.left(30);
        QTest::newRow("non-hex character") << kKey << QStringLiteral("g") + good.mid(1);
        QTest::newRow("blank") << kKey << QStringLiteral(" ") + good.mid(1);
        QTest::newRow("empty key") << QString() << good;
        QTest::newRow("key shorter than AES-256 takes") << kKey.left(20) << good;
    }
    void decodingFailures()
    {
        QFETCH(QString, key);
        QFETCH(QString, hex);
        QCOMPARE(decode(32, key, hex), QString());
        // Exactly one message, so a failure must be neither silent nor reported twice.
        QCOMPARE(g_log.count(QStringLiteral("Decryption failed !")), 1);
    }

    // 15 characters are one short of what AES-128 and the IV need, so every size must refuse, in
    // both directions.
    void keysTooShortGiveEmptyResults()
    {
        for (const QString &key : {QString(), kKey.left(15)}) {
            Encryption e;
            QCOMPARE(e.aes256CBCEncode(key, QStringLiteral("1A2B3C4D")), QString());
            QCOMPARE(e.aes192CBCEncode(key, QStringLiteral("1A2B3C4D")), QString());
            QCOMPARE(e.aes128CBCEncode(key, QStringLiteral("1A2B3C4D")), QString());
            QVERIFY(e.aes128CBCEncodeAsArray(key, QStringLiteral("1A2B3C4D")).isEmpty());
            QCOMPARE(decode(16, key, reference(16, kKey, QStringLiteral("1A2B3C4D"))), QString());
        }
        // 20 bytes are enough for AES-128, not for AES-256: never padded.
        QCOMPARE(encode(16, kKey.left(20), QStringLiteral("x")), reference(16, kKey, QStringLiteral("x")));
        // A padded key would give 32 hex digits here instead of an empty text.
        QCOMPARE(encode(32, kKey.left(20), QStringLiteral("x")), QString());
    }

    void neitherKeyNorPlainTextIsLogged()
    {
        const QString plain = QStringLiteral("SecretRemote42");
        for (int bytes : {16, 24, 32})
            QCOMPARE(decode(bytes, kKey, encode(bytes, kKey, plain)), plain);
        // With an empty log the loop below would pass without checking anything.
        QVERIFY(!g_log.isEmpty());
        for (const QString &line : qAsConst(g_log)) {
            QVERIFY2(!line.contains(plain), qPrintable(line));
            // Looks for the first 16 characters only, so a line with the whole key and one with
            // just its leading part are both caught.
            QVERIFY2(!line.contains(kKey.left(16)), qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestStoredDataCipher)
#include "tst_storeddatacipher.moc"
