#include "gui/spp/sppfilechooser.h"

#include <QFileDialog>

namespace tallomir::spp {
namespace {

QString qtDialog(FileDialogKind kind, QWidget *parent, const QString &caption, const QString &folder,
                 const QString &filter)
{
    if (kind == FileDialogKind::Save)
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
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
