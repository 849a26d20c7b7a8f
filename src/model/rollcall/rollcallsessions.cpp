/*
 * Makes roll-call sessions that share the model held here and must not outlive it; a request for a
 * capture session yields null.
 */
#include "model/rollcall/rollcallsessions.h"

#include "model/rollcall/rollcallsession.h"

RollCallSessions::RollCallSessions(IVoteEvents *voteEvents, QRandomGenerator *random)
    : m_rollCallModel(voteEvents, nullptr, random)
{}

IVoteSession *RollCallSessions::newRollCallSession(IVoteEvents *voteEvents)
{
    return new RollCallSession(&m_rollCallModel, voteEvents);
}

IVoteSession *RollCallSessions::newCaptureBaseCodeSession(IVoteEvents *)
{
    return nullptr;
}
