/*
 * Feeds (answer, remote ID) pairs to a WebVotes collector and checks what reaches the vote session
 * behind it: which pairs are passed on, what each vote element carries and which times end up
 * stored. Most cases put a collector on the session of a local Poll, insert votes, and read the
 * session's element list back as text. The collector is given a plain pointer to the session, so
 * it is declared after the session and goes first. The vote clock and the logging rules belong to
 * the whole process; cases that change them set them back.
 */
#include "model/modeltesthelpers.h"
#include "model/votesession.h"
#include "services/webvoting/vellumetexception.h"
#include "services/webvoting/webvotes.h"
#include "sessionfiles/storingfixture.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace modeltest;

namespace {

using Mode = IVoteConstants::VoteMode;

// One (answer, remote ID) pair as a fetch reports it.
struct Report
{
    QString answer;
    QString remoteId;
};
using Reports = QList<Report>;

// The session is built with the addresses of the settings and the event recorder. Both are
// declared before the pointer to it, so the session is destroyed while they still exist.
struct Poll
{
    explicit Poll(Mode mode, int status = Running)
    {
        poll = std::make_unique<VoteSession>(1, mode, false, false, 1, &events, &settings, nullptr, 0, 0, nullptr);
        poll->setStatus(status);
    }
    // Every element the poll was handed, in order, as "remote|answer|sequence".
    QStringList handed() const
    {
        QStringList out;
        // getVotes() also lists votes the session refused, so this shows what the collector passed
        // on, not what was counted.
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

void feed(WebVotes &votes, const Reports &reports)
{
    for (const Report &r : reports)
        votes.insertVote(r.answer, r.remoteId);
}

// Holds the vote clock at one instant for the lifetime of the object. setVoteClock() hands back
// the clock it replaces and the destructor reinstalls it, also when a failed QCOMPARE leaves the
// test early.
struct FixedClock
{
    explicit FixedClock(qint64 usecs)
    {
        previous = tallomir::setVoteClock([usecs] { return usecs; });
    }
    ~FixedClock() { tallomir::setVoteClock(previous); }
    tallomir::VoteClock previous;
};

} // namespace

// Test data columns travel as QVariant, so both types need a metatype declaration, and the macro
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Reports)
Q_DECLARE_METATYPE(IVoteConstants::VoteMode)

class TestWebVotes : public QObject
{
    Q_OBJECT
private slots:
    // Each inserted vote writes a debug line; arrivalIsLogged() switches the category on for
    // itself.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false")); }

