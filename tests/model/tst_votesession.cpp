/*
 * Drives a poll through its life: creation, status changes, incoming votes, changes of precision
 * and correct answers, and deletion. Most tests build a small fixture that joins a poll with its
 * settings and an event recorder, set a status, hand in votes made by a helper and then compare
 * the poll's maps, histories and recorded events. The poll takes over the elements it is given, so
 * the tests keep plain pointers to them and use these while the poll lives. Tests about times
 * replace the global vote clock for their duration. A few build a whole session stack, to see
 * calls and use counts that go beyond one poll.
 */
#include "modeltesthelpers.h"
#include "testsupport.h"

#include "model/totalanswers.h"
#include "model/votesession.h"
#include "model/votesessionstack.h"

#include <QLoggingCategory>
#include <QtTest>

#include <memory>

using namespace modeltest;

namespace {

// Counts live elements, so a test sees that the poll frees every one.
class CountedElement : public VoteElement
{
public:
    // Stamped with the current time, sequence 0, no key press, no special key, and quiz id -1 with
    // question 0, as for a vote outside a quiz.
    CountedElement(const QString &id, const QString &answer, IVoteConstants::VoteMode mode)
        : VoteElement(VoteTime::now(), toStdString(id), toStdString(answer), mode, 0, false, false, -1, 0)
    {
        ++live;
    }
    // Runs as well when the element is deleted through a base pointer, which is what lets the
    // count follow the poll's own clean-up.
    ~CountedElement() override { --live; }
    // Shared by the whole test program and not reset between tests, so a test using it has to
    // bring it back to 0.
    static int live;
};
int CountedElement::live = 0;

// A clock the tests move by hand.
struct ManualClock
{
    // The installed function reads this object's time through its address, so the object must stay
    // in place until the destructor has put the former clock back.
    ManualClock()
    {
        previous = tallomir::setVoteClock([this] { return now; });
    }
    ~ManualClock() { tallomir::setVoteClock(previous); }
    // The day is fixed, so a test gives the time of day alone; usec is the part below one second,
    // for example 900000 for 0.9 s.
    void set(const QTime &t, int usec) { now = VoteTime::fromLocal(QDate(2026, 3, 2), t, usec).microseconds(); }
    qint64 now = 0;
    tallomir::VoteClock previous;
};

// A poll with the surroundings it needs. The session id 4 and question number 2 given below are
// the values the defaults test expects.
struct Poll
{
    explicit Poll(IVoteConstants::VoteMode mode, int quizQuestions = 0, int quizId = 0,
                  IVoteSessionStack *stack = nullptr)
    {
        poll = std::make_unique<VoteSession>(4, mode, false, false, 2, &events, &settings, stack, quizQuestions, quizId,
                                             nullptr);
    }
    // Settings and events are declared before the poll, so they are destroyed after it; the poll
    // is built with pointers to both.
    TestCourseSettings settings;
    RecordingVoteEvents events;
    std::unique_ptr<VoteSession> poll;
};

using Mode = IVoteConstants::VoteMode;

} // namespace

// Lets the mode travel through the data columns of QtTest. It has to stand outside any namespace
// and before the first use of the type in a column.
Q_DECLARE_METATYPE(IVoteConstants::VoteMode)

class TestVoteSession : public QObject
{
    Q_OBJECT

private slots:
    // Turns off the debug output of this logging category for the whole run.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false")); }

    void elementKeepsItsFieldsAndHandsOutCopies();
    void elementKeepsTextsOfAnyLength_data();
    void elementKeepsTextsOfAnyLength();
    void newPollDefaults();
    void perSourceNumbers();
    void durations_data();
    void durations();
    void statusEventsAndRestamping();
    void categorizedFromSettingsOnlyForNumeric();
    void acceptance_data();
    void acceptance();
    void validThenInvalidKeepsHistory();
    void handedOutValidVotesKeepTheirVotes();
    void remoteVotesByQuestionAppends();
    void historyKeepsOrderOverReleasingRoom();
    void changePrecisionBounds_data();
    void changePrecisionBounds();
    void switchingToHistogramAppliesItsPrecision();
    void correctAnswersReachTheStack();
    void deletingPollFreesEveryElement();
    void usageGuardGivesUsesBack();
    void lossNotices();
    void receiverOnTheVotingThreadMayReadThePoll();
};

