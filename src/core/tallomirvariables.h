#pragma once

#include <QObject>
#include <QString>

// The program's identity: edition and product names, application and
// organisation names, the maker's site, the version in several forms and the
// build it describes. Filled once by the constructor and never changed, so any
// thread may read it.
class TallomirVariables : public QObject
{
    Q_OBJECT
public:
    // The values that describe one build.
    struct BuildValues
    {
        QString majorVersion;
        QString majorMinorVersion;
        QString version;
        QString buildDate;
        QString buildNumber;
        QString buildType;
        QString osCode;
        QString osName;
        QString executableName;

        // The values of the running build.
        static BuildValues current();
    };

    explicit TallomirVariables(QObject *parent);
    TallomirVariables(const BuildValues &build, QObject *parent);

    QString getEditionName() const { return m_editionName; }
    QString getEditionTitle() const { return m_editionTitle; }
    QString getWebEditionName() const { return m_webEditionName; }
    QString getGradebookName() const { return m_gradebookName; }
    QString getApplicationName() const { return m_applicationName; }
    QString getExecutableName() const { return m_executableName; }
    QString getOrganizationName() const { return m_organizationName; }
    QString getOrganizationDomain() const { return m_organizationDomain; }
    QString getWebSite() const { return m_webSite; }
    QString getWebSiteUrl() const { return m_webSiteUrl; }
    QString getMajorVersion() const { return m_majorVersion; }
    QString getMajorMinorVersion() const { return m_majorMinorVersion; }
    QString getVersion() const { return m_version; }
    QString getBuildDate() const { return m_buildDate; }
    QString getBuildNumber() const { return m_buildNumber; }
    QString getQtVersion() const { return m_qtVersion; }
    QString getDisplayVersion() const { return m_displayVersion; }
    QString getProductVersion() const { return m_productVersion; }
    QString getUpdateFileName() const { return m_updateFileName; }
    QString getBuildType() const { return m_buildType; }
    QString getOsCode() const { return m_osCode; }
    QString getOsName() const { return m_osName; }

private:
    QString m_editionName;
    QString m_editionTitle;
    QString m_webEditionName;
    QString m_gradebookName;
    QString m_applicationName;
    QString m_executableName;
    QString m_organizationDomain;
    QString m_organizationName;
    QString m_webSite;
    QString m_webSiteUrl;
    QString m_majorVersion;
    QString m_majorMinorVersion;
    QString m_version;
    QString m_buildDate;
    QString m_buildNumber;
    QString m_qtVersion;
    QString m_displayVersion;
    QString m_productVersion;
    QString m_buildType;
    QString m_updateFileName;
    QString m_osCode;
    QString m_osName;
};
