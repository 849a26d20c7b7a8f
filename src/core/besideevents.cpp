#include "core/besideevents.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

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
    // Posted before the work starts, so it comes before the work's end.
    if (const BesideEventsWatcher &watcher = besideEventsWatcher())
        QMetaObject::invokeMethod(&loop, watcher, Qt::QueuedConnection);
    std::thread worker([&work, &loop] {
        work();
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    // The loop also ends when the application exits; the work is waited for
    // all the same, so nothing it uses goes before it ends.
    loop.exec(input == UserInput::Held ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    worker.join();
}

} // namespace tallomir
