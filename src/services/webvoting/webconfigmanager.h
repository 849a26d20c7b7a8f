#pragma once

#include <QString>

#include <mutex>
#include <string>

// The instructor's web-voting sign-in in Resources/Web_Voting_Config.xml
// (relative to the working folder), with the service endpoint and account.
// The e-mail address is kept in the file as base64; the password lives in the
// protected store. The cached pair holds both in base64 form, as the protocol
// objects send them.
class WebConfigManager
{
public:
    // Reads the file once (getUserInfo()).
    WebConfigManager();
    virtual ~WebConfigManager();

    // The file opens for reading; its content is not looked at.
    static bool isSettFile();
    // Where the file lives, relative to the working folder.
    static QString configFilePath();

    // Refreshes the cached pair from the file. A missing file leaves it as it
    // was; an invalid one empties it.
    void getUserInfo();
    // The same, and gives the decoded pair. False when the file is missing or
    // invalid; the out-arguments are then untouched.
    bool getUserInfo(std::string &email, std::string &password);
    // The stored wsHost, unchanged. False when the file is missing or invalid.
    bool getWsHost(std::string &host);
    // Writes the whole file anew (e-mail and password in UTF-8, plain); the
    // password goes to the protected store. The cached pair changes only once
    // the file is written. Returns whether it was written.
    bool storeUserInfo(const std::string &email, const std::string &password);
    // Copies of the cached pair in base64 form; safe from any thread.
    void getStoredUserInfo(std::string &email, std::string &password);

private:
    enum class ReadOutcome { Missing, Invalid, Read };
    ReadOutcome refresh(const char *caller);
    void setCachedPair(const std::string &email, const std::string &password);

    std::mutex m_mutex; // guards the cached pair
    std::string m_email;
    std::string m_password;
    std::string m_serviceUser;
};
