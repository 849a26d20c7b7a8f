// The bound of the application thread's waits on a network service.
#include "core/servicewaitbound.h"
#include "testsupport.h"

#include <QtTest>

#include <optional>
#include <thread>

using tallomir::ServiceWaitBound;

class TstServiceWaitBound : public QObject
{
    Q_OBJECT

private slots:
    // Bounds nest: the earlier deadline holds while the inner one lives, and
    // the outer one's comes back after it; each thread has its own.
    void boundsNest()
    {
        using Clock = ServiceWaitBound::Clock;
        QVERIFY(!ServiceWaitBound::active());
        QCOMPARE(ServiceWaitBound::deadline(), Clock::time_point::max());
        const Clock::time_point outerEnd = Clock::now() + std::chrono::seconds(5);
        {
            const ServiceWaitBound outer(outerEnd);
            {
                const ServiceWaitBound later(outerEnd + std::chrono::seconds(10));
                QCOMPARE(ServiceWaitBound::deadline(), outerEnd);
            }
            const Clock::time_point earlier = outerEnd - std::chrono::seconds(3);
            {
                const ServiceWaitBound inner(earlier);
                QCOMPARE(ServiceWaitBound::deadline(), earlier);
            }
            QCOMPARE(ServiceWaitBound::deadline(), outerEnd);
            QVERIFY(ServiceWaitBound::active());
            bool otherActive = true;
            std::thread([&otherActive] { otherActive = ServiceWaitBound::active(); }).join();
            QVERIFY(!otherActive);
        }
        QVERIFY(!ServiceWaitBound::active());
        QCOMPARE(ServiceWaitBound::deadline(), Clock::time_point::max());
    }

    // In a test program a wait of the application's thread outside a bound
    // ends it at once, naming the road; inside a bound, or on another
    // thread, it goes on.
    void unboundedWaitEndsTheTestProgram_data()
    {
        QTest::addColumn<bool>("bounded");
        QTest::addColumn<bool>("otherThread");
        QTest::addColumn<bool>("ends");
        QTest::newRow("outside a bound") << false << false << true;
        QTest::newRow("inside a bound") << true << false << false;
        QTest::newRow("on another thread") << false << true << false;
    }

    void unboundedWaitEndsTheTestProgram()
    {
        QFETCH(bool, bounded);
        QFETCH(bool, otherThread);
        QFETCH(bool, ends);
        const tallomir::test::ChildEnd end = tallomir::test::runInChild([&] {
            std::optional<ServiceWaitBound> bound;
            if (bounded)
                bound.emplace(std::chrono::seconds(1));
            if (otherThread)
                std::thread([] { tallomir::requireServiceWaitBound("Test::road"); }).join();
            else
                tallomir::requireServiceWaitBound("Test::road");
        });
        QCOMPARE(end.aborted, ends);
        QCOMPARE(end.output.contains("Test::road: the application's thread waits on a service outside a bound"), ends);
    }
};

QTEST_GUILESS_MAIN(TstServiceWaitBound)
#include "tst_servicewaitbound.moc"
