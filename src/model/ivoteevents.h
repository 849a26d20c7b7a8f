#pragma once

#include <QString>

// Events of the polls, roll call and remote capture. Callable from any thread;
// the Qt bridge (VoteEventsQt) turns each into a queued signal for the GUI.
class IVoteEvents
{
public:
    virtual ~IVoteEvents() = default;
    virtual void voteAnswerReceived(const QString &clickerID, bool isSppPolling, int qIndex) = 0;
    virtual void voteStarted() = 0;
    virtual void voteStopping() = 0;
    virtual void voteStopped() = 0;
    virtual void registerRemote(const QString &code, const QString &clickerID) = 0;
    virtual void unregisterRemote(const QString &clickerID) = 0;
    virtual void captureRemoteID(const QString &code, const QString &clickerID) = 0;
};
