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

void SleeperBoost::sleep(int value, char unit)
{
    // Relative durations on the steady clock, so a change of the wall clock
    // neither stretches nor cuts a pause; sleep_for is an interruption point.
    if (value < 0)
        value = 0;
    switch (unit) {
    case 's':
        boost::this_thread::sleep_for(boost::chrono::seconds(value));
        break;
    case 'm':
        boost::this_thread::sleep_for(boost::chrono::milliseconds(value));
        break;
    case 'u':
        boost::this_thread::sleep_for(boost::chrono::microseconds(value));
        break;
    default:
        break;
    }
}
