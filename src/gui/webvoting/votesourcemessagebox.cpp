/*
 * Builds each warning on the stack and runs it with exec(), so the code showing a box goes on only
 * once the user has answered. The network error goes through whenLanguageChosen and takes its own
 * copies of the splash pointer and the edition, which must outlast showNetworkError. The postal
 * code warning opens at once, over the widget that asked.
 */
#include "gui/webvoting/votesourcemessagebox.h"

#include "gui/dialogs/afterlanguage.h"

#include <QMessageBox>
#include <QPointer>
#include <QSplashScreen>

void VoteSourceMessageBox::showNetworkError(const QString &edition)
{
    // At start-up the server is asked before the language form shows.
    tallomir::whenLanguageChosen(
        [splash = QPointer<QSplashScreen>(splash), edition] { networkErrorBox(splash.data(), edition); });
}

void VoteSourceMessageBox::networkErrorBox(QSplashScreen *splash, const QString &edition)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setText(tr("%1: Network or server error").arg(edition));
    box.setInformativeText(tr("A network or server error has occurred. The server cannot be reached.\n\n"
                              "Please check your internet connection and try again."));
    box.setStandardButtons(QMessageBox::Ok);
    // A splash screen deleted in the meantime arrives as null through the QPointer, and the box
    // then shows alone.
    if (splash)
        splash->finish(&box);
    box.exec();
}

void VoteSourceMessageBox::showInvalidPostalCode(QObject *asking)
{
    // The cast gives null for an asker that is no widget; the box then has no parent.
    QMessageBox box(qobject_cast<QWidget *>(asking));
    box.setIcon(QMessageBox::Warning);
    box.setWindowFlags(box.windowFlags() | Qt::Sheet);
    box.setText(tr("Invalid Institution Zip/Postal Code"));
    box.setInformativeText(tr("Please check the Institution ZIP/Postal Code entered; or contact support if you "
                              "feel the information is correct but does not exist in the database."));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
