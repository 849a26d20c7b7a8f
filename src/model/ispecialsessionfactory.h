#pragma once

class IVoteSession;
class IVoteEvents;

// Builds the roll-call and remote-capture sessions for the session stack.
// The roll-call subsystem implements it and keeps the two models; the stack
// owns what it returns while that session is current and deletes it when the
// session ends.
class ISpecialSessionFactory
{
public:
    virtual ~ISpecialSessionFactory() = default;
    virtual IVoteSession *newRollCallSession(IVoteEvents *voteEvents) = 0;
    virtual IVoteSession *newCaptureBaseCodeSession(IVoteEvents *voteEvents) = 0;
};
