// Base state and instructor-remote keys.
#include "driver/basemanagement.h"
#include "facadefakes.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace facadetest;

namespace {

// Keys as "<text>@<ms>" separated by "|"; returns the command events fired.
QStringList press(const QString &script, CallLog &log)
{
    // Runs a whole script through one BaseManagement, so the state that decides on repeats carries
    // over from step to step. The clock lambda reads now by reference, and now must therefore be
    // set before each key is handed over.
    RecordingBaseEvents events(log);
    std::chrono::steady_clock::time_point now{};
    BaseManagement bm(&events, [&] { return now; });
    // Step times are offsets from one hour past the clock's epoch, so "@0" is not time zero. A
    // clock standing at the epoch has its own test, firstKeyAcceptedWhateverTheClock.
    const std::chrono::steady_clock::time_point start{std::chrono::hours(1)};
    for (const QString &step : script.split('|')) {
        // Splitting at the last '@' keeps blanks in the key text and lets it be empty: "@3000" is
        // an empty text at 3000 ms.
        const int at = step.lastIndexOf('@');
        now = start + std::chrono::milliseconds(step.mid(at + 1).toInt());
        bm.instructorRemoteCommandReceived("12AB0CB5", step.left(at).toStdString());
    }
    QStringList commands;
    // Entries starting with "key:" are the raw-key reports. They are left out here so that the
    // result holds just the commands, and keys() checks them separately.
    for (const std::string &e : log.entries())
        if (e.rfind("key:", 0) != 0)
            commands << QString::fromStdString(e);
    return commands;
}

} // namespace

