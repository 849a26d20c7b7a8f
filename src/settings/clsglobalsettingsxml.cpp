/*
 * Reads and maintains the settings file global_config.xml, whose layout, defaults and comments
 * come from the tables sections() and schema(). The settings readers keep no cache: they parse the
 * file again at each call, so an outside edit shows at the next read. The first read through
 * getNodeValue(), or the first change, runs a check that creates the file, merges an old
 * poll_config.xml into it or brings it up to the current build. Writers regenerate the whole file
 * from the tables, the values found in it and the unknown elements it holds. The settings and
 * variables objects are shared per process and should be set before that first read, because the
 * check takes poll values and the build number from them.
 */
#include "settings/clsglobalsettingsxml.h"

#include "core/tallomirvariables.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "settings/lmstypes.h"
#include "settings/tallomirsettings.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <atomic>

namespace {

// Both paths are relative, so the files follow the working directory of the process;
// ensureResourcesFolder() builds its folder from the same directory.
const QString kGlobalFile = QStringLiteral("./Resources/global_config.xml");
const QString kPollFile = QStringLiteral("./Resources/poll_config.xml");
// Stands for "not there" throughout the readers. A setting whose real text is "-1" cannot be told
// apart from an absent one.
const QString kMissing = QStringLiteral("-1");

// These names are also the XML tags. After a rename, the old section in an existing file counts as
// unknown: it is copied along unchanged, and the new section starts with defaults.
const QString kVorn = QStringLiteral("VORN");
const QString kSandP = QStringLiteral("SandP");
const QString kPoll = QStringLiteral("Poll");
const QString kSeedData = QStringLiteral("SeedData");
const QString kMessageAlerts = QStringLiteral("MessageAlerts");
const QString kLmsIntegration = QStringLiteral("LmsIntegration");
const QString kCanvasId = QStringLiteral("CanvasID");
const QString kInstructorRegistration = QStringLiteral("InstructorRegistration");
const QString kWebVoting = QStringLiteral("WebVoting");
const QString kUpdater = QStringLiteral("Updater");
const QString kArchiveTool = QStringLiteral("/usr/bin/7za");

// The comment is written between comment marks without escaping, so it must not contain two
// hyphens in a row. The same holds for ElementInfo.
struct SectionInfo
{
    QString name;
    QString comment;
};

// section has to equal a name from sections(), because buildFile() walks the sections and picks
// their elements; an entry with another name would not be written.
struct ElementInfo
{
    QString section;
    QString name;
    QString defaultValue;
    QString comment; // empty: no comment
};

const QString kHttpsComment = QStringLiteral("Set true if using https, set false if using http");

QString hostComment(const QString &what, const QString &host)
{
    return QStringLiteral("Endpoint where Tallomir application should connect to %1, leaving this blank will make "
                          "Tallomir application connect to %2 server")
        .arg(what, host);
}

// The order here is the order of the sections in the file.
const QList<SectionInfo> &sections()
{
    static const QList<SectionInfo> list = {
        {kVorn, QStringLiteral("For vorn only")},
        {kSandP, QStringLiteral("For Tallomir Settings and Preferences")},
        {kPoll, QStringLiteral("For Tallomir Polling")},
        {kSeedData, QStringLiteral("For Seed Data Configuration")},
        {kMessageAlerts, QStringLiteral("Enable or Disable below defined message alerts in tallomir")},
        {kLmsIntegration, QStringLiteral("To be used for LMS integration (Auto) only")},
        {kCanvasId, QStringLiteral("To be used for Canvas roster download and export")},
        {kInstructorRegistration, QStringLiteral("To be used for instructor registration")},
        {kWebVoting, QStringLiteral("For web voting: the web-voting service and its account")},
        {kUpdater, QStringLiteral("For the updater")},
    };
    return list;
}

// The one list of elements that are written, given defaults and open to rewriteNodeValue(). A new
// entry reaches an existing file at its next rewrite, with its default value, while a text already
// in the file wins over a changed default. Order within a section is the order in the file.
const QList<ElementInfo> &schema()
{
    static const QList<ElementInfo> list = {
        {kVorn, QStringLiteral("enabled"), QStringLiteral("true"), QStringLiteral("For VORN true else false")},
        {kVorn, QStringLiteral("wsSecure"), QStringLiteral("true"), kHttpsComment},
        {kVorn, QStringLiteral("wsHost"), clsGlobalSettingsXml::builtInWsHost(),
         hostComment(QStringLiteral("VORN server"), clsGlobalSettingsXml::builtInWsHost())},
        {kVorn, QStringLiteral("votePollingCycle"), QStringLiteral("2000"),
         QStringLiteral("How often to send the vote collecting request to VORN API server, value in milliseconds, "
                        "minimum is 500ms and maximum is 60000ms")},
        {kVorn, QStringLiteral("searchSecure"), QStringLiteral("true"), kHttpsComment},
        {kVorn, QStringLiteral("searchHost"), clsGlobalSettingsXml::builtInSearchHost(),
         hostComment(QStringLiteral("VORN institution search server"), clsGlobalSettingsXml::builtInSearchHost())},
        {kVorn, QStringLiteral("registrationSecure"), QStringLiteral("true"), kHttpsComment},
        {kVorn, QStringLiteral("registrationHost"), clsGlobalSettingsXml::builtInRegistrationHost(),
         hostComment(QStringLiteral("VORN registration server"), clsGlobalSettingsXml::builtInRegistrationHost())},
        {kVorn, QStringLiteral("registrationSearchToken"), clsGlobalSettingsXml::builtInRegistrationSearchToken(),
         QStringLiteral("Token of the registration search of the LMS roster downloads")},
        {kVorn, QStringLiteral("instructorRegistrationSecure"), QStringLiteral("true"), kHttpsComment},
        {kVorn, QStringLiteral("instructorRegistrationHost"), clsGlobalSettingsXml::builtInRegistrationHost(),
         hostComment(QStringLiteral("instructor registration server"),
                     clsGlobalSettingsXml::builtInRegistrationHost())},
        {kVorn, QStringLiteral("institutionRequestPage"),
         clsGlobalSettingsXml::builtInVornPageAddress(clsGlobalSettingsXml::VornPage::InstitutionRequest),
         QStringLiteral("Address of the VORN web page where a new institution can be requested")},
        {kVorn, QStringLiteral("privacyPolicyPage"),
         clsGlobalSettingsXml::builtInVornPageAddress(clsGlobalSettingsXml::VornPage::PrivacyPolicy),
         QStringLiteral("Address of the VORN privacy policy page")},
        {kVorn, QStringLiteral("termsOfUsePage"),
         clsGlobalSettingsXml::builtInVornPageAddress(clsGlobalSettingsXml::VornPage::TermsOfUse),
         QStringLiteral("Address of the VORN terms of use page")},
        {kVorn, QStringLiteral("productInformationPage"),
         clsGlobalSettingsXml::builtInVornPageAddress(clsGlobalSettingsXml::VornPage::ProductInformation),
         QStringLiteral("Address of the VORN product information page")},
        {kSandP, QStringLiteral("checkFreqInUse"), QStringLiteral("true"),
         QStringLiteral("Option to configure whether Tallomir looks for other bases in close range using the same "
                        "frequency. Set true to do the frequency check, set false to bypass the frequency check")},
        {kPoll, QStringLiteral("mcOnly"), QStringLiteral("false"),
         QStringLiteral("Set true to enable / force Tallomir to support Multiple Choice polling mode only, set false "
                        "to keep all polling modes")},
        {kPoll, QStringLiteral("mobileTab"), QStringLiteral("true"),
         QStringLiteral("Set true to enable / show VORN polling tab, false to hide VORN polling tab")},
        {kSeedData, QStringLiteral("useSeedData"), QStringLiteral("false"),
         QStringLiteral("Set this property to activate seed data configuration when creating new course folders "
                        "possible values (True/False)")},
        {kSeedData, QStringLiteral("CMS"), QStringLiteral("general"),
         QStringLiteral("Set this property to set the default LMS type when creating a new course possible "
                        "values(General/BB/CANVAS/D2L/MOODLE/SAKAI/ANGEL)")},
        {kSeedData, QStringLiteral("frequencyAlert"), QStringLiteral("0"), QString()},
        {kSeedData, QStringLiteral("webCode"), QString(), QString()},
        {kMessageAlerts, QStringLiteral("disableAllMessageAlerts"), QStringLiteral("false"),
         QStringLiteral("Use this flag to disable all alert messages in one shot defined below")},
        {kMessageAlerts, QStringLiteral("showLMSSyncWarningAlert"), QStringLiteral("false"),
         QStringLiteral("Use this flag to disable warning alert when the user clicks on the grade upload sync button "
                        "for LMS")},
        {kMessageAlerts, QStringLiteral("showGBRosterNotFoundAlert"), QStringLiteral("true"),
         QStringLiteral("Setting this to false will not display roster not found message in gradebook screen")},
        {kMessageAlerts, QStringLiteral("showGBSettingAlert"), QStringLiteral("true"),
         QStringLiteral("Setting this to false will not display the warning message for missing LMS settings")},
        {kMessageAlerts, QStringLiteral("showSettingsRosterNotFoundAlert"), QStringLiteral("true"),
         QStringLiteral("Setting this to false will not display roster not found message on settings and preference "
                        "LMS Tab")},
        {kLmsIntegration, QStringLiteral("gradeUploadTails"), QStringLiteral("false"),
         QStringLiteral("Use this flag to enable old tail in session names uploaded to your LMS")},
        {kLmsIntegration, QStringLiteral("d2lApplicationId"), clsGlobalSettingsXml::builtInD2LApplicationId(),
         QStringLiteral("Desire2Learn application ID used when an institution sets no keys of its own")},
        {kLmsIntegration, QStringLiteral("d2lApplicationKey"), clsGlobalSettingsXml::builtInD2LApplicationKey(),
         QStringLiteral("Desire2Learn application key used when an institution sets no keys of its own")},
        {kLmsIntegration, QStringLiteral("canvasClientId"), QString(),
         QStringLiteral("Client id of the Canvas sign-in when the LMS entry has no developer key of its own")},
        {kLmsIntegration, QStringLiteral("canvasClientSecret"), QString(),
         QStringLiteral("Client secret of the Canvas sign-in when the LMS entry has no developer key of its own")},
        {kCanvasId, QStringLiteral("fillSISID"), QStringLiteral("false"),
         QStringLiteral("Use this flag to put SIS ID into the SIS User ID column")},
        {kInstructorRegistration, QStringLiteral("learnMoreHyperlink"),
         clsGlobalSettingsXml::builtInLearnMoreHyperlink(),
         QStringLiteral("Use this flag to set instructor registration hyperlink")},
        {kInstructorRegistration, QStringLiteral("registrationApplicationId"), QStringLiteral("0000000000000000"),
         QStringLiteral("Application identifier of the full registration record, issued by the registration service "
                        "(16 letters and digits)")},
        {kInstructorRegistration, QStringLiteral("anonymousApplicationId"), QStringLiteral("0000000000000000"),
         QStringLiteral("Application identifier of the anonymous launch record, issued by the registration service "
                        "(16 letters and digits)")},
        {kWebVoting, QStringLiteral("serviceHost"), clsGlobalSettingsXml::builtInWebVotingHost(),
         QStringLiteral("Host of the web-voting service, reached at https://<host>/webservice/webvoting.asmx, leaving "
                        "this blank will make Tallomir application connect to %1 server")
             .arg(clsGlobalSettingsXml::builtInWebVotingHost())},
        {kWebVoting, QStringLiteral("serviceNamespace"), clsGlobalSettingsXml::builtInWebVotingNamespace(),
         QStringLiteral("XML namespace of the web-voting service's operations")},
        {kWebVoting, QStringLiteral("serviceUser"), clsGlobalSettingsXml::builtInWebVotingUser(),
         QStringLiteral("User name of the web-voting service account")},
        {kWebVoting, QStringLiteral("servicePassword"), QString(),
         QStringLiteral("Password of the web-voting service account: enter it here once, Tallomir moves it into the "
                        "system keyring at its next start and empties this element")},
        {kUpdater, QStringLiteral("archiveTool"), kArchiveTool,
         QStringLiteral("Absolute path of the archive tool that unpacks update packages")},
        {kUpdater, QStringLiteral("updateHost"), clsGlobalSettingsXml::builtInUpdateHost(),
         QStringLiteral("Host (and port) of the update service")},
        {kUpdater, QStringLiteral("updateSecure"), QStringLiteral("true"), kHttpsComment},
        {kUpdater, QStringLiteral("signingKey"), QString(),
         QStringLiteral("The maker's Ed25519 public key that signs update packages (32 bytes in base64); no update "
                        "installs while it is empty")},
        {kUpdater, QStringLiteral("firmwarePage"), clsGlobalSettingsXml::builtInFirmwarePage(),
         QStringLiteral("Address of the web page where the base firmware updater is downloaded")},
    };
    return list;
}

const QString kBuildComment = QStringLiteral("For internal use only, do not modify or delete");

// Class-level state (one copy per process, GUI thread only).
TallomirSettings *g_settings = nullptr;
// Not owned, and may be null: then the build number reads as empty and an existing file is not
// upgraded.
TallomirVariables *g_variables = nullptr;
// True once the first-read check has started, whatever its outcome.
bool g_checked = false;
QSet<QString> g_warned;

// Settings are read again and again, so a warning at each read would flood the log. The key
// decides what counts as the same warning, not the text; resetFirstReadCheck() forgets the keys.
void warnOnce(const QString &key, const QString &text)
{
    if (g_warned.contains(key))
        return;
    g_warned.insert(key);
    writeErrorLog(QtWarningMsg, text);
}

std::atomic<int> g_documentReads{0};

// Parses the file; false when it is missing or does not parse.
bool loadDocument(const QString &path, QDomDocument *doc, QString *error = nullptr)
{
    // Counts attempts, so a missing file and a failed parse are included. documentReads() returns
    // this number.
    ++g_documentReads;
    QFile file(path);
    // error stays untouched here and is filled only after a failed parse; runFirstReadCheck()
    // tells the two cases apart by that.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    QString message;
    int line = 0;
    int column = 0;
    // After a failed parse the caller gets a null document, so no partly read content can be taken
    // for settings.
    if (!doc->setContent(&file, &message, &line, &column)) {
        if (error)
            *error = QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
        *doc = QDomDocument();
        return false;
    }
    return true;
}

// A section that is absent or has no child nodes gives "-1" in either mode. With the section
// there, an absent element gives "-1" when elementMustExist is set and an empty text otherwise,
// and a present element gives its text, which may be empty. A comment counts as a child node, so a
// section holding only its comment passes the first test.
QString sectionValue(const QDomDocument &doc, const QString &section, const QString &element, bool elementMustExist)
{
    const QDomElement root = doc.documentElement();
    const QDomElement sectionElement = root.firstChildElement(section);
    if (!sectionElement.hasChildNodes())
        return kMissing;
    const QDomElement valueElement = sectionElement.firstChildElement(element);
    if (valueElement.isNull())
        return elementMustExist ? kMissing : QString();
    return valueElement.text();
}

QString nodeText(const QDomNode &node)
{
    QString text;
    QTextStream stream(&text);
    node.save(stream, 4);
    return text;
}

// The text of poll_config.xml with typographic double quotes made plain, so a
// hand-edited file still parses.
bool readPollConfigText(QByteArray *bytes)
{
    QString text;
    if (!tallomir::readTextFile(kPollFile, &text))
        return false;
    // Replaces the quotes everywhere in the text, so an attribute typed with curly quotes around
    // true parses like one with plain quotes.
    text.replace(QChar(0x201D), QLatin1Char('"'));
    text.replace(QChar(0x201C), QLatin1Char('"'));
    *bytes = text.toUtf8();
    return true;
}

// Only the bare word false, in any case, counts; there is no trimming. Code that negates this
// takes everything else as true, an empty text included.
bool readsFalse(const QString &text)
{
    return text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The caller fills both strings with its fallback first; takeOverPollConfig() overwrites only
// those the old file names.
struct PollValues
{
    QString mcOnly;
    QString mobileTab;
    bool mcOnlyTaken = false;
    bool mobileTabTaken = false;
};

// Takes the root attributes of poll_config.xml over into values.
bool takeOverPollConfig(const QString &writerName, PollValues *values)
{
    // The result says whether the file could be read, not whether it parsed. After a failed parse
    // the root is null, has no attributes, and the caller's fallback values stand.
    QByteArray bytes;
    if (!readPollConfigText(&bytes))
        return false;
    QDomDocument doc;
    const bool parsed = doc.setContent(bytes);
    writeErrorLog(QtDebugMsg,
                  QStringLiteral("%1() bDocRet=%2, xDoc.toString()=%3")
                      .arg(writerName, parsed ? QStringLiteral("1") : QStringLiteral("0"), doc.toString(1)));
    const QDomElement root = doc.documentElement();
    // The text is normalised to "true" or "false" before it goes into the new file: mcOnly="FALSE"
    // is stored as false, mcOnly="1" as true.
    if (root.hasAttribute(QStringLiteral("mcOnly"))) {
        values->mcOnly = boolText(!readsFalse(root.attribute(QStringLiteral("mcOnly"))));
        values->mcOnlyTaken = true;
    }
    if (root.hasAttribute(QStringLiteral("mobileTab"))) {
        values->mobileTab = boolText(!readsFalse(root.attribute(QStringLiteral("mobileTab"))));
        values->mobileTabTaken = true;
    }
    return true;
}

// Does nothing until setSettings() has been given an object. Uses the same not-false reading as
// the takeover, so both agree on odd texts.
void storePollIntoSettings(const QString &mcOnly, const QString &mobileTab)
{
    if (!g_settings)
        return;
    g_settings->setMcOnly(!readsFalse(mcOnly));
    g_settings->setMobileTab(!readsFalse(mobileTab));
}

// Trailing blank lines are dropped and the result ends in exactly one line break, so copied nodes
// line up with generated ones. With an indent of 8, a saved line that starts with 4 blanks loses
// these and then gets 8.
QString indentLines(const QString &text, const QString &indent)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // QDomNode::save indents the node itself by one step: take that off.
    for (QString &line : lines) {
        if (line.startsWith(QLatin1String("    ")))
            line.remove(0, 4);
        line.prepend(indent);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The ampersand has to go first; done later, it would also hit the ampersands of the references
// just written. Quotes can stay, because the result is used only as element text, not inside an
// attribute.
QString escaped(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

// Builds the whole file. values holds "section/element" -> text; old, when
// given, supplies elements and sections outside the schema, kept unchanged.
QByteArray buildFile(const QString &build, const QHash<QString, QString> &values, const QDomDocument *old)
{
    const QString in1 = QStringLiteral("    ");
    const QString in2 = QStringLiteral("        ");
    QString out;
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n");
    out += in1 + QStringLiteral("<Build>") + escaped(build) + QStringLiteral("</Build><!--") + kBuildComment +
           QStringLiteral("-->\n");
    // Without an old document this is a null element; the child searches on it also give null, so
    // the two copying loops below do not run.
    const QDomElement oldRoot = old ? old->documentElement() : QDomElement();
    QSet<QString> knownSections;
    for (const SectionInfo &section : sections()) {
        knownSections.insert(section.name);
        out +=
            in1 + QLatin1Char('<') + section.name + QStringLiteral("><!--") + section.comment + QStringLiteral("-->\n");
        QSet<QString> knownElements;
        for (const ElementInfo &element : schema()) {
            if (element.section != section.name)
                continue;
            knownElements.insert(element.name);
            // The default applies only when the key is absent from values. An empty text under the
            // key is written as empty, which lets a setting be blank on purpose.
            const QString value = values.value(section.name + QLatin1Char('/') + element.name, element.defaultValue);
            out += in2 + QLatin1Char('<') + element.name + QLatin1Char('>') + escaped(value) + QStringLiteral("</") +
                   element.name + QLatin1Char('>');
            if (!element.comment.isEmpty())
                out += QStringLiteral("<!--") + element.comment + QStringLiteral("-->");
            out += QLatin1Char('\n');
        }
        // Elements the schema does not list follow the listed ones, so settings added by hand
        // survive each rewrite. Only elements are walked: comments standing beside them in the old
        // file are not carried over. A repeated listed element is dropped too, since its name is
        // known.
        const QDomElement oldSection = oldRoot.firstChildElement(section.name);
        for (QDomElement child = oldSection.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (!knownElements.contains(child.tagName()))
                out += indentLines(nodeText(child), in2);
        }
        out += in1 + QStringLiteral("</") + section.name + QStringLiteral(">\n");
    }
    // Unknown sections go last. Build is left out because it has already been written at the top;
    // without that test the file would hold it twice.
    for (QDomElement child = oldRoot.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() != QLatin1String("Build") && !knownSections.contains(child.tagName()))
            out += indentLines(nodeText(child), in1);
    }
    out += QStringLiteral("</Settings>\n");
    return out.toUtf8();
}

// The folder is looked up under the current directory, the same base the relative file paths use.
bool ensureResourcesFolder()
{
    QDir working(QDir::currentPath());
    QDir resources(working.absolutePath() + QStringLiteral("/Resources"));
    return clsGlobalSettingsXml::createResourcesFolderStructure(working, resources);
}

// The callers depend on the result: on false they leave poll_config.xml where it is, so its values
// are not lost.
bool writeGlobalFile(const QString &writerName, const QByteArray &bytes)
{
    if (!tallomir::writeFileAtomically(kGlobalFile, bytes)) {
        writeErrorLog(QtDebugMsg, QStringLiteral("%1() Can not create %2").arg(writerName, kGlobalFile));
        return false;
    }
    return true;
}

// Works on a copy, since renameFileWithXPrefix() changes its argument. Once the file has its new
// name, the next check finds no poll_config.xml and does not merge it again.
void retirePollConfig()
{
    QString path = kPollFile;
    clsGlobalSettingsXml::renameFileWithXPrefix(path);
}

// Gives for example "Poll/mcOnly". buildFile() puts the same form together itself, so the two must
// stay alike.
QString key(const QString &section, const QString &element)
{
    return section + QLatin1Char('/') + element;
}

// Current values of every schema element of a parsed file (default when absent).
QHash<QString, QString> currentValues(const QDomDocument &doc)
{
    // Asks with elementMustExist set, so that absent and empty stay different: an absent element
    // is given its default, an emptied one remains empty through a rewrite.
    QHash<QString, QString> values;
    for (const ElementInfo &element : schema()) {
        const QString value = sectionValue(doc, element.section, element.name, true);
        values.insert(key(element.section, element.name), value == kMissing ? element.defaultValue : value);
    }
    return values;
}

// Absent, empty and "-1" all read as not true, so a flag read this way is off when the file does
// not give it, even where the schema default is "true". That default takes effect by being written
// into the file.
bool readsTrue(const QString &value)
{
    return value.trimmed().toUpper() == QLatin1String("TRUE");
}

bool notTrue(const QString &value)
{
    return !readsTrue(value);
}

// The counterpart for flags that are on unless switched off: absent, empty and "-1" count as not
// false here. Swapping the two readers changes what an absent element means.
bool notFalse(const QString &value)
{
    return value.trimmed().toUpper() != QLatin1String("FALSE");
}

// Gives an empty text when there is no value, with no built-in host put in its place. A present
// value is returned with its blanks; only the comparison trims.
QString host(const QString &element)
{
    const QString value = clsGlobalSettingsXml::getNodeValue(kVorn, element);
    return value.trimmed() == kMissing ? QString() : value;
}

// Only the word true gives true; an absent element counts as not true. The element name doubles as
// the warning key, so each flag is reported once.
bool secureFlag(const QString &element)
{
    const bool secure = readsTrue(clsGlobalSettingsXml::getNodeValue(kVorn, element));
    if (!secure)
        warnOnce(element, QStringLiteral("clsGlobalSettingsXml: %1/%2 in %3 is not true: that service is reached "
                                         "without https")
                              .arg(kVorn, element, kGlobalFile));
    return secure;
}

// The common switch is looked at first and overrules the single flags. Without it, an alert shows
// unless its own element reads false, so it also shows when the file cannot be read.
bool messageAlert(const QString &element)
{
    if (clsGlobalSettingsXml::isDisableAllMessageAlerts())
        return false;
    return notFalse(clsGlobalSettingsXml::getNodeValue(kMessageAlerts, element));
}

void runFirstReadCheck()
{
    if (g_checked)
        return;
    // Set before the work starts: a check that fails is not repeated at each read, and a read made
    // during the check does not start another one.
    g_checked = true;
    // A failed creation is not reported from here; the readers then get "-1" and apply their own
    // fallbacks.
    if (!clsGlobalSettingsXml::globalSettingsFileExists()) {
        clsGlobalSettingsXml::createDefaultGlobalSettingsXmlFile();
        return;
    }
    QDomDocument doc;
    QString error;
    // Leaving here also means that poll_config.xml stays in place, unmerged, until a later check
    // finds a file that parses.
    if (!loadDocument(kGlobalFile, &doc, &error)) {
        // A damaged file is the administrator's to mend: never overwrite it.
        warnOnce(QStringLiteral("parse"),
                 QStringLiteral("clsGlobalSettingsXml: %1 %2; it is left unchanged and built-in values are used")
                     .arg(kGlobalFile, error.isEmpty() ? QStringLiteral("cannot be read")
                                                       : QStringLiteral("does not parse (%1)").arg(error)));
        return;
    }
    // One of the two is enough, because the merge also rewrites the file with the current build
    // number.
    if (QFile::exists(kPollFile))
        clsGlobalSettingsXml::mergePollConfigIntoGlobalSettingsXmlFile();
    else
        clsGlobalSettingsXml::upgradeGlobalSettingsXmlFile();
}

} // namespace

clsGlobalSettingsXml::clsGlobalSettingsXml(QObject *parent) : QObject(parent) {}

clsGlobalSettingsXml::~clsGlobalSettingsXml() = default;

// Reads poll_config.xml straight into the members, past the global file. If the file cannot be
// read the members keep their values; if it does not parse, or an attribute is absent, they become
// false. Here only the word true counts as true, unlike in takeOverPollConfig(), where anything
// but false does.
void clsGlobalSettingsXml::readPollConfigXmlFile()
{
    QByteArray bytes;
    if (!readPollConfigText(&bytes))
        return;
    QDomDocument doc;
    doc.setContent(bytes);
    const QDomElement root = doc.documentElement();
    m_pollMcOnly =
        root.attribute(QStringLiteral("mcOnly"), QStringLiteral("false")).trimmed().toUpper() == QLatin1String("TRUE");
    m_pollMobileTab = root.attribute(QStringLiteral("mobileTab"), QStringLiteral("false")).trimmed().toUpper() ==
                      QLatin1String("TRUE");
}

// The reader behind most getters. It gives "-1" when the file or the section is absent and an
// empty text when only the element is, so a getter with a fallback has to decide about both
// results.
QString clsGlobalSettingsXml::getNodeValue(const QString &section, const QString &element)
{
    runFirstReadCheck();
    QDomDocument doc;
    if (!loadDocument(kGlobalFile, &doc))
        return kMissing;
    return sectionValue(doc, section, element, false);
}

// Differs from getNodeValue() in two ways: it does not start the first-read check, and an absent
// element gives "-1" too, which sets it apart from an empty one.
QString clsGlobalSettingsXml::getNodeValueOnly(const QString &section, const QString &element)
{
    QDomDocument doc;
    if (!loadDocument(kGlobalFile, &doc))
        return kMissing;
    const QDomElement root = doc.documentElement();
    const QDomElement sectionElement = root.firstChildElement(section);
    TMQ7_DEBUG() << "root" << nodeText(root);
    TMQ7_DEBUG() << "section" << nodeText(sectionElement);
    TMQ7_DEBUG() << "element" << nodeText(sectionElement.firstChildElement(element));
    return sectionValue(doc, section, element, true);
}

// For elements directly under the root, such as Build. It does not start the first-read check,
// which itself comes here through getStoredBuild().
QString clsGlobalSettingsXml::getTopLevelNodeValue(const QString &element)
{
    QDomDocument doc;
    if (!loadDocument(kGlobalFile, &doc))
        return kMissing;
    const QDomElement child = doc.documentElement().firstChildElement(element);
    return child.isNull() ? kMissing : child.text();
}

// A file without a Build element counts as build "0", so it differs from a real build number and
// gets upgraded. An empty Build element gives an empty text instead.
QString clsGlobalSettingsXml::getStoredBuild()
{
    const QString build = getTopLevelNodeValue(QStringLiteral("Build"));
    return build == kMissing ? QStringLiteral("0") : build;
}

bool clsGlobalSettingsXml::globalSettingsFileExists()
{
    return QFile::exists(kGlobalFile);
}

// Keeps the bare pointer, so the object must outlive its use here or be replaced by null. With
// null, poll values are not passed on and a new file starts from the built-in poll defaults.
void clsGlobalSettingsXml::setSettings(TallomirSettings *settings)
{
    g_settings = settings;
}

TallomirSettings *clsGlobalSettingsXml::getSettings()
{
    return g_settings;
}

void clsGlobalSettingsXml::setVariables(TallomirVariables *variables)
{
    g_variables = variables;
}

TallomirVariables *clsGlobalSettingsXml::getVariables()
{
    return g_variables;
}

bool clsGlobalSettingsXml::createDefaultGlobalSettingsXmlFile()
{
    const QString writer = QStringLiteral("clsGlobalSettingsXml::createDefaultGlobalSettingsXmlFile");
    // The result can be ignored: without the folder the write below fails and is reported there.
    ensureResourcesFolder();
    PollValues poll;
    // The poll values come from three places, later ones winning: the built-in defaults, the
    // settings object if there is one, and the attributes of poll_config.xml.
    poll.mcOnly = boolText(g_settings ? g_settings->getMcOnly() : getDefaultMcOnly());
    poll.mobileTab = boolText(g_settings ? g_settings->getMobileTab() : getDefaultMobileTab());
    const bool pollRead = takeOverPollConfig(writer, &poll);
    // Only the two poll values are given; buildFile() takes the defaults for all other elements.
    QHash<QString, QString> values;
    values.insert(key(kPoll, QStringLiteral("mcOnly")), poll.mcOnly);
    values.insert(key(kPoll, QStringLiteral("mobileTab")), poll.mobileTab);
    // The new file has to be written before poll_config.xml is renamed. If the write fails, the
    // old file is still there for another attempt.
    if (!writeGlobalFile(writer, buildFile(getBuildNumber(), values, nullptr)))
        return false;
    // Without a poll file the values came from the settings object or the defaults, so there is
    // nothing new to pass back.
    if (pollRead) {
        storePollIntoSettings(poll.mcOnly, poll.mobileTab);
        retirePollConfig();
    }
    return true;
}

bool clsGlobalSettingsXml::mergePollConfigIntoGlobalSettingsXmlFile()
{
    const QString writer = QStringLiteral("clsGlobalSettingsXml::mergePollConfigIntoGlobalSettingsXmlFile");
    ensureResourcesFolder();
    QDomDocument old;
    if (!loadDocument(kGlobalFile, &old))
        return false; // never replace a file we could not read
    // Collected before the rewrite, so the existing settings outlast the merge and only elements
    // not yet in the file get defaults.
    QHash<QString, QString> values = currentValues(old);
    // The file's own Poll values stand unless poll_config.xml names them.
    PollValues poll;
    poll.mcOnly = values.value(key(kPoll, QStringLiteral("mcOnly")));
    poll.mobileTab = values.value(key(kPoll, QStringLiteral("mobileTab")));
    const bool pollRead = takeOverPollConfig(writer, &poll);
    values.insert(key(kPoll, QStringLiteral("mcOnly")), poll.mcOnly);
    values.insert(key(kPoll, QStringLiteral("mobileTab")), poll.mobileTab);
    if (!writeGlobalFile(writer, buildFile(getBuildNumber(), values, &old)))
        return false;
    // Passed on even when poll_config.xml could not be read, since the values of the global file
    // may differ from those in the settings object.
    storePollIntoSettings(poll.mcOnly, poll.mobileTab);
    if (pollRead)
        retirePollConfig();
    return true;
}

bool clsGlobalSettingsXml::upgradeGlobalSettingsXmlFile()
{
    const QString writer = QStringLiteral("clsGlobalSettingsXml::upgradeGlobalSettingsXmlFile");
    ensureResourcesFolder();
    // The builds are compared as text for equality, not by size, so an older program also rewrites
    // the file of a newer one. When they match, the file and the settings object are both left
    // alone.
    if (!g_variables || getBuildNumber() == getStoredBuild())
        return true;
    QDomDocument old;
    if (!loadDocument(kGlobalFile, &old))
        return false;
    const QHash<QString, QString> values = currentValues(old);
    // Done before the write, so the settings object gets the file's poll values even if the new
    // file cannot be written.
    storePollIntoSettings(values.value(key(kPoll, QStringLiteral("mcOnly"))),
                          values.value(key(kPoll, QStringLiteral("mobileTab"))));
    return writeGlobalFile(writer, buildFile(getBuildNumber(), values, &old));
}

// Changes one listed element by rewriting the whole file; a pair that the schema does not list is
// refused, so no new names can be added this way. An empty value is stored as empty and not
// replaced by the default. A value of "-1" would be taken as absent at the next rewrite and turned
// into the default.
bool clsGlobalSettingsXml::rewriteNodeValue(const QString &section, const QString &element, const QString &value)
{
    const QString writer = QStringLiteral("clsGlobalSettingsXml::rewriteNodeValue");
    runFirstReadCheck();
    const bool known = std::any_of(schema().cbegin(), schema().cend(), [&](const ElementInfo &info) {
        return info.section == section && info.name == element;
    });
    if (!known)
        return false;
    QDomDocument old;
    if (!loadDocument(kGlobalFile, &old))
        return false; // never replace a file we could not read
    QHash<QString, QString> values = currentValues(old);
    values.insert(key(section, element), value);
    // Keeps the stored build instead of stamping the current one. If an upgrade could not be
    // written earlier, the builds still differ afterwards and the next check tries again.
    const QDomElement build = old.documentElement().firstChildElement(QStringLiteral("Build"));
    return writeGlobalFile(writer, buildFile(build.isNull() ? getBuildNumber() : build.text(), values, &old));
}

// Lets a caller take several settings from one parse, where each getNodeValue() call would read
// the file again. On false the document holds no settings to use.
bool clsGlobalSettingsXml::loadGlobalDocument(QDomDocument *doc)
{
    runFirstReadCheck();
    return loadDocument(kGlobalFile, doc);
}

// Adds a section of the caller's making, but does not replace or extend one that is already there:
// then it returns false and the file stays as it was.
bool clsGlobalSettingsXml::addTopLevelSection(const QDomElement &section)
{
    const QString writer = QStringLiteral("clsGlobalSettingsXml::addTopLevelSection");
    runFirstReadCheck();
    QDomDocument old;
    if (!loadDocument(kGlobalFile, &old))
        return false; // never replace a file we could not read
    QDomElement root = old.documentElement();
    if (!root.firstChildElement(section.tagName()).isNull())
        return false;
    // A node belongs to its document, so a deep copy is imported and the caller's section stays
    // where it is. buildFile() then carries it over as an unknown section. If its tag is a schema
    // section that the file lacked, its listed elements are picked up by currentValues() and the
    // others are copied as extras.
    root.appendChild(old.importNode(section, true));
    const QDomElement build = root.firstChildElement(QStringLiteral("Build"));
    return writeGlobalFile(writer,
                           buildFile(build.isNull() ? getBuildNumber() : build.text(), currentValues(old), &old));
}

// An existing folder counts as success. The folder made is always called Resources, so
// resourcesFolder has to be that child of parentFolder for the two steps to agree.
bool clsGlobalSettingsXml::createResourcesFolderStructure(QDir &parentFolder, QDir &resourcesFolder)
{
    if (resourcesFolder.exists())
        return true;
    if (parentFolder.mkdir(QStringLiteral("Resources")))
        return true;
    writeErrorLog(QtFatalMsg,
                  QStringLiteral("clsGlobalSettingsXml::createResourcesFolderStructure(): Ops: failed to create "
                                 "Resource folder"));
    return false;
}

// Turns for example poll_config.xml into xpoll_config.xml in the same folder. Afterwards path
// holds the absolute form of the former name, not the new one. Whether the rename worked is not
// reported.
void clsGlobalSettingsXml::renameFileWithXPrefix(QString &path)
{
    const QFileInfo info(path);
    const QString target = info.absolutePath() + QStringLiteral("/x") + info.fileName();
    path = info.absoluteFilePath();
    // QFile::rename() does not overwrite, so an earlier x file has to go first or the rename would
    // fail.
    if (QFile::exists(target))
        QFile::remove(target);
    QFile::rename(path, target);
}

bool clsGlobalSettingsXml::isSettingsFileChecked()
{
    return g_checked;
}

// Makes the next read run the whole check again, file changes included, and lets each warning
// appear once more. The settings and variables pointers stay set.
void clsGlobalSettingsXml::resetFirstReadCheck()
{
    g_checked = false;
    g_warned.clear();
}

QString clsGlobalSettingsXml::getUpdaterArchiveTool()
{
    // An absent element, an empty one and "-1" all lack the leading slash, so they end in the
    // built-in path without a test of their own.
    const QString value = getNodeValue(kUpdater, QStringLiteral("archiveTool")).trimmed();
    // Only an absolute path: a bare name would be searched along PATH.
    return value.startsWith(QLatin1Char('/')) ? value : kArchiveTool;
}

QString clsGlobalSettingsXml::getUpdateHost()
{
    const QString value = getNodeValue(kUpdater, QStringLiteral("updateHost")).trimmed();
    // Blank and absent both lead to the built-in host, unlike host(), which hands a blank on to
    // its caller.
    return value.isEmpty() || value == kMissing ? builtInUpdateHost() : value;
}

bool clsGlobalSettingsXml::isUpdateSecure()
{
    // An absent element reads as its default, true.
    const QString value = getNodeValue(kUpdater, QStringLiteral("updateSecure"));
    // Only a text that is present and something other than true, such as false or 0, gets past
    // this line.
    if (value == kMissing || value.trimmed().isEmpty() || readsTrue(value))
        return true;
    warnOnce(QStringLiteral("updateSecure"),
             QStringLiteral("clsGlobalSettingsXml: %1/updateSecure in %2 is not true: the update service is reached "
                            "without https")
                 .arg(kUpdater, kGlobalFile));
    return false;
}

QString clsGlobalSettingsXml::getUpdateSigningKey()
{
    // There is no built-in key to fall back on: an absent element gives an empty text, the same as
    // an element left blank.
    const QString value = getNodeValue(kUpdater, QStringLiteral("signingKey")).trimmed();
    return value == kMissing ? QString() : value;
}

QString clsGlobalSettingsXml::getFirmwarePage()
{
    const QString value = getNodeValue(kUpdater, QStringLiteral("firmwarePage")).trimmed();
    return value.isEmpty() || value == kMissing ? builtInFirmwarePage() : value;
}

bool clsGlobalSettingsXml::isVornEnabled()
{
    return readsTrue(getNodeValue(kVorn, QStringLiteral("enabled")));
}

bool clsGlobalSettingsXml::isWsSecure()
{
    return secureFlag(QStringLiteral("wsSecure"));
}

QString clsGlobalSettingsXml::getWsHost()
{
    return host(QStringLiteral("wsHost"));
}

unsigned int clsGlobalSettingsXml::getVotePollingCycle()
{
    bool ok = false;
    const unsigned int cycle = getNodeValue(kVorn, QStringLiteral("votePollingCycle")).toUInt(&ok);
    // A value out of range is not moved to the nearest limit but replaced: 500 and 60000 are taken
    // as they are, while 499, 60001 and text that is no number all give 2000 milliseconds.
    return ok && cycle >= 500 && cycle <= 60000 ? cycle : 2000;
}

bool clsGlobalSettingsXml::isSearchSecure()
{
    return secureFlag(QStringLiteral("searchSecure"));
}

QString clsGlobalSettingsXml::getSearchHost()
{
    return host(QStringLiteral("searchHost"));
}

bool clsGlobalSettingsXml::isRegistrationSecure()
{
    return secureFlag(QStringLiteral("registrationSecure"));
}

QString clsGlobalSettingsXml::getRegistrationHost()
{
    return host(QStringLiteral("registrationHost"));
}

QString clsGlobalSettingsXml::getRegistrationSearchToken()
{
    const QString value = getNodeValue(kVorn, QStringLiteral("registrationSearchToken")).trimmed();
    return value.isEmpty() || value == kMissing ? builtInRegistrationSearchToken() : value;
}

bool clsGlobalSettingsXml::isInstructorRegistrationSecure()
{
    return secureFlag(QStringLiteral("instructorRegistrationSecure"));
}

QString clsGlobalSettingsXml::getInstructorRegistrationHost()
{
    return host(QStringLiteral("instructorRegistrationHost"));
}

// Asks the opposite of what the element says: only heartbeat set to true gives false here. The
// schema does not list the element, so a newly made file lacks it and the answer is true. Added by
// hand, it survives rewrites but cannot be set through rewriteNodeValue().
bool clsGlobalSettingsXml::isHeartbeatOff()
{
    return notTrue(getNodeValue(kVorn, QStringLiteral("heartbeat")));
}

// Also outside the schema, but with the other default: without the element the answer is true, and
// only the word false turns it off.
bool clsGlobalSettingsXml::isShowBlockedStudent()
{
    return notFalse(getNodeValue(kVorn, QStringLiteral("showBlockedStudent")));
}

bool clsGlobalSettingsXml::isCheckFreqInUse()
{
    return readsTrue(getNodeValue(kSandP, QStringLiteral("checkFreqInUse")));
}

bool clsGlobalSettingsXml::isMcOnly()
{
    return readsTrue(getNodeValue(kPoll, QStringLiteral("mcOnly")));
}

bool clsGlobalSettingsXml::isMobileTab()
{
    return readsTrue(getNodeValue(kPoll, QStringLiteral("mobileTab")));
}

bool clsGlobalSettingsXml::useSeedData()
{
    return readsTrue(getNodeValue(kSeedData, QStringLiteral("useSeedData")));
}

// Maps the code, in any case, to the type number. The schema default "general", an unknown code
// and "-1" match none of the names and give 1, while a blank text takes the number computeType()
// has for "General".
unsigned int clsGlobalSettingsXml::getSeedCMS()
{
    const QString text = getNodeValue(kSeedData, QStringLiteral("CMS")).trimmed();
    if (text.isEmpty())
        return tallomir::lms::computeType(QStringLiteral("General"));
    const QString code = text.toUpper();
    if (code == QLatin1String("BB"))
        return 3;
    if (code == QLatin1String("CANVAS"))
        return 4;
    if (code == QLatin1String("D2L"))
        return 5;
    if (code == QLatin1String("MOODLE"))
        return 6;
    if (code == QLatin1String("SAKAI"))
        return 7;
    if (code == QLatin1String("ANGEL"))
        return 2;
    return 1;
}

// Takes a digit from 1 to 4 or a mode name in any case: "2" and "enmFor15Seconds" both give 2,
// "enmNotAtAll" gives 4. The numbers run against the durations, 1 for 30 seconds and 3 for 5
// seconds. Everything else gives 0, "-1" and "5" included.
unsigned int clsGlobalSettingsXml::getSeedFrequencyAlert()
{
    const QString text = getNodeValue(kSeedData, QStringLiteral("frequencyAlert"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    if (text.startsWith(QLatin1String("enm"), Qt::CaseInsensitive)) {
        const QString mode = trimmed.toUpper();
        if (mode == QLatin1String("ENMNOTATALL"))
            return 4;
        if (mode == QLatin1String("ENMFOR5SECONDS"))
            return 3;
        if (mode == QLatin1String("ENMFOR15SECONDS"))
            return 2;
        if (mode == QLatin1String("ENMFOR30SECONDS"))
            return 1;
        return 0;
    }
    if (trimmed == QLatin1String("1"))
        return 1;
    if (trimmed == QLatin1String("2"))
        return 2;
    if (trimmed == QLatin1String("3"))
        return 3;
    if (trimmed == QLatin1String("4"))
        return 4;
    return 0;
}

QString clsGlobalSettingsXml::getSeedWebCode()
{
    const QString text = getNodeValue(kSeedData, QStringLiteral("webCode"));
    // A text of blanks alone counts as no code; any other text is returned with its blanks.
    return text.trimmed().isEmpty() ? QString() : text;
}

// Reads the element in the SeedData section, not the one of the same name that isCheckFreqInUse()
// reads. The schema lists only the latter, so this is false until the element is added to SeedData
// by hand.
bool clsGlobalSettingsXml::isSeedCheckFreqInUse()
{
    return readsTrue(getNodeValue(kSeedData, QStringLiteral("checkFreqInUse")));
}

bool clsGlobalSettingsXml::isDisableAllMessageAlerts()
{
    return readsTrue(getNodeValue(kMessageAlerts, QStringLiteral("disableAllMessageAlerts")));
}

// The one alert flag whose schema default is "false", so a newly written file has this alert off
// while the other three are on.
bool clsGlobalSettingsXml::isShowLMSSyncWarningAlert()
{
    return messageAlert(QStringLiteral("showLMSSyncWarningAlert"));
}

bool clsGlobalSettingsXml::isShowGBRosterNotFoundAlert()
{
    return messageAlert(QStringLiteral("showGBRosterNotFoundAlert"));
}

bool clsGlobalSettingsXml::isShowGBSettingAlert()
{
    return messageAlert(QStringLiteral("showGBSettingAlert"));
}

bool clsGlobalSettingsXml::isShowSettingsRosterNotFoundAlert()
{
    return messageAlert(QStringLiteral("showSettingsRosterNotFoundAlert"));
}

bool clsGlobalSettingsXml::isGradeUploadTails()
{
    return readsTrue(getNodeValue(kLmsIntegration, QStringLiteral("gradeUploadTails")));
}

QString clsGlobalSettingsXml::getD2LApplicationId()
{
    const QString value = getNodeValue(kLmsIntegration, QStringLiteral("d2lApplicationId")).trimmed();
    // The built-in id is used when the file or the section is absent. An element that is blank or
    // absent within its section gives an empty text, so blanking it does not bring the built-in id
    // back. The application key follows the same rule.
    return value == kMissing ? builtInD2LApplicationId() : value;
}

QString clsGlobalSettingsXml::getD2LApplicationKey()
{
    const QString value = getNodeValue(kLmsIntegration, QStringLiteral("d2lApplicationKey")).trimmed();
    return value == kMissing ? builtInD2LApplicationKey() : value;
}

QString clsGlobalSettingsXml::builtInD2LApplicationId()
{
    return QStringLiteral("Nq4v_Jd8Lm2ZsKe7Pw-HcY");
}

QString clsGlobalSettingsXml::builtInD2LApplicationKey()
{
    return QStringLiteral("Ru9kTwz3Gn5YbqLx2MfA7e");
}

QString clsGlobalSettingsXml::getCanvasClientId()
{
    const QString value = getNodeValue(kLmsIntegration, QStringLiteral("canvasClientId")).trimmed();
    // Turns the marker for an absent section into an empty text, so a caller has just one form of
    // "not set" to test for. The client secret is treated alike.
    return value == kMissing ? QString() : value;
}

QString clsGlobalSettingsXml::getCanvasClientSecret()
{
    const QString value = getNodeValue(kLmsIntegration, QStringLiteral("canvasClientSecret")).trimmed();
    return value == kMissing ? QString() : value;
}

int clsGlobalSettingsXml::documentReads()
{
    return g_documentReads.load();
}

bool clsGlobalSettingsXml::isFillSISID()
{
    return readsTrue(getNodeValue(kCanvasId, QStringLiteral("fillSISID")));
}

QString clsGlobalSettingsXml::getLearnMoreHyperlink()
{
    // Not getNodeValueOnly: it logs the whole section, application identifiers included.
    QDomDocument doc;
    // Asks with elementMustExist set, so an absent element gives the built-in link while an
    // emptied one stays empty. This path does not start the first-read check.
    const QString value = loadDocument(kGlobalFile, &doc)
                              ? sectionValue(doc, kInstructorRegistration, QStringLiteral("learnMoreHyperlink"), true)
                              : kMissing;
    return value == kMissing ? builtInLearnMoreHyperlink() : value;
}

QString clsGlobalSettingsXml::getRegistrationApplicationId(bool anonymous)
{
    // getNodeValue: the reader that logs no section text.
    const QString value = getNodeValue(kInstructorRegistration, anonymous ? QStringLiteral("anonymousApplicationId")
                                                                          : QStringLiteral("registrationApplicationId"))
                              .trimmed();
    return value == kMissing ? QString() : value;
}

// The element name and the fallback are both chosen by page, so a new page needs a case in
// vornPageElement() and in builtInVornPageAddress() as well as a schema entry.
QString clsGlobalSettingsXml::getVornPageAddress(VornPage page)
{
    const QString value = getNodeValue(kVorn, vornPageElement(page)).trimmed();
    return value.isEmpty() || value == kMissing ? builtInVornPageAddress(page) : value;
}

// These names must equal the element names in schema(); otherwise the address in the file would
// not be found and the built-in one would be used. The last page is returned after the switch, so
// the function gives a result on every path.
QString clsGlobalSettingsXml::vornPageElement(VornPage page)
{
    switch (page) {
    case VornPage::InstitutionRequest:
        return QStringLiteral("institutionRequestPage");
    case VornPage::PrivacyPolicy:
        return QStringLiteral("privacyPolicyPage");
    case VornPage::TermsOfUse:
        return QStringLiteral("termsOfUsePage");
    case VornPage::ProductInformation:
        break;
    }
    return QStringLiteral("productInformationPage");
}

// schema() takes its defaults from here as well, so a newly written file and the fallback for a
// blank element give the same address.
QString clsGlobalSettingsXml::builtInVornPageAddress(VornPage page)
{
    switch (page) {
    case VornPage::InstitutionRequest:
        return QStringLiteral("https://www.tallomir-cloud.invalid/institution-request");
    case VornPage::PrivacyPolicy:
        return QStringLiteral("https://www.tallomir-cloud.invalid/privacy-policy");
    case VornPage::TermsOfUse:
        return QStringLiteral("https://www.tallomir-cloud.invalid/terms-of-use");
    case VornPage::ProductInformation:
        break;
    }
    return QStringLiteral("https://www.tallomir-cloud.invalid/product-information");
}

// Always false. It is used for a new file when there is no settings object and should agree with
// the mcOnly default in schema(), which is written out separately there.
bool clsGlobalSettingsXml::getDefaultMcOnly()
{
    return QStringLiteral("false").toUpper() == QLatin1String("TRUE");
}

// Always true, matching the separately written mobileTab default in schema().
bool clsGlobalSettingsXml::getDefaultMobileTab()
{
    return QStringLiteral("true").toUpper() == QLatin1String("TRUE");
}

bool clsGlobalSettingsXml::getDefaultCheckFreqInUse()
{
    return QStringLiteral("true").toUpper() == QLatin1String("TRUE");
}

bool clsGlobalSettingsXml::useSessionDateAsName()
{
    return false;
}

// Empty until setVariables() has been called. A file created before that is stamped with an empty
// Build.
QString clsGlobalSettingsXml::getBuildNumber()
{
    return g_variables ? g_variables->getBuildNumber() : QString();
}

// Gives 0 for an empty or non-numeric build such as "12a", so 0 cannot be told from a real build
// 0.
int clsGlobalSettingsXml::getBuildNumberAsInt()
{
    bool ok = false;
    const int number = getBuildNumber().toInt(&ok);
    return ok ? number : 0;
}

// Serves as the schema default and is named in the comment written beside the element. A change
// here reaches new files and files lacking the element; a file that already holds the old host
// keeps it through upgrades.
QString clsGlobalSettingsXml::builtInWsHost()
{
    return QStringLiteral("api.tallomir-cloud.invalid");
}

QString clsGlobalSettingsXml::builtInSearchHost()
{
    return QStringLiteral("search.tallomir-cloud.invalid");
}

QString clsGlobalSettingsXml::builtInRegistrationSearchToken()
{
    return QStringLiteral("Pw4nVk8sQd2RfZjT");
}

// Default of two elements, registrationHost and instructorRegistrationHost, so a change moves both
// services in new files.
QString clsGlobalSettingsXml::builtInRegistrationHost()
{
    return QStringLiteral("registration.tallomir-cloud.invalid");
}

QString clsGlobalSettingsXml::builtInLearnMoreHyperlink()
{
    return QStringLiteral("https://www.tallomir-cloud.invalid/instructor-registration");
}

QString clsGlobalSettingsXml::builtInUpdateHost()
{
    return QStringLiteral("updates.tallomir-cloud.invalid");
}

QString clsGlobalSettingsXml::builtInFirmwarePage()
{
    return QStringLiteral("https://www.tallomir.invalid/firmware");
}

QString clsGlobalSettingsXml::builtInWebVotingHost()
{
    return QStringLiteral("webvoting.tallomir-cloud.invalid");
}

// An XML namespace is compared as plain text, so the scheme and the closing slash are part of the
// name.
QString clsGlobalSettingsXml::builtInWebVotingNamespace()
{
    return QStringLiteral("http://webvoting.tallomir-cloud.invalid/");
}

QString clsGlobalSettingsXml::builtInWebVotingUser()
{
    return QStringLiteral("vellumet");
}

QString clsGlobalSettingsXml::editionName()
{
    return QStringLiteral("Tallomir Classic");
}
