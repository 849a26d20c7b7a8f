#include "commandactions.h"
#include "controlfixture.h"

#include "model/modeltesthelpers.h"
#include "testsupport.h"

#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "driver/debugcapture.h"
#include "driver/sessionsparameters.h"
#include "model/votesessionstack.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <boost/thread/thread.hpp>

#include <QAction>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

using namespace controltest;
using tallomir::test::TempWorkFolder;

namespace {

struct Fixture
{
    Fixture()
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        course = work.makeCourse(QStringLiteral("Bio"));
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        settings->setCurrentCoursePath(course);
        settings->setCourseId(QStringLiteral("C55"));
        courseSettings.coursePath = course;
        stack = std::make_unique<VoteSessionStack>(&events, &courseSettings, &factory);
        actions = std::make_unique<CommandActions>();
        controller = std::make_unique<Controller>(settings.get(), stack.get(), new SessionsParameters, &go, &vorn,
                                                  actions.get(), &toolbar);
        controller->setFinishDelays(30, 60);
        controller->setVotePollingCycle(2000);
    }
    ~Fixture()
    {
        controller.reset();
        clsGlobalSettingsXml::setVariables(nullptr);
    }

    // Web and cloud sources come with their services, as in the program.
    FakeSource *add(int type)
    {
        if (type == TallomirInterface::Web || type == TallomirInterface::Cloud)
            return addNetwork(type);
        sources.push_back(std::make_unique<FakeSource>(type, &journal));
        controller->addBaseInterface(sources.back().get());
        return sources.back().get();
    }
    FakeNetworkSource *addNetwork(int type)
    {
        auto source = std::make_unique<FakeNetworkSource>(type, &journal);
        FakeNetworkSource *raw = source.get();
        sources.push_back(std::move(source));
        controller->addBaseInterface(raw);
        return raw;
    }
    IVoteSession *current() const { return stack->getCurrentSession(); }
    SessionsParameters *params() const { return controller->getSessionsParameters(); }

    TempWorkFolder work;
    QString course;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    modeltest::TestCourseSettings courseSettings;
    modeltest::RecordingVoteEvents events;
    modeltest::StandInSessionFactory factory;
    std::unique_ptr<VoteSessionStack> stack;
    std::unique_ptr<CommandActions> actions;
    RecordingToolbar toolbar;
    RecordingClient go;
    RecordingClient vorn;
    std::vector<std::unique_ptr<FakeSource>> sources;
    QStringList journal;
    std::unique_ptr<Controller> controller;
};

using Event = void (BaseManagementEventsQt::*)();

QStringList callsStartingWith(const FakeSource *s, const QString &prefix)
{
    QStringList out;
    for (const QString &c : s->calls)
        if (c.startsWith(prefix))
            out << c;
    return out;
}

// A USB source whose commands go out from a writer thread of its own, as the
// driver's do: the thread runs what it is handed until it is interrupted.
class WriterSource : public FakeSource
{
public:
    WriterSource() : FakeSource(TallomirInterface::Usb) {}
    ~WriterSource() override
    {
        if (writer.joinable()) {
            writer.interrupt();
            writer.join();
        }
    }
    bool sendQueued(std::function<void()> commands, std::function<void()> sent) override
    {
        {
            boost::lock_guard<boost::mutex> lock(mutex);
            jobs.push_back([commands = std::move(commands), sent = std::move(sent)] {
                struct Tell
                {
                    const std::function<void()> &sent;
                    ~Tell() { sent(); }
                } tell{sent};
                commands();
            });
        }
        wake.notify_one();
        return true;
    }

    std::atomic<bool> endedByInterruption{false};

private:
    void loop()
    {
        try {
            for (;;) {
                std::function<void()> job;
                {
                    boost::unique_lock<boost::mutex> lock(mutex);
                    while (jobs.empty())
                        wake.wait(lock);
                    job = std::move(jobs.front());
                    jobs.pop_front();
                }
                job();
            }
        } catch (const boost::thread_interrupted &) {
            endedByInterruption = true;
        }
    }

    boost::mutex mutex;
    boost::condition_variable wake;
    std::deque<std::function<void()>> jobs;

public:
    boost::thread writer{[this] { loop(); }};
};

} // namespace

Q_DECLARE_METATYPE(Event)
Q_DECLARE_METATYPE(std::function<void(Controller &)>)

class TestController : public QObject
{
    Q_OBJECT

private slots:
    void registrationFilesByKind();
    void requestsReachOnlySourcesWithServices();
    void managersGetTheController();
    void oneBaseRules_data();
    void oneBaseRules();
    void enableSwitches_data();
    void enableSwitches();
    void openConnectionsWithoutSources();
    void openConnectionsRunsEverySource();
    void usbLossDuringPollStopsItFirst();
    void pingFlags();
    void settingsReachEverySource();
    void soundFrequencies_data();
    void soundFrequencies();
    void openSessionRecordsIds();
    void selfPacedOpensOnlyUsb();
    void pollStatusesAndFinish();
    void timerParameters_data();
    void timerParameters();
    void demographicPoll();
    void fourSources();
    void stopWalkSurvivesException();
    void everyWalkSurvivesExceptions_data();
    void everyWalkSurvivesExceptions();
    void interruptedWalkStepEndsItsThread();
    void finishBoundToStoppedPoll();
    void closeSessionFinishesAtOnce();
    void stopWithoutSession();
    void rollCall();
    void captureLetsGoBeforeEnd();
    void pollDuringCapture();
    void selfPaced();
    void networkChecks_data();
    void networkChecks();
    void cloudWaitKeepsEventLoop();
    void cloudWaitIsBounded();
    void parseErrorResponse_data();
    void parseErrorResponse();
    void forwardersCombineAnswers();
    void forwardersRestoreCursor();
    void loginKeepsCredentialsForKeepAlive();
    void keepAliveTimerNotStarted();
};

