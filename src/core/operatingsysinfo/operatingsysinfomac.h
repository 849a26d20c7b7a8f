#pragma once

#include "core/operatingsysinfo/ioperatingsysinfo.h"

class OperatingSysInfoMac : public IOperatingSysInfo
{
    Q_OBJECT
public:
    explicit OperatingSysInfoMac(QObject *parent);

    QString platform() override;
    // Nothing sets the version on macOS: always the empty text.
    QString platformVersion() override;
};
