// The driver from the simulated base's reports through the station reader,
// device reader, parser, poll and tally to the queued vote signal, with
// 1,000 virtual remotes; the driver's CPU with a base open and no votes; and
// the time a running facade takes to be destroyed.
//
// Prints ratios measured in this run:
//   throughput / 12,000 votes/s (1,000 reports/s x 12 records), goal >= 10;
//   report-to-tally latency at 12,000 votes/s, median and 99th percentile;
//   idle CPU per second as a share of one core, goal < 1%.
#include "driver/basemanagement.h"
#include "driver/ibasemanagement.h"
#include "driver/inputreportsparser.h"
#include "driver/rawdataelement.h"
#include "driver/settingsapi.h"
#include "driver/tallomirapi.h"
#include "model/basedataevents.h"
#include "model/basemanagementeventsqt.h"
#include "model/icoursesettings.h"
#include "model/voteeventsqt.h"
#include "model/votesession.h"
#include "platform/simulatedbase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using tallomir::platform::SimulatedBase;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRemotes = 1000;
constexpr int kRecordsPerReport = 12;

class Settings : public ICourseSettings
{
public:
    QString getCurrentCoursePath() const override { return QString(); }
    bool getResultsNum() const override { return true; }
    unsigned getNumSig() const override { return 3; }
    unsigned getNumBins() const override { return 5; }
    bool getShowStandardDeviation() const override { return false; }
    unsigned getAlphaSig() const override { return 16; }
    bool getOnlyRegistered() const override { return false; }
    bool getShowRegisteredRemoteOnly() const override { return false; }
};

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Times each vote as the poll reports it (inside addVote, after the tally),
// then hands it to the Qt bridge, which queues the signal to this thread.
class TimingEvents : public IVoteEvents
{
public:
    explicit TimingEvents(VoteEventsQt *bridge) : bridge(bridge) {}
    void voteAnswerReceived(const QString &clickerID, bool spp, int q) override
    {
        const int remote = clickerID.midRef(2, 4).toInt(nullptr, 16);
        if (remote >= 0 && remote < kRemotes) {
            const int64_t sent = sentAt[remote].load(std::memory_order_acquire);
            if (sent)
                latencies.push_back(nowNs() - sent);
        }
        tallied.fetch_add(1, std::memory_order_release);
        bridge->voteAnswerReceived(clickerID, spp, q);
    }
    void voteStarted() override {}
    void voteStopping() override {}
    void voteStopped() override {}
    void registerRemote(const QString &, const QString &) override {}
    void unregisterRemote(const QString &) override {}
    void captureRemoteID(const QString &, const QString &) override {}

    VoteEventsQt *bridge;
    std::array<std::atomic<int64_t>, kRemotes> sentAt{};
    std::vector<int64_t> latencies; // parser thread only while votes flow
    std::atomic<long> tallied{0};
};

struct Rig
{
    std::shared_ptr<SimulatedBase> base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    BaseManagementEventsQt bridge;
    SettingsAPI settings;
    VoteEventsQt voteEventsQt;
    TimingEvents events{&voteEventsQt};
    Settings courseSettings;
    std::unique_ptr<TallomirAPI> api = std::make_unique<TallomirAPI>(&bridge, &settings, nullptr);
    long delivered = 0; // on this thread

    Rig()
    {
        QObject::connect(&voteEventsQt, &VoteEventsQtSignals::voteAnswerReceivedSignal, &voteEventsQt,
                         [this] { ++delivered; });
    }
    bool open()
    {
        api->run();
        QElapsedTimer t;
        t.start();
        while (!api->getBaseManagement()->isBaseOpen() && t.elapsed() < 10000)
            QThread::msleep(10);
        return api->getBaseManagement()->isBaseOpen();
    }
};

uint8_t g_voteSeq = 0;
int g_nextRemote = 0;
int g_turn = 0;

// One report of 12 letter votes from the next 12 remotes; each remote's
// answer changes every round so the poll takes every vote.
std::vector<uint8_t> nextReport(TimingEvents &events)
{
    std::vector<uint8_t> records;
    records.reserve(kRecordsPerReport * 5);
    const int64_t t = nowNs();
    for (int i = 0; i < kRecordsPerReport; ++i) {
        const int remote = g_nextRemote;
        g_nextRemote = (g_nextRemote + 1) % kRemotes;
        if (g_nextRemote == 0)
            ++g_turn;
        events.sentAt[remote].store(t, std::memory_order_release);
        const uint8_t letter = uint8_t(0x81 + (remote + g_turn) % 5);
        records.insert(records.end(), {letter, 0x20, uint8_t(remote >> 8), uint8_t(remote & 0xFF), g_voteSeq++});
    }
    return records;
}