void TestController::registrationFilesByKind()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    FakeNetworkSource *cloud = f.addNetwork(TallomirInterface::Cloud);
    FakeSource *sim = f.add(TallomirInterface::FileSystem);
    FakeSource *odd = f.add(9);
    QCOMPARE(usb->getBaseIdx(), 0);
    QCOMPARE(web->getBaseIdx(), 1);
    QCOMPARE(cloud->getBaseIdx(), 2);
    QCOMPARE(f.controller->usbBases.keys(), QList<BaseIdx>{0});
    QCOMPARE(f.controller->webBases.keys(), QList<BaseIdx>{1});
    QCOMPARE(f.controller->vornBases.keys(), QList<BaseIdx>{2});
    QCOMPARE(f.controller->fileSystemBases.keys(), QList<BaseIdx>{3});
    QCOMPARE(f.controller->webServices.keys(), QList<BaseIdx>{1});
    QCOMPARE(f.controller->webServices.value(1), static_cast<INetworkSourceServices *>(web));
    QCOMPARE(f.controller->vornServices.keys(), QList<BaseIdx>{2});
    QCOMPARE(f.controller->vornServices.value(2), static_cast<INetworkSourceServices *>(cloud));
    QCOMPARE(f.controller->allBases.value(4), odd);
    QCOMPARE(f.controller->allBases.size(), 5);
    QVERIFY(sim);
    // A second registration of the same source gets the next index.
    f.controller->addBaseInterface(usb);
    QCOMPARE(usb->getBaseIdx(), 5);
    QCOMPARE(f.controller->allBases.size(), 6);
}

void TestController::requestsReachOnlySourcesWithServices()
{
    Fixture f;
    f.sources.push_back(std::make_unique<FakeSource>(TallomirInterface::Web, &f.journal));
    FakeSource *plain = f.sources.back().get();
    f.controller->addBaseInterface(plain);
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    // Services of a source of another kind are not filed.
    FakeNetworkSource *usbKind = f.addNetwork(TallomirInterface::Usb);
    web->univ = QStringList{"U1"};
    usbKind->univ = QStringList{"X"};
    QCOMPARE(f.controller->askUnivList("02139", nullptr), QStringList{"U1"});
    QVERIFY(f.controller->checkNetworkConnectionWithGOServer(true));
    f.controller->reInitBases();
    QCOMPARE(plain->calls, QStringList{"reInit"});
    QCOMPARE(web->calls, (QStringList{"askUnivList 02139", "checkNetwork Bio 1", "reInit"}));
    QCOMPARE(usbKind->calls, QStringList{"reInit"});
}

void TestController::managersGetTheController()
{
    Fixture f;
    QCOMPARE(f.go.controller, f.controller.get());
    QCOMPARE(f.vorn.controller, f.controller.get());
    // Null managers and toolbar are never touched.
    Controller bare(nullptr, nullptr, new SessionsParameters, nullptr, nullptr, nullptr, nullptr);
    bare.applyToolbarStyle();
    bare.startPendingSppSession();
    bare.stopVoteSession();
    QCOMPARE(bare.getLastVoteSessionID(), VoteSessionID(0));
}

void TestController::oneBaseRules_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Event>("event");
    QTest::addColumn<bool>("web");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<int>("usbState");
    QTest::addColumn<int>("cloudState");
    QTest::addColumn<QStringList>("expected");

    const int U = TallomirInterface::Usb, W = TallomirInterface::Web, C = TallomirInterface::Cloud;
    const Event found = &BaseManagementEventsQt::baseOpening;
    const Event open = &BaseManagementEventsQt::baseIsOpen;
    const Event lost = &BaseManagementEventsQt::baseDisconnected;
    const Event free = &BaseManagementEventsQt::frequenciesAreFree;
    const Event busy = &BaseManagementEventsQt::frequenciesAreOccupied;

    QTest::newRow("usb found") << U << found << false << false << 0 << 0
                               << QStringList{"oneBaseFound", "remoteBaseFoundSignal"};
    QTest::newRow("usb connected") << U << open << false << false << 1 << 0
                                   << QStringList{"oneBaseFound", "oneBaseConnected", "remoteBaseConnectedSignal"};
    QTest::newRow("usb connected, web on")
        << U << open << true << false << 1 << 0 << QStringList{"remoteBaseConnectedSignal"};
    QTest::newRow("usb found, cloud base counts")
        << U << found << false << true << 0 << 2 << QStringList{"remoteBaseFoundSignal"};
    QTest::newRow("usb found, cloud on but lost")
        << U << found << false << true << 0 << 0 << QStringList{"oneBaseFound", "remoteBaseFoundSignal"};
    QTest::newRow("usb lost") << U << lost << false << false << 2 << 0
                              << QStringList{"oneBaseDisconnected", "remoteBaseDisconnectedSignal"};
    QTest::newRow("usb lost, cloud on") << U << lost << false << true << 2 << 2
                                        << QStringList{"remoteBaseDisconnectedSignal"};
    QTest::newRow("usb free, web on") << U << free << true << false << 2 << 0
                                      << QStringList{"oneBaseFrequenciesFree", "remoteBaseFrequenciesFreeSignal"};
    QTest::newRow("usb occupied") << U << busy << false << false << 2 << 0
                                  << QStringList{"oneBaseFrequenciesOccupied", "remoteBaseFrequenciesOccupiedSignal"};
    QTest::newRow("web found") << W << found << true << false << 0 << 0
                               << QStringList{"oneBaseFound", "webBaseFoundSignal"};
    QTest::newRow("web found, web off") << W << found << false << false << 0 << 0 << QStringList{};
    QTest::newRow("web connected") << W << open << true << false << 0 << 0
                                   << QStringList{"oneBaseConnected", "remoteBaseConnectedSignal"};
    QTest::newRow("web lost") << W << lost << true << false << 0 << 0
                              << QStringList{"oneBaseDisconnected", "webBaseDisconnectedSignal"};
    QTest::newRow("web free") << W << free << true << false << 0 << 0
                              << QStringList{"oneBaseFrequenciesFree", "remoteBaseFrequenciesFreeSignal"};
    QTest::newRow("web free, web off") << W << free << false << false << 0 << 0 << QStringList{};
    QTest::newRow("cloud found") << C << found << false << true << 0 << 0
                                 << QStringList{"oneBaseFound", "vornBaseFoundSignal"};
    QTest::newRow("cloud found, usb present")
        << C << found << false << true << 1 << 0 << QStringList{"vornBaseFoundSignal"};
    QTest::newRow("cloud found, cloud off") << C << found << false << false << 0 << 0 << QStringList{};
    QTest::newRow("cloud connected") << C << open << false << true << 0 << 1
                                     << QStringList{"vornBaseConnectedSignal", "oneBaseConnected"};
    QTest::newRow("cloud connected, usb connected")
        << C << open << false << true << 2 << 1 << QStringList{"vornBaseConnectedSignal", "remoteBaseConnectedSignal"};
    QTest::newRow("cloud connected, cloud off")
        << C << open << false << false << 0 << 1 << QStringList{"vornBaseConnectedSignal"};
    QTest::newRow("cloud lost") << C << lost << false << true << 0 << 2
                                << QStringList{"oneBaseDisconnected", "vornBaseDisconnectedSignal"};
    QTest::newRow("cloud lost, usb present")
        << C << lost << false << true << 2 << 2 << QStringList{"vornBaseDisconnectedSignal"};
    // The cloud indicator is refreshed even while cloud polling is off.
    QTest::newRow("cloud lost, cloud off")
        << C << lost << false << false << 0 << 2 << QStringList{"vornBaseDisconnectedSignal"};
    QTest::newRow("cloud free") << C << free << false << true << 0 << 2
                                << QStringList{"oneBaseFrequenciesFree", "remoteBaseFrequenciesFreeSignal"};
}

