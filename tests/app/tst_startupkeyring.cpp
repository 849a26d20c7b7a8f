// A start with a saved web-voting account against a keyring that takes calls
// and never answers (tm_secretservicepeer on a session bus of the test's
// own), as one asking for a password nobody types. The program runs as a
// child process, on that bus, with the real keyring store. And the boxes a
// start holds for the language (no keyring, no web-voting service), closed
// before the main window shows.
#include "startupfixture.h"

#include "settings/keychaincredentialstore.h"
#include "settings/webvotingsettings.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>

using namespace startuptest;

namespace {

constexpr char kKeyringStart[] = "--keyring-start-run";
constexpr char kBoxStart[] = "--box-start-run";

// The keyring store of the child run, each call told on standard output as
// it begins ("KEYRING begin <op> <thread>") and as it returns ("KEYRING end
// <op> <thread> <result> <ms>"), so the test sees which calls waited.
class ToldKeyring : public tallomir::ICredentialStore
{
public:
    explicit ToldKeyring(int timeoutMs) : m_store(QStringLiteral("Tallomir"), timeoutMs) {}

    tallomir::CredentialResult read(const QString &key, QString *secret) override
    {
        return told("read", [&] { return m_store.read(key, secret); });
    }
    tallomir::CredentialResult write(const QString &key, const QString &secret) override
    {
        return told("write", [&] { return m_store.write(key, secret); });
    }
    tallomir::CredentialResult remove(const QString &key) override
    {
        return told("remove", [&] { return m_store.remove(key); });
    }

private:
    template <class Call>
    tallomir::CredentialResult told(const char *op, Call call)
    {
        const char *thread = QThread::currentThread() == qApp->thread() ? "gui" : "worker";
        std::fprintf(stdout, "KEYRING begin %s %s\n", op, thread);
        std::fflush(stdout);
        QElapsedTimer clock;
        clock.start();
        const tallomir::CredentialResult result = call();
        std::fprintf(stdout, "KEYRING end %s %s %d %lld\n", op, thread, int(result),
                     static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
        return result;
    }

    tallomir::KeychainCredentialStore m_store;
};

// The child run: the program started once in the work folder, its keyring
// store waiting timeoutMs per call.
bool g_keyringRun = false;
QElapsedTimer g_sinceStart;

int keyringStartRun(const char *workFolder, int timeoutMs)
{
    g_sinceStart.start();
    g_keyringRun = true;
    prepareChildRun(workFolder);
    ToldKeyring keyring(timeoutMs);
    tallomir::setCredentialStore(&keyring);
    answerBoxes = true;
    const int result = runProgram();
    tallomir::setCredentialStore(nullptr);
    for (const auto &box : answered)
        std::fprintf(stdout, "BOX %s\n", qPrintable(box.windowTitle));
    std::fflush(stdout);
    return result;
}

// In the child run: "MAIN <ms>" when the main window first shows, counted
// from the process's start. The boxes are answered at once, also one that
// comes while no other window shows yet: the start goes on to the main window.
void watchTheStart()
{
    if (!g_keyringRun)
        return;
    // Made once the application is whole: this runs inside its constructor.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        MainWindow *main = topLevel<MainWindow>();
        if (!main || !main->isVisible())
            return;
        timer->stop();
        std::fprintf(stdout, "MAIN %lld\n", static_cast<long long>(g_sinceStart.elapsed()));
        std::fflush(stdout);
    });
    timer->start(50);
}
Q_COREAPP_STARTUP_FUNCTION(watchTheStart)

// Keeps the language form off the screen, as a window manager that has not
// mapped it yet, and closes it at once: the splash still waits for it when
// the boxes held for the language show.
class LanguageFormClosedUnmapped : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->inherits("SelectLanguage")) {
            auto *form = static_cast<QWidget *>(watched);
            form->setAttribute(Qt::WA_DontShowOnScreen);
            QTimer::singleShot(0, form, &QWidget::close);
        }
        return false;
    }
};

