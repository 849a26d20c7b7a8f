// Votes per second through a poll's addVote and its tally: three producer
// threads (the vote sources) and a GUI-side reader taking one count and one
// summary every 10 ms, with 1,000 remotes. Prints the ratio to 12,000 votes/s,
// the most a full-speed HID base delivers (one 64-byte report per millisecond
// carrying 12 five-byte vote records).
#include "model/icoursesettings.h"
#include "model/ivoteevents.h"
#include "model/ivotesession.h"
#include "model/totalanswers.h"
#include "model/voteelement.h"
#include "model/votesessionstack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRemotes = 1000;
constexpr int kProducers = 3;
// With kProducers at 3 a poll takes 60,000 votes, about 60 for each of the 1,000 remotes, so the
// bulk of them come from a remote that has already voted in that poll.
constexpr int kVotesPerProducer = 20000;
constexpr double kBaseVotesPerSecond = 12000.0;
// One-core and all-core polls alternate: the machine's speed drifts over a
// run, and the all/one figure compares polls taken moments apart.
constexpr int kPairs = 9;

// Takes a result by reference and hands its address to an empty asm statement that claims to touch
// memory. The compiler must then assume the value is read, so it cannot drop the tally calls whose
// results the bench does not use.
template <typename T>
void keep(const T &value)
{
    asm volatile("" : : "g"(&value) : "memory");
}

// path and resultsNum are the two answers that change from poll to poll; runPoll sets both before
// it hands the settings to the stack. The other answers are fixed, so the polls differ by mode and
// resultsNum alone.
class BenchSettings : public ICourseSettings
{
public:
    QString path;
    bool resultsNum = true;
    QString getCurrentCoursePath() const override { return path; }
    bool getResultsNum() const override { return resultsNum; }
    unsigned getNumSig() const override { return 3; }
    unsigned getNumBins() const override { return 8; }
    bool getShowStandardDeviation() const override { return false; }
    unsigned getAlphaSig() const override { return 8; }
    bool getOnlyRegistered() const override { return false; }
    bool getShowRegisteredRemoteOnly() const override { return false; }
};

class NullVoteEvents : public IVoteEvents
{
public:
    void voteAnswerReceived(const QString &, bool, int) override {}
    void voteStarted() override {}
    void voteStopping() override {}
    void voteStopped() override {}
    void registerRemote(const QString &, const QString &) override {}
    void unregisterRemote(const QString &) override {}
    void captureRemoteID(const QString &, const QString &) override {}
};

// Gives eight hex digits: i = 0 is 10000000 and i = 1 is 10001EEF, since 7919 is 1EEF in hex. The
// fixed step keeps the ids distinct, and the largest one for 1,000 remotes is far below the range
// of int.
std::string remoteId(int i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", 0x10000000 + i * 7919);
    return buf;
}

std::vector<std::string> answersFor(IVoteConstants::VoteMode mode)
{
    switch (mode) {
    case IVoteConstants::MultipleChoice:
        return {"A", "B", "C", "D", "E"};
    case IVoteConstants::Numeric:
        return {"3.14159", "2.71828", "42", "-7.5", "2^10", "0.29", "12345", "99.99", "1.5E2", "17"};
    // Reached for ShortAnswer, the one other mode in main's table. Some answers share their first
    // letters, such as apple pie and apricot.
    default:
        return {"apple pie", "apricot", "banana", "cherry tart", "dates", "elderberry", "fig", "grape"};
    }
}

// Pins this thread, and the sources it starts, to one core for the "one core" runs.
struct Affinity
{
    // The present mask is saved before it is narrowed, because the destructor puts it back;
    // otherwise the all-core poll that follows would still be pinned. A new thread inherits the
    // mask of the thread that starts it, so this object has to exist before the producers are
    // started.
    explicit Affinity(bool oneCore)
    {
        sched_getaffinity(0, sizeof previous, &previous);
        if (oneCore) {
            cpu_set_t one;
            CPU_ZERO(&one);
            // Takes the first core this process may run on instead of assuming core 0: with a mask
            // of cores 2 and 3 it pins to core 2.
            for (int c = 0; c < CPU_SETSIZE; ++c)
                if (CPU_ISSET(c, &previous)) {
                    CPU_SET(c, &one);
                    break;
                }
            sched_setaffinity(0, sizeof one, &one);
        }
    }
    ~Affinity() { sched_setaffinity(0, sizeof previous, &previous); }
    cpu_set_t previous;
};

