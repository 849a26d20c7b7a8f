#pragma once

#include <QString>

// The instructor and course of a web-voting registration, owned by the caller.
struct RegisterInstrParameters
{
    QString firstName;
    QString middleName;
    QString lastName;
    QString courseName;
    QString startTime;
    QString endTime;
    QString univName;
    QString zip;
    QString enabled;
    QString remote;
};
