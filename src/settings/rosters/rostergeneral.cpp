/*
 * Turns one roster line into trimmed fields with the third lower-cased; comment and blank lines
 * give an empty list.
 */
#include "settings/rosters/rostergeneral.h"

#include "core/csvtext.h"

QStringList RosterGeneral::parseLine(const QString &line)
{
    if (line.startsWith(QLatin1Char('!')) || line.trimmed().isEmpty())
        return QStringList();
    QStringList parts = tallomir::parseExportedLine(line);
    for (QString &part : parts)
        part = part.trimmed();
    if (parts.size() > 2)
        parts[2] = parts.at(2).toLower();
    return parts;
}
