#pragma once

#include "driver/ibasemanagement.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <string>

// The web-voting service seen as a base: whether it can be reached, turned
// into the base events the Controller knows. Every report is dropped when no
// event receiver is given.
class WebBaseManagement : public IBaseManagement
{
public:
    explicit WebBaseManagement(IBaseManagementEvents *events);

    // The service needs no opening handshake, so nothing waits for one.
    void blockUntilBaseConnected() override;
    void baseNotPluggedIn() override;
    void basePluggedIn() override;
    void baseOpening() override;
    void baseIsOpen() override;
    // Callable from any thread: the flag and the report change under the
    // disconnect mutex.
    void baseDisconnected() override;
    void basePingFailed() override;
    void instructorRemoteCommandReceived(ClickerID clickerID, VoteAnswer answer) override;
    void frequenciesAreFree() override;
    void frequenciesAreOccupied(std::string reason) override;
    boost::mutex &disconnectMutex() override { return m_disconnectMutex; }
    boost::condition_variable &disconnectCondition() override { return m_disconnectCondition; }

private:
    boost::mutex m_disconnectMutex;
    boost::condition_variable m_disconnectCondition;
};
