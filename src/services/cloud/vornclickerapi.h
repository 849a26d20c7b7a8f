#pragma once

#include "services/cloud/ivornclickerapi.h"

#include <memory>
#include <mutex>
#include <thread>

class BaseManagementEventsQt;
class ConnectVornBase;
class ICloudVotingManager;
class INetworkInterfaces;
class IProtocolVornClicker;
class ISleeper;
class VornBaseManagement;

// The cloud client as the vote source sees it: adds the stored sign-in where
// the protocol wants it, forwards each operation to the protocol object and
// turns every exception into a reply text, reporting the cloud base
// disconnected where a failure means the service is gone. Owns the presence
// watcher and its connect thread, which starts with the facade and runs until
// applicationRunning is cleared.
class VornClickerAPI : public IVornClickerAPI
{
public:
    // The bridge and the manager may be null (no events; empty sign-in).
    // Nothing given is owned. sleeper and scan are for tests (null: the
    // program's own).
    VornClickerAPI(BaseManagementEventsQt *events, ICloudVotingManager *manager, IProtocolVornClicker *protocol,
                   ISleeper *sleeper = nullptr, INetworkInterfaces *scan = nullptr);
    // Joins the connect thread: clear applicationRunning first.
    ~VornClickerAPI() override;
    VornClickerAPI(const VornClickerAPI &) = delete;
    VornClickerAPI &operator=(const VornClickerAPI &) = delete;

    bool pingWS() override;
    bool pingDB() override;
    std::string login(const std::string &email, const std::string &password, ErrResp &err) override;
    std::string instructorAccountCreation(const std::string &institutionId, const std::string &discipline,
                                          const std::string &firstName, const std::string &lastName,
                                          const std::string &email, const std::string &password, ErrResp &err) override;
    std::string keepConnectionAlive(const std::string &email, const std::string &password, ErrResp &err) override;
    QJsonArray getCourseDisciplines(ErrResp &err) override;
    std::string getRegisteredForVellumetId(const QString &clickerId) override;
    std::string GetUnivMAC(const std::string &zipCode) override;
    std::string fetchCourseList(ErrResp &err) override;
    std::string fetchOneCourse(const std::string &courseId, ErrResp &err) override;
    std::string fetchOneCourseRoster(const std::string &courseId, bool async, ErrResp &err) override;
    AsynchHttpRequest *getCourseRequest() override;
    AsynchHttpRequest *getSessionRequest() override;
    std::string requestDeleteVornCourse(const std::string &courseId, ErrResp &err) override;
    std::string startSession(WebServerCourse course, const QUuid &sessionUuid, ErrResp &err) override;
    std::string closeSession(WebServerCourse course, ErrResp &err) override;
    std::string startPolling(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                             SessionsParameters *parameters) override;
    std::string sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                               SessionsParameters *parameters) override;
    std::string stopPolling(SessionsParameters *parameters) override;
    std::string FetchVotes(const std::string &sessionId) override;
    std::string registerInstructorMAC(RegisterInstrParameters *parameters) override;
    std::string deleteCourse(std::string &courseName, bool &succeeded) override;
    std::string renameCourse(std::string &oldName, std::string &newName) override;
    std::string createCourse(WebServerCourse &course, ErrResp &err) override;
    std::string searchInstitutions(QJsonObject &result, const QString &text, ErrResp &err) override;
    std::string getInstructorProfile(QJsonObject &profile, ErrResp &err) override;
    std::string setInstructorProfile(QJsonObject &profile, ErrResp &err) override;
    std::string passwordReset(QJsonObject &request, ErrResp &err) override;
    std::string updatePassword(QJsonObject &request, ErrResp &err) override;
    std::string sendCorrectAnswer(const QString &key, const VoteSessionID &pollId, QUuid sessionUuid,
                                  VornQuestion *question, bool set) override;
    std::string sendDeleteQuestion(VornQuestion *question, ErrResp &err) override;
    std::string sendDeleteSession(QUuid sessionUuid, ErrResp &err) override;
    bool createVoteHttpRequest(const std::string &sessionId) override;
    std::string createInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool wait,
                                                   ErrResp &err, bool separateChannel) override;
    std::string updateInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool wait,
                                                   ErrResp &err, bool separateChannel) override;
    std::string instructorRegistrationRecordUponLaunch(const QJsonObject &record, const QString &text, bool wait,
                                                       ErrResp &err, bool separateChannel) override;
    std::string getInstructorRegistrationServerTime(QJsonObject &object, bool wait, ErrResp &err,
                                                    bool separateChannel) override;
    void releaseVoteHttpRequest() override;
    void cutVoteFetch(ChannelCut scope) override;

    // The connect thread's body: the presence watcher's loop.
    void launchConnect();
    // Waits for the connect thread, which ends once applicationRunning is
    // cleared. Not from that thread.
    void stopConnect();

private:
    enum class Family { Cloud, Registration };
    // onProtocol after a protocol exception (reported as a lost base when
    // reportLost), onOther after any other one.
    template <typename R, typename Call>
    R guarded(const char *operation, R onProtocol, R onOther, bool reportLost, Family family, Call call);
    template <typename Call>
    std::string withText(const char *operation, const char *failureText, Call call);
    template <typename Call>
    std::string registration(const char *operation, Call call);
    void storedUserInfo(std::string &email, std::string &password) const;

    IProtocolVornClicker *const m_protocol; // not owned
    ICloudVotingManager *const m_manager;   // not owned
    std::unique_ptr<ISleeper> m_ownSleeper;
    ISleeper *m_sleeper;
    std::unique_ptr<VornBaseManagement> m_baseManagement;
    std::unique_ptr<ConnectVornBase> m_connectBase;
    std::mutex m_threadMutex;
    std::thread m_connectThread;
};
