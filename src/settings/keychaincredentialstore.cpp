#include "settings/keychaincredentialstore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qt5keychain/keychain.h>

namespace tallomir {

namespace {

CredentialResult resultOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return CredentialResult::Ok;
    case QKeychain::EntryNotFound:
        return CredentialResult::NotFound;
    case QKeychain::CouldNotDeleteEntry:
        return CredentialResult::Failed;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    // On Linux a missing keyring daemon or session bus comes back as OtherError.
    case QKeychain::OtherError:
        return CredentialResult::Unavailable;
    }
    return CredentialResult::Failed;
}

// Starts the job and waits for it. A job that outlives the wait deletes
// itself when it finishes; its signal then reaches nothing of ours.
CredentialResult runJob(QKeychain::Job *job, const QString &key, int timeoutMs)
{
    if (!QCoreApplication::instance()) {
        delete job;
        return CredentialResult::Unavailable;
    }
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    bool finished = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&finished, &loop]() {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        job->setAutoDelete(true);
        return CredentialResult::Unavailable;
    }
    return CredentialResult::Ok;
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString &service, int timeoutMs)
    : m_service(service), m_timeoutMs(timeoutMs)
{}

CredentialResult KeychainCredentialStore::read(const QString &key, QString *secret)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    if (runJob(job, key, m_timeoutMs) != CredentialResult::Ok)
        return CredentialResult::Unavailable;
    const CredentialResult result = resultOf(job->error());
    if (result == CredentialResult::Ok && secret)
        *secret = job->textData();
    delete job;
    return result;
}

CredentialResult KeychainCredentialStore::write(const QString &key, const QString &secret)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setTextData(secret);
    if (runJob(job, key, m_timeoutMs) != CredentialResult::Ok)
        return CredentialResult::Unavailable;
    const CredentialResult result = resultOf(job->error());
    delete job;
    return result;
}

CredentialResult KeychainCredentialStore::remove(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    if (runJob(job, key, m_timeoutMs) != CredentialResult::Ok)
        return CredentialResult::Unavailable;
    const CredentialResult result = resultOf(job->error());
    delete job;
    return result;
}

} // namespace tallomir
