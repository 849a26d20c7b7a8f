#pragma once

#include <QObject>
#include <QString>

// The operating system's short name and version, for the instructor
// registration record ("platform", "platformVersion").
class IOperatingSysInfo : public QObject
{
    Q_OBJECT
public:
    virtual QString platform() = 0;
    virtual QString platformVersion() = 0;

protected:
    explicit IOperatingSysInfo(QObject *parent);

    QString m_platformVersion;
};

// The implementation for the platform the program runs on.
IOperatingSysInfo *createOperatingSysInfo(QObject *parent);
