#include "control/controller.h"

#include "control/controllerpeers.h"
#include "control/iactionlist.h"
#include "control/iscreenshot.h"
#include "core/tmq7logging.h"
#include "driver/networksourceservices.h"
#include "driver/sessionsparameters.h"
#include "driver/sleeperboost.h"
#include "driver/tallomirinterface.h"
#include "model/basemanagementeventsqt.h"
#include "model/ivotesession.h"
#include "model/ivotesessionstack.h"
#include "services/webvoting/webcalldeadline.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <boost/thread/exceptions.hpp>

#include <QAction>
#include <QDate>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTime>
#include <QTimer>

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

const char *const Controller::kInvalidEmailText =
    QT_TRANSLATE_NOOP("Controller", "Please enter a valid email address.");
const char *const Controller::kCannotConnectText =
    QT_TRANSLATE_NOOP("Controller", "Could not connect to VORN. Please try again later.");
const char *const Controller::kAccountNotFoundText =
    QT_TRANSLATE_NOOP("Controller", "Account not found. Check your email and password.");

namespace {

// Sets the wait cursor for its lifetime, so it is restored however the call ends.
class WaitCursor
{
public:
    explicit WaitCursor(bool on) : m_on(on)
    {
        if (m_on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    const bool m_on;
};

unsigned char latin1Byte(QChar letter)
{
    return letter.unicode() <= 0xFF ? static_cast<unsigned char>(letter.unicode()) : 0;
}

} // namespace

struct Controller::StopRelay
{
    std::mutex mutex;
    Controller *controller = nullptr;

    // On the source's thread: the report waits in the Controller's queue.
    void sent(quint64 stop)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (controller)
            QMetaObject::invokeMethod(
                controller, [target = controller, stop] { target->stopSent(stop); }, Qt::QueuedConnection);
    }
    void walked(quint64 step)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (controller)
            QMetaObject::invokeMethod(
                controller, [target = controller, step] { target->walkStepSent(step); }, Qt::QueuedConnection);
    }
};

Controller::Controller(TallomirSettings *settings, IVoteSessionStack *stack, SessionsParameters *parameters,
                       IControllerClient *goManager, IControllerClient *vornManager, IActionList *actions,
                       IToolbarStyle *toolbar, QObject *parent)
    : QObject(parent),
      settings(settings),
      stack(stack),
      sessionsParameters(parameters),
      goManager(goManager),
      vornManager(vornManager),
      actions(actions),
      toolbar(toolbar),
      stopRelay(std::make_shared<StopRelay>())
{
    stopRelay->controller = this;
    sleeper = std::make_unique<SleeperBoost>();
    keepAliveTimer = new QTimer(this);
    if (goManager)
        goManager->setController(this);
    if (vornManager)
        vornManager->setController(this);
    if (settings)
        connect(settings, &TallomirSettings::settingsUpdatedSignal, this, &Controller::updateConfigBases);
    // Kept without an interval and not started: how often the cloud
    // connection is refreshed is the cloud client's decision.
    connect(keepAliveTimer, &QTimer::timeout, this, &Controller::sendKeepConnectionAliveRequest);
}

Controller::~Controller()
{
    {
        std::lock_guard<std::mutex> lock(stopRelay->mutex);
        stopRelay->controller = nullptr;
    }
    delete sessionsParameters;
}

// ---------------------------------------------------------------------------
// Registration and walks over all sources

void Controller::addBaseInterface(TallomirInterface *source)
{
    if (!source)
        return;
    lastBaseIdx += 1;
    source->setBaseIdx(lastBaseIdx);
    allBases.insert(lastBaseIdx, source);
    BaseManagementEventsQt *bridge = source->getBaseManagementEventsQt();
    switch (source->getBaseType()) {
    case TallomirInterface::Usb:
        usbBases.insert(lastBaseIdx, source);
        if (bridge) {
            connect(bridge, &BaseManagementQtSignals::baseOpeningSignal, this, &Controller::remoteBaseFound);
            connect(bridge, &BaseManagementQtSignals::baseIsOpenSignal, this, &Controller::remoteBaseConnected);
            connect(bridge, &BaseManagementQtSignals::baseDisconnectedSignal, this,
                    &Controller::remoteBaseDisconnected);
            connect(bridge, &BaseManagementQtSignals::frequenciesAreFreeSignal, this,
                    &Controller::remoteBaseFrequenciesFree);
            connect(bridge, &BaseManagementQtSignals::frequenciesAreOccupiedSignal, this,
                    &Controller::remoteBaseFrequenciesOccupied);
        }
        break;
    case TallomirInterface::Web:
        webBases.insert(lastBaseIdx, source);
        if (INetworkSourceServices *services = source->networkServices())
            webServices.insert(lastBaseIdx, services);
        if (bridge) {
            connect(bridge, &BaseManagementQtSignals::baseOpeningSignal, this, &Controller::webBaseFound);
            connect(bridge, &BaseManagementQtSignals::baseIsOpenSignal, this, &Controller::webBaseConnected);
            connect(bridge, &BaseManagementQtSignals::baseDisconnectedSignal, this, &Controller::webBaseDisconnected);
            connect(bridge, &BaseManagementQtSignals::basePingFailedSignal, this, &Controller::webBasePingFailed);
            connect(bridge, &BaseManagementQtSignals::frequenciesAreFreeSignal, this,
                    &Controller::webBaseFrequenciesFree);
        }
        break;
    case TallomirInterface::Cloud:
        vornBases.insert(lastBaseIdx, source);
        if (INetworkSourceServices *services = source->networkServices())
            vornServices.insert(lastBaseIdx, services);
        if (bridge) {
            connect(bridge, &BaseManagementQtSignals::baseOpeningSignal, this, &Controller::vornBaseFound);
            connect(bridge, &BaseManagementQtSignals::baseIsOpenSignal, this, &Controller::vornBaseConnected);
            connect(bridge, &BaseManagementQtSignals::baseDisconnectedSignal, this, &Controller::vornBaseDisconnected);
            connect(bridge, &BaseManagementQtSignals::basePingFailedSignal, this, &Controller::vornBasePingFailed);
            connect(bridge, &BaseManagementQtSignals::frequenciesAreFreeSignal, this,
                    &Controller::vornBaseFrequenciesFree);
        }
        break;
    case TallomirInterface::FileSystem:
        fileSystemBases.insert(lastBaseIdx, source);
        break;
    default:
        TMQ7_DEBUG() << "Unsupported BaseType:" << source->getBaseType();
        break;
    }
}