// One poll of kProducers x kVotesPerProducer votes; returns votes/s.
double runPoll(IVoteConstants::VoteMode mode, bool distributed, bool oneCore)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
    Affinity affinity(oneCore);

    QTemporaryDir course;
    QDir().mkpath(course.path() + QStringLiteral("/SessionData"));
    {
        QFile f(course.path() + QStringLiteral("/SessionData/RemoteID.csv"));
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < kRemotes; i += 2)
            f.write("\"#" + QByteArray::fromStdString(remoteId(i)) + "\",\"s" + QByteArray::number(i) + "\"\n");
    }
    BenchSettings settings;
    settings.path = course.path();
    // main's distributed flag is the reverse of this setting: the numeric distributed row runs
    // with resultsNum false, the other rows with true.
    settings.resultsNum = !distributed;
    NullVoteEvents events;
    // The stack gets plain pointers to events and settings. Both are declared before it, so they
    // are destroyed after it.
    VoteSessionStack stack(&events, &settings, nullptr);
    stack.loadRegisteredRemotes();

    std::vector<std::string> ids;
    for (int i = 0; i < kRemotes; ++i)
        ids.push_back(remoteId(i));
    const std::vector<std::string> answers = answersFor(mode);

    const VoteSessionID id = stack.newVoteSession(mode, false, false, 0);
    IVoteSession *poll = stack.getVoteSession(id);
    // Set before a source starts, so that no vote reaches the poll in its initial status.
    poll->setStatus(Running);
    TotalAnswers *tally = poll->getTotalAnswers();

    // m guards done, while running is an atomic count of the producers still at work. The
    // producers capture all of these by reference, so they must be joined before the function
    // returns.
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::atomic<int> running{kProducers};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            // Each producer has a generator of its own, seeded 1, 2 or 3, so no lock is needed to
            // draw and each poll of a mode gets the same votes per thread. How the three threads
            // interleave still varies.
            std::minstd_rand rng(unsigned(p + 1));
            for (int i = 0; i < kVotesPerProducer; ++i) {
                poll->addVote(new VoteElement(VoteTime::now(), ids[rng() % kRemotes], answers[rng() % answers.size()],
                                              mode, 0, false, false, -1, 0));
            }
            // fetch_sub returns the count before the subtraction, so exactly one producer, the
            // last to finish, sees 1. It sets done under the mutex; without that the change could
            // fall between the reader's test and its wait, and the wake-up would be lost.
            if (running.fetch_sub(1) == 1) {
                std::lock_guard<std::mutex> l(m);
                done = true;
                cv.notify_all();
            }
        });
    }
    // The GUI side: one count and one summary every 10 ms.
    {
        std::unique_lock<std::mutex> l(m);
        while (!done) {
            // The tally is read without the lock, so that the last producer need not wait for a
            // summary to finish before it can set done. These reads run while votes are being
            // added, so their contention is part of the figure.
            l.unlock();
            keep(tally->getNumberOfAnswers());
            keep(tally->getVoteSummary(nullptr).size());
            l.lock();
            // The wait ends as soon as done is set, so the poll's end does not cost a full 10 ms.
            // The real period is 10 ms plus the time of the two reads.
            cv.wait_for(l, std::chrono::milliseconds(10), [&] { return done; });
        }
    }
    for (std::thread &t : producers)
        t.join();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    keep(tally->getNumberOfAnswers());
    // For example, 60,000 votes in 2 s give 30,000 votes/s, which main prints as 2.5. The guard
    // keeps a zero reading of the clock from dividing.
    return elapsed > 0 ? double(kProducers) * kVotesPerProducer / elapsed : 0;
}

// Sorts its own copy, so the caller's order stays. With nine values it takes index 4, the middle
// one; with an even count it would take the upper of the two middle ones. The list must not be
// empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the stack's file watcher needs one
    struct Mode
    {
        const char *name;
        IVoteConstants::VoteMode mode;
        bool distributed;
    };
    const Mode modes[] = {{"multiple choice", IVoteConstants::MultipleChoice, false},
                          {"numeric categorized", IVoteConstants::Numeric, false},
                          {"numeric distributed", IVoteConstants::Numeric, true},
                          {"short answer", IVoteConstants::ShortAnswer, false}};
    std::printf("votes/s through a poll and its tally, %d sources x %d votes, %d remotes, as a ratio to 12,000 "
                "votes/s;\n%d polls pinned to one core and %d on all cores, taken in turn (medians)\n",
                kProducers, kVotesPerProducer, kRemotes, kPairs, kPairs);
    for (const Mode &mode : modes) {
        runPoll(mode.mode, mode.distributed, false); // warm-up
        std::vector<double> one, all, ratios;
        for (int pair = 0; pair < kPairs; ++pair) {
            // Each pair in turn starts with the other, so neither always runs on a warmer heap.
            double first = 0, second = 0;
            if (pair % 2 == 0) {
                first = runPoll(mode.mode, mode.distributed, true);
                second = runPoll(mode.mode, mode.distributed, false);
            } else {
                second = runPoll(mode.mode, mode.distributed, false);
                first = runPoll(mode.mode, mode.distributed, true);
            }
            one.push_back(first / kBaseVotesPerSecond);
            all.push_back(second / kBaseVotesPerSecond);
            // The ratio is taken inside each pair and the median afterwards, so slow drift largely
            // cancels out. The printed all/one can therefore differ from the quotient of the two
            // printed medians.
            ratios.push_back(second / first);
        }
        std::printf("%-20s one core %6.1f (goal at least 30)  all cores %6.1f  all/one %.2f (goal at least 1)\n",
                    mode.name, median(one), median(all), median(ratios));
    }
    return 0;
}
