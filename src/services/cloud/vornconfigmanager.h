#pragma once

#include <QMap>
#include <QString>

#include <mutex>
#include <string>

// The instructor's cloud account in Resources/vorn_config.xml (relative to
// the working folder), and an in-memory copy of the account stored last
// through this instance. The file holds the account reply's text fields; the
// password and the account's secret key live in the protected store. A new
// instance holds nothing until a map is stored through it.
class VornConfigManager
{
public:
    VornConfigManager();
    virtual ~VornConfigManager();

    static QString configFilePath();
    // The file opens for reading.
    static bool isSettFile();
    // The file exists.
    static bool hasSettFile();
    // The file opens and parses; a damaged file holds no account (it is
    // reported once in the error log and kept until the next sign-in).
    static bool isAccountReadable();
    // Store keys of the two secrets.
    static QString passwordKey();
    static QString secretKeyKey();

    // The text of one element: "-1" without the file, empty when the element
    // or a readable document is missing. "pwd" and "seckey" come from the
    // protected store first, in clear; decode undoes the base64 of a value
    // read from the file.
    std::string getNodeValue(const std::string &key, bool decode);
    // The account map of a reply with "userid" (else empty), with "pwd" the
    // base64 of the password.
    QMap<QString, QString> getConvertInfoToMAP(const QString &reply, const QString &password);
    // Writes the map's entries to the file (the secrets to the store) and
    // makes it the in-memory account. False, with file and copy unchanged,
    // when the map is empty or the file could not be written.
    bool storeUserInfo(const QMap<QString, QString> &map);
    // Replaces the in-memory e-mail and password until the next getUserInfo().
    void storeUserInfo(const std::string &email, const std::string &password);
    // Derives the in-memory fields again from the account map.
    void getUserInfo();
    // The same, then the e-mail and password decoded.
    void getUserInfo(std::string &email, std::string &password);
    // The in-memory e-mail and password, base64; safe from any thread.
    void getStoredUserInfo(std::string &email, std::string &password);
    void getInstructorName(QString &first, QString &middle, QString &last);
    void getTallomirVornInfoInstr(QString &email, QString &password, QString &first, QString &middle, QString &last);
    // Replaces the file with the text (CR LF line ends); false when the old
    // file had to stay.
    static bool writeSettFile(const std::string &text);

private:
    void deriveFields();

    std::mutex m_mutex; // guards the fields below
    std::string m_firstName;
    std::string m_middleName;
    std::string m_lastName;
    std::string m_email;    // base64
    std::string m_password; // base64
    QMap<QString, QString> m_account;
};
