// Every instructor's action of the running program that waits on the
// web-voting peer ends within its bound while the service trickles, stalls
// or does not read, and the window keeps repainting meanwhile.
#include "startupfixture.h"

#include "gui/export/synchronize.h"
#include "gui/gradebook/gradebookwindow.h"
#include "gui/toolbar/tallomirlite.h"
#include "services/webvoting/webcalldeadline.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>

#include <chrono>
#include <csignal>
#include <optional>
#include <utility>
#include <vector>

using namespace startuptest;

namespace {

// What a 20 ms timer of the GUI thread saw from its start: how long after
// the action's start (the first tick at which begun held) its end first held,
// and the longest time the timer went without firing until then. An action
// that ends the program ends with its last wait on the service: when that
// wait said it ended, or else at the first tick after the last one that
// showed the wait cursor. (No tick comes between the Quit road's last wait
// and the program's end, so a tick would count the base's stop that follows.)
struct Measure
{
    QElapsedTimer clock;
    qint64 took = -1;
    qint64 longestGap = 0;
    qint64 lastWaitCursor = -1;
    qint64 afterLastWait = -1;
    qint64 lastWaitEnd = -1;
    qint64 waited = 0;                           // the waits on the service together, until the end held
    std::vector<std::pair<qint64, qint64>> gaps; // tick, gap before it
    std::function<void()> afterEnd;              // once, when the end held

    void endWithTheLastWait()
    {
        took = lastWaitEnd >= 0 ? lastWaitEnd : afterLastWait >= 0 ? afterLastWait : lastWaitCursor;
        // A wait too short for any tick to see its cursor: the last tick
        // before the program's end, later than the action's end.
        if (took < 0 && !gaps.empty())
            took = gaps.back().first;
        longestGap = 0;
        for (const auto &[tick, gap] : gaps)
            if (tick <= took)
                longestGap = std::max(longestGap, gap);
    }
};

// While it lives, the waits on the service until the action's end held, as
// the program's wait cursor hook hears them: the last one's end, and their
// time together.
class ServiceWaits
{
public:
    // A wait counts only if it ends while `within` holds, and its time only
    // if it began then too.
    explicit ServiceWaits(Measure &measure, std::function<bool()> within = nullptr)
        : m_previous(tallomir::setWebWaitShown(nullptr))
    {
        tallomir::setWebWaitShown([&measure, within = std::move(within), previous = m_previous, depth = 0,
                                   since = qint64(-1)](bool waiting) mutable {
            if (previous)
                previous(waiting);
            const bool measured = measure.clock.isValid() && measure.took < 0 && (!within || within());
            if (waiting) {
                if (depth++ == 0)
                    since = measured ? measure.clock.elapsed() : -1;
                return;
            }
            if (depth == 0 || --depth > 0 || !measured)
                return;
            measure.lastWaitEnd = measure.clock.elapsed();
            if (since >= 0)
                measure.waited += measure.lastWaitEnd - since;
        });
    }
    ~ServiceWaits() { tallomir::setWebWaitShown(m_previous); }
    ServiceWaits(const ServiceWaits &) = delete;
    ServiceWaits &operator=(const ServiceWaits &) = delete;

private:
    tallomir::WebWaitShown m_previous;
};

class ActionWatch : public QObject
{
public:
    ActionWatch(Measure &measure, std::function<bool()> ended, std::function<bool()> begun = nullptr)
        : QObject(qApp), m_measure(measure), m_ended(std::move(ended)), m_begun(std::move(begun))
    {
        if (!m_begun)
            m_measure.clock.start();
        m_since.start();
        connect(&m_timer, &QTimer::timeout, this, &ActionWatch::tick);
        m_timer.start(20);
    }
    ~ActionWatch() override { tick(); }

private:
    void tick()
    {
        if (m_measure.took >= 0)
            return;
        const qint64 gap = m_since.restart();
        m_measure.longestGap = std::max(m_measure.longestGap, gap);
        if (!m_measure.clock.isValid() && m_begun())
            m_measure.clock.start();
        if (!m_measure.clock.isValid())
            return;
        const qint64 now = m_measure.clock.elapsed();
        m_measure.gaps.emplace_back(now, gap);
        const QCursor *cursor = QApplication::overrideCursor();
        if (cursor && cursor->shape() == Qt::WaitCursor) {
            m_measure.lastWaitCursor = now;
            m_measure.afterLastWait = -1;
        } else if (m_measure.lastWaitCursor >= 0 && m_measure.afterLastWait < 0) {
            m_measure.afterLastWait = now;
        }
        if (m_ended && m_ended()) {
            m_measure.took = now;
            if (m_measure.afterEnd)
                std::exchange(m_measure.afterEnd, nullptr)();
        }
    }

