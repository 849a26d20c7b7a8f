#pragma once

#include "driver/baseevent.h"
#include "model/ivoteconstants.h"
#include "station/tallomireventdata.h"

#include <atomic>
#include <string>

class IDeviceID;

// The driver's transport to the base station: raw 64-byte HID reports of one
// device chosen by its IDeviceID, and the station operations of the station
// library, which finds, opens and drives every kind of base.
class IHID
{
public:
    IHID() = default;
    explicit IHID(IDeviceID *id) : deviceID(id) {}
    virtual ~IHID() = default;
    IHID(const IHID &) = delete;
    IHID &operator=(const IHID &) = delete;

    // Looks for stations; found tells whether one is attached. Records the
    // kind of the first one.
    virtual bool isDeviceConnected(bool &found) = 0;

    // Raw device.
    virtual bool init() = 0;
    virtual bool closeDevice() = 0;
    virtual bool isDeviceOpen() = 0;
    virtual bool setNonBlocking() = 0;
    virtual bool readDevice(unsigned char *buffer) = 0;

    // Takes one queued station event into `event`, setting `got` (never
    // clearing it); false when the station cannot be read.
    virtual bool readDeviceTimeOut(unsigned char *buffer, int length, TallomirEventData *event, bool *got,
                                   int timeOutMs) = 0;
    // Takes every queued station event at once, appended to events in
    // arrival order, waiting up to timeOutMs while none is queued; false when
    // the station cannot be read. By default one readDeviceTimeOut.
    virtual bool readDeviceEvents(BaseEvents &events, int timeOutMs);
    virtual bool writeDevice(const unsigned char *report) = 0;
    virtual bool setNumInputBuffers(int count) = 0;
    virtual bool getNumInputBuffers(int &count) = 0;
    virtual int getMaxNumInputBuffers() = 0;

    // Station operations.
    virtual bool tallomirBaseOpen() = 0;
    virtual bool isBaseReady() = 0;
    virtual bool tallomirBaseClose() = 0;
    // remoteId: 4 bytes (three ID bytes and their XOR) or null.
    virtual bool tallomirBaseEnterLogin(const unsigned char *remoteId) = 0;
    virtual bool tallomirBaseExitLogin() = 0;
    virtual bool tallomirBaseStartVotes(IVoteConstants::VoteMode mode, int first, int second) = 0;
    virtual bool tallomirBaseStopVotes(IVoteConstants::VoteMode mode, int first, int second) = 0;
    virtual bool tallomirBaseSetFrequencies(unsigned char f1, unsigned char f2, bool flag) = 0;
    virtual bool tallomirBaseSoundFrequencies(unsigned char f1, unsigned char f2, unsigned int seconds) = 0;
    virtual bool tallomirBaseSetWelcomeMessageForRemote(const std::string &text) = 0;
    virtual bool tallomirBaseGetWelcomeMessageForRemote(std::string &text) = 0;
    // line 1 or 2.
    virtual bool setFrontDisplayLine(const std::string &text, unsigned int line) = 0;
    virtual bool tallomirBaseSetFrontDisplay(const std::string &line1, const std::string &line2) = 0;
    virtual bool tallomirBaseGetFrontDisplay(std::string &line1, std::string &line2) = 0;
    virtual bool tallomirBaseFirmwareVersion(unsigned int &version) = 0;
    // 0 kind-0 base, 1 serial 24 GHz base, 2 HID 24 GHz base.
    int getBaseKind() const { return baseKind.load(); }
    virtual bool tallomirBaseSetInstructorRemoteId(const unsigned char *id, unsigned int length) = 0;

protected:
    IDeviceID *deviceID = nullptr; // not owned
    std::atomic<int> baseKind{0};
};
