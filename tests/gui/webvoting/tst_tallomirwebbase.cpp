// The web-voting vote source on the real client facade and protocol object,
// against the loopback web-voting peer; message boxes answered by the shared
// answerer.
#include "gui/webvoting/webvotingchain.h"
#include "messageboxanswerer.h"
#include "testsupport.h"
#include "webvotingpeer.h"

#include "control/controller.h"
#include "control/registration/clsregistrationdownload.h"
#include "control/states/statecheckingbase.h"
#include "control/states/statepeers.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "gui/webvoting/tallomirgomanager.h"
#include "gui/webvoting/webwaitcursor.h"
#include "model/basemanagementeventsqt.h"
#include "model/modeltesthelpers.h"
#include "model/votesessionstack.h"
#include "services/webvoting/protocolvellumetgotest.h"
#include "services/webvoting/tallomirwebbase.h"
#include "services/webvoting/vellumetapi.h"
#include "services/webvoting/webcalldeadline.h"
#include "settings/credentialstore.h"
#include "settings/tallomirsettings.h"
#include "settings/tlssettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStateMachine>
#include <QTimer>
#include <QtTest>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

using tallomir::test::MessageBoxAnswerer;
using tallomir::test::TempWorkFolder;

namespace {

// The match on this name is exact, letter case included: rows below that list only "bio" expect
// the course not to be found.
const QString kCourse = QStringLiteral("Bio");
// The course under test stands second, after "Chem", so a reader that looked at the first Cd alone
// would leave it not enabled.
const QByteArray kCourseList = "<Courses><InstHdr FirstName=\"Ann\" MiddleName=\"Q\" LastName=\"Lee\"/>"
                               "<Cd CourseName=\"Chem\" StartTime=\"1\" EndTime=\"2\" UnivName=\"U\" Zip=\"9\"/>"
                               "<Cd CourseName=\"Bio\" StartTime=\"080000\" EndTime=\"090000\" UnivName=\"State U\" "
                               "Zip=\"12345\"/></Courses>";

// Web voters are known by 36-character IDs.
QString voter(int n)
{
    // Pads the number to 12 digits, so the 24 fixed characters plus 12 make 36: voter(1) ends in
    // "-000000000001". The same number gives the same ID, which lets a test repeat a voter or
    // change that voter's answer.
    return QStringLiteral("3f2b8c1e-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// The values go into the XML unescaped, so an answer with a quote or an ampersand would break the
// reply. voteRows_data() writes such replies out by hand.
QByteArray row(int pollNumber, const QString &answer, const QString &student)
{
    // The poll number fills %1 first; answer and student then go in together, in one pass, so a
    // "%3" inside an answer would not be taken for the place of the student ID.
    return QStringLiteral("<Poll IdX=\"%1\" Vote=\"%2\" StudentID=\"%3\"/>")
        .arg(pollNumber)
        .arg(answer, student)
        .toUtf8();
}

// With no rows this gives "<Votes></Votes>", a well-formed reply without votes. That is not the
// same as the empty reply init() sets for an operation.
QByteArray votes(const QList<QByteArray> &rows)
{
    QByteArray out = "<Votes>";
    for (const QByteArray &r : rows)
        out += r;
    return out + "</Votes>";
}

// Debug lines of the program while a test runs, from every thread.
std::mutex g_linesMutex;
// Appended to by whichever thread writes the debug line and read by the test, so g_linesMutex must
// be held for any use. The order of the lines is what loopsOf() works from.
QStringList g_lines;
// While this handler is installed, messages of other types are neither kept nor printed.
void captureLines(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        return;
    std::lock_guard<std::mutex> l(g_linesMutex);
    g_lines << message;
}
// Copies and clears under one lock, so a line written meanwhile lands either in this result or in
// the next one. Tests also call it for the clearing alone, to start counting from a known moment.
QStringList takeLines()
{
    std::lock_guard<std::mutex> l(g_linesMutex);
    QStringList out = g_lines;
    g_lines.clear();
    return out;
}

// Keeps the order and the repeats of the requests, so comparing two such lists checks both which
// calls were made and in what sequence.
QStringList operations(const QList<WebVotingPeer::Request> &requests)
{
    QStringList out;
    for (const WebVotingPeer::Request &r : requests)
        out << r.operation;
    return out;
}

// The IdX a start- or end-polling request carried.
QString pollNumberOf(const WebVotingPeer::Request &request)
{
    const QRegularExpression idx(QStringLiteral("IdX=\"([^\"]*)\""));
    // The first child holding an IdX attribute decides. Without one the result is an empty string,
    // which shows up as a wrong entry in a comparison instead of being passed over.
    for (const QByteArray &child : request.decoded) {
        const QRegularExpressionMatch m = idx.match(QString::fromUtf8(child));
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

// Picks the requests of one operation and reads the poll number of each: after polls 1 and 2 have
// been stopped, "EndPollingMAC" gives "1", "2".
QStringList pollNumbers(const QList<WebVotingPeer::Request> &requests, const char *operation)
{
    QStringList out;
    for (const WebVotingPeer::Request &r : requests)
        if (r.operation == QLatin1String(operation))
            out << pollNumberOf(r);
    return out;
}

// One fetch loop as its own debug lines tell it: the numbers of its fetches
// and how many followed the status check that first saw the stop (-1: none).
struct Loop
{
    QList<int> fetches;
    int afterStop = -1;
};

// Reads the lines as a small state machine. Fetches 1 and 2, then "attempts: 3", then fetches 3, 4
// and 5, then "finished" give one Loop with fetches 1 to 5 and afterStop 3. It depends on the
// program's exact debug texts, so rewording those lines there breaks the tests here. Lines of two
// loops running at once would be mixed into one entry.
QList<Loop> loopsOf(const QStringList &lines)
{
    const QRegularExpression fetch(QStringLiteral("^Fetch server votes (\\d+) for session"));
    // Starts with one open entry, so that loops.last() is valid from the first line on.
    QList<Loop> loops{Loop()};
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = fetch.match(line);
        if (m.hasMatch()) {
            loops.last().fetches << m.captured(1).toInt();
            // Counts only once the stop has been seen; before that afterStop is -1 and stays so.
            if (loops.last().afterStop >= 0)
                ++loops.last().afterStop;
        } else if (line == QLatin1String("Number of remaining vellumet fetch votes attempts: 3")) {
            // Only the first countdown line, the one with 3, starts the count. Lines with a lower
            // number match nothing here and so cannot set it back to zero.
            loops.last().afterStop = 0;
        } else if (line == QLatin1String("finished to fetch server votes")) {
            loops << Loop();
        }
    }
    // Drops the entry still open at the end: two finished loops leave three entries, and two are
    // returned. A loop that has not written its "finished" line is therefore not reported, and a
    // test that compares the size notices it.
    loops.removeLast();
    return loops;
}

// The web-voting chain on course "Bio" with this test's steps.
struct Fixture : WebVotingChain
{
    explicit Fixture(WebVotingPeer &peer) : WebVotingChain(peer, kCourse) {}

    // Loads the manager from the service, so the course counts as enabled
    // when the course list holds it.
    bool enable()
    {
        // Replaces whatever course list was set before, so a test that needs another list for a
        // later call must set it after enable().
        peer.setReply(QStringLiteral("FetchCourseDetailsMAC"), kCourseList);
        manager.loadData();
        // Forgets the load's own request, so that the lists compared later begin with the first
        // call after enabling.
        peer.clearRequests();
        return manager.isGOEnabled();
    }
    // Goes to the source directly, without the Controller, and drops the error details. An ID in
    // the result does not prove that a new session was opened: when the course list fails, the ID
    // held before comes back.
    BaseSessionID open()
    {
        ErrResp error;
        return source.openSession(kCourse, QStringLiteral("BIO-1"), QUuid::createUuid(), error);
    }
    // A new poll of the stack, numbered as the Controller numbers it.
    IVoteSession *newPoll()
    {
        // The stack's own ID becomes the base question number below. That number is the IdX that
        // announces the poll to the service and that vote rows must carry to reach it: the first
        // poll of a fixture is 1, the next 2.
        const VoteSessionID id = stack.newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
        IVoteSession *poll = stack.getCurrentSession();
        poll->setBaseQuestionNumber(BaseQuestionNumber(id), source.getBaseIdx());
        poll->setStatus(Starting);
        return poll;
    }
    // The question number in the parameters has to follow the poll, so it is set before each
    // start. The result is false when the source holds no session.
    bool start(IVoteSession *poll)
    {
        parameters->questionNumber = int(poll->getVoteSessionID());
        return source.startVotes(poll, source.getBaseIdx(), parameters);
    }
    // Marks the poll as Stopping before it asks the source. The fetch loop still makes its final
    // fetches after this returns, so callers wait until the stack's usage count is 0 before they
    // count requests or drop the fixture.
    bool stop(IVoteSession *poll)
    {
        poll->setStatus(Stopping);
        return source.stopVotes(poll, source.getBaseIdx(), parameters);
    }
};

using Call = std::function<QString(Fixture &)>;
using Replies = QMap<QString, QByteArray>;

// Turns a bool into text, so that several results of one call can be joined and compared as a
// single string such as "true|false".
QString yes(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Writes each course as name and zip, for example "Bio/1,Bio/2". The zip tells courses of the same
// name apart, and an empty list gives an empty string.
QString courses(const CourseList &list)
{
    QStringList names;
    for (const WebServerCourse &c : list)
        names << c.courseName + "/" + c.zip;
    return names.join(',');
}

// The main window as the class start's check sees it: web voting on.
class GoEnabledWindow : public IMainWindowView
{
public:
    // Belongs to the window, and events() hands out its address, so the window must outlive
    // whatever connects to it.
    MainWindowEvents notifier;
    MainWindowEvents *events() override { return &notifier; }
    QWidget *widget() override { return nullptr; }
    void setVisible(bool) override {}
    void setScanStatus(unsigned int) override {}
    void setSettingsEnabled(bool) override {}
    void aboutApplication() override {}
    bool isGOEnabled() override { return true; }
    bool isVornEnabled() override { return false; }
    void updateVornEnabledIndicator(bool, unsigned int) override {}
    QAction *getAction(int) override { return nullptr; }
    void disableShowHideChartAction() override {}
};

// A timer of the GUI thread: the longest time it went without firing.
class GuiTicker
{
public:
    // Has to be made on the GUI thread, because the timer fires through that thread's event loop,
    // and just before the action to be measured, because the time counts from here.
    GuiTicker()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        // Started before the timer, since tick() restarts it and a restart needs a valid start
        // time.
        m_since.start();
        m_timer.start(20);
    }
    // Ticks once more itself, so that time still running counts too. If the last firing was at 100
    // ms and the action then blocked until 4100 ms, the result is 4000; without this tick it would
    // be about 20.
    qint64 longestGap()
    {
        tick();
        return m_longest;
    }
    // The wait cursor showed at a tick.
    bool sawWaitCursor() const { return m_sawWaitCursor; }

private:
    void tick()
    {
        m_longest = std::max(m_longest, m_since.restart());
        const QCursor *cursor = QApplication::overrideCursor();
        // Stays true once the cursor has been seen, as it is gone again when the action returns.
        // overrideCursor() gives null when no override is set, hence the check before shape() is
        // read.
        m_sawWaitCursor = m_sawWaitCursor || (cursor && cursor->shape() == Qt::WaitCursor);
    }
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
    bool m_sawWaitCursor = false;
};

} // namespace

// Needed to carry a Call in a column of test data. The macro specialises a Qt template, so it has
// to stand outside the anonymous namespace, at global scope.
Q_DECLARE_METATYPE(Call)

class TestTallomirWebBase : public QObject
{
    Q_OBJECT
    std::unique_ptr<WebVotingPeer> peer;
    // Made anew for each row by init(), while the peer serves the whole run. It holds a reference
    // to the peer, so it is declared after it and destroyed before it.
    std::unique_ptr<Fixture> f;

private slots:
    void initTestCase()
    {
        peer = std::make_unique<WebVotingPeer>();
        QVERIFY(peer->isValid());
        // The client side finds the peer's CA file through this variable, so it must be set before
        // the first Fixture is built.
        qputenv(TlsSettings::environmentVariable(), QFile::encodeName(peer->caFile()));
        QVERIFY(peer->start());
        // Without this rule the debug lines that loopsOf() counts would not be written at all, and
        // the tests that count fetches would find no loops.
        QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=true"));
        qInstallMessageHandler(captureLines);
        // Set up once for the whole run. actionsEndWithinTheirBounds() relies on it when it
        // expects the wait cursor during an action.
        tallomir::showWaitCursorWhileWebVotingWaits();
    }
    void cleanupTestCase()
    {
        // A null handler puts Qt's default one back, so messages written after the tests are
        // printed again.
        qInstallMessageHandler(nullptr);
        peer.reset();
        qunsetenv(TlsSettings::environmentVariable());
    }
    // Runs before every row. The peer keeps its replies and its misbehaviour from one row to the
    // next, so both are put back here before a new fixture talks to it.
    void init()
    {
        peer->setMisbehaviour(WebVotingPeer::Misbehaviour::None);
        // Every operation that a test gives a reply must be in this list, or that reply would leak
        // into later rows. An empty reply is an answer in its own right: a deletion takes it as
        // success, a registration as a refusal.
        for (const char *op : {"FetchCourseDetailsMAC", "StartSessionMAC", "EndSessionMAC", "StartPollingMAC",
                               "EndPollingMAC", "FetchVotesMAC", "GetUnivMAC", "GetRegisteredForClickerMAC",
                               "RegisterInstructorMAC", "DelCourseSrvMAC", "RenCourseSrvMAC"})
            peer->setReply(QLatin1String(op), QByteArray());
        f = std::make_unique<Fixture>(*peer);
        QCOMPARE(f->settings.getCourseName(), kCourse);
        // Drops the lines of the set-up, so that a test sees those of its own loops.
        takeLines();
    }
    // Also runs after a row that failed half-way. Destroying the fixture ends a fetch loop that is
    // still running, so it cannot add requests to the next row.
    void cleanup() { f.reset(); }

    void classSessionWithTwoPolls();
    void edgeCases_data();
    void edgeCases();
    void fixedAnswers_data();
    void fixedAnswers();
    void frequencyNotice_data();
    void frequencyNotice();
    void connectionWatchRunsUntilStopped();
    void runningLoopEnds_data();
    void runningLoopEnds();
    void voteRows_data();
    void voteRows();
    void tricklingServiceCallsEnd_data();
    void tricklingServiceCallsEnd();
    void stopWhileFetchesTrickle_data();
    void stopWhileFetchesTrickle();
    void actionsEndWithinTheirBounds_data();
    void actionsEndWithinTheirBounds();
};

// One class session from opening to closing, driven through the Controller as the program does it.
// The steps build on each other: the vote counts and poll numbers expected late in the test
// include those from the start.
void TestTallomirWebBase::classSessionWithTwoPolls()
{
    // Comes first because a course that is not enabled is not asked about, and openSession() would
    // then send nothing.
    QVERIFY(f->enable());
    peer->setReply(QStringLiteral("StartSessionMAC"), "<R><Session ID=\"S-77\"/></R>");
    peer->setReply(QStringLiteral("FetchVotesMAC"), votes({}));

    // Opening: the course list, then the session; the ID goes to the stack.
    ErrResp error;
    f->controller.openSession(error);
    QCOMPARE(f->stack.getQBaseSessionID(f->source.getBaseIdx()), QStringLiteral("S-77"));
    QCOMPARE(operations(peer->requests()), QStringList({"FetchCourseDetailsMAC", "StartSessionMAC"}));
    // The course is expected in the third decoded part of the request. value(2) gives an empty
    // array when there are fewer parts, so the comparison fails instead of reading past the end.
    QCOMPARE(peer->requests().at(1).decoded.value(2).contains("CourseName=\"Bio\""), true);

    // First poll: announced with its number, then fetched.
    peer->clearRequests();
    f->controller.startVoteSession(nullptr);
    IVoteSession *first = f->stack.getCurrentSession();
    QCOMPARE(f->parameters->sessionId, QStringLiteral("S-77"));
    QCOMPARE(first->getStatus(), int(Running));
    // The usage count is above zero while a fetch loop works with the stack, which makes its
    // return to 0 the sign that the loops have ended.
    QVERIFY(f->stack.getUsageCount() > 0);
    QVERIFY(f->source.isVoteCollectionFinished());
    // The fetches come from the loop and not from startVoteSession() itself, so the first one has
    // to be waited for. The announcement must still stand before it in the list.
    QTRY_VERIFY(operations(peer->requests()).contains("FetchVotesMAC"));
    QCOMPARE(peer->requests().first().operation, QStringLiteral("StartPollingMAC"));
    QCOMPARE(pollNumberOf(peer->requests().first()), QStringLiteral("1"));

    // Web votes reach the running poll once each; a changed answer again.
    peer->setReply(QStringLiteral("FetchVotesMAC"), votes({row(1, "A", voter(1)), row(1, "B", voter(2))}));
    QTRY_COMPARE(first->getVoteCount(), 2);
    // Of these three rows one adds a vote: voter 1 changes from A to C, voter 2 repeats B, and no
    // poll 7 exists for the last one. The count therefore goes from 2 to 3.
    peer->setReply(QStringLiteral("FetchVotesMAC"),
                   votes({row(1, "C", voter(1)), row(1, "B", voter(2)), row(7, "D", voter(3))}));
    QTRY_COMPARE(first->getVoteCount(), 3);
    const int fetchesSoFar = operations(peer->requests()).count("FetchVotesMAC");
    // Waits for at least three further fetches: with 5 so far, it waits until there are 8. They
    // bring the same rows again, so an unchanged count afterwards shows that repeats are not
    // counted.
    QTRY_VERIFY(operations(peer->requests()).count("FetchVotesMAC") > fetchesSoFar + 2);
    QCOMPARE(first->getVoteCount(), 3);
    // The newest answer stands first in the history, so this reads C and not the A sent before.
    QCOMPARE(toQString(first->getVoteHistory(voter(1)).first()->getVoteAnswer()), QStringLiteral("C"));

    // Stop, and the second poll at once, within the first loop's final
    // fetches: a row of poll 2 fetched by the first loop already reaches it.
    takeLines();
    peer->clearRequests();
    peer->setReply(QStringLiteral("FetchVotesMAC"),
                   votes({row(1, "C", voter(1)), row(1, "B", voter(2)), row(2, "E", voter(4))}));
    // Nothing waits between the stop and the start, so the second poll begins while the first loop
    // still has its final fetches to make.
    f->controller.stopVoteSession();
    f->controller.startVoteSession(nullptr);
    IVoteSession *second = f->stack.getCurrentSession();
    QVERIFY(second != first);
    // Compared without waiting: the end of poll 1 and the start of poll 2 have been sent by the
    // time the two Controller calls return.
    QCOMPARE(pollNumbers(peer->requests(), "EndPollingMAC"), QStringList{"1"});
    QCOMPARE(pollNumbers(peer->requests(), "StartPollingMAC"), QStringList{"2"});
    QTRY_COMPARE(second->getVoteCount(), 1);

    // Later rows of poll 1 still go to poll 1 while poll 2 runs.
    peer->setReply(QStringLiteral("FetchVotesMAC"),
                   votes({row(1, "D", voter(5)), row(2, "E", voter(4)), row(2, "A", voter(6))}));
    // Voter 4 was counted before, so voter 6 brings poll 2 to 2. The row of voter 5 raises poll 1
    // from 3 to 4 although that poll has been stopped.
    QTRY_COMPARE(second->getVoteCount(), 2);
    QTRY_COMPARE(first->getVoteCount(), 4);

    // Closing stops the running poll, then ends the session.
    f->controller.closeSession();
    // The requests were last cleared just before poll 1 was stopped, so both ends are in the list:
    // 1 from that stop and 2 from the closing.
    QCOMPARE(pollNumbers(peer->requests(), "EndPollingMAC"), QStringList({"1", "2"}));
    QCOMPARE(operations(peer->requests()).filter("Session"), QStringList{"EndSessionMAC"});
    QTRY_COMPARE(f->stack.getUsageCount(), 0);
    // After the closing the source holds no session, so a new poll is refused. This comes after
    // the wait for the loops, so the refusal is not mixed up with one still running.
    QVERIFY(!f->source.startVotes(f->newPoll(), f->source.getBaseIdx(), f->parameters));

    // Each loop, by its own count: after the check that first saw the stop,
    // exactly three more fetches; the second loop fetched only after the
    // first had finished.
    const QList<Loop> loops = loopsOf(takeLines());
    // The lines were taken just before the first stop, so the first loop's list begins in the
    // middle of its numbering, while the second loop is complete and must begin at 1.
    QCOMPARE(loops.size(), 2);
    for (const Loop &loop : loops) {
        QCOMPARE(loop.afterStop, 3);
        // Consecutive numbers within one entry show that the lines of the two loops were not
        // interleaved, which would have been the case had they run at the same time.
        for (int i = 1; i < loop.fetches.size(); ++i)
            QCOMPARE(loop.fetches.at(i), loop.fetches.at(i - 1) + 1);
    }
    QCOMPARE(loops.at(1).fetches.first(), 1);
}

// A service that answers a byte a second: a call ends at its limit as a
// network error does, and stopping web voting (the program's Quit does) ends
// the fetch loop or the connection watch at once, a call in flight aborted.
void TestTallomirWebBase::tricklingServiceCallsEnd_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("limitMs");
    QTest::newRow("a course list runs out its limit") << "FetchCourseDetailsMAC" << 3000;
    // A limit of 0 means that the call limit is left as it is: the row ends the call by stopping
    // the source, not by letting its time run out.
    QTest::newRow("stop during a vote fetch") << "FetchVotesMAC" << 0;
    QTest::newRow("stop during a ping") << "PingWS" << 0;
}

void TestTallomirWebBase::tricklingServiceCallsEnd()
{
    QFETCH(QString, operation);
    QFETCH(int, limitMs);
    // A peer of its own, which a watchdog stops when a call would outlast it
    // all: a call that is never cut still ends, and the test fails instead
    // of hanging.
    WebVotingPeer slow;
    QVERIFY(slow.start());
    // The variable points to the other peer's CA file just while the Fixture is built and is put
    // back straight after. A later check that fails and returns early then cannot leave the wrong
    // file for the following tests.
    const QByteArray sharedCa = qgetenv(TlsSettings::environmentVariable());
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(slow.caFile()));
    auto x = std::make_unique<Fixture>(slow);
    qputenv(TlsSettings::environmentVariable(), sharedCa);
    if (limitMs > 0)
        x->protocol.setCallLimitMs(limitMs);
    QVERIFY(x->enable());
    MessageBoxAnswerer answerer;
    // The poll is started while the peer still behaves, so session and announcement go through and
    // the fault meets the fetches.
    if (operation == QLatin1String("FetchVotesMAC")) {
        slow.setReply(QStringLiteral("StartSessionMAC"), "<Session ID=\"S-7\"/>");
        QVERIFY(!x->open().empty());
        QVERIFY(x->start(x->newPoll()));
    }
    const auto seen = [&] { return operations(slow.requests()).contains(operation); };
    slow.setMisbehaviour(operation, WebVotingPeer::Misbehaviour::Trickle);
    constexpr int kWatchdogMs = 40000;
    std::mutex watchdogLock;
    std::condition_variable watchdogWake;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(watchdogLock);
        // wait_for() gives false only if done is still false when the 40 seconds are over, and
        // then the peer is stopped. Because done is tested before waiting as well, a notice sent
        // before the thread gets here is not lost.
        if (!watchdogWake.wait_for(lock, std::chrono::milliseconds(kWatchdogMs), [&] { return done; }))
            slow.stop();
    });
    QElapsedTimer clock;
    if (operation == QLatin1String("FetchCourseDetailsMAC")) {
        clock.start();
        QStringList names;
        QCOMPARE(courses(x->source.askCourseList(kCourse, names, false)), QString());
    } else {
        if (operation == QLatin1String("PingWS"))
            x->source.run();
        // The clock starts once the call has reached the peer, so the measured time is that of the
        // stop and not of the wait for the call to begin.
        QTRY_VERIFY_WITH_TIMEOUT(seen(), 10000);
        clock.start();
        x->source.stopRFActivity();
    }
    const qint64 took = clock.elapsed();
    {
        std::lock_guard<std::mutex> lock(watchdogLock);
        // Set under the lock, so that the change cannot fall between the watchdog's test of the
        // flag and its going to sleep, where the notice would be lost.
        done = true;
    }
    watchdogWake.notify_all();
    // The thread uses the mutex, the condition and the flag of this function, so it must have
    // ended before they go out of scope.
    watchdog.join();
    // Bounds far above the limit or the abort on a loaded machine, far below
    // the watchdog (and the minutes the trickle would last).
    const qint64 bound = limitMs > 0 ? limitMs + 8000 : 8000;
    // With a limit of 3000 ms the call may take up to 11000; the two stopping rows have 8000 from
    // the stop on.
    QVERIFY2(took < bound, qPrintable(QString::number(took)));
    if (limitMs > 0) {
        // The lower bound shows that the call was cut by its limit and did not fail at once for
        // another reason; 100 ms are allowed for the coarseness of timers.
        QVERIFY2(took >= limitMs - 100, qPrintable(QString::number(took)));
        // As after a network error: the box, and the list empty.
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Tallomir GO: Network or server error"));
    }
    x.reset();
}

