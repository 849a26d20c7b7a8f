#pragma once

#include "driver/votesourcetypes.h"
#include "model/ivoteconstants.h"
#include "model/ivoteelement.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class AsyncReplyChannel;
class IActionList;
class IControllerClient;
class INetworkSourceServices;
class IScreenshot;
class ISppProgress;
class IToolbarStyle;
class IVoteSession;
class IVoteSessionStack;
class QTimer;
class SleeperBoost;
class TallomirInterface;
class TallomirSettings;
struct SessionsParameters;

// The one mediator between the windows, the state machine and every vote
// source. Files the sources by base index and kind, turns their base events
// into one-base signals, runs class sessions and polls on all of them and
// forwards account and course requests. GUI thread only.
class Controller : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool session READ getSession WRITE setSession)
    Q_PROPERTY(bool polling READ getPolling WRITE setPolling)
public:
    // Takes ownership of parameters. Any of the managers, actions and toolbar
    // may be null.
    Controller(TallomirSettings *settings, IVoteSessionStack *stack, SessionsParameters *parameters,
               IControllerClient *goManager, IControllerClient *vornManager, IActionList *actions,
               IToolbarStyle *toolbar, QObject *parent = nullptr);
    ~Controller() override;

    // Registration.
    void addBaseInterface(TallomirInterface *source);

    // Walks over all sources.
    void reInitBases();
    void stopRFActivity();
    void soundFrequencies(unsigned char frequency1, unsigned char frequency2, bool checkFreqInUse);
    void changeFrequencies(unsigned char frequency1, unsigned char frequency2, std::string instructorRemoteId);
    void printToScreen(const QString &text, int line);

    // Polling-enabled switches.
    void setWebPollingEnabled(const bool &enabled);
    // "Disable and Continue": web voting off until the class session ends;
    // its sources then open no session, so no poll goes out to the service
    // and no web vote comes in. false lifts it (the next class start).
    void setWebPollingOffForSession(bool off);
    void setCloudPollingEnabled(const bool &enabled);
    void reemitCloudBaseConnected();
    void clearPingFailedFlags();
    bool isWebPingFailed() const { return webPingFailed; }

    // Class sessions and polls.
    void openSession(ErrResp &error);
    // After openSession: web voting was on and a web source opened no session.
    bool webSessionOpenFailed() const { return webSessionMissing; }
    void closeSession();
    // After closeSession: waits for the fetch loops' final fetches, at most
    // the bound of a class session's end (the window repainting, the wait
    // cursor showing); a fetch still running then is cut and logged, and
    // the loops let go of the polls with the votes fetched before.
    void awaitFinalFetches();
    bool checkGOSession();
    bool checkNetworkConnectionWithGOServer(bool pureConnectionCheck);
    bool checkNetworkConnectionWithVornServer(bool pureConnectionCheck);
    void startVoteSession(IScreenshot *screenshot);
    void startSppVoteSession(IScreenshot *screenshot, ISppProgress *progress);
    void sendScreenshot(IScreenshot *screenshot);
    void startRollCall();
    void stopRollCall();
    void startCaptureBaseCode();
    void stopCaptureBaseCode();
    void incrementSppSessionCounter();
    void setSppParameters(int questionCount, int sessionCounter, const QString &answerKeyName, int duration);
    void updateSppDuration(int duration);
    void startPendingSppSession();
    void applyToolbarStyle();
    VoteSessionID getLastVoteSessionID() const;

    // Requests through the sources.
    int getBaseFirmwareVersion();
    bool isVoteCollectionFinished();
    AsyncReplyChannel *getCourseRosterRequest();
    bool getRegisteredForVellumetId(const QString &clickerId, const QString &studentId, const QString &firstName,
                                    const QString &lastName, const QString &middleName, QObject *dialog);
    bool getRegisteredForVellumetId(const QString &clickerId, QString &studentId, QString &firstName, QString &lastName,
                                    QString &middleName, QObject *dialog);
    bool getRegisteredForVornClickerId(const QString &clickerId, const QString &studentId, const QString &firstName,
                                       const QString &lastName, const QString &middleName, QObject *);
    bool getRegisteredForVornClickerId(const QString &clickerId, QString &studentId, QString &firstName,
                                       QString &lastName, QString &middleName, QObject *);
    QStringList askUnivList(const QString &zipCode, QObject *dialog);
    QStringList askVornUnivList(const QString &zipCode, QObject *dialog);
    bool RegisterInstructor(const QString &courseName);
    bool deleteWebCourse(const QString &courseName);
    bool renameWebCourse(const QString &oldName, const QString &newName);
    QString login(const QString &email, const QString &password, ErrResp &error);
    QString keepConnectionAlive(const QString &email, const QString &password, ErrResp &error);
    QString instructorAccountCreation(const QString &a, const QString &b, const QString &c, const QString &d,
                                      const QString &e, const QString &f, ErrResp &error);
    QJsonArray getCourseDisciplines(ErrResp &error);
    bool askRequestDeleteVornCourse(QStringList &list, ErrResp &error, bool flag);
    QString askOneVornCourseRoster(QStringList &list, bool flag, ErrResp &error);
    QString createWebCourse(WebServerCourse &course, ErrResp &error);
    bool searchInstitutions(QJsonObject &result, const QString &searchText, ErrResp &error);
    QString getInstructorProfile(QJsonObject &profile, ErrResp &error);
    QString setInstructorProfile(QJsonObject &profile, ErrResp &error);
    QString passwordReset(QJsonObject &request, ErrResp &error);
    QString updatePassword(QJsonObject &request, ErrResp &error);
    QString sendCorrectAnswer(const QString &answer, const VoteSessionID &id, QUuid session, VornQuestion *question,
                              bool flag);
    QString sendDeleteQuestion(VornQuestion *question, ErrResp &error);
    QString sendDeleteSession(QUuid session, ErrResp &error);
    QString createInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool flag,
                                               ErrResp &error, bool flag2);
    QString updateInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool flag,
                                               ErrResp &error, bool flag2);
    QString instructorRegistrationRecordUponLaunch(const QJsonObject &record, const QString &text, bool flag,
                                                   ErrResp &error, bool flag2);
    QString getInstructorRegistrationServerTime(QJsonObject &result, bool flag, ErrResp &error, bool flag2);
    bool askListCourses(CourseList &out, QStringList &instrDetails, bool askInstrDetails);
    bool askOneCourseInfo(CourseList &out, QStringList &details, bool askInstrDetails);
    bool askListVornCourses(CourseList &out, QStringList &details, bool askInstrDetails);
    // error: the failure of the list request, when it failed.
    bool askListVornCourses(CourseList &out, QStringList &details, bool askInstrDetails, ErrResp &error);
    bool askOneVornCourseInfo(CourseList &out, QStringList &details, ErrResp &error, bool askInstrDetails);
    bool parseErrorResponse(QString reply, const ErrResp &error);

    bool getSession() const { return session; }
    void setSession(bool value) { session = value; }
    bool getPolling() const { return polling; }
    void setPolling(bool value) { polling = value; }
    SessionsParameters *getSessionsParameters() const { return sessionsParameters; }

    // Waits: delays of the finish after a stop and after roll call, and the
    // vote polling cycle of the cloud-collection wait (tests shorten them).
    void setFinishDelays(int afterStopMs, int afterRollCallMs);
    void setVotePollingCycle(int ms);
    int getVotePollingCycle() const;

    QString lastErrorDescription;
    int lastErrorCode = 0;
    QMap<BaseIdx, TallomirInterface *> allBases;
    QMap<BaseIdx, TallomirInterface *> usbBases;
    QMap<BaseIdx, TallomirInterface *> webBases;
    QMap<BaseIdx, TallomirInterface *> vornBases;
    QMap<BaseIdx, TallomirInterface *> fileSystemBases;
    // The services of the web and cloud sources, by the same base index.
    QMap<BaseIdx, INetworkSourceServices *> webServices;
    QMap<BaseIdx, INetworkSourceServices *> vornServices;
    ISppProgress *sppProgress = nullptr;
    unsigned int savedTimerSeconds = 0;
    int remoteBaseState = 0;
    int webBaseState = 0;
    int vornBaseState = 0;
    bool webPollingEnabled = false;
    bool vornPollingEnabled = false;
    bool vornCourseAvailable = true;
    int lastBaseIdx = -1;
    unsigned int scanTime = 0;
    bool webPingFailed = false;
    int networkCheckAttempts = 3;
    // How long the class session's end waits for the fetch loops once the
    // fetch in flight is cut at its bound.
    static constexpr std::chrono::milliseconds kFinalFetchCutGrace{1000};
    bool vornPingFailed = false;
    bool sppRequested = false;
    int sppQuestionCount = 0;
    int sppSessionCounter = 255;
    QString sppAnswerKeyName;
    int sppDuration = 0;
    bool showSppProgressAfterSession = false;

    static const char *const kInvalidEmailText;
    static const char *const kCannotConnectText;
    static const char *const kAccountNotFoundText;

