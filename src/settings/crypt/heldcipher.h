#pragma once

#include <QByteArray>
#include <QString>
#include <QtCrypto>

#include <memory>

namespace tallomir::crypt {

// The four library objects an Encryption or Decryption keeps from one call to
// the next: initializer, key, IV and cipher, made in that order and released
// in the reverse one.
class HeldCipher
{
public:
    HeldCipher() = default;
    ~HeldCipher();
    HeldCipher(const HeldCipher &) = delete;
    HeldCipher &operator=(const HeldCipher &) = delete;

    // Replaces the held objects with new ones for the AES cipher of keyBytes
    // (16, 24 or 32), CBC with PKCS#7 padding. Only the leading key bytes and
    // the leading 16 bytes of the key text's UTF-8 form reach the library.
    // False, with no cipher held, when the material is too short or no
    // provider offers the cipher.
    bool rebuild(int keyBytes, const QString &keyText, QCA::Direction direction);
    // Sets the held cipher to a direction with the held key and IV; false when none is held.
    bool setDirection(QCA::Direction direction);
    // One whole pass (reset, all input, finish); false when the cipher reports
    // failure, when nothing is held or when there is no input to decrypt.
    bool process(const QByteArray &input, QByteArray *output);
    bool holdsCipher() const { return m_cipher != nullptr; }
    void release();

private:
    std::unique_ptr<QCA::Initializer> m_initializer;
    std::unique_ptr<QCA::SymmetricKey> m_key;
    std::unique_ptr<QCA::InitializationVector> m_iv;
    std::unique_ptr<QCA::Cipher> m_cipher;
    QCA::Direction m_direction = QCA::Encode;
};

// Lower-case hex of the bytes.
QString toHex(const QByteArray &bytes);
// Bytes of a text of hex digit pairs (either case); empty for anything else.
QByteArray fromHex(const QString &hex);
// Decrypted bytes as UTF-8, up to the first zero byte.
QString plainText(const QByteArray &bytes);
// The library's feature names, for the feature-list debug line.
QString featureList();

} // namespace tallomir::crypt