// Runs one source's part of a walk. An exception from the source is logged
// and the walk goes on with the next source; false when it threw.
bool Controller::guarded(const char *where, TallomirInterface *source, const std::function<void()> &call)
{
    return guarded(where, source->getBaseIdx(), call);
}

bool Controller::guarded(const char *where, BaseIdx source, const std::function<void()> &call)
{
    return runGuarded(where, source, call);
}

// guarded for any thread: a source's own thread runs its queued part.
bool Controller::runGuarded(const char *where, BaseIdx source, const std::function<void()> &call)
{
    QString what;
    try {
        call();
        return true;
    } catch (const boost::thread_interrupted &) {
        // The stop of the source's own thread, not a failure of the source:
        // swallowed, it would leave that thread impossible to end.
        throw;
    } catch (const std::exception &e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
        what = QStringLiteral("unknown exception");
    }
    writeErrorLog(QtCriticalMsg, QStringLiteral("Controller::%1(): caught an exception from vote source %2: %3")
                                     .arg(QLatin1String(where))
                                     .arg(source)
                                     .arg(what));
    return false;
}

// Every walk runs over a copy of the map: a source may wait for a reply in a
// nested event loop, during which another walk can run.
void Controller::openConnections()
{
    const auto bases = allBases;
    for (TallomirInterface *source : bases)
        guarded("openConnections", source, [&] { source->run(); });
    if (clsGlobalSettingsXml::isVornEnabled())
        setCloudPollingEnabled(vornPollingEnabled);
    else
        setWebPollingEnabled(webPollingEnabled);
}

void Controller::updateConfigBases()
{
    if (!settings)
        return;
    const std::string remote = settings->getInstructorRemote().toUtf8().toStdString();
    const unsigned char f1 = latin1Byte(settings->getFrequency(1));
    const unsigned char f2 = latin1Byte(settings->getFrequency(2));
    const std::string welcome = settings->getWelcomeMessage().toUtf8().toStdString();
    std::deque<WalkStep> steps;
    for (auto it = allBases.cbegin(); it != allBases.cend(); ++it) {
        steps.push_back({it.key(), "updateConfigBases", true, [remote, f1, f2, welcome](TallomirInterface *source) {
                             source->setInstructorRemoteId(remote);
                             source->changeFrequencies(f1, f2, remote);
                             source->setWelcomeMessage(welcome);
                         }});
    }
    beginQueuedWalk(std::move(steps));
}

void Controller::beginQueuedWalk(std::deque<WalkStep> steps)
{
    // Behind a walk still on its way, without waiting for it.
    for (WalkStep &step : steps)
        walk.steps.push_back(std::move(step));
    if (walk.waiting == 0)
        walkOn(true);
}

void Controller::walkOn(bool queued)
{
    while (!walk.steps.empty()) {
        WalkStep step = std::move(walk.steps.front());
        walk.steps.pop_front();
        TallomirInterface *source = allBases.value(step.source);
        if (!source)
            continue;
        if (queued && step.mayQueue) {
            const quint64 number = ++stopsBegun;
            const bool handed = source->sendQueued([where = step.where, key = step.source, run = step.run,
                                                    source] { runGuarded(where, key, [&] { run(source); }); },
                                                   [relay = stopRelay, number] { relay->walked(number); });
            if (handed) {
                walk.waiting = number;
                walk.source = step.source;
                return;
            }
        }
        guarded(step.where, step.source, [&] { step.run(source); });
    }
}

void Controller::walkStepSent(quint64 step)
{
    if (walk.waiting == 0 || walk.waiting != step)
        return;
    walk.waiting = 0;
    walkOn(true);
}

void Controller::completeQueuedWalk()
{
    if (walk.waiting != 0) {
        walk.waiting = 0;
        if (TallomirInterface *source = allBases.value(walk.source))
            guarded("awaitQueuedStop", source, [&] { source->awaitQueuedStop(); });
    }
    walkOn(false);
}

void Controller::reInitBases()
{
    completeStopVoteSession();
    const auto bases = allBases;
    for (TallomirInterface *source : bases)
        guarded("reInitBases", source, [&] { source->reInit(); });
}

void Controller::stopRFActivity()
{
    completeStopVoteSession();
    const auto bases = allBases;
    for (TallomirInterface *source : bases)
        guarded("stopRFActivity", source, [&] { source->stopRFActivity(); });
}

void Controller::soundFrequencies(unsigned char frequency1, unsigned char frequency2, bool checkFreqInUse)
{
    // The firmware version as getBaseFirmwareVersion gives it, asked on the
    // USB sources' own threads; the check on every source comes after.
    auto firmware = std::make_shared<int>(0);
    std::deque<WalkStep> steps;
    for (auto it = usbBases.cbegin(); it != usbBases.cend(); ++it)
        steps.push_back({it.key(), "forward", true,
                         [firmware](TallomirInterface *source) { *firmware = int(source->getBaseFirmwareVersion()); }});
    scanTime = (!usbBases.isEmpty() && settings) ? static_cast<unsigned int>(settings->getScanTime()) : 0;
    const unsigned int time = scanTime;
    for (auto it = allBases.cbegin(); it != allBases.cend(); ++it) {
        // Without the check the sources answer at once, on this thread.
        steps.push_back({it.key(), "soundFrequencies", checkFreqInUse, [=](TallomirInterface *source) {
                             source->soundFrequencies(time, frequency1, frequency2, *firmware == 0, checkFreqInUse);
                         }});
    }
    beginQueuedWalk(std::move(steps));
}

void Controller::changeFrequencies(unsigned char frequency1, unsigned char frequency2, std::string instructorRemoteId)
{
    std::deque<WalkStep> steps;
    for (auto it = allBases.cbegin(); it != allBases.cend(); ++it) {
        steps.push_back({it.key(), "changeFrequencies", true, [=](TallomirInterface *source) {
                             source->changeFrequencies(frequency1, frequency2, instructorRemoteId);
                         }});
    }
    beginQueuedWalk(std::move(steps));
}

void Controller::printToScreen(const QString &text, int line)
{
    const auto bases = allBases;
    for (TallomirInterface *source : bases)
        guarded("printToScreen", source, [&] { source->printToScreen(text, line); });
}

