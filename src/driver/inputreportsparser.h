#pragma once

#include "driver/iinputreportsparser.h"

#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

class BaseDataEvents;
class IBaseManagement;
class IEventLoop;
class IRawData;
class ISettingsAPI;

// The report-parser thread's work: empties the raw-report queue in arrival
// order; student votes go to the running poll, instructor keys to the base
// management, base events to the base management or the log.
class InputReportsParser : public IInputReportsParser
{
public:
    InputReportsParser(IEventLoop *eventLoop, IRawData *queue, BaseDataEvents *notifier,
                       IBaseManagement *baseManagement, ISettingsAPI *settings);
    ~InputReportsParser() override;

    void listenWait() override;
    void resetSequenceCheck() override;
    void setVoteSessionMutators(IVoteSessionMutators *poll) override;
    void releaseVoteSessionMutators(IVoteSessionMutators *poll) override;
    void setVoteSessionMutatorsAfter(IVoteSessionMutators *poll, std::uint32_t tick) override;
    void closeVoteSessionMutators(IVoteSessionMutators *poll, std::uint32_t tick) override;
    void setInstructorRemoteId(const ClickerID &id) override;
    unsigned int getBaseFirmwareVersion() override;
    void processRawData() override;
    bool voteReport(IRawDataElement *element) override;
    bool voteAnswer(IRawDataElement *element, unsigned int &cursor, unsigned int length) override;
    bool managementReport(IRawDataElement *element) override;
    void startTimedFinishedStatus() override;
    void fireTimedFinishedStatus(const boost::system::error_code &error) override;
    void stopListening() override;

    // The answer text of a key code of the instructor's remote.
    static VoteAnswer keyText(int code);
    // Eight upper-case hexadecimal digits of the four ID bytes.
    static ClickerID remoteIdText(const unsigned char id[4]);

protected:
    // Delay of the finished-status timer.
    std::chrono::milliseconds finishedStatusDelay{3000};

private:
    IEventLoop *const m_eventLoop;           // not owned
    IRawData *const m_queue;                 // not owned
    BaseDataEvents *const m_notifier;        // not owned
    IBaseManagement *const m_baseManagement; // not owned
    ISettingsAPI *const m_settings;          // not owned

    // The running poll, not owned. Held under m_pollMutex for every use, so
    // replacing it waits until no vote is being added to the old one.
    IVoteSessionMutators *m_poll = nullptr;
    std::mutex m_pollMutex;
    // The reports whose votes m_windowPoll takes, by the tick at which each
    // was read: after m_after when m_hasAfter, up to m_until when m_hasUntil.
    // Dropped when another poll is set; a close stays when its own poll is
    // set again. Under m_pollMutex.
    IVoteSessionMutators *m_windowPoll = nullptr;
    bool m_hasAfter = false;
    bool m_hasUntil = false;
    std::uint32_t m_after = 0;
    std::uint32_t m_until = 0;

    ClickerID m_instructorRemoteId;
    std::mutex m_idMutex;

    const unsigned int m_firmwareVersion = 0;
    std::atomic<bool> m_firstReportCheck{true};
    std::atomic<bool> m_firstVoteCheck{true};
    std::atomic<unsigned char> m_lastReportSequence{0};
    std::atomic<unsigned char> m_lastVoteSequence{0};

    std::mutex m_timerMutex;
    std::unique_ptr<boost::asio::steady_timer> m_finishedTimer;

    // Set under the notifier's mutex.
    std::atomic<bool> m_stopping{false};
};
