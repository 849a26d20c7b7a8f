#include "core/tmq7logging.h"
#include "model/basedataevents.h"
#include "model/basemanagementeventsqt.h"
#include "model/eventrelay.h"
#include "model/voteeventsqt.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using BaseCall = std::function<void(IBaseManagementEvents &)>;
using VoteCall = std::function<void(IVoteEvents &)>;
using BridgesCall = std::function<void(IVoteEvents &, IBaseManagementEvents &)>;
Q_DECLARE_METATYPE(BaseCall)
Q_DECLARE_METATYPE(VoteCall)
Q_DECLARE_METATYPE(BridgesCall)

namespace {

// The relay rests after a batch of a stream on a timer of its own; once the
// timer is gone the next vote posts a delivery at once.
bool relayRests()
{
    return !QAbstractEventDispatcher::instance()->registeredTimers(EventRelay::instance()).isEmpty();
}

QStringList capturedLines;
void captureHandler(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArray(context.category) == "tmq7Category")
        capturedLines << message;
}

// One spy per signal of the object, in meta-object order.
std::vector<std::unique_ptr<QSignalSpy>> spyAll(QObject *object, const QMetaObject &signalsOf)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int i = signalsOf.methodOffset(); i < signalsOf.methodCount(); ++i) {
        const QMetaMethod m = signalsOf.method(i);
        if (m.methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(object, m));
    }
    return spies;
}

QStringList firedSignals(const std::vector<std::unique_ptr<QSignalSpy>> &spies, const QMetaObject &signalsOf)
{
    QStringList fired;
    int index = 0;
    for (int i = signalsOf.methodOffset(); i < signalsOf.methodCount(); ++i) {
        const QMetaMethod m = signalsOf.method(i);
        if (m.methodType() != QMetaMethod::Signal)
            continue;
        for (int n = 0; n < spies[index]->count(); ++n)
            fired << QString::fromLatin1(m.name());
        ++index;
    }
    return fired;
}

} // namespace

class TestEventBridges : public QObject
{
    Q_OBJECT

private slots:
    void baseEventsEmitTheirOwnSignal_data();
    void baseEventsEmitTheirOwnSignal();
    void baseSignalOrder();
    void voteEventsPassArgumentsUnchanged_data();
    void voteEventsPassArgumentsUnchanged();
    void voteBridgeCastsByName();
    void workerThreadEventsArriveQueuedInOrder();
    void eventsOfBothBridgesKeepTheirOrder();
    void nestedEventLoopInReceiverKeepsOrder_data();
    void nestedEventLoopInReceiverKeepsOrder();
    void bridgeDestroyedWithEventsPending();
    void streamIsDeliveredInBatches();
    void onlyVotesWaitForTheRest_data();
    void onlyVotesWaitForTheRest();
    void droppedDeliveryDoesNotStopTheRelay();
    void inputReportWakesWaitingParser();
};

void TestEventBridges::baseEventsEmitTheirOwnSignal_data()
{
    QTest::addColumn<BaseCall>("call");
    QTest::addColumn<QString>("name");
#define TM_ROW(n) QTest::newRow(#n) << BaseCall([](IBaseManagementEvents &e) { e.n(); }) << QStringLiteral(#n)
    TM_ROW(baseOpening);
    TM_ROW(baseIsOpen);
    TM_ROW(baseDisconnected);
    TM_ROW(basePingFailed);
    TM_ROW(frequenciesAreFree);
    TM_ROW(frequenciesAreOccupied);
    TM_ROW(instructorRemoteCommandStartStopSelect);
    TM_ROW(instructorRemoteCommandShowResults);
    TM_ROW(instructorRemoteCommandNext);
    TM_ROW(instructorRemoteCommandPrev);
    TM_ROW(instructorRemoteCommandSelectAnswer);
    TM_ROW(instructorRemoteCommandLeft);
    TM_ROW(instructorRemoteCommandRight);
    TM_ROW(instructorRemoteCommandUp);
    TM_ROW(instructorRemoteCommandDown);
    TM_ROW(instructorRemoteCommandPrevBis);
    TM_ROW(instructorRemoteCommandNextBis);
    TM_ROW(instructorRemoteCommandUnrecognized);
    TM_ROW(instructorRemoteCommandPressedTwice);
#undef TM_ROW
    QTest::newRow("instructorRemoteCommandReceived")
        << BaseCall([](IBaseManagementEvents &e) { e.instructorRemoteCommandReceived("0A0B0C0D", "ARROW_LEFT"); })
        << QStringLiteral("instructorRemoteCommandReceived");
}