void TestController::oneBaseRules()
{
    QFETCH(int, kind);
    QFETCH(Event, event);
    QFETCH(bool, web);
    QFETCH(bool, cloud);
    QFETCH(int, usbState);
    QFETCH(int, cloudState);
    QFETCH(QStringList, expected);

    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    FakeNetworkSource *websrc = f.addNetwork(TallomirInterface::Web);
    FakeNetworkSource *cloudsrc = f.addNetwork(TallomirInterface::Cloud);
    FakeSource *source = kind == TallomirInterface::Usb ? usb : kind == TallomirInterface::Web ? websrc : cloudsrc;
    f.controller->webPollingEnabled = web;
    f.controller->vornPollingEnabled = cloud;
    f.controller->remoteBaseState = usbState;
    f.controller->vornBaseState = cloudState;
    f.controller->vornCourseAvailable = false;
    SignalRecorder rec(f.controller.get());
    SignalRecorder delivered(&source->bridge);

    source->emitFromWorker(event);
    QVERIFY(rec.names.isEmpty()); // queued: nothing before the event loop runs
    // The event relay may rest a few milliseconds before it hands the event over.
    QTRY_VERIFY(!delivered.names.isEmpty());
    QCOMPARE(rec.names, expected);

    const int after = event == &BaseManagementEventsQt::baseOpening        ? 1
                      : event == &BaseManagementEventsQt::baseIsOpen       ? 2
                      : event == &BaseManagementEventsQt::baseDisconnected ? 0
                                                                           : -1;
    if (after >= 0) {
        const int state = kind == TallomirInterface::Usb   ? f.controller->remoteBaseState
                          : kind == TallomirInterface::Web ? f.controller->webBaseState
                                                           : f.controller->vornBaseState;
        QCOMPARE(state, after);
    }
    if (kind == TallomirInterface::Cloud && after >= 1)
        QVERIFY(f.controller->vornCourseAvailable);
}

void TestController::enableSwitches_data()
{
    QTest::addColumn<bool>("cloudSwitch");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("usbState");
    QTest::addColumn<int>("otherState");
    QTest::addColumn<QStringList>("expected");
    const QStringList up{"oneBaseFound", "oneBaseConnected"};
    const QStringList down{"oneBaseDisconnected"};
    QTest::newRow("web on, web base connected") << false << true << 0 << 2 << up;
    QTest::newRow("web on, web base opening") << false << true << 2 << 1 << down;
    QTest::newRow("web off, usb connected") << false << false << 2 << 0 << up;
    QTest::newRow("web off, usb lost") << false << false << 0 << 2 << down;
    QTest::newRow("cloud on, cloud connected") << true << true << 0 << 2 << up;
    QTest::newRow("cloud on, usb connected") << true << true << 2 << 0 << QStringList{};
    QTest::newRow("cloud on, nothing") << true << true << 1 << 1 << down;
    QTest::newRow("cloud off, usb connected") << true << false << 2 << 2 << up;
    QTest::newRow("cloud off, usb opening") << true << false << 1 << 2 << down;
}

void TestController::enableSwitches()
{
    QFETCH(bool, cloudSwitch);
    QFETCH(bool, enable);
    QFETCH(int, usbState);
    QFETCH(int, otherState);
    QFETCH(QStringList, expected);
    Fixture f;
    f.controller->remoteBaseState = usbState;
    f.controller->webBaseState = otherState;
    f.controller->vornBaseState = otherState;
    SignalRecorder rec(f.controller.get());
    if (cloudSwitch)
        f.controller->setCloudPollingEnabled(enable);
    else
        f.controller->setWebPollingEnabled(enable);
    QCOMPARE(rec.names, expected);
    QCOMPARE(cloudSwitch ? f.controller->vornPollingEnabled : f.controller->webPollingEnabled, enable);

    rec.names.clear();
    f.controller->reemitCloudBaseConnected();
    const bool again = f.controller->vornPollingEnabled && otherState == 2;
    QCOMPARE(rec.names, again ? QStringList{"oneBaseConnected"} : QStringList{});
}

void TestController::openConnectionsWithoutSources()
{
    Fixture f;
    SignalRecorder rec(f.controller.get());
    f.controller->openConnections();
    QCOMPARE(rec.names, QStringList{"oneBaseDisconnected"});
}

void TestController::openConnectionsRunsEverySource()
{
    Fixture f;
    f.add(TallomirInterface::Cloud);
    f.add(TallomirInterface::Usb);
    f.add(TallomirInterface::Web);
    SignalRecorder rec(f.controller.get());
    f.controller->openConnections();
    QCOMPARE(f.journal, (QStringList{"0:run", "1:run", "2:run"}));
    QCOMPARE(rec.names, QStringList{"oneBaseDisconnected"});
}

void TestController::usbLossDuringPollStopsItFirst()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    f.controller->remoteBaseState = 2;
    f.controller->startVoteSession(nullptr);
    QCOMPARE(f.current()->getStatus(), int(Running));
    SignalRecorder rec(f.controller.get());
    QObject::connect(f.actions->action(StartStop), &QAction::triggered, &rec,
                     [&rec] { rec.names << QStringLiteral("key 0"); });
    usb->emitFromWorker(&BaseManagementEventsQt::baseDisconnected);
    QTRY_COMPARE(rec.names, (QStringList{"key 0", "oneBaseDisconnected", "remoteBaseDisconnectedSignal"}));

    // No running poll: the loss triggers nothing.
    f.controller->stopVoteSession();
    rec.names.clear();
    usb->emitFromWorker(&BaseManagementEventsQt::baseDisconnected);
    QTRY_COMPARE(rec.names, (QStringList{"oneBaseDisconnected", "remoteBaseDisconnectedSignal"}));
}

