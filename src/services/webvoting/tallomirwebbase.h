#pragma once

#include "services/networkvotesource.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class IVellumetAPI;
class IWebVotingManager;
class SleeperBoost;

// The web-voting service as a vote source: opens and closes the class
// session there, announces each poll and, per poll, runs a loop on its own
// thread that fetches the session's web votes and hands new or changed
// answers to their polls. Every request goes through the client facade.
// Interface operations run on the GUI thread.
class TallomirWebBase : public NetworkVoteSource
{
    Q_OBJECT
public:
    // Nothing given is owned; the bridge, the manager, the identity and the
    // message boxes may be null.
    TallomirWebBase(BaseManagementEventsQt *eventsQt, IVellumetAPI *webApi, IWebVotingManager *goManager,
                    TallomirVariables *variables, IVoteSourceMessages *messages, QObject *parent = nullptr);
    // Ends a running fetch loop after the fetch in flight and waits for it.
    ~TallomirWebBase() override;

    void reInit() override;
    BaseSessionID openSession(const QString &courseName, const QString &courseId, const QUuid &sessionUuid,
                              ErrResp &errResp) override;
    bool sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters) override;
    // A stop's calls, the running loop's fetches and the session's close
    // after it share one deadline (see stopLock).
    bool stopVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters) override;
    // The poll's start holds the caller at most its bound; its reply is
    // not read, so the poll runs and its loop fetches whatever the call did.
    bool startVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters) override;
    void boundFinalFetches(std::chrono::steady_clock::time_point deadline) override;
    void cutFinalFetches() override;
    // Starts the facade's connection watch.
    void run() override;
    QString login(const QString &email, const QString &password, ErrResp &errResp) override;
    QString instructorAccountCreation(const QString &, const QString &, const QString &, const QString &,
                                      const QString &, const QString &, ErrResp &errResp) override;
    QString keepConnectionAlive(const QString &, const QString &, ErrResp &errResp) override;
    QJsonArray getCourseDisciplines(ErrResp &errResp) override;
    // Ends the fetch loop after the fetch in flight and the facade's
    // connection watch, and waits for both.
    void stopRFActivity() override;
    bool getRegisteredForVellumetId(const QString &vellumetId, const QString &studentId, const QString &lastName,
                                    const QString &firstName, const QString &middleName, QObject *asking) override;
    bool getRegisteredForVellumetId(const QString &vellumetId, QString &studentId, QString &lastName,
                                    QString &firstName, QString &middleName, QObject *asking) override;
    CourseList askCourseList(const QString &courseName, QStringList &instructorName, bool instructorWanted) override;
    CourseList askOneCourseInfo(const QString &courseName, QStringList &instructorName, bool instructorWanted,
                                ErrResp &errResp) override;
    QString askOneCourseRoster(const QString &, QStringList &, bool, ErrResp &errResp) override;
    AsyncReplyChannel *getCourseRosterRequest() override;
    // True also while a loop fetches: its use of the session stack is what
    // holds the end of the class session back.
    bool isVoteCollectionFinished() override;
    bool askRequestDeleteVornCourse(const QString &, QStringList &, bool, ErrResp &errResp) override;
    QString createWebCourse(WebServerCourse &course, ErrResp &errResp) override;
    QString sendCorrectAnswer(const QString &answer, const VoteSessionID &pollId, QUuid, VornQuestion *question,
                              bool flag) override;
    bool checkGOSession(const QString &courseName) override;
    QString createInstructorRegistrationRecord(const QJsonObject &, const QString &, bool, ErrResp &errResp,
                                               bool) override;
    QString updateInstructorRegistrationRecord(const QJsonObject &, const QString &, bool, ErrResp &errResp,
                                               bool) override;
    QString instructorRegistrationRecordUponLaunch(const QJsonObject &, const QString &, bool, ErrResp &errResp,
                                                   bool) override;
    QString getInstructorRegistrationServerTime(QJsonObject &, bool, ErrResp &errResp, bool) override;

    // Reads one fetch reply and hands each row to the collector of its poll;
    // rows of polls without one are dropped. Any thread.
    void analyseVotesResponse(const std::string &reply);

private:
    bool courseEnabled() override;
    void logReply(Reply kind, const std::string &reply) const override;
    void addInstructor(RegisterInstrParameters &params) override;
    std::string sendCloseSession(ErrResp &errResp) override;
    void beforePoll() override;
    bool startFetching(IVoteSession *poll) override;

    // The body of the fetch thread of loop number: fetches until the poll
    // stops, then three more times.
    void collectVotes(const std::string &sessionIdText, IVoteSession *poll, std::uint64_t number);
    // The GUI thread's part of a stop: its call of the service, in between.
    void beginStopCall();
    void endStopCall();
    // On the GUI thread, queued: lifts the deadline once every part of the
    // stop has ended.
    void endStopIfDone();
    // Lifts the deadline at once (a new poll or class session).
    void endStop();
    // Under stopLock.
    void liftStopDeadline();
    // The stop's deadline has passed (any thread); windowMs: its length.
    bool stopRanOut(int &windowMs);
    // Asks the running loops to end as for a stopped poll and waits for them.
    void finishFetchLoops();
    // Start of the course-list session steps shared by openSession and
    // checkGOSession.
    enum class SessionStart { NotOnService, Started, Failed };
    SessionStart startSessionForCourse(const QString &courseName);
    // The reply as text for the debug log; false (after the box where the
    // operation shows one) when it is "Network error" or empty.
    bool readableReply(const std::string &reply, bool networkErrorBox, const char *what = "Response from the server");

    IVellumetAPI *const webApi;         // not owned
    IWebVotingManager *const goManager; // not owned
    std::unique_ptr<SleeperBoost> sleeper;

    // One loop at a time: a loop holds it from before its first fetch to
    // after its last; the newest loop joins its predecessor first. A loop
    // holds collectorsLock only briefly, so a new poll files its collector
    // while an earlier loop still makes its final fetches.
    std::mutex loopLock;
    // Set by destruction and stopRFActivity: end after the fetch in flight.
    std::atomic<bool> abortLoops{false};
    // Set by openSession and checkGOSession: finish as for a stopped poll.
    std::atomic<bool> finishLoops{false};

    // A stop, from the GUI thread's stopVotes or session close until that
    // call and every loop that ran when it began have ended, gives all
    // calls of the facade one deadline of one call's limit: the GUI thread
    // waits for the lock behind a fetch, and at the class session's end (the
    // Quit road) for the final fetches too. It is lifted on the GUI thread's
    // next turn of its event loop after the last part, so the poll's stop
    // and the session's close on one road share it.
    std::mutex stopLock;
    bool stopArmed = false;                             // under stopLock
    bool stopCallOnGui = false;                         // under stopLock
    int stopWindowMs = 0;                               // under stopLock
    std::chrono::steady_clock::time_point stopDeadline; // under stopLock
    std::chrono::steady_clock::time_point stopArmedAt;  // under stopLock
    std::uint64_t loopsStarted = 0;                     // under stopLock
    std::uint64_t loopsEnded = 0;                       // under stopLock; loops end in order
    std::uint64_t stopWaitsFor = 0;                     // under stopLock: the newest loop at the stop
};
