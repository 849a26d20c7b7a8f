#pragma once

#include "model/ivoteconstants.h"

#include <QMap>
#include <QObject>
#include <QString>

// Short codes and translated display names of the vote modes. Names are
// translated when the object is built: build a fresh one per use.
class VoteConstantsQt : public QObject, public IVoteConstants
{
    Q_OBJECT
public:
    VoteConstantsQt();

    virtual QString getVoteModeCode(IVoteConstants::VoteMode mode) const;
    virtual QString getVoteModeName(IVoteConstants::VoteMode mode) const;
    QMap<IVoteConstants::VoteMode, QString> getVoteModeCodes() const { return codes; }
    QMap<IVoteConstants::VoteMode, QString> getVoteModeNames() const { return names; }

private:
    QMap<IVoteConstants::VoteMode, QString> codes;
    QMap<IVoteConstants::VoteMode, QString> names;
};
