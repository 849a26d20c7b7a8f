#pragma once

#include "driver/ihid.h"
#include "station/tallomirstation.h"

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
    void setBusy(bool busy);
    bool record(tallomir_result_t result);
    bool closeLocked();
    // Leaves the station's vote (or quiz) and notes a stop that failed.
    bool stopLocked(bool quiz);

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

    // Event queue.
    mutable boost::mutex m_queueMutex;
    boost::condition_variable m_queueCondition;
    BaseEvents m_queue; // swapped with the reader's batch, so its room is reused
    std::atomic<bool> m_busy{false};
};
