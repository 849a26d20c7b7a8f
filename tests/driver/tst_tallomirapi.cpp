// The driver wired as start-up wires it, over the simulated base station.
#include "simulatedbasecase.h"

#include "driver/ibasemanagement.h"
#include "driver/settingsapi.h"
#include "driver/tallomirapi.h"
#include "model/basemanagementeventsqt.h"
#include "model/modeltesthelpers.h"
#include "model/voteeventsqt.h"
#include "model/votesession.h"
#include "platform/simulatedbase.h"
#include "station/stationlinks.h"

#include <QDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using tallomir::platform::SimulatedBase;
using Signals = BaseManagementQtSignals;

namespace {

const SimulatedBase::RemoteId kInstructor{{0x12, 0xAB, 0x0C}}; // 12AB0CB5
const SimulatedBase::RemoteId kStudent1{{0x21, 0x43, 0x65}};   // 21436507
const SimulatedBase::RemoteId kStudent2{{0x01, 0x02, 0x03}};   // 01020300

int threadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

std::string padded(const std::string &text)
{
    std::string s = text;
    s.resize(16, ' ');
    return s;
}

// What reached the GUI thread, by signal. Every connection is automatic, as
// in the program, so a signal emitted on a driver thread arrives queued.
class Seen : public QObject
{
public:
    void watch(BaseManagementEventsQt *b)
    {
        connect(b, &Signals::baseOpeningSignal, this, [this] { note("opening"); });
        connect(b, &Signals::baseIsOpenSignal, this, [this] { note("open"); });
        connect(b, &Signals::baseDisconnectedSignal, this, [this] { note("disconnected"); });
        connect(b, &Signals::instructorRemoteCommandReceivedSignal, this, [this] { note("key"); });
        connect(b, &Signals::instructorRemoteCommandStartStopSelectSignal, this, [this] { note("select"); });
        connect(b, &Signals::instructorRemoteCommandLeftSignal, this, [this] { note("left"); });
    }
    void watch(VoteEventsQt *v)
    {
        connect(v, &VoteEventsQtSignals::voteAnswerReceivedSignal, this, [this](const QString &id, bool, int) {
            voters << id;
            note("vote");
        });
    }
    int operator[](const char *name) const { return counts.value(name); }

    QMap<QString, int> counts;
    QStringList voters;
    bool offGuiThread = false;

private:
    void note(const char *name)
    {
        ++counts[name];
        offGuiThread = offGuiThread || QThread::currentThread() != thread();
    }
};

// Start-up's wiring of the driver, with one running poll.
struct Driver
{
    Driver()
    {
        settings.setInstructorRemoteIdInit("12AB0CB5");
        api = std::make_unique<TallomirAPI>(&bridge, &settings, nullptr);
        poll = std::make_unique<VoteSession>(1, IVoteConstants::MultipleChoice, false, false, 1, &voteEvents,
                                             &courseSettings, nullptr, 0, 0, nullptr);
        poll->setStatus(Running);
        seen.watch(&bridge);
        seen.watch(&voteEvents);
    }
    ~Driver()
    {
        api.reset();
        poll.reset();
    }
    bool runUntilOpen()
    {
        api->run();
        return QTest::qWaitFor([this] { return seen["open"] > 0; }, 10000);
    }
    // Open, with the first poll started through the writer.
    bool pollingOn(const SimulatedBase &base)
    {
        if (!runUntilOpen() || !api->startVotesQueued(poll.get(), 0))
            return false;
        api->awaitQueued();
        return base.running();
    }

    Seen seen;
    BaseManagementEventsQt bridge;
    SettingsAPI settings;
    VoteEventsQt voteEvents;
    modeltest::TestCourseSettings courseSettings;
    std::unique_ptr<TallomirAPI> api;
    std::unique_ptr<VoteSession> poll;
};

} // namespace

