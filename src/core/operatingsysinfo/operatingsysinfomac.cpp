#include "core/operatingsysinfo/operatingsysinfomac.h"

OperatingSysInfoMac::OperatingSysInfoMac(QObject *parent) : IOperatingSysInfo(parent) {}

QString OperatingSysInfoMac::platform()
{
    return QStringLiteral("MAC");
}

QString OperatingSysInfoMac::platformVersion()
{
    return m_platformVersion;
}
