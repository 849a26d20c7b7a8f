#pragma once

#include <QObject>
#include <QString>
#include <QtCrypto>

#include <memory>

namespace tallomir::crypt {
class HeldCipher;
}

// The reverse of Encryption: hex cipher text (digits in either case) back to
// the plain text, read as UTF-8 up to the first zero byte. Every failure
// gives the empty text and the debug line "Decryption failed !".
class Decryption : public QObject
{
    Q_OBJECT
public:
    explicit Decryption(QObject *parent = nullptr);
    ~Decryption() override;

    QString aes256CBCDecode(const QString &key, const QString &hexText);
    QString aes192CBCDecode(const QString &key, const QString &hexText);
    QString aes128CBCDecode(const QString &key, const QString &hexText);
    QString aes128CBCDecode(const QString &key, QCA::SecureArray data);

private:
    QString decodeBytes(int keyBytes, const QString &key, const QByteArray &bytes, bool logFeatures);

    std::unique_ptr<tallomir::crypt::HeldCipher> m_held;
};
