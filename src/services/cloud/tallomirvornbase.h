#pragma once

#include "services/networkvotesource.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

class ICloudVotingManager;
class IVornClickerAPI;

// The cloud service as a vote source: a class session is a cloud session, a
// poll a question of it, and per poll a loop on its own thread fetches the
// question's answers and hands new or changed ones to the poll. Every request
// goes through the cloud client facade. Interface operations run on the GUI
// thread (the four registration-record ones also on the sender's thread).
class TallomirVornBase : public NetworkVoteSource
{
    Q_OBJECT
public:
    // Nothing given is owned; the bridge, the manager, the identity and the
    // message boxes may be null. pollingCycleMs 0: the global setting.
    TallomirVornBase(BaseManagementEventsQt *eventsQt, IVornClickerAPI *api, ICloudVotingManager *manager,
                     TallomirVariables *variables, IVoteSourceMessages *messages, QObject *parent = nullptr,
                     int pollingCycleMs = 0);
    // Ends a running fetch loop (the fetch in flight cut, no final fetch) and
    // joins it.
    ~TallomirVornBase() override;

    void reInit() override;
    // A poll's start and stop wait on the service within their action's bound.
    bool startVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters) override;
    bool stopVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters) override;
    BaseSessionID openSession(const QString &courseName, const QString &courseId, const QUuid &sessionUuid,
                              ErrResp &errResp) override;
    bool sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters) override;
    // The facade's constructor starts the presence watch.
    void run() override;
    QString login(const QString &email, const QString &password, ErrResp &errResp) override;
    QString instructorAccountCreation(const QString &institutionId, const QString &discipline, const QString &firstName,
                                      const QString &lastName, const QString &email, const QString &password,
                                      ErrResp &errResp) override;
    QString keepConnectionAlive(const QString &email, const QString &password, ErrResp &errResp) override;
    QJsonArray getCourseDisciplines(ErrResp &errResp) override;
    void stopRFActivity() override;
    bool getRegisteredForVellumetId(const QString &clickerId, const QString &studentId, const QString &lastName,
                                    const QString &firstName, const QString &middleName, QObject *asking) override;
    bool getRegisteredForVellumetId(const QString &clickerId, QString &studentId, QString &lastName, QString &firstName,
                                    QString &middleName, QObject *asking) override;
    CourseList askCourseList(const QString &courseName, QStringList &instrDetails, bool askInstrDetails) override;
    // A failed request, or the service's error, sets errResp.error; its
    // description is the service's text when it sent one.
    CourseList askAllCourses(const QString &courseName, QStringList &instrDetails, bool askInstrDetails,
                             ErrResp &errResp) override;
    CourseList askOneCourseInfo(const QString &courseId, QStringList &instrDetails, bool askInstrDetails,
                                ErrResp &errResp) override;
    QString askOneCourseRoster(const QString &courseId, QStringList &, bool async, ErrResp &errResp) override;
    AsyncReplyChannel *getCourseRosterRequest() override;
    bool isVoteCollectionFinished() override;
    // No fetch begins past the deadline; the cut ends the fetch in flight as
    // a failed one and then the loop, which releases the session stack.
    void boundFinalFetches(std::chrono::steady_clock::time_point deadline) override;
    void cutFinalFetches() override;
    bool askRequestDeleteVornCourse(const QString &courseId, QStringList &, bool, ErrResp &errResp) override;
    QString createWebCourse(WebServerCourse &course, ErrResp &errResp) override;
    QString sendCorrectAnswer(const QString &key, const VoteSessionID &pollId, QUuid sessionUuid,
                              VornQuestion *question, bool set) override;
    bool checkGOSession(const QString &courseName) override;
    QString createInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool wait,
                                               ErrResp &errResp, bool separateChannel) override;
    QString updateInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool wait,
                                               ErrResp &errResp, bool separateChannel) override;
    QString instructorRegistrationRecordUponLaunch(const QJsonObject &record, const QString &text, bool wait,
                                                   ErrResp &errResp, bool separateChannel) override;
    QString getInstructorRegistrationServerTime(QJsonObject &object, bool wait, ErrResp &errResp,
                                                bool separateChannel) override;

    // The deletion's reply text, after the network-error box where it is one.
    virtual QString requestDeleteVornCourse(const QString &courseId, QStringList &, bool, ErrResp &errResp);

    // Ends a running fetch loop, the fetch in flight cut, and joins it; the
    // exit path calls it before the session stack goes.
    void stopFetching();

    // Held class-session ID and running question number (tests).
    QString currentSessionId() const { return sessionId; }
    int currentQuestionNumber() const { return pollNumber; }
    int pollingCycleMs() const { return cycleMs; }

    // One reply to the collector of the poll. The fetch loop calls it holding
    // collectorsLock; anyone else only while no loop runs (the benchmark).
    void analyseVotesResponse(int number, const std::string &reply);

private:
    bool courseEnabled() override;
    void logReply(Reply kind, const std::string &reply) const override;
    void addInstructor(RegisterInstrParameters &params) override;
    std::string sendCloseSession(ErrResp &errResp) override;
    // The previous poll's loop makes its last fetch before the next question
    // goes out, so the protocol's current question never changes under a
    // loop.
    void beforePoll() override;
    void pollAnnounced(IVoteSession *poll, const SessionsParameters &params) override;
    bool startFetching(IVoteSession *poll) override;
    // The loop's sleep ends now: one last fetch, then it ends.
    void pollStopped() override;

    // The body of a fetch thread: fetches at once, then after each polling
    // cycle, and once more after the poll is stopped. It holds collectorsLock
    // for its whole run.
    void collectVotes(int number, const std::string &sessionIdText, IVoteSession *poll);
    // A loop still running makes its last fetch, then is joined. The wait
    // for it takes half of what is left of the waiting action's bound, so
    // the call that follows keeps the rest; past that the fetch is cut.
    void finishFetchLoop();
    void dropCollectors();

    IVornClickerAPI *const api;         // not owned
    ICloudVotingManager *const manager; // not owned
    const int cycleMs;
    std::atomic<bool> collectionFinished{true}; // set by the loop under wakeMutex

    // The sleep between fetches: stopVotes wakes it for the last fetch, the
    // destructor to end without one.
    std::mutex wakeMutex;
    std::condition_variable wake;
    std::atomic<bool> finishRequested{false}; // written under wakeMutex
    std::atomic<bool> abortLoop{false};       // written under wakeMutex
    std::atomic<bool> fetchCut{false};        // written under wakeMutex
    std::condition_variable loopEnded;
    std::atomic<std::chrono::steady_clock::rep> fetchDeadline{
        std::chrono::steady_clock::time_point::max().time_since_epoch().count()};
};
