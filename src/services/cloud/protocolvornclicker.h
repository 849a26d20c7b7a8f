#pragma once

#include "services/cloud/iprotocolvornclicker.h"

#include <atomic>
#include <chrono>
#include <mutex>

class Attachment;
class Course;
class Credentials;
class IClientTagSource;
class Session;

// The one cloud protocol object: owns the account, course and session
// resources, the question record of the polls and the screenshot upload.
// Every operation but the four accessors holds the recursive call lock from
// entry to return, reply wait included, so the GUI thread's calls and the
// fetch thread's vote fetches reach the service one at a time. The GUI
// thread waits for the lock within its action's bound, its events but the
// user's input handled meanwhile: after half of the bound (at most
// kYieldAfter) the vote fetch in flight is cut, and a call that still has no
// turn at the deadline fails as a time-out.
class ProtocolVornClicker : public IProtocolVornClicker
{
public:
    ProtocolVornClicker();
    ~ProtocolVornClicker() override;
    ProtocolVornClicker(const ProtocolVornClicker &) = delete;
    ProtocolVornClicker &operator=(const ProtocolVornClicker &) = delete;

    // Sent nothing: answer once no other operation holds the lock.
    bool pingWS() override;
    bool pingDB() override;

    std::string login(const std::string &email, const std::string &password, ErrResp &err) override;
    std::string instructorAccountCreation(const std::string &institutionId, const std::string &discipline,
                                          const std::string &firstName, const std::string &lastName,
                                          const std::string &email, const std::string &password, ErrResp &err) override;
    std::string keepConnectionAlive(const std::string &email, const std::string &password, ErrResp &err) override;
    QJsonArray getCourseDisciplines(ErrResp &err) override;
    // No cloud request answers these.
    std::string getRegisteredForVellumetId(const std::string &remoteId) override;
    std::string GetUnivMAC(const std::string &zipCode) override;
    // Course requests are signed by the account: e-mail and password are not sent.
    std::string fetchCourseList(const std::string &email, const std::string &password, ErrResp &err) override;
    std::string fetchOneCourse(const std::string &email, const std::string &password, const std::string &courseId,
                               ErrResp &err) override;
    std::string fetchOneCourseRoster(const std::string &email, const std::string &password, const std::string &courseId,
                                     bool async, ErrResp &err) override;
    AsynchHttpRequest *getCourseRequest() override;
    AsynchHttpRequest *getSessionRequest() override;
    std::string requestDeleteVornCourse(const std::string &email, const std::string &password,
                                        const std::string &courseId, ErrResp &err) override;
    std::string startSession(WebServerCourse course, const std::string &email, const std::string &password,
                             const QUuid &sessionUuid, ErrResp &err) override;
    std::string closeSession(WebServerCourse course, const std::string &email, const std::string &password,
                             ErrResp &err) override;
    // Creates the poll's question under a new id, written into the
    // parameters, then uploads the question picture when there is one and
    // the create succeeded.
    std::string startPolling(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                             SessionsParameters *parameters) override;
    std::string sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                               SessionsParameters *parameters) override;
    std::string stopPolling(SessionsParameters *parameters) override;
    // The answers of the current question, on the vote channel of the calling
    // thread; the outcome goes to voteFetchSucceeded.
    std::string FetchVotes(const std::string &sessionId, const std::string &email,
                           const std::string &password) override;
    std::string registerInstructorMAC(RegisterInstrParameters *parameters, std::string &email,
                                      std::string &password) override;
    std::string deleteCourse(std::string &courseName, std::string &email, std::string &password,
                             bool &succeeded) override;
    std::string renameCourse(std::string &courseName, std::string &newName, std::string &email,
                             std::string &password) override;
    // A course without cloud id takes the one the service gives it.
    std::string createCourse(WebServerCourse &course, ErrResp &err) override;
    // The reply object goes to result; its "code" and "error" to err.
    std::string searchInstitutions(QJsonObject &result, const QString &text, ErrResp &err) override;
    std::string getInstructorProfile(QJsonObject &request, ErrResp &err) override;
    std::string setInstructorProfile(QJsonObject &profile, ErrResp &err) override;
    std::string passwordReset(QJsonObject &request, ErrResp &err) override;
    std::string updatePassword(QJsonObject &request, ErrResp &err) override;
    std::string sendCorrectAnswer(const QString &key, const VoteSessionID &pollId, QUuid sessionUuid,
                                  VornQuestion *question, bool set) override;
    std::string sendDeleteQuestion(VornQuestion *question, ErrResp &err) override;
    // A null session id sends nothing.
    std::string sendDeleteSession(QUuid sessionUuid, ErrResp &err) override;
    bool createVoteHttpRequest(const std::string &sessionId) override;
    // The registration service's "code" and "error" go to the application
    // fields of err; with wait false nothing is waited for or parsed.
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

    static constexpr std::chrono::milliseconds kYieldAfter{1000};

    // Where the Client-Tag fields come from (not owned); any thread.
    void setInstructorRegistration(IClientTagSource *source);
    // "product/type/version/platform/platformVersion//"; empty without a source.
    QString getClientTag() override;

    // The question record of the polls (tests read its id and type).
    VornQuestion *currentQuestion() const { return question; }

private:
    using Turn = std::unique_lock<std::recursive_timed_mutex>;
    // The call lock, owned unless the GUI thread's bound ran out.
    Turn takeTurn(const char *operation);
    // The picture of the parameters into the attachment; false without one.
    bool takePicture(SessionsParameters *parameters);
    enum class RegistrationRecord { Create, Update, Launch };
    std::string registrationRecord(RegistrationRecord kind, const QJsonObject &record, bool wait, ErrResp &err,
                                   bool separateChannel);

    // Start-up may hand the source over while a sender thread reads it.
    std::atomic<IClientTagSource *> instructorRegistration{nullptr};
    Credentials *credentials = nullptr;
    Course *course = nullptr;
    Session *session = nullptr;
    VornQuestion *question = nullptr;
    Attachment *attachment = nullptr;
    std::recursive_timed_mutex callMutex;
};