class TstTallomirAPI : public drivertest::SimulatedBaseCase
{
    Q_OBJECT

private slots:
    void votesKeysAndReconnection()
    {
        base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
        Driver d;
        QVERIFY(d.runUntilOpen());
        QVERIFY(d.seen["opening"] >= 1);
        QCOMPARE(base->instructor(), (std::vector<uint8_t>{0x12, 0xAB, 0x0C}));

        QVERIFY(d.api->startVotes(d.poll.get(), 0));
        QTRY_VERIFY(base->running());
        base->sendChoice(kStudent1, 'B');
        QTRY_COMPARE(d.seen["vote"], 1);
        QCOMPARE(d.seen.voters, QStringList{"21436507"});
        QCOMPARE(d.poll->getVoteCount(), 1);
        QCOMPARE(QString::fromStdString(d.poll->getValidVotes().value("21436507")->getVoteAnswer()), QString("B"));

        // Instructor keys: commands, repeats within 250 ms dropped, never votes.
        base->sendInstructorKey(kInstructor, "A");
        base->sendInstructorKey(kInstructor, "A");
        base->sendInstructorKey(kInstructor, "--118811");
        QTRY_COMPARE(d.seen["left"], 1);
        QCOMPARE(d.seen["select"], 1);
        QCOMPARE(d.seen["key"], 3);
        QCOMPARE(d.poll->getVoteCount(), 1);

        // Unplugged: reported; plugged back: open again, votes flow again.
        base->unplug();
        QTRY_VERIFY_WITH_TIMEOUT(d.seen["disconnected"] >= 1, 10000);
        QVERIFY(!d.api->getBaseManagement()->isBaseOpen());
        base->plug();
        QTRY_VERIFY_WITH_TIMEOUT(d.seen["open"] == 2, 10000);
        QVERIFY(d.api->startVotes(d.poll.get(), 0));
        QTRY_VERIFY(base->running());
        base->sendChoice(kStudent2, 'C');
        QTRY_COMPARE(d.seen["vote"], 2);
        QCOMPARE(d.seen.voters.last(), QString("01020300"));
        QVERIFY(!d.seen.offGuiThread);
    }

    void operationsOnAnOpenBase()
    {
        base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
        Driver d;
        d.settings.setFrequenciesInit('B', 'C');
        QVERIFY(d.runUntilOpen());
        QVERIFY(d.api->getBaseFirmwareVersion() != 0);

        QVERIFY(!d.api->changeFrequencies('A', 'E', "12AB0CB5"));
        QVERIFY(!d.api->changeFrequencies('a', 'B', "12AB0CB5"));
        QCOMPARE(d.settings.getFrequencyInit(1), (unsigned char)'B');
        QCOMPARE(d.settings.getFrequencyInit(2), (unsigned char)'C');
        QVERIFY(d.api->changeFrequencies('D', 'D', "12AB0CB5"));
        QCOMPARE(d.settings.getFrequencyInit(1), (unsigned char)'D');
        QCOMPARE(base->roomCode(), std::string("DD"));

        base->clearLog();
        QVERIFY(d.api->startVotes(nullptr, 0));
        QVERIFY(base->commands().empty());
        QVERIFY(d.api->startVotes(d.poll.get(), 0));
        QVERIFY(base->running());
        QVERIFY(d.api->stopVotes(nullptr, 0)); // still stops the base
        QVERIFY(!base->running());

        // After reInit the parser has no poll: votes go nowhere until a new start.
        QVERIFY(d.api->startVotes(d.poll.get(), 0));
        d.api->reInit();
        base->sendChoice(kStudent1, 'A');
        base->sendInstructorKey(kInstructor, "B"); // handled in order: the vote before it is gone
        QTRY_COMPARE(d.seen["key"], 1);
        QVERIFY(d.api->startVotes(d.poll.get(), 0));
        base->sendChoice(kStudent2, 'E');
        QTRY_COMPARE(d.seen["vote"], 1);
        QCOMPARE(d.seen.voters, QStringList{"01020300"});
        QCOMPARE(d.poll->getVoteCount(), 1);

        // Display lines reach the base in their order, written by a driver
        // thread: the caller (here the GUI thread) never waits for the link.
        base->clearLog();
        d.api->printToScreenDevice("Hello", 1);
        d.api->printToScreenDevice("World", 2);
        QTRY_COMPARE(base->line(2), padded("World"));
        QCOMPARE(base->line(1), padded("Hello"));
        const auto commands = base->commands();
        const auto threads = base->commandThreads();
        QCOMPARE(threads.size(), commands.size());
        std::vector<std::string> lines;
        for (size_t i = 0; i < commands.size(); ++i) {
            if (commands[i][1] != 0x13 && commands[i][1] != 0x14)
                continue;
            lines.push_back(std::to_string(commands[i][1] - 0x12) + ":" +
                            std::string(commands[i].begin() + 2, commands[i].begin() + 18));
            QVERIFY(threads[i] != std::this_thread::get_id());
        }
        QCOMPARE(lines, (std::vector<std::string>{"1:" + padded("Hello"), "2:" + padded("World")}));

        d.api->stopRFActivity();
        QTRY_COMPARE(base->line(1), padded("Tallomir System"));
        QTRY_COMPARE(base->line(2), std::string("    USB Base    "));
    }

