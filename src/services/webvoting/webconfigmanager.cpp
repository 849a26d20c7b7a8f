/*
 * Reads, checks and writes the web-voting configuration file and caches the sign-in pair found
 * there. Both getUserInfo() forms go through refresh(), which parses the file strictly, takes the
 * password from the file or else from the protected store, and replaces the cached pair under the
 * mutex. storeUserInfo() goes the other way: it builds a whole new document, writes it, and then
 * updates the store and the cache. Text is plain in the store and at the public calls that decode
 * it, but base64 in the file and the cache, so each crossing needs exactly one conversion.
 */
#include "services/webvoting/webconfigmanager.h"

#include "core/base64.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "settings/credentialstore.h"
#include "settings/webvotingsettings.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

const QString kWebConfigPath = QStringLiteral("Resources/Web_Voting_Config.xml");
const char kReadError[] = "Error reading Resources/Web_Voting_Config.xml file";
const char kCreateError[] = "Cannot create Web_Voting_Config.xml file";

const QString kHostDetails = QStringLiteral("HostDetails");
const QString kInstDetails = QStringLiteral("InstDetails");

// Attributes in their written order; every one is required on reading.
const QStringList &hostAttributes()
{
    static const QStringList names = {QStringLiteral("wsHost"),     QStringLiteral("wsNameSpace"),
                                      QStringLiteral("AutoSave"),   QStringLiteral("ShowRemoteOption"),
                                      QStringLiteral("AuthFlag"),   QStringLiteral("AuthUsr"),
                                      QStringLiteral("AuthPwd"),    QStringLiteral("SatUnivName"),
                                      QStringLiteral("SatZipCode"), QStringLiteral("SatLastIndex")};
    return names;
}

const QStringList &instAttributes()
{
    // The names serve twice: takeAttributes() demands each of them and element() writes them in
    // this order, so a name added here makes files without it invalid.
    static const QStringList names = {QStringLiteral("UserName"), QStringLiteral("Pwd"), QStringLiteral("AutoSave")};
    return names;
}

using Attributes = QHash<QString, QString>;

struct ConfigDocument
{
    Attributes host;
    Attributes inst;
};

enum class FileState { Missing, Invalid, Read };

// Namespace prefixes are ignored: names compare by their local part.
QString localPart(const QStringRef &qualified)
{
    // Without a colon lastIndexOf() gives -1, so mid(0) keeps the whole name; a:HostDetails gives
    // HostDetails.
    return qualified.mid(qualified.lastIndexOf(QLatin1Char(':')) + 1).toString();
}

bool takeAttributes(const QXmlStreamReader &reader, const QString &element, const QStringList &required,
                    Attributes *out, QString *fault)
{
    for (const QXmlStreamAttribute &attribute : reader.attributes()) {
        const QStringRef qualified = attribute.qualifiedName();
        // Checked on the full name: localPart() would turn a declaration such as xmlns:AutoSave
        // into the attribute AutoSave.
        if (qualified == QLatin1String("xmlns") || qualified.startsWith(QLatin1String("xmlns:")))
            continue;
        const QString name = localPart(qualified);
        // Two prefixed attributes can share a local part; with a:Pwd and b:Pwd the first one in
        // the element counts.
        if (required.contains(name) && !out->contains(name))
            out->insert(name, attribute.value().toString());
    }
    for (const QString &name : required) {
        // Presence is what counts, not content: an empty value passes, and storeUserInfo() relies
        // on that for the attributes it writes empty.
        if (!out->contains(name)) {
            *fault = QStringLiteral("attribute %1 of %2 is missing").arg(name, element);
            return false;
        }
    }
    return true;
}

