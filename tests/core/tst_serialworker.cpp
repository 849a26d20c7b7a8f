#include "core/besideevents.h"
#include "core/disposalthread.h"
#include "core/serialworker.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include <pthread.h>

Q_DECLARE_METATYPE(tallomir::UserInput)

namespace {

QString currentThreadName()
{
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return QString::fromLatin1(name);
}

// The names of this process's threads, as ps -T shows them.
QStringList threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromLatin1(comm.readAll().trimmed());
    }
    return names;
}

// Holds a job until the test opens it.
struct Gate
{
    std::promise<void> promise;
    std::shared_future<void> future = promise.get_future().share();
    void open() { promise.set_value(); }
    void wait() const { future.wait(); }
};

// What the jobs saw, in the order they ran.
struct Record
{
    std::mutex mutex;
    QStringList entries;
    void add(const QString &entry)
    {
        std::lock_guard<std::mutex> lock(mutex);
        entries << entry;
    }
    QStringList taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return entries;
    }
};

} // namespace

// The one serial worker under the session store, the pictures' writer and
// the disposal thread, and the work beside the event loop.
class TstSerialWorker : public QObject
{
    Q_OBJECT

private slots:
    void jobsRunInOrderOnTheNamedThread()
    {
        tallomir::SerialWorker worker("TestOrder");
        Record record;
        Gate gate;
        // A second thread, were there one, would run the later jobs while the
        // first is held.
        QVERIFY(worker.post([&] {
            gate.wait();
            record.add(currentThreadName() + QStringLiteral(" 1"));
        }));
        QStringList expected{QStringLiteral("TestOrder 1")};
        for (int i = 2; i <= 20; ++i) {
            QVERIFY(
                worker.post([&record, i] { record.add(currentThreadName() + QLatin1Char(' ') + QString::number(i)); }));
            expected << QStringLiteral("TestOrder %1").arg(i);
        }
        QVERIFY(!worker.isIdle());
        gate.open();
        worker.waitUntilIdle();
        QVERIFY(worker.isIdle());
        QCOMPARE(record.taken(), expected);
    }

    // A wait returns once every job posted before it has run, its captures
    // freed, whichever thread waits.
    void waitUntilIdleWaitsForTheQueue()
    {
        tallomir::SerialWorker worker("TestWait");
        Gate gate;
        auto captured = std::make_shared<int>(1);
        const std::weak_ptr<int> watch = captured;
        std::atomic<bool> ran{false};
        QVERIFY(worker.post([&gate, captured = std::move(captured)] { gate.wait(); }));
        QVERIFY(worker.post([&ran] { ran = true; }));
        bool ranSeen = false;
        bool freedSeen = false;
        std::thread waiter([&] {
            worker.waitUntilIdle();
            ranSeen = ran;
            freedSeen = watch.expired();
        });
        // Bounded: time for the waiter to be inside its wait before the job ends.
        QTest::qWait(100);
        gate.open();
        waiter.join();
        QVERIFY(ranSeen);
        QVERIFY(freedSeen);
        // On the worker's own thread the wait cannot wait for the job it is in.
        bool inJob = false;
        QVERIFY(worker.post([&] {
            worker.waitUntilIdle();
            inJob = worker.isWorkerThread();
        }));
        worker.waitUntilIdle();
        QVERIFY(inJob);
        QVERIFY(!worker.isWorkerThread());
    }

    // The end runs what is queued, from stop() on another thread or from the
    // destructor; after it a job is refused.
    void theEndRunsWhatIsQueued_data()
    {
        QTest::addColumn<bool>("byStop");
        QTest::newRow("stop() on another thread") << true;
        QTest::newRow("the destructor") << false;
    }

    void theEndRunsWhatIsQueued()
    {
        QFETCH(bool, byStop);
        auto worker = std::make_unique<tallomir::SerialWorker>("TestEnd");
        Record record;
        Gate gate;
        QVERIFY(worker->post([&] {
            gate.wait();
            record.add(QStringLiteral("first"));
        }));
        QVERIFY(worker->post([&] { record.add(QStringLiteral("second")); }));
        std::thread opener([&] { gate.open(); });
        if (byStop) {
            std::thread closing([&] { worker->stop(); });
            closing.join();
        } else {
            worker.reset();
        }
        opener.join();
        QCOMPARE(record.taken(), (QStringList{"first", "second"}));
        // A joined thread's entry may outlast the join for a moment.
        QTRY_VERIFY(!threadNames().contains(QStringLiteral("TestEnd")));
        if (!worker)
            return;
        bool ran = false;
        QVERIFY(!worker->post([&] { ran = true; }));
        worker->stop();
        QVERIFY(!ran);
    }

    // A job posted while the end drains the queue runs after the jobs queued
    // before it, on the worker, before the worker ends, whoever posts it.
    void aJobPostedWhileDrainingRunsInTurn_data()
    {
        QTest::addColumn<bool>("byAJob");
        QTest::newRow("posted by another thread") << false;
        QTest::newRow("posted by a job of the worker") << true;
    }