void TestController::pingFlags()
{
    Fixture f;
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    FakeNetworkSource *cloud = f.addNetwork(TallomirInterface::Cloud);
    SignalRecorder webDelivered(&web->bridge);
    SignalRecorder cloudDelivered(&cloud->bridge);
    web->emitFromWorker(&BaseManagementEventsQt::basePingFailed);
    cloud->emitFromWorker(&BaseManagementEventsQt::basePingFailed);
    QTRY_VERIFY(!webDelivered.names.isEmpty() && !cloudDelivered.names.isEmpty());
    QVERIFY(!f.controller->isWebPingFailed()); // not counted while switched off
    QVERIFY(!f.controller->vornPingFailed);
    f.controller->webPollingEnabled = true;
    f.controller->vornPollingEnabled = true;
    web->emitFromWorker(&BaseManagementEventsQt::basePingFailed);
    cloud->emitFromWorker(&BaseManagementEventsQt::basePingFailed);
    QTRY_VERIFY(f.controller->isWebPingFailed() && f.controller->vornPingFailed);
    f.controller->clearPingFailedFlags();
    QVERIFY(!f.controller->isWebPingFailed());
    QVERIFY(!f.controller->vornPingFailed);
}

void TestController::settingsReachEverySource()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    f.settings->setInstructorRemote(QStringLiteral("a1b2c3d4"));
    QVERIFY(f.settings->setFrequencies(QLatin1Char('B'), QLatin1Char('D')));
    f.settings->setWelcomeMessage(QStringLiteral("Hallo"));
    usb->calls.clear();
    web->calls.clear();
    f.settings->notifySettingsUpdated(false, true);
    const QStringList expected{"setInstructorRemoteId A1B2C3D4", "changeFrequencies 66 68 A1B2C3D4",
                               "setWelcomeMessage Hallo"};
    QCOMPARE(usb->calls, expected);
    QCOMPARE(web->calls, expected);
}

void TestController::soundFrequencies_data()
{
    QTest::addColumn<bool>("withUsb");
    QTest::addColumn<unsigned int>("firmware");
    QTest::addColumn<QString>("expected");
    QTest::newRow("usb without firmware") << true << 0u << "soundFrequencies 3 65 66 1 1";
    QTest::newRow("usb with firmware") << true << 7u << "soundFrequencies 3 65 66 0 1";
    QTest::newRow("no usb") << false << 0u << "soundFrequencies 0 65 66 1 1";
}

void TestController::soundFrequencies()
{
    QFETCH(bool, withUsb);
    QFETCH(unsigned int, firmware);
    QFETCH(QString, expected);
    Fixture f;
    if (withUsb)
        f.add(TallomirInterface::Usb)->firmware = firmware;
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    f.controller->soundFrequencies('A', 'B', true);
    QCOMPARE(web->calls, QStringList{expected});
    QCOMPARE(f.controller->getBaseFirmwareVersion(), withUsb ? int(firmware) : 0);
}

void TestController::openSessionRecordsIds()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    usb->openReply = "usb-1";
    web->openReply = "web-7";
    ErrResp error;
    error.error = true;
    error.errorCode = 5;
    error.errorText = QStringLiteral("old");
    error.appErrorCode = 9;
    error.appErrorDescription = QStringLiteral("old");
    f.controller->openSession(error);
    QVERIFY(!error.error);
    QCOMPARE(error.errorCode, -1);
    QVERIFY(error.errorText.isEmpty());
    QCOMPARE(error.appErrorCode, -1);
    QVERIFY(error.appErrorDescription.isEmpty());
    const QString nullUuid = QUuid().toString();
    QCOMPARE(usb->calls, QStringList{"openSession Bio C55 " + nullUuid});
    QCOMPARE(f.stack->getQBaseSessionID(0), QStringLiteral("usb-1"));
    QCOMPARE(f.stack->getQBaseSessionID(1), QStringLiteral("web-7"));

    // A resumed session hands its UUID on once.
    f.stack->setReuseSessionUuid(true);
    const QUuid kept = f.stack->getSessionUuid();
    web->calls.clear();
    f.controller->openSession(error);
    QCOMPARE(web->calls, QStringList{"openSession Bio C55 " + kept.toString()});
    QVERIFY(!f.stack->reuseSessionUuid());
}

void TestController::selfPacedOpensOnlyUsb()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    FakeNetworkSource *cloud = f.addNetwork(TallomirInterface::Cloud);
    f.controller->setSppParameters(4, 0, QStringLiteral("key"), 60);
    ErrResp error;
    f.controller->openSession(error);
    f.params()->voteMode = IVoteConstants::SelfPaced;
    modeltest::TestSppProgress progress;
    f.controller->startSppVoteSession(nullptr, &progress);
    QCOMPARE(f.controller->sppProgress, &progress);
    QCOMPARE(callsStartingWith(usb, "openSession").size(), 1);
    QCOMPARE(callsStartingWith(usb, "startVotes").size(), 1);
    for (FakeSource *s : {web, cloud}) {
        QVERIFY(callsStartingWith(s, "openSession").isEmpty());
        QVERIFY(callsStartingWith(s, "startVotes").isEmpty());
    }
}

