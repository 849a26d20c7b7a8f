// The connection loop against scripted collaborators.
#include "driver/basemanagement.h"
#include "driver/connectbase.h"
#include "facadefakes.h"

#include <boost/thread/thread.hpp>

#include <QtTest>

using namespace facadetest;
using Log = std::vector<std::string>;

namespace {

// The real base management, with the two silent steps logged as well.
class LoggedBaseManagement : public BaseManagement
{
public:
    LoggedBaseManagement(IBaseManagementEvents *events, CallLog &log) : BaseManagement(events), log(log) {}
    // The entry is added before the state changes, so it comes ahead of anything the change sets
    // off on another thread.
    void baseNotPluggedIn() override
    {
        log.add("baseNotPluggedIn");
        BaseManagement::baseNotPluggedIn();
    }
    void basePluggedIn() override
    {
        log.add("basePluggedIn");
        BaseManagement::basePluggedIn();
    }
    CallLog &log;
};

// The collaborators share one log, which makes the order of calls across them comparable. The
// thread works on these members, so call stop() before a Loop goes out of scope.
struct Loop
{
    CallLog log;
    RecordingBaseEvents events{log};
    LoggedBaseManagement management{&events, log};
    ScriptedProtocol protocol{log};
    LoggingSleeper sleeper{log};
    LoggingParser parser{log};
    ConnectBase connect{&sleeper, &protocol, &management, &parser};
    std::unique_ptr<boost::thread> thread;

    void start()
    {
        thread = std::make_unique<boost::thread>([this] { connect.connectLoop(); });
    }
    // Interrupts the loop wherever it waits and joins it.
    bool stop()
    {
        // Boost keeps an interruption pending until the thread reaches an interruption point, so
        // it may come before the loop starts to wait. The time limit turns a hang into a failed
        // check.
        thread->interrupt();
        return thread->try_join_for(boost::chrono::seconds(10));
    }
    // Gives the first n entries, or fewer if the log is shorter; taking the minimum keeps resize()
    // from padding with empty strings.
    Log first(size_t n) const
    {
        Log all = log.entries();
        all.resize(std::min(n, all.size()));
        return all;
    }
};

} // namespace

class TstConnectBase : public QObject
{
    Q_OBJECT

private slots:
    void withoutCollaboratorsTheLoopDoesNotRun()
    {
        ConnectBase empty;
        empty.connectLoop(); // returns at once
        CallLog log;
        ScriptedProtocol protocol(log);
        LoggingBaseManagement management(log);
        // Leaving out the parser alone is enough to keep the loop from running; the empty log
        // shows that not even a ping went out.
        ConnectBase noParser(&protocol, &management);
        noParser.connectLoop();
        QVERIFY(log.entries().empty());
    }

    void pingsWithPausesWhileNoBase()
    {
        Loop l;
        l.start();
        QVERIFY(l.log.waitFor("ping", 3));
        QVERIFY(l.stop()); // interrupted in a pause
        // Two full rounds and the start of a third. What follows depends on when the interruption
        // lands, so it is not compared.
        QCOMPARE(l.first(7),
                 (Log{"ping", "baseNotPluggedIn", "sleepLong", "ping", "baseNotPluggedIn", "sleepLong", "ping"}));
        QCOMPARE(l.log.count("baseOpening"), 0);
    }

    void failedOpenRetriesAtOnceThenWaitsWhileOpen()
    {
        Loop l;
        l.protocol.scriptPings({true, true});
        l.protocol.scriptOpens({false, true});
        l.start();
        // The second reset is the last step before the loop waits for a disconnection.
        // Disconnecting earlier could put "baseDisconnected" ahead of it in the log.
        QVERIFY(l.log.waitFor("resetSequenceCheck", 2));
        QVERIFY(l.log.waitFor("baseIsOpen", 1));
        l.management.baseDisconnected();
        QVERIFY(l.log.waitFor("ping", 3));
        QVERIFY(l.stop());
        // The sequence check is reset after a failed open as well as after a successful one. The
        // failed round goes straight back to pinging, whereas a failed ping is followed by
        // sleepLong.
        QCOMPARE(l.first(13),
                 (Log{"ping", "basePluggedIn", "baseOpening", "openBase", "resetSequenceCheck", // failed: no pause
                      "ping", "basePluggedIn", "baseOpening", "openBase", "baseIsOpen", "resetSequenceCheck",
                      "baseDisconnected", "ping"}));
    }

    void interruptedWhileWaitingForDisconnect()
    {
        Loop l;
        l.protocol.scriptPings({true});
        l.protocol.scriptOpens({true});
        l.start();
        QVERIFY(l.log.waitFor("resetSequenceCheck", 1));
        QVERIFY(l.stop());
        // The interruption ends the loop without closing the base: the flag stays set, and there
        // is no second ping.
        QVERIFY(l.management.isBaseOpen());
        QCOMPARE(l.log.count("ping"), 1);
    }
};

QTEST_GUILESS_MAIN(TstConnectBase)
#include "tst_connectbase.moc"