signals:
    void oneBaseFound();
    void oneBaseConnected();
    void oneBaseDisconnected();
    void oneBaseFrequenciesFree();
    void oneBaseFrequenciesOccupied();
    void oneBaseFirmwareNotSupported();
    void goServerConnectionErrorSessionCancelled();
    void createCourseSessionFailed();
    void checkBaseFirmwareAndNetworkPassed();
    void remoteBaseFoundSignal();
    void remoteBaseConnectedSignal();
    void remoteBaseDisconnectedSignal();
    void remoteBaseFrequenciesFreeSignal();
    void remoteBaseFrequenciesOccupiedSignal();
    void remoteBaseFirmwareNotSupportedSignal();
    void webBaseFoundSignal();
    void webBaseDisconnectedSignal();
    void vornBaseFoundSignal();
    void vornBaseConnectedSignal();
    void vornBaseDisconnectedSignal();
    void vornBaseFrequenciesFreeSignal();
    void vornBaseFrequenciesOccupiedSignal();
    void sppDurationUpdatedSignal(int duration);

public slots:
    void openConnections();
    void updateConfigBases();
    void remoteBaseFound();
    void remoteBaseConnected();
    void remoteBaseDisconnected();
    void remoteBaseFrequenciesFree();
    void remoteBaseFrequenciesOccupied();
    void webBaseFound();
    void webBaseConnected();
    void webBaseDisconnected();
    void webBasePingFailed();
    void webBaseFrequenciesFree();
    void vornBaseFound();
    void vornBaseConnected();
    void vornBaseDisconnected();
    void vornBasePingFailed();
    void vornBaseFrequenciesFree();
    void remoteBaseFirmwareNotSupported();
    void webBaseConnectionErrorSessionCancelled();
    void vornBaseConnectionErrorSessionCancelled();
    void vornBaseErrorCreateCourseSession();
    void passBaseFirmwareAndNetworkChecking();
    void stopVoteSession();
    // stopVoteSession without waiting on a source's link: such a source
    // sends its stop from a thread of its own, and the sources after it are
    // stopped once it has gone out; the delayed finish runs from the last
    // stop, as after stopVoteSession.
    void beginStopVoteSession();
    // Ends a stop begun by beginStopVoteSession now: waits for the stop on
    // its way and stops the sources after it. Whatever acts on the poll or
    // the sources after a stop calls it first.
    void completeStopVoteSession();
    void asyncFinish();
    void sendKeepConnectionAliveRequest();

