#include "sessionfiles/sessionstorequeue.h"

#include "core/diskwriteerror.h"
#include "core/fatalexit.h"
#include "core/quitsignalsblocked.h"
#include "core/threadname.h"

#include <QThread>

#include <algorithm>

namespace {

std::mutex &registryMutex()
{
    static std::mutex m;
    return m;
}

std::vector<SessionStoreQueue *> &registry()
{
    static std::vector<SessionStoreQueue *> queues;
    return queues;
}

} // namespace

SessionStoreQueue::SessionStoreQueue(QObject *parent) : QObject(parent)
{
    static const bool drainSet = [] {
        tallomir::setFatalExitDrain(&SessionStoreQueue::waitUntilAllWritten);
        return true;
    }();
    Q_UNUSED(drainSet)
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().push_back(this);
}

SessionStoreQueue::~SessionStoreQueue()
{
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        auto &queues = registry();
        queues.erase(std::remove(queues.begin(), queues.end(), this), queues.end());
    }
    stop();
}

void SessionStoreQueue::enqueue(Write write, Failure ifFailed)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!stopping) {
            if (!worker.joinable()) {
                const tallomir::QuitSignalsBlocked quitSignalsBlocked;
                worker = std::thread([this] {
                    tallomir::nameCurrentThread("SessionStore");
                    run();
                });
            }
            jobs.push_back(Job{std::move(write), std::move(ifFailed)});
            wake.notify_one();
            return;
        }
    }
    // Stopped (the program is closing): no store is lost.
    if (!write()) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            failures.push_back(std::move(ifFailed));
        }
        reportFailure();
    }
}

void SessionStoreQueue::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (jobs.empty())
            return; // stopping, and everything is written
        Job job = std::move(jobs.front());
        jobs.pop_front();
        busy = true;
        lock.unlock();
        const bool written = job.write();
        lock.lock();
        busy = false;
        if (!written) {
            failures.push_back(std::move(job.ifFailed));
            QMetaObject::invokeMethod(
                this, [this] { reportFailure(); }, Qt::QueuedConnection);
        }
        if (jobs.empty())
            idle.notify_all();
    }
}

void SessionStoreQueue::waitUntilWritten()
{
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [this] { return jobs.empty() && !busy; });
}

void SessionStoreQueue::waitForStores()
{
    waitUntilWritten();
    if (QThread::currentThread() == thread())
        reportFailure();
}

void SessionStoreQueue::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        wake.notify_all();
    }
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
        worker.join();
}

void SessionStoreQueue::reportFailure()
{
    Failure failure;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (failures.empty())
            return;
        // The first failure ends the program, as a failed store always did.
        failure = failures.front();
        failures.clear();
    }
    tallomir::sessionFileWriteFailed(failure.title, failure.detail, failure.filePath);
}

void SessionStoreQueue::waitForAllStores()
{
    // Waited for under the registry's lock, so no queue goes meanwhile; a
    // failure is reported after it (its message runs an event loop), and only
    // by the thread that owns the queue, which is also the one to delete it.
    std::vector<SessionStoreQueue *> own;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        for (SessionStoreQueue *queue : registry()) {
            queue->waitUntilWritten();
            if (QThread::currentThread() == queue->thread())
                own.push_back(queue);
        }
    }
    for (SessionStoreQueue *queue : own)
        queue->reportFailure();
}

void SessionStoreQueue::waitUntilAllWritten()
{
    std::lock_guard<std::mutex> lock(registryMutex());
    for (SessionStoreQueue *queue : registry()) {
        std::unique_lock<std::mutex> queueLock(queue->mutex);
        // A fatal exit on the store thread itself cannot wait for its own job.
        if (queue->worker.get_id() == std::this_thread::get_id())
            continue;
        queue->idle.wait(queueLock, [queue] { return queue->jobs.empty() && !queue->busy; });
    }
}
