#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <utility>

namespace tallomir {

// Moments of the program's start, named in order, for the start-up
// benchmark: nanoseconds on the monotonic clock (CLOCK_MONOTONIC, the same
// clock std::chrono::steady_clock reads, so another process can compare).
void markStartupPhase(const char *name);
// The marks so far, oldest first; the list is emptied.
QVector<std::pair<QByteArray, qint64>> takeStartupPhases();

} // namespace tallomir
