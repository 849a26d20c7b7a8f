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
} // namespace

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
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        hook = currentHook();
    }
    if (hook)
        hook(exitCode);
    std::exit(exitCode);
}

} // namespace tallomir
