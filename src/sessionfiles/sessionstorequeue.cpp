#include "sessionfiles/sessionstorequeue.h"

#include "core/diskwriteerror.h"
#include "core/fatalexit.h"
#include "core/threadname.h"
#include "core/tmq7logging.h"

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
    const bool queued = worker.post([this, write, ifFailed] {
        if (write())
            return;
        {
            std::lock_guard<std::mutex> lock(failuresMutex);
            failures.push_back(ifFailed);
        }
        QMetaObject::invokeMethod(
            this, [this] { reportFailure(); }, Qt::QueuedConnection);
    });
    if (queued)
        return;
    // The store thread has ended (the program is closing) and every store
    // before this one is written: this one is written here, so none is lost.
    writeErrorLog(QtWarningMsg,
                  QStringLiteral("SessionStoreQueue::enqueue(): the store thread has ended; %1 is written at once")
                      .arg(ifFailed.filePath));
    if (write())
        return;
    {
        std::lock_guard<std::mutex> lock(failuresMutex);
        failures.push_back(ifFailed);
    }
    reportFailure();
}

void SessionStoreQueue::waitForStores()
{
    worker.waitUntilIdle();
    if (QThread::currentThread() == thread())
        reportFailure();
}

void SessionStoreQueue::stop()
{
    worker.stop();
}

void SessionStoreQueue::reportFailure()
{
    Failure failure;
    {
        std::lock_guard<std::mutex> lock(failuresMutex);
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
            queue->worker.waitUntilIdle();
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
    // A fatal exit on a store thread itself does not wait for its own job.
    for (SessionStoreQueue *queue : registry())
        queue->worker.waitUntilIdle();
}