void TestController::pollStatusesAndFinish()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    QList<int> statusAtStart;
    usb->onStartVotes = [&](IVoteSessionMutators *poll, SessionsParameters *) { statusAtStart << poll->getStatus(); };
    f.stack->setQBaseSessionID(QStringLiteral("web-7"), 1);
    f.controller->startVoteSession(nullptr);
    IVoteSession *poll = f.current();
    QVERIFY(poll);
    QCOMPARE(statusAtStart, QList<int>{Starting});
    QCOMPARE(poll->getStatus(), int(Running));
    QCOMPARE(f.events.started.load(), 1);
    QCOMPARE(poll->getQBaseSessionID(1), QStringLiteral("web-7"));
    QCOMPARE(poll->getBaseQuestionNumber(0), BaseQuestionNumber(poll->getVoteSessionID()));
    QCOMPARE(f.params()->questionNumber, int(poll->getVoteSessionID()));
    QCOMPARE(f.params()->questionName, QStringLiteral("Question 0"));
    QCOMPARE(f.params()->capPoints, -1);
    QCOMPARE(f.params()->sessionPoints, 1);

    f.controller->stopVoteSession();
    QCOMPARE(poll->getStatus(), int(Stopping));
    QCOMPARE(f.events.stopping.load(), 1);
    QCOMPARE(callsStartingWith(web, "stopVotes"), QStringList{"stopVotes 1 params"});
    QCOMPARE(f.events.stopped.load(), 0);
    QTRY_COMPARE(poll->getStatus(), int(Finished));
    QCOMPARE(f.events.stopped.load(), 1);

    // A poll still running is stopped before the next one is made.
    f.controller->startVoteSession(nullptr);
    IVoteSession *second = f.current();
    f.journal.clear();
    f.controller->startVoteSession(nullptr);
    QCOMPARE(second->getStatus(), int(Stopping));
    QCOMPARE(f.journal.mid(0, 2), (QStringList{"0:stopVotes 0 params", "1:stopVotes 1 params"}));
    QVERIFY(f.current() != second);
}

void TestController::timerParameters_data()
{
    QTest::addColumn<unsigned int>("seconds");
    QTest::addColumn<QString>("mode");
    QTest::newRow("no limit") << 0u << "Up";
    QTest::newRow("90 s") << 90u << "Down";
}

void TestController::timerParameters()
{
    QFETCH(unsigned int, seconds);
    QFETCH(QString, mode);
    Fixture f;
    f.settings->setTimer(seconds);
    f.controller->startVoteSession(nullptr);
    QCOMPARE(f.params()->timerMode, mode);
    QCOMPARE(f.params()->timerSeconds, int(seconds));
    QCOMPARE(f.params()->numericAnswerLength, int(f.settings->getNumSig()));
    QCOMPARE(f.params()->textAnswerLength, int(f.settings->getAlphaSig()));
}

void TestController::demographicPoll()
{
    Fixture f;
    f.params()->isDemographic = true;
    f.params()->demographicNumber = 3;
    f.params()->voteMode = IVoteConstants::Numeric;
    f.params()->anonymous = true;
    f.controller->startVoteSession(nullptr);
    IVoteSession *poll = f.current();
    QCOMPARE(poll->getVoteMode(), IVoteConstants::MultipleChoice);
    QVERIFY(poll->isDemographics());
    QVERIFY(!poll->isAnonymous());
    QCOMPARE(poll->getQuestionNumber(), 3);
    QCOMPARE(f.params()->questionName, QStringLiteral("Question 3"));
}

void TestController::fourSources()
{
    Fixture f;
    f.add(TallomirInterface::Usb);
    f.add(TallomirInterface::Web);
    f.add(TallomirInterface::Cloud);
    FakeNetworkSource *fourth = f.addNetwork(TallomirInterface::Cloud);
    f.controller->startVoteSession(nullptr);
    f.controller->sendScreenshot(nullptr);
    QCOMPARE(f.journal, (QStringList{"0:startVotes 0 params", "1:startVotes 1 params", "2:startVotes 2 params",
                                     "2:sendScreenshot 2"}));
    QVERIFY(fourth->calls.isEmpty());
    f.journal.clear();
    f.controller->stopVoteSession();
    QCOMPARE(f.journal, (QStringList{"0:stopVotes 0 params", "1:stopVotes 1 params", "2:stopVotes 2 params",
                                     "3:stopVotes 3 params"}));
}

void TestController::stopWalkSurvivesException()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    FakeNetworkSource *cloud = f.addNetwork(TallomirInterface::Cloud);
    web->onStopVotes = [] { throw std::runtime_error("service gone"); };
    cloud->onStopVotes = [] { throw 42; };
    f.controller->startVoteSession(nullptr);
    IVoteSession *poll = f.current();
    f.controller->stopVoteSession();
    QCOMPARE(callsStartingWith(usb, "stopVotes").size(), 1);
    QCOMPARE(callsStartingWith(cloud, "stopVotes").size(), 1);
    const QByteArray log = tallomir::test::readAll(f.work.filePath(QStringLiteral("errorlog.txt")));
    QCOMPARE(log.count("Controller::stopVoteSession(): caught an exception for Bio at "), 2);
    QTRY_COMPARE(poll->getStatus(), int(Finished));
    QCOMPARE(f.events.stopped.load(), 1);
}

using Walk = std::function<void(Controller &)>;

void TestController::everyWalkSurvivesExceptions_data()
{
    QTest::addColumn<Walk>("walk");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("reached"); // of two USB sources and a cloud source
    static ErrResp error;
    QTest::newRow("run") << Walk([](Controller &c) { c.openConnections(); }) << "run" << 3;
    QTest::newRow("reInit") << Walk([](Controller &c) { c.reInitBases(); }) << "reInit" << 3;
    QTest::newRow("settings") << Walk([](Controller &c) { c.updateConfigBases(); }) << "setInstructorRemoteId" << 3;
    QTest::newRow("open") << Walk([](Controller &c) { c.openSession(error); }) << "openSession" << 3;
    QTest::newRow("close") << Walk([](Controller &c) { c.closeSession(); }) << "closeSession" << 3;
    QTest::newRow("start") << Walk([](Controller &c) { c.startVoteSession(nullptr); }) << "startVotes" << 3;
    QTest::newRow("roll call") << Walk([](Controller &c) { c.startRollCall(); }) << "startVotes" << 2;
    QTest::newRow("frequencies") << Walk([](Controller &c) { c.soundFrequencies('A', 'B', true); })
                                 << "soundFrequencies" << 3;
    QTest::newRow("login") << Walk([](Controller &c) { c.login("a", "b", error); }) << "login" << 1;
}

void TestController::everyWalkSurvivesExceptions()
{
    QFETCH(Walk, walk);
    QFETCH(QString, call);
    QFETCH(int, reached);
    Fixture f;
    FakeSource *first = f.add(TallomirInterface::Usb);
    FakeSource *second = f.add(TallomirInterface::Usb);
    FakeSource *cloud = f.add(TallomirInterface::Cloud); // with its services
    int seen = 0;
    for (FakeSource *s : {first, second, cloud}) {
        s->throwOn = call;
        s->calls.clear();
    }
    walk(*f.controller);
    for (FakeSource *s : {first, second, cloud})
        seen += callsStartingWith(s, call).size();
    QCOMPARE(seen, reached);
    const QByteArray log = tallomir::test::readAll(f.work.filePath(QStringLiteral("errorlog.txt")));
    QCOMPARE(int(log.count("caught an exception from vote source")), reached);
}

