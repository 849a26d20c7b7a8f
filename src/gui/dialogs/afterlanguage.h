#pragma once

#include <functional>

namespace tallomir {

// Start-up holds the message boxes it would show before the language form
// has put the course's language in place (a keyring that cannot be reached,
// a web-voting server that does not answer): each waits for the language,
// then shows in it. Without a hold, or once the language is chosen, a box
// shows at once. GUI thread only.
void holdBoxesUntilLanguageChosen();
void whenLanguageChosen(std::function<void()> show);
// The language is in place (or the form closed without one): the boxes held
// show, one after the other, once the event loop runs.
void languageChosen();

} // namespace tallomir
