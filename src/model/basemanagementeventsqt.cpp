/*
 * Turns calls about the base and the instructor's remote into argument-free Qt signals. The event
 * methods write a debug line and hand their signal to send(), which numbers it by its place in
 * kSignals and offers it to the shared event relay. When the relay takes the event, emitRelayed()
 * later turns the number back into the signal on the relay's thread; when it declines, send()
 * emits at once on the calling thread. Both directions read the same table, so its order is free,
 * but a signal left out of it would be lost whenever it is relayed.
 */
#include "model/basemanagementeventsqt.h"

#include "core/tmq7logging.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
using Signal = void (BaseManagementQtSignals::*)();
// The signals, numbered for the event relay.
const Signal kSignals[] = {
    &BaseManagementQtSignals::baseOpeningSignal,
    &BaseManagementQtSignals::baseIsOpenSignal,
    &BaseManagementQtSignals::baseDisconnectedSignal,
    &BaseManagementQtSignals::basePingFailedSignal,
    &BaseManagementQtSignals::frequenciesAreFreeSignal,
    &BaseManagementQtSignals::frequenciesAreOccupiedSignal,
    &BaseManagementQtSignals::instructorRemoteCommandReceivedSignal,
    &BaseManagementQtSignals::instructorRemoteCommandStartStopSelectSignal,
    &BaseManagementQtSignals::instructorRemoteCommandShowResultsSignal,
    &BaseManagementQtSignals::instructorRemoteCommandNextSignal,
    &BaseManagementQtSignals::instructorRemoteCommandPrevSignal,
    &BaseManagementQtSignals::instructorRemoteCommandSelectAnswerSignal,
    &BaseManagementQtSignals::instructorRemoteCommandLeftSignal,
    &BaseManagementQtSignals::instructorRemoteCommandRightSignal,
    &BaseManagementQtSignals::instructorRemoteCommandUpSignal,
    &BaseManagementQtSignals::instructorRemoteCommandDownSignal,
    &BaseManagementQtSignals::instructorRemoteCommandPrevBisSignal,
    &BaseManagementQtSignals::instructorRemoteCommandNextBisSignal,
    &BaseManagementQtSignals::instructorRemoteCommandUnrecognizedSignal,
    &BaseManagementQtSignals::instructorRemoteCommandPressedTwiceSignal,
};
} // namespace

// The first call of EventRelay::instance() creates the relay and moves it to the application's
// thread if an application object exists by then; otherwise the relay stays on the calling thread.
// The first bridge is therefore to be built after the QApplication.
BaseManagementEventsQt::BaseManagementEventsQt() : BaseManagementQtSignals(nullptr), m_relay(EventRelay::instance()) {}

BaseManagementEventsQt::~BaseManagementEventsQt()
{
    // The relay holds plain pointers to its targets, so waiting events must be dropped before this
    // object goes, or a later delivery would call into a destroyed bridge. Destroy the bridge on
    // the relay's thread: there forget() also blanks its events in the batch being delivered.
    m_relay->forget(this);
}

// The default timing, AtOnce, applies here: a base event posts a delivery even while the relay
// rests, and votes already waiting go out before it.
void BaseManagementEventsQt::send(void (BaseManagementQtSignals::*signal)())
{
    EventRelay::Event event;
    // The kind is the signal's index: basePingFailedSignal, fourth in the table, gets 3. A signal
    // not found gets the table's size, 20, which emitRelayed() ignores.
    event.kind = int(std::find(std::begin(kSignals), std::end(kSignals), signal) - std::begin(kSignals));
    // The bridge is passed twice, as the QObject whose thread is checked and as the target to call
    // back. A false result means that nothing was queued, so emitting here cannot send the signal
    // twice.
    if (!m_relay->relay(this, this, std::move(event)))
        (this->*signal)();
}

void BaseManagementEventsQt::emitRelayed(const EventRelay::Event &event)
{
    // The range check keeps an unknown kind from indexing past the table; such an event is dropped
    // without a signal.
    if (event.kind >= 0 && event.kind < int(std::size(kSignals)))
        (this->*kSignals[event.kind])();
}

