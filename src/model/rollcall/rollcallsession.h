#pragma once

#include "model/ivotesession.h"

class RollCallModel;

// The vote session of a running roll call: each key press goes to the
// roll-call model instead of a tally. The F key ("F", or "LOGIN" as the USB
// source reports it) only stays in the vote list. The operations of a real
// poll answer with fixed values.
class RollCallSession : public IVoteSession
{
public:
    RollCallSession(RollCallModel *model, IVoteEvents *voteEvents);

    void addVote(IVoteElement *element) override;

    void registerUsage() override {}
    void unregisterUsage() override {}
    TotalAnswers *getTotalAnswers() const override { return nullptr; }
    void setCorrectAnswer(const QVoteAnswer &) override {}
    void unsetCorrectAnswer(const QVoteAnswer &) override {}
    QStringList getCorrectAnswers() const override { return {}; }
    bool isCorrectAnswer(const QVoteAnswer &) const override { return true; }
    int getPrecision() const override { return 0; }
    void setPrecision(int) override {}
    void addValidVote(IVoteElement *, const QClickerID &) override {}
    void addInvalidVote(IVoteElement *, const QClickerID &) override {}
    void changePrecision(const int &, int) override {}
    bool isCategorized() const override { return false; }
    void setCategorized(const bool &, int) override {}
    void getRemoteVotesByQuestion(const QClickerID &, VotesByQuestion &) override {}

private:
    RollCallModel *const m_model; // not owned
};