void TestEventBridges::baseEventsEmitTheirOwnSignal()
{
    QFETCH(BaseCall, call);
    QFETCH(QString, name);
    BaseManagementEventsQt bridge;
    const auto spies = spyAll(&bridge, BaseManagementQtSignals::staticMetaObject);
    QCOMPARE(int(spies.size()), 20);

    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=true"));
    capturedLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureHandler);
    call(bridge);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));

    QCOMPARE(firedSignals(spies, BaseManagementQtSignals::staticMetaObject), QStringList{name + "Signal"});
    for (const auto &spy : spies)
        for (const QList<QVariant> &args : *spy)
            QVERIFY(args.isEmpty()); // no signal carries arguments
    QCOMPARE(capturedLines.size(), 1);
    QVERIFY2(capturedLines.first().contains(QStringLiteral("BaseManagementEventsQt::%1(").arg(name)),
             qPrintable(capturedLines.first()));
}

void TestEventBridges::baseSignalOrder()
{
    const QMetaObject &mo = BaseManagementQtSignals::staticMetaObject;
    QCOMPARE(mo.methodCount() - mo.methodOffset(), 20);
    QCOMPARE(QByteArray(mo.method(mo.methodOffset()).name()), QByteArray("baseOpeningSignal"));
    QCOMPARE(QByteArray(mo.method(mo.methodOffset() + 6).methodSignature()),
             QByteArray("instructorRemoteCommandReceivedSignal()"));
    QCOMPARE(QByteArray(mo.method(mo.methodOffset() + 19).name()),
             QByteArray("instructorRemoteCommandPressedTwiceSignal"));
    // The bridge adds no meta-object of its own.
    BaseManagementEventsQt bridge;
    QCOMPARE(bridge.metaObject(), &BaseManagementQtSignals::staticMetaObject);
}

void TestEventBridges::voteEventsPassArgumentsUnchanged_data()
{
    QTest::addColumn<VoteCall>("call");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QVariantList>("args");
    QTest::newRow("answer") << VoteCall([](IVoteEvents &e) { e.voteAnswerReceived(QStringLiteral("#x"), true, 4); })
                            << "voteAnswerReceivedSignal" << QVariantList{QStringLiteral("#x"), true, 4};
    QTest::newRow("started") << VoteCall([](IVoteEvents &e) { e.voteStarted(); }) << "voteStartedSignal"
                             << QVariantList{};
    QTest::newRow("stopping") << VoteCall([](IVoteEvents &e) { e.voteStopping(); }) << "voteStoppingSignal"
                              << QVariantList{};
    QTest::newRow("stopped") << VoteCall([](IVoteEvents &e) { e.voteStopped(); }) << "voteStoppedSignal"
                             << QVariantList{};
    QTest::newRow("register") << VoteCall([](IVoteEvents &e) { e.registerRemote(QStringLiteral("ABD"), "R1"); })
                              << "registerRemoteSignal" << QVariantList{QStringLiteral("ABD"), QStringLiteral("R1")};
    QTest::newRow("unregister") << VoteCall([](IVoteEvents &e) { e.unregisterRemote(QStringLiteral("R2")); })
                                << "unregisterRemoteSignal" << QVariantList{QStringLiteral("R2")};
    QTest::newRow("capture") << VoteCall([](IVoteEvents &e) { e.captureRemoteID(QStringLiteral("C"), "R3"); })
                             << "captureRemoteIDSignal" << QVariantList{QStringLiteral("C"), QStringLiteral("R3")};
}

