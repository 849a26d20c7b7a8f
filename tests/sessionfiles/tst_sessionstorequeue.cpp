#include "core/diskwriteerror.h"
#include "core/fatalexit.h"
#include "sessionfiles/sessionstorequeue.h"
#include "testsupport.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace {

// Holds a store until the test opens it.
struct Gate
{
    std::promise<void> promise;
    std::shared_future<void> future = promise.get_future().share();
    void open() { promise.set_value(); }
    void wait() const { future.wait(); }
};

// The write-error messages shown, and on which thread.
struct FailureRecorder
{
    std::mutex mutex;
    QStringList messages;
    QList<QThread *> threads;
    tallomir::DiskWriteErrorHandler previous;
    FailureRecorder()
    {
        previous = tallomir::setDiskWriteErrorHandler([this](const QString &t, const QString &d, const QString &p) {
            std::lock_guard<std::mutex> lock(mutex);
            messages << t + QLatin1Char('|') + d + QLatin1Char('|') + p;
            threads << QThread::currentThread();
        });
    }
    ~FailureRecorder() { tallomir::setDiskWriteErrorHandler(previous); }
};

const SessionStoreQueue::Failure kFailure{QStringLiteral("Error writing to disk"),
                                          QStringLiteral("Unable to save session data."),
                                          QStringLiteral("/course/L2603041005.xml")};
const QString kMessage = QStringLiteral("Error writing to disk|Unable to save session data.|/course/L2603041005.xml");

} // namespace

// The queue of session stores alone: its rule that readers wait for every
// store asked for, and where a failed store is told.
class TstSessionStoreQueue : public QObject
{
    Q_OBJECT

private slots:
    // A reader on any thread waits for the stores of every queue.
    void readersWaitForEveryQueue()
    {
        SessionStoreQueue first;
        SessionStoreQueue second;
        Gate gate;
        std::atomic<int> written{0};
        const auto held = [&] {
            gate.wait();
            ++written;
            return true;
        };
        first.enqueue(held, {});
        second.enqueue(held, {});
        second.enqueue(
            [&] {
                ++written;
                return true;
            },
            {});
        int seen = -1;
        std::thread reader([&] {
            SessionStoreQueue::waitForAllStores();
            seen = written;
        });
        // Bounded: time for the reader to be inside its wait before the stores end.
        QTest::qWait(100);
        gate.open();
        reader.join();
        QCOMPARE(seen, 3);
    }

    // A failed store is told on the thread that owns the queue, once, when
    // the store is waited for; after stop() the store thread refuses it, so it
    // is logged, written at once and its failure told at once.
    void aFailedStoreIsToldOnTheOwningThread_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("queued") << false;
        QTest::newRow("after stop()") << true;
    }

    void aFailedStoreIsToldOnTheOwningThread()
    {
        QFETCH(bool, stopped);
        FailureRecorder recorder;
        tallomir::test::FatalExitCatcher catcher;
        SessionStoreQueue queue;
        if (stopped) {
            queue.stop();
            const QString logged =
                QStringLiteral("the store thread has ended; /course/L2603041005.xml is written at once");
            const int loggedBefore = tallomir::test::errorLogEntries().filter(logged).size();
            std::thread::id writtenOn;
            TM_EXPECT_FATAL_EXIT(queue.enqueue(
                                     [&writtenOn] {
                                         writtenOn = std::this_thread::get_id();
                                         return false;
                                     },
                                     kFailure),
                                 -1);
            QCOMPARE(writtenOn, std::this_thread::get_id());
            QCOMPARE(tallomir::test::errorLogEntries().filter(logged).size(), loggedBefore + 1);
        } else {
            queue.enqueue([] { return false; }, kFailure);
            queue.enqueue([] { return false; }, kFailure);
            // Another thread's wait tells nothing.
            std::thread other([] { SessionStoreQueue::waitForAllStores(); });
            other.join();
            QVERIFY(recorder.messages.isEmpty());
            TM_EXPECT_FATAL_EXIT(queue.waitForStores(), -1);
        }
        QCOMPARE(recorder.messages, QStringList{kMessage});
        QCOMPARE(recorder.threads, QList<QThread *>{QThread::currentThread()});
        // The call queued by the store thread finds nothing left to tell.
        QCoreApplication::processEvents();
        QCOMPARE(recorder.messages.size(), 1);
    }

    // A fatal exit on a store thread waits for the other queues' stores, not
    // for the store it is in.
    void aFatalExitOnAStoreThreadDoesNotWaitForItself()
    {
        SessionStoreQueue first;
        SessionStoreQueue second;
        Gate gate;
        std::atomic<bool> otherWritten{false};
        bool seenInDrain = false;
        second.enqueue(
            [&] {
                gate.wait();
                otherWritten = true;
                return true;
            },
            {});
        first.enqueue(
            [&] {
                std::thread opener([&] { gate.open(); });
                SessionStoreQueue::waitUntilAllWritten();
                seenInDrain = otherWritten;
                opener.join();
                return true;
            },
            {});
        first.waitForStores();
        QVERIFY(seenInDrain);
    }
};

QTEST_GUILESS_MAIN(TstSessionStoreQueue)
#include "tst_sessionstorequeue.moc"
