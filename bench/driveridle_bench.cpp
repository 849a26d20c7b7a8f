// Idle cost of the device reader's path with a base open and no votes: a
// thread reads base events through the protocol, back to back, as the device
// reader does. It runs once with the reader's 1000 ms time-out and once with
// a 1 ms wait per read (a polling reader), and prints the reader thread's CPU
// time and reads per second of each, with their ratio, from the same run.

#include "driver/hidhidapi.h"
#include "driver/ideviceid.h"
#include "driver/protocoltallomir.h"
#include "driver/settingsapi.h"
#include "driver/sleeperboost.h"
#include "driver/specificationcollectiontallomir1479f03rev7.h"
#include "driver/writerbaseloop.h"
#include "platform/simulatedbase.h"

#include <QLoggingCategory>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace {

struct Sample
{
    double cpuMsPerSecond;
    double readsPerSecond;
};

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

Sample measure(ProtocolTallomir &protocol, int timeOutMs, int seconds)
{
    std::atomic<bool> stop{false};
    double cpu = 0;
    long reads = 0;
    const auto start = std::chrono::steady_clock::now();
    std::thread reader([&] {
        const double before = threadCpuMs();
        unsigned char buffer[64];
        while (!stop) {
            TallomirEventData event{};
            bool got = false;
            if (!protocol.readDeviceTimeOut(buffer, 64, &event, &got, timeOutMs))
                break;
            ++reads;
        }
        cpu = threadCpuMs() - before;
    });
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    reader.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {cpu / wall, reads / wall};
}

} // namespace

int main(int argc, char **argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    auto base = tallomir::platform::SimulatedBase::create(tallomir::platform::SimulatedBase::Kind::Kind0);
    DeviceIDHID id(0x1881, 0x0150);
    HIDHIDAPI hid(&id);
    SleeperBoost sleeper(2000);
    WriterBaseLoop writer(&hid, &sleeper, 64);
    SpecificationCollectionTallomir1479F03Rev7 table(&hid, &writer);
    SettingsAPI settings;
    ProtocolTallomir protocol(&sleeper, &table, &settings);
    if (!protocol.pingBasePlug() || !protocol.openBase()) {
        std::fprintf(stderr, "the simulated base did not open\n");
        return 1;
    }
    const Sample waiting = measure(protocol, 1000, seconds);
    const Sample polling = measure(protocol, 1, seconds);
    std::printf("reader, 1000 ms time-out: %8.3f ms CPU per s, %8.1f reads per s\n", waiting.cpuMsPerSecond,
                waiting.readsPerSecond);
    std::printf("reader, 1 ms wait:        %8.3f ms CPU per s, %8.1f reads per s\n", polling.cpuMsPerSecond,
                polling.readsPerSecond);
    std::printf("ratio (1 ms / 1000 ms):   %8.1f x CPU, %8.1f x reads\n",
                polling.cpuMsPerSecond / std::max(waiting.cpuMsPerSecond, 1e-6),
                polling.readsPerSecond / std::max(waiting.readsPerSecond, 1e-6));
    protocol.closeBase();
    return 0;
}
