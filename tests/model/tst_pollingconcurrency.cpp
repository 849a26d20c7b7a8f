// A whole class session: the stack creates polls of every vote mode, three
// producer threads (fetch-thread stand-ins holding the stack's usage count)
// add votes while the GUI thread reads counts, summaries and the histogram,
// changes the precision and the correct answers, and reloads the registered
// remotes. Also built under ThreadSanitizer by scripts/checks/tsan-model.sh.
#include "modeltesthelpers.h"

#include "core/servicewaitbound.h"
#include "model/histogramdata.h"
#include "model/totalanswers.h"
#include "model/voteeventsqt.h"
#include "model/votesession.h"
#include "model/votesessionstack.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace modeltest;

namespace {

// Together 4500 votes per poll on 240 remotes, about 19 for each, so most votes replace an earlier
// one.
constexpr int kProducers = 3;
constexpr int kVotesPerProducer = 1500;
constexpr int kRemotes = 240;

// Gives the same ID for the same number, in capitals because arg writes hex digits in lower case.
// 10 becomes 0000000A, while 7 gets the long form ending in 0007.
QString remoteId(int i)
{
    // Every seventh remote votes with a cloud-style ID.
    if (i % 7 == 0)
        return QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CC%1").arg(i, 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1").arg(i, 8, 16, QLatin1Char('0')).toUpper();
}

// Builds the remote ID file for the remotes from "from" up to but not including "to". The IDs are
// written with a leading #, yet looked up without it.
QByteArray registrations(int from, int to)
{
    QByteArray text("Remote ID,Student ID\n");
    for (int i = from; i < to; ++i)
        text += "\"#" + remoteId(i).toLatin1() + "\",\"student" + QByteArray::number(i) + "\"\n";
    return text;
}

// One poll of the session. questionNumber is the number the stack is expected to give: ordinary
// polls count up from 1, the demographics poll takes the 4 passed to newVoteSession and does not
// advance that count, and the self-paced poll has 0.
struct PollPlan
{
    const char *name;
    IVoteConstants::VoteMode pollMode;
    bool distributed;
    bool demographics;
    int questionNumber;
};

// Draws one answer and sets the mode and question its vote must carry. The question is 1 to 3 in a
// self-paced poll and 0 otherwise.
QString answerFor(IVoteConstants::VoteMode mode, std::mt19937 &rng, IVoteConstants::VoteMode *voteMode, int *question)
{
    static const char *letters[] = {"A", "B", "c", "D", "e"};
    static const char *numbers[] = {"3.14159", "2^10", "-7.5", "abc", "0.29", "12345", "99.99", "1.5E2", "-0.001"};
    // Blanks, capitals and shared beginnings make the shortening matter: at three characters "cat
    // " and "cathedral" both count as "cat", but "Application" gives "App" and stays apart from
    // "app".
    static const char *words[] = {"  apple pie", "apricot", "Application", "dog", "cat ", "cathedral"};
    *voteMode = mode;
    *question = 0;
    switch (mode) {
    case IVoteConstants::MultipleChoice:
        return QString::fromLatin1(letters[rng() % 5]);
    case IVoteConstants::Numeric:
        return QString::fromLatin1(numbers[rng() % 9]);
    case IVoteConstants::LongAnswer:
        // About half the votes in a long answer poll come as short answers, which are shortened
        // when shown while long ones are not.
        if (rng() % 2)
            *voteMode = IVoteConstants::ShortAnswer;
        return QString::fromLatin1(words[rng() % 6]);
    case IVoteConstants::SelfPaced:
        *question = int(rng() % 3) + 1;
        return QString::fromLatin1(letters[rng() % 5]);
    default:
        return QString::fromLatin1(words[rng() % 6]);
    }
}

int sum(const VoteSummary &s)
{
    int total = 0;
    for (int c : s)
        total += c;
    return total;
}

