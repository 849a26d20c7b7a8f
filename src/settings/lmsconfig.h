#pragma once

#include <QDomDocument>
#include <QList>
#include <QObject>
#include <QString>

// One institution LMS configuration of Resources/LMS_Wizard.xml (a CMS
// element). Key texts are stored base64-encoded there and read decoded.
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
    bool ShowSetupWarning = true;
    // Position of the CMS element among all CMS elements of the file.
    int position = 0;
};

// The LMS configuration files of the working folder's Resources folder:
// the administrator wizard (LMS_Wizard.xml) and Config.xml. GUI thread only.
class LMSConfig : public QObject
{
    Q_OBJECT

public:
    explicit LMSConfig(const QString &baseFolder = QStringLiteral("./"), QObject *parent = nullptr);

    QString wizardPath() const { return m_wizardPath; }
    QString configPath() const { return m_configPath; }
    // One record per CMS element with a non-blank Type, in file order.
    void getAdminWizardConfig(QList<AdminWizardConfig> &list) const;
    // The first CmsInfo element's AutoLogin reads TRUE.
    bool getAutoLogin() const;
    // Writes ShowSetupWarning of the CMS element at that position (among all
    // CMS elements). False when the file is missing, has no such element or
    // cannot be written.
    bool setShowSetupWarning(bool show, unsigned int position);

    static QString fromBase64(const QString &text);

private:
    bool readWizard(QDomDocument &document) const;
    void updateSavePasswordOption();

    QString m_wizardPath;
    QString m_configPath;
};
