#include "core/operatingsysinfo/operatingsysinfowin.h"

#include <QSysInfo>

OperatingSysInfoWin::OperatingSysInfoWin(QObject *parent) : IOperatingSysInfo(parent) {}

QString OperatingSysInfoWin::platform()
{
    return QStringLiteral("WIN");
}

QString OperatingSysInfoWin::versionText(int winVersion)
{
    struct Row
    {
        int value;
        const char *text;
    };
    static const Row table[] = {
        {0x1, "32s"}, {0x2, "95"},    {0x3, "98"},      {0x4, "Me"},     {0x10, "NT"},    {0x20, "2000"},
        {0x30, "XP"}, {0x40, "2003"}, {0x80, "VISTA"},  {0x90, "7"},     {0xa0, "8"},     {0xb0, "8.1"},
        {0xc0, "10"}, {0x100, "CE"},  {0x200, "CENET"}, {0x300, "CE_5"}, {0x400, "CE_6"},
    };
    for (const Row &row : table) {
        if (row.value == winVersion)
            return QString::fromLatin1(row.text);
    }
    return QString();
}

QString OperatingSysInfoWin::platformVersion()
{
#if defined(Q_OS_WIN)
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const int version = int(QSysInfo::windowsVersion());
    QT_WARNING_POP
#else
    const int version = 0; // WV_None: not on Windows
#endif
    const QString text = versionText(version);
    if (!text.isEmpty())
        m_platformVersion = text;
    return m_platformVersion;
}
