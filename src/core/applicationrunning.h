#pragma once

#include <QMutex>
#include <QWaitCondition>

#include <atomic>

// Set while the program runs; the cloud presence watcher loops while it is
// set and sleeps on the condition between its network tests. Whoever clears
// it wakes all waiters (stopApplicationRunning does both).
extern std::atomic<bool> applicationRunning;
extern QMutex applicationRunningMutex;
extern QWaitCondition applicationRunningCondition;

void stopApplicationRunning();
