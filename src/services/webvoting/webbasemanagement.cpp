/*
 * Keeps the baseOpen flag in step with the reported connection state and passes events to the
 * receiver synchronously, on the calling thread. Reports with empty bodies end here.
 */
#include "services/webvoting/webbasemanagement.h"

#include "core/tmq7logging.h"

#include <boost/thread/locks.hpp>

WebBaseManagement::WebBaseManagement(IBaseManagementEvents *events) : IBaseManagement(events) {}

void WebBaseManagement::blockUntilBaseConnected() {}

void WebBaseManagement::baseNotPluggedIn()
{
    // Unlike baseDisconnected(), this path wakes no waiter on the disconnect condition.
    baseOpen.store(false);
    if (events)
        events->baseDisconnected();
}

void WebBaseManagement::basePluggedIn()
{
    // Set first, so the receiver already finds baseOpen true during baseOpening().
    baseOpen.store(true);
    TMQ7_DEBUG() << "web Base Connected";
    if (events) {
        events->baseOpening();
        events->baseIsOpen();
    }
}

void WebBaseManagement::baseOpening() {}

void WebBaseManagement::baseIsOpen() {}

void WebBaseManagement::baseDisconnected()
{
    // Held until the receiver returns: boost::mutex is not recursive, so a receiver locking
    // disconnectMutex() on this thread would deadlock.
    boost::lock_guard<boost::mutex> lock(m_disconnectMutex);
    baseOpen.store(false);
    m_disconnectCondition.notify_all();
    TMQ7_DEBUG() << "Web Base Disconnected Base Management";
    if (events)
        events->baseDisconnected();
}

void WebBaseManagement::basePingFailed()
{
    if (events)
        events->basePingFailed();
}

void WebBaseManagement::instructorRemoteCommandReceived(ClickerID, VoteAnswer) {}

void WebBaseManagement::frequenciesAreFree()
{
    if (events)
        events->frequenciesAreFree();
}

void WebBaseManagement::frequenciesAreOccupied(std::string) {}
