// The input report parser: events to votes, instructor keys and base events.
#include "driver/eventloop.h"
#include "driver/inputreportsparser.h"
#include "driver/rawdataelement.h"
#include "driver/settingsapi.h"
#include "facadefakes.h"
#include "model/basedataevents.h"
#include "model/icapturebasecodesession.h"
#include "model/ivotesession.h"

#include <boost/thread/thread.hpp>

#include <QtTest>

#include <atomic>
#include <cstring>
#include <future>
#include <thread>

using namespace facadetest;

namespace {

// Turns each vote the parser hands over into one line of text, so a test can compare a whole vote
// with a single string. The expected strings in the tests depend on the number and order of the
// joined fields. The mutex is needed because some tests run the parser on a second thread while
// the test thread looks at the votes.
class RecordingPoll : public IVoteSessionMutators
{
public:
    RecordingPoll() : IVoteSessionMutators(1, IVoteConstants::MultipleChoice, 0, 0, nullptr) {}
    void addVote(IVoteElement *e) override
    {
        // The poll owns the vote it is given and deletes it on return. Since the element is
        // declared before the lock, the lock is let go first and the vote is deleted after that,
        // so e stays valid for every read below.
        std::unique_ptr<IVoteElement> element(e);
        std::lock_guard<std::mutex> lock(mutex);
        // The order is clicker id, answer, vote mode, key press, special key, quiz id, question
        // number. A C pressed as a key in mode 103 outside a quiz becomes 12AB0CB5|C|103|1|0|-1|0.
        // The tests cut out the answer as section 1, which works as long as no answer holds a '|'.
        votes << QStringList{QString::fromStdString(e->getClickerID()), QString::fromStdString(e->getVoteAnswer()),
                             QString::number(e->getVoteMode()),         QString::number(e->isKeyPress()),
                             QString::number(e->isSpecialKey()),        QString::number(e->getQuizId()),
                             QString::number(e->getQuizQuestionNum())}
                     .join('|');
        stamps << e->getTime();
    }
    // Hands out a copy made under the lock, so the test thread can keep asking while another
    // thread is still adding votes.
    QStringList taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return votes;
    }
    std::mutex mutex;
    QStringList votes;
    // Runs parallel to votes: the stamp at an index belongs to the vote at the same index. It has
    // no locked getter, so read it only when no other thread can be adding votes.
    QList<VoteTime> stamps;
};

// Records exactly as its base does and differs only in the extra interface. events() passes both
// kinds of poll through a RecordingPoll pointer, so the parser can tell them apart only by the
// object's run-time type.
class CapturePoll : public RecordingPoll, public ICaptureBaseCodeSession
{};

// Holds the parser inside addVote until released.
class BlockingPoll : public RecordingPoll
{
public:
    // Reports its arrival first and records the vote only after the release, so a held vote is not
    // yet in taken(). A promise can be set once only: a second vote on the same poll would throw
    // std::future_error here.
    void addVote(IVoteElement *e) override
    {
        entered.set_value();
        released.get_future().wait();
        RecordingPoll::addVote(e);
    }
    std::promise<void> entered;
    std::promise<void> released;
};

// Builds an event as the station would deliver it, always from the clicker 12 AB 0C B5, which the
// parser shows as 12AB0CB5. codeOrFree is the free count of a scan or the code of a key and is
// ignored for the other types; quiz and question go into quiz answers only.
TallomirEventData makeEvent(int type, int codeOrFree, const QString &text, int quiz, int question)
{
    // The zeroing matters twice: it supplies the NUL behind the copied texts, and it leaves the
    // tick at 0 for tests that do not set one.
    TallomirEventData e{};
    e.type = type;
    const unsigned char id[4] = {0x12, 0xAB, 0x0C, 0xB5};
    switch (type) {
    case TALLOMIR_EVENT_SCAN_RESULT:
        e.body.scan.free = uint8_t(codeOrFree);
        break;
    case TALLOMIR_EVENT_TEXT_VOTE:
        std::memcpy(e.body.vote.id, id, 4);
        // Copies at most one byte less than the field holds, so a longer text is cut and the last
        // byte stays 0.
        std::strncpy(e.body.vote.text, text.toUtf8().constData(), sizeof e.body.vote.text - 1);
        break;
    case TALLOMIR_EVENT_QUIZ_ANSWER:
        std::memcpy(e.body.quiz.id, id, 4);
        e.body.quiz.quiz = quiz;
        e.body.quiz.question = question;
        std::strncpy(e.body.quiz.text, text.toUtf8().constData(), sizeof e.body.quiz.text - 1);
        break;
    case TALLOMIR_EVENT_INSTRUCTOR_KEY:
    case TALLOMIR_EVENT_ANSWER_KEY:
        std::memcpy(e.body.key.id, id, 4);
        e.body.key.code = codeOrFree;
        break;
    // The remaining types carry nothing but their type here; their body stays all zero.
    default:
        break;
    }
    return e;
}

