#include "gui/dialogs/diskwriteerrormessage.h"

#include "core/diskwriteerror.h"
#include "core/tmq7logging.h"

#include <QCoreApplication>
#include <QMessageBox>

void showDiskWriteErrorMessage(QWidget *parent, const QString &title, const QString &detail,
                               const QString &courseFolder)
{
    qCDebug(tmq7Category) << Q_FUNC_INFO << "entered";
    // Both values are shown as rich text: escape them so a "<" or "&" in a
    // folder name shows as it is instead of breaking the markup.
    const QString informative =
        QCoreApplication::translate(
            "DiskWriteErrorMessage",
            "<div><small>%1</small></div><div><small>Chances are that:<ul><li>you do not have "
            "permission to write to the disk,</li><li>or the disk is full.</li></ul></small></div>"
            "<div>Course folder: %2</div><br /><div><small>Please change your tallomir folder location "
            "or check with your system administrator.<br />Tallomir must now close.</small></div>")
            .arg(detail.toHtmlEscaped(), courseFolder.toHtmlEscaped());

    QMessageBox box(parent);
    box.setText(QStringLiteral("<b>") + title + QStringLiteral("</b>"));
    box.setInformativeText(informative);
    box.setIcon(QMessageBox::Critical);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

void showSessionDataWriteErrorMessage(const QString &filePath)
{
    qCDebug(tmq7Category) << Q_FUNC_INFO << "entered";
    QMessageBox box(
        QMessageBox::Critical, QCoreApplication::translate("VoteSessionStackExporter", "Error writing to disk"),
        QCoreApplication::translate("VoteSessionStackExporter",
                                    "<div>Unable to save session data.</div><div>Chances are that:<ul><li>you "
                                    "do not have permission to write to the disk,</li><li>the disk is "
                                    "full,</li><li>or the file is in use by another application.</li></ul>"
                                    "</div><div>File: %1</div><br /><div>Please change your tallomir folder "
                                    "location or check with your system administrator.</div><br /><div>"
                                    "Tallomir must now close.</div><br />")
            .arg(filePath.toHtmlEscaped()),
        QMessageBox::Ok);
    box.exec();
}

void warnCourseSettingsNotWritten(QWidget *parent, const QString &title, const QString &files)
{
    // Translated under the settings window, which showed it first.
    QMessageBox::warning(parent, title,
                         QCoreApplication::translate("SettingsWidget",
                                                     "The course settings could not be written to %1 in the "
                                                     "course folder.\n"
                                                     "Your changes are kept for this session only. Please check "
                                                     "the folder and save again.")
                             .arg(files));
}

void installDiskWriteErrorMessage()
{
    tallomir::setDiskWriteErrorHandler([](const QString &title, const QString &detail, const QString &folder) {
        showDiskWriteErrorMessage(nullptr, title, detail, folder);
    });
    tallomir::setSessionFileWriteErrorHandler(
        [](const QString &filePath) { showSessionDataWriteErrorMessage(filePath); });
}
