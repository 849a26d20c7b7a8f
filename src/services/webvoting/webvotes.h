#pragma once

#include "model/ivoteelement.h"

#include <QHash>
#include <QObject>

class IVoteSessionMutators;

// Collects the network votes of one poll. A web or cloud fetch reports every
// voter's current answer again and again; only a first answer or a changed
// one reaches the poll, so the poll sees each answer once. One instance per
// poll, used by that poll's fetch thread only (no lock of its own).
class WebVotes : public QObject
{
    Q_OBJECT
public:
    // The poll is not owned and must outlive this object.
    explicit WebVotes(IVoteSessionMutators *voteSession);
    ~WebVotes() override;

    void insertVote(const QVoteAnswer &answer, const QClickerID &remoteId);

private:
    IVoteSessionMutators *voteSession;
    QHash<QClickerID, QVoteAnswer> latestAnswers;
    unsigned char sequence = 0; // wraps from 255 to 0
};