    void onlyNewOrChangedAnswersReachThePoll_data();
    void onlyNewOrChangedAnswersReachThePoll();
    void elementCarriesPollModeAndWholeSecond_data();
    void elementCarriesPollModeAndWholeSecond();
    void storedTimesAreNeverNegative_data();
    void storedTimesAreNeverNegative();
    void sequenceWrapsAfter256Votes();
    void refusedVoteStillCountsAsLatestAnswer();
    void nextPollStartsAfresh();
    void arrivalIsLogged();
    void exceptionCarriesItsMessage_data();
    void exceptionCarriesItsMessage();
};

void TestWebVotes::onlyNewOrChangedAnswersReachThePoll_data()
{
    QTest::addColumn<Reports>("reports");
    QTest::addColumn<QStringList>("handed");

    Reports tenFetches;
    for (int i = 0; i < 10; ++i)
        tenFetches << Report{"B", "R1"};
    QTest::newRow("same pair in ten fetches") << tenFetches << QStringList{"R1|B|0"};
    // A pair is compared only with the voter's latest answer, so going back to A is a change. The
    // repeated B is dropped and uses up no sequence number: the last A gets 2.
    QTest::newRow("A, B, A again") << Reports{{"A", "R1"}, {"B", "R1"}, {"B", "R1"}, {"A", "R1"}}
                                   << QStringList{"R1|A|0", "R1|B|1", "R1|A|2"};
    QTest::newRow("letter case differs") << Reports{{"a", "R1"}, {"A", "R1"}, {"A", "R1"}}
                                         << QStringList{"R1|a|0", "R1|A|1"};
    // The latest answer is kept per remote ID, so R2's C is no repeat of R1's.
    QTest::newRow("two voters, same answer")
        << Reports{{"C", "R1"}, {"C", "R2"}, {"C", "R1"}, {"C", "R2"}} << QStringList{"R1|C|0", "R2|C|1"};
    QTest::newRow("remote IDs compared exactly")
        << Reports{{"D", "abc"}, {"D", "ABC"}, {"D", "abc "}} << QStringList{"abc|D|0", "ABC|D|1", "abc |D|2"};
    // One sequence runs through all voters: R2's change to C gets 2 and R1's change to E gets 3.
    QTest::newRow("fetches interleave voters")
        << Reports{{"A", "R1"}, {"B", "R2"}, {"A", "R1"}, {"C", "R2"}, {"A", "R1"}, {"C", "R2"}, {"E", "R1"}}
        << QStringList{"R1|A|0", "R2|B|1", "R2|C|2", "R1|E|3"};
    // An empty text is a value like any other. R1's first empty answer differs from having no
    // answer yet, and the empty remote ID is a voter with a latest answer of its own. Two of the
    // six reports are repeats, which leaves sequences 0 to 3.
    QTest::newRow("empty answer and empty remote ID passed on")
        << Reports{{"", "R1"}, {"", "R1"}, {"A", ""}, {"A", ""}, {"A", "R1"}, {"", ""}}
        << QStringList{"R1||0", "|A|1", "R1|A|2", "||3"};
    QTest::newRow("texts travel as UTF-8")
        << Reports{{QString::fromUtf8("\xC3\xA9t\xC3\xA9"), QString::fromUtf8("\xE5\xAD\xA6\xE7\x94\x9F-7")},
                   {QString::fromUtf8("\xC3\xA9t\xC3\xA9"), QString::fromUtf8("\xE5\xAD\xA6\xE7\x94\x9F-7")}}
        << QStringList{QString::fromUtf8("\xE5\xAD\xA6\xE7\x94\x9F-7|\xC3\xA9t\xC3\xA9|0")};
}

void TestWebVotes::onlyNewOrChangedAnswersReachThePoll()
{
    QFETCH(Reports, reports);
    QFETCH(QStringList, handed);
    Poll p(IVoteConstants::ShortAnswer);
    WebVotes votes(p.poll.get());
    feed(votes, reports);
    QCOMPARE(p.handed(), handed);
}

void TestWebVotes::elementCarriesPollModeAndWholeSecond_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("answer");
    // Microseconds past 09:05:07. With 999999 a rounded time would come out as 09:05:08, so that
    // row proves the fraction is cut off.
    QTest::addColumn<int>("usec");
    QTest::newRow("multiple choice") << IVoteConstants::MultipleChoice << "C" << 999999;
    QTest::newRow("numeric") << IVoteConstants::Numeric << "2.5" << 1;
    QTest::newRow("short answer") << IVoteConstants::ShortAnswer << "blue" << 500000;
    QTest::newRow("long answer, on the second") << IVoteConstants::LongAnswer << "a longer text" << 0;
}

void TestWebVotes::elementCarriesPollModeAndWholeSecond()
{
    QFETCH(Mode, mode);
    QFETCH(QString, answer);
    QFETCH(int, usec);
    const QDate day(2026, 3, 2);
    FixedClock clock(VoteTime::fromLocal(day, QTime(9, 5, 7), usec).microseconds());
    Poll p(mode);
    WebVotes votes(p.poll.get());
    votes.insertVote(answer, QStringLiteral("R1"));

    const QList<IVoteElement *> handed = p.poll->getVotes();
    QCOMPARE(handed.size(), 1);
    const IVoteElement *e = handed.first();
    QCOMPARE(e->getVoteMode(), mode);
    QCOMPARE(e->getTime().microseconds(), VoteTime::fromLocal(day, QTime(9, 5, 7)).microseconds());
    QCOMPARE(e->getTime().toLocalDateTimeWholeSeconds(), QDateTime(day, QTime(9, 5, 7)));
    QCOMPARE(int(e->getSequence()), 0);
    QVERIFY(!e->isKeyPress());
    QVERIFY(!e->isSpecialKey());
    QCOMPARE(e->getQuizId(), -1);
    QCOMPARE(e->getQuizQuestionNum(), 0);
    // The running poll counts the vote as any source's.
    QCOMPARE(p.poll->getValidVotes().keys(), QList<QString>{QStringLiteral("R1")});
}

