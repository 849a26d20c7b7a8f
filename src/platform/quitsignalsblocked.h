#pragma once

// Only the GUI thread takes SIGTERM, SIGINT and SIGHUP: a signal that lands
// on a worker would break its wait (poll() is never restarted) and run the
// quit handler there. A thread inherits the mask of the thread that starts
// it, so every start of a worker happens inside one of these.
// platform and station sit beside core, not on it, so they have their own.

#include <csignal>

#include <pthread.h>

namespace tallomir::platform {

// While alive, the calling thread holds the three quit signals back; one
// that comes meanwhile waits and is taken when the mask before comes back.
class QuitSignalsBlocked
{
public:
    QuitSignalsBlocked()
    {
        sigset_t quit;
        sigemptyset(&quit);
        sigaddset(&quit, SIGTERM);
        sigaddset(&quit, SIGINT);
        sigaddset(&quit, SIGHUP);
        pthread_sigmask(SIG_BLOCK, &quit, &m_before);
    }
    ~QuitSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
    QuitSignalsBlocked(const QuitSignalsBlocked &) = delete;
    QuitSignalsBlocked &operator=(const QuitSignalsBlocked &) = delete;

private:
    sigset_t m_before;
};

} // namespace tallomir::platform
