#include "driver/isleeper.h"
#include "driver/sessionsparameters.h"
#include "driver/tallomirfilesystembase.h"
#include "model/modeltesthelpers.h"
#include "model/votesession.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSet>
#include <QtTest>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using namespace modeltest;

namespace {

using Mode = IVoteConstants::VoteMode;

// Records each pause and sleeps a millisecond instead; at pause number
// `holdAt` it tells the test and waits until the source's stop flag is set.
class ShortSleeper : public ISleeper
{
public:
    std::function<bool()> stopRequested;
    int holdAt = -1;
    QSemaphore reachedHold;

    void sleepShort() override {}
    void sleepMedium() override {}
    void sleepLong() override {}
    void sleepOneSecond() override {}
    void sleepTwoSeconds() override {}
    void sleep(int value, char unit) override
    {
        int index;
        {
            std::lock_guard<std::mutex> l(m);
            index = pauses.size();
            pauses << QStringLiteral("%1%2").arg(value).arg(unit);
        }
        if (index == holdAt) {
            reachedHold.release();
            // The stop flag has no signal: looked at each millisecond.
            const QDeadlineTimer bound(10000);
            while (!stopRequested() && !bound.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Stands for the pause itself: time passes, as in the source's own pauses.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QStringList takePauses()
    {
        std::lock_guard<std::mutex> l(m);
        QStringList out = pauses;
        pauses.clear();
        return out;
    }

private:
    std::mutex m;
    QStringList pauses;
};

// The source's session operations are left to a subclass; these answer
// nothing.
class TestFileSystemSource : public TallomirFileSystemBase
{
public:
    TestFileSystemSource(std::uint32_t seed, ShortSleeper *sleeper) : TallomirFileSystemBase(nullptr, seed, sleeper)
    {
        sleeper->stopRequested = [this] { return stopRequested(); };
    }
    ~TestFileSystemSource() override { stopReading(); }

    // Released each time a run of the script ends.
    QSemaphore finished;
    BaseSessionID openSession(const QString &, const QString &, const QUuid &, ErrResp &) override { return {}; }
    bool sendScreenshot(IVoteSessionMutators *, const BaseIdx &, SessionsParameters *) override { return false; }
    bool startCaptureBaseCode(IVoteSessionMutators *, const BaseIdx &, SessionsParameters *) override { return false; }
    bool stopCaptureBaseCode() override { return false; }
    void soundFrequencies(unsigned int, unsigned char, unsigned char, bool, bool) override {}
    unsigned int getBaseFirmwareVersion() override { return 0; }

protected:
    void readFile() override
    {
        TallomirFileSystemBase::readFile();
        finished.release();
    }
};

struct Poll
{
    explicit Poll(Mode mode)
    {
        poll = std::make_unique<VoteSession>(1, mode, false, false, 1, &events, &settings, nullptr, 0, 0, nullptr);
        poll->setStatus(Running);
    }
    // Every element the poll was handed, in order, as "remote|answer|sequence".
    QStringList handed() const
    {
        QStringList out;
        for (IVoteElement *e : poll->getVotes())
            out << QStringLiteral("%1|%2|%3")
                       .arg(toQString(e->getClickerID()), toQString(e->getVoteAnswer()))
                       .arg(int(e->getSequence()));
        return out;
    }
    TestCourseSettings settings;
    RecordingVoteEvents events;
    std::unique_ptr<VoteSession> poll;
};

struct Run
{
    QStringList votes;
    QStringList pauses;
};

// Plays the whole script of a seed into a fresh poll of the mode.
Run runToEnd(std::uint32_t seed, Mode mode)
{
    ShortSleeper sleeper;
    TestFileSystemSource source(seed, &sleeper);
    Poll p(mode);
    SessionsParameters parameters;
    parameters.voteMode = mode;
    source.startVotes(p.poll.get(), 0, &parameters);
    if (!source.finished.tryAcquire(1, 30000))
        qWarning("the script did not end");
    return Run{p.handed(), sleeper.takePauses()};
}

QStringList g_debugLines;
std::mutex g_debugMutex;
void captureDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        return;
    std::lock_guard<std::mutex> l(g_debugMutex);
    g_debugLines << message;
}

} // namespace

Q_DECLARE_METATYPE(IVoteConstants::VoteMode)

class TestTallomirFileSystemBase : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false")); }

