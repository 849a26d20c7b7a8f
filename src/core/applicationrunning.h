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

// True while a poll runs (the polling state writes it); the presence watcher
// then judges the cloud by the vote fetches instead of the network.
extern std::atomic<bool> pollingRunning;
// Whether the last cloud vote fetch succeeded; true at start, and reset by
// the polling state to the Controller's cloud switch at every poll start.
extern std::atomic<bool> voteFetchSucceeded;
