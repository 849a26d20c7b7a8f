#pragma once

#include <QObject>
#include <QString>
#include <QtCrypto>

#include <memory>

namespace tallomir::crypt {
class HeldCipher;
}

// Text to lower-case hex cipher text with AES in CBC mode (PKCS#7) under a key
// given as a text: the key is the leading 16, 24 or 32 bytes of the text's
// UTF-8 form and the IV its leading 16 bytes, so one text under one key always
// gives the same hex. Every failure gives the empty result and a debug line;
// neither key nor plain text is logged.
class Encryption : public QObject
{
    Q_OBJECT
public:
    explicit Encryption(QObject *parent = nullptr);
    ~Encryption() override;

    QString aes256CBCEncode(const QString &key, const QString &text);
    QString aes192CBCEncode(const QString &key, const QString &text);
    QString aes128CBCEncode(const QString &key, const QString &text);
    QCA::SecureArray aes128CBCEncodeAsArray(const QString &key, const QString &text);
    // Prepares AES-256 under the key for the one-argument form.
    void aes256CBCEncodeInit(const QString &key);
    // Encodes with the cipher, key and IV the object holds.
    QString aes256CBCEncode(const QString &text);

private:
    QString encodeToHex(int keyBytes, const QString &key, const QString &text, bool logFeatures);
    bool encodeHeld(const QString &text, QByteArray *cipherBytes);

    std::unique_ptr<tallomir::crypt::HeldCipher> m_held;
};
