#pragma once

#include <cstdint>

namespace tallomir::platform {

// Milliseconds of the monotonic clock.
uint64_t monotonicMs();
// The same, cut to 32 bits (wraps after about 49 days).
uint32_t tickMs();
void sleepMs(int ms);

} // namespace tallomir::platform
