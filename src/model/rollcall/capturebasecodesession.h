#pragma once

#include "model/icapturebasecodesession.h"
#include "model/rollcall/specialvotesession.h"

class CaptureBaseCodeModel;

// The stack's current session while the loan dialog captures a remote's ID:
// it keeps every vote, and passes only login presses to the capture model.
class CaptureBaseCodeSession : public SpecialVoteSession, public ICaptureBaseCodeSession
{
public:
    CaptureBaseCodeSession(CaptureBaseCodeModel *model, IVoteEvents *voteEvents);

    void addVote(IVoteElement *element) override;

private:
    CaptureBaseCodeModel *const m_model; // not owned
};
