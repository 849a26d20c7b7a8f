#pragma once

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <deque>
#include <vector>

class IHID;
class ISleeper;

// Writes queued output reports to the transport, oldest first, with the
// sleeper's medium pause after each. Reports are taken under the queue's
// lock and written outside it, so addCommand never waits for a write.
class WriterBaseLoop
{
public:
    WriterBaseLoop(IHID *hid, ISleeper *sleeper, int reportLength);
    WriterBaseLoop(const WriterBaseLoop &) = delete;
    WriterBaseLoop &operator=(const WriterBaseLoop &) = delete;

    // Copies reportLength bytes of report into the queue; the caller may
    // reuse its buffer at once.
    bool addCommand(const unsigned char *report);
    // The writer thread's body. Ends only by thread interruption (its wait
    // and its pause are interruption points); reports still queued stay.
    void loop();
    // Writes every queued report.
    void executeCommand();

    size_t queuedReports() const;

private:
    bool takeFront(std::vector<unsigned char> &report);

    IHID *const m_hid;         // not owned
    ISleeper *const m_sleeper; // not owned
    const int m_reportLength;
    std::deque<std::vector<unsigned char>> m_queue;
    mutable boost::mutex m_mutex;
    boost::condition_variable m_condition;
};
