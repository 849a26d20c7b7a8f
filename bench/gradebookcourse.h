#pragma once

// What the gradebook benchmarks need to write a course of their own.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace benchcourse {

// The remote of a student: eight upper-case hex digits, one apart per student.
inline QString remoteId(int student)
{
    return QStringLiteral("%1").arg(0x10000000 + student * 7919, 8, 16, QLatin1Char('0')).toUpper();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every student on the General roster ("Last<n>, First<n>, id<n>", n with
// the digits given) and registered with their remote in RemoteID.csv.
inline bool writeRosterAndRegistrations(const QString &course, int students, int digits)
{
    QByteArray roster;
    QByteArray registrations;
    for (int s = 0; s < students; ++s) {
        roster += QStringLiteral("Last%1, First%1, id%1\r\n").arg(s, digits, 10, QLatin1Char('0')).toUtf8();
        registrations +=
            QStringLiteral("\"#%1\",\"id%2\"\r\n").arg(remoteId(s)).arg(s, digits, 10, QLatin1Char('0')).toUtf8();
    }
    return writeFile(course + QStringLiteral("/roster.txt"), roster) &&
           writeFile(course + QStringLiteral("/SessionData/RemoteID.csv"), registrations);
}

} // namespace benchcourse
