#include "gui/lms/lmsmessagebox.h"

#include <QCoreApplication>
#include <QMessageBox>

void LmsMessageBox::showRosterDownloadError(const QString &text)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setWindowFlags(box.windowFlags() | Qt::Sheet);
    box.setWindowTitle(QCoreApplication::translate("LMSIntegrator", "Roster Download Error"));
    // The connectors' messages are catalogue texts; a service's own text
    // passes unchanged.
    box.setInformativeText(QCoreApplication::translate("LMSIntegrator", text.toUtf8().constData()));
    box.exec();
}
