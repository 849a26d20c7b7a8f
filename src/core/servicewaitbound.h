#pragma once

#include <chrono>

namespace tallomir {

// Every wait of the application's thread on a network service (a call run
// beside the events, a wait for a worker's use of what the call reads, a wait
// for a call lock) runs inside a bound: the instructor's action that waits
// takes one for all of its waits. Bounds nest; the earlier deadline holds.
class ServiceWaitBound
{
public:
    using Clock = std::chrono::steady_clock;

    explicit ServiceWaitBound(Clock::time_point deadline);
    explicit ServiceWaitBound(std::chrono::milliseconds length);
    ~ServiceWaitBound();
    ServiceWaitBound(const ServiceWaitBound &) = delete;
    ServiceWaitBound &operator=(const ServiceWaitBound &) = delete;

    // The calling thread's deadline; time_point::max() outside every bound.
    static Clock::time_point deadline();
    static bool active();

private:
    Clock::time_point m_previous;
    bool m_previousActive;
};

// Where the application's thread is about to wait on a service: outside a
// bound, with unbounded waits made fatal (every test program does), a fatal
// line naming the road ends the process at once. Elsewhere it does nothing.
void requireServiceWaitBound(const char *road);
void setUnboundedServiceWaitsFatal(bool fatal);

} // namespace tallomir