// Vote fetches that trickle a byte a second, each cut at the call limit: a
// poll's stop, or the class session's close with the wait for the final
// fetches (the Quit road's), takes one limit in all, the fetch in flight and
// the stop's own calls included, not one per call; the final fetches left
// when it ran out are not tried.
void TestTallomirWebBase::stopWhileFetchesTrickle_data()
{
    QTest::addColumn<bool>("close");
    // The fetch must be the first entry: the rest are the stop's own calls, and the end of the
    // test looks in the log for everything after the first.
    QTest::addColumn<QStringList>("trickling");
    const QString fetch = QStringLiteral("FetchVotesMAC");
    QTest::newRow("stop of the poll") << false << QStringList{fetch};
    QTest::newRow("stop of the poll, its end trickling too") << false << QStringList{fetch, "EndPollingMAC"};
    QTest::newRow("close of the class session") << true << QStringList{fetch};
    QTest::newRow("close of the class session, every call trickling")
        << true << QStringList{fetch, "EndPollingMAC", "EndSessionMAC"};
}

void TestTallomirWebBase::stopWhileFetchesTrickle()
{
    QFETCH(bool, close);
    QFETCH(QStringList, trickling);
    constexpr int kLimitMs = 3000;
    WebVotingPeer slow;
    QVERIFY(slow.start());
    const QByteArray sharedCa = qgetenv(TlsSettings::environmentVariable());
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(slow.caFile()));
    auto x = std::make_unique<Fixture>(slow);
    qputenv(TlsSettings::environmentVariable(), sharedCa);
    // Set before any call is made, so that all calls of this client have the short limit.
    x->protocol.setCallLimitMs(kLimitMs);
    QVERIFY(x->enable());
    slow.setReply(QStringLiteral("StartSessionMAC"), "<Session ID=\"S-7\"/>");
    ErrResp error;
    x->controller.openSession(error);
    QCOMPARE(x->stack.getQBaseSessionID(x->source.getBaseIdx()), QStringLiteral("S-7"));
    // Set after the session was opened and before the poll starts: the opening is answered
    // normally, and the first fetch already trickles.
    for (const QString &operation : trickling)
        slow.setMisbehaviour(operation, WebVotingPeer::Misbehaviour::Trickle);
    x->controller.startVoteSession(nullptr);
    QCOMPARE(x->stack.getCurrentSession()->getStatus(), int(Running));
    // A fetch is in flight, its answer trickling.
    QTRY_VERIFY_WITH_TIMEOUT(operations(slow.requests()).contains("FetchVotesMAC"), 10000);
    // The stop comes a third of a limit into that fetch, which is cut at its
    // own limit: the stop's calls then have that third left of theirs. A stop
    // at once would have almost none, and on a loaded machine the poll's end
    // would rightly not be tried.
    QTest::qWait(kLimitMs / 3);

    // Roughly, with the fetch begun at 0 and the stop at 1000 ms, the fetch is cut at 3000 and the
    // stop's shared limit ends at 4000. That leaves about 1000 ms for the poll's end and the final
    // fetches, and this clock should read about 3000 when they are over.
    QElapsedTimer clock;
    clock.start();
    if (close) {
        x->controller.closeSession();
        x->controller.awaitFinalFetches();
    } else {
        x->controller.stopVoteSession();
    }
    // Taken as soon as the calls return, this is how long the caller was held. The time until the
    // loop has ended is measured separately below.
    const qint64 guiWaited = clock.elapsed();
    // The wait goes up to 18 seconds, far beyond the 5.5 allowed below, so a loop that ends late
    // fails with its time in the message instead of a bare timeout.
    QTRY_COMPARE_WITH_TIMEOUT(x->stack.getUsageCount(), 0, 6 * kLimitMs);
    const qint64 loopsEnded = clock.elapsed();
    // Far above the limit on a loaded machine, below two limits on top of
    // the time that takes.
    QVERIFY2(guiWaited < kLimitMs + 2500, qPrintable(QString::number(guiWaited)));
    QVERIFY2(loopsEnded < kLimitMs + 2500, qPrintable(QString::number(loopsEnded)));

    const QStringList ops = operations(slow.requests());
    // Must hold before the next line: indexOf() would otherwise give -1 and the fetches made
    // before the stop would be counted as well.
    QVERIFY(ops.contains("EndPollingMAC"));
    // Counts the fetches from the poll's end onwards. A stop with time in hand makes three; here
    // the deadline leaves room for one at most.
    const int finalFetches = ops.mid(ops.indexOf("EndPollingMAC")).count("FetchVotesMAC");
    QVERIFY2(finalFetches <= 1, qPrintable(ops.join(',')));
    const QStringList log = tallomir::test::errorLogEntries();
    QVERIFY2(!log.filter("final fetches of web votes not tried").isEmpty(), qPrintable(log.join('\n')));
    // The stop's own calls that trickled were cut at its deadline.
    for (const QString &operation : trickling.mid(1))
        QVERIFY2(!log.filter(operation + ": given up at the deadline the calls share").isEmpty(),
                 qPrintable(log.join('\n')));
    x.reset();
}

