/*
 * Holds both ID maps as function-local statics, built empty on first use and returned by
 * reference.
 */
#include "model/rosterstudent.h"

namespace tallomir::gradebook {

QMap<QString, QString> &studentIdToLmsId()
{
    static QMap<QString, QString> map;
    return map;
}

QMap<QString, QString> &lmsIdToStudentId()
{
    static QMap<QString, QString> map;
    return map;
}

} // namespace tallomir::gradebook
