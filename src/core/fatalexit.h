#pragma once

#include <functional>

// Every "exit at once with a code" path of the program goes through here, so
// tests can install a hook that observes the exit instead of ending the runner.
namespace tallomir {

using FatalExitHook = std::function<void(int exitCode)>;

// Installs a hook and returns the previous one. An empty hook restores the
// default, which ends the process with std::exit.
FatalExitHook setFatalExitHook(FatalExitHook hook);

// Work that must end before the process does (files still being written);
// fatalExit runs it before the hook. Returns the previous one.
using FatalExitDrain = std::function<void()>;
FatalExitDrain setFatalExitDrain(FatalExitDrain drain);

// Runs the drain, then the hook. If the hook returns, the process ends with the code anyway;
// a test hook throws instead (see FatalExitCalled).
[[noreturn]] void fatalExit(int exitCode);

// Thrown by the test hook so the calling code stops where the process would.
struct FatalExitCalled
{
    int exitCode;
};

} // namespace tallomir
