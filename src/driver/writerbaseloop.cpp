#include "driver/writerbaseloop.h"

#include "core/tmq7logging.h"
#include "driver/ihid.h"
#include "driver/isleeper.h"

#include <boost/chrono/system_clocks.hpp>
#include <boost/thread/locks.hpp>

#include <algorithm>
#include <iterator>

namespace {
constexpr int kTransportReportLength = 64;
}

WriterBaseLoop::WriterBaseLoop(IHID *hid, ISleeper *sleeper, int reportLength)
    : m_hid(hid), m_sleeper(sleeper), m_reportLength(reportLength > 0 ? reportLength : 0)
{}

bool WriterBaseLoop::addCommand(const unsigned char *report)
{
    if (!report)
        return false;
    // The transport always writes a whole 64-byte report: never hand it less.
    std::vector<unsigned char> copy(size_t(std::max(m_reportLength, kTransportReportLength)), 0);
    std::copy(report, report + m_reportLength, copy.begin());
    {
        boost::lock_guard<boost::mutex> lock(m_mutex);
        m_queue.push_back(Job{std::move(copy), std::string(), 0, {}});
    }
    m_condition.notify_one();
    return true;
}

bool WriterBaseLoop::addDisplayLine(const std::string &text, unsigned int line)
{
    if (line != 1 && line != 2)
        return false;
    {
        boost::lock_guard<boost::mutex> lock(m_mutex);
        // Only after the last task: text given after it must reach the base after it.
        for (auto waiting = m_queue.rbegin(); waiting != m_queue.rend() && !waiting->task; ++waiting) {
            if (waiting->line == line) {
                waiting->text = text;
                return true;
            }
        }
        m_queue.push_back(Job{std::vector<unsigned char>(), text, line, {}});
    }
    m_condition.notify_one();
    return true;
}

std::uint64_t WriterBaseLoop::addTask(std::function<void()> task)
{
    std::uint64_t ticket;
    {
        boost::lock_guard<boost::mutex> lock(m_mutex);
        ticket = ++m_tasksQueued;
        m_queue.push_back(Job{std::vector<unsigned char>(), std::string(), 0, std::move(task)});
    }
    m_condition.notify_one();
    return ticket;
}

std::uint64_t WriterBaseLoop::addTaskBeforeLines(std::function<void()> task)
{
    std::uint64_t ticket;
    {
        boost::lock_guard<boost::mutex> lock(m_mutex);
        ticket = ++m_tasksQueued;
        auto at = m_queue.end();
        while (at != m_queue.begin() && std::prev(at)->line != 0)
            --at;
        m_queue.insert(at, Job{std::vector<unsigned char>(), std::string(), 0, std::move(task)});
    }
    m_condition.notify_one();
    return ticket;
}

bool WriterBaseLoop::waitForTask(std::uint64_t ticket, int timeoutMs)
{
    const auto deadline = boost::chrono::steady_clock::now() + boost::chrono::milliseconds(std::max(timeoutMs, 0));
    boost::unique_lock<boost::mutex> lock(m_mutex);
    return m_idle.wait_until(lock, deadline, [this, ticket] { return m_tasksDone >= ticket; });
}

bool WriterBaseLoop::waitUntilIdle(int timeoutMs)
{
    const auto deadline = boost::chrono::steady_clock::now() + boost::chrono::milliseconds(std::max(timeoutMs, 0));
    boost::unique_lock<boost::mutex> lock(m_mutex);
    return m_idle.wait_until(lock, deadline, [this] { return m_queue.empty() && !m_writing; });
}

size_t WriterBaseLoop::queuedReports() const
{
    boost::lock_guard<boost::mutex> lock(m_mutex);
    return queuedWrites();
}

size_t WriterBaseLoop::queuedWrites() const
{
    return m_queue.size() - size_t(m_tasksQueued - m_tasksTaken);
}

void WriterBaseLoop::loop()
{
    for (;;) {
        {
            boost::unique_lock<boost::mutex> lock(m_mutex);
            while (m_queue.empty())
                m_condition.wait(lock);
        }
        executeCommand();
    }
}

bool WriterBaseLoop::takeFront(Job &job)
{
    boost::lock_guard<boost::mutex> lock(m_mutex);
    if (m_queue.empty()) {
        m_writing = false;
        m_idle.notify_all();
        return false;
    }
    if (m_queue.front().task)
        ++m_tasksTaken;
    else
        TMQ7_DEBUG() << "Writer:"
                     << "Size of stack =" << queuedWrites();
    job = std::move(m_queue.front());
    m_queue.pop_front();
    m_writing = true;
    return true;
}

void WriterBaseLoop::runTask(const std::function<void()> &task)
{
    // Counted as run even when it ends the thread, so no waiter is left behind.
    struct Done
    {
        WriterBaseLoop *writer;
        ~Done()
        {
            {
                boost::lock_guard<boost::mutex> lock(writer->m_mutex);
                ++writer->m_tasksDone;
            }
            writer->m_idle.notify_all();
        }
    } done{this};
    task();
}

void WriterBaseLoop::executeCommand()
{
    Job job;
    while (takeFront(job)) {
        if (job.task) {
            runTask(job.task);
            continue;
        }
        if (job.line != 0) {
            if (m_hid)
                m_hid->setFrontDisplayLine(job.text, job.line);
            continue;
        }
        const std::vector<unsigned char> &report = job.report;
        TMQ7_DEBUG() << "Writer: sending output report";
        if (m_hid)
            m_hid->writeDevice(report.data());
        TMQ7_DEBUG() << "Writer: sent output report. Sleeping ...";
        if (m_sleeper)
            m_sleeper->sleepMedium();
        TMQ7_DEBUG() << "Writer: Sleeping done.";
    }
}
