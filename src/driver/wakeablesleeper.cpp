#include "driver/wakeablesleeper.h"

#include <boost/chrono/duration.hpp>
#include <boost/chrono/system_clocks.hpp>
#include <boost/thread/locks.hpp>

void WakeableSleeper::sleep(int value, char unit)
{
    boost::chrono::microseconds length;
    if (!pauseLength(value, unit, &length))
        return;
    // The steady clock, as SleeperBoost: a change of the wall clock neither
    // stretches nor cuts a pause.
    const auto until = boost::chrono::steady_clock::now() + length;
    boost::unique_lock<boost::mutex> lock(m_mutex);
    m_woken.wait_until(lock, until, [this] { return m_awake; });
}

void WakeableSleeper::wake()
{
    {
        boost::lock_guard<boost::mutex> lock(m_mutex);
        m_awake = true;
    }
    m_woken.notify_all();
}

void WakeableSleeper::reset()
{
    boost::lock_guard<boost::mutex> lock(m_mutex);
    m_awake = false;
}
