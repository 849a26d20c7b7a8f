// Every end of the running program short of a kill keeps the last poll, as
// the Quit command does: an exit of the event loop, the window manager's
// close of the last window, a session logout and the signals of a shutdown.
#include "startupfixture.h"

#include "core/singleinstanceguard.h"
#include "gui/toolbar/tallomirlite.h"

#include <QProcess>
#include <QSessionManager>
#include <QtGui/private/qguiapplication_p.h>

#include <X11/Xlib.h>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace startuptest;

namespace {

// What a window manager's close button sends: WM_DELETE_WINDOW, through a
// connection of its own to the X server.
bool closeAsWindowManager(QWidget *window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window->winId());
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
    XFlush(display);
    XCloseDisplay(display);
    return sent;
}

TallomirLite *shownToolbar()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *toolbar = qobject_cast<TallomirLite *>(w); toolbar && toolbar->isVisible())
            return toolbar;
    }
    return nullptr;
}

// The session manager of the tests (tests/support/xsmppeer.c), a child
// process started before the program so that the program's application
// object connects to it; its lines are read without waiting, so the program
// it talks to keeps running on this thread.
class XsmpPeer
{
public:
    XsmpPeer()
    {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        char *argv[] = {const_cast<char *>(TM_XSMP_PEER), nullptr};
        if (posix_spawn(&m_pid, TM_XSMP_PEER, &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        m_out = out[0];
    }
    ~XsmpPeer()
    {
        send("quit");
        ::close(m_in);
        ::close(m_out);
        kill();
    }
    XsmpPeer(const XsmpPeer &) = delete;
    XsmpPeer &operator=(const XsmpPeer &) = delete;

    // Gone at once, as a session manager that crashed.
    void kill()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    void send(const char *command)
    {
        if (m_pid <= 0)
            return;
        const QByteArray line = QByteArray(command) + '\n';
        [[maybe_unused]] const ssize_t written = ::write(m_in, line.constData(), size_t(line.size()));
    }
    // The lines so far, waiting up to ms for more.
    QByteArray read(int ms = 0)
    {
        pollfd ready{m_out, POLLIN, 0};
        while (::poll(&ready, 1, ms) > 0 && (ready.revents & POLLIN)) {
            char bytes[512];
            const ssize_t got = ::read(m_out, bytes, sizeof bytes);
            if (got <= 0)
                break;
            m_lines.append(bytes, int(got));
            ms = 0;
        }
        return m_lines;
    }
    bool waitFor(const QByteArray &line, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!read().contains(line) && clock.elapsed() < ms)
            read(200);
        return read().contains(line);
    }
    // The SESSION_MANAGER value, once the peer listens.
    QByteArray address()
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_lines.contains('\n') && clock.elapsed() < 10000 && m_pid > 0)
            read(200);
        const int at = m_lines.indexOf("ADDRESS ");
        const int end = m_lines.indexOf('\n', at);
        return at < 0 || end < 0 ? QByteArray() : m_lines.mid(at + 8, end - at - 8);
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    QByteArray m_lines;
};

// The program's threads of one name, as /proc/self/task lists them.
QList<pid_t> threadsNamed(const QByteArray &name)
{
    QList<pid_t> found;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tallomir::test::readAll(tasks.filePath(task + QStringLiteral("/comm"))).trimmed() == name)
            found << pid_t(task.toInt());
    }
    return found;
}

// While alive, one quit signal (none for 0) is ignored in this process, so
// that a child started meanwhile begins with it ignored (exec keeps an
// ignored signal), as a shell's background job begins with SIGINT ignored
// or a nohup run with SIGHUP.
class SignalIgnored
{
public:
    explicit SignalIgnored(int signalNumber) : m_signal(signalNumber)
    {
        struct sigaction action = {};
        action.sa_handler = SIG_IGN;
        sigemptyset(&action.sa_mask);
        if (m_signal)
            sigaction(m_signal, &action, &m_before);
    }
    ~SignalIgnored()
    {
        if (m_signal)
            sigaction(m_signal, &m_before, nullptr);
    }
    SignalIgnored(const SignalIgnored &) = delete;
    SignalIgnored &operator=(const SignalIgnored &) = delete;

private:
    int m_signal;
    struct sigaction m_before = {};
};

