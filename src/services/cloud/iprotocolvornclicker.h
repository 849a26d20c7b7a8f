#pragma once

#include "driver/votesourcetypes.h"
#include "model/ivoteelement.h"
#include "services/cloud/channelcut.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <string>

class AsynchHttpRequest;
class IVoteSessionMutators;
class VornQuestion;
struct RegisterInstrParameters;
struct SessionsParameters;

// The cloud protocol object: every cloud operation of the program as requests
// of the REST resources. Texts are UTF-8; each operation returns the reply
// text of its last request (empty when nothing was sent) and never throws.
// The resources and request channels also ask it for the Client-Tag text, so
// it must outlive every channel made with it.
class IProtocolVornClicker
{
public:
    virtual ~IProtocolVornClicker() = default;
    virtual bool pingWS() = 0;
    virtual bool pingDB() = 0;
    virtual std::string login(const std::string &email, const std::string &password, ErrResp &err) = 0;
    virtual std::string instructorAccountCreation(const std::string &institutionId, const std::string &discipline,
                                                  const std::string &firstName, const std::string &lastName,
                                                  const std::string &email, const std::string &password,
                                                  ErrResp &err) = 0;
    virtual std::string keepConnectionAlive(const std::string &email, const std::string &password, ErrResp &err) = 0;
    virtual QJsonArray getCourseDisciplines(ErrResp &err) = 0;
    virtual std::string getRegisteredForVellumetId(const std::string &remoteId) = 0;
    virtual std::string GetUnivMAC(const std::string &zipCode) = 0;
    virtual std::string fetchCourseList(const std::string &email, const std::string &password, ErrResp &err) = 0;
    virtual std::string fetchOneCourse(const std::string &email, const std::string &password,
                                       const std::string &courseId, ErrResp &err) = 0;
    virtual std::string fetchOneCourseRoster(const std::string &email, const std::string &password,
                                             const std::string &courseId, bool async, ErrResp &err) = 0;
    virtual AsynchHttpRequest *getCourseRequest() = 0;
    virtual AsynchHttpRequest *getSessionRequest() = 0;
    virtual std::string requestDeleteVornCourse(const std::string &email, const std::string &password,
                                                const std::string &courseId, ErrResp &err) = 0;
    virtual std::string startSession(WebServerCourse course, const std::string &email, const std::string &password,
                                     const QUuid &sessionUuid, ErrResp &err) = 0;
    virtual std::string closeSession(WebServerCourse course, const std::string &email, const std::string &password,
                                     ErrResp &err) = 0;
    virtual std::string startPolling(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                                     SessionsParameters *parameters) = 0;
    virtual std::string sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                                       SessionsParameters *parameters) = 0;
    virtual std::string stopPolling(SessionsParameters *parameters) = 0;
    virtual std::string FetchVotes(const std::string &sessionId, const std::string &email,
                                   const std::string &password) = 0;
    virtual std::string registerInstructorMAC(RegisterInstrParameters *parameters, std::string &email,
                                              std::string &password) = 0;
    virtual std::string deleteCourse(std::string &courseName, std::string &email, std::string &password,
                                     bool &succeeded) = 0;
    virtual std::string renameCourse(std::string &courseName, std::string &newName, std::string &email,
                                     std::string &password) = 0;
    virtual std::string createCourse(WebServerCourse &course, ErrResp &err) = 0;
    virtual std::string searchInstitutions(QJsonObject &result, const QString &text, ErrResp &err) = 0;
    virtual std::string getInstructorProfile(QJsonObject &request, ErrResp &err) = 0;
    virtual std::string setInstructorProfile(QJsonObject &profile, ErrResp &err) = 0;
    virtual std::string passwordReset(QJsonObject &request, ErrResp &err) = 0;
    virtual std::string updatePassword(QJsonObject &request, ErrResp &err) = 0;
    virtual std::string sendCorrectAnswer(const QString &key, const VoteSessionID &pollId, QUuid sessionUuid,
                                          VornQuestion *question, bool set) = 0;
    virtual std::string sendDeleteQuestion(VornQuestion *question, ErrResp &err) = 0;
    virtual std::string sendDeleteSession(QUuid sessionUuid, ErrResp &err) = 0;
    virtual bool createVoteHttpRequest(const std::string &sessionId) = 0;
    virtual std::string createInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool wait,
                                                           ErrResp &err, bool separateChannel) = 0;
    virtual std::string updateInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool wait,
                                                           ErrResp &err, bool separateChannel) = 0;
    virtual std::string instructorRegistrationRecordUponLaunch(const QJsonObject &record, const QString &text,
                                                               bool wait, ErrResp &err, bool separateChannel) = 0;
    virtual std::string getInstructorRegistrationServerTime(QJsonObject &object, bool wait, ErrResp &err,
                                                            bool separateChannel) = 0;
    // Deletes the vote channel; the fetch loop calls it on its own thread
    // before it ends.
    virtual void releaseVoteHttpRequest() = 0;
    // From any thread, without the call lock: cuts the vote channel's wait
    // (the fetch in flight fails as no reply); nothing without a channel.
    virtual void cutVoteFetch(ChannelCut scope) = 0;
    // Text of the "Client-Tag" header; empty means the header is not sent.
    virtual QString getClientTag() = 0;
};
