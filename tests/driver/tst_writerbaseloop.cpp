#include "debugcapture.h"
#include "driver/writerbaseloop.h"
#include "driverfakes.h"

#include <boost/thread/thread.hpp>

#include <QtTest>

#include <condition_variable>
#include <future>
#include <mutex>

using drivertest::FakeHID;
using drivertest::RecordingSleeper;

namespace {

std::vector<unsigned char> reportWith(unsigned char marker)
{
    std::vector<unsigned char> r(64, 0);
    r[1] = 1;
    r[2] = marker;
    return r;
}

// Logs pauses into the transport's call log, so writes and pauses share one order.
struct Pacing
{
    FakeHID hid;
    RecordingSleeper sleeper;
    Pacing()
    {
        sleeper.onSleep = [this] { hid.note("pause"); };
    }
};

// The queue sizes the writer logged as it took each write.
QStringList stackSizes(const drivertest::DebugCapture &capture)
{
    QStringList sizes;
    for (const QString &line : capture.lines())
        if (line.contains("Size of stack ="))
            sizes << line.section(' ', -1);
    return sizes;
}

} // namespace

class TstWriterBaseLoop : public QObject
{
    Q_OBJECT
private slots:
    void drainsInOrderWithPauseAfterEachWrite()
    {
        Pacing p;
        WriterBaseLoop writer(&p.hid, &p.sleeper, 64);
        drivertest::DebugCapture capture;
        for (unsigned char m : {0x10, 0x11, 0x12}) {
            auto r = reportWith(m);
            QVERIFY(writer.addCommand(r.data()));
        }
        writer.executeCommand();
        QCOMPARE(p.hid.calls(), (std::vector<std::string>{"write", "pause", "write", "pause", "write", "pause"}));
        const auto written = p.hid.written();
        QCOMPARE(written.size(), size_t(3));
        QCOMPARE(written[0], reportWith(0x10));
        QCOMPARE(written[1], reportWith(0x11));
        QCOMPARE(written[2], reportWith(0x12));
        QCOMPARE(p.sleeper.taken(), (std::vector<std::string>{"40m", "40m", "40m"}));
        QCOMPARE(writer.queuedReports(), size_t(0));

        QCOMPARE(stackSizes(capture), (QStringList{"3", "2", "1"}));
    }

    // Display lines share the reports' order; the link paces them, so the
    // writer adds no pause of its own. A line still waiting takes new text in
    // its place, so a slow base never falls behind the display.
    void displayLinesKeepTheOrderAndTheLatestText()
    {
        Pacing p;
        WriterBaseLoop writer(&p.hid, &p.sleeper, 64);
        auto first = reportWith(0x40);
        auto last = reportWith(0x41);
        QVERIFY(writer.addCommand(first.data()));
        QVERIFY(writer.addDisplayLine("12:00 PCT     3", 1));
        QVERIFY(writer.addDisplayLine(" 33 67  0", 2));
        QVERIFY(writer.addDisplayLine("12:01 PCT     4", 1));
        QVERIFY(!writer.addDisplayLine("no such line", 0));
        QVERIFY(!writer.addDisplayLine("no such line", 3));
        QVERIFY(writer.addCommand(last.data()));
        QCOMPARE(writer.queuedReports(), size_t(4));
        writer.executeCommand();
        QCOMPARE(p.hid.calls(), (std::vector<std::string>{"write", "pause", "display(1,12:01 PCT     4)",
                                                          "display(2, 33 67  0)", "write", "pause"}));
        QCOMPARE(p.hid.written(), (std::vector<std::vector<unsigned char>>{first, last}));

        // A new text for a waiting line keeps that line's place in the queue.
        QVERIFY(writer.addDisplayLine("A", 2));
        QVERIFY(writer.addCommand(first.data()));
        QVERIFY(writer.addDisplayLine("B", 2));
        writer.executeCommand();
        const auto calls = p.hid.calls();
        QCOMPARE(std::vector<std::string>(calls.end() - 3, calls.end()),
                 (std::vector<std::string>{"display(2,B)", "write", "pause"}));
    }

