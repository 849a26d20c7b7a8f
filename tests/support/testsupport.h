#pragma once

#include "core/fatalexit.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sys/resource.h>
#include <thread>

namespace tallomir::test {

// A temporary working folder holding Classes/ and Resources/; the process's
// current folder moves into it for the object's lifetime.
class TempWorkFolder
{
public:
    explicit TempWorkFolder(bool makeTree = true);
    ~TempWorkFolder();
    TempWorkFolder(const TempWorkFolder &) = delete;
    TempWorkFolder &operator=(const TempWorkFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }
    // Makes Classes/<name> with Images, SessionData and Html; returns its path.
    QString makeCourse(const QString &name) const;
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// While alive, fatalExit() throws FatalExitCalled instead of ending the
// process; the test catches it to see the exit code.
class FatalExitCatcher
{
public:
    FatalExitCatcher();
    ~FatalExitCatcher();
    int calls() const { return m_calls; }
    int lastCode() const { return m_lastCode; }

private:
    FatalExitHook m_previous;
    int m_calls = 0;
    int m_lastCode = 0;
};

// While alive no file can grow: writes fail as on a full disk (SIGXFSZ
// ignored), reads work. Tests run as root, so permission bits cannot do this.
class FileSizeLimit
{
public:
    FileSizeLimit();
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

// While alive, standard error (the descriptor, so what C libraries write
// there too) goes to a file; restore() ends that early.
class StandardErrorToFile
{
public:
    explicit StandardErrorToFile(const QString &path);
    ~StandardErrorToFile() { restore(); }
    StandardErrorToFile(const StandardErrorToFile &) = delete;
    StandardErrorToFile &operator=(const StandardErrorToFile &) = delete;
    void restore();

private:
    int m_saved = -1;
};

// Reads a whole file (empty when missing).
QByteArray readAll(const QString &path);
// The entries of errorlog.txt in the current folder, without their ends.
QStringList errorLogEntries();
// Writes a file, creating its folder.
bool writeAll(const QString &path, const QByteArray &bytes);
// A port on 127.0.0.1 that nothing listens on, for a peer that starts
// listening later. 0 when none is found.
quint16 freeLocalPort();
// A bound of a test in milliseconds, times the whole factor a slower build's
// check gives in TM_TEST_SLOWDOWN (the sanitizer check does); as is otherwise.
int slowedMs(int ms);

// Calls fire on a thread of its own once after has passed, unless the
// watchdog goes first: a peer stopped, so that a test whose program hangs on
// it ends and fails.
class Watchdog
{
public:
    Watchdog(std::chrono::seconds after, std::function<void()> fire);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

// Runs work that should end the process in a forked copy of it (only the
// calling thread goes with it; the copy exits when work returns): whether
// the copy was aborted, and what it wrote on standard output and error (a
// test's fatal line goes to the former).
struct ChildEnd
{
    bool aborted = false;
    QByteArray output;
};
ChildEnd runInChild(const std::function<void()> &work);

} // namespace tallomir::test

// Runs an expression that must end the program through fatalExit(code).
#define TM_EXPECT_FATAL_EXIT(expr, code)                                                                               \
    do {                                                                                                               \
        bool tmFatalSeen = false;                                                                                      \
        try {                                                                                                          \
            expr;                                                                                                      \
        } catch (const tallomir::FatalExitCalled &tmFatal) {                                                           \
            tmFatalSeen = true;                                                                                        \
            QCOMPARE(tmFatal.exitCode, (code));                                                                        \
        }                                                                                                              \
        QVERIFY2(tmFatalSeen, "expected a fatal exit");                                                                \
    } while (0)
