#include "core/disposalthread.h"

#include "core/quitsignalsblocked.h"
#include "core/threadname.h"

#include <QMutexLocker>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace tallomir {

DisposalThread::DisposalThread(QObject *parent) : QThread(parent)
{
    setObjectName(QStringLiteral("DisposalThread"));
}

DisposalThread::~DisposalThread()
{
    {
        QMutexLocker locker(&lock);
        stopping = true;
        changed.wakeAll();
    }
    wait();
    // Jobs handed over while the thread never ran (or after it stopped).
    while (!jobs.isEmpty())
        jobs.dequeue()();
}

void DisposalThread::post(std::function<void()> job)
{
    {
        QMutexLocker locker(&lock);
        jobs.enqueue(std::move(job));
        changed.wakeAll();
    }
    if (!isRunning()) {
        const QuitSignalsBlocked quitSignalsBlocked;
        start();
    }
}

void DisposalThread::waitUntilIdle()
{
    QMutexLocker locker(&lock);
    while (!jobs.isEmpty() || working)
        changed.wait(&lock);
}

bool DisposalThread::isIdle() const
{
    QMutexLocker locker(&lock);
    return jobs.isEmpty() && !working;
}

void DisposalThread::spread(int count, const std::function<void(int)> &job)
{
    // Freeing is mostly the allocator's work, which scales with threads as
    // long as they free into different arenas.
    std::atomic<int> next{0};
    const auto work = [&]() {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            job(i);
    };
    QThreadPool helpers;
    const int started = std::max(0, std::min({3, QThread::idealThreadCount() - 1, count - 1}));
    helpers.setMaxThreadCount(std::max(1, started));
    for (int h = 0; h < started; ++h)
        helpers.start(QRunnable::create([&work] {
            nameCurrentThread("DisposalHelper");
            work();
        }));
    work();
    helpers.waitForDone();
}

void DisposalThread::run()
{
    QMutexLocker locker(&lock);
    for (;;) {
        while (jobs.isEmpty() && !stopping)
            changed.wait(&lock);
        if (jobs.isEmpty())
            return;
        std::function<void()> job = jobs.dequeue();
        working = true;
        locker.unlock();
        job();
        // The job's captures go before the thread reports itself idle.
        job = nullptr;
        locker.relock();
        working = false;
        changed.wakeAll();
    }
}

} // namespace tallomir
