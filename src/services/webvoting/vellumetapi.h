#pragma once

#include "services/webvoting/ivellumetapi.h"

#include <memory>
#include <mutex>
#include <thread>

class BaseManagementEventsQt;
class ConnectWebBase;
class IProtocolVellumet;
class IWebVotingManager;
class WakeableSleeper;
class WebBaseManagement;

// The web-voting client as the vote source sees it: adds the instructor's
// stored sign-in to the requests that need it, forwards each to the protocol
// object and turns every exception into a failure text. A failed request
// that means the service is gone is reported as a base disconnection through
// the bridge.
class VellumetAPI : public IVellumetAPI
{
public:
    // The bridge and the manager may be null (no reports; empty sign-in).
    // Nothing given is owned.
    VellumetAPI(BaseManagementEventsQt *bridge, IWebVotingManager *manager, IProtocolVellumet *protocol);
    ~VellumetAPI() override;
    VellumetAPI(const VellumetAPI &) = delete;
    VellumetAPI &operator=(const VellumetAPI &) = delete;

    bool pingWS() override;
    bool pingDB() override;
    std::string getRegisteredForVellumetId(const QString &vellumetId) override;
    std::string GetUnivMAC(const std::string &zipCode) override;
    std::string fetchCourseList() override;
    std::string startSession(WebServerCourse course) override;
    std::string closeSession(WebServerCourse course) override;
    std::string startPolling(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                             SessionsParameters *parameters) override;
    std::string stopPolling(SessionsParameters *parameters) override;
    std::string FetchVotes(const std::string &sessionId) override;
    std::string registerInstructorMAC(RegisterInstrParameters *parameters) override;
    std::string deleteCourse(std::string &courseName, bool &succeeded) override;
    std::string renameCourse(std::string &courseName, std::string &newName) override;
    std::string createCourse(WebServerCourse &course) override;
    std::string searchInstitutions(QJsonObject &result, const QString &query, ErrResp &error) override;
    std::string getInstructorProfile(QJsonObject &profile, ErrResp &error) override;
    std::string setInstructorProfile(QJsonObject &profile, ErrResp &error) override;
    std::string passwordReset(QJsonObject &request, ErrResp &error) override;
    std::string updatePassword(QJsonObject &request, ErrResp &error) override;
    std::string sendCorrectAnswer(const QString &answer, const VoteSessionID &pollId, VornQuestion *question,
                                  bool flag) override;
    std::string sendDeleteQuestion(VornQuestion *question, ErrResp &error) override;
    std::string sendDeleteSession(QUuid session, ErrResp &error) override;
    void setCallsAborted(bool aborted) override;
    void setCallsDeadline(std::chrono::steady_clock::time_point deadline) override;
    void cutCallInFlight() override;
    int callLimitMs() const override;

    // Starts the connection loop on the facade's own thread; does nothing
    // while that thread runs.
    void launchConnect();
    // Ends the connection loop at once, a ping in flight aborted, and waits
    // for its thread. Not from the loop's own thread.
    void stopConnect();

private:
    enum class Lost { No, Yes };
    template <typename Call>
    std::string guarded(const char *operation, const char *failureText, Lost lost, Call call);
    void storedUserInfo(std::string &email, std::string &password) const;

    IProtocolVellumet *const m_protocol; // not owned
    IWebVotingManager *const m_manager;  // not owned
    std::unique_ptr<WakeableSleeper> m_sleeper;
    std::unique_ptr<WebBaseManagement> m_baseManagement;
    std::unique_ptr<ConnectWebBase> m_connect;
    std::mutex m_threadMutex; // launch and stop of the connect thread
    std::thread m_connectThread;
};
