#include "driver/settingsapi.h"

#include "core/tmq7logging.h"

SettingsAPI::SettingsAPI() = default;

void SettingsAPI::setVoteMode(IVoteConstants::VoteMode mode)
{
    m_voteMode.store(mode);
}

void SettingsAPI::setFrequenciesInit(unsigned char first, unsigned char second)
{
    m_frequency1.store(first);
    m_frequency2.store(second);
}

void SettingsAPI::setWelcomeMessageScreenInit(std::string line1, std::string line2)
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    m_screenLine1 = std::move(line1);
    m_screenLine2 = std::move(line2);
}

void SettingsAPI::setInstructorRemoteIdInit(std::string remoteId)
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    m_instructorRemoteId = std::move(remoteId);
}

void SettingsAPI::setWelcomeMessageRemoteInit(std::string message)
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    m_welcomeMessageRemote = std::move(message);
}

IVoteConstants::VoteMode SettingsAPI::getVoteMode() const
{
    return m_voteMode.load();
}

unsigned char SettingsAPI::getFrequencyInit(unsigned char n) const
{
    if (n == 1)
        return m_frequency1.load();
    if (n == 2)
        return m_frequency2.load();
    TMQ7_DEBUG() << "SettingsAPI::getFrequency(): Invalid frequencyNumber" << int(n);
    return 'A';
}

std::string SettingsAPI::getWelcomeMessageScreenInit(unsigned char n) const
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    if (n == 1)
        return m_screenLine1;
    if (n == 2)
        return m_screenLine2;
    TMQ7_DEBUG() << "SettingsAPI::getWelcomeMessageScreenInit(): Invalid lineNumber" << int(n);
    return std::string();
}

std::string SettingsAPI::getInstructorRemoteIdInit() const
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    return m_instructorRemoteId;
}

std::string SettingsAPI::getWelcomeMessageRemoteInit() const
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    return m_welcomeMessageRemote;
}

int SettingsAPI::getScanTime() const
{
    return m_scanTime.load();
}

int SettingsAPI::getDoubleClickTime() const
{
    return m_doubleClickTime.load();
}

std::unique_ptr<ISettingsAPI> getConcreteISettingsAPI()
{
    return std::make_unique<SettingsAPI>();
}
