// The program run in this process as the executable runs it: the real object
// graph over the simulated base, driven through its windows.
#include "bbplugin.h"
#include "canvasplugin.h"
#include "cloudpeer.h"
#include "cloudpeerprocess.h"
#include "lmspeer.h"
#include "messageboxanswerer.h"
#include "moodleplugin.h"
#include "sakaiplugin.h"
#include "testsupport.h"
#include "webvotingpeer.h"

#include "app/startup.h"
#include "control/controller.h"
#include "core/singleinstanceguard.h"
#include "core/tallomirvariables.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "gui/actions/actionlist.h"
#include "gui/chart/chartcontainer.h"
#include "gui/chart/chartwebkit.h"
#include "gui/cloud/loginvornpollingaccount.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/demographics/createquestion.h"
#include "gui/demographics/demographicspage.h"
#include "gui/demographics/demographicspageform.h"
#include "gui/demographics/questionviewer.h"
#include "gui/dialogs/selectlanguage.h"
#include "gui/export/dlexportdata.h"
#include "gui/export/exportcustomization.h"
#include "gui/export/exportsessiondata.h"
#include "gui/export/synchronize.h"
#include "gui/export/webregistration.h"
#include "gui/gradebook/gradebookresultschart.h"
#include "gui/gradebook/gradebookwindow.h"
#include "gui/gradebook/sessionviewwindow.h"
#include "gui/gradebook/sessionviewwindowform.h"
#include "gui/gradebook/unregisteredclicker.h"
#include "gui/gradebook/unregisteredremotes.h"
#include "gui/lms/listsessions.h"
#include "gui/lms/lmsregistrationpage.h"
#include "gui/lms/synclms.h"
#include "gui/lms/uploadcustomization.h"
#include "gui/lms/uploadsessiondata.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/mainwindowform.h"
#include "gui/reports/gradebookreportcourse.h"
#include "gui/reports/progress.h"
#include "gui/reports/reports.h"
#include "gui/reports/templatechecks.h"
#include "gui/rollcall/rollcallgui.h"
#include "gui/rosterimport/rosterimport.h"
#include "gui/settingswindow/settingswidget.h"
#include "gui/spp/sppprogress.h"
#include "gui/spp/sppsettings.h"
#include "gui/toolbar/tallomirlite.h"
#include "gui/toolbar/votecontrolwidget.h"
#include "gui/updater/updatergui.h"
#include "gui/updater/updaterguiform.h"
#include "gui/widgets/lineeditwithfocus.h"
#include "gui/widgets/plaintexteditwithcharlimit.h"
#include "model/ivotesession.h"
#include "platform/simulatedbase.h"
#include "services/cloud/asynchhttprequest.h"
#include "services/cloud/course.h"
#include "services/cloud/credentials.h"
#include "services/cloud/serverpath.h"
#include "services/cloud/vornconfigmanager.h"
#include "services/lms/bbintegrator.h"
#include "services/lms/canvasintegrator.h"
#include "services/lms/d2lfixture.h"
#include "services/lms/moodleintegrator.h"
#include "services/lms/sakaiintegrator.h"
#include "services/lms/testconnector.h"
#include "services/tls/tlstrust.h"
#include "sessionfiles/clssession.h"
#include "sessionfiles/reports/dlsessionsummary.h"
#include "sessionfiles/reports/myexcelreport.h"
#include "sessionfiles/reports/myhtmlreport.h"
#include "sessionfiles/reports/reportfixture.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/credentialstore.h"
#include "settings/crypt/decryption.h"
#include "settings/lmsconfig.h"
#include "settings/tallomirsettings.h"
#include "settings/tlssettings.h"
#include "settings/webvotingsettings.h"
#include "ui_loginvornpollingaccount.h"
#include "ui_sppprogress.h"
#include "ui_sppsettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrlQuery>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QWindow>
#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <type_traits>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <utility>

#include <sys/resource.h>

namespace {

// Counts TCP connections to a port on 127.0.0.1 on a thread of its own, so
// it sees them whichever event loop runs (qMain makes its own application).
class ConnectionCounter
{
public:
    ConnectionCounter()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(m_fd, 8) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            while (!m_stop.load()) {
                pollfd waiting{m_fd, POLLIN, 0};
                if (::poll(&waiting, 1, 50) > 0) {
                    const int client = ::accept(m_fd, nullptr, nullptr);
                    if (client >= 0) {
                        ++m_count;
                        ::close(client);
                    }
                }
            }
        });
    }
    ~ConnectionCounter()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    quint16 port() const { return m_port; }
    int count() const { return m_count.load(); }

private:
    int m_fd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_count{0};
    std::thread m_thread;
};

// The program's passwords go here, never to a keyring of the machine.
tallomir::MemoryCredentialStore credentials;

// What the driver saw while the program ran.
struct Seen
{
    bool languageShown = false;
    bool mainWindowShown = false;
    QStringList messages;
    // Commands whose part is not in the program: object name -> "enabled|tool tip",
    // read after the walk through the toolbar and the main window, then triggered.
    QMap<QString, QString> unavailable;
    bool mainCommandsTried = false;
    // While the program runs: SIGXFSZ ignored, and a write past a zero file-size
    // limit failing as a write (instead of ending the process).
    bool fileSizeSignalIgnored = false;
    bool writePastLimitFailed = false;
    // The results chart during and after the first poll.
    bool chartShownWhilePolling = false;
    QPoint compareOffset;     // compare window position less the main one's
    bool compareGone = false; // after the second press of Compare
    QString chartVotesAtStop; // the main chart's count after the poll
    QSize chartSize;          // the main chart's size when the poll stopped
    bool chartHidden = false; // after the chart action again
    // During the first poll the roll call's registered remote counts as
    // registered, the one it unregistered does not.
    bool registeredInPoll = false;
    // The main window's web-voting row when the window was closed.
    bool webRowOn = false;
    // The gradebook opened after the class session: its newest session
    // column's cells of the student and remote rows, how often closing it
    // said hidden(), and the main window showing again afterwards.
    bool gradebookAsked = false;
    QStringList gradebookColumn;
    // The session summary document written over the running gradebook: its
    // result, and per student row "RemoteId=Total=vote|vote...".
    int sessionSummaryResult = 1;
    QStringList sessionSummaryRows;
    int gradebookHidden = 0;
    bool mainAfterGradebook = false;
    // Then a click on the first unregistered remote's row assigned it to
    // Student02: that row afterwards, and the Students button's window's
    // remote list.
    int gradebookStep = 0;
    QString assignedRemote;
    QStringList assignedRow;
    bool assignedBlue = false;
    QStringList unregisteredListed;
    // The gradebook's export of all sessions: the path its save dialog
    // proposed (and was answered with), and the export pages already pressed.
    QString exportPath;
    QList<QPointer<QWidget>> exportPages;
    // Boxes shown while an always-on-top window of the program was shown:
    // those above it and owned by a shown window, and those that were not.
    QStringList boxesOverOnTop;
    QStringList buriedBoxes;
};

// A write past the file-size limit, as a store would make it.
bool writeFailsPastFileSizeLimit()
{
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit zero = old;
    zero.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &zero);
    const bool failed = !tallomir::writeFileAtomically(
        QDir::current().absoluteFilePath(QStringLiteral("limit-check.xml")), QByteArray(4096, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    return failed && !QFile::exists(QStringLiteral("limit-check.xml"));
}

Seen seen;
bool driverEnabled = false;
// Run once on the GUI thread when the main window first shows; the driver
// rests while it runs.
std::function<void()> onMainWindowShown;
bool inMainWindowHook = false;
// Run once on the GUI thread when the main window shows after the class session.
std::function<bool(MainWindow *)> afterClassSession; // true once done; asked again at each tick until then
// Run once on the GUI thread when the gradebook has loaded after a class session.
std::function<void(GradebookWindow *)> onGradebookLoaded;
// Once the gradebook has loaded: a walk of its own in place of the dialogs
// walk, asked at each tick while it returns true; then the gradebook closes.
std::function<bool(GradebookWindow *)> gradebookWalk;
// With a class session: select the first course, start a session, run one
// poll until `votesWanted` polls of the driver have passed, stop it, leave the
// toolbar, then close the main window.
bool runClassSession = false;
int classStep = 0;
int pollTicks = 0;
// The polls of the class session, in order: every mode the USB base offers
// without web voting, the last one anonymous.
struct PlannedPoll
{
    IVoteConstants::VoteMode mode;
    bool anonymous;
};
const PlannedPoll kPolls[] = {{IVoteConstants::MultipleChoice, false},
                              {IVoteConstants::Numeric, false},
                              {IVoteConstants::ShortAnswer, false},
                              {IVoteConstants::MultipleChoice, true}};
const int kPollCount = int(sizeof(kPolls) / sizeof(kPolls[0]));
const PlannedPoll *pollPlan = kPolls;
int pollIndex = 0;
int pollsPlanned = kPollCount;
// Resume Session instead of Start New Session.
bool resumeSession = false;
// Steps of the web-voting runs, each true while it is still busy: before
// the class session starts, during each running poll (true also takes the
// stop over from the driver), and after the session before the main window
// closes.
std::function<bool()> beforeClassSession;
std::function<bool(int poll, int tick, QAction *startStop)> duringPoll;
std::function<bool(MainWindow *)> beforeClose;
// With answerBoxes the shared answerer answers every message box by its
// accept role, and the driver leaves the boxes to it.
bool answerBoxes = false;
tallomir::test::MessageBoxAnswerer *answerer = nullptr;
QList<tallomir::test::MessageBoxAnswerer::Seen> answered;
// The poll during which "POLLING" goes to stdout and the program waits to be killed.
int killAtPoll = -1;
QString selfPath; // this executable, for the program that is killed

// Threads of this process, less Qt's own D-Bus thread, which Qt keeps for
// the life of the process once a platform plug-in started it.
// After the first poll: a results chart view on the program's current course,
// fed the counts of the stored session file, and what its page drew.
struct ChartCheck
{
    bool enabled = false;
    bool done = false;
    ChartWebKit *chart = nullptr;
    int loads = 0;
    int ticks = 0;
    QMap<QString, int> stored; // answer letter -> remotes, from the session file
    QStringList drawn;         // the page's count labels, A to E
};
ChartCheck chartCheck;

// Before the first poll: the Roll call command opens the window on the
// course's roster; its Close button ends the roll call.
struct RollCallWalk
{
    bool enabled = false;
    int step = 0;
    int ticks = 0;
    QString instruction; // the window's instruction when it showed
    QString counter;     // the registered counter before Close
    bool closed = false;
};
// Two scripted remotes of the roll call: the first keys student s01's code,
// the second s02's code and then "DD".
const tallomir::platform::SimulatedBase::RemoteId kRollCallRemote1{0x21, 0x43, 0x65};
const tallomir::platform::SimulatedBase::RemoteId kRollCallRemote2{0x13, 0x57, 0x9B};
QString remoteText(const tallomir::platform::SimulatedBase::RemoteId &id)
{
    const uint8_t check = id[0] ^ id[1] ^ id[2];
    return QString::asprintf("%02X%02X%02X%02X", id[0], id[1], id[2], check);
}
RollCallWalk rollCallWalk;

// Before the first poll of the killed run: the Loan clicker command opens the
// dialog during the class session, a remote's login press fills its field,
// and the remote is lent to s02 for the session.
struct LoanWalk
{
    bool enabled = false;
    int step = 0;
    int ticks = 0;
    QString report; // what the dialog showed, for the test process
    bool done = false;
};
LoanWalk loanWalk;
const tallomir::platform::SimulatedBase::RemoteId kLoanRemote{0x1A, 0x2B, 0x3C};
// The lent remote answers the first poll of each run.
bool loanRemoteVotes = false;

TallomirSettings *mainWindowSettings()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *main = qobject_cast<MainWindow *>(w))
            return main->getSettings();
    }
    return nullptr;
}

// One driver tick of the chart check; true while it is still busy.
bool stepChartCheck(TallomirSettings *settings)
{
    if (!chartCheck.enabled || chartCheck.done || !settings)
        return false;
    ChartCheck &c = chartCheck;
    if (!c.chart) {
        const QString course = settings->getCurrentCoursePath();
        const QStringList files =
            QDir(course + QStringLiteral("/SessionData")).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
        if (files.isEmpty())
            return true;
        clsSession session(0, course + QStringLiteral("/SessionData/") + files.first(), course, files.first());
        if (session.loadFailed() || session.questionTable().isEmpty())
            return true;
        for (const QChar letter : QStringLiteral("ABCDE"))
            c.stored.insert(letter, 0);
        for (const auto &answers : session.answerRecords())
            ++c.stored[answers.value(1).answerText];
        c.chart = new ChartWebKit(settings, nullptr, false, 0, 0);
        QObject::connect(c.chart, &ChartWebKit::readySignal, c.chart, [] { ++chartCheck.loads; });
        c.chart->resize(480, 380);
        c.chart->show();
        return true;
    }
    if (c.loads == 1) {
        c.loads = 2;
        c.chart->resetChart(IVoteConstants::MultipleChoice, true);
    } else if (c.loads == 3) {
        c.loads = 4;
        c.chart->init();
        int total = 0;
        for (int n : c.stored)
            total += n;
        c.chart->updateValues(c.stored, {}, {}, unsigned(total), 0, 5, 1, IVoteConstants::MultipleChoice, true);
    } else if (c.loads == 4 && ++c.ticks > 12) {
        const QString drawn = c.chart->webView()
                                  ->page()
                                  ->currentFrame()
                                  ->evaluateJavaScript(QStringLiteral(
                                      "Array.prototype.map.call(document.querySelectorAll('.bins .value'),"
                                      " function (e) { return e.textContent; }).join('|')"))
                                  .toString();
        c.drawn = drawn.split(QLatin1Char('|'));
        delete c.chart;
        c.chart = nullptr;
        c.done = true;
        return false;
    }
    return true;
}

int threadCount()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (tallomir::test::readAll(tasks.filePath(task + QStringLiteral("/comm"))).trimmed() != "QDBusConnection")
            ++count;
    }
    return count;
}

// A shared action as the toolbar's widgets carry it.
// Reads the command, then triggers it as its shortcut or remote key would.
void tryUnavailable(const QString &name, QAction *action)
{
    if (!action) {
        seen.unavailable.insert(name, QStringLiteral("missing"));
        return;
    }
    seen.unavailable.insert(name, QStringLiteral("%1|%2").arg(action->isEnabled()).arg(action->toolTip()));
    // A command that is in the program does its work: only the others are tried.
    if (!action->isEnabled())
        action->trigger();
}

// A command of the action list, wherever its menu or tool bar is.
QAction *anyAction(const char *name)
{
    for (QWidget *w : QApplication::allWidgets()) {
        for (QAction *a : w->actions()) {
            if (a->objectName() == QLatin1String(name))
                return a;
        }
    }
    return nullptr;
}

// The visible results windows, the main one (made first) first.
QList<ChartContainer *> visibleCharts()
{
    QList<ChartContainer *> charts;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *c = qobject_cast<ChartContainer *>(w); c && c->isVisible())
            charts << c;
    }
    return charts;
}

ChartContainer *mainChart = nullptr;

// During the first poll: the chart action shows the chart, Compare opens a
// second window beside it and closes it again.
void chartWalkTick(int tick)
{
    if (tick == 3) {
        mainChart = nullptr;
        anyAction("action Show & Hide")->trigger();
    } else if (tick == 20) {
        const QList<ChartContainer *> charts = visibleCharts();
        seen.chartShownWhilePolling = charts.size() == 1;
        if (charts.size() == 1) {
            mainChart = charts.first();
            QMetaObject::invokeMethod(mainChart, "compareRequest");
        }
    } else if (tick == 25 && mainChart) {
        for (ChartContainer *c : visibleCharts()) {
            if (c != mainChart)
                seen.compareOffset = c->pos() - mainChart->pos();
        }
        QMetaObject::invokeMethod(mainChart, "compareRequest");
    } else if (tick == 30 && mainChart) {
        seen.compareGone = visibleCharts() == QList<ChartContainer *>{mainChart};
        if (IVoteSession *poll = mainChart->shownSession()) {
            seen.registeredInPoll = poll->isRegisteredRemote(remoteText(kRollCallRemote1)) &&
                                    !poll->isRegisteredRemote(remoteText(kRollCallRemote2));
        }
    }
}

// One driver tick of the roll-call walk; true while it is still busy.
bool stepRollCall(TallomirLite *toolbar)
{
    RollCallWalk &r = rollCallWalk;
    if (!r.enabled || r.closed)
        return false;
    RollCallGUI *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *g = qobject_cast<RollCallGUI *>(w))
            window = g;
    }
    // The virtual remotes' letters could complete a student's code by
    // chance: they are silent while the roll call runs.
    auto base = tallomir::platform::programSimulatedBase();
    auto finish = [&r, base] {
        r.closed = true;
        if (base)
            base->setVirtualRemotes(3, 200);
    };
    if (r.step == 0) {
        r.step = 1;
        if (base)
            base->setVirtualRemotes(0, 200);
        anyAction("RollCall")->trigger();
    } else if (r.step == 1 && window && window->isVisible()) {
        r.instruction = window->findChild<QLabel *>(QStringLiteral("info"))->text();
        // The codes of s01 and s02 as their cards show them.
        QMap<QString, QString> codes;
        if (auto *scene = window->findChild<QQuickWidget *>(); scene && scene->rootObject()) {
            for (QQuickItem *item : scene->rootObject()->findChildren<QQuickItem *>()) {
                const QString id = item->property("idLabel").toString();
                if (!id.isEmpty())
                    codes.insert(id, item->property("codeLabel").toString());
            }
        }
        if (!base || codes.value(QStringLiteral("s01")).isEmpty() || codes.value(QStringLiteral("s02")).isEmpty())
            return ++r.ticks < 100;
        for (const QChar letter : codes.value(QStringLiteral("s01")))
            base->sendChoice(kRollCallRemote1, letter.toLatin1());
        for (const QChar letter : codes.value(QStringLiteral("s02")) + QStringLiteral("DD"))
            base->sendChoice(kRollCallRemote2, letter.toLatin1());
        r.step = 2;
    } else if (r.step == 2 && window) {
        r.counter = window->findChild<QLabel *>(QStringLiteral("registered"))->text();
        if (r.counter == QLatin1String("1/21") || ++r.ticks > 100) {
            r.step = 3;
            window->findChild<QPushButton *>(QStringLiteral("close"))->click();
        }
    } else if (r.step == 3 && window && !window->isVisible() && toolbar->currentLayout() == 0) {
        finish();
        return false;
    } else if (++r.ticks > 200) {
        finish(); // the test finds the walk unfinished
        return false;
    }
    return true;
}

// One driver tick of the loan walk; true while it is still busy.
bool stepLoan(TallomirLite *toolbar)
{
    LoanWalk &l = loanWalk;
    if (!l.enabled || l.done)
        return false;
    QDialog *dialog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("LoanClicker"))
            dialog = qobject_cast<QDialog *>(w);
    }
    auto *field = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("remoteIDLineEdit")) : nullptr;
    if (l.step == 0) {
        l.step = 1;
        QTimer::singleShot(0, anyAction("loanClicker"), &QAction::trigger);
    } else if (l.step == 1 && dialog && dialog->isVisible() && field) {
        auto *temporary = dialog->findChild<QRadioButton *>(QStringLiteral("temporaryRadioButton"));
        auto *transmit = dialog->findChild<QToolButton *>(QStringLiteral("transmitToolButton"));
        l.report = QStringLiteral("modal=%1 temporary=%2 transmit=%3")
                       .arg(dialog->isModal())
                       .arg(temporary && temporary->isChecked() && temporary->isEnabled())
                       .arg(transmit && transmit->isEnabled());
        if (auto base = tallomir::platform::programSimulatedBase())
            base->sendChoice(kLoanRemote, 'F'); // the login key
        l.step = 2;
    } else if (l.step == 2 && field && field->text() == remoteText(kLoanRemote)) {
        l.report += QStringLiteral(" field=") + field->text();
        auto *students = dialog->findChild<QComboBox *>(QStringLiteral("studentComboBox"));
        students->setCurrentIndex(students->findData(QStringLiteral("s02")));
        dialog->findChild<QDialogButtonBox *>(QStringLiteral("cancelSaveBox"))->button(QDialogButtonBox::Save)->click();
        l.step = 3;
    } else if (l.step == 3 && dialog && !dialog->isVisible() && toolbar->currentLayout() == 0) {
        l.done = true;
        return false;
    } else if (++l.ticks > 200) {
        l.done = true; // the test finds the walk unfinished
        return false;
    }
    return true;
}

QAction *findAction(QWidget *window, const char *name)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        for (QAction *a : w->actions()) {
            if (a->objectName() == QLatin1String(name))
                return a;
        }
    }
    return nullptr;
}

// Pumps events until done() holds or ms run out.
bool waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Opens the gradebook from the main window; null unless it shows more than
// its header rows with no dialog open within ms.
GradebookWindow *openGradebook(MainWindow *main, int ms)
{
    GradebookWindow *gradebook = nullptr;
    auto ready = [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *g = qobject_cast<GradebookWindow *>(w); g && g->isVisible() && !g->isBusy())
                gradebook = g;
        }
        return gradebook && gradebook->model()->rowCount() > 4 && !QApplication::activeModalWidget();
    };
    QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
    return waitUntil(ready, ms) ? gradebook : nullptr;
}

// The student names of the grid, below its four header rows.
QStringList gradebookNames(GradebookWindow *gradebook)
{
    QStringList out;
    for (int row = 4; row < gradebook->model()->rowCount(); ++row)
        out << gradebook->model()->index(row, 0).data().toString();
    return out;
}

// Answers the program's windows as an instructor would, every 50 ms: the
// language form is closed, a message box is confirmed, the main window is
// closed once it has shown (its close quits the program).
// The gradebook's remote dialogs in the running program: a click on the first
// unregistered remote's row, assigned to Student02 by Save; the rebuilt row;
// the Students button's window; then the gradebook is closed.
void stepGradebookDialogs(GradebookWindow *gradebook)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *clicker = qobject_cast<UnregisteredClicker *>(modal)) {
        clicker->findChild<QComboBox *>(QStringLiteral("studentNameList"))->setCurrentIndex(1);
        seen.gradebookStep = 2;
        clicker->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save)->click();
        return;
    }
    if (auto *remotes = qobject_cast<UnregisteredRemotes *>(modal)) {
        const QListWidget *list = remotes->findChild<QListWidget *>(QStringLiteral("clickerListWidget"));
        for (int i = 0; i < list->count(); ++i)
            seen.unregisteredListed << list->item(i)->text();
        seen.gradebookStep = 4;
        remotes->reject();
        return;
    }
    if (modal || gradebook->isBusy())
        return;
    const QStandardItemModel *model = gradebook->model();
    if (seen.gradebookStep == 0) {
        seen.gradebookStep = 1;
        for (int row = 4; row < model->rowCount(); ++row) {
            const QString text = model->index(row, 0).data().toString();
            if (!text.startsWith(QLatin1String("Student"))) {
                seen.assignedRemote = text;
                QTimer::singleShot(0, gradebook,
                                   [gradebook, row] { gradebook->itemClicked(gradebook->model()->index(row, 0)); });
                return;
            }
        }
    } else if (seen.gradebookStep == 2) {
        if (gradebook->unregisteredRemotes().contains(QLatin1Char('#') + seen.assignedRemote))
            return; // not rebuilt yet
        seen.gradebookStep = 3;
        for (int row = 4; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() != QLatin1String("Student02, First02"))
                continue;
            for (int c = 0; c < model->columnCount(); ++c)
                seen.assignedRow << model->index(row, c).data().toString();
            seen.assignedBlue = model->item(row, 0)->foreground().color() == QColor(0, 0, 255);
        }
        if (QAction *students = findAction(gradebook, "gradebookStudentsAction"))
            QTimer::singleShot(0, students, &QAction::trigger);
    } else if (seen.gradebookStep == 4 || seen.gradebookStep == 1) {
        // Then the export of all sessions through the gradebook's Export button.
        auto *exporter = gradebook->findChild<ExportSessionData *>();
        if (exporter && !answerBoxes) {
            seen.gradebookStep = 6;
            exporter->setSaveFileChooser([](QWidget *, const QString &, const QString &path, const QString &) {
                seen.exportPath = path;
                return path;
            });
            if (QAction *exportAction = findAction(gradebook, "gradebookExportAction"))
                QTimer::singleShot(0, exportAction, &QAction::trigger);
            return;
        }
        seen.gradebookStep = 5;
        QTimer::singleShot(0, gradebook, &QWidget::close);
    } else if (seen.gradebookStep == 6 && !seen.exportPath.isEmpty()) {
        seen.gradebookStep = 5;
        QTimer::singleShot(0, gradebook, &QWidget::close);
    }
}

// The session summary data document of the newest session, written over
// the running gradebook into the course's Reports folder.
void writeSessionSummary(GradebookWindow *gradebook)
{
    GradebookReportCourse course(gradebook, nullptr);
    DLSessionSummary summary(&course);
    reporttest::StepProgress progress;
    QStringList names;
    const QString folder = gradebook->getCurrentCoursePath() + QStringLiteral("/Reports/");
    QDir().mkpath(folder);
    seen.sessionSummaryResult = summary.generateSessionSummaryXMLsForCourse(
        &names, folder, QStringLiteral("Physics"), {0}, QStringLiteral("@name, @StudentId, @RemoteId, "), &progress, 0);
    QDomDocument doc;
    if (names.size() != 1 || !doc.setContent(tallomir::test::readAll(
                                 folder + names.first().section(QLatin1Char('|'), 0, 0) + QStringLiteral(".xml")))) {
        seen.sessionSummaryResult = -100;
        return;
    }
    const QDomNodeList students = doc.elementsByTagName(QStringLiteral("student"));
    for (int i = 0; i < students.size(); ++i) {
        const QDomElement student = students.at(i).toElement();
        QStringList votes;
        const QDomNodeList cells = student.elementsByTagName(QStringLiteral("q"));
        for (int q = 0; q < cells.size(); ++q)
            votes << cells.at(q).toElement().attribute(QStringLiteral("vote"));
        seen.sessionSummaryRows << student.attribute(QStringLiteral("RemoteId")) + QLatin1Char('=') +
                                       student.attribute(QStringLiteral("Total")) + QLatin1Char('=') +
                                       votes.join(QLatin1Char('|'));
    }
}

