#pragma once

#include "driver/ibasemanagement.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <atomic>
#include <string>

// The cloud service seen as a base: the presence watcher's and the facade's
// reports turned into the base events the Controller knows. Losses and failed
// pings are each reported at most three times between two plug-ins, so a long
// outage does not flood the Controller. Every report is dropped when no event
// receiver is given.
class VornBaseManagement : public IBaseManagement
{
public:
    explicit VornBaseManagement(IBaseManagementEvents *events);

    void blockUntilBaseConnected() override;
    void baseNotPluggedIn() override;
    void basePluggedIn() override;
    void baseOpening() override;
    void baseIsOpen() override;
    // Callable from any thread (the facade's error path).
    void baseDisconnected() override;
    void basePingFailed() override;
    void instructorRemoteCommandReceived(ClickerID clickerID, VoteAnswer answer) override;
    void frequenciesAreFree() override;
    void frequenciesAreOccupied(std::string reason) override;
    boost::mutex &disconnectMutex() override { return m_disconnectMutex; }
    boost::condition_variable &disconnectCondition() override { return m_disconnectCondition; }

    static constexpr int kMaxReports = 3;

private:
    boost::mutex m_disconnectMutex;
    boost::condition_variable m_disconnectCondition;
    // Written by the watcher's thread only.
    std::atomic<int> m_notFoundReports{0};
    std::atomic<int> m_pingFailedReports{0};
};
