#pragma once

// The program run in the test's process as the executable runs it: the real
// object graph over the simulated base, driven through its windows by a timer
// that starts with each run's application. Every start-up test executable
// shares this driver, its hooks and the helpers below.
#include "messageboxanswerer.h"
#include "testsupport.h"
#include "webvotingpeer.h"

#include "gui/gradebook/gradebookwindow.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/mainwindowform.h"
#include "model/ivoteconstants.h"
#include "platform/simulatedbase.h"
#include "sessionfiles/clssession.h"
#include "sessionfiles/dlexportdata.h"
#include "settings/credentialstore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

class ChartContainer;
class ChartWebKit;
class CloudPeer;
class QAction;
class QMessageBox;
class QWidget;
class TallomirLite;
class TallomirSettings;

namespace templatecheck {
struct Workbook;
}

namespace startuptest {

// The program's passwords go here, never to a keyring of the machine.
extern tallomir::MemoryCredentialStore credentials;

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
extern Seen seen;

// Run once on the GUI thread when the main window first shows; the driver
// rests while it runs.
extern std::function<void()> onMainWindowShown;
// While true the driver's ticks do nothing (a hook waits in a loop of its own).
extern bool inMainWindowHook;
// Run on the GUI thread when the main window shows after the class session;
// true once done, asked again at each tick until then.
extern std::function<bool(MainWindow *)> afterClassSession;
// Run once on the GUI thread when the gradebook has loaded after a class session.
extern std::function<void(GradebookWindow *)> onGradebookLoaded;
// Once the gradebook has loaded: a walk of its own in place of the dialogs
// walk, asked at each tick while it returns true; then the gradebook closes.
extern std::function<bool(GradebookWindow *)> gradebookWalk;

// With a class session: select the first course, start a session, run the
// planned polls (each about 40 ticks of the driver), leave the toolbar, open
// and walk the gradebook, then close the main window.
extern bool runClassSession;
extern int classStep;
extern int pollTicks;
struct PlannedPoll
{
    IVoteConstants::VoteMode mode;
    bool anonymous;
};
// Every mode the USB base offers without web voting, the last one anonymous.
constexpr int kPollCount = 4;
extern const PlannedPoll kPolls[kPollCount];
extern const PlannedPoll *pollPlan;
extern int pollIndex;
extern int pollsPlanned;
// Resume Session instead of Start New Session.
extern bool resumeSession;
// Steps of the web and cloud runs, each true while it is still busy: before
// the class session starts, during each running poll (true also takes the
// stop over from the driver), and after the session before the main window
// closes.
extern std::function<bool()> beforeClassSession;
extern std::function<bool(int poll, int tick, QAction *startStop)> duringPoll;
extern std::function<bool(MainWindow *)> beforeClose;
// Run on the GUI thread right before the driver starts each planned poll.
extern std::function<void(int poll)> beforePollStart;
// Run once on the GUI thread as each run's application is made.
extern std::function<void()> onApplicationMade;
// How the driver closes a message box; without it, by its OK (or Yes) button.
extern std::function<void(QMessageBox *)> closeBox;
// With answerBoxes the shared answerer answers every message box by its
// accept role, and the driver leaves the boxes to it.
extern bool answerBoxes;
extern tallomir::test::MessageBoxAnswerer *answerer;
extern QList<tallomir::test::MessageBoxAnswerer::Seen> answered;
// The poll during which "POLLING" goes to stdout and the program waits to be killed.
extern int killAtPoll;
extern QString selfPath; // this executable, for the program that is killed
// Boxes are left open: each is named once on standard output ("BOX <text>"),
// for a test process that watches this one.
extern bool leaveBoxesOpen;
// Runs start with a completed instructor registration, so its prompt stays
// away; a test of the first-run prompt sets this.
extern bool withoutRegistrationRecord;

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
extern ChartCheck chartCheck;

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
extern RollCallWalk rollCallWalk;
// Two scripted remotes of the roll call: the first keys student s01's code,
// the second s02's code and then "DD".
extern const tallomir::platform::SimulatedBase::RemoteId kRollCallRemote1;
extern const tallomir::platform::SimulatedBase::RemoteId kRollCallRemote2;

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
extern LoanWalk loanWalk;
extern const tallomir::platform::SimulatedBase::RemoteId kLoanRemote;
// The lent remote answers the first poll of each run.
extern bool loanRemoteVotes;

// The virtual remotes of the simulated base, as it numbers them.
extern const QStringList kVirtualRemotes;

// Runs the program once, as a fresh process would start it; its exit code.
int runProgram();
// Back to a run without hooks, walks, plans or an extra CA.
void resetDriver();
// A class session of the planned polls, started on the first course.
void planClassSession(const PlannedPoll *plan, int count);
// Starts a poll of the toolbar in the given mode, as the instructor would.
void startPoll(TallomirLite *toolbar, QAction *startStop, PlannedPoll poll);
// Undoes the web-voting settings of this process and the driver's web steps.
void forgetWebVoting();

// A remote's ID as the program writes it, its check byte included.
QString remoteText(const tallomir::platform::SimulatedBase::RemoteId &id);
// The settings of the shown main window; null without one.
TallomirSettings *mainWindowSettings();
// Threads of this process, less Qt's own D-Bus thread, which Qt keeps for
// the life of the process once a platform plug-in started it.
int threadCount();
// The same threads by id: a thread started after a first call is told apart
// from one that ended meanwhile but is still listed in /proc.
QSet<QString> threadIds();
// A command of the action list, wherever its menu or tool bar is.
QAction *anyAction(const char *name);
// A command of one window or its children.
QAction *findAction(QWidget *window, const char *name);
// The visible results windows, the main one (made first) first.
QList<ChartContainer *> visibleCharts();
// Pumps events until done() holds or ms run out.
bool waitUntil(const std::function<bool()> &done, int ms);
// Opens the gradebook from the main window; null unless it shows more than
// its header rows with no dialog open within ms.
GradebookWindow *openGradebook(MainWindow *main, int ms);
// The student names of the grid, below its four header rows.
QStringList gradebookNames(GradebookWindow *gradebook);
// The base region has reached its ready state and the simulated base is
// open: the toolbar shows its ready layout, which the web base alone can
// bring, and the main window shows the base as connected. Start New Session
// is enabled earlier, while the bases connect, and a press then is lost.
bool baseReady();

// A run that a quit signal (road "SIGTERM") or the session manager's end
// ("session end") ends when the box of this text shows; that box is left to
// the program, other boxes are rejected. Reads the time from the signal to
// the event loop's end.
class EndAtBox
{
public:
    EndAtBox(const QString &text, const QString &road);
    QStringList boxes() const { return m_seen->boxes; }
    // -1 until the event loop ended after the signal.
    qint64 quitAfterMs() const { return m_seen->quitAfterMs; }

private:
    struct Seen
    {
        QStringList boxes;
        QElapsedTimer sinceSignal;
        qint64 quitAfterMs = -1;
    };
    std::shared_ptr<Seen> m_seen = std::make_shared<Seen>();
};

// The top-level window of a type; null when there is none.
template <class T>
T *topLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *t = qobject_cast<T *>(w))
            return t;
    }
    return nullptr;
}

