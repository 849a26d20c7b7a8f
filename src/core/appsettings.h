#pragma once

#include <QSettings>
#include <QString>

// The per-user settings store: "lastCourseUsed", "language" (build marker)
// and "napApp". Kept as an INI file in the user's configuration folder.
class AppSettings : public QSettings
{
    Q_OBJECT
public:
    AppSettings(const QString &organization, const QString &application, QObject *parent);

    // False when the store has no "napApp"; otherwise the stored value as bool.
    bool getNapApp() const;
};