// ---------------------------------------------------------------------------
// One-base rules

void Controller::remoteBaseFound()
{
    remoteBaseState = 1;
    if (!webPollingEnabled && !(vornPollingEnabled && vornBaseState == 2))
        emit oneBaseFound();
    emit remoteBaseFoundSignal();
}

void Controller::remoteBaseConnected()
{
    remoteBaseState = 2;
    if (!webPollingEnabled && !(vornPollingEnabled && vornBaseState == 2)) {
        emit oneBaseFound();
        emit oneBaseConnected();
    }
    emit remoteBaseConnectedSignal();
}

void Controller::remoteBaseDisconnected()
{
    remoteBaseState = 0;
    if (!webPollingEnabled && !vornPollingEnabled) {
        stopPollOnBaseLoss();
        emit oneBaseDisconnected();
    }
    emit remoteBaseDisconnectedSignal();
}

void Controller::remoteBaseFrequenciesFree()
{
    emit oneBaseFrequenciesFree();
    emit remoteBaseFrequenciesFreeSignal();
}

void Controller::remoteBaseFrequenciesOccupied()
{
    emit oneBaseFrequenciesOccupied();
    emit remoteBaseFrequenciesOccupiedSignal();
}

void Controller::webBaseFound()
{
    webBaseState = 1;
    if (webPollingEnabled) {
        emit oneBaseFound();
        emit webBaseFoundSignal();
    }
}

void Controller::webBaseConnected()
{
    webBaseState = 2;
    if (webPollingEnabled) {
        emit oneBaseConnected();
        emit remoteBaseConnectedSignal();
    }
}

void Controller::webBaseDisconnected()
{
    webBaseState = 0;
    if (webPollingEnabled) {
        emit oneBaseDisconnected();
        emit webBaseDisconnectedSignal();
    }
}

void Controller::webBasePingFailed()
{
    if (webPollingEnabled)
        webPingFailed = true;
}

void Controller::webBaseFrequenciesFree()
{
    if (webPollingEnabled) {
        emit oneBaseFrequenciesFree();
        emit remoteBaseFrequenciesFreeSignal();
    }
}

void Controller::vornBaseFound()
{
    vornBaseState = 1;
    vornCourseAvailable = true;
    if (vornPollingEnabled) {
        if (remoteBaseState == 0)
            emit oneBaseFound();
        emit vornBaseFoundSignal();
    }
}

void Controller::vornBaseConnected()
{
    vornBaseState = 2;
    vornCourseAvailable = true;
    emit vornBaseConnectedSignal();
    if (vornPollingEnabled) {
        if (remoteBaseState != 2)
            emit oneBaseConnected();
        if (remoteBaseState == 2)
            emit remoteBaseConnectedSignal();
    }
}

void Controller::vornBaseDisconnected()
{
    vornBaseState = 0;
    if (vornPollingEnabled && remoteBaseState == 0) {
        stopPollOnBaseLoss();
        emit oneBaseDisconnected();
    }
    // Also with cloud polling off, so the cloud indicator does not stay stale.
    emit vornBaseDisconnectedSignal();
}

void Controller::vornBasePingFailed()
{
    if (vornPollingEnabled)
        vornPingFailed = true;
}

void Controller::vornBaseFrequenciesFree()
{
    if (vornPollingEnabled) {
        emit oneBaseFrequenciesFree();
        emit remoteBaseFrequenciesFreeSignal();
    }
}

void Controller::remoteBaseFirmwareNotSupported()
{
    emit oneBaseFirmwareNotSupported();
    emit remoteBaseFirmwareNotSupportedSignal();
}

void Controller::webBaseConnectionErrorSessionCancelled()
{
    if (webPollingEnabled)
        emit goServerConnectionErrorSessionCancelled();
}

void Controller::vornBaseConnectionErrorSessionCancelled()
{
    emit goServerConnectionErrorSessionCancelled();
}

void Controller::vornBaseErrorCreateCourseSession()
{
    emit createCourseSessionFailed();
}

void Controller::passBaseFirmwareAndNetworkChecking()
{
    emit checkBaseFirmwareAndNetworkPassed();
}

void Controller::stopPollOnBaseLoss()
{
    IVoteSession *current = stack ? stack->getCurrentSession() : nullptr;
    if (current && current->getStatus() == Running)
        triggerAction(StartStop);
}

void Controller::setWebPollingEnabled(const bool &enabled)
{
    webPollingEnabled = enabled;
    const int state = enabled ? webBaseState : remoteBaseState;
    if (state == 2) {
        emit oneBaseFound();
        emit oneBaseConnected();
    } else {
        emit oneBaseDisconnected();
    }
}

void Controller::setWebPollingOffForSession(bool off)
{
    webOffForSession = off;
    if (off)
        setWebPollingEnabled(false);
}

void Controller::setCloudPollingEnabled(const bool &enabled)
{
    vornPollingEnabled = enabled;
    if (!enabled) {
        if (remoteBaseState == 2) {
            emit oneBaseFound();
            emit oneBaseConnected();
        } else {
            emit oneBaseDisconnected();
        }
        return;
    }
    if (vornBaseState == 2) {
        emit oneBaseFound();
        emit oneBaseConnected();
    } else if (remoteBaseState != 2) {
        emit oneBaseDisconnected();
    }
}

void Controller::reemitCloudBaseConnected()
{
    if (vornPollingEnabled && vornBaseState == 2)
        emit oneBaseConnected();
}

void Controller::clearPingFailedFlags()
{
    webPingFailed = false;
    vornPingFailed = false;
}

void Controller::triggerAction(int key)
{
    if (!actions)
        return;
    if (QAction *act = actions->action(key))
        act->activate(QAction::Trigger);
}

// ---------------------------------------------------------------------------
// Class sessions

