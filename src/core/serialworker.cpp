#include "core/serialworker.h"

#include "core/quitsignalsblocked.h"

#include <pthread.h>

namespace tallomir {

SerialWorker::~SerialWorker()
{
    stop();
}

void SerialWorker::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    startLocked();
}

void SerialWorker::startLocked()
{
    if (m_stopping || m_thread.joinable())
        return;
    const QuitSignalsBlocked quitSignalsBlocked;
    m_thread = std::thread([this] { run(); });
    m_threadId = m_thread.get_id();
    m_running = true;
}

bool SerialWorker::post(Job job)
{
    // A refused job's captures go with the parameter, after the lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    startLocked();
    if (!m_running)
        return false;
    m_jobs.push_back(std::move(job));
    m_wake.notify_one();
    return true;
}

void SerialWorker::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_threadId == std::this_thread::get_id())
        return;
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

bool SerialWorker::isIdle() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_jobs.empty() && !m_busy;
}

bool SerialWorker::isWorkerThread() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_threadId == std::this_thread::get_id();
}

void SerialWorker::stop()
{
    std::thread ending;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_wake.notify_all();
        if (m_threadId != std::this_thread::get_id())
            ending = std::move(m_thread);
    }
    if (!ending.joinable())
        return;
    ending.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_threadId = std::thread::id(); // a later thread may get the same id
}

void SerialWorker::run()
{
    // The constructor checked the name's length.
    pthread_setname_np(pthread_self(), m_name);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty()) {
            m_running = false; // stopping, and every job has run
            return;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

} // namespace tallomir
