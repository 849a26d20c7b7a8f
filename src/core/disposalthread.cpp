#include "core/disposalthread.h"

#include "core/quitsignalsblocked.h"
#include "core/threadname.h"
#include "core/tmq7logging.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace tallomir {

void DisposalThread::post(std::function<void()> job)
{
    if (!worker.post(std::move(job)))
        writeErrorLog(QtWarningMsg, QStringLiteral("DisposalThread::post(): the thread has ended; a job was refused"));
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
    // Threads of the standard library, joined, so that ThreadSanitizer sees
    // the frees end before the batch does.
    const int started = std::max(0, std::min({3, QThread::idealThreadCount() - 1, count - 1}));
    std::vector<std::thread> helpers;
    helpers.reserve(started);
    const QuitSignalsBlocked quitSignalsBlocked;
    for (int h = 0; h < started; ++h)
        helpers.emplace_back([&work] {
            nameCurrentThread("DisposalHelper");
            work();
        });
    work();
    for (std::thread &helper : helpers)
        helper.join();
}

} // namespace tallomir