void Controller::openSession(ErrResp &error)
{
    error.error = false;
    error.errorCode = -1;
    error.errorText.clear();
    error.appErrorCode = -1;
    error.appErrorDescription.clear();
    if (!stack)
        return;
    QUuid uuid;
    if (stack->reuseSessionUuid())
        uuid = stack->getSessionUuid();
    stack->resetSessionUuid();
    const QString courseId = settings ? settings->getCourseId() : QString();
    const QString courseName = settings ? settings->getCourseName() : QString();
    webSessionMissing = false;
    const auto bases = allBases;
    for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
        TallomirInterface *source = it.value();
        if (sppRequested && source->getBaseType() != TallomirInterface::Usb)
            continue;
        const bool web = source->getBaseType() == TallomirInterface::Web;
        // The web source decides by the course's own switch, which "Disable
        // and Continue" leaves on.
        if (web && webOffForSession)
            continue;
        bool opened = false;
        guarded("openSession", source, [&] {
            const BaseSessionID id = source->openSession(courseName, courseId, uuid, error);
            stack->setQBaseSessionID(QString::fromStdString(id), it.key());
            opened = !id.empty();
        });
        if (web && webPollingEnabled && !opened)
            webSessionMissing = true;
    }
    stack->setReuseSessionUuid(false);
}

void Controller::closeSession()
{
    completeStopVoteSession();
    if (stack) {
        IVoteSession *current = stack->getCurrentSession();
        if (current && !current->isFinished()) {
            stopVoteSession();
            if (IVoteSession *still = stack->getCurrentSession())
                still->setStatus(Finished);
        }
    }
    const auto bases = allBases;
    for (TallomirInterface *source : bases) {
        ErrResp error;
        guarded("closeSession", source, [&] { source->closeSession(error); });
    }
    webOffForSession = false;
}

void Controller::awaitFinalFetches()
{
    if (!stack || stack->getUsageCount() == 0)
        return;
    tallomir::showWebWait(true);
    const std::shared_ptr<void> endWait(nullptr, [](void *) { tallomir::showWebWait(false); });
    const auto bases = allBases;
    {
        const tallomir::WebCallDeadline bound(tallomir::WebAction::FinalFetches);
        const auto deadline = tallomir::WebCallDeadline::current()->deadline;
        for (TallomirInterface *source : bases)
            guarded("boundFinalFetches", source, [&] { source->boundFinalFetches(deadline); });
        if (stack->waitUnusage())
            return;
    }
    // Past the deadline a loop makes no further call; only the one in flight
    // can hold it, and that one ends at once now.
    writeErrorLog(QtWarningMsg,
                  QStringLiteral("Controller: the class session's end ran out of its %1 ms waiting for the final "
                                 "fetches of votes; the fetch in flight is cut")
                      .arg(tallomir::webActionBound(tallomir::WebAction::FinalFetches).count()));
    for (TallomirInterface *source : bases)
        guarded("cutFinalFetches", source, [&] { source->cutFinalFetches(); });
    const tallomir::ServiceWaitBound grace(kFinalFetchCutGrace);
    if (!stack->waitUnusage())
        writeErrorLog(QtWarningMsg, QStringLiteral("Controller: a fetch of votes outlasted its cut"));
}

// Only the first source of the kind is asked.
bool Controller::checkGOSession()
{
    const auto services = webServices;
    for (auto it = services.cbegin(); it != services.cend(); ++it) {
        bool valid = false;
        guarded("checkGOSession", it.key(),
                [&] { valid = it.value()->checkGOSession(settings ? settings->getCourseName() : QString()); });
        return valid;
    }
    return true;
}

bool Controller::checkNetwork(const QMap<BaseIdx, INetworkSourceServices *> &kind, bool pureConnectionCheck)
{
    const auto services = kind;
    for (auto it = services.cbegin(); it != services.cend(); ++it) {
        const QString courseName = settings ? settings->getCourseName() : QString();
        for (int attempt = 0; attempt < networkCheckAttempts; ++attempt) {
            bool reached = false;
            guarded("checkNetworkConnectionWithServer", it.key(),
                    [&] { reached = it.value()->checkNetworkConnectionWithServer(courseName, pureConnectionCheck); });
            if (reached)
                return true;
        }
        return false;
    }
    return true;
}

bool Controller::checkNetworkConnectionWithGOServer(bool pureConnectionCheck)
{
    return checkNetwork(webServices, pureConnectionCheck);
}

bool Controller::checkNetworkConnectionWithVornServer(bool pureConnectionCheck)
{
    return checkNetwork(vornServices, pureConnectionCheck);
}

// ---------------------------------------------------------------------------
// Polls

void Controller::stopUnfinishedPoll()
{
    if (!stack)
        return;
    completeStopVoteSession();
    IVoteSession *current = stack->getCurrentSession();
    if (current && current->getStatus() != Finished)
        stopVoteSession();
}

bool Controller::allCloudCollectionsFinished()
{
    const auto bases = vornBases;
    for (TallomirInterface *source : bases) {
        bool finished = true;
        guarded("isVoteCollectionFinished", source, [&] { finished = source->isVoteCollectionFinished(); });
        if (!finished)
            return false;
    }
    return true;
}

void Controller::setVotePollingCycle(int ms)
{
    votePollingCycleOverride = ms;
}

int Controller::getVotePollingCycle() const
{
    return votePollingCycleOverride >= 0 ? votePollingCycleOverride : sleeper->votePollingCycle();
}

void Controller::setFinishDelays(int afterStopMs, int afterRollCallMs)
{
    finishDelayMs = afterStopMs;
    rollCallFinishDelayMs = afterRollCallMs;
}

