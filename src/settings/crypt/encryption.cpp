/*
 * Encrypts text with a cipher that stays held between calls. The forms with a key rebuild it each
 * time; the one-argument form reuses what the last rebuild left, so it needs aes256CBCEncodeInit
 * or another keyed call first. After encrypting, the result is decrypted as a check, which leaves
 * the cipher set to decode until the next call turns it round.
 */
#include "settings/crypt/encryption.h"

#include "core/tmq7logging.h"
#include "settings/crypt/heldcipher.h"

using tallomir::crypt::HeldCipher;

Encryption::Encryption(QObject *parent) : QObject(parent), m_held(std::make_unique<HeldCipher>()) {}

Encryption::~Encryption() = default;

QString Encryption::aes256CBCEncode(const QString &key, const QString &text)
{
    return encodeToHex(32, key, text, false);
}

QString Encryption::aes192CBCEncode(const QString &key, const QString &text)
{
    return encodeToHex(24, key, text, false);
}

QString Encryption::aes128CBCEncode(const QString &key, const QString &text)
{
    return encodeToHex(16, key, text, true);
}

QCA::SecureArray Encryption::aes128CBCEncodeAsArray(const QString &key, const QString &text)
{
    const bool built = m_held->rebuild(16, key, QCA::Encode);
    TMQ7_DEBUG() << "qcaFeatureList=" << tallomir::crypt::featureList();
    QByteArray cipherBytes;
    if (!built || !m_held->process(text.toUtf8(), &cipherBytes)) {
        TMQ7_DEBUG() << "Encryption failed !";
        return QCA::SecureArray();
    }
    // The check only logs; the cipher bytes are returned whatever it finds.
    QByteArray check;
    if (!m_held->setDirection(QCA::Decode) || !m_held->process(cipherBytes, &check))
        TMQ7_DEBUG() << "Decryption failed !";
    return QCA::SecureArray(cipherBytes);
}

void Encryption::aes256CBCEncodeInit(const QString &key)
{
    // A key that is too short leaves no cipher held, so the failure shows at the next one-argument
    // call, which returns the empty text.
    m_held->rebuild(32, key, QCA::Encode);
}

QString Encryption::aes256CBCEncode(const QString &text)
{
    QByteArray cipherBytes;
    // Needed before each text, because the check in encodeHeld left the cipher on Decode after the
    // previous one.
    if (!m_held->setDirection(QCA::Encode)) {
        TMQ7_DEBUG() << "Encryption failed !";
        return QString();
    }
    if (!encodeHeld(text, &cipherBytes))
        return QString();
    return tallomir::crypt::toHex(cipherBytes);
}

QString Encryption::encodeToHex(int keyBytes, const QString &key, const QString &text, bool logFeatures)
{
    const bool built = m_held->rebuild(keyBytes, key, QCA::Encode);
    if (logFeatures)
        TMQ7_DEBUG() << "qcaFeatureList=" << tallomir::crypt::featureList();
    QByteArray cipherBytes;
    if (!built) {
        TMQ7_DEBUG() << "Encryption failed !";
        return QString();
    }
    if (!encodeHeld(text, &cipherBytes))
        return QString();
    return tallomir::crypt::toHex(cipherBytes);
}

// Steps shared by the forms with and without a key: encode, log the hex, and
// check it by decoding (a failed check only logs).
bool Encryption::encodeHeld(const QString &text, QByteArray *cipherBytes)
{
    // Expects the direction to be Encode already; both callers see to that.
    if (!m_held->holdsCipher() || !m_held->process(text.toUtf8(), cipherBytes)) {
        TMQ7_DEBUG() << "Encryption failed !";
        return false;
    }
    TMQ7_DEBUG() << "encrypted hex:" << tallomir::crypt::toHex(*cipherBytes);
    QByteArray check;
    if (!m_held->setDirection(QCA::Decode) || !m_held->process(*cipherBytes, &check))
        TMQ7_DEBUG() << "Decryption failed !";
    return true;
}
