/*
 * Stands in for the hardware side of a driver, so that a test can steer it and read back what was
 * asked of it. Most transport operations go through one private helper, which first throws if told
 * to, then logs the call as text, then looks up the configured result. The sleeper keeps its
 * pauses in a list of its own. Both guard their records with a mutex and hand out copies, so a
 * test can look while a driver thread still runs.
 */
#pragma once

// Doubles of the transport and the sleeper for the driver tests, and a look
// at whether a driver thread waits.

#include "driver/ihid.h"
#include "driver/isleeper.h"
#include "driver/usbclickerexception.h"

#include <boost/thread/exceptions.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

namespace drivertest {

// Whether the thread (a gettid() of this process) sleeps in the kernel, on a
// lock or a condition: its state in /proc is 'S'. Running or waiting for a
// core shows 'R'.
inline bool threadSleeps(pid_t tid)
{
    // For a thread that has ended the file cannot be opened, the line stays empty and the answer
    // is false.
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // "tid (name) state ...": the name may hold blanks and parentheses.
    const std::string::size_type close = line.rfind(')');
    // The last parenthesis ends the name, and the state stands two places after it. In "77 (io
    // (1)) S 1" that parenthesis is at index 10 and the 'S' at 12; a search for the first one
    // would stop at index 9, inside the name.
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
}

// Records each pause as "<value><unit>" ("40m"); pauses nothing.
class RecordingSleeper : public ISleeper
{
public:
    void sleepShort() override { sleep(10, 'm'); }
    void sleepMedium() override { sleep(40, 'm'); }
    void sleepLong() override { sleep(100, 'm'); }
    void sleepOneSecond() override { sleep(1, 's'); }
    void sleepTwoSeconds() override { sleep(2, 's'); }
    void sleep(int value, char unit) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        pauses.push_back(std::to_string(value) + unit);
        // The hook runs with the mutex held and after the pause is recorded, so it must not call
        // taken(), which takes the same mutex.
        if (onSleep)
            onSleep();
    }
    std::vector<std::string> taken() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return pauses;
    }

    std::function<void()> onSleep;
    mutable std::mutex mutex;
    std::vector<std::string> pauses;
};

// What an operation throws. Usb is the driver's own exception type; Other is a plain int, which no
// handler for std::exception catches; Interrupt is what boost throws in an interrupted thread,
// here without a call to interrupt().
enum class Throw { Nothing, Usb, Other, Interrupt };

// A transport that records its station operations and raw writes in one
// log, answers with configurable results and can throw from any operation.
class FakeHID : public IHID
{
public:
    void setKind(int kind) { baseKind.store(kind); }

