#pragma once

#include "model/ivoteelement.h"

// One received vote. Built by a vote source on its own thread, then owned by
// the poll it was handed to; never changed after construction.
class VoteElement : public IVoteElement
{
public:
    VoteElement(VoteTime time, const ClickerID &clickerID, const VoteAnswer &voteAnswer,
                IVoteConstants::VoteMode voteMode, unsigned char sequence, bool keyPress, bool specialKey, int quizId,
                int quizQuestionNum);
    VoteElement(const VoteElement &other);
    VoteElement &operator=(const VoteElement &) = delete;
    ~VoteElement() override;

    IVoteConstants::VoteMode getVoteMode() const override { return voteMode; }
    VoteTime getTime() const override { return time; }
    ClickerID getClickerID() const override { return clickerID; }
    VoteAnswer getVoteAnswer() const override { return voteAnswer; }
    unsigned char getSequence() const override { return sequence; }
    bool isKeyPress() const override { return keyPress; }
    bool isSpecialKey() const override { return specialKey; }
    int getQuizId() const override { return quizId; }
    int getQuizQuestionNum() const override { return quizQuestionNum; }

private:
    const IVoteConstants::VoteMode voteMode;
    const VoteTime time;
    const ClickerID clickerID;
    const VoteAnswer voteAnswer;
    const unsigned char sequence;
    const bool keyPress;
    const bool specialKey;
    const int quizId;
    const int quizQuestionNum;
};
