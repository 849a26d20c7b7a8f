/*
 * Turns cipher text back into text: each public form fixes the key length and hands its bytes to
 * decodeBytes, which rebuilds the held cipher for the call, so no call depends on the one before.
 */
#include "settings/crypt/decryption.h"

#include "core/tmq7logging.h"
#include "settings/crypt/heldcipher.h"

using tallomir::crypt::HeldCipher;

Decryption::Decryption(QObject *parent) : QObject(parent), m_held(std::make_unique<HeldCipher>()) {}

Decryption::~Decryption() = default;

QString Decryption::aes256CBCDecode(const QString &key, const QString &hexText)
{
    return decodeBytes(32, key, tallomir::crypt::fromHex(hexText), false);
}

QString Decryption::aes192CBCDecode(const QString &key, const QString &hexText)
{
    return decodeBytes(24, key, tallomir::crypt::fromHex(hexText), false);
}

QString Decryption::aes128CBCDecode(const QString &key, const QString &hexText)
{
    return decodeBytes(16, key, tallomir::crypt::fromHex(hexText), true);
}

QString Decryption::aes128CBCDecode(const QString &key, QCA::SecureArray data)
{
    return decodeBytes(16, key, data.toByteArray(), true);
}

QString Decryption::decodeBytes(int keyBytes, const QString &key, const QByteArray &bytes, bool logFeatures)
{
    const bool built = m_held->rebuild(keyBytes, key, QCA::Decode);
    // Comes after rebuild, which sets up the library's initializer even when it returns false.
    if (logFeatures)
        TMQ7_DEBUG() << "qcaFeatureList=" << tallomir::crypt::featureList();
    QByteArray plain;
    // Malformed hex arrives here as no bytes, which process refuses when decoding.
    if (!built || !m_held->process(bytes, &plain)) {
        TMQ7_DEBUG() << "Decryption failed !";
        return QString();
    }
    return tallomir::crypt::plainText(plain);
}