// Holds a parser with all it works on. The parser is given plain pointers to the other members, so
// it is declared last and therefore destroyed first. The log comes before the management object,
// which refers to it.
struct Parser
{
    // The default id differs from the one in makeEvent, so without an argument the events count as
    // coming from a student.
    explicit Parser(const std::string &instructor = "11111111") { settings.setInstructorRemoteIdInit(instructor); }
    // Queues an event without waking anybody: a test must call processRawData() itself or notify a
    // listening parser. The raw bytes are all zero, so whatever reaches a poll comes from the
    // event and not from the report.
    void queue(const TallomirEventData &e)
    {
        unsigned char data[64] = {};
        rawData.append(std::make_unique<RawDataElement>(data, 64, &e));
    }
    QString calls() const { return QString::fromStdString(joined()); }
    // Joins the logged calls with '|' in the order they were made. An empty result means that the
    // base management was not called at all.
    std::string joined() const
    {
        std::string s;
        for (const auto &e : log.entries())
            s += (s.empty() ? "" : "|") + e;
        return s;
    }

    CallLog log;
    LoggingBaseManagement management{log};
    SettingsAPI settings;
    IRawData rawData;
    BaseDataEvents notifier;
    std::unique_ptr<InputReportsParser> parser;
    // Creates the parser on the first call, so the loop argument counts only then and is ignored
    // later. The creation is not locked: tests with threads call this once before they start the
    // first one.
    InputReportsParser &get(IEventLoop *loop = nullptr)
    {
        if (!parser)
            parser = std::make_unique<InputReportsParser>(loop, &rawData, &notifier, &management, &settings);
        return *parser;
    }
};

// Opens up the delay of the finished status so that a test need not wait for the normal one.
// shorten() is called before the timer is started.
class ShortTimerParser : public InputReportsParser
{
public:
    using InputReportsParser::InputReportsParser;
    void shorten() { finishedStatusDelay = std::chrono::milliseconds(10); }
};

} // namespace

