#pragma once

#include "driver/votesourcetypes.h"
#include "model/ivoteelement.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <chrono>
#include <functional>
#include <string>

class BaseManagementEventsQt;
class INetworkSourceServices;
class IVoteSessionMutators;
struct SessionsParameters;

// A source of votes: the USB base station, the web-voting service, the cloud
// service or the file-system simulator. The Controller drives the sessions,
// polls and base settings of every source through this interface, on the GUI
// thread; a network source adds its services (networkServices()).
class TallomirInterface : public QObject
{
    Q_OBJECT
public:
    // Kind of source.
    enum BaseType { Usb = 0, Web = 1, Cloud = 2, FileSystem = 3 };

    explicit TallomirInterface(int baseType, QObject *parent = nullptr);
    ~TallomirInterface() override;

    virtual BaseManagementEventsQt *getBaseManagementEventsQt() = 0;
    int getBaseType() const;
    BaseIdx getBaseIdx() const;
    void setBaseIdx(const BaseIdx &baseIdx);
    virtual void reInit() = 0;
    virtual BaseSessionID openSession(const QString &courseName, const QString &courseId, const QUuid &sessionUuid,
                                      ErrResp &errResp) = 0;
    virtual bool startVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters) = 0;
    virtual bool sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters) = 0;
    virtual bool stopVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters) = 0;
    // stopVotes for a source whose stop waits on its link: it may hand the
    // stop to a thread of its own and give true, then call sent once the stop
    // has gone out (on that thread, or where the stop is dropped unsent).
    // False: stopped already, sent is not called. The poll must outlive it.
    virtual bool stopVotesQueued(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *parameters,
                                 std::function<void()> sent);
    // Waits until every stop handed on by stopVotesQueued, and every call
    // handed on by sendQueued, has gone out.
    virtual void awaitQueuedStop();
    // At the poll's Stop, before its stop is handed on: a source whose stop
    // may wait on its link files no vote in poll that reaches it more than
    // ms from now. The others have nothing to do.
    virtual void closePollAfter(IVoteSessionMutators *poll, int ms);
    // For a source whose commands wait on its link: may run commands (calls
    // of this source's own operations, which then go out in the order asked
    // for) on a thread of its own and give true, then call sent there once
    // they have run (or where they are dropped unrun). False: nothing ran,
    // sent is not called.
    virtual bool sendQueued(std::function<void()> commands, std::function<void()> sent);
    virtual bool startCaptureBaseCode(IVoteSessionMutators *poll, const BaseIdx &baseIdx,
                                      SessionsParameters *parameters) = 0;
    virtual bool stopCaptureBaseCode() = 0;
    // Ends the class session on the source's service; a source without one
    // has nothing to end.
    virtual void closeSession(ErrResp &errResp);
    virtual void printToScreen(const QString &text, const int &line) = 0;
    virtual bool setInstructorRemoteId(std::string remoteId) = 0;
    virtual bool setWelcomeMessage(std::string message) = 0;
    virtual bool changeFrequencies(unsigned char frequency1, unsigned char frequency2,
                                   std::string instructorRemoteId) = 0;
    virtual void soundFrequencies(unsigned int scanTime, unsigned char frequency1, unsigned char frequency2,
                                  bool noBaseFirmware, bool checkInUse) = 0;
    virtual void run() = 0;
    virtual void stopRFActivity() = 0;
    virtual unsigned int getBaseFirmwareVersion() = 0;
    // False while a fetch loop still files votes; a source whose votes do not
    // come through one is always finished.
    virtual bool isVoteCollectionFinished();
    // The class session's end waits for the fetches that the polls' stops
    // left running: none runs past deadline, and cutFinalFetches ends the
    // one in flight at once; the votes fetched before stay. Any thread. A
    // source without such fetches has nothing to do.
    virtual void boundFinalFetches(std::chrono::steady_clock::time_point deadline);
    virtual void cutFinalFetches();
    // The account, course and roster requests of a network source; null for
    // the others.
    virtual INetworkSourceServices *networkServices();

protected:
    const int baseType;
    BaseIdx baseIdx = -1;
};
