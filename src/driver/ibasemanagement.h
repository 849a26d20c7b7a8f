#pragma once

#include "model/ibasemanagementevents.h"
#include "model/ivoteelement.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <atomic>
#include <string>

// Whether a vote source's base is open, the waits of the threads that depend
// on it, and the decoding of instructor-remote keys into command events.
class IBaseManagement
{
public:
    explicit IBaseManagement(IBaseManagementEvents *events) : events(events) {}
    virtual ~IBaseManagement() = default;
    IBaseManagement(const IBaseManagement &) = delete;
    IBaseManagement &operator=(const IBaseManagement &) = delete;

    // Returns once the base is open (at once when it already is).
    virtual void blockUntilBaseConnected() = 0;
    virtual void baseNotPluggedIn() = 0;
    virtual void basePluggedIn() = 0;
    virtual void baseOpening() = 0;
    virtual void baseIsOpen() = 0;
    virtual void baseDisconnected() = 0;
    virtual void basePingFailed() = 0;
    virtual bool isBaseOpen() const { return baseOpen.load(); }
    virtual void instructorRemoteCommandReceived(ClickerID clickerID, VoteAnswer answer) = 0;
    virtual void frequenciesAreFree() = 0;
    virtual void frequenciesAreOccupied(std::string reason) = 0;

    // The disconnect side: baseDisconnected() clears the open flag and
    // notifies the condition under this mutex, so a connection loop that
    // tests the flag and waits under it never misses a disconnection.
    virtual boost::mutex &disconnectMutex() = 0;
    virtual boost::condition_variable &disconnectCondition() = 0;

protected:
    IBaseManagementEvents *const events; // not owned
    // Written under the mutex of the side that changes it, read without one.
    std::atomic<bool> baseOpen{false};
};
