#pragma once

#include "core/operatingsysinfo/ioperatingsysinfo.h"

class OperatingSysInfoWin : public IOperatingSysInfo
{
    Q_OBJECT
public:
    explicit OperatingSysInfoWin(QObject *parent);

    QString platform() override;
    // The running Windows version's text; unchanged for a version outside the table.
    QString platformVersion() override;

    // Text of a QSysInfo::WinVersion value; empty for one outside the table.
    static QString versionText(int winVersion);
};