void TestVoteSession::elementKeepsItsFieldsAndHandsOutCopies()
{
    const VoteTime t = VoteTime::fromLocal(QDate(2026, 1, 5), QTime(9, 5, 7), 123456);
    VoteElement e(t, "0A0B0C0D", "B", IVoteConstants::SelfPaced, 200, true, true, 9, 3);
    // The id and answer fetched here belong to the caller: changing them must leave the element's
    // own texts as they were.
    ClickerID id = e.getClickerID();
    id[0] = 'X';
    VoteAnswer answer = e.getVoteAnswer();
    answer += "C";
    QCOMPARE(QString::fromStdString(e.getClickerID()), QStringLiteral("0A0B0C0D"));
    QCOMPARE(QString::fromStdString(e.getVoteAnswer()), QStringLiteral("B"));
    const VoteElement copy(e);
    QCOMPARE(copy.getVoteMode(), IVoteConstants::SelfPaced);
    QCOMPARE(copy.getTime().microseconds(), t.microseconds());
    // 200 is above 127, so it would come back negative from a signed 8-bit field.
    QCOMPARE(int(copy.getSequence()), 200);
    QVERIFY(copy.isKeyPress());
    QVERIFY(copy.isSpecialKey());
    QCOMPARE(copy.getQuizId(), 9);
    QCOMPARE(copy.getQuizQuestionNum(), 3);
    // The 123456 microseconds are cut off, not rounded.
    QCOMPARE(t.toLocalTimeWholeSeconds(), QTime(9, 5, 7));

    unsigned char bytes[4] = {0, 0, 0, 0};
    // Two hex digits make one byte, in either case, so the eight digits fill the four bytes: "1b"
    // becomes 0x1b and "C3" becomes 0xc3.
    IVoteConstants::convertStringyToCharClickerID("0A1bC3D4", bytes, 4);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(bytes), 4).toHex(), QByteArray("0a1bc3d4"));
}

// A poll that was never started has neither a start nor a stop time; the texts are then empty, the
// time values invalid or null, and the duration 0 rather than an error value.
void TestVoteSession::newPollDefaults()
{
    Poll p(IVoteConstants::MultipleChoice);
    QCOMPARE(p.poll->getStatus(), int(NotStarted));
    QVERIFY(!p.poll->isFinished());
    QVERIFY(p.poll->getStartTimeText().isEmpty());
    QVERIFY(p.poll->getStopTimeText().isEmpty());
    QVERIFY(!p.poll->getStartDateTime().isValid());
    QVERIFY(p.poll->getStopQTime().isNull());
    QCOMPARE(p.poll->getDuration(), 0);
    QVERIFY(p.poll->getUuid().isNull());
    QCOMPARE(p.poll->getVoteSessionID(), VoteSessionID(4));
    QCOMPARE(p.poll->getQuestionNumber(), 2);
}

void TestVoteSession::perSourceNumbers()
{
    Poll p(IVoteConstants::Numeric);
    // A source nobody has set yet answers with -1 for the number and an empty text for the id.
    QCOMPARE(p.poll->getBaseQuestionNumber(3), -1);
    QVERIFY(p.poll->getQBaseSessionID(3).isEmpty());
    p.poll->setBaseSessionID("first", 3);
    // The literal is split because a hex escape takes in all hex digits that follow, and the 'c'
    // of "cond" is one. The two bytes are the UTF-8 form of one accented letter. This second call
    // replaces "first".
    p.poll->setBaseSessionID("s\xC3\xA9"
                             "cond",
                             3);
    QCOMPARE(p.poll->getQBaseSessionID(3), QString::fromUtf8("s\xC3\xA9"
                                                             "cond"));
    QCOMPARE(p.poll->getBaseSessionID(3), std::string("s\xC3\xA9"
                                                      "cond"));
    p.poll->setBaseQuestionNumber(7, 3);
    p.poll->setBaseQuestionNumber(8, 3);
    QCOMPARE(p.poll->getBaseQuestionNumber(3), 8);
    // Source 2 is untouched by what was set for source 3.
    QCOMPARE(p.poll->getBaseQuestionNumber(2), -1);
}

void TestVoteSession::durations_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<int>("startUsec");
    QTest::addColumn<QTime>("stop");
    QTest::addColumn<int>("stopUsec");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("text");
    QTest::newRow("75 s") << QTime(10, 0, 0) << 0 << QTime(10, 1, 15) << 0 << 75 << "01:15";
    // Both ends are cut to whole seconds before subtracting: 9:05:07.9 to 9:05:08.1 is 0.2 s of
    // real time but counts as 8 - 7 = 1.
    QTest::newRow("whole clock seconds") << QTime(9, 5, 7) << 900000 << QTime(9, 5, 8) << 100000 << 1 << "00:01";
    // The opposite case: 0.8 s pass, yet both ends fall into second 7, so the duration is 0.
    QTest::newRow("same second") << QTime(9, 5, 7) << 100000 << QTime(9, 5, 7) << 900000 << 0 << "00:00";
    // 10:02:03 minus 9:00:00 is 3723 s, or 62 minutes and 3 seconds. The text shows minutes within
    // the hour, 62 - 60 = 2, so it cannot replace the number for long polls.
    QTest::newRow("over an hour wraps") << QTime(9, 0, 0) << 0 << QTime(10, 2, 3) << 0 << 3723 << "02:03";
}

