#include "core/executecommandonmac.h"

#include "core/tmq7logging.h"

#include <QProcess>

ExecuteCommandOnMac::ExecuteCommandOnMac(QObject *parent) : QObject(parent) {}

QString ExecuteCommandOnMac::defaultsDomain()
{
    return QStringLiteral("com.brantova.tallomir");
}

bool ExecuteCommandOnMac::setAppNap(bool appNapOn)
{
    const QStringList args{QStringLiteral("write"), defaultsDomain(), QStringLiteral("NSAppSleepDisabled"),
                           QStringLiteral("-bool"), appNapOn ? QStringLiteral("NO") : QStringLiteral("YES")};
    QProcess process;
    process.start(QStringLiteral("defaults"), args, QIODevice::ReadWrite);
    if (!process.waitForStarted(30000))
        return false;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    TMQ7_DEBUG() << process.readAll();
    if (process.exitStatus() != QProcess::NormalExit) {
        TMQ7_DEBUG() << "Crash Exit";
        return false;
    }
    TMQ7_DEBUG() << "Normal exit";
    return true;
}
