#pragma once

#include "driver/isettingsapi.h"

#include <atomic>
#include <mutex>
#include <string>

class TallomirSettings;

// The driver settings. The vote mode and the frequencies are atomic and the
// texts are guarded by a mutex: the GUI thread writes what the connect,
// reader and parser threads read.
class SettingsAPI : public ISettingsAPI
{
public:
    SettingsAPI();
    // Defaults, then the frequencies, remote welcome text, instructor remote
    // and scan time of the course settings.
    explicit SettingsAPI(TallomirSettings *settings);

    void setVoteMode(IVoteConstants::VoteMode mode) override;
    void setFrequenciesInit(unsigned char first, unsigned char second) override;
    void setWelcomeMessageScreenInit(std::string line1, std::string line2) override;
    void setInstructorRemoteIdInit(std::string remoteId) override;
    void setWelcomeMessageRemoteInit(std::string message) override;
    IVoteConstants::VoteMode getVoteMode() const override;
    unsigned char getFrequencyInit(unsigned char n) const override;
    std::string getWelcomeMessageScreenInit(unsigned char n) const override;
    std::string getInstructorRemoteIdInit() const override;
    std::string getWelcomeMessageRemoteInit() const override;
    int getScanTime() const override;
    int getDoubleClickTime() const override;

private:
    // Multiple choice until the first vote starts.
    std::atomic<IVoteConstants::VoteMode> m_voteMode{IVoteConstants::MultipleChoice};
    std::atomic<unsigned char> m_frequency1{'A'};
    std::atomic<unsigned char> m_frequency2{'A'};
    std::atomic<int> m_scanTime{3};
    std::atomic<int> m_doubleClickTime{250};

    mutable std::mutex m_textMutex;
    std::string m_screenLine1 = "Tallomir System";
    std::string m_screenLine2;
    std::string m_instructorRemoteId;
    std::string m_welcomeMessageRemote = "WELCOME";
};