// The stop of a source's writer thread (at quit) may come while the thread
// runs a step of a walk: it is no failure of the source, and passes the
// walk's guard, so the thread ends.
void TestController::interruptedWalkStepEndsItsThread()
{
    Fixture f;
    auto owned = std::make_unique<WriterSource>();
    WriterSource *usb = owned.get();
    f.sources.push_back(std::move(owned));
    f.controller->addBaseInterface(usb);
    std::atomic<bool> inStep{false};
    usb->onCall = [&inStep] {
        inStep = true;
        // An interruption point, as in a wait on the base's link.
        boost::this_thread::sleep_for(boost::chrono::seconds(60));
    };
    f.controller->updateConfigBases();
    QTRY_VERIFY(inStep.load());
    usb->writer.interrupt();
    QVERIFY(usb->writer.try_join_for(boost::chrono::seconds(10)));
    QVERIFY(usb->endedByInterruption.load());
    QCOMPARE(usb->calls.size(), 1); // the step went no further
    const QByteArray log = tallomir::test::readAll(f.work.filePath(QStringLiteral("errorlog.txt")));
    QVERIFY2(!log.contains("caught an exception"), log.constData());
}

void TestController::finishBoundToStoppedPoll()
{
    Fixture f;
    f.add(TallomirInterface::Usb);
    f.controller->setFinishDelays(80, 80);
    drivertest::DebugCapture debug;
    f.controller->startVoteSession(nullptr);
    IVoteSession *first = f.current();
    f.controller->stopVoteSession();
    // The next poll starts before the first one's finish is due.
    f.controller->startVoteSession(nullptr);
    IVoteSession *second = f.current();
    QVERIFY(first != second);
    QTRY_COMPARE(first->getStatus(), int(Finished));
    QTRY_COMPARE(debug.count(QStringLiteral("delayed finish skipped")), 1);
    QCOMPARE(f.events.stopped.load(), 1);
    QCOMPARE(second->getStatus(), int(Running));
}

void TestController::closeSessionFinishesAtOnce()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    drivertest::DebugCapture debug;
    f.controller->startVoteSession(nullptr);
    IVoteSession *poll = f.current();
    f.controller->closeSession();
    QCOMPARE(poll->getStatus(), int(Finished));
    QCOMPARE(f.events.stopped.load(), 1);
    QCOMPARE(usb->calls.last(), QStringLiteral("closeSession"));
    // The pending delayed finish finds the poll finished and reports nothing more.
    QTRY_COMPARE(debug.count(QStringLiteral("delayed finish skipped")), 1);
    QCOMPARE(f.events.stopped.load(), 1);
}

void TestController::stopWithoutSession()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    f.controller->stopVoteSession();
    f.controller->asyncFinish();
    // Nothing may reach the source: a delayed finish (30 ms here) would have come by now.
    QTest::qWait(60);
    QVERIFY(usb->calls.isEmpty());
    QCOMPARE(f.events.stopped.load(), 0);
}

void TestController::rollCall()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    f.settings->setTimer(90);
    f.controller->startRollCall();
    QCOMPARE(f.settings->getTimer(), 0u);
    IVoteSession *rollCall = f.current();
    QVERIFY(rollCall);
    QCOMPARE(f.factory.made, 1);
    QCOMPARE(usb->calls, QStringList{"startVotes 0 null"});
    f.controller->stopRollCall();
    QCOMPARE(f.settings->getTimer(), 90u);
    QCOMPARE(usb->calls.last(), QStringLiteral("stopVotes 0 null"));
    QVERIFY(web->calls.isEmpty());
    QCOMPARE(rollCall->getStatus(), int(NotStarted));
    QTRY_COMPARE(rollCall->getStatus(), int(Finished));

    // A finish due after the roll call ended acts on nothing.
    drivertest::DebugCapture debug;
    f.controller->startRollCall();
    IVoteSession *again = f.current();
    f.controller->stopRollCall();
    f.stack->endRollCallSession();
    QVERIFY(!f.stack->hasCurrentSession());
    QVERIFY(again);
    QTRY_COMPARE(debug.count(QStringLiteral("delayed finish skipped")), 1);
    QCOMPARE(f.events.stopped.load(), 1);
}

void TestController::captureLetsGoBeforeEnd()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    f.controller->startVoteSession(nullptr);
    IVoteSession *poll = f.current();
    f.controller->startCaptureBaseCode();
    IVoteSession *capture = f.current();
    QVERIFY(capture != poll);
    QCOMPARE(callsStartingWith(usb, "startCaptureBaseCode"), QStringList{"startCaptureBaseCode 0"});
    QVERIFY(callsStartingWith(web, "startCaptureBaseCode").isEmpty());
    bool captureStillCurrent = false;
    usb->onReInit = [&] { captureStillCurrent = f.stack->getCurrentSession() == capture; };
    const int liveBefore = f.factory.live;
    f.controller->stopCaptureBaseCode();
    QVERIFY(captureStillCurrent);
    QCOMPARE(callsStartingWith(web, "reInit").size(), 1);
    QCOMPARE(f.factory.live, liveBefore - 1);
    QCOMPARE(f.current(), poll);
}

void TestController::pollDuringCapture()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    f.controller->startCaptureBaseCode();
    IVoteSession *capture = f.current();
    QVERIFY(capture);
    QCOMPARE(f.factory.live, 1);
    f.controller->startVoteSession(nullptr);
    IVoteSession *poll = f.current();
    QVERIFY(poll != capture);
    usb->calls.clear();
    f.controller->stopCaptureBaseCode();
    // Only the capture ends: the poll keeps running and its source is left as it is.
    QCOMPARE(usb->calls, QStringList{"stopCaptureBaseCode"});
    QCOMPARE(f.factory.live, 0);
    QCOMPARE(f.current(), poll);
    QCOMPARE(poll->getStatus(), int(Running));
    // The poll must not be finished behind the capture's back: a delayed finish would have come by now.
    QTest::qWait(120);
    QCOMPARE(poll->getStatus(), int(Running));
    QCOMPARE(f.events.stopped.load(), 0);
    // A second stop has no capture left to act on.
    f.controller->stopCaptureBaseCode();
    QCOMPARE(f.current(), poll);
}

