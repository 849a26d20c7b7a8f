// Resident memory over a long class session: 200 polls of 100 remotes over the
// simulated base, wired as in the GUI-thread benchmark, each poll stored as
// the stopped state stores it, with the results window shown and no question
// pictures; the gradebook is opened and closed every 20 polls.
//
// Prints VmRSS at polls 20, 110 and 200 and the growth per poll between 110
// and 200 against its goal (at most 50 kB: a poll's own data is a few kB);
// for information, malloc's bytes in use at the same polls, which the
// allocator's retained free space does not blur.
#include "classsession.h"

#include "gui/chart/chartfactory.h"
#include "gui/gradebook/gradebookwindow.h"
#include "model/ivotesession.h"
#include "platform/simulatedbase.h"
#include "sessionfiles/votesessionstackexporter.h"
#include "sessionfiles/votesessionstackprocess.h"
#include "settings/clsglobalsettingsxml.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using tallomir::platform::SimulatedBase;

namespace {

constexpr int kPolls = 200;
constexpr int kRemotes = 100;
constexpr int kGradebookEvery = 20;
constexpr double kGoalKbPerPoll = 50.0;

// VmRSS of /proc/self/status in kB; -1 when it cannot be read.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Bytes handed out by malloc and not freed, in kB: what the program holds,
// without the free space the allocator keeps from the system.
long heapInUseKb()
{
    return long(mallinfo2().uordblks / 1024);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("TALLOMIR_SIMULATED_BASE");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    const std::vector<int> measuredAt = {20, 110, kPolls};

    QTemporaryDir work;
    QString coursePath;
    const QString previous = bench::enterCourseFolder(work.path(), &coursePath);

    auto base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    std::vector<long> resident;
    std::vector<long> heap;
    int stored = 0;
    int votes = 0;
    {
        bench::ClassSession session(coursePath);
        TallomirSettings &settings = session.settings;
        VoteSessionStack &stack = session.stack;
        Controller &controller = session.controller;
        settings.setCMS(1);
        VoteSessionStackProcess process(&stack);
        VoteSessionStackExporter exporter(&stack, &process, &settings, nullptr, nullptr, nullptr);
        process.setExporter(&exporter);
        controller.setFinishDelays(50, 50); // the program's second after a stop only slows the run
        ChartFactory charts(&stack, &session.voteEvents, &settings, nullptr, nullptr);
        std::unique_ptr<IChartWindow> chart(charts.createMainChart());
        QSettings userStore(work.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
        GradebookWindowParts parts;
        parts.settings = &settings;
        parts.userStore = &userStore;
        parts.variables = &session.variables;
        GradebookWindow gradebook(parts);

        if (!session.open()) {
            std::printf("memory: the simulated base did not open\n");
            QDir::setCurrent(previous);
            return 0;
        }
        for (int n = 1; n <= kPolls; ++n) {
            controller.startVoteSession(nullptr);
            IVoteSession *poll = stack.getCurrentSession();
            chart->setPolling(true);
            chart->resetForNewVoteSession();
            if (!chart->isChartVisible())
                chart->showChart();
            base->setVirtualRemotes(kRemotes, 1);
            bench::waitFor([&] { return poll && poll->getVoteCount() >= kRemotes; }, 5000);
            base->setVirtualRemotes(0, 1);
            votes += poll ? poll->getVoteCount() : 0;
            controller.stopVoteSession();
            bench::waitFor([&] { return (!poll || poll->isFinished()) && !base->running(); }, 5000);
            process.storeData(0, QString(), CSV, QString());
            // Measured once the store's own thread has written the file.
            if (process.exporter)
                process.exporter->waitForStores();
            chart->setPolling(false);
            bench::waitFor([] { return false; }, 20);
            if (n % kGradebookEvery == 0) {
                gradebook.setDisplayWin(true);
                bench::waitFor([] { return false; }, 50);
                gradebook.close();
                bench::waitFor([] { return false; }, 20);
                // The closed course is freed on a thread of its own: measure
                // after it went, not while it is still being freed.
                bench::waitFor([&gradebook] { return gradebook.isFreeingDone(); }, 5000);
            }
            if (std::find(measuredAt.begin(), measuredAt.end(), n) != measuredAt.end()) {
                resident.push_back(residentKb());
                heap.push_back(heapInUseKb());
            }
        }
        stored = process.qsession.size();
        controller.closeSession();
        chart.reset();
        bench::waitFor([] { return false; }, 100);
    }
    clsGlobalSettingsXml::setVariables(nullptr);
    base->unplug();
    base.reset();
    QDir::setCurrent(previous);

    if (resident.size() != measuredAt.size()) {
        std::printf("memory: the session ended early\n");
        return 0;
    }
    std::printf("memory: %d polls of %d remotes (%d votes, %d stored), results window shown, gradebook opened every "
                "%d polls\n",
                kPolls, kRemotes, votes, stored, kGradebookEvery);
    for (size_t i = 0; i < measuredAt.size(); ++i)
        std::printf("  VmRSS at poll %3d  %8ld kB  (heap in use %ld kB)\n", measuredAt[i], resident[i], heap[i]);
    const double perPoll = double(resident[2] - resident[1]) / double(measuredAt[2] - measuredAt[1]);
    std::printf("  growth per poll (%d to %d)  %7.1f kB  goal <= %.0f kB  ratio %.2f\n", measuredAt[1], measuredAt[2],
                perPoll, kGoalKbPerPoll, perPoll / kGoalKbPerPoll);
    std::printf("  heap in use per poll (%d to %d) %7.1f kB (for information)\n", measuredAt[1], measuredAt[2],
                double(heap[2] - heap[1]) / double(measuredAt[2] - measuredAt[1]));
    return 0;
}