void TestVoteSession::durations()
{
    QFETCH(QTime, start);
    QFETCH(int, startUsec);
    QFETCH(QTime, stop);
    QFETCH(int, stopUsec);
    QFETCH(int, duration);
    QFETCH(QString, text);
    ManualClock clock;
    Poll p(IVoteConstants::MultipleChoice);
    // The clock is set before each status change because the change to Running stamps the start
    // and the change to Stopping stamps the stop.
    clock.set(start, startUsec);
    p.poll->setStatus(Running);
    QCOMPARE(p.poll->getDuration(), 0);
    clock.set(stop, stopUsec);
    QCOMPARE(p.poll->getDuration(), duration); // while running it follows the clock
    p.poll->setStatus(Stopping);
    // Moving the clock on by 30 s after the stop shows that the duration is frozen; the later
    // change to Finished must not stamp the stop again either.
    clock.set(stop.addSecs(30), 0);
    QCOMPARE(p.poll->getDuration(), duration);
    p.poll->setStatus(Finished);
    QCOMPARE(p.poll->getDuration(), duration);
    QCOMPARE(p.poll->getDurationText(), text);
    QCOMPARE(p.poll->getStartTimeText(), start.toString(QStringLiteral("hh:mm:ss")));
    QCOMPARE(p.poll->getStopTimeText(), stop.toString(QStringLiteral("hh:mm:ss")));
}

void TestVoteSession::statusEventsAndRestamping()
{
    ManualClock clock;
    Poll p(IVoteConstants::MultipleChoice);
    clock.set(QTime(8, 0, 0), 0);
    p.poll->setStatus(Starting);
    // Starting sends none of the three events; the sum of the counters checks them together.
    QCOMPARE(p.events.started.load() + p.events.stopping.load() + p.events.stopped.load(), 0);
    p.poll->setStatus(Running);
    clock.set(QTime(8, 0, 5), 0);
    // Setting Running again is not ignored: it sends a second start event and moves the start time
    // from 08:00:00 to 08:00:05.
    p.poll->setStatus(Running);
    QCOMPARE(p.events.started.load(), 2);
    QCOMPARE(p.poll->getStartTimeText(), QStringLiteral("08:00:05"));
    // Goes from Running straight to Finished. The stopped event is sent, but no stop time was
    // stamped, since that happens on Stopping.
    p.poll->setStatus(Finished);
    QCOMPARE(p.events.stopped.load(), 1);
    QCOMPARE(p.events.stopping.load(), 0);
    QVERIFY(p.poll->isFinished());
    QVERIFY(p.poll->getStopTimeText().isEmpty());
    QCOMPARE(p.poll->getDuration(), 0); // finished without a stop time
}

void TestVoteSession::categorizedFromSettingsOnlyForNumeric()
{
    TestCourseSettings s;
    // Set before the polls are built, since a numeric poll takes its starting value from it. The
    // multiple choice poll stays categorized in spite of it.
    s.resultsNum = false;
    RecordingVoteEvents e;
    VoteSession numeric(1, IVoteConstants::Numeric, false, false, 1, &e, &s, nullptr, 0, 0, nullptr);
    VoteSession mc(2, IVoteConstants::MultipleChoice, false, false, 1, &e, &s, nullptr, 0, 0, nullptr);
    QVERIFY(!numeric.isCategorized());
    QVERIFY(mc.isCategorized());
}

