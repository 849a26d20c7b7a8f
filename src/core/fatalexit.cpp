#include "core/fatalexit.h"

#include <cstdlib>
#include <mutex>

namespace tallomir {
namespace {
std::mutex &hookMutex()
{
    static std::mutex m;
    return m;
}
FatalExitHook &currentHook()
{
    static FatalExitHook hook;
    return hook;
}
FatalExitDrain &currentDrain()
{
    static FatalExitDrain drain;
    return drain;
}
} // namespace

FatalExitDrain setFatalExitDrain(FatalExitDrain drain)
{
    std::lock_guard<std::mutex> lock(hookMutex());
    FatalExitDrain previous = std::move(currentDrain());
    currentDrain() = std::move(drain);
    return previous;
}

FatalExitHook setFatalExitHook(FatalExitHook hook)
{
    std::lock_guard<std::mutex> lock(hookMutex());
    FatalExitHook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

void fatalExit(int exitCode)
{
    FatalExitHook hook;
    FatalExitDrain drain;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        hook = currentHook();
        drain = currentDrain();
    }
    if (drain)
        drain();
    if (hook)
        hook(exitCode);
    std::exit(exitCode);
}

} // namespace tallomir
