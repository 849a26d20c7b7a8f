/*
 * Lets a test run the driver's threads against scripted answers and check the order of what they
 * did. The fakes hold a reference to a call log and write into it as they are called, so fakes
 * given the same log leave one common sequence. A test thread scripts the protocol's pings, opens
 * and reads, then waits on the log for an entry to appear instead of sleeping. The log must
 * outlive the fakes that refer to it, and the threads that use them.
 */
#pragma once

// Doubles for the driver-thread tests: a call log shared by several fakes,
// so a test sees the order of calls across them.

#include "driver/ibasemanagement.h"
#include "driver/iinputreportsparser.h"
#include "driver/iprotocol.h"
#include "driver/isleeper.h"
#include "model/ibasemanagementevents.h"

#include <boost/thread/thread.hpp>

#include <algorithm>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace facadetest {

// A list of text entries that several threads add to. Entries are compared as a whole:
// "print(1,Hi)" is not counted for "print".
class CallLog
{
public:
    void add(const std::string &entry)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_entries.push_back(entry);
        }
        // Wakes all waiters, as each may wait for another entry, and does so after the unlock, so
        // that they need not block on the mutex again.
        m_changed.notify_all();
    }
    std::vector<std::string> entries() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }
    int count(const std::string &entry) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const auto &e : m_entries)
            n += e == entry ? 1 : 0;
        return n;
    }
    // Waits until `entry` was logged n times (false after timeoutMs).
    bool waitFor(const std::string &entry, int n, int timeoutMs = 5000) const
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Counts from the start of the log, not from this call: with "ping", "openBase", "ping"
        // logged, a wait for two pings returns at once. To wait for a new entry, clear the log
        // first or ask for one more than count() gives.
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            int c = 0;
            for (const auto &e : m_entries)
                c += e == entry ? 1 : 0;
            return c >= n;
        });
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.clear();
    }

private:
    mutable std::mutex m_mutex;
    // Mutable, as the mutex is, because waiting is part of the const interface.
    mutable std::condition_variable m_changed;
    std::vector<std::string> m_entries;
};

// Logs each callback by name ("StartStopSelect" for
// instructorRemoteCommandStartStopSelect, "key:<id>:<answer>" for the raw key).
class RecordingBaseEvents : public IBaseManagementEvents
{
public:
    // The entries carry no mark of the fake they come from. "baseIsOpen" looks the same from here
    // and from LoggingBaseManagement, so a test that must tell them apart needs two logs.
    explicit RecordingBaseEvents(CallLog &log) : log(log) {}
    void baseOpening() override { log.add("baseOpening"); }
    void baseIsOpen() override { log.add("baseIsOpen"); }
    void baseDisconnected() override { log.add("baseDisconnected"); }
    void basePingFailed() override { log.add("basePingFailed"); }
    void frequenciesAreFree() override { log.add("frequenciesAreFree"); }
    void frequenciesAreOccupied() override { log.add("frequenciesAreOccupied"); }
    void instructorRemoteCommandReceived(ClickerID id, VoteAnswer answer) override
    {
        log.add("key:" + id + ":" + answer);
    }
    void instructorRemoteCommandStartStopSelect() override { log.add("StartStopSelect"); }
    void instructorRemoteCommandShowResults() override { log.add("ShowResults"); }
    void instructorRemoteCommandNext() override { log.add("Next"); }
    void instructorRemoteCommandPrev() override { log.add("Prev"); }
    void instructorRemoteCommandSelectAnswer() override { log.add("SelectAnswer"); }
    void instructorRemoteCommandLeft() override { log.add("Left"); }
    void instructorRemoteCommandRight() override { log.add("Right"); }
    void instructorRemoteCommandUp() override { log.add("Up"); }
    void instructorRemoteCommandDown() override { log.add("Down"); }
    void instructorRemoteCommandPrevBis() override { log.add("PrevBis"); }
    void instructorRemoteCommandNextBis() override { log.add("NextBis"); }
    void instructorRemoteCommandUnrecognized() override { log.add("Unrecognized"); }
    void instructorRemoteCommandPressedTwice() override { log.add("PressedTwice"); }

    CallLog &log;
};

// Logs each pause ("sleepLong"); a pause is an interruption point, as the
// real sleeper's are, but takes no time.
class LoggingSleeper : public ISleeper
{
public:
    explicit LoggingSleeper(CallLog &log) : log(log) {}
    void sleepShort() override { pause("sleepShort"); }
    void sleepMedium() override { pause("sleepMedium"); }
    void sleepLong() override { pause("sleepLong"); }
    void sleepOneSecond() override { pause("sleepOneSecond"); }
    void sleepTwoSeconds() override { pause("sleepTwoSeconds"); }
    // Value and unit are not logged, so pauses of different lengths look alike here.
    void sleep(int, char) override { pause("sleep"); }

