// Quitting the running program while its web polls fetch votes from the web-voting peer.
#include "startupfixture.h"

#include "services/replylimits.h"
#include "services/webvoting/vellumetsoapprotocol.h"

#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace startuptest;

class TestStartupWebVotingQuit : public StartupTestCase
{
    Q_OBJECT

private slots:

    // Quit while web polls run: leaving waits for the fetch loops' final
    // fetches, whose votes reach the session file, and no fetch thread
    // outlives the program.
    void quitDuringWebPoll_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::newRow("quit during a poll with web votes") << 0;
        QTest::newRow("quit at once after the start") << 1;
        QTest::newRow("stop, start and quit within the final fetches") << 2;
    }

    void quitDuringWebPoll()
    {
        QFETCH(int, scenario);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        WebVotingPeer peer;
        QVERIFY(!builtGlobalConfig().isEmpty());
        // Before the peer's threads and the web run: the count the process
        // returns to.
        const QSet<QString> threadsBefore = threadIds();
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}, {IVoteConstants::MultipleChoice, false}};
        const int polls = scenario == 2 ? 2 : 1;
        planClassSession(plan, polls);
        beforeClassSession = [] { return !baseReady(); };
        answerBoxes = true;
        // The main window's close is the program's Quit, also while it is hidden behind the toolbar.
        auto quit = [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *main = qobject_cast<MainWindow *>(w))
                    QTimer::singleShot(0, main, &QWidget::close);
            }
        };
        const QByteArray early = webVote(1, QStringLiteral("A"), 1);
        const QByteArray lateRow = webVote(polls, QStringLiteral("C"), 2);
        ReplyAfterPollEnd late(peer, polls, webVotes({early, lateRow}));
        bool quitting = false;
        duringPoll = [&](int poll, int tick, QAction *startStop) {
            if (quitting)
                return true;
            if (scenario == 0 && tick == 5)
                peer.setReply(QStringLiteral("FetchVotesMAC"), webVotes({early}));
            if ((scenario == 0 && tick == 20) || (scenario == 1 && tick == 1) || (scenario == 2 && poll == 1)) {
                // Slow replies stretch the final fetches beyond the base's
                // own stop, after which the service sees the poll's end.
                if (scenario != 2)
                    peer.setDelay(300);
                quitting = true;
                quit();
                return true;
            }
            if (scenario == 2 && tick == 5) {
                // Slow fetches keep the first loop in its final fetches
                // while the second poll starts, and its first final fetch
                // mostly comes after the poll's end. The poll's own calls
                // stay quick.
                peer.setDelay(QStringLiteral("FetchVotesMAC"), 1000);
            }
            if (scenario == 2 && tick == 10) {
                classStep = 3;
                QTimer::singleShot(0, startStop, &QAction::trigger);
                return true;
            }
            return false;
        };
        const int result = runProgram();
        const QList<WebVotingPeer::Request> requests = peer.requests();
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QVERIFY(quitting);
        QCOMPARE(answered.size(), 0);
        // A joined thread's task can stay listed in /proc a moment longer on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT((threadIds() - threadsBefore).isEmpty(), 2000);

        // Each poll's loop made its three final fetches and ended by itself.
        const QByteArray log = tallomir::test::readAll(work.filePath(QStringLiteral("tmq7debuglog.txt")));
        QCOMPARE(log.count("Number of remaining vellumet fetch votes attempts: 1"), polls);
        QCOMPARE(log.count("finished to fetch server votes"), polls);
        const QStringList ops = operationsOf(requests);
        QCOMPARE(ops.count(QStringLiteral("StartPollingMAC")), polls);
        QCOMPARE(ops.count(QStringLiteral("EndPollingMAC")), polls);
        QVERIFY(ops.contains(QStringLiteral("EndSessionMAC")));
        if (scenario == 2) {
            // The second poll started before the first loop's final fetches were over.
            int fetchesBetween = 0;
            for (int i = endOfPoll(requests, 1) + 1; i < requests.size(); ++i) {
                if (requests.at(i).operation == QLatin1String("StartPollingMAC"))
                    break;
                fetchesBetween += requests.at(i).operation == QLatin1String("FetchVotesMAC");
            }
            QVERIFY2(fetchesBetween < 3, qPrintable(QString::number(fetchesBetween)));
        }

        const QString file = sessionFileOf(course);
        QVERIFY(!file.isEmpty());
        clsSession session(0, course + QStringLiteral("/SessionData/") + file, course, file);
        session.computeStudentScores();
        QVERIFY(!session.loadFailed());
        QCOMPARE(session.questionTable().size(), polls);
        // The vote the service gave only after the last poll's end came in
        // with the final fetches.
        QVERIFY(late.done());
        QCOMPARE(session.answerRecords().value(webVoterKey(2)).value(polls).answerText, QStringLiteral("C"));
        if (scenario == 0)
            QCOMPARE(session.answerRecords().value(webVoterKey(1)).value(1).answerText, QStringLiteral("A"));
    }

    // The service answers the connection watch's ping a byte a second:
    // Quit aborts the ping in flight and the program ends within seconds,
    // not when the service stops trickling.
    void quitWhileAPingTrickles()
    {
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Astronomy"));
        WebVotingPeer peer;
        QVERIFY(!builtGlobalConfig().isEmpty());
        const QSet<QString> threadsBefore = threadIds();
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        peer.setMisbehaviour(QStringLiteral("PingWS"), WebVotingPeer::Misbehaviour::Trickle);
        // Stops the peer when the program outlasts it all, so that a Quit
        // that waits for the trickle still ends and the test fails instead.
        std::mutex watchdogLock;
        std::condition_variable watchdogWake;
        bool done = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(watchdogLock);
            if (!watchdogWake.wait_for(lock, std::chrono::seconds(60), [&] { return done; }))
                peer.stop();
        });
        answerBoxes = true;
        QElapsedTimer sinceQuit;
        int ticks = 0;
        beforeClose = [&](MainWindow *) {
            // Closed once a ping is on its way, the trickle of its answer begun.
            if (!operationsOf(peer.requests()).contains(QStringLiteral("PingWS")) && ++ticks < 400)
                return true;
            sinceQuit.start();
            return false;
        };
        const int result = runProgram();
        const qint64 quitTook = sinceQuit.isValid() ? sinceQuit.elapsed() : -1;
        {
            std::lock_guard<std::mutex> lock(watchdogLock);
            done = true;
        }
        watchdogWake.notify_all();
        watchdog.join();
        const QStringList ops = operationsOf(peer.requests());
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QVERIFY(ops.contains(QStringLiteral("PingWS")));
        // Far above an abort on a loaded machine, far below the watchdog.
        QVERIFY2(quitTook >= 0 && quitTook < 15000, qPrintable(QString::number(quitTook)));
        QTRY_VERIFY_WITH_TIMEOUT((threadIds() - threadsBefore).isEmpty(), 2000);
    }

    // The service trickles its vote fetches a byte a second, each cut at the
    // call limit (lowered here): the Quit road's stop of the poll, its final
    // fetches and the session's end take one limit in all, so the program
    // ends within seconds of it, not after a limit per call.
    void quitWhileVoteFetchesTrickle_data()
    {
        QTest::addColumn<bool>("stopFirst");
        QTest::addColumn<QStringList>("alsoTrickling");
        QTest::newRow("quit during the poll") << false << QStringList();
        QTest::newRow("quit during the poll, the poll's and the session's end trickling too")
            << false << QStringList{QStringLiteral("EndPollingMAC"), QStringLiteral("EndSessionMAC")};
        QTest::newRow("stop of the poll, then quit") << true << QStringList();
    }

    void quitWhileVoteFetchesTrickle()
    {
        QFETCH(bool, stopFirst);
        QFETCH(QStringList, alsoTrickling);
        constexpr int kLimitMs = 4000;
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        WebVotingPeer peer;
        QVERIFY(!builtGlobalConfig().isEmpty());
        const QSet<QString> threadsBefore = threadIds();
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        peer.setMisbehaviour(QStringLiteral("FetchVotesMAC"), WebVotingPeer::Misbehaviour::Trickle);
        VellumetSoapProtocol::setDefaultCallLimitMs(kLimitMs);
        struct DefaultLimitBack
        {
            ~DefaultLimitBack() { VellumetSoapProtocol::setDefaultCallLimitMs(tallomir::kCloudReplyLimits.maxMs); }
        } defaultLimitBack;
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(plan, 1);
        beforeClassSession = [] { return !baseReady(); };
        answerBoxes = true;
        QElapsedTimer sinceQuit;
        duringPoll = [&](int, int, QAction *startStop) {
            if (sinceQuit.isValid())
                return true;
            // Once a fetch is on its way, its answer trickling.
            if (!operationsOf(peer.requests()).contains(QStringLiteral("FetchVotesMAC")))
                return false;
            for (const QString &operation : alsoTrickling)
                peer.setMisbehaviour(operation, WebVotingPeer::Misbehaviour::Trickle);
            sinceQuit.start();
            if (stopFirst) {
                classStep = 3;
                QTimer::singleShot(0, startStop, &QAction::trigger);
            }
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *main = qobject_cast<MainWindow *>(w))
                    QTimer::singleShot(0, main, &QWidget::close);
            }
            return true;
        };
        const int result = runProgram();
        const qint64 quitTook = sinceQuit.isValid() ? sinceQuit.elapsed() : -1;
        const QStringList ops = operationsOf(peer.requests());
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        // Far above the limit with the rest of the Quit road on a loaded
        // machine, below the limits of the calls one after another.
        QVERIFY2(quitTook >= 0 && quitTook < kLimitMs + 5000, qPrintable(QString::number(quitTook)));
        QTRY_VERIFY_WITH_TIMEOUT((threadIds() - threadsBefore).isEmpty(), 2000);

        // The poll's end reached the service; of the final fetches at most
        // the first did, the rest were given up.
        QVERIFY2(ops.contains(QStringLiteral("EndPollingMAC")), qPrintable(ops.join(',')));
        const int finalFetches = ops.mid(ops.indexOf(QStringLiteral("EndPollingMAC"))).count("FetchVotesMAC");
        QVERIFY2(finalFetches <= 1, qPrintable(ops.join(',')));
        QVERIFY(tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt")))
                    .contains("final fetches of web votes not tried"));
        // The poll is stored all the same.
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QCOMPARE(session->questionTable().size(), 1);
    }

    // A quit signal or the session manager's end while a box that a state
    // shows at its entry is up: the box goes as nobody answered it, the
    // Quit road is taken within a second of the signal, and the polls before
    // it are on file. The class start's checks (the network, the web
    // session), the toolbar's own session start, the network check after a
    // poll.
    void boxAtAStateEntryGoesOnSignal_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("road");
        for (const char *road : {"SIGTERM", "session end"}) {
            for (const char *box :
                 {"class start, network", "class start, session", "toolbar, session", "after a poll, network"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(box), QLatin1String(road))))
                    << QString::fromLatin1(box) << QString::fromLatin1(road);
        }
    }

    void boxAtAStateEntryGoesOnSignal()
    {
        QFETCH(QString, box);
        QFETCH(QString, road);
        const bool afterPoll = box == QLatin1String("after a poll, network");
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        WebVotingPeer peer;
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        const QString sessionReply = QStringLiteral("<R><Session ID=\"S-41\"/></R>");
        if (box == QLatin1String("class start, session"))
            peer.queueReplies(QStringLiteral("StartSessionMAC"), {"<R><Course Name=\"Astronomy\"/></R>"});
        // The class start's check passes, the toolbar's start of the session fails.
        if (box == QLatin1String("toolbar, session"))
            peer.queueReplies(QStringLiteral("StartSessionMAC"), {sessionReply.toUtf8(), "<R/>"});
        if (afterPoll) {
            QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                             "\"CheckNetworkInPolling\",\"true\"\r\n"));
        }
        const QString text = box.endsWith(QLatin1String("network"))
                                 ? QStringLiteral("Tallomir GO Network Connection Error")
                                 : QStringLiteral("Tallomir GO Session Error");
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}, {IVoteConstants::MultipleChoice, false}};
        planClassSession(plan, afterPoll ? 2 : 1);
        beforeClassSession = [&] {
            if (!baseReady())
                return true;
            // From here on the service's ping fails; all else it answers.
            if (box == QLatin1String("class start, network"))
                peer.setMisbehaviour(QStringLiteral("PingWS"), WebVotingPeer::Misbehaviour::Fault);
            return false;
        };
        // The second poll's check after its stop fails.
        duringPoll = [&](int poll, int, QAction *) {
            if (afterPoll && poll == 1)
                peer.setMisbehaviour(QStringLiteral("PingWS"), WebVotingPeer::Misbehaviour::Fault);
            return false;
        };
        const EndAtBox ending(text, road);
        const int result = runProgram();
        const QStringList ops = operationsOf(peer.requests());
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QVERIFY2(ending.boxes().contains(text), qPrintable(ending.boxes().join(QLatin1Char('|'))));
        // The class start checks the session with a start of its own, the
        // toolbar starts it again: its box came after the second.
        const int starts = box == QLatin1String("class start, network")   ? 0
                           : box == QLatin1String("class start, session") ? 1
                                                                          : 2;
        QCOMPARE(ops.count(QStringLiteral("StartSessionMAC")), starts);
        QVERIFY2(ending.quitAfterMs() >= 0 && ending.quitAfterMs() < 1000,
                 qPrintable(QString::number(ending.quitAfterMs())));
        // The first poll was stored, the second (whose stop checks) too.
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        if (afterPoll) {
            QVERIFY(session);
            QCOMPARE(session->questionTable().size(), 2);
        } else {
            QVERIFY(!session);
        }
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupWebVotingQuit>(argc, argv);
}
#include "tst_startupwebvotingquit.moc"
