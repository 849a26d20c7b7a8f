// Key presses per second through the roll-call session into the roll-call
// model of 5,120 students (6-letter codes) from one producer thread, the
// report-parser thread's place. Every remote keys its student's code (a
// registration), then D D (an unregistration), in rounds across all remotes.
// Prints the ratio to 12,000 votes/s, the most a full-speed base delivers.
#include "model/carddata.h"
#include "model/ivoteevents.h"
#include "model/rollcall/rollcallmodel.h"
#include "model/rollcall/rollcallsession.h"
#include "model/voteelement.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr unsigned kStudents = 5120;
constexpr int kRounds = 3;
constexpr double kBaseVotesPerSecond = 12000.0;

// Counts the two outcomes that main checks and ignores the other events. The counters are atomic,
// so they may be raised from the thread that adds the votes.
class CountingVoteEvents : public IVoteEvents
{
public:
    void voteAnswerReceived(const QString &, bool, int) override {}
    void voteStarted() override {}
    void voteStopping() override {}
    void voteStopped() override {}
    void registerRemote(const QString &, const QString &) override { registered.fetch_add(1); }
    void unregisterRemote(const QString &) override { unregistered.fetch_add(1); }
    void captureRemoteID(const QString &, const QString &) override {}
    std::atomic<long> registered{0};
    std::atomic<long> unregistered{0};
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));

    CountingVoteEvents events;
    RollCallModel model(&events);
    model.initialize(kStudents);
    std::vector<QString> codes;
    for (unsigned i = 0; i < kStudents; ++i) {
        CardData card(QStringLiteral("First"), QStringLiteral("Last"), QStringLiteral("student%1").arg(i), nullptr);
        bool known = false;
        // codes[i] is the code of student i, and remote i keys it below; the two indexes must stay
        // in step.
        codes.push_back(model.insertStudent(card, known));
    }
    // The presses below take letters 0 to 5 of each code and then two D, so any other length would
    // key wrong codes or read past the end.
    if (model.getCodeLength() != 6) {
        std::fprintf(stderr, "unexpected code length %d\n", model.getCodeLength());
        return 1;
    }

    // Built beforehand: the bench measures the session and the model.
    std::vector<IVoteElement *> votes;
    for (int round = 0; round < kRounds; ++round) {
        // The remotes are the innermost loop: all 5,120 key their first letter before one keys a
        // second. The codes of all remotes are thus in progress at the same time. Three rounds of
        // eight presses make 122,880 votes.
        for (int press = 0; press < 8; ++press) {
            for (unsigned r = 0; r < kStudents; ++r) {
                const QString remote = QStringLiteral("%1").arg(0x10000000u + r, 8, 16).toUpper();
                // Presses 0 to 5 spell the code; 6 and 7 are the D D that ends the round.
                const QString key = press < 6 ? QString(codes[r].at(press)) : QStringLiteral("D");
                votes.push_back(new VoteElement(VoteTime::now(), toStdString(remote), toStdString(key),
                                                IVoteConstants::MultipleChoice, 0, true, false, -1, 0));
            }
        }
    }

    RollCallSession session(&model, &events);
    session.setStatus(Running);
    double seconds = 0;
    // seconds is a plain double: the producer writes it and main reads it after join, which orders
    // the two. The clock runs inside the thread, so starting the thread is not timed.
    std::thread producer([&] {
        const auto start = std::chrono::steady_clock::now();
        for (IVoteElement *vote : votes)
            session.addVote(vote);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    producer.join();

    // 5,120 students in three rounds make 15,360 of each. Without this check a session that
    // ignored the presses would show an excellent speed.
    const long expected = long(kStudents) * kRounds;
    if (events.registered.load() != expected || events.unregistered.load() != expected) {
        std::fprintf(stderr, "registrations %ld, unregistrations %ld, expected %ld each\n", events.registered.load(),
                     events.unregistered.load(), expected);
        return 1;
    }
    // For example, 122,880 presses in 0.5 s are 245,760 votes/s, a ratio of 20.5.
    const double perSecond = double(votes.size()) / seconds;
    std::printf("rollcall: %zu key presses in %.3f s, %.0f votes/s, ratio to 12,000 votes/s: %.1f (goal: at least "
                "10)\n",
                votes.size(), seconds, perSecond, perSecond / kBaseVotesPerSecond);
    return 0;
}
