#include "settings/rosters/rostergeneral.h"

QStringList RosterGeneral::parseLine(const QString &line)
{
    if (line.startsWith(QLatin1Char('!')) || line.trimmed().isEmpty())
        return QStringList();
    QStringList parts = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (QString &part : parts)
        part = part.trimmed();
    while (parts.size() < 3)
        parts.append(QString());
    return parts;
}
