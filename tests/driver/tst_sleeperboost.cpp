#include "driver/eventloop.h"
#include "driver/sleeperboost.h"
#include "driver/wakeablesleeper.h"
#include "settings/clsglobalsettingsxml.h"
#include "testsupport.h"

#include <boost/asio/post.hpp>
#include <boost/thread/thread.hpp>

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <string>
#include <vector>

namespace {

// A SleeperBoost whose pauses are recorded instead of taken.
class RecordingBoost : public SleeperBoost
{
public:
    using SleeperBoost::SleeperBoost;
    void sleep(int value, char unit) override { taken.push_back(std::to_string(value) + unit); }
    std::vector<std::string> taken;
};

bool setPollingCycle(const QString &file, int ms)
{
    QByteArray text = tallomir::test::readAll(file);
    QString s = QString::fromUtf8(text);
    const QRegularExpression re("<votePollingCycle>\\s*\\d+\\s*</votePollingCycle>");
    if (!s.contains(re))
        return false;
    s.replace(re, QString("<votePollingCycle>%1</votePollingCycle>").arg(ms));
    return tallomir::test::writeAll(file, s.toUtf8());
}

// Whether the thread ends within 10 s; a pause still running is then
// interrupted, so a failure does not leave the thread behind.
bool endsWithin10s(boost::thread &t)
{
    if (t.try_join_for(boost::chrono::seconds(10)))
        return true;
    t.interrupt();
    t.join();
    return false;
}

} // namespace

