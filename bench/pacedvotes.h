#pragma once

// The GUI-thread load benchmarks' common run: a producer thread delivers
// votes at a steady rate while the GUI thread runs a plain event loop (it
// sleeps between events, as the program does); the GUI thread's CPU time is
// measured against wall time. Also the event-loop wait the GUI benchmarks share.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace bench {

inline double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the event loop until done() or timeoutMs.
template <typename F>
bool waitFor(F done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

struct PacedRun
{
    double cpuShare = 0.0; // GUI-thread CPU / wall
    double elapsed = 0.0;  // seconds
    int votes = 0;
};

// vote(n) delivers the n-th vote (0-based) on the producer thread.
template <typename F>
PacedRun runPacedVotes(int seconds, int votesPerSecond, F vote)
{
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    std::thread producer([&] {
        const auto start = std::chrono::steady_clock::now();
        int n = 0;
        while (!stop.load()) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(qint64(n) * 1000000 / votesPerSecond));
            vote(n);
            sent = ++n;
        }
    });

    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = threadCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    PacedRun run;
    const double cpu = threadCpuSeconds() - cpuBefore;
    run.elapsed = double(wall.elapsed()) / 1000.0;
    stop = true;
    producer.join();
    run.votes = sent.load();
    run.cpuShare = cpu / run.elapsed;
    return run;
}

} // namespace bench