    std::vector<std::string> calls() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }
    std::vector<std::vector<unsigned char>> written() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return writes;
    }
    // Adds an entry of the test's own to the call log.
    void note(const std::string &entry)
    {
        std::lock_guard<std::mutex> lock(mutex);
        log.push_back(entry);
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        log.clear();
        writes.clear();
    }

    bool isDeviceConnected(bool &f) override
    {
        // What was found and whether the call worked are separate answers: `found` goes out here,
        // the return value comes from `results`.
        f = found;
        return call("isDeviceConnected");
    }
    bool init() override { return call("init"); }
    bool closeDevice() override { return call("closeDevice"); }
    bool isDeviceOpen() override
    {
        // Not logged, so polling the open state leaves no entries between the calls a test
        // compares.
        maybeThrow("isDeviceOpen");
        return rawOpen;
    }
    bool setNonBlocking() override { return call("setNonBlocking"); }
    bool readDevice(unsigned char *) override { return call("readDevice"); }
    bool readDeviceTimeOut(unsigned char *, int, TallomirEventData *event, bool *got, int timeOut) override
    {
        // The hook runs before the event is looked at and without the mutex, so it may change
        // eventToDeliver for this very read or call calls(). The event is not used up: each read
        // delivers it again until its type is set to 0.
        if (onRead)
            onRead();
        if (event && got && eventToDeliver.type != 0) {
            *event = eventToDeliver;
            *got = true;
        }
        return call("readDeviceTimeOut(" + std::to_string(timeOut) + ")");
    }
    bool writeDevice(const unsigned char *report) override
    {
        maybeThrow("writeDevice");
        std::lock_guard<std::mutex> lock(mutex);
        // Copies 64 bytes whatever the report means, so the caller's buffer must be at least that
        // long. This operation is logged as "write" but throws under the name "writeDevice", and
        // `results` has no say in its answer.
        writes.emplace_back(report, report + 64);
        log.push_back("write");
        return true;
    }
    bool setNumInputBuffers(int) override { return call("setNumInputBuffers"); }
    bool getNumInputBuffers(int &) override { return call("getNumInputBuffers"); }
    int getMaxNumInputBuffers() override { return 512; }
    // From here on many log names are shorter than the method names. `results` and `throwOn` go by
    // the logged name: "open", not "tallomirBaseOpen".
    bool tallomirBaseOpen() override { return call("open"); }
    bool isBaseReady() override { return call("ready"); }
    bool tallomirBaseClose() override { return call("close"); }
    bool tallomirBaseEnterLogin(const unsigned char *id) override
    {
        std::string s = "enterLogin(";
        if (id) {
            char buf[16];
            // Four bytes become eight hex digits: 1A 2B 3C 4D is logged as "enterLogin(1A2B3C4D)".
            std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", id[0], id[1], id[2], id[3]);
            s += buf;
        } else {
            s += "null";
        }
        return call(s + ")");
    }
    bool tallomirBaseExitLogin() override { return call("exitLogin"); }
    bool tallomirBaseStartVotes(IVoteConstants::VoteMode mode, int a, int b) override
    {
        return call("startVotes(" + std::to_string(int(mode)) + "," + std::to_string(a) + "," + std::to_string(b) +
                    ")");
    }
    bool tallomirBaseStopVotes(IVoteConstants::VoteMode mode, int a, int b) override
    {
        return call("stopVotes(" + std::to_string(int(mode)) + "," + std::to_string(a) + "," + std::to_string(b) + ")");
    }
    bool tallomirBaseSetFrequencies(unsigned char f1, unsigned char f2, bool flag) override
    {
        // The frequencies are logged as characters, not numbers: '4', '1' and true give
        // "setFrequencies(41,1)".
        return call(std::string("setFrequencies(") + char(f1) + char(f2) + (flag ? ",1)" : ",0)"));
    }
    bool tallomirBaseSoundFrequencies(unsigned char f1, unsigned char f2, unsigned int s) override
    {
        return call(std::string("soundFrequencies(") + char(f1) + char(f2) + "," + std::to_string(s) + ")");
    }
    bool tallomirBaseSetWelcomeMessageForRemote(const std::string &text) override
    {
        return call("setWelcome(" + text + ")");
    }
    bool tallomirBaseGetWelcomeMessageForRemote(std::string &) override { return call("getWelcome"); }
    bool setFrontDisplayLine(const std::string &text, unsigned int line) override
    {
        return call("display(" + std::to_string(line) + "," + text + ")");
    }
    bool tallomirBaseSetFrontDisplay(const std::string &, const std::string &) override
    {
        return call("setFrontDisplay");
    }
    bool tallomirBaseGetFrontDisplay(std::string &, std::string &) override { return call("getFrontDisplay"); }
    bool tallomirBaseFirmwareVersion(unsigned int &version) override
    {
        version = firmware;
        return call("firmware");
    }
    bool tallomirBaseSetInstructorRemoteId(const unsigned char *, unsigned int) override
    {
        return call("setInstructorRemoteId");
    }

    // Configuration: result per call name (prefix before '('), default true.
    std::map<std::string, bool> results;
    // Tests write these fields without the mutex, so set them before another thread uses the fake.
    bool found = true;
    bool rawOpen = true;
    unsigned int firmware = 0x0102;
    TallomirEventData eventToDeliver{};
    // The call whose name starts with this throws `throwKind`.
    std::string throwOn;
    Throw throwKind = Throw::Nothing;
    std::function<void()> onRead;

private:
    static std::string nameOf(const std::string &call) { return call.substr(0, call.find('(')); }

    void maybeThrow(const std::string &name)
    {
        // The whole name up to the parenthesis must match: "startVotes" fits "startVotes(1,2,3)",
        // "start" does not.
        if (throwKind == Throw::Nothing || nameOf(name) != throwOn)
            return;
        switch (throwKind) {
        case Throw::Usb:
            throw UsbClickerException("base went away");
        case Throw::Other:
            throw 42;
        case Throw::Interrupt:
            throw boost::thread_interrupted();
        case Throw::Nothing:
            break;
        }
    }

    bool call(const std::string &c)
    {
        // Throws before the entry is added, so a call that threw is missing from the log.
        maybeThrow(nameOf(c));
        std::lock_guard<std::mutex> lock(mutex);
        log.push_back(c);
        auto it = results.find(nameOf(c));
        return it == results.end() ? true : it->second;
    }

    mutable std::mutex mutex;
    std::vector<std::string> log;
    std::vector<std::vector<unsigned char>> writes;
};

} // namespace drivertest