// Each row is a small program run on a fresh fixture. Its text result, the operations it left at
// the peer and the boxes it raised are all compared, so an extra call or an extra box fails the
// row as surely as a wrong result.
void TestTallomirWebBase::edgeCases_data()
{
    using M = WebVotingPeer::Misbehaviour;
    QTest::addColumn<Replies>("replies");
    QTest::addColumn<int>("misbehaviour");
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("boxes");

    // A service in working order: the course is listed and a session start gives S-9. Rows that
    // fail a call use it too, so the failure comes from the misbehaviour and not from a reply that
    // was not set.
    const Replies listed{{"FetchCourseDetailsMAC", kCourseList}, {"StartSessionMAC", "<Session ID=\"S-9\"/>"}};
    const int none = int(M::None);

    // The usage count of 0 shows that the refused start left no fetch loop behind.
    QTest::newRow("startVotes before any session") << listed << none << Call([](Fixture &x) {
        const bool started = x.start(x.newPoll());
        return yes(started) + "," + QString::number(x.stack.getUsageCount());
    }) << "false,0" << QStringList{} << QStringList{};
    // A session is open, but this poll was not handed to startVotes(). The stop is refused without
    // a call to the service.
    QTest::newRow("stopVotes with no poll started") << listed << none << Call([](Fixture &x) {
        x.enable();
        x.open();
        x.peer.clearRequests();
        return yes(x.stop(x.newPoll()));
    }) << "false" << QStringList{} << QStringList{};
    QTest::newRow("course listed only in other letter case")
        << Replies{{"FetchCourseDetailsMAC", "<L><Cd CourseName=\"bio\"/><Cd CourseName=\"Bio\"/></L>"}} << none
        << Call([](Fixture &x) {
               // Enables with the standard list, which replaces the row's own reply. The list is
               // then swapped for one holding just "bio", so the opening asks for it, finds no
               // exact match and sends no session start.
               x.enable();
               x.peer.setReply("FetchCourseDetailsMAC", "<L><Cd CourseName=\"bio\"/></L>");
               const BaseSessionID id = x.open();
               return QString::fromStdString(id) + "|" + yes(x.start(x.newPoll()));
           })
        << "|false" << QStringList{"FetchCourseDetailsMAC"} << QStringList{};
    // Without enable() both the opening and the probe return before any call, even though the
    // service would have listed the course.
    QTest::newRow("course not enabled: nothing asked") << listed << none << Call([](Fixture &x) {
        const BaseSessionID id = x.open();
        return QString::fromStdString(id) + "|" + yes(x.source.checkGOSession(kCourse));
    }) << "|false" << QStringList{} << QStringList{};
    // The probe closes the session it opened and keeps no ID, so the poll started afterwards is
    // refused: "true|false".
    QTest::newRow("checkGOSession opens and closes") << listed << none << Call([](Fixture &x) {
        x.enable();
        const bool onService = x.source.checkGOSession(kCourse);
        return yes(onService) + "|" + yes(x.start(x.newPoll()));
    }) << "true|false" << QStringList{"FetchCourseDetailsMAC", "StartSessionMAC", "EndSessionMAC"}
                                                     << QStringList{};
    // A start whose reply holds no session ID opened nothing: the probe
    // fails (the class start's session box), there is nothing to close, and
    // the class session holds no ID.
    const auto failedStart = [](int startMisbehaviour, const QByteArray &reply) {
        // Captures by value, because the row runs after this function has returned and its
        // parameters are gone. The other helpers that build a Call do the same.
        return Call([=](Fixture &x) {
            x.enable();
            x.peer.setReply("StartSessionMAC", reply);
            // Set for the session start alone, so the course list before it is still answered.
            x.peer.setMisbehaviour("StartSessionMAC", WebVotingPeer::Misbehaviour(startMisbehaviour));
            const bool probed = x.source.checkGOSession(kCourse);
            const BaseSessionID id = x.open();
            return yes(probed) + "|" + QString::fromStdString(id) + "|" + yes(x.start(x.newPoll()));
        });
    };
    // The probe and the opening each ask for the list and then try the start. No EndSessionMAC is
    // expected, as no session came about.
    const QStringList startTwice{"FetchCourseDetailsMAC", "StartSessionMAC", "FetchCourseDetailsMAC",
                                 "StartSessionMAC"};
    // The misbehaviour is applied inside the call, so the column for it stays at none: set there,
    // a fault would also hit the course list and the start would not be reached.
    for (const auto &[name, startMisbehaviour, reply] :
         {std::make_tuple("start answered by a fault", int(M::Fault), QByteArray("<Session ID=\"S-9\"/>")),
          std::make_tuple("start answered without its result", int(M::NoResult), QByteArray()),
          std::make_tuple("start answered by an empty reply", none, QByteArray()),
          std::make_tuple("start reply without a session", none, QByteArray("<R><Course Name=\"Bio\"/></R>")),
          std::make_tuple("start reply with a session without ID", none, QByteArray("<R><Session/></R>")),
          std::make_tuple("start reply with an empty ID", none, QByteArray("<R><Session ID=\"\"/></R>")),
          std::make_tuple("start reply that is no XML", none, QByteArray("<html><body>Service down"))})
        QTest::newRow(name) << listed << none << failedStart(startMisbehaviour, reply) << "false||false" << startTwice
                            << QStringList{};
    // The first opening gives S-9, then every call fails. The second one stops at the course list,
    // shows its box and returns the ID still held, without another session start.
    QTest::newRow("failed course list keeps the ID before") << listed << none << Call([](Fixture &x) {
        x.enable();
        x.open();
        x.peer.setMisbehaviour(WebVotingPeer::Misbehaviour::Fault);
        return QString::fromStdString(x.open());
    }) << "S-9" << QStringList{"FetchCourseDetailsMAC", "StartSessionMAC", "FetchCourseDetailsMAC"}
                                                            << QStringList{"Tallomir GO: Network or server error"};
    QTest::newRow("course list: network error box once") << listed << int(M::Fault) << Call([](Fixture &x) {
        QStringList names;
        const QString list = courses(x.source.askCourseList(kCourse, names, true));
        return list + "|" + names.join(',');
    }) << "|" << QStringList{"FetchCourseDetailsMAC"} << QStringList{"Tallomir GO: Network or server error"};
    QTest::newRow("one course: network error box") << listed << int(M::Fault) << Call([](Fixture &x) {
        QStringList names;
        ErrResp e;
        return courses(x.source.askOneCourseInfo(kCourse, names, true, e));
    }) << "" << QStringList{"FetchCourseDetailsMAC"}
                                                   << QStringList{"Tallomir GO: Network or server error"};
    QTest::newRow("institutions: failed call shows nothing")
        << listed << int(M::Fault) << Call([](Fixture &x) { return x.source.askUnivList("02139", nullptr).join(','); })
        << "" << QStringList{"GetUnivMAC"} << QStringList{};
    // An empty reply is taken as the service's word that the code is unknown and raises a box. A
    // failed call, in the row above, stays silent.
    QTest::newRow("institutions: empty reply is an invalid code")
        << listed << none << Call([](Fixture &x) { return x.source.askUnivList("00000", nullptr).join(','); }) << ""
        << QStringList{"GetUnivMAC"} << QStringList{"Invalid Institution Zip/Postal Code"};
    // X is skipped, while a U without a name keeps its place as an empty entry, hence the two
    // commas. The second reply is a list without any U: the result is empty, but unlike for an
    // empty reply no box appears.
    QTest::newRow("institutions: names in order, none without U")
        << Replies{{"GetUnivMAC", "<L><U UnivName=\"North\"/><X/><U/><U UnivName=\"South\"/></L>"}} << none
        << Call([](Fixture &x) {
               const QString first = x.source.askUnivList("1", nullptr).join(',');
               x.peer.setReply("GetUnivMAC", "<L/>");
               return first + "|" + x.source.askUnivList("1", nullptr).join(',');
           })
        << "North,,South|" << QStringList{"GetUnivMAC", "GetUnivMAC"} << QStringList{};
    QTest::newRow("registration look-up: failed call") << listed << int(M::Fault) << Call([](Fixture &x) {
        QString id = "keep", last, first, middle;
        // Inside the bound of a Synchronize walk's lookup, as the walk calls it.
        const tallomir::WebCallDeadline bound(tallomir::WebAction::Lookup);
        const bool found = x.source.getRegisteredForVellumetId(voter(1), id, last, first, middle, nullptr);
        return yes(found) + "|" + id;
    }) << "false|keep" << QStringList{"GetRegisteredForClickerMAC"}
                                                       << QStringList{};
    // The whole list gives all three courses. The call for one course gives the first whose name
    // matches exactly, zip 1, and passes over "bio". With false as the argument for the
    // instructor's names, the caller's list stays as it was, "kept".
    QTest::newRow("course list: two of the name, the second kept")
        << Replies{{"FetchCourseDetailsMAC", "<L><Cd CourseName=\"Bio\" Zip=\"1\"/><Cd "
                                             "CourseName=\"Bio\" Zip=\"2\"/><Cd CourseName=\"bio\" "
                                             "Zip=\"3\"/></L>"},
                   {"StartSessionMAC", "<Session ID=\"S-1\"/>"}}
        << none << Call([](Fixture &x) {
               QStringList names{"kept"};
               const QString list = courses(x.source.askCourseList(kCourse, names, false));
               ErrResp e;
               const QString one = courses(x.source.askOneCourseInfo(kCourse, names, false, e));
               return list + "|" + one + "|" + names.join(',');
           })
        << "Bio/1,Bio/2,bio/3|Bio/1|kept" << QStringList{"FetchCourseDetailsMAC", "FetchCourseDetailsMAC"}
        << QStringList{};
    // The whole list adds three entries for each header, with an empty one where the middle name
    // is absent: "A,B,C,D,,F". The call for one course takes the header before the course but not
    // the one after it: "A,B,C".
    QTest::newRow("instructor headers: before and after the course")
        << Replies{{"FetchCourseDetailsMAC", "<L><InstHdr FirstName=\"A\" MiddleName=\"B\" LastName=\"C\"/><Cd "
                                             "CourseName=\"Bio\"/><InstHdr FirstName=\"D\" LastName=\"F\"/></L>"}}
        << none << Call([](Fixture &x) {
               QStringList all, one;
               x.source.askCourseList(kCourse, all, true);
               ErrResp e;
               x.source.askOneCourseInfo(kCourse, one, true, e);
               return all.join(',') + "|" + one.join(',');
           })
        << "A,B,C,D,,F|A,B,C" << QStringList{"FetchCourseDetailsMAC", "FetchCourseDetailsMAC"} << QStringList{};
    // Storing an empty name and password removes the sign-in. The call then returns an empty list,
    // with neither a request nor a box.
    QTest::newRow("without a sign-in nothing is asked") << listed << none << Call([](Fixture &x) {
        x.manager.storeUserInfo(QString(), QString());
        QStringList names;
        return courses(x.source.askCourseList(kCourse, names, true));
    }) << "" << QStringList{} << QStringList{};

    const QByteArray rows = "<L><S StudentId=\"s1\" FirstName=\"Ann\" LastName=\"Lee\" MiddleName=\"Q\"/>"
                            "<S StudentId=\"s2\" FirstName=\"Bo\" LastName=\"Moss\" MiddleName=\"R\"/></L>";
    const auto check = [](const QString &student, const QString &last, const QString &first, const QString &middle) {
        // Strings captured by value are const in this lambda, so the call picks the overload that
        // compares them with the rows. The reading rows pass plain local strings and get the
        // overload that writes to them.
        return Call([=](Fixture &x) {
            const tallomir::WebCallDeadline bound(tallomir::WebAction::Lookup);
            return yes(x.source.getRegisteredForVellumetId(voter(1), student, last, first, middle, nullptr));
        });
    };
    const Replies registered{{"GetRegisteredForClickerMAC", rows}};
    // The ID matches the second row, and that is enough although the names are left empty.
    QTest::newRow("checking form: student ID") << registered << none << check("s2", "", "", "") << "true"
                                               << QStringList{"GetRegisteredForClickerMAC"} << QStringList{};
    // The ID matches no row, so the names decide, and last and first name must both fit. The next
    // two rows show that the first or the middle name alone does not do.
    QTest::newRow("checking form: last and first name")
        << registered << none << check("other", "Lee", "Ann", "") << "true" << QStringList{"GetRegisteredForClickerMAC"}
        << QStringList{};
    QTest::newRow("checking form: first name only") << registered << none << check("other", "X", "Ann", "") << "false"
                                                    << QStringList{"GetRegisteredForClickerMAC"} << QStringList{};
    QTest::newRow("checking form: middle name only") << registered << none << check("other", "X", "Y", "Q") << "false"
                                                     << QStringList{"GetRegisteredForClickerMAC"} << QStringList{};
    // Both rows of the reply are read and each overwrites the values of the one before, so the
    // second student, s2, is what remains.
    QTest::newRow("reading form: the last row wins") << registered << none << Call([](Fixture &x) {
        QString id, last, first, middle;
        const tallomir::WebCallDeadline bound(tallomir::WebAction::Lookup);
        const bool found = x.source.getRegisteredForVellumetId(voter(1), id, last, first, middle, nullptr);
        return yes(found) + "|" + QStringList{id, last, first, middle}.join(',');
    }) << "true|s2,Moss,Bo,R" << QStringList{"GetRegisteredForClickerMAC"}
                                                     << QStringList{};
    QTest::newRow("reading form: no row keeps the caller's values")
        << Replies{{"GetRegisteredForClickerMAC", "<L/>"}} << none << Call([](Fixture &x) {
               QString id = "i", last = "l", first = "f", middle = "m";
               const tallomir::WebCallDeadline bound(tallomir::WebAction::Lookup);
               const bool found = x.source.getRegisteredForVellumetId(voter(1), id, last, first, middle, nullptr);
               return yes(found) + "|" + QStringList{id, last, first, middle}.join(',');
           })
        << "false|i,l,f,m" << QStringList{"GetRegisteredForClickerMAC"} << QStringList{};

    // Accepted means that the reply holds an element named Success, at whatever depth. The same
    // word as text, or an empty reply, counts as refused.
    const auto registerWith = [](const QByteArray &reply) {
        return Call([=](Fixture &x) {
            x.peer.setReply("RegisterInstructorMAC", reply);
            return yes(x.source.RegisterInstructor(kCourse));
        });
    };
    QTest::newRow("register: Success element deep inside")
        << listed << none << registerWith("<R><A><Success/></A></R>") << "true" << QStringList{"RegisterInstructorMAC"}
        << QStringList{};
    QTest::newRow("register: Success as text only") << listed << none << registerWith("<R>Success</R>") << "false"
                                                    << QStringList{"RegisterInstructorMAC"} << QStringList{};
    QTest::newRow("register: empty reply")
        << listed << none << registerWith("") << "false" << QStringList{"RegisterInstructorMAC"} << QStringList{};
    // The opposite of a registration: here an empty reply means success and text in it a refusal.
    // A failed call must not be mistaken for an empty reply, which the row with the fault checks.
    QTest::newRow("delete: empty reply") << listed << none
                                         << Call([](Fixture &x) { return yes(x.source.deleteWebCourse(kCourse)); })
                                         << "true" << QStringList{"DelCourseSrvMAC"} << QStringList{};
    QTest::newRow("delete: reply with text") << Replies{{"DelCourseSrvMAC", "refused"}} << none
                                             << Call([](Fixture &x) { return yes(x.source.deleteWebCourse(kCourse)); })
                                             << "false" << QStringList{"DelCourseSrvMAC"} << QStringList{};
    QTest::newRow("delete: failed call") << listed << int(M::Fault)
                                         << Call([](Fixture &x) { return yes(x.source.deleteWebCourse(kCourse)); })
                                         << "false" << QStringList{"DelCourseSrvMAC"} << QStringList{};
    QTest::newRow("rename: empty reply") << listed << none << Call([](Fixture &x) {
        return yes(x.source.renameWebCourse(kCourse, "Bio 2"));
    }) << "true" << QStringList{"RenCourseSrvMAC"}
                                         << QStringList{};
    QTest::newRow("rename: failed call") << listed << int(M::Fault) << Call([](Fixture &x) {
        return yes(x.source.renameWebCourse(kCourse, "Bio 2"));
    }) << "false" << QStringList{"RenCourseSrvMAC"}
                                         << QStringList{};
    // With false as the second argument, a course that is not enabled needs no connection, so the
    // answer is true without a ping.
    QTest::newRow("connection check: course not enabled") << listed << none << Call([](Fixture &x) {
        return yes(x.source.checkNetworkConnectionWithServer(kCourse, false));
    }) << "true" << QStringList{} << QStringList{};
    // The check inside the bound of the action that makes it.
    QTest::newRow("connection check: pure, peer refusing") << listed << int(M::Fault) << Call([](Fixture &x) {
        // With true the ping is sent although the course was not enabled, so the fault of the peer
        // decides the answer.
        const tallomir::WebCallDeadline bound(tallomir::WebAction::Request);
        return yes(x.source.checkNetworkConnectionWithServer(kCourse, true));
    }) << "false" << QStringList{"PingWS"} << QStringList{};
    QTest::newRow("connection check: enabled course") << listed << none << Call([](Fixture &x) {
        x.enable();
        const tallomir::WebCallDeadline bound(tallomir::WebAction::PollCheck);
        return yes(x.source.checkNetworkConnectionWithServer(kCourse, false));
    }) << "true" << QStringList{"PingWS"} << QStringList{};
    // The manager's loads and registrations through the Controller and this source.
    const auto load = [](const QByteArray &list) {
        // Loads the manager from the given list and reads back all it holds, as the flag and five
        // fields: first, middle and last name, zip and university. An absent value leaves an empty
        // place between the commas.
        return Call([=](Fixture &x) {
            x.peer.setReply("FetchCourseDetailsMAC", list);
            x.manager.loadData();
            QString first, middle, last, zip, university;
            x.manager.getInstructorName(first, middle, last);
            x.manager.getInstitution(zip, university);
            return yes(x.manager.isGOEnabled()) + "|" + QStringList{first, middle, last, zip, university}.join(',');
        });
    };
    // The names from the header are taken over even though no course matches. Zip and university
    // stay empty, as "bio" is not this course.
    QTest::newRow("manager: only the exact name enables")
        << listed << none << load("<L><InstHdr FirstName=\"A\" LastName=\"C\"/><Cd CourseName=\"bio\"/></L>")
        << "false|A,,C,," << QStringList{"FetchCourseDetailsMAC"} << QStringList{};
    // The full load goes through the whole list and the last match wins, zip 2. The one-course
    // load further down takes the first match, zip 7.
    QTest::newRow("manager: the later of two courses")
        << listed << none
        << load("<L><Cd CourseName=\"Bio\" UnivName=\"One\" Zip=\"1\"/><Cd CourseName=\"Bio\" "
                "UnivName=\"Two\" Zip=\"2\"/></L>")
        << "true|,,,2,Two" << QStringList{"FetchCourseDetailsMAC"} << QStringList{};
    // The one-course load after a course is selected: a web course has no
    // cloud id, and the service knows it by its name.
    QTest::newRow("manager: one-course load of a course without a cloud id") << listed << none << Call([](Fixture &x) {
        x.settings.setCourseId(QString());
        x.peer.setReply("FetchCourseDetailsMAC", "<L><Cd CourseName=\"Other\"/><Cd CourseName=\"Bio\" "
                                                 "Zip=\"7\"/><Cd CourseName=\"Bio\" Zip=\"8\"/></L>");
        x.manager.loadDataForOneCourse();
        QString zip, university;
        x.manager.getInstitution(zip, university);
        return yes(x.manager.isGOEnabled()) + "|" + zip;
    }) << "true|7" << QStringList{"FetchCourseDetailsMAC"} << QStringList{};
    QTest::newRow("manager: no instructor header keeps the names") << listed << none << Call([load](Fixture &x) {
        // The service answers this registration with an empty reply, which counts as refused, yet
        // the manager holds the names from then on. The load that follows brings a zip but no
        // header, so just the institution changes.
        x.manager.registerInstructor("e", "p", "Ann", "Q", "Lee", "9", "U");
        x.peer.clearRequests();
        return load("<L><Cd CourseName=\"Bio\" Zip=\"5\"/></L>")(x);
    }) << "true|Ann,Q,Lee,5," << QStringList{"FetchCourseDetailsMAC"}
                                                                   << QStringList{};
    const auto registration = [](const QByteArray &reply) {
        return Call([=](Fixture &x) {
            x.peer.setReply("RegisterInstructorMAC", reply);
            const bool registered =
                x.manager.registerInstructor("ann@example.edu", "pw", "Ann", "Q", "Lee", "02139", "State U");
            // Looks at the first part of the first request. value() gives an empty one if nothing
            // was sent, and the last field of the result then reads false.
            const QByteArray sent = x.peer.requests().value(0).decoded.value(0);
            return yes(registered) + "|" + yes(x.manager.isGOEnabled()) + "|" +
                   yes(sent.contains("CourseName=\"Bio\"") && sent.contains("Zip=\"02139\"") &&
                       sent.contains("FirstName=\"Ann\""));
        });
    };
    QTest::newRow("manager: registration accepted")
        << listed << none << registration("<R><Success/></R>") << "true|true|true"
        << QStringList{"RegisterInstructorMAC"} << QStringList{};
    // A refusal leaves the course not enabled, though the request itself carried the right data,
    // as the last field shows.
    QTest::newRow("manager: registration refused")
        << listed << none << registration("<R><Failure/></R>") << "false|false|true"
        << QStringList{"RegisterInstructorMAC"} << QStringList{};
    // enable() comes first so that there is a flag to lose: an accepted deletion clears it, a
    // refused one leaves it set.
    const auto deletion = [](const QByteArray &reply) {
        return Call([=](Fixture &x) {
            x.enable();
            x.peer.setReply("DelCourseSrvMAC", reply);
            const bool deleted = x.manager.deleteCourse(kCourse);
            return yes(deleted) + "|" + yes(x.manager.isGOEnabled());
        });
    };
    QTest::newRow("manager: deletion clears the flag")
        << listed << none << deletion("") << "true|false" << QStringList{"DelCourseSrvMAC"} << QStringList{};
    QTest::newRow("manager: refused deletion keeps it")
        << listed << none << deletion("not yours") << "false|true" << QStringList{"DelCourseSrvMAC"} << QStringList{};
    QTest::newRow("vote rows: non-XML, bad poll numbers, rows before an error")
        << listed << none << Call([](Fixture &x) {
               x.enable();
               x.open();
               IVoteSession *poll = x.newPoll();
               x.start(poll);
               // Of all that is passed in here one vote arrives, from "y". The first text is no
               // XML, no poll has the number 0, "one" is no number, and the unfinished last
               // element ends the reading without taking back the row before it.
               x.source.analyseVotesResponse("Exception thrown");
               x.source.analyseVotesResponse(votes({row(0, "A", voter(1))}).toStdString());
               x.source.analyseVotesResponse("<V><Poll IdX=\"one\" Vote=\"A\" StudentID=\"x\"/>"
                                             "<Poll IdX=\"1\" Vote=\"B\" StudentID=\"y\"/><Poll <");
               const QList<IVoteElement *> handed = poll->getVotes();
               x.stop(poll);
               // The loop must have ended before the requests are cleared, or a late fetch would
               // turn up in a list that the row expects to be empty.
               if (!QTest::qWaitFor([&] { return x.stack.getUsageCount() == 0; }, 10000))
                   return QStringLiteral("loop still running");
               x.peer.clearRequests();
               QStringList voters;
               for (IVoteElement *e : handed)
                   voters << toQString(e->getClickerID());
               return voters.join(',');
           })
        << "y" << QStringList{} << QStringList{};
    QTest::newRow("fetch failing: the loop goes on") << listed << none << Call([](Fixture &x) {
        x.enable();
        x.open();
        x.peer.setMisbehaviour(WebVotingPeer::Misbehaviour::Fault);
        IVoteSession *poll = x.newPoll();
        x.start(poll);
        // Counted from enable() on: course list, session start, poll start, then the fetches. Four
        // requests thus mean that at least one fetch has met the fault.
        if (!QTest::qWaitFor([&] { return x.peer.requests().size() >= 4; }, 10000))
            return QStringLiteral("no fetches");
        x.peer.setMisbehaviour(WebVotingPeer::Misbehaviour::None);
        x.peer.setReply("FetchVotesMAC", votes({row(1, "A", voter(1))}));
        if (!QTest::qWaitFor([&] { return poll->getVoteCount() == 1; }, 10000))
            return QStringLiteral("no vote after the failures");
        x.stop(poll);
        if (!QTest::qWaitFor([&] { return x.stack.getUsageCount() == 0; }, 10000))
            return QStringLiteral("loop still running");
        x.peer.clearRequests();
        return QString::number(poll->getVoteCount());
    }) << "1" << QStringList{} << QStringList{};
}