    CallLog &log;

private:
    void pause(const char *name)
    {
        // Logged before the interruption point, so the pause in which a thread was interrupted is
        // still in the log. The yield lets other threads run, as a loop that relies on its pauses
        // would otherwise spin.
        log.add(name);
        boost::this_thread::interruption_point();
        boost::this_thread::yield();
    }
};

// A protocol whose ping, open and read answers are scripted; every call is
// logged. Unscripted pings and opens answer `defaultPing` / `defaultOpen`;
// unscripted reads wait (as a real timed read does) and return true.
class ScriptedProtocol : public IProtocol
{
public:
    // One scripted answer to a timed read. {true, 0} is a read that worked but brought no data,
    // {true, 3} delivers an event of type 3, and {false, 3} fails without delivering it.
    struct Read
    {
        bool ok;
        int eventType; // 0: no event
    };
    explicit ScriptedProtocol(CallLog &log) : log(log) {}

    void scriptPings(std::vector<bool> answers)
    {
        // Adds to the answers still waiting, which are used from the front. With true and false
        // scripted and defaultPing set to true, the pings answer true, false, then true from there
        // on.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pings.insert(m_pings.end(), answers.begin(), answers.end());
    }
    void scriptOpens(std::vector<bool> answers)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_opens.insert(m_opens.end(), answers.begin(), answers.end());
    }
    void scriptReads(std::vector<Read> reads)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_reads.insert(m_reads.end(), reads.begin(), reads.end());
        }
        // Ends the wait of a reader that found no read scripted, which then takes the new one.
        m_readCondition.notify_all();
    }

    bool pingBasePlug() override
    {
        log.add("ping");
        // Comes before the scripted answer is taken, so an interrupted ping is logged but leaves
        // its answer for the next one.
        boost::this_thread::interruption_point();
        return next(m_pings, defaultPing);
    }
    bool openBase() override
    {
        log.add("openBase");
        return next(m_opens, defaultOpen);
    }
    // The event and gotData must not be null, as both are read first. Leftovers from an earlier
    // read add a "dirty" entry, so a test finds them in the log and the read itself goes on.
    bool readDeviceTimeOut(unsigned char *buffer, int length, TallomirEventData *event, bool *gotData, int) override
    {
        // The reader hands over cleared buffers every time.
        if (*gotData || event->type != 0 || std::any_of(buffer, buffer + length, [](unsigned char b) { return b; }))
            log.add("dirty");
        boost::unique_lock<boost::mutex> lock(m_readMutex);
        for (;;) {
            {
                // Held only while the queue is looked at, and let go before the wait, so that
                // scriptReads() can add to it meanwhile.
                std::lock_guard<std::mutex> l(m_mutex);
                if (!m_reads.empty()) {
                    const Read r = m_reads.front();
                    m_reads.pop_front();
                    log.add(r.ok ? "read" : "readFailed");
                    if (r.ok && r.eventType != 0) {
                        event->type = r.eventType;
                        buffer[0] = 0x5A; // the reader must not keep this
                        *gotData = true;
                    }
                    return r.ok;
                }
            }
            // The queue has another mutex than this wait, so a notification can fall between the
            // look at the queue and the wait; the 20 ms bound makes the loop look again. With
            // nothing scripted the read goes on past the caller's timeout. The boost wait is an
            // interruption point, so interrupting the thread ends it.
            m_readCondition.wait_for(lock, boost::chrono::milliseconds(20));
        }
    }
    bool closeBase() override { return call("closeBase"); }
    bool resetBase() override { return call("resetBase"); }
    bool isDeviceConnectedAndReady() override { return call("isDeviceConnectedAndReady"); }
    bool waitForDeviceConnectedAndReady() override { return call("waitForDeviceConnectedAndReady"); }
    bool setFrequencies(unsigned char, unsigned char, bool) override { return call("setFrequencies"); }
    bool soundFrequencies(unsigned char, unsigned char, unsigned int) override { return call("soundFrequencies"); }
    bool startVotes(IVoteConstants::VoteMode mode, int a, int b) override
    {
        return call("startVotes(" + std::to_string(int(mode)) + "," + std::to_string(a) + "," + std::to_string(b) +
                    ")");
    }
    bool prepareStopVotes() override { return call("prepareStopVotes"); }
    bool stopVotes(IVoteConstants::VoteMode mode, int a, int b) override
    {
        return call("stopVotes(" + std::to_string(int(mode)) + "," + std::to_string(a) + "," + std::to_string(b) + ")");
    }
    bool startLogin(ClickerID id) override { return call("startLogin(" + id + ")"); }
    bool stopLogin() override { return call("stopLogin"); }
    bool getBaseFirmwareVersion(unsigned int &version) override
    {
        // Set even when commandResult makes the call fail, so the caller's variable has a value
        // either way.
        version = 0;
        return call("getBaseFirmwareVersion");
    }
    bool PrintToScreenDevice(std::string text, unsigned short line) override
    {
        return call("print(" + std::to_string(line) + "," + text + ")");
    }
    bool setSmartInstructorRemoteId(ClickerID id) override { return call("setSmartInstructorRemoteId(" + id + ")"); }
    bool setWelcomeMessage(ClickerWelcome text) override { return call("setWelcomeMessage(" + text + ")"); }
    bool setInstructorRemoteId(ClickerID id) override { return call("setInstructorRemoteId(" + id + ")"); }
    bool getInstructorRemoteId() override { return call("getInstructorRemoteId"); }
    bool clearInstructorRemoteId() override { return call("clearInstructorRemoteId"); }
    bool stopRFActivity() override { return call("stopRFActivity"); }
    bool queryBaseFirmwareVersion() override { return call("queryBaseFirmwareVersion"); }
    bool clearBaseStatusInfo() override { return call("clearBaseStatusInfo"); }

    CallLog &log;
    bool defaultPing = false;
    bool defaultOpen = false;
    // One answer shared by the operations that go through call(); pings, opens and reads do not
    // use it.
    bool commandResult = true; // answer of the other operations

