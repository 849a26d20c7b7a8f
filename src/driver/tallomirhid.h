#pragma once

#include "driver/tallomirinterface.h"

class BaseManagement;
class IBaseManagementEvents;
class QSplashScreen;
class TallomirAPI;

// The USB base station as a vote source: a thin adapter over the driver
// facade, on the caller's (GUI) thread. Votes do not pass through it; the
// driver adds them to the poll directly.
class TallomirHID : public TallomirInterface
{
    Q_OBJECT
public:
    TallomirHID(TallomirAPI *api, BaseManagementEventsQt *eventsQt, IBaseManagementEvents *events,
                QSplashScreen *splash, QObject *parent = nullptr);
    ~TallomirHID() override;

    BaseManagementEventsQt *getBaseManagementEventsQt() override;
    void reInit() override;
    BaseSessionID openSession(const QString &courseName, const QString &courseId, const QUuid &sessionUuid,
                              ErrResp &errResp) override;
    bool startVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters) override;
    bool sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters) override;
    bool stopVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters) override;
    bool stopVotesQueued(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters,
                         std::function<void()> sent) override;
    void awaitQueuedStop() override;
    void closePollAfter(IVoteSessionMutators *poll, int ms) override;
    bool sendQueued(std::function<void()> commands, std::function<void()> sent) override;
    bool startCaptureBaseCode(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                              SessionsParameters *parameters) override;
    bool stopCaptureBaseCode() override;
    void printToScreen(const QString &text, const int &line) override;
    bool setInstructorRemoteId(std::string remoteId) override;
    bool setWelcomeMessage(std::string message) override;
    bool changeFrequencies(unsigned char frequency1, unsigned char frequency2, std::string instructorRemoteId) override;
    void soundFrequencies(unsigned int scanTime, unsigned char frequency1, unsigned char frequency2,
                          bool noBaseFirmware, bool checkInUse) override;
    void run() override;
    void stopRFActivity() override;
    unsigned int getBaseFirmwareVersion() override;

public slots:
    void fireBaseFrequencyFreeSignal();

private:
    BaseManagementEventsQt *const m_eventsQt; // not owned
    IBaseManagementEvents *const m_events;    // not owned
    TallomirAPI *const m_api;                 // not owned
    QSplashScreen *const m_splash;            // not owned, not used
    BaseManagement *m_baseManagement;         // owned
    QObject *m_frequencyTimer = nullptr;      // never set by this source
    quint32 m_sessionCounter = 0;
};
