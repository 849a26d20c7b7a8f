#include "app/quitroads.h"

#include "core/tmq7logging.h"

#include <QAction>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QStateMachine>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tallomir {

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end, for the handler; one QuitSignals at a time.
volatile std::sig_atomic_t g_writeEnd = -1;

extern "C" void onQuitSignal(int signalNumber)
{
    const int saved = errno;
    const int fd = g_writeEnd;
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a request to quit.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(QObject *parent) : QObject(parent)
{
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        writeErrorLog(QtWarningMsg, QStringLiteral("Quit signals: no pipe (%1); SIGTERM, SIGHUP and SIGINT end the "
                                                   "program at once")
                                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
        m_pipe[0] = m_pipe[1] = -1;
        return;
    }
    g_writeEnd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readPipe);
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        sigaction(kQuitSignals[i], &action, &m_before[i]);
}

QuitSignals::~QuitSignals()
{
    if (m_pipe[1] < 0)
        return;
    for (int i = 0; i < 3; ++i)
        sigaction(kQuitSignals[i], &m_before[i], nullptr);
    g_writeEnd = -1;
    delete m_notifier;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void QuitSignals::readPipe()
{
    unsigned char bytes[16];
    ssize_t got = 0;
    int last = 0;
    while ((got = ::read(m_pipe[0], bytes, sizeof bytes)) > 0)
        last = bytes[got - 1];
    if (last == 0)
        return;
    TMQ7_DEBUG() << "QuitSignals: signal" << last << "received, quitting";
    m_received = true;
    emit quitRequested(last);
}

void takeQuitRoad(QStateMachine &machine, QAction *quit)
{
    if (!machine.isRunning() || !quit)
        return;
    QEventLoop loop;
    QObject::connect(&machine, &QStateMachine::finished, &loop, &QEventLoop::quit);
    QObject::connect(&machine, &QStateMachine::stopped, &loop, &QEventLoop::quit);
    // Triggered from the loop, so the machine's transitions run in it.
    QTimer::singleShot(0, quit, &QAction::trigger);
    loop.exec();
}

} // namespace tallomir
