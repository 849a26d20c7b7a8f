/*
 * Logs the failed save, then blocks in a modal message box until the user dismisses it.
 */
#include "gui/gradebook/sessioneditwarning.h"

#include "core/tmq7logging.h"
#include "sessionfiles/clssession.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

namespace tallomir::gradebook {

void warnSessionNotSaved(QWidget *parent, clsSession *session)
{
    // A null session is allowed: the file name is then empty and the warning still appears.
    const QString file = session ? QDir::toNativeSeparators(session->getFilePath()) : QString();
    writeErrorLog(QtWarningMsg, QStringLiteral("Session edit not saved: ") + file);
    // The texts are looked up in the SessionViewWindow translation context, so their translations
    // must be kept there.
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("SessionViewWindow", "Session Not Saved"),
                    QCoreApplication::translate("SessionViewWindow",
                                                "The change could not be saved in the session file %1. "
                                                "The session is shown as the file holds it.")
                        .arg(file),
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace tallomir::gradebook