// The child run of a start whose boxes come before the main window (the
// keyring's) or once it shows (the web course list's): the real keyring
// store (on no bus), or the memory one given the web-voting passwords; each
// box closed by the road ("OK", "Escape", "window closed"), the main window
// only after the first box.
// Told on standard output: "BOX <main window shown 0|1> <text>" as a box is
// closed, "CLOSE" when the driver closes the main window, "QUIT" when the
// program's event loop ends.
int boxStartRun(const char *workFolder, bool keyringStore, const QString &road, const QStringList &passwords)
{
    prepareChildRun(workFolder);
    if (keyringStore) {
        tallomir::setCredentialStore(nullptr);
    } else {
        credentials.write(WebVotingSettings::instructorPasswordKey(), passwords.value(0));
        credentials.write(WebVotingSettings::servicePasswordKey(), passwords.value(1));
    }
    onApplicationMade = [] {
        qApp->installEventFilter(new LanguageFormClosedUnmapped(qApp));
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            std::fputs("QUIT\n", stdout);
            std::fflush(stdout);
        });
    };
    static bool boxClosed = false;
    closeBox = [road](QMessageBox *box) {
        boxClosed = true;
        const MainWindow *main = topLevel<MainWindow>();
        std::fprintf(stdout, "BOX %d %s\n", int(main && main->isVisible()), qPrintable(box->text()));
        std::fflush(stdout);
        if (road == QLatin1String("Escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (road == QLatin1String("window closed")) {
            // As the window manager's close reaches the window.
            QCloseEvent close;
            QCoreApplication::sendEvent(box->windowHandle(), &close);
        } else {
            box->button(QMessageBox::Ok)->click();
        }
    };
    beforeClose = [ticks = 0](MainWindow *) mutable {
        if (!boxClosed && ++ticks < 400)
            return true;
        std::fputs("CLOSE\n", stdout);
        std::fflush(stdout);
        return false;
    };
    return runProgram();
}

// A process whose standard output is read line by line without an event loop.
class LineReader
{
public:
    explicit LineReader(QProcess &process) : m_process(process) {}

    // Waits up to ms for a line that starts with prefix; the lines so far.
    bool waitFor(const QByteArray &prefix, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            while (m_process.canReadLine())
                m_lines << m_process.readLine().trimmed();
            if (has(prefix))
                return true;
            if (clock.elapsed() >= ms || m_process.state() != QProcess::Running)
                return false;
            m_process.waitForReadyRead(int(std::min<qint64>(200, ms - clock.elapsed())));
        }
    }
    bool has(const QByteArray &prefix) const
    {
        return std::any_of(m_lines.begin(), m_lines.end(),
                           [&prefix](const QByteArray &line) { return line.startsWith(prefix); });
    }
    QList<QByteArray> linesFrom(const QByteArray &prefix)
    {
        m_lines << m_process.readAllStandardOutput().split('\n');
        QList<QByteArray> found;
        for (const QByteArray &line : qAsConst(m_lines)) {
            if (line.trimmed().startsWith(prefix))
                found << line.trimmed();
        }
        return found;
    }
    QByteArray text() const
    {
        QByteArray all;
        for (const QByteArray &line : m_lines)
            all += line + '\n';
        return all;
    }

private:
    QProcess &m_process;
    QList<QByteArray> m_lines;
};

// A session bus of the test's own (dbus-daemon) and the silent secret
// service on it, for the program's run.
class SilentKeyringBus
{
public:
    SilentKeyringBus() : m_peerLines(m_peer)
    {
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted())
            return;
        QElapsedTimer clock;
        clock.start();
        while (!m_daemon.canReadLine() && clock.elapsed() < 20000 && m_daemon.state() == QProcess::Running)
            m_daemon.waitForReadyRead(200);
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        if (m_address.isEmpty())
            return;
        m_peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_peer.setProcessEnvironment(environment());
        m_peer.start(QStringLiteral(TM_SECRETSERVICEPEER), QStringList());
        m_ready = m_peer.waitForStarted() && m_peerLines.waitFor("ready", 20000);
    }
    ~SilentKeyringBus()
    {
        m_peer.closeWriteChannel();
        if (!m_peer.waitForFinished(10000))
            m_peer.kill();
        m_peer.waitForFinished();
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(10000))
            m_daemon.kill();
        m_daemon.waitForFinished();
    }
    SilentKeyringBus(const SilentKeyringBus &) = delete;
    SilentKeyringBus &operator=(const SilentKeyringBus &) = delete;

    bool ready() const { return m_ready; }
    // This process's environment on the bus, with no desktop named, so that
    // the keyring store takes the secret service.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION"})
            environment.remove(QLatin1String(name));
        return environment;
    }
    // Waits up to ms for the service to hold a call.
    bool waitForCall(int ms) { return m_peerLines.waitFor("call ", ms); }

