/*
 * Keeps a running count per answer letter and each remote's latest choice, so that a new vote
 * replaces the remote's earlier one. The correct answer is held as a position in the sorted
 * counts, not as a letter.
 */
#include "model/voteresults.h"

#include "core/tmq7logging.h"

VoteResults::VoteResults(QObject *parent) : QObject(parent)
{
    reset();
}

void VoteResults::reset()
{
    for (char c = 'A'; c <= 'E'; ++c)
        counts.insert(static_cast<signed char>(c), 0);
    latest.clear();
}

void VoteResults::addVote(const unsigned char *id, unsigned char answer)
{
    if (!id)
        return;
    // Letters arrive raised by 0x40: 0x81 gives 0x41, the letter A.
    const char choice = static_cast<char>(static_cast<unsigned char>(answer - 0x40));
    // Bytes 12, 34 and 56 hex make the key 0x123456.
    const quint32 key = quint32(id[0]) * 65536u + quint32(id[1]) * 256u + quint32(id[2]);
    // The old choice comes off before the new one is added: a remote moving from A to C shifts one
    // count, and a repeated A changes nothing.
    const auto previous = latest.constFind(key);
    if (previous != latest.constEnd())
        counts[static_cast<signed char>(previous.value())] -= 1;
    counts[static_cast<signed char>(choice)] += 1;
    latest.insert(key, choice);
}

void VoteResults::setCorrectAnswerIndex(int index)
{
    if (index < 0) {
        correctAnswerIndex = -1;
    } else if (index < counts.size()) {
        correctAnswerIndex = index;
    } else {
        correctAnswerIndex = -1;
        qCWarning(tmq7Category).noquote()
            << QStringLiteral(
                   "Warning : index out of range in VoteResults::setCorrectAnswerIndex(index), with index = %1")
                   .arg(index);
    }
}

char VoteResults::getCorrectAnswer() const
{
    if (correctAnswerIndex < 0 || correctAnswerIndex >= counts.size())
        return ' ';
    return static_cast<char>((counts.cbegin() + correctAnswerIndex).key());
}

int VoteResults::getCorrectAnswerCount() const
{
    if (correctAnswerIndex < 0 || correctAnswerIndex >= counts.size())
        return 0;
    return (counts.cbegin() + correctAnswerIndex).value();
}
