#pragma once

// Names the calling thread, as ps -T, a debugger and ThreadSanitizer show it.
// Header only: the separately built sanitizer trees list their sources by name.

#include <cstddef>

#include <pthread.h>

namespace tallomir {

// The kernel keeps 15 characters of a name; a longer one is refused here.
template <std::size_t N>
inline void nameCurrentThread(const char (&name)[N])
{
    static_assert(N <= 16, "a thread name has 15 characters at most");
    pthread_setname_np(pthread_self(), name);
}

} // namespace tallomir
