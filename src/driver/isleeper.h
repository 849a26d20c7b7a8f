#pragma once

// Named pauses of the driver's loops, so the durations live in one place.
// Every pause is an interruption point of the thread library.
class ISleeper
{
public:
    virtual ~ISleeper() = default;
    virtual void sleepShort() = 0;
    virtual void sleepMedium() = 0;
    virtual void sleepLong() = 0;
    virtual void sleepOneSecond() = 0;
    virtual void sleepTwoSeconds() = 0;
    // value in seconds ('s'), milliseconds ('m') or microseconds ('u');
    // any other unit returns at once.
    virtual void sleep(int value, char unit) = 0;
};
