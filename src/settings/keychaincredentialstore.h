#pragma once

#include "settings/credentialstore.h"

#include <memory>

namespace tallomir {

// The user's keyring through QtKeychain. QtKeychain's jobs and its one job
// queue of the process belong to the thread that made them, so every job of
// every store is made, run and deleted on one thread, "Keychain", started at
// the first call. A caller posts its request and waits at most timeoutMs: the
// GUI thread in a local event loop that leaves user input out, any other
// thread on a condition. The GUI thread's loop lets socket notifiers
// through, the quit signals' pipe among them, so a signal is taken while it
// waits. A job that outlives its wait finishes on that thread, which runs
// its loop until the application's close. Until it does, every call of any
// store answers Unavailable at once instead of queueing behind it; then its
// answer decides: a keyring that answered takes calls again, one that could
// not be reached answers Unavailable for the rest of the run. The insecure
// fallback (a plain settings file) stays off.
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
