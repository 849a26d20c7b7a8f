#pragma once

#include <QObject>
#include <QString>

// The local time zone's current offset from UTC as "+hh:mm".
class OffsetFromUtc : public QObject
{
    Q_OBJECT
public:
    explicit OffsetFromUtc(QObject *parent);

    static QString getHourMinuteStringOfOffsetFromUtc();
    // "+hh:mm" / "-hh:mm" of an offset in seconds east of UTC; seconds dropped.
    static QString hourMinuteString(int offsetSeconds);
};