void startDriver()
{
    if (!driverEnabled)
        return;
    auto *timer = new QTimer(qApp);
    auto *clock = new QElapsedTimer;
    clock->start();
    answerer = nullptr;
    if (answerBoxes) {
        answerer = new tallomir::test::MessageBoxAnswerer(QMessageBox::Ok, qApp);
        answerer->setRoleAnswers(QVector<QMessageBox::ButtonRole>(50, QMessageBox::AcceptRole).toList());
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { answered = answerer->seen(); });
    }
    QObject::connect(timer, &QTimer::timeout, [timer, clock] {
        if (inMainWindowHook)
            return;
        if (answerer)
            answered = answerer->seen();
        if (clock->elapsed() > 30000) {
            timer->stop();
            QCoreApplication::exit(99);
            return;
        }
        if (qEnvironmentVariableIsSet("TALLOMIR_TRACE_DRIVER")) {
            QStringList shown;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    shown << QString::fromLatin1(w->metaObject()->className());
            int layout = -1;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *t = qobject_cast<TallomirLite *>(w))
                    layout = t->currentLayout();
            fprintf(stderr, "DRIVER step %d layout %d %s\n", classStep, layout, qPrintable(shown.join(' ')));
        }
        // Boxes and alerts first: they stand in front of the other windows.
        QList<QWidget *> windows = QApplication::topLevelWidgets();
        std::stable_sort(windows.begin(), windows.end(), [](QWidget *a, QWidget *b) {
            auto front = [](QWidget *w) { return qobject_cast<QMessageBox *>(w) || w->inherits("FreqAlertMessage"); };
            return front(a) && !front(b);
        });
        // The export pages run modally over the gradebook: Select All and
        // Next, then Export, each page once.
        if (QWidget *modal = QApplication::activeModalWidget();
            modal && !seen.exportPages.contains(modal) &&
            (qobject_cast<ExportSessionData *>(modal) || qobject_cast<ExportCustomization *>(modal))) {
            seen.exportPages << modal;
            QTimer::singleShot(0, modal, [modal] {
                if (auto *all = modal->findChild<QAbstractButton *>(QStringLiteral("selectAll")))
                    all->click();
                modal->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                    ->button(QDialogButtonBox::Ok)
                    ->click();
            });
            return;
        }
        for (QWidget *w : windows) {
            if (!w->isVisible())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                if (answerer)
                    return;
                seen.messages << box->text();
                fprintf(stderr, "BOX %s\n", qPrintable(box->text()));
                const QWidgetList all = QApplication::topLevelWidgets();
                if (std::any_of(all.begin(), all.end(), [box](const QWidget *other) {
                        return other != box && other->isVisible() &&
                               other->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                    })) {
                    const QWindow *owner = box->windowHandle()->transientParent();
                    const bool above =
                        box->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && owner && owner->isVisible();
                    (above ? seen.boxesOverOnTop : seen.buriedBoxes) << box->text();
                }
                if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
                else if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                    yes->click();
                else
                    box->accept();
                return;
            }
            if (w->inherits("FreqAlertMessage")) {
                QMetaObject::invokeMethod(w, "closeClicked", Qt::QueuedConnection);
                return;
            }
            if (qobject_cast<SelectLanguage *>(w)) {
                seen.languageShown = true;
                QTimer::singleShot(0, w, &QWidget::close);
                return;
            }
            if (auto *main = qobject_cast<MainWindow *>(w)) {
                if (onMainWindowShown) {
                    const std::function<void()> hook = std::move(onMainWindowShown);
                    onMainWindowShown = nullptr;
                    inMainWindowHook = true;
                    hook();
                    inMainWindowHook = false;
                }
                if (!seen.mainWindowShown) {
                    struct sigaction action;
                    seen.fileSizeSignalIgnored =
                        sigaction(SIGXFSZ, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
                    seen.writePastLimitFailed = seen.fileSizeSignalIgnored && writeFailsPastFileSizeLimit();
                }
                seen.mainWindowShown = true;
                if (runClassSession && classStep == 0) {
                    if (beforeClassSession) {
                        if (beforeClassSession())
                            return;
                        beforeClassSession = nullptr;
                    }
                    // Deferred, so that a modal box it opens never blocks this timer.
                    if (main->form()->courseListWidget->currentRow() != 0) {
                        QTimer::singleShot(0, main, [main] { main->form()->courseListWidget->setCurrentRow(0); });
                        return;
                    }
                    QAction *start = resumeSession ? main->form()->actionResume_Session
                                                   : main->getAction(MainWindow::ActionStartNewSession);
                    if (start->isEnabled()) {
                        classStep = 1;
                        QTimer::singleShot(0, start, &QAction::trigger);
                    }
                    return;
                }
                if (runClassSession && classStep < 4)
                    continue;
                if (runClassSession && afterClassSession) {
                    inMainWindowHook = true;
                    const bool done = afterClassSession(main);
                    inMainWindowHook = false;
                    if (done)
                        afterClassSession = nullptr;
                    return;
                }
                if (runClassSession && !seen.mainCommandsTried) {
                    seen.mainCommandsTried = true;
                    tryUnavailable(QStringLiteral("Check for Updates"),
                                   main->getAction(MainWindow::ActionCheckForUpdate));
                    return; // the main window must still be in front at the next tick
                }
                if (beforeClose) {
                    if (beforeClose(main))
                        return;
                    beforeClose = nullptr;
                }
                // The web runs end with steps of their own and answer every box.
                if (runClassSession && !answerBoxes && !seen.gradebookAsked) {
                    seen.gradebookAsked = true;
                    QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
                    return;
                }
                if (runClassSession && !answerBoxes && seen.gradebookHidden == 0)
                    continue;
                seen.mainAfterGradebook = seen.gradebookHidden > 0;
                timer->stop();
                seen.webRowOn = main->form()->goEnabledToolButton->isEnabled();
                QTimer::singleShot(0, w, &QWidget::close);
                return;
            }
            if (auto *gradebook = qobject_cast<GradebookWindow *>(w); gradebook && runClassSession) {
                if (seen.gradebookColumn.isEmpty() && !gradebook->isBusy()) {
                    QObject::connect(gradebook, &GradebookWindow::hidden, [] { ++seen.gradebookHidden; });
                    const QStandardItemModel *model = gradebook->model();
                    for (int row = 4; row < model->rowCount(); ++row)
                        seen.gradebookColumn << model->index(row, 0).data().toString() + QLatin1Char('=') +
                                                    model->index(row, model->columnCount() - 1).data().toString();
                    writeSessionSummary(gradebook);
                    if (onGradebookLoaded)
                        std::exchange(onGradebookLoaded, nullptr)(gradebook);
                }
                if (!seen.gradebookColumn.isEmpty() && gradebookWalk) {
                    if (!gradebookWalk(gradebook)) {
                        gradebookWalk = nullptr;
                        seen.gradebookStep = 5;
                        QTimer::singleShot(0, gradebook, &QWidget::close);
                    }
                    return;
                }
                if (!seen.gradebookColumn.isEmpty())
                    stepGradebookDialogs(gradebook);
                return;
            }
            if (auto *toolbar = qobject_cast<TallomirLite *>(w); toolbar && runClassSession) {
                QAction *startStop = findAction(toolbar, "action Start & Stop");
                QAction *closeToolbar = findAction(toolbar, "showCourseWidget");
                if (classStep == 1 && pollIndex == 0 && (toolbar->currentLayout() == 0 || rollCallWalk.step > 0) &&
                    stepRollCall(toolbar)) {
                    return;
                }
                if (classStep == 1 && pollIndex == 0 && (toolbar->currentLayout() == 0 || loanWalk.step > 0) &&
                    stepLoan(toolbar)) {
                    return;
                }
                if (classStep == 1 && toolbar->currentLayout() == 0 && startStop && startStop->isEnabled()) {
                    classStep = 2;
                    pollTicks = 0;
                    VoteControlWidget *controls = toolbar->getVoteControlWidget();
                    const PlannedPoll poll = pollPlan[pollIndex];
                    QTimer::singleShot(0, controls, [controls, startStop, poll] {
                        controls->modeSelected(controls->modeAction(poll.mode));
                        controls->anonymusClicked(poll.anonymous);
                        startStop->trigger();
                    });
                } else if (classStep == 2 && pollIndex == killAtPoll) {
                    if (toolbar->currentLayout() == 4 && ++pollTicks == 10) {
                        fprintf(stdout, "LOAN %s\n", qPrintable(loanWalk.report));
                        fputs("POLLING\n", stdout);
                        fflush(stdout);
                    }
                } else if (classStep == 2 && toolbar->currentLayout() == 4) {
                    ++pollTicks;
                    if (duringPoll && duringPoll(pollIndex, pollTicks, startStop))
                        return;
                    if (pollIndex == 0 && chartCheck.enabled)
                        chartWalkTick(pollTicks);
                    // The remote registered by the roll call answers the first poll.
                    if (pollIndex == 0 && rollCallWalk.enabled && pollTicks == 5) {
                        if (auto base = tallomir::platform::programSimulatedBase())
                            base->sendChoice(kRollCallRemote1, 'B');
                    }
                    if (pollIndex == 0 && loanRemoteVotes && pollTicks == 5) {
                        if (auto base = tallomir::platform::programSimulatedBase())
                            base->sendChoice(kLoanRemote, 'C');
                    }
                    if (pollTicks > 40) {
                        classStep = 3;
                        QTimer::singleShot(0, startStop, &QAction::trigger);
                    }
                } else if (classStep == 3 && toolbar->currentLayout() == 0 && pollIndex == 0 && chartCheck.enabled &&
                           mainChart && !seen.chartHidden) {
                    // The stopped poll's count, then the chart action hides the chart.
                    if (mainChart->isVisible() && seen.chartVotesAtStop.isEmpty()) {
                        seen.chartVotesAtStop = mainChart->findChild<QLabel *>(QStringLiteral("votesLabel"))->text();
                        seen.chartSize = mainChart->size();
                        anyAction("action Show & Hide")->trigger();
                    } else if (!mainChart->isVisible()) {
                        seen.chartHidden = true;
                    }
                    return;
                } else if (classStep == 3 && toolbar->currentLayout() == 0 && stepChartCheck(mainWindowSettings())) {
                    return;

                } else if (classStep == 3 && toolbar->currentLayout() == 0 && pollIndex + 1 < pollsPlanned) {
                    ++pollIndex;
                    classStep = 1;
                } else if (classStep == 3 && (toolbar->currentLayout() == 5 || toolbar->currentLayout() == 0)) {
                    if (qEnvironmentVariableIsSet("TALLOMIR_TRACE_DRIVER"))
                        fprintf(stderr, "DRIVER close %p %d\n", (void *)closeToolbar,
                                closeToolbar ? closeToolbar->isEnabled() : -1);
                    if (closeToolbar && closeToolbar->isEnabled()) {
                        classStep = 4;
                        QTimer::singleShot(0, closeToolbar, &QAction::trigger);
                    }
                }
                return;
            }
        }
    });
    timer->start(50);
}
Q_COREAPP_STARTUP_FUNCTION(startDriver)

// Runs start with a completed instructor registration, so its prompt stays
// away; a test of the first-run prompt sets this.
bool withoutRegistrationRecord = false;

void writeRegisteredRecord()
{
    const QString path = QStringLiteral("Resources/instructor_registration.json");
    if (withoutRegistrationRecord || QFile::exists(path))
        return;
    const QJsonObject api{{QStringLiteral("applicationId"), QStringLiteral("aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa")},
                          {QStringLiteral("email"), QStringLiteral("ann@example.edu")},
                          {QStringLiteral("firstName"), QStringLiteral("Ann")},
                          {QStringLiteral("id"), QStringLiteral("r-1")},
                          {QStringLiteral("institutionId"), QStringLiteral("11111111-1111-4111-8111-111111111111")},
                          {QStringLiteral("institutionName"), QStringLiteral("North State")}};
    const QJsonObject local{{QStringLiteral("sendSuccess"), true},
                            {QStringLiteral("serverTime"), QStringLiteral("2026-01-01T00:00:00")},
                            {QStringLiteral("localTime"), QStringLiteral("2026-01-01")}};
    tallomir::test::writeAll(
        path, QJsonDocument(QJsonObject{{QStringLiteral("api"), api}, {QStringLiteral("local"), local}}).toJson());
}

int runProgram()
{
    writeRegisteredRecord();
    seen = Seen();
    answered.clear();
    mainChart = nullptr; // a window of an earlier run is gone
    // Each run starts as a fresh process would.
    clsGlobalSettingsXml::resetFirstReadCheck();
    tallomir::resetCredentialStateForTests();
    tallomir::resetDebugLogForTests();
    driverEnabled = true;
    QByteArray name("tallomir"), option("--simulated-base"), count("3");
    char *argv[] = {name.data(), option.data(), count.data(), nullptr};
    int argc = 3;
    const int result = qMain(argc, argv);
    driverEnabled = false;
    return result;
}

