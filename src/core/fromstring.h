#pragma once

#include <QObject>
#include <QString>

// Tells the reserved numeric answers, which are shown exactly as typed.
class FromString : public QObject
{
    Q_OBJECT
public:
    explicit FromString(QObject *parent);

    // True for "555.3", "555.8", "666.3" and "666.8" (blanks at the ends ignored).
    static bool isReservedNumericAnswer(const QString &text);
};
