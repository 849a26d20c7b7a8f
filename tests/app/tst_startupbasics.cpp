// A start, its quit and its refusal, a restart after a killed session, the user guide and the update
// check, in the running program.
#include "startupfixture.h"

#include "lmspeer.h"

#include "core/singleinstanceguard.h"
#include "core/tallomirvariables.h"
#include "gui/updater/updatergui.h"
#include "gui/updater/updaterguiform.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>

#include <atomic>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace startuptest;

namespace {

// Watches a lock file for its next close: another instance's attempt that
// found the lock held (a taken lock stays open).
class FailedLockAttempt
{
public:
    explicit FailedLockAttempt(const QString &path) : m_fd(::inotify_init1(IN_CLOEXEC))
    {
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_CLOSE);
    }
    ~FailedLockAttempt()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FailedLockAttempt(const FailedLockAttempt &) = delete;
    FailedLockAttempt &operator=(const FailedLockAttempt &) = delete;
    // True once it was seen within timeoutMs.
    bool wait(int timeoutMs) const
    {
        pollfd watched{m_fd, POLLIN, 0};
        if (m_fd < 0 || ::poll(&watched, 1, timeoutMs) != 1)
            return false;
        alignas(inotify_event) char events[4096];
        return ::read(m_fd, events, sizeof events) > 0;
    }

private:
    const int m_fd;
};

