#include "settings/lmsconfig.h"

#include "core/base64.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"

#include <QDir>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>

namespace {

bool isTrue(const QString &value)
{
    return value.trimmed().toUpper() == QLatin1String("TRUE");
}

bool parseFile(const QString &path, QDomDocument &document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return document.setContent(&file);
}

} // namespace

LMSConfig::LMSConfig(const QString &baseFolder, QObject *parent) : QObject(parent)
{
    const QString resources = QDir(baseFolder).absoluteFilePath(QStringLiteral("Resources"));
    m_wizardPath = QDir::cleanPath(resources + QStringLiteral("/LMS_Wizard.xml"));
    m_configPath = QDir::cleanPath(resources + QStringLiteral("/Config.xml"));
    updateSavePasswordOption();
}

QString LMSConfig::fromBase64(const QString &text)
{
    const std::string decoded = base64Decode(text.toUtf8().toStdString());
    const QByteArray bytes(decoded.data(), static_cast<int>(decoded.size()));
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

bool LMSConfig::readWizard(QDomDocument &document) const
{
    return parseFile(m_wizardPath, document);
}

void LMSConfig::getAdminWizardConfig(QList<AdminWizardConfig> &list) const
{
    QDomDocument document;
    if (!readWizard(document))
        return;
    const QDomNodeList elements = document.documentElement().elementsByTagName(QStringLiteral("CMS"));
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement cms = elements.at(i).toElement();
        AdminWizardConfig config;
        config.Type = cms.attribute(QStringLiteral("Type")).trimmed().toUpper();
        if (config.Type.isEmpty())
            continue;
        config.ssoKey = fromBase64(cms.attribute(QStringLiteral("ssoKey")));
        config.URL = cms.attribute(QStringLiteral("URL")).trimmed();
        config.Desc = cms.attribute(QStringLiteral("Desc"));
        config.UserName = fromBase64(cms.attribute(QStringLiteral("UserName")));
        config.Pwd = fromBase64(cms.attribute(QStringLiteral("Pwd")));
        config.instSSOKey = fromBase64(cms.attribute(QStringLiteral("instSSOKey")));
        config.D2L_Userid = fromBase64(cms.attribute(QStringLiteral("D2L_Userid")));
        config.D2L_Userkey = fromBase64(cms.attribute(QStringLiteral("D2L_Userkey")));
        const QString warning = cms.attribute(QStringLiteral("ShowSetupWarning")).trimmed();
        config.ShowSetupWarning = warning.isEmpty() || isTrue(warning);
        config.position = i;
        list.append(config);
    }
}

bool LMSConfig::getAutoLogin() const
{
    QDomDocument document;
    if (!readWizard(document))
        return false;
    const QDomNodeList infos = document.documentElement().elementsByTagName(QStringLiteral("CmsInfo"));
    return !infos.isEmpty() && isTrue(infos.at(0).toElement().attribute(QStringLiteral("AutoLogin")));
}

bool LMSConfig::setShowSetupWarning(bool show, unsigned int position)
{
    // Read anew: other windows may have written the file since.
    QDomDocument document;
    if (!readWizard(document))
        return false;
    const QDomNodeList elements = document.documentElement().elementsByTagName(QStringLiteral("CMS"));
    if (position >= static_cast<unsigned int>(elements.size()))
        return false;
    QDomElement cms = elements.at(static_cast<int>(position)).toElement();
    cms.setAttribute(QStringLiteral("ShowSetupWarning"), show ? QStringLiteral("True") : QStringLiteral("False"));
    QString error;
    if (!tallomir::writeFileAtomically(m_wizardPath, document.toByteArray(1), &error)) {
        TMQ7_DEBUG() << "LMSConfig: cannot write" << m_wizardPath << error;
        return false;
    }
    return true;
}

void LMSConfig::updateSavePasswordOption()
{
    QDomDocument wizard;
    if (!readWizard(wizard))
        return;
    const QDomNodeList infos = wizard.documentElement().elementsByTagName(QStringLiteral("CmsInfo"));
    const bool hide =
        !infos.isEmpty() && isTrue(infos.at(0).toElement().attribute(QStringLiteral("HideShowSavePasswordOption")));
    QDomDocument config;
    if (!parseFile(m_configPath, config))
        return;
    QDomElement root = config.documentElement();
    const QString value = hide ? QStringLiteral("False") : QStringLiteral("True");
    // Written only on a change, so a read-only start leaves the file alone.
    if (root.attribute(QStringLiteral("ShowSavePasswordOption")) == value)
        return;
    root.setAttribute(QStringLiteral("ShowSavePasswordOption"), value);
    QString error;
    if (!tallomir::writeFileAtomically(m_configPath, config.toByteArray(1), &error))
        TMQ7_DEBUG() << "LMSConfig: cannot write" << m_configPath << error;
}
