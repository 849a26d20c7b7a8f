#include "core/servicewaitbound.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace tallomir {

namespace {

thread_local ServiceWaitBound::Clock::time_point t_deadline = ServiceWaitBound::Clock::time_point::max();
thread_local bool t_active = false;
std::atomic<bool> g_fatal{false};

} // namespace

ServiceWaitBound::ServiceWaitBound(Clock::time_point deadline) : m_previous(t_deadline), m_previousActive(t_active)
{
    t_deadline = std::min(t_deadline, deadline);
    t_active = true;
}

ServiceWaitBound::ServiceWaitBound(std::chrono::milliseconds length) : ServiceWaitBound(Clock::now() + length) {}

ServiceWaitBound::~ServiceWaitBound()
{
    t_deadline = m_previous;
    t_active = m_previousActive;
}

ServiceWaitBound::Clock::time_point ServiceWaitBound::deadline()
{
    return t_deadline;
}

bool ServiceWaitBound::active()
{
    return t_active;
}

void requireServiceWaitBound(const char *road)
{
    if (t_active || !g_fatal.load())
        return;
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    // Also where a test's message handler keeps fatal lines to itself.
    std::fprintf(stderr, "%s: the application's thread waits on a service outside a bound\n", road);
    qFatal("%s: the application's thread waits on a service outside a bound", road);
}

void setUnboundedServiceWaitsFatal(bool fatal)
{
    g_fatal = fatal;
}

} // namespace tallomir
