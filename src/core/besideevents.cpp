#include "core/besideevents.h"

#include "core/threadname.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <thread>

namespace tallomir {

void runBesideEvents(const std::function<void()> &work, UserInput input)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::thread worker([&work, &loop] {
        nameCurrentThread("BesideEvents");
        work();
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    // The loop also ends when the application exits; the work is waited for
    // all the same, so nothing it uses goes before it ends.
    loop.exec(input == UserInput::Held ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    worker.join();
}

} // namespace tallomir
