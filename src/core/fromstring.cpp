#include "core/fromstring.h"

FromString::FromString(QObject *parent) : QObject(parent) {}

bool FromString::isReservedNumericAnswer(const QString &text)
{
    const QString t = text.trimmed();
    return t == QLatin1String("555.3") || t == QLatin1String("555.8") || t == QLatin1String("666.3") ||
           t == QLatin1String("666.8");
}
