#include "model/voteeventsqt.h"

void VoteEventsQt::voteAnswerReceived(const QString &clickerID, bool isSppPolling, int qIndex)
{
    emit voteAnswerReceivedSignal(clickerID, isSppPolling, qIndex);
}

void VoteEventsQt::voteStarted()
{
    emit voteStartedSignal();
}

void VoteEventsQt::voteStopping()
{
    emit voteStoppingSignal();
}

void VoteEventsQt::voteStopped()
{
    emit voteStoppedSignal();
}

void VoteEventsQt::registerRemote(const QString &code, const QString &clickerID)
{
    emit registerRemoteSignal(code, clickerID);
}

void VoteEventsQt::unregisterRemote(const QString &clickerID)
{
    emit unregisterRemoteSignal(clickerID);
}

void VoteEventsQt::captureRemoteID(const QString &code, const QString &clickerID)
{
    emit captureRemoteIDSignal(code, clickerID);
}