// Waits for the cloud sources to finish collecting the previous poll's votes,
// at most two polling cycles, keeping the event loop running meanwhile.
void Controller::waitForCloudVoteCollection()
{
    if (!vornPollingEnabled || allCloudCollectionsFinished())
        return;
    TMQ7_DEBUG() << "Controller: waiting for the cloud vote collection";
    QEventLoop loop;
    QTimer check;
    check.setInterval(100);
    connect(&check, &QTimer::timeout, &loop, [this, &loop]() {
        if (allCloudCollectionsFinished())
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start();
    deadline.start(2 * getVotePollingCycle());
    loop.exec();
}

void Controller::fillParameters(VoteSessionID id, const QString &questionName, IScreenshot *screenshot)
{
    SessionsParameters *p = sessionsParameters;
    p->questionNumber = static_cast<int>(id);
    p->questionName = questionName;
    p->sessionPoints = 1;
    p->partReq = 1;
    p->perfPoints = 1;
    p->correctPoints = 1;
    p->partPoints = 1;
    p->capPoints = -1;
    const unsigned int timer = settings ? settings->getTimer() : 0;
    p->timerMode = timer != 0 ? QStringLiteral("Down") : QStringLiteral("Up");
    p->timerSeconds = static_cast<int>(timer);
    p->questionPicture = screenshot;
    p->numericAnswerLength = settings ? static_cast<int>(settings->getNumSig()) : 0;
    p->textAnswerLength = settings ? static_cast<int>(settings->getAlphaSig()) : 0;
}

void Controller::startOnSources(IVoteSession *poll, bool usbOnly)
{
    const auto bases = allBases;
    int visited = 0;
    for (auto it = bases.cbegin(); it != bases.cend() && visited < 3; ++it, ++visited) {
        TallomirInterface *source = it.value();
        if (usbOnly && source->getBaseType() != TallomirInterface::Usb)
            continue;
        poll->setQBaseSessionID(stack->getQBaseSessionID(it.key()), it.key());
        poll->setBaseQuestionNumber(static_cast<BaseQuestionNumber>(stack->getLastVoteSessionID()), it.key());
        guarded("startVotes", source, [&] { source->startVotes(poll, it.key(), sessionsParameters); });
    }
}

void Controller::startVoteSession(IScreenshot *screenshot)
{
    if (!stack || !sessionsParameters)
        return;
    stopUnfinishedPoll();
    waitForCloudVoteCollection();
    SessionsParameters *p = sessionsParameters;
    const unsigned int number = static_cast<unsigned int>(p->demographicNumber);
    VoteSessionID id;
    if (p->isDemographic)
        id = stack->newVoteSession(IVoteConstants::MultipleChoice, false, true, number);
    else
        id = stack->newVoteSession(static_cast<IVoteConstants::VoteMode>(p->voteMode), p->anonymous, false, number);
    fillParameters(id, QStringLiteral("Question ") + QString::number(p->demographicNumber), screenshot);
    IVoteSession *poll = stack->getCurrentSession();
    if (!poll)
        return;
    poll->setStatus(Starting);
    startOnSources(poll, false);
    poll->setStatus(Running);
}

void Controller::startSppVoteSession(IScreenshot *screenshot, ISppProgress *progress)
{
    if (!stack || !sessionsParameters)
        return;
    sppProgress = progress;
    stopUnfinishedPoll();
    SessionsParameters *p = sessionsParameters;
    const VoteSessionID id = stack->newSppVoteSession(static_cast<IVoteConstants::VoteMode>(p->voteMode), p->anonymous,
                                                      sppQuestionCount, sppSessionCounter, progress);
    fillParameters(id, QStringLiteral("Question ") + QString::number(id), screenshot);
    IVoteSession *poll = stack->getCurrentSession();
    if (!poll)
        return;
    poll->setStatus(Starting);
    startOnSources(poll, true);
    poll->setStatus(Running);
}

void Controller::stopVoteSession()
{
    if (!stack)
        return;
    completeStopVoteSession();
    IVoteSession *current = stack->getCurrentSession();
    if (!current)
        return;
    current->setStatus(Stopping);
    const FinishTarget target = currentFinishTarget();
    closeOnSources(current, target);
    stopSources(current, target, nullptr, false);
}

void Controller::beginStopVoteSession()
{
    if (!stack)
        return;
    completeStopVoteSession();
    IVoteSession *current = stack->getCurrentSession();
    if (!current)
        return;
    current->setStatus(Stopping);
    const FinishTarget target = currentFinishTarget();
    closeOnSources(current, target);
    // Only a poll of the stack stays while its stop is on its way; a roll
    // call or capture is stopped at once.
    stopSources(current, target, nullptr, target.pollId != 0);
}

void Controller::closeOnSources(IVoteSession *poll, const FinishTarget &target)
{
    // However long a source's queue holds the stop, what reaches the program
    // later than the finish delay after the Stop is no vote of this poll.
    if (target.pollId == 0)
        return;
    const auto bases = allBases;
    for (auto it = bases.cbegin(); it != bases.cend(); ++it)
        guarded("closePollAfter", it.key(), [&] { it.value()->closePollAfter(poll, finishDelayMs); });
}

void Controller::stopSources(IVoteSession *poll, const FinishTarget &target, const BaseIdx *after, bool queued)
{
    // One source's failure must not leave the later ones collecting votes.
    const auto bases = allBases;
    for (auto it = after ? bases.upperBound(*after) : bases.cbegin(); it != bases.cend(); ++it) {
        QString what;
        try {
            if (!queued) {
                it.value()->stopVotes(poll, it.key(), sessionsParameters);
                continue;
            }
            const quint64 number = ++stopsBegun;
            if (it.value()->stopVotesQueued(poll, it.key(), sessionsParameters,
                                            [relay = stopRelay, number] { relay->sent(number); })) {
                pendingStop = PendingStop{number, it.key(), target};
                return;
            }
            continue;
        } catch (const std::exception &e) {
            what = QString::fromLocal8Bit(e.what());
        } catch (...) {
            what = QStringLiteral("unknown exception");
        }
        const QString line =
            QStringLiteral("Controller::stopVoteSession(): caught an exception for %1 at %2 %3")
                .arg(settings ? settings->getCourseName() : QString(), QDate::currentDate().toString(Qt::TextDate),
                     QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        writeErrorLog(QtCriticalMsg, line);
        TMQ7_DEBUG() << line << what;
    }
    if (stack->hasCurrentSession()) {
        QTimer::singleShot(finishDelayMs, this, [this, target]() { finish(target); });
    }
}

void Controller::stopSent(quint64 stop)
{
    if (pendingStop.number == 0 || pendingStop.number != stop)
        return;
    const PendingStop done = std::exchange(pendingStop, PendingStop{});
    stopSources(stack->getVoteSession(done.target.pollId), done.target, &done.source, true);
}

void Controller::completeStopVoteSession()
{
    // A walk still on its way went out before whatever comes now.
    completeQueuedWalk();
    if (pendingStop.number == 0 || !stack)
        return;
    const PendingStop done = std::exchange(pendingStop, PendingStop{});
    if (TallomirInterface *source = allBases.value(done.source))
        guarded("awaitQueuedStop", source, [&] { source->awaitQueuedStop(); });
    stopSources(stack->getVoteSession(done.target.pollId), done.target, &done.source, false);
}

Controller::FinishTarget Controller::currentFinishTarget() const
{
    FinishTarget target;
    IVoteSession *current = stack ? stack->getCurrentSession() : nullptr;
    if (!current)
        return target;
    const VoteSessionID id = current->getVoteSessionID();
    if (id != 0 && stack->getVoteSession(id) == current) {
        target.pollId = id;
    } else {
        target.special = current;
        target.specialGeneration = specialGeneration;
    }
    return target;
}

void Controller::finish(const FinishTarget &target)
{
    if (!stack)
        return;
    IVoteSession *session = nullptr;
    if (target.pollId != 0) {
        session = stack->getVoteSession(target.pollId);
    } else if (target.special && target.specialGeneration == specialGeneration) {
        IVoteSession *current = stack->getCurrentSession();
        if (current == target.special)
            session = current;
    }
    if (!session || session->isFinished()) {
        TMQ7_DEBUG() << "Controller: delayed finish skipped";
        return;
    }
    // Reaching Finished may end a roll call, whose session is deleted then.
    const bool selfPaced = session->getVoteMode() == IVoteConstants::SelfPaced;
    session->setStatus(Finished);
    if (selfPaced)
        triggerAction(CloseToolbar);
}

void Controller::asyncFinish()
{
    // The sources stop before the poll finishes, as after the delay.
    completeStopVoteSession();
    if (!stack || !stack->hasCurrentSession())
        return;
    finish(currentFinishTarget());
}

void Controller::sendScreenshot(IScreenshot *screenshot)
{
    if (!sessionsParameters || !stack)
        return;
    completeStopVoteSession();
    sessionsParameters->questionPicture = screenshot;
    IVoteSession *current = stack->getCurrentSession();
    const auto bases = allBases;
    int visited = 0;
    for (auto it = bases.cbegin(); it != bases.cend() && visited < 3; ++it, ++visited) {
        TallomirInterface *source = it.value();
        if (source->getBaseType() == TallomirInterface::Cloud)
            guarded("sendScreenshot", source, [&] { source->sendScreenshot(current, it.key(), sessionsParameters); });
    }
}

void Controller::startRollCall()
{
    if (!stack)
        return;
    stopUnfinishedPoll();
    if (settings) {
        savedTimerSeconds = settings->getTimer();
        settings->setTimer(0);
    }
    ++specialGeneration;
    stack->newRollCallSession();
    IVoteSession *rollCall = stack->getCurrentSession();
    const auto bases = usbBases;
    for (auto it = bases.cbegin(); it != bases.cend(); ++it)
        guarded("startRollCall", it.value(), [&] { it.value()->startVotes(rollCall, it.key(), nullptr); });
}

void Controller::stopRollCall()
{
    if (settings)
        settings->setTimer(savedTimerSeconds);
    if (!stack)
        return;
    IVoteSession *current = stack->getCurrentSession();
    const auto bases = usbBases;
    for (auto it = bases.cbegin(); it != bases.cend(); ++it)
        guarded("stopRollCall", it.value(), [&] { it.value()->stopVotes(current, it.key(), nullptr); });
    const FinishTarget target = currentFinishTarget();
    QTimer::singleShot(rollCallFinishDelayMs, this, [this, target]() { finish(target); });
}

void Controller::startCaptureBaseCode()
{
    if (!stack)
        return;
    stopUnfinishedPoll();
    ++specialGeneration;
    IVoteSession *before = stack->getCurrentSession();
    stack->newCaptureBaseCodeSession();
    IVoteSession *capture = stack->getCurrentSession();
    captureSession = capture != before ? capture : nullptr;
    captureGeneration = specialGeneration;
    if (!captureSession)
        return;
    const auto bases = usbBases;
    for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
        guarded("startCaptureBaseCode", it.value(),
                [&] { it.value()->startCaptureBaseCode(capture, it.key(), nullptr); });
    }
}

void Controller::stopCaptureBaseCode()
{
    IVoteSession *capture = captureGeneration == specialGeneration ? captureSession : nullptr;
    captureSession = nullptr;
    // The sources let go of the capture session before the stack deletes it.
    const auto bases = usbBases;
    for (TallomirInterface *source : bases)
        guarded("stopCaptureBaseCode", source, [&] { source->stopCaptureBaseCode(); });
    if (!capture || !stack)
        return;
    // A poll started during the capture is current and its sources deliver
    // to it: it is neither finished nor re-initialised here.
    if (stack->getCurrentSession() == capture) {
        if (!capture->isFinished())
            capture->setStatus(Finished);
        reInitBases();
    }
    stack->endCaptureBaseCodeSession();
}

void Controller::incrementSppSessionCounter()
{
    sppSessionCounter = (sppSessionCounter + 1) % 256;
}

void Controller::setSppParameters(int questionCount, int sessionCounter, const QString &answerKeyName, int duration)
{
    sppRequested = true;
    sppQuestionCount = questionCount;
    sppSessionCounter = sessionCounter;
    sppAnswerKeyName = answerKeyName;
    sppDuration = duration;
}

void Controller::updateSppDuration(int duration)
{
    emit sppDurationUpdatedSignal(duration);
}

void Controller::startPendingSppSession()
{
    const bool normal = settings ? settings->getCommandBarSize() : true;
    if (toolbar) {
        if (normal)
            toolbar->switchSppNormalStyle();
        else
            toolbar->switchSppSmallStyle();
    }
    if (sessionsParameters)
        sessionsParameters->voteMode = IVoteConstants::SelfPaced;
    triggerAction(StartStop);
}

void Controller::applyToolbarStyle()
{
    if (!toolbar)
        return;
    const bool normal = settings ? settings->getCommandBarSize() : true;
    if (normal)
        toolbar->switchNoneSppNormalStyle();
    else
        toolbar->switchNoneSppSmallStyle();
}

VoteSessionID Controller::getLastVoteSessionID() const
{
    return stack ? stack->getLastVoteSessionID() : 0;
}

// ---------------------------------------------------------------------------
// Requests through the sources

template <typename S, typename R, typename F>
R Controller::forward(const QMap<BaseIdx, S *> &kind, R start, F call, bool cursor)
{
    R result = start;
    const auto sources = kind;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        WaitCursor wait(cursor);
        guarded("forward", it.key(), [&] { result = call(it.value()); });
    }
    return result;
}

template <typename R, typename F>
R Controller::forwardToCloud(R start, F call, bool cursor)
{
    const tallomir::ServiceWaitBound bound(tallomir::webActionBound(tallomir::WebAction::Request));
    return forward(vornServices, start, call, cursor);
}

int Controller::getBaseFirmwareVersion()
{
    return forward(
        usbBases, 0, [](TallomirInterface *s) { return int(s->getBaseFirmwareVersion()); }, false);
}

bool Controller::isVoteCollectionFinished()
{
    return forward(
        vornBases, false, [](TallomirInterface *s) { return s->isVoteCollectionFinished(); }, false);
}

AsyncReplyChannel *Controller::getCourseRosterRequest()
{
    return forwardToCloud(
        static_cast<AsyncReplyChannel *>(nullptr),
        [](INetworkSourceServices *s) { return s->getCourseRosterRequest(); }, false);
}

bool Controller::getRegisteredForVellumetId(const QString &clickerId, const QString &studentId,
                                            const QString &firstName, const QString &lastName,
                                            const QString &middleName, QObject *dialog)
{
    return forward(
        webServices, false,
        [&](INetworkSourceServices *s) {
            return s->getRegisteredForVellumetId(clickerId, studentId, firstName, lastName, middleName, dialog);
        },
        true);
}

bool Controller::getRegisteredForVellumetId(const QString &clickerId, QString &studentId, QString &firstName,
                                            QString &lastName, QString &middleName, QObject *dialog)
{
    return forward(
        webServices, false,
        [&](INetworkSourceServices *s) {
            return s->getRegisteredForVellumetId(clickerId, studentId, firstName, lastName, middleName, dialog);
        },
        true);
}

bool Controller::getRegisteredForVornClickerId(const QString &, const QString &, const QString &, const QString &,
                                               const QString &, QObject *)
{
    return forward(
        webServices, false, [](INetworkSourceServices *) { return false; }, true);
}

bool Controller::getRegisteredForVornClickerId(const QString &, QString &, QString &, QString &, QString &, QObject *)
{
    return forward(
        webServices, false, [](INetworkSourceServices *) { return false; }, true);
}

QStringList Controller::askUnivList(const QString &zipCode, QObject *dialog)
{
    QStringList all;
    const auto services = webServices;
    for (auto it = services.cbegin(); it != services.cend(); ++it) {
        INetworkSourceServices *source = it.value();
        WaitCursor wait(true);
        guarded("askUnivList", it.key(), [&] { all += source->askUnivList(zipCode, dialog); });
    }
    return all;
}

QStringList Controller::askVornUnivList(const QString &, QObject *)
{
    return forward(
        webServices, QStringList(), [](INetworkSourceServices *) { return QStringList(); }, true);
}

bool Controller::RegisterInstructor(const QString &courseName)
{
    return forward(
        webServices, false, [&](INetworkSourceServices *s) { return s->RegisterInstructor(courseName); }, false);
}

bool Controller::deleteWebCourse(const QString &courseName)
{
    return forward(
        webServices, false, [&](INetworkSourceServices *s) { return s->deleteWebCourse(courseName); }, false);
}

bool Controller::renameWebCourse(const QString &oldName, const QString &newName)
{
    return forward(
        webServices, false, [&](INetworkSourceServices *s) { return s->renameWebCourse(oldName, newName); }, false);
}

QString Controller::login(const QString &email, const QString &password, ErrResp &error)
{
    vornEmail = email;
    vornPassword = password;
    return forwardToCloud(
        QString(), [&](INetworkSourceServices *s) { return s->login(email, password, error); }, false);
}

QString Controller::keepConnectionAlive(const QString &email, const QString &password, ErrResp &error)
{
    return forwardToCloud(
        QString(), [&](INetworkSourceServices *s) { return s->keepConnectionAlive(email, password, error); }, false);
}

void Controller::sendKeepConnectionAliveRequest()
{
    ErrResp error;
    keepConnectionAlive(vornEmail, vornPassword, error);
}

QString Controller::instructorAccountCreation(const QString &a, const QString &b, const QString &c, const QString &d,
                                              const QString &e, const QString &f, ErrResp &error)
{
    return forwardToCloud(
        QString(), [&](INetworkSourceServices *s) { return s->instructorAccountCreation(a, b, c, d, e, f, error); },
        false);
}

QJsonArray Controller::getCourseDisciplines(ErrResp &error)
{
    return forwardToCloud(
        QJsonArray(), [&](INetworkSourceServices *s) { return s->getCourseDisciplines(error); }, false);
}

bool Controller::askRequestDeleteVornCourse(QStringList &list, ErrResp &error, bool flag)
{
    const QString courseId = settings ? settings->getCourseId() : QString();
    return forwardToCloud(
        false, [&](INetworkSourceServices *s) { return s->askRequestDeleteVornCourse(courseId, list, flag, error); },
        true);
}

QString Controller::askOneVornCourseRoster(QStringList &list, bool flag, ErrResp &error)
{
    const QString courseId = settings ? settings->getCourseId() : QString();
    return forwardToCloud(
        QString(), [&](INetworkSourceServices *s) { return s->askOneCourseRoster(courseId, list, flag, error); },
        false);
}

QString Controller::createWebCourse(WebServerCourse &course, ErrResp &error)
{
    return forwardToCloud(
        QString(), [&](INetworkSourceServices *s) { return s->createWebCourse(course, error); }, false);
}

bool Controller::searchInstitutions(QJsonObject &result, const QString &searchText, ErrResp &error)
{
    return forwardToCloud(
        false, [&](INetworkSourceServices *s) { return s->searchInstitutions(result, searchText, error); }, false);
}

QString Controller::getInstructorProfile(QJsonObject &profile, ErrResp &error)
{
    return forwardToCloud(
        QString(), [&](INetworkSourceServices *s) { return s->getInstructorProfile(profile, error); }, false);
}

QString Controller::setInstructorProfile(QJsonObject &profile, ErrResp &error)
{
    return forwardToCloud(
        QString(), [&](INetworkSourceServices *s) { return s->setInstructorProfile(profile, error); }, false);
}

QString Controller::passwordReset(QJsonObject &request, ErrResp &error)
{
    return forwardToCloud(
        QString(), [&](INetworkSourceServices *s) { return s->passwordReset(request, error); }, false);
}

QString Controller::updatePassword(QJsonObject &request, ErrResp &error)
{
    return forwardToCloud(
        QString(), [&](INetworkSourceServices *s) { return s->updatePassword(request, error); }, false);
}

QString Controller::sendCorrectAnswer(const QString &answer, const VoteSessionID &id, QUuid session,
                                      VornQuestion *question, bool flag)
{
    completeStopVoteSession();
    return forwardToCloud(
        QString(), [&](INetworkSourceServices *s) { return s->sendCorrectAnswer(answer, id, session, question, flag); },
        false);
}

QString Controller::sendDeleteQuestion(VornQuestion *question, ErrResp &error)
{
    return forwardToCloud(
        QString(), [&](INetworkSourceServices *s) { return s->sendDeleteQuestion(question, error); }, false);
}

QString Controller::sendDeleteSession(QUuid session, ErrResp &error)
{
    return forwardToCloud(
        QString(), [&](INetworkSourceServices *s) { return s->sendDeleteSession(session, error); }, false);
}

QString Controller::createInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool flag,
                                                       ErrResp &error, bool flag2)
{
    return forwardToCloud(
        QString(),
        [&](INetworkSourceServices *s) {
            return s->createInstructorRegistrationRecord(record, text, flag, error, flag2);
        },
        false);
}

