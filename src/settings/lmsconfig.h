#pragma once

#include <QDomDocument>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One institution LMS configuration of Resources/LMS_Wizard.xml (a CMS
// element). Base64 attributes are read decoded, the Canvas developer values
// deciphered; the sign-in secrets come from the protected store first.
struct AdminWizardConfig
{
    QString Type;
    QString ssoKey;
    QString URL;
    QString Desc;
    QString UserName;
    QString Pwd;
    QString instSSOKey;
    QString D2L_Userid;
    QString D2L_Userkey;
    bool UseCustomKeys_Canvas = false;
    QString DeveloperKey_Canvas;
    QString DeveloperSecret_Canvas;
    QString enKeyId;
    bool UploadUnAvailableScoresAsZero = false;
    bool Canvas_SaveStudentUsername = false;
    bool D2L_SaveStudentUsername = false;
    bool ShowSetupWarning = true;
    bool D2LUseCustomKeys = false;
    bool Canvas_UploadScoreToSection = false;
    QString D2LApplicationKey;
    QString D2LApplicationID;
    QString D2LDisplayNameFirstIndex = QStringLiteral("0");
    QString D2LDisplayNameLastIndex = QStringLiteral("1");
    QString D2LForceAPIVersion;
    QString Canvas_LoginPropertyName = QStringLiteral("login_id");
    bool Canvas_UploadScoreInBulk = false;
    // Position of the CMS element among all CMS elements of the file.
    int position = 0;
};

// The LMS configuration files of the working folder's Resources folder:
// the administrator wizard (LMS_Wizard.xml) and Config.xml. Both are read
// anew for every access and written atomically in UTF-8, one attribute per
// write. Sign-in secrets go to the protected store, never to the file;
// secrets that older files hold in base64 are moved there when read.
// GUI thread only.
class LMSConfig : public QObject
{
    Q_OBJECT

public:
    explicit LMSConfig(const QString &baseFolder = QStringLiteral("./"), QObject *parent = nullptr);

    QString wizardPath() const { return m_wizardPath; }
    QString configPath() const { return m_configPath; }
    QString getBasePath() const { return m_basePath; }

    // Config.xml; a missing file or attribute reads as empty text.
    QString getConfigAttribute(const QString &name) const;
    // False when the file is missing, does not parse or cannot be written.
    bool setConfigAttribute(const QString &name, const QString &value);
    bool getShowCourseID() const;
    QString getCourseIDSeparator() const;
    bool getShowPublishedCoursesOnly() const;
    bool getShowSavePasswordOption() const;
    QString getCourseOfferingCaption() const;
    QString getAuthWebServiceURL_D2L() const;
    QString getAngelCategory() const;
    QString getMoodleCategory() const;
    QString getMoodlePointsPossible() const;
    int getLMSConnectionTimeOut() const;
    bool getUploadZeroAsZero() const;
    bool getUploadAbsentAsZero() const;

    // LMS_Wizard.xml.
    bool adminWizardFileExists() const;
    bool getAutoLogin() const;
    bool getHideShowSavePasswordOption() const;
    // One record per CMS element with a non-blank Type, in file order. Legacy
    // base64 secrets found on the way are moved to the protected store.
    void getAdminWizardConfig(QList<AdminWizardConfig> &list) const;
    QStringList getAdminWizardDescriptions() const;
    QStringList getAdminWizardAttributeList(const QString &name) const;
    QString getAdminWizardLMSType() const;
    QString getAdminWizardCmsAttribute(const QString &name) const;
    // Sets one attribute (name and value trimmed) of the CMS element at that
    // position. False, the file untouched, for a missing file or element or
    // a failed write.
    bool setAdminWizardCmsAttribute(const QString &name, const QString &value, unsigned int index);
    bool setUserName(const QString &value, unsigned int index);
    // Secrets: kept in the protected store under the wizard path, the
    // position and the attribute; an empty value removes them. False when the
    // store did not take it: the value is then kept in memory and used for
    // the rest of the run only (an unreachable store is reported once).
    bool setPwd(const QString &value, unsigned int index);
    bool setSsoKey(const QString &value, unsigned int index);
    bool setInstSSOKey(const QString &value, unsigned int index);
    bool setD2LUserid(const QString &value, unsigned int index);
    bool setD2LUserkey(const QString &value, unsigned int index);
    bool setShowSetupWarning(bool show, unsigned int position);
    bool setAutoLogin(bool autoLogin);

    // First CMS element.
    QString getD2LDisplayNameFirstIndex() const;
    QString getD2LDisplayNameLastIndex() const;
    QString getAdminWizardType() const;
    QString getEnKeyId() const;
    QString getDesc() const;
    QString getURL() const;
    bool getD2LUseCustomKeys() const;
    bool getUseCustomKeysCanvas() const;
    bool getShowSetupWarning() const;
    QString getD2LApplicationID() const;
    QString getD2LApplicationKey() const;
    QString getUserName() const;
    QString getPwd() const;
    QString getSsoKey() const;
    QString getInstSSOKey() const;
    QString getD2LUserid() const;
    QString getD2LUserkey() const;

    // The first of the two files that exists but cannot be read or parsed;
    // empty when both read (or are missing). Such a file is never written:
    // every setter fails while it stays so, and the failure is in the error
    // log once while the file is unchanged.
    QString unreadableFile() const;
    // What the LMS settings and commands show for such a file.
    static QString unreadableText(const QString &path);

    // The protected-store key of one secret attribute of one CMS element.
    QString secretKey(unsigned int index, const QString &attribute) const;

    static QString toBase64(const QString &text);
    static QString fromBase64(const QString &text);

private:
    bool readWizard(QDomDocument &document) const;
    bool writeWizard(QDomDocument &document) const;
    void updateSavePasswordOption();
    QString cmsInfoAttribute(const QString &name) const;
    QString secretValue(const QDomElement &cms, unsigned int index, const QString &attribute) const;
    bool setSecret(const QString &attribute, const QString &value, unsigned int index);

    QString m_basePath;
    QString m_wizardPath;
    QString m_configPath;
};