// Runs one row. init() has emptied the replies, so what the row does not name is answered by an
// empty reply.
void TestTallomirWebBase::edgeCases()
{
    QFETCH(Replies, replies);
    QFETCH(int, misbehaviour);
    QFETCH(Call, call);
    QFETCH(QString, result);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, boxes);

    for (auto it = replies.cbegin(); it != replies.cend(); ++it)
        peer->setReply(it.key(), it.value());
    // Cleared before the call, so that the list compared below holds the requests of this row
    // alone.
    peer->clearRequests();
    peer->setMisbehaviour(WebVotingPeer::Misbehaviour(misbehaviour));
    // Must exist before the call: a message box waits for its answer, and without an answerer the
    // test would hang there.
    MessageBoxAnswerer answerer;
    QCOMPARE(call(*f), result);
    QCOMPARE(operations(peer->requests()), requests);
    QStringList shown;
    for (const MessageBoxAnswerer::Seen &box : answerer.seen())
        shown << box.text;
    // Compares the texts in the order shown, so a box that appears twice fails the row as well.
    QCOMPARE(shown, boxes);
}

// Operations that the web source answers by itself. The rows pin down their fixed results, which
// callers written for other sources may rely on.
void TestTallomirWebBase::fixedAnswers_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("result");

    // Puts a known text into the ErrResp before the call and adds a remark to the result if the
    // text or the error flag has changed. A row whose expected text is empty thus also checks that
    // the caller's error was left alone.
    const auto text = [](std::function<QString(TallomirWebBase &, ErrResp &)> op) {
        return Call([op](Fixture &x) {
            ErrResp e;
            e.errorText = "as given";
            const QString r = op(x.source, e);
            return r + (e.errorText == QLatin1String("as given") && !e.error ? "" : " (ErrResp written)");
        });
    };
    QTest::newRow("instructorAccountCreation") << text([](TallomirWebBase &s, ErrResp &e) {
        return s.instructorAccountCreation("a", "b", "c", "d", "e", "f", e);
    }) << "";
    QTest::newRow("getCourseRosterRequest")
        << Call([](Fixture &x) { return yes(x.source.getCourseRosterRequest() == nullptr); }) << "true";
    QTest::newRow("isVoteCollectionFinished")
        << Call([](Fixture &x) { return yes(x.source.isVoteCollectionFinished()); }) << "true";
    QTest::newRow("getBaseFirmwareVersion")
        << Call([](Fixture &x) { return QString::number(x.source.getBaseFirmwareVersion()); }) << "0";
    QTest::newRow("createInstructorRegistrationRecord") << text([](TallomirWebBase &s, ErrResp &e) {
        return s.createInstructorRegistrationRecord(QJsonObject(), "x", true, e, true);
    }) << "";
    QTest::newRow("updateInstructorRegistrationRecord") << text([](TallomirWebBase &s, ErrResp &e) {
        return s.updateInstructorRegistrationRecord(QJsonObject(), "x", true, e, true);
    }) << "";
    QTest::newRow("instructorRegistrationRecordUponLaunch") << text([](TallomirWebBase &s, ErrResp &e) {
        return s.instructorRegistrationRecordUponLaunch(QJsonObject(), "x", true, e, true);
    }) << "";
    QTest::newRow("getInstructorRegistrationServerTime") << text([](TallomirWebBase &s, ErrResp &e) {
        QJsonObject o;
        return s.getInstructorRegistrationServerTime(o, true, e, true);
    }) << "";
    QTest::newRow("login") << text([](TallomirWebBase &s, ErrResp &e) { return s.login("a", "b", e); }) << "";
    QTest::newRow("keepConnectionAlive") << text([](TallomirWebBase &s, ErrResp &e) {
        return s.keepConnectionAlive("a", "b", e);
    }) << "";
    QTest::newRow("askOneCourseRoster") << text([](TallomirWebBase &s, ErrResp &e) {
        QStringList l;
        return s.askOneCourseRoster("a", l, true, e);
    }) << "";
    QTest::newRow("getCourseDisciplines")
        << text([](TallomirWebBase &s, ErrResp &e) { return QString::number(s.getCourseDisciplines(e).size()); })
        << "0";
    QTest::newRow("askRequestDeleteVornCourse") << text([](TallomirWebBase &s, ErrResp &e) {
        QStringList l;
        return yes(s.askRequestDeleteVornCourse("a", l, true, e));
    }) << "false";
    // The expected result here and in the profile and password rows is a literal method name
    // returned as text, not the outcome of a request.
    QTest::newRow("createWebCourse") << text([](TallomirWebBase &s, ErrResp &e) {
        WebServerCourse c;
        return s.createWebCourse(c, e);
    }) << "VellumetAPI::createCourse";
    QTest::newRow("searchInstitutions") << text([](TallomirWebBase &s, ErrResp &e) {
        QJsonObject o;
        return yes(s.searchInstitutions(o, "x", e));
    }) << "false";
    QTest::newRow("getInstructorProfile") << text([](TallomirWebBase &s, ErrResp &e) {
        QJsonObject o;
        return s.getInstructorProfile(o, e);
    }) << "VellumetAPI::getInstructorProfile";
    QTest::newRow("setInstructorProfile") << text([](TallomirWebBase &s, ErrResp &e) {
        QJsonObject o;
        return s.setInstructorProfile(o, e);
    }) << "VellumetAPI::setInstructorProfile";
    QTest::newRow("passwordReset") << text([](TallomirWebBase &s, ErrResp &e) {
        QJsonObject o;
        return s.passwordReset(o, e);
    }) << "VellumetAPI::passwordReset";
    QTest::newRow("updatePassword") << text([](TallomirWebBase &s, ErrResp &e) {
        QJsonObject o;
        return s.updatePassword(o, e);
    }) << "VellumetAPI::updatePassword";
    QTest::newRow("sendCorrectAnswer") << Call([](Fixture &x) {
        return x.source.sendCorrectAnswer("A", 1, QUuid(), nullptr, true);
    }) << "";
    QTest::newRow("sendDeleteQuestion") << text([](TallomirWebBase &s, ErrResp &e) {
        return s.sendDeleteQuestion(nullptr, e);
    }) << "";
    QTest::newRow("sendDeleteSession") << text([](TallomirWebBase &s, ErrResp &e) {
        return s.sendDeleteSession(QUuid::createUuid(), e);
    }) << "";
    // The six switches report success without doing anything at the service, and the last field is
    // the base type, 1.
    QTest::newRow("source switches and screen") << Call([](Fixture &x) {
        x.source.printToScreen("hello", 1);
        return QStringList{yes(x.source.sendScreenshot(nullptr, 0, nullptr)),
                           yes(x.source.startCaptureBaseCode(nullptr, 0, nullptr)),
                           yes(x.source.stopCaptureBaseCode()),
                           yes(x.source.setInstructorRemoteId("1")),
                           yes(x.source.setWelcomeMessage("hi")),
                           yes(x.source.changeFrequencies(1, 2, "1")),
                           QString::number(x.source.getBaseType())}
            .join(',');
    }) << "true,true,true,true,true,true,1";
}

