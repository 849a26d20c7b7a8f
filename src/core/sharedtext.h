#pragma once

#include <QString>

namespace tallomir {

// One shared copy of a short text that many records hold (remote IDs, answer
// letters): equal texts given here come back sharing one buffer, so a poll's
// records of a remote cost no text of their own. Longer texts come back as
// given. Thread-safe, and cheap on the vote path: each thread keeps the copies
// it was handed last in front of the locked table. The table is emptied when
// it grows large, which only ends the sharing of texts given later.
QString sharedText(const QString &text);

} // namespace tallomir
