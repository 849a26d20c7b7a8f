#include "settings/keychaincredentialstore.h"

#include "core/quitsignalsblocked.h"

#include "core/tmq7logging.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <qt5keychain/keychain.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace tallomir {

struct KeychainCredentialStore::Request
{
    enum Kind { Read, Write, Remove };

    Kind kind = Read;
    QString service;
    QString key;
    QString secret; // the text written, or the text read

    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    CredentialResult result = CredentialResult::Unavailable;
    QEventLoop *waitingLoop = nullptr; // a GUI-thread caller's loop while it waits
    bool abandoned = false;            // its caller stopped waiting before it finished
    QElapsedTimer sinceAbandoned;
};

namespace {

using Request = KeychainCredentialStore::Request;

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

// Whether the keyring answers, for the whole process: QtKeychain runs its
// jobs one after another, so a job that outlived its wait holds every later
// one back. While such a job is out, calls answer Unavailable without
// queueing behind it; the late job's own answer then decides: the keyring
// answered (Ok, NotFound, Failed) and calls go to it again, or it could not
// be reached and calls answer Unavailable for the rest of the run.
struct Reach
{
    std::mutex mutex;
    int lateJobs = 0;
    bool unreachable = false;
};

Reach &reach()
{
    static Reach instance;
    return instance;
}

bool keyringHeldBack()
{
    Reach &state = reach();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.lateJobs > 0 || state.unreachable;
}

// Called with the request's lock held, when its caller's wait ended first.
void abandonRequest(Request &request)
{
    request.abandoned = true;
    request.sinceAbandoned.start();
    Reach &state = reach();
    std::lock_guard<std::mutex> lock(state.mutex);
    ++state.lateJobs;
}

void logAbandoned(int waitedMs)
{
    writeErrorLog(QtWarningMsg, QStringLiteral("Protected store: the keyring did not answer within %1 ms; calls "
                                               "answer at once as unreachable until it does")
                                    .arg(waitedMs));
}

// Called with the request's lock held, when an abandoned request finished.
// True when the keyring answered it.
bool lateRequestFinished(const Request &request)
{
    Reach &state = reach();
    const bool answered = request.result != CredentialResult::Unavailable;
    std::lock_guard<std::mutex> lock(state.mutex);
    --state.lateJobs;
    state.unreachable = state.unreachable || !answered;
    return answered;
}

void finishRequest(const std::shared_ptr<Request> &request, CredentialResult result, const QString &text)
{
    bool late = false;
    bool answered = false;
    qint64 lateMs = 0;
    {
        std::lock_guard<std::mutex> lock(request->mutex);
        request->result = result;
        if (request->kind == Request::Read)
            request->secret = text;
        request->finished = true;
        if (request->abandoned) {
            late = true;
            answered = lateRequestFinished(*request);
            lateMs = request->sinceAbandoned.elapsed();
        }
        // The caller clears this under the lock before its loop goes, so the
        // loop is alive here; a quit posted after the wait ended goes with the loop.
        if (request->waitingLoop)
            QMetaObject::invokeMethod(request->waitingLoop, "quit", Qt::QueuedConnection);
        request->done.notify_all();
    }
    if (late)
        writeErrorLog(QtWarningMsg, QStringLiteral("Protected store: the keyring answered a call %1 ms late; %2")
                                        .arg(lateMs)
                                        .arg(answered ? QStringLiteral("calls go to it again")
                                                      : QStringLiteral("it stays unreachable for this run")));
}

// Runs on the store's thread: the job, its signals and its deletion stay there.
void startJob(QObject *owner, const std::shared_ptr<Request> &request)
{
    QKeychain::Job *job = nullptr;
    switch (request->kind) {
    case Request::Read:
        job = new QKeychain::ReadPasswordJob(request->service, owner);
        break;
    case Request::Write: {
        auto *write = new QKeychain::WritePasswordJob(request->service, owner);
        write->setTextData(request->secret);
        job = write;
        break;
    }
    case Request::Remove:
        job = new QKeychain::DeletePasswordJob(request->service, owner);
        break;
    }
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(request->key);
    QObject::connect(job, &QKeychain::Job::finished, owner, [request, job]() {
        const CredentialResult result = resultOf(job->error());
        QString text;
        if (request->kind == Request::Read && result == CredentialResult::Ok)
            text = static_cast<QKeychain::ReadPasswordJob *>(job)->textData();
        finishRequest(request, result, text);
        // QtKeychain's own queue still handles this signal after us.
        job->deleteLater();
    });
    job->start();
}

// Runs on the store's thread: starts the requests handed over, in order.
void startPendingJobs();

// The jobs' parent, on the store's thread; an event wakes it for the
// requests handed over.
class JobOwner : public QObject
{
public:
    static constexpr QEvent::Type kWake = QEvent::User;
    // A wake is made and read under this lock, as the relay of the vote
    // events does: ThreadSanitizer does not see the event queue's own locks.
    // Not the requests' lock: moving the owner to its thread sends it an
    // event under that one.
    static std::mutex &wakeMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static QEvent *makeWake()
    {
        std::lock_guard<std::mutex> lock(wakeMutex());
        return new QEvent(kWake);
    }

protected:
    bool event(QEvent *event) override;
};

// The thread of every job. QtKeychain's job queue belongs to the thread of
// the first job, so once this thread has ended no other may take its place
// in this process.
struct JobThread
{
    std::mutex mutex;
    QThread *thread = nullptr;
    QObject *owner = nullptr; // lives on the thread; the jobs' parent
    bool ended = false;
    // The requests handed over, started by the thread in order. They cross
    // under this lock, not inside the event that wakes the thread.
    std::deque<std::shared_ptr<Request>> pending;
};

JobThread &jobThread()
{
    static JobThread instance;
    return instance;
}

bool JobOwner::event(QEvent *event)
{
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(wakeMutex());
        wake = event->type() == kWake;
    }
    if (!wake)
        return QObject::event(event);
    startPendingJobs();
    return true;
}

