/*
 * Supplies the web-voting settings, with a built-in value behind each XML element except the
 * password. The password is looked up in the secret store first and in the XML file second, and
 * moveServicePasswordToStore shifts it from the second place to the first. Both methods use the
 * same key, so what one saves the other finds.
 */
#include "settings/webvotingsettings.h"

#include "core/tmq7logging.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/credentialstore.h"

namespace {

const QString kSection = QStringLiteral("WebVoting");
const QString kPasswordElement = QStringLiteral("servicePassword");

// The element's text; empty when the file, the section or the element is missing.
QString fileValue(const QString &element)
{
    const QString value = clsGlobalSettingsXml::getNodeValue(kSection, element);
    return value == QLatin1String("-1") ? QString() : value;
}

QString valueOr(const QString &element, const QString &builtIn)
{
    const QString value = fileValue(element).trimmed();
    return value.isEmpty() ? builtIn : value;
}

} // namespace

QString WebVotingSettings::serviceHost()
{
    return valueOr(QStringLiteral("serviceHost"), clsGlobalSettingsXml::builtInWebVotingHost());
}

QString WebVotingSettings::endpointUrl()
{
    return QStringLiteral("https://") + serviceHost() + QStringLiteral("/webservice/webvoting.asmx");
}

QString WebVotingSettings::serviceNamespace()
{
    return valueOr(QStringLiteral("serviceNamespace"), clsGlobalSettingsXml::builtInWebVotingNamespace());
}

QString WebVotingSettings::serviceUser()
{
    return valueOr(QStringLiteral("serviceUser"), clsGlobalSettingsXml::builtInWebVotingUser());
}

QString WebVotingSettings::servicePassword()
{
    QString password;
    // Any result but Ok falls through to the file, so a password not yet moved still works.
    if (tallomir::loadSecret(servicePasswordKey(), &password) == tallomir::CredentialResult::Ok)
        return password;
    // Not trimmed, unlike the other settings, since spaces may belong to a password.
    return fileValue(kPasswordElement);
}

bool WebVotingSettings::moveServicePasswordToStore()
{
    const QString password = fileValue(kPasswordElement);
    if (password.isEmpty())
        return true;
    // Saving comes before emptying, so a failure here leaves the file untouched. If only the
    // emptying fails, the next call saves the same value again and retries.
    if (tallomir::saveSecret(servicePasswordKey(), password) != tallomir::CredentialResult::Ok)
        return false;
    if (!clsGlobalSettingsXml::rewriteNodeValue(kSection, kPasswordElement, QString())) {
        writeErrorLog(QtCriticalMsg, QStringLiteral("WebVotingSettings: the web-voting service password is in the "
                                                    "keyring, but %1/%2 of global_config.xml could not be emptied")
                                         .arg(kSection, kPasswordElement));
        return false;
    }
    return true;
}

QString WebVotingSettings::instructorPasswordKey()
{
    return QStringLiteral("webvoting/instructor-password");
}

QString WebVotingSettings::servicePasswordKey()
{
    // Changing this text would cut servicePassword off from a secret already saved under it.
    return QStringLiteral("webvoting/service-password");
}
