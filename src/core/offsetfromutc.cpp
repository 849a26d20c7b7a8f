#include "core/offsetfromutc.h"

#include "core/tmq7logging.h"

#include <QDateTime>
#include <cstdlib>

OffsetFromUtc::OffsetFromUtc(QObject *parent) : QObject(parent) {}

QString OffsetFromUtc::hourMinuteString(int offsetSeconds)
{
    const QChar sign = offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+');
    const int a = std::abs(offsetSeconds);
    const int hours = a / 3600;
    const int minutes = (a % 3600) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(sign)
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

QString OffsetFromUtc::getHourMinuteStringOfOffsetFromUtc()
{
    const QString text = hourMinuteString(QDateTime::currentDateTime().offsetFromUtc());
    TMQ7_DEBUG() << text;
    return text;
}