void BaseManagementEventsQt::baseOpening()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::baseOpening()";
    send(&BaseManagementQtSignals::baseOpeningSignal);
}

void BaseManagementEventsQt::baseIsOpen()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::baseIsOpen()";
    send(&BaseManagementQtSignals::baseIsOpenSignal);
}

// A disconnection and a failed ping are reported separately; neither method sends the other's
// signal.
void BaseManagementEventsQt::baseDisconnected()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::baseDisconnected()";
    send(&BaseManagementQtSignals::baseDisconnectedSignal);
}

void BaseManagementEventsQt::basePingFailed()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::basePingFailed()";
    send(&BaseManagementQtSignals::basePingFailedSignal);
}

void BaseManagementEventsQt::frequenciesAreFree()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::frequenciesAreFree()";
    send(&BaseManagementQtSignals::frequenciesAreFreeSignal);
}

void BaseManagementEventsQt::frequenciesAreOccupied()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::frequenciesAreOccupied()";
    send(&BaseManagementQtSignals::frequenciesAreOccupiedSignal);
}

// The remote ID and the key are not passed on: the signal carries no arguments.
void BaseManagementEventsQt::instructorRemoteCommandReceived(ClickerID, VoteAnswer)
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandReceived()";
    send(&BaseManagementQtSignals::instructorRemoteCommandReceivedSignal);
}

void BaseManagementEventsQt::instructorRemoteCommandStartStopSelect()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandStartStopSelect()";
    send(&BaseManagementQtSignals::instructorRemoteCommandStartStopSelectSignal);
}

void BaseManagementEventsQt::instructorRemoteCommandShowResults()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandShowResults()";
    send(&BaseManagementQtSignals::instructorRemoteCommandShowResultsSignal);
}

void BaseManagementEventsQt::instructorRemoteCommandNext()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandNext()";
    send(&BaseManagementQtSignals::instructorRemoteCommandNextSignal);
}

void BaseManagementEventsQt::instructorRemoteCommandPrev()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandPrev()";
    send(&BaseManagementQtSignals::instructorRemoteCommandPrevSignal);
}

void BaseManagementEventsQt::instructorRemoteCommandSelectAnswer()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandSelectAnswer()";
    send(&BaseManagementQtSignals::instructorRemoteCommandSelectAnswerSignal);
}

void BaseManagementEventsQt::instructorRemoteCommandLeft()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandLeft()";
    send(&BaseManagementQtSignals::instructorRemoteCommandLeftSignal);
}

void BaseManagementEventsQt::instructorRemoteCommandRight()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandRight()";
    send(&BaseManagementQtSignals::instructorRemoteCommandRightSignal);
}

void BaseManagementEventsQt::instructorRemoteCommandUp()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandUp()";
    send(&BaseManagementQtSignals::instructorRemoteCommandUpSignal);
}

void BaseManagementEventsQt::instructorRemoteCommandDown()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandDown()";
    send(&BaseManagementQtSignals::instructorRemoteCommandDownSignal);
}

// The Bis commands have signals of their own, so a receiver connected to the plain previous or
// next signal does not get them.
void BaseManagementEventsQt::instructorRemoteCommandPrevBis()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandPrevBis()";
    send(&BaseManagementQtSignals::instructorRemoteCommandPrevBisSignal);
}

void BaseManagementEventsQt::instructorRemoteCommandNextBis()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandNextBis()";
    send(&BaseManagementQtSignals::instructorRemoteCommandNextBisSignal);
}

void BaseManagementEventsQt::instructorRemoteCommandUnrecognized()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandUnrecognized()";
    send(&BaseManagementQtSignals::instructorRemoteCommandUnrecognizedSignal);
}

void BaseManagementEventsQt::instructorRemoteCommandPressedTwice()
{
    TMQ7_DEBUG() << "BaseManagementEventsQt::instructorRemoteCommandPressedTwice()";
    send(&BaseManagementQtSignals::instructorRemoteCommandPressedTwiceSignal);
}
