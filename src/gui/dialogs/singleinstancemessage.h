#pragma once

#include <QString>

class QSettings;
class QSplashScreen;

namespace tallomir {

// Why the single-instance check refused a start.
enum class SingleInstanceRefusal { AlreadyRunning, CheckFailed };

// The language the last run stored for the course the main window opens
// first (the per-user store's last course used, else the first course of
// the folder), "English" when none is stored. Reads that setting only: it
// makes none of the program's objects.
QString languageOfLastRun(const QSettings &userStore, const QString &classesFolder);

// The message of a refused start, in the language of the last run: the
// splash screen (may be null) closes, then an information box without a
// parent or title, with OK and no default button, waits for the instructor.
void showSingleInstanceMessage(QSplashScreen *splash, SingleInstanceRefusal refusal, const QSettings &userStore,
                               const QString &classesFolder);

} // namespace tallomir
