#pragma once

#include "driver/ihid.h"
#include "station/tallomirstation.h"

#include <boost/chrono/system_clocks.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/shared_mutex.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace tallomir::platform {
class HidDevice;
}

// The transport over the station library (every live base traffic) and over
// one raw HID device of the platform layer (opened only by init()).
//
// The station handle is guarded by a shared mutex: operations share it,
// open and close take it alone, so no operation uses a handle being closed.
// Station events are queued by the station's reader thread and taken by
// readDeviceEvents (all at once) or readDeviceTimeOut (one), which wait on the
// queue's condition; it is signalled only when the queue stops being empty.
//
// A base that answers no command any more is given up: the station's reads
// end (the device reader then reports the base lost and the connect loop
// opens it anew), its events are dropped and its operations fail at once
// until the next open. So it goes when a stop the base did not answer fails
// again before a command the station refuses in a vote, when the station
// leaves a vote whose start the base did not answer by entering it again and
// that fails, and when a frequency check is refused or brings no result
// within the check's bound.
class HIDHIDAPI : public IHID
{
public:
    explicit HIDHIDAPI(IDeviceID *id);
    // Closes an open station first, so no event arrives at a dead queue.
    ~HIDHIDAPI() override;

    bool isDeviceConnected(bool &found) override;

    bool init() override;
    bool closeDevice() override;
    bool isDeviceOpen() override;
    bool setNonBlocking() override;
    bool readDevice(unsigned char *buffer) override;
    bool readDeviceTimeOut(unsigned char *buffer, int length, TallomirEventData *event, bool *got,
                           int timeOutMs) override;
    bool readDeviceEvents(BaseEvents &events, int timeOutMs) override;
    bool writeDevice(const unsigned char *report) override;
    bool setNumInputBuffers(int count) override;
    bool getNumInputBuffers(int &count) override;
    int getMaxNumInputBuffers() override;

    bool tallomirBaseOpen() override;
    bool isBaseReady() override;
    bool tallomirBaseClose() override;
    bool tallomirBaseEnterLogin(const unsigned char *remoteId) override;
    bool tallomirBaseExitLogin() override;
    bool tallomirBaseStartVotes(IVoteConstants::VoteMode mode, int first, int second) override;
    bool tallomirBaseStopVotes(IVoteConstants::VoteMode mode, int first, int second) override;
    bool tallomirBaseSetFrequencies(unsigned char f1, unsigned char f2, bool flag) override;
    bool tallomirBaseSoundFrequencies(unsigned char f1, unsigned char f2, unsigned int seconds) override;
    bool tallomirBaseSetWelcomeMessageForRemote(const std::string &text) override;
    bool tallomirBaseGetWelcomeMessageForRemote(std::string &text) override;
    bool setFrontDisplayLine(const std::string &text, unsigned int line) override;
    bool tallomirBaseSetFrontDisplay(const std::string &line1, const std::string &line2) override;
    bool tallomirBaseGetFrontDisplay(std::string &line1, std::string &line2) override;
    bool tallomirBaseFirmwareVersion(unsigned int &version) override;
    bool tallomirBaseSetInstructorRemoteId(const unsigned char *id, unsigned int length) override;

    // Result record of the last station-library call.
    tallomir_result_t lastResult() const;
    // The base may still poll after the last stop: the stop failed, or the
    // base was given up.
    bool voteMayGoOn() const;
    // A stop the base did not answer, still to be sent again.
    bool stopMissed() const { return m_unstopped.load() != Unstopped::None; }
    // That stop sent again (nothing to send: true). False without a usable
    // station or when it failed again (the base is then given up).
    bool leaveUnstopped();

    // From a frequency check's request to its result: the reply wait and the
    // five-second scan the station asks for, and five seconds to spare.
    static constexpr int kFrequencyCheckBoundMs = 15000;
    // Tests shorten the bound (0: the default).
    static void setFrequencyCheckBoundMs(int ms);
    // Events waiting in the queue.
    size_t queuedEvents() const;

    // A display line as it may reach the base: printable 7-bit characters
    // only (anything else becomes '?', one per character) and at most 16.
    static std::string displayText(const std::string &text);

private:
    static void eventsCallback(void *context, tallomir_station_t *station, const TallomirEventData *events,
                               uint32_t count);
    void pushEvents(const TallomirEventData *events, uint32_t count);
    // Waits while the queue is empty; false when the station turns busy.
    bool waitForEvents(boost::unique_lock<boost::mutex> &lock, int timeOutMs);
    bool stationReadable();
    // The station for one command. The application's thread waits for an
    // open or close that holds it alone no longer than a command may take
    // (false then); other threads wait as long as it takes.
    bool lockForCommand(boost::shared_lock<boost::shared_mutex> &lock);
    void setBusy(bool busy);
    bool record(tallomir_result_t result);
    bool closeLocked();
    // An open station the base has not been given up on.
    bool usableLocked() const { return m_station && !m_givenUp.load(); }
    // Leaves the station's vote (or quiz) and notes a stop that failed.
    bool stopLocked(bool quiz);
    // Before a command the station refuses in a vote or quiz: the stop the
    // base did not answer, sent again. False when it failed again (the base
    // is then given up).
    bool leaveUnstoppedLocked();
    void giveUp(const char *why);
    void giveUpLocked(const char *why);
    // A new station: nothing unstopped, unstarted, pending or given up.
    void resetLocked();

    // Raw device.
    mutable std::mutex m_rawMutex;
    std::unique_ptr<tallomir::platform::HidDevice> m_raw;
    bool m_nonBlocking = false;
    int m_numInputBuffers = 0;

    // Station.
    mutable boost::shared_mutex m_stationMutex;
    tallomir_station_t *m_station = nullptr;
    mutable std::mutex m_descMutex;
    tallomir_station_desc_t m_desc{};
    mutable std::mutex m_resultMutex;
    tallomir_result_t m_lastResult{};
    // The vote or quiz the station is still in after its stop failed (the
    // library keeps the state when the base does not answer); a new station
    // starts idle.
    enum class Unstopped { None, Vote, Quiz };
    std::atomic<Unstopped> m_unstopped{Unstopped::None};
    // The base did not answer the last start: the station stayed out of the
    // vote, but the base may poll all the same.
    std::atomic<bool> m_unstarted{false};
    std::atomic<bool> m_givenUp{false};

    // Event queue.
    mutable boost::mutex m_queueMutex;
    boost::condition_variable m_queueCondition;
    BaseEvents m_queue; // swapped with the reader's batch, so its room is reused
    std::atomic<bool> m_busy{false};
    // A frequency check waiting for its result, and its deadline (both
    // guarded by the queue's mutex: the result is an event).
    bool m_checkPending = false;
    boost::chrono::steady_clock::time_point m_checkDeadline;
};
