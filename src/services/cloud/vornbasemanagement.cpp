/*
 * Turns the watcher's and the facade's calls into events for the receiver and keeps baseOpen in
 * step. A plug-in zeroes both report counters, so of five not-found calls in a row the first three
 * pass, and the next plug-in allows three again. Handlers with nothing to pass on are empty.
 */
#include "services/cloud/vornbasemanagement.h"

#include "core/tmq7logging.h"

#include <boost/thread/locks.hpp>

VornBaseManagement::VornBaseManagement(IBaseManagementEvents *events) : IBaseManagement(events) {}

void VornBaseManagement::blockUntilBaseConnected() {}

void VornBaseManagement::baseNotPluggedIn()
{
    baseOpen.store(false);
    if (events && m_notFoundReports < kMaxReports) {
        events->baseDisconnected();
        ++m_notFoundReports;
    }
}

void VornBaseManagement::basePluggedIn()
{
    baseOpen.store(true);
    TMQ7_DEBUG() << "VORN Base Connected";
    m_notFoundReports = 0;
    m_pingFailedReports = 0;
    if (events) {
        events->baseOpening();
        events->baseIsOpen();
    }
}

void VornBaseManagement::baseOpening() {}

void VornBaseManagement::baseIsOpen() {}

void VornBaseManagement::baseDisconnected()
{
    // Held through the flag change and the wake-up, so a waiter using this mutex cannot miss the
    // change between its test and its wait. The receiver also runs under it and must not lock it
    // again.
    boost::lock_guard<boost::mutex> lock(m_disconnectMutex);
    baseOpen.store(false);
    m_disconnectCondition.notify_all();
    TMQ7_DEBUG() << "VORN Base Disconnected Base Management";
    if (events)
        events->baseDisconnected();
}

void VornBaseManagement::basePingFailed()
{
    if (events && m_pingFailedReports < kMaxReports) {
        events->basePingFailed();
        ++m_pingFailedReports;
    }
}

void VornBaseManagement::instructorRemoteCommandReceived(ClickerID, VoteAnswer) {}

void VornBaseManagement::frequenciesAreFree()
{
    if (events)
        events->frequenciesAreFree();
}

void VornBaseManagement::frequenciesAreOccupied(std::string) {}