int signalNamed(const QString &name)
{
    return name == QLatin1String("SIGTERM")  ? SIGTERM
           : name == QLatin1String("SIGHUP") ? SIGHUP
           : name == QLatin1String("SIGINT") ? SIGINT
                                             : 0;
}

// Sends each signal of the list to the process, at once.
void sendSignals(const QProcess &child, const QStringList &names)
{
    for (const QString &name : names)
        ::kill(pid_t(child.processId()), signalNamed(name));
}

// Waits until no signal sent to the process waits to be taken (it was
// handled, or it ended the process).
bool signalsTaken(const QProcess &child, int ms)
{
    const QString status = QStringLiteral("/proc/%1/status").arg(child.processId());
    QElapsedTimer clock;
    clock.start();
    do {
        const QByteArray text = tallomir::test::readAll(status);
        const int at = text.indexOf("ShdPnd:");
        if (at < 0 || text.mid(at + 7, text.indexOf('\n', at) - at - 7).trimmed().toULongLong(nullptr, 16) == 0)
            return true;
        QThread::msleep(10);
    } while (clock.elapsed() < ms);
    return false;
}

// The slow store of the slow-store run: the first fsync on the store thread
// once armed waits, after the event loop has ended, until the test says
// "go" on standard input ("STORING" tells the test it waits), then fails
// as a disk would if so asked.
std::atomic<bool> slowStoreArmed{false};
std::atomic<bool> slowStoreFails{false};
std::atomic<bool> eventLoopEnded{false};

} // namespace

extern "C" int fsync(int fd)
{
    char name[16] = {};
    if (slowStoreArmed.load() && ::prctl(PR_GET_NAME, name) == 0 && qstrcmp(name, "SessionStore") == 0 &&
        slowStoreArmed.exchange(false)) {
        QElapsedTimer clock;
        clock.start();
        while (!eventLoopEnded.load() && clock.elapsed() < 30000)
            QThread::msleep(10);
        fputs("STORING\n", stdout);
        fflush(stdout);
        char line[16];
        [[maybe_unused]] const ssize_t got = ::read(STDIN_FILENO, line, sizeof line);
        if (slowStoreFails.load()) {
            errno = EIO;
            return -1;
        }
    }
    return int(::syscall(SYS_fsync, fd));
}

namespace {

// The modes this executable runs in as the test's child process.
constexpr char kSecondStart[] = "--second-start-run";
constexpr char kStoreFailing[] = "--store-failing-run";
constexpr char kHeldPoll[] = "--held-poll-run";
constexpr char kQuitWithStoreFailing[] = "--quit-store-failing-run";
constexpr char kSlowLastStore[] = "--slow-last-store-run";

// The output of a child run until it shows marker (or ends), at most ms.
QByteArray outputUntil(QProcess &child, const QByteArray &marker, int ms)
{
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains(marker) && clock.elapsed() < ms && child.state() == QProcess::Running) {
        child.waitForReadyRead(200);
        out += child.readAllStandardOutput();
    }
    return out + child.readAllStandardOutput();
}

// The second poll's session file becomes a folder, so its store at the
// end fails; then "POLLING" tells the test to end the program, or the
// instructor's Quit ends it (its box then comes after the state machine
// has finished).
int storeFailingRun(const QByteArray &instructorCloses)
{
    planClassSession(kPolls, 2);
    leaveBoxesOpen = true;
    bool told = false;
    duringPoll = [&told, instructorCloses](int poll, int tick, QAction *) {
        if (told)
            return true;
        const QStringList courses = QDir(QStringLiteral("Classes")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const QString course = QDir(QStringLiteral("Classes")).absoluteFilePath(courses.value(0));
        const QString file = sessionFileOf(course);
        if (poll == 0 || tick < 10 || file.isEmpty())
            return false;
        const QString path = course + QStringLiteral("/SessionData/") + file;
        if (!QFile::remove(path) || !QDir().mkpath(path + QStringLiteral("/in-the-way")))
            return false;
        told = true;
        fputs("POLLING\n", stdout);
        fflush(stdout);
        // The main window's close is the instructor's Quit; the window
        // manager's close of the toolbar closes the last window shown.
        if (MainWindow *main = topLevel<MainWindow>(); main && instructorCloses == "main window")
            QTimer::singleShot(0, main, &QWidget::close);
        else if (instructorCloses == "toolbar")
            closeAsWindowManager(shownToolbar());
        return true;
    };
    return runProgram();
}

// The windows that refuse a close, each shown as the program shows it.
bool showRefusingWindow(const QByteArray &window)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (!widget->isWindow() || !widget->inherits(window.constData()))
            continue;
        if (window == "UpdaterGUI") { // its Cancel disabled, as while it installs
            auto *cancel = widget->findChild<QAbstractButton *>(QStringLiteral("cancelButton"));
            if (!cancel)
                return false;
            cancel->setEnabled(false);
        } else if (window == "SettingsWidget") { // a frequency scan running
            widget->setProperty("scanStatus", 2u);
        }
        widget->show();
        widget->raise();
        return widget->isVisible();
    }
    return false;
}