void TestEventBridges::voteEventsPassArgumentsUnchanged()
{
    QFETCH(VoteCall, call);
    QFETCH(QString, signal);
    QFETCH(QVariantList, args);
    VoteEventsQt bridge;
    const auto spies = spyAll(&bridge, VoteEventsQtSignals::staticMetaObject);
    QCOMPARE(int(spies.size()), 7);

    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=true"));
    capturedLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureHandler);
    call(bridge);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));

    QCOMPARE(firedSignals(spies, VoteEventsQtSignals::staticMetaObject), QStringList{signal});
    for (const auto &spy : spies)
        if (spy->count() == 1)
            QCOMPARE(spy->first(), args);
    QVERIFY(capturedLines.isEmpty()); // this bridge logs nothing
}

void TestEventBridges::voteBridgeCastsByName()
{
    VoteEventsQt bridge;
    QCOMPARE(bridge.qt_metacast("VoteEventsQt"), static_cast<void *>(&bridge));
    QCOMPARE(bridge.qt_metacast("IVoteEvents"), static_cast<void *>(static_cast<IVoteEvents *>(&bridge)));
    QCOMPARE(qobject_cast<IVoteEvents *>(&bridge), static_cast<IVoteEvents *>(&bridge));
    QVERIFY(!bridge.parent());
}

void TestEventBridges::workerThreadEventsArriveQueuedInOrder()
{
    VoteEventsQt voteBridge;
    BaseManagementEventsQt baseBridge;
    QObject receiver;
    QStringList received;
    QList<QThread *> threads;
    auto note = [&](const QString &what) {
        received << what;
        threads << QThread::currentThread();
    };
    connect(&voteBridge, &VoteEventsQtSignals::voteAnswerReceivedSignal, &receiver,
            [&](const QString &id, bool spp, int q) { note(QStringLiteral("%1/%2/%3").arg(id).arg(spp).arg(q)); });
    connect(&voteBridge, &VoteEventsQtSignals::voteStoppedSignal, &receiver, [&] { note(QStringLiteral("stopped")); });
    connect(&baseBridge, &BaseManagementQtSignals::instructorRemoteCommandNextSignal, &receiver,
            [&] { note(QStringLiteral("next")); });

    QStringList expected;
    for (int i = 0; i < 50; ++i)
        expected << QStringLiteral("R%1/1/%2").arg(i).arg(i % 5);
    expected << QStringLiteral("stopped");

    bool sawDirectDelivery = false;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i)
            voteBridge.voteAnswerReceived(QStringLiteral("R%1").arg(i), true, i % 5);
        voteBridge.voteStopped();
        // Nothing may have run on this thread.
        sawDirectDelivery = !received.isEmpty();
    });
    worker.join();
    QVERIFY(!sawDirectDelivery);
    QVERIFY(received.isEmpty()); // queued: delivered only by the GUI thread's event loop
    QTRY_COMPARE(received, expected);
    for (QThread *t : qAsConst(threads))
        QCOMPARE(t, QThread::currentThread());

    // From the GUI thread itself the call is direct.
    baseBridge.instructorRemoteCommandNext();
    QCOMPARE(received.last(), QStringLiteral("next"));
}

