#include "core/steppedwork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace tallomir {

namespace {

// True when step reported done within the slice.
bool runSlice(const std::function<bool()> &step, int sliceMs)
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (step())
            return true;
    } while (clock.elapsed() < sliceMs);
    return false;
}

} // namespace

void runInSteps(const std::function<bool()> &step, UserInput input, int sliceMs)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        while (!step()) {
        }
        return;
    }
    // Short work ends here without a turn of the event loop.
    if (runSlice(step, sliceMs))
        return;
    bool done = false;
    QEventLoop loop;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
        if (done)
            return;
        done = runSlice(step, sliceMs);
        if (done) {
            turn.stop();
            loop.quit();
        }
    });
    turn.start();
    loop.exec(input == UserInput::Held ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    turn.stop();
    // The loop also ends when the application exits.
    while (!done)
        done = step();
}

} // namespace tallomir
