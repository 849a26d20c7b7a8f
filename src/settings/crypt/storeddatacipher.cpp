/*
 * Ties one key text of the shared table to an encoder and a decoder; with an empty key both return
 * empty text.
 */
#include "settings/crypt/storeddatacipher.h"

#include "settings/crypt/schoolcryptkey.h"

StoredDataCipher::StoredDataCipher(const QString &keyIndex) : m_key(SchoolCryptKey().getKey(keyIndex)) {}

QString StoredDataCipher::encode(const QString &text)
{
    return m_encryption.aes256CBCEncode(m_key, text);
}

QString StoredDataCipher::decode(const QString &hexText)
{
    return m_decryption.aes256CBCDecode(m_key, hexText);
}