class TstInputReportsParser : public QObject
{
    Q_OBJECT

private slots:
    // One event per row, with what must come out of it: calls is the joined log of the base
    // management, vote the line recorded by the poll, and an empty string means nothing. The poll
    // column picks a plain poll, a capturing one, or none set at all.
    void events_data()
    {
        QTest::addColumn<QString>("instructor");
        QTest::addColumn<QString>("poll");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QString>("vote");
        const int key = TALLOMIR_EVENT_INSTRUCTOR_KEY;
        const int answerKey = TALLOMIR_EVENT_ANSWER_KEY;
        // The driver settings' vote mode is 103 in every row; the poll's is 102.
        QTest::newRow("student text") << "11111111"
                                      << "poll" << int(TALLOMIR_EVENT_TEXT_VOTE) << 0 << "3.14"
                                      << ""
                                      << "12AB0CB5|3.14|103|0|0|-1|0";
        // Quiz 7 and question 3 are passed by events() for every row, but makeEvent stores them
        // only in quiz answers. The other votes therefore show -1 and 0.
        QTest::newRow("quiz") << "11111111"
                              << "poll" << int(TALLOMIR_EVENT_QUIZ_ANSWER) << 0 << "AB"
                              << ""
                              << "12AB0CB5|AB|103|0|0|7|3";
        QTest::newRow("key 132") << "11111111"
                                 << "poll" << key << 132 << ""
                                 << ""
                                 << "12AB0CB5|ARROW_DOWN|103|1|1|-1|0";
        // A code without a name is not dropped: it still becomes a vote, marked as a special key.
        QTest::newRow("key 200") << "11111111"
                                 << "poll" << key << 200 << ""
                                 << ""
                                 << "12AB0CB5|<uknown>|103|1|1|-1|0";
        // Letters count from 1, so 3 is C and 26 in the next row is Z. They are key presses but
        // not special keys, hence 1|0, where the named keys give 1|1.
        QTest::newRow("key letter") << "11111111"
                                    << "poll" << key << 3 << ""
                                    << ""
                                    << "12AB0CB5|C|103|1|0|-1|0";
        QTest::newRow("key 26") << "11111111"
                                << "poll" << key << 26 << ""
                                << ""
                                << "12AB0CB5|Z|103|1|0|-1|0";
        // 0 lies just below the letters and must not be turned into the character before A.
        QTest::newRow("key 0") << "11111111"
                               << "poll" << key << 0 << ""
                               << ""
                               << "12AB0CB5|UNKNOWN|103|1|1|-1|0";
        QTest::newRow("key 128") << "11111111"
                                 << "poll" << key << 128 << ""
                                 << ""
                                 << "12AB0CB5|LOGIN|103|1|1|-1|0";
        QTest::newRow("key 134") << "11111111"
                                 << "poll" << key << 134 << ""
                                 << ""
                                 << "12AB0CB5|NEXT|103|1|1|-1|0";
        // Answer keys share the letters and LOGIN with the instructor keys, as the next two rows
        // show, but code 129 gets no arrow name here.
        QTest::newRow("answer key arrow") << "11111111"
                                          << "poll" << answerKey << 129 << ""
                                          << ""
                                          << "12AB0CB5|<uknown>|103|1|1|-1|0";
        QTest::newRow("answer key letter") << "11111111"
                                           << "poll" << answerKey << 2 << ""
                                           << ""
                                           << "12AB0CB5|B|103|1|0|-1|0";
        QTest::newRow("answer key login") << "11111111"
                                          << "poll" << answerKey << 128 << ""
                                          << ""
                                          << "12AB0CB5|LOGIN|103|1|1|-1|0";
        // The sender's id equals the instructor id in the settings, so the key goes to the base
        // management and is not counted as a vote, although a poll is set.
        QTest::newRow("instructor key") << "12AB0CB5"
                                        << "poll" << key << 132 << ""
                                        << "key:12AB0CB5:ARROW_DOWN"
                                        << "";
        // The sender decides, not the event type: a text vote from the instructor's clicker is
        // also passed on as a key.
        QTest::newRow("instructor vote") << "12AB0CB5"
                                         << "poll" << int(TALLOMIR_EVENT_TEXT_VOTE) << 0 << "B"
                                         << "key:12AB0CB5:B"
                                         << "";
        // Instructor keys do not depend on a poll, unlike the votes of students, which are dropped
        // without one.
        QTest::newRow("instructor without poll") << "12AB0CB5"
                                                 << "none" << key << 1 << ""
                                                 << "key:12AB0CB5:A"
                                                 << "";
        // During a capture the instructor's key leads to neither a call nor a vote, while the
        // student in the next row still gets a vote recorded.
        QTest::newRow("instructor while capturing") << "12AB0CB5"
                                                    << "capture" << key << 1 << ""
                                                    << ""
                                                    << "";
        QTest::newRow("student while capturing") << "12345678"
                                                 << "capture" << int(TALLOMIR_EVENT_TEXT_VOTE) << 0 << "C"
                                                 << ""
                                                 << "12AB0CB5|C|103|0|0|-1|0";
        // The ids differ only in case and so do not match; the key is then an ordinary student
        // vote.
        QTest::newRow("instructor id is case-sensitive") << "12ab0cb5"
                                                         << "poll" << key << 1 << ""
                                                         << ""
                                                         << "12AB0CB5|A|103|1|0|-1|0";
        QTest::newRow("empty instructor id") << ""
                                             << "poll" << answerKey << 1 << ""
                                             << ""
                                             << "12AB0CB5|A|103|1|0|-1|0";
        QTest::newRow("student without poll") << "11111111"
                                              << "none" << int(TALLOMIR_EVENT_TEXT_VOTE) << 0 << "A"
                                              << ""
                                              << "";
        QTest::newRow("link lost") << "11111111"
                                   << "poll" << int(TALLOMIR_EVENT_LINK_LOST) << 0 << ""
                                   << "baseDisconnected"
                                   << "";
        // The free count decides: 0 reports the frequencies as occupied, 2 in the next row as
        // free.
        QTest::newRow("scan busy") << "11111111"
                                   << "poll" << int(TALLOMIR_EVENT_SCAN_RESULT) << 0 << ""
                                   << "frequenciesAreOccupied(Occupied)"
                                   << "";
        QTest::newRow("scan free") << "11111111"
                                   << "poll" << int(TALLOMIR_EVENT_SCAN_RESULT) << 2 << ""
                                   << "frequenciesAreFree"
                                   << "";
        // This row and the three after it must leave no trace in the log or the poll, yet events()
        // still expects them to be taken from the queue.
        QTest::newRow("report loss") << "11111111"
                                     << "poll" << int(TALLOMIR_EVENT_REPORT_LOSS) << 0 << ""
                                     << ""
                                     << "";
        QTest::newRow("vote loss") << "11111111"
                                   << "poll" << int(TALLOMIR_EVENT_VOTE_LOSS) << 0 << ""
                                   << ""
                                   << "";
        QTest::newRow("bad input") << "11111111"
                                   << "poll" << int(TALLOMIR_EVENT_BAD_INPUT) << 0 << ""
                                   << ""
                                   << "";
        QTest::newRow("unknown type") << "11111111"
                                      << "poll" << 77 << 0 << ""
                                      << ""
                                      << "";
    }
    void events()
    {
        QFETCH(QString, instructor);
        QFETCH(QString, poll);
        QFETCH(int, type);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, calls);
        QFETCH(QString, vote);

