#include "model/voteelement.h"

#include "core/tmq7logging.h"

VoteElement::VoteElement(VoteTime time, const ClickerID &clickerID, const VoteAnswer &voteAnswer,
                         IVoteConstants::VoteMode voteMode, unsigned char sequence, bool keyPress, bool specialKey,
                         int quizId, int quizQuestionNum)
    : voteMode(voteMode),
      time(time),
      clickerID(clickerID),
      voteAnswer(voteAnswer),
      sequence(sequence),
      keyPress(keyPress),
      specialKey(specialKey),
      quizId(quizId),
      quizQuestionNum(quizQuestionNum)
{}

VoteElement::VoteElement(const VoteElement &other)
    : IVoteElement(),
      voteMode(other.voteMode),
      time(other.time),
      clickerID(other.clickerID),
      voteAnswer(other.voteAnswer),
      sequence(other.sequence),
      keyPress(other.keyPress),
      specialKey(other.specialKey),
      quizId(other.quizId),
      quizQuestionNum(other.quizQuestionNum)
{}

VoteElement::~VoteElement()
{
    TMQ7_DEBUG() << "destructor VoteElement";
}
