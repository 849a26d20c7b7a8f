#pragma once

class QAction;
class QString;

namespace tallomir {

// A command whose part (window, dialog, model or manager) is not in the
// program stays disabled wherever it appears, with a tool tip that says so,
// whatever state or window enables it later. Its text and shortcut stay.
void keepUnavailable(QAction *action);
bool isKeptUnavailable(const QAction *action);
QString notAvailableText();

} // namespace tallomir
