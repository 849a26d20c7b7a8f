#pragma once

#include "model/ivoteelement.h"

#include <QUuid>

// What the session stack needs of the processing object that stores the
// polls of a class session. The processing object registers itself with the
// stack (IVoteSessionStack::setStackProcess); all calls run on the GUI thread.
class IVoteSessionStackProcess
{
public:
    virtual ~IVoteSessionStackProcess() = default;
    virtual void addCorrectAnswer(VoteSessionID id, const QVoteAnswer &answer) = 0;
    virtual void removeCorrectAnswer(VoteSessionID id, const QVoteAnswer &answer) = 0;
    // Whether a stored question record exists under the poll's ID.
    virtual bool hasStoredQuestion(VoteSessionID id) const = 0;
    virtual void updateStoredData(int precision, VoteSessionID id) = 0;
    virtual void setSessionUuid(const QUuid &uuid) = 0;
};