private:
    bool call(const std::string &entry)
    {
        log.add(entry);
        return commandResult;
    }
    bool next(std::deque<bool> &answers, bool fallback)
    {
        // Scripts may grow on the test's thread while the driver's thread takes answers, so the
        // look at the queue and the removal share one lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (answers.empty())
            return fallback;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::mutex m_mutex;
    std::deque<bool> m_pings;
    std::deque<bool> m_opens;
    std::deque<Read> m_reads;
    boost::mutex m_readMutex;
    boost::condition_variable_any m_readCondition;
};

// A base management that logs every call (for the parser and reader tests).
class LoggingBaseManagement : public IBaseManagement
{
public:
    explicit LoggingBaseManagement(CallLog &log) : IBaseManagement(nullptr), log(log) {}
    // Returns at once, so a thread under test is not held up here as the name would suggest.
    void blockUntilBaseConnected() override { log.add("blockUntilBaseConnected"); }
    void baseNotPluggedIn() override { log.add("baseNotPluggedIn"); }
    void basePluggedIn() override { log.add("basePluggedIn"); }
    void baseOpening() override { log.add("baseOpening"); }
    void baseIsOpen() override { log.add("baseIsOpen"); }
    void baseDisconnected() override { log.add("baseDisconnected"); }
    void basePingFailed() override { log.add("basePingFailed"); }
    void instructorRemoteCommandReceived(ClickerID id, VoteAnswer answer) override
    {
        log.add("key:" + id + ":" + answer);
    }
    void frequenciesAreFree() override { log.add("frequenciesAreFree"); }
    // Logs the reason too, unlike RecordingBaseEvents, whose callback of this name gets none.
    void frequenciesAreOccupied(std::string reason) override { log.add("frequenciesAreOccupied(" + reason + ")"); }
    // Real objects, as the caller gets references to lock and wait on. This fake does not lock or
    // notify them itself: a test that lets a thread wait on the condition has to notify it.
    boost::mutex &disconnectMutex() override { return m_mutex; }
    boost::condition_variable &disconnectCondition() override { return m_condition; }

    CallLog &log;

private:
    boost::mutex m_mutex;
    boost::condition_variable m_condition;
};

// Logs resetSequenceCheck; nothing else is used by the connection loop.
class LoggingParser : public IInputReportsParser
{
public:
    // The other methods do nothing or give a fixed answer, so a missing log entry does not mean
    // that they were not called.
    explicit LoggingParser(CallLog &log) : log(log) {}
    void listenWait() override {}
    void resetSequenceCheck() override { log.add("resetSequenceCheck"); }
    void setVoteSessionMutators(IVoteSessionMutators *) override {}
    void releaseVoteSessionMutators(IVoteSessionMutators *) override {}
    void setVoteSessionMutatorsAfter(IVoteSessionMutators *, std::uint32_t) override {}
    void closeVoteSessionMutators(IVoteSessionMutators *, std::uint32_t) override {}
    void setInstructorRemoteId(const ClickerID &) override {}
    unsigned int getBaseFirmwareVersion() override { return 0; }
    void processRawData() override {}
    bool voteReport(IRawDataElement *) override { return true; }
    bool voteAnswer(IRawDataElement *, unsigned int &, unsigned int) override { return true; }
    bool managementReport(IRawDataElement *) override { return false; }
    void startTimedFinishedStatus() override {}
    void fireTimedFinishedStatus(const boost::system::error_code &) override {}
    void stopListening() override {}

    CallLog &log;
};

} // namespace facadetest
