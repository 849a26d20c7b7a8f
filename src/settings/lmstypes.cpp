#include "settings/lmstypes.h"

#include "core/tmq7logging.h"

#include <QDomDocument>
#include <QFile>
#include <QStringList>

namespace tallomir::lms {

namespace {
QString wizardPath(const QString &baseFolder)
{
    return baseFolder + QStringLiteral("Resources/LMS_Wizard.xml");
}
} // namespace

unsigned int computeType(const QString &shortCode)
{
    if (shortCode == QLatin1String("General"))
        return 1;
    if (shortCode == QLatin1String("ANGEL"))
        return 2;
    if (shortCode == QLatin1String("BB"))
        return 3;
    if (shortCode == QLatin1String("CANVAS"))
        return 4;
    if (shortCode == QLatin1String("D2L"))
        return 5;
    if (shortCode == QLatin1String("MOODLE"))
        return 6;
    if (shortCode == QLatin1String("SAKAI"))
        return 7;
    return shortCode.isEmpty() ? 8 : 3;
}

QString convertToQString(unsigned int type)
{
    TMQ7_DEBUG() << "LMS type code" << type;
    switch (type) {
    case 1:
        return QStringLiteral("General");
    case 2:
        return QStringLiteral("ANGEL");
    case 3:
        return QStringLiteral("BB");
    case 4:
        return QStringLiteral("CANVAS");
    case 5:
        return QStringLiteral("D2L");
    case 6:
        return QStringLiteral("MOODLE");
    case 7:
        return QStringLiteral("SAKAI");
    default:
        return QString();
    }
}

bool adminWizardFileExists(const QString &baseFolder)
{
    return QFile::exists(wizardPath(baseFolder));
}

QString firstCmsAttribute(const QString &wizardFilePath, const QString &name)
{
    QFile file(wizardFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QDomDocument doc;
    if (!doc.setContent(&file))
        return QString();
    const QDomNodeList cms = doc.elementsByTagName(QStringLiteral("CMS"));
    return cms.isEmpty() ? QString() : cms.at(0).toElement().attribute(name);
}

QString knownLmsType(const QString &type)
{
    static const QStringList known = {QStringLiteral("BB"), QStringLiteral("CANVAS"), QStringLiteral("D2L"),
                                      QStringLiteral("MOODLE"), QStringLiteral("SAKAI")};
    const QString normal = type.trimmed().toUpper();
    return known.contains(normal) ? normal : QString();
}

QString adminWizardLmsType(const QString &baseFolder)
{
    return knownLmsType(firstCmsAttribute(wizardPath(baseFolder), QStringLiteral("Type")));
}

} // namespace tallomir::lms