void TestTallomirWebBase::fixedAnswers()
{
    QFETCH(Call, call);
    QFETCH(QString, result);
    peer->clearRequests();
    QCOMPARE(call(*f), result);
    // None of these answers may cost a call: the course is not enabled here, and the peer must
    // have seen nothing.
    QCOMPARE(operations(peer->requests()), QStringList());
}

void TestTallomirWebBase::frequencyNotice_data()
{
    // One entry is one call of soundFrequencies(), with the scan time in seconds.
    QTest::addColumn<QList<int>>("scanTimes");
    QTest::addColumn<bool>("report");
    QTest::addColumn<int>("earliestMs");
    QTest::addColumn<int>("notices");
    QTest::newRow("no scan: next turn of the loop") << QList<int>{0} << true << 0 << 1;
    // The notice comes one second after the scan's own time: 3 seconds of scan give 4000 ms.
    QTest::newRow("three seconds: four seconds later") << QList<int>{3} << true << 4000 << 1;
    QTest::newRow("two calls: two notices") << QList<int>{0, 0} << true << 0 << 2;
    // The third argument switches the notice off, so none may come even after the event loop has
    // run.
    QTest::newRow("not reported") << QList<int>{0} << false << 0 << 0;
}

void TestTallomirWebBase::frequencyNotice()
{
    QFETCH(QList<int>, scanTimes);
    QFETCH(bool, report);
    QFETCH(int, earliestMs);
    QFETCH(int, notices);
    QSignalSpy spy(&f->bridge, SIGNAL(frequenciesAreFreeSignal()));
    QElapsedTimer clock;
    clock.start();
    for (int scan : scanTimes)
        f->source.soundFrequencies(unsigned(scan), 1, 2, report, true);
    // Nothing may be sent from inside the call itself, not even for a scan time of 0. The notice
    // needs a turn of the event loop, which has not run yet.
    QCOMPARE(spy.count(), 0);
    if (earliestMs > 0) {
        // Bounded: checks that the notice does not come before its time.
        QTest::qWait(50);
        QCOMPARE(spy.count(), 0);
        // Waits up to two seconds past the earliest time, so 6000 ms for the scan of 3 seconds.
        // The check after it makes sure that the notice was not early.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), notices, earliestMs + 2000);
        QVERIFY(clock.elapsed() >= earliestMs);
    } else if (notices > 0) {
        QTRY_COMPARE(spy.count(), notices);
    } else {
        // Bounded: checks that a scan not reported sends no notice.
        QTest::qWait(50);
        QCOMPARE(spy.count(), notices);
    }
}

