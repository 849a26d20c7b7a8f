#include "gui/dialogs/signinbrowser.h"

#include "core/tmq7logging.h"

#include <QDesktopServices>
#include <QUrl>

namespace tallomir {

bool DesktopSignInBrowser::open(const QUrl &url)
{
    if (QDesktopServices::openUrl(url))
        return true;
    // The address carries the sign-in's hash; only the host is logged.
    writeErrorLog(QtWarningMsg, QStringLiteral("No browser opened the sign-in page of %1").arg(url.host()));
    return false;
}

void installSignInBrowser()
{
    static DesktopSignInBrowser browser;
    lms::setSignInBrowser(&browser);
}

} // namespace tallomir
