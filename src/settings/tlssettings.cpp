/*
 * Picks the extra CA file path, letting a non-blank environment variable win over the XML
 * settings.
 */
#include "settings/tlssettings.h"

#include "settings/clsglobalsettingsxml.h"

QString TlsSettings::extraCaFile()
{
    const QString fromEnvironment = qEnvironmentVariable(environmentVariable()).trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString value =
        clsGlobalSettingsXml::getNodeValue(QStringLiteral("Security"), QStringLiteral("extraCaFile")).trimmed();
    // getNodeValue answers "-1" for a missing node, which must not pass for a path.
    return value == QLatin1String("-1") ? QString() : value;
}

const char *TlsSettings::environmentVariable()
{
    return "TALLOMIR_EXTRA_CA_FILE";
}
