#include "core/besideevents.h"

#include "core/quitsignalsblocked.h"
#include "core/threadname.h"
#include "core/workinflight.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <thread>

namespace tallomir {

namespace {

BesideEventsWatcher &besideEventsWatcher()
{
    static BesideEventsWatcher watcher;
    return watcher;
}

} // namespace

BesideEventsWatcher setBesideEventsWatcher(BesideEventsWatcher watcher)
{
    BesideEventsWatcher previous = std::move(besideEventsWatcher());
    besideEventsWatcher() = std::move(watcher);
    return previous;
}

void runBesideEvents(const std::function<void()> &work, UserInput input)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::thread worker;
    // Set by the worker: Qt's own locks, which order the posted quit, are
    // not seen by the thread checks, so no functor of ours crosses with it.
    std::atomic<bool> ended{false};
    const auto start = [&work, &loop, &worker, &ended] {
        const QuitSignalsBlocked quitSignalsBlocked;
        worker = std::thread([&work, &loop, &ended] {
            nameCurrentThread("BesideEvents");
            work();
            ended.store(true);
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
    };
    // A watcher sees the wait from inside before the work starts.
    if (const BesideEventsWatcher &watcher = besideEventsWatcher()) {
        QMetaObject::invokeMethod(
            &loop,
            [watcher, &start] {
                watcher();
                start();
            },
            Qt::QueuedConnection);
    } else {
        start();
    }
    // The loop also ends when the application exits; the work is waited for
    // all the same, so nothing it uses goes before it ends.
    loop.exec(input == UserInput::Held ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    if (!ended.load() && !WorkInFlight::isIdle())
        WorkInFlight::reportCut(QStringLiteral("An ending of the program"), WorkInFlight::running());
    if (worker.joinable())
        worker.join();
    else
        work();
}

} // namespace tallomir