// A class session of one poll, held open from its tenth tick ("POLLING").
// As the mode says: until ten ticks after a session manager's save, then the
// driver stops it (""), or it is held on ("hold", "RAN ON" then); with a
// window that refuses a close shown first ("window <class>"); or until ten
// ticks after the session manager was lost, then the instructor's Quit
// ("quit after loss", "RAN ON" then).
int heldPollRun(const QByteArray &mode)
{
    planClassSession(kPolls, 1);
    leaveBoxesOpen = true;
    int savedAt = 0;
    int lostAt = 0;
    bool ranOn = false;
    bool told = false;
    duringPoll = [&](int, int tick, QAction *) {
        if (tick < 10)
            return false;
        if (!told) {
            told = true;
            QObject::connect(qApp, &QGuiApplication::commitDataRequest,
                             [&savedAt](QSessionManager &) { savedAt = std::max(pollTicks, 1); });
            if (mode.startsWith("window ") && !showRefusingWindow(mode.mid(7)))
                return true;
            fputs("POLLING\n", stdout);
            fflush(stdout);
        }
        if (mode == "quit after loss" && lostAt == 0 &&
            tallomir::test::readAll(QStringLiteral("errorlog.txt"))
                .contains("Session manager: the connection was lost"))
            lostAt = std::max(pollTicks, 1);
        const int since = savedAt > 0 ? savedAt : lostAt;
        if (since > 0 && pollTicks >= since + 10 && !ranOn) {
            ranOn = true;
            if (mode.isEmpty())
                return false;
            fputs("RAN ON\n", stdout);
            fflush(stdout);
            // The main window's close is the instructor's Quit.
            if (MainWindow *main = topLevel<MainWindow>(); main && mode == "quit after loss")
                QTimer::singleShot(0, main, &QWidget::close);
        }
        return !(mode.isEmpty() && ranOn);
    };
    const int result = runProgram();
    fprintf(stdout, "END result=%d step=%d ranOn=%d\n", result, classStep, int(ranOn));
    fflush(stdout);
    return result;
}

// A class session of one poll that the instructor's Quit (the main
// window's close) ends at its tenth tick; the store of the poll then waits
// (the slow store above), and fails if so asked.
int slowLastStoreRun(bool failing)
{
    planClassSession(kPolls, 1);
    leaveBoxesOpen = true;
    onApplicationMade = [] { QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { eventLoopEnded = true; }); };
    bool quit = false;
    duringPoll = [&quit, failing](int, int tick, QAction *) {
        if (tick >= 10 && !quit) {
            quit = true;
            if (MainWindow *main = topLevel<MainWindow>()) {
                slowStoreFails = failing;
                slowStoreArmed = true;
                QTimer::singleShot(0, main, &QWidget::close);
            }
        }
        return true;
    };
    const int result = runProgram();
    fprintf(stdout, "END result=%d step=%d\n", result, classStep);
    fflush(stdout);
    return result;
}

} // namespace