    // The writer thread writes display lines queued from another thread, and
    // waitUntilIdle ends only when the job being written is done.
    void threadWritesDisplayLinesAndReportsIdle()
    {
        FakeHID hid;
        RecordingSleeper sleeper;
        std::mutex gateMutex;
        std::condition_variable gate;
        bool open = false;
        bool paused = false;
        sleeper.onSleep = [&] {
            std::unique_lock<std::mutex> lock(gateMutex);
            paused = true;
            gate.notify_all();
            gate.wait(lock, [&] { return open; });
        };
        WriterBaseLoop writer(&hid, &sleeper, 64);
        QVERIFY(writer.waitUntilIdle(0));
        boost::thread thread([&] { writer.loop(); });

        auto report = reportWith(0x50);
        QVERIFY(writer.addCommand(report.data()));
        {
            std::unique_lock<std::mutex> lock(gateMutex);
            QVERIFY(gate.wait_for(lock, std::chrono::seconds(10), [&] { return paused; }));
        }
        QVERIFY(writer.addDisplayLine("Hello", 1));
        // Held in the pause after the report: not idle.
        QVERIFY(!writer.waitUntilIdle(20));
        {
            std::lock_guard<std::mutex> lock(gateMutex);
            open = true;
        }
        gate.notify_all();
        QVERIFY(writer.waitUntilIdle(10000));
        QCOMPARE(hid.calls(), (std::vector<std::string>{"write", "display(1,Hello)"}));

        thread.interrupt();
        QVERIFY(thread.try_join_for(boost::chrono::seconds(10)));
    }

    // A task runs in its place in the queue and is no write: no stack size
    // is logged for it and none counts it. A line given after a task never
    // takes the place of one waiting before it.
    void tasksKeepTheirPlaceInTheQueue()
    {
        Pacing p;
        WriterBaseLoop writer(&p.hid, &p.sleeper, 64);
        drivertest::DebugCapture capture;
        auto report = reportWith(0x60);
        QVERIFY(writer.addDisplayLine("before", 1));
        const auto first = writer.addTask([&] { p.hid.note("task 1"); });
        QVERIFY(writer.addDisplayLine("after", 1));
        QVERIFY(writer.addCommand(report.data()));
        const auto second = writer.addTask([&] { p.hid.note("task 2"); });
        QVERIFY(second > first);
        QCOMPARE(writer.queuedReports(), size_t(3));
        QVERIFY(!writer.waitForTask(first, 0));
        writer.executeCommand();
        QCOMPARE(p.hid.calls(), (std::vector<std::string>{"display(1,before)", "task 1", "display(1,after)", "write",
                                                          "pause", "task 2"}));
        QVERIFY(writer.waitForTask(second, 0));
        QCOMPARE(writer.queuedReports(), size_t(0));

        QCOMPARE(stackSizes(capture), (QStringList{"3", "2", "1"}));
    }

    // A task ahead of the lines goes before the display lines waiting at the
    // queue's end, never before a report or task; its ticket still waits for
    // every task before it, and a line given after it stays behind it.
    void taskAheadOfLinesPassesOnlyTheWaitingLines()
    {
        Pacing p;
        WriterBaseLoop writer(&p.hid, &p.sleeper, 64);
        auto report = reportWith(0x61);
        QVERIFY(writer.addDisplayLine("first", 1));
        const auto start = writer.addTask([&] { p.hid.note("start"); });
        QVERIFY(writer.addCommand(report.data()));
        QVERIFY(writer.addDisplayLine("waiting", 1));
        QVERIFY(writer.addDisplayLine("waiting", 2));
        const auto stop = writer.addTaskBeforeLines([&] { p.hid.note("stop"); });
        QVERIFY(writer.addDisplayLine("later", 2));
        QVERIFY(stop > start);
        QCOMPARE(writer.queuedReports(), size_t(4));
        writer.executeCommand();
        QCOMPARE(p.hid.calls(), (std::vector<std::string>{"display(1,first)", "start", "write", "pause", "stop",
                                                          "display(1,waiting)", "display(2,later)"}));
        QVERIFY(writer.waitForTask(stop, 0));

        // Nothing waiting: it simply goes last.
        const auto alone = writer.addTaskBeforeLines([&] { p.hid.note("alone"); });
        writer.executeCommand();
        QCOMPARE(p.hid.calls().back(), std::string("alone"));
        QVERIFY(writer.waitForTask(alone, 0));
    }

