// How late a 10 ms timer of the GUI thread fires during a poll at 1,000
// votes/s with the base display on: the Controller and the USB vote source
// over the simulated base, wired as start-up wires them, with the display's
// updates once a second.
//
// The virtual remotes aim at one vote a millisecond; the rate reached is
// printed. Prints the 99th percentile and the maximum lateness against their
// goals (20 ms and 50 ms). Then the start of each of five more polls of the
// class session with its question picture taken as the polling state takes
// it and the results window shown: the longest lateness in each poll's first
// second (goal 50 ms).
// Usage: bench_guilag [seconds] (default 10).
#include "classsession.h"

#include "control/lcdscreenmessage.h"
#include "gui/chart/chartfactory.h"
#include "gui/screenshot/screenshot.h"
#include "model/ivotesession.h"
#include "platform/simulatedbase.h"
#include "sessionfiles/votetimer.h"
#include "settings/clsglobalsettingsxml.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using tallomir::platform::SimulatedBase;

namespace {

constexpr int kTickMs = 10;
constexpr int kRemotes = 1000;
constexpr double kGoalP99Ms = 20.0;
constexpr double kGoalMaxMs = 50.0;
constexpr int kStartedPolls = 5;
constexpr double kGoalStartMs = 50.0;

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("TALLOMIR_SIMULATED_BASE");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    QTemporaryDir work;
    QString coursePath;
    const QString previous = bench::enterCourseFolder(work.path(), &coursePath);

    auto base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    double p99 = 0.0;
    double worst = 0.0;
    size_t dueMoments = 0;
    int votes = 0;
    std::vector<double> startStalls;
    {
        bench::ClassSession session(coursePath);
        TallomirSettings &settings = session.settings;
        VoteSessionStack &stack = session.stack;
        Controller &controller = session.controller;
        VoteTimer voteTimer(0, 20);
        LCDScreenMessage display(&settings, &controller, &stack, &voteTimer);

        if (!session.open()) {
            std::printf("guilag: the simulated base did not open\n");
            QDir::setCurrent(previous);
            return 0;
        }
        controller.startVoteSession(nullptr);
        IVoteSession *poll = stack.getCurrentSession();
        voteTimer.start();
        display.start();
        base->setVirtualRemotes(kRemotes, 1); // one vote a millisecond

        std::vector<double> lateness;
        QElapsedTimer clock;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        qint64 last = -1;
        // Every moment the timer was due since its last run counts, so a
        // stall of 180 ms adds 18 late moments, not one.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (last >= 0) {
                const qint64 interval = now - last;
                const qint64 step = kTickMs * 1000000LL;
                const qint64 missed = std::max<qint64>(1, (interval + step / 2) / step);
                for (qint64 i = 1; i <= missed; ++i)
                    lateness.push_back(std::max(0.0, double(interval - i * step) / 1e6));
            }
            last = now;
        });
        clock.start();
        tick.start(kTickMs);
        bench::waitFor([&] { return clock.elapsed() >= qint64(seconds) * 1000; }, seconds * 1000 + 5000);
        tick.stop();

        base->setVirtualRemotes(0, 1);
        votes = poll ? poll->getVoteCount() : 0;
        display.stop();
        controller.stopVoteSession();
        bench::waitFor([&] { return !base->running(); }, 5000);

        // Poll starts: the question picture of the toolbar's screen, then the
        // poll on the base, from a GUI-thread event as the polling state does.
        Screenshot screenshot(&settings, &stack);
        // The results window, made at start-up and shown as the poll starts.
        ChartFactory charts(&stack, &session.voteEvents, &settings, nullptr, &screenshot);
        std::unique_ptr<IChartWindow> chart(charts.createMainChart());
        QWidget toolbar;
        toolbar.resize(400, 60);
        toolbar.show();
        bench::waitFor([] { return false; }, 200);
        for (int n = 0; n < kStartedPolls; ++n) {
            double worstHere = 0.0;
            qint64 previous = -1;
            QElapsedTimer sinceStart;
            QTimer startTick;
            startTick.setTimerType(Qt::PreciseTimer);
            QObject::connect(&startTick, &QTimer::timeout, [&] {
                const qint64 now = sinceStart.nsecsElapsed();
                if (previous >= 0)
                    worstHere = std::max(worstHere, double(now - previous - kTickMs * 1000000LL) / 1e6);
                previous = now;
            });
            sinceStart.start();
            startTick.start(kTickMs);
            QTimer::singleShot(50, [&] {
                screenshot.takeScreenshotOnStart(&toolbar, false);
                controller.startVoteSession(&screenshot);
                chart->setPolling(true);
                chart->resetForNewVoteSession();
                if (!chart->isChartVisible())
                    chart->showChart();
            });
            bench::waitFor([&] { return sinceStart.elapsed() >= 1050; }, 5000);
            startTick.stop();
            startStalls.push_back(worstHere);
            chart->setPolling(false);
            controller.stopVoteSession();
            bench::waitFor([&] { return !base->running(); }, 5000);
            bench::waitFor([] { return false; }, 300);
        }
        screenshot.flush();
        controller.closeSession();

        dueMoments = lateness.size();
        p99 = percentile(lateness, 0.99);
        worst = lateness.empty() ? 0.0 : *std::max_element(lateness.begin(), lateness.end());
    }
    clsGlobalSettingsXml::setVariables(nullptr);
    base->unplug();
    base.reset();
    QDir::setCurrent(previous);

    std::printf("guilag: %d s of polling, %d votes (%d/s), %zu due moments of a %d ms GUI-thread timer\n", seconds,
                votes, votes / seconds, dueMoments, kTickMs);
    std::printf("  lateness p99  %7.1f ms  goal < %.0f ms  ratio %.2f\n", p99, kGoalP99Ms, p99 / kGoalP99Ms);
    std::printf("  lateness max  %7.1f ms  goal < %.0f ms  ratio %.2f\n", worst, kGoalMaxMs, worst / kGoalMaxMs);
    const double longestStart = startStalls.empty() ? 0.0 : *std::max_element(startStalls.begin(), startStalls.end());
    std::printf("guilag: first second of %zu poll starts with the question picture, longest stall per poll:",
                startStalls.size());
    for (double stall : startStalls)
        std::printf(" %.1f", stall);
    std::printf(" ms\n  longest stall at a poll's start  %7.1f ms  goal < %.0f ms  ratio %.2f\n", longestStart,
                kGoalStartMs, longestStart / kGoalStartMs);
    return 0;
}