// A summary may keep entries whose count is zero, which a tally built from the votes does not
// have. The argument is a copy, so the caller's summary stays as it is.
VoteSummary withoutZeros(VoteSummary s)
{
    for (auto it = s.begin(); it != s.end();)
        it = it.value() == 0 ? s.erase(it) : std::next(it);
    return s;
}

} // namespace

class TestPollingConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false")); }
    void classSession();
    void sourcesKeepTheirOrder();
};

void TestPollingConcurrency::classSession()
{
    QTemporaryDir course;
    QVERIFY(writeRemoteIDFile(course.path(), registrations(0, 80)));
    TestCourseSettings settings;
    settings.coursePath = course.path();
    settings.numSig = 3;
    settings.numBins = 5;
    // The long answer poll gets no precision change, so its check below relies on this 4 for the
    // length of short answers.
    settings.alphaSig = 4;

    VoteEventsQt bridge;
    std::atomic<int> eventsOnOtherThreads{0};
    int eventsReceived = 0;
    QObject receiver;
    QThread *guiThread = QThread::currentThread();
    // The receiver lives on the GUI thread, so a signal sent by a producer is queued and handled
    // here when events are processed. That is why eventsReceived can be a plain int.
    connect(&bridge, &VoteEventsQtSignals::voteAnswerReceivedSignal, &receiver, [&](const QString &, bool, int) {
        ++eventsReceived;
        if (QThread::currentThread() != guiThread)
            ++eventsOnOtherThreads;
    });

    StandInSessionFactory rollCalls;
    // The stack gets pointers to the bridge, the settings and the factory, so these are declared
    // before it and destroyed after it.
    VoteSessionStack stack(&bridge, &settings, &rollCalls);
    stack.reloadRegisteredRemotes();
    QVERIFY(stack.isRegisteredRemote(remoteId(0))); // cloud-style ID, whole
    QVERIFY(stack.isRegisteredRemote(remoteId(1)));
    QVERIFY(!stack.isRegisteredRemote(remoteId(100)));

    TestSppProgress spp;
    // Questions 1 and 2 have a correct answer; question 3 has no entry.
    spp.key.insert(1, {QStringList{QStringLiteral("A")}, 1.0});
    spp.key.insert(2, {QStringList{QStringLiteral("B")}, 1.0});

    const PollPlan plans[] = {
        {"multiple choice", IVoteConstants::MultipleChoice, false, false, 1},
        {"demographics", IVoteConstants::MultipleChoice, false, true, 4},
        {"numeric categorized", IVoteConstants::Numeric, false, false, 2},
        {"numeric distributed", IVoteConstants::Numeric, true, false, 3},
        {"short answer", IVoteConstants::ShortAnswer, false, false, 4},
        {"long answer", IVoteConstants::LongAnswer, false, false, 5},
        {"self-paced", IVoteConstants::SelfPaced, false, false, 0},
    };

    VoteSessionID expectedId = 0;
    int sentTotal = 0;
    for (const PollPlan &plan : plans) {
        // Must be set before the poll is created, which takes from it whether numeric answers are
        // categorized or put in a histogram.
        settings.resultsNum = !plan.distributed;
        const bool spp_ = plan.pollMode == IVoteConstants::SelfPaced;
        // The 3 matches the questions answerFor draws, and the 9 is the value the votes of this
        // poll carry below.
        const VoteSessionID id = spp_ ? stack.newSppVoteSession(plan.pollMode, false, 3, 9, &spp)
                                      : stack.newVoteSession(plan.pollMode, false, plan.demographics, 4);
        QCOMPARE(id, ++expectedId);
        IVoteSession *poll = stack.getVoteSession(id);
        QCOMPARE(poll->getQuestionNumber(), plan.questionNumber);
        TotalAnswers *tally = poll->getTotalAnswers();
        QCOMPARE(poll->isCategorized(), !plan.distributed);
        poll->setStatus(Starting);
        poll->setStatus(Running);

        std::atomic<int> added{0};
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p) {
            // p is copied because the loop changes it. The rest is captured by reference and stays
            // valid, since the threads are joined within the same pass over the plans.
            producers.emplace_back([&, p] {
                VoteSessionUsageGuard usage(poll);
                // The seed differs for each poll and producer, so every thread sends the same
                // votes in each run; only their interleaving varies.
                std::mt19937 rng(1000u * unsigned(id) + unsigned(p));
                for (int i = 0; i < kVotesPerProducer; ++i) {
                    IVoteConstants::VoteMode voteMode;
                    int question = 0;
                    const QString answer = answerFor(plan.pollMode, rng, &voteMode, &question);
                    poll->addVote(
                        vote(remoteId(int(rng() % kRemotes)), answer, voteMode, false, false, spp_ ? 9 : -1, question));
                    // Counted after addVote has returned. Relaxed order is enough for a mere
                    // counter, and the join below makes the final value exact.
                    added.fetch_add(1, std::memory_order_relaxed);
                }
            });
        }

        // The GUI thread reads and changes the poll while the votes arrive.
        int round = 0;
        const int total = kProducers * kVotesPerProducer;
        bool waited = false;
        while (!waited) {
            ++round;
            // Switches the filter each round so that counts are taken both ways while votes
            // arrive.
            settings.onlyRegistered = round % 2 == 0;
            QVERIFY(tally->getNumberOfAnswers() >= 0);
            QVERIFY(tally->getNumberOfAnswersShown() >= 0);
            VoteMap copy;
            tally->getVoteSummary(&copy);
            // The chart reads the records of a multiple-choice copy while votes keep replacing them.
            for (auto it = copy.cbegin(); it != copy.cend(); ++it)
                QCOMPARE(it.value()->getClickerID(), it.key());
            tally->getAnswerCount(1);
            tally->getVoteSummaryForQuestion(2);
            poll->getValidVotes();
            poll->getCorrectAnswers();
            if (plan.pollMode == IVoteConstants::Numeric) {
                tally->getHistogramDataJSON(unsigned(tally->getNumberOfAnswersShown()));
                // Moves through 3 to 6 bins for a histogram and 2 to 4 for categorized numbers, so
                // the tally is regrouped again and again under incoming votes.
                stack.changePrecision(plan.distributed ? 3 + round % 4 : 2 + round % 3, id);
            } else if (plan.pollMode == IVoteConstants::ShortAnswer) {
                stack.changePrecision(1 + round % 5, id);
            }
            if (round % 3 == 0)
                poll->setCorrectAnswer(QStringLiteral("A"));
            else if (round % 3 == 1)
                poll->unsetCorrectAnswer(QStringLiteral("A"));
            // Raises the registered remotes from 80 to 120 of 240 in the middle of the voting.
            if (round == 5) {
                QVERIFY(writeRemoteIDFile(course.path(), registrations(0, 120)));
                stack.loadRegisteredRemotes();
            }
            // Delivers the queued vote signals; without it they would pile up until the end of the
            // test.
            QCoreApplication::processEvents();
            // From 2250 of the 4500 votes on, the GUI thread stops reading and blocks, so the
            // remaining votes have to get in without its help.
            if (added.load() >= total / 2) {
                // The fetch-thread stand-ins still hold the stack; this returns once they let go.
                const tallomir::ServiceWaitBound bound(std::chrono::seconds(60));
                QVERIFY(stack.waitUnusage());
                waited = true;
            }
        }
        QCOMPARE(stack.getUsageCount(), 0);
        for (std::thread &t : producers)
            t.join();
        QCOMPARE(added.load(), total);
        sentTotal += total;

        // Every vote belongs to the poll; a remote is valid or invalid, never both.
        QCOMPARE(poll->getVoteCount(), total);
        // The number of rounds depends on timing, so the filter may have been left on; the checks
        // below need all remotes.
        settings.onlyRegistered = false;
        if (spp_) {
            // The overall number of answers of a self-paced poll counts only remotes that answered
            // all three questions; one with valid votes for 1 and 2 alone adds to those two counts
            // but not to this one.
            int answeredAll = 0;
            QMap<QString, int> answered;
            for (int q = 1; q <= 3; ++q) {
                const auto valid = poll->getValidQuizVotes(q);
                QCOMPARE(tally->getAnswerCount(q), valid.size());
                QCOMPARE(sum(tally->getVoteSummaryForQuestion(q)), valid.size());
                for (const QString &remote : valid.keys())
                    answered[remote] += 1;
            }
            for (int n : answered)
                answeredAll += n == 3 ? 1 : 0;
            QCOMPARE(tally->getNumberOfAnswers(), answeredAll);
            // Skips the checks for single-question polls and also the change to Stopping and
            // Finished.
            continue;
        }

        const auto valid = poll->getValidVotes();
        const auto invalid = poll->getInvalidVotes();
        for (const QString &remote : valid.keys())
            QVERIFY(!invalid.contains(remote));
        QCOMPARE(tally->getNumberOfAnswers(), valid.size());

        // After a last precision change every remote is counted exactly once,
        // under the text its latest valid vote shows at that precision.
        if (plan.pollMode == IVoteConstants::Numeric || plan.pollMode == IVoteConstants::ShortAnswer)
            stack.changePrecision(plan.distributed ? 4 : 3, id);
        if (plan.distributed) {
            // A histogram can leave answers outside its range, so the bins are compared with the
            // answers shown and not with the number of valid votes.
            QCOMPARE(sum(tally->getVoteSummary(nullptr)), tally->getNumberOfAnswersShown());
            QVERIFY(tally->getHistogramDataJSON(0).contains(QStringLiteral("binNum: 4")));
        } else {
            VoteSummary expected;
            for (auto it = valid.cbegin(); it != valid.cend(); ++it) {
                const QString raw = toQString(it.value()->getVoteAnswer());
                QString shown = raw;
                if (plan.pollMode == IVoteConstants::Numeric)
                    shown = TotalAnswers::showableNumber(numericAnswerToDouble(raw, nullptr), raw, 3);
                else if (it.value()->getVoteMode() == IVoteConstants::ShortAnswer)
                    shown = raw.trimmed().left(plan.pollMode == IVoteConstants::ShortAnswer ? 3 : 4);
                expected[shown] += 1;
                QCOMPARE(tally->getAnswer(it.key()), shown);
            }
            QCOMPARE(withoutZeros(tally->getVoteSummary(nullptr)), expected);
        }

        // Registered-only counts match the registered records.
        settings.showRegisteredOnly = true;
        const int registered = tally->getNumberOfAnswersShown();
        QCOMPARE(sum(tally->getVoteSummary(nullptr)), registered);
        // Remotes 0 to 79 are registered and 120 to 239 are not, whether or not round 5 was
        // reached, so the count must lie strictly between none and all.
        QVERIFY(registered > 0);
        QVERIFY2(registered < tally->getNumberOfAnswers(), qPrintable(QStringLiteral("%1: %2 of %3")
                                                                          .arg(QLatin1String(plan.name))
                                                                          .arg(registered)
                                                                          .arg(tally->getNumberOfAnswers())));
        // The settings are shared by all polls, so the filter must be off again before the next
        // one.
        settings.showRegisteredOnly = false;
        poll->setStatus(Stopping);
        poll->setStatus(Finished);
    }

    // A roll call takes the votes of the base's thread while it is current.
    stack.newRollCallSession();
    // The roll call is reached only as the current session; it is not stored with the polls, as
    // the next check shows.
    IVoteSession *rollCall = stack.currentSession;
    QVERIFY(!stack.voteSessions.values().contains(rollCall));
    std::thread base([rollCall] {
        for (int i = 0; i < 100; ++i)
            rollCall->addVote(vote(remoteId(i), QStringLiteral("ABD"), IVoteConstants::MultipleChoice));
    });
    // Has to come before the roll call ends, because ending it leaves no live session for the
    // thread to vote in.
    base.join();
    QCOMPARE(rollCall->getVoteCount(), 100);
    stack.endRollCallSession();
    QCOMPARE(rollCalls.live, 0);
    QCOMPARE(stack.currentSession, stack.getVoteSession(expectedId));

    // Every accepted vote reached the GUI thread through the bridge.
    QTRY_COMPARE_WITH_TIMEOUT(eventsReceived, sentTotal, 20000);
    QCOMPARE(eventsOnOtherThreads.load(), 0);
    {
        const tallomir::ServiceWaitBound bound(std::chrono::seconds(60));
        QVERIFY(stack.waitUnusage());
    }
    // Comes last, after the wait, so that no session is dropped while a thread still uses it.
    stack.reInit();
    QVERIFY(stack.voteSessions.isEmpty());
}