// One row per rule for accepting a vote. The event and the filing are separate results: a vote can
// be announced and still land in the invalid map or in no map at all.
void TestVoteSession::acceptance_data()
{
    QTest::addColumn<Mode>("pollMode");
    QTest::addColumn<Mode>("voteMode");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("keyPress");
    QTest::addColumn<bool>("specialKey");
    QTest::addColumn<int>("quizId");
    QTest::addColumn<int>("question");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("event");
    QTest::addColumn<QString>("filed"); // "valid", "invalid" or "" (not in the maps)

    const Mode MC = IVoteConstants::MultipleChoice, NU = IVoteConstants::Numeric, AN = IVoteConstants::ShortAnswer,
               LA = IVoteConstants::LongAnswer, SP = IVoteConstants::SelfPaced;
    QTest::newRow("mc lower case") << MC << MC << "a" << true << false << -1 << 0 << int(Running) << true << "valid";
    // Leading spaces are not trimmed for a choice, so " A" is refused although "A" would count.
    QTest::newRow("mc leading space") << MC << MC << " A" << true << false << -1 << 0 << int(Running) << false << "";
    // F comes right after the last choice E; the '@' row further down tests the character right
    // before 'A'.
    QTest::newRow("mc F") << MC << MC << "F" << true << false << -1 << 0 << int(Running) << false << "";
    QTest::newRow("mc last letter") << MC << MC << "e" << true << false << -1 << 0 << int(Running) << true << "valid";
    QTest::newRow("mc two letters") << MC << MC << "AB" << true << false << -1 << 0 << int(Running) << false << "";
    QTest::newRow("mc letter before A") << MC << MC << "@" << true << false << -1 << 0 << int(Running) << false << "";
    // Being a letter is not enough. Upper-casing the sharp s gives "SS" in Unicode, and the
    // full-width A is a different character from the ASCII one.
    QTest::newRow("mc sharp s") << MC << MC << QString::fromUtf8("\u00df") << true << false << -1 << 0 << int(Running)
                                << false << "";
    QTest::newRow("mc full-width A") << MC << MC << QString::fromUtf8("\uff21") << true << false << -1 << 0
                                     << int(Running) << false << "";
    // Special keys are not answers, even when the text, as in the next row, is a valid choice.
    QTest::newRow("mc command key") << MC << MC << "LOGIN" << true << true << -1 << 0 << int(Running) << false << "";
    QTest::newRow("mc special key letter") << MC << MC << "A" << true << true << -1 << 0 << int(Running) << false << "";
    // A numeric poll wants a finished answer, so a single key press is refused even though "5" is
    // a number. Short answers follow the same rule below.
    QTest::newRow("numeric key press") << NU << NU << "5" << true << false << -1 << 0 << int(Running) << false << "";
    // Unlike the refused rows this one is announced and filed, but as invalid.
    QTest::newRow("numeric not a number")
        << NU << NU << "abc" << false << false << -1 << 0 << int(Running) << true << "invalid";
    QTest::newRow("short answer spaces") << AN << AN << "   " << false << false << -1 << 0 << int(Running) << false
                                         << "";
    QTest::newRow("short answer key press")
        << AN << AN << "x" << true << false << -1 << 0 << int(Running) << false << "";
    // A long answer poll also takes votes sent in short answer mode.
    QTest::newRow("short answer in long poll")
        << LA << AN << "hi" << false << false << -1 << 0 << int(Running) << true << "valid";
    QTest::newRow("long answer empty") << LA << LA << "" << false << false << -1 << 0 << int(Running) << false << "";
    // Self-paced votes must name the quiz of the poll, here 5, and a question counted from 1;
    // question 0 is refused.
    QTest::newRow("spp question 0") << SP << SP << "A" << false << false << 5 << 0 << int(Running) << false << "";
    QTest::newRow("spp negative quiz") << SP << SP << "A" << false << false << -1 << 1 << int(Running) << false << "";
    QTest::newRow("spp foreign quiz") << SP << SP << "A" << false << false << 6 << 1 << int(Running) << false << "";
    QTest::newRow("spp accepted") << SP << SP << "A" << false << false << 5 << 2 << int(Running) << true << "valid";
    // A vote of the wrong mode is announced but filed nowhere, so an event alone does not mean
    // that the vote counted.
    QTest::newRow("mode mismatch") << MC << NU << "5" << false << false << -1 << 0 << int(Running) << true << "";
    // The status decides as well: before the start nothing is accepted, while Starting and
    // Finished both still take votes.
    QTest::newRow("not started") << MC << MC << "A" << true << false << -1 << 0 << int(NotStarted) << false << "";
    QTest::newRow("starting counts") << MC << MC << "A" << true << false << -1 << 0 << int(Starting) << true << "valid";
    QTest::newRow("finished counts") << MC << MC << "A" << true << false << -1 << 0 << int(Finished) << true << "valid";
}

void TestVoteSession::acceptance()
{
    QFETCH(Mode, pollMode);
    QFETCH(Mode, voteMode);
    QFETCH(QString, answer);
    QFETCH(bool, keyPress);
    QFETCH(bool, specialKey);
    QFETCH(int, quizId);
    QFETCH(int, question);
    QFETCH(int, status);
    QFETCH(bool, event);
    QFETCH(QString, filed);

    // Self-paced rows get a quiz of three questions with id 5, the id that the accepted row uses;
    // the other modes run with no quiz questions.
    Poll p(pollMode, pollMode == IVoteConstants::SelfPaced ? 3 : 0, 5);
    p.poll->setStatus(status);
    // Kept so that the later check compares the growth of the totals, not their absolute value.
    const int before = p.poll->getTotalAnswers()->getNumberOfAnswers();
    auto *element = vote(QStringLiteral("0A0B0C0D"), answer, voteMode, keyPress, specialKey, quizId, question);
    p.poll->addVote(element);

    QCOMPARE(p.poll->getVotes(), QList<IVoteElement *>{element}); // kept whatever the decision
    const QList<RecordingVoteEvents::Answer> events = p.events.takeAnswers();
    QCOMPARE(events.size(), event ? 1 : 0);
    if (event) {
        QCOMPARE(events.first().clickerID, QStringLiteral("0A0B0C0D"));
        QCOMPARE(events.first().spp, pollMode == IVoteConstants::SelfPaced);
        // Outside self-paced polls the question index in the event is 0.
        QCOMPARE(events.first().qIndex, pollMode == IVoteConstants::SelfPaced ? question : 0);
    }
    const QString id = QStringLiteral("0A0B0C0D");
    // Self-paced polls file votes per question, so the map has to be asked for by question number;
    // the other modes have one map for the poll.
    const bool valid = pollMode == IVoteConstants::SelfPaced ? p.poll->getValidQuizVotes(question).contains(id)
                                                             : p.poll->getValidVotes().contains(id);
    const bool invalid = pollMode == IVoteConstants::SelfPaced ? p.poll->getInvalidQuizVotes(question).contains(id)
                                                               : p.poll->getInvalidVotes().contains(id);
    QCOMPARE(valid, filed == QLatin1String("valid"));
    QCOMPARE(invalid, filed == QLatin1String("invalid"));
    // A valid vote raises the total by one; an invalid or mismatched one leaves it alone even when
    // an event was sent.
    if (pollMode != IVoteConstants::SelfPaced)
        QCOMPARE(p.poll->getTotalAnswers()->getNumberOfAnswers() - before, valid ? 1 : 0);
}

