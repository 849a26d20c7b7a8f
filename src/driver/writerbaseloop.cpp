#include "driver/writerbaseloop.h"

#include "core/tmq7logging.h"
#include "driver/ihid.h"
#include "driver/isleeper.h"

#include <boost/chrono/system_clocks.hpp>
#include <boost/thread/locks.hpp>

#include <algorithm>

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
        m_queue.push_back(Job{std::move(copy), std::string(), 0});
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
        auto waiting =
            std::find_if(m_queue.begin(), m_queue.end(), [line](const Job &job) { return job.line == line; });
        if (waiting != m_queue.end()) {
            waiting->text = text;
            return true;
        }
        m_queue.push_back(Job{std::vector<unsigned char>(), text, line});
    }
    m_condition.notify_one();
    return true;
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
    return m_queue.size();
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
    TMQ7_DEBUG() << "Writer:"
                 << "Size of stack =" << m_queue.size();
    job = std::move(m_queue.front());
    m_queue.pop_front();
    m_writing = true;
    return true;
}

void WriterBaseLoop::executeCommand()
{
    Job job;
    while (takeFront(job)) {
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
