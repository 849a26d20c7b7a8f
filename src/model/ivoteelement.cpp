/*
 * Reads the current time through a replaceable clock and converts stamps to and from local time.
 * An atomic flag tells readers whether a clock is installed, and the mutex guards the clock
 * function itself.
 */
#include "model/ivoteelement.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace {
std::mutex &clockMutex()
{
    static std::mutex m;
    return m;
}
tallomir::VoteClock &installedClock()
{
    static tallomir::VoteClock clock;
    return clock;
}
// Vote sources read the clock for every vote: without an installed clock no lock is taken.
std::atomic<bool> clockInstalled{false};
qint64 systemMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

namespace tallomir {
VoteClock setVoteClock(VoteClock clock)
{
    std::lock_guard<std::mutex> lock(clockMutex());
    VoteClock previous = std::move(installedClock());
    installedClock() = std::move(clock);
    // Stored after the function is in place; an empty function turns the flag off again.
    clockInstalled.store(bool(installedClock()));
    return previous;
}
} // namespace tallomir

VoteTime VoteTime::now()
{
    if (!clockInstalled.load())
        return fromMicroseconds(systemMicroseconds());
    tallomir::VoteClock clock;
    {
        // Copied under the lock but called outside it, so a slow clock doesn't hold up other
        // readers.
        std::lock_guard<std::mutex> lock(clockMutex());
        clock = installedClock();
    }
    return fromMicroseconds(clock ? clock() : systemMicroseconds());
}

VoteTime VoteTime::fromLocal(const QDate &date, const QTime &time, int microsecond)
{
    // Milliseconds in the given time are dropped; the fraction of a second comes from the
    // microsecond argument alone.
    const QDateTime local(date, QTime(time.hour(), time.minute(), time.second()), Qt::LocalTime);
    if (!local.isValid())
        return VoteTime();
    return fromMicroseconds(local.toMSecsSinceEpoch() * 1000 + microsecond);
}

QDateTime VoteTime::toLocalDateTimeWholeSeconds() const
{
    if (isSpecial())
        return QDateTime();
    // Integer division rounds toward zero, so stamps before 1970 need a step down: -1500000 gives
    // -1, then -2.
    qint64 secs = m_usecs / 1000000;
    if (m_usecs < 0 && m_usecs % 1000000 != 0)
        --secs;
    return QDateTime::fromSecsSinceEpoch(secs, Qt::LocalTime);
}

QTime VoteTime::toLocalTimeWholeSeconds() const
{
    if (isSpecial())
        return QTime();
    return toLocalDateTimeWholeSeconds().time();
}
