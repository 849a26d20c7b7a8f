#include "driver/writerbaseloop.h"

#include "core/tmq7logging.h"
#include "driver/ihid.h"
#include "driver/isleeper.h"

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
        m_queue.push_back(std::move(copy));
    }
    m_condition.notify_one();
    return true;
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

bool WriterBaseLoop::takeFront(std::vector<unsigned char> &report)
{
    boost::lock_guard<boost::mutex> lock(m_mutex);
    if (m_queue.empty())
        return false;
    TMQ7_DEBUG() << "Writer:"
                 << "Size of stack =" << m_queue.size();
    report = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
}

void WriterBaseLoop::executeCommand()
{
    std::vector<unsigned char> report;
    while (takeFront(report)) {
        TMQ7_DEBUG() << "Writer: sending output report";
        if (m_hid)
            m_hid->writeDevice(report.data());
        TMQ7_DEBUG() << "Writer: sent output report. Sleeping ...";
        if (m_sleeper)
            m_sleeper->sleepMedium();
        TMQ7_DEBUG() << "Writer: Sleeping done.";
    }
}
