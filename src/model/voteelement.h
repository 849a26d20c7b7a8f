#pragma once

#include "model/ivoteelement.h"

#include <cstddef>
#include <cstdint>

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
    ClickerID getClickerID() const override { return ClickerID(texts(), idSize); }
    VoteAnswer getVoteAnswer() const override { return VoteAnswer(texts() + idSize, answerSize); }
    unsigned char getSequence() const override { return sequence; }
    bool isKeyPress() const override { return keyPress; }
    bool isSpecialKey() const override { return specialKey; }
    int getQuizId() const override { return quizId; }
    int getQuizQuestionNum() const override { return quizQuestionNum; }

private:
    // A poll keeps every vote for the class session: the ID and the answer
    // are kept one after the other, in the vote itself when they are short
    // (a remote's ID and a choice), rather than in two strings of their own.
    static constexpr std::size_t kInlineText = 16;
    bool textsInline() const { return std::size_t(idSize) + answerSize <= kInlineText; }
    const char *texts() const { return textsInline() ? inlineText : heapText; }
    void setTexts(const char *id, std::size_t idLength, const char *answer, std::size_t answerLength);

    const VoteTime time;
    const IVoteConstants::VoteMode voteMode;
    const int quizId;
    const int quizQuestionNum;
    const unsigned char sequence;
    const bool keyPress;
    const bool specialKey;
    std::uint32_t idSize = 0;
    std::uint32_t answerSize = 0;
    union {
        char inlineText[kInlineText];
        char *heapText;
    };
};
