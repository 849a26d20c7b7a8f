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
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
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
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    XsmpPeer(const XsmpPeer &) = delete;
    XsmpPeer &operator=(const XsmpPeer &) = delete;

    void send(const char *command)
    {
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

// While alive, the three quit signals are ignored in this process, so that a
// child started meanwhile begins with them ignored (exec keeps an ignored
// signal), as a shell's background job begins with SIGINT ignored or a
// nohup run with SIGHUP.
class QuitSignalsIgnored
{
public:
    explicit QuitSignalsIgnored(bool ignore) : m_ignore(ignore)
    {
        struct sigaction action = {};
        action.sa_handler = SIG_IGN;
        sigemptyset(&action.sa_mask);
        for (int i = 0; m_ignore && i < 3; ++i)
            sigaction(kQuitSignals[i], &action, &m_before[i]);
    }
    ~QuitSignalsIgnored()
    {
        for (int i = 0; m_ignore && i < 3; ++i)
            sigaction(kQuitSignals[i], &m_before[i], nullptr);
    }
    QuitSignalsIgnored(const QuitSignalsIgnored &) = delete;
    QuitSignalsIgnored &operator=(const QuitSignalsIgnored &) = delete;

private:
    static constexpr int kQuitSignals[3] = {SIGTERM, SIGHUP, SIGINT};
    bool m_ignore;
    struct sigaction m_before[3] = {};
};

// The modes this executable runs in as the test's child process.
constexpr char kSecondStart[] = "--second-start-run";
constexpr char kStoreFailing[] = "--store-failing-run";
constexpr char kHeldPoll[] = "--held-poll-run";
constexpr char kQuitWithStoreFailing[] = "--quit-store-failing-run";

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

// A class session of one poll, held open from its tenth tick ("POLLING")
// until ten ticks after a session manager's save; then the driver stops it.
int heldPollRun()
{
    planClassSession(kPolls, 1);
    leaveBoxesOpen = true;
    int savedAt = 0;
    bool ranOn = false;
    bool told = false;
    duringPoll = [&](int, int tick, QAction *) {
        if (tick < 10)
            return false;
        if (!told) {
            told = true;
            QObject::connect(qApp, &QGuiApplication::commitDataRequest,
                             [&savedAt](QSessionManager &) { savedAt = std::max(pollTicks, 1); });
            fputs("POLLING\n", stdout);
            fflush(stdout);
        }
        if (savedAt > 0 && pollTicks >= savedAt + 10) {
            ranOn = true;
            return false;
        }
        return true;
    };
    const int result = runProgram();
    fprintf(stdout, "END result=%d step=%d ranOn=%d\n", result, classStep, int(ranOn));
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
    // opens) ends on each quit signal, also on one ignored since the start.
    void secondStartBoxEndsOnSignal_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("ignored");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false;
        QTest::newRow("SIGTERM, ignored at launch") << int(SIGTERM) << true;
        QTest::newRow("SIGINT, ignored at launch") << int(SIGINT) << true;
        QTest::newRow("SIGHUP, ignored at launch") << int(SIGHUP) << true;
    }

    void secondStartBoxEndsOnSignal()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, ignored);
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
                const QuitSignalsIgnored atLaunch(ignored);
                second.start(selfPath, {QLatin1String(kSecondStart), work.path()});
            }
            if (!second.waitForStarted())
                return;
            out = outputUntil(second, "BOX ", 60000);
            if (!out.contains("BOX "))
                return;
            if (second.processId() > 0)
                ::kill(pid_t(second.processId()), signalNumber);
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
        QCOMPARE(exitCode, signalNumber);
    }

    // The instructor's own close keeps the box of a store that failed at
    // its end. After the state machine has finished no Quit road is left:
    // a signal under that box ends the program as the signal would without
    // a handler, by its default action if it was ignored since the start.
    void boxAfterTheQuitEndsOnSignal_data()
    {
        QTest::addColumn<QString>("close");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("ignored");
        QTest::newRow("main window, SIGTERM") << QStringLiteral("main window") << int(SIGTERM) << false;
        QTest::newRow("main window, SIGHUP") << QStringLiteral("main window") << int(SIGHUP) << false;
        QTest::newRow("toolbar by the window manager, SIGTERM") << QStringLiteral("toolbar") << int(SIGTERM) << false;
        QTest::newRow("main window, SIGINT, ignored at launch") << QStringLiteral("main window") << int(SIGINT) << true;
        QTest::newRow("main window, SIGHUP, ignored at launch") << QStringLiteral("main window") << int(SIGHUP) << true;
        QTest::newRow("toolbar by the window manager, SIGTERM, ignored at launch")
            << QStringLiteral("toolbar") << int(SIGTERM) << true;
    }

    void boxAfterTheQuitEndsOnSignal()
    {
        QFETCH(QString, close);
        QFETCH(int, signalNumber);
        QFETCH(bool, ignored);
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Physics"));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        {
            const QuitSignalsIgnored atLaunch(ignored);
            child.start(selfPath, {QLatin1String(kQuitWithStoreFailing), work.path(), close});
        }
        QVERIFY(child.waitForStarted());
        QByteArray out = outputUntil(child, "BOX ", 60000);
        QVERIFY2(out.contains("BOX "), out.constData());
        QVERIFY(child.processId() > 0);
        ::kill(pid_t(child.processId()), signalNumber);
        // The box waits for its OK until the child's driver gives up (30 s).
        const bool ended = child.waitForFinished(20000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        QVERIFY(ended);
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), signalNumber);
    }

    // A second quit signal while the Quit road of the first is taken ends
    // the program at once. Two different signals, so that the second is
    // not merged into the first while both wait; either may come first.
    // Also when both were ignored since the start.
    void secondSignalEndsAtOnce_data()
    {
        QTest::addColumn<bool>("ignored");
        QTest::newRow("handled at launch") << false;
        QTest::newRow("ignored at launch") << true;
    }

    void secondSignalEndsAtOnce()
    {
        QFETCH(bool, ignored);
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Physics"));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        {
            const QuitSignalsIgnored atLaunch(ignored);
            child.start(selfPath, {QLatin1String(kHeldPoll), work.path()});
        }
        QVERIFY(child.waitForStarted());
        const QByteArray out = outputUntil(child, "POLLING", 60000);
        QVERIFY2(out.contains("POLLING"), out.constData());
        QVERIFY(child.processId() > 0);
        ::kill(pid_t(child.processId()), SIGTERM);
        ::kill(pid_t(child.processId()), SIGINT);
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(child.exitCode() == SIGTERM || child.exitCode() == SIGINT,
                 qPrintable(QString::number(child.exitCode())));
    }

    // The quit signal (also one ignored since the start) and the session's
    // end stand for nobody at the screen: the store that fails at the end
    // goes to errorlog.txt, no box waits, and the program ends.
    void failedStoreAtTheEndShowsNoBox_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("ignored");
        QTest::newRow("SIGTERM") << QStringLiteral("SIGTERM") << false;
        QTest::newRow("SIGINT, ignored at launch") << QStringLiteral("SIGINT") << true;
        QTest::newRow("session manager shutdown") << QStringLiteral("shutdown") << false;
    }

    void failedStoreAtTheEndShowsNoBox()
    {
        QFETCH(QString, road);
        QFETCH(bool, ignored);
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
            const QuitSignalsIgnored atLaunch(ignored);
            child.start(selfPath, {QLatin1String(kStoreFailing), work.path()});
        }
        QVERIFY(child.waitForStarted());
        QByteArray out = outputUntil(child, "POLLING", 60000);
        QVERIFY2(out.contains("POLLING"), out.constData());
        if (road.startsWith(QLatin1String("SIG"))) {
            QVERIFY(child.processId() > 0);
            ::kill(pid_t(child.processId()), road == QLatin1String("SIGTERM") ? SIGTERM : SIGINT);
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
        const QString file = sessionFileOf(course);
        QVERIFY(file.isEmpty()); // the folder in its place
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
    const char *const modes[] = {kSecondStart, kStoreFailing, kHeldPoll, kQuitWithStoreFailing};
    if (argc >= 3 && std::any_of(std::begin(modes), std::end(modes),
                                 [argv](const char *mode) { return qstrcmp(argv[1], mode) == 0; })) {
        prepareChildRun(argv[2]);
        if (qstrcmp(argv[1], kStoreFailing) == 0)
            return storeFailingRun(QByteArray());
        if (qstrcmp(argv[1], kQuitWithStoreFailing) == 0)
            return storeFailingRun(argc > 3 ? QByteArray(argv[3]) : QByteArray());
        if (qstrcmp(argv[1], kHeldPoll) == 0)
            return heldPollRun();
        leaveBoxesOpen = true;
        return runProgram();
    }
    return startupMain<TestStartupQuit>(argc, argv);
}
#include "tst_startupquit.moc"
