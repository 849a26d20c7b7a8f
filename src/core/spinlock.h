#pragma once

#include <atomic>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tallomir {

// A lock for a few instructions' worth of work taken from several cores at
// once: a waiter spins a moment instead of sleeping in the kernel, and gives
// its core away if the holder does not let go soon (it may have been
// preempted).
class SpinLock
{
public:
    void lock() noexcept
    {
        while (locked.exchange(true, std::memory_order_acquire)) {
            for (int spins = 0; locked.load(std::memory_order_relaxed);) {
                if (++spins < 100)
                    relax();
                else
                    std::this_thread::yield();
            }
        }
    }
    void unlock() noexcept { locked.store(false, std::memory_order_release); }

private:
    static void relax() noexcept
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }
    std::atomic<bool> locked{false};
};

} // namespace tallomir