// Web voters are known by 36-character IDs.
QString webVoter(int n)
{
    return QStringLiteral("3f2b8c1e-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// How a session file keys a web voter.
QString webVoterKey(int n)
{
    return QLatin1Char('#') + webVoter(n).toUpper();
}

// One row of a fetch reply, as the web-voting service sends it.
QByteArray webVote(int pollNumber, const QString &answer, int voter)
{
    return QStringLiteral("<Poll IdX=\"%1\" Vote=\"%2\" StudentID=\"%3\"/>")
        .arg(pollNumber)
        .arg(answer.toHtmlEscaped(), webVoter(voter))
        .toUtf8();
}

QByteArray webVotes(const QList<QByteArray> &rows)
{
    return "<Votes>" + rows.join() + "</Votes>";
}

QStringList operationsOf(const QList<WebVotingPeer::Request> &requests)
{
    QStringList out;
    for (const WebVotingPeer::Request &r : requests)
        out << r.operation;
    return out;
}

// The IdX of a start- or end-polling request.
int pollNumberOf(const WebVotingPeer::Request &request)
{
    const QRegularExpression idx(QStringLiteral("IdX=\"(\\d+)\""));
    for (const QByteArray &child : request.decoded) {
        const QRegularExpressionMatch m = idx.match(QString::fromUtf8(child));
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    return -1;
}

// Where the service saw the end of a poll; -1 before it.
int endOfPoll(const QList<WebVotingPeer::Request> &requests, int pollNumber)
{
    for (int i = 0; i < requests.size(); ++i) {
        if (requests.at(i).operation == QLatin1String("EndPollingMAC") && pollNumberOf(requests.at(i)) == pollNumber)
            return i;
    }
    return -1;
}

// Gives the service a new fetch reply as soon as it has seen the end of a
// poll, from a thread of its own, so that the reply changes during the
// program's final fetches whatever its GUI thread is doing then.
class ReplyAfterPollEnd
{
public:
    ReplyAfterPollEnd(WebVotingPeer &peer, int pollNumber, const QByteArray &reply)
        : m_thread([this, &peer, pollNumber, reply] {
              while (!m_stop.load()) {
                  if (endOfPoll(peer.requests(), pollNumber) >= 0) {
                      peer.setReply(QStringLiteral("FetchVotesMAC"), reply);
                      m_done = true;
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          })
    {}
    ~ReplyAfterPollEnd()
    {
        m_stop = true;
        m_thread.join();
    }
    bool done() const { return m_done.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// global_config.xml as the program writes it at its first start, made by
// a run in the current work folder the first time.
QByteArray builtGlobalConfig()
{
    static QByteArray text;
    if (text.isEmpty() && runProgram() == 0)
        text = tallomir::test::readAll(QStringLiteral("Resources/global_config.xml"));
    return text;
}

// The upload table of the gradebook window's course as the score sync asks
// for it: every session, every upload option on. False when it fails.
bool sessionUploadTable(TallomirSettings *settings, GradebookWindow *gradebook, DLExportData::GradeTable &table)
{
    DLExportData data(settings, nullptr, gradebook, gradebook);
    data.loadCourseData();
    return data.getUploadScoresData(table, {{0, {}}}, true, true, true, true, 0, 0);
}

// A port on 127.0.0.1 free a moment ago, for a peer that can listen only
// once the program's event loop runs; 0 when none was found.
quint16 freeLocalPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : quint16(0);
}

// global_config.xml as the program writes it, with the given elements of its
// section VORN set; false when one of them is not there.
bool writeVornSettings(const tallomir::test::TempWorkFolder &work, const QList<std::pair<QString, QString>> &values)
{
    QString text = QString::fromUtf8(builtGlobalConfig());
    for (const auto &[element, value] : values) {
        const QRegularExpression pattern(QStringLiteral("(<VORN>.*?<%1>)[^<]*(</%1>)").arg(element),
                                         QRegularExpression::DotMatchesEverythingOption);
        if (!text.contains(pattern))
            return false;
        text.replace(pattern, QStringLiteral("\\1%1\\2").arg(value));
    }
    return tallomir::test::writeAll(work.filePath(QStringLiteral("Resources/global_config.xml")), text.toUtf8());
}

// Web voting for the courses against the peer: the service in
// global_config.xml, the instructor in Web_Voting_Config.xml, both passwords
// in the protected store, the peer's CA trusted, and the service's course
// list naming the courses. The debug log is on, for the fetch loops' lines.
bool prepareWebVoting(const tallomir::test::TempWorkFolder &work, WebVotingPeer &peer, const QStringList &courses)
{
    const QString global = work.filePath(QStringLiteral("Resources/global_config.xml"));
    QString text = QString::fromUtf8(builtGlobalConfig());
    const QList<std::pair<QString, QString>> service{
        {QStringLiteral("serviceHost"), QStringLiteral("127.0.0.1:%1").arg(peer.port())},
        {QStringLiteral("serviceNamespace"), peer.namespaceUri()},
        {QStringLiteral("serviceUser"), peer.serviceUser()}};
    // Web voting is what the program offers when the cloud service is off.
    const QRegularExpression cloudOn(QStringLiteral("(<VORN>.*?<enabled>)[^<]*(</enabled>)"),
                                     QRegularExpression::DotMatchesEverythingOption);
    if (!text.contains(cloudOn))
        return false;
    text.replace(cloudOn, QStringLiteral("\\1false\\2"));
    for (const auto &[element, value] : service) {
        const QRegularExpression pattern(QStringLiteral("<%1>[^<]*</%1>").arg(element));
        if (!text.contains(pattern))
            return false;
        text.replace(pattern, QStringLiteral("<%1>%2</%1>").arg(element, value.toHtmlEscaped()));
    }
    const QByteArray email = QByteArray("ann@example.edu").toBase64();
    const QByteArray config =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WebVotingRoot>\n\t<HostDetails wsHost=\"\" "
        "wsNameSpace=\"\" AutoSave=\"True\" ShowRemoteOption=\"True\" AuthFlag=\"True\" AuthUsr=\"\" "
        "AuthPwd=\"\" SatUnivName=\"\" SatZipCode=\"\" SatLastIndex=\"\"></HostDetails>\n\t<InstDetails "
        "UserName=\"" +
        email + "\" Pwd=\"\" AutoSave=\"True\"></InstDetails>\n</WebVotingRoot>";
    QByteArray list = "<Courses><InstHdr FirstName=\"Ann\" MiddleName=\"Q\" LastName=\"Lee\"/>";
    for (const QString &course : courses) {
        list += "<Cd CourseName=\"" + course.toUtf8() +
                "\" StartTime=\"080000\" EndTime=\"090000\" UnivName=\"State U\" Zip=\"12345\"/>";
    }
    peer.setReply(QStringLiteral("FetchCourseDetailsMAC"), list + "</Courses>");
    peer.setReply(QStringLiteral("StartSessionMAC"), "<R><Session ID=\"S-41\"/></R>");
    peer.setReply(QStringLiteral("FetchVotesMAC"), webVotes({}));
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
    // A run without the debug log switched every category off in this process.
    QLoggingCategory::setFilterRules(QString());
    return tallomir::test::writeAll(global, text.toUtf8()) &&
           tallomir::test::writeAll(work.filePath(QStringLiteral("Resources/Web_Voting_Config.xml")), config) &&
           tallomir::test::writeAll(work.filePath(QStringLiteral("tmq7debuglog.txt")), QByteArray()) &&
           credentials.write(WebVotingSettings::instructorPasswordKey(), QStringLiteral("inst-pw")) ==
               tallomir::CredentialResult::Ok &&
           credentials.write(WebVotingSettings::servicePasswordKey(), peer.servicePassword()) ==
               tallomir::CredentialResult::Ok;
}

// Undoes prepareWebVoting's settings of this process and the driver's web steps.
void forgetWebVoting()
{
    qunsetenv(TlsSettings::environmentVariable());
    credentials.remove(WebVotingSettings::instructorPasswordKey());
    credentials.remove(WebVotingSettings::servicePasswordKey());
    beforeClassSession = nullptr;
    duringPoll = nullptr;
    beforeClose = nullptr;
    answerBoxes = false;
    runClassSession = false;
    pollPlan = kPolls;
}

// A class session of the planned polls, started on the first course.
void planClassSession(const PlannedPoll *plan, int count)
{
    runClassSession = true;
    resumeSession = false;
    classStep = 0;
    pollTicks = 0;
    pollIndex = 0;
    pollPlan = plan;
    pollsPlanned = count;
}

// The base region has reached its ready state and the simulated base is
// open: the toolbar shows its ready layout, which the web base alone can
// bring, and the main window shows the base as connected. Start New Session
// is enabled earlier, while the bases connect, and a press then is lost.
bool baseReady()
{
    bool toolbarReady = false;
    bool usbOpen = false;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *toolbar = qobject_cast<TallomirLite *>(w))
            toolbarReady = toolbar->currentLayout() == 0;
        if (auto *main = qobject_cast<MainWindow *>(w))
            usbOpen = main->form()->baseConnectedToolButton->isEnabled();
    }
    return toolbarReady && usbOpen;
}

// The only session file of a course.
QString sessionFileOf(const QString &course)
{
    const QStringList files =
        QDir(course + QStringLiteral("/SessionData")).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
    return files.size() == 1 ? files.first() : QString();
}

// The course's only session file, loaded and scored; null when there is none
// or it does not load.
std::unique_ptr<clsSession> storedSessionOf(const QString &course)
{
    const QString file = sessionFileOf(course);
    if (file.isEmpty())
        return nullptr;
    auto session = std::make_unique<clsSession>(0, course + QStringLiteral("/SessionData/") + file, course, file);
    session->computeStudentScores();
    return session->loadFailed() ? nullptr : std::move(session);
}

// Catches the addresses the program hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir runtime;

private:
    // A first run makes global_config.xml; its cloud host becomes 127.0.0.1
    // at a port that was free while that run showed its main window, and the
    // peer's CA becomes the extra CA. 0 when any step failed.
    quint16 pointCloudHostAtFreePort(const tallomir::test::TempWorkFolder &work, const CloudPeer &peer)
    {
        quint16 port = 0;
        onMainWindowShown = [&] {
            QTcpServer probe;
            if (probe.listen(QHostAddress::LocalHost, 0))
                port = probe.serverPort();
        };
        if (runProgram() != 0 || port == 0)
            return 0;
        const QString global = work.filePath(QStringLiteral("Resources/global_config.xml"));
        QByteArray text = tallomir::test::readAll(global);
        const QByteArray builtIn = "<wsHost>" + clsGlobalSettingsXml::builtInWsHost().toUtf8() + "</wsHost>";
        if (!text.contains(builtIn))
            return 0;
        text.replace(builtIn, "<wsHost>127.0.0.1:" + QByteArray::number(port) + "</wsHost>");
        if (!tallomir::test::writeAll(global, text))
            return 0;
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
        return port;
    }

    // A one-poll session workbook of the three virtual remotes: every remote
    // that answered has its row on the summary sheet, and its stored answer
    // on the question's sheet.
    static void verifySessionWorkbook(const templatecheck::Workbook &book, const QString &course)
    {
        QCOMPARE(book.sheets.size(), 2);
        const QString summary = book.sheets.first();
        const QString question = book.sheets.last();
        QCOMPARE(summary, QStringLiteral("Session - Summary"));
        const QStringList files =
            QDir(course + QStringLiteral("/SessionData")).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        clsSession session(0, course + QStringLiteral("/SessionData/") + files.first(), course, files.first());
        session.computeStudentScores();
        const auto records = session.answerRecords();
        QCOMPARE(records.size(), 3);
        QStringList remotes, answers;
        for (int row = 26; book.cells.contains(summary + QStringLiteral("!C%1").arg(row)); ++row) {
            remotes << book.text(summary, QStringLiteral("C%1").arg(row));
            answers << book.text(question, QStringLiteral("B%1").arg(row + 11));
        }
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            const int at = remotes.indexOf(it.key());
            QVERIFY2(at >= 0, qPrintable(it.key() + QLatin1Char(' ') + remotes.join(QLatin1Char(' '))));
            QCOMPARE(answers.at(at), it.value().value(1).answerText);
            QVERIFY(!answers.at(at).isEmpty() && answers.at(at) != QLatin1String("(NR)"));
        }
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        tallomir::setCredentialStore(&credentials);
    }

    void startsShowsMainWindowAndQuits()
    {
        tallomir::test::TempWorkFolder work;
        QCOMPARE(runProgram(), 0);
        QVERIFY(seen.languageShown);
        QVERIFY(seen.mainWindowShown);
        QVERIFY(seen.fileSizeSignalIgnored);
        QVERIFY(seen.writePastLimitFailed);
        QVERIFY(seen.messages.isEmpty());
        QVERIFY(tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt"))).contains("main(): entered at"));
        // No web-voting configuration: the web row stays off.
        QVERIFY(!QFile::exists(work.filePath(QStringLiteral("Resources/Web_Voting_Config.xml"))));
        QVERIFY(!seen.webRowOn);
        // Driver, screenshot writer and simulated base threads end with each
        // run. WebKit keeps its own for the life of the process, started by
        // the first run's chart window: the second run counts.
        const int threadsBefore = threadCount();
        QCOMPARE(runProgram(), 0);
        QCOMPARE(threadCount(), threadsBefore);
    }

    // The main window's user guide: the program folder's copy when there is
    // one (an update replaces it), else the working folder's.
    void userGuideOpensTheProgramFoldersCopyFirst()
    {
        tallomir::test::TempWorkFolder work;
        // No application object lives between runs: the executable's folder from the kernel.
        const QString programCopy =
            QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath() +
            QStringLiteral("/UserGuide.pdf");
        QVERIFY(!QFileInfo::exists(programCopy));
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        auto openGuide = [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *main = qobject_cast<MainWindow *>(w))
                    main->form()->actionUser_Guide->trigger();
            }
        };
        onMainWindowShown = openGuide;
        const int first = runProgram();
        {
            QFile copy(programCopy);
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write("%PDF-1.4 program folder copy");
        }
        onMainWindowShown = openGuide;
        const int second = runProgram();
        QFile::remove(programCopy);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(first, 0);
        QCOMPARE(second, 0);
        QCOMPARE(catcher.opened, QList<QUrl>({QUrl::fromLocalFile(work.filePath(QStringLiteral("UserGuide.pdf"))),
                                              QUrl::fromLocalFile(programCopy)}));
    }

    // Check for Update in the running program against the update service on
    // 127.0.0.1 over TLS: up to date, Close, and Start New Session then works.
    // Then a start with the update flag in the program folder waits for a
    // held lock of its version, cleans up after its timer and checks for
    // updates once.
    void updateCheckInTheRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        LmsPeer peer(LmsPeer::Scheme::Https);
        // A port that was free a moment ago; the peer listens on it once the program's loop runs.
        quint16 port = 0;
        {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
                ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
                port = ntohs(address.sin_port);
            if (fd >= 0)
                ::close(fd);
        }
        QVERIFY(port != 0);
        QString text = QString::fromUtf8(builtGlobalConfig());
        const QRegularExpression host(QStringLiteral("<updateHost>[^<]*</updateHost>"));
        QVERIFY(text.contains(host));
        text.replace(host, QStringLiteral("<updateHost>127.0.0.1:%1</updateHost>").arg(port));
        QVERIFY(tallomir::test::writeAll(work.filePath(QStringLiteral("Resources/global_config.xml")), text.toUtf8()));
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
        const QString os = TallomirVariables(nullptr).getOsCode();
        LmsPeer::Reply upToDate;
        upToDate.path = "/tmq7files/tallomir/QA/tallomir-QA-124.xml";
        upToDate.body = "<build><version>7.19.0</version><url os=\"" + os.toUtf8() + "\"></url><noUpdate/></build>";
        upToDate.keep = true;
        peer.addReply(upToDate);
        bool started = false;
        onMainWindowShown = [&] { started = peer.start(port); };

        // Clicks Close once the dialog says the program is up to date; true while busy.
        int step = 0;
        int ticks = 0;
        QString shownTitle;
        auto closeUpToDate = [&]() -> bool {
            UpdaterGUI *dialog = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *d = qobject_cast<UpdaterGUI *>(w))
                    dialog = d;
            }
            if (!dialog || ++ticks > 200)
                return false;
            if (step == 1 && dialog->isVisible() && dialog->form()->cancelButton->text() == QLatin1String("Close")) {
                step = 2;
                shownTitle = dialog->form()->title->text();
                QTimer::singleShot(0, dialog->form()->cancelButton, &QPushButton::click);
            }
            return step < 2 || dialog->isVisible();
        };
        const PlannedPoll onePoll[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(onePoll, 1);
        beforeClassSession = [&]() -> bool {
            if (!baseReady() && step == 0)
                return true;
            if (step == 0) {
                step = 1;
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (auto *main = qobject_cast<MainWindow *>(w))
                        QTimer::singleShot(0, main->getAction(MainWindow::ActionCheckForUpdate), &QAction::trigger);
                }
                return true;
            }
            return closeUpToDate();
        };
        gradebookWalk = [](GradebookWindow *) { return false; };
        const int first = runProgram();
        beforeClassSession = nullptr;
        runClassSession = false;
        pollPlan = kPolls;
        gradebookWalk = nullptr;
        QCOMPARE(first, 0);
        QVERIFY(started);
        QCOMPARE(step, 2);
        QCOMPARE(shownTitle, QStringLiteral("Your Tallomir Classic software is up to date."));
        QVERIFY2(seen.messages.isEmpty(), qPrintable(seen.messages.join(QLatin1Char('|'))));
        QCOMPARE(peer.requests().size(), 1);
        QCOMPARE(peer.requests().first().query, "OS=" + os.toUtf8());
        QCOMPARE(peer.requests().first().header("User-Agent"), QByteArray("tallomir 124"));
        QVERIFY(storedSessionOf(course));

        // What an installation leaves in the program folder for the next start.
        const QString program = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
        const QString flag = program + QStringLiteral("/updateFlag");
        const QString package = program + QStringLiteral("/update-test.zip");
        const QString oldVersion = program + QStringLiteral("/Archive/Version_0_b0");
        QVERIFY(!QFileInfo::exists(flag) && !QFileInfo::exists(program + QStringLiteral("/Archive")));
        QVERIFY(tallomir::test::writeAll(flag, "flag update file\nupdate-test.zip\n"));
        QVERIFY(tallomir::test::writeAll(package, "package"));
        QVERIFY(tallomir::test::writeAll(oldVersion + QStringLiteral("/deleteAfter"), "flag delete folder\n"));
        // Its listening socket belonged to the ended run's event loop.
        peer.stop();
        peer.reset();
        peer.addReply(upToDate);
        started = false;
        onMainWindowShown = [&] { started = peer.start(port); };
        step = 1;
        ticks = 0;
        shownTitle.clear();
        beforeClose = [&](MainWindow *) { return closeUpToDate(); };
        // The installing program still holds the lock of this version.
        auto running = std::make_unique<SingleInstanceGuard>();
        QCOMPARE(running->acquire(TallomirVariables::BuildValues::current().version), SingleInstanceGuard::Acquired);
        std::atomic<bool> released{false};
        std::thread installer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            released = true;
            running->release();
        });
        const int second = runProgram();
        installer.join();
        const bool flagLeft = QFileInfo::exists(flag);
        const bool packageLeft = QFileInfo::exists(package);
        const bool folderLeft = QFileInfo::exists(oldVersion);
        QFile::remove(flag);
        QFile::remove(package);
        QDir(program + QStringLiteral("/Archive")).removeRecursively();
        qunsetenv(TlsSettings::environmentVariable());
        beforeClose = nullptr;
        QCOMPARE(second, 0);
        QVERIFY(released);
        QVERIFY(seen.mainWindowShown);
        QVERIFY(started);
        QVERIFY2(seen.messages.isEmpty(), qPrintable(seen.messages.join(QLatin1Char('|'))));
        QVERIFY(!flagLeft);
        QVERIFY(!packageLeft);
        QVERIFY(!folderLeft);
        QCOMPARE(step, 2);
        QCOMPARE(shownTitle, QStringLiteral("Your Tallomir Classic software is up to date."));
        QCOMPARE(peer.requests().size(), 1);
    }

    // A course's stored demographic selection offered in the toolbar, its
    // poll's answers stored with encrypted remote IDs, and the next poll's
    // results split by them in the results window.
    void demographicPollOverSimulatedBase()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Sociology"));
        const QString database = course + QStringLiteral("/Demographics.sqlite");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("selection"));
            db.setDatabaseName(database);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral(
                "CREATE TABLE demographicsPoll (ROWID integer primary key AUTOINCREMENT, SEEDID integer, TITLE "
                "varchar(30), DESCRIPTION varchar(300), CAPTION_A varchar(80), CAPTION_B varchar(80), CAPTION_C "
                "varchar(80), CAPTION_D varchar(80), CAPTION_E varchar(80), DELETE_FLAG TEXT NOT NULL DEFAULT "
                "'FALSE')")));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO demographicsPoll (SEEDID, TITLE, DESCRIPTION, CAPTION_A, "
                                              "CAPTION_B, CAPTION_C, CAPTION_D, CAPTION_E) VALUES (1, 'Age', "
                                              "'What is your age?', '14-18', '19-24', '25-40', '41-60', '61+')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("selection"));

        // The walk: the demographic question from the toolbar's menu, then a
        // multiple-choice poll whose chart is shown and split by the question.
        struct Walk
        {
            int step = 0;
            int ticks = 0;
            QStringList menu;
            QString groups;
            QString counts;
            bool done = false;
        };
        auto walk = std::make_shared<Walk>();
        auto *timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [walk, timer] {
            TallomirLite *toolbar = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *t = qobject_cast<TallomirLite *>(w); t && t->isVisible())
                    toolbar = t;
            }
            if (!toolbar || walk->done)
                return;
            QAction *startStop = findAction(toolbar, "action Start & Stop");
            const bool ready = toolbar->currentLayout() == 0 && startStop && startStop->isEnabled();
            ++walk->ticks;
            switch (walk->step) {
            case 0:
                if (ready) {
                    QAction *select = anyAction("selectDemographicsQuestion");
                    const QList<QAction *> entries =
                        select && select->menu() ? select->menu()->actions() : QList<QAction *>();
                    for (QAction *entry : entries)
                        walk->menu << entry->text();
                    walk->step = entries.isEmpty() ? 9 : 1;
                    walk->ticks = 0;
                    if (!entries.isEmpty())
                        QTimer::singleShot(0, entries.first(), &QAction::trigger);
                }
                break;
            case 1:
            case 3:
                if (toolbar->currentLayout() != 0 && walk->ticks > 40) {
                    ++walk->step;
                    QTimer::singleShot(0, startStop, &QAction::trigger);
                } else if (walk->step == 3 && walk->ticks == 5) {
                    anyAction("action Show & Hide")->trigger();
                }
                break;
            case 2:
                if (ready) {
                    walk->step = 3;
                    walk->ticks = 0;
                    VoteControlWidget *controls = toolbar->getVoteControlWidget();
                    QTimer::singleShot(0, controls, [controls, startStop] {
                        controls->modeSelected(controls->modeAction(IVoteConstants::MultipleChoice));
                        controls->anonymusClicked(false);
                        startStop->trigger();
                    });
                }
                break;
            case 4:
                if (ready && !visibleCharts().isEmpty()) {
                    walk->step = 5;
                    walk->ticks = 0;
                    visibleCharts().first()->demographicsApplyRequest(1);
                }
                break;
            case 5:
                if (walk->ticks > 20 && !visibleCharts().isEmpty()) {
                    QWebFrame *page = visibleCharts().first()->chartView()->webView()->page()->currentFrame();
                    auto text = [page](const char *selector) {
                        return page
                            ->evaluateJavaScript(QStringLiteral("d3.selectAll('%1')[0].map(function(e){return "
                                                                "e.textContent;}).join(',')")
                                                     .arg(QLatin1String(selector)))
                            .toString();
                    };
                    walk->groups = text("text.grouptext");
                    walk->counts = text("text.demographicsbins");
                    walk->step = 9;
                }
                break;
            case 9:
                if (ready) {
                    walk->done = true;
                    timer->stop();
                    if (QAction *close = findAction(toolbar, "showCourseWidget"))
                        QTimer::singleShot(0, close, &QAction::trigger);
                }
                break;
            default:
                break;
            }
        });
        bool started = false;
        beforeClose = [walk, timer, &started](MainWindow *main) {
            if (walk->done)
                return false;
            if (!started) {
                if (main->form()->courseListWidget->currentRow() != 0) {
                    QTimer::singleShot(0, main, [main] { main->form()->courseListWidget->setCurrentRow(0); });
                    return true;
                }
                QAction *start = main->getAction(MainWindow::ActionStartNewSession);
                if (!start->isEnabled())
                    return true;
                started = true;
                timer->start(50);
                QTimer::singleShot(0, start, &QAction::trigger);
            }
            return true;
        };
        const int result = runProgram();
        beforeClose = nullptr;
        delete timer;
        QCOMPARE(result, 0);
        QCOMPARE(walk->menu, QStringList{"&1. Age"});
        QVERIFY2(walk->done, qPrintable(QString::number(walk->step)));

        // One encrypted row per virtual remote, under the key the first start wrote.
        QDomDocument global;
        QVERIFY(
            global.setContent(tallomir::test::readAll(work.filePath(QStringLiteral("Resources/global_config.xml")))));
        const QString key = global.documentElement()
                                .firstChildElement(QStringLiteral("StoredDataKeys"))
                                .firstChildElement(QStringLiteral("Key2"))
                                .text();
        QCOMPARE(key.size(), 36);
        QVERIFY(tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt")))
                    .contains("stored-data keys in global_config.xml were generated"));
        QStringList stored;
        QStringList decrypted;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("answers"));
            db.setDatabaseName(database);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("SELECT QUESTION_ID, REMOTEID FROM demographicsResponse")));
            Decryption decryption;
            while (query.next()) {
                QCOMPARE(query.value(0).toString(), QStringLiteral("1"));
                stored << query.value(1).toString();
                decrypted << decryption.aes256CBCDecode(key, query.value(1).toString());
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("answers"));
        const QString file = sessionFileOf(course);
        QVERIFY(!file.isEmpty());
        clsSession session(0, course + QStringLiteral("/SessionData/") + file, course, file);
        QStringList remotes;
        for (const QString &remote : session.answerRecords().keys())
            remotes << remote.mid(1);
        decrypted.sort();
        QCOMPARE(decrypted, remotes);
        QCOMPARE(remotes.size(), 3);
        for (const QString &remote : remotes)
            QVERIFY(!stored.contains(remote));
        // The chart split by the question: one group per caption, every
        // remote in the group of its demographic answer.
        QCOMPARE(walk->groups, QStringLiteral("14-18,19-24,25-40,41-60,61+"));
        int counted = 0;
        for (const QString &n : walk->counts.split(QLatin1Char(',')))
            counted += n.toInt();
        QCOMPARE(counted, 3);
    }

    // The Demographics tab of the real settings window chooses "Age" and a
    // new question; the class session offers both, shows the polled one to
    // the class and stores its answers; a chart split by "Age" leaves its
    // picture, which the gradebook's results chart shows as a tab.
    void demographicSettingsInTheRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Sociology"));
        struct Walk
        {
            int step = 0;
            int ticks = 0;
            QStringList menu;
            bool viewerShown = false;
            QString viewerText;
            bool viewerOnTop = false;
            bool viewerHiddenAfterStop = false;
            QStringList chartTabs;
            bool done = false;
        };
        auto walk = std::make_shared<Walk>();
        auto *timer = new QTimer;
        auto visible = [](auto *type) {
            using T = std::remove_pointer_t<decltype(type)>;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
                    return t;
            }
            return static_cast<T *>(nullptr);
        };
        auto viewer = [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *v = qobject_cast<PollingQuestionViewer *>(w))
                    return v;
            }
            return static_cast<PollingQuestionViewer *>(nullptr);
        };
        QObject::connect(timer, &QTimer::timeout, [=] {
            if (walk->done)
                return;
            ++walk->ticks;
            TallomirLite *toolbar = visible(static_cast<TallomirLite *>(nullptr));
            QAction *startStop = toolbar ? findAction(toolbar, "action Start & Stop") : nullptr;
            const bool ready = toolbar && toolbar->currentLayout() == 0 && startStop && startStop->isEnabled();
            auto next = [walk](int step) {
                walk->step = step;
                walk->ticks = 0;
            };
            switch (walk->step) {
            case 1: {
                SettingsWidget *settings = visible(static_cast<SettingsWidget *>(nullptr));
                DemographicsPage *page = settings ? settings->demographicsPage() : nullptr;
                if (!page || page->form()->availableList->count() == 0)
                    break;
                const QList<QListWidgetItem *> age =
                    page->form()->availableList->findItems(QStringLiteral("Age"), Qt::MatchExactly);
                if (age.isEmpty())
                    break;
                age.first()->setSelected(true);
                page->moveRightClicked();
                next(2);
                QTimer::singleShot(0, page, &DemographicsPage::newClicked);
                break;
            }
            case 2:
                if (auto *editor = qobject_cast<CreateQuestion *>(QApplication::activeModalWidget())) {
                    editor->form()->title->setText(QStringLiteral("Pets"));
                    editor->form()->qPlainTextEdit->setPlainText(QStringLiteral("Do you have pets?"));
                    editor->form()->a->setText(QStringLiteral("Yes"));
                    editor->form()->b->setText(QStringLiteral("No"));
                    next(3);
                    QTimer::singleShot(0, editor->form()->buttonBox->button(QDialogButtonBox::Yes),
                                       &QAbstractButton::click);
                }
                break;
            case 3:
                if (SettingsWidget *settings = visible(static_cast<SettingsWidget *>(nullptr));
                    settings && !qobject_cast<CreateQuestion *>(QApplication::activeModalWidget()) &&
                    settings->demographicsPage()->form()->selectedList->count() == 2) {
                    next(4);
                    QTimer::singleShot(0, settings->saveButton(), &QAbstractButton::click);
                }
                break;
            case 4:
                if (!visible(static_cast<SettingsWidget *>(nullptr))) {
                    if (MainWindow *main = visible(static_cast<MainWindow *>(nullptr))) {
                        QAction *start = main->getAction(MainWindow::ActionStartNewSession);
                        if (start->isEnabled()) {
                            next(5);
                            QTimer::singleShot(0, start, &QAction::trigger);
                        }
                    }
                }
                break;
            case 5:
                if (ready) {
                    QAction *select = anyAction("selectDemographicsQuestion");
                    const QList<QAction *> entries =
                        select && select->menu() ? select->menu()->actions() : QList<QAction *>();
                    for (QAction *entry : entries)
                        walk->menu << entry->text();
                    if (entries.isEmpty()) {
                        next(11);
                    } else {
                        next(6);
                        QTimer::singleShot(0, entries.first(), &QAction::trigger);
                    }
                }
                break;
            case 6:
                if (toolbar && toolbar->currentLayout() != 0 && walk->ticks > 10 && walk->viewerText.isEmpty() &&
                    viewer()) {
                    walk->viewerShown = viewer()->isVisible();
                    walk->viewerText = viewer()->form()->plainTextEdit->toPlainText();
                    walk->viewerOnTop = viewer()->windowFlags() & Qt::WindowStaysOnTopHint;
                }
                if (toolbar && toolbar->currentLayout() != 0 && walk->ticks > 40) {
                    next(7);
                    QTimer::singleShot(0, startStop, &QAction::trigger);
                }
                break;
            case 7:
                if (ready) {
                    walk->viewerHiddenAfterStop = viewer() && !viewer()->isVisible();
                    next(8);
                    VoteControlWidget *controls = toolbar->getVoteControlWidget();
                    QTimer::singleShot(0, controls, [controls, startStop] {
                        controls->modeSelected(controls->modeAction(IVoteConstants::MultipleChoice));
                        controls->anonymusClicked(false);
                        startStop->trigger();
                    });
                }
                break;
            case 8:
                if (toolbar && toolbar->currentLayout() != 0 && walk->ticks == 5)
                    anyAction("action Show & Hide")->trigger();
                if (toolbar && toolbar->currentLayout() != 0 && walk->ticks > 40) {
                    next(9);
                    QTimer::singleShot(0, startStop, &QAction::trigger);
                }
                break;
            case 9:
                if (ready && !visibleCharts().isEmpty()) {
                    next(10);
                    visibleCharts().first()->demographicsApplyRequest(1);
                }
                break;
            case 10:
                if (walk->ticks > 20)
                    next(11);
                break;
            case 11:
                if (ready) {
                    next(12);
                    if (QAction *close = findAction(toolbar, "showCourseWidget"))
                        QTimer::singleShot(0, close, &QAction::trigger);
                }
                break;
            case 12:
                if (MainWindow *main = visible(static_cast<MainWindow *>(nullptr)); main && !toolbar) {
                    // The stored picture split by the question, beside the poll's own.
                    const QStringList split = QDir(course + QStringLiteral("/Images"))
                                                  .entryList({QStringLiteral("*_D1_ID*.jpg")}, QDir::Files);
                    if (split.size() == 1) {
                        const QString chart = course + QStringLiteral("/Images/") +
                                              split.first().section(QStringLiteral("_D1_"), 0, 0) +
                                              QStringLiteral(".jpg");
                        GradebookResultsChart results(chart, true, main->getSettings());
                        QTabWidget *tabs = results.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
                        for (int i = 0; tabs && i < tabs->count(); ++i)
                            walk->chartTabs << tabs->tabText(i);
                    }
                    walk->done = true;
                    timer->stop();
                }
                break;
            default:
                break;
            }
        });
        beforeClose = [walk, timer](MainWindow *main) {
            if (walk->done)
                return false;
            if (walk->step == 0) {
                if (main->form()->courseListWidget->currentRow() != 0) {
                    QTimer::singleShot(0, main, [main] { main->form()->courseListWidget->setCurrentRow(0); });
                    return true;
                }
                walk->step = 1;
                timer->start(50);
                QTimer::singleShot(0, anyAction("showSettingsAction"), &QAction::trigger);
            }
            return true;
        };
        const int result = runProgram();
        beforeClose = nullptr;
        delete timer;
        QCOMPARE(result, 0);
        QVERIFY2(walk->done, qPrintable(QString::number(walk->step)));

        // The new question became catalogue row 83; the selection holds both.
        QStringList selection;
        QStringList answers;
        QStringList catalogue;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("selection"));
            db.setDatabaseName(course + QStringLiteral("/Demographics.sqlite"));
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("SELECT SEEDID, TITLE FROM demographicsPoll ORDER BY ROWID")));
            while (query.next())
                selection << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString();
            QVERIFY(query.exec(QStringLiteral("SELECT QUESTION_ID, TITLE FROM demographicsResponse")));
            while (query.next())
                answers << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("selection"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("catalogue"));
            db.setDatabaseName(work.filePath(QStringLiteral("Resources/seedDemographics.sqlite")));
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("SELECT RowId FROM seedQuestions WHERE title = 'Pets'")));
            while (query.next())
                catalogue << query.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("catalogue"));
        QCOMPARE(catalogue, QStringList{"83"});
        QCOMPARE(selection, QStringList({"1|Age", "83|Pets"}));
        QCOMPARE(walk->menu, QStringList({"&1. Age", "&2. Pets"}));
        QVERIFY(walk->viewerShown);
        QVERIFY(walk->viewerOnTop);
        QCOMPARE(walk->viewerText, QStringLiteral("What is your age?\n\nA)\t14-18\nB)\t19-24\nC)\t25-40\nD)\t41-60\n"
                                                  "E)\t61+\n"));
        QVERIFY(walk->viewerHiddenAfterStop);
        QCOMPARE(answers.size(), 3);
        QCOMPARE(answers.filter(QStringLiteral("1|Age")).size(), 3);
        QCOMPARE(walk->chartTabs, QStringList({"Responses", "Age"}));
    }

    // One poll over the simulated base's virtual remotes, stored and read back.
    void classSessionOverSimulatedBase()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        runClassSession = true;
        classStep = 0;
        pollTicks = 0;
        pollIndex = 0;
        pollsPlanned = kPollCount;
        resumeSession = false;
        chartCheck = ChartCheck();
        chartCheck.enabled = true;
        rollCallWalk = RollCallWalk();
        rollCallWalk.enabled = true;
        QByteArray roster;
        for (int i = 1; i <= 21; ++i)
            roster += QStringLiteral("Student%1, First%1, s%1\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), roster));
        // After the session: one spreadsheet and one HTML report of its file,
        // from a test template in the working folder.
        QList<int> reportResults;
        int reportThreads = -1;
        afterClassSession = [&](MainWindow *main) {
            using namespace reporttest;
            const QStringList files = QDir(course + QStringLiteral("/SessionData"))
                                          .entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
            if (files.isEmpty())
                return false;
            const QString archive = work.filePath(QStringLiteral("Resources/testreport.zip"));
            const QString scratch = work.filePath(QStringLiteral("Resources/scratch.zip"));
            if (!writeZip(archive, {{"Report.xsl", definitionStylesheet("echo.xsl, x, outrepaired/top.htm\n")},
                                    {"echo.xsl", echoStylesheet()},
                                    {"Archive.zip.xlsx", zipBytes(skeletonWorkbook(1), scratch)}})) {
                reportResults << -100; // the template could not be made
                return true;
            }
            MyReport::reportParameters.insert(QStringLiteral("sessionSummary.xlsx"), archive);
            MyReport::reportParameters.insert(QStringLiteral("sessionSummary.htm"), archive);
            MyReport::reportParameters.insert(QStringLiteral("ImagesPath"), course + QStringLiteral("/Images"));
            const int threads = threadCount();
            Progress progress(nullptr, nullptr, main);
            progress.displayProgressWindow(6);
            const QString data = course + QStringLiteral("/SessionData/") + files.first();
            const QString dest = course + QStringLiteral("/Html");
            reportResults << MyExcelReport().createReport(QStringLiteral("sessionSummary.xlsx"), dest, data,
                                                          QStringLiteral("r.xlsx"), QStringLiteral("r"), &progress);
            reportResults << MyHtmlReport().createReport(QStringLiteral("sessionSummary.htm"), dest, data,
                                                         QStringLiteral("r.htm"), QStringLiteral("r"), &progress);
            progress.hideProgressWindow();
            reportThreads = threadCount() - threads;
            return true;
        };
        const int result = runProgram();
        afterClassSession = nullptr;
        runClassSession = false;
        chartCheck.enabled = false;
        rollCallWalk.enabled = false;
        QCOMPARE(reportResults, (QList<int>{0, 0}));
        QCOMPARE(reportThreads, 0);
        QVERIFY(QFileInfo(course + QStringLiteral("/Html/r.xlsx")).size() > 0);
        QVERIFY(QFileInfo(course + QStringLiteral("/Html/r.htm")).size() > 0);
        QCOMPARE(classStep, 4);
        // The roll call on the course's 21 students: three-letter codes.
        QVERIFY(rollCallWalk.closed);
        QVERIFY2(rollCallWalk.instruction.contains(QLatin1String("3-letter")), qPrintable(rollCallWalk.instruction));
        // The remote that keyed s01's code is registered, the one that keyed
        // "DD" after s02's is not, and closing wrote the registration.
        QCOMPARE(rollCallWalk.counter, QStringLiteral("1/21"));
        QVERIFY(seen.registeredInPoll);
        // The gradebook then assigned a virtual remote to s02.
        QCOMPARE(tallomir::test::readAll(course + QStringLiteral("/SessionData/RemoteID.csv")),
                 (QStringLiteral("\"#") + remoteText(kRollCallRemote1) + QStringLiteral("\",\"s01\"\n\"#") +
                  seen.assignedRemote + QStringLiteral("\",\"s02\"\n"))
                     .toUtf8());
        QCOMPARE(result, 0);
        // The results chart of the first poll: its page written into the
        // course, and the stored counts drawn, one label per letter.
        QVERIFY(chartCheck.done);
        QVERIFY(QFile::exists(course + QStringLiteral("/Html/barchartMC.html")));
        QCOMPARE(chartCheck.stored.size(), 5);
        int answered = 0;
        QStringList expected;
        for (int n : chartCheck.stored) {
            answered += n;
            expected << QStringLiteral("(%1)").arg(n);
        }
        QCOMPARE(answered, 4); // the three virtual remotes and the registered one
        QCOMPARE(chartCheck.drawn, expected);
        // The results window: shown by its action during the poll, its count
        // following the three remotes, Compare opening a second window 50 px
        // right and down and closing it again, hidden by the action again.
        QVERIFY(seen.chartShownWhilePolling);
        QCOMPARE(seen.compareOffset, QPoint(50, 50));
        QVERIFY(seen.compareGone);
        QCOMPARE(seen.chartVotesAtStop, QStringLiteral("Votes: 4"));
        QVERIFY(seen.chartHidden);
        // After a course change and polls, every command whose part is not in
        // the program was still off, said why, and triggering it changed nothing
        // (the walk went on to its end above); Check for Update is in the program.
        QCOMPARE(seen.unavailable.size(), 1);
        QVERIFY2(seen.unavailable.value(QStringLiteral("Check for Updates")).startsWith(QLatin1String("1|")),
                 qPrintable(seen.unavailable.value(QStringLiteral("Check for Updates"))));
        // Open Gradebook: the session's column scores the registered student
        // (Student01) and the three virtual remotes; the other students were absent.
        QCOMPARE(seen.gradebookColumn.size(), 21 + 3);
        const QStringList students = seen.gradebookColumn.filter(QRegularExpression("^Student"));
        QCOMPARE(students.size(), 21);
        QCOMPARE(students.filter(QRegularExpression("=Ab$")).size(), 20);
        const QRegularExpression scored("=[0-9]+[.,][0-9]{2}$");
        QVERIFY2(scored.match(students.first()).hasMatch(), qPrintable(students.first()));
        for (const QString &cell : seen.gradebookColumn) {
            if (!cell.startsWith(QLatin1String("Student")))
                QVERIFY2(QRegularExpression("^[0-9A-F]+=").match(cell).hasMatch() && scored.match(cell).hasMatch(),
                         qPrintable(cell));
        }
        // The assigned remote's scores now stand in Student02's blue row, and
        // the Students button's window lists the two other remotes.
        QCOMPARE(seen.gradebookStep, 5);
        QVERIFY(seen.assignedBlue);
        QVERIFY(seen.gradebookColumn.contains(QStringLiteral("Student02, First02=Ab")));
        QVERIFY(seen.gradebookColumn.contains(seen.assignedRemote + QLatin1Char('=') + seen.assignedRow.last()));
        QCOMPARE(seen.unregisteredListed.size(), 2);
        QVERIFY(!seen.unregisteredListed.contains(QLatin1Char('#') + seen.assignedRemote));
        QCOMPARE(seen.gradebookHidden, 1);
        QVERIFY(seen.mainAfterGradebook);
        // The export of all sessions: the general table, quoted, with the
        // registered student's and each virtual remote's points.
        QCOMPARE(seen.exportPath, course + QStringLiteral("/UploadFile.csv"));
        const QStringList exported =
            QString::fromUtf8(tallomir::test::readAll(seen.exportPath)).split(QStringLiteral("\r\n"));
        QVERIFY2(exported.value(0).startsWith(
                     QStringLiteral("\"Last Name\",\"First Name\",\"Student ID\",\"Remote ID\",\"Session 1 Total ")),
                 qPrintable(exported.value(0)));
        // The export comes after one remote was assigned to Student02: two
        // remotes are left unregistered.
        QCOMPARE(exported.size(), 1 + 2 + 21 + 1);
        const QRegularExpression points(QStringLiteral("\"[0-9]+\\.[0-9]{2}\"$"));
        // Remotes first (each a row of its own), then Student01, registered.
        QCOMPARE(exported.mid(1, 2).filter(QRegularExpression(QStringLiteral("^\"#?[0-9A-F]+\","))).size(), 2);
        for (const QString &line : exported.mid(1, 3))
            QVERIFY2(points.match(line).hasMatch(), qPrintable(line));
        QVERIFY2(exported.value(3).startsWith(QStringLiteral("\"Student01\"")), qPrintable(exported.value(3)));
        for (auto it = seen.unavailable.cbegin(); it != seen.unavailable.cend(); ++it) {
            if (it.key() != QLatin1String("Check for Updates"))
                QVERIFY2(it.value() == QLatin1String("0|Not available in this version"),
                         qPrintable(it.key() + QLatin1String(": ") + it.value()));
        }
        const QStringList files =
            QDir(course + QStringLiteral("/SessionData")).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        // The stopped poll's chart picture was taken from that window.
        const QImage picture(course + QStringLiteral("/Images/") + files.first().left(11) + QStringLiteral("_C1.jpg"));
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), seen.chartSize);
        clsSession session(0, course + QStringLiteral("/SessionData/") + files.first(), course, files.first());
        session.computeStudentScores();
        QVERIFY(!session.loadFailed());
        QCOMPARE(session.questionTable().size(), kPollCount);
        const QStringList types{"MC", "NU", "AN", "MC"};
        for (int row = 1; row <= kPollCount; ++row) {
            bool anonymous = false;
            session.getQuestionTypeAndAnonymity(row, anonymous);
            QCOMPARE(session.getQuestionType(row), types.at(row - 1));
            QCOMPARE(anonymous, kPolls[row - 1].anonymous);
        }
        // Three virtual remotes, each answering every poll (the anonymous poll
        // keeps no answer text), and the roll call's remote, which answered
        // the first poll only.
        const auto records = session.answerRecords();
        const QString registered = QLatin1Char('#') + remoteText(kRollCallRemote1);
        QCOMPARE(records.size(), 4);
        QCOMPARE(records.value(registered).value(1).answerText, QStringLiteral("B"));
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            if (it.key() == registered)
                continue;
            for (int q = 1; q <= kPollCount; ++q) {
                const QString text = it.value().value(q).answerText;
                QVERIFY2(!text.isEmpty() && text != QLatin1String("(NR)"), qPrintable(it.key()));
                QCOMPARE(text == QLatin1String("-NA-"), kPolls[q - 1].anonymous);
            }
        }
        QCOMPARE(session.getStudentCount(), 4);
        // The session summary over the running gradebook: one row per remote
        // that answered, holding its answers and its points.
        QCOMPARE(seen.sessionSummaryResult, 0);
        QCOMPARE(seen.sessionSummaryRows.size(), 4);
        for (const QString &row : qAsConst(seen.sessionSummaryRows)) {
            const QStringList parts = row.split(QLatin1Char('='));
            const auto found = records.constFind(parts.value(0));
            QVERIFY2(found != records.constEnd(), qPrintable(row));
            QStringList answers;
            double points = 0.0;
            for (const AnswerRecord &record : found.value()) {
                answers << (record.answerText.isEmpty() ? QStringLiteral("(NR)") : record.answerText);
                points += record.votePoints;
            }
            QCOMPARE(parts.value(2), answers.join(QLatin1Char('|')));
            QCOMPARE(parts.value(1),
                     QLocale::c().toString(points + session.getStudentPartPoints(parts.value(0)), 'f', 2));
        }
    }

    // A self-paced session from the main window's command: an answer key of
    // three questions, two remotes answering through the simulated base, the
    // progress window and the base's display following, the stored session
    // scored with the key.
    void selfPacedSessionOverSimulatedBase()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QString keyFile = course + QStringLiteral("/quiz.sqlite");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("makekey"));
            db.setDatabaseName(keyFile);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE UTB_SPP_ANSWER_KEY (RowId integer primary key, Question "
                                          "integer, CorrectAnswer varchar(200), Points real)")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO UTB_SPP_ANSWER_KEY (Question, CorrectAnswer, Points) VALUES "
                                          "(1, 'A', 1), (2, 'B', 2), (3, 'C', 3)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("makekey"));

        const tallomir::platform::SimulatedBase::RemoteId first{0x31, 0x42, 0x53};
        const tallomir::platform::SimulatedBase::RemoteId second{0x64, 0x75, 0x86};
        struct Walk
        {
            int step = 0;
            int ticks = 0;
            bool showAsked = false;
            QStringList rows; // per step: the progress table's rows, then "avg|complete|base line 2"
            bool done = false;
        };
        Walk walk;
        QTimer *walker = nullptr;
        const auto progressWindow = []() -> SppProgress * {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *p = qobject_cast<SppProgress *>(w))
                    return p;
            }
            return nullptr;
        };
        const auto snapshot = [&](SppProgress *p) {
            QStringList out;
            for (int r = 0; r < p->resultModel()->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < 4; ++c)
                    cells << p->resultModel()->index(r, c).data().toString();
                out << cells.join(QLatin1Char('|'));
            }
            return out.join(QLatin1Char(';'));
        };
        onMainWindowShown = [&] {
            if (auto base = tallomir::platform::programSimulatedBase())
                base->setVirtualRemotes(0, 200);
            walker = new QTimer;
            QObject::connect(walker, &QTimer::timeout, [&] {
                MainWindow *main = nullptr;
                TallomirLite *toolbar = nullptr;
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (auto *m = qobject_cast<MainWindow *>(w))
                        main = m;
                    if (auto *t = qobject_cast<TallomirLite *>(w))
                        toolbar = t;
                }
                auto base = tallomir::platform::programSimulatedBase();
                SppProgress *progress = progressWindow();
                if (!main || !base || !progress)
                    return;
                if (++walk.ticks > 1200) {
                    walk.done = true; // given up; the checks below fail
                    return;
                }
                switch (walk.step) {
                case 0:
                    if (main->form()->courseListWidget->currentRow() != 0) {
                        main->form()->courseListWidget->setCurrentRow(0);
                        return;
                    }
                    if (baseReady() && main->getAction(MainWindow::ActionStartSelfPacedSession)->isEnabled()) {
                        walk.step = 1;
                        QTimer::singleShot(0, main->getAction(MainWindow::ActionStartSelfPacedSession),
                                           &QAction::trigger);
                    }
                    return;
                case 1:
                    if (auto *dialog = qobject_cast<SppSettings *>(QApplication::activeModalWidget())) {
                        walk.step = 2;
                        dialog->form()->answerKeyFilenameLineEdit->setText(keyFile);
                        QTimer::singleShot(0, dialog->form()->buttonBox->button(QDialogButtonBox::Ok),
                                           &QAbstractButton::click);
                    }
                    return;
                case 2:
                    // The results command shows the progress window of a self-paced poll.
                    if (base->running() && !progress->isVisible() && !walk.showAsked) {
                        walk.showAsked = true;
                        QTimer::singleShot(0, anyAction("action Show & Hide"), &QAction::trigger);
                        return;
                    }
                    if (base->running() && progress->isVisible()) {
                        walk.step = 3;
                        base->sendQuiz(first, 1, main->getController()->sppSessionCounter, "A");
                    }
                    return;
                case 3:
                case 4:
                case 5:
                    if (progress->form()->averageCompleteValue->text().isEmpty())
                        return;
                    if (walk.step == 4 && !QString::fromStdString(base->line(2)).contains(QLatin1String("67%")))
                        return;
                    if ((walk.step == 3 && snapshot(progress).contains(QLatin1String("33%"))) ||
                        (walk.step == 4 && snapshot(progress).contains(QLatin1String("67%|67%"))) ||
                        (walk.step == 5 && progress->resultModel()->rowCount() == 2)) {
                        walk.rows << snapshot(progress) + QLatin1Char('#') +
                                         progress->form()->classAverageValue->text() + QLatin1Char('|') +
                                         progress->form()->averageCompleteValue->text();
                        // The display follows at its own pace; it is read once it shows the second answer.
                        if (walk.step == 4)
                            walk.rows.last() += QLatin1Char('|') + QString::fromStdString(base->line(2)).trimmed();
                        if (walk.step == 3)
                            base->sendQuiz(first, 2, main->getController()->sppSessionCounter, "B");
                        else if (walk.step == 4)
                            base->sendQuiz(second, 1, main->getController()->sppSessionCounter, "C");
                        ++walk.step;
                    }
                    return;
                case 6:
                    if (toolbar && toolbar->isVisible()) {
                        if (QAction *startStop = findAction(toolbar, "action Start & Stop")) {
                            walk.step = 7;
                            QTimer::singleShot(0, startStop, &QAction::trigger);
                        }
                    }
                    return;
                case 7:
                    // After the session the progress window stays up; closing it brings the main window back.
                    if (!base->running() && progress->isVisible() && !(toolbar && toolbar->isVisible())) {
                        QTimer::singleShot(0, progress->form()->buttonBox->button(QDialogButtonBox::Close),
                                           &QAbstractButton::click);
                        walk.step = 8;
                    }
                    return;
                default:
                    if (main->isVisible())
                        walk.done = true;
                    return;
                }
            });
            walker->start(50);
        };
        beforeClose = [&](MainWindow *) { return !walk.done; };
        const int result = runProgram();
        delete walker;
        onMainWindowShown = nullptr;
        beforeClose = nullptr;
        QVERIFY2(walk.step >= 8, qPrintable(QStringLiteral("step %1: %2").arg(walk.step).arg(walk.rows.join('/'))));
        QCOMPARE(result, 0);
        // The student-data warning came before the window, and ending the session asked first.
        QCOMPARE(seen.messages.filter(QStringLiteral("You are about to display student data")).size(), 1);
        QCOMPARE(seen.messages.filter(QStringLiteral("Do you want to end this session?")).size(), 1);
        // Asked over the always-on-top toolbar, as every other box.
        QCOMPARE(seen.boxesOverOnTop.filter(QStringLiteral("Do you want to end this session?")).size(), 1);
        QCOMPARE(seen.buriedBoxes, QStringList());
        const QString a = QLatin1Char('#') + remoteText(first);
        const QString b = QLatin1Char('#') + remoteText(second);
        QCOMPARE(walk.rows, (QStringList{a + "||33%|33%#33%|33%", a + "||67%|67%#67%|67%|Avg Compl: 67%",
                                         a + "||67%|67%;" + b + "||0%|33%#33%|50%"}));

        // The stored session carries the key, and scores with it.
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QDomDocument stored;
        QVERIFY(stored.setContent(
            tallomir::test::readAll(course + QStringLiteral("/SessionData/") + sessionFileOf(course))));
        QCOMPARE(stored.documentElement().attribute(QStringLiteral("akfile")), keyFile);
        QStringList keyShown;
        const QDomNodeList questions = stored.elementsByTagName(QStringLiteral("p"));
        for (int i = 0; i < questions.size(); ++i) {
            const QDomElement q = questions.at(i).toElement();
            keyShown << q.attribute(QStringLiteral("cans")) + QLatin1Char('=') + q.attribute(QStringLiteral("anspt"));
        }
        QCOMPARE(keyShown, (QStringList{"A=1.00", "B=2.00", "C=3.00"}));
        QVERIFY(session->getStudentPerfPoints(remoteText(first)) > session->getStudentPerfPoints(remoteText(second)));
    }

    // The session summary workbook from the templates embedded in the program,
    // built over the running gradebook after a class session.
    void sessionSummaryWorkbookInRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        QByteArray roster;
        for (int i = 1; i <= 21; ++i)
            roster += QStringLiteral("Student%1, First%1, s%1\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), roster));
        // An earlier run may have pointed the kind at a test template.
        MyReport::reportParameters.insert(QStringLiteral("sessionSummary.xlsx"),
                                          QStringLiteral(":/Reports/Excel/rpt_SessionSummary_xslt.zip"));
        MyReport::reportParameters.insert(QStringLiteral("ImagesPath"), course + QStringLiteral("/Images"));
        runClassSession = true;
        classStep = 0;
        pollTicks = 0;
        pollIndex = 0;
        pollsPlanned = 1;
        resumeSession = false;
        int built = -100;
        QString data, workbook;
        onGradebookLoaded = [&](GradebookWindow *gradebook) {
            GradebookReportCourse reportCourse(gradebook, nullptr);
            DLSessionSummary summary(&reportCourse);
            reporttest::StepProgress progress;
            QStringList names;
            const QString folder = course + QStringLiteral("/Reports");
            QDir().mkpath(folder);
            if (summary.generateSessionSummaryXMLsForCourse(
                    &names, folder + QLatin1Char('/'), QStringLiteral("Physics"), {0},
                    QStringLiteral("@name, @StudentId, @RemoteId, "), &progress, 0) != 0 ||
                names.size() != 1)
                return;
            const QString base = names.first().section(QLatin1Char('|'), 0, 0);
            data = folder + QLatin1Char('/') + base + QStringLiteral(".xml");
            workbook = folder + QLatin1Char('/') + base + QStringLiteral(".xlsx");
            built = MyExcelReport().createReport(QStringLiteral("sessionSummary.xlsx"), folder, data,
                                                 base + QStringLiteral(".xlsx"), base, &progress);
        };
        const int result = runProgram();
        onGradebookLoaded = nullptr;
        runClassSession = false;
        pollsPlanned = kPollCount;
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QVERIFY2(built == 0, qPrintable(MyReport::lastErrorText));

        const templatecheck::Workbook book = templatecheck::readWorkbook(workbook);
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        verifySessionWorkbook(book, course);
    }

    // After a class session of registered virtual remotes, the Blackboard
    // and the Sakai connector, each made from its LMS_Wizard.xml entry over
    // the program's gradebook window, download the roster into the course
    // and upload the session as the score sync does; each LMS records one
    // grade per registered student.
    void blackboardAndSakaiOnTheRunningGradebook()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QStringList remotes{"20000020", "20000121", "20000222"};
        QByteArray roster;
        QByteArray registrations;
        BbPlugin blackboard;
        SakaiPlugin sakai;
        QList<BbPlugin::Member> bbMembers;
        QList<SakaiPlugin::Member> sakaiMembers;
        for (int i = 1; i <= remotes.size(); ++i) {
            const QString student = QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0'));
            roster += QStringLiteral("Student%1, First%1, %2\n").arg(i, 2, 10, QLatin1Char('0')).arg(student).toUtf8();
            registrations += QStringLiteral("\"#%1\",\"%2\"\n").arg(remotes.at(i - 1), student).toUtf8();
            bbMembers.append({student, "First", "Student", remotes.at(i - 1)});
            sakaiMembers.append({student, "lms-" + student, "First", "Student", remotes.at(i - 1)});
        }
        blackboard.rosters.insert(QStringLiteral("bb-1"), bbMembers);
        sakai.rosters.insert(QStringLiteral("sk/1"), sakaiMembers);
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), roster));
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/RemoteID.csv"), registrations));
        planClassSession(kPolls, 1);
        QStringList outcomes; // per LMS: roster result, upload calls
        onGradebookLoaded = [&](GradebookWindow *gradebook) {
            LmsPeer bbPeer;
            LmsPeer sakaiPeer;
            if (!bbPeer.start() || !sakaiPeer.start())
                return;
            blackboard.install(bbPeer);
            sakai.install(sakaiPeer);
            // Each peer's CA joins the trusted ones.
            const QByteArray previousCa = qgetenv(TlsSettings::environmentVariable());
            for (const LmsPeer *peer : {&bbPeer, &sakaiPeer}) {
                qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer->caFile()));
                tallomir::applyExtraCaToQt();
            }
            if (previousCa.isNull())
                qunsetenv(TlsSettings::environmentVariable());
            else
                qputenv(TlsSettings::environmentVariable(), previousCa);
            QList<AdminWizardConfig> configs;
            tallomir::test::writeAll(
                QStringLiteral("Resources/LMS_Wizard.xml"),
                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n"
                               "<CMS Type=\"BB\" URL=\"%1\" UploadUnAvailableScoresAsZero=\"True\"/>\n"
                               "<CMS Type=\"SAKAI\" URL=\"%2/\" UploadUnAvailableScoresAsZero=\"True\"/>\n"
                               "</LMSWizard>\n")
                    .arg(bbPeer.url(), sakaiPeer.url())
                    .toUtf8());
            LMSConfig(QStringLiteral("./")).getAdminWizardConfig(configs);
            TallomirSettings *settings = mainWindowSettings();
            if (configs.size() != 2 || !settings)
                return;
            DLExportData::GradeTable table;
            if (!sessionUploadTable(settings, gradebook, table))
                return;
            const QStringList lmsCourses{QStringLiteral("bb-1"), QStringLiteral("sk/1")};
            for (int i = 0; i < configs.size(); ++i) {
                std::unique_ptr<LMSIntegrator> connector;
                if (configs.at(i).Type == QLatin1String("BB"))
                    connector = std::make_unique<BBIntegrator>(gradebook, configs.at(i), configs.at(i).position);
                else if (configs.at(i).Type == QLatin1String("SAKAI"))
                    connector = std::make_unique<SakaiIntegrator>(gradebook, configs.at(i), configs.at(i).position);
                else
                    return;
                connector->m_lmsUrl = configs.at(i).URL;
                connector->m_userName = QStringLiteral("instructor");
                connector->m_password = QStringLiteral("secret");
                QSignalSpy rosterDone(connector.get(), &LMSIntegrator::on_processRosterCompleted);
                connector->downloadCourseRoster(course, lmsCourses.at(i), false);
                QString outcome = configs.at(i).Type + QLatin1Char(':') +
                                  (rosterDone.wait(20000) ? QString::number(rosterDone.size()) : QStringLiteral("-"));
                // As the score sync: one student per request, the next after
                // each empty outcome.
                QSignalSpy uploaded(connector.get(), &LMSIntegrator::on_completedGradesUpload);
                QSignalSpy failed(connector.get(), &LMSIntegrator::on_errReturnedGradesUpload);
                int row = 1;
                int calls = 0;
                while (row < table.size() && calls < 10) {
                    ++calls;
                    const int before = uploaded.size();
                    connector->uploadGrades(table, lmsCourses.at(i), row, 1, false);
                    if (!uploaded.wait(20000) || uploaded.size() != before + 1 ||
                        !uploaded.last().first().value<QList<QStringList>>().isEmpty())
                        break;
                }
                outcomes << outcome + QLatin1Char(':') + QString::number(calls) + QLatin1Char(':') +
                                QString::number(failed.size());
            }
        };
        const int result = runProgram();
        onGradebookLoaded = nullptr;
        runClassSession = false;
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(outcomes, (QStringList{"BB:1:3:0", "SAKAI:1:3:0"}));
        QVERIFY(QFile::exists(course + QStringLiteral("/gb_export.csv")));
        QVERIFY(QFile::exists(course + QStringLiteral("/sakaigradebook.csv")));
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QCOMPARE(blackboard.grades().size(), remotes.size());
        QCOMPARE(sakai.grades().size(), remotes.size());
        for (int i = 0; i < remotes.size(); ++i) {
            const QString student = QStringLiteral("s%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            const QString score =
                QString::number(session->getStudentTotalScore(QLatin1Char('#') + remotes.at(i)), 'f', 2);
            QCOMPARE(blackboard.grades().at(i).userId, student);
            QCOMPARE(blackboard.grades().at(i).score, score);
            QCOMPARE(sakai.grades().at(i).internalId, "lms-" + student);
            QCOMPARE(sakai.grades().at(i).score, score);
        }
    }

    // After a class session the gradebook's Reports button, Next, the
    // session picker and the folder chooser deliver the session summary of
    // that session with the virtual remotes' answers.
    void reportsButtonInRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        QByteArray roster;
        for (int i = 1; i <= 21; ++i)
            roster += QStringLiteral("Student%1, First%1, s%1\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), roster));
        // An earlier run may have pointed the kind at a test template.
        MyReport::reportParameters.insert(QStringLiteral("sessionSummary.xlsx"),
                                          QStringLiteral(":/Reports/Excel/rpt_SessionSummary_xslt.zip"));
        const QString destination = work.filePath(QStringLiteral("Delivered"));
        QVERIFY(QDir().mkpath(destination));
        QStringList folderAsked, offered;
        const auto previousFolder = Reports::setFolderChooser([&](QWidget *, const QString &, const QString &start) {
            folderAsked << start;
            return destination;
        });
        const auto previousOpen =
            Reports::setOpenFileChooser([&](QWidget *, const QString &, const QString &start, const QString &filter) {
                offered << start << filter;
                return QString();
            });
        planClassSession(kPolls, 1);
        int step = 0;
        int ticks = 0;
        gradebookWalk = [&](GradebookWindow *gradebook) {
            if (++ticks > 400)
                return false;
            QWidget *modal = QApplication::activeModalWidget();
            if (step == 0) {
                QAction *action = findAction(gradebook, "gradebookReportsAction");
                if (action && action->isEnabled() && !modal) {
                    QTimer::singleShot(0, action, &QAction::trigger);
                    step = 1;
                }
            } else if (step == 1 && qobject_cast<Reports *>(modal)) {
                step = 2;
                QTimer::singleShot(0, modal, [modal] {
                    modal->findChild<QAbstractButton *>(QStringLiteral("selectAll"))->click();
                    modal->findChild<QAbstractButton *>(QStringLiteral("overallSummary"))->click();
                    modal->findChild<QAbstractButton *>(QStringLiteral("studentSummary"))->click();
                    modal->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                        ->button(QDialogButtonBox::Ok)
                        ->click();
                });
            } else if (step == 2 && qobject_cast<ListSessions *>(modal)) {
                step = 3;
                QTimer::singleShot(0, modal, [modal] {
                    modal->findChild<QTableWidget *>(QStringLiteral("table"))->item(0, 0)->setCheckState(Qt::Checked);
                    modal->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                        ->button(QDialogButtonBox::Ok)
                        ->click();
                });
            } else if (step == 3 && !modal && !offered.isEmpty() && !gradebook->isBusy()) {
                step = 4;
                return false;
            }
            return true;
        };
        const int result = runProgram();
        gradebookWalk = nullptr;
        runClassSession = false;
        pollsPlanned = kPollCount;
        pollPlan = kPolls;
        Reports::setFolderChooser(previousFolder);
        Reports::setOpenFileChooser(previousOpen);
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(step, 4);
        QCOMPARE(folderAsked, QStringList{course + QStringLiteral("/Reports")});
        QCOMPARE(offered, (QStringList{destination, "Report Files (*.xlsx)"}));
        QVERIFY2(seen.messages.isEmpty(), qPrintable(seen.messages.join('|')));

        const QStringList delivered =
            QDir(destination).entryList({QStringLiteral("Session_Report_*")}, QDir::Files | QDir::NoDotAndDotDot);
        QCOMPARE(delivered.size(), 1);
        QVERIFY2(delivered.first().endsWith(QLatin1String(".xlsx")), qPrintable(delivered.first()));
        const QString base = delivered.first().chopped(5);
        QCOMPARE(QDir(destination + QStringLiteral("/xmlDataArchive"))
                     .entryList({base + QStringLiteral("_*.xml")}, QDir::Files)
                     .size(),
                 1);
        const templatecheck::Workbook book =
            templatecheck::readWorkbook(destination + QLatin1Char('/') + delivered.first());
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        verifySessionWorkbook(book, course);
    }

    // After a class session of the virtual remotes, a Desire2Learn connector
    // on the program's gradebook downloads the course's class list, which
    // registers the remotes the registration service knows, then uploads the
    // session: one grade value per registered student reaches the LMS.
    void d2lConnectorInRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QStringList remotes{"20000020", "20000121", "20000222"};
        QByteArray roster;
        for (int i = 1; i <= remotes.size(); ++i)
            roster += QStringLiteral("Student%1, First%1, s%1\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), roster));

        // The peer serves on the GUI thread, so it listens only while the
        // program's event loop runs it.
        LmsPeer peer(LmsPeer::Scheme::Https);
        const quint16 port = d2ltest::freePort();
        const QString host = QStringLiteral("127.0.0.1:%1").arg(port);
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
        D2lPlugin lms(peer, d2ltest::kAppId, d2ltest::kAppKey, d2ltest::kUserId, d2ltest::kUserKey);
        QJsonArray classList;
        for (int i = 1; i <= remotes.size(); ++i) {
            const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            classList.append(
                QJsonObject{{QStringLiteral("Identifier"), QStringLiteral("s") + number},
                            {QStringLiteral("Username"), QStringLiteral("u") + number},
                            {QStringLiteral("DisplayName"), QStringLiteral("First%1 Student%1").arg(number)}});
            // The third student's remote is not known to the service.
            if (i < remotes.size())
                lms.registrations.append({QStringLiteral("u") + number, remotes.at(i - 1), false});
        }
        lms.setPages("/d2l/api/le/1.4/C7/classlist/", {QJsonDocument(classList).toJson(QJsonDocument::Compact)});
        QVERIFY(writeVornSettings(work, {{QStringLiteral("registrationHost"), host},
                                         {QStringLiteral("registrationSecure"), QStringLiteral("true")}}));
        QVERIFY(tallomir::test::writeAll(
            work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n <CmsInfo AutoLogin=\"True\"/>\n <CMS "
            "Type=\"D2L\" "
            "Desc=\"Campus\" ShowSetupWarning=\"False\" UploadUnAvailableScoresAsZero=\"True\" "
            "D2LUseCustomKeys=\"True\" URL=\"" +
                (QStringLiteral("https://") + host + QLatin1Char('/')).toUtf8() + "\" D2LApplicationID=\"" +
                d2ltest::kAppId.toUtf8().toBase64() + "\" D2LApplicationKey=\"" + d2ltest::kAppKey.toUtf8().toBase64() +
                "\"/>\n</LMSWizard>\n"));
        QVERIFY(LMSConfig().setD2LUserid(d2ltest::kUserId, 0));
        QVERIFY(LMSConfig().setD2LUserkey(d2ltest::kUserKey, 0));

        planClassSession(kPolls, 1);
        QString signIn = QStringLiteral("not run");
        QString rosterResult = QStringLiteral("not run");
        QString uploadReturn = QStringLiteral("not run");
        QList<QStringList> rows;
        QStringList errors;
        bool ended = false;
        // The requests wait in loops of their own; meanwhile the driver's
        // ticks find the gradebook held, not walked through its dialogs.
        bool connectorBusy = true;
        gradebookWalk = [&](GradebookWindow *) { return connectorBusy; };
        onGradebookLoaded = [&](GradebookWindow *gradebook) {
            const auto done = qScopeGuard([&] {
                peer.stop();
                connectorBusy = false;
            });
            if (!peer.start(port))
                return;
            const AdminWizardConfig record = d2ltest::wizardRecord();
            D2LIntegrator connector(gradebook, record, 0);
            connector.m_lmsUrl = record.URL;
            signIn = connector.verifyCredentials();
            connector.m_d2lUserId = record.D2L_Userid;
            connector.m_d2lUserKey = record.D2L_Userkey;
            rosterResult = connector.downloadCourseRoster(course, QStringLiteral("C7"), true);
            gradebook->loadRosterAndRegistration();

            TallomirSettings *settings = mainWindowSettings();
            if (!settings)
                return;
            DLExportData::GradeTable table;
            if (!sessionUploadTable(settings, gradebook, table))
                return;
            int progress = 0;
            QEventLoop loop;
            QObject::connect(&connector, &LMSIntegrator::on_completedGradesUpload, &loop,
                             [&](QList<QStringList> reported) {
                                 if (!reported.isEmpty() || progress > table.size() - 1) {
                                     rows = reported;
                                     ended = true;
                                     loop.quit();
                                     return;
                                 }
                                 connector.uploadGrades(table, QStringLiteral("C7"), progress, 1, true);
                             });
            QObject::connect(&connector, &LMSIntegrator::on_noScoresToUpload, &loop, [&] {
                errors << QStringLiteral("no scores");
                loop.quit();
            });
            QObject::connect(&connector, &LMSIntegrator::on_errReturnedGradesUpload, &loop,
                             [&](QNetworkReply::NetworkError, QString text) {
                                 errors << text;
                                 loop.quit();
                             });
            uploadReturn = connector.uploadGrades(table, QStringLiteral("C7"), progress, 1, true);
            if (uploadReturn.isEmpty() && !ended && errors.isEmpty()) {
                QTimer::singleShot(20000, &loop, &QEventLoop::quit);
                loop.exec();
            }
        };
        const int result = runProgram();
        onGradebookLoaded = nullptr;
        gradebookWalk = nullptr;
        runClassSession = false;
        pollsPlanned = kPollCount;
        pollPlan = kPolls;
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(signIn, QString());
        QCOMPARE(rosterResult, QString());
        QVERIFY(tallomir::test::readAll(course + QStringLiteral("/gradesexport.csv"))
                    .startsWith(
                        "Username,Last Name,First Name,Identifier,End-of-Line Indicator\ns01,Student01,First01,s01,#"));
        const QByteArray registered = tallomir::test::readAll(course + QStringLiteral("/SessionData/RemoteID.csv"));
        QVERIFY2(registered.contains("20000020") && registered.contains("20000121") && !registered.contains("20000222"),
                 registered.constData());
        QCOMPARE(uploadReturn, QString());
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('|')));
        QVERIFY(ended);
        QVERIFY(rows.isEmpty());
        QVERIFY(lms.refusals.isEmpty());
        QCOMPARE(lms.gradeObjects(QStringLiteral("C7")).size(), 1);
        const auto values = lms.gradeValues(QStringLiteral("C7"));
        QCOMPARE(values.size(), 2);
        const qint64 column = lms.gradeObjects(QStringLiteral("C7")).at(0).id;
        QVERIFY(values.contains({column, QStringLiteral("s01")}));
        QVERIFY(values.contains({column, QStringLiteral("s02")}));
    }

    // A program killed during its third poll; the next start resumes the
    // session: the two stored polls, then the new one, in the same file.
    void resumeAfterKill()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QString sessionFolder = course + QStringLiteral("/SessionData");
        QByteArray roster;
        for (int i = 1; i <= 3; ++i)
            roster += QStringLiteral("Student%1, First%1, s%1\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), roster));
        QProcess killed;
        killed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        killed.start(selfPath, {QStringLiteral("--killed-run"), work.path()});
        QVERIFY(killed.waitForStarted());
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (!out.contains("POLLING") && clock.elapsed() < 60000 && killed.state() == QProcess::Running) {
            killed.waitForReadyRead(500);
            out += killed.readAllStandardOutput();
        }
        QVERIFY2(out.contains("POLLING"), out.constData());
        killed.kill();
        QVERIFY(killed.waitForFinished(10000));
        // The loan dialog opened modal during the class session with the
        // session's duration chosen and capture on; the login press filled it.
        const QString lent = remoteText(kLoanRemote);
        QVERIFY2(out.contains("LOAN modal=1 temporary=1 transmit=1 field=" + lent.toLatin1() + "\n"), out.constData());

        const QStringList before = QDir(sessionFolder).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
        QCOMPARE(before.size(), 1);
        {
            clsSession stored(0, sessionFolder + "/" + before.first(), course, before.first());
            stored.computeStudentScores();
            QCOMPARE(stored.questionTable().size(), 2);
            // The session loan names its borrower in the stored session; it
            // never became a registration.
            QCOMPARE(stored.getLoanedClickers().value(QLatin1Char('#') + lent), QStringLiteral("s02"));
            QCOMPARE(stored.answerRecords().value(QLatin1Char('#') + lent).value(1).answerText, QStringLiteral("C"));
            QVERIFY(
                !tallomir::test::readAll(sessionFolder + QStringLiteral("/RemoteID.csv")).contains(lent.toLatin1()));
        }

        runClassSession = true;
        resumeSession = true;
        classStep = 0;
        pollTicks = 0;
        pollIndex = 0;
        pollsPlanned = 1;
        loanRemoteVotes = true;
        const int result = runProgram();
        runClassSession = false;
        resumeSession = false;
        loanRemoteVotes = false;
        QCOMPARE(classStep, 4);
        QCOMPARE(result, 0);
        QCOMPARE(seen.messages, QStringList{});

        const QStringList after = QDir(sessionFolder).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
        QCOMPARE(after, before);
        clsSession session(0, sessionFolder + "/" + after.first(), course, after.first());
        session.computeStudentScores();
        QCOMPARE(session.questionTable().size(), 3);
        QCOMPARE(session.getQuestionType(1), QStringLiteral("MC"));
        QCOMPARE(session.getQuestionType(2), QStringLiteral("NU"));
        QCOMPARE(session.getQuestionType(3), QStringLiteral("MC"));
        QCOMPARE(session.getQuestionKey(3), 3);
        // The resumed session's loans outlived the session start's clear: the
        // rewritten file still names the borrower of the remote that answered
        // the new poll.
        QCOMPARE(session.answerRecords().value(QLatin1Char('#') + lent).value(3).answerText, QStringLiteral("C"));
        QCOMPARE(session.getLoanedClickers().value(QLatin1Char('#') + lent), QStringLiteral("s02"));
    }

    // After a class session, the session's "View" cell opens the session view
    // on its first question with the virtual remotes' counts; ticking a correct
    // answer and closing the view shows the rescored grid.
    void sessionViewAfterClassSession()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        planClassSession(kPolls, 1);
        struct Walk
        {
            int step = 0;
            QStringList before, after, counts;
            QString firstQuestion, ticked;
        } walk;
        QTimer walker;
        const auto gradebookWindow = [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *gradebook = qobject_cast<GradebookWindow *>(w))
                    return gradebook;
            }
            return static_cast<GradebookWindow *>(nullptr);
        };
        const auto sessionColumn = [](GradebookWindow *gradebook) {
            QStringList cells;
            const QStandardItemModel *model = gradebook->model();
            for (int row = 4; row < model->rowCount(); ++row)
                cells << model->index(row, 0).data().toString() + QLatin1Char('=') +
                             model->index(row, 5).data().toString();
            return cells;
        };
        QObject::connect(&walker, &QTimer::timeout, [&] {
            GradebookWindow *gradebook = gradebookWindow();
            if (!gradebook || QApplication::activeModalWidget())
                return;
            SessionViewWindow *view = gradebook->sessionView();
            if (walk.step == 1 && gradebook->isVisible() && !gradebook->isBusy() && !gradebook->isLoading() &&
                gradebook->model()->rowCount() > 4) {
                walk.before = sessionColumn(gradebook);
                for (int row = 0; row < 4; ++row) {
                    const QModelIndex cell = gradebook->model()->index(row, 5);
                    if (cell.data().toString() == QLatin1String("View")) {
                        walk.step = 2;
                        QTimer::singleShot(0, gradebook, [gradebook, cell] { gradebook->itemClicked(cell); });
                        break;
                    }
                }
            } else if (walk.step == 2 && view->isVisible()) {
                walk.firstQuestion = view->form()->questionNum->text();
                QTableWidget *table = view->form()->tableWidget;
                for (int row = 0; row < table->rowCount(); ++row) {
                    walk.counts << table->item(row, 1)->text() + QLatin1Char('=') + table->item(row, 4)->text();
                    if (walk.ticked.isEmpty() && table->item(row, 4)->text() != QLatin1String("0"))
                        walk.ticked = table->item(row, 1)->text();
                }
                QTableWidgetItem *box = view->rowItems(walk.ticked).value(0);
                box->setCheckState(Qt::Checked);
                view->itemClicked(box);
                walk.step = 3;
                QTimer::singleShot(0, view, &QWidget::close);
            } else if (walk.step == 3 && !view->isVisible() && gradebook->isVisible() && !gradebook->isBusy() &&
                       !gradebook->isLoading()) {
                walk.after = sessionColumn(gradebook);
                walk.step = 4;
                walker.stop();
                QTimer::singleShot(0, gradebook, &QWidget::close);
            }
        });
        afterClassSession = [&](MainWindow *main) {
            if (walk.step == 0) {
                // This walk opens the gradebook; the shared one stays out of it.
                seen.gradebookAsked = true;
                seen.gradebookStep = 5;
                walk.step = 1;
                walker.start(50);
                QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
                return false;
            }
            return walk.step == 4;
        };
        const int result = runProgram();
        afterClassSession = nullptr;
        runClassSession = false;
        walker.stop();
        QCOMPARE(result, 0);
        QCOMPARE(walk.step, 4);
        QCOMPARE(walk.firstQuestion, QStringLiteral("Question 1"));
        // Multiple choice: A to E, the three virtual remotes' votes among them.
        QCOMPARE(walk.counts.size(), 5);
        int votes = 0;
        for (const QString &count : walk.counts)
            votes += count.section(QLatin1Char('='), 1).toInt();
        QCOMPARE(votes, 3);
        const QStringList files =
            QDir(course + QStringLiteral("/SessionData")).entryList({QStringLiteral("L??????????.xml")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        clsSession session(0, course + QStringLiteral("/SessionData/") + files.first(), course, files.first());
        session.computeStudentScores();
        QCOMPARE(session.getCorrectAnswers(1), QStringList(walk.ticked));
        // The rebuilt grid shows the rescored points of every remote.
        QCOMPARE(walk.after.size(), walk.before.size());
        QVERIFY2(walk.after != walk.before, qPrintable(walk.after.join(QLatin1Char(' '))));
        for (const QString &cell : qAsConst(walk.after)) {
            const QString remote = QLatin1Char('#') + cell.section(QLatin1Char('='), 0, 0);
            if (session.studentScores().contains(remote))
                QCOMPARE(cell.section(QLatin1Char('='), 1),
                         QLocale().toString(session.getStudentTotalScore(remote), 'f', 2));
        }
    }

    // A Moodle course after a class session answered by the virtual remotes:
    // Open Gradebook; Sync Roster (key 26) signs in with the saved password,
    // writes MoodleRoster.txt from the plug-in on the test peer and the grid
    // shows its students; Sync Scores (key 29), the picker and Upload bring
    // each student's session score to the peer.
    void lmsSyncInRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QStringList remotes{"20000020", "20000121", "20000222"};
        QByteArray students = "<students>";
        for (int i = 0; i < remotes.size(); ++i)
            students += QStringLiteral("<student userType=\"S\" firstname=\"First%1\" lastname=\"Moodle%1\" "
                                       "emailid=\"m%1\" id=\"%2\" clickerid=\"%3\"/>")
                            .arg(i + 1)
                            .arg(11 + i)
                            .arg(remotes.at(i))
                            .toUtf8();
        students += "</students>";
        // The wizard entry names the peer, which is made once the program's
        // application runs (its waits then serve it).
        QVERIFY(tallomir::test::writeAll(work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n"
                                         "<CmsInfo AutoLogin=\"True\"/>\n<CMS Type=\"MOODLE\" Desc=\"Moodle\"/>\n"
                                         "</LMSWizard>\n"));
        QVERIFY(LMSConfig().setUserName(QStringLiteral("teacher"), 0));
        QVERIFY(LMSConfig().setPwd(QStringLiteral("secret"), 0));
        std::unique_ptr<LmsPeer> peer;
        bool peerStarted = false;
        QList<LmsPeer::Request> requests;
        // The registration walk is left out here; its own tests run it.
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                         "\"CMS\",\"MOODLE\"\r\n\"SelectedCourseMapForLMS\",\"7|Physics\"\r\n"
                                         "\"SkipNationalSync\",\"true\"\r\n"));
        planClassSession(kPolls, 1);
        QStringList details;
        QStringList gridNames;
        bool rosterSynced = false;
        afterClassSession = [&](MainWindow *main) {
            peer = std::make_unique<LmsPeer>();
            peerStarted = peer->start();
            if (!peerStarted)
                return true;
            qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer->caFile()));
            tallomir::applyExtraCaToQt();
            for (const auto &[operation, body] : {std::pair<QByteArray, QByteArray>{"authenticate", QByteArray()},
                                                  {"students/7", students},
                                                  {"gradebook/7", "<result/>"}}) {
                LmsPeer::Reply reply;
                reply.method = "POST";
                reply.path = "/moodle/blocks/tallomir/rest.php/" + operation;
                reply.body = body;
                reply.keep = true;
                peer->addReply(reply);
            }
            LMSConfig().setAdminWizardCmsAttribute(QStringLiteral("URL"), peer->url(QStringLiteral("/moodle/")), 0);
            // The driver rests while this runs: the modal windows are answered here.
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    details << QStringLiteral("box:") + box->windowTitle();
                    for (QAbstractButton *b : box->buttons()) {
                        if (b->text() == QLatin1String("Continue Sync")) {
                            b->click();
                            return;
                        }
                    }
                    box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click()
                                                 : QTest::keyClick(box, Qt::Key_Escape);
                } else if (auto *picker = qobject_cast<UploadSessionData *>(modal)) {
                    picker->findChild<QPushButton *>(QStringLiteral("selectAll"))->click();
                    picker->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                } else if (auto *options = qobject_cast<UploadCustomization *>(modal)) {
                    options->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                } else if (auto *sync = qobject_cast<SyncLMS *>(modal)) {
                    auto *buttons = sync->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
                    if (buttons->buttons().value(0)->text() == QLatin1String("Close")) {
                        details << sync->findChild<QLabel *>(QStringLiteral("lblDetailMsg"))->text();
                        buttons->buttons().value(0)->click();
                    }
                } else if (modal && modal->inherits("MultipleClickersWarning")) {
                    modal->close();
                }
            });
            answer.start(50);
            auto waitFor = [](const std::function<bool()> &done) { return waitUntil(done, 20000); };
            GradebookWindow *gradebook = openGradebook(main, 20000);
            if (!gradebook)
                return true;
            auto names = [&] { return gradebookNames(gradebook); };
            QAction *syncRoster = findAction(gradebook, "gradebookSyncRosterAction");
            QAction *syncScores = findAction(gradebook, "gradebookSyncScoresAction");
            if (!syncRoster || !syncScores)
                return true;
            QTimer::singleShot(0, syncRoster, &QAction::trigger);
            rosterSynced = waitFor([&] {
                return !gradebook->isBusy() && !QApplication::activeModalWidget() &&
                       names().contains(QStringLiteral("Moodle1, First1"));
            });
            gridNames = names();
            QTimer::singleShot(0, syncScores, &QAction::trigger);
            waitFor([&] {
                return details.contains(QStringLiteral("Scores uploaded successfully.")) &&
                       !QApplication::activeModalWidget() && !gradebook->isBusy();
            });
            QTimer::singleShot(0, gradebook, &QWidget::close);
            waitFor([&] { return main->isVisible() && !gradebook->isVisible(); });
            requests = peer->requests();
            peer.reset();
            // The gradebook has been opened and closed: the driver closes the program.
            seen.gradebookAsked = true;
            seen.gradebookHidden = 1;
            return true;
        };
        const int result = runProgram();
        afterClassSession = nullptr;
        runClassSession = false;
        qunsetenv(TlsSettings::environmentVariable());
        QVERIFY(peerStarted);
        QCOMPARE(result, 0);
        QVERIFY(rosterSynced);
        QVERIFY(tallomir::test::readAll(course + QStringLiteral("/MoodleRoster.txt"))
                    .contains("First1\t Moodle1\t m1\t11"));
        QVERIFY2(gridNames.contains(QStringLiteral("Moodle3, First3")), qPrintable(gridNames.join('|')));
        // The note before the upload shows as the global alert setting says;
        // its own tests cover it.
        details.removeAll(QStringLiteral("box:Sync Scores"));
        QCOMPARE(details, (QStringList{QStringLiteral("Student roster downloaded successfully."),
                                       QStringLiteral("Scores uploaded successfully.")}));
        // One student a request, each with the session's score.
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QStringList uploaded;
        for (const LmsPeer::Request &request : qAsConst(requests)) {
            if (request.path != "/moodle/blocks/tallomir/rest.php/gradebook/7")
                continue;
            QDomDocument dom;
            QVERIFY(dom.setContent(request.formValue(QStringLiteral("_xml"))));
            const QDomElement user = dom.documentElement().firstChildElement(QStringLiteral("user"));
            uploaded << user.attribute(QStringLiteral("id")) + QLatin1Char('=') +
                            user.firstChildElement(QStringLiteral("lineitem")).attribute(QStringLiteral("score"));
        }
        QStringList expected;
        for (int i = 0; i < remotes.size(); ++i) {
            const double score = session->getStudentTotalScore(QLatin1Char('#') + remotes.at(i));
            if (score > 0)
                expected << QString::number(11 + i) + QLatin1Char('=') + QString::number(score, 'f', 2);
        }
        QVERIFY(!expected.isEmpty());
        QCOMPARE(uploaded, expected);
    }

    // An unreadable web-voting configuration ends nothing and stays as it is;
    // the passwords found in the configuration files move to the protected
    // store and leave the files.
    void webVotingConfiguration()
    {
        tallomir::test::TempWorkFolder work;
        const QString config = work.filePath(QStringLiteral("Resources/Web_Voting_Config.xml"));
        const QString global = work.filePath(QStringLiteral("Resources/global_config.xml"));
        QCOMPARE(runProgram(), 0); // makes global_config.xml
        // The web-voting service's host is a listener: without the web-voting
        // configuration file, not even a connection reaches it.
        ConnectionCounter listener;
        QVERIFY(listener.port() != 0);
        const QRegularExpression hostElement(QStringLiteral("<serviceHost>[^<]*</serviceHost>"));
        QString hostEdited = QString::fromUtf8(tallomir::test::readAll(global));
        QVERIFY(hostEdited.contains(hostElement));
        hostEdited.replace(hostElement, QStringLiteral("<serviceHost>127.0.0.1:%1</serviceHost>").arg(listener.port()));
        QVERIFY(tallomir::test::writeAll(global, hostEdited.toUtf8()));
        QCOMPARE(runProgram(), 0);
        QCOMPARE(listener.count(), 0);

        const QByteArray broken = "<WebVotingRoot><InstDetails UserName=\"\"";
        QVERIFY(tallomir::test::writeAll(config, broken));
        QCOMPARE(runProgram(), 0);
        QVERIFY(seen.mainWindowShown);
        QCOMPARE(seen.messages, QStringList{});
        QVERIFY(!seen.webRowOn);
        QCOMPARE(tallomir::test::readAll(config), broken);
        QVERIFY(
            tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt"))).contains("Web_Voting_Config.xml"));

        const QByteArray email = QByteArray("ann@example.edu").toBase64();
        const QByteArray legacy = QByteArray("inst-s3cret").toBase64();
        const QByteArray withPassword =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WebVotingRoot>\n\t<HostDetails wsHost=\"\" "
            "wsNameSpace=\"\" AutoSave=\"True\" ShowRemoteOption=\"True\" AuthFlag=\"True\" AuthUsr=\"\" "
            "AuthPwd=\"\" SatUnivName=\"\" SatZipCode=\"\" SatLastIndex=\"\"></HostDetails>\n\t<InstDetails "
            "UserName=\"" +
            email + "\" Pwd=\"" + legacy + "\" AutoSave=\"True\"></InstDetails>\n</WebVotingRoot>";
        QVERIFY(tallomir::test::writeAll(config, withPassword));
        QByteArray globalText = tallomir::test::readAll(global);
        QVERIFY(globalText.contains("<servicePassword></servicePassword>"));
        globalText.replace("<servicePassword></servicePassword>", "<servicePassword>svc-s3cret</servicePassword>");
        QVERIFY(tallomir::test::writeAll(global, globalText));
        QCOMPARE(runProgram(), 0);
        // With the file, the web-voting source's watch reaches the host of the
        // global settings.
        QVERIFY(listener.count() > 0);
        QCOMPARE(seen.messages, QStringList{});
        QString secret;
        QCOMPARE(credentials.read(WebVotingSettings::instructorPasswordKey(), &secret), tallomir::CredentialResult::Ok);
        QCOMPARE(secret, QStringLiteral("inst-s3cret"));
        QCOMPARE(credentials.read(WebVotingSettings::servicePasswordKey(), &secret), tallomir::CredentialResult::Ok);
        QCOMPARE(secret, QStringLiteral("svc-s3cret"));
        const QByteArray configAfter = tallomir::test::readAll(config);
        QVERIFY(configAfter.contains("UserName=\"" + email + "\" Pwd=\"\""));
        QVERIFY(tallomir::test::readAll(global).contains("<servicePassword></servicePassword>"));
        for (const QString &file : {config, global, work.filePath(QStringLiteral("errorlog.txt"))}) {
            const QByteArray text = tallomir::test::readAll(file);
            QVERIFY2(!text.contains("s3cret") && !text.contains(legacy), qPrintable(file));
        }
        credentials.remove(WebVotingSettings::instructorPasswordKey());
        credentials.remove(WebVotingSettings::servicePasswordKey());
    }

    // A Canvas course after a class session: Open Gradebook, then the Roster
    // command imports a roster_canvas.csv chosen in the file dialog and the
    // grid shows its students; Upload Scores opens the session picker.
    void canvasRosterImportAndUploadPicker()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"), "\"CMS\",\"CANVAS\"\r\n"));
        const QByteArray roster = "Student,ID,SIS User ID,SIS Login ID,Section \n"
                                  " \tPoints Possible,\"\",\"\",\"\",\"\",\"\" \n"
                                  "\"Curie, Marie\",11,11,mcurie,My Course\n\"Bohr, Niels\",12,12,nbohr,My Course\n";
        const QString exported = work.filePath(QStringLiteral("Downloads/roster_canvas.csv"));
        QVERIFY(tallomir::test::writeAll(exported, roster));
        const RosterImport::FileChooser previous =
            RosterImport::setFileChooser([&](QWidget *, const QString &, const QString &) { return exported; });
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(plan, 1);
        QStringList boxes;
        QStringList gridNames;
        QStringList pickerTitles;
        bool imported = false;
        afterClassSession = [&](MainWindow *main) {
            // The driver rests while this runs: the modal windows are answered here.
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    boxes << box->windowTitle();
                    (box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok))
                        ->click();
                } else if (auto *import = qobject_cast<RosterImport *>(modal)) {
                    import->findChild<QPushButton *>(QStringLiteral("cmdBrowse"))->click();
                    imported = true;
                    import->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                } else if (auto *picker = qobject_cast<UploadSessionData *>(modal)) {
                    // First opening: every session, Next; the second (Back's
                    // upload command) is cancelled.
                    const auto *table = picker->findChild<QTableWidget *>(QStringLiteral("table"));
                    for (int r = 0; r < table->rowCount(); ++r)
                        pickerTitles << table->item(r, 0)->text();
                    const bool first = pickerTitles.size() == table->rowCount();
                    if (first)
                        picker->findChild<QPushButton *>(QStringLiteral("selectAll"))->click();
                    picker->findChild<QDialogButtonBox *>()
                        ->button(first ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                        ->click();
                } else if (auto *options = qobject_cast<UploadCustomization *>(modal)) {
                    options->findChild<QPushButton *>(QStringLiteral("backButton"))->click();
                } else if (modal && modal->inherits("MultipleClickersWarning")) {
                    modal->close();
                }
            });
            answer.start(50);
            auto waitFor = [](const std::function<bool()> &done) { return waitUntil(done, 15000); };
            GradebookWindow *gradebook = openGradebook(main, 15000);
            if (!gradebook)
                return true;
            auto names = [&] { return gradebookNames(gradebook); };
            QAction *importRoster = findAction(gradebook, "gradebookImportRosterAction");
            if (!importRoster)
                return true;
            QTimer::singleShot(0, importRoster, &QAction::trigger);
            waitFor([&] { return imported && names().contains(QStringLiteral("Curie, Marie")); });
            gridNames = names();
            // The picker as its command's relay runs it; the options page's
            // Back then reopens it through the upload command (key 33).
            auto *picker = gradebook->findChild<UploadSessionData *>();
            if (!picker)
                return true;
            QTimer::singleShot(0, picker, &UploadSessionData::displayUploadSessionDataWindow);
            waitFor([&] { return pickerTitles.size() >= 2 && !QApplication::activeModalWidget(); });
            QTimer::singleShot(0, gradebook, &QWidget::close);
            waitFor([&] { return main->isVisible() && !gradebook->isVisible(); });
            // The gradebook has been opened and closed: the driver closes the program.
            seen.gradebookAsked = true;
            seen.gradebookHidden = 1;
            return true;
        };
        const int result = runProgram();
        RosterImport::setFileChooser(previous);
        afterClassSession = nullptr;
        runClassSession = false;
        QCOMPARE(result, 0);
        QVERIFY(imported);
        QCOMPARE(tallomir::test::readAll(course + QStringLiteral("/roster_canvas.csv")), roster);
        QVERIFY2(gridNames.contains(QStringLiteral("Curie, Marie")) &&
                     gridNames.contains(QStringLiteral("Bohr, Niels")),
                 qPrintable(gridNames.join('|')));
        // The gradebook opened without the course's roster file: one box.
        QCOMPARE(boxes, QStringList{QStringLiteral("Roster not found.")});
        QCOMPARE(pickerTitles, (QStringList{QStringLiteral("Session 1"), QStringLiteral("Session 1")}));
    }

    // After a class session of registered virtual remotes, a Canvas
    // connector on the program's gradebook window downloads the roster
    // (registering the remotes the registration service knows) and uploads
    // the session, one grade at a time and then in bulk; the bulk job's
    // progress record is the course's, saved at once.
    void canvasConnectorOnTheRunningGradebook()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"), "\"CMS\",\"CANVAS\"\r\n"));
        // A roster without students yet, so the gradebook opens without asking.
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster_canvas.csv"),
                                         "Student,ID,SIS User ID,SIS Login ID,Section \n"));
        // The peer, which also answers the registration search, listens only
        // while the program's event loop runs: its port is chosen now.
        const quint16 lmsPort = freeLocalPort();
        QVERIFY(lmsPort != 0);
        QVERIFY(writeVornSettings(work,
                                  {{QStringLiteral("registrationHost"), QStringLiteral("127.0.0.1:%1").arg(lmsPort)}}));
        const QString token = QStringLiteral("tok-42");
        const QStringList remotes{"20000020", "20000121", "20000222"};
        QJsonArray enrollments;
        QJsonArray found;
        for (int i = 0; i < remotes.size(); ++i) {
            const QJsonObject user{{"id", 11 + i}, {"sortable_name", QStringLiteral("Student%1, First%1").arg(i)}};
            enrollments.append(QJsonObject{{"role", "StudentEnrollment"}, {"user", user}});
            found.append(QJsonObject{{"studentId", QString::number(11 + i)}, {"clickerId", remotes.at(i)}});
        }
        LmsPeer lms(LmsPeer::Scheme::Https);
        CanvasPlugin canvas(lms, token);
        canvas.courseEnrollments.insert(QStringLiteral("77"), enrollments);
        LmsPeer::Reply search;
        search.method = "POST";
        search.path = "/v1/registration/info/clicker/search";
        search.body = QJsonDocument(found).toJson(QJsonDocument::Compact);
        search.keep = true;
        lms.addReply(search);
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(lms.caFile()));
        planClassSession(kPolls, 1);
        QString rosterResult;
        QList<QSet<QString>> gradedStudents;
        QStringList failures;
        onGradebookLoaded = [&](GradebookWindow *gradebook) {
            TallomirSettings *settings = mainWindowSettings();
            if (!settings)
                return;
            // The requests wait in loops of their own: keep the driver out.
            inMainWindowHook = true;
            const auto leave = qScopeGuard([&] {
                lms.stop();
                inMainWindowHook = false;
            });
            if (!lms.start(lmsPort))
                return;
            AdminWizardConfig config;
            config.Type = QStringLiteral("CANVAS");
            config.URL = lms.url();
            config.UploadUnAvailableScoresAsZero = true; // a wrong answer's zero as well
            CanvasIntegrator rosterConnector(gradebook, config, 0);
            rosterConnector.m_lmsUrl = config.URL;
            rosterConnector.m_accessToken = token;
            rosterResult = rosterConnector.downloadCourseRoster(course, QStringLiteral("77"), true);
            gradebook->loadRosterAndRegistration();
            DLExportData::GradeTable table;
            if (!sessionUploadTable(settings, gradebook, table))
                return;
            for (const bool bulk : {false, true}) {
                config.Canvas_UploadScoreInBulk = bulk;
                CanvasIntegrator connector(gradebook, config, 0);
                connector.m_lmsUrl = config.URL;
                connector.m_accessToken = token;
                int counter = 1;
                bool done = false;
                QObject::connect(&connector, &LMSIntegrator::on_completedGradesUpload,
                                 [&](const QList<QStringList> &rows) {
                                     if (!rows.isEmpty())
                                         failures << rows.first().value(1);
                                     if (!rows.isEmpty() || counter > table.size() - 1)
                                         done = true;
                                     else
                                         connector.uploadGrades(table, QStringLiteral("77"), counter, 1, true);
                                 });
                QObject::connect(&connector, &LMSIntegrator::on_noScoresToUpload, [&] {
                    failures << QStringLiteral("no scores");
                    done = true;
                });
                QObject::connect(&connector, &LMSIntegrator::on_errReturnedGradesUpload,
                                 [&](QNetworkReply::NetworkError, const QString &text) {
                                     failures << text;
                                     done = true;
                                 });
                canvas.grades.clear();
                connector.uploadGrades(table, QStringLiteral("77"), counter, 1, true);
                QElapsedTimer clock;
                clock.start();
                while (!done && clock.elapsed() < 15000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                QSet<QString> students;
                for (const CanvasPlugin::Grade &grade : qAsConst(canvas.grades)) {
                    if (grade.bulk == bulk)
                        students.insert(grade.userId);
                }
                gradedStudents.append(canvas.grades.size() == students.size() ? students : QSet<QString>());
            }
            gradebook->loadTableData();
        };
        const int result = runProgram();
        onGradebookLoaded = nullptr;
        runClassSession = false;
        qunsetenv(TlsSettings::environmentVariable());
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(rosterResult, QString());
        QVERIFY(tallomir::test::readAll(course + QStringLiteral("/roster_canvas.csv"))
                    .contains("\"Student0, First0\",11,"));
        const QByteArray registrations = tallomir::test::readAll(course + QStringLiteral("/SessionData/RemoteID.csv"));
        for (const QString &remote : remotes)
            QVERIFY2(registrations.contains(remote.toUtf8()), registrations.constData());
        QCOMPARE(failures, QStringList());
        const QSet<QString> registered{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")};
        QCOMPARE(gradedStudents, (QList<QSet<QString>>{registered, registered}));
        // The bulk job's progress is the course's record, saved at once.
        QVERIFY(
            tallomir::test::readAll(course + QStringLiteral("/SessionData/config.csv")).contains("/api/v1/progress/"));
    }

    // After a class session of registered virtual remotes, the grade upload
    // document over the program's own gradebook holds each registered
    // student once, with the session's score.
    void gradeUploadDocumentOfTheRunningGradebook()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QStringList remotes{"20000020", "20000121", "20000222"};
        QByteArray roster;
        QByteArray registrations;
        for (int i = 1; i <= remotes.size(); ++i) {
            roster += QStringLiteral("Student%1, First%1, s%1\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
            registrations +=
                QStringLiteral("\"#%1\",\"s%2\"\n").arg(remotes.at(i - 1)).arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        }
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), roster));
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/RemoteID.csv"), registrations));
        planClassSession(kPolls, 1);
        QString document;
        int position = -1;
        int rows = 0;
        onGradebookLoaded = [&](GradebookWindow *gradebook) {
            TallomirSettings *settings = mainWindowSettings();
            if (!settings)
                return;
            DLExportData::GradeTable table;
            if (!sessionUploadTable(settings, gradebook, table))
                return;
            AdminWizardConfig config;
            config.UploadUnAvailableScoresAsZero = true; // a wrong answer's zero as well
            TestConnector connector(gradebook, config, 0);
            position = 1;
            rows = table.size();
            document = connector.formatGradesXml(table, QStringLiteral("c1"), position, 100, {});
        };
        const int result = runProgram();
        onGradebookLoaded = nullptr;
        runClassSession = false;
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(position, rows);
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QDomDocument dom;
        QVERIFY2(dom.setContent(document), qPrintable(document));
        const QDomNodeList users = dom.documentElement().elementsByTagName(QStringLiteral("user"));
        QCOMPARE(users.size(), remotes.size());
        for (int i = 0; i < users.size(); ++i) {
            const QDomElement user = users.at(i).toElement();
            const QString student = QStringLiteral("s%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            QCOMPARE(user.attribute(QStringLiteral("id")), student);
            const QDomNodeList items = user.elementsByTagName(QStringLiteral("lineitem"));
            QCOMPARE(items.size(), 1);
            const double score = session->getStudentTotalScore(QLatin1Char('#') + remotes.at(i));
            QCOMPARE(items.at(0).toElement().attribute(QStringLiteral("score")), QString::number(score, 'f', 2));
        }
    }

    // After a class session of registered virtual remotes, a Moodle
    // connector on the program's gradebook window, signed in from
    // LMS_Wizard.xml, downloads the roster into the course and uploads the
    // session one student at a time: the plug-in records one grade per
    // registered student.
    void moodleRosterAndUploadFromTheRunningGradebook()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        const QStringList remotes{"20000020", "20000121", "20000222"};
        QByteArray registrations;
        QByteArray moodleRoster = "<students>";
        for (int i = 1; i <= remotes.size(); ++i) {
            const QString student = QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0'));
            registrations += QStringLiteral("\"#%1\",\"%2\"\n").arg(remotes.at(i - 1), student).toUtf8();
            moodleRoster += QStringLiteral("<user firstname=\"First%1\" lastname=\"Student%1\" emailid=\"%2\" "
                                           "id=\"10%1\" clickerid=\"%3\"/>")
                                .arg(i)
                                .arg(student, remotes.at(i - 1))
                                .toUtf8();
        }
        moodleRoster += "</students>";
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/RemoteID.csv"), registrations));
        // The peer listens only while the program's event loop runs: its
        // port is chosen now, for LMS_Wizard.xml.
        const quint16 port = freeLocalPort();
        QVERIFY(port != 0);
        LmsPeer peer;
        MoodlePlugin plugin(peer);
        plugin.rosters.insert(QStringLiteral("42"), moodleRoster);
        QVERIFY(tallomir::test::writeAll(
            work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n <CmsInfo AutoLogin=\"False\"/>\n"
            " <CMS Type=\"MOODLE\" Desc=\"Campus\" URL=\"https://127.0.0.1:" +
                QByteArray::number(port) + "/moodle" + "\" UserName=\"" + plugin.login.toUtf8().toBase64() +
                "\" Pwd=\"" + plugin.password.toUtf8().toBase64() +
                "\" ShowSetupWarning=\"False\" UploadUnAvailableScoresAsZero=\"True\"/>\n</LMSWizard>\n"));
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
        planClassSession(kPolls, 1);
        QString rosterResult;
        QString lastResult;
        int uploads = 0;
        int failures = 0;
        onGradebookLoaded = [&](GradebookWindow *gradebook) {
            TallomirSettings *settings = mainWindowSettings();
            if (!settings)
                return;
            // The requests wait in loops of their own: keep the driver out.
            inMainWindowHook = true;
            const auto leave = qScopeGuard([&peer] {
                peer.stop();
                inMainWindowHook = false;
            });
            if (!peer.start(port))
                return;
            QList<AdminWizardConfig> configs;
            LMSConfig().getAdminWizardConfig(configs);
            if (configs.isEmpty())
                return;
            MoodleIntegrator moodle(gradebook, configs.first(), 0);
            moodle.m_lmsUrl = configs.first().URL;
            moodle.m_userName = configs.first().UserName;
            moodle.m_password = configs.first().Pwd;
            rosterResult = moodle.downloadCourseRoster(course, QStringLiteral("42"), true);
            // A Moodle course's roster is MoodleRoster.txt: the gradebook
            // opened without one and takes the downloaded one now.
            gradebook->loadRosterAndRegistration();
            DLExportData::GradeTable table;
            if (!sessionUploadTable(settings, gradebook, table))
                return;
            QSignalSpy completed(&moodle, &LMSIntegrator::on_completedGradesUpload);
            QSignalSpy failed(&moodle, &LMSIntegrator::on_errReturnedGradesUpload);
            int row = 1;
            for (int call = 0; call < 10; ++call) {
                const int outcomes = completed.count() + failed.count();
                lastResult = moodle.uploadGrades(table, QStringLiteral("42"), row, 1, false);
                if (lastResult != QLatin1String("504"))
                    break;
                ++uploads;
                if (completed.count() + failed.count() == outcomes && !completed.wait(10000) &&
                    failed.count() == outcomes)
                    break;
            }
            failures = failed.count();
            // The grid shows the downloaded roster, as the sync leaves it.
            gradebook->loadTableData();
        };
        const int result = runProgram();
        onGradebookLoaded = nullptr;
        runClassSession = false;
        qunsetenv(TlsSettings::environmentVariable());
        credentials.remove(LMSConfig().secretKey(0, QStringLiteral("Pwd")));
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QCOMPARE(rosterResult, QString());
        QCOMPARE(lastResult, QStringLiteral("No data found to upload."));
        QCOMPARE(failures, 0);
        QCOMPARE(plugin.refusals, QStringList());
        QVERIFY(
            tallomir::test::readAll(course + QStringLiteral("/MoodleRoster.txt"))
                .startsWith("First name \t Surname \t Email address \t Internal ID\nFirst1\t Student1\t s01\t101\n"));
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QCOMPARE(uploads, remotes.size());
        QCOMPARE(plugin.grades.size(), remotes.size());
        for (int i = 0; i < plugin.grades.size(); ++i) {
            const MoodlePlugin::Grade &grade = plugin.grades.at(i);
            QCOMPARE(grade.courseId, QStringLiteral("42"));
            QCOMPARE(grade.userId, QStringLiteral("10%1").arg(i + 1));
            const double score = session->getStudentTotalScore(QLatin1Char('#') + remotes.at(i));
            QCOMPARE(grade.score, QString::number(score, 'f', 2));
        }
    }

    // A web-enabled course over the simulated base and the web-voting
    // service: the base check passes; a multiple-choice and a long-answer
    // poll take votes from the remotes and from the web; a web vote that the
    // service gives only once the last poll has ended still reaches the
    // session file. Then deleting a web course asks the service first: a
    // refusal keeps the course, a success deletes it.
    void webVotingClassSession()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        const QString other = work.makeCourse(QStringLiteral("Zoology"));
        // Long answers are a course setting, offered only with web voting on.
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                         "\"LongAnswerPolling\",\"true\"\r\n"));
        WebVotingPeer peer;
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy"), QStringLiteral("Zoology")}));
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}, {IVoteConstants::LongAnswer, false}};
        planClassSession(plan, 2);
        beforeClassSession = [] { return !baseReady(); };
        answerBoxes = true;
        const QByteArray first = webVote(1, QStringLiteral("B"), 1) + webVote(1, QStringLiteral("D"), 2);
        const QByteArray second = webVote(2, QStringLiteral("Craters & maria"), 1);
        duringPoll = [&](int poll, int tick, QAction *) {
            if (tick == 5)
                peer.setReply(QStringLiteral("FetchVotesMAC"),
                              webVotes(poll == 0 ? QList<QByteArray>{first} : QList<QByteArray>{first, second}));
            // Slow replies stretch the last poll's final fetches beyond the
            // base's own stop, after which the service sees the poll's end.
            if (poll == 1 && tick == 5)
                peer.setDelay(300);
            return false;
        };
        ReplyAfterPollEnd late(peer, 2, webVotes({first, second, webVote(2, QStringLiteral("Late light"), 3)}));

        // After the session: Zoology is chosen and deleted twice, the service
        // refusing the first time.
        int step = 0;
        int ticks = 0;
        bool keptAfterRefusal = false;
        QStringList deleteRequestsAtRefusal;
        beforeClose = [&](MainWindow *main) {
            auto *list = main->form()->courseListWidget;
            const bool boxOpen = QApplication::activeModalWidget() != nullptr;
            if (++ticks > 300 || boxOpen)
                return ticks <= 300;
            if (step == 0) {
                peer.setDelay(0);
                const QList<QListWidgetItem *> items = list->findItems(QStringLiteral("Zoology"), Qt::MatchExactly);
                if (items.isEmpty())
                    return false;
                QTimer::singleShot(0, list, [list, row = list->row(items.first())] { list->setCurrentRow(row); });
                step = 1;
            } else if (step == 1 && main->getSettings()->getCourseName() == QLatin1String("Zoology") &&
                       main->isGOEnabled() && main->form()->actionDelete_Course->isEnabled()) {
                peer.setReply(QStringLiteral("DelCourseSrvMAC"), "refused");
                QTimer::singleShot(0, main->form()->actionDelete_Course, &QAction::trigger);
                step = 2;
            } else if (step == 2 && answered.size() >= 2) {
                keptAfterRefusal =
                    QDir(other).exists() && !list->findItems(QStringLiteral("Zoology"), Qt::MatchExactly).isEmpty();
                deleteRequestsAtRefusal = operationsOf(peer.requests()).filter(QStringLiteral("DelCourseSrvMAC"));
                peer.setReply(QStringLiteral("DelCourseSrvMAC"), QByteArray());
                QTimer::singleShot(0, main->form()->actionDelete_Course, &QAction::trigger);
                step = 3;
            } else if (step == 3 && answered.size() >= 3 && !QDir(other).exists()) {
                return false;
            }
            return true;
        };

        const int result = runProgram();
        const QList<WebVotingPeer::Request> requests = peer.requests();
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QVERIFY(late.done());

        // The base check reached the service and passed: no box until the
        // deletions; the session opened on the service with the course.
        const QStringList ops = operationsOf(requests);
        QVERIFY(ops.contains(QStringLiteral("PingWS")));
        const int opened = ops.indexOf(QStringLiteral("StartSessionMAC"));
        QVERIFY(opened > 0);
        QVERIFY(requests.at(opened).decoded.join().contains("CourseName=\"Astronomy\""));
        QCOMPARE(ops.count(QStringLiteral("StartPollingMAC")), 2);
        QVERIFY(ops.lastIndexOf(QStringLiteral("EndSessionMAC")) > endOfPoll(requests, 2));

        // Deleting: the service asked each time; its refusal kept the course
        // and said why, its success let the course go.
        QCOMPARE(answered.size(), 3);
        for (int i : {0, 2})
            QCOMPARE(answered.at(i).windowTitle, QStringLiteral("Delete Course"));
        QVERIFY2(answered.at(1).text.startsWith(QLatin1String("Unable to Delete Course\nCourse could not be deleted "
                                                              "because Tallomir GO could not be disabled.")),
                 qPrintable(answered.at(1).text));
        QCOMPARE(deleteRequestsAtRefusal, QStringList{"DelCourseSrvMAC"});
        QVERIFY(keptAfterRefusal);
        QCOMPARE(ops.count(QStringLiteral("DelCourseSrvMAC")), 2);
        for (const WebVotingPeer::Request &r : requests) {
            if (r.operation == QLatin1String("DelCourseSrvMAC"))
                QVERIFY(r.decoded.contains("Zoology"));
        }
        QVERIFY(!QDir(other).exists());
        QVERIFY(QDir(course).exists());

        // The stored session: both polls with the remotes' and the web's votes,
        // the late web vote included.
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QCOMPARE(session->questionTable().size(), 2);
        QCOMPARE(session->getQuestionType(1), QStringLiteral("MC"));
        QCOMPARE(session->getQuestionType(2), QStringLiteral("LA"));
        const auto records = session->answerRecords();
        int remotes = 0;
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            // Remotes are "#" and eight hex digits; web voters "#" and their ID.
            if (it.key().size() != 9)
                continue;
            ++remotes;
            // The base runs a long-answer poll as multiple choice, whose
            // letters a long-answer poll does not take: remotes answer the first.
            const QString text = it.value().value(1).answerText;
            QVERIFY2(!text.isEmpty() && text != QLatin1String("(NR)"), qPrintable(it.key()));
        }
        QVERIFY2(remotes == 3, qPrintable(QStringList(records.keys()).join(QLatin1Char(' '))));
        const QMap<QString, QStringList> expected{{webVoterKey(1), {"B", "Craters & maria"}},
                                                  {webVoterKey(2), {"D", "(NR)"}},
                                                  {webVoterKey(3), {"(NR)", "Late light"}}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QString &key = it.key();
            QVERIFY2(records.contains(key), qPrintable(QStringList(records.keys()).join(' ')));
            for (int q = 1; q <= 2; ++q) {
                const QString text = records.value(key).value(q).answerText;
                QCOMPARE(text.isEmpty() ? QStringLiteral("(NR)") : text, it.value().at(q - 1));
            }
        }
    }

    // The service gone after the web base reached it and before the session:
    // the base check's network box, and "Disable and Continue" lets the
    // session run on the remotes alone.
    void webVotingDisabledWhenServiceGone()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        WebVotingPeer peer;
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(plan, 1);
        answerBoxes = true;
        bool webRowOn = false;
        int ticks = 0;
        beforeClassSession = [&] {
            if ((!baseReady() || !operationsOf(peer.requests()).contains(QStringLiteral("PingWS"))) && ++ticks < 200)
                return true;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *main = qobject_cast<MainWindow *>(w))
                    webRowOn = main->form()->goEnabledToolButton->isEnabled();
            }
            peer.stop();
            return false;
        };
        const int result = runProgram();
        const QStringList ops = operationsOf(peer.requests());
        forgetWebVoting();
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);
        QVERIFY(webRowOn);
        QVERIFY(!answered.isEmpty());
        QCOMPARE(answered.first().text, QStringLiteral("Tallomir GO Network Connection Error"));
        QCOMPARE(answered.first().buttons, QStringList({"Disable and Continue", "Cancel"}));
        // Back in the main window, the course's check finds the service still gone.
        for (int i = 1; i < answered.size(); ++i)
            QCOMPARE(answered.at(i).text, QStringLiteral("Tallomir GO: Network or server error"));
        // Nothing of the session reached the service.
        for (const char *op : {"StartSessionMAC", "StartPollingMAC", "FetchVotesMAC"})
            QVERIFY2(!ops.contains(QLatin1String(op)), op);
        const QString file = sessionFileOf(course);
        QVERIFY(!file.isEmpty());
        clsSession session(0, course + QStringLiteral("/SessionData/") + file, course, file);
        session.computeStudentScores();
        QCOMPARE(session.questionTable().size(), 1);
        const auto records = session.answerRecords();
        QCOMPARE(records.size(), 3);
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            QVERIFY(it.key().startsWith(QLatin1Char('#')));
            QVERIFY(!it.value().value(1).answerText.isEmpty());
        }
    }

    // Quit while web polls run: leaving waits for the fetch loops' final
    // fetches, whose votes reach the session file, and no fetch thread
    // outlives the program.
    void quitDuringWebPoll_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::newRow("quit during a poll with web votes") << 0;
        QTest::newRow("quit at once after the start") << 1;
        QTest::newRow("stop, start and quit within the final fetches") << 2;
    }
    void quitDuringWebPoll()
    {
        QFETCH(int, scenario);
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Astronomy"));
        WebVotingPeer peer;
        QVERIFY(!builtGlobalConfig().isEmpty());
        // Before the peer's threads and the web run: the count the process
        // returns to.
        const int threadsBefore = threadCount();
        QVERIFY(peer.start());
        QVERIFY(prepareWebVoting(work, peer, {QStringLiteral("Astronomy")}));
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}, {IVoteConstants::MultipleChoice, false}};
        const int polls = scenario == 2 ? 2 : 1;
        planClassSession(plan, polls);
        beforeClassSession = [] { return !baseReady(); };
        answerBoxes = true;
        // The main window's close is the program's Quit, also while it is hidden behind the toolbar.
        auto quit = [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *main = qobject_cast<MainWindow *>(w))
                    QTimer::singleShot(0, main, &QWidget::close);
            }
        };
        const QByteArray early = webVote(1, QStringLiteral("A"), 1);
        const QByteArray lateRow = webVote(polls, QStringLiteral("C"), 2);
        ReplyAfterPollEnd late(peer, polls, webVotes({early, lateRow}));
        bool quitting = false;
        duringPoll = [&](int poll, int tick, QAction *startStop) {
            if (quitting)
                return true;
            if (scenario == 0 && tick == 5)
                peer.setReply(QStringLiteral("FetchVotesMAC"), webVotes({early}));
            if ((scenario == 0 && tick == 20) || (scenario == 1 && tick == 1) || (scenario == 2 && poll == 1)) {
                // Slow replies stretch the final fetches beyond the base's
                // own stop, after which the service sees the poll's end.
                if (scenario != 2)
                    peer.setDelay(300);
                quitting = true;
                quit();
                return true;
            }
            if (scenario == 2 && tick == 10) {
                // Slow replies keep the first loop in its final fetches
                // while the second poll starts.
                peer.setDelay(400);
                classStep = 3;
                QTimer::singleShot(0, startStop, &QAction::trigger);
                return true;
            }
            return false;
        };
        const int result = runProgram();
        const QList<WebVotingPeer::Request> requests = peer.requests();
        peer.stop();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QVERIFY(quitting);
        QCOMPARE(answered.size(), 0);
        QCOMPARE(threadCount(), threadsBefore);

        // Each poll's loop made its three final fetches and ended by itself.
        const QByteArray log = tallomir::test::readAll(work.filePath(QStringLiteral("tmq7debuglog.txt")));
        QCOMPARE(log.count("Number of remaining vellumet fetch votes attempts: 1"), polls);
        QCOMPARE(log.count("finished to fetch server votes"), polls);
        const QStringList ops = operationsOf(requests);
        QCOMPARE(ops.count(QStringLiteral("StartPollingMAC")), polls);
        QCOMPARE(ops.count(QStringLiteral("EndPollingMAC")), polls);
        QVERIFY(ops.contains(QStringLiteral("EndSessionMAC")));
        if (scenario == 2) {
            // The second poll started before the first loop's final fetches were over.
            int fetchesBetween = 0;
            for (int i = endOfPoll(requests, 1) + 1; i < requests.size(); ++i) {
                if (requests.at(i).operation == QLatin1String("StartPollingMAC"))
                    break;
                fetchesBetween += requests.at(i).operation == QLatin1String("FetchVotesMAC");
            }
            QVERIFY2(fetchesBetween < 3, qPrintable(QString::number(fetchesBetween)));
        }

        const QString file = sessionFileOf(course);
        QVERIFY(!file.isEmpty());
        clsSession session(0, course + QStringLiteral("/SessionData/") + file, course, file);
        session.computeStudentScores();
        QVERIFY(!session.loadFailed());
        QCOMPARE(session.questionTable().size(), polls);
        // The vote the service gave only after the last poll's end came in
        // with the final fetches.
        QVERIFY(late.done());
        QCOMPARE(session.answerRecords().value(webVoterKey(2)).value(polls).answerText, QStringLiteral("C"));
        if (scenario == 0)
            QCOMPARE(session.answerRecords().value(webVoterKey(1)).value(1).answerText, QStringLiteral("A"));
    }

    // The LMS configuration files in the running program: the Config.xml
    // start-up copied reads back, and opening the gradebook moves the
    // password an older LMS_Wizard.xml holds in base64 into the store.
    void lmsConfigurationInTheRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Astronomy"));
        const QString wizardPath = work.filePath(QStringLiteral("Resources/LMS_Wizard.xml"));
        QVERIFY(
            tallomir::test::writeAll(wizardPath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n"
                                                 " <CmsInfo AutoLogin=\"False\"/>\n <CMS Type=\"BB\" Desc=\"Campus\" "
                                                 "URL=\"https://lms.example.invalid\" ShowSetupWarning=\"False\" "
                                                 "Pwd=\"" +
                                                     QByteArray("legacy-pw").toBase64() + "\"/>\n</LMSWizard>\n"));
        bool showCourseId = false;
        QString separator;
        QString storeKey;
        int step = 0;
        int ticks = 0;
        beforeClose = [&](MainWindow *main) {
            if (++ticks > 300 || QApplication::activeModalWidget())
                return ticks <= 300;
            if (step == 0) {
                LMSConfig config;
                showCourseId = config.getShowCourseID();
                separator = config.getCourseIDSeparator();
                storeKey = config.secretKey(0, QStringLiteral("Pwd"));
                // The main window hides behind the gradebook: a watch of
                // its own closes the gradebook once it stands loaded.
                auto *watch = new QTimer(main);
                QObject::connect(watch, &QTimer::timeout, [watch, &step] {
                    for (QWidget *w : QApplication::topLevelWidgets()) {
                        auto *gradebook = qobject_cast<GradebookWindow *>(w);
                        if (gradebook && gradebook->isVisible() && !gradebook->isBusy() &&
                            !QApplication::activeModalWidget()) {
                            watch->stop();
                            step = 2;
                            QTimer::singleShot(0, gradebook, &QWidget::close);
                        }
                    }
                });
                watch->start(100);
                QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
                step = 1;
                return true;
            }
            return step == 1;
        };
        const int result = runProgram();
        beforeClose = nullptr;
        QCOMPARE(result, 0);
        QCOMPARE(step, 2);
        QVERIFY(showCourseId);
        QCOMPARE(separator, QStringLiteral(":"));
        QString stored;
        QCOMPARE(credentials.read(storeKey, &stored), tallomir::CredentialResult::Ok);
        QCOMPARE(stored, QStringLiteral("legacy-pw"));
        const QByteArray wizard = tallomir::test::readAll(wizardPath);
        QVERIFY2(wizard.contains("Pwd=\"\""), wizard.constData());
        QVERIFY(!wizard.contains(QByteArray("legacy-pw").toBase64()));
        credentials.remove(storeKey);
    }

    // The gradebook's set-up question in the running program: "Gradebook
    // Settings" opens the course settings on the Gradebook tab, which stands
    // right after Registration (and Mobile, where it is shown).
    void gradebookSettingsFromTheSetupQuestion()
    {
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Astronomy"));
        QVERIFY(tallomir::test::writeAll(
            work.filePath(QStringLiteral("Resources/LMS_Wizard.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LMSWizard>\n <CmsInfo AutoLogin=\"True\"/>\n"
            " <CMS Type=\"MOODLE\" Desc=\"Campus\" URL=\"https://lms.example.invalid\"/>\n</LMSWizard>\n"));
        answerBoxes = true;
        QString currentTab;
        QString tabBefore;
        bool gradebookPage = false;
        int step = 0;
        int ticks = 0;
        beforeClose = [&](MainWindow *main) {
            if (++ticks > 600)
                return false;
            if (step == 0) {
                // The set-up question's own button, an action button.
                if (answerer)
                    answerer->setRoleAnswers({QMessageBox::ActionRole});
                // The main window hides behind the gradebook: a watch of its
                // own finds the settings window, then closes the gradebook.
                auto *watch = new QTimer(main);
                QObject::connect(watch, &QTimer::timeout, [&, watch] {
                    for (QWidget *w : QApplication::topLevelWidgets()) {
                        auto *settings = qobject_cast<SettingsWidget *>(w);
                        if (step == 1 && settings && settings->isVisible()) {
                            QTabWidget *tabs = settings->tabs();
                            currentTab = tabs->tabText(tabs->currentIndex());
                            tabBefore = tabs->tabText(tabs->currentIndex() - 1);
                            gradebookPage = qobject_cast<LMSRegistrationPage *>(tabs->currentWidget()) != nullptr;
                            settings->cancelClicked();
                            step = 2;
                        }
                        auto *gradebook = qobject_cast<GradebookWindow *>(w);
                        if (step == 2 && gradebook && gradebook->isVisible() && !gradebook->isBusy() &&
                            !QApplication::activeModalWidget()) {
                            watch->stop();
                            step = 3;
                            QTimer::singleShot(0, gradebook, &QWidget::close);
                        }
                    }
                });
                watch->start(100);
                QTimer::singleShot(0, main->getAction(MainWindow::ActionOpenGradebook), &QAction::trigger);
                step = 1;
                return true;
            }
            return step < 3;
        };
        const int result = runProgram();
        beforeClose = nullptr;
        QCOMPARE(result, 0);
        QCOMPARE(step, 3);
        QVERIFY(!answered.isEmpty());
        QCOMPARE(answered.first().windowTitle, QStringLiteral("Gradebook Setup"));
        QCOMPARE(currentTab, QStringLiteral("Gradebook"));
        QVERIFY(gradebookPage);
        QVERIFY2(tabBefore == QStringLiteral("Registration") || tabBefore == QStringLiteral("Mobile"),
                 qPrintable(tabBefore));
    }

    // The cloud hosts of global_config.xml and the extra CA reach the running
    // program: its REST base is the peer's, and a request signed on the GUI
    // thread passes the peer's check.
    void cloudServerFromGlobalSettings()
    {
        tallomir::test::TempWorkFolder work;
        // The peer's certificates are made now, for the extra-CA setting the
        // program reads at start; it serves on the GUI thread only while the
        // program runs, which is when that thread has an event loop.
        CloudPeer peer;
        const QUuid userId = QUuid::createUuid();
        const QUuid secKey = QUuid::createUuid();
        peer.setSecretKey(userId, secKey);
        peer.addReply({"GET", "/courses", 200, "[]", {}, 0, false, false, false});
        const quint16 port = pointCloudHostAtFreePort(work, peer);
        QVERIFY(port != 0);

        bool started = false;
        QString restBase;
        QString reply;
        ErrResp err;
        onMainWindowShown = [&] {
            started = peer.start(port);
            restBase = ServerPath::getRestBaseV1();
            Credentials account(nullptr, nullptr);
            account.setUserId(userId);
            account.setSecKey(secKey);
            AsynchHttpRequest channel(nullptr, nullptr);
            QJsonObject none;
            reply = channel.httpGetRequest(QNetworkRequest(QUrl(restBase + QStringLiteral("/courses"))), &account,
                                           &none, nullptr, nullptr, nullptr, false, err);
            peer.stop();
        };
        const int result = runProgram();
        qunsetenv(TlsSettings::environmentVariable());
        QCOMPARE(result, 0);
        QVERIFY(started);
        QCOMPARE(restBase, QStringLiteral("https://127.0.0.1:%1/quesla/v1").arg(port));
        QVERIFY2(!err.error, qPrintable(err.errorText));
        QCOMPARE(reply, QStringLiteral("[]"));
        QCOMPARE(peer.requests().size(), 1);
        QVERIFY(peer.requests().first().signatureOk);
    }

    // First start without a registration record: the prompt shows over the
    // main window without a request; Register reaches the registration
    // service, the record is written and the welcome line names the
    // instructor; the settings window has the Registration tab second.
    void registrationPromptOnFirstStart()
    {
        tallomir::test::TempWorkFolder work;
        CloudPeerProcess peer;
        QVERIFY(peer.start());
        QVERIFY(writeVornSettings(work, {{QStringLiteral("instructorRegistrationHost"), peer.hostAndPort()},
                                         {QStringLiteral("instructorRegistrationSecure"), QStringLiteral("true")},
                                         {QStringLiteral("searchHost"), peer.hostAndPort()},
                                         {QStringLiteral("searchSecure"), QStringLiteral("true")}}));
        QVERIFY(
            peer.addReply("POST", "/search", 200,
                          R"({"institutions":[{"id":"11111111-1111-4111-8111-111111111111","name":"North State"}]})"));
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
        const QString record = work.filePath(QStringLiteral("Resources/instructor_registration.json"));
        QFile::remove(record);
        withoutRegistrationRecord = true;

        int step = 0;
        int ticks = 0;
        int requestsAtPrompt = -1;
        QString welcome;
        QString secondTab;
        beforeClose = [&](MainWindow *main) {
            if (++ticks > 300)
                return false;
            QDialog *prompt = main->findChild<QDialog *>(QStringLiteral("InstructorRegistration"));
            if (step == 0 && prompt && prompt->isVisible()) {
                requestsAtPrompt = peer.requests().size();
                prompt->findChild<QLineEdit *>(QStringLiteral("emailLineEdit"))->setText(QStringLiteral("ann@x.edu"));
                prompt->findChild<QLineEdit *>(QStringLiteral("firstNameLineEdit"))->setText(QStringLiteral("Ann"));
                auto *institution = prompt->findChild<QLineEdit *>(QStringLiteral("institutionLineEdit"));
                institution->setText(QStringLiteral("North State"));
                emit institution->textEdited(institution->text()); // as typed: the search runs
                step = 1;
                QTimer::singleShot(0, prompt->findChild<QPushButton *>(QStringLiteral("registerButton")),
                                   &QPushButton::click);
                return true;
            }
            if (step == 1) {
                if (auto *confirm = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                    confirm && confirm->objectName() == QLatin1String("InstructorRegistrationConfirm")) {
                    step = 2;
                    QTimer::singleShot(0, confirm->findChild<QPushButton *>(QStringLiteral("pushButton")),
                                       &QPushButton::click);
                }
                return true;
            }
            if (step == 2 && prompt && !prompt->isVisible()) {
                welcome = main->form()->nameLabel->text();
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (auto *settings = qobject_cast<SettingsWidget *>(w))
                        secondTab = settings->tabs()->tabText(1);
                }
                return false;
            }
            return true;
        };
        const int result = runProgram();
        withoutRegistrationRecord = false;
        beforeClose = nullptr;
        qunsetenv(TlsSettings::environmentVariable());
        QCOMPARE(result, 0);
        QCOMPARE(requestsAtPrompt, 0);
        QCOMPARE(step, 2);
        QVERIFY2(welcome.contains(QStringLiteral("Ann")), qPrintable(welcome));
        QCOMPARE(secondTab, QStringLiteral("Registration"));

        CloudPeerProcess::Request created;
        QString searchTag;
        for (const CloudPeerProcess::Request &r : peer.requests()) {
            if (r.target.endsWith(QStringLiteral("/application/insert")))
                created = r;
            if (r.target.contains(QStringLiteral("/search")))
                searchTag = r.clientTag;
        }
        QCOMPARE(created.method, QByteArray("PUT"));
        QVERIFY(created.body.contains(QStringLiteral("authentication")));
        QVERIFY(!created.body.contains(QStringLiteral("id")));
        QVERIFY(!created.body.contains(QStringLiteral("institutionName")));
        QCOMPARE(created.body.value(QStringLiteral("platform")).toString(), QStringLiteral("LINUX"));
        // The cloud requests name the program by the record.
        QVERIFY2(searchTag.startsWith(QStringLiteral("TALLOMIR/INSTRUCTOR/")) &&
                     searchTag.contains(QStringLiteral("/LINUX/")),
                 qPrintable(searchTag));

        const QJsonObject saved = QJsonDocument::fromJson(tallomir::test::readAll(record)).object();
        const QJsonObject api = saved.value(QStringLiteral("api")).toObject();
        QVERIFY(!api.value(QStringLiteral("id")).toString().isEmpty());
        QCOMPARE(api.value(QStringLiteral("email")).toString(), QStringLiteral("ann@x.edu"));
        QCOMPARE(api.value(QStringLiteral("authentication")).toString(), QString());
        QVERIFY(saved.value(QStringLiteral("local")).toObject().value(QStringLiteral("sendSuccess")).toBool());
    }

    // Deleting a course rewrites the registration record without it and
    // sends the record in the background.
    void courseDeletionRewritesRegistration()
    {
        tallomir::test::TempWorkFolder work;
        work.makeCourse(QStringLiteral("Biology"));
        const QString zoology = work.makeCourse(QStringLiteral("Zoology"));
        CloudPeerProcess peer;
        QVERIFY(peer.start());
        QVERIFY(writeVornSettings(work, {{QStringLiteral("instructorRegistrationHost"), peer.hostAndPort()},
                                         {QStringLiteral("instructorRegistrationSecure"), QStringLiteral("true")}}));
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
        const QString record = work.filePath(QStringLiteral("Resources/instructor_registration.json"));
        answerBoxes = true;

        int step = 0;
        int ticks = 0;
        QJsonArray coursesAfter;
        beforeClose = [&](MainWindow *main) {
            auto *list = main->form()->courseListWidget;
            if (++ticks > 300 || QApplication::activeModalWidget())
                return ticks <= 300;
            if (step == 0) {
                const QList<QListWidgetItem *> items = list->findItems(QStringLiteral("Zoology"), Qt::MatchExactly);
                if (items.isEmpty())
                    return false;
                QTimer::singleShot(0, list, [list, row = list->row(items.first())] { list->setCurrentRow(row); });
                step = 1;
            } else if (step == 1 && main->getSettings()->getCourseName() == QLatin1String("Zoology") &&
                       main->form()->actionDelete_Course->isEnabled()) {
                QTimer::singleShot(0, main->form()->actionDelete_Course, &QAction::trigger);
                step = 2;
            } else if (step == 2 && !QDir(zoology).exists()) {
                const QJsonObject saved = QJsonDocument::fromJson(tallomir::test::readAll(record)).object();
                coursesAfter = saved.value(QStringLiteral("api")).toObject().value(QStringLiteral("course")).toArray();
                step = 3;
            } else if (step == 3) {
                // Closing now would stop the background send in flight.
                for (const CloudPeerProcess::Request &r : peer.requests()) {
                    if (r.body.value(QStringLiteral("course")).toArray() == QJsonArray{QStringLiteral("Biology")})
                        return false;
                }
            }
            return true;
        };
        const int result = runProgram();
        forgetWebVoting();
        QCOMPARE(result, 0);
        QCOMPARE(step, 3);
        QCOMPARE(coursesAfter, (QJsonArray{QStringLiteral("Biology")}));

        // The start-up send carried both courses, the one after the deletion
        // only the course left.
        QList<QJsonArray> sent;
        for (const CloudPeerProcess::Request &r : peer.requests()) {
            if (r.target.startsWith(QStringLiteral("/v1/instructor/registration/application/")))
                sent << r.body.value(QStringLiteral("course")).toArray();
        }
        QVERIFY(sent.size() >= 2);
        QCOMPARE(sent.first(), (QJsonArray{QStringLiteral("Biology"), QStringLiteral("Zoology")}));
        QVERIFY(sent.contains(QJsonArray{QStringLiteral("Biology")}));
    }

    // A sign-in and a course list of the cloud resources, made on the GUI
    // thread of the running program, reach the peer named in
    // global_config.xml over the extra CA and are signed with the issued pair.
    void cloudSignInAndCourseListInTheRunningProgram()
    {
        tallomir::test::TempWorkFolder work;
        CloudPeer peer;
        const QString email = QStringLiteral("ada@school.test");
        const QUuid userId = QUuid::createUuid();
        peer.setServiceEnabled(true);
        peer.addAccount(email, QStringLiteral("pw-1"), userId, QUuid::createUuid());
        peer.setDisciplines({QStringLiteral("Biology")});
        peer.addCourse(QStringLiteral("c-1"),
                       QJsonObject{{QStringLiteral("name"), QStringLiteral("Biology 101")},
                                   {QStringLiteral("userId"), userId.toString(QUuid::WithoutBraces)}});
        const quint16 port = pointCloudHostAtFreePort(work, peer);
        QVERIFY(port != 0);

        bool started = false;
        ErrResp signIn;
        ErrResp list;
        QString courses;
        QUuid signedInAs;
        onMainWindowShown = [&] {
            started = peer.start(port);
            Credentials account(nullptr, nullptr);
            account.requestLogin(email, QStringLiteral("pw-1"), nullptr, nullptr, signIn);
            signedInAs = account.getUserId();
            Course course(nullptr, nullptr);
            courses = course.requestAllCourses(&account, nullptr, nullptr, list);
            peer.stop();
        };
        const int result = runProgram();
        qunsetenv(TlsSettings::environmentVariable());
        QCOMPARE(result, 0);
        QVERIFY(started);
        QVERIFY2(!signIn.error, qPrintable(signIn.errorText));
        QCOMPARE(signedInAs, userId);
        QVERIFY2(!list.error, qPrintable(list.errorText));
        QVERIFY2(courses.contains(QStringLiteral("Biology 101")), qPrintable(courses));
        // Sign-in, the disciplines it fetches, then the list, signed.
        QCOMPARE(peer.requests().size(), 3);
        QVERIFY(peer.requests().last().signatureOk);
    }

    // With cloud polling on in global_config.xml, the main window's course
    // check runs through the cloud manager, which the Controller holds too:
    // it signs in with the stored account through the cloud source (the
    // built-in service host is not reached, so the check answers no), and
    // every thread of the run, the cloud watcher's included, ends with it.
    void cloudCourseCheckThroughTheManager()
    {
        tallomir::test::TempWorkFolder work;
        QCOMPARE(runProgram(), 0); // writes global_config.xml
        const QString global = work.filePath(QStringLiteral("Resources/global_config.xml"));
        QByteArray text = tallomir::test::readAll(global);
        QVERIFY(text.contains("<VORN>"));
        text.replace("<VORN>", "<VORN><enabled>TRUE</enabled>");
        QVERIFY(tallomir::test::writeAll(global, text));
        const QString course = work.makeCourse(QStringLiteral("Biology"));
        QVERIFY(
            tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"), "\"CourseId\",\"BIO-101\"\n"));
        const QByteArray account = "<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n"
                                   " <email>ann@example.edu</email>\r\n <userid>u-1</userid>\r\n</Config>\r\n";
        QVERIFY(tallomir::test::writeAll(work.filePath(QStringLiteral("Resources/vorn_config.xml")), account));
        credentials.write(VornConfigManager::passwordKey(), QStringLiteral("pw-1"));
        QVERIFY(tallomir::test::writeAll(work.filePath(QStringLiteral("tmq7debuglog.txt")), QByteArray()));

        // A run without the debug log switched the debug lines off for the process.
        QLoggingCategory::setFilterRules(QString());
        const int threadsBefore = threadCount();
        QCOMPARE(runProgram(), 0);
        credentials.remove(VornConfigManager::passwordKey());
        QCOMPARE(threadCount(), threadsBefore);
        const QByteArray log = tallomir::test::readAll(work.filePath(QStringLiteral("tmq7debuglog.txt")));
        QVERIFY(log.contains("TallomirVornManager::isVornCourseEnabled course id \"BIO-101\""));
        QVERIFY(log.contains("TallomirVornManager::isVornCourseEnabled signing in \"ann@example.edu\""));
        QVERIFY(log.contains("Credentials::requestLogin"));
        QVERIFY(!log.contains("pw-1"));
        // No reply, so the account file stays as it was.
        QCOMPARE(tallomir::test::readAll(work.filePath(QStringLiteral("Resources/vorn_config.xml"))), account);
    }

    // A cloud account file holding garbage: the course check reads it as no
    // account and signs in with nothing; the error log says so once, and the
    // file stays for the next sign-in to replace.
    void damagedCloudAccountFileAtStart()
    {
        tallomir::test::TempWorkFolder work;
        QCOMPARE(runProgram(), 0); // writes global_config.xml
        const QString global = work.filePath(QStringLiteral("Resources/global_config.xml"));
        QByteArray text = tallomir::test::readAll(global);
        text.replace("<VORN>", "<VORN><enabled>TRUE</enabled>");
        QVERIFY(tallomir::test::writeAll(global, text));
        const QString course = work.makeCourse(QStringLiteral("Biology"));
        QVERIFY(
            tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"), "\"CourseId\",\"BIO-101\"\n"));
        const QString accountFile = work.filePath(QStringLiteral("Resources/vorn_config.xml"));
        const QByteArray garbage = "<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n <email>ann@exa";
        QVERIFY(tallomir::test::writeAll(accountFile, garbage));
        credentials.write(VornConfigManager::passwordKey(), QStringLiteral("pw-1"));
        QVERIFY(tallomir::test::writeAll(work.filePath(QStringLiteral("tmq7debuglog.txt")), QByteArray()));

        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(runProgram(), 0);
        credentials.remove(VornConfigManager::passwordKey());
        const QByteArray debugLog = tallomir::test::readAll(work.filePath(QStringLiteral("tmq7debuglog.txt")));
        QVERIFY(debugLog.contains("TallomirVornManager::isVornCourseEnabled course id \"BIO-101\""));
        QVERIFY(!debugLog.contains("isVornCourseEnabled signing in"));
        const QByteArray errorLog = tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt")));
        QCOMPARE(errorLog.count("vorn_config.xml"), 1);
        QVERIFY2(errorLog.contains("Warning: VornConfigManager: Resources/vorn_config.xml cannot be read (line 3, "),
                 errorLog.constData());
        QCOMPARE(tallomir::test::readAll(accountFile), garbage);
    }

    // The cloud sign-in dialog over the running program's main window, on
    // the program's own Controller and manager: without a stored account
    // the course's cloud row is off; the dialog signs in and stores the
    // account (the password in the protected store); the course selected
    // again finds its cloud course and the row goes on.
    // After a class session, the gradebook's Sync asks the registration
    // service for the course's unregistered remotes; the service knows one,
    // registered by a roster student, and the walk writes it.
    void syncRegistersARemoteFromTheService()
    {
        tallomir::test::TempWorkFolder work;
        const QString course = work.makeCourse(QStringLiteral("Physics"));
        QByteArray roster;
        for (int i = 1; i <= 3; ++i)
            roster += QStringLiteral("Student%1, First%1, s%1\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/roster.txt"), roster));
        CloudPeerProcess peer;
        QVERIFY(peer.start());
        QVERIFY(writeVornSettings(work, {{QStringLiteral("registrationHost"), peer.hostAndPort()},
                                         {QStringLiteral("registrationSecure"), QStringLiteral("true")}}));
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
        // The first virtual remote, as the simulated base numbers them.
        const QString remote = QStringLiteral("20000020");
        const QJsonObject record{{QStringLiteral("firstName"), QStringLiteral("First02")},
                                 {QStringLiteral("lastName"), QStringLiteral("Student02")},
                                 {QStringLiteral("studentId"), QStringLiteral("s02")},
                                 {QStringLiteral("clickerId"), remote},
                                 {QStringLiteral("email"), QStringLiteral("s02@school.test")},
                                 {QStringLiteral("disableFlag"), false}};
        QVERIFY(peer.addReply("GET", "/v1/registration/info/clicker", 200,
                              QJsonDocument(QJsonArray{record}).toJson(QJsonDocument::Compact)));

        planClassSession(kPolls, 1);
        int step = 0;
        int ticks = 0;
        bool matchingShown = false;
        QString completion;
        QStringList student02Before;
        QStringList student02Row;
        QStringList namesBefore;
        QStringList namesAfter;
        auto rowsOf = [](const QStandardItemModel *model, QStringList *names, QStringList *student02) {
            names->clear();
            for (int row = 4; row < model->rowCount(); ++row) {
                names->append(model->index(row, 0).data().toString());
                if (names->last() != QLatin1String("Student02, First02"))
                    continue;
                student02->clear();
                for (int c = 0; c < model->columnCount(); ++c)
                    student02->append(model->index(row, c).data().toString());
            }
        };
        gradebookWalk = [&](GradebookWindow *gradebook) {
            if (++ticks > 400)
                return false;
            auto *sync = gradebook->findChild<Synchronize *>();
            if (!sync)
                return false;
            if (sync->webRegistration() && sync->webRegistration()->isVisible()) {
                matchingShown = true;
                QTimer::singleShot(0, sync->webRegistration()->findChild<QPushButton *>(QStringLiteral("acceptButton")),
                                   &QPushButton::click);
                return true;
            }
            if (step == 0) {
                rowsOf(gradebook->model(), &namesBefore, &student02Before);
                if (QAction *action = findAction(gradebook, "gradebookSyncAction")) {
                    QTimer::singleShot(0, action, &QAction::trigger);
                    step = 1;
                }
            } else if (step == 1 && sync->isVisible() &&
                       sync->progressText()->text().contains(QLatin1String("records were updated."))) {
                completion = sync->progressText()->text();
                QTimer::singleShot(0, sync->buttons()->button(QDialogButtonBox::Cancel), &QPushButton::click);
                step = 2;
            } else if (step == 2 && !sync->isVisible() && !gradebook->isBusy()) {
                // Rebuilt once the remote's own row has gone.
                rowsOf(gradebook->model(), &namesAfter, &student02Row);
                return namesAfter.contains(remote);
            }
            return true;
        };
        const int result = runProgram();
        gradebookWalk = nullptr;
        runClassSession = false;
        const QList<CloudPeerProcess::Request> requests = peer.requests();
        peer.stop();
        qunsetenv(TlsSettings::environmentVariable());
        QCOMPARE(result, 0);
        QCOMPARE(classStep, 4);

        // Each unregistered remote was asked for; one record fitted.
        QStringList asked;
        for (const CloudPeerProcess::Request &r : requests) {
            if (r.target.startsWith(QLatin1String("/v1/registration/info/clicker")))
                asked << QUrlQuery(QUrl(r.target).query()).queryItemValue(QStringLiteral("clickerId"));
        }
        asked.sort();
        QCOMPARE(asked, (QStringList{"20000020", "20000121", "20000222"}));
        QCOMPARE(completion, QStringLiteral("Synchronization complete. 1 records were updated."));
        QVERIFY(!matchingShown);
        const QByteArray ids = tallomir::test::readAll(course + QStringLiteral("/SessionData/RemoteID.csv"));
        QVERIFY2(ids.contains(remote.toLatin1()) && ids.contains("s02"), ids.constData());
        QVERIFY2(!ids.contains("20000121") && !ids.contains("20000222"), ids.constData());
        // The grid: the remote's row became Student02's, who now has the
        // remote's points for the session.
        QVERIFY2(namesBefore.contains(remote), qPrintable(namesBefore.join('|')));
        QVERIFY2(!namesAfter.contains(remote), qPrintable(namesAfter.join('|')));
        QCOMPARE(student02Before.size(), student02Row.size());
        QVERIFY2(student02Before != student02Row, qPrintable(student02Row.join('|')));
        QCOMPARE(student02Row.last(), QStringLiteral("1.00"));
    }

    void cloudSignInDialogOverTheMainWindow()
    {
        tallomir::test::TempWorkFolder work;
        CloudPeerProcess peer;
        QVERIFY(peer.start());
        const QString email = QStringLiteral("ann@example.edu");
        const QString password = QStringLiteral(" pw 1 ");
        const QUuid userId = QUuid::createUuid();
        QVERIFY(peer.addAccount(email, password, userId, QUuid::createUuid()));
        const QString courseId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QVERIFY(peer.addCourse(courseId, {{QStringLiteral("id"), courseId},
                                          {QStringLiteral("name"), QStringLiteral("Biology")},
                                          {QStringLiteral("userId"), userId.toString(QUuid::WithoutBraces)}}));
        QVERIFY(writeVornSettings(work, {{QStringLiteral("enabled"), QStringLiteral("true")},
                                         {QStringLiteral("wsHost"), peer.hostAndPort()},
                                         {QStringLiteral("searchHost"), peer.hostAndPort()}}));
        const QString course = work.makeCourse(QStringLiteral("Biology"));
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                         "\"CourseId\",\"" + courseId.toUtf8() + "\"\n"));
        const QString accountFile = work.filePath(QStringLiteral("Resources/vorn_config.xml"));
        QVERIFY(!QFile::exists(accountFile));
        credentials.remove(VornConfigManager::passwordKey());
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));

        bool reached = false;
        bool rowBefore = true;
        bool rowAfter = false;
        int loginResult = -1;
        onMainWindowShown = [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *main = qobject_cast<MainWindow *>(w);
                if (!main)
                    continue;
                auto *manager = dynamic_cast<TallomirVornManager *>(main->getVornManager());
                if (!manager || !main->getController())
                    return;
                reached = true;
                main->courseChanged(QStringLiteral("Biology"));
                rowBefore = main->form()->goEnabledToolButton->isEnabled();
                LoginVornPollingAccount dialog(main->getController(), main->getSettings(), manager, main);
                dialog.show();
                dialog.form()->txtEmail->setText(QStringLiteral(" ") + email);
                dialog.form()->txtPassword->setText(password);
                dialog.signInButton()->click();
                loginResult = dialog.getLoginResult();
                main->courseChanged(QStringLiteral("Biology"));
                rowAfter = main->form()->goEnabledToolButton->isEnabled();
            }
        };
        const int result = runProgram();
        const QList<CloudPeerProcess::Request> requests = peer.requests();
        peer.stop();
        qunsetenv(TlsSettings::environmentVariable());
        QString stored;
        const tallomir::CredentialResult read = credentials.read(VornConfigManager::passwordKey(), &stored);
        credentials.remove(VornConfigManager::passwordKey());
        credentials.remove(VornConfigManager::secretKeyKey());
        QCOMPARE(result, 0);
        QVERIFY(reached);
        QVERIFY(!rowBefore);
        QCOMPARE(loginResult, 2);
        QVERIFY(rowAfter);
        QCOMPARE(read, tallomir::CredentialResult::Ok);
        QCOMPARE(stored, password);
        const QByteArray account = tallomir::test::readAll(accountFile);
        QVERIFY(account.contains(userId.toString(QUuid::WithoutBraces).toUtf8()));
        QVERIFY(!account.contains("pw 1"));
        QVERIFY(!requests.isEmpty());
        const CloudPeerProcess::Request &signIn = requests.first();
        QCOMPARE(signIn.target, QStringLiteral("/quesla/v1/account/login"));
        QCOMPARE(signIn.body.value(QStringLiteral("email")).toString(), email);
        QCOMPARE(signIn.body.value(QStringLiteral("password")).toString(), password);
    }

    // No account stored and a course without CourseId: the instructor opens
    // Course Settings from the main window, enables cloud polling on its
    // Mobile tab (sign-in, the course form, Save), and the class session that
    // follows creates its cloud session for that course.
    void cloudPollingEnabledFromCourseSettings()
    {
        tallomir::test::TempWorkFolder work;
        CloudPeerProcess peer;
        QVERIFY(peer.start());
        const QString email = QStringLiteral("ann@example.edu");
        const QString password = QStringLiteral("Pw-12345");
        QVERIFY(peer.addAccount(email, password, QUuid::createUuid(), QUuid::createUuid()));
        const QString institutionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QJsonObject institution{{QStringLiteral("id"), institutionId},
                                      {QStringLiteral("name"), QStringLiteral("Lakeside College")}};
        QVERIFY(peer.addReply("GET", "/course/disciplines", 200, R"({"disciplineList":["Biology"]})"));
        QVERIFY(peer.addReply(
            "POST", "/search", 200,
            QJsonDocument(QJsonObject{{QStringLiteral("institutions"), QJsonArray{institution}}}).toJson()));
        QVERIFY(writeVornSettings(work, {{QStringLiteral("enabled"), QStringLiteral("true")},
                                         {QStringLiteral("wsHost"), peer.hostAndPort()},
                                         {QStringLiteral("searchHost"), peer.hostAndPort()},
                                         {QStringLiteral("votePollingCycle"), QStringLiteral("500")}}));
        const QString course = work.makeCourse(QStringLiteral("Biology"));
        const QString accountFile = work.filePath(QStringLiteral("Resources/vorn_config.xml"));
        QVERIFY(!QFile::exists(accountFile));
        credentials.remove(VornConfigManager::passwordKey());
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));

        QString tabBefore;
        int tabIndex = -1;
        QString tabTitle;
        bool notEnabledFirst = false;
        bool enabledAfter = false;
        bool rowBefore = true;
        bool rowAfter = false;
        QStringList dialogs;
        onMainWindowShown = [&] {
            MainWindow *main = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                main = main ? main : qobject_cast<MainWindow *>(w);
            QAction *settingsAction = anyAction("showSettingsAction");
            if (!main || !settingsAction)
                return;
            main->courseChanged(QStringLiteral("Biology"));
            rowBefore = main->form()->goEnabledToolButton->isEnabled();
            settingsAction->trigger();
            QWidget *window = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                window = w->inherits("SettingsWidget") && w->isVisible() ? w : window;
            QWidget *page = window ? window->findChild<QWidget *>(QStringLiteral("VornPollingPage")) : nullptr;
            if (!page)
                return;
            auto *tabs = window->findChild<QTabWidget *>(QString(), Qt::FindDirectChildrenOnly);
            const int index = tabs->indexOf(page);
            tabIndex = index;
            tabBefore = tabs->tabText(index - 1);
            tabTitle = tabs->tabText(index);
            tabs->setCurrentIndex(index);
            auto *details = page->findChild<QWidget *>(QStringLiteral("vornCourseDetailsGroupBox"));
            notEnabledFirst = details->isHidden();

            // The instructor in the sign-in dialog and the course form.
            QTimer instructor;
            QPointer<QWidget> handled;
            QObject::connect(&instructor, &QTimer::timeout, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                // The settings window is modal too; only the dialogs over it are played.
                if (!modal || modal == handled || modal == window)
                    return;
                handled = modal;
                dialogs << QString::fromLatin1(modal->metaObject()->className());
                auto field = [modal](const char *name) { return modal->findChild<QLineEdit *>(QLatin1String(name)); };
                QPushButton *ok =
                    modal->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
                if (modal->inherits("LoginVornPollingAccount")) {
                    field("txtEmail")->setText(email);
                    field("txtPassword")->setText(password);
                } else if (modal->inherits("VornCourseSettingDetails")) {
                    QTest::keyClicks(field("InstitutionLineEdit"), QStringLiteral("Lakeside"));
                    field("InstitutionLineEdit")->setText(QStringLiteral("Lakeside College"));
                    modal->findChild<QComboBox *>(QStringLiteral("disciplineComboBox"))
                        ->setCurrentText(QStringLiteral("Biology"));
                    field("courseLineEdit")->setText(QStringLiteral("Biology"));
                } else {
                    modal->close();
                    return;
                }
                ok->click();
            });
            instructor.start(10);
            page->findChild<QPushButton *>(QStringLiteral("enableVornPolling"))->click();
            instructor.stop();
            enabledAfter = !details->isHidden();
            rowAfter = main->form()->goEnabledToolButton->isEnabled();
            QMetaObject::invokeMethod(window, "cancelClicked");
        };
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}};
        planClassSession(plan, 1);
        beforeClassSession = [] { return !baseReady(); };
        duringPoll = [](int, int tick, QAction *) { return tick < 5; };

        const int result = runProgram();
        const QList<CloudPeerProcess::Request> requests = peer.requests();
        peer.stop();
        // The class-session hooks go, so later slots start clean.
        forgetWebVoting();
        credentials.remove(VornConfigManager::passwordKey());
        credentials.remove(VornConfigManager::secretKeyKey());
        QCOMPARE(result, 0);
        QCOMPARE(tabTitle, QStringLiteral("Mobile"));
        // Opened from the main window: General, Registration, then Mobile.
        QCOMPARE(tabBefore, QStringLiteral("Registration"));
        QCOMPARE(tabIndex, 2);
        QVERIFY(notEnabledFirst);
        QCOMPARE(dialogs, (QStringList{"LoginVornPollingAccount", "VornCourseSettingDetails"}));
        QVERIFY(enabledAfter);
        QVERIFY(!rowBefore);
        QVERIFY(rowAfter);
        QCOMPARE(classStep, 4);

        const QString courseId =
            QString::fromUtf8(tallomir::test::readAll(course + QStringLiteral("/SessionData/config.csv")))
                .section(QStringLiteral("\"CourseId\",\""), 1)
                .left(36);
        QVERIFY(!QUuid(courseId).isNull());
        bool created = false;
        bool sessionCreated = false;
        for (const CloudPeerProcess::Request &r : requests) {
            created = created || r.target.startsWith(QLatin1String("/quesla/v10/account/course/create"));
            sessionCreated =
                sessionCreated || (r.target.startsWith(QLatin1String("/quesla/v2/session/course/create/")) &&
                                   r.target.contains(QStringLiteral("courseId=") + courseId));
        }
        QVERIFY(created);
        QVERIFY(sessionCreated);
    }

    // A class session with the cloud service on: the course check signs in
    // with the stored account and finds the course, the session and its
    // polls reach the service, and the service's answers join the remotes'
    // votes in the session file.
    void cloudClassSession()
    {
        tallomir::test::TempWorkFolder work;
        CloudPeerProcess peer;
        QVERIFY(peer.start());
        const QString email = QStringLiteral("ann@example.edu");
        const QUuid userId = QUuid::createUuid();
        QVERIFY(peer.addAccount(email, QStringLiteral("pw-1"), userId, QUuid::createUuid()));
        const QString courseId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The cloud course was renamed on the service: its CourseId still
        // finds it, so the session polls the cloud all the same.
        QVERIFY(peer.addCourse(courseId, {{QStringLiteral("id"), courseId},
                                          {QStringLiteral("name"), QStringLiteral("Biology (Fall term)")},
                                          {QStringLiteral("courseId"), QStringLiteral("BIO-101")},
                                          {QStringLiteral("userId"), userId.toString(QUuid::WithoutBraces)}}));

        QVERIFY(writeVornSettings(work, {{QStringLiteral("enabled"), QStringLiteral("true")},
                                         {QStringLiteral("wsHost"), peer.hostAndPort()},
                                         {QStringLiteral("searchHost"), peer.hostAndPort()},
                                         {QStringLiteral("votePollingCycle"), QStringLiteral("500")}}));
        const QString course = work.makeCourse(QStringLiteral("Biology"));
        QVERIFY(tallomir::test::writeAll(course + QStringLiteral("/SessionData/config.csv"),
                                         "\"CourseId\",\"" + courseId.toUtf8() + "\"\n"));
        const QString accountFile = work.filePath(QStringLiteral("Resources/vorn_config.xml"));
        QVERIFY(tallomir::test::writeAll(accountFile, "<?xml version='1.0' encoding='UTF-8'?>\r\n<Config>\r\n <email>" +
                                                          email.toUtf8() + "</email>\r\n</Config>\r\n"));
        QCOMPARE(credentials.write(VornConfigManager::passwordKey(), QStringLiteral("pw-1")),
                 tallomir::CredentialResult::Ok);
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer.caFile()));
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(tallomir::test::writeAll(work.filePath(QStringLiteral("tmq7debuglog.txt")), QByteArray()));

        auto answerFetches = [&peer] {
            int n = 0;
            for (const CloudPeerProcess::Request &r : peer.requests())
                n += r.target.startsWith(QLatin1String("/quesla/v1/question/answer")) ? 1 : 0;
            return n;
        };
        auto cloudAnswer = [](const QString &user, const QString &raw) {
            QJsonObject o{{QStringLiteral("rawAnswer"), raw}};
            if (!user.isNull())
                o.insert(QStringLiteral("userId"), user);
            return o;
        };
        // Each poll: a first set of answers, a second once two fetches have
        // carried the first, and the stop once two more carried the second.
        // Lower case counts as upper case for multiple choice; rows without
        // a user or an answer add nothing; "1.0" and "1" differ for numeric.
        const QList<QJsonArray> firstAnswers{
            {cloudAnswer(QStringLiteral("s-1"), QStringLiteral("b")), cloudAnswer(QStringLiteral("S-2"), "C"),
             cloudAnswer(QString(), QStringLiteral("A")), cloudAnswer(QStringLiteral("s-3"), QString())},
            {cloudAnswer(QStringLiteral("s-1"), QStringLiteral("1")), cloudAnswer(QStringLiteral("s-2"), "2")}};
        const QList<QJsonArray> secondAnswers{
            {cloudAnswer(QStringLiteral("s-1"), QStringLiteral("B")), cloudAnswer(QStringLiteral("S-2"), "E")},
            {cloudAnswer(QStringLiteral("s-1"), QStringLiteral("1.0")), cloudAnswer(QStringLiteral("s-2"), "2")}};
        int stage = 0;
        int fetchesAtStage = 0;
        bool answersSet = true;
        const PlannedPoll plan[] = {{IVoteConstants::MultipleChoice, false}, {IVoteConstants::Numeric, false}};
        planClassSession(plan, 2);
        bool cloudRowOn = false;
        beforeClassSession = [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *main = qobject_cast<MainWindow *>(w)) {
                    if (main->form()->courseListWidget->currentRow() != 0) {
                        QTimer::singleShot(0, main, [main] { main->form()->courseListWidget->setCurrentRow(0); });
                        return true;
                    }
                    cloudRowOn = main->form()->goEnabledToolButton->isEnabled();
                }
            }
            return !baseReady() || !cloudRowOn;
        };
        duringPoll = [&](int poll, int tick, QAction *) {
            if (tick < 5)
                return true;
            if (tick == 5)
                stage = 0;
            const int fetches = answerFetches();
            if (stage == 0) {
                answersSet = answersSet && peer.setAnswers(firstAnswers.at(poll));
                fetchesAtStage = fetches;
                stage = 1;
            } else if (stage == 1 && fetches >= fetchesAtStage + 2) {
                answersSet = answersSet && peer.setAnswers(secondAnswers.at(poll));
                fetchesAtStage = fetches;
                stage = 2;
            } else if (stage == 2 && fetches >= fetchesAtStage + 2) {
                stage = 3;
            }
            return stage < 3 && tick < 400;
        };

        const int result = runProgram();
        const QList<CloudPeerProcess::Request> requests = peer.requests();
        peer.stop();
        forgetWebVoting();
        credentials.remove(VornConfigManager::passwordKey());
        QCOMPARE(result, 0);
        QVERIFY(cloudRowOn);
        QCOMPARE(classStep, 4);
        QVERIFY(answersSet);
        QCOMPARE(seen.messages, QStringList());

        // The course check signed in and stored the account's user id.
        QVERIFY(!requests.isEmpty());
        QVERIFY(tallomir::test::readAll(accountFile).contains(userId.toString(QUuid::WithoutBraces).toUtf8()));

        // The class session at the service, each step once in a row; the
        // screenshot goes beside the first fetches, between the question's
        // creation and its end, as a JPEG picture.
        QStringList order;
        int fetchesAfterEnd = -1;
        QList<int> finalFetches;
        QStringList pictured;
        QString question;
        QStringList signInTags;
        for (const CloudPeerProcess::Request &r : requests) {
            if (r.checked)
                QVERIFY2(r.signatureOk, qPrintable(r.target));
            if (r.target == QLatin1String("/quesla/v1/account/login"))
                signInTags << r.clientTag;
            const bool fetch = r.target.startsWith(QLatin1String("/quesla/v1/question/answer"));
            if (fetch && fetchesAfterEnd >= 0) {
                ++fetchesAfterEnd;
            } else if (!fetch && fetchesAfterEnd >= 0) {
                finalFetches << fetchesAfterEnd;
                fetchesAfterEnd = -1;
            }
            if (r.target.startsWith(QLatin1String("/quesla/v7/question/end/"))) {
                fetchesAfterEnd = 0;
                question.clear();
            } else if (r.method == "PUT" && r.target.startsWith(QLatin1String("/quesla/v7/question/"))) {
                question = r.target.section(QLatin1Char('/'), -1);
            }
            if (r.target.startsWith(QLatin1String("/quesla/v1/attachment/"))) {
                QVERIFY2(!question.isEmpty() && r.target.endsWith(QStringLiteral("questionId=") + question),
                         qPrintable(r.target));
                QVERIFY(r.bodySize > 1000);
                QVERIFY(r.bodyHead.startsWith("\xFF\xD8\xFF"));
                pictured << question;
                continue;
            }
            const QString step = QString::fromLatin1(r.method) + QLatin1Char(' ') + r.target.section('/', 1, 3);
            if (order.isEmpty() || order.last() != step)
                order << step;
        }
        // The course check's sign-in at the session's start names the program
        // by its registration record (the main window's first check runs
        // before the registration is made, so only the last is judged).
        QVERIFY(!signInTags.isEmpty());
        QVERIFY2(signInTags.last().startsWith(QStringLiteral("TALLOMIR/INSTRUCTOR/")) &&
                     signInTags.last().contains(QStringLiteral("/LINUX/")),
                 qPrintable(signInTags.join(QStringLiteral(" | "))));
        QCOMPARE(pictured.size(), 2);
        QVERIFY(pictured.first() != pictured.last());
        const int sessionStart = order.indexOf(QStringLiteral("GET quesla/v2/session"));
        QVERIFY2(sessionStart > 0, qPrintable(order.join(", ")));
        QCOMPARE(order.mid(sessionStart),
                 (QStringList{"GET quesla/v2/session", "PUT quesla/v7/question", "GET quesla/v1/question",
                              "PUT quesla/v7/question", "GET quesla/v1/question", "PUT quesla/v7/question",
                              "GET quesla/v1/question", "PUT quesla/v7/question", "GET quesla/v1/question",
                              "PUT quesla/v1/session"}));
        // A stop fetched exactly once more.
        QCOMPARE(finalFetches, (QList<int>{1, 1}));

        // The session file: the remotes' votes and the service's, each
        // voter's last answer.
        const std::unique_ptr<clsSession> session = storedSessionOf(course);
        QVERIFY(session);
        QCOMPARE(session->questionTable().size(), 2);
        QCOMPARE(session->getQuestionType(1), QStringLiteral("MC"));
        QCOMPARE(session->getQuestionType(2), QStringLiteral("NU"));
        const auto records = session->answerRecords();
        int remotes = 0;
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            remotes += it.key().size() == 9 && !it.key().startsWith(QLatin1String("#S-")) ? 1 : 0;
        QVERIFY2(remotes == 3, qPrintable(QStringList(records.keys()).join(QLatin1Char(' '))));
        // Each voter's first and last answer and how often it changed.
        QDomDocument stored;
        QVERIFY(stored.setContent(
            tallomir::test::readAll(course + QStringLiteral("/SessionData/") + sessionFileOf(course))));
        QStringList cloudVotes;
        const QDomNodeList polls = stored.elementsByTagName(QStringLiteral("p"));
        for (int p = 0; p < polls.size(); ++p) {
            const QDomNodeList votes = polls.at(p).toElement().elementsByTagName(QStringLiteral("v"));
            for (int v = 0; v < votes.size(); ++v) {
                const QDomElement vote = votes.at(v).toElement();
                if (vote.attribute(QStringLiteral("id")).startsWith(QLatin1String("#S-")))
                    cloudVotes << QStringList{vote.attribute(QStringLiteral("id")), vote.attribute("fans"),
                                              vote.attribute("ans"), vote.attribute("att")}
                                      .join(QLatin1Char(' '));
            }
        }
        QCOMPARE(cloudVotes, (QStringList{"#S-1 B B 1", "#S-2 C E 2", "#S-1 1 1.0 2", "#S-2 2 2 1"}));
        QCOMPARE(records.value(QStringLiteral("#S-2")).value(1).answerText, QStringLiteral("E"));
    }

    void secondInstanceOfSameVersionRefused()
    {
        tallomir::test::TempWorkFolder work;
        SingleInstanceGuard running;
        QCOMPARE(running.acquire(TallomirVariables::BuildValues::current().version), SingleInstanceGuard::Acquired);
        QCOMPARE(runProgram(), 0);
        QCOMPARE(seen.messages,
                 QStringList{"Tallomir is already running. \nOnly one instance of Tallomir can run at a time."});
        QVERIFY(!seen.languageShown);
        QVERIFY(!seen.mainWindowShown);
    }
};

int main(int argc, char **argv)
{
    // The program that is killed during a poll: two polls, then a third that
    // runs until the test ends the process.
    if (argc == 3 && qstrcmp(argv[1], "--killed-run") == 0) {
        QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
        QStandardPaths::setTestModeEnabled(true);
        tallomir::setCredentialStore(&credentials);
        runClassSession = true;
        pollsPlanned = 3;
        killAtPoll = 2;
        loanWalk.enabled = true;
        loanRemoteVotes = true;
        return runProgram();
    }
    selfPath = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
