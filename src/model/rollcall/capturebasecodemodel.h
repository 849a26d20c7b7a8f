#pragma once

#include "model/rollcall/remotecodescheme.h"

// Takes the ID of a remote that is to be lent from the remote itself: each
// login press that the capture session passes on is reported as a capture.
// Carries the whole registration-code scheme, which the capture itself does
// not use.
class CaptureBaseCodeModel : public RemoteCodeScheme
{
    Q_OBJECT
public:
    using RemoteCodeScheme::RemoteCodeScheme;

    // One captured press (the vote source's thread): the answer becomes the
    // remote's input and IVoteEvents::captureRemoteID is reported.
    void insertVote(QClickerID clickerID, QVoteAnswer answer);

    // Registers the remote to the code's student; other registrations stay.
    void registerCode(const QString &code, const QClickerID &clickerID);
    void registerLoadedRemotes() { restoreRegistrations(); }
    void clearModel() { clear(); }
    int getStudentCount() const { return getCardCount(); }
};
