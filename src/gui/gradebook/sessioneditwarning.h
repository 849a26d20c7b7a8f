#pragma once

class clsSession;
class QWidget;

namespace tallomir::gradebook {

// Tells the instructor that an edit of the session was not stored, naming
// the session file; the caller then shows what the file holds.
void warnSessionNotSaved(QWidget *parent, clsSession *session);

} // namespace tallomir::gradebook