QString Controller::updateInstructorRegistrationRecord(const QJsonObject &record, const QString &text, bool flag,
                                                       ErrResp &error, bool flag2)
{
    return forwardToCloud(
        QString(),
        [&](INetworkSourceServices *s) {
            return s->updateInstructorRegistrationRecord(record, text, flag, error, flag2);
        },
        false);
}

QString Controller::instructorRegistrationRecordUponLaunch(const QJsonObject &record, const QString &text, bool flag,
                                                           ErrResp &error, bool flag2)
{
    return forwardToCloud(
        QString(),
        [&](INetworkSourceServices *s) {
            return s->instructorRegistrationRecordUponLaunch(record, text, flag, error, flag2);
        },
        false);
}

QString Controller::getInstructorRegistrationServerTime(QJsonObject &result, bool flag, ErrResp &error, bool flag2)
{
    return forwardToCloud(
        QString(),
        [&](INetworkSourceServices *s) { return s->getInstructorRegistrationServerTime(result, flag, error, flag2); },
        false);
}

bool Controller::courseFound(const CourseList &list) const
{
    const QString name = settings ? settings->getCourseName() : QString();
    for (const WebServerCourse &course : list) {
        if (course.courseName == name)
            return true;
    }
    return false;
}

bool Controller::askListCourses(CourseList &out, QStringList &instrDetails, bool askInstrDetails)
{
    bool found = false;
    const QString name = settings ? settings->getCourseName() : QString();
    const auto services = webServices;
    for (auto it = services.cbegin(); it != services.cend(); ++it) {
        INetworkSourceServices *source = it.value();
        WaitCursor wait(true);
        guarded("askListCourses", it.key(), [&] { out = source->askCourseList(name, instrDetails, askInstrDetails); });
        found = found || courseFound(out);
    }
    return found;
}