void TestVoteSession::elementKeepsTextsOfAnyLength_data()
{
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("both empty") << QByteArray() << QByteArray();
    QTest::newRow("remote and choice") << QByteArray("12AB0CB5") << QByteArray("A");
    // An id of 8 bytes with answers of 8 and 9 bytes tests both sides of a joint length of 16.
    QTest::newRow("sixteen bytes together") << QByteArray("12AB0CB5") << QByteArray("12345678");
    QTest::newRow("seventeen bytes together") << QByteArray("12AB0CB5") << QByteArray("123456789");
    QTest::newRow("long answer") << QByteArray("ABCDEF123456") << QByteArray(300, 'x');
    QTest::newRow("long id, empty answer") << QByteArray(40, '7') << QByteArray();
    // The lengths 5 and 7 are given because a plain C string would end at the embedded zero byte.
    QTest::newRow("nul and utf-8 bytes") << QByteArray("AB\0CD", 5) << QByteArray("\xc3\xa9\0z\xe2\x82\xac", 7);
}

void TestVoteSession::elementKeepsTextsOfAnyLength()
{
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, answer);
    // Built from pointer and size, so zero bytes inside the text are carried over.
    const std::string idText(id.constData(), std::size_t(id.size()));
    const std::string answerText(answer.constData(), std::size_t(answer.size()));
    auto e = std::make_unique<VoteElement>(VoteTime::now(), idText, answerText, IVoteConstants::ShortAnswer, 7, false,
                                           false, -1, 0);
    QCOMPARE(e->getClickerID(), idText);
    QCOMPARE(e->getVoteAnswer(), answerText);
    const VoteElement copy(*e);
    e.reset(); // the copy holds texts of its own
    QCOMPARE(copy.getClickerID(), idText);
    QCOMPARE(copy.getVoteAnswer(), answerText);
    QCOMPARE(int(copy.getSequence()), 7);
}

// A remote is either in the valid or in the invalid map. The later "x" takes R1 out of the valid
// votes, while the history keeps the earlier "4" and does not list the invalid vote.
void TestVoteSession::validThenInvalidKeepsHistory()
{
    Poll p(IVoteConstants::Numeric);
    p.poll->setStatus(Running);
    auto *first = vote(QStringLiteral("R1"), QStringLiteral("4"), IVoteConstants::Numeric);
    auto *second = vote(QStringLiteral("R1"), QStringLiteral("x"), IVoteConstants::Numeric);
    p.poll->addVote(first);
    p.poll->addVote(second);
    QVERIFY(!p.poll->getValidVotes().contains(QStringLiteral("R1")));
    // The cast gives both sides of the comparison the same pointer type, which QCOMPARE needs.
    QCOMPARE(p.poll->getInvalidVotes().value(QStringLiteral("R1")), static_cast<IVoteElement *>(second));
    QCOMPARE(p.poll->getVoteHistory(QStringLiteral("R1")), QList<IVoteElement *>{first});
}

