#pragma once

#include "settings/credentialstore.h"

#include <memory>

namespace tallomir {

// The user's keyring through QtKeychain. QtKeychain's jobs and its one job
// queue of the process belong to the thread that made them, so every job of
// every store is made, run and deleted on one thread, "Keychain", started at
// the first call. A caller posts its request and waits at most timeoutMs: the
// GUI thread in a local event loop that leaves user input out, any other
// thread on a condition. A job that outlives its wait finishes on that
// thread, which runs its loop until the application's close; later calls
// answer Unavailable. The insecure fallback (a plain settings file) stays off.
class KeychainCredentialStore : public ICredentialStore
{
public:
    explicit KeychainCredentialStore(const QString &service, int timeoutMs = 15000);

    CredentialResult read(const QString &key, QString *secret) override;
    CredentialResult write(const QString &key, const QString &secret) override;
    CredentialResult remove(const QString &key) override;

    struct Request;

private:
    CredentialResult run(const std::shared_ptr<Request> &request);

    QString m_service;
    int m_timeoutMs;
};

} // namespace tallomir