    void aJobPostedWhileDrainingRunsInTurn()
    {
        QFETCH(bool, byAJob);
        tallomir::SerialWorker worker("TestDrain");
        Record record;
        Gate stopping;
        Gate gate;
        bool lateQueued = false;
        const auto late = [&record] { record.add(currentThreadName() + QStringLiteral(" late")); };
        QVERIFY(worker.post([&] {
            // On its own thread stop() only asks for the end: the queue drains.
            worker.stop();
            stopping.open();
            gate.wait();
            if (byAJob)
                lateQueued = worker.post(late);
            record.add(currentThreadName() + QStringLiteral(" first"));
        }));
        QVERIFY(worker.post([&record] { record.add(currentThreadName() + QStringLiteral(" second")); }));
        stopping.wait();
        if (!byAJob)
            lateQueued = worker.post(late);
        gate.open();
        worker.stop();
        QVERIFY(lateQueued);
        QCOMPARE(record.taken(), (QStringList{"TestDrain first", "TestDrain second", "TestDrain late"}));
    }

    // Once the worker has ended, or was stopped before it ever started, a job
    // is refused: not run, not kept, and no thread starts for it.
    void aJobAfterTheEndIsRefused_data()
    {
        QTest::addColumn<bool>("started");
        QTest::newRow("after the thread ended") << true;
        QTest::newRow("stopped before it started") << false;
    }

    void aJobAfterTheEndIsRefused()
    {
        QFETCH(bool, started);
        tallomir::SerialWorker worker("TestRefuse");
        if (started)
            QVERIFY(worker.post([] {}));
        worker.stop();
        std::atomic<bool> ran{false};
        auto captured = std::make_shared<int>(1);
        const std::weak_ptr<int> watch = captured;
        QVERIFY(!worker.post([&ran, captured = std::move(captured)] { ran = true; }));
        QVERIFY(watch.expired());
        worker.start();
        worker.waitUntilIdle();
        QVERIFY(worker.isIdle());
        QVERIFY(!ran);
        QTRY_VERIFY(!threadNames().contains(QStringLiteral("TestRefuse")));
    }

    // No thread before start() or the first job, one named thread after it,
    // none once stopped.
    void aThreadOnlyWhileNeeded_data()
    {
        QTest::addColumn<bool>("started");
        QTest::newRow("start()") << true;
        QTest::newRow("the first job") << false;
    }

    void aThreadOnlyWhileNeeded()
    {
        QFETCH(bool, started);
        tallomir::SerialWorker worker("TestStart");
        QVERIFY(worker.isIdle());
        worker.waitUntilIdle();
        QVERIFY(!threadNames().contains(QStringLiteral("TestStart")));
        if (started)
            worker.start();
        else
            QVERIFY(worker.post([] {}));
        // The thread names itself first thing.
        QTRY_VERIFY(threadNames().contains(QStringLiteral("TestStart")));
        worker.stop();
        QTRY_VERIFY(!threadNames().contains(QStringLiteral("TestStart")));
    }

    // Objects and data are freed off the calling thread, in the order handed
    // over; a batch of objects on the helpers too.
    void disposalFreesOffTheCaller()
    {
        tallomir::DisposalThread disposal;
        Record record;
        auto *single = new QObject;
        connect(single, &QObject::destroyed,
                [&record] { record.add(QStringLiteral("single ") + currentThreadName()); });
        QList<QObject *> batch;
        for (int i = 0; i < 40; ++i) {
            auto *object = new QObject;
            auto *child = new QObject(object);
            connect(child, &QObject::destroyed,
                    [&record] { record.add(QStringLiteral("child ") + currentThreadName()); });
            batch << object;
        }
        disposal.dispose(single);
        disposal.disposeAll(batch);
        disposal.post([&record] { record.add(QStringLiteral("last ") + currentThreadName()); });
        QTRY_VERIFY(disposal.isIdle());
        const QStringList entries = record.taken();
        QCOMPARE(entries.size(), 42);
        QCOMPARE(entries.first(), QStringLiteral("single DisposalThread"));
        QCOMPARE(entries.last(), QStringLiteral("last DisposalThread"));
        for (const QString &entry : entries.mid(1, 40))
            QVERIFY2(entry == QLatin1String("child DisposalThread") || entry == QLatin1String("child DisposalHelper"),
                     qPrintable(entry));
    }

    // The work runs on a thread of its own while this thread handles its
    // posted calls; either input rule lets them through.
    void besideEventsHandlesPostedCalls_data()
    {
        QTest::addColumn<tallomir::UserInput>("input");
        QTest::newRow("input handled") << tallomir::UserInput::Handled;
        QTest::newRow("input held") << tallomir::UserInput::Held;
    }

    void besideEventsHandlesPostedCalls()
    {
        QFETCH(tallomir::UserInput, input);
        std::mutex mutex;
        std::condition_variable changed;
        bool delivered = false;
        bool seenByWork = false;
        QString workThread;
        QMetaObject::invokeMethod(
            this,
            [&] {
                std::lock_guard<std::mutex> lock(mutex);
                delivered = true;
                changed.notify_all();
            },
            Qt::QueuedConnection);
        tallomir::runBesideEvents(
            [&] {
                workThread = currentThreadName();
                std::unique_lock<std::mutex> lock(mutex);
                seenByWork = changed.wait_for(lock, std::chrono::seconds(30), [&] { return delivered; });
            },
            input);
        QCOMPARE(workThread, QStringLiteral("BesideEvents"));
        QVERIFY(seenByWork);

        // Off the application's thread the work runs in place.
        std::thread::id caller;
        std::thread::id ranOn;
        std::thread other([&] {
            caller = std::this_thread::get_id();
            tallomir::runBesideEvents([&] { ranOn = std::this_thread::get_id(); }, input);
        });
        other.join();
        QCOMPARE(ranOn, caller);
    }
};

QTEST_GUILESS_MAIN(TstSerialWorker)
#include "tst_serialworker.moc"
