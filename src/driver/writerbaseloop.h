#pragma once

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class IHID;
class ISleeper;

// Writes queued output reports to the transport, oldest first, with the
// sleeper's medium pause after each, and the base display's lines, so no
// caller waits for a write or its pause. Jobs are taken under the queue's
// lock and written outside it, so adding never waits for a write.
class WriterBaseLoop
{
public:
    WriterBaseLoop(IHID *hid, ISleeper *sleeper, int reportLength);
    WriterBaseLoop(const WriterBaseLoop &) = delete;
    WriterBaseLoop &operator=(const WriterBaseLoop &) = delete;

    // Copies reportLength bytes of report into the queue; the caller may
    // reuse its buffer at once.
    bool addCommand(const unsigned char *report);
    // Queues display line 1 or 2 for the transport, whose link keeps its own
    // pauses around the write (none is added here). A line still waiting
    // takes the new text in its place: the base only ever shows the last.
    // A line never moves ahead of a queued task.
    bool addDisplayLine(const std::string &text, unsigned int line);
    // Queues an operation on the base for the writer thread, run in queue
    // order and with no pause added; gives the ticket waitForTask waits on.
    std::uint64_t addTask(std::function<void()> task);
    // addTask ahead of the display lines still waiting at the queue's end
    // (behind every report and task): for an operation the base must take as
    // soon as the link allows, as when its caller sent it beside the writer.
    std::uint64_t addTaskBeforeLines(std::function<void()> task);
    // Waits until the task of the ticket and every task before it have run,
    // at most timeoutMs; false when the time ran out.
    bool waitForTask(std::uint64_t ticket, int timeoutMs);
    // The writer thread's body. Ends only by thread interruption (its wait
    // and its pause are interruption points); jobs still queued stay.
    void loop();
    // Writes every queued job.
    void executeCommand();
    // Waits until nothing is queued or being written, at most timeoutMs;
    // false when the time ran out.
    bool waitUntilIdle(int timeoutMs);

    size_t queuedReports() const;

private:
    struct Job
    {
        std::vector<unsigned char> report;
        std::string text;
        unsigned int line = 0; // 0: an output report or a task; 1 or 2: a display line
        std::function<void()> task;
    };
    bool takeFront(Job &job);
    void runTask(const std::function<void()> &task);
    // Jobs queued that are not tasks; under the mutex.
    size_t queuedWrites() const;

    IHID *const m_hid;         // not owned
    ISleeper *const m_sleeper; // not owned
    const int m_reportLength;
    std::deque<Job> m_queue;
    bool m_writing = false;
    std::uint64_t m_tasksQueued = 0;
    std::uint64_t m_tasksTaken = 0;
    std::uint64_t m_tasksDone = 0;
    mutable boost::mutex m_mutex;
    boost::condition_variable m_condition;
    boost::condition_variable m_idle;
};
