#pragma once

#include "core/serialworker.h"

#include <QObject>
#include <QString>

#include <functional>
#include <mutex>
#include <vector>

// Writes session files on a thread of its own, one at a time in the order
// they were asked for, so the GUI thread does not wait out the serialising and
// the fsynced writes after each poll. A job gets plain data only (copies, or
// implicitly shared containers nobody else changes).
//
// A failed write is reported on the thread that owns the queue (the GUI
// thread), through the session file's write-error message as before.
//
// Its rule: readers of session files first call waitForAllStores(), so
// nothing reads a file that is still being written.
class SessionStoreQueue : public QObject
{
    Q_OBJECT
public:
    // What is reported when a job's write fails.
    struct Failure
    {
        QString title;
        QString detail;
        QString filePath;
    };
    using Write = std::function<bool()>;

    explicit SessionStoreQueue(QObject *parent = nullptr);
    // Finishes the queue first.
    ~SessionStoreQueue() override;

    // After stop() the write is logged and made at once on the caller's
    // thread; a failure is told at once.
    void enqueue(Write write, Failure ifFailed);
    // Returns when every job asked for so far is written. On the owning
    // thread a failure is then reported at once (which ends the program).
    void waitForStores();
    // Writes what is queued, then ends the thread. Idempotent.
    void stop();

    // waitForStores() of every queue alive.
    static void waitForAllStores();
    // Waits until every queue has written what it was given, reporting
    // nothing: a fatal exit runs it, so no store asked for before is lost.
    static void waitUntilAllWritten();

private:
    void reportFailure();

    tallomir::SerialWorker worker{"SessionStore"};
    std::mutex failuresMutex;
    std::vector<Failure> failures;
};
