#pragma once

#include <QString>

namespace tallomir {

// The text in plain ASCII for a display that shows nothing else: accents and
// other marks dropped (ã -> a, ç -> c, é -> e), letters with no decomposition
// spelled out (ß -> ss, æ -> ae, ø -> o), typographic quotes, dashes and
// spaces made plain. A character with no ASCII form is kept, for the device's
// own replacement. A text that is ASCII already comes back as it is.
QString foldToAscii(const QString &text);

} // namespace tallomir
