#pragma once

#include <functional>

namespace tallomir {

// Runs work on a thread of its own and returns once it is done. Called on
// the application's thread, that thread goes on handling its events (timers,
// repaints, a progress window's Stop button) meanwhile, so a long step does
// not freeze the windows; elsewhere, or without an application, the work runs
// in place. The work must touch only plain data its caller owns, never a
// QObject of the calling thread.
void runBesideEvents(const std::function<void()> &work);

} // namespace tallomir