    void oneScriptPerSeed_data();
    void oneScriptPerSeed();
    void remotesLogTheirVoteCount();
    void answersComeFromTheModesTable_data();
    void answersComeFromTheModesTable();
    void stoppingEndsTheRunAfterThePauseUnderWay_data();
    void stoppingEndsTheRunAfterThePauseUnderWay();
};

void TestTallomirFileSystemBase::oneScriptPerSeed_data()
{
    QTest::addColumn<uint>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 42") << 42u;
    QTest::newRow("seed 2026") << 2026u;
}

void TestTallomirFileSystemBase::oneScriptPerSeed()
{
    QFETCH(uint, seed);
    const Run first = runToEnd(seed, IVoteConstants::MultipleChoice);
    const Run second = runToEnd(seed, IVoteConstants::MultipleChoice);
    QVERIFY(!first.votes.isEmpty());
    QCOMPARE(second.votes, first.votes);
    QCOMPARE(second.pauses, first.pauses);
    QVERIFY(runToEnd(seed + 1, IVoteConstants::MultipleChoice).votes != first.votes);

    // One pause of 500 to 999 ms before each vote; the remotes vote in their
    // order, at most three times each; the sequence counts on across them.
    QCOMPARE(first.pauses.size(), first.votes.size());
    for (const QString &pause : first.pauses) {
        QVERIFY2(pause.endsWith('m'), qPrintable(pause));
        const int ms = pause.chopped(1).toInt();
        QVERIFY2(ms >= 500 && ms <= 999, qPrintable(pause));
    }
    const QList<ClickerID> &ids = TallomirFileSystemBase::remoteIds();
    int lastRemote = 0;
    QMap<QString, int> perRemote;
    for (int i = 0; i < first.votes.size(); ++i) {
        const QStringList fields = first.votes.at(i).split('|');
        const int remote = ids.indexOf(toStdString(fields.at(0)));
        QVERIFY2(remote >= lastRemote, qPrintable(first.votes.at(i)));
        lastRemote = remote;
        QCOMPARE(fields.at(2).toInt(), i);
        ++perRemote[fields.at(0)];
    }
    for (int count : qAsConst(perRemote))
        QVERIFY(count <= 3);
}

void TestTallomirFileSystemBase::remotesLogTheirVoteCount()
{
    {
        std::lock_guard<std::mutex> l(g_debugMutex);
        g_debugLines.clear();
    }
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
    // Seed 42 has remotes that draw no votes.
    const Run run = runToEnd(42, IVoteConstants::MultipleChoice);
    qInstallMessageHandler(previous);

    QMap<QString, int> cast;
    for (const QString &vote : run.votes)
        ++cast[vote.section('|', 0, 0)];
    const QRegularExpression line(QStringLiteral("^clicker Id\\s+(\\w+)\\s*:\\s+(\\d) votes$"));
    QStringList logged;
    int silent = 0;
    std::lock_guard<std::mutex> l(g_debugMutex);
    for (const QString &text : qAsConst(g_debugLines)) {
        const QRegularExpressionMatch m = line.match(text.simplified());
        if (!m.hasMatch())
            continue;
        logged << m.captured(1);
        QCOMPARE(cast.value(m.captured(1)), m.captured(2).toInt());
        if (m.captured(2) == QLatin1String("0"))
            ++silent;
    }
    QStringList all;
    for (const ClickerID &id : TallomirFileSystemBase::remoteIds())
        all << toQString(id);
    QCOMPARE(logged, all);
    QVERIFY(silent > 0);
}

void TestTallomirFileSystemBase::answersComeFromTheModesTable_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QStringList>("table");
    QTest::newRow("multiple choice") << IVoteConstants::MultipleChoice << QStringList{"A", "B", "C", "D", "E"};
    QTest::newRow("numeric") << IVoteConstants::Numeric
                             << QStringList{"1.2345", "1.0002345",   "2.34567",        "10",        "5",
                                            "-1.8",   "0.012345678", "123456789.9999", "-1.2345E16"};
    QTest::newRow("short answer") << IVoteConstants::ShortAnswer
                                  << QStringList{"HELLO", "OLAH", "BONJOUR", "BONGIORNO", "ABCDEFGHIJKLMNOP"};
    QTest::newRow("long answer: no table") << IVoteConstants::LongAnswer << QStringList{};
    QTest::newRow("self-paced: no table") << IVoteConstants::SelfPaced << QStringList{};
}

void TestTallomirFileSystemBase::answersComeFromTheModesTable()
{
    QFETCH(Mode, mode);
    QFETCH(QStringList, table);
    QSet<QString> seen;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const Run run = runToEnd(seed, mode);
        if (table.isEmpty()) {
            QCOMPARE(run.votes, QStringList());
            QCOMPARE(run.pauses, QStringList());
        }
        for (const QString &vote : run.votes) {
            const QString answer = vote.section('|', 1, 1);
            QVERIFY2(table.contains(answer), qPrintable(vote));
            seen << answer;
        }
    }
    // Enough votes to reach more than one entry of the table.
    QVERIFY(table.isEmpty() || seen.size() > 2);
}

void TestTallomirFileSystemBase::stoppingEndsTheRunAfterThePauseUnderWay_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("stopReading") << "stopReading";
    QTest::newRow("stopVotes") << "stopVotes";
    QTest::newRow("next startVotes") << "startVotes";
    QTest::newRow("destruction") << "destroy";
}

void TestTallomirFileSystemBase::stoppingEndsTheRunAfterThePauseUnderWay()
{
    QFETCH(QString, how);
    const std::uint32_t seed = 7;
    const Run whole = runToEnd(seed, IVoteConstants::MultipleChoice);
    QVERIFY(whole.votes.size() > 3);

    ShortSleeper sleeper;
    sleeper.holdAt = 2;
    auto source = std::make_unique<TestFileSystemSource>(seed, &sleeper);
    Poll p(IVoteConstants::MultipleChoice);
    Poll next(IVoteConstants::MultipleChoice);
    SessionsParameters parameters;
    QVERIFY(source->startVotes(p.poll.get(), 0, &parameters));
    QVERIFY(sleeper.reachedHold.tryAcquire(1, 10000));
    if (how == QLatin1String("stopReading"))
        QVERIFY(source->stopReading());
    else if (how == QLatin1String("stopVotes"))
        QVERIFY(source->stopVotes(p.poll.get(), 0, &parameters));
    else if (how == QLatin1String("startVotes"))
        QVERIFY(source->startVotes(next.poll.get(), 0, &parameters));
    else
        source.reset();

    // The third pause was under way: its vote still lands, nothing after it.
    QCOMPARE(p.handed(), whole.votes.mid(0, 3));
    if (how == QLatin1String("startVotes")) {
        QVERIFY(source->finished.tryAcquire(2, 30000));
        QCOMPARE(next.handed(), whole.votes);
        QCOMPARE(sleeper.takePauses().size(), 3 + whole.pauses.size());
    } else {
        QCOMPARE(sleeper.takePauses(), whole.pauses.mid(0, 3));
    }
}

QTEST_GUILESS_MAIN(TestTallomirFileSystemBase)
#include "tst_tallomirfilesystembase.moc"
