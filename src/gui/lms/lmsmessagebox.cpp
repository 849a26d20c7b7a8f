#include "gui/lms/lmsmessagebox.h"

#include <QCoreApplication>
#include <QLabel>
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
    // A server's text may be a page: shown as it came, never as markup.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        label->setTextFormat(Qt::PlainText);
    box.exec();
}