// Catches the addresses the program hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class TestStartupBasics : public StartupTestCase
{
    Q_OBJECT

private slots:
    void startsShowsMainWindowAndQuits()
    {
        tallomir::test::TempWorkFolder work;
        QCOMPARE(runProgram(), 0);
        QVERIFY(seen.languageShown);
        QVERIFY(seen.mainWindowShown);
        QVERIFY(seen.fileSizeSignalIgnored);
        QVERIFY(seen.writePastLimitFailed);
        QVERIFY(seen.messages.isEmpty());
        QVERIFY(tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt"))).contains("main(): entered at"));
        // No web-voting configuration: the web row stays off.
        QVERIFY(!QFile::exists(work.filePath(QStringLiteral("Resources/Web_Voting_Config.xml"))));
        QVERIFY(!seen.webRowOn);
        // Driver, screenshot writer and simulated base threads end with each
        // run. WebKit keeps its own for the life of the process, started by
        // the first run's chart window: the second run counts.
        const QSet<QString> threadsBefore = threadIds();
        QCOMPARE(runProgram(), 0);
        // A joined thread's task can stay listed in /proc a moment longer on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT((threadIds() - threadsBefore).isEmpty(), 2000);
    }

    void secondInstanceOfSameVersionRefused()
    {
        tallomir::test::TempWorkFolder work;
        SingleInstanceGuard running;
        QCOMPARE(running.acquire(TallomirVariables::BuildValues::current().version), SingleInstanceGuard::Acquired);
        QCOMPARE(runProgram(), 0);
        QCOMPARE(seen.messages,
                 QStringList{"Tallomir is already running. \nOnly one instance of Tallomir can run at a time."});
        QVERIFY(!seen.languageShown);
        QVERIFY(!seen.mainWindowShown);
    }

    // No language is chosen before the check: the box speaks the one the
    // last run stored for the course it opened.
    void secondInstanceSpeaksTheLastRunsLanguage()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Bio"));
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                         "\"Language\",\"Portuguese\"\n"));
        SingleInstanceGuard running;
        QCOMPARE(running.acquire(TallomirVariables::BuildValues::current().version), SingleInstanceGuard::Acquired);
        QCOMPARE(runProgram(), 0);
        QCOMPARE(seen.messages, QStringList{QString::fromUtf8("O Tallomir já está em execução. \nSomente uma instância "
                                                              "do Tallomir pode ser executada por vez.")});
        QVERIFY(!seen.languageShown);
        QVERIFY(!seen.mainWindowShown);
        QCOMPARE(QCoreApplication::translate("SettingsWidget", "Save"), QStringLiteral("Save"));
    }

    // The main window's user guide: the program folder's copy when there is
    // one (an update replaces it), else the working folder's.
    void userGuideOpensTheProgramFoldersCopyFirst()
    {
        tallomir::test::TempWorkFolder work;
        // No application object lives between runs: the executable's folder from the kernel.
        const QString programCopy =
            QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath() +
            QStringLiteral("/UserGuide.pdf");
        QVERIFY(!QFileInfo::exists(programCopy));
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        auto openGuide = [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *main = qobject_cast<MainWindow *>(w))
                    main->form()->actionUser_Guide->trigger();
            }
        };
        onMainWindowShown = openGuide;
        const int first = runProgram();
        {
            QFile copy(programCopy);
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write("%PDF-1.4 program folder copy");
        }
        onMainWindowShown = openGuide;
        const int second = runProgram();
        QFile::remove(programCopy);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(first, 0);
        QCOMPARE(second, 0);
        QCOMPARE(catcher.opened, QList<QUrl>({QUrl::fromLocalFile(work.filePath(QStringLiteral("UserGuide.pdf"))),
                                              QUrl::fromLocalFile(programCopy)}));
    }

    // Check for Update in the running program against the update service on
    // 127.0.0.1 over TLS: up to date, Close, and Start New Session then works.
    // Then a start with the update flag in the program folder waits for a
    // held lock of its version, cleans up after its timer and checks for
    // updates once.
    void updateCheckInTheRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        LmsPeer peer(LmsPeer::Scheme::Https);
        // A port that was free a moment ago; the peer listens on it once the program's loop runs.
        const quint16 port = freeLocalPort();
        QVERIFY(port != 0);
        QString text = QString::fromUtf8(builtGlobalConfig());
        const QRegularExpression host(QStringLiteral("<updateHost>[^<]*</updateHost>"));
        QVERIFY(text.contains(host));
        text.replace(host, QStringLiteral("<updateHost>127.0.0.1:%1</updateHost>").arg(port));
        QVERIFY(tallomir::test::writeAll(work.filePath(QStringLiteral("Resources/global_config.xml")), text.toUtf8()));
        trustCa(peer.caFile());
        const QString os = TallomirVariables(nullptr).getOsCode();
        LmsPeer::Reply upToDate;
        upToDate.path = "/tmq7files/tallomir/QA/tallomir-QA-124.xml";
        upToDate.body = "<build><version>7.19.0</version><url os=\"" + os.toUtf8() + "\"></url><noUpdate/></build>";
        upToDate.keep = true;
        peer.addReply(upToDate);
        bool started = false;
        onMainWindowShown = [&] { started = peer.start(port); };

        // Clicks Close once the dialog says the program is up to date; true while busy.
        int step = 0;
        int ticks = 0;
        QString shownTitle;
        auto closeUpToDate = [&]() -> bool {
            UpdaterGUI *dialog = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *d = qobject_cast<UpdaterGUI *>(w))
                    dialog = d;
            }
            if (!dialog || ++ticks > 200)
                return false;
            if (step == 1 && dialog->isVisible() && dialog->form()->cancelButton->text() == QLatin1String("Close")) {
                step = 2;
                shownTitle = dialog->form()->title->text();
                QTimer::singleShot(0, dialog->form()->cancelButton, &QPushButton::click);
            }
            return step < 2 || dialog->isVisible();
        };
        const PlannedPoll onePoll[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(onePoll, 1);
        beforeClassSession = [&]() -> bool {
            if (!baseReady() && step == 0)
                return true;
            if (step == 0) {
                step = 1;
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (auto *main = qobject_cast<MainWindow *>(w))
                        QTimer::singleShot(0, main->getAction(MainWindow::ActionCheckForUpdate), &QAction::trigger);
                }
                return true;
            }
            return closeUpToDate();
        };
        gradebookWalk = [](GradebookWindow *) { return false; };
        const int first = runProgram();
        beforeClassSession = nullptr;
        runClassSession = false;
        pollPlan = kPolls;
        gradebookWalk = nullptr;
        QCOMPARE(first, 0);
        QVERIFY(started);
        QCOMPARE(step, 2);
        QCOMPARE(shownTitle, QStringLiteral("Your Tallomir Classic software is up to date."));
        QVERIFY2(seen.messages.isEmpty(), qPrintable(seen.messages.join(QLatin1Char('|'))));
        QCOMPARE(peer.requests().size(), 1);
        QCOMPARE(peer.requests().first().query, "OS=" + os.toUtf8());
        QCOMPARE(peer.requests().first().header("User-Agent"), QByteArray("tallomir 124"));
        QVERIFY(storedSessionOf(course));

        // What an installation leaves in the program folder for the next start.
        const QString program = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
        const QString flag = program + QStringLiteral("/updateFlag");
        const QString package = program + QStringLiteral("/update-test.zip");
        const QString oldVersion = program + QStringLiteral("/Archive/Version_0_b0");
        QVERIFY(!QFileInfo::exists(flag) && !QFileInfo::exists(program + QStringLiteral("/Archive")));
        QVERIFY(tallomir::test::writeAll(flag, "flag update file\nupdate-test.zip\n"));
        QVERIFY(tallomir::test::writeAll(package, "package"));
        QVERIFY(tallomir::test::writeAll(oldVersion + QStringLiteral("/deleteAfter"), "flag delete folder\n"));
        // Its listening socket belonged to the ended run's event loop.
        peer.stop();
        peer.reset();
        peer.addReply(upToDate);
        started = false;
        onMainWindowShown = [&] { started = peer.start(port); };
        step = 1;
        ticks = 0;
        shownTitle.clear();
        beforeClose = [&](MainWindow *) { return closeUpToDate(); };
        // The installing program still holds the lock of this version.
        auto running = std::make_unique<SingleInstanceGuard>();
        QCOMPARE(running->acquire(TallomirVariables::BuildValues::current().version), SingleInstanceGuard::Acquired);
        std::atomic<bool> released{false};
        // The installer quits once the new start has found its lock held.
        const FailedLockAttempt attempt(running->lockFilePath());
        std::thread installer([&] {
            attempt.wait(30000);
            released = true;
            running->release();
        });
        const int second = runProgram();
        installer.join();
        const bool flagLeft = QFileInfo::exists(flag);
        const bool packageLeft = QFileInfo::exists(package);
        const bool folderLeft = QFileInfo::exists(oldVersion);
        QFile::remove(flag);
        QFile::remove(package);
        QDir(program + QStringLiteral("/Archive")).removeRecursively();
        QCOMPARE(second, 0);
        QVERIFY(released);
        QVERIFY(seen.mainWindowShown);
        QVERIFY(started);
        QVERIFY2(seen.messages.isEmpty(), qPrintable(seen.messages.join(QLatin1Char('|'))));
        QVERIFY(!flagLeft);
        QVERIFY(!packageLeft);
        QVERIFY(!folderLeft);
        QCOMPARE(step, 2);
        QCOMPARE(shownTitle, QStringLiteral("Your Tallomir Classic software is up to date."));
        QCOMPARE(peer.requests().size(), 1);
    }

    // A program killed during its third poll; the next start resumes the
    // session: the two stored polls, then the new one, in the same file.
    void resumeAfterKill()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QString sessionFolder = course + QStringLiteral("/SessionData");
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), rosterOf(3)));
        QProcess killed;
        killed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        killed.start(selfPath, {QStringLiteral("--killed-run"), work.path()});
        QVERIFY(killed.waitForStarted());
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (!out.contains("POLLING") && clock.elapsed() < 60000 && killed.state() == QProcess::Running) {
            killed.waitForReadyRead(500);
            out += killed.readAllStandardOutput();
        }
        QVERIFY2(out.contains("POLLING"), out.constData());
        killed.kill();
        QVERIFY(killed.waitForFinished(10000));
        // The loan dialog opened modal during the class session with the
        // session's duration chosen and capture on; the login press filled it.
        const QString lent = remoteText(kLoanRemote);
        QVERIFY2(out.contains("LOAN modal=1 temporary=1 transmit=1 field=" + lent.toLatin1() + "\n"), out.constData());

        const QStringList before = QDir(sessionFolder).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
        QCOMPARE(before.size(), 1);
        {
            clsSession stored(0, sessionFolder + "/" + before.first(), course, before.first());
            stored.computeStudentScores();
            QCOMPARE(stored.questionTable().size(), 2);
            // The session loan names its borrower in the stored session; it
            // never became a registration.
            QCOMPARE(stored.getLoanedClickers().value(QLatin1Char('#') + lent), QStringLiteral("s02"));
            QCOMPARE(stored.answerRecords().value(QLatin1Char('#') + lent).value(1).answerText, QStringLiteral("C"));
            QVERIFY(
                !tallomir::test::readAll(sessionFolder + QStringLiteral("/RemoteID.csv")).contains(lent.toLatin1()));
        }

        planClassSession(kPolls, 1);
        resumeSession = true;
        loanRemoteVotes = true;
        const int result = runProgram();
        QCOMPARE(classStep, 4);
        QCOMPARE(result, 0);
        QCOMPARE(seen.messages, QStringList{});

        const QStringList after = QDir(sessionFolder).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
        QCOMPARE(after, before);
        clsSession session(0, sessionFolder + "/" + after.first(), course, after.first());
        session.computeStudentScores();
        QCOMPARE(session.questionTable().size(), 3);
        QCOMPARE(session.getQuestionType(1), QStringLiteral("MC"));
        QCOMPARE(session.getQuestionType(2), QStringLiteral("NU"));
        QCOMPARE(session.getQuestionType(3), QStringLiteral("MC"));
        QCOMPARE(session.getQuestionKey(3), 3);
        // The resumed session's loans outlived the session start's clear: the
        // rewritten file still names the borrower of the remote that answered
        // the new poll.
        QCOMPARE(session.answerRecords().value(QLatin1Char('#') + lent).value(3).answerText, QStringLiteral("C"));
        QCOMPARE(session.getLoanedClickers().value(QLatin1Char('#') + lent), QStringLiteral("s02"));
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupBasics>(argc, argv);
}
#include "tst_startupbasics.moc"
