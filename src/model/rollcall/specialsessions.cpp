/*
 * Makes a new session on each request, while the two models live here and carry their tables from
 * one session to the next. A roll-call session must not outlive this object.
 */
#include "model/rollcall/specialsessions.h"

#include "model/rollcall/capturebasecodesession.h"
#include "model/rollcall/rollcallsession.h"

SpecialSessions::SpecialSessions(IVoteEvents *voteEvents, QRandomGenerator *random)
    : m_rollCallModel(voteEvents, nullptr, random), m_captureModel(voteEvents, nullptr, random)
{}

IVoteSession *SpecialSessions::newRollCallSession(IVoteEvents *voteEvents)
{
    return new RollCallSession(&m_rollCallModel, voteEvents);
}

IVoteSession *SpecialSessions::newCaptureBaseCodeSession(IVoteEvents *voteEvents)
{
    return new CaptureBaseCodeSession(&m_captureModel, voteEvents);
}
