#pragma once

#include <QString>

namespace tallomir {

// A file or folder name built from data (a course name, a question id, a name
// inside a package): characters outside letters, digits, space and "._-()"
// become "_", and "." / ".." / empty names become "_".
QString safeFileName(const QString &name);

// True when candidate, resolved against folder, stays inside folder
// (no "..", no absolute path escaping it).
bool isInsideFolder(const QString &folder, const QString &candidate);

} // namespace tallomir