// Any root name; exactly one HostDetails and one InstDetails in either order,
// no other element inside the root or the two; further attributes ignored.
bool parseConfig(const QByteArray &bytes, ConfigDocument *doc, QString *fault)
{
    QXmlStreamReader reader(bytes);
    // With namespace processing off, an undeclared prefix is no error, and names arrive with their
    // prefix for localPart() to cut.
    reader.setNamespaceProcessing(false);
    int depth = 0;
    bool sawRoot = false;
    bool sawHost = false;
    bool sawInst = false;
    QString parent;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement()) {
            --depth;
            continue;
        }
        if (!reader.isStartElement())
            continue;
        // The root is at depth 1, HostDetails and InstDetails at 2; an element inside either of
        // them comes to 3 and is refused.
        ++depth;
        const QString name = localPart(reader.qualifiedName());
        if (depth == 1) {
            sawRoot = true;
            continue;
        }
        if (depth > 2) {
            *fault = QStringLiteral("element %1 is not allowed inside %2").arg(name, parent);
            return false;
        }
        parent = name;
        if (name == kHostDetails || name == kInstDetails) {
            const bool host = name == kHostDetails;
            // A reference, so that setting it below marks the right one of the two flags.
            bool &seen = host ? sawHost : sawInst;
            if (seen) {
                *fault = QStringLiteral("a second %1 element").arg(name);
                return false;
            }
            seen = true;
            if (!takeAttributes(reader, name, host ? hostAttributes() : instAttributes(),
                                host ? &doc->host : &doc->inst, fault))
                return false;
        } else {
            *fault = QStringLiteral("element %1 is not allowed inside the root").arg(name);
            return false;
        }
    }
    // A syntax error or a truncated text ends the loop too. It is tested before the missing
    // elements, so that a file cut off after HostDetails is reported with its position and not as
    // lacking InstDetails.
    if (reader.hasError()) {
        *fault = QStringLiteral("line %1, column %2: %3")
                     .arg(reader.lineNumber())
                     .arg(reader.columnNumber())
                     .arg(reader.errorString());
        return false;
    }
    if (!sawRoot) {
        *fault = QStringLiteral("the document has no root element");
        return false;
    }
    if (!sawHost || !sawInst) {
        *fault = QStringLiteral("element %1 is missing").arg(sawHost ? kInstDetails : kHostDetails);
        return false;
    }
    return true;
}

FileState readConfigFile(ConfigDocument *doc, QString *fault)
{
    QFile file(kWebConfigPath);
    // Whatever keeps the file from opening counts as missing, a refused permission as well as an
    // absent file, and sets no fault text.
    if (!file.open(QIODevice::ReadOnly))
        return FileState::Missing;
    const QByteArray bytes = file.readAll();
    // readAll() returns the bytes it got even when reading fails midway, so the file's error state
    // has to be asked before the text is parsed.
    if (file.error() != QFileDevice::NoError) {
        *fault = file.errorString();
        return FileState::Invalid;
    }
    return parseConfig(bytes, doc, fault) ? FileState::Read : FileState::Invalid;
}

void printError(const QString &first, const QString &second = QString())
{
    std::fprintf(stderr, "%s\n", first.toLocal8Bit().constData());
    if (!second.isEmpty())
        std::fprintf(stderr, "%s\n", second.toLocal8Bit().constData());
    std::fflush(stderr);
}

QByteArray escapedAttribute(const QString &value)
{
    // Going byte by byte is enough: in UTF-8 the bytes of a character outside ASCII are all 0x80
    // or higher and match none of the cases. Tab, LF and CR become character references because a
    // parser would turn the raw characters into blanks. A bare > is legal in an attribute value
    // and stays.
    QByteArray out;
    for (const char c : value.toUtf8()) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
            out += "&#x9;";
            break;
        case '\n':
            out += "&#xA;";
            break;
        case '\r':
            out += "&#xD;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray element(const QString &name, const QStringList &order, const Attributes &values)
{
    QByteArray out = '<' + name.toUtf8();
    // An attribute without an entry in values is still written, as an empty string, so the result
    // passes the presence check in takeAttributes().
    for (const QString &attribute : order)
        out += ' ' + attribute.toUtf8() + "=\"" + escapedAttribute(values.value(attribute)) + '"';
    out += "></" + name.toUtf8() + '>';
    return out;
}

QByteArray writtenForm(const ConfigDocument &doc)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WebVotingRoot>\n\t" +
           element(kHostDetails, hostAttributes(), doc.host) + "\n\t" +
           element(kInstDetails, instAttributes(), doc.inst) + "\n</WebVotingRoot>";
}

