/*
 * Puts process-wide state under a test's control and supplies small tools around it: file helpers,
 * a free port, a watchdog thread and a forked run. The guard classes save the old state in the
 * constructor and put it back in the destructor, so nested guards have to end in reverse order.
 * What they change (current folder, fatal-exit hook, size limit, standard error) belongs to the
 * whole process, so other threads see it too.
 */
#include "testsupport.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace tallomir::test {

FileSizeLimit::FileSizeLimit()
{
    // Ignored before the limit drops: by default SIGXFSZ ends the process, while ignored it lets
    // the write fail with EFBIG.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit none = m_previous;
    // Only the soft limit goes to 0; the hard one stays, so the destructor may raise the soft one
    // again.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
}

FileSizeLimit::~FileSizeLimit()
{
    // The reverse order of the constructor, so no write meets the zero limit with the old handler
    // in place.
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

TempWorkFolder::TempWorkFolder(bool makeTree) : m_previous(QDir::currentPath())
{
    if (makeTree) {
        QDir d(m_dir.path());
        d.mkpath(QStringLiteral("Classes"));
        d.mkpath(QStringLiteral("Resources/DeletedCourses"));
    }
    QDir::setCurrent(m_dir.path());
}

TempWorkFolder::~TempWorkFolder()
{
    // Runs before m_dir is destroyed, so the process has left the folder when it is removed.
    QDir::setCurrent(m_previous);
}

QString TempWorkFolder::makeCourse(const QString &name) const
{
    QDir d(m_dir.path());
    const QString course = QStringLiteral("Classes/") + name;
    d.mkpath(course + QStringLiteral("/Images"));
    d.mkpath(course + QStringLiteral("/SessionData"));
    d.mkpath(course + QStringLiteral("/Html"));
    return d.absoluteFilePath(course);
}

FatalExitCatcher::FatalExitCatcher()
{
    // The hook holds this, so the object must stay where it is until the destructor puts the old
    // hook back. It counts before it throws, so calls() is right even if the exception is
    // swallowed on its way.
    m_previous = setFatalExitHook([this](int code) {
        ++m_calls;
        m_lastCode = code;
        throw FatalExitCalled{code};
    });
}

FatalExitCatcher::~FatalExitCatcher()
{
    setFatalExitHook(m_previous);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QStringList errorLogEntries()
{
    // An entry ends in CR LF LF: "a\r\n\nb\r\n\n" gives "a" and "b", and the empty piece after the
    // last end is dropped.
    return QString::fromUtf8(readAll(QStringLiteral("errorlog.txt")))
        .split(QStringLiteral("\r\n\n"), Qt::SkipEmptyParts);
}

StandardErrorToFile::StandardErrorToFile(const QString &path)
{
    // Text already buffered still belongs to the old target, so it goes out before the descriptor
    // changes; restore() flushes for the same reason.
    std::fflush(stderr);
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0)
        return;
    m_saved = ::dup(STDERR_FILENO);
    if (m_saved >= 0)
        ::dup2(file, STDERR_FILENO);
    ::close(file);
}

void StandardErrorToFile::restore()
{
    if (m_saved < 0)
        return;
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    // Makes a second call do nothing, as when the destructor follows an early restore().
    m_saved = -1;
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

namespace {

// The port a socket bound on 127.0.0.1 at `port` got (0: any free one), or 0.
quint16 bindOnLoopback(quint16 port)
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    quint16 bound = 0;
    if (::bind(probe, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        bound = ntohs(address.sin_port);
    ::close(probe);
    // The socket is closed by now, so the port is only known to have been free, not reserved.
    return bound;
}

} // namespace

quint16 freeLocalPort()
{
    // Below the range the kernel hands to outgoing connections and to
    // listeners on port 0: a port from that range can be taken by another
    // test's connection before the peer listens on it. Chosen at random, so
    // tests running side by side rarely pick the same one.
    int ephemeralLow = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        bool ok = false;
        // "32768\t60999\n" becomes "32768 60999", whose first field is 32768.
        const int low = QString::fromLatin1(range.readAll()).simplified().section(QLatin1Char(' '), 0, 0).toInt(&ok);
        if (ok)
            ephemeralLow = low;
    }
    const int lowest = 10000;
    for (int attempt = 0; ephemeralLow > lowest && attempt < 100; ++attempt) {
        // bounded() leaves out its upper end, so with 32768 the ports run from 10000 to 32767.
        const auto port = quint16(lowest + QRandomGenerator::global()->bounded(ephemeralLow - lowest));
        if (bindOnLoopback(port) == port)
            return port;
    }
    return bindOnLoopback(0);
}

Watchdog::Watchdog(std::chrono::seconds after, std::function<void()> fire)
    : m_thread([this, after, fire = std::move(fire)] {
          std::unique_lock<std::mutex> lock(m_lock);
          // fire runs with m_lock held, so a destructor called meanwhile waits until it has
          // finished.
          if (!m_wake.wait_for(lock, after, [this] { return m_done; }))
              fire();
      })
{}

Watchdog::~Watchdog()
{
    {
        // Set under the lock, so the change cannot slip between the thread's check and its sleep.
        std::lock_guard<std::mutex> lock(m_lock);
        m_done = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

ChildEnd runInChild(const std::function<void()> &work)
{
    ChildEnd end;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return end;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        work();
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        return end;
    }
    char buffer[4096];
    ssize_t got = 0;
    // Read to the end before waitpid(): a child facing a full pipe would block and never exit. The
    // end comes only because the parent closed its own write end above.
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        end.output.append(buffer, int(got));
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) == child)
        end.aborted = WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
    return end;
}

int slowedMs(int ms)
{
    bool ok = false;
    const int factor = qEnvironmentVariableIntValue("TM_TEST_SLOWDOWN", &ok);
    // With a factor of 3, 200 becomes 600; a value that is unset, not a number or below 2 leaves
    // ms alone.
    return ok && factor > 1 ? ms * factor : ms;
}

} // namespace tallomir::test
