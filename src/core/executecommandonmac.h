#pragma once

#include <QObject>
#include <QString>

// Switches App Nap for the program through the "defaults" command (macOS).
class ExecuteCommandOnMac : public QObject
{
    Q_OBJECT
public:
    explicit ExecuteCommandOnMac(QObject *parent);

    // The defaults domain of the macOS build.
    static QString defaultsDomain();
    // Runs "defaults write <domain> NSAppSleepDisabled -bool NO|YES"; true when
    // it ran and exited normally (whatever its exit code).
    static bool setAppNap(bool appNapOn);
};
