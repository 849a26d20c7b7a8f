#pragma once

#include "model/ivoteevents.h"

#include <QObject>

// The signals of the vote-event bridge.
class VoteEventsQtSignals : public QObject
{
    Q_OBJECT
public:
    explicit VoteEventsQtSignals(QObject *parent = nullptr) : QObject(parent) {}

signals:
    void voteAnswerReceivedSignal(QString clickerID, bool isSppPolling, int qIndex);
    void voteStartedSignal();
    void voteStoppingSignal();
    void voteStoppedSignal();
    void registerRemoteSignal(QString code, QString clickerID);
    void unregisterRemoteSignal(QString clickerID);
    void captureRemoteIDSignal(QString code, QString clickerID);
};

Q_DECLARE_INTERFACE(IVoteEvents, "IVoteEvents")

// Turns each vote event into its signal, on the calling thread. The object
// lives on the GUI thread, so receivers there get events from worker threads
// queued, in order.
class VoteEventsQt : public VoteEventsQtSignals, public IVoteEvents
{
    Q_OBJECT
    Q_INTERFACES(IVoteEvents)
public:
    VoteEventsQt() : VoteEventsQtSignals(nullptr) {}

    void voteAnswerReceived(const QString &clickerID, bool isSppPolling, int qIndex) override;
    void voteStarted() override;
    void voteStopping() override;
    void voteStopped() override;
    void registerRemote(const QString &code, const QString &clickerID) override;
    void unregisterRemote(const QString &clickerID) override;
    void captureRemoteID(const QString &code, const QString &clickerID) override;
};
