// The program's start, from the launch of its process to the main window
// shown: offscreen, over the simulated base, with a course list of 20
// courses and a completed instructor registration. Each run is a process of
// its own (this executable with --child), started after one warm-up run that
// writes the first-start files; printed by phase.
//
// Prints per run the time to the main window and its phases, then the
// median against the goal (1.0 s). Usage: bench_startup [runs] (default 3).
#include "app/startup.h"
#include "core/startupphases.h"
#include "settings/credentialstore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr double kGoalSeconds = 1.0;
constexpr int kCourses = 20;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool g_child = false;
qint64 g_launchNs = 0;
qint64 g_mainNs = 0;
bool g_reported = false;

// In the child: prints the phases once the main window shows, then closes
// it, which ends the program as the user's close does.
class MainWindowWatch : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        if (!widget->isWindow())
            return false;
        const QByteArray name = widget->metaObject()->className();
        if (name == "SelectLanguage") {
            // Chosen once at the warm-up start, as a user does; later starts do not ask.
            QMetaObject::invokeMethod(widget, "clickOkButton", Qt::QueuedConnection);
        } else if (name == "MainWindow" && !g_reported) {
            g_reported = true;
            tallomir::markStartupPhase("event loop to the main window shown");
            std::printf("phase library load and process start %lld\n", (g_mainNs - g_launchNs) / 1000);
            qint64 previous = g_mainNs;
            for (const auto &[phase, at] : tallomir::takeStartupPhases()) {
                std::printf("phase %s %lld\n", phase.constData(), (at - previous) / 1000);
                previous = at;
            }
            std::printf("total %lld\n", (previous - g_launchNs) / 1000);
            std::fflush(stdout);
            QTimer::singleShot(0, widget, &QWidget::close);
        }
        return false;
    }
};

void watchForMainWindow()
{
    if (g_child)
        qApp->installEventFilter(new MainWindowWatch(qApp));
}
Q_COREAPP_STARTUP_FUNCTION(watchForMainWindow)

int runChild(int argc, char **argv)
{
    g_mainNs = nowNs();
    g_child = true;
    g_launchNs = std::strtoll(argv[2], nullptr, 10);
    static tallomir::MemoryCredentialStore credentials;
    tallomir::setCredentialStore(&credentials);
    QByteArray name("tallomir"), option("--simulated-base"), count("3");
    char *programArgv[] = {name.data(), option.data(), count.data(), nullptr};
    int programArgc = 3;
    Q_UNUSED(argc)
    return qMain(programArgc, programArgv);
}

struct Run
{
    bool ok = false;
    double total = 0.0;                                // seconds
    std::vector<std::pair<QByteArray, double>> phases; // seconds
};

Run launch(const QString &self, const QString &folder)
{
    QProcess child;
    child.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/home/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/home/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/home/.cache"));
    env.remove(QStringLiteral("TALLOMIR_SIMULATED_BASE"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(self, {QStringLiteral("--child"), QString::number(nowNs())});
    Run run;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished(5000);
        return run;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("phase ")) {
            const int space = line.lastIndexOf(' ');
            run.phases.emplace_back(line.mid(6, space - 6), line.mid(space + 1).toDouble() / 1e6);
        } else if (line.startsWith("total ")) {
            run.total = line.mid(6).toDouble() / 1e6;
            run.ok = true;
        }
    }
    return run;
}

void makeCourses(const QString &folder)
{
    QDir dir(folder);
    for (int i = 1; i <= kCourses; ++i) {
        const QString course = QStringLiteral("Classes/Course%1").arg(i, 2, 10, QLatin1Char('0'));
        for (const char *sub : {"/Images", "/SessionData", "/Html"})
            dir.mkpath(course + QLatin1String(sub));
    }
    dir.mkpath(QStringLiteral("Resources"));
    dir.mkpath(QStringLiteral("home/.config"));
    // A completed registration: its check runs, its prompt stays away.
    QFile record(dir.filePath(QStringLiteral("Resources/instructor_registration.json")));
    if (record.open(QIODevice::WriteOnly))
        record.write(R"({"api":{"applicationId":"aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa","email":"ann@example.edu",)"
                     R"("firstName":"Ann","id":"r-1","institutionId":"11111111-1111-4111-8111-111111111111",)"
                     R"("institutionName":"North State"},"local":{"localTime":"2026-01-01","sendSuccess":true,)"
                     R"("serverTime":"2026-01-01T00:00:00"}})");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir work;
    makeCourses(work.path());
    const QString self = QCoreApplication::applicationFilePath();

    // The first start writes global_config.xml and the shipped files.
    if (!launch(self, work.path()).ok) {
        std::printf("startup: the warm-up run did not show the main window\n");
        return 0;
    }
    std::vector<double> totals;
    for (int r = 0; r < runs; ++r) {
        const Run run = launch(self, work.path());
        if (!run.ok) {
            std::printf("startup: run %d did not show the main window\n", r + 1);
            continue;
        }
        totals.push_back(run.total);
        std::printf("startup run %d: %.3f s to the main window\n", r + 1, run.total);
        for (const auto &[phase, seconds] : run.phases)
            std::printf("  %-40s %7.3f s\n", phase.constData(), seconds);
    }
    if (totals.empty())
        return 0;
    std::sort(totals.begin(), totals.end());
    const double median = totals[totals.size() / 2];
    std::printf("startup: median %.3f s of %zu runs (%d courses)  goal <= %.1f s  ratio %.2f\n", median, totals.size(),
                kCourses, kGoalSeconds, median / kGoalSeconds);
    return 0;
}
