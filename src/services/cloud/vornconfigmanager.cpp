/*
 * Keeps the cloud account in three places: plain fields in an XML file, the password and secret
 * key in the credential store, and a copy in memory. getConvertInfoToMAP() turns a sign-in reply
 * into the map that storeUserInfo() writes out and copies to m_account, from which deriveFields()
 * fills the single fields. The getters for sign-in and name read those fields, while
 * getNodeValue() goes to the credential store and the file. m_mutex guards the memory copy and is
 * not recursive, so deriveFields() must not be called with it held.
 */
#include "services/cloud/vornconfigmanager.h"

#include "core/base64.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "settings/credentialstore.h"

#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

namespace {

const QString kVornConfigPath = QStringLiteral("Resources/vorn_config.xml");
const QString kPwd = QStringLiteral("pwd");
const QString kSecKey = QStringLiteral("seckey");

std::string vornToStd(const QString &text)
{
    return text.toUtf8().toStdString();
}

QString vornFromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// A reply key becomes an element name; one that is no XML name would make
// the whole file unreadable.
bool isXmlName(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QChar first = name.at(0);
    if (!(first.isLetter() || first == QLatin1Char('_')))
        return false;
    // "userid" passes, "2fa" has already failed on its first character, and "first name" fails
    // here at the space. A colon is refused too, which keeps out namespace prefixes.
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return true;
}

// Reports a damaged file once while it stays as it is: the next sign-in
// replaces it, and a file damaged again is reported again.
void reportDamage(const QString &message, int line, int column)
{
    static std::mutex lock;
    static QString reported;
    const QFileInfo info(kVornConfigPath);
    // Path, size and change time stand for the file's state: a second read of the same damaged
    // file builds the same key and stays silent.
    const QString key = QStringLiteral("%1|%2|%3")
                            .arg(info.absoluteFilePath())
                            .arg(info.size())
                            .arg(info.lastModified().toMSecsSinceEpoch());
    {
        std::lock_guard<std::mutex> guard(lock);
        if (key == reported)
            return;
        reported = key;
    }
    writeErrorLog(QtWarningMsg, QStringLiteral("VornConfigManager: %1 cannot be read (line %2, column %3: %4); no "
                                               "cloud account is used, and the file is left as it is until the "
                                               "next sign-in")
                                    .arg(kVornConfigPath)
                                    .arg(line)
                                    .arg(column)
                                    .arg(message));
}

// The account file parsed; false when it cannot be opened or parsed.
bool readAccount(QDomDocument *document)
{
    QFile file(kVornConfigPath);
    // A file that cannot be opened is not reported; only one that opens and does not parse reaches
    // reportDamage().
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString message;
    int line = 0;
    int column = 0;
    if (document->setContent(&file, &message, &line, &column))
        return true;
    *document = QDomDocument();
    reportDamage(message, line, column);
    return false;
}

// Any key other than kPwd maps to the secret key's entry, so pass only kPwd or kSecKey.
QString storeKey(const QString &key)
{
    return key == kPwd ? VornConfigManager::passwordKey() : VornConfigManager::secretKeyKey();
}

} // namespace

VornConfigManager::VornConfigManager() = default;

VornConfigManager::~VornConfigManager() = default;

QString VornConfigManager::configFilePath()
{
    return kVornConfigPath;
}

// Tests that the file can be opened for reading, where hasSettFile() tests only that it exists.
// The local QFile closes it on return.
bool VornConfigManager::isSettFile()
{
    QFile file(kVornConfigPath);
    return file.open(QIODevice::ReadOnly);
}

bool VornConfigManager::hasSettFile()
{
    return QFileInfo::exists(kVornConfigPath);
}

bool VornConfigManager::isAccountReadable()
{
    QDomDocument document;
    return readAccount(&document);
}

QString VornConfigManager::passwordKey()
{
    return QStringLiteral("cloud/pwd");
}

QString VornConfigManager::secretKeyKey()
{
    return QStringLiteral("cloud/seckey");
}

std::string VornConfigManager::getNodeValue(const std::string &key, bool decode)
{
    const QString name = vornFromStd(key);
    TMQ7_DEBUG() << "VornConfigManager::getNodeValue" << name;
    // For the two secrets the file is only the fallback when the credential store yields nothing.
    // A loaded secret is returned as it is, even with decode set, since storeUserInfo() saved the
    // password already decoded.
    if (name == kPwd || name == kSecKey) {
        QString secret;
        if (tallomir::loadSecret(storeKey(name), &secret) == tallomir::CredentialResult::Ok)
            return vornToStd(secret);
    }
    // "-1" means there is no file at all and is returned undecoded; an unreadable file or a
    // missing element leaves result empty instead.
    if (!hasSettFile())
        return "-1";
    std::string result;
    QDomDocument document;
    if (readAccount(&document)) {
        const QDomElement element = document.documentElement().firstChildElement(name);
        result = vornToStd(element.text().trimmed());
    }
    if (decode)
        result = base64Decode(result);
    return result;
}

