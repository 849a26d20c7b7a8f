#include "core/disposalthread.h"

#include "core/threadname.h"

#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace tallomir {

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

} // namespace tallomir