bool Controller::askOneCourseInfo(CourseList &out, QStringList &details, bool askInstrDetails)
{
    bool found = false;
    // The web-voting service knows a course by its name; "CourseId" is the
    // cloud service's id, empty for a course that is only on the web service.
    const QString courseName = settings ? settings->getCourseName() : QString();
    const auto services = webServices;
    for (auto it = services.cbegin(); it != services.cend(); ++it) {
        INetworkSourceServices *source = it.value();
        WaitCursor wait(true);
        ErrResp error;
        guarded("askOneCourseInfo", it.key(),
                [&] { out = source->askOneCourseInfo(courseName, details, askInstrDetails, error); });
        found = found || courseFound(out);
    }
    return found;
}

bool Controller::askListVornCourses(CourseList &out, QStringList &details, bool askInstrDetails)
{
    ErrResp unused;
    return askListVornCourses(out, details, askInstrDetails, unused);
}

bool Controller::askListVornCourses(CourseList &out, QStringList &details, bool askInstrDetails, ErrResp &error)
{
    bool found = false;
    const QString name = settings ? settings->getCourseName() : QString();
    const auto services = vornServices;
    for (auto it = services.cbegin(); it != services.cend(); ++it) {
        INetworkSourceServices *source = it.value();
        WaitCursor wait(true);
        const tallomir::ServiceWaitBound bound(tallomir::webActionBound(tallomir::WebAction::CourseList));
        if (!guarded("askListVornCourses", it.key(),
                     [&] { out = source->askAllCourses(name, details, askInstrDetails, error); }))
            error.error = true;
        QString joined;
        for (const QString &line : qAsConst(details))
            joined += QStringLiteral("\r\n") + line;
        writeLogDump(QtDebugMsg, QMessageLogContext(),
                     QStringLiteral("courseList.size()=%1, courseName=%2, instrDetails=%3, askInstrDetails=%4")
                         .arg(out.size())
                         .arg(name, joined)
                         .arg(askInstrDetails ? 1 : 0));
        found = found || courseFound(out);
    }
    return found;
}

