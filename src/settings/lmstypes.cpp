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
// The one table of LMS types 1 to 7: code, display name, roster file.
struct LmsType
{
    const char *code;
    const char *displayName;
    const char *rosterFile;
};
const LmsType kTypes[] = {{"General", "General", "roster.txt"},        {"ANGEL", "ANGEL", "gradebook.csv"},
                          {"BB", "Blackboard Learn", "gb_export.csv"}, {"CANVAS", "Canvas", "roster_canvas.csv"},
                          {"D2L", "Desire2Learn", "gradesexport.csv"}, {"MOODLE", "Moodle", "MoodleRoster.txt"},
                          {"SAKAI", "Sakai", "sakaigradebook.csv"}};
const unsigned int kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

const LmsType *typeEntry(unsigned int type)
{
    return type >= 1 && type <= kTypeCount ? &kTypes[type - 1] : nullptr;
}

} // namespace

unsigned int computeType(const QString &shortCode)
{
    for (unsigned int type = 1; type <= kTypeCount; ++type) {
        if (shortCode == QLatin1String(kTypes[type - 1].code))
            return type;
    }
    return shortCode.isEmpty() ? 8 : 3;
}

unsigned int typeFromDisplayName(const QString &name)
{
    for (unsigned int type = 1; type <= kTypeCount; ++type) {
        if (name == QLatin1String(kTypes[type - 1].displayName))
            return type;
    }
    return name.isEmpty() ? 8 : 3;
}

QString convertToQString(unsigned int type)
{
    TMQ7_DEBUG() << "LMS type code" << type;
    const LmsType *entry = typeEntry(type);
    return entry ? QString::fromLatin1(entry->code) : QString();
}

QString displayName(unsigned int type)
{
    const LmsType *entry = typeEntry(type);
    return entry ? QString::fromLatin1(entry->displayName) : QString();
}

QString rosterFileName(unsigned int type)
{
    const LmsType *entry = typeEntry(type);
    return entry ? QString::fromLatin1(entry->rosterFile) : QString();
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