// The caller's name goes into the log entry only; the console gets the plain message and the
// reason.
bool writeConfigFile(const ConfigDocument &doc, const char *caller)
{
    QString error;
    if (tallomir::writeFileAtomically(kWebConfigPath, writtenForm(doc), &error))
        return true;
    printError(QString::fromLatin1(kCreateError), error);
    writeErrorLog(QtFatalMsg,
                  QStringLiteral("%1: %2 (%3)").arg(QLatin1String(caller), QLatin1String(kCreateError), error));
    return false;
}

std::string webToStd(const QString &text)
{
    return text.toUtf8().toStdString();
}

QString webFromStd(const std::string &text)
{
    // The explicit length keeps text after an embedded zero character, which a plain C string
    // would lose.
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// A password that an earlier version wrote into the file goes to the
// protected store; the file loses it only once the store has it.
void moveLegacyPassword(ConfigDocument doc, const std::string &password)
{
    // Expects the password already decoded, as the store keeps plain text. Any result but Ok
    // leaves the file as it is, and the next refresh() tries the move again.
    if (tallomir::saveSecret(WebVotingSettings::instructorPasswordKey(), webFromStd(password)) !=
        tallomir::CredentialResult::Ok)
        return;
    // doc is this function's own copy, so the caller's document keeps its values.
    doc.inst.insert(QStringLiteral("Pwd"), QString());
    doc.host.insert(QStringLiteral("AuthPwd"), QString());
    if (writeConfigFile(doc, "WebConfigManager::getUserInfo()"))
        writeErrorLog(QtDebugMsg, QStringLiteral("WebConfigManager::getUserInfo(): the password of %1 moved to the "
                                                 "protected store")
                                      .arg(kWebConfigPath));
}

} // namespace

WebConfigManager::WebConfigManager() : m_serviceUser(webToStd(WebVotingSettings::serviceUser()))
{
    // The result is not reported here; without a readable file the object starts with an empty
    // pair and stays usable.
    getUserInfo();
}

WebConfigManager::~WebConfigManager() = default;

QString WebConfigManager::configFilePath()
{
    return kWebConfigPath;
}

bool WebConfigManager::isSettFile()
{
    QFile file(kWebConfigPath);
    return file.open(QIODevice::ReadOnly);
}

// Missing returns before the cache is touched, while Invalid clears it. The two getUserInfo()
// forms differ in what they do with the outcome: one drops it, the other turns anything but Read
// into false.
WebConfigManager::ReadOutcome WebConfigManager::refresh(const char *caller)
{
    ConfigDocument doc;
    QString fault;
    switch (readConfigFile(&doc, &fault)) {
    case FileState::Missing:
        return ReadOutcome::Missing;
    case FileState::Invalid:
        printError(QString::fromLatin1(kReadError), fault);
        writeErrorLog(QtFatalMsg, QStringLiteral("%1: reading %2 failed (%3); web voting is not configured")
                                      .arg(QLatin1String(caller), kWebConfigPath, fault));
        setCachedPair(std::string(), std::string());
        return ReadOutcome::Invalid;
    case FileState::Read:
        break;
    }
    // Both values are base64 in the file and go into the cache in that form.
    const std::string email = webToStd(doc.inst.value(QStringLiteral("UserName")));
    std::string password = webToStd(doc.inst.value(QStringLiteral("Pwd")));
    if (!password.empty()) {
        // The cache takes the file's password whether or not the move succeeds, so signing in
        // works even when the store refuses it.
        moveLegacyPassword(doc, base64Decode(password));
    } else {
        QString secret;
        tallomir::loadSecret(WebVotingSettings::instructorPasswordKey(), &secret);
        // The store holds plain text, so it is encoded here to give the cache the same form as the
        // branch above.
        password = base64Encode(webToStd(secret));
    }
    setCachedPair(email, password);
    return ReadOutcome::Read;
}