// A copy of the valid votes handed out keeps the votes it was given while
// later votes, valid or not, move the remotes of the poll.
void TestVoteSession::handedOutValidVotesKeepTheirVotes()
{
    Poll p(IVoteConstants::Numeric);
    p.poll->setStatus(Running);
    auto *first = vote(QStringLiteral("R1"), QStringLiteral("4"), IVoteConstants::Numeric);
    auto *second = vote(QStringLiteral("R1"), QStringLiteral("5"), IVoteConstants::Numeric);
    auto *other = vote(QStringLiteral("R2"), QStringLiteral("6"), IVoteConstants::Numeric);
    auto *none = vote(QStringLiteral("R2"), QStringLiteral("y"), IVoteConstants::Numeric);
    auto *third = vote(QStringLiteral("R1"), QStringLiteral("7"), IVoteConstants::Numeric);
    auto *back = vote(QStringLiteral("R2"), QStringLiteral("8"), IVoteConstants::Numeric);
    using Votes = QMap<QClickerID, IVoteElement *>;
    p.poll->addVote(first);
    p.poll->addVote(other);
    // From here on the poll's map changes in both ways: "5" replaces the vote of R1, and "y", not
    // being a number, removes R2. The copy must show neither.
    const Votes before = p.poll->getValidVotes();
    p.poll->addVote(second);
    p.poll->addVote(none);
    QCOMPARE(before, (Votes{{QStringLiteral("R1"), first}, {QStringLiteral("R2"), other}}));
    const Votes between = p.poll->getValidVotes();
    QCOMPARE(between, (Votes{{QStringLiteral("R1"), second}}));
    // R1 is replaced once more and R2 comes back with a valid number, so the poll's own map grows
    // again while the second copy still holds R1 alone.
    p.poll->addVote(third);
    p.poll->addVote(back);
    QCOMPARE(between, (Votes{{QStringLiteral("R1"), second}}));
    QCOMPARE(p.poll->getValidVotes(), (Votes{{QStringLiteral("R1"), third}, {QStringLiteral("R2"), back}}));
    // Releasing room must not break replacement: the next vote of R1 still takes the place of the
    // former one, and R2 stays.
    p.poll->releaseSpareRoom();
    auto *last = vote(QStringLiteral("R1"), QStringLiteral("9"), IVoteConstants::Numeric);
    p.poll->addVote(last);
    QCOMPARE(p.poll->getValidVotes(), (Votes{{QStringLiteral("R1"), last}, {QStringLiteral("R2"), back}}));
}

void TestVoteSession::remoteVotesByQuestionAppends()
{
    Poll p(IVoteConstants::SelfPaced, 3, 5);
    p.poll->setStatus(Running);
    auto *q1 = vote(QStringLiteral("R1"), QStringLiteral("A"), IVoteConstants::SelfPaced, false, false, 5, 1);
    auto *q2 = vote(QStringLiteral("R1"), QStringLiteral("B"), IVoteConstants::SelfPaced, false, false, 5, 2);
    auto *q1again = vote(QStringLiteral("R1"), QStringLiteral("C"), IVoteConstants::SelfPaced, false, false, 5, 1);
    p.poll->addVote(q1);
    p.poll->addVote(q2);
    p.poll->addVote(q1again);
    IVoteSession::VotesByQuestion result;
    p.poll->getRemoteVotesByQuestion(QStringLiteral("R1"), result);
    // Within a question the newest vote comes first, so the answer "C" stands before "A".
    QCOMPARE(result.value(1).value(QStringLiteral("R1")), (QList<IVoteElement *>{q1again, q1}));
    QCOMPARE(result.value(2).value(QStringLiteral("R1")), QList<IVoteElement *>{q2});
    // The call adds to the container and does not clear it: the two votes for question 1 become
    // four. A caller wanting a fresh result must pass an empty container.
    p.poll->getRemoteVotesByQuestion(QStringLiteral("R1"), result);
    QCOMPARE(result.value(1).value(QStringLiteral("R1")).size(), 4);
}

void TestVoteSession::historyKeepsOrderOverReleasingRoom()
{
    // A stored poll gives back its room; late votes (web, cloud) still come.
    Poll p(IVoteConstants::ShortAnswer);
    p.poll->setStatus(Running);
    auto *r2 = vote(QStringLiteral("R2"), QStringLiteral("b"), IVoteConstants::ShortAnswer);
    auto *r1 = vote(QStringLiteral("R1"), QStringLiteral("a"), IVoteConstants::ShortAnswer);
    auto *r1again = vote(QStringLiteral("R1"), QStringLiteral("c"), IVoteConstants::ShortAnswer);
    // A blank short answer is refused: it shows up in the list of all votes at the end but not in
    // the history of R2.
    auto *refused = vote(QStringLiteral("R2"), QStringLiteral(" "), IVoteConstants::ShortAnswer);
    for (IVoteElement *e : {static_cast<IVoteElement *>(r2), static_cast<IVoteElement *>(r1),
                            static_cast<IVoteElement *>(r1again), static_cast<IVoteElement *>(refused)})
        p.poll->addVote(e);
    p.poll->releaseSpareRoom();
    QCOMPARE(p.poll->getVoteHistory(QStringLiteral("R1")), (QList<IVoteElement *>{r1again, r1}));
    QCOMPARE(p.poll->getVoteHistory(QStringLiteral("R2")), QList<IVoteElement *>{r2});
    // An unknown remote gives an empty list.
    QVERIFY(p.poll->getVoteHistory(QStringLiteral("R0")).isEmpty());

    // After the release one vote comes from a known remote and one from a remote first seen now;
    // both histories must take them, newest first.
    auto *late1 = vote(QStringLiteral("R1"), QStringLiteral("d"), IVoteConstants::ShortAnswer);
    auto *late3 = vote(QStringLiteral("R3"), QStringLiteral("e"), IVoteConstants::ShortAnswer);
    p.poll->addVote(late1);
    p.poll->addVote(late3);
    QCOMPARE(p.poll->getVoteHistory(QStringLiteral("R1")), (QList<IVoteElement *>{late1, r1again, r1}));
    QCOMPARE(p.poll->getVoteHistory(QStringLiteral("R3")), QList<IVoteElement *>{late3});
    // A second release, now with the late votes in place, followed by one more vote for R3. The
    // other histories must come through unchanged.
    p.poll->releaseSpareRoom();
    auto *late3again = vote(QStringLiteral("R3"), QStringLiteral("f"), IVoteConstants::ShortAnswer);
    p.poll->addVote(late3again);
    QCOMPARE(p.poll->getVoteHistory(QStringLiteral("R3")), (QList<IVoteElement *>{late3again, late3}));
    QCOMPARE(p.poll->getVoteHistory(QStringLiteral("R1")), (QList<IVoteElement *>{late1, r1again, r1}));
    QCOMPARE(p.poll->getVoteHistory(QStringLiteral("R2")), QList<IVoteElement *>{r2});
    // The full list is in order of arrival, the reverse of the histories, and contains the refused
    // vote too.
    QCOMPARE(p.poll->getVotes(), (QList<IVoteElement *>{r2, r1, r1again, refused, late1, late3, late3again}));
}

