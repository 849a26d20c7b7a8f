#pragma once

#include "model/ivotesession.h"

// A vote session that feeds a model instead of a tally (roll call, remote
// capture). The operations only a real poll supports answer with fixed values.
class SpecialVoteSession : public IVoteSession
{
public:
    explicit SpecialVoteSession(IVoteEvents *voteEvents)
        : IVoteSession(0, IVoteConstants::MultipleChoice, false, false, 0, voteEvents, nullptr, nullptr, 0, 0, nullptr)
    {}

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
};
