#pragma once

#include <QDir>
#include <QObject>
#include <QString>

class QDomDocument;
class QDomElement;
class TallomirSettings;
class TallomirVariables;

// The machine-wide settings file ./Resources/global_config.xml: its first-read
// check (create, merge poll_config.xml, upgrade between builds), its readers
// and the typed accessors built on them. Everything is class-level; the file
// is parsed anew on every read, so a hand edit takes effect at the next read.
class clsGlobalSettingsXml : public QObject
{
    Q_OBJECT
public:
    explicit clsGlobalSettingsXml(QObject *parent = nullptr);
    ~clsGlobalSettingsXml() override;

    // Reads poll_config.xml into this instance's flags.
    void readPollConfigXmlFile();
    bool pollMcOnly() const { return m_pollMcOnly; }
    bool pollMobileTab() const { return m_pollMobileTab; }

    // Raw readers; "-1" stands for a missing value.
    static QString getNodeValue(const QString &section, const QString &element);
    static QString getNodeValueOnly(const QString &section, const QString &element);
    static QString getTopLevelNodeValue(const QString &element);
    static QString getStoredBuild();
    static bool globalSettingsFileExists();

    static void setSettings(TallomirSettings *settings);
    static TallomirSettings *getSettings();
    static void setVariables(TallomirVariables *variables);
    static TallomirVariables *getVariables();

    // Writers; apart from rewriteNodeValue, only the first-read check calls them.
    static bool createDefaultGlobalSettingsXmlFile();
    static bool mergePollConfigIntoGlobalSettingsXmlFile();
    static bool upgradeGlobalSettingsXmlFile();
    // Rewrites the file (atomically) with one element of the schema set to
    // value, everything else kept. False for an element outside the schema,
    // a file that does not parse, or a failed write.
    static bool rewriteNodeValue(const QString &section, const QString &element, const QString &value);
    // The parsed file, after the first-read check; false when it is missing
    // or does not parse.
    static bool loadGlobalDocument(QDomDocument *doc);
    // Adds a top-level section of our own (outside the schema) to a file that
    // parses and holds no section of that name; everything else is kept.
    // False when the file does not parse, already has the section, or the
    // write fails.
    static bool addTopLevelSection(const QDomElement &section);
    static bool createResourcesFolderStructure(QDir &parentFolder, QDir &resourcesFolder);
    static void renameFileWithXPrefix(QString &path);

    static bool isSettingsFileChecked();
    // Forgets that the check ran and every once-per-run warning (tests only).
    static void resetFirstReadCheck();

    // Typed accessors.
    static bool isVornEnabled();
    // Section Updater: the archive tool's absolute path (the system's 7za by default).
    static QString getUpdaterArchiveTool();
    // The update service's host (and port); whether it is reached over https
    // (false is logged once as a warning); the maker's package-signing public
    // key in base64, empty when none is set.
    static QString getUpdateHost();
    static bool isUpdateSecure();
    static QString getUpdateSigningKey();
    // The web page of the base firmware updater, named in the firmware boxes.
    static QString getFirmwarePage();
    static bool isWsSecure();
    static QString getWsHost();
    static unsigned int getVotePollingCycle();
    static bool isSearchSecure();
    static QString getSearchHost();
    static bool isRegistrationSecure();
    static QString getRegistrationHost();
    // The token the registration search sends in its body.
    static QString getRegistrationSearchToken();
    static bool isInstructorRegistrationSecure();
    static QString getInstructorRegistrationHost();
    static bool isHeartbeatOff();
    static bool isShowBlockedStudent();
    static bool isCheckFreqInUse();
    static bool isMcOnly();
    static bool isMobileTab();
    static bool useSeedData();
    static unsigned int getSeedCMS();
    static unsigned int getSeedFrequencyAlert();
    static QString getSeedWebCode();
    static bool isSeedCheckFreqInUse();
    static bool isDisableAllMessageAlerts();
    static bool isShowLMSSyncWarningAlert();
    static bool isShowGBRosterNotFoundAlert();
    static bool isShowGBSettingAlert();
    static bool isShowSettingsRosterNotFoundAlert();
    static bool isGradeUploadTails();
    // The Canvas sign-in's client of the institution's LMS when its wizard
    // entry brings no keys of its own; empty by default.
    static QString getCanvasClientId();
    static QString getCanvasClientSecret();
    static bool isFillSISID();
    // How often a settings file was read and parsed since the start.
    static int documentReads();
    // Desire2Learn application credentials of institutions without keys of
    // their own (section LmsIntegration; the built-in values when absent).
    static QString getD2LApplicationId();
    static QString getD2LApplicationKey();
    static QString builtInD2LApplicationId();
    static QString builtInD2LApplicationKey();
    static QString getLearnMoreHyperlink();
    // The registration service's identifier of this program: the full record's
    // or, with anonymous, the launch notice's; empty when not set.
    static QString getRegistrationApplicationId(bool anonymous);
    // Web pages of the cloud service behind the account forms' links: the
    // element of section VORN, or the built-in placeholder when it is absent
    // or empty.
    enum class VornPage { InstitutionRequest, PrivacyPolicy, TermsOfUse, ProductInformation };
    static QString getVornPageAddress(VornPage page);
    static QString vornPageElement(VornPage page);

    static bool getDefaultMcOnly();
    static bool getDefaultMobileTab();
    static bool getDefaultCheckFreqInUse();
    static bool useSessionDateAsName();
    // The identity's build-number text; empty while no identity is registered
    // (the file is then created but never upgraded).
    static QString getBuildNumber();
    static int getBuildNumberAsInt();

    // Built-in values of the schema (hosts are placeholders; an administrator
    // names the real ones in the file).
    static QString builtInWsHost();
    static QString builtInSearchHost();
    static QString builtInRegistrationHost();
    static QString builtInRegistrationSearchToken();
    static QString builtInLearnMoreHyperlink();
    static QString builtInVornPageAddress(VornPage page);
    static QString builtInWebVotingHost();
    static QString builtInUpdateHost();
    static QString builtInFirmwarePage();
    static QString builtInWebVotingNamespace();
    static QString builtInWebVotingUser();
    static QString editionName();

private:
    bool m_pollMcOnly = false;
    bool m_pollMobileTab = false;
};
