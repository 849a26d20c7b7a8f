#pragma once

#include "model/rollcall/remotecodescheme.h"

// Registration model of a roll call: a remote that keys a student's code is
// registered to that student, one that keys D twice is unregistered.
class RollCallModel : public RemoteCodeScheme
{
    Q_OBJECT
public:
    using RemoteCodeScheme::RemoteCodeScheme;

    // One key press of one remote (any thread).
    void insertVote(QClickerID remote, QVoteAnswer answer);
    void registerCode(const QString &code, const QString &remote) { registerMatchedCode(code, remote); }
};
