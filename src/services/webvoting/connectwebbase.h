#pragma once

#include "driver/iconnectbase.h"

#include <atomic>
#include <functional>
#include <string>

class IBaseManagement;
class IProtocolVellumet;
class ISleeper;

// The web-voting service's connection loop: ping until the service answers
// (reaching, backing off while it fails), report the base plugged in, then
// ping each second while it keeps answering (watching). Runs on the thread that calls connectLoop()
// until requestStop(); owns nothing.
class ConnectWebBase : public IConnectBase
{
public:
    ConnectWebBase(IProtocolVellumet *protocol, ISleeper *sleeper, IBaseManagement *management);

    // Repeats reaching and watching, 100 ms apart, until a stop is requested.
    void connectLoop() override;
    // Returns once a ping is answered (or on stop, or while not set up).
    void connectOnce() override;
    // Returns at the first unanswered ping (or on stop, or while not set up).
    void baseIsPresent() override;
    bool testBaseIsPresent() override;

    // Makes the loop and its phases return at their next ping or after their
    // current pause. Callable from any thread.
    void requestStop() { m_stop.store(true); }
    // Lets a stopped loop run again; only while no thread runs it.
    void clearStop() { m_stop.store(false); }
    bool stopRequested() const { return m_stop.load(); }

    // Whether web voting is set up at all; while it is not, the loop pauses
    // without contacting the service. Defaults to the configuration file
    // being present. Set before the loop starts.
    void setConfiguredCheck(std::function<bool()> configured);

    static constexpr int kRetryCount = 3;
    // The pause after an unanswered ping: the first, doubled after each
    // further one up to the longest; an answered ping ends it.
    static constexpr int kFirstBackOffMs = 100;
    static constexpr int kLongestBackOffMs = 30000;

private:
    // Not stopped, and web voting is set up.
    bool mayPing() const;
    // An exception of the protocol counts as an unanswered ping: the loop
    // runs on a thread of its own, where nothing could catch it.
    bool ping();
    // One warning when the service stops answering (or never did), one info
    // line when it answers again; nothing for the pings in between.
    void reportUnanswered(const char *what);
    void reportAnswered();
    // The pause after an unanswered ping of the reaching phase.
    void backOff();

    IProtocolVellumet *const m_protocol; // not owned
    ISleeper *const m_sleeper;           // not owned
    IBaseManagement *const m_management; // not owned
    const int m_retryCount = kRetryCount;
    // Watching phases ended by an unanswered ping since the last
    // disconnection report or the last answered watching ping.
    int m_failureCount = 0;
    int m_backOffMs = 0;            // the last pause of the back-off; 0: the service answered
    bool m_absenceReported = false; // a warning stands without its info line
    std::string m_pingFailure;      // why the last ping went unanswered
    std::atomic<bool> m_stop{false};
    std::function<bool()> m_configured;
};
