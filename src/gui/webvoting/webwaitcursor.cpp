/*
 * Ties the override cursor to the web-voting wait: true pushes a wait cursor, false pops it, so
 * the calls must come in pairs.
 */
#include "gui/webvoting/webwaitcursor.h"

#include "services/webvoting/webcalldeadline.h"

#include <QApplication>
#include <QCursor>

namespace tallomir {

void showWaitCursorWhileWebVotingWaits()
{
    setWebWaitShown([](bool waiting) {
        if (waiting)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
    });
}

} // namespace tallomir
