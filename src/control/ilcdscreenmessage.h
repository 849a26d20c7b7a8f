#pragma once

// Producer of the two lines on the base station's display while a poll runs.
class ILCDScreenMessage
{
public:
    virtual void start() = 0;
    virtual void stop() = 0;

protected:
    ~ILCDScreenMessage() = default;
};
