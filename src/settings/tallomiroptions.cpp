/*
 * Keeps application options in a map and writes them as quoted CSV, one key and value per line.
 */
#include "settings/tallomiroptions.h"

#include "core/textfiles.h"

#include <QDir>

namespace {
QString quoted(QString text)
{
    // Doubling inner quotes lets a reader tell them from the closing one: a"b becomes "a""b".
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}
} // namespace

TallomirOptions::TallomirOptions(QObject *parent) : QObject(parent), optionsFileName(QStringLiteral("Options.csv"))
{
    options.insert(QStringLiteral("SelectedClass"), QString());
}

bool TallomirOptions::setSelectedClass(const QString &baseFolder, const QString &className)
{
    options.insert(QStringLiteral("SelectedClass"), className);
    const QString classes = baseFolder + QStringLiteral("Classes");
    // The folder is not created here, so a missing Classes folder means no write and a false
    // result.
    if (!QDir(classes).exists())
        return false;
    const QString path = classes + QLatin1Char('/') + optionsFileName;
    return tallomir::writeTextFileAtomically(path, className.isEmpty() ? QString() : exportCSVoptionsFile());
}

QString TallomirOptions::exportCSVoptionsFile() const
{
    QString out;
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        out += quoted(it.key()) + QLatin1Char(',') + quoted(it.value()) + QLatin1Char('\n');
    return out;
}
