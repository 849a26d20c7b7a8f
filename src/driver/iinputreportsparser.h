#pragma once

#include "model/ivoteconstants.h"
#include "model/ivoteelement.h"

#include <boost/system/error_code.hpp>

#include <cstdint>

class IRawDataElement;
class IVoteSessionMutators;

// Turns queued base events into votes of the running poll, instructor
// commands and base events.
class IInputReportsParser
{
public:
    virtual ~IInputReportsParser() = default;
    // Thread body: handles queued events, waits for more; returns only after
    // stopListening().
    virtual void listenWait() = 0;
    virtual void resetSequenceCheck() = 0;
    // Returns only when no vote is being added to the previous poll, so the
    // caller may delete that poll right after.
    virtual void setVoteSessionMutators(IVoteSessionMutators *poll) = 0;
    // The same with null, only while the parser still delivers to poll.
    virtual void releaseVoteSessionMutators(IVoteSessionMutators *poll) = 0;
    // setVoteSessionMutators for a poll that takes only the votes of reports
    // read after tick (tallomir_tick_get()); earlier ones count in no poll.
    virtual void setVoteSessionMutatorsAfter(IVoteSessionMutators *poll, std::uint32_t tick) = 0;
    // poll, while it is or becomes the parser's poll, takes no vote of a
    // report read after tick.
    virtual void closeVoteSessionMutators(IVoteSessionMutators *poll, std::uint32_t tick) = 0;
    virtual void setInstructorRemoteId(const ClickerID &id) = 0;
    virtual unsigned int getBaseFirmwareVersion() = 0;
    virtual void processRawData() = 0;
    virtual bool voteReport(IRawDataElement *element) = 0;
    virtual bool voteAnswer(IRawDataElement *element, unsigned int &cursor, unsigned int length) = 0;
    virtual bool managementReport(IRawDataElement *element) = 0;
    virtual void startTimedFinishedStatus() = 0;
    virtual void fireTimedFinishedStatus(const boost::system::error_code &error) = 0;
    // Makes listenWait return (teardown); wakes it when it waits.
    virtual void stopListening() = 0;
};
