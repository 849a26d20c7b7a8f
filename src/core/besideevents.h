#pragma once

#include <functional>

namespace tallomir {

// What the calling thread does with the user's input while the work runs.
enum class UserInput {
    Handled, // clicks and keys reach the windows (a progress window's Stop)
    Held     // they wait until the work is done, so no command starts meanwhile
};

// Runs work on a thread of its own and returns once it is done. Called on
// the application's thread, that thread goes on handling its events (timers,
// repaints, posted calls) meanwhile, so a long step does not freeze the
// windows; elsewhere, or without an application, the work runs in place.
// The work must touch only plain data its caller owns, never a QObject of
// the calling thread. Every caller says what becomes of the user's input.
void runBesideEvents(const std::function<void()> &work, UserInput input);

// Tests: runs on the calling thread inside every such wait, once per work,
// before the work starts; returns the watcher it replaced.
using BesideEventsWatcher = std::function<void()>;
BesideEventsWatcher setBesideEventsWatcher(BesideEventsWatcher watcher);

} // namespace tallomir
