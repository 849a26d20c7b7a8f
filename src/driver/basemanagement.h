#pragma once

#include "driver/ibasemanagement.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <chrono>
#include <functional>
#include <optional>

// The USB base's open flag with its two wait points (the device reader waits
// for an opening, the connection loop for a disconnection) and the decoding
// of instructor-remote keys, with repeats of one key within 250 ms dropped.
class BaseManagement : public IBaseManagement
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit BaseManagement(IBaseManagementEvents *events);
    // The repeat window is measured on `clock` (tests move it by hand).
    BaseManagement(IBaseManagementEvents *events, Clock clock);

    void blockUntilBaseConnected() override;
    void baseNotPluggedIn() override;
    void basePluggedIn() override;
    void baseOpening() override;
    void baseIsOpen() override;
    void baseDisconnected() override;
    void basePingFailed() override;
    void instructorRemoteCommandReceived(ClickerID clickerID, VoteAnswer answer) override;
    void frequenciesAreFree() override;
    void frequenciesAreOccupied(std::string reason) override;
    boost::mutex &disconnectMutex() override { return m_disconnectMutex; }
    boost::condition_variable &disconnectCondition() override { return m_disconnectCondition; }

    static constexpr std::chrono::milliseconds kRepeatWindow{250};

private:
    void fireCommand(const VoteAnswer &answer);

    boost::mutex m_disconnectMutex;
    boost::condition_variable m_disconnectCondition;
    // Report-parser thread only.
    std::optional<std::chrono::steady_clock::time_point> m_lastKeyTime;
    VoteAnswer m_lastKey;
    boost::mutex m_openMutex;
    boost::condition_variable m_openCondition;
    const Clock m_clock;
};
