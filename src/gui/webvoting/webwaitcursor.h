#pragma once

namespace tallomir {

// From now on the wait cursor shows while an instructor's action waits on
// web voting with the user's input held (a poll's stop, a sign-in, the class
// start's checks). Called once at the start, on the application's thread.
void showWaitCursorWhileWebVotingWaits();

} // namespace tallomir