double percentile(std::vector<int64_t> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return double(v[std::min(v.size() - 1, size_t(p * double(v.size())))]) / 1e6;
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void pumpUntil(Rig &rig, long votes, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (rig.delivered < votes && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char **argv)
{
    qunsetenv("TALLOMIR_SIMULATED_BASE");
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));

    Rig rig;
    if (!rig.open()) {
        std::fprintf(stderr, "the simulated base did not open\n");
        return 1;
    }
    VoteSession poll(1, IVoteConstants::MultipleChoice, false, false, 1, &rig.events, &rig.courseSettings, nullptr, 0,
                     0, nullptr);
    poll.setStatus(Running);
    rig.api->startVotes(&poll, 0);
    while (!rig.base->running())
        QThread::msleep(5);

    // 1. Throughput: reports as fast as the driver takes them (at most 4,096
    //    reports ahead of the tally).
    const long reports = 20000;
    const long votes = reports * kRecordsPerReport;
    QElapsedTimer wall;
    wall.start();
    std::thread feeder([&] {
        for (long r = 0; r < reports; ++r) {
            while ((r - 4096) * kRecordsPerReport > rig.events.tallied.load(std::memory_order_acquire))
                std::this_thread::yield();
            rig.base->sendReport(nextReport(rig.events));
        }
    });
    pumpUntil(rig, votes, 120000);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    feeder.join();
    const double perSecond = double(rig.delivered) / seconds;
    std::printf("throughput: %ld of %ld votes reached the GUI thread in %.3f s: %.0f votes/s, ratio to 12000 votes/s "
                "= %.2f (goal >= 10)\n",
                rig.delivered, votes, seconds, perSecond, perSecond / 12000.0);

    // 2. Latency at the reference load: 1,000 reports/s of 12 records for 3 s.
    rig.events.latencies.clear();
    rig.events.latencies.reserve(40000);
    const long before = rig.delivered;
    const long paced = 3000;
    const auto start = Clock::now();
    for (long r = 0; r < paced; ++r) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(r * 1000));
        rig.base->sendReport(nextReport(rig.events));
        if (r % 50 == 0)
            QCoreApplication::processEvents();
    }
    pumpUntil(rig, before + paced * kRecordsPerReport, 30000);
    std::printf("latency report -> tally at 12000 votes/s (%zu votes): median %.3f ms, 99th percentile %.3f ms\n",
                rig.events.latencies.size(), percentile(rig.events.latencies, 0.5),
                percentile(rig.events.latencies, 0.99));

    // 3. Idle: base open, no votes, 3 s.
    rig.api->stopVotes(&poll, 0);
    QThread::msleep(200);
    QCoreApplication::processEvents();
    const double cpu0 = cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    QThread::msleep(3000);
    const double cpuShare = (cpuSeconds() - cpu0) / (double(idle.nsecsElapsed()) / 1e9);
    std::printf("idle with a base open: %.3f%% of one core (simulated base included; goal < 1%%)\n", cpuShare * 100.0);

    // 4. The parser's share: the same votes from a filled raw-report queue
    //    through the parser, poll and tally to the queued signal, without the
    //    station, transport and reader threads.
    {
        IRawData queue;
        BaseDataEvents notifier;
        BaseManagementEventsQt bridge;
        BaseManagement management(&bridge);
        SettingsAPI settings;
        InputReportsParser parser(nullptr, &queue, &notifier, &management, &settings);
        VoteSession direct(2, IVoteConstants::MultipleChoice, false, false, 2, &rig.events, &rig.courseSettings,
                           nullptr, 0, 0, nullptr);
        direct.setStatus(Running);
        parser.setVoteSessionMutators(&direct);
        const long n = 240000;
        for (long k = 0; k < n; ++k) {
            TallomirEventData e{};
            e.type = TALLOMIR_EVENT_ANSWER_KEY;
            const int remote = int(k % kRemotes);
            const uint8_t id[4] = {0x20, uint8_t(remote >> 8), uint8_t(remote & 0xFF),
                                   uint8_t(0x20 ^ (remote >> 8) ^ (remote & 0xFF))};
            std::copy(id, id + 4, e.body.key.id);
            e.body.key.code = 1 + int((k / kRemotes + remote) % 5);
            unsigned char data[64] = {};
            queue.append(std::make_unique<RawDataElement>(data, 64, &e));
        }
        const long before = rig.delivered;
        QElapsedTimer t;
        t.start();
        parser.processRawData();
        const double parsed = double(t.nsecsElapsed()) / 1e9;
        pumpUntil(rig, before + n, 60000);
        const double all = double(t.nsecsElapsed()) / 1e9;
        std::printf("parser, poll, tally and signal on one thread: %.0f votes/s (ratio %.2f)\n", double(n) / parsed,
                    double(n) / parsed / 12000.0);
        Q_UNUSED(all)
    }

    // 5. Teardown of the running facade with the base open.
    QElapsedTimer down;
    down.start();
    rig.api.reset();
    std::printf("destroying the running facade (base open): %.0f ms (bound 2000 ms)\n", double(down.elapsed()));
    return 0;
}