void startPendingJobs()
{
    JobThread &jobs = jobThread();
    for (;;) {
        std::shared_ptr<Request> request;
        QObject *owner = nullptr;
        {
            std::lock_guard<std::mutex> lock(jobs.mutex);
            if (jobs.pending.empty() || !jobs.owner)
                return;
            request = std::move(jobs.pending.front());
            jobs.pending.pop_front();
            owner = jobs.owner;
        }
        startJob(owner, request);
    }
}

// Hands `request` to the store's thread; false once the thread has ended.
bool postRequest(const std::shared_ptr<Request> &request)
{
    JobThread &jobs = jobThread();
    QObject *owner = nullptr;
    {
        std::lock_guard<std::mutex> lock(jobs.mutex);
        if (!jobs.owner)
            return false;
        jobs.pending.push_back(request);
        owner = jobs.owner;
    }
    QCoreApplication::postEvent(owner, JobOwner::makeWake());
    return true;
}

// The application's close ends the thread while the application's objects
// (its D-Bus connection among them) are still there.
void endJobThread()
{
    JobThread &jobs = jobThread();
    QThread *thread = nullptr;
    {
        std::lock_guard<std::mutex> lock(jobs.mutex);
        jobs.ended = jobs.ended || jobs.thread;
        thread = jobs.thread;
        jobs.thread = nullptr;
        jobs.owner = nullptr;
        jobs.pending.clear();
    }
    if (!thread)
        return;
    thread->quit();
    thread->wait();
    delete thread;
}

QObject *jobOwner()
{
    JobThread &jobs = jobThread();
    std::lock_guard<std::mutex> lock(jobs.mutex);
    if (jobs.ended)
        return nullptr;
    if (!jobs.thread) {
        jobs.thread = new QThread;
        jobs.thread->setObjectName(QStringLiteral("Keychain"));
        jobs.owner = new JobOwner;
        jobs.owner->moveToThread(jobs.thread);
        // Jobs given up on are children of the owner, deleted on the thread.
        QObject::connect(jobs.thread, &QThread::finished, jobs.owner, &QObject::deleteLater);
        const QuitSignalsBlocked quitSignalsBlocked;
        jobs.thread->start();
        qAddPostRoutine(endJobThread);
    }
    return jobs.owner;
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString &service, int timeoutMs)
    : m_service(service), m_timeoutMs(timeoutMs)
{}

CredentialResult KeychainCredentialStore::run(const std::shared_ptr<Request> &request)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return CredentialResult::Unavailable;
    if (!jobOwner() || keyringHeldBack())
        return CredentialResult::Unavailable;
    request->service = m_service;

    if (QThread::currentThread() == application->thread()) {
        QEventLoop loop;
        {
            std::lock_guard<std::mutex> lock(request->mutex);
            request->waitingLoop = &loop;
        }
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        timeout.start(m_timeoutMs);
        bool finished = !postRequest(request);
        if (!finished) {
            std::lock_guard<std::mutex> lock(request->mutex);
            finished = request->finished;
        }
        // Everything but the user's input goes on meanwhile: timers, posted
        // calls and socket notifiers, the quit signals' pipe among them.
        if (!finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        std::unique_lock<std::mutex> lock(request->mutex);
        request->waitingLoop = nullptr;
        if (request->finished)
            return request->result;
        abandonRequest(*request);
        lock.unlock();
        // The wait ends early only when the application leaves its loops.
        logAbandoned(timeout.isActive() ? m_timeoutMs - timeout.remainingTime() : m_timeoutMs);
        return CredentialResult::Unavailable;
    }

    if (!postRequest(request))
        return CredentialResult::Unavailable;
    std::unique_lock<std::mutex> lock(request->mutex);
    request->done.wait_for(lock, std::chrono::milliseconds(m_timeoutMs), [&request] { return request->finished; });
    if (request->finished)
        return request->result;
    abandonRequest(*request);
    lock.unlock();
    logAbandoned(m_timeoutMs);
    return CredentialResult::Unavailable;
}

CredentialResult KeychainCredentialStore::read(const QString &key, QString *secret)
{
    auto request = std::make_shared<Request>();
    request->kind = Request::Read;
    request->key = key;
    const CredentialResult result = run(request);
    if (result == CredentialResult::Ok && secret) {
        std::lock_guard<std::mutex> lock(request->mutex);
        *secret = request->secret;
    }
    return result;
}

CredentialResult KeychainCredentialStore::write(const QString &key, const QString &secret)
{
    auto request = std::make_shared<Request>();
    request->kind = Request::Write;
    request->key = key;
    request->secret = secret;
    return run(request);
}

CredentialResult KeychainCredentialStore::remove(const QString &key)
{
    auto request = std::make_shared<Request>();
    request->kind = Request::Remove;
    request->key = key;
    return run(request);
}

} // namespace tallomir