void TestWebVotes::storedTimesAreNeverNegative_data()
{
    QTest::addColumn<int>("startUsec"); // the start's part of its second
    QTest::addColumn<int>("firstMs");   // after the start
    QTest::addColumn<int>("latestMs");
    QTest::addColumn<float>("time1");
    QTest::addColumn<float>("time");
    // The poll starts at 0.11 s of a second. The first vote at 0.41 s is cut to 0.00, which is
    // before the start, and is stored as 0 instead of -0.11. The latest, at 2.61 s, is cut to
    // 2.00, and 2.00 - 0.11 = 1.89.
    QTest::newRow("first vote in the start's second") << 110000 << 300 << 2500 << 0.0f << 1.89f;
    QTest::newRow("only vote in the start's second") << 990000 << 5 << 5 << 0.0f << 0.0f;
    QTest::newRow("start on the second") << 0 << 300 << 1200 << 0.0f << 1.0f;
}

// Web votes carry their whole second, stored as milliseconds since the poll's
// start: a vote fetched in the start's own second is stored at 0.
void TestWebVotes::storedTimesAreNeverNegative()
{
    QFETCH(int, startUsec);
    QFETCH(int, firstMs);
    QFETCH(int, latestMs);
    QFETCH(float, time1);
    QFETCH(float, time);
    storingtest::Session s;
    // The rows' numbers hold only if the session's clock stands on a whole second before startUsec
    // is added.
    const qint64 start = s.nowUs + startUsec;
    s.nowUs = start;
    s.stack->newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
    IVoteSession *poll = s.stack->getCurrentSession();
    poll->setStatus(Running);
    WebVotes votes(poll);
    s.nowUs = start + firstMs * 1000;
    votes.insertVote(QStringLiteral("A"), QStringLiteral("12345670"));
    // Equal offsets mean a single vote. The second one has to bring another answer, because the
    // collector would drop a repeated A and the attempts would stay at 1.
    if (latestMs != firstMs) {
        s.nowUs = start + latestMs * 1000;
        votes.insertVote(QStringLiteral("B"), QStringLiteral("12345670"));
    }
    s.nowUs += 3000000;
    poll->setStatus(Stopping);
    poll->setStatus(Finished);
    s.process->storeData(0, QString());

    const StudentResponse r = s.process->asession.value(1).value(QStringLiteral("12345670"));
    QCOMPARE(r.numAtt, latestMs != firstMs ? 2 : 1);
    QCOMPARE(r.time1, time1);
    QCOMPARE(r.time, time);
    const QByteArray file = storingtest::readStored(s.file(".xml"));
    QVERIFY(file.contains("att=\"" + QByteArray::number(r.numAtt) + "\""));
    // A minus sign directly after the opening quote means a negative time; the whole file is
    // printed if one is found.
    QVERIFY2(!QString::fromUtf8(file).contains(QRegularExpression(QStringLiteral("(fanst|tm)=\"-"))), file.constData());
}

void TestWebVotes::sequenceWrapsAfter256Votes()
{
    Poll p(IVoteConstants::ShortAnswer);
    WebVotes votes(p.poll.get());
    // The remote IDs all differ, since repeats would be dropped. After sequence 255 the count
    // starts again, so the vote at index 256 gets 0 and the one at 257 gets 1.
    for (int i = 0; i < 258; ++i)
        votes.insertVote(QStringLiteral("A"), QStringLiteral("R%1").arg(i));
    const QList<IVoteElement *> handed = p.poll->getVotes();
    QCOMPARE(handed.size(), 258);
    QCOMPARE(int(handed.at(0)->getSequence()), 0);
    QCOMPARE(int(handed.at(1)->getSequence()), 1);
    QCOMPARE(int(handed.at(255)->getSequence()), 255);
    QCOMPARE(int(handed.at(256)->getSequence()), 0);
    QCOMPARE(int(handed.at(257)->getSequence()), 1);
}

