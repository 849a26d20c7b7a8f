#include "model/rollcall/specialsessions.h"

#include "model/rollcall/rollcallsession.h"

SpecialSessions::SpecialSessions(IVoteEvents *voteEvents, QRandomGenerator *random)
    : m_rollCallModel(voteEvents, nullptr, random)
{}

IVoteSession *SpecialSessions::newRollCallSession(IVoteEvents *voteEvents)
{
    return new RollCallSession(&m_rollCallModel, voteEvents);
}

IVoteSession *SpecialSessions::newCaptureBaseCodeSession(IVoteEvents *)
{
    return nullptr;
}
