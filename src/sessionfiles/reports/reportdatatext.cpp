/*
 * Turns numbers and remote IDs into text that doesn't depend on the user's locale, and supplies
 * the current time as a callable.
 */
#include "sessionfiles/reports/reportdatatext.h"

#include <QLocale>

namespace tallomir::reportdata {

QString usNumber(double value, int decimals)
{
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    return us.toString(value, 'f', decimals);
}

QString usPercent(double value)
{
    return usNumber(value, 0) + QLatin1Char('%');
}

QString plainNumber(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString hashId(const QString &remoteId)
{
    // remove() edits in place, hence the copy; "1#2A" gives "#12A".
    return QLatin1Char('#') + QString(remoteId).remove(QLatin1Char('#'));
}

Clock systemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

} // namespace tallomir::reportdata
