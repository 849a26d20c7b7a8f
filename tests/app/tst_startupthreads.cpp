// Every thread the program starts carries a name of its own, so ps -T, a
// debugger and ThreadSanitizer tell them apart. Libraries' threads (the web
// engine's among them) are theirs to name: this executable's pthread_create
// tells the program's threads from theirs by who asked for the thread.
#include "startupfixture.h"

#include <QMutex>

#include <csignal>

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TM_OWN_PTHREAD_CREATE 0 // the sanitizers' runtime holds pthread_create
#else
#define TM_OWN_PTHREAD_CREATE 1
#endif

using namespace startuptest;

namespace {

QMutex programThreadsLock;
QSet<QString> programThreads; // thread ids, as /proc/self/task lists them

#if TM_OWN_PTHREAD_CREATE
// The libraries that make threads for their callers: the thread is the
// program's when the first frame outside them lies in this executable.
bool isThreadLibrary(const char *file)
{
    static const char *const names[] = {"libc.so", "libstdc++.so", "libQt5Core.so", "libboost_thread.so"};
    for (const char *name : names)
        if (file && strstr(file, name))
            return true;
    return false;
}

bool askedByProgram()
{
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void *>(&askedByProgram), &self))
        return false;
    void *frames[64];
    const int count = backtrace(frames, 64);
    for (int i = 1; i < count; ++i) {
        Dl_info where{};
        if (!dladdr(frames[i], &where))
            return false;
        if (where.dli_fbase == self.dli_fbase) {
            if (i > 1 || where.dli_saddr != reinterpret_cast<void *>(&pthread_create))
                return true;
            continue; // this executable's pthread_create itself
        }
        if (!isThreadLibrary(where.dli_fname))
            return false;
    }
    return false;
}

struct Start
{
    void *(*routine)(void *);
    void *arg;
    bool program;
};

void *startThread(void *raw)
{
    const Start start = *static_cast<Start *>(raw);
    delete static_cast<Start *>(raw);
    if (start.program) {
        QMutexLocker locker(&programThreadsLock);
        programThreads.insert(QString::number(long(syscall(SYS_gettid))));
    }
    return start.routine(start.arg);
}
#endif

// The program's threads that still carry the process's name: "<id>" each,
// and every thread's name in *names.
QStringList unnamedThreads(QStringList *names)
{
    const QByteArray process = tallomir::test::readAll(QStringLiteral("/proc/self/comm")).trimmed();
    const QDir tasks(QStringLiteral("/proc/self/task"));
    QStringList unnamed;
    names->clear();
    QMutexLocker locker(&programThreadsLock);
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray name = tallomir::test::readAll(tasks.filePath(task + QStringLiteral("/comm"))).trimmed();
        if (name.isEmpty()) // ended meanwhile
            continue;
        names->append(QString::fromUtf8(name));
        if (name == process && programThreads.contains(task))
            unnamed.append(task);
    }
    names->sort();
    return unnamed;
}

// A thread is named from its own first steps: one just started may not have
// taken them yet, so the check waits, bounded, for every thread to be named.
QString checkNamed(const char *when)
{
    QStringList names;
    QStringList unnamed;
    inMainWindowHook = true;
    waitUntil([&] { return (unnamed = unnamedThreads(&names)).isEmpty(); }, 10000);
    inMainWindowHook = false;
    if (unnamed.isEmpty())
        return QString();
    return QStringLiteral("%1: threads %2 carry the process's name; all names: %3")
        .arg(QLatin1String(when), unnamed.join(QLatin1Char(' ')), names.join(QStringLiteral(", ")));
}

// The program's threads whose signal mask lets a quit signal through:
// "<id> <name> SigBlk <mask>" each; the count of program threads read in *seen.
QStringList quitSignalsUnblocked(int *seen)
{
    const quint64 quit = (1ull << (SIGTERM - 1)) | (1ull << (SIGHUP - 1)) | (1ull << (SIGINT - 1));
    const QDir tasks(QStringLiteral("/proc/self/task"));
    QStringList open;
    *seen = 0;
    QMutexLocker locker(&programThreadsLock);
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!programThreads.contains(task))
            continue;
        const QByteArray status = tallomir::test::readAll(tasks.filePath(task + QStringLiteral("/status")));
        const int at = status.indexOf("\nSigBlk:");
        if (at < 0) // ended meanwhile
            continue;
        ++*seen;
        const QByteArray mask = status.mid(at + 8, status.indexOf('\n', at + 1) - at - 8).trimmed();
        if ((mask.toULongLong(nullptr, 16) & quit) != quit) {
            const QByteArray name = tallomir::test::readAll(tasks.filePath(task + QStringLiteral("/comm"))).trimmed();
            open << QStringLiteral("%1 %2 SigBlk %3").arg(task, QString::fromUtf8(name), QString::fromLatin1(mask));
        }
    }
    return open;
}

} // namespace

#if TM_OWN_PTHREAD_CREATE
extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attr, void *(*routine)(void *), void *arg)
{
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const Create create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    auto *start = new Start{routine, arg, askedByProgram()};
    const int result = create(thread, attr, startThread, start);
    if (result != 0)
        delete start;
    return result;
}
#endif

class TestStartupThreads : public StartupTestCase
{
    Q_OBJECT

private slots:
    // During a poll of a class session over the simulated base and after the
    // session (the store thread started with the poll's store).
    void everyThreadIsNamed()
    {
        if (!TM_OWN_PTHREAD_CREATE)
            QSKIP("the sanitizer's runtime holds pthread_create");
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Physics"));
        planClassSession(kPolls, 1);
        QStringList faults;
        bool checkedInPoll = false;
        duringPoll = [&](int poll, int tick, QAction *) {
            if (poll == 0 && tick == 10 && !checkedInPoll) {
                checkedInPoll = true;
                faults << checkNamed("during a poll");
            }
            return false;
        };
        bool checkedAfter = false;
        afterClassSession = [&](MainWindow *) {
            checkedAfter = true;
            faults << checkNamed("after the session");
            return true;
        };
        const int result = runProgram();
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(result, 0);
        QVERIFY(checkedInPoll);
        QVERIFY(checkedAfter);
        {
            // The check sees the program's threads at all.
            QMutexLocker locker(&programThreadsLock);
            QVERIFY2(programThreads.size() >= 5, qPrintable(QString::number(programThreads.size())));
        }
    }

    // A quit signal is taken by the GUI thread (or a library's thread),
    // never by one of the program's own: each starts with SIGTERM, SIGHUP
    // and SIGINT blocked, as read from its mask during a poll.
    void programThreadsBlockQuitSignals()
    {
        if (!TM_OWN_PTHREAD_CREATE)
            QSKIP("the sanitizer's runtime holds pthread_create");
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Physics"));
        planClassSession(kPolls, 1);
        QStringList open;
        int seen = 0;
        duringPoll = [&](int poll, int tick, QAction *) {
            if (poll == 0 && tick == 10 && seen == 0)
                open = quitSignalsUnblocked(&seen);
            return false;
        };
        QCOMPARE(runProgram(), 0);
        QVERIFY2(open.isEmpty(), qPrintable(open.join(QStringLiteral(", "))));
        // The check sees the program's threads at all.
        QVERIFY2(seen >= 5, qPrintable(QString::number(seen)));
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupThreads>(argc, argv);
}
#include "tst_startupthreads.moc"
