#include "core/operatingsysinfo/ioperatingsysinfo.h"

#include "core/operatingsysinfo/operatingsysinfolinux.h"
#include "core/operatingsysinfo/operatingsysinfomac.h"
#include "core/operatingsysinfo/operatingsysinfowin.h"

IOperatingSysInfo::IOperatingSysInfo(QObject *parent) : QObject(parent), m_platformVersion(QLatin1String("")) {}

IOperatingSysInfo *createOperatingSysInfo(QObject *parent)
{
#if defined(Q_OS_WIN)
    return new OperatingSysInfoWin(parent);
#elif defined(Q_OS_MACOS)
    return new OperatingSysInfoMac(parent);
#else
    return new OperatingSysInfoLinux(parent);
#endif
}