class TstSleeperBoost : public QObject
{
    Q_OBJECT
private slots:
    void stepsGoThroughSleep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short") << 0 << "10m";
        QTest::newRow("medium") << 1 << "40m";
        QTest::newRow("long") << 2 << "100m";
        QTest::newRow("one second") << 3 << "1s";
        QTest::newRow("two seconds") << 4 << "2s";
        QTest::newRow("polling cycle") << 5 << "750m";
    }
    void stepsGoThroughSleep()
    {
        QFETCH(int, step);
        QFETCH(QString, expected);
        RecordingBoost sleeper(750);
        switch (step) {
        case 0:
            sleeper.sleepShort();
            break;
        case 1:
            sleeper.sleepMedium();
            break;
        case 2:
            sleeper.sleepLong();
            break;
        case 3:
            sleeper.sleepOneSecond();
            break;
        case 4:
            sleeper.sleepTwoSeconds();
            break;
        case 5:
            sleeper.sleepVotePollingCycle();
            break;
        }
        QCOMPARE(sleeper.taken.size(), size_t(1));
        QCOMPARE(QString::fromStdString(sleeper.taken.front()), expected);
    }

    // A pause that would last an hour must still be running; a short one
    // (which 'm' as minutes or an ignored unit would not be) must end.
    // The same for the wakeable sleeper while nobody wakes it.
    void units_data()
    {
        QTest::addColumn<bool>("wakeable");
        QTest::addColumn<int>("value");
        QTest::addColumn<char>("unit");
        QTest::addColumn<bool>("ends");
        for (bool wakeable : {false, true}) {
            const char *kind = wakeable ? "wakeable" : "boost";
            QTest::addRow("%s: unknown unit returns at once", kind) << wakeable << 3600 << 'x' << true;
            QTest::addRow("%s: upper-case S is unknown", kind) << wakeable << 3600 << 'S' << true;
            QTest::addRow("%s: m is milliseconds", kind) << wakeable << 1 << 'm' << true;
            QTest::addRow("%s: u is microseconds", kind) << wakeable << 1000 << 'u' << true;
            QTest::addRow("%s: negative returns at once", kind) << wakeable << -3600 << 's' << true;
            QTest::addRow("%s: an hour in seconds", kind) << wakeable << 3600 << 's' << false;
            QTest::addRow("%s: an hour in milliseconds", kind) << wakeable << 3600000 << 'm' << false;
        }
    }
    void units()
    {
        QFETCH(bool, wakeable);
        QFETCH(int, value);
        QFETCH(char, unit);
        QFETCH(bool, ends);
        SleeperBoost boost(2000);
        WakeableSleeper woken(2000);
        SleeperBoost &sleeper = wakeable ? woken : boost;
        std::atomic<bool> interrupted{false};
        boost::thread t([&] {
            try {
                sleeper.sleep(value, unit);
            } catch (const boost::thread_interrupted &) {
                interrupted = true;
            }
        });
        const bool joined = t.try_join_for(boost::chrono::milliseconds(ends ? 10000 : 300));
        QCOMPARE(joined, ends);
        if (!joined) {
            // The pause is an interruption point: it ends at once with the library's exception.
            t.interrupt();
            QVERIFY(t.try_join_for(boost::chrono::seconds(10)));
            QVERIFY(interrupted);
        } else {
            QVERIFY(!interrupted);
        }
    }

    // A stopping thread ends a pause under way, and every later one until
    // the reset; each pause here lasts far longer than the test waits.
    void wakeEndsPauses_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<char>("unit");
        QTest::addColumn<bool>("wokenBefore");
        QTest::newRow("an hour in seconds, under way") << 3600 << 's' << false;
        QTest::newRow("an hour in milliseconds, under way") << 3600000 << 'm' << false;
        QTest::newRow("half an hour in microseconds, under way") << 1800000000 << 'u' << false;
        QTest::newRow("an hour, woken before it began") << 3600 << 's' << true;
    }
    void wakeEndsPauses()
    {
        QFETCH(int, value);
        QFETCH(char, unit);
        QFETCH(bool, wokenBefore);
        WakeableSleeper sleeper(3600000);
        if (wokenBefore)
            sleeper.wake();
        boost::thread t([&] { sleeper.sleep(value, unit); });
        if (!wokenBefore) {
            // Bounded: the pause is under way, not over, when the wake comes.
            QVERIFY(!t.try_join_for(boost::chrono::milliseconds(200)));
            sleeper.wake();
        }
        QVERIFY(endsWithin10s(t));
        // Until the reset, the next pause returns at once too.
        boost::thread next([&] { sleeper.sleepVotePollingCycle(); });
        QVERIFY(endsWithin10s(next));
    }

    // After the reset a loop started again pauses its whole length, instead
    // of running without pauses.
    void resetMakesPausesLastAgain()
    {
        WakeableSleeper sleeper(3600000);
        sleeper.wake();
        sleeper.reset();
        std::atomic<bool> interrupted{false};
        boost::thread t([&] {
            try {
                sleeper.sleepVotePollingCycle();
            } catch (const boost::thread_interrupted &) {
                interrupted = true;
            }
        });
        // Bounded: an hour's pause must still be running.
        QVERIFY(!t.try_join_for(boost::chrono::milliseconds(300)));
        t.interrupt();
        QVERIFY(t.try_join_for(boost::chrono::seconds(10)));
        QVERIFY(interrupted);
    }

    void pollingCycleIsReadOnce()
    {
        tallomir::test::TempWorkFolder work;
        clsGlobalSettingsXml::resetFirstReadCheck();
        QCOMPARE(clsGlobalSettingsXml::getVotePollingCycle(), 2000u); // creates the file with its default
        const QString file = work.filePath("Resources/global_config.xml");
        QVERIFY(setPollingCycle(file, 500));

        RecordingBoost before;
        QVERIFY(setPollingCycle(file, 700));
        RecordingBoost after;
        before.sleepVotePollingCycle();
        after.sleepVotePollingCycle();
        QCOMPARE(before.taken, std::vector<std::string>{"500m"});
        QCOMPARE(after.taken, std::vector<std::string>{"700m"});
        clsGlobalSettingsXml::resetFirstReadCheck();
    }

    void eventLoopRunsUntilStopped()
    {
        EventLoop loop;
        std::atomic<bool> returned{false};
        boost::thread::id handlerThread;
        boost::thread t([&] {
            loop.execute();
            returned = true;
        });
        // No work queued: the keep-alive work holds run() there.
        QVERIFY(!t.try_join_for(boost::chrono::milliseconds(200)));
        QVERIFY(!returned);

        std::atomic<bool> ran{false};
        boost::asio::post(loop.getIOService(), [&] {
            handlerThread = boost::this_thread::get_id();
            ran = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(ran.load(), 10000);
        QCOMPARE(handlerThread, t.get_id());
        QVERIFY(!returned);

        loop.getIOService().stop();
        QVERIFY(t.try_join_for(boost::chrono::seconds(10)));
        QVERIFY(returned);
    }
};

QTEST_GUILESS_MAIN(TstSleeperBoost)
#include "tst_sleeperboost.moc"
