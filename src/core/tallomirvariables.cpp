#include "core/tallomirvariables.h"

#include "core/tallomirbuildinfo.h"

TallomirVariables::BuildValues TallomirVariables::BuildValues::current()
{
    BuildValues b;
    b.majorVersion = QStringLiteral("7");
    b.majorMinorVersion = QStringLiteral("7.19");
    b.version = QStringLiteral("7.19.0");
    b.buildDate = QStringLiteral("Tue Jul 3 22:14:36 2018");
    b.buildNumber = QStringLiteral("124");
    b.buildType = QStringLiteral("QA");
    b.osCode = QStringLiteral("linux");
    b.osName = QStringLiteral("Linux");
    b.executableName = QStringLiteral(TM_EXECUTABLE_FILE_NAME);
    return b;
}

TallomirVariables::TallomirVariables(QObject *parent) : TallomirVariables(BuildValues::current(), parent) {}

TallomirVariables::TallomirVariables(const BuildValues &build, QObject *parent) : QObject(parent)
{
    // Built before any translator is installed: the translated fields keep
    // their source texts for the whole run.
    m_editionName = tr("Tallomir Classic");
    m_editionTitle = tr("Tallomir Classic");
    m_webEditionName = tr("Tallomir GO");
    m_gradebookName = tr("Ledgrim");
    m_applicationName = QStringLiteral("tallomir");
    m_executableName = build.executableName;
    m_organizationDomain = QStringLiteral("brantova");
    m_organizationName = QStringLiteral("Brantova");
    m_webSite = tr("www.brantova.invalid");
    // The link is opened in a browser, so it goes over TLS.
    m_webSiteUrl = tr("https://%1").arg(m_webSite);
    m_majorVersion = build.majorVersion;
    m_majorMinorVersion = build.majorMinorVersion;
    m_version = build.version;
    m_buildDate = build.buildDate;
    m_buildNumber = build.buildNumber;
    m_qtVersion = QString::fromLatin1(qVersion());
    m_displayVersion = build.version;
    m_productVersion = build.version;
    m_buildType = build.buildType;
    m_updateFileName = QStringLiteral("%1-%2-%3").arg(m_applicationName, m_buildType, m_buildNumber);
    m_osCode = build.osCode;
    m_osName = build.osName;
}
