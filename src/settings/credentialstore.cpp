/*
 * Sends secrets to the store in use and keeps in memory those it did not take. Saving fills or
 * clears a kept copy depending on the store's answer, loading looks at the kept copies before the
 * store, and removing drops both. The run state holds these copies, the handler and the reported
 * flag under one mutex, which is released before a store or the handler is called, since either
 * may take long or call back into these functions.
 */
#include "settings/credentialstore.h"

#include "core/tmq7logging.h"
#include "settings/keychaincredentialstore.h"

#include <QMutexLocker>

#include <atomic>

namespace tallomir {

namespace {

const QString kKeyringService = QStringLiteral("Tallomir");

// Null stands for the keyring store; atomic, so credentialStore() reads it without a lock.
std::atomic<ICredentialStore *> g_store{nullptr};

struct RunState
{
    QMutex mutex;
    std::function<void()> unavailableHandler;
    bool unavailableReported = false;
    // Secrets the store did not take, kept for this run only.
    QHash<QString, QString> kept;
};

RunState &runState()
{
    static RunState state;
    return state;
}

ICredentialStore *keyringStore()
{
    // Built on the first call only, so a process that sets its own store first never makes one.
    static KeychainCredentialStore store(kKeyringService);
    return &store;
}

void keepForRun(const QString &key, const QString &secret)
{
    RunState &state = runState();
    QMutexLocker locker(&state.mutex);
    state.kept.insert(key, secret);
}

void forgetForRun(const QString &key)
{
    RunState &state = runState();
    QMutexLocker locker(&state.mutex);
    state.kept.remove(key);
}

} // namespace

CredentialResult MemoryCredentialStore::read(const QString &key, QString *secret)
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_secrets.constFind(key);
    if (it == m_secrets.constEnd())
        return CredentialResult::NotFound;
    // With a null secret the call only tells whether the key is there.
    if (secret)
        *secret = it.value();
    return CredentialResult::Ok;
}

CredentialResult MemoryCredentialStore::write(const QString &key, const QString &secret)
{
    QMutexLocker locker(&m_mutex);
    m_secrets.insert(key, secret);
    return CredentialResult::Ok;
}

CredentialResult MemoryCredentialStore::remove(const QString &key)
{
    QMutexLocker locker(&m_mutex);
    return m_secrets.remove(key) > 0 ? CredentialResult::Ok : CredentialResult::NotFound;
}

bool MemoryCredentialStore::contains(const QString &key) const
{
    QMutexLocker locker(&m_mutex);
    return m_secrets.contains(key);
}

int MemoryCredentialStore::size() const
{
    QMutexLocker locker(&m_mutex);
    return m_secrets.size();
}

ICredentialStore *credentialStore()
{
    ICredentialStore *store = g_store.load();
    return store ? store : keyringStore();
}

ICredentialStore *setCredentialStore(ICredentialStore *store)
{
    // The result is null when the keyring store was in use, and passing that back restores it.
    return g_store.exchange(store);
}

std::function<void()> setCredentialStoreUnavailableHandler(std::function<void()> handler)
{
    RunState &state = runState();
    QMutexLocker locker(&state.mutex);
    // After the swap the parameter holds the previous handler, which may be empty.
    std::swap(state.unavailableHandler, handler);
    return handler;
}

void reportCredentialStoreUnavailable()
{
    RunState &state = runState();
    std::function<void()> handler;
    {
        QMutexLocker locker(&state.mutex);
        if (state.unavailableReported)
            return;
        // Set under the same lock as the test, so of two threads arriving together just one logs
        // and calls the handler.
        state.unavailableReported = true;
        handler = state.unavailableHandler;
    }
    writeErrorLog(QtWarningMsg, QStringLiteral("Protected store: no keyring service could be reached; passwords are "
                                               "not remembered beyond this run"));
    if (handler)
        handler();
}

CredentialResult saveSecret(const QString &key, const QString &secret)
{
    const CredentialResult result = credentialStore()->write(key, secret);
    switch (result) {
    case CredentialResult::Ok:
        // A kept copy would hide the new value from loadSecret: after a failed save of "a" and a
        // good one of "b", it would still return "a".
        forgetForRun(key);
        break;
    case CredentialResult::Unavailable:
        keepForRun(key, secret);
        reportCredentialStoreUnavailable();
        break;
    case CredentialResult::NotFound:
    case CredentialResult::Failed:
        keepForRun(key, secret);
        writeErrorLog(QtCriticalMsg,
                      QStringLiteral("Protected store: the keyring did not take the secret %1; it is kept for this run "
                                     "only")
                          .arg(key));
        break;
    }
    return result;
}

CredentialResult loadSecret(const QString &key, QString *secret)
{
    {
        RunState &state = runState();
        QMutexLocker locker(&state.mutex);
        const auto it = state.kept.constFind(key);
        if (it != state.kept.constEnd()) {
            if (secret)
                *secret = it.value();
            return CredentialResult::Ok;
        }
    }
    QString value;
    const CredentialResult result = credentialStore()->read(key, &value);
    if (result == CredentialResult::Unavailable)
        reportCredentialStoreUnavailable();
    // Overwrites the caller's text on failure too, so no earlier value is left in it.
    if (secret)
        *secret = result == CredentialResult::Ok ? value : QString();
    return result;
}

CredentialResult removeSecret(const QString &key)
{
    // Dropped whatever the store answers, so loadSecret cannot find the kept copy afterwards; the
    // result is the store's alone, NotFound even if a kept copy went.
    forgetForRun(key);
    const CredentialResult result = credentialStore()->remove(key);
    if (result == CredentialResult::Unavailable)
        reportCredentialStoreUnavailable();
    return result;
}

void resetCredentialStateForTests()
{
    RunState &state = runState();
    QMutexLocker locker(&state.mutex);
    state.unavailableReported = false;
    state.kept.clear();
}

} // namespace tallomir
