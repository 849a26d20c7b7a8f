/*
 * Declares a bridge that receives base events through an interface and passes them on as Qt
 * signals. The signals sit in a QObject base class of their own, and the derived bridge implements
 * the event methods and the relay's callback. Receivers connect to the base class's signals; the
 * derived class has no Q_OBJECT and adds no meta-object of its own.
 */
#pragma once

#include "model/eventrelay.h"
#include "model/ibasemanagementevents.h"

#include <QObject>

// The signals of a base-event bridge.
class BaseManagementQtSignals : public QObject
{
    Q_OBJECT
public:
    explicit BaseManagementQtSignals(QObject *parent = nullptr) : QObject(parent) {}

signals:
    // The signals share one signature, so a single member pointer type covers them all. A new
    // signal also needs an entry in the table in the .cpp, or it is dropped when relayed from a
    // worker thread.
    void baseOpeningSignal();
    void baseIsOpenSignal();
    void baseDisconnectedSignal();
    void basePingFailedSignal();
    void frequenciesAreFreeSignal();
    void frequenciesAreOccupiedSignal();
    void instructorRemoteCommandReceivedSignal();
    void instructorRemoteCommandStartStopSelectSignal();
    void instructorRemoteCommandShowResultsSignal();
    void instructorRemoteCommandNextSignal();
    void instructorRemoteCommandPrevSignal();
    void instructorRemoteCommandSelectAnswerSignal();
    void instructorRemoteCommandLeftSignal();
    void instructorRemoteCommandRightSignal();
    void instructorRemoteCommandUpSignal();
    void instructorRemoteCommandDownSignal();
    void instructorRemoteCommandPrevBisSignal();
    void instructorRemoteCommandNextBisSignal();
    void instructorRemoteCommandUnrecognizedSignal();
    void instructorRemoteCommandPressedTwiceSignal();
};

// Turns each base event into its signal (one debug line each, on the calling
// thread); one bridge per vote source, living on the GUI thread. Events from
// worker threads go through the event relay, in order with the vote bridges'.
class BaseManagementEventsQt : public BaseManagementQtSignals, public IBaseManagementEvents, private EventRelay::Target
{
public:
    BaseManagementEventsQt();
    ~BaseManagementEventsQt() override;

    void baseOpening() override;
    void baseIsOpen() override;
    void baseDisconnected() override;
    void basePingFailed() override;
    void frequenciesAreFree() override;
    void frequenciesAreOccupied() override;
    void instructorRemoteCommandReceived(ClickerID clickerID, VoteAnswer voteAnswer) override;
    void instructorRemoteCommandStartStopSelect() override;
    void instructorRemoteCommandShowResults() override;
    void instructorRemoteCommandNext() override;
    void instructorRemoteCommandPrev() override;
    void instructorRemoteCommandSelectAnswer() override;
    void instructorRemoteCommandLeft() override;
    void instructorRemoteCommandRight() override;
    void instructorRemoteCommandUp() override;
    void instructorRemoteCommandDown() override;
    void instructorRemoteCommandPrevBis() override;
    void instructorRemoteCommandNextBis() override;
    void instructorRemoteCommandUnrecognized() override;
    void instructorRemoteCommandPressedTwice() override;

private:
    // Relays the signal, or emits it directly if the relay declines.
    void send(void (BaseManagementQtSignals::*signal)());
    // Called by the relay on its own thread, with an event whose kind send() assigned.
    void emitRelayed(const EventRelay::Event &event) override;

    // Not owned: the relay is a static object shared by the bridges.
    EventRelay *const m_relay;
};
