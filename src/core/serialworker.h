#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tallomir {

// One named thread that runs the jobs handed to it one at a time, in the
// order they came, with a wait for the queue to drain and an end that runs
// what is still queued, also what is posted while it drains. A job's captures
// are gone before the worker counts as idle. Thread-safe; the owner says what
// its jobs may touch.
class SerialWorker
{
public:
    using Job = std::function<void()>;

    // The thread's name: 15 characters at most, as the kernel keeps them.
    template <std::size_t N>
    explicit SerialWorker(const char (&name)[N]) : m_name(name)
    {
        static_assert(N <= 16, "a thread name has 15 characters at most");
    }
    // Stops first.
    ~SerialWorker();
    SerialWorker(const SerialWorker &) = delete;
    SerialWorker &operator=(const SerialWorker &) = delete;

    // Starts the thread now; otherwise the first job starts it.
    void start();
    // Queues `job` and returns true, also while stop() drains the queue.
    // Once the worker has ended (or was stopped before it started), refuses
    // it: returns false and runs nothing, so no job runs beside the queue.
    [[nodiscard]] bool post(Job job);
    // Returns when every job posted so far has run; on the worker's own
    // thread at once, as a job cannot wait for itself.
    void waitUntilIdle();
    bool isIdle() const;
    bool isWorkerThread() const;
    // Runs what is queued and what is posted meanwhile, then ends the thread
    // and joins it (called on the worker's own thread, a later stop() or the
    // destructor joins it). Idempotent.
    void stop();

private:
    void startLocked();
    void run();

    const char *const m_name;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    bool m_running = false; // the thread is in run() and takes jobs
    std::thread m_thread;
    std::thread::id m_threadId;
};

} // namespace tallomir
