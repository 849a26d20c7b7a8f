#include "core/diskwriteerror.h"

#include "core/fatalexit.h"
#include "core/tmq7logging.h"

#include <mutex>

namespace tallomir {
namespace {
std::mutex &handlerMutex()
{
    static std::mutex m;
    return m;
}
DiskWriteErrorHandler &currentHandler()
{
    static DiskWriteErrorHandler h;
    return h;
}
SessionFileWriteErrorHandler &currentSessionHandler()
{
    static SessionFileWriteErrorHandler h;
    return h;
}
} // namespace

DiskWriteErrorHandler setDiskWriteErrorHandler(DiskWriteErrorHandler handler)
{
    std::lock_guard<std::mutex> lock(handlerMutex());
    DiskWriteErrorHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

void diskWriteFailed(const QString &title, const QString &detail, const QString &courseFolder)
{
    DiskWriteErrorHandler handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex());
        handler = currentHandler();
    }
    writeErrorLog(QtCriticalMsg, QStringLiteral("%1: %2 (%3)").arg(title, detail, courseFolder));
    if (handler)
        handler(title, detail, courseFolder);
    fatalExit(-1);
}

SessionFileWriteErrorHandler setSessionFileWriteErrorHandler(SessionFileWriteErrorHandler handler)
{
    std::lock_guard<std::mutex> lock(handlerMutex());
    SessionFileWriteErrorHandler previous = std::move(currentSessionHandler());
    currentSessionHandler() = std::move(handler);
    return previous;
}

void sessionFileWriteFailed(const QString &title, const QString &detail, const QString &filePath)
{
    SessionFileWriteErrorHandler handler;
    {
        std::lock_guard<std::mutex> lock(handlerMutex());
        handler = currentSessionHandler();
    }
    if (!handler)
        diskWriteFailed(title, detail, filePath);
    writeErrorLog(QtCriticalMsg, QStringLiteral("%1: %2 (%3)").arg(title, detail, filePath));
    handler(filePath);
    fatalExit(-1);
}

} // namespace tallomir