class TestStartupQuit : public StartupTestCase
{
    Q_OBJECT

private slots:
    // A poll running, or stopped a moment before, when the program is ended:
    // it is in the session file, and the next start resumes the session.
    void everyEndKeepsThePoll_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("stopFirst");
        const QStringList roads{QStringLiteral("exit"),   QStringLiteral("window manager close"),
                                QStringLiteral("logout"), QStringLiteral("SIGTERM"),
                                QStringLiteral("SIGHUP"), QStringLiteral("SIGINT")};
        for (const QString &road : roads) {
            QTest::newRow(qPrintable(road + QStringLiteral(", poll running"))) << road << false;
            QTest::newRow(qPrintable(road + QStringLiteral(", poll just stopped"))) << road << true;
        }
    }

    void everyEndKeepsThePoll()
    {
        QFETCH(QString, road);
        QFETCH(bool, stopFirst);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        planClassSession(kPolls, 1);
        bool ended = false;
        duringPoll = [&](int, int tick, QAction *startStop) {
            if (ended)
                return true;
            if (tick < 10)
                return false;
            ended = true;
            if (stopFirst)
                startStop->trigger();
            QTimer::singleShot(0, qApp, [road] {
                if (road == QLatin1String("exit")) {
                    QCoreApplication::exit(0);
                } else if (road == QLatin1String("window manager close")) {
                    if (TallomirLite *toolbar = shownToolbar())
                        closeAsWindowManager(toolbar);
                } else if (road == QLatin1String("logout")) {
                    // What the platform's session manager does at a logout:
                    // the save, then the end of the session (Die), a Quit
                    // event sent to the application.
                    QGuiApplicationPrivate::instance()->commitData();
                    QEvent die(QEvent::Quit);
                    QCoreApplication::sendEvent(qApp, &die);
                } else {
                    const int number = road == QLatin1String("SIGTERM")  ? SIGTERM
                                       : road == QLatin1String("SIGHUP") ? SIGHUP
                                                                         : SIGINT;
                    ::raise(number);
                }
            });
            return true;
        };
        QCOMPARE(runProgram(), 0);
        QVERIFY(ended);
        QCOMPARE(classStep, 2);
        const QString file = sessionFileOf(course);
        QVERIFY(!file.isEmpty());
        {
            clsSession stored(0, course + QStringLiteral("/SessionData/") + file, course, file);
            stored.computeStudentScores();
            QVERIFY(!stored.loadFailed());
            QCOMPARE(stored.questionTable().size(), 1);
        }
        if (road == QLatin1String("logout")) // no box came: nobody was there to answer one
            QCOMPARE(seen.messages, QStringList{});

        duringPoll = nullptr;
        planClassSession(kPolls, 1);
        resumeSession = true;
        QCOMPARE(runProgram(), 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(sessionFileOf(course), file);
        clsSession resumed(0, course + QStringLiteral("/SessionData/") + file, course, file);
        resumed.computeStudentScores();
        QCOMPARE(resumed.questionTable().size(), 2);
    }

    // A session manager's save of type Both without a shutdown (a
    // checkpoint), or with a shutdown that is then cancelled, leaves the
    // class session and its poll running; a shutdown stores the poll and
    // ends the program with no box. The program
    // runs as a child process: Qt's session manager, once connected, cannot
    // be made a second time in one process.
    void sessionManagerEnds_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("checkpoint") << QStringLiteral("checkpoint") << QByteArray("END result=0 step=4 ranOn=1");
        QTest::newRow("shutdown") << QStringLiteral("shutdown") << QByteArray("END result=0 step=2 ranOn=0");
        QTest::newRow("shutdown cancelled") << QStringLiteral("cancel") << QByteArray("END result=0 step=4 ranOn=1");
    }

    void sessionManagerEnds()
    {
        QFETCH(QString, save);
        QFETCH(QByteArray, end);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        XsmpPeer peer;
        const QByteArray address = peer.address();
        QVERIFY(!address.isEmpty());
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLatin1(address));
        child.setProcessEnvironment(environment);
        child.start(selfPath, {QLatin1String(kHeldPoll), work.path()});
        QVERIFY(child.waitForStarted());
        QByteArray out = outputUntil(child, "POLLING", 60000);
        QVERIFY2(out.contains("POLLING"), out.constData());
        QVERIFY(peer.waitFor("REGISTERED", 10000));
        peer.send(qPrintable(save));
        QVERIFY2(peer.waitFor("SAVED 1", 20000), peer.read().constData());
        out += outputUntil(child, "END ", 60000);
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(out.contains(end), out.constData());
        QVERIFY2(!out.contains("BOX "), out.constData());
        const std::unique_ptr<clsSession> stored = storedSessionOf(course);
        QVERIFY(stored);
        QCOMPARE(stored->questionTable().size(), 1);
    }

    // The "already running" box of a second start (before the Quit road
    // opens) ends on each quit signal; one ignored since the start stays
    // ignored, and the next one ends it.
    void secondStartBoxEndsOnSignal_data()
    {
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("ignored");
        QTest::newRow("SIGTERM") << QStringList{"SIGTERM"} << 0;
        QTest::newRow("SIGINT") << QStringList{"SIGINT"} << 0;
        QTest::newRow("SIGHUP") << QStringList{"SIGHUP"} << 0;
        QTest::newRow("SIGHUP ignored at launch, then SIGTERM") << QStringList{"SIGHUP", "SIGTERM"} << int(SIGHUP);
        QTest::newRow("SIGINT ignored at launch, then SIGTERM") << QStringList{"SIGINT", "SIGTERM"} << int(SIGINT);
    }

    void secondStartBoxEndsOnSignal()
    {
        QFETCH(QStringList, sent);
        QFETCH(int, ignored);
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Physics"));
        QByteArray out;
        int exitCode = -1;
        QProcess::ExitStatus status = QProcess::NormalExit;
        bool ended = false;
        onMainWindowShown = [&] {
            QProcess second;
            second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            {
                const SignalIgnored atLaunch(ignored);
                second.start(selfPath, {QLatin1String(kSecondStart), work.path()});
            }
            if (!second.waitForStarted())
                return;
            out = outputUntil(second, "BOX ", 60000);
            if (!out.contains("BOX "))
                return;
            // Signals taken at once go by number, the lowest first: the
            // ignored one comes before the one that ends the program.
            if (second.processId() > 0)
                sendSignals(second, sent);
            // Without the signal the box waits for its OK; the child's own
            // driver gives up after 30 s.
            ended = second.waitForFinished(20000);
            out += second.readAllStandardOutput();
            exitCode = second.exitCode();
            status = second.exitStatus();
            if (!ended) {
                second.kill();
                second.waitForFinished();
            }
        };
        QCOMPARE(runProgram(), 0);
        QVERIFY2(out.contains("BOX Tallomir is already running."), out.constData());
        QVERIFY(ended);
        QCOMPARE(status, QProcess::CrashExit);
        QCOMPARE(exitCode, signalNamed(sent.last()));
    }

    // The instructor's own close keeps the box of a store that failed at
    // its end. A quit signal under that box (on the Quit road, before the
    // stores are done) sends it away: the failure is in errorlog.txt and the
    // program ends as after the box. A signal ignored since the start stays
    // ignored, the box with it, until the next.
    void boxOnTheQuitRoadGoesOnSignal_data()
    {
        QTest::addColumn<QString>("close");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("ignored");
        QTest::newRow("main window, SIGTERM") << QStringLiteral("main window") << QStringList{"SIGTERM"} << 0;
        QTest::newRow("main window, SIGHUP") << QStringLiteral("main window") << QStringList{"SIGHUP"} << 0;
        QTest::newRow("toolbar by the window manager, SIGTERM")
            << QStringLiteral("toolbar") << QStringList{"SIGTERM"} << 0;
        QTest::newRow("main window, SIGTERM then SIGHUP")
            << QStringLiteral("main window") << QStringList{"SIGTERM", "SIGHUP"} << 0;
        QTest::newRow("main window, SIGINT ignored at launch, then SIGTERM")
            << QStringLiteral("main window") << QStringList{"SIGINT", "SIGTERM"} << int(SIGINT);
        QTest::newRow("toolbar by the window manager, SIGHUP ignored at launch, then SIGTERM")
            << QStringLiteral("toolbar") << QStringList{"SIGHUP", "SIGTERM"} << int(SIGHUP);
    }

    void boxOnTheQuitRoadGoesOnSignal()
    {
        QFETCH(QString, close);
        QFETCH(QStringList, sent);
        QFETCH(int, ignored);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        {
            const SignalIgnored atLaunch(ignored);
            child.start(selfPath, {QLatin1String(kQuitWithStoreFailing), work.path(), close});
        }
        QVERIFY(child.waitForStarted());
        QByteArray out = outputUntil(child, "BOX ", 60000);
        QVERIFY2(out.contains("BOX "), out.constData());
        QVERIFY(child.processId() > 0);
        sendSignals(child, sent);
        // The box waits for its OK until the child's driver gives up (30 s).
        const bool ended = child.waitForFinished(20000);
        out += child.readAllStandardOutput();
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY(ended);
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 255); // the fatal exit of a failed store
        QCOMPARE(out.count("BOX "), 1);
        QVERIFY(sessionFileOf(course).isEmpty()); // the folder in its place
        const QByteArray log = tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt")));
        QVERIFY2(log.contains("Error writing to disk"), log.constData());
    }

    // From the Quit road's start until the stores are written a quit signal
    // is the quit under way: two at once during a poll (a service manager's
    // TERM, then a terminal's HUP), or signals while the poll's store at the
    // Quit waits, keep the poll, and the program ends as after a Quit.
    void quitSignalsNeverCutTheStores_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("during a poll, SIGTERM then SIGHUP")
            << QStringLiteral("poll") << QStringList{"SIGTERM", "SIGHUP"};
        QTest::newRow("during a poll, SIGINT then SIGTERM")
            << QStringLiteral("poll") << QStringList{"SIGINT", "SIGTERM"};
        QTest::newRow("during the last store, SIGTERM") << QStringLiteral("store") << QStringList{"SIGTERM"};
        QTest::newRow("during the last store, SIGTERM then SIGHUP")
            << QStringLiteral("store") << QStringList{"SIGTERM", "SIGHUP"};
    }

    void quitSignalsNeverCutTheStores()
    {
        QFETCH(QString, when);
        QFETCH(QStringList, sent);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const bool atStore = when == QLatin1String("store");
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(selfPath, {QLatin1String(atStore ? kSlowLastStore : kHeldPoll), work.path()});
        QVERIFY(child.waitForStarted());
        const QByteArray marker = atStore ? "STORING" : "POLLING";
        QByteArray out = outputUntil(child, marker, 60000);
        QVERIFY2(out.contains(marker), out.constData());
        QVERIFY(child.processId() > 0);
        sendSignals(child, sent);
        if (atStore) {
            QVERIFY(signalsTaken(child, 20000));
            child.write("go\n");
        }
        out += outputUntil(child, "END ", 60000);
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(out.contains("END result=0 step=2"), out.constData());
        const std::unique_ptr<clsSession> stored = storedSessionOf(course);
        QVERIFY(stored);
        QCOMPARE(stored->questionTable().size(), 1);
        QVERIFY(!stored->answerRecords().isEmpty());
    }

    // A quit signal ignored since the start (SIGHUP under nohup, SIGINT of
    // a background job) leaves the program and its poll running: a
    // session manager's save after it finds the poll running on; the next
    // signal, not ignored, ends the program with the poll on file.
    void ignoredSignalStaysIgnored_data()
    {
        QTest::addColumn<int>("ignored");
        QTest::addColumn<QString>("ending");
        QTest::newRow("SIGHUP ignored, SIGTERM") << int(SIGHUP) << QStringLiteral("SIGTERM");
        QTest::newRow("SIGINT ignored, SIGHUP") << int(SIGINT) << QStringLiteral("SIGHUP");
    }

    void ignoredSignalStaysIgnored()
    {
        QFETCH(int, ignored);
        QFETCH(QString, ending);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        XsmpPeer peer;
        const QByteArray address = peer.address();
        QVERIFY(!address.isEmpty());
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLatin1(address));
        child.setProcessEnvironment(environment);
        {
            const SignalIgnored atLaunch(ignored);
            child.start(selfPath, {QLatin1String(kHeldPoll), work.path(), QStringLiteral("hold")});
        }
        QVERIFY(child.waitForStarted());
        QByteArray out = outputUntil(child, "POLLING", 60000);
        QVERIFY2(out.contains("POLLING"), out.constData());
        QVERIFY(peer.waitFor("REGISTERED", 10000));
        QVERIFY(child.processId() > 0);
        ::kill(pid_t(child.processId()), ignored);
        peer.send("checkpoint");
        QVERIFY2(peer.waitFor("SAVED 1", 20000), peer.read().constData());
        out += outputUntil(child, "RAN ON", 60000);
        QVERIFY2(out.contains("RAN ON"), out.constData());
        sendSignals(child, {ending});
        out += outputUntil(child, "END ", 60000);
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(out.contains("END result=0 step=2 ranOn=1"), out.constData());
        const std::unique_ptr<clsSession> stored = storedSessionOf(course);
        QVERIFY(stored);
        QCOMPARE(stored->questionTable().size(), 1);
    }

    // The session manager's shutdown ends the program on the Quit road with
    // no box whatever window is shown, also one that refuses a close.
    void shutdownWithRefusingWindow_data()
    {
        QTest::addColumn<QByteArray>("window");
        QTest::newRow("frequency alert") << QByteArray("FreqAlertMessage");
        QTest::newRow("roll call") << QByteArray("RollCallGUI");
        QTest::newRow("instructor registration") << QByteArray("InstructorRegistration");
        QTest::newRow("updater, Cancel disabled") << QByteArray("UpdaterGUI");
        QTest::newRow("settings window, scanning") << QByteArray("SettingsWidget");
    }

    void shutdownWithRefusingWindow()
    {
        QFETCH(QByteArray, window);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        XsmpPeer peer;
        const QByteArray address = peer.address();
        QVERIFY(!address.isEmpty());
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLatin1(address));
        child.setProcessEnvironment(environment);
        child.start(selfPath, {QLatin1String(kHeldPoll), work.path(), QString::fromLatin1("window " + window)});
        QVERIFY(child.waitForStarted());
        QByteArray out = outputUntil(child, "POLLING", 60000);
        QVERIFY2(out.contains("POLLING"), out.constData());
        QVERIFY(peer.waitFor("REGISTERED", 10000));
        peer.send("shutdown");
        QVERIFY2(peer.waitFor("SAVED 1", 20000), peer.read().constData());
        out += outputUntil(child, "END ", 30000);
        const bool ended = child.waitForFinished(20000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY2(ended, out.constData());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(out.contains("END result=0 step=2 ranOn=0"), out.constData());
        QVERIFY2(!out.contains("BOX "), out.constData());
        const std::unique_ptr<clsSession> stored = storedSessionOf(course);
        QVERIFY(stored);
        QCOMPARE(stored->questionTable().size(), 1);
    }

    // A session manager that goes away during a poll (its connection's
    // I/O error) never ends the program: the error is in errorlog.txt, the
    // class goes on, and the instructor's Quit later stores the poll.
    void sessionManagerLostKeepsTheClass()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        QByteArray out;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        {
            XsmpPeer peer;
            const QByteArray address = peer.address();
            QVERIFY(!address.isEmpty());
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLatin1(address));
            child.setProcessEnvironment(environment);
            child.start(selfPath, {QLatin1String(kHeldPoll), work.path(), QStringLiteral("quit after loss")});
            QVERIFY(child.waitForStarted());
            out = outputUntil(child, "POLLING", 60000);
            QVERIFY2(out.contains("POLLING"), out.constData());
            QVERIFY(peer.waitFor("REGISTERED", 10000));
            peer.kill();
        }
        out += outputUntil(child, "END ", 60000);
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(out.contains("RAN ON"), out.constData());
        QVERIFY2(out.contains("END result=0 step=2 ranOn=1"), out.constData());
        const QByteArray log = tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt")));
        QVERIFY2(log.contains("Session manager: the connection was lost"), log.constData());
        const std::unique_ptr<clsSession> stored = storedSessionOf(course);
        QVERIFY(stored);
        QCOMPARE(stored->questionTable().size(), 1);
    }

    // The quit signal (also beside one ignored since the start) and the
    // session's end stand for nobody at the screen: the store that fails at
    // the end goes to errorlog.txt, no box waits, and the program ends. So
    // also after the instructor's Quit when the signal comes while that
    // store waits (before the GUI thread can read the signal).
    void failedStoreAtTheEndShowsNoBox_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("ignored");
        QTest::newRow("SIGTERM") << QStringLiteral("SIGTERM") << 0;
        QTest::newRow("SIGTERM, SIGINT ignored at launch") << QStringLiteral("SIGTERM") << int(SIGINT);
        QTest::newRow("session manager shutdown") << QStringLiteral("shutdown") << 0;
        QTest::newRow("Quit, SIGTERM during the failing last store") << QStringLiteral("SIGTERM at the store") << 0;
    }

    void failedStoreAtTheEndShowsNoBox()
    {
        QFETCH(QString, road);
        QFETCH(int, ignored);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        XsmpPeer peer;
        const QByteArray address = peer.address();
        QVERIFY(!address.isEmpty());
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SESSION_MANAGER"), QString::fromLatin1(address));
        child.setProcessEnvironment(environment);
        const bool atStore = road == QLatin1String("SIGTERM at the store");
        {
            const SignalIgnored atLaunch(ignored);
            if (atStore)
                child.start(selfPath, {QLatin1String(kSlowLastStore), work.path(), QStringLiteral("failing")});
            else
                child.start(selfPath, {QLatin1String(kStoreFailing), work.path()});
        }
        QVERIFY(child.waitForStarted());
        const QByteArray marker = atStore ? "STORING" : "POLLING";
        QByteArray out = outputUntil(child, marker, 60000);
        QVERIFY2(out.contains(marker), out.constData());
        if (atStore) {
            QVERIFY(child.processId() > 0);
            sendSignals(child, {QStringLiteral("SIGTERM")});
            QVERIFY(signalsTaken(child, 20000));
            child.write("go\n");
        } else if (road.startsWith(QLatin1String("SIG"))) {
            QVERIFY(child.processId() > 0);
            sendSignals(child, {road});
        } else {
            QVERIFY(peer.waitFor("REGISTERED", 10000));
            peer.send("shutdown");
        }
        // A box would wait for its OK until the child's driver gives up (30 s).
        const bool ended = child.waitForFinished(20000);
        out += child.readAllStandardOutput();
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY2(!out.contains("BOX "), out.constData());
        QVERIFY(ended);
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 255); // the fatal exit of a failed store
        if (!atStore)                    // the folder in its place
            QVERIFY(sessionFileOf(course).isEmpty());
        const QByteArray log = tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt")));
        QVERIFY2(log.contains("Error writing to disk"), log.constData());
    }

    // A quit signal sent to a driver thread while the base is open stays
    // there: the base stays open, the poll gets its votes, and the class
    // session goes on to its end.
    void signalOnDriverThreadKeepsTheBase_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void signalOnDriverThreadKeepsTheBase()
    {
        QFETCH(int, signalNumber);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        planClassSession(kPolls, 1);
        int signalled = 0;
        bool openAfter = false;
        duringPoll = [&](int, int tick, QAction *) {
            if (tick == 10) {
                for (const char *name : {"StationReader", "DriverReader", "DriverConnect", "DriverEvents",
                                         "DriverParser", "DriverWriter"}) {
                    for (pid_t thread : threadsNamed(name)) {
                        if (::syscall(SYS_tgkill, ::getpid(), thread, signalNumber) == 0)
                            ++signalled;
                    }
                }
            } else if (tick == 35) {
                if (MainWindow *main = topLevel<MainWindow>())
                    openAfter = main->form()->baseConnectedToolButton->isEnabled();
            }
            return false;
        };
        QCOMPARE(runProgram(), 0);
        QVERIFY(signalled >= 6);
        QVERIFY(openAfter);
        QCOMPARE(classStep, 4);
        const std::unique_ptr<clsSession> stored = storedSessionOf(course);
        QVERIFY(stored);
        QCOMPARE(stored->questionTable().size(), 1);
        QVERIFY(!stored->answerRecords().isEmpty());
    }
};

int main(int argc, char **argv)
{
    const char *const modes[] = {kSecondStart, kStoreFailing, kHeldPoll, kQuitWithStoreFailing, kSlowLastStore};
    if (argc >= 3 && std::any_of(std::begin(modes), std::end(modes),
                                 [argv](const char *mode) { return qstrcmp(argv[1], mode) == 0; })) {
        prepareChildRun(argv[2]);
        if (qstrcmp(argv[1], kStoreFailing) == 0)
            return storeFailingRun(QByteArray());
        if (qstrcmp(argv[1], kQuitWithStoreFailing) == 0)
            return storeFailingRun(argc > 3 ? QByteArray(argv[3]) : QByteArray());
        if (qstrcmp(argv[1], kHeldPoll) == 0)
            return heldPollRun(argc > 3 ? QByteArray(argv[3]) : QByteArray());
        if (qstrcmp(argv[1], kSlowLastStore) == 0)
            return slowLastStoreRun(argc > 3 && qstrcmp(argv[3], "failing") == 0);
        leaveBoxesOpen = true;
        return runProgram();
    }
    return startupMain<TestStartupQuit>(argc, argv);
}
#include "tst_startupquit.moc"