    // waitForTask ends when the task has run on the writer thread, also when
    // the task ends that thread by its interruption.
    void threadRunsTasksAndReleasesTheirWaiters()
    {
        FakeHID hid;
        RecordingSleeper sleeper;
        WriterBaseLoop writer(&hid, &sleeper, 64);
        boost::thread thread([&] { writer.loop(); });
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        const auto held = writer.addTask([released] { released.wait(); });
        QVERIFY(!writer.waitForTask(held, 20));
        release.set_value();
        QVERIFY(writer.waitForTask(held, 10000));

        const auto last = writer.addTask([] { throw boost::thread_interrupted(); });
        QVERIFY(writer.waitForTask(last, 10000));
        QVERIFY(thread.try_join_for(boost::chrono::seconds(10)));
    }

    void callerMayReuseItsBuffer()
    {
        FakeHID hid;
        RecordingSleeper sleeper;
        WriterBaseLoop writer(&hid, &sleeper, 64);
        auto r = reportWith(0x20);
        QVERIFY(writer.addCommand(r.data()));
        r[2] = 0x21;
        QVERIFY(writer.addCommand(r.data()));
        r.assign(64, 0xFF);
        writer.executeCommand();
        QCOMPARE(hid.written(), (std::vector<std::vector<unsigned char>>{reportWith(0x20), reportWith(0x21)}));
    }

    void addingWorksWithoutBase()
    {
        FakeHID hid;
        hid.rawOpen = false;
        RecordingSleeper sleeper;
        WriterBaseLoop writer(nullptr, &sleeper, 64);
        auto r = reportWith(1);
        QVERIFY(writer.addCommand(r.data()));
        writer.executeCommand(); // no transport: the report is dropped after its pause
        QCOMPARE(sleeper.taken().size(), size_t(1));
        QCOMPARE(writer.queuedReports(), size_t(0));
    }

    // The writer thread waits for reports; one queued while it waits is
    // written, and queueing never waits for a write in progress.
    void threadWritesQueuedReportsWithoutBlockingCallers()
    {
        FakeHID hid;
        RecordingSleeper sleeper;
        std::mutex gateMutex;
        std::condition_variable gate;
        bool open = false;
        bool paused = false;
        sleeper.onSleep = [&] {
            std::unique_lock<std::mutex> lock(gateMutex);
            paused = true;
            gate.notify_all();
            gate.wait(lock, [&] { return open; });
        };
        WriterBaseLoop writer(&hid, &sleeper, 64);
        boost::thread thread([&] { writer.loop(); });

        auto first = reportWith(0x30);
        QVERIFY(writer.addCommand(first.data()));
        {
            std::unique_lock<std::mutex> lock(gateMutex);
            QVERIFY(gate.wait_for(lock, std::chrono::seconds(10), [&] { return paused; }));
        }
        // The writer is inside its pause after the first write.
        auto second = reportWith(0x31);
        auto adding = std::async(std::launch::async, [&] { return writer.addCommand(second.data()); });
        QCOMPARE(adding.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        QVERIFY(adding.get());
        QCOMPARE(hid.written().size(), size_t(1));
        {
            std::lock_guard<std::mutex> lock(gateMutex);
            open = true;
        }
        gate.notify_all();
        QTRY_COMPARE_WITH_TIMEOUT(hid.written().size(), size_t(2), 10000);
        QCOMPARE(hid.written()[1], reportWith(0x31));

        // Its wait is an interruption point: the thread ends there.
        thread.interrupt();
        QVERIFY(thread.try_join_for(boost::chrono::seconds(10)));
    }
};

QTEST_GUILESS_MAIN(TstWriterBaseLoop)
#include "tst_writerbaseloop.moc"
