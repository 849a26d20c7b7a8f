#pragma once

#include "driver/votesourcetypes.h"
#include "model/ivoteelement.h"
#include "services/inetworkvoteservice.h"

#include <QString>

#include <chrono>
#include <string>

class VornQuestion;

// What the web-voting vote source asks of the web-voting client besides the
// calls every network vote source makes. Nothing is thrown: a failure comes
// back as a failure text (or false for the pings).
class IVellumetAPI : public INetworkVoteService
{
public:
    virtual bool pingDB() = 0;
    virtual std::string getRegisteredForVellumetId(const QString &vellumetId) = 0;
    virtual std::string fetchCourseList() = 0;
    virtual std::string startSession(WebServerCourse course) = 0;
    virtual std::string closeSession(WebServerCourse course) = 0;
    virtual std::string FetchVotes(const std::string &sessionId) = 0;
    // From any thread: see IProtocolVellumet::setCallsAborted.
    virtual void setCallsAborted(bool) {}
    // From any thread: see IProtocolVellumet::setCallsDeadline and callLimitMs.
    virtual void setCallsDeadline(std::chrono::steady_clock::time_point) {}
    // From any thread: see IProtocolVellumet::cutCallInFlight.
    virtual void cutCallInFlight() {}
    virtual int callLimitMs() const = 0;
    // Cloud operations: the web-voting service has none of them.
    virtual std::string createCourse(WebServerCourse &course) = 0;
    virtual std::string sendCorrectAnswer(const QString &answer, const VoteSessionID &pollId, VornQuestion *question,
                                          bool flag) = 0;
};