// Which rows of a vote reply reach poll 1 (poll 2 has no collector), for
// the service's plain form and for replies that only a full XML reader gets
// right: a malformed reply hands the rows before the fault and none after.
void TestTallomirWebBase::voteRows_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("handed");
    // A good row, placed before the fault in most of the malformed replies. Its arrival as "a=A"
    // shows that rows read before the fault are kept.
    const QByteArray a = R"(<Poll IdX="1" Vote="A" StudentID="a"/>)";
    // The row for poll 2 is not handed over, and an element with its own end tag counts like a
    // self-closed one.
    QTest::newRow("service form") << QByteArray(R"(<Votes><Poll IdX="1" Vote="A" StudentID="a"/>)"
                                                R"(<Poll IdX="2" Vote="B" StudentID="b"/>)"
                                                R"(<Poll IdX="1" Vote="C" StudentID="c"></Poll></Votes>)")
                                  << "a=A,c=C";
    // Within single quotes the double quotes belong to the value, so the answer is "E" with its
    // quotes. The order of the attributes and the blanks around the equals sign make no
    // difference.
    QTest::newRow("nested, single quotes, blanks")
        << QByteArray("<R>\r\n <Votes >\n<Poll  StudentID = 'd' Vote='\"E\"' IdX='1' />\n</Votes></R>\n") << "d=\"E\"";
    QTest::newRow("entity") << QByteArray(R"(<V><Poll IdX="1" Vote="A&amp;B" StudentID="e"/></V>)") << "e=A&B";
    // XML turns a tab inside an attribute value into a space, so the answer arrives as "A B".
    QTest::newRow("tab in a value") << QByteArray("<V><Poll IdX=\"1\" Vote=\"A\tB\" StudentID=\"f\"/></V>") << "f=A B";
    QTest::newRow("non-ASCII answer") << QByteArray("<V><Poll IdX=\"1\" Vote=\"\xc3\xa9\" StudentID=\"g\"/></V>")
                                      << QString::fromUtf8("g=\xc3\xa9");
    QTest::newRow("declaration and comment")
        << QByteArray(R"(<?xml version="1.0"?><V><!-- c --><Poll IdX="1" Vote="A" StudentID="h"/></V>)") << "h=A";
    QTest::newRow("text between rows") << QByteArray("<V>x" + a + "</V>") << "a=A";
    // The fault is the end tag W, which closes nothing. The row after it is well formed, but the
    // reading has already ended.
    QTest::newRow("mismatched end tag") << QByteArray("<V>" + a + R"(</W><Poll IdX="1" Vote="B" StudentID="j"/></V>)")
                                        << "a=A";
    // A repeated attribute makes the whole element malformed, so the row is dropped and neither B
    // nor C is handed over.
    QTest::newRow("attribute given twice")
        << QByteArray("<V>" + a + R"(<Poll IdX="1" Vote="B" Vote="C" StudentID="k"/></V>)") << "a=A";
    QTest::newRow("no blank between attributes")
        << QByteArray("<V>" + a + R"(<Poll IdX="1"Vote="B" StudentID="l"/></V>)") << "a=A";
    // XML allows one root element, so a second one after the end of the first is a fault and not a
    // further row.
    QTest::newRow("row after the root") << QByteArray("<V>" + a + R"(</V><Poll IdX="1" Vote="B" StudentID="m"/>)")
                                        << "a=A";
    QTest::newRow("cut short") << QByteArray("<V>" + a + R"(<Poll IdX="1" Vote="B" StudentID="n")") << "a=A";
    // The reader checks the encoding before it hands any row.
    QTest::newRow("bad UTF-8 after a row")
        << QByteArray("<V>" + a + "<Poll IdX=\"1\" Vote=\"\xc3\" StudentID=\"o\"/></V>") << "";
}