// Votes and instructor keys from one vote thread reach the GUI thread in the
// order the thread made them, though each bridge has its own signals.
void TestEventBridges::eventsOfBothBridgesKeepTheirOrder()
{
    VoteEventsQt voteBridge;
    BaseManagementEventsQt baseBridge;
    QObject receiver;
    QStringList received;
    connect(&voteBridge, &VoteEventsQtSignals::voteAnswerReceivedSignal, &receiver,
            [&](const QString &id) { received << id; });
    connect(&baseBridge, &BaseManagementQtSignals::instructorRemoteCommandNextSignal, &receiver,
            [&] { received << QStringLiteral("next"); });
    connect(&baseBridge, &BaseManagementQtSignals::baseDisconnectedSignal, &receiver,
            [&] { received << QStringLiteral("disconnected"); });

    QStringList expected;
    std::thread worker([&] {
        for (int i = 0; i < 300; ++i) {
            if (i % 7 == 3) {
                baseBridge.instructorRemoteCommandNext();
                expected << QStringLiteral("next");
            }
            voteBridge.voteAnswerReceived(QStringLiteral("R%1").arg(i), false, 0);
            expected << QStringLiteral("R%1").arg(i);
        }
        baseBridge.baseDisconnected();
        expected << QStringLiteral("disconnected");
    });
    worker.join();
    QTRY_COMPARE(received.size(), expected.size());
    QCOMPARE(received, expected);
}

// A receiver that runs an event loop (a dialog) while events wait: the
// nested loop goes on with them where the outer delivery stopped, so none is
// emitted twice, lost, held back until the dialog closes, or overtaken.
void TestEventBridges::nestedEventLoopInReceiverKeepsOrder_data()
{
    QTest::addColumn<bool>("moreDuringDialog");
    QTest::newRow("only the waiting ones") << false;
    QTest::newRow("more while the dialog runs") << true;
}

void TestEventBridges::nestedEventLoopInReceiverKeepsOrder()
{
    QFETCH(bool, moreDuringDialog);
    VoteEventsQt bridge;
    QObject receiver;
    QStringList received;
    QStringList seenInDialog;
    auto queueFromWorker = [&](int from, int to) {
        std::thread worker([&] {
            for (int i = from; i < to; ++i)
                bridge.voteAnswerReceived(QStringLiteral("R%1").arg(i), false, 0);
        });
        worker.join();
    };
    connect(&bridge, &VoteEventsQtSignals::voteAnswerReceivedSignal, &receiver, [&](const QString &id) {
        received << id;
        if (id == QLatin1String("R0")) {
            if (moreDuringDialog)
                queueFromWorker(10, 20);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            seenInDialog = received;
        }
    });

    queueFromWorker(0, 10);
    const int total = moreDuringDialog ? 20 : 10;
    QStringList expected;
    for (int i = 0; i < total; ++i)
        expected << QStringLiteral("R%1").arg(i);
    QTRY_COMPARE(received, expected);
    QCoreApplication::processEvents();
    QCOMPARE(received, expected);
    QCOMPARE(seenInDialog, expected);
}

// Events still waiting for a bridge that goes away are dropped with it.
void TestEventBridges::bridgeDestroyedWithEventsPending()
{
    auto bridge = std::make_unique<VoteEventsQt>();
    VoteEventsQt other;
    QStringList received;
    connect(bridge.get(), &VoteEventsQtSignals::voteAnswerReceivedSignal, &other,
            [&](const QString &id) { received << id; });
    connect(&other, &VoteEventsQtSignals::voteAnswerReceivedSignal, &other, [&](const QString &id) { received << id; });
    std::thread worker([&] {
        bridge->voteAnswerReceived(QStringLiteral("gone"), false, 0);
        other.voteAnswerReceived(QStringLiteral("kept"), false, 0);
    });
    worker.join();
    bridge.reset();
    QTRY_COMPARE(received, QStringList{QStringLiteral("kept")});

    // Gone while its events wait in the batch being delivered: a receiver of
    // an earlier event deletes it.
    received.clear();
    bridge = std::make_unique<VoteEventsQt>();
    connect(bridge.get(), &VoteEventsQtSignals::voteAnswerReceivedSignal, &other,
            [&](const QString &id) { received << id; });
    QObject receiver;
    connect(&other, &VoteEventsQtSignals::voteStoppedSignal, &receiver, [&] {
        received << QStringLiteral("stopped");
        bridge.reset();
    });
    std::thread second([&] {
        other.voteStopped();
        bridge->voteAnswerReceived(QStringLiteral("gone"), false, 0);
        other.voteAnswerReceived(QStringLiteral("kept"), false, 0);
    });
    second.join();
    QTRY_COMPARE(received, (QStringList{QStringLiteral("stopped"), QStringLiteral("kept")}));
}

