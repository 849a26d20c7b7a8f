#include "driver/tallomirapi.h"

#include "core/quitsignalsblocked.h"
#include "core/threadname.h"
#include "core/tmq7logging.h"
#include "driver/basemanagement.h"
#include "driver/connectbase.h"
#include "driver/devicereader.h"
#include "driver/eventloop.h"
#include "driver/hidhidapi.h"
#include "driver/ideviceid.h"
#include "driver/inputreportsparser.h"
#include "driver/irawdata.h"
#include "driver/isettingsapi.h"
#include "driver/protocoltallomir.h"
#include "driver/sleeperboost.h"
#include "driver/specificationcollectiontallomir1479f03rev7.h"
#include "driver/writerbaseloop.h"
#include "model/basedataevents.h"
#include "model/ivotesession.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint16_t kVendor = 0x1881;
constexpr uint16_t kProduct = 0x0150;
constexpr int kWriterReportLength = 64;
// Long enough for a few display lines at their link pauses.
constexpr int kWriterDrainMs = 2000;

const char *const kNoPoll = "Trying to poll votes while iVoteSessionMutators is not initialized.";

bool isBaseFrequency(unsigned char c)
{
    return c >= 'A' && c <= 'D';
}

// Set while the writer thread runs what sendQueued handed it: the facade's
// operations called there are already in order.
thread_local bool t_onWriter = false;

// The task, then sent once: when it has run, or when the writer drops it
// unrun.
std::function<void()> thenTell(std::function<void()> task, std::function<void()> sent)
{
    struct Sent
    {
        std::function<void()> call;
        void tell()
        {
            if (const std::function<void()> once = std::exchange(call, nullptr))
                once();
        }
        ~Sent() { tell(); }
    };
    auto whenSent = std::make_shared<Sent>();
    whenSent->call = std::move(sent);
    return [task = std::move(task), whenSent] {
        struct Done
        {
            Sent &sent;
            ~Done() { sent.tell(); }
        } done{*whenSent};
        task();
    };
}

} // namespace

TallomirAPI::TallomirAPI(IBaseManagementEvents *events, ISettingsAPI *settingsApi, TallomirSettings *settings)
    : m_events(events), m_settingsApi(settingsApi), m_settings(settings)
{
    m_baseManagement = std::make_unique<BaseManagement>(events);
    m_sleeperA = std::make_unique<SleeperBoost>();
    m_deviceId = std::make_unique<DeviceIDHID>(kVendor, kProduct);
    m_transport = std::make_unique<HIDHIDAPI>(m_deviceId.get());
    m_writer = std::make_unique<WriterBaseLoop>(m_transport.get(), m_sleeperA.get(), kWriterReportLength);
    m_commands = std::make_unique<SpecificationCollectionTallomir1479F03Rev7>(m_transport.get(), m_writer.get());
    m_protocol = std::make_unique<ProtocolTallomir>(m_sleeperA.get(), m_commands.get(), settingsApi);
    m_connectSleeper = std::make_unique<SleeperBoost>();
    m_rawData = std::make_unique<IRawData>();
    m_eventLoop = std::make_unique<EventLoop>();
    m_notifier = std::make_unique<BaseDataEvents>();
    m_deviceReader = std::make_unique<DeviceReader>(m_protocol.get(), m_notifier.get(), m_baseManagement.get(),
                                                    m_rawData.get(), settings);
    m_parser = std::make_unique<InputReportsParser>(m_eventLoop.get(), m_rawData.get(), m_notifier.get(),
                                                    m_baseManagement.get(), settingsApi);
    m_connectBase =
        std::make_unique<ConnectBase>(m_connectSleeper.get(), m_protocol.get(), m_baseManagement.get(), m_parser.get());
}

TallomirAPI::TallomirAPI(IProtocol *protocol, IConnectBase *connectBase, IDeviceReader *deviceReader,
                         IInputReportsParser *parser)
    : m_protocol(protocol),
      m_eventLoop(std::make_unique<EventLoop>()),
      m_deviceReader(deviceReader),
      m_parser(parser),
      m_connectBase(connectBase)
{}