// The allowed range depends on mode and display: 1 to 8 for categorized numbers, 3 to 10 for a
// histogram, at most 16 for short answers, and no change for long answers. The rows sit on these
// limits and just beyond them.
void TestVoteSession::changePrecisionBounds_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("categorized");
    QTest::addColumn<int>("precision");
    QTest::addColumn<bool>("applied");
    const Mode NU = IVoteConstants::Numeric, AN = IVoteConstants::ShortAnswer, LA = IVoteConstants::LongAnswer;
    QTest::newRow("numeric 1") << NU << true << 1 << true;
    QTest::newRow("numeric 8") << NU << true << 8 << true;
    QTest::newRow("numeric 9") << NU << true << 9 << false;
    QTest::newRow("numeric 0") << NU << true << 0 << false;
    QTest::newRow("histogram 3") << NU << false << 3 << true;
    QTest::newRow("histogram 10") << NU << false << 10 << true;
    QTest::newRow("histogram 2") << NU << false << 2 << false;
    QTest::newRow("histogram 11") << NU << false << 11 << false;
    QTest::newRow("short 16") << AN << true << 16 << true;
    QTest::newRow("short 17") << AN << true << 17 << false;
    QTest::newRow("short -1") << AN << true << -1 << false;
    QTest::newRow("long not allowed") << LA << true << 5 << false;
}

void TestVoteSession::changePrecisionBounds()
{
    QFETCH(Mode, mode);
    QFETCH(bool, categorized);
    QFETCH(int, precision);
    QFETCH(bool, applied);
    Poll p(mode);
    p.settings.resultsNum = categorized;
    // Built anew because the settings are read when a numeric poll is created; the poll made by
    // the fixture started with the former value.
    p.poll = std::make_unique<VoteSession>(1, mode, false, false, 1, &p.events, &p.settings, nullptr, 0, 0, nullptr);
    p.poll->setCorrectAnswer(QStringLiteral("x"));
    const int before = p.poll->getPrecision();
    p.poll->changePrecision(precision, 0);
    // The correct answers must be empty afterwards whether or not the new precision was applied,
    // so even a refused change does not keep them.
    QVERIFY(p.poll->getCorrectAnswers().isEmpty());
    // A refused value is not clamped to the nearest limit; the old precision stays.
    QCOMPARE(p.poll->getPrecision(), applied ? precision : before);
}

void TestVoteSession::switchingToHistogramAppliesItsPrecision()
{
    Poll p(IVoteConstants::Numeric);
    p.settings.numBins = 7;
    p.poll = std::make_unique<VoteSession>(1, IVoteConstants::Numeric, false, false, 1, &p.events, &p.settings, nullptr,
                                           0, 0, nullptr);
    p.poll->setCorrectAnswer(QStringLiteral("3"));
    // Leaving the categorized display makes the poll take its precision from the bin number in the
    // settings, 7, and drops the correct answer.
    p.poll->setCategorized(false, 0);
    QCOMPARE(p.poll->getPrecision(), 7);
    QVERIFY(p.poll->getCorrectAnswers().isEmpty());
    // The totals must have followed too, not just the number stored in the poll.
    QVERIFY(p.poll->getTotalAnswers()->getHistogramDataJSON(0).contains(QStringLiteral("binNum: 7")));
}

