#pragma once

#include "driver/iprotocol.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

class IHID;
class ISettingsAPI;
class ISleeper;
class ISpecificationCollection;

// The protocol over the transport of a command table. Each operation runs
// inside a guard that turns any exception into false and a warning line of
// the error log. Only openBase and the reads take the protocol lock;
// an open waiting for it goes before the next read.
class ProtocolTallomir : public IProtocol
{
public:
    ProtocolTallomir(ISleeper *sleeper, ISpecificationCollection *commands, ISettingsAPI *settings);

    bool pingBasePlug() override;
    bool openBase() override;
    bool closeBase() override;
    bool resetBase() override;
    bool isDeviceConnectedAndReady() override;
    bool waitForDeviceConnectedAndReady() override;
    bool readDeviceTimeOut(unsigned char *buffer, int length, TallomirEventData *event, bool *gotData,
                           int timeOutMs) override;
    bool readDeviceEvents(BaseEvents &events, int timeOutMs) override;
    bool setFrequencies(unsigned char f1, unsigned char f2, bool flag) override;
    bool soundFrequencies(unsigned char f1, unsigned char f2, unsigned int seconds) override;
    bool startVotes(IVoteConstants::VoteMode mode, int first, int second) override;
    bool prepareStopVotes() override;
    bool stopVotes(IVoteConstants::VoteMode mode, int first, int second) override;
    bool startLogin(ClickerID id) override;
    bool stopLogin() override;
    bool getBaseFirmwareVersion(unsigned int &version) override;
    bool PrintToScreenDevice(std::string text, unsigned short line) override;
    bool setSmartInstructorRemoteId(ClickerID id) override;
    bool setWelcomeMessage(ClickerWelcome text) override;
    bool setInstructorRemoteId(ClickerID id) override;
    bool getInstructorRemoteId() override;
    bool clearInstructorRemoteId() override;
    bool stopRFActivity() override;
    bool queryBaseFirmwareVersion() override;
    bool clearBaseStatusInfo() override;
    bool setEnabledCapabilities();

    // Eight hexadecimal digits whose fourth byte is the XOR of the first
    // three; bytes receives the four bytes when valid.
    static bool isValidRemoteId(const ClickerID &id, unsigned char bytes[4]);

private:
    // The protocol lock, with opens going first: a read waits while an open
    // waits or runs, so the reader's back-to-back reads cannot starve an open.
    class Lock
    {
    public:
        void lockForOpen();
        void lockForRead();
        void unlock();

    private:
        boost::mutex m_mutex;
        boost::condition_variable m_condition;
        bool m_held = false;
        int m_opensWaiting = 0;
    };
    struct Release
    {
        Lock &lock;
        ~Release() { lock.unlock(); }
    };

    template <typename F>
    bool guarded(const char *operation, F &&body);
    IHID *transport() const;
    bool isKind1() const;
    bool send(int commandValue);
    bool send(int commandValue, const unsigned char *data, unsigned char length);

    ISleeper *const m_sleeper;                  // not owned
    ISpecificationCollection *const m_commands; // not owned
    ISettingsAPI *const m_settings;             // not owned
    Lock m_lock;
};
