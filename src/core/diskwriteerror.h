#pragma once

#include <QString>
#include <functional>

// Lower layers report a failed write of course data through this hook; the
// GUI installs the modal "Error writing to disk" message at start-up.
namespace tallomir {

using DiskWriteErrorHandler =
    std::function<void(const QString &title, const QString &detail, const QString &courseFolder)>;

DiskWriteErrorHandler setDiskWriteErrorHandler(DiskWriteErrorHandler handler);

// Shows the message through the installed handler (only logs without one),
// then ends the program with -1 through fatalExit().
[[noreturn]] void diskWriteFailed(const QString &title, const QString &detail, const QString &courseFolder);

// A session file (or its copy) could not be written. Its own message names the
// file; without a handler for it the generic message above is used.
using SessionFileWriteErrorHandler = std::function<void(const QString &filePath)>;

SessionFileWriteErrorHandler setSessionFileWriteErrorHandler(SessionFileWriteErrorHandler handler);

[[noreturn]] void sessionFileWriteFailed(const QString &title, const QString &detail, const QString &filePath);

} // namespace tallomir
