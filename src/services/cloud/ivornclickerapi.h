#pragma once

#include "driver/votesourcetypes.h"
#include "model/ivoteelement.h"
#include "services/cloud/channelcut.h"
#include "services/inetworkvoteservice.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <string>

class AsynchHttpRequest;
class IVoteSessionMutators;
class VornQuestion;
struct SessionsParameters;

// What the cloud vote source asks of the cloud client besides the calls every
// network vote source makes. Texts are UTF-8;
// nothing is thrown: a failure comes back as a failure text ("Network error",
// "Exception thrown", "Unknown exception thrown") or the operation's fixed
// non-text result.
class IVornClickerAPI : public INetworkVoteService
{
public:
    virtual bool pingDB() = 0;
    virtual std::string login(const std::string &email, const std::string &password, ErrResp &err) = 0;
    virtual std::string instructorAccountCreation(const std::string &institutionId, const std::string &discipline,
                                                  const std::string &firstName, const std::string &lastName,
                                                  const std::string &email, const std::string &password,
                                                  ErrResp &err) = 0;
    virtual std::string keepConnectionAlive(const std::string &email, const std::string &password, ErrResp &err) = 0;
    virtual QJsonArray getCourseDisciplines(ErrResp &err) = 0;
    virtual std::string getRegisteredForVellumetId(const QString &clickerId) = 0;
    virtual std::string fetchCourseList(ErrResp &err) = 0;
    virtual std::string fetchOneCourse(const std::string &courseId, ErrResp &err) = 0;
    virtual std::string fetchOneCourseRoster(const std::string &courseId, bool async, ErrResp &err) = 0;
    virtual AsynchHttpRequest *getCourseRequest() = 0;
    virtual AsynchHttpRequest *getSessionRequest() = 0;
    virtual std::string requestDeleteVornCourse(const std::string &courseId, ErrResp &err) = 0;
    virtual std::string startSession(WebServerCourse course, const QUuid &sessionUuid, ErrResp &err) = 0;
    virtual std::string closeSession(WebServerCourse course, ErrResp &err) = 0;
    virtual std::string sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                                       SessionsParameters *parameters) = 0;
    virtual std::string FetchVotes(const std::string &sessionId) = 0;
    virtual std::string createCourse(WebServerCourse &course, ErrResp &err) = 0;
    virtual std::string sendCorrectAnswer(const QString &key, const VoteSessionID &pollId, QUuid sessionUuid,
                                          VornQuestion *question, bool set) = 0;
    virtual bool createVoteHttpRequest(const std::string &sessionId) = 0;
    virtual std::string createInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool wait,
                                                           ErrResp &err, bool separateChannel) = 0;
    virtual std::string updateInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool wait,
                                                           ErrResp &err, bool separateChannel) = 0;
    virtual std::string instructorRegistrationRecordUponLaunch(const QJsonObject &record, const QString &text,
                                                               bool wait, ErrResp &err, bool separateChannel) = 0;
    virtual std::string getInstructorRegistrationServerTime(QJsonObject &object, bool wait, ErrResp &err,
                                                            bool separateChannel) = 0;
    // Deletes the vote channel of the calling thread; the fetch loop calls it
    // before it ends.
    virtual void releaseVoteHttpRequest() = 0;
    // From any thread: see IProtocolVornClicker::cutVoteFetch.
    virtual void cutVoteFetch(ChannelCut scope) = 0;
};