void TestController::selfPaced()
{
    Fixture f;
    FakeSource *usb = f.add(TallomirInterface::Usb);
    const int first = (f.controller->sppSessionCounter + 1) % 256;
    f.controller->incrementSppSessionCounter();
    QCOMPARE(f.controller->sppSessionCounter, 0);
    for (int i = 1; i < 256; ++i)
        f.controller->incrementSppSessionCounter();
    f.controller->incrementSppSessionCounter();
    QCOMPARE(f.controller->sppSessionCounter, first);

    QSignalSpy duration(f.controller.get(), &Controller::sppDurationUpdatedSignal);
    f.controller->updateSppDuration(-1);
    QCOMPARE(duration.takeFirst().at(0).toInt(), -1);

    f.controller->setSppParameters(5, 7, QStringLiteral("Key A"), 300);
    QVERIFY(f.controller->sppRequested);
    QSignalSpy startStop(f.actions->action(StartStop), &QAction::triggered);
    QSignalSpy closeToolbar(f.actions->action(CloseToolbar), &QAction::triggered);
    f.settings->setCommandBarSize(false);
    f.controller->startPendingSppSession();
    QCOMPARE(f.toolbar.calls, QStringList{"sppSmall"});
    QCOMPARE(startStop.count(), 1);
    QCOMPARE(f.params()->voteMode, int(IVoteConstants::SelfPaced));

    modeltest::TestSppProgress progress;
    f.controller->startSppVoteSession(nullptr, &progress);
    IVoteSession *poll = f.current();
    QCOMPARE(poll->getQuizQuestionCount(), 5);
    QCOMPARE(poll->getQuizId(), 7);
    QCOMPARE(f.params()->questionName, QStringLiteral("Question %1").arg(poll->getVoteSessionID()));
    QCOMPARE(callsStartingWith(usb, "startVotes").size(), 1);
    f.controller->stopVoteSession();
    QTRY_COMPARE(closeToolbar.count(), 1);
    QCOMPARE(poll->getStatus(), int(Finished));

    f.controller->applyToolbarStyle();
    f.settings->setCommandBarSize(true);
    f.controller->applyToolbarStyle();
    QCOMPARE(f.toolbar.calls, (QStringList{"sppSmall", "small", "normal"}));
}

void TestController::networkChecks_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("attempts");
    QTest::newRow("web answers at once") << false << 0 << true << 1;
    QTest::newRow("web answers third time") << false << 2 << true << 3;
    QTest::newRow("web never answers") << false << 5 << false << 3;
    QTest::newRow("cloud never answers") << true << 5 << false << 3;
}

void TestController::networkChecks()
{
    QFETCH(bool, cloud);
    QFETCH(int, failures);
    QFETCH(bool, expected);
    QFETCH(int, attempts);
    Fixture f;
    f.add(TallomirInterface::Usb);
    QVERIFY(f.controller->checkNetworkConnectionWithGOServer(false)); // no source of the kind
    QVERIFY(f.controller->checkNetworkConnectionWithVornServer(true));
    QVERIFY(f.controller->checkGOSession());
    FakeNetworkSource *first = f.addNetwork(cloud ? TallomirInterface::Cloud : TallomirInterface::Web);
    FakeNetworkSource *second = f.addNetwork(cloud ? TallomirInterface::Cloud : TallomirInterface::Web);
    first->networkAnswersFalse = failures;
    const bool result = cloud ? f.controller->checkNetworkConnectionWithVornServer(true)
                              : f.controller->checkNetworkConnectionWithGOServer(true);
    QCOMPARE(result, expected);
    QCOMPARE(first->networkChecks, attempts);
    QCOMPARE(second->networkChecks, 0);
    QCOMPARE(first->calls.first(), QStringLiteral("checkNetwork Bio 1"));
    if (!cloud) {
        QVERIFY(!f.controller->checkGOSession());
        QCOMPARE(first->calls.last(), QStringLiteral("checkGOSession Bio"));
    }
}

void TestController::cloudWaitKeepsEventLoop()
{
    Fixture f;
    FakeNetworkSource *cloud = f.addNetwork(TallomirInterface::Cloud);
    f.controller->vornPollingEnabled = true;
    f.controller->setVotePollingCycle(60000);
    cloud->collectionFinished = false;
    // The fetch ends on its own thread once the controller has asked twice,
    // that is from within its waiting loop.
    std::thread fetch([cloud] {
        QDeadlineTimer deadline(10000);
        while (cloud->collectionQueries.load() < 2 && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        cloud->collectionFinished = true;
    });
    int ticks = 0;
    QTimer gui;
    QObject::connect(&gui, &QTimer::timeout, [&ticks] { ++ticks; });
    gui.start(20);
    f.controller->startVoteSession(nullptr);
    fetch.join();
    QVERIFY(ticks > 0);
    QVERIFY(cloud->collectionQueries.load() >= 2);
    QCOMPARE(f.current()->getStatus(), int(Running));
}

void TestController::cloudWaitIsBounded()
{
    Fixture f;
    FakeNetworkSource *cloud = f.addNetwork(TallomirInterface::Cloud);
    f.controller->vornPollingEnabled = true;
    f.controller->setVotePollingCycle(100);
    cloud->collectionFinished = false;
    f.controller->startVoteSession(nullptr);
    QCOMPARE(f.current()->getStatus(), int(Running));
    QCOMPARE(callsStartingWith(cloud, "startVotes").size(), 1);

    // Without cloud polling nothing is asked.
    Fixture g;
    FakeNetworkSource *quiet = g.addNetwork(TallomirInterface::Cloud);
    quiet->collectionFinished = false;
    g.controller->startVoteSession(nullptr);
    QCOMPARE(quiet->collectionQueries.load(), 0);
}

void TestController::parseErrorResponse_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("errorFlag");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("desc");
    QTest::newRow("error object") << R"({"error":{"code":7,"desc":"x"}})" << false << false << 7 << "x";
    QTest::newRow("null error") << R"({"error":null})" << false << true << 0 << "";
    QTest::newRow("not json") << "<html>" << false << true << 0 << "";
    QTest::newRow("flag set") << R"({"ok":1})" << true << false << 0 << "";
    QTest::newRow("code not a number") << R"({"error":{"code":"x"}})" << false << false << 0 << "";
    QTest::newRow("null desc") << R"({"error":{"code":3,"desc":null}})" << false << false << 3 << "";
}