    // A report that reaches the parser while the writer has not yet started
    // the next poll belongs to the poll before, under its mode, as when the
    // start went out at once; from the start on, reports go to the next poll.
    void reportBeforeAQueuedStartStaysWithThePollBefore()
    {
        base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
        Driver d;
        QVERIFY(d.runUntilOpen());
        QVERIFY(d.api->startVotes(d.poll.get(), 0));
        QVERIFY(d.api->stopVotes(d.poll.get(), 0));
        VoteSession next(2, IVoteConstants::Numeric, false, false, 2, &d.voteEvents, &d.courseSettings, nullptr, 0, 0,
                         nullptr);
        next.setStatus(Running);

        // The writer is held by an earlier start the base is slow to answer.
        base->clearLog();
        base->setSilent(0x19, true);
        QVERIFY(d.api->startVotesQueued(d.poll.get(), 0));
        QVERIFY(base->waitForCommands(1, 5000));
        QCOMPARE(int(base->commands().front()[1]), 0x19);
        QVERIFY(d.api->startVotesQueued(&next, 0));
        base->sendChoice(kStudent1, 'B');
        base->sendInstructorKey(kInstructor, "B"); // handled after the vote
        QTRY_COMPARE(d.seen["key"], 1);
        QCOMPARE(next.getVoteCount(), 0);
        QCOMPARE(d.poll->getVoteCount(), 1);
        QCOMPARE(d.poll->getValidVotes().value("21436507")->getVoteMode(), IVoteConstants::MultipleChoice);

        // The base refuses the earlier start; the next one goes out.
        base->setSilent(0x19, false);
        base->sendRaw({0x01, 0x19, 0xBB});
        QTRY_VERIFY(base->running());
        QCOMPARE(base->mode(), 0x67);
        base->sendNumeric(kStudent2, "42");
        base->sendInstructorKey(kInstructor, "C");
        QTRY_COMPARE(d.seen["key"], 2);
        QCOMPARE(next.getVoteCount(), 1);
        QCOMPARE(next.getValidVotes().value("01020300")->getVoteMode(), IVoteConstants::Numeric);
        QCOMPARE(d.poll->getVoteCount(), 1);
    }

    // Votes and keys that come while a command waits for its reply are
    // handled at once: the reader never waits for the writer's command.
    void reportsFlowWhileACommandAwaitsItsReply()
    {
        // A reply wait well past the bound of each check below.
        struct ReplyWait
        {
            ReplyWait() { tallomir::station::setCommandTimeoutMs(20000); }
            ~ReplyWait() { tallomir::station::setCommandTimeoutMs(5000); }
        } replyWait;
        base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
        Driver d;
        QVERIFY(d.runUntilOpen());
        base->clearLog();
        base->setSilent(0x19, true);
        QVERIFY(d.api->startVotesQueued(d.poll.get(), 0));
        QVERIFY(base->waitForCommands(1, 5000));
        // The vote is in before the key goes out: the key finds the reader
        // in its next read, with the start still waiting.
        base->sendChoice(kStudent1, 'A');
        QTRY_COMPARE(d.poll->getVoteCount(), 1);
        base->sendInstructorKey(kInstructor, "B");
        QTRY_COMPARE(d.seen["key"], 1);
        base->sendChoice(kStudent2, 'C');
        QTRY_COMPARE(d.poll->getVoteCount(), 2);
        QCOMPARE(base->commands().size(), size_t(1));

        base->setSilent(0x19, false);
        base->sendRaw({0x01, 0x19, 0xBB});
        d.api->awaitQueued();
    }

    // A stop the base did not answer: the next poll still starts on the base
    // and gets its votes.
    void nextPollAfterAnUnansweredStop()
    {
        base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
        Driver d;
        QVERIFY(d.pollingOn(*base));

        base->setSilent(0x12, true);
        tallomir::station::setCommandTimeoutMs(300);
        std::atomic<bool> sent{false};
        QVERIFY(d.api->stopVotesQueued(d.poll.get(), 0, [&sent] { sent = true; }));
        QTRY_VERIFY(sent.load());
        tallomir::station::setCommandTimeoutMs(5000);
        base->setSilent(0x12, false);

        VoteSession next(2, IVoteConstants::MultipleChoice, false, false, 2, &d.voteEvents, &d.courseSettings, nullptr,
                         0, 0, nullptr);
        next.setStatus(Running);
        const int before = d.poll->getVoteCount();
        base->setVirtualRemotes(3, 20);
        QVERIFY(d.api->startVotesQueued(&next, 0));
        d.api->awaitQueued();
        QVERIFY(base->running());
        QTRY_VERIFY(next.getVoteCount() >= 3);
        QCOMPARE(d.poll->getVoteCount(), before);
        // The driver's threads end before the poll they fill.
        d.api.reset();
    }

