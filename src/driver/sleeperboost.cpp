#include "driver/sleeperboost.h"

#include "settings/clsglobalsettingsxml.h"

#include <boost/chrono/duration.hpp>
#include <boost/thread/thread.hpp>

SleeperBoost::SleeperBoost() : m_votePollingCycle(int(clsGlobalSettingsXml::getVotePollingCycle())) {}

SleeperBoost::SleeperBoost(int votePollingCycleMs) : m_votePollingCycle(votePollingCycleMs) {}

void SleeperBoost::sleepShort()
{
    sleep(m_shortStep, 'm');
}

void SleeperBoost::sleepMedium()
{
    sleep(m_mediumStep, 'm');
}

void SleeperBoost::sleepLong()
{
    sleep(m_longStep, 'm');
}

void SleeperBoost::sleepVotePollingCycle()
{
    sleep(m_votePollingCycle, 'm');
}

void SleeperBoost::sleepOneSecond()
{
    sleep(m_oneSecond, 's');
}

void SleeperBoost::sleepTwoSeconds()
{
    sleep(m_twoSeconds, 's');
}

bool SleeperBoost::pauseLength(int value, char unit, boost::chrono::microseconds *length)
{
    if (value < 0)
        value = 0;
    switch (unit) {
    case 's':
        *length = boost::chrono::seconds(value);
        return true;
    case 'm':
        *length = boost::chrono::milliseconds(value);
        return true;
    case 'u':
        *length = boost::chrono::microseconds(value);
        return true;
    default:
        return false;
    }
}

void SleeperBoost::sleep(int value, char unit)
{
    // Relative durations on the steady clock, so a change of the wall clock
    // neither stretches nor cuts a pause; sleep_for is an interruption point.
    boost::chrono::microseconds length;
    if (pauseLength(value, unit, &length))
        boost::this_thread::sleep_for(length);
}
