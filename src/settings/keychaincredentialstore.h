#pragma once

#include "settings/credentialstore.h"

namespace tallomir {

// The user's keyring through QtKeychain. Each operation waits for its job in
// a local event loop, at most timeoutMs; the insecure fallback (a plain
// settings file) stays off.
class KeychainCredentialStore : public ICredentialStore
{
public:
    explicit KeychainCredentialStore(const QString &service, int timeoutMs = 15000);

    CredentialResult read(const QString &key, QString *secret) override;
    CredentialResult write(const QString &key, const QString &secret) override;
    CredentialResult remove(const QString &key) override;

private:
    QString m_service;
    int m_timeoutMs;
};

} // namespace tallomir