TallomirAPI::~TallomirAPI()
{
    stop();
    // Threads first (all joined by now), then the parts in an order in which
    // nothing is used after it is gone: the parser's timer before the I/O
    // service, the transport after everything that sends through it.
    m_writerThread.reset();
    m_parserThread.reset();
    m_readerThread.reset();
    m_connectThread.reset();
    m_eventLoopThread.reset();
    m_connectBase.reset();
    m_deviceReader.reset();
    m_parser.reset();
    m_notifier.reset();
    m_eventLoop.reset();
    m_rawData.reset();
    m_connectSleeper.reset();
    m_protocol.reset();
    m_commands.reset();
    m_writer.reset();
    m_transport.reset();
    m_deviceId.reset();
    m_sleeperA.reset();
    m_baseManagement.reset();
}

// ------------------------------------------------------------------ threads

void TallomirAPI::launchEventLoop()
{
    if (m_eventLoop)
        m_eventLoop->run();
}

void TallomirAPI::launchConnect()
{
    TMQ7_DEBUG() << "launchConnect()";
    if (m_connectBase)
        m_connectBase->connectLoop();
}

void TallomirAPI::launchDeviceReader()
{
    if (!m_deviceReader)
        return;
    while (!m_stopping.load()) {
        boost::this_thread::interruption_point();
        m_deviceReader->readDevice();
    }
}

void TallomirAPI::launchInputReportParser()
{
    if (m_parser)
        m_parser->listenWait();
}

void TallomirAPI::launchWriterLoop()
{
    TMQ7_DEBUG() << "Going to run writer thread";
    if (m_writer)
        m_writer->loop();
}

void TallomirAPI::run()
{
    std::lock_guard<std::mutex> lock(m_stopMutex);
    if (m_stopping.load() || m_eventLoopThread)
        return;
    const tallomir::QuitSignalsBlocked quitSignalsBlocked;
    m_eventLoopThread = std::make_unique<boost::thread>([this] {
        tallomir::nameCurrentThread("DriverEvents");
        launchEventLoop();
    });
    m_connectThread = std::make_unique<boost::thread>([this] {
        tallomir::nameCurrentThread("DriverConnect");
        launchConnect();
    });
    m_readerThread = std::make_unique<boost::thread>([this] {
        tallomir::nameCurrentThread("DriverReader");
        launchDeviceReader();
    });
    m_parserThread = std::make_unique<boost::thread>([this] {
        tallomir::nameCurrentThread("DriverParser");
        launchInputReportParser();
    });
    m_writerThread = std::make_unique<boost::thread>([this] {
        tallomir::nameCurrentThread("DriverWriter");
        launchWriterLoop();
    });
}

void TallomirAPI::stop()
{
    std::lock_guard<std::mutex> lock(m_stopMutex);
    // The base keeps showing the idle texts after the program has gone.
    if (m_eventLoopThread && !m_stopping.load() && !m_rfStopped.load() && m_baseManagement &&
        m_baseManagement->isBaseOpen())
        stopRFActivity();

    // Display lines still queued (the idle texts among them) reach the base
    // before the writer is told to end.
    if (m_writer && m_writerThread && !m_stopping.load() && !m_writer->waitUntilIdle(kWriterDrainMs))
        TMQ7_DEBUG() << "Writer still busy at stop; its queue is dropped";
    m_stopping.store(true);
    boost::thread *threads[] = {m_eventLoopThread.get(), m_connectThread.get(), m_readerThread.get(),
                                m_parserThread.get(), m_writerThread.get()};
    // Every other wait (open wait, timed read, pauses, disconnect wait, the
    // writer's wait) is an interruption point of the thread library.
    for (boost::thread *t : threads)
        if (t)
            t->interrupt();
    if (m_parser)
        m_parser->stopListening();
    if (m_eventLoop)
        m_eventLoop->getIOService().stop();
    if (m_protocol)
        m_protocol->closeBase();
    for (boost::thread *t : threads)
        if (t && t->joinable())
            t->join();
    // The connect loop may have opened the base again before it saw the stop.
    if (m_protocol)
        m_protocol->closeBase();
}

// -------------------------------------------------------------- operations

void TallomirAPI::reInit()
{
    if (m_parser)
        setParserPoll(nullptr);
}

bool TallomirAPI::startVotes(IVoteSessionMutators *poll, const BaseIdx &)
{
    awaitStart();
    if (!poll) {
        TMQ7_DEBUG() << kNoPoll;
        return true;
    }
    startOnBase(poll, poll->getVoteMode(), poll->getQuizQuestionCount(), poll->getQuizId(), 0);
    return true;
}