QMap<QString, QString> VornConfigManager::getConvertInfoToMAP(const QString &reply, const QString &password)
{
    QMap<QString, QString> map;
    const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
    // A reply that is no JSON object or has no userid counts as no account: the map stays empty,
    // and storeUserInfo() refuses an empty map.
    if (object.isEmpty() || !object.contains(QStringLiteral("userid")))
        return map;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        map.insert(it.key(), object.value(it.key().trimmed()).toString());
    // Inserted after the reply's fields, so a "pwd" in the reply gives way to the password passed
    // in. It is base64 here because storeUserInfo() decodes it again.
    map.insert(kPwd, vornFromStd(base64Encode(vornToStd(password))));
    return map;
}

bool VornConfigManager::storeUserInfo(const QMap<QString, QString> &map)
{
    if (map.isEmpty())
        return false;
    QDomDocument document;
    document.setContent(QStringLiteral("<?xml version='1.0' encoding='UTF-8'?><Config/>"));
    QDomElement root = document.documentElement();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QString key = it.key().trimmed();
        // The file is built anew without the secrets, which go to the credential store below.
        if (key == kPwd || key == kSecKey)
            continue;
        if (!isXmlName(key)) {
            TMQ7_DEBUG() << "VornConfigManager::storeUserInfo: reply key" << key << "is no element name; left out";
            continue;
        }
        QDomElement element = document.createElement(key);
        // A text node is escaped on output, so a value such as R&D still gives valid XML.
        element.appendChild(document.createTextNode(map.value(key)));
        root.appendChild(element);
    }
    // A failed write ends the call with the stored secrets and the account in memory unchanged.
    if (!writeSettFile(vornToStd(document.toString(1))))
        return false;
    // The secrets only once the file no longer needs them.
    for (const QString &key : {kPwd, kSecKey}) {
        if (!map.contains(key))
            continue;
        // Only the password is base64 in the map; the secret key is saved as it came.
        const QString value = key == kPwd ? vornFromStd(base64Decode(vornToStd(map.value(key)))) : map.value(key);
        tallomir::saveSecret(storeKey(key), value);
    }
    {
        // The inner block frees the mutex before deriveFields() takes it; with it still held, the
        // thread would block on itself.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_account = map;
    }
    deriveFields();
    TMQ7_DEBUG() << "VornConfigManager::storeUserInfo: stored the account of" << map.value(QStringLiteral("email"));
    return true;
}

void VornConfigManager::storeUserInfo(const std::string &email, const std::string &password)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_email = base64Encode(email);
    m_password = base64Encode(password);
}

void VornConfigManager::deriveFields()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_firstName = vornToStd(m_account.value(QStringLiteral("firstName")));
    m_middleName = vornToStd(m_account.value(QStringLiteral("middleName")));
    m_lastName = vornToStd(m_account.value(QStringLiteral("lastName")));
    // The email is plain in m_account and encoded here, while pwd is already base64 there and is
    // copied as it is. Encoding it twice would make getUserInfo() return base64 text.
    m_email = base64Encode(vornToStd(m_account.value(QStringLiteral("email"))));
    m_password = vornToStd(m_account.value(kPwd));
}

void VornConfigManager::getUserInfo()
{
    deriveFields();
}

void VornConfigManager::getUserInfo(std::string &email, std::string &password)
{
    deriveFields();
    std::lock_guard<std::mutex> lock(m_mutex);
    email = base64Decode(m_email);
    password = base64Decode(m_password);
}

// Hands out the base64 forms as they stand, without deriving again, where getUserInfo() returns
// decoded text.
void VornConfigManager::getStoredUserInfo(std::string &email, std::string &password)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    email = m_email;
    password = m_password;
}

void VornConfigManager::getInstructorName(QString &first, QString &middle, QString &last)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    first = vornFromStd(m_firstName);
    middle = vornFromStd(m_middleName);
    last = vornFromStd(m_lastName);
}

void VornConfigManager::getTallomirVornInfoInstr(QString &email, QString &password, QString &first, QString &middle,
                                                 QString &last)
{
    std::string e;
    std::string p;
    // Must come before getInstructorName(), which only copies the name fields that this call has
    // just derived.
    getUserInfo(e, p);
    email = vornFromStd(e);
    password = vornFromStd(p);
    getInstructorName(first, middle, last);
}

bool VornConfigManager::writeSettFile(const std::string &text)
{
    QByteArray bytes = QByteArray::fromStdString(text);
    // Existing CRLF pairs are reduced first, or the second step would turn them into "\r\r\n". A
    // text with both kinds, "a\r\nb\n", becomes "a\nb\n" and then "a\r\nb\r\n".
    bytes.replace("\r\n", "\n");
    bytes.replace("\n", "\r\n");
    QString why;
    if (!tallomir::writeFileAtomically(kVornConfigPath, bytes, &why)) {
        qCWarning(tmq7Category) << "VornConfigManager: cannot write" << kVornConfigPath << why;
        return false;
    }
    return true;
}