bool Controller::askOneVornCourseInfo(CourseList &out, QStringList &details, ErrResp &error, bool askInstrDetails)
{
    bool found = false;
    const QString courseId = settings ? settings->getCourseId() : QString();
    const auto services = vornServices;
    for (auto it = services.cbegin(); it != services.cend(); ++it) {
        INetworkSourceServices *source = it.value();
        WaitCursor wait(true);
        const tallomir::ServiceWaitBound bound(tallomir::webActionBound(tallomir::WebAction::CourseList));
        guarded("askOneVornCourseInfo", it.key(),
                [&] { out = source->askOneCourseInfo(courseId, details, askInstrDetails, error); });
        found = found || courseFound(out);
    }
    return found;
}

bool Controller::parseErrorResponse(QString reply, const ErrResp &error)
{
    lastErrorCode = 0;
    lastErrorDescription.clear();
    const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
    bool failed = false;
    const QJsonValue errorValue = object.value(QStringLiteral("error"));
    if (object.contains(QStringLiteral("error")) && !errorValue.isNull()) {
        failed = true;
        const QJsonObject errorObject = errorValue.toObject();
        const QJsonValue code = errorObject.value(QStringLiteral("code"));
        if (errorObject.contains(QStringLiteral("code")) && !code.isNull())
            lastErrorCode = code.toInt(0);
        const QJsonValue desc = errorObject.value(QStringLiteral("desc"));
        if (errorObject.contains(QStringLiteral("desc")) && !desc.isNull())
            lastErrorDescription = desc.toString();
    }
    return !error.error && !failed;
}
