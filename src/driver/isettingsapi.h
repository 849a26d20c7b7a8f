#pragma once

#include "model/ivoteconstants.h"

#include <memory>
#include <string>

// Values the driver applies to a base each time it opens one, and the vote
// mode of the running vote. Safe to call from any thread.
class ISettingsAPI
{
public:
    virtual ~ISettingsAPI() = default;
    virtual void setVoteMode(IVoteConstants::VoteMode mode) = 0;
    virtual void setFrequenciesInit(unsigned char first, unsigned char second) = 0;
    virtual void setWelcomeMessageScreenInit(std::string line1, std::string line2) = 0;
    virtual void setInstructorRemoteIdInit(std::string remoteId) = 0;
    virtual void setWelcomeMessageRemoteInit(std::string message) = 0;
    virtual IVoteConstants::VoteMode getVoteMode() const = 0;
    // n = 1 or 2.
    virtual unsigned char getFrequencyInit(unsigned char n) const = 0;
    // n = 1 or 2.
    virtual std::string getWelcomeMessageScreenInit(unsigned char n) const = 0;
    virtual std::string getInstructorRemoteIdInit() const = 0;
    virtual std::string getWelcomeMessageRemoteInit() const = 0;
    virtual int getScanTime() const = 0;
    virtual int getDoubleClickTime() const = 0;
};

// A new settings object with the defaults, owned by the caller.
std::unique_ptr<ISettingsAPI> getConcreteISettingsAPI();
