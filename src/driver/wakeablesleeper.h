#pragma once

#include "driver/sleeperboost.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

// The driver's pauses for a loop that another thread stops: wake() ends the
// pause under way and makes every later one return at once, so the stopping
// thread does not wait out a pause before it can join the loop's thread.
// Each pause stays an interruption point of the thread library.
class WakeableSleeper : public SleeperBoost
{
public:
    using SleeperBoost::SleeperBoost;

    void sleep(int value, char unit) override;
    // Callable from any thread.
    void wake();
    // Pauses last their whole length again; while no thread pauses.
    void reset();

private:
    boost::mutex m_mutex;
    boost::condition_variable m_woken;
    bool m_awake = false;
};
