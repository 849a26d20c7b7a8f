#include "core/appsettings.h"

AppSettings::AppSettings(const QString &organization, const QString &application, QObject *parent)
    : QSettings(QSettings::IniFormat, QSettings::UserScope, organization, application, parent)
{}

bool AppSettings::getNapApp() const
{
    const QString key = QStringLiteral("napApp");
    if (!contains(key))
        return false;
    return value(key, false).toBool();
}
