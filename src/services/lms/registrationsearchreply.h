#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace tallomir::lms {

// The (studentId, clickerId) pairs of a registration-search reply body (a bare
// JSON array), in reply order. Entries whose "disableFlag" is true are left
// out; a missing flag reads as false. A blank body or one that is not an
// array gives no pair.
QList<QPair<QString, QString>> readRegistrationSearchReply(const QString &body);

} // namespace tallomir::lms
