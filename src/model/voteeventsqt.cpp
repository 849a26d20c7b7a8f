/*
 * Offers each vote event to the event relay first and emits the signal directly only when the
 * relay does not take it. A relayed event travels as a kind, two strings, a flag and a number, and
 * comes back through emitRelayed, which picks the signal by kind. Each signal is therefore emitted
 * in two places, and both must hand over the same arguments.
 */
#include "model/voteeventsqt.h"

VoteEventsQt::VoteEventsQt() : VoteEventsQtSignals(nullptr), m_relay(EventRelay::instance()) {}

VoteEventsQt::~VoteEventsQt()
{
    // Runs before the signal base is torn down, so the relay hears of the end while this object is
    // still whole.
    m_relay->forget(this);
}

bool VoteEventsQt::relayed(Kind kind, const QString &first, const QString &second, bool flag, int number)
{
    // Votes come in streams and may wait to be batched; the poll's status
    // and the remotes' registrations go at once.
    return m_relay->relay(this, this, EventRelay::Event{kind, first, second, flag, number},
                          kind == Answer ? EventRelay::Timing::MayWait : EventRelay::Timing::AtOnce);
}

void VoteEventsQt::emitRelayed(const EventRelay::Event &event)
{
    switch (event.kind) {
    case Answer:
        // Here first is the remote's ID, flag marks self-paced polling and number is the question
        // index; second stays empty.
        emit voteAnswerReceivedSignal(event.first, event.flag, event.number);
        break;
    case Started:
        emit voteStartedSignal();
        break;
    case Stopping:
        emit voteStoppingSignal();
        break;
    case Stopped:
        emit voteStoppedSignal();
        break;
    case Register:
        // Register and Capture carry the code in first and the remote's ID in second; Unregister
        // has its ID in first.
        emit registerRemoteSignal(event.first, event.second);
        break;
    case Unregister:
        emit unregisterRemoteSignal(event.first);
        break;
    case Capture:
        emit captureRemoteIDSignal(event.first, event.second);
        break;
    default:
        break;
    }
}

void VoteEventsQt::voteAnswerReceived(const QString &clickerID, bool isSppPolling, int qIndex)
{
    if (!relayed(Answer, clickerID, QString(), isSppPolling, qIndex))
        emit voteAnswerReceivedSignal(clickerID, isSppPolling, qIndex);
}

void VoteEventsQt::voteStarted()
{
    if (!relayed(Started))
        emit voteStartedSignal();
}

void VoteEventsQt::voteStopping()
{
    if (!relayed(Stopping))
        emit voteStoppingSignal();
}

void VoteEventsQt::voteStopped()
{
    if (!relayed(Stopped))
        emit voteStoppedSignal();
}

void VoteEventsQt::registerRemote(const QString &code, const QString &clickerID)
{
    if (!relayed(Register, code, clickerID))
        emit registerRemoteSignal(code, clickerID);
}

void VoteEventsQt::unregisterRemote(const QString &clickerID)
{
    if (!relayed(Unregister, clickerID))
        emit unregisterRemoteSignal(clickerID);
}

void VoteEventsQt::captureRemoteID(const QString &code, const QString &clickerID)
{
    if (!relayed(Capture, code, clickerID))
        emit captureRemoteIDSignal(code, clickerID);
}
