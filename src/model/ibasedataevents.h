#pragma once

// Arrival of an input report: the device reader calls it after queueing one.
class IBaseDataEvents
{
public:
    virtual ~IBaseDataEvents() = default;
    virtual void inputReportReceived() = 0;
};
