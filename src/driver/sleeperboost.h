#pragma once

#include <boost/chrono/duration.hpp>

#include "driver/isleeper.h"

// The driver's pauses: 10, 40 and 100 ms, 1 and 2 s, and the vote polling
// cycle of the global settings, read once when the sleeper is built.
class SleeperBoost : public ISleeper
{
public:
    SleeperBoost();
    // A sleeper with a given polling cycle (milliseconds), without reading
    // the global settings.
    explicit SleeperBoost(int votePollingCycleMs);

    void sleepShort() override;
    void sleepMedium() override;
    void sleepLong() override;
    void sleepOneSecond() override;
    void sleepTwoSeconds() override;
    void sleep(int value, char unit) override;
    void sleepVotePollingCycle();

    int votePollingCycle() const { return m_votePollingCycle; }

protected:
    // The length of sleep(value, unit): negative values are none; false for
    // an unknown unit, which pauses not at all.
    static bool pauseLength(int value, char unit, boost::chrono::microseconds *length);

private:
    const int m_shortStep = 10;
    const int m_mediumStep = 40;
    const int m_longStep = 100;
    const int m_votePollingCycle;
    const int m_oneSecond = 1;
    const int m_twoSeconds = 2;
};
