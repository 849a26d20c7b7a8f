/*
 * Drives a VoteTimer with a clock that the tests move by hand, so minutes of voting pass without
 * waiting. init() builds work folder, variables and settings anew for each test row, makeTimer()
 * ties a timer to the settings and to nowMs, and a test then starts the timer, adds to nowMs and
 * compares what the timer reports. nowMs moves only the reported times: the QTimer inside a
 * count-down runs on real time, so tests call internalStop() themselves, read its interval or let
 * the event loop fire it.
 */
#include "core/tallomirvariables.h"
#include "sessionfiles/votetimer.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestVoteTimer : public QObject
{
    Q_OBJECT

private:
    // Milliseconds. One test object serves the whole run and init() does not set this back, so the
    // value grows from test to test; rely on differences only.
    qint64 nowMs = 1000000;
    std::unique_ptr<tallomir::test::TempWorkFolder> work;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;

    // 20 is the step in seconds that add() and sub() use. The clock reads nowMs when it is called,
    // so a later change of nowMs also moves a timer that has already started.
    std::unique_ptr<VoteTimer> makeTimer(unsigned duration)
    {
        auto timer = std::make_unique<VoteTimer>(duration, 20);
        timer->setClock([this] { return nowMs; });
        timer->setSettings(settings.get());
        return timer;
    }

private slots:
    void init()
    {
        work = std::make_unique<tallomir::test::TempWorkFolder>();
        clsGlobalSettingsXml::resetFirstReadCheck();
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
    }
    // Reverse order of init(): settings was built on a raw pointer to variables and goes first,
    // then clsGlobalSettingsXml has its pointer cleared before the variables are freed. The work
    // folder goes last.
    void cleanup()
    {
        settings.reset();
        clsGlobalSettingsXml::setVariables(nullptr);
        variables.reset();
        work.reset();
    }

    // Seconds are cut, not rounded: 1 ms into 60 s leaves 59.999 s and shows 59. Minutes do not
    // roll over into hours, so 6000 s read 100:00. A duration of 0 counts up.
    void timeString_data()
    {
        QTest::addColumn<unsigned>("duration");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("count-down after 1 ms") << 60u << qint64(1) << 59 << "00:59";
        QTest::newRow("count-down last second") << 60u << qint64(59999) << 0 << "00:00";
        QTest::newRow("count-up 75.9 s") << 0u << qint64(75900) << 75 << "01:15";
        QTest::newRow("count-up 100 minutes") << 0u << qint64(6000000) << 6000 << "100:00";
        QTest::newRow("count-up at start") << 0u << qint64(0) << 0 << "00:00";
    }

    void timeString()
    {
        QFETCH(unsigned, duration);
        QFETCH(qint64, elapsedMs);
        QFETCH(int, time);
        QFETCH(QString, text);
        auto timer = makeTimer(duration);
        timer->start();
        nowMs += elapsedMs;
        QCOMPARE(timer->getTime(), time);
        QCOMPARE(timer->getTimeString(), text);
    }

    // The QTimer would need 60 real seconds, so the test moves nowMs to the limit and calls
    // internalStop() directly. Afterwards getCountdownTimer() gives null, so it may be used only
    // while a count-down runs.
    void countDownEndsOnce()
    {
        auto timer = makeTimer(60);
        QSignalSpy stopped(timer.get(), &VoteTimer::stopped);
        QSignalSpy started(timer.get(), &VoteTimer::started);
        QCOMPARE(timer->getTime(), 60); // before any start: the full duration
        timer->start();
        QCOMPARE(started.count(), 1);
        QVERIFY(timer->getCountdownTimer());
        QVERIFY(timer->getCountdownTimer()->isSingleShot());
        QCOMPARE(timer->getCountdownTimer()->interval(), 60000);
        nowMs += 60000;
        timer->internalStop(); // what the single-shot timer does when it fires
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(timer->getStatus(), VoteTimer::Stopped);
        QCOMPARE(timer->getTime(), 0);
        QVERIFY(timer->isCountdownStopped());
        QVERIFY(!timer->getCountdownTimer());
    }

    void shortCountDownFiresByItself()
    {
        auto timer = makeTimer(1);
        // An empty function takes the hand-moved clock away; nowMs would stand still while the
        // real one-second timer runs.
        timer->setClock({});
        QSignalSpy stopped(timer.get(), &VoteTimer::stopped);
        timer->start();
        QVERIFY(stopped.wait(5000));
        // Bounded: checks that the countdown ends once only.
        QTest::qWait(50);
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(timer->getStatus(), VoteTimer::Stopped);
    }

    // The stopped signal reports a count-down that ran out, so stop() called by hand must stay
    // silent in both modes. The count-up keeps its 75 whole seconds after the stop.
    void manualStopEmitsNothing()
    {
        auto timer = makeTimer(0);
        QSignalSpy stopped(timer.get(), &VoteTimer::stopped);
        timer->start();
        nowMs += 75900;
        timer->stop();
        QCOMPARE(timer->getActualDuration(), 75);
        QCOMPARE(timer->getTime(), 75);
        QCOMPARE(stopped.count(), 0);

        auto countdown = makeTimer(30);
        QSignalSpy countdownStopped(countdown.get(), &VoteTimer::stopped);
        countdown->start();
        countdown->stop();
        QCOMPARE(countdownStopped.count(), 0);
        QVERIFY(!countdown->getCountdownTimer());
        countdown->stop(); // not started: ignored
        QCOMPARE(countdown->getStatus(), VoteTimer::Stopped);
    }

    // sub() takes off no more than what is left: with 30 s and 18 s gone, 12 s remain, so the
    // wished duration becomes 30 - 12 = 18. A demographics duration that would drop to 0 stays at
    // 12 instead.
    void subWithLittleLeft_data()
    {
        QTest::addColumn<bool>("demographics");
        QTest::addColumn<unsigned>("duration");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<unsigned>("wished");
        QTest::newRow("course duration, 12 s left") << false << 30u << qint64(18000) << 18u;
        QTest::newRow("course duration down to zero") << false << 12u << qint64(0) << 0u;
        QTest::newRow("demographics duration kept when not positive") << true << 12u << qint64(0) << 12u;
    }

    void subWithLittleLeft()
    {
        QFETCH(bool, demographics);
        QFETCH(unsigned, duration);
        QFETCH(qint64, elapsedMs);
        QFETCH(unsigned, wished);
        auto timer = makeTimer(duration);
        if (demographics)
            timer->retrieveDemographicsDuration(int(duration));
        QSignalSpy stopped(timer.get(), &VoteTimer::stopped);
        timer->start();
        nowMs += elapsedMs;
        timer->sub();
        QCOMPARE(timer->getCountdownTimer()->interval(), 0); // ends at once
        QCOMPARE(timer->getWishedDuration(), wished);
        // The end comes from the event loop, not from within sub(): wait() succeeds only if the
        // signal arrives after this line is reached.
        QVERIFY(stopped.wait(1000));
        QCOMPARE(stopped.count(), 1);
    }

    // After 10 of 60 s a step of 20 gives 60 - 10 + 20 = 70 s left, and the QTimer is set to that.
    // A count-up has no limit to extend, so its wished duration stays 0.
    void addDuringCountDownAndCountUp()
    {
        auto timer = makeTimer(60);
        timer->start();
        nowMs += 10000;
        timer->add();
        QCOMPARE(timer->getCountdownTimer()->interval(), 70000);
        QCOMPARE(timer->getTime(), 70);

        auto up = makeTimer(0);
        up->start();
        up->add();
        QCOMPARE(up->getWishedDuration(), 0u);
        QCOMPARE(up->getMode(), VoteTimer::Runaway);
    }

    void startWhileStartedAndRestart()
    {
        auto timer = makeTimer(0);
        QSignalSpy started(timer.get(), &VoteTimer::started);
        timer->start();
        nowMs += 5000;
        timer->start(); // ignored
        QCOMPARE(started.count(), 1);
        QCOMPARE(timer->getTime(), 5);
        timer->stop();
        nowMs += 1000;
        timer->start();
        QCOMPARE(timer->getTime(), 0);
        QCOMPARE(started.count(), 2);
    }

    // The 90 s substitute wins over the settings until -1 withdraws it; then the 10 s set in the
    // meantime apply.
    void substituteDurations()
    {
        settings->setTimer(45);
        auto timer = makeTimer(45);
        timer->retrieveSppDuration(90);
        settings->setTimer(10);
        timer->retrieveSettings();
        QCOMPARE(timer->getDurationOnInit(), 90u);
        timer->retrieveSppDuration(-1);
        QCOMPARE(timer->getDurationOnInit(), 10u);
        QCOMPARE(timer->getMode(), VoteTimer::Stopwatch);

        // A demographics duration gives way to a settings change.
        timer->retrieveDemographicsDuration(25);
        settings->setTimer(0);
        timer->retrieveSettings();
        QCOMPARE(timer->getDurationOnInit(), 0u);
        QCOMPARE(timer->getMode(), VoteTimer::Runaway);

        VoteTimer bare(5, 20);
        bare.retrieveSettings(); // no settings given: nothing changes
        QCOMPARE(bare.getDurationOnInit(), 5u);
    }

    // Once the 20 s limit has run out, lifting it lets the next start() count up from 0 without a
    // QTimer.
    void selfPacedRunsOnAfterTimeLimit()
    {
        auto timer = makeTimer(0);
        timer->retrieveSppDuration(20);
        timer->start();
        nowMs += 20000;
        timer->internalStop();
        QVERIFY(timer->isCountdownStopped());
        timer->retrieveSppNoTimeLimit();
        timer->start();
        nowMs += 3000;
        QCOMPARE(timer->getMode(), VoteTimer::Runaway);
        QCOMPARE(timer->getTime(), 3);
        QVERIFY(!timer->getCountdownTimer());
    }

    // With 30 s gone, a new duration of 10 would leave 10 - 30 = -20 s; the timer reports 0
    // instead.
    void durationReadDuringCountDownNeverShowsNegative()
    {
        settings->setTimer(10);
        auto timer = makeTimer(60);
        timer->start();
        nowMs += 30000;
        timer->retrieveSettings();
        QCOMPARE(timer->getTime(), 0);
        QCOMPARE(timer->getTimeString(), QStringLiteral("00:00"));
        QCOMPARE(timer->getCountdownTimer()->interval(), 60000); // the running count-down is not moved
    }
};

QTEST_GUILESS_MAIN(TestVoteTimer)
#include "tst_votetimer.moc"