    void stopClosesItsPollWhateverItsStartDoes_data()
    {
        QTest::addColumn<bool>("stopMissed"); // the poll before's stop unanswered
        QTest::addColumn<QString>("stopAt");  // when the Stop closes the next poll
        QTest::newRow("missed stop, Stop as the start is queued") << true << "queued";
        QTest::newRow("missed stop, Stop while that stop is sent again") << true << "resending";
        QTest::newRow("missed stop, Stop once the base polls") << true << "polling";
        QTest::newRow("Stop as the start is queued") << false << "queued";
        QTest::newRow("Stop once the base polls") << false << "polling";
    }

    // The Stop closes its poll on the GUI thread while the poll's start may
    // still be on the writer thread, slowed by a base that answers late and
    // by the stop it missed before, sent again. However late the start hands
    // the poll over, no vote read later than the Stop plus the finish delay
    // counts in it.
    void stopClosesItsPollWhateverItsStartDoes()
    {
        QFETCH(bool, stopMissed);
        QFETCH(QString, stopAt);
        struct ReplyWait
        {
            ReplyWait() { tallomir::station::setCommandTimeoutMs(300); }
            ~ReplyWait() { tallomir::station::setCommandTimeoutMs(5000); }
        };
        auto replyWait = std::make_unique<ReplyWait>();
        base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
        Driver d;
        QVERIFY(d.pollingOn(*base));
        base->setSilent(0x12, stopMissed);
        std::atomic<bool> sent{false};
        QVERIFY(d.api->stopVotesQueued(d.poll.get(), 0, [&sent] { sent = true; }));
        QTRY_VERIFY(sent.load());
        base->setSilent(0x12, false);
        replyWait.reset();

        VoteSession next(2, IVoteConstants::MultipleChoice, false, false, 2, &d.voteEvents, &d.courseSettings, nullptr,
                         0, 0, nullptr);
        next.setStatus(Running);
        const int finishDelayMs = 200;
        VoteTime stop;
        const auto pressStop = [&] {
            stop = VoteTime::now();
            d.api->closePollAfter(&next, finishDelayMs);
        };
        base->setVirtualRemotes(400, 2);
        base->setReplyDelayMs(400);
        base->clearLog();
        QVERIFY(d.api->startVotesQueued(&next, 0));
        if (stopAt == "resending") {
            QVERIFY(base->waitForCommands(1, 5000));
            QCOMPARE(int(base->commands().front()[1]), 0x12);
        } else if (stopAt == "polling") {
            QTRY_VERIFY_WITH_TIMEOUT(base->running(), 10000);
        }
        pressStop();
        sent = false;
        QVERIFY(d.api->stopVotesQueued(&next, 0, [&sent] { sent = true; }));
        QTRY_VERIFY_WITH_TIMEOUT(sent.load(), 20000);
        QVERIFY(!base->running());
        base->setVirtualRemotes(0, 2);
        base->setReplyDelayMs(0);
        base->sendInstructorKey(kInstructor, "C"); // handled after every vote
        QTRY_COMPARE(d.seen["key"], 1);

        // The time stamps are taken a little after each report is read.
        const qint64 last = stop.microseconds() + (finishDelayMs + 250) * 1000LL;
        for (const IVoteElement *vote : next.getVotes())
            QVERIFY2(vote->getTime().microseconds() <= last,
                     qPrintable(QStringLiteral("a vote %1 ms after the Stop").arg((vote->getTime() - stop) / 1000)));
        // Polled before its Stop, the poll took the votes read in time.
        if (stopAt == "polling")
            QVERIFY(next.getVoteCount() > 0);
        QCOMPARE(d.poll->getVoteCount(), 0);
        d.api.reset();
    }

    void nextPollAfterARefusedStop_data()
    {
        QTest::addColumn<bool>("queued"); // the start handed to the writer
        QTest::addColumn<bool>("refusedAgain");
        QTest::newRow("queued start, the stop answered again") << true << false;
        QTest::newRow("direct start, the stop answered again") << false << false;
        QTest::newRow("queued start, the stop refused again") << true << true;
        QTest::newRow("direct start, the stop refused again") << false << true;
    }

