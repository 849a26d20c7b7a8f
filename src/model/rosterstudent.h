#pragma once

#include <QMap>
#include <QString>

// One roster student as the gradebook hands it out: the grid fills the first
// three texts and leaves the other two empty.
struct RosterStudent
{
    QString studentId; // lower case
    QString firstName;
    QString lastName;
    QString fourth;
    QString email;
};

namespace tallomir::gradebook {

// Texts the gradebook grid, the reports and the LMS code share. The voter
// labels are not translated: reports compare them.
inline QString unknownVornUser()
{
    return QStringLiteral("Unknown VORN User");
}
inline QString vornText()
{
    return QStringLiteral("VORN");
}
inline QString viewText()
{
    return QStringLiteral("View");
}
inline QString absentText()
{
    return QStringLiteral("Ab");
}

// Lower-case student ID to the roster entry's fourth text (the LMS user
// identifier) and back. Emptied and refilled by every roster load of the
// gradebook; read and replaced by the LMS connectors. GUI thread only.
QMap<QString, QString> &studentIdToLmsId();
QMap<QString, QString> &lmsIdToStudentId();

} // namespace tallomir::gradebook
