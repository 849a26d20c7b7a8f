/*
 * Declares the abstract facade through which a vote source drives a base: running the driver,
 * polls, capturing a base code, the base's display and the radio settings. The poll operations
 * name both the poll and the base index they concern, while the remaining settings calls take
 * plain values.
 */
#pragma once

#include "model/ivoteconstants.h"
#include "model/ivoteelement.h"

#include <string>

// Forward declarations are enough because only pointers to these types appear here.
class IBaseManagementEvents;
class ISettingsAPI;
class IVoteSessionMutators;

// The base-station driver as a vote source uses it.
class ITallomirAPI
{
public:
    // Virtual because the factory returns an interface pointer that its owner deletes.
    virtual ~ITallomirAPI() = default;
    virtual void reInit() = 0;
    virtual void run() = 0;
    virtual void stop() = 0;
    virtual bool startVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx) = 0;
    virtual bool sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx) = 0;
    virtual bool stopVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx) = 0;
    virtual bool startCaptureBaseCode(IVoteSessionMutators *poll, const BaseIdx &baseIdx) = 0;
    virtual bool stopCaptureBaseCode() = 0;
    virtual void printToScreenDevice(const std::string &text, const int &line) = 0;
    virtual bool setInstructorRemoteId(std::string remoteId) = 0;
    virtual bool setWelcomeMessage(std::string message) = 0;
    virtual bool changeFrequencies(unsigned char frequency1, unsigned char frequency2,
                                   std::string instructorRemoteId) = 0;
    virtual void soundFrequencies(unsigned int scanTime, unsigned char frequency1, unsigned char frequency2) = 0;
    virtual void startLogin(ClickerID remoteId) = 0;
    virtual void stopRFActivity() = 0;
    virtual unsigned int getBaseFirmwareVersion() = 0;
};

// A new facade without course settings, owned by the caller.
ITallomirAPI *getConcreteITallomirAPI(IBaseManagementEvents *events, ISettingsAPI *settingsApi);
