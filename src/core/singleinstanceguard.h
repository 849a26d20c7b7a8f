#pragma once

#include <QString>

// Marks one running instance per key (the version string): an exclusive lock
// on a file in the user's runtime folder. The system drops the lock when the
// process ends in any way, so a killed instance never blocks the next start.
class SingleInstanceGuard
{
public:
    enum Result { Acquired, AlreadyRunning, Failed };

    SingleInstanceGuard() = default;
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard &) = delete;
    SingleInstanceGuard &operator=(const SingleInstanceGuard &) = delete;

    // folder: where the lock file lives (the user's runtime folder when empty).
    Result acquire(const QString &key, const QString &folder = QString());
    void release();
    QString lockFilePath() const { return path; }

private:
    int fd = -1;
    QString path;
};
