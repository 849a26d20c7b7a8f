#pragma once

#include "settings/credentialstore.h"

#include <atomic>

namespace settingstest {

// A protected store that answers every operation with one result:
// Unavailable stands for a machine without a reachable keyring.
class FixedResultStore : public tallomir::ICredentialStore
{
public:
    explicit FixedResultStore(tallomir::CredentialResult result) : m_result(result) {}

    tallomir::CredentialResult read(const QString &, QString *) override { return answer(); }
    tallomir::CredentialResult write(const QString &, const QString &) override { return answer(); }
    tallomir::CredentialResult remove(const QString &) override { return answer(); }

    int calls() const { return m_calls; }

private:
    tallomir::CredentialResult answer()
    {
        ++m_calls;
        return m_result;
    }

    tallomir::CredentialResult m_result;
    std::atomic<int> m_calls{0};
};

// Puts a store in place for its lifetime and forgets this run's kept
// secrets and the once-per-run report on both ends.
class ScopedCredentialStore
{
public:
    explicit ScopedCredentialStore(tallomir::ICredentialStore *store)
    {
        tallomir::resetCredentialStateForTests();
        m_previous = tallomir::setCredentialStore(store);
    }
    ~ScopedCredentialStore()
    {
        tallomir::setCredentialStore(m_previous);
        tallomir::resetCredentialStateForTests();
    }
    ScopedCredentialStore(const ScopedCredentialStore &) = delete;
    ScopedCredentialStore &operator=(const ScopedCredentialStore &) = delete;

private:
    tallomir::ICredentialStore *m_previous = nullptr;
};

} // namespace settingstest
