// The results window during a multiple-choice poll at the most a full-speed
// base delivers (12,000 votes/s): votes reach it through the vote-event bridge
// from a producer thread, the window counts each and redraws its page at most
// every 500 ms.
//
// Prints the GUI thread's CPU time against wall time (goal: at most 0.2) and,
// for information, the page redraws per second. Usage: bench_chart [seconds]
// (default 10).
#include "pacedvotes.h"

#include "control/iscreenshot.h"
#include "core/tallomirvariables.h"
#include "gui/chart/chartcontainer.h"
#include "gui/chart/chartfactory.h"
#include "gui/chart/chartwebkit.h"
#include "model/ivotesession.h"
#include "model/modeltesthelpers.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <cstdio>

namespace {

// Spread over the 1,000 remotes below, this is 12 votes a second from each remote.
constexpr int kVotesPerSecond = 12000;
constexpr int kRemotes = 1000;
constexpr double kGoalRatio = 0.2;

// Satisfies the factory's need for a screenshot object without capturing anything: pictures come
// back empty and the other calls do nothing, so no capture work is counted in the measured CPU
// time.
class NoScreenshots : public IScreenshot
{
public:
    NoScreenshots() : IScreenshot(nullptr, nullptr) {}
    QByteArray questionPictureJpeg() const override { return QByteArray(); }
    bool takeScreenshotOnStart(QWidget *, bool) override { return false; }
    void takeScreenshotOnStartFromStoredData(QWidget *) override {}
    void takeScreenshotChartWindow(QWidget *) override {}
    void takeScreenshotChartWindowAndCopyPredefinedSppScreenshot(const ChartWindowMap &) override {}
    void takeScreenshotChartWindowAfterApplyDemographics(QWidget *, VoteSessionID, int, DemographicsQuestion) override
    {}
};

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen in the environment wins. The default has to be set before QApplication is
    // constructed, because that is when Qt picks its platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
    // atoi gives 0 for text that is not a number; the lower bound of 1 also keeps the division by
    // seconds in the report valid.
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    QTemporaryDir work;
    const QString course = work.path() + QStringLiteral("/Classes/Bench");
    QDir().mkpath(course + QStringLiteral("/Html"));

    // Declared outside the block so the figures can be printed after everything they were measured
    // on is destroyed.
    double ratio = 0.0;
    double redrawsPerSecond = 0.0;
    int votes = 0;
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        // The order of these declarations matters: each object takes pointers to earlier ones, and
        // destruction runs in reverse, so the chart goes before its factory, and the factory
        // before the stack and events.
        TallomirVariables variables(TallomirVariables::BuildValues::current(), nullptr);
        TallomirSettings settings(&variables);
        settings.setCurrentCoursePath(course);
        modeltest::TestCourseSettings courseSettings;
        courseSettings.coursePath = course;
        VoteEventsQt events;
        modeltest::StandInSessionFactory specials;
        VoteSessionStack stack(&events, &courseSettings, &specials);
        NoScreenshots screenshots;
        ChartFactory factory(&stack, &events, &settings, nullptr, &screenshots);
        std::unique_ptr<IChartWindow> chart(factory.createMainChart());
        // The cast is not checked at run time; it relies on createMainChart() making a
        // ChartContainer.
        auto *window = static_cast<ChartContainer *>(chart.get());
        ChartWebKit *view = window->chartView();

        // Every finished page load counts the page's data calls from then on.
        std::atomic<bool> pageReady{false};
        // The page's own updateData is kept in drawData and called with the same arguments, so the
        // page still draws as usual. The wrapper is put in after each load because a new page
        // starts with fresh script globals.
        QObject::connect(view, &ChartWebKit::readySignal, view, [&] {
            view->webView()->page()->currentFrame()->evaluateJavaScript(QStringLiteral(
                "window.redraws = 0; var drawData = updateData;"
                "updateData = function () { ++window.redraws; return drawData.apply(this, arguments); };"));
            // Loading any other page sets the flag back to false, so an earlier page cannot
            // satisfy the wait below.
            pageReady = view->webView()->url().fileName() == QLatin1String("barchartMC.html");
        });
        const VoteSessionID id = stack.newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
        IVoteSession *poll = stack.getVoteSession(id);
        poll->setStatus(Running);
        chart->showChart();
        chart->setPolling(true);
        chart->resetForNewVoteSession();
        if (!bench::waitFor([&] { return pageReady.load(); }, 10000)) {
            std::printf("chart: the multiple-choice page did not load\n");
            return 0;
        }
        // The condition is never true, so the wait runs its full 600 ms, longer than one 500 ms
        // redraw interval.
        bench::waitFor([] { return false; }, 600); // past the load's own redraw
        view->webView()->page()->currentFrame()->evaluateJavaScript(QStringLiteral("window.redraws = 0"));

        const char *letters[] = {"A", "B", "C", "D", "E"};
        const bench::PacedRun run = bench::runPacedVotes(seconds, kVotesPerSecond, [&](int n) {
            // Vote 0 comes from remote 10000000 and vote 999 from 100003E7; vote 1000 starts again
            // at the first.
            const QString remote = QStringLiteral("%1").arg(0x10000000 + (n % kRemotes), 8, 16).toUpper();
            // Adding the round number n / kRemotes changes a remote's answer every round: the
            // first remote sends A at n = 0, B at n = 1000 and C at n = 2000.
            poll->addVote(modeltest::vote(remote, QLatin1String(letters[(n / kRemotes + n) % 5]),
                                          IVoteConstants::MultipleChoice));
        });
        const double elapsed = run.elapsed;
        votes = run.votes;
        ratio = run.cpuShare;
        // Read while the page still exists, and divided by the measured time rather than the
        // requested seconds.
        redrawsPerSecond =
            view->webView()->page()->currentFrame()->evaluateJavaScript(QStringLiteral("window.redraws")).toDouble() /
            elapsed;
        poll->setStatus(Finished);
        // From here on window and view point to destroyed objects.
        chart.reset();
        bench::waitFor([] { return false; }, 100);
    }
    // The variables object ended with the block above, so the static settings are given a null
    // pointer in its place.
    clsGlobalSettingsXml::setVariables(nullptr);

    std::printf("chart: %d s of a multiple-choice poll, %d votes (%d/s) through the vote-event bridge\n", seconds,
                votes, votes / seconds);
    // The last figure is the share of the goal used: a CPU share of 0.15 prints 0.75, and anything
    // up to 1.00 meets the goal.
    std::printf("  GUI-thread CPU / wall  %5.3f  goal <= %.1f  ratio %.2f\n", ratio, kGoalRatio, ratio / kGoalRatio);
    std::printf("  page redraws per second %5.2f (coalesced: at most 2)\n", redrawsPerSecond);
    return 0;
}
