/*
 * Keeps a vote's ID and answer back to back, without terminators, in one buffer: inside the object
 * or in a heap block it owns. Both constructors fill it through setTexts, and the destructor frees
 * the block.
 */
#include "model/voteelement.h"

#include "core/tmq7logging.h"

#include <cstring>
#include <limits>
#include <stdexcept>

VoteElement::VoteElement(VoteTime time, const ClickerID &clickerID, const VoteAnswer &voteAnswer,
                         IVoteConstants::VoteMode voteMode, unsigned char sequence, bool keyPress, bool specialKey,
                         int quizId, int quizQuestionNum)
    : time(time),
      voteMode(voteMode),
      quizId(quizId),
      quizQuestionNum(quizQuestionNum),
      sequence(sequence),
      keyPress(keyPress),
      specialKey(specialKey)
{
    setTexts(clickerID.data(), clickerID.size(), voteAnswer.data(), voteAnswer.size());
}

VoteElement::VoteElement(const VoteElement &other)
    : IVoteElement(),
      time(other.time),
      voteMode(other.voteMode),
      quizId(other.quizId),
      quizQuestionNum(other.quizQuestionNum),
      sequence(other.sequence),
      keyPress(other.keyPress),
      specialKey(other.specialKey)
{
    const char *t = other.texts();
    setTexts(t, other.idSize, t + other.idSize, other.answerSize);
}

VoteElement::~VoteElement()
{
    TMQ7_DEBUG() << "destructor VoteElement";
    // Inline text shares the union with the pointer, so an unconditional delete would take text
    // bytes for an address.
    if (!textsInline())
        delete[] heapText;
}

void VoteElement::setTexts(const char *id, std::size_t idLength, const char *answer, std::size_t answerLength)
{
    constexpr std::size_t most = std::numeric_limits<std::uint32_t>::max();
    // Subtracting keeps the check from wrapping, as the first test ensures idLength <= most.
    if (idLength > most || answerLength > most - idLength)
        throw std::length_error("VoteElement: texts too long");
    // Set before textsInline(), which reads both sizes: 6 + 10 bytes stay inline, 6 + 11 go to the
    // heap.
    idSize = std::uint32_t(idLength);
    answerSize = std::uint32_t(answerLength);
    char *to = inlineText;
    if (!textsInline()) {
        heapText = new char[idLength + answerLength];
        to = heapText;
    }
    // An empty text may have a null pointer, which memcpy must not get even for zero bytes.
    if (idLength)
        std::memcpy(to, id, idLength);
    if (answerLength)
        std::memcpy(to + idLength, answer, answerLength);
}