// Covers the 250 ms repeat filter for remote keys and the open flag with its two ways of waiting,
// blockUntilBaseConnected() and the disconnect condition. Each test builds its own BaseManagement,
// so no key or state leaks into the next one.
class TstBaseManagement : public QObject
{
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("repeat within window") << "A@0|A@100" << QStringList{"StartStopSelect"};
        // The window is half open: a gap of 249 ms is dropped as a repeat, a gap of 250 ms counts
        // as a new press.
        QTest::newRow("repeat at exactly 250 ms") << "A@0|A@250" << QStringList{"StartStopSelect", "StartStopSelect"};
        QTest::newRow("249 ms is a repeat") << "A@0|A@249" << QStringList{"StartStopSelect"};
        // The filter compares with the last accepted key alone. B at 50 replaces A there, so A at
        // 100 passes although the first A is just 100 ms old.
        QTest::newRow("other key in between")
            << "A@0|B@50|A@100" << QStringList{"StartStopSelect", "ShowResults", "StartStopSelect"};
        // A dropped key does not restart the window: 200 is dropped, 400 is 400 ms after the
        // accepted 0 and passes, 600 is 200 ms after 400 and is dropped. If dropped keys did
        // restart it, a held key would give a single Next.
        QTest::newRow("window from last accepted key") << "C@0|C@200|C@400|C@600" << QStringList{"Next", "Next"};
        QTest::newRow("letters") << "A@0|B@1000|C@2000|D@3000|E@4000"
                                 << QStringList{"StartStopSelect", "ShowResults", "Next", "Prev", "SelectAnswer"};
        QTest::newRow("arrow texts")
            << "ARROW_LEFT@0|ARROW_RIGHT@1000|ARROW_UP@2000|ARROW_DOWN@3000|PREV@4000|NEXT@5000"
            << QStringList{"Left", "Right", "Up", "Down", "PrevBis", "NextBis"};
        QTest::newRow("eight-character texts")
            << "--118811@0|--228822@1000|--  88  @2000|--008800@3000|--338833@4000|--448844@5000"
            << QStringList{"Left", "Right", "Up", "Down", "PrevBis", "NextBis"};
        // Repeats are recognized by the key text, not by the command it maps to, so two texts for
        // Left 10 ms apart fire twice.
        QTest::newRow("two texts of one key are different keys")
            << "ARROW_LEFT@0|--118811@10" << QStringList{"Left", "Left"};
        // Matching is exact: lower case, an empty text and a text one blank short of eight
        // characters all miss. The texts differ and lie 1000 ms apart, so the repeat filter drops
        // none of them.
        QTest::newRow("unrecognized") << "a@0|F@1000|1@2000|@3000|--  88 @4000"
                                      << QStringList{"Unrecognized", "Unrecognized", "Unrecognized", "Unrecognized",
                                                     "Unrecognized"};
        QTest::newRow("unrecognized repeat") << "F@0|F@100" << QStringList{"Unrecognized"};
    }
    void keys()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, commands);
        CallLog log;
        QCOMPARE(press(script, log), commands);
        // The raw key is reported for every key, dropped ones included, first.
        const auto entries = log.entries();
        // A script with n separators has n + 1 steps, and each must leave one raw entry:
        // "A@0|A@100" gives two raw entries but one command.
        QCOMPARE(int(std::count_if(entries.begin(), entries.end(),
                                   [](const std::string &e) { return e.rfind("key:12AB0CB5:", 0) == 0; })),
                 script.count('|') + 1);
        QVERIFY(entries.front().rfind("key:", 0) == 0);
        QCOMPARE(log.count("PressedTwice"), 0);
    }

    void firstKeyAcceptedWhateverTheClock()
    {
        CallLog log;
        RecordingBaseEvents events(log);
        // The clock stays at the epoch, so no time has passed when the first key arrives. It must
        // be accepted because no key came before it, not because a window has run out.
        BaseManagement bm(&events, [] { return std::chrono::steady_clock::time_point{}; });
        bm.instructorRemoteCommandReceived("X", "B");
        QCOMPARE(log.count("ShowResults"), 1);
    }

    void openWaitReturnsAtOnceWhenOpen()
    {
        CallLog log;
        RecordingBaseEvents events(log);
        BaseManagement bm(&events);
        bm.baseIsOpen();
        QVERIFY(bm.isBaseOpen());
        bm.blockUntilBaseConnected(); // would hang otherwise
        QCOMPARE(log.entries(), std::vector<std::string>{"baseIsOpen"});
    }

    void openWaitEndsWithOpening()
    {
        CallLog log;
        RecordingBaseEvents events(log);
        BaseManagement bm(&events);
        // Atomic because the waiting thread sets it while the test thread reads it.
        std::atomic<bool> returned{false};
        std::thread reader([&] {
            bm.blockUntilBaseConnected();
            returned = true;
        });
        // None of these four state changes may release the waiter; baseIsOpen() does.
        bm.baseDisconnected();
        bm.baseNotPluggedIn();
        bm.basePluggedIn();
        bm.baseOpening();
        QVERIFY(!returned);
        bm.baseIsOpen();
        reader.join();
        QVERIFY(returned);
    }

    void disconnectWakesLoopAndFiresWhenClosed()
    {
        CallLog log;
        RecordingBaseEvents events(log);
        BaseManagement bm(&events);
        bm.baseDisconnected(); // not open: still reported
        QCOMPARE(log.count("baseDisconnected"), 1);

        bm.baseIsOpen();
        std::atomic<bool> woke{false};
        // This is how a waiter has to use the pair: hold disconnectMutex() and test isBaseOpen()
        // again after each wake-up. That covers spurious wake-ups, and also a disconnection that
        // comes before this thread gets the lock, since the loop body is then never entered.
        std::thread loop([&] {
            boost::unique_lock<boost::mutex> lock(bm.disconnectMutex());
            while (bm.isBaseOpen())
                bm.disconnectCondition().wait(lock);
            woke = true;
        });
        bm.baseDisconnected();
        loop.join();
        QVERIFY(woke);
        QVERIFY(!bm.isBaseOpen());
        QCOMPARE(log.count("baseDisconnected"), 2);
    }

    void notPluggedInClearsFlagSilently()
    {
        CallLog log;
        RecordingBaseEvents events(log);
        BaseManagement bm(&events);
        bm.baseIsOpen();
        // Drops the entry left by baseIsOpen(), so the log checked below holds nothing but what
        // the next two calls fire.
        log.clear();
        bm.baseNotPluggedIn();
        bm.basePluggedIn();
        QVERIFY(!bm.isBaseOpen());
        QVERIFY(log.entries().empty());
    }

    void frequencyAndPingEvents()
    {
        CallLog log;
        RecordingBaseEvents events(log);
        BaseManagement bm(&events);
        bm.frequenciesAreOccupied("Occupied");
        // An empty text still fires the occupied event; it does not stand for free frequencies.
        bm.frequenciesAreOccupied("");
        bm.frequenciesAreFree();
        bm.basePingFailed();
        bm.baseOpening();
        QCOMPARE(log.entries(), (std::vector<std::string>{"frequenciesAreOccupied", "frequenciesAreOccupied",
                                                          "frequenciesAreFree", "basePingFailed", "baseOpening"}));
        // Announcing the opening is not being open: the flag is still false after baseOpening().
        QVERIFY(!bm.isBaseOpen());
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include below has to stay because
// the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstBaseManagement)
#include "tst_basemanagement.moc"