    Measure &m_measure;
    std::function<bool()> m_ended;
    std::function<bool()> m_begun;
    QTimer m_timer;
    QElapsedTimer m_since;
};

TallomirLite *shownToolbar()
{
    TallomirLite *toolbar = topLevel<TallomirLite>();
    return toolbar && toolbar->isVisible() ? toolbar : nullptr;
}

bool mainWindowShown()
{
    auto *main = topLevel<MainWindow>();
    return main && main->isVisible();
}

} // namespace

class TestStartupWebBounds : public StartupTestCase
{
    Q_OBJECT

private slots:
    void actionEndsWithinItsBound_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("fault");
        for (const char *action : {"class start", "poll start", "stop", "next poll after a stop", "check after a poll",
                                   "class session's end", "signal during the class session's end", "quit action",
                                   "quit signal", "window close", "synchronize", "synchronize's cancel"}) {
            for (const char *fault : {"trickled reply", "trickled handshake", "stall after headers", "never read"})
                QTest::addRow("%s, %s", action, fault) << QString::fromLatin1(action) << QString::fromLatin1(fault);
        }
    }

    void actionEndsWithinItsBound()
    {
        QFETCH(QString, action);
        QFETCH(QString, fault);
        using M = WebVotingPeer::Misbehaviour;
        constexpr std::chrono::milliseconds kLongBound{3000};
        // A loaded machine's lateness past a deadline.
        constexpr qint64 kSlackMs = 1500;
        tallomir::setLongWebActionBoundsForTests(kLongBound);
        const std::shared_ptr<void> restore(nullptr, [](void *) { tallomir::setLongWebActionBoundsForTests({}); });
        const qint64 shortBound = tallomir::webActionBound(tallomir::WebAction::Stop).count();
        const qint64 finalFetches = tallomir::webActionBound(tallomir::WebAction::FinalFetches).count();

        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        const bool check = action == QLatin1String("check after a poll");
        if (check)
            QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                             "\"CheckNetworkInPolling\",\"true\"\r\n"));
        WebVotingPeer peer;
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        // A program whose window stays blocked still ends (its calls cut by
        // the peer's end), and the row fails instead of hanging.
        const tallomir::test::Watchdog watchdog(std::chrono::seconds(90), [&peer] { peer.stop(); });

        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}, {IVoteConstants::MultipleChoice, false}};
        const bool nextPoll = action == QLatin1String("next poll after a stop");
        const int polls = nextPoll ? 2 : 1;
        planClassSession(plan, polls);
        beforeClassSession = [] { return !baseReady(); };
        answerBoxes = true;

        const bool onConnections = fault == QLatin1String("trickled handshake") || fault == QLatin1String("never read");
        int connectionsAtFault = 0;
        int fetchesAtFault = 0;
        const auto misbehave = [&](const QStringList &operations) {
            connectionsAtFault = peer.connections();
            fetchesAtFault = operationsOf(peer.requests()).count(QStringLiteral("FetchVotesMAC"));
            if (fault == QLatin1String("trickled handshake"))
                peer.setHandshakeTrickle(true);
            else if (fault == QLatin1String("never read"))
                peer.setNeverRead(true);
            for (const QString &operation : operations)
                if (!onConnections)
                    peer.setMisbehaviour(operation,
                                         fault == QLatin1String("trickled reply") ? M::Trickle : M::StallAfterHeaders);
        };
        // A fetch has begun since the fault.
        const auto faultyFetchUnderWay = [&] {
            return onConnections
                       ? peer.connections() > connectionsAtFault
                       : operationsOf(peer.requests()).count(QStringLiteral("FetchVotesMAC")) > fetchesAtFault;
        };

        Measure measure;
        // Made once the program has set its own hook, gone with the row.
        std::optional<ServiceWaits> serviceWaits;
        // Once the measured action has ended the service answers again, so
        // the rest of the run is quick.
        measure.afterEnd = [&peer] {
            peer.setHandshakeTrickle(false);
            peer.setNeverRead(false);
            peer.setMisbehaviour(M::None);
        };
        qint64 bound = shortBound;
        const bool classStart = action == QLatin1String("class start");
        const bool pollStart = action == QLatin1String("poll start");
        const bool ending = action.contains(QLatin1String("class session's end"));
        // After the class session, in the gradebook: the lookup of the web
        // voter's ID.
        const bool synchronize = action.startsWith(QLatin1String("synchronize"));
        // Its window's Cancel during the first ID's lookup ends the walk at once.
        const bool cancel = action == QLatin1String("synchronize's cancel");
        const bool quit = !classStart && !pollStart && !nextPoll && !check && !ending && !synchronize &&
                          action != QLatin1String("stop");
        // Measured to the program's end.
        const bool endsProgram = quit || action.startsWith(QLatin1String("signal"));
        // Every row but the poll's start meets its fault once the poll holds
        // a web vote.
        bool voteFetched = false;
        int fetchesAtVote = -1;
        bool acted = false;
        if (classStart) {
            // The network and session checks share one bound, from the
            // Start to their box or the toolbar; the poll then runs as the
            // box's answer has it.
            bound = kLongBound.count();
            acted = true;
            beforeClassSession = [&] {
                if (!baseReady())
                    return true;
                misbehave({QStringLiteral("PingWS"), QStringLiteral("FetchCourseDetailsMAC"),
                           QStringLiteral("StartSessionMAC")});
                new ActionWatch(
                    measure,
                    [] {
                        return shownToolbar() || QApplication::activeModalWidget() || (answerer && answerer->count());
                    },
                    [] { return classStep >= 1; });
                return false;
            };
        }
        if (synchronize) {
            // One ID's attempts share one bound, from the Sync command to the
            // walk's end: its report, or its box of IDs not looked up. The
            // base's remotes are registered: the web voter's ID is the one
            // the walk asks for.
            bound = cancel ? 0 : kLongBound.count();
            QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), rosterOf(kVirtualRemotes.size())));
            QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/RemoteID.csv"),
                                             registrationsOf(kVirtualRemotes)));
            afterClassSession = [](MainWindow *main) {
                QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
                return true;
            };
            gradebookWalk = [&, step = 0](GradebookWindow *gradebook) mutable {
                auto *sync = gradebook->findChild<Synchronize *>();
                if (step == 0) {
                    QAction *command = findAction(gradebook, "gradebookSyncAction");
                    if (!command)
                        return true;
                    misbehave({QStringLiteral("GetRegisteredForClickerMAC")});
                    const int boxes = answerer ? answerer->count() : 0;
                    if (!cancel)
                        new ActionWatch(measure, [gradebook = QPointer<GradebookWindow>(gradebook), boxes] {
                            auto *walk = gradebook ? gradebook->findChild<Synchronize *>() : nullptr;
                            return (answerer && answerer->count() > boxes) ||
                                   (walk && walk->isVisible() &&
                                    walk->progressText()->text().contains(QLatin1String("records were updated.")));
                        });
                    QTimer::singleShot(0, command, &QAction::trigger);
                    step = 1;
                } else if (cancel && step == 1 && sync && sync->isVisible() && !(answerer && answerer->count()) &&
                           sync->progressText()->text() == QLatin1String("Student 0 of 1") &&
                           (onConnections ? peer.connections() > connectionsAtFault
                                          : operationsOf(peer.requests())
                                                .contains(QStringLiteral("GetRegisteredForClickerMAC")))) {
                    new ActionWatch(measure,
                                    [sync = QPointer<Synchronize>(sync)] { return !sync || !sync->isVisible(); });
                    QTimer::singleShot(0, sync->buttons()->button(QDialogButtonBox::Cancel), &QPushButton::click);
                    step = 2;
                } else if (step == 1 && measure.took >= 0) {
                    if (sync && sync->isVisible())
                        QTimer::singleShot(0, sync->buttons()->button(QDialogButtonBox::Cancel), &QPushButton::click);
                    step = 2;
                } else if (step == 2 && !(sync && sync->isVisible()) && !gradebook->isBusy()) {
                    return false;
                }
                return true;
            };
        }
        if (pollStart) {
            // From the start's call: the poll's start before it waits on
            // nothing of the service's.
            beforePollStart = [&](int) {
                misbehave({QStringLiteral("StartPollingMAC")});
                new ActionWatch(
                    measure, [] { return shownToolbar() && shownToolbar()->currentLayout() == 4; },
                    [&] {
                        return onConnections
                                   ? peer.connections() > connectionsAtFault
                                   : operationsOf(peer.requests()).contains(QStringLiteral("StartPollingMAC"));
                    });
            };
        }
        if (nextPoll) {
            bound = shortBound;
            beforePollStart = [&](int poll) {
                if (poll == 1)
                    new ActionWatch(measure, [] { return shownToolbar() && shownToolbar()->currentLayout() == 4; });
            };
        }
        duringPoll = [&](int poll, int tick, QAction *startStop) {
            if (acted || poll > 0 || pollStart)
                return false;
            if (tick == 3) {
                // The walk asks web voting for an ID of its own kind.
                peer.setReply(
                    QStringLiteral("FetchVotesMAC"),
                    webVotes({synchronize ? QByteArray("<Poll IdX=\"1\" Vote=\"B\" StudentID=\"A1B2C3D4E5F6\"/>")
                                          : webVote(1, QStringLiteral("B"), 1)}));
                fetchesAtVote = operationsOf(peer.requests()).count(QStringLiteral("FetchVotesMAC"));
            }
            // One whole fetch after the reply changed.
            if (!voteFetched) {
                voteFetched = fetchesAtVote >= 0 &&
                              operationsOf(peer.requests()).count(QStringLiteral("FetchVotesMAC")) >= fetchesAtVote + 2;
                if (!voteFetched)
                    return true;
                QStringList operations{QStringLiteral("FetchVotesMAC"), QStringLiteral("EndPollingMAC")};
                if (nextPoll)
                    operations << QStringLiteral("StartPollingMAC");
                if (check)
                    operations = QStringList{QStringLiteral("PingWS")};
                if (ending || quit)
                    operations << QStringLiteral("EndSessionMAC");
                if (!synchronize)
                    misbehave(operations);
                return true;
            }
            if (!check && !synchronize && !faultyFetchUnderWay())
                return true;
            acted = true;
            if (quit) {
                // From the quit to its last wait on the service.
                bound = 2 * shortBound + finalFetches;
                new ActionWatch(measure, nullptr);
                serviceWaits.emplace(measure);
                QTimer::singleShot(0, qApp, [action] {
                    // The main loop's end takes the Quit road by the Quit action.
                    if (action == QLatin1String("quit action"))
                        QCoreApplication::exit(0);
                    else if (action == QLatin1String("quit signal"))
                        ::raise(SIGTERM);
                    else if (auto *main = topLevel<MainWindow>())
                        main->close();
                });
                return true;
            }
            if (ending) {
                // From the toolbar's close, which the driver makes once the
                // poll has stopped, to its last wait on the service; the main
                // window then comes back. The machine leaves the toolbar's
                // state inside the close's trigger, so the watch is made
                // before it.
                bound = shortBound + finalFetches;
                new ActionWatch(measure, endsProgram ? std::function<bool()>() : mainWindowShown,
                                [endsProgram, shortBound, signalled = false]() mutable {
                                    if (classStep < 4)
                                        return false;
                                    // During the wait for the final fetches,
                                    // after the class session's close.
                                    if (endsProgram && !std::exchange(signalled, true))
                                        QTimer::singleShot(int(shortBound) + 500, qApp, [] { ::raise(SIGTERM); });
                                    return true;
                                });
                serviceWaits.emplace(measure);
            } else if (!nextPoll && !synchronize) {
                // From the stop to the toolbar's ready layout, the check's box
                // or the driver's close of the toolbar (which the toolbar
                // allows once the poll is stored), the window's waits on the
                // service together: the stop's call, then the check's
                // attempts. The stopped layout shows at once; the base's
                // finish delay and the poll's store come between the two and
                // are no wait on the service.
                if (check)
                    bound = 2 * shortBound;
                const auto beforeClose = [] { return classStep < 4; };
                new ActionWatch(measure, [beforeClose] {
                    const TallomirLite *toolbar = shownToolbar();
                    return QApplication::activeModalWidget() || !toolbar || toolbar->currentLayout() == 0 ||
                           !beforeClose();
                });
                serviceWaits.emplace(measure, beforeClose);
            }
            classStep = 3;
            QTimer::singleShot(0, startStop, &QAction::trigger);
            return true;
        };

        const int result = runProgram();
        serviceWaits.reset();
        // The class session's end is measured to its last wait too: the
        // stores after it are no wait on the service.
        const bool mainWindowBack = measure.took >= 0;
        if (endsProgram || ending)
            measure.endWithTheLastWait();
        const bool stopOrCheck = check || action == QLatin1String("stop");
        const bool stopEnded = measure.took >= 0;
        if (stopOrCheck && stopEnded)
            measure.took = measure.waited;
        const QStringList ops = operationsOf(peer.requests());
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        if (ending && !endsProgram)
            QVERIFY2(mainWindowBack, "the main window did not come back");
        if (stopOrCheck)
            QVERIFY2(stopEnded, "neither the ready toolbar nor the check's box came");
        QVERIFY2(measure.took >= 0, qPrintable(ops.join(',')));
        QVERIFY2(measure.took < bound + kSlackMs, qPrintable(QStringLiteral("%1 ms").arg(measure.took)));
        QVERIFY2(measure.longestGap < 1000,
                 qPrintable(QStringLiteral("the window waited %1 ms").arg(measure.longestGap)));

        // The poll is on file, with the web vote fetched before the fault.
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QCOMPARE(session->questionTable().size(), polls);
        if (!pollStart && !classStart)
            QCOMPARE(session->answerRecords()
                         .value(synchronize ? QStringLiteral("#A1B2C3D4E5F6") : webVoterKey(1))
                         .value(1)
                         .answerText,
                     QStringLiteral("B"));
        if (synchronize) {
            // The ID was asked for, and its failure said, unless cancelled.
            QVERIFY2(onConnections || ops.contains(QStringLiteral("GetRegisteredForClickerMAC")),
                     qPrintable(ops.join(',')));
            QCOMPARE(answered.size(), cancel ? 0 : 1);
            if (!cancel)
                QCOMPARE(answered.first().text,
                         QStringLiteral("Failed to get student registration for Tallomir ID A1B2C3D4E5F6."));
        }
        if (ending || quit) {
            // The fetch that was still running at the end's bound was cut and said so.
            const QStringList log = tallomir::test::errorLogEntries();
            QVERIFY2(!log.filter(QStringLiteral("FetchVotesMAC")).isEmpty() ||
                         !log.filter(QStringLiteral("final fetches of web votes not tried")).isEmpty(),
                     qPrintable(log.join('\n')));
        }
    }
};

int main(int argc, char **argv)
{
    return startupMain<TestStartupWebBounds>(argc, argv);
}
#include "tst_startupwebbounds.moc"
