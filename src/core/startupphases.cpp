#include "core/startupphases.h"

#include <chrono>
#include <mutex>

namespace tallomir {

namespace {
std::mutex g_mutex;
QVector<std::pair<QByteArray, qint64>> g_marks;
} // namespace

void markStartupPhase(const char *name)
{
    const qint64 now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_marks.append({QByteArray(name), now});
}

QVector<std::pair<QByteArray, qint64>> takeStartupPhases()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::exchange(g_marks, {});
}

} // namespace tallomir
