#include "gui/dialogs/openaddress.h"

#include "core/tallomirvariables.h"
#include "core/tmq7logging.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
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

QString helpSiteAddress(const TallomirVariables &variables)
{
    return QStringLiteral("https://support.") + variables.getWebSite().section(QLatin1Char('.'), 1);
}

QString supportPageAddress(const TallomirVariables &variables)
{
    return variables.getWebSiteUrl() + QStringLiteral("/Response-Technology-Support");
}

QString downloadsPageAddress(const TallomirVariables &variables)
{
    return variables.getWebSiteUrl() + QStringLiteral("/audience-response-system-downloads");
}

QString videosPageAddress(const TallomirVariables &variables)
{
    return variables.getWebSiteUrl() + QStringLiteral("/classroom-clicker-videos");
}

bool openMakerPage(const QString &address, QWidget *parent)
{
    return openAddress(
        QUrl(QCoreApplication::translate("MainWindow", address.toUtf8().constData()), QUrl::TolerantMode), parent);
}

bool openUserGuide(QWidget *parent, const QString &programFolder)
{
    const QString name = QCoreApplication::translate("MainWindow", "UserGuide.pdf", "User guide filename");
    // The program folder's copy is the one an update replaces.
    QString path = programFolder.isEmpty() ? QString() : QDir(programFolder).absoluteFilePath(name);
    if (path.isEmpty() || !QFileInfo::exists(path))
        path = QDir::current().absoluteFilePath(name);
    if (!QFileInfo::exists(path))
        return false;
    const QUrl url = QUrl::fromLocalFile(path);
    TMQ7_DEBUG() << "User guide exists" << url;
    return openAddress(url, parent);
}

} // namespace tallomir