bool TallomirAPI::startVotesQueued(IVoteSessionMutators *poll, const BaseIdx &baseIdx)
{
    if (!poll || !writerRunning())
        return startVotes(poll, baseIdx);
    const std::uint64_t start = ++m_startsQueued;
    const IVoteConstants::VoteMode mode = poll->getVoteMode();
    const int questions = poll->getQuizQuestionCount();
    const int quiz = poll->getQuizId();
    // The poll and the mode change together, as in startVotes: a report of
    // the poll before that is still on its way is filed there, under its mode.
    m_startTicket = m_writer->addTask(
        [this, start, poll, mode, questions, quiz] { startOnBase(poll, mode, questions, quiz, start); });
    return true;
}

void TallomirAPI::startOnBase(IVoteSessionMutators *poll, IVoteConstants::VoteMode mode, int questions, int quiz,
                              std::uint64_t order)
{
    // Until a stop the base missed is answered, the base still polls the
    // poll before: that stop goes out again first, and the new poll takes
    // only what was read after its answer. Unanswered again, the base is
    // given up (reported lost; the start then sends nothing) and the parser
    // holds no poll.
    const bool missed = m_transport && m_transport->stopMissed();
    if (missed && !m_transport->leaveUnstopped()) {
        handParserPoll(nullptr, nullptr, order);
    } else {
        const std::uint32_t answered = tallomir_tick_get();
        handParserPoll(poll, missed ? &answered : nullptr, order);
    }
    m_protocol->startVotes(mode, questions, quiz);
}

void TallomirAPI::handParserPoll(IVoteSessionMutators *poll, const std::uint32_t *after, std::uint64_t order)
{
    std::lock_guard<std::mutex> lock(m_parserPollMutex);
    if (order == 0)
        m_parserSetAfter = m_startsQueued;
    else if (order <= m_parserSetAfter)
        return;
    if (after)
        m_parser->setVoteSessionMutatorsAfter(poll, *after);
    else
        m_parser->setVoteSessionMutators(poll);
}

void TallomirAPI::closePollAfter(IVoteSessionMutators *poll, int ms)
{
    if (m_parser && poll)
        m_parser->closeVoteSessionMutators(poll, tallomir_tick_get() + std::uint32_t(std::max(ms, 0)));
}

bool TallomirAPI::sendScreenshot(IVoteSessionMutators *, const BaseIdx &)
{
    return true;
}

bool TallomirAPI::stopVotes(IVoteSessionMutators *poll, const BaseIdx &)
{
    awaitStart();
    if (!poll) {
        const bool ok = m_protocol->stopVotes(IVoteConstants::MultipleChoice, 0, 0);
        TMQ7_DEBUG() << kNoPoll;
        return ok;
    }
    setParserPoll(poll);
    const bool ok = m_protocol->stopVotes(poll->getVoteMode(), 0, 0);
    if (!ok)
        releaseAfterFailedStop(poll);
    return ok;
}

bool TallomirAPI::stopVotesQueued(IVoteSessionMutators *poll, const BaseIdx &baseIdx, std::function<void()> sent)
{
    if (!poll || !writerRunning()) {
        stopVotes(poll, baseIdx);
        return false;
    }
    const std::uint64_t order = ++m_startsQueued;
    const IVoteConstants::VoteMode mode = poll->getVoteMode();
    m_startTicket = m_writer->addTaskBeforeLines(thenTell(
        [this, order, poll, mode] {
            {
                std::lock_guard<std::mutex> lock(m_parserPollMutex);
                if (order > m_parserSetAfter)
                    m_parser->setVoteSessionMutators(poll);
            }
            if (!m_protocol->stopVotes(mode, 0, 0))
                releaseAfterFailedStop(poll);
        },
        std::move(sent)));
    return true;
}

bool TallomirAPI::sendQueued(std::function<void()> commands, std::function<void()> sent)
{
    if (!commands || !writerRunning())
        return false;
    m_startTicket = m_writer->addTaskBeforeLines(thenTell(
        [commands = std::move(commands)] {
            t_onWriter = true;
            struct Leave
            {
                ~Leave() { t_onWriter = false; }
            } leave;
            commands();
        },
        std::move(sent)));
    return true;
}

void TallomirAPI::awaitQueued()
{
    awaitStart();
}

bool TallomirAPI::startCaptureBaseCode(IVoteSessionMutators *poll, const BaseIdx &)
{
    if (!poll) {
        TMQ7_DEBUG() << kNoPoll;
        return true;
    }
    setParserPoll(poll);
    m_capturePoll = poll;
    return true;
}