        Parser p(instructor.toStdString());
        CapturePoll capture;
        RecordingPoll plain;
        // For "none" the target is the plain poll, which the parser is never told about, so the
        // comparison below also shows that nothing reached it.
        RecordingPoll *target = poll == "capture" ? &capture : &plain;
        if (poll != "none")
            p.get().setVoteSessionMutators(target);
        p.queue(makeEvent(type, code, text, 7, 3));
        p.settings.setVoteMode(IVoteConstants::Numeric); // the mode at handling time counts
        p.get().processRawData();

        QCOMPARE(p.calls(), calls);
        QCOMPARE(target->taken(), vote.isEmpty() ? QStringList() : QStringList{vote});
        // Events that lead to nothing must be consumed as well, or they would be handled again on
        // the next pass.
        QVERIFY(p.rawData.isEmpty());
    }

    // The text field is filled to its last byte with no end mark. The parser has to stop at the
    // field's size; a copy that looks for a NUL would run on into the memory behind it and give
    // another length.
    void answerTextStopsAtItsField()
    {
        Parser p;
        RecordingPoll poll;
        p.get().setVoteSessionMutators(&poll);
        TallomirEventData e = makeEvent(TALLOMIR_EVENT_TEXT_VOTE, 0, "", 0, 0);
        std::memset(e.body.vote.text, 'X', sizeof e.body.vote.text); // no NUL at all
        p.queue(e);
        p.get().processRawData();
        // value(0) yields an empty string if no vote came, so that case fails the comparison
        // instead of indexing an empty list.
        QCOMPARE(poll.taken().value(0).section('|', 1, 1).size(), int(sizeof e.body.vote.text));
    }

    void voteKeepsArrivalTimeAndDroppedVotesAreNotReplayed()
    {
        qint64 now = 5000000;
        // The clock reads the local variable by reference, so the test can move time by assigning
        // to now. It must be put back before this function ends.
        const auto previous = tallomir::setVoteClock([&] { return now; });
        Parser p;
        p.queue(makeEvent(TALLOMIR_EVENT_TEXT_VOTE, 0, "A", 0, 0));
        p.get().processRawData(); // no poll: dropped
        RecordingPoll poll;
        p.get().setVoteSessionMutators(&poll);
        p.queue(makeEvent(TALLOMIR_EVENT_TEXT_VOTE, 0, "B", 0, 0));
        // Time moves on between queueing and handling. A vote stamped when it is handled would
        // show 9000000 instead of 5000000.
        now = 9000000;
        p.get().processRawData();
        // Restored before the first QCOMPARE, because a failing check returns at once and would
        // leave the clock pointing at a dead variable.
        tallomir::setVoteClock(previous);
        QCOMPARE(poll.taken().size(), 1);
        QVERIFY(poll.taken().first().contains("|B|"));
        QCOMPARE(poll.stamps.first().microseconds(), qint64(5000000));
        QCOMPARE(p.get().getBaseFirmwareVersion(), 0u);
    }

    // The three reports A, B and C get the ticks tick-1, tick and tick+1. The lower bound is
    // exclusive and the upper one inclusive: with tick 1000, "after 1000" leaves only C (1001),
    // "until 1000" leaves A (999) and B (1000).
    void pollTakesTheReportsReadInItsTime_data()
    {
        QTest::addColumn<qint64>("after"); // -1: none
        QTest::addColumn<qint64>("until"); // -1: none
        QTest::addColumn<QString>("then");
        QTest::addColumn<uint>("tick"); // of the middle of three reports, a tick apart
        QTest::addColumn<QString>("taken");
        QTest::newRow("after") << qint64(1000) << qint64(-1) << "" << 1000u << "C";
        // Here A, B and C have the ticks 0xFFFFFFFE, 0xFFFFFFFF and 0. C must count as later than
        // the bound although its number is smaller, so a plain comparison of ticks would fail.
        QTest::newRow("after, across the wrap") << qint64(0xFFFFFFFF) << qint64(-1) << "" << 0xFFFFFFFFu << "C";
        QTest::newRow("until") << qint64(-1) << qint64(1000) << "" << 1000u << "A|B";
        QTest::newRow("until, across the wrap") << qint64(-1) << qint64(0) << "" << 0u << "A|B";
        QTest::newRow("after and until") << qint64(999) << qint64(1000) << "" << 1000u << "B";
        // Setting the same poll again, even after a release, keeps its end; otherwise C would be
        // taken too.
        QTest::newRow("until, the poll set again") << qint64(-1) << qint64(1000) << "set again" << 1000u << "A|B";
        QTest::newRow("until, released and set again")
            << qint64(-1) << qint64(1000) << "released and set again" << 1000u << "A|B";
        QTest::newRow("until, closed before it is set")
            << qint64(-1) << qint64(1000) << "closed first" << 1000u << "A|B";
        QTest::newRow("after and until, closed before it is set")
            << qint64(999) << qint64(1000) << "closed first" << 1000u << "B";
        // Once another poll has been set, the earlier bounds no longer hold for the first one, and
        // it takes all three reports.
        QTest::newRow("until, another poll in between")
            << qint64(-1) << qint64(1000) << "another poll" << 1000u << "A|B|C";
        QTest::newRow("after, another poll in between")
            << qint64(1000) << qint64(-1) << "another poll" << 1000u << "A|B|C";
    }

    // A poll's window on the reports, by the tick at which the station read
    // each: the next poll after a stop sent again, a stopped poll past its
    // finish delay.
    void pollTakesTheReportsReadInItsTime()
    {
        QFETCH(qint64, after);
        QFETCH(qint64, until);
        QFETCH(QString, then);
        QFETCH(uint, tick);
        QFETCH(QString, taken);
        Parser p;
        RecordingPoll poll;
        RecordingPoll other;
        InputReportsParser &parser = p.get();
        // The end may be announced before the poll is set. It has to survive the set that follows,
        // with or without a lower bound.
        if (then == "closed first")
            parser.closeVoteSessionMutators(&poll, std::uint32_t(until));
        if (after >= 0)
            parser.setVoteSessionMutatorsAfter(&poll, std::uint32_t(after));
        else
            parser.setVoteSessionMutators(&poll);
        if (until >= 0 && then != "closed first")
            parser.closeVoteSessionMutators(&poll, std::uint32_t(until));
        if (then == "set again") {
            parser.setVoteSessionMutators(&poll);
        } else if (then == "released and set again") {
            parser.releaseVoteSessionMutators(&poll);
            parser.setVoteSessionMutators(&poll);
        } else if (then == "another poll") {
            parser.setVoteSessionMutators(&other);
            parser.setVoteSessionMutators(&poll);
        }
        const char *const answers[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            TallomirEventData e = makeEvent(TALLOMIR_EVENT_TEXT_VOTE, 0, answers[i], 0, 0);
            // The sum is unsigned and wraps: for tick 0 the first report gets 0xFFFFFFFF, which
            // the row for "until, across the wrap" relies on.
            e.tick = std::uint32_t(tick) + std::uint32_t(i) - 1u;
            p.queue(e);
        }
        parser.processRawData();
        QStringList got;
        for (const QString &vote : poll.taken())
            got << vote.section('|', 1, 1);
        QCOMPARE(got.join('|'), taken);
        // The other poll is replaced before any report is handled, so it must get none.
        QVERIFY(other.taken().isEmpty());
    }

    void listenWaitHandlesNotifiedAndPendingEvents()
    {
        Parser p;
        RecordingPoll poll;
        p.get().setVoteSessionMutators(&poll);
        // Nobody is notified of this event. listenWait() has to look at the queue before it first
        // waits, or the vote would stay there until the next wake-up.
        p.queue(makeEvent(TALLOMIR_EVENT_TEXT_VOTE, 0, "A", 0, 0)); // before the thread starts
        std::thread thread([&] { p.get().listenWait(); });
        QTRY_COMPARE(poll.taken().size(), 1);
        p.queue(makeEvent(TALLOMIR_EVENT_TEXT_VOTE, 0, "B", 0, 0));
        p.queue(makeEvent(TALLOMIR_EVENT_TEXT_VOTE, 0, "C", 0, 0));
        // The parser must empty the queue on each wake-up; taking one event per notification would
        // leave C behind.
        p.notifier.inputReportReceived(); // one wake-up for both
        QTRY_COMPARE(poll.taken().size(), 3);
        // Makes listenWait() return on the other thread; without it the join would never end.
        p.get().stopListening();
        thread.join();
    }

    // Clearing the poll must not return while the parser is still inside its addVote, because a
    // caller may delete the poll right afterwards.
    void replacingThePollWaitsForAddVote()
    {
        Parser p;
        BlockingPoll poll;
        p.get().setVoteSessionMutators(&poll);
        p.queue(makeEvent(TALLOMIR_EVENT_TEXT_VOTE, 0, "A", 0, 0));
        std::thread parserThread([&] { p.get().processRawData(); });
        // Only once the parser is inside addVote is there something for the clearing to wait for.
        poll.entered.get_future().wait();

        std::atomic<bool> cleared{false};
        std::thread gui([&] {
            p.get().setVoteSessionMutators(nullptr);
            cleared = true;
        });
        // Bounded: checks that the clearing stays blocked while addVote runs.
        QTest::qWait(50);
        QVERIFY(!cleared); // the poll may not be deleted yet
        // Lets addVote finish, which in turn lets the clearing through, so both joins can end.
        poll.released.set_value();
        gui.join();
        parserThread.join();
        QVERIFY(cleared);
        QCOMPARE(poll.taken().size(), 1);
    }

    void finishedStatusTimerFinishesThePoll()
    {
        Parser p;
        EventLoop loop;
        boost::thread loopThread([&] { loop.run(); });
        // Built directly and not through get(), since it is a subclass, but on the same queue,
        // notifier, management and settings.
        ShortTimerParser parser(&loop, &p.rawData, &p.notifier, &p.management, &p.settings);
        parser.shorten();
        RecordingPoll poll;
        poll.setStatus(Running);
        parser.setVoteSessionMutators(&poll);
        parser.startTimedFinishedStatus();
        // The status changes on the loop's thread some time after the start, so it is polled, not
        // checked once.
        QTRY_COMPARE(poll.getStatus(), int(Finished));
        // Ends run() on the loop thread, which the join waits for.
        loop.getIOService().stop();
        loopThread.join();
    }
};

// Runs without a GUI application. The moc include below is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TstInputReportsParser)
#include "tst_inputreportsparser.moc"
