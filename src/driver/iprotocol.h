#pragma once

#include "driver/baseevent.h"
#include "model/ivoteconstants.h"
#include "station/tallomireventdata.h"

#include <string>

// The welcome text for the remotes.
using ClickerWelcome = std::string;

// The driver's command interface to the base. Every operation returns false
// on failure; no exception leaves an operation.
class IProtocol
{
public:
    virtual ~IProtocol() = default;
    virtual bool pingBasePlug() = 0;
    virtual bool openBase() = 0;
    virtual bool closeBase() = 0;
    virtual bool resetBase() = 0;
    virtual bool isDeviceConnectedAndReady() = 0;
    virtual bool waitForDeviceConnectedAndReady() = 0;
    // Takes one base event, waiting up to timeOutMs; sets *gotData when it
    // filled *event. False when the base can no longer be read.
    virtual bool readDeviceTimeOut(unsigned char *buffer, int length, TallomirEventData *event, bool *gotData,
                                   int timeOutMs) = 0;
    // Takes every waiting base event at once, appended to events oldest
    // first, waiting up to timeOutMs while none waits. False when the base
    // can no longer be read. By default one readDeviceTimeOut.
    virtual bool readDeviceEvents(BaseEvents &events, int timeOutMs);
    virtual bool setFrequencies(unsigned char f1, unsigned char f2, bool flag) = 0;
    virtual bool soundFrequencies(unsigned char f1, unsigned char f2, unsigned int seconds) = 0;
    virtual bool startVotes(IVoteConstants::VoteMode mode, int first, int second) = 0;
    virtual bool prepareStopVotes() = 0;
    virtual bool stopVotes(IVoteConstants::VoteMode mode, int first, int second) = 0;
    virtual bool startLogin(ClickerID id) = 0;
    virtual bool stopLogin() = 0;
    virtual bool getBaseFirmwareVersion(unsigned int &version) = 0;
    virtual bool PrintToScreenDevice(std::string text, unsigned short line) = 0;
    virtual bool setSmartInstructorRemoteId(ClickerID id) = 0;
    virtual bool setWelcomeMessage(ClickerWelcome text) = 0;
    virtual bool setInstructorRemoteId(ClickerID id) = 0;
    virtual bool getInstructorRemoteId() = 0;
    virtual bool clearInstructorRemoteId() = 0;
    virtual bool stopRFActivity() = 0;
    virtual bool queryBaseFirmwareVersion() = 0;
    virtual bool clearBaseStatusInfo() = 0;
};
