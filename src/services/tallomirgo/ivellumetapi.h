#pragma once

#include "driver/votesourcetypes.h"
#include "model/ivoteelement.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <string>

class IVoteSessionMutators;
class VornQuestion;
struct RegisterInstrParameters;
struct SessionsParameters;

// What the web-voting vote source asks of the web-voting client. Nothing is
// thrown: a failure comes back as a failure text (or false for the pings).
class IVellumetAPI
{
public:
    virtual ~IVellumetAPI() = default;
    virtual bool pingWS() = 0;
    virtual bool pingDB() = 0;
    virtual std::string getRegisteredForVellumetId(const QString &vellumetId) = 0;
    virtual std::string GetUnivMAC(const std::string &zipCode) = 0;
    virtual std::string fetchCourseList() = 0;
    virtual std::string startSession(WebServerCourse course) = 0;
    virtual std::string closeSession(WebServerCourse course) = 0;
    virtual std::string startPolling(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                                     SessionsParameters *parameters) = 0;
    virtual std::string stopPolling(SessionsParameters *parameters) = 0;
    virtual std::string FetchVotes(const std::string &sessionId) = 0;
    virtual std::string registerInstructorMAC(RegisterInstrParameters *parameters) = 0;
    virtual std::string deleteCourse(std::string &courseName, bool &succeeded) = 0;
    virtual std::string renameCourse(std::string &courseName, std::string &newName) = 0;
    // Cloud operations: the web-voting service has none of them.
    virtual std::string createCourse(WebServerCourse &course) = 0;
    virtual std::string searchInstitutions(QJsonObject &result, const QString &query, ErrResp &error) = 0;
    virtual std::string getInstructorProfile(QJsonObject &profile, ErrResp &error) = 0;
    virtual std::string setInstructorProfile(QJsonObject &profile, ErrResp &error) = 0;
    virtual std::string passwordReset(QJsonObject &request, ErrResp &error) = 0;
    virtual std::string updatePassword(QJsonObject &request, ErrResp &error) = 0;
    virtual std::string sendCorrectAnswer(const QString &answer, const VoteSessionID &pollId, VornQuestion *question,
                                          bool flag) = 0;
    virtual std::string sendDeleteQuestion(VornQuestion *question, ErrResp &error) = 0;
    virtual std::string sendDeleteSession(QUuid session, ErrResp &error) = 0;
};
