#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>

namespace tallomir {

// Outcome of one operation of the protected store.
enum class CredentialResult {
    Ok,
    NotFound,    // read or remove: no secret under that key
    Unavailable, // no keyring service could be reached
    Failed,      // the keyring answered but did not do it
};

// The protected store for passwords, secret keys and tokens. Secrets never go
// to a settings file, not even encoded.
class ICredentialStore
{
public:
    virtual ~ICredentialStore() = default;
    virtual CredentialResult read(const QString &key, QString *secret) = 0;
    virtual CredentialResult write(const QString &key, const QString &secret) = 0;
    virtual CredentialResult remove(const QString &key) = 0;
};

// Secrets held in this process only: the store of the tests.
class MemoryCredentialStore : public ICredentialStore
{
public:
    CredentialResult read(const QString &key, QString *secret) override;
    CredentialResult write(const QString &key, const QString &secret) override;
    CredentialResult remove(const QString &key) override;

    bool contains(const QString &key) const;
    int size() const;

private:
    mutable QMutex m_mutex;
    QHash<QString, QString> m_secrets;
};

// The process-wide store; the keyring store unless another one was set.
ICredentialStore *credentialStore();
// Puts a store in place (not owned) and returns the one before; nullptr goes
// back to the keyring store. Tests set their store before anything reads one.
ICredentialStore *setCredentialStore(ICredentialStore *store);

// Called once per run, the first time the keyring cannot be reached (the GUI
// shows its message through it). Returns the handler before.
std::function<void()> setCredentialStoreUnavailableHandler(std::function<void()> handler);
// Logs one error line and calls the handler, both only on the first call of a run.
void reportCredentialStoreUnavailable();

// Writes a secret to the store. When the store does not take it, the secret
// is kept in memory for this run only, and an unreachable keyring is reported
// once. Returns the store's result.
CredentialResult saveSecret(const QString &key, const QString &secret);
// This run's kept secret when there is one, else the store's. An empty
// secret is returned with NotFound, Unavailable or Failed.
CredentialResult loadSecret(const QString &key, QString *secret);
// Removes the secret from the store and from this run's memory.
CredentialResult removeSecret(const QString &key);

// Forgets this run's kept secrets and that the unavailability was reported
// (tests only).
void resetCredentialStateForTests();

} // namespace tallomir