// A steady stream from a vote thread reaches the GUI thread in a handful of
// deliveries, in order; an event after a quiet spell goes at once.
void TestEventBridges::streamIsDeliveredInBatches()
{
    constexpr int kEvents = 400;
    VoteEventsQt bridge;
    QStringList received;
    QEventLoop loop;
    connect(&bridge, &VoteEventsQtSignals::voteAnswerReceivedSignal, &bridge, [&](const QString &id) {
        received << id;
        if (received.size() == kEvents)
            loop.quit();
    });
    // Every delivery the relay takes on the GUI thread, posted or timed.
    // The filter reads a posted delivery before the relay's own lock orders
    // it, so the threads that relay hold this lock across the call: the
    // filter meets them there and not only in Qt's event list.
    int deliveries = 0;
    std::mutex relaying;
    struct Counter : QObject
    {
        int *count;
        std::mutex *relaying;
        Counter(int *c, std::mutex *m) : count(c), relaying(m) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            std::lock_guard<std::mutex> lock(*relaying);
            if (event->type() == QEvent::Timer || event->type() >= QEvent::User)
                ++*count;
            return false;
        }
    } counter(&deliveries, &relaying);
    EventRelay::instance()->installEventFilter(&counter);

    QStringList expected;
    for (int i = 0; i < kEvents; ++i)
        expected << QStringLiteral("R%1").arg(i);
    QElapsedTimer wall;
    wall.start();
    std::thread worker([&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kEvents; ++i) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(100 * i));
            std::lock_guard<std::mutex> lock(relaying);
            bridge.voteAnswerReceived(QStringLiteral("R%1").arg(i), false, 0);
        }
    });
    // The GUI thread sleeps in its event loop between events, as the program's
    // does (QTRY's pauses would gather batches by themselves).
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 ms = wall.elapsed();
    worker.join();
    QCOMPARE(received, expected);
    QVERIFY2(deliveries <= 4 + 3 * ms / 10 && deliveries <= kEvents / 4,
             qPrintable(QStringLiteral("%1 deliveries in %2 ms").arg(deliveries).arg(ms)));

    QTRY_VERIFY(!relayRests()); // the rest after the last batch is over: a quiet spell begins
    received.clear();
    std::thread single([&] {
        std::lock_guard<std::mutex> lock(relaying);
        bridge.voteAnswerReceived(QStringLiteral("alone"), false, 0);
    });
    single.join();
    QCoreApplication::processEvents();
    QCOMPARE(received, QStringList{QStringLiteral("alone")});
    EventRelay::instance()->removeEventFilter(&counter);
}

// Base events, instructor keys and the poll's status reach the GUI thread by
// the next pass of its event loop, however close together they come and
// while the relay rests between batches of votes; the votes waiting then go
// first.
void TestEventBridges::onlyVotesWaitForTheRest_data()
{
    QTest::addColumn<BridgesCall>("call");
    QTest::addColumn<QString>("name");
    QTest::newRow("base open") << BridgesCall([](IVoteEvents &, IBaseManagementEvents &b) { b.baseIsOpen(); })
                               << "open";
    QTest::newRow("instructor key") << BridgesCall([](IVoteEvents &, IBaseManagementEvents &b) {
        b.instructorRemoteCommandNext();
    }) << "next";
    QTest::newRow("poll stopped") << BridgesCall([](IVoteEvents &v, IBaseManagementEvents &) { v.voteStopped(); })
                                  << "stopped";
    QTest::newRow("remote registered") << BridgesCall([](IVoteEvents &v, IBaseManagementEvents &) {
        v.registerRemote(QStringLiteral("ABD"), "R1");
    }) << "registered";
}

