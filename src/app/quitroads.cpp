#include "app/quitroads.h"

#include "core/diskwriteerror.h"
#include "core/tmq7logging.h"
#include "core/workinflight.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QStateMachine>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

// Last: libICE's header defines Bool, Status, True and False.
#include <X11/ICE/ICElib.h>
#undef Bool
#undef Status
#undef True
#undef False

namespace tallomir {

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGHUP, SIGINT};

// For the handler; one QuitSignals at a time. The handlers before are
// written before the handler is installed and read only by it afterwards.
std::atomic<int> g_writeEnd{-1};
std::atomic<bool> g_roadOpen{false};
std::atomic<bool> g_taken{false};
struct sigaction g_before[3];

bool ignoredBefore(int i)
{
    return !(g_before[i].sa_flags & SA_SIGINFO) && g_before[i].sa_handler == SIG_IGN;
}

// Only what is safe in a signal handler: the handler before goes back, and
// the signal, held back while this handler runs, is taken by it on return.
void endAsBefore(int signalNumber)
{
    for (int i = 0; i < 3; ++i) {
        if (kQuitSignals[i] == signalNumber)
            sigaction(signalNumber, &g_before[i], nullptr);
    }
    raise(signalNumber);
}

extern "C" void onQuitSignal(int signalNumber)
{
    const int saved = errno;
    const int fd = g_writeEnd.load();
    if (fd >= 0 && g_roadOpen.load()) {
        g_taken = true;
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    } else {
        endAsBefore(signalNumber);
    }
    errno = saved;
}

// libICE's own handler exits. This one returns, so libICE reports the error
// to its caller; Qt's notifier on the dead socket would then fire without
// end, so the socket's number is made to name a descriptor that never reads
// (an empty eventfd), and libICE's later writes on it fail.
extern "C" void onIceIoError(IceConn connection)
{
    writeErrorLog(QtWarningMsg, QStringLiteral("Session manager: the connection was lost (I/O error); the "
                                               "program goes on without a session manager"));
    const int socket = IceConnectionNumber(connection);
    const int quiet = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (socket >= 0 && quiet >= 0)
        ::dup3(quiet, socket, O_CLOEXEC);
    if (quiet >= 0)
        ::close(quiet);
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
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readPipe);
    g_roadOpen = false;
    g_taken = false;
    for (int i = 0; i < 3; ++i)
        sigaction(kQuitSignals[i], nullptr, &g_before[i]);
    g_writeEnd = m_pipe[1];
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) {
        if (!ignoredBefore(i))
            sigaction(kQuitSignals[i], &action, nullptr);
    }
}

QuitSignals::~QuitSignals()
{
    if (m_pipe[1] < 0)
        return;
    g_roadOpen = false;
    for (int i = 0; i < 3; ++i)
        sigaction(kQuitSignals[i], &g_before[i], nullptr);
    g_writeEnd = -1;
    g_taken = false;
    delete m_notifier;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void QuitSignals::setQuitRoadOpen(bool open)
{
    g_roadOpen = open;
}

bool QuitSignals::signalTaken()
{
    return g_taken.load();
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
    emit quitRequested(last);
}

void answerNoBoxes()
{
    setSessionFileWriteErrorHandler(nullptr);
    setDiskWriteErrorHandler(nullptr);
}

void noBoxesAfterQuitSignal()
{
    if (DiskWriteErrorHandler box = setDiskWriteErrorHandler(nullptr)) {
        setDiskWriteErrorHandler([box](const QString &title, const QString &detail, const QString &folder) {
            if (!QuitSignals::signalTaken())
                box(title, detail, folder);
        });
    }
    if (SessionFileWriteErrorHandler box = setSessionFileWriteErrorHandler(nullptr)) {
        setSessionFileWriteErrorHandler([box](const QString &filePath) {
            if (!QuitSignals::signalTaken())
                box(filePath);
        });
    }
}

void keepRunningWithoutSessionManager()
{
    IceSetIOErrorHandler(onIceIoError);
}

void closeShownBoxes()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            box->reject();
    }
}

SessionEndWatch::SessionEndWatch(std::function<void()> dying, std::function<void()> quitAfterWork, QObject *parent)
    : QObject(parent), m_dying(std::move(dying)), m_quitAfterWork(std::move(quitAfterWork))
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    application->installEventFilter(this);
    connect(application, &QGuiApplication::lastWindowClosed, this, [this] {
        // Qt posts its Quit right after this signal; one that does not come
        // in this round of events is not waited for.
        m_windowQuitDue = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMetaObject::invokeMethod(
                    this, [this] { m_windowQuitDue = false; }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    });
}

SessionEndWatch::~SessionEndWatch()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool SessionEndWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance())
        return false;
    if (m_windowQuitDue) {
        m_windowQuitDue = false; // the last window's own
        if (WorkInFlight::isIdle())
            return false;
        TMQ7_DEBUG() << "Last window closed: quitting after the work in flight:" << WorkInFlight::running();
        if (m_quitAfterWork)
            m_quitAfterWork();
        return true;
    }
    TMQ7_DEBUG() << "Session end: quitting";
    answerNoBoxes();
    if (m_dying)
        m_dying();
    return true;
}

BoxesGoFromNowOn::~BoxesGoFromNowOn()
{
    if (m_started && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void BoxesGoFromNowOn::start()
{
    closeShownBoxes();
    if (m_started || !QCoreApplication::instance())
        return;
    m_started = true;
    QCoreApplication::instance()->installEventFilter(this);
}

bool BoxesGoFromNowOn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched); box && box->isWindow()) {
            // Once it is up, from the loop that waits on it.
            const QPointer<QMessageBox> shown(box);
            QTimer::singleShot(0, box, [shown] {
                if (shown && shown->isVisible())
                    shown->reject();
            });
        }
    }
    return false;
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
