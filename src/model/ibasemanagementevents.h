/*
 * Pure notification interface: a vote source calls in, the implementer reacts, and no call returns
 * a result, so a source can't learn how its report was handled. All calls but
 * instructorRemoteCommandReceived() tell their whole message by being called.
 */
#pragma once

#include "model/ivoteelement.h"

// Base state and instructor-remote keys, reported by a vote source from its
// own threads. Callable from any thread.
class IBaseManagementEvents
{
public:
    virtual ~IBaseManagementEvents() = default;
    virtual void baseOpening() = 0;
    virtual void baseIsOpen() = 0;
    virtual void baseDisconnected() = 0;
    virtual void basePingFailed() = 0;
    virtual void frequenciesAreFree() = 0;
    virtual void frequenciesAreOccupied() = 0;
    // Both strings arrive by value, so the receiver owns its copies and may keep them or hand them
    // to another thread after the source returns.
    virtual void instructorRemoteCommandReceived(ClickerID clickerID, VoteAnswer voteAnswer) = 0;
    virtual void instructorRemoteCommandStartStopSelect() = 0;
    virtual void instructorRemoteCommandShowResults() = 0;
    virtual void instructorRemoteCommandNext() = 0;
    virtual void instructorRemoteCommandPrev() = 0;
    virtual void instructorRemoteCommandSelectAnswer() = 0;
    virtual void instructorRemoteCommandLeft() = 0;
    virtual void instructorRemoteCommandRight() = 0;
    virtual void instructorRemoteCommandUp() = 0;
    virtual void instructorRemoteCommandDown() = 0;
    virtual void instructorRemoteCommandPrevBis() = 0;
    virtual void instructorRemoteCommandNextBis() = 0;
    virtual void instructorRemoteCommandUnrecognized() = 0;
    virtual void instructorRemoteCommandPressedTwice() = 0;
};