    // A stop the base refused: the base polls on in the choice mode of the
    // poll stopped. The next poll (numeric) takes nothing the base sent
    // before that stop, sent again, was answered; refused again, the base is
    // reported lost and what it still sends counts in no poll.
    void nextPollAfterARefusedStop()
    {
        QFETCH(bool, queued);
        QFETCH(bool, refusedAgain);
        base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
        Driver d;
        QVERIFY(d.pollingOn(*base));
        base->setRefused(0x12, true);
        QVERIFY(!d.api->stopVotes(d.poll.get(), 0));
        QVERIFY(base->running());
        base->setRefused(0x12, refusedAgain);

        VoteSession next(2, IVoteConstants::Numeric, false, false, 2, &d.voteEvents, &d.courseSettings, nullptr, 0, 0,
                         nullptr);
        next.setStatus(Running);
        // The stop's answer comes late; a vote of the stopped poll reaches
        // the program before it.
        base->clearLog();
        base->setReplyDelayMs(200);
        std::thread remote([this] {
            if (base->waitForCommands(1, 5000))
                base->sendChoice(kStudent1, 'A');
        });
        if (queued)
            QVERIFY(d.api->startVotesQueued(&next, 0));
        else
            d.api->startVotes(&next, 0);
        d.api->awaitQueued();
        remote.join();
        base->setReplyDelayMs(0);
        QCOMPARE(int(base->commands().front()[1]), 0x12);
        if (refusedAgain) {
            QTRY_VERIFY_WITH_TIMEOUT(d.seen["disconnected"] >= 1, 10000);
            // Opened again once it answers; a remote's vote comes in.
            base->setRefused(0x12, false);
            QTRY_VERIFY_WITH_TIMEOUT(d.seen["open"] == 2, 10000);
            base->sendChoice(kStudent2, 'B');
        } else {
            QVERIFY(base->running());
            QCOMPARE(base->mode(), 0x67);
            base->sendNumeric(kStudent2, "42");
        }
        base->sendInstructorKey(kInstructor, "C"); // handled after the vote
        QTRY_COMPARE(d.seen["key"], 1);
        QCOMPARE(next.getVoteCount(), refusedAgain ? 0 : 1);
        if (!refusedAgain)
            QCOMPARE(QString::fromStdString(next.getVotes().first()->getVoteAnswer()), QString("42"));
        QCOMPARE(d.poll->getVoteCount(), 0);
        d.api.reset();
    }

    void firmwareWithoutBase()
    {
        Driver d;
        QCOMPARE(d.api->getBaseFirmwareVersion(), 0u);
    }

    void teardownJoinsEveryThread_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("base absent") << "absent";
        QTest::newRow("base open, reader in its timed read") << "idle";
        QTest::newRow("base open, votes flowing") << "voting";
        QTest::newRow("never run") << "created";
    }
    void teardownJoinsEveryThread()
    {
        QFETCH(QString, state);
        if (state != "absent")
            base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
        const int before = threadCount();
        {
            Driver d;
            if (state == "absent") {
                d.api->run();
                // Bounded: no opening may show while the connect loop pings for no base.
                QTest::qWait(300);
                QCOMPARE(d.seen["opening"], 0);
            } else if (state != "created") {
                QVERIFY(d.runUntilOpen());
                QVERIFY(threadCount() >= before + 6); // five driver threads and the station's reader
                if (state == "voting") {
                    base->setVirtualRemotes(200, 1);
                    QVERIFY(d.api->startVotes(d.poll.get(), 0));
                    QTRY_VERIFY(d.seen["vote"] > 20);
                }
            }
            d.api.reset();
        }
        // A joined thread's task can stay listed in /proc a moment longer on a loaded machine.
        QTRY_COMPARE_WITH_TIMEOUT(threadCount(), before, 2000);
        if (state == "idle" || state == "voting") {
            // The base is left showing the idle texts.
            QCOMPARE(base->line(1), padded("Tallomir System"));
            QCOMPARE(base->line(2), std::string("    USB Base    "));
        }
    }

    void stopIsTheOneTeardown()
    {
        base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
        const int before = threadCount();
        Driver d;
        QVERIFY(d.runUntilOpen());
        d.api->stopRFActivity();
        d.api->printToScreenDevice("After", 1);
        d.api->stop(); // the idle texts are not written a second time
        // A joined thread's task can stay listed in /proc a moment longer on a loaded machine.
        QTRY_COMPARE_WITH_TIMEOUT(threadCount(), before, 2000);
        QCOMPARE(base->line(1), padded("After"));
        d.api->stop();
        // A joined thread's task can stay listed in /proc a moment longer on a loaded machine.
        QTRY_COMPARE_WITH_TIMEOUT(threadCount(), before, 2000);
    }
};

QTEST_GUILESS_MAIN(TstTallomirAPI)
#include "tst_tallomirapi.moc"
