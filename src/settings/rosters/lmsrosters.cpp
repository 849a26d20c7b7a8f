#include "settings/rosters/lmsrosters.h"

#include "core/csvtext.h"
#include "settings/clsglobalsettingsxml.h"

#include <utility>

namespace {

QStringList trimmedFields(const QString &line, QChar separator = QLatin1Char(','))
{
    QStringList fields = tallomir::parseExportedLine(line, separator);
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

QString at(const QStringList &fields, int column)
{
    return column >= 0 && column < fields.size() ? fields.at(column) : QString();
}

// "Doe, Jane": last and first name, split at the first comma.
std::pair<QString, QString> splitName(const QString &name)
{
    const int comma = name.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {name.trimmed(), QString()};
    return {name.left(comma).trimmed(), name.mid(comma + 1).trimmed()};
}

int column(const QStringList &fields, const char *name, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(QLatin1String(name), cs) == 0)
            return i;
    }
    return -1;
}

bool blank(const QString &line)
{
    return line.trimmed().isEmpty();
}

} // namespace

QStringList RosterAngel::parseLine(const QString &line)
{
    if (blank(line))
        return {};
    const QStringList fields = trimmedFields(line);
    if (!headerSeen) {
        nameColumn = column(fields, "Name");
        loginColumn = column(fields, "Login Name");
        headerSeen = nameColumn >= 0 || loginColumn >= 0;
        return {};
    }
    const auto name = splitName(at(fields, nameColumn));
    return {name.first, name.second, at(fields, loginColumn).toLower()};
}

QStringList RosterBlackBoard::parseLine(const QString &line)
{
    if (blank(line))
        return {};
    const QStringList fields = trimmedFields(line);
    if (!headerSeen) {
        headerSeen = true;
        lastColumn = column(fields, "Last Name");
        firstColumn = column(fields, "First Name");
        userColumn = column(fields, "Username");
        return {};
    }
    return {at(fields, lastColumn), at(fields, firstColumn), at(fields, userColumn).toLower()};
}

RosterCanvas::RosterCanvas(QObject *parent) : RosterCanvas(clsGlobalSettingsXml::isFillSISID(), parent) {}

RosterCanvas::RosterCanvas(bool fill, QObject *parent) : IRoster(parent), fillSisId(fill) {}

QStringList RosterCanvas::parseLine(const QString &line)
{
    if (blank(line))
        return {};
    if (!headerSeen) {
        const QStringList fields = trimmedFields(line);
        const bool header = column(fields, "Student", Qt::CaseInsensitive) >= 0 ||
                            column(fields, "SIS Login ID") >= 0 ||
                            column(fields, "SIS User ID", Qt::CaseInsensitive) >= 0 ||
                            (fillSisId && column(fields, "ID") >= 0) || fields.contains(QString());
        if (header) {
            headerSeen = true;
            studentColumn = column(fields, "Student", Qt::CaseInsensitive);
            idColumn = column(fields, "ID");
            sisUserColumn = column(fields, "SIS User ID", Qt::CaseInsensitive);
            sisLoginColumn = column(fields, "SIS Login ID");
        }
        return {};
    }
    // The "Points Possible" line under the header starts with a blank.
    if (line.startsWith(QLatin1Char(' ')))
        return {};
    const QStringList fields = trimmedFields(line);
    const auto name = splitName(at(fields, studentColumn));
    const QString id = at(fields, fillSisId ? idColumn : sisLoginColumn);
    QStringList texts{name.first, name.second, id.toLower(), at(fields, idColumn)};
    if (fillSisId)
        texts << at(fields, sisUserColumn);
    return texts;
}

QStringList RosterDesire2Learn::parseLine(const QString &line)
{
    if (blank(line))
        return {};
    const QStringList fields = trimmedFields(line);
    if (!headerSeen) {
        lastColumn = column(fields, "Last Name");
        firstColumn = column(fields, "First Name");
        userColumn = column(fields, "Username");
        identifierColumn = column(fields, "Identifier");
        headerSeen = lastColumn >= 0 || firstColumn >= 0 || userColumn >= 0 || identifierColumn >= 0;
        return {};
    }
    return {at(fields, lastColumn), at(fields, firstColumn), at(fields, userColumn).toLower(),
            at(fields, identifierColumn)};
}

QStringList RosterMoodle::parseLine(const QString &line)
{
    if (blank(line))
        return {};
    const QStringList fields = trimmedFields(line, QLatin1Char('\t'));
    if (!headerSeen) {
        lastColumn = column(fields, "Surname");
        if (lastColumn < 0)
            lastColumn = column(fields, "Lastname");
        firstColumn = column(fields, "First name");
        emailColumn = column(fields, "Email address");
        internalColumn = column(fields, "Internal ID");
        headerSeen = lastColumn >= 0 || firstColumn >= 0 || emailColumn >= 0 || internalColumn >= 0;
        return {};
    }
    return {at(fields, lastColumn), at(fields, firstColumn), at(fields, emailColumn).toLower(),
            at(fields, internalColumn)};
}

QStringList RosterSakai::parseLine(const QString &line)
{
    if (blank(line))
        return {};
    const QStringList fields = trimmedFields(line);
    if (!headerSeen) {
        nameColumn = column(fields, "Student Name");
        studentIdColumn = column(fields, "Student ID");
        internalColumn = column(fields, "Internal ID");
        headerSeen = nameColumn >= 0 || studentIdColumn >= 0 || internalColumn >= 0 || fields.contains(QString());
        return {};
    }
    const auto name = splitName(at(fields, nameColumn));
    return {name.first, name.second, at(fields, studentIdColumn).toLower(), at(fields, internalColumn)};
}
