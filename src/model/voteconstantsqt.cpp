/*
 * Fills two maps keyed by vote mode in the constructor and answers lookups from them; a mode
 * missing from a map gives a null QString.
 */
#include "model/voteconstantsqt.h"

VoteConstantsQt::VoteConstantsQt() : QObject(nullptr)
{
    codes.insert(MultipleChoice, QStringLiteral("MC"));
    codes.insert(Numeric, QStringLiteral("NU"));
    codes.insert(ShortAnswer, QStringLiteral("AN"));
    codes.insert(SelfPaced, QStringLiteral("AN_QUIZ"));
    codes.insert(LongAnswer, QStringLiteral("LA"));

    // tr() runs here, so a translator installed later leaves these stored names unchanged.
    names.insert(MultipleChoice, tr("Multiple\nChoice"));
    names.insert(Numeric, tr("Numeric"));
    names.insert(ShortAnswer, tr("Short\nAnswer"));
    names.insert(SelfPaced, tr("Self-Paced\nPolling"));
    names.insert(LongAnswer, tr("Long\nAnswer"));
}

QString VoteConstantsQt::getVoteModeCode(IVoteConstants::VoteMode mode) const
{
    return codes.value(mode);
}

QString VoteConstantsQt::getVoteModeName(IVoteConstants::VoteMode mode) const
{
    return names.value(mode);
}
