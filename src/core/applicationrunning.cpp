#include "core/applicationrunning.h"

#include <QMutexLocker>

std::atomic<bool> applicationRunning{true};
QMutex applicationRunningMutex;
QWaitCondition applicationRunningCondition;
std::atomic<bool> pollingRunning{false};
std::atomic<bool> voteFetchSucceeded{true};

void stopApplicationRunning()
{
    // Under the mutex, so a watcher between its flag test and its wait cannot miss the wake-up.
    QMutexLocker lock(&applicationRunningMutex);
    applicationRunning = false;
    applicationRunningCondition.wakeAll();
}