void TestController::parseErrorResponse()
{
    QFETCH(QString, reply);
    QFETCH(bool, errorFlag);
    QFETCH(bool, expected);
    QFETCH(int, code);
    QFETCH(QString, desc);
    Fixture f;
    f.controller->lastErrorCode = 99;
    f.controller->lastErrorDescription = QStringLiteral("stale");
    ErrResp error;
    error.error = errorFlag;
    QCOMPARE(f.controller->parseErrorResponse(reply, error), expected);
    QCOMPARE(f.controller->lastErrorCode, code);
    QCOMPARE(f.controller->lastErrorDescription, desc);
}

void TestController::forwardersCombineAnswers()
{
    Fixture f;
    // Start values without a source of the kind.
    QCOMPARE(f.controller->getBaseFirmwareVersion(), 0);
    QVERIFY(!f.controller->isVoteCollectionFinished());
    CourseList out;
    QStringList details;
    QVERIFY(!f.controller->askListCourses(out, details, false));
    ErrResp error;
    QVERIFY(f.controller->login(QStringLiteral("a@b"), QStringLiteral("pw"), error).isEmpty());

    FakeNetworkSource *web1 = f.addNetwork(TallomirInterface::Web);
    FakeNetworkSource *web2 = f.addNetwork(TallomirInterface::Web);
    FakeNetworkSource *cloud = f.addNetwork(TallomirInterface::Cloud);
    web1->univ = QStringList{"U1", "U2"};
    web2->univ = QStringList{"U3"};
    QCOMPARE(f.controller->askUnivList(QStringLiteral("12345"), nullptr), (QStringList{"U1", "U2", "U3"}));

    WebServerCourse bio;
    bio.courseName = QStringLiteral("Bio");
    WebServerCourse lower;
    lower.courseName = QStringLiteral("bio");
    web1->courses = CourseList{bio};
    web2->courses = CourseList{lower};
    QVERIFY(f.controller->askListCourses(out, details, true));
    QCOMPARE(out.size(), 1);
    QCOMPARE(out.first().courseName, QStringLiteral("bio"));
    web1->courses = CourseList{lower};
    QVERIFY(!f.controller->askListCourses(out, details, true));
    QVERIFY(!f.controller->askOneCourseInfo(out, details, false));
    // The web service knows courses by name; the cloud one by its id.
    QCOMPARE(web1->calls.last(), QStringLiteral("askOneCourseInfo Bio"));
    cloud->courses = CourseList{bio};
    QVERIFY(tallomir::test::writeAll(f.work.filePath(QStringLiteral("logdump.txt")), QByteArray()));
    details.clear();
    QVERIFY(f.controller->askListVornCourses(out, details, true));
    QVERIFY(tallomir::test::readAll(f.work.filePath(QStringLiteral("logdump.txt")))
                .contains("courseList.size()=1, courseName=Bio, instrDetails=\r\nAnn Lee, askInstrDetails=1"));
    QVERIFY(f.controller->askOneVornCourseInfo(out, details, error, true));
    QCOMPARE(cloud->calls.last(), QStringLiteral("askOneCourseInfo C55"));

    QStringList list;
    QVERIFY(f.controller->askRequestDeleteVornCourse(list, error, true));
    QCOMPARE(cloud->calls.last(), QStringLiteral("askRequestDeleteVornCourse C55"));
    f.controller->askOneVornCourseRoster(list, false, error);
    QCOMPARE(cloud->calls.last(), QStringLiteral("askOneCourseRoster C55"));

    QString student, first, last, middle;
    QVERIFY(f.controller->getRegisteredForVellumetId(QStringLiteral("W1"), student, first, last, middle, nullptr));
    QCOMPARE(student, QStringLiteral("S1")); // the last web source answered
    QVERIFY(!f.controller->getRegisteredForVornClickerId(QStringLiteral("W1"), student, first, last, middle, nullptr));
    QVERIFY(f.controller->askVornUnivList(QStringLiteral("1"), nullptr).isEmpty());
    QVERIFY(callsStartingWith(cloud, "askUnivList").isEmpty());
}

void TestController::forwardersRestoreCursor()
{
    Fixture f;
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    FakeNetworkSource *cloud = f.addNetwork(TallomirInterface::Cloud);
    QList<bool> waitCursorSeen;
    auto look = [&waitCursorSeen] {
        const QCursor *c = QGuiApplication::overrideCursor();
        waitCursorSeen << (c && c->shape() == Qt::WaitCursor);
    };
    web->onCall = look;
    cloud->onCall = look;
    f.controller->askUnivList(QStringLiteral("1"), nullptr);
    ErrResp error;
    error.error = true; // a failed request still gives the cursor back
    QStringList list;
    f.controller->askRequestDeleteVornCourse(list, error, false);
    f.controller->login(QStringLiteral("a@b"), QStringLiteral("pw"), error); // no cursor
    QCOMPARE(waitCursorSeen, (QList<bool>{true, true, false}));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestController::loginKeepsCredentialsForKeepAlive()
{
    Fixture f;
    FakeNetworkSource *cloud = f.addNetwork(TallomirInterface::Cloud);
    FakeNetworkSource *web = f.addNetwork(TallomirInterface::Web);
    ErrResp error;
    QCOMPARE(f.controller->login(QStringLiteral("ann@uni.example"), QStringLiteral("s3cret"), error),
             QStringLiteral("reply"));
    f.controller->sendKeepConnectionAliveRequest();
    QCOMPARE(cloud->calls, (QStringList{"login ann@uni.example s3cret", "keepConnectionAlive ann@uni.example s3cret"}));
    QVERIFY(web->calls.isEmpty());
    QVERIFY(!tallomir::test::readAll(f.work.filePath(QStringLiteral("errorlog.txt"))).contains("s3cret"));
}

void TestController::keepAliveTimerNotStarted()
{
    Fixture f;
    const QList<QTimer *> timers = f.controller->findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QVERIFY(!timers.first()->isActive());
}

QTEST_MAIN(TestController)
#include "tst_controller.moc"
