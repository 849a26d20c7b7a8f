#pragma once

#include "model/ispecialsessionfactory.h"
#include "model/rollcall/capturebasecodemodel.h"
#include "model/rollcall/rollcallmodel.h"

class QRandomGenerator;

// The special sessions' maker for the session stack. Keeps the program's one
// roll-call model, which the roll-call window drives through rollCallModel(),
// and its one capture model, which the loan dialog holds.
class SpecialSessions : public ISpecialSessionFactory
{
public:
    // voteEvents receives the model's registration reports (not owned);
    // random shuffles the codes (null: the global generator).
    explicit SpecialSessions(IVoteEvents *voteEvents, QRandomGenerator *random = nullptr);

    IVoteSession *newRollCallSession(IVoteEvents *voteEvents) override;
    IVoteSession *newCaptureBaseCodeSession(IVoteEvents *voteEvents) override;

    RollCallModel *rollCallModel() { return &m_rollCallModel; }
    CaptureBaseCodeModel *captureModel() { return &m_captureModel; }

private:
    RollCallModel m_rollCallModel;
    CaptureBaseCodeModel m_captureModel;
};
