#pragma once

#include "model/eventrelay.h"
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

// Turns each vote event into its signal. The object lives on the GUI thread:
// events from worker threads reach it through the event relay, in order, and
// are emitted there; on its own thread each signal is emitted at once.
class VoteEventsQt : public VoteEventsQtSignals, public IVoteEvents, private EventRelay::Target
{
    Q_OBJECT
    Q_INTERFACES(IVoteEvents)
public:
    VoteEventsQt();
    ~VoteEventsQt() override;

    void voteAnswerReceived(const QString &clickerID, bool isSppPolling, int qIndex) override;
    void voteStarted() override;
    void voteStopping() override;
    void voteStopped() override;
    void registerRemote(const QString &code, const QString &clickerID) override;
    void unregisterRemote(const QString &clickerID) override;
    void captureRemoteID(const QString &code, const QString &clickerID) override;

private:
    enum Kind { Answer, Started, Stopping, Stopped, Register, Unregister, Capture };
    bool relayed(Kind kind, const QString &first = QString(), const QString &second = QString(), bool flag = false,
                 int number = 0);
    void emitRelayed(const EventRelay::Event &event) override;

    EventRelay *const m_relay;
};
