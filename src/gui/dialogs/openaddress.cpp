#include "gui/dialogs/openaddress.h"

#include "core/tmq7logging.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace tallomir {

bool openAddress(const QUrl &url, QWidget *parent)
{
    if (QDesktopServices::openUrl(url))
        return true;
    const QString shown = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
    writeErrorLog(QtWarningMsg, QStringLiteral("No program opened %1").arg(shown));
    QMessageBox::warning(
        parent, QCoreApplication::translate("OpenAddress", "Cannot open the address"),
        QCoreApplication::translate("OpenAddress", "%1\n\nNo program to open this address was found.").arg(shown));
    return false;
}

} // namespace tallomir
