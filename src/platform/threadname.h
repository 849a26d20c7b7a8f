#pragma once

// Names the calling thread, as ps -T, a debugger and ThreadSanitizer show it.
// platform and station sit beside core, not on it, so they have their own.

#include <cstddef>

#include <pthread.h>

namespace tallomir::platform {

// The kernel keeps 15 characters of a name; a longer one is refused here.
template <std::size_t N>
inline void nameCurrentThread(const char (&name)[N])
{
    static_assert(N <= 16, "a thread name has 15 characters at most");
    pthread_setname_np(pthread_self(), name);
}

} // namespace tallomir::platform