void TestWebVotes::refusedVoteStillCountsAsLatestAnswer()
{
    // Not started yet: the poll refuses the vote, the collector remembers it.
    Poll p(IVoteConstants::MultipleChoice, NotStarted);
    WebVotes votes(p.poll.get());
    votes.insertVote(QStringLiteral("A"), QStringLiteral("R1"));
    p.poll->setStatus(Running);
    // The poll now runs, but the collector takes this for a repeat, so the vote stays uncounted
    // until the voter changes the answer.
    votes.insertVote(QStringLiteral("A"), QStringLiteral("R1"));
    QCOMPARE(p.handed(), QStringList{"R1|A|0"});
    QVERIFY(p.poll->getValidVotes().isEmpty());

    votes.insertVote(QStringLiteral("B"), QStringLiteral("R1"));
    QCOMPARE(p.handed(), (QStringList{"R1|A|0", "R1|B|1"}));
    QCOMPARE(toQString(p.poll->getValidVotes().value(QStringLiteral("R1"))->getVoteAnswer()), QStringLiteral("B"));
}

void TestWebVotes::nextPollStartsAfresh()
{
    Poll first(IVoteConstants::MultipleChoice);
    Poll second(IVoteConstants::MultipleChoice);
    auto firstVotes = std::make_unique<WebVotes>(first.poll.get());
    feed(*firstVotes, {{"A", "R1"}, {"B", "R2"}});
    firstVotes.reset();
    QCOMPARE(first.poll->getVoteCount(), 2);

    WebVotes secondVotes(second.poll.get());
    // R2's B was already seen by the first collector. It still goes through as sequence 0, so
    // neither answers nor numbering carry over between collectors.
    feed(secondVotes, {{"B", "R2"}, {"A", "R1"}, {"B", "R2"}});
    QCOMPARE(second.handed(), (QStringList{"R2|B|0", "R1|A|1"}));
    QCOMPARE(first.poll->getVoteCount(), 2);
}

void TestWebVotes::arrivalIsLogged()
{
    // Without this rule no line would be written, and QTest fails a test whose expected messages
    // do not arrive. Each ignoreMessage() call covers one message, hence two of them.
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=true"));
    Poll p(IVoteConstants::ShortAnswer);
    WebVotes votes(p.poll.get());
    // Every arrival is logged, also one that adds nothing.
    for (int i = 0; i < 2; ++i)
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("^Arrived vote: \"yes\" for student: \"R9\"$")));
    votes.insertVote(QStringLiteral("yes"), QStringLiteral("R9"));
    votes.insertVote(QStringLiteral("yes"), QStringLiteral("R9"));
    QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
    QCOMPARE(p.poll->getVoteCount(), 1);
}

void TestWebVotes::exceptionCarriesItsMessage_data()
{
    QTest::addColumn<bool>("withMessage");
    QTest::addColumn<QByteArray>("message");
    // Without a message what() must give the same empty text as with an empty one, not a general
    // text of the base class.
    QTest::newRow("no message") << false << QByteArray();
    QTest::newRow("empty message") << true << QByteArray();
    QTest::newRow("message") << true << QByteArray("Institution lookup failed: 503");
    QTest::newRow("UTF-8 message") << true << QByteArray("\xC3\xA9\xC3\xA9");
}

void TestWebVotes::exceptionCarriesItsMessage()
{
    QFETCH(bool, withMessage);
    QFETCH(QByteArray, message);
    try {
        if (withMessage)
            throw VellumetException(message.toStdString());
        throw VellumetException();
    } catch (const std::exception &e) {
        QCOMPARE(QByteArray(e.what()), message);
        QVERIFY(dynamic_cast<const VellumetException *>(&e));
        // A copy keeps the message.
        const VellumetException copy(*static_cast<const VellumetException *>(&e));
        QCOMPARE(QByteArray(copy.what()), message);
    }
}

QTEST_GUILESS_MAIN(TestWebVotes)
#include "tst_webvotes.moc"