void TestEventBridges::onlyVotesWaitForTheRest()
{
    QFETCH(BridgesCall, call);
    QFETCH(QString, name);
    VoteEventsQt votes;
    BaseManagementEventsQt base;
    QStringList received;
    connect(&votes, &VoteEventsQtSignals::voteAnswerReceivedSignal, &votes, [&](const QString &id) { received << id; });
    connect(&votes, &VoteEventsQtSignals::voteStoppedSignal, &votes, [&] { received << QStringLiteral("stopped"); });
    connect(&votes, &VoteEventsQtSignals::registerRemoteSignal, &votes,
            [&] { received << QStringLiteral("registered"); });
    connect(&base, &BaseManagementQtSignals::baseIsOpenSignal, &base, [&] { received << QStringLiteral("open"); });
    connect(&base, &BaseManagementQtSignals::instructorRemoteCommandNextSignal, &base,
            [&] { received << QStringLiteral("next"); });
    auto fromWorker = [](const std::function<void()> &f) {
        std::thread worker(f);
        worker.join();
    };

    // Back to back, as a base's state changes come.
    for (int i = 0; i < 6; ++i) {
        fromWorker([&] { call(votes, base); });
        QCoreApplication::processEvents();
        QCOMPARE(received, QStringList{name});
        received.clear();
    }

    // Votes back to back until the relay rests: a vote then waits past a pass
    // of the event loop. Bounded: on a loaded machine two passes may lie
    // further apart than a stream's.
    QString waiting;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; waiting.isEmpty() && clock.elapsed() < 10000; ++i) {
        const QString id = QStringLiteral("R%1").arg(i);
        fromWorker([&] { votes.voteAnswerReceived(id, false, 0); });
        QCoreApplication::processEvents();
        if (!received.contains(id))
            waiting = id;
    }
    QVERIFY2(!waiting.isEmpty(), "the relay never rested between votes");
    received.clear();
    fromWorker([&] { call(votes, base); });
    QCoreApplication::processEvents();
    QCOMPARE(received, (QStringList{waiting, name}));
}

// The program's application object can go with a delivery still posted
// (each run of the program in one test process does so): later events must
// still arrive, the waiting one first.
void TestEventBridges::droppedDeliveryDoesNotStopTheRelay()
{
    QTRY_VERIFY(!relayRests()); // the rest after the last batch is over: the next event posts a delivery
    VoteEventsQt bridge;
    QStringList received;
    connect(&bridge, &VoteEventsQtSignals::voteAnswerReceivedSignal, &bridge,
            [&](const QString &id) { received << id; });
    auto fromWorker = [&](const QString &id) {
        std::thread worker([&] { bridge.voteAnswerReceived(id, false, 0); });
        worker.join();
    };
    fromWorker(QStringLiteral("first"));
    QCoreApplication::removePostedEvents(EventRelay::instance());
    QCoreApplication::processEvents();
    QVERIFY(received.isEmpty());
    fromWorker(QStringLiteral("second"));
    QTRY_COMPARE(received, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

void TestEventBridges::inputReportWakesWaitingParser()
{
    BaseDataEvents events;
    events.inputReportReceived(); // no waiter: nothing happens, nothing blocks
    bool waiting = false;
    std::cv_status status = std::cv_status::timeout;
    std::thread parser([&] {
        std::unique_lock<std::mutex> lock(events.mutex);
        waiting = true;
        status = events.condition.wait_for(lock, std::chrono::seconds(20));
    });
    // Once the flag is seen under the mutex, the parser is inside its wait.
    for (;;) {
        std::lock_guard<std::mutex> lock(events.mutex);
        if (waiting)
            break;
        std::this_thread::yield();
    }
    events.inputReportReceived();
    parser.join();
    QCOMPARE(int(status), int(std::cv_status::no_timeout));
}

QTEST_GUILESS_MAIN(TestEventBridges)
#include "tst_eventbridges.moc"
