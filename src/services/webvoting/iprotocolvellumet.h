#pragma once

#include "driver/votesourcetypes.h"
#include "model/ivoteelement.h"

#include <QString>
#include <QUuid>

#include <chrono>
#include <string>

class IVoteSessionMutators;
class VornQuestion;
struct RegisterInstrParameters;
struct SessionsParameters;

// The web-voting client's only contact with the web-voting service: each
// operation is one SOAP request. E-mail address and password travel in their
// base64 forms, as the configuration file caches them.
class IProtocolVellumet
{
public:
    virtual ~IProtocolVellumet() = default;
    virtual bool pingWS() = 0;
    virtual bool pingDB() = 0;
    // Why the last unanswered ping failed, on one line; whoever pings decides
    // whether that is worth a log entry.
    virtual std::string lastPingFailure() = 0;
    virtual std::string getRegisteredForVellumetId(const std::string &vellumetId) = 0;
    virtual std::string GetUnivMAC(const std::string &zipCode) = 0;
    virtual std::string fetchCourseList(std::string &email, std::string &password) = 0;
    virtual std::string startSession(const WebServerCourse &course, std::string &email, std::string &password) = 0;
    virtual std::string closeSession(const WebServerCourse &course, std::string &email, std::string &password) = 0;
    virtual std::string startPolling(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                                     SessionsParameters *parameters) = 0;
    virtual std::string stopPolling(SessionsParameters *parameters) = 0;
    virtual std::string fetchVotes(const std::string &sessionId, std::string &email, std::string &password) = 0;
    virtual std::string registerInstructorMAC(RegisterInstrParameters *parameters, std::string &email,
                                              std::string &password) = 0;
    virtual std::string deleteCourse(std::string &courseName, std::string &email, std::string &password,
                                     bool &succeeded) = 0;
    virtual std::string renameCourse(std::string &courseName, std::string &newName, std::string &email,
                                     std::string &password) = 0;
    virtual std::string sendCorrectAnswer(const QString &answer, const VoteSessionID &pollId, VornQuestion *question,
                                          bool flag) = 0;
    virtual std::string sendDeleteQuestion(VornQuestion *question, ErrResp &error) = 0;
    virtual std::string sendDeleteSession(QUuid session, ErrResp &error) = 0;
    // From any thread: while aborted, a call in flight ends within a few
    // seconds and every new call fails at once, as after a network error.
    virtual void setCallsAborted(bool) {}
    // From any thread: no call runs past the deadline, and one begun after
    // it fails at once, as after a network error; time_point::max() lifts it.
    virtual void setCallsDeadline(std::chrono::steady_clock::time_point) {}
    // From any thread: the call in flight ends at once, as after a network
    // error; the calls after it run as before.
    virtual void cutCallInFlight() {}
    // The longest one call may take.
    virtual int callLimitMs() const = 0;
};