private:
    QProcess m_daemon;
    QProcess m_peer;
    LineReader m_peerLines;
    QString m_address;
    bool m_ready = false;
};

} // namespace

class TestStartupKeyring : public StartupTestCase
{
    Q_OBJECT

private slots:
    // The start waits on the silent keyring once, for one time-out; every
    // later call of the start answers at once, and the main window shows.
    // A quit signal during that wait ends the program as the signal does,
    // within a second: before the program's state machine runs there is no
    // Quit road to take.
    void silentKeyringHoldsTheStartOnce_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("no signal") << 0;
        QTest::newRow("SIGTERM during the wait") << int(SIGTERM);
    }

    void silentKeyringHoldsTheStartOnce()
    {
        QFETCH(int, signalNumber);
        // Long enough that a second wait, or a signal taken only after the
        // wait, stands out from a loaded machine's start.
        constexpr int kTimeoutMs = 8000;
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Physics"));
        WebVotingPeer webVoting;
        QVERIFY(webVoting.start());
        QVERIFY(prepareWebVoting(work, webVoting, {QStringLiteral("Physics")}));
        SilentKeyringBus bus;
        QVERIFY(bus.ready());

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setProcessEnvironment(bus.environment());
        child.start(selfPath, {QLatin1String(kKeyringStart), work.path(), QString::number(kTimeoutMs)});
        QVERIFY(child.waitForStarted());
        LineReader out(child);
        const auto stopChild = qScopeGuard([&child] {
            if (child.state() != QProcess::NotRunning) {
                child.kill();
                child.waitForFinished();
            }
        });

        if (signalNumber != 0) {
            QVERIFY2(out.waitFor("KEYRING begin", 60000), out.text().constData());
            QVERIFY(bus.waitForCall(kTimeoutMs / 2));
            QVERIFY2(!out.has("KEYRING end"), out.text().constData()); // still waiting
            QVERIFY(child.processId() > 0);
            QElapsedTimer sinceSignal;
            sinceSignal.start();
            ::kill(pid_t(child.processId()), signalNumber);
            const bool ended = child.waitForFinished(3000);
            QVERIFY2(ended, qPrintable(QStringLiteral("still running %1 ms after the signal; output:\n%2")
                                           .arg(sinceSignal.elapsed())
                                           .arg(QString::fromUtf8(out.text()))));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            QCOMPARE(child.exitCode(), signalNumber);
            QVERIFY2(!out.has("MAIN "), out.text().constData());
            return;
        }

        // The start itself takes some seconds on a loaded machine; a second
        // wait of the keyring would take as long again as the first.
        const bool shown = out.waitFor("MAIN ", 3 * kTimeoutMs);
        QVERIFY(child.state() == QProcess::NotRunning || child.waitForFinished(60000));
        const QList<QByteArray> main = out.linesFrom("MAIN ");
        const QList<QByteArray> calls = out.linesFrom("KEYRING end ");
        const QByteArray told = out.text();
        QVERIFY2(shown && main.size() == 1, told.constData());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // The account's passwords are read more than once during the start.
        QVERIFY2(calls.size() >= 2, told.constData());
        int waited = 0;
        for (const QByteArray &call : calls) {
            const QList<QByteArray> fields = call.split(' ');
            QCOMPARE(fields.value(4).toInt(), int(tallomir::CredentialResult::Unavailable));
            const int ms = fields.value(5).toInt();
            if (waited == 0 && ms >= kTimeoutMs * 9 / 10) { // a coarse timer's 5 %
                waited = ms;
                continue;
            }
            QVERIFY2(ms < 1000, told.constData()); // at once, not after a wait of its own
        }
        QVERIFY2(waited > 0, told.constData()); // the first call ran out its time-out
        // Told once that passwords are not remembered.
        QCOMPARE(out.linesFrom("BOX Passwords not remembered").size(), 1);
        QCOMPARE(out.linesFrom("BOX ").size(), 1);
        // One wait and the start itself; a second wait would take it past.
        QVERIFY2(main.first().mid(5).toInt() < 2 * kTimeoutMs, told.constData());
    }

    // A box of the start that waits for the language comes before the main
    // window when the form closes before it reached the screen. Closing the
    // box then, by any road, is no close of the program's last window: the
    // start goes on to the main window. The web course list is asked only
    // once the main window shows: its box comes then, and closing it ends
    // nothing either.
    void startBoxClosedBeforeTheMainWindow_data()
    {
        QTest::addColumn<bool>("keyringGone"); // else the web-voting service is
        QTest::addColumn<QString>("road");
        QTest::addColumn<QByteArray>("boxText"); // its first box, as the child tells it
        const QByteArray keyring = "No keyring service could be reached. Passwords you enter are used until "
                                   "Tallomir closes and are not remembered.";
        const QByteArray network = "Tallomir GO: Network or server error";
        for (const char *road : {"OK", "Escape", "window closed"}) {
            QTest::newRow(qPrintable(QStringLiteral("no keyring, %1").arg(QLatin1String(road))))
                << true << QString::fromLatin1(road) << "BOX 0 " + keyring;
            QTest::newRow(qPrintable(QStringLiteral("service unreachable, %1").arg(QLatin1String(road))))
                << false << QString::fromLatin1(road) << "BOX 1 " + network;
        }
    }

    void startBoxClosedBeforeTheMainWindow()
    {
        QFETCH(bool, keyringGone);
        QFETCH(QString, road);
        QFETCH(QByteArray, boxText);
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Physics"));
        WebVotingPeer webVoting;
        QVERIFY(webVoting.start());
        QVERIFY(prepareWebVoting(work, webVoting, {QStringLiteral("Physics")}));
        if (!keyringGone)
            webVoting.stop();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No keyring service: the real store finds no session bus.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setProcessEnvironment(environment);
        QString instructorPassword, servicePassword;
        credentials.read(WebVotingSettings::instructorPasswordKey(), &instructorPassword);
        credentials.read(WebVotingSettings::servicePasswordKey(), &servicePassword);
        child.start(selfPath, {QLatin1String(kBoxStart), work.path(), QString::number(int(keyringGone)), road,
                               instructorPassword, servicePassword});
        QVERIFY(child.waitForStarted());
        const auto stopChild = qScopeGuard([&child] {
            if (child.state() != QProcess::NotRunning) {
                child.kill();
                child.waitForFinished();
            }
        });
        LineReader out(child);
        // The driver gives up after 30 s of a run.
        QVERIFY(child.waitForFinished(60000));
        const QList<QByteArray> lines = out.linesFrom(QByteArray());
        const QList<QByteArray> boxes = out.linesFrom("BOX ");
        const QByteArray told = out.text();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // The road under test: the first box closed, before the main window
        // or with it.
        QVERIFY2(!boxes.isEmpty(), told.constData());
        QCOMPARE(boxes.first(), boxText);
        // The run went on to the main window, and its event loop ended with
        // the driver's close of it, not before.
        const int closed = lines.indexOf("CLOSE");
        QVERIFY2(closed >= 0 && lines.indexOf("QUIT") > closed, told.constData());
    }
};

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], kKeyringStart) == 0)
        return keyringStartRun(argv[2], QByteArray(argv[3]).toInt());
    if (argc >= 7 && qstrcmp(argv[1], kBoxStart) == 0)
        return boxStartRun(argv[2], qstrcmp(argv[3], "1") == 0, QString::fromLocal8Bit(argv[4]),
                           {QString::fromLocal8Bit(argv[5]), QString::fromLocal8Bit(argv[6])});
    return startupMain<TestStartupKeyring>(argc, argv);
}
#include "tst_startupkeyring.moc"