// roster.txt lines "StudentNN, FirstNN, sNN" for students 1 to count.
QByteArray rosterOf(int count);
// RemoteID.csv lines registering the remotes to students s01, s02...
QByteArray registrationsOf(const QStringList &remotes);
// global_config.xml as the program writes it at its first start, made by
// a run in the current work folder the first time.
QByteArray builtGlobalConfig();
// global_config.xml as the program writes it, with the given elements of its
// section VORN set; false when one of them is not there.
bool writeVornSettings(const tallomir::test::TempWorkFolder &work, const QList<std::pair<QString, QString>> &values);
// A first run makes global_config.xml; its cloud host becomes 127.0.0.1 at a
// port that was free while that run showed its main window, and the peer's CA
// becomes the extra CA. 0 when any step failed.
quint16 pointCloudHostAtFreePort(const tallomir::test::TempWorkFolder &work, const CloudPeer &peer);
// For a peer that can listen only once the program's event loop runs.
using tallomir::test::freeLocalPort;
// The program trusts the CA of a test peer (read at each start).
void trustCa(const QString &caFile);

// The upload table of the gradebook window's course as the score sync asks
// for it: every session, every upload option on. False when it fails.
bool sessionUploadTable(TallomirSettings *settings, GradebookWindow *gradebook, DLExportData::GradeTable &table);
// The only session file of a course.
QString sessionFileOf(const QString &course);
// The course's only session file, loaded and scored; null when there is none
// or it does not load.
std::unique_ptr<clsSession> storedSessionOf(const QString &course);
// A one-poll session workbook of the three virtual remotes: every remote
// that answered has its row on the summary sheet, and its stored answer on
// the question's sheet.
void verifySessionWorkbook(const templatecheck::Workbook &book, const QString &course);

// Web voters are known by 36-character IDs.
QString webVoter(int n);
// How a session file keys a web voter.
QString webVoterKey(int n);
// One row of a fetch reply, as the web-voting service sends it.
QByteArray webVote(int pollNumber, const QString &answer, int voter);
QByteArray webVotes(const QList<QByteArray> &rows);
QStringList operationsOf(const QList<WebVotingPeer::Request> &requests);
// Where the service saw the end of a poll; -1 before it.
int endOfPoll(const QList<WebVotingPeer::Request> &requests, int pollNumber);
// Web voting for the courses against the peer: the service in
// global_config.xml, the instructor in Web_Voting_Config.xml, both passwords
// in the protected store, the peer's CA trusted, and the service's course
// list naming the courses. The debug log is on, for the fetch loops' lines.
bool prepareWebVoting(const tallomir::test::TempWorkFolder &work, WebVotingPeer &peer, const QStringList &courses);

// Gives the service a new fetch reply as soon as it has seen the end of a
// poll, from a thread of its own, so that the reply changes during the
// program's final fetches whatever its GUI thread is doing then.
class ReplyAfterPollEnd
{
public:
    ReplyAfterPollEnd(WebVotingPeer &peer, int pollNumber, const QByteArray &reply);
    ~ReplyAfterPollEnd();
    bool done() const { return m_done.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// The base of each start-up test case: its own runtime folder, the memory
// password store, and a driver without hooks before each test.
class StartupTestCase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

private:
    QTemporaryDir m_runtime;
};

// The program that is killed during a poll, when the executable is started
// with "--killed-run <work folder>": true and its exit code in *result.
bool killedRun(int argc, char **argv, int *result);

// A program run as a child process of the test, in the work folder: the
// settings of the start-up tests (test paths, user settings and passwords).
void prepareChildRun(const char *workFolder);

// The main of a start-up test executable.
template <class TestCase>
int startupMain(int argc, char **argv)
{
    int result = 0;
    if (killedRun(argc, argv, &result))
        return result;
    TestCase test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace startuptest
