#pragma once

#include "core/operatingsysinfo/ioperatingsysinfo.h"

// Reads the version from the commands uname and lsb_release, found through PATH.
class OperatingSysInfoLinux : public IOperatingSysInfo
{
    Q_OBJECT
public:
    explicit OperatingSysInfoLinux(QObject *parent);

    QString platform() override;
    // On Ubuntu the release from "lsb_release -r"; elsewhere "uname -r".
    QString platformVersion() override;

    // Output of "uname -v"; empty on failure.
    QString unameV();
    // Output of "uname -r"; empty on failure.
    QString unameR();
};
