#pragma once

#include "driver/itallomirapi.h"

#include <boost/thread/thread.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class BaseDataEvents;
class DeviceIDHID;
class HIDHIDAPI;
class IBaseManagement;
class IConnectBase;
class IDeviceReader;
class IEventLoop;
class IInputReportsParser;
class IProtocol;
class IRawData;
class ISleeper;
class SpecificationCollectionTallomir1479F03Rev7;
class TallomirSettings;
class WriterBaseLoop;

// The base-station driver: builds and owns the whole driver stack, runs its
// five threads (event loop, connect loop, device reader, report parser,
// writer) and turns the vote source's requests into protocol operations.
// All operations but the thread bodies are called on the GUI thread; the
// base display's lines and the queued start of a vote are handed to the
// writer thread, which waits for them.
class TallomirAPI : public ITallomirAPI
{
public:
    TallomirAPI(IBaseManagementEvents *events, ISettingsAPI *settingsApi, TallomirSettings *settings);
    // A facade of given parts, which it owns from now on; it adds an event
    // loop of its own and has no writer.
    TallomirAPI(IProtocol *protocol, IConnectBase *connectBase, IDeviceReader *deviceReader,
                IInputReportsParser *parser);
    // stop(), then the stack is deleted.
    ~TallomirAPI() override;
    TallomirAPI(const TallomirAPI &) = delete;
    TallomirAPI &operator=(const TallomirAPI &) = delete;

    void reInit() override;
    void run() override;
    // The one teardown: idle texts on an open base (unless stopRFActivity
    // already ran), then every thread is woken at its wait and told to end,
    // the I/O service stops, the station closes and the threads are joined
    // in start order. Safe to call more than once and without run().
    void stop() override;
    bool startVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx) override;
    // startVotes for the GUI thread: entering a vote takes two commands with
    // the link's pause between them, so the writer thread sends them, after
    // what it has queued and before anything asked for later. The parser gets
    // the poll when the writer starts them, as the base gets its vote mode:
    // reports before that still belong to the poll before.
    bool startVotesQueued(IVoteSessionMutators *poll, const BaseIdx &baseIdx);
    bool sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx) override;
    bool stopVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx) override;
    // stopVotes for the GUI thread: leaving the vote waits out the link's
    // pause, so the writer thread sends it, after the starts and reports
    // queued and ahead of display lines still waiting, as a stop sent from
    // the caller's thread went out; then sent is called there (also when the
    // writer ends before the stop). The parser gets the poll as the stop
    // goes out. False when there is no writer: stopped at once, sent is not
    // called.
    bool stopVotesQueued(IVoteSessionMutators *poll, const BaseIdx &baseIdx, std::function<void()> sent);
    // Waits until what a queued start or stop handed to the writer has
    // reached the base.
    void awaitQueued();
    // At a poll's Stop, whenever its stop reaches the base: the poll takes
    // no vote of a report read more than ms from now.
    void closePollAfter(IVoteSessionMutators *poll, int ms);
    // Runs commands (calls of this facade's operations) on the writer thread,
    // after the starts, stops and reports queued and ahead of display lines
    // still waiting, as calls from the caller's thread went out; then sent is
    // called there (also when the writer ends before them). The operations
    // called after it wait for it, as after a queued start. False when there
    // is no writer: nothing ran, sent is not called.
    bool sendQueued(std::function<void()> commands, std::function<void()> sent);
    bool startCaptureBaseCode(IVoteSessionMutators *poll, const BaseIdx &baseIdx) override;
    bool stopCaptureBaseCode() override;
    void printToScreenDevice(const std::string &text, const int &line) override;
    bool setInstructorRemoteId(std::string remoteId) override;
    bool setWelcomeMessage(std::string message) override;
    bool changeFrequencies(unsigned char frequency1, unsigned char frequency2, std::string instructorRemoteId) override;
    void soundFrequencies(unsigned int scanTime, unsigned char frequency1, unsigned char frequency2) override;
    void startLogin(ClickerID remoteId) override;
    void stopRFActivity() override;
    unsigned int getBaseFirmwareVersion() override;

    // Thread bodies.
    void launchEventLoop();
    void launchConnect();
    void launchDeviceReader();
    void launchInputReportParser();
    void launchWriterLoop();

    IBaseManagement *getBaseManagement() const { return m_baseManagement.get(); }

private:
    // Display lines go through the writer thread while it runs.
    bool writerRunning() const;
    // Waits until a start or stop handed to the writer has reached the base,
    // so what is sent after it leaves in the order it was asked for. On the
    // writer thread (in what sendQueued runs) it has nothing to wait for.
    void awaitStart();
    // The parser's poll set on the GUI thread: starts queued before no longer
    // hand the parser theirs.
    void setParserPoll(IVoteSessionMutators *poll);
    // The parser's poll for a start, then the start itself; order is the
    // queued start's number, 0 on the caller's thread.
    void startOnBase(IVoteSessionMutators *poll, IVoteConstants::VoteMode mode, int questions, int quiz,
                     std::uint64_t order);
    // The parser's poll (taking only reports read after *after when given),
    // unless a later one was set: order 0 sets it and marks the starts and
    // stops queued so far as earlier.
    void handParserPoll(IVoteSessionMutators *poll, const std::uint32_t *after, std::uint64_t order);
    // After a stop that failed: the poll gets nothing more while the base
    // may still poll.
    void releaseAfterFailedStop(IVoteSessionMutators *poll);

    IBaseManagementEvents *m_events = nullptr; // not owned
    ISettingsAPI *m_settingsApi = nullptr;     // not owned
    TallomirSettings *m_settings = nullptr;    // not owned

    // Transport below the protocol.
    std::unique_ptr<ISleeper> m_sleeperA;
    std::unique_ptr<DeviceIDHID> m_deviceId;
    std::unique_ptr<HIDHIDAPI> m_transport;
    std::unique_ptr<WriterBaseLoop> m_writer;
    std::unique_ptr<SpecificationCollectionTallomir1479F03Rev7> m_commands;

    std::unique_ptr<IBaseManagement> m_baseManagement;
    std::unique_ptr<IProtocol> m_protocol;
    std::unique_ptr<ISleeper> m_connectSleeper;
    std::unique_ptr<IRawData> m_rawData;
    std::unique_ptr<IEventLoop> m_eventLoop;
    std::unique_ptr<BaseDataEvents> m_notifier;
    std::unique_ptr<IDeviceReader> m_deviceReader;
    std::unique_ptr<IInputReportsParser> m_parser;
    std::unique_ptr<IConnectBase> m_connectBase;

    std::unique_ptr<boost::thread> m_eventLoopThread;
    std::unique_ptr<boost::thread> m_connectThread;
    std::unique_ptr<boost::thread> m_readerThread;
    std::unique_ptr<boost::thread> m_parserThread;
    std::unique_ptr<boost::thread> m_writerThread;

    IVoteSessionMutators *m_capturePoll = nullptr; // GUI thread only
    std::uint64_t m_startTicket = 0;               // GUI thread only
    std::uint64_t m_startsQueued = 0;              // GUI thread only
    // The number of starts and stops queued when the GUI thread last set the
    // parser's poll; a queued one hands the parser its poll only when queued
    // after.
    std::uint64_t m_parserSetAfter = 0; // guarded by m_parserPollMutex
    std::mutex m_parserPollMutex;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_rfStopped{false};
    std::mutex m_stopMutex;
};