private:
    // What a delayed finish acts on: a poll by its ID, or a roll-call or
    // capture session while it is still the current one.
    struct FinishTarget
    {
        VoteSessionID pollId = 0;
        const IVoteSession *special = nullptr;
        quint64 specialGeneration = 0;
    };

    bool guarded(const char *where, TallomirInterface *source, const std::function<void()> &call);
    bool guarded(const char *where, BaseIdx source, const std::function<void()> &call);
    bool webOffForSession = false;
    bool webSessionMissing = false;
    void stopPollOnBaseLoss();
    void stopUnfinishedPoll();
    void waitForCloudVoteCollection();
    bool allCloudCollectionsFinished();
    void fillParameters(VoteSessionID id, const QString &questionName, IScreenshot *screenshot);
    void startOnSources(IVoteSession *poll, bool usbOnly);
    FinishTarget currentFinishTarget() const;
    // The stop's walk over the sources from the first after `after` (from
    // the first with null); queued, a source may send its stop from its own
    // thread, and the walk goes on when it has gone out (stopSent).
    void stopSources(IVoteSession *poll, const FinishTarget &target, const BaseIdx *after, bool queued);
    // At a poll's Stop: every source takes its votes for it until the finish delay has passed.
    void closeOnSources(IVoteSession *poll, const FinishTarget &target);
    void stopSent(quint64 stop);
    // One source's part of a walk that may go out from the source's own
    // thread (mayQueue), run with the source.
    struct WalkStep
    {
        BaseIdx source = 0;
        const char *where = nullptr;
        bool mayQueue = false;
        std::function<void(TallomirInterface *)> run;
    };
    // A walk over the sources in which a source whose commands wait on its
    // link sends its part from its own thread; the next part runs once that
    // has gone out. A walk begun goes behind the one still on its way.
    void beginQueuedWalk(std::deque<WalkStep> steps);
    void walkOn(bool queued);
    void walkStepSent(quint64 step);
    // Ends a walk now: waits for the part on its way, then runs the rest
    // here. Whatever acts on the sources after a walk calls it first.
    void completeQueuedWalk();
    static bool runGuarded(const char *where, BaseIdx source, const std::function<void()> &call);
    void scheduleFinish(int delayMs);
    void finish(const FinishTarget &target);
    void triggerAction(int key);
    bool checkNetwork(const QMap<BaseIdx, INetworkSourceServices *> &kind, bool pureConnectionCheck);
    bool courseFound(const CourseList &list) const;
    template <typename S, typename R, typename F>
    R forward(const QMap<BaseIdx, S *> &kind, R start, F call, bool cursor);
    // A request of the instructor's to the cloud service: its waits end by
    // the action's bound.
    template <typename R, typename F>
    R forwardToCloud(R start, F call, bool cursor);

    TallomirSettings *settings;
    IVoteSessionStack *stack;
    SessionsParameters *sessionsParameters;
    IControllerClient *goManager;
    IControllerClient *vornManager;
    IActionList *actions;
    IToolbarStyle *toolbar;
    bool session = false;
    bool polling = false;
    std::unique_ptr<SleeperBoost> sleeper;
    QTimer *keepAliveTimer = nullptr;
    QString vornEmail;
    QString vornPassword;
    int finishDelayMs = 1000;
    int rollCallFinishDelayMs = 3000;
    int votePollingCycleOverride = -1;
    quint64 specialGeneration = 0;
    // The session startCaptureBaseCode made, valid while specialGeneration
    // still equals captureGeneration (a later special session replaces it).
    IVoteSession *captureSession = nullptr;
    quint64 captureGeneration = 0;
    // A stop whose walk waits for one source's stop to go out (number 0:
    // none).
    struct PendingStop
    {
        quint64 number = 0;
        BaseIdx source = 0;
        FinishTarget target;
    };
    PendingStop pendingStop;
    struct Walk
    {
        std::deque<WalkStep> steps;
        quint64 waiting = 0; // the part on its way (0: none)
        BaseIdx source = 0;
    };
    Walk walk;
    quint64 stopsBegun = 0;
    // Where a source's thread reports a stop sent; it outlives the
    // Controller and forgets it when it goes.
    struct StopRelay;
    std::shared_ptr<StopRelay> stopRelay;
};