void WebConfigManager::getUserInfo()
{
    refresh("WebConfigManager::getUserInfo()");
}

bool WebConfigManager::getUserInfo(std::string &email, std::string &password)
{
    if (refresh("WebConfigManager::getUserInfo()") != ReadOutcome::Read)
        return false;
    std::string storedEmail;
    std::string storedPassword;
    // Goes through the locked copy instead of reading the members, since another thread may be
    // replacing the pair.
    getStoredUserInfo(storedEmail, storedPassword);
    email = base64Decode(storedEmail);
    password = base64Decode(storedPassword);
    return true;
}

// Reads the file on its own and not through refresh(), so asking for the host neither changes the
// cached pair nor moves a password.
bool WebConfigManager::getWsHost(std::string &host)
{
    ConfigDocument doc;
    QString fault;
    switch (readConfigFile(&doc, &fault)) {
    case FileState::Missing:
        return false;
    case FileState::Invalid:
        printError(QString::fromLatin1(kReadError), fault);
        return false;
    case FileState::Read:
        break;
    }
    host = webToStd(doc.host.value(QStringLiteral("wsHost")));
    return true;
}

bool WebConfigManager::storeUserInfo(const std::string &email, const std::string &password)
{
    TMQ7_DEBUG() << "Web Config Manager";
    const QString trueText = QStringLiteral("True");
    ConfigDocument doc;
    doc.host.insert(QStringLiteral("wsHost"), WebVotingSettings::endpointUrl());
    doc.host.insert(QStringLiteral("wsNameSpace"), WebVotingSettings::serviceNamespace());
    doc.host.insert(QStringLiteral("AutoSave"), trueText);
    doc.host.insert(QStringLiteral("ShowRemoteOption"), trueText);
    doc.host.insert(QStringLiteral("AuthFlag"), trueText);
    doc.host.insert(QStringLiteral("AuthUsr"), QString::fromStdString(base64Encode(m_serviceUser)));
    std::string existingHost;
    // A host already in the file wins over the settings' endpoint: if the file names host A and
    // the settings B, A is written back. With a missing or invalid file the call gives false and B
    // stands.
    if (getWsHost(existingHost) && existingHost != webToStd(doc.host.value(QStringLiteral("wsHost")))) {
        doc.host.insert(QStringLiteral("wsHost"), webFromStd(existingHost));
        TMQ7_DEBUG() << "From Resources/Web_Voting_Config.xml, wsHost:" << webFromStd(existingHost);
    }
    const std::string encodedEmail = base64Encode(email);
    doc.inst.insert(QStringLiteral("UserName"), QString::fromStdString(encodedEmail));
    doc.inst.insert(QStringLiteral("AutoSave"), trueText);
    // AuthPwd, Pwd and the Sat* values are written empty (absent keys).
    if (!writeConfigFile(doc, "WebConfigManager::storeUserInfo()"))
        return false;
    // Reached only after the file was written, so a failed write leaves both the stored password
    // and the cached pair as they were.
    tallomir::saveSecret(WebVotingSettings::instructorPasswordKey(), webFromStd(password));
    setCachedPair(encodedEmail, base64Encode(password));
    return true;
}

void WebConfigManager::getStoredUserInfo(std::string &email, std::string &password)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    email = m_email;
    password = m_password;
}

void WebConfigManager::setCachedPair(const std::string &email, const std::string &password)
{
    // Both strings change under one hold of the lock, and getStoredUserInfo() copies both under
    // one, so a reader cannot get a new address with an old password.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_email = email;
    m_password = password;
}
