/*
 * Wraps the library's cipher so that it can be used again under one key. rebuild makes the
 * objects, setDirection turns the cipher round and process runs one input through it; the free
 * functions convert between bytes, hex and text.
 */
#include "settings/crypt/heldcipher.h"

namespace tallomir::crypt {

namespace {
constexpr int kIvBytes = 16;

QString cipherName(int keyBytes)
{
    // 32 key bytes give "aes256".
    return QStringLiteral("aes%1").arg(keyBytes * 8);
}
} // namespace

HeldCipher::~HeldCipher()
{
    release();
}

void HeldCipher::release()
{
    // The cipher goes first and the initializer last, as the others are library objects that need
    // it.
    m_cipher.reset();
    m_iv.reset();
    m_key.reset();
    m_initializer.reset();
}

bool HeldCipher::rebuild(int keyBytes, const QString &keyText, QCA::Direction direction)
{
    // The new initializer comes before the old one goes, so the library stays
    // initialised between calls instead of reloading its plug-ins each time.
    auto initializer = std::make_unique<QCA::Initializer>();
    release();
    m_initializer = std::move(initializer);
    m_direction = direction;

    const QByteArray material = keyText.toUtf8();
    // Sizes count UTF-8 bytes, not characters. A 36-byte UUID text serves AES-256: its first 32
    // bytes become the key and its first 16 the IV.
    if (keyBytes <= 0 || material.size() < keyBytes || material.size() < kIvBytes)
        return false;
    const QString name = cipherName(keyBytes);
    if (!QCA::isSupported(
            QStringList{QCA::Cipher::withAlgorithms(name, QCA::Cipher::CBC, QCA::Cipher::DefaultPadding)}))
        return false;
    m_key = std::make_unique<QCA::SymmetricKey>(material.left(keyBytes));
    m_iv = std::make_unique<QCA::InitializationVector>(material.left(kIvBytes));
    m_cipher = std::make_unique<QCA::Cipher>(name, QCA::Cipher::CBC, QCA::Cipher::DefaultPadding, direction, *m_key,
                                             *m_iv, QString());
    return true;
}

bool HeldCipher::setDirection(QCA::Direction direction)
{
    if (!m_cipher || !m_key || !m_iv)
        return false;
    m_direction = direction;
    m_cipher->setup(direction, *m_key, *m_iv);
    return true;
}

bool HeldCipher::process(const QByteArray &input, QByteArray *output)
{
    output->clear();
    if (!m_cipher)
        return false;
    // Padded CBC output has at least one block, even for an empty text, so empty input cannot be
    // cipher text; encrypting an empty text is allowed.
    if (m_direction == QCA::Decode && input.isEmpty())
        return false;
    const QCA::SecureArray result = m_cipher->process(QCA::SecureArray(input));
    if (!m_cipher->ok())
        return false;
    *output = result.toByteArray();
    return true;
}

QString toHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

QByteArray fromHex(const QString &hex)
{
    if (hex.isEmpty() || hex.size() % 2 != 0)
        return QByteArray();
    // Checked here because QByteArray::fromHex skips characters that are not hex digits instead of
    // failing: "41zz" would become the one byte 0x41.
    for (const QChar c : hex) {
        const ushort u = c.unicode();
        const bool digit = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!digit)
            return QByteArray();
    }
    return QByteArray::fromHex(hex.toLatin1());
}

QString plainText(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    // Without a zero byte the whole array is read; a text holding one comes back cut there.
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

QString featureList()
{
    return QCA::supportedFeatures().join(QLatin1Char(' '));
}

} // namespace tallomir::crypt
