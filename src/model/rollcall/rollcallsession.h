#pragma once

#include "model/rollcall/specialvotesession.h"

class RollCallModel;

// The vote session of a running roll call: each key press goes to the
// roll-call model instead of a tally. The F key ("F", or "LOGIN" as the USB
// source reports it) only stays in the vote list.
class RollCallSession : public SpecialVoteSession
{
public:
    RollCallSession(RollCallModel *model, IVoteEvents *voteEvents);

    void addVote(IVoteElement *element) override;

private:
    RollCallModel *const m_model; // not owned
};