void TestVoteSession::correctAnswersReachTheStack()
{
    RecordingVoteEvents events;
    TestCourseSettings settings;
    VoteSessionStack stack(&events, &settings, nullptr);
    RecordingStackProcess process;
    // Set before the first correct answer, so that the recorder sees both changes.
    stack.setStackProcess(&process);
    const VoteSessionID id = stack.newVoteSession(IVoteConstants::ShortAnswer, false, false, 0);
    IVoteSession *poll = stack.getVoteSession(id);
    poll->setCorrectAnswer(QStringLiteral("yes"));
    QVERIFY(poll->isCorrectAnswer(QStringLiteral("yes")));
    // Case matters for a short answer: "Yes" does not match "yes".
    QVERIFY(!poll->isCorrectAnswer(QStringLiteral("Yes")));
    poll->unsetCorrectAnswer(QStringLiteral("yes"));
    QVERIFY(poll->getCorrectAnswers().isEmpty());
    // One call for adding and one for removing, in that order; the queries in between leave no
    // trace.
    QCOMPARE(process.calls, (QStringList{QStringLiteral("add 1 yes"), QStringLiteral("remove 1 yes")}));
}

void TestVoteSession::deletingPollFreesEveryElement()
{
    {
        Poll p(IVoteConstants::MultipleChoice);
        // Handed in before the poll runs, so it is not counted as an answer, but the poll owns it
        // all the same. The "Z" below covers a refused vote in a running poll.
        p.poll->addVote(new CountedElement(QStringLiteral("R1"), QStringLiteral("A"), IVoteConstants::MultipleChoice));
        p.poll->setStatus(Running);
        p.poll->addVote(new CountedElement(QStringLiteral("R1"), QStringLiteral("B"), IVoteConstants::MultipleChoice));
        p.poll->addVote(new CountedElement(QStringLiteral("R2"), QStringLiteral("Z"), IVoteConstants::MultipleChoice));
        QCOMPARE(CountedElement::live, 3);
        QCOMPARE(p.poll->getVoteCount(), 3);
    }
    // The inner block has ended and the poll with it. All three elements must be gone, counted or
    // not.
    QCOMPARE(CountedElement::live, 0);
}

void TestVoteSession::usageGuardGivesUsesBack()
{
    RecordingVoteEvents events;
    TestCourseSettings settings;
    VoteSessionStack stack(&events, &settings, nullptr);
    stack.newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
    stack.newVoteSession(IVoteConstants::Numeric, false, false, 0);
    const QList<IVoteSession *> polls = stack.voteSessions.values();
    try {
        // Takes one use for each of the two polls and gives them back in its destructor.
        VoteSessionUsageGuard guard(polls);
        QCOMPARE(stack.getUsageCount(), 2);
        // Leaves the block by an exception, so the uses come back through stack unwinding and not
        // through a normal end of the block.
        throw std::runtime_error("fetch failed");
    } catch (const std::runtime_error &) {
    }
    QCOMPARE(stack.getUsageCount(), 0);
}

void TestVoteSession::lossNotices()
{
    // Created before the notices, because the error log is read back from this folder.
    tallomir::test::TempWorkFolder work;
    Poll p(IVoteConstants::MultipleChoice);
    QVERIFY(!p.poll->isVoteLost());
    p.poll->aVoteIsLostSlot();
    QVERIFY(p.poll->isVoteLost());
    // The two losses are kept apart: a lost vote does not mark the report as lost.
    QVERIFY(!p.poll->isReportLost());
    p.poll->aReportIsLostSlot();
    QVERIFY(p.poll->isReportLost());
    const QByteArray log = tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt")));
    // The comparison stops at "at ", so the text after it may vary. On failure the whole log is
    // printed.
    QVERIFY2(log.startsWith("Fatal: IVoteSession::aReportIsLostSlot(): Report loss at "), log.constData());
    QCOMPARE(p.poll->getStatus(), int(NotStarted)); // the notices change nothing else
}

void TestVoteSession::receiverOnTheVotingThreadMayReadThePoll()
{
    // A resumed session replays votes on the GUI thread, where the bridge's
    // receivers run at once: they must be able to read the poll back.
    struct ReadingEvents : RecordingVoteEvents
    {
        IVoteSession *poll = nullptr;
        int seen = 0;
        void voteAnswerReceived(const QString &id, bool spp, int q) override
        {
            // The vote is already filed when the event arrives: one valid vote and one correct
            // answer add up to 2. These reads run inside addVote, so they must return and not wait
            // for it to end.
            seen += poll->getValidVotes().size() + poll->getCorrectAnswers().size();
            RecordingVoteEvents::voteAnswerReceived(id, spp, q);
        }
    } events;
    TestCourseSettings settings;
    VoteSession poll(1, IVoteConstants::MultipleChoice, false, false, 1, &events, &settings, nullptr, 0, 0, nullptr);
    // The poll needs the receiver when it is built, so the link back is set afterwards; it has to
    // be there before the first vote is announced.
    events.poll = &poll;
    poll.setCorrectAnswer(QStringLiteral("A"));
    poll.setStatus(Running);
    poll.addVote(vote(QStringLiteral("R1"), QStringLiteral("A"), IVoteConstants::MultipleChoice));
    QCOMPARE(events.seen, 2);
}

// The tests run with a QCoreApplication and need no display. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVoteSession)
#include "tst_votesession.moc"