void TestTallomirWebBase::voteRows()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, handed);
    peer->setReply(QStringLiteral("StartSessionMAC"), "<Session ID=\"S-3\"/>");
    // The fetch loop that runs beside the test gets replies without rows, so the votes in the poll
    // can come from the direct call below and from nowhere else.
    peer->setReply(QStringLiteral("FetchVotesMAC"), votes({}));
    // The debug log on and off: the reply is read in different ways then.
    for (const bool logged : {true, false}) {
        // The fixture before is destroyed first, so that two clients do not talk to the peer at
        // the same time. Each pass gets a new poll with the number 1 and no votes.
        f.reset();
        f = std::make_unique<Fixture>(*peer);
        QVERIFY(f->enable());
        QCOMPARE(f->open(), BaseSessionID("S-3"));
        IVoteSession *poll = f->newPoll();
        QVERIFY(f->start(poll));
        QLoggingCategory::setFilterRules(logged ? QStringLiteral("tmq7Category.debug=true")
                                                : QStringLiteral("tmq7Category.debug=false"));
        f->source.analyseVotesResponse(reply.toStdString());
        // Put back before the comparisons, since one that fails leaves the function at once and
        // would otherwise leave the log off for the tests that count debug lines.
        QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=true"));
        QStringList seen;
        for (IVoteElement *e : poll->getVotes())
            seen << toQString(e->getClickerID()) + "=" + toQString(e->getVoteAnswer());
        QCOMPARE(seen.join(','), handed);
        f->stop(poll);
        // The loop must be over before the next pass, which destroys this fixture.
        QTRY_COMPARE(f->stack.getUsageCount(), 0);
    }
}

// A loop whose poll still runs: opening or probing a class session lets it
// finish as for a stopped poll and waits for it; stopping the source and its
// destruction end it after the fetch in flight. No fetch follows any of them.
void TestTallomirWebBase::runningLoopEnds_data()
{
    // The last two rows expect -1, as their loops end without the countdown of final fetches.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("afterStop");
    QTest::newRow("openSession") << "openSession" << 3;
    QTest::newRow("checkGOSession") << "checkGOSession" << 3;
    QTest::newRow("stopRFActivity") << "stopRFActivity" << -1;
    QTest::newRow("destruction") << "destruction" << -1;
}

void TestTallomirWebBase::runningLoopEnds()
{
    QFETCH(QString, how);
    QFETCH(int, afterStop);
    QVERIFY(f->enable());
    peer->setReply(QStringLiteral("StartSessionMAC"), "<Session ID=\"S-5\"/>");
    QCOMPARE(f->open(), BaseSessionID("S-5"));
    IVoteSession *poll = f->newPoll();
    QVERIFY(f->start(poll));
    // The loop has to be at work before the action, or there would be nothing for the action to
    // end.
    QTRY_VERIFY(operations(peer->requests()).contains("FetchVotesMAC"));
    takeLines();

    if (how == QLatin1String("openSession"))
        QCOMPARE(f->open(), BaseSessionID("S-5"));
    else if (how == QLatin1String("checkGOSession"))
        QVERIFY(f->source.checkGOSession(kCourse));
    else if (how == QLatin1String("stopRFActivity"))
        f->source.stopRFActivity();
    else
        f.reset();

    // Read as soon as the action has returned. This is the number of fetches that must not grow
    // any more.
    const QStringList done = operations(peer->requests());
    // After the destruction row there is no fixture, and the poll belonged to its stack, so
    // neither may be touched.
    if (f) {
        // Checked without waiting: the action itself must have waited for the loop. The status of
        // the poll is still Running, so the loop ended without the poll having been stopped.
        QCOMPARE(f->stack.getUsageCount(), 0);
        QCOMPARE(poll->getStatus(), int(Running));
    }
    // The last fetch has to come before the second session start, which shows that the old loop
    // was finished before the new session was asked for.
    if (afterStop >= 0)
        QVERIFY(done.lastIndexOf("FetchVotesMAC") < done.lastIndexOf("StartSessionMAC"));
    const QList<Loop> loops = loopsOf(takeLines());
    // Just one loop wrote its "finished" line, so the action neither left the old one running nor
    // started another.
    QCOMPARE(loops.size(), 1);
    QCOMPARE(loops.first().afterStop, afterStop);
    // Bounded: checks that no fetch follows the end of the loop.
    QTest::qWait(300);
    QCOMPARE(operations(peer->requests()).count("FetchVotesMAC"), done.count("FetchVotesMAC"));
}

// Running the source starts the facade's watch of the service; stopping the
// source ends it.
void TestTallomirWebBase::connectionWatchRunsUntilStopped()
{
    // The watch also reports the source as open once the service answers, which this spy waits
    // for.
    QSignalSpy open(&f->bridge, SIGNAL(baseIsOpenSignal()));
    peer->clearRequests();
    f->source.run();
    QTRY_VERIFY_WITH_TIMEOUT(operations(peer->requests()).contains("PingWS"), 10000);
    QTRY_VERIFY(open.count() > 0);
    f->source.stopRFActivity();
    // Counted after the stop has returned, so a ping that was under way at that moment is already
    // in the number.
    const int pings = operations(peer->requests()).count("PingWS");
    // Bounded: checks that no ping follows the stop; longer than the watch's pause between two.
    QTest::qWait(1500);
    QCOMPARE(operations(peer->requests()).count("PingWS"), pings);
}

// Every instructor's action that waits on a service that stalls, trickles
// its answers or trickles its TLS handshake ends within its bound, the
// window's timers firing meanwhile, though each call's own limit is longer;
// a poll stopped so keeps the votes fetched before. The 30 s bounds are cut
// to kLongBoundMs here.
void TestTallomirWebBase::actionsEndWithinTheirBounds_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("fault");
    const QStringList faults{"stall", "trickle", "handshake"};
    // Five actions with three faults each give 15 rows, and the loop below adds four more.
    for (const char *action : {"stop", "class start", "sign-in", "lookup", "lookup cancelled"})
        for (const QString &fault : faults)
            QTest::addRow("%s, %s", action, qPrintable(fault)) << QString::fromLatin1(action) << fault;
    // The handshake fault is left out here. It hits every connection, while these rows need one
    // operation to fail and the others to be answered.
    for (const QString &fault : faults.mid(0, 2)) {
        QTest::addRow("class start, session check %s", qPrintable(fault)) << "session check" << fault;
        QTest::addRow("sign-in while the watch's ping %ss", qPrintable(fault)) << "ping" << fault;
    }
}

