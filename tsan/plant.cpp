// Races the ThreadSanitizer checks (scripts/checks/tsan-model.sh and
// tsan-driver.sh) must report before they trust a quiet run: built with the
// same flags and run with the same options and suppressions as the tests.
// Each is a write in first() against one in second(), with nothing ordering
// them: second() waits for first() through a relaxed atomic, which orders
// nothing for the sanitizer, so the race is seen on every run. One side runs
// where the tests' threads run: a thread of our own, a QThread and the
// serial worker (their stacks start in the Qt library and in core), and a
// queued call the event loop delivers; a suppression that named those
// libraries or frames would hide it.
#include "core/serialworker.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

int shared = 0;
std::atomic<bool> firstDone{false};

void first()
{
    shared = 1;
    firstDone.store(true, std::memory_order_relaxed);
}

void second()
{
    while (!firstDone.load(std::memory_order_relaxed))
        std::this_thread::yield();
    shared = 2;
}

void plantedThreadRace()
{
    std::thread other([] { first(); });
    second();
    other.join();
}

void plantedQThreadRace()
{
    QThread *other = QThread::create([] { first(); });
    other->start();
    second();
    other->wait();
    delete other;
}

void plantedWorkerRace()
{
    tallomir::SerialWorker worker("PlantWorker");
    if (worker.post([] { first(); }))
        second();
    worker.stop();
}

// The event loop delivers the second write while a thread makes the first.
void plantedSlotRace(QCoreApplication &app)
{
    std::thread *other = new std::thread([] { first(); });
    QMetaObject::invokeMethod(
        &app,
        [&app, other] {
            second();
            other->join();
            delete other;
            app.quit();
        },
        Qt::QueuedConnection);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const char *race = argc > 1 ? argv[1] : "";
    if (std::strcmp(race, "thread") == 0)
        plantedThreadRace();
    else if (std::strcmp(race, "qthread") == 0)
        plantedQThreadRace();
    else if (std::strcmp(race, "worker") == 0)
        plantedWorkerRace();
    else if (std::strcmp(race, "slot") == 0)
        plantedSlotRace(app);
    else
        return 2;
    if (std::strcmp(race, "slot") == 0)
        app.exec();
    std::printf("%d\n", shared);
    return 0;
}
