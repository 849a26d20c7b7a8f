#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tallomir::spp {

enum class FileDialogKind { Open, Save };

// The one way the self-paced windows ask for a file; tests replace it.
using FileChooser = std::function<QString(FileDialogKind kind, QWidget *parent, const QString &caption,
                                          const QString &folder, const QString &filter)>;

// Replaces the chooser; returns the previous one.
FileChooser setFileChooser(FileChooser chooser);
QString chooseFile(FileDialogKind kind, QWidget *parent, const QString &caption, const QString &folder,
                   const QString &filter);

} // namespace tallomir::spp