void TestTallomirWebBase::actionsEndWithinTheirBounds()
{
    QFETCH(QString, action);
    QFETCH(QString, fault);
    using M = WebVotingPeer::Misbehaviour;
    // Longer than the 4000 ms of the bounds, so that it is the action's deadline that cuts the
    // call. Were the call's own limit the shorter one, the rows would pass without any bound.
    constexpr int kLimitMs = 8000;
    constexpr int kLongBoundMs = 4000;
    // A loaded machine's lateness past a deadline.
    constexpr int kSlackMs = 1500;
    WebVotingPeer slow;
    QVERIFY(slow.start());
    const QByteArray sharedCa = qgetenv(TlsSettings::environmentVariable());
    qputenv(TlsSettings::environmentVariable(), QFile::encodeName(slow.caFile()));
    auto x = std::make_unique<Fixture>(slow);
    qputenv(TlsSettings::environmentVariable(), sharedCa);
    x->protocol.setCallLimitMs(kLimitMs);
    tallomir::setLongWebActionBoundsForTests(std::chrono::milliseconds(kLongBoundMs));
    // A shared pointer to null still runs its deleter when it goes out of scope. It serves as a
    // guard that puts the real bounds back even when a check fails and returns early.
    const std::shared_ptr<void> restore(nullptr, [](void *) { tallomir::setLongWebActionBoundsForTests({}); });
    QVERIFY(x->enable());
    MessageBoxAnswerer answerer;
    // Boxes that offer a choice are answered by the rejecting button.
    answerer.setRoleAnswers({QMessageBox::RejectRole});

    // A call that is never cut still ends, and the row fails instead of hanging.
    std::mutex watchdogLock;
    std::condition_variable watchdogWake;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(watchdogLock);
        if (!watchdogWake.wait_for(lock, std::chrono::seconds(40), [&] { return done; }))
            slow.stop();
    });
    // Declared after the thread and what the thread uses, so it runs before they are destroyed.
    // The thread is therefore joined on every way out; a std::thread that is destroyed unjoined
    // ends the program.
    const std::shared_ptr<void> endWatchdog(nullptr, [&](void *) {
        {
            std::lock_guard<std::mutex> lock(watchdogLock);
            done = true;
        }
        watchdogWake.notify_all();
        watchdog.join();
    });

    // The fault, on one operation or (empty) on all; the handshake's is on
    // every connection from now on.
    const auto misbehave = [&](const QString &operation) {
        // Forgets the requests made so far, so that underWay() reports calls that met the fault
        // and not the ones from the set-up.
        slow.clearRequests();
        if (fault == QLatin1String("handshake"))
            slow.setHandshakeTrickle(true);
        else if (operation.isEmpty())
            slow.setMisbehaviour(fault == QLatin1String("stall") ? M::Stall : M::Trickle);
        else
            slow.setMisbehaviour(operation, fault == QLatin1String("stall") ? M::Stall : M::Trickle);
    };
    // The faulty call has begun.
    const auto underWay = [&](const QString &operation) {
        // A client held up in the handshake has not sent its request, so a connection has to serve
        // as the sign.
        return fault == QLatin1String("handshake") ? slow.connections() > 0
                                                   : operations(slow.requests()).contains(operation);
    };

    IVoteSession *poll = nullptr;
    if (action == QLatin1String("stop")) {
        slow.setReply(QStringLiteral("StartSessionMAC"), "<Session ID=\"S-7\"/>");
        slow.setReply(QStringLiteral("FetchVotesMAC"), votes({row(1, "A", voter(1)), row(1, "B", voter(2))}));
        ErrResp error;
        x->controller.openSession(error);
        x->controller.startVoteSession(nullptr);
        poll = x->stack.getCurrentSession();
        // Both votes must be in the poll before the fault is set, as the row checks later that the
        // stop keeps them.
        QTRY_COMPARE_WITH_TIMEOUT(poll->getVoteCount(), 2, 10000);
        misbehave(QStringLiteral("FetchVotesMAC"));
        QTRY_VERIFY_WITH_TIMEOUT(underWay(QStringLiteral("FetchVotesMAC")), 10000);
    } else if (action == QLatin1String("ping")) {
        slow.setMisbehaviour(QStringLiteral("PingWS"), fault == QLatin1String("stall") ? M::Stall : M::Trickle);
        slow.clearRequests();
        x->source.run();
        // The ping is stuck before the sign-in begins, so the load has to get past a call already
        // under way. Only the ping has the fault; the course list is answered.
        QTRY_VERIFY_WITH_TIMEOUT(operations(slow.requests()).contains("PingWS"), 10000);
    } else if (action == QLatin1String("session check")) {
        // Only the course list fails, so the ping before it passes and the class start gets as far
        // as the session check.
        misbehave(QStringLiteral("FetchCourseDetailsMAC"));
    } else if (action == QLatin1String("class start")) {
        // All operations fail, so the class start already ends at the connection check.
        misbehave(QString());
    } else if (action.startsWith(QLatin1String("lookup"))) {
        misbehave(QStringLiteral("GetRegisteredForClickerMAC"));
    } else {
        misbehave(QStringLiteral("FetchCourseDetailsMAC"));
    }
    tallomir::test::errorLogEntries();

    // The default, for the sign-in, the class start and the plain lookup. The stop, the ping and
    // the cancelled lookup set their own below.
    int boundMs = kLongBoundMs;
    qint64 took = 0;
    bool sawWait = false;
    qint64 longestGap = 0;
    QElapsedTimer clock;
    if (action == QLatin1String("stop")) {
        boundMs = int(tallomir::webActionBound(tallomir::WebAction::Stop).count());
        GuiTicker ticker;
        clock.start();
        x->controller.stopVoteSession();
        took = clock.elapsed();
        longestGap = ticker.longestGap();
        sawWait = ticker.sawWaitCursor();
        // The final fetches end by themselves; the votes fetched before stay.
        QTRY_COMPARE_WITH_TIMEOUT(x->stack.getUsageCount(), 0, 2 * kLimitMs);
        // The final fetches got no complete answer, yet the two votes from before are still there
        // and the poll counts as finished.
        QCOMPARE(poll->getVoteCount(), 2);
        QCOMPARE(poll->getStatus(), int(Finished));
        QVERIFY(tallomir::test::errorLogEntries().join('\n').contains("FetchVotesMAC"));
    } else if (action == QLatin1String("class start") || action == QLatin1String("session check")) {
        GoEnabledWindow window;
        QStateMachine machine;
        auto *check = new StateCheckingBase(&x->controller, nullptr, nullptr, &x->settings, nullptr, &window);
        // The machine takes ownership of the state and deletes it. The window is declared before
        // the machine and so outlives both.
        machine.addState(check);
        machine.setInitialState(check);
        GuiTicker ticker;
        clock.start();
        machine.start();
        // The machine works through the event loop, which this wait keeps running. Its 40 seconds
        // are far beyond the bound, so a late box fails at the time check with the measured time.
        QTRY_VERIFY_WITH_TIMEOUT(
            !answerer.seen().isEmpty() && answerer.seen().last().text.startsWith(QLatin1String("Tallomir GO ")) &&
                answerer.seen().last().text != QLatin1String("Tallomir GO: Network or server error"),
            40000);
        took = clock.elapsed();
        longestGap = ticker.longestGap();
        sawWait = ticker.sawWaitCursor();
        // The box of the check that failed (after the course list's own).
        QCOMPARE(answerer.seen().last().text, action == QLatin1String("class start")
                                                  ? QStringLiteral("Tallomir GO Network Connection Error")
                                                  : QStringLiteral("Tallomir GO Session Error"));
        machine.stop();
    } else if (action == QLatin1String("sign-in") || action == QLatin1String("ping")) {
        GuiTicker ticker;
        clock.start();
        x->manager.loadData();
        took = clock.elapsed();
        longestGap = ticker.longestGap();
        sawWait = ticker.sawWaitCursor();
        if (action == QLatin1String("ping")) {
            // The ping gave way; the list itself was answered.
            boundMs = int(VellumetSoapProtocol::kYieldAfter.count());
            // The load succeeds although the ping was stuck. The bound for this row is the time
            // after which a ping gives way to another call.
            QVERIFY(x->manager.isGOEnabled());
        } else {
            // enable() had set the flag at the start of the row, so this shows that a load that
            // runs out of time clears it.
            QVERIFY(!x->manager.isGOEnabled());
        }
    } else {
        ClsRegistrationDownload download(&x->manager, &x->controller, &x->settings, &x->variables, true);
        QSignalSpy answered(&download, &ClsRegistrationDownload::downloadRegistrationDone);
        const bool cancel = action == QLatin1String("lookup cancelled");
        // Invalid until the cancel has happened, so it also tells the timer below that the cancel
        // was already made.
        QElapsedTimer sinceCancel;
        QTimer cancelling;
        if (cancel) {
            // A cancel has to take effect far sooner than the deadline: with the slack added,
            // within 2500 ms of the cancel.
            boundMs = 1000;
            QObject::connect(&cancelling, &QTimer::timeout, [&] {
                // Cancels once the lookup's call has reached the peer, so that a call in flight is
                // what gets broken off. The timer can fire during the download because the lookup
                // keeps the event loop running.
                if (!sinceCancel.isValid() && underWay(QStringLiteral("GetRegisteredForClickerMAC"))) {
                    sinceCancel.start();
                    download.abortDownload();
                }
            });
            cancelling.start(20);
        }
        GuiTicker ticker;
        clock.start();
        download.downloadRegistration(QStringLiteral("0123456789AB"));
        // For the cancelled row the time counts from the cancel, as the wait for the call to begin
        // says nothing about how fast the cancel works.
        took = cancel && sinceCancel.isValid() ? sinceCancel.elapsed() : clock.elapsed();
        longestGap = ticker.longestGap();
        const int failures =
            tallomir::test::errorLogEntries().filter(QStringLiteral("GO ID registration error")).size();
        if (cancel) {
            QVERIFY(sinceCancel.isValid());
            // Bounded: an answer would be posted at once.
            QTest::qWait(100);
            QCOMPARE(answered.size(), 0);
            // A cancel is no failure: it neither answers nor leaves an entry in the error log,
            // whereas a lookup that runs out of time does both.
            QCOMPARE(failures, 0);
        } else {
            // As for an ID that is not registered: the walk's failure for it.
            QTRY_COMPARE(answered.size(), 1);
            QCOMPARE(answered.first().first().toInt(), -1);
            QVERIFY(failures >= 1);
        }
    }
    // With the shortened bound this allows 5500 ms, still below the 8000 of a single call, so a
    // row passes only if the action's deadline did the cutting.
    QVERIFY2(took < boundMs + kSlackMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
    // The ticker fires every 20 ms, so a gap of a second or more would mean that the event loop
    // stood still during the wait.
    QVERIFY2(longestGap < 1000, qPrintable(QStringLiteral("the window waited %1 ms").arg(longestGap)));
    // The wait cursor showed while the input was held, and went with the
    // wait; a Synchronize lookup lets the walk's Cancel through, without it.
    QCOMPARE(sawWait, !action.startsWith(QLatin1String("lookup")));
    // Override cursors are stacked, so one that was set and not taken back would still show up
    // here.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // The client goes first, while the peer still runs and before the guards join the watchdog and
    // put the bounds back.
    x.reset();
}

// Creates the QApplication that the cursor and the message boxes need. The include after it brings
// in the meta-object code, which a class with Q_OBJECT needs when it is declared in a source file.
QTEST_MAIN(TestTallomirWebBase)
#include "tst_tallomirwebbase.moc"