// Creates a QCoreApplication without a GUI, which the queued signals of the class session need for
// their delivery.
QTEST_GUILESS_MAIN(TestPollingConcurrency)
// Sources on several threads hand in votes while another files: every vote
// is still filed and reported once, and each source's votes in its own order,
// so a remote's last answer is the last one its source sent.
void TestPollingConcurrency::sourcesKeepTheirOrder()
{
    TestCourseSettings settings;
    RecordingVoteEvents events;
    // Built directly, without a stack, so that the recorder gets the events itself and no event
    // loop is involved.
    VoteSession poll(1, IVoteConstants::MultipleChoice, false, false, 1, &events, &settings, nullptr, 0, 0, nullptr);
    poll.setStatus(Running);
    constexpr int kSources = 4;
    constexpr int kRounds = 400;
    constexpr int kRemotesPerSource = 5;
    static const char *const letters[] = {"A", "B", "C", "D", "E"};
    std::vector<std::thread> sources;
    for (int s = 0; s < kSources; ++s) {
        // Each source has its own remotes: r stays below 16, so the numbers s * 16 + r never
        // overlap. Source 2 with r = 3 votes as 00000023. The last answer of a remote therefore
        // depends on one thread only.
        sources.emplace_back([&, s] {
            for (int round = 0; round < kRounds; ++round) {
                for (int r = 0; r < kRemotesPerSource; ++r)
                    poll.addVote(vote(QStringLiteral("%1").arg(s * 16 + r, 8, 16, QLatin1Char('0')),
                                      QString::fromLatin1(letters[(round + r) % 5]), IVoteConstants::MultipleChoice));
            }
        });
    }
    for (std::thread &t : sources)
        t.join();

    const int total = kSources * kRounds * kRemotesPerSource;
    QCOMPARE(poll.getVoteCount(), total);
    const QList<RecordingVoteEvents::Answer> told = events.takeAnswers();
    // 4 sources, 400 rounds and 5 remotes make 8000 reports; a replaced vote must still have been
    // reported.
    QCOMPARE(told.size(), total);
    QMap<QString, int> perRemote;
    for (const RecordingVoteEvents::Answer &a : told)
        perRemote[a.clickerID] += 1;
    QCOMPARE(perRemote.size(), kSources * kRemotesPerSource);
    for (int count : perRemote)
        QCOMPARE(count, kRounds);
    TotalAnswers *tally = poll.getTotalAnswers();
    for (int s = 0; s < kSources; ++s) {
        for (int r = 0; r < kRemotesPerSource; ++r) {
            const QString id = QStringLiteral("%1").arg(s * 16 + r, 8, 16, QLatin1Char('0'));
            // The last round is 399, so r = 0 ends on index 4, which is E, and r = 1 on index 0,
            // which is A. An older vote filed late would leave another letter.
            QCOMPARE(tally->getAnswer(id), QString::fromLatin1(letters[(kRounds - 1 + r) % 5]));
        }
    }
    QCOMPARE(tally->getNumberOfAnswers(), kSources * kRemotesPerSource);
}

#include "tst_pollingconcurrency.moc"
