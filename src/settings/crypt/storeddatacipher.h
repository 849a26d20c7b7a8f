#pragma once

#include "settings/crypt/decryption.h"
#include "settings/crypt/encryption.h"

#include <QString>

// Encodes and decodes stored values under one key of the stored-data key
// table; the empty text stands for every failure.
class IStoredDataCipher
{
public:
    virtual ~IStoredDataCipher() = default;
    virtual QString encode(const QString &text) = 0;
    virtual QString decode(const QString &hexText) = 0;
};

// AES-256 under the key text of one index, taken once when built.
class StoredDataCipher : public IStoredDataCipher
{
public:
    explicit StoredDataCipher(const QString &keyIndex);
    // False when the key table holds no text under the index.
    bool hasKey() const { return !m_key.isEmpty(); }
    QString encode(const QString &text) override;
    QString decode(const QString &hexText) override;

private:
    QString m_key;
    Encryption m_encryption;
    Decryption m_decryption;
};