bool TallomirAPI::stopCaptureBaseCode()
{
    // The stack deletes the capture session next: no vote may reach it after
    // this returns. A poll started meanwhile keeps its votes.
    if (m_parser && m_capturePoll)
        m_parser->releaseVoteSessionMutators(m_capturePoll);
    m_capturePoll = nullptr;
    return true;
}

void TallomirAPI::printToScreenDevice(const std::string &text, const int &line)
{
    // A display write pauses about 90 ms on the link: the writer thread waits
    // for it, never the caller (the GUI thread).
    if (line > 0 && writerRunning() && m_writer->addDisplayLine(text, static_cast<unsigned int>(line)))
        return;
    awaitStart();
    m_protocol->PrintToScreenDevice(text, static_cast<unsigned short>(line));
}

bool TallomirAPI::writerRunning() const
{
    return m_writer && m_writerThread && !m_stopping.load();
}

void TallomirAPI::awaitStart()
{
    if (t_onWriter || !m_startTicket)
        return;
    // Each command of the start has its own reply timeout; no limit here
    // but the writer's end.
    while (writerRunning() && !m_writer->waitForTask(m_startTicket, 100)) {
    }
    m_startTicket = 0;
}

void TallomirAPI::releaseAfterFailedStop(IVoteSessionMutators *poll)
{
    // The base may still poll: what it sends from now on counts in no poll
    // (what it sent while the stop waited is the poll's, as in any stop).
    if (m_transport && m_transport->voteMayGoOn())
        m_parser->releaseVoteSessionMutators(poll);
}

void TallomirAPI::setParserPoll(IVoteSessionMutators *poll)
{
    handParserPoll(poll, nullptr, 0);
}

bool TallomirAPI::setInstructorRemoteId(std::string remoteId)
{
    awaitStart();
    if (m_settingsApi)
        m_settingsApi->setInstructorRemoteIdInit(remoteId);
    m_parser->setInstructorRemoteId(remoteId);
    return m_protocol->setSmartInstructorRemoteId(remoteId);
}

bool TallomirAPI::setWelcomeMessage(std::string message)
{
    awaitStart();
    if (m_settingsApi)
        m_settingsApi->setWelcomeMessageRemoteInit(message);
    return m_protocol->setWelcomeMessage(message);
}

bool TallomirAPI::changeFrequencies(unsigned char frequency1, unsigned char frequency2, std::string instructorRemoteId)
{
    if (!isBaseFrequency(frequency1) || !isBaseFrequency(frequency2))
        return false;
    awaitStart();
    if (m_settingsApi)
        m_settingsApi->setFrequenciesInit(frequency1, frequency2);
    if (!m_protocol->setFrequencies(frequency1, frequency2, true))
        return false;
    return m_protocol->startLogin(instructorRemoteId);
}

void TallomirAPI::soundFrequencies(unsigned int scanTime, unsigned char frequency1, unsigned char frequency2)
{
    awaitStart();
    if (m_protocol->soundFrequencies(frequency1, frequency2, scanTime))
        TMQ7_DEBUG() << "Test frequencies sent successfully";
    else
        TMQ7_DEBUG() << "Test frequencies not sent";
}

void TallomirAPI::startLogin(ClickerID remoteId)
{
    awaitStart();
    if (m_protocol->startLogin(remoteId))
        TMQ7_DEBUG() << "Login started successfully";
    else
        TMQ7_DEBUG() << "Error on start login command";
}

void TallomirAPI::stopRFActivity()
{
    awaitStart();
    m_rfStopped.store(true);
    if (m_protocol->stopRFActivity())
        TMQ7_DEBUG() << "Stopped any RF activity";
    else
        TMQ7_DEBUG() << "Error stopping RF activities";
    // Through the writer too, so no poll line still queued lands after them.
    printToScreenDevice("Tallomir System", 1);
    printToScreenDevice("    USB Base    ", 2);
}

unsigned int TallomirAPI::getBaseFirmwareVersion()
{
    awaitStart();
    unsigned int version = 0;
    if (m_protocol->getBaseFirmwareVersion(version))
        return version;
    return m_parser ? m_parser->getBaseFirmwareVersion() : 0;
}

ITallomirAPI *getConcreteITallomirAPI(IBaseManagementEvents *events, ISettingsAPI *settingsApi)
{
    return new TallomirAPI(events, settingsApi, nullptr);
}
