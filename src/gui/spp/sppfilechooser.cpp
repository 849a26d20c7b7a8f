#include "gui/spp/sppfilechooser.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace tallomir::spp {
namespace {

QString qtDialog(FileDialogKind kind, QWidget *parent, const QString &caption, const QString &folder,
                 const QString &filter)
{
    if (kind == FileDialogKind::Save) {
        QFileDialog dialog(parent, caption, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without a suffix gets the filter's here, so the
        // question whether to replace a file asks about the name written.
        static const QRegularExpression firstSuffix(QStringLiteral("\\(\\*\\.([^ )]+)"));
        const QRegularExpressionMatch match = firstSuffix.match(filter);
        if (match.hasMatch())
            dialog.setDefaultSuffix(match.captured(1));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

FileChooser &current()
{
    static FileChooser chooser = qtDialog;
    return chooser;
}

} // namespace

FileChooser setFileChooser(FileChooser chooser)
{
    FileChooser previous = current();
    current() = chooser ? std::move(chooser) : FileChooser(qtDialog);
    return previous;
}

QString chooseFile(FileDialogKind kind, QWidget *parent, const QString &caption, const QString &folder,
                   const QString &filter)
{
    return current()(kind, parent, caption, folder, filter);
}

} // namespace tallomir::spp
