/*
 * Checks how votes become counts: what text a vote is shown as, how a remote's new vote replaces
 * its old one, and what precision, registration and display mode do to the totals. Most tests send
 * votes through a VoteSession and then read its TotalAnswers, so session and tally are tested
 * together; a few call the tally or its static number formatting directly. A remote counts once
 * per poll or quiz question, so a second vote moves a count instead of adding one. Precision
 * changes recount from the votes kept, which is why counts restored without votes have a test of
 * their own.
 */
#include "modeltesthelpers.h"

#include "model/totalanswers.h"
#include "model/votesession.h"
#include "model/votesessionstack.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace modeltest;

namespace {

// One session with the settings and event recorder it points to. Members are destroyed in reverse
// order, so poll must stay last: the session then goes before the objects it refers to.
struct Poll
{
    explicit Poll(IVoteConstants::VoteMode mode, unsigned numSig = 3, unsigned alphaSig = 16,
                  IVoteSessionStack *stack = nullptr, int quizQuestions = 0, int quizId = 0,
                  ISppProgress *spp = nullptr)
    {
        // Filled in before the session is built, so the session finds the wanted precision
        // whenever it reads the settings.
        settings.numSig = numSig;
        settings.alphaSig = alphaSig;
        poll = std::make_unique<VoteSession>(1, mode, false, false, 1, &events, &settings, stack, quizQuestions, quizId,
                                             spp);
        poll->setStatus(Running);
    }
    TotalAnswers &tally() { return *poll->getTotalAnswers(); }
    // Goes through the session and not straight to the tally, so the lists of valid and invalid
    // votes and the events are exercised too. The defaults for quizId and q suit polls that are
    // not self-paced.
    void add(const QString &id, const QString &answer, IVoteConstants::VoteMode mode, int quizId = -1, int q = 0)
    {
        poll->addVote(vote(id, answer, mode, false, false, quizId, q));
    }
    TestCourseSettings settings;
    RecordingVoteEvents events;
    std::unique_ptr<VoteSession> poll;
};

// Builds an expected result. An entry with count 0 is not equal to a missing entry, and several
// tests depend on that difference.
VoteSummary summary(std::initializer_list<std::pair<QString, int>> items)
{
    VoteSummary s;
    for (const auto &i : items)
        s.insert(i.first, i.second);
    return s;
}

} // namespace

class TestTotalAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false")); }

    void shownText_data();
    void shownText();
    void numericParse_data();
    void numericParse();
    void numericRecord();

    void multipleChoiceSeedsAndMoves();
    void shortAnswerCutsAndMerges();
    void withdrawnAnswerDropsUnlessCorrect_data();
    void withdrawnAnswerDropsUnlessCorrect();
    void powerNotationAtPrecision_data();
    void powerNotationAtPrecision();
    void nonNumberWithdrawsEarlierAnswer();
    void remoteFoundAgainAfterItsRecordWent();
    void registeredOnlyCounts();
    void precisionChangeMergesAndKeepsPreviousTexts();
    void voteMadeReadyBeforeAPrecisionChange_data();
    void voteMadeReadyBeforeAPrecisionChange();
    void repeatedNumbersFollowThePrecision();
    void selfPacedScoring();
    void studentAnswerOfUnknownRemote();
    void correctAnswerTrimAsymmetry();
    void setAnswerCountReplacesButAdds();
    void countsStayExactAcrossSummariesAndDrops();
    void restoredCountsOutliveDisplayAndPrecision_data();
    void restoredCountsOutliveDisplayAndPrecision();
    void distributedNumericAnswersFromHistogram();
    void precisionByMode();
};

// Numbers are cut to numSig figures towards minus infinity, not rounded, and trailing zeros after
// the point are dropped in plain notation. Very large and very small values switch to E notation,
// which keeps its zeros.
void TestTotalAnswers::shownText_data()
{
    QTest::addColumn<int>("numSig");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("3.14159@3") << 3 << 3.14159 << "3.14159"
                               << "3.14";
    // Rounding would give 3; cutting 299.9 to 299 gives 2.99.
    QTest::newRow("2.999@3 cuts") << 3 << 2.999 << "2.999"
                                  << "2.99";
    // Cutting goes down, so for a negative number it moves away from zero: -314.159 becomes -315,
    // shown as -3.15.
    QTest::newRow("-3.14159@3 away from zero") << 3 << -3.14159 << "-3.14159"
                                               << "-3.15";
    // Figures before the point that are cut off are filled with zeros to keep the size of the
    // number: 123 hundreds, shown as 12300.
    QTest::newRow("12345@3") << 3 << 12345.0 << "12345"
                             << "12300";
    QTest::newRow("2.5@3") << 3 << 2.5 << "2.5"
                           << "2.5";
    QTest::newRow("4@3") << 3 << 4.0 << "4"
                         << "4";
    QTest::newRow("0.000123@2") << 2 << 0.000123 << "0.000123"
                                << "0.00012";
    QTest::newRow("99.99@2") << 2 << 99.99 << "99.99"
                             << "99";
    QTest::newRow("2E15@3") << 3 << 2e15 << "2E15"
                            << "2.00E+15";
    QTest::newRow("1E-15@3") << 3 << 1e-15 << "1E-15"
                             << "1.00E-15";
    QTest::newRow("zero") << 3 << 0.0 << "0"
                          << "0";
    QTest::newRow("0.29@8 exact") << 8 << 0.29 << "0.29"
                                  << "0.29";
    QTest::newRow("1.005@8 exact") << 8 << 1.005 << "1.005"
                                   << "1.005";
    // 0.29 has no exact binary form, and 0.29 * 100 comes out just below 29. A bare floor would
    // give 28 and show 0.28, so the cut must allow for that error. The 0.57 row has the same trap.
    QTest::newRow("0.29@2 exact") << 2 << 0.29 << "0.29"
                                  << "0.29";
    QTest::newRow("0.57@2 exact") << 2 << 0.57 << "0.57"
                                  << "0.57";
    // Going down from -99.9 tenths gives -100 tenths, so the result gains a figure before the
    // point and reads -10.
    QTest::newRow("-9.99@2 carries") << 2 << -9.99 << "-9.99"
                                     << "-10";
    // A negative number that already fits must stay put; a step down taken for every negative
    // value would turn it into -2.51.
    QTest::newRow("-2.5@3 exact negative") << 3 << -2.5 << "-2.5"
                                           << "-2.5";
    QTest::newRow("-0.29@2 exact negative") << 2 << -0.29 << "-0.29"
                                            << "-0.29";
    QTest::newRow("7.9@1") << 1 << 7.9 << "7.9"
                           << "7";
    QTest::newRow("555.3@3 not reserved below 4") << 3 << 555.3 << "555.3"
                                                  << "555";
    // The answer text has blanks around it and the shown text must not.
    QTest::newRow("reserved kept trimmed") << 4 << 666.8 << " 666.8 "
                                           << "666.8";
    QTest::newRow("555.84@4 not reserved") << 4 << 555.84 << "555.84"
                                           << "555.8";
}

void TestTotalAnswers::shownText()
{
    QFETCH(int, numSig);
    QFETCH(double, value);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QCOMPARE(TotalAnswers::showableNumber(value, answer, numSig), expected);
}

// Covers plain numbers and the base^exponent form. Text that is no number gives ok = false
// together with the value 0, so callers must look at ok to tell it from a real zero.
void TestTotalAnswers::numericParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("2^10") << "2^10" << true << 1024.0;
    // Empty parts between carets are skipped, leaving 2 and 3, hence 8.
    QTest::newRow("2^^3 drops empty part") << "2^^3" << true << 8.0;
    // Only the first two parts count: 10^2 = 100, and the 3 is ignored.
    QTest::newRow("10^2^3 ignores third") << "10^2^3" << true << 100.0;
    // A caret with one side missing is refused; it is not read as the plain number 3.
    QTest::newRow("^3") << "^3" << false << 0.0;
    QTest::newRow("2^") << "2^" << false << 0.0;
    QTest::newRow("1.5E2") << "1.5E2" << true << 150.0;
    QTest::newRow("abc") << "abc" << false << 0.0;
    QTest::newRow("3^2") << "3^2" << true << 9.0;
    QTest::newRow("3^x") << "3^x" << false << 0.0;
    QTest::newRow("lone caret") << "^" << false << 0.0;
    QTest::newRow("-2.5") << "-2.5" << true << -2.5;
}

void TestTotalAnswers::numericParse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // Starts as the opposite of the expected value, so the test fails if the function leaves the
    // flag unwritten.
    bool gotOk = !ok;
    QCOMPARE(numericAnswerToDouble(text, &gotOk), value);
    QCOMPARE(gotOk, ok);
}

void TestTotalAnswers::numericRecord()
{
    NumericAnswer r(QStringLiteral("AABBCCDD"), QStringLiteral(" 3.14 "), QStringLiteral("3.14"), 3.14);
    // Before the first change the previous text is empty but not null, and the two checks hold
    // both halves of that.
    QVERIFY(!r.getPreviousShowableText().isNull());
    QVERIFY(r.getPreviousShowableText().isEmpty());
    // A bin index of -1 goes with not being in the histogram.
    QCOMPARE(r.getBinIndex(), -1);
    QVERIFY(!r.isInHistogram());
    // Just one step back is remembered: 3.14, then 3.1, then 3 leaves 3.1 as the previous text.
    // The raw text keeps its blanks throughout.
    r.setShowableText(QStringLiteral("3.1"));
    r.setShowableText(QStringLiteral("3"));
    QCOMPARE(r.getShowableText(), QStringLiteral("3"));
    QCOMPARE(r.getPreviousShowableText(), QStringLiteral("3.1"));
    QCOMPARE(r.getRawText(), QStringLiteral(" 3.14 "));

    // A key that was not set compares unequal, reads as a null string and cannot be removed. After
    // removeKey the record is back in this state.
    QVERIFY(!r.compareKey(QStringLiteral("Registered"), QStringLiteral("1")));
    QVERIFY(r.getKeyValue(QStringLiteral("Registered")).isNull());
    QVERIFY(!r.removeKey(QStringLiteral("Registered")));
    r.insertKey(QStringLiteral("Registered"), QStringLiteral("0"));
    QVERIFY(!r.compareKey(QStringLiteral("Registered"), QStringLiteral("1")));
    r.insertKey(QStringLiteral("Registered"), QStringLiteral("1"));
    QVERIFY(r.compareKey(QStringLiteral("Registered"), QStringLiteral("1")));
    QCOMPARE(r.getKeyValue(QStringLiteral("Registered")), QStringLiteral("1"));
    QVERIFY(r.removeKey(QStringLiteral("Registered")));
    QVERIFY(!r.removeKey(QStringLiteral("Registered")));
    QVERIFY(r.getKeyValue(QStringLiteral("Registered")).isNull());

    // Values other than "0" and "1", and other keys, are kept as given.
    r.insertKey(QStringLiteral("Registered"), QStringLiteral("1"));
    // Inserting an existing key replaces its value, so "1" no longer matches.
    r.insertKey(QStringLiteral("Registered"), QStringLiteral("yes"));
    QVERIFY(!r.compareKey(QStringLiteral("Registered"), QStringLiteral("1")));
    QVERIFY(r.compareKey(QStringLiteral("Registered"), QStringLiteral("yes")));
    QCOMPARE(r.getKeyValue(QStringLiteral("Registered")), QStringLiteral("yes"));
    r.insertKey(QStringLiteral("Registered"), QStringLiteral("0"));
    QCOMPARE(r.getKeyValue(QStringLiteral("Registered")), QStringLiteral("0"));
    QVERIFY(r.removeKey(QStringLiteral("Registered")));
    QVERIFY(r.getKeyValue(QStringLiteral("Registered")).isNull());
    // The same value under another key must not make Registered appear to be set.
    r.insertKey(QStringLiteral("Section"), QStringLiteral("1"));
    QVERIFY(r.compareKey(QStringLiteral("Section"), QStringLiteral("1")));
    QVERIFY(!r.compareKey(QStringLiteral("Registered"), QStringLiteral("1")));
    QVERIFY(r.removeKey(QStringLiteral("Section")));
    QVERIFY(r.getKeyValue(QStringLiteral("Section")).isNull());
}

void TestTotalAnswers::multipleChoiceSeedsAndMoves()
{
    Poll p(IVoteConstants::MultipleChoice);
    // The five choices exist with count 0 before the first vote, so the chart has all its bars
    // from the start.
    const VoteSummary seeded = summary({{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}, {"E", 0}});
    QCOMPARE(p.tally().getVoteSummary(nullptr), seeded);
    QCOMPARE(p.tally().getNumberOfAnswers(), 0);

    // R1 votes twice: B goes back to 0 and C rises to 1, with one answer in total. B stays in the
    // summary at 0 because it is one of the seeded choices.
    p.add(QStringLiteral("R1"), QStringLiteral("B"), IVoteConstants::MultipleChoice);
    p.add(QStringLiteral("R1"), QStringLiteral("C"), IVoteConstants::MultipleChoice);
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"A", 0}, {"B", 0}, {"C", 1}, {"D", 0}, {"E", 0}}));
    QCOMPARE(p.tally().getNumberOfAnswers(), 1);

    // A lower-case letter is accepted and counted as sent; the map copy is handed out.
    p.add(QStringLiteral("R2"), QStringLiteral("c"), IVoteConstants::MultipleChoice);
    // Passing a map makes the summary call fill it with the votes by remote, next to the counts it
    // returns.
    VoteMap copy;
    const VoteSummary s = p.tally().getVoteSummary(&copy);
    QCOMPARE(s.value(QStringLiteral("c")), 1);
    QCOMPARE(copy.keys(), QStringList({QStringLiteral("R1"), QStringLiteral("R2")}));
    // A later vote replaces the remote's record; the handed-out copy stays readable.
    p.add(QStringLiteral("R2"), QStringLiteral("D"), IVoteConstants::MultipleChoice);
    QCOMPARE(copy.value(QStringLiteral("R2"))->getRawText(), QStringLiteral("c"));
    // C from R1 and D from R2 now have one vote each; the tie goes to C.
    QCOMPARE(p.tally().getMostPopularAnswer(), QStringLiteral("C"));
    QCOMPARE(p.tally().getMostPopularAnswerCount(), 1);
}

void TestTotalAnswers::shortAnswerCutsAndMerges()
{
    // Text precision 3 keeps the first three characters. Leading blanks go first, otherwise the
    // first vote would be cut to two blanks and an a. apple pie and application then merge as app.
    Poll p(IVoteConstants::ShortAnswer, 3, 3);
    p.add(QStringLiteral("R1"), QStringLiteral("  apple pie"), IVoteConstants::ShortAnswer);
    p.add(QStringLiteral("R2"), QStringLiteral("apricot"), IVoteConstants::ShortAnswer);
    p.add(QStringLiteral("R3"), QStringLiteral("application"), IVoteConstants::ShortAnswer);
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"app", 2}, {"apr", 1}}));
    QCOMPARE(p.tally().getNumberOfAnswers(), 3);
    QCOMPARE(p.tally().getAnswer(QStringLiteral("R1")), QStringLiteral("app"));

    // The same text again leaves every count as it was.
    p.add(QStringLiteral("R2"), QStringLiteral("apricot"), IVoteConstants::ShortAnswer);
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"app", 2}, {"apr", 1}}));
    QCOMPARE(p.tally().getNumberOfAnswers(), 3);
}

void TestTotalAnswers::withdrawnAnswerDropsUnlessCorrect_data()
{
    QTest::addColumn<bool>("dogCorrect");
    QTest::addColumn<VoteSummary>("expected");
    QTest::newRow("dog not correct") << false << summary({{"cat", 1}});
    QTest::newRow("dog correct") << true << summary({{"cat", 1}, {"dog", 0}});
}

// When R1 changes from dog to cat, dog falls to zero. A text at zero leaves the summary, except
// for the correct answer, which stays visible with count 0.
void TestTotalAnswers::withdrawnAnswerDropsUnlessCorrect()
{
    QFETCH(bool, dogCorrect);
    QFETCH(VoteSummary, expected);
    Poll p(IVoteConstants::ShortAnswer);
    // Set before the votes, so the tally already knows dog is correct when its count falls to
    // zero.
    if (dogCorrect)
        p.poll->setCorrectAnswer(QStringLiteral("dog"));
    p.add(QStringLiteral("R1"), QStringLiteral("dog"), IVoteConstants::ShortAnswer);
    p.add(QStringLiteral("R1"), QStringLiteral("cat"), IVoteConstants::ShortAnswer);
    QCOMPARE(p.tally().getVoteSummary(nullptr), expected);
    QCOMPARE(p.tally().getNumberOfAnswers(), 1);
}

void TestTotalAnswers::powerNotationAtPrecision_data()
{
    QTest::addColumn<unsigned>("numSig");
    QTest::addColumn<QString>("shown");
    QTest::newRow("3 figures") << 3u << "1020";
    QTest::newRow("4 figures") << 4u << "1024";
}

// The power is worked out first and the result is then cut: 2^10 = 1024, shown as 1020 with three
// figures and as 1024 with four.
void TestTotalAnswers::powerNotationAtPrecision()
{
    QFETCH(unsigned, numSig);
    QFETCH(QString, shown);
    Poll p(IVoteConstants::Numeric, numSig);
    p.add(QStringLiteral("R1"), QStringLiteral("2^10"), IVoteConstants::Numeric);
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{shown, 1}}));
}

void TestTotalAnswers::nonNumberWithdrawsEarlierAnswer()
{
    Poll p(IVoteConstants::Numeric);
    p.add(QStringLiteral("R1"), QStringLiteral("5"), IVoteConstants::Numeric);
    QCOMPARE(p.tally().getNumberOfAnswers(), 1);
    // A vote that is no number still replaces the 5: the count goes down, the summary is empty,
    // and R1 moves from the valid to the invalid votes.
    p.add(QStringLiteral("R1"), QStringLiteral("abc"), IVoteConstants::Numeric);
    QCOMPARE(p.tally().getNumberOfAnswers(), 0);
    QVERIFY(p.tally().getVoteSummary(nullptr).isEmpty());
    QVERIFY(p.tally().getAnswer(QStringLiteral("R1")).isEmpty());
    QVERIFY(p.poll->getInvalidVotes().contains(QStringLiteral("R1")));
    QVERIFY(!p.poll->getValidVotes().contains(QStringLiteral("R1")));
    // Both votes are reported, including the one that could not be counted.
    QCOMPARE(p.events.answerCount(), 2);
}

// A remote's record leaves the tally with a vote that is no number, and the
// stored poll drops what speeds up votes: later votes still find the remote.
void TestTotalAnswers::remoteFoundAgainAfterItsRecordWent()
{
    Poll p(IVoteConstants::Numeric);
    // R1 is withdrawn by abc and returns with 6, R2 is withdrawn by x and returns with 8, and R3
    // ends withdrawn by y. That leaves 6 and 8 with one vote each.
    const QStringList sent = {"R1:5", "R2:7", "R1:abc", "R3:2", "R1:6", "R2:x", "R2:8", "R3:y"};
    for (const QString &v : sent)
        p.add(v.section(QLatin1Char(':'), 0, 0), v.section(QLatin1Char(':'), 1), IVoteConstants::Numeric);
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"6", 1}, {"8", 1}}));
    QCOMPARE(p.tally().getNumberOfAnswers(), 2);
    QCOMPARE(p.poll->getValidVotes().keys(), QStringList({"R1", "R2"}));

    // Releasing this room must cost speed only. R1 then has to move from 6 to 9 instead of being
    // counted twice, and R3 has to come back as a new answer.
    p.poll->releaseSpareRoom();
    p.add(QStringLiteral("R1"), QStringLiteral("9"), IVoteConstants::Numeric);
    p.add(QStringLiteral("R3"), QStringLiteral("9"), IVoteConstants::Numeric);
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"8", 1}, {"9", 2}}));
    // The previous answer is the text before a precision change, not the remote's earlier vote, so
    // it is empty here although R1 had sent 6.
    QCOMPARE(p.tally().getPreviousAnswer(QStringLiteral("R1")), QStringLiteral(""));
    QCOMPARE(p.tally().getNumberOfAnswers(), 3);
}

void TestTotalAnswers::registeredOnlyCounts()
{
    QTemporaryDir dir;
    QVERIFY(writeRemoteIDFile(dir.path(), "\"#AAAA0001\",\"s1\"\n"));
    TestCourseSettings stackSettings;
    stackSettings.coursePath = dir.path();
    RecordingVoteEvents events;
    // Declared before the poll that points to it, so it outlives the poll.
    VoteSessionStack stack(&events, &stackSettings, nullptr);
    stack.loadRegisteredRemotes();

    Poll p(IVoteConstants::ShortAnswer, 3, 16, &stack);
    p.add(QStringLiteral("AAAA0001"), QStringLiteral("yes"), IVoteConstants::ShortAnswer);
    p.add(QStringLiteral("BBBB0002"), QStringLiteral("no"), IVoteConstants::ShortAnswer);
    // The plain count includes every remote, registered or not. The shown count follows the
    // settings, and with both off it is the same 2.
    QCOMPARE(p.tally().getNumberOfAnswers(), 2);
    QCOMPARE(p.tally().getNumberOfRegisteredAnswers(), 1);
    QCOMPARE(p.tally().getNumberOfAnswersShown(), 2);

    // Turns on one of the two settings at a time: either alone hides the vote of BBBB0002 from the
    // shown count and the summary, while the plain count stays 2. The second setting is still on
    // after the loop.
    for (int which = 0; which < 2; ++which) {
        p.settings.onlyRegistered = which == 0;
        p.settings.showRegisteredOnly = which == 1;
        QCOMPARE(p.tally().getNumberOfAnswers(), 2);
        QCOMPARE(p.tally().getNumberOfAnswersShown(), 1);
        QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"yes", 1}}));
    }

    // Withdrawing keeps the registered counts exact even after the file changed.
    QVERIFY(writeRemoteIDFile(dir.path(), "\"#BBBB0002\",\"s2\"\n"));
    stack.loadRegisteredRemotes();
    // The old vote was counted as registered and must be taken out as such, though AAAA0001 has
    // since left the file. The new vote is not registered, and BBBB0002's earlier vote is not
    // looked at again, so the registered count is 0 and the summary is empty.
    p.add(QStringLiteral("AAAA0001"), QStringLiteral("maybe"), IVoteConstants::ShortAnswer);
    QCOMPARE(p.tally().getNumberOfRegisteredAnswers(), 0);
    QCOMPARE(p.tally().getVoteSummary(nullptr), VoteSummary());
}

void TestTotalAnswers::precisionChangeMergesAndKeepsPreviousTexts()
{
    Poll p(IVoteConstants::Numeric, 3);
    p.add(QStringLiteral("R1"), QStringLiteral("3.14"), IVoteConstants::Numeric);
    p.add(QStringLiteral("R2"), QStringLiteral("3.19"), IVoteConstants::Numeric);
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"3.14", 1}, {"3.19", 1}}));
    // With two figures both 3.14 and 3.19 are cut to 3.1 and share one entry. The number of
    // answers stays 2, and each remote keeps its own earlier text.
    p.poll->changePrecision(2, 0);
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"3.1", 2}}));
    QCOMPARE(p.tally().getNumberOfAnswers(), 2);
    QCOMPARE(p.tally().getPreviousAnswer(QStringLiteral("R1")), QStringLiteral("3.14"));
    QCOMPARE(p.tally().getPreviousAnswer(QStringLiteral("R2")), QStringLiteral("3.19"));
    QCOMPARE(p.poll->getPrecision(), 2);
}

// A source works out a vote's shown text before it takes the poll's lock;
// when the precision changes in between, the vote is counted at the new one.
void TestTotalAnswers::voteMadeReadyBeforeAPrecisionChange_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("numeric") << int(IVoteConstants::Numeric) << "3.14159"
                             << "3.14"
                             << "3.1";
    QTest::newRow("short answer") << int(IVoteConstants::ShortAnswer) << "photosynthesis"
                                  << "photosynthesis"
                                  << "phot";
}

// Plays the two halves of a vote by hand: prepareVote, a precision change, then addAnswer with the
// outdated text.
void TestTotalAnswers::voteMadeReadyBeforeAPrecisionChange()
{
    QFETCH(int, mode);
    QFETCH(QString, answer);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const auto m = IVoteConstants::VoteMode(mode);
    // Outlives the poll, which keeps pointers to the votes it counted.
    std::unique_ptr<VoteElement> element(vote(QStringLiteral("R1"), answer, m));
    Poll p(m, 3, 16);
    const TotalAnswers::PreparedVote ready = p.tally().prepareVote(element.get(), answer);
    QCOMPARE(ready.shown, before);
    // Two figures for the number, four characters for the text. The prepared 3.14 must be counted
    // as 3.1, and photosynthesis as phot.
    p.poll->changePrecision(m == IVoteConstants::Numeric ? 2 : 4, 0);
    p.tally().addAnswer(element.get(), ready, 0, 0, nullptr);
    QCOMPARE(p.tally().getAnswer(QStringLiteral("R1")), after);
    QCOMPARE(p.tally().getVoteSummary(nullptr).value(after), 1);
}

// A source keeps what it worked out of the texts it saw: the same texts sent
// again after a precision change count at the new one, and a text that is no
// number stays none.
void TestTotalAnswers::repeatedNumbersFollowThePrecision()
{
    Poll p(IVoteConstants::Numeric, 3);
    // Sends the same three texts from three new remotes, numbered from first on, so each round
    // adds votes without replacing earlier ones.
    const auto send = [&p](int first) {
        const QString texts[] = {QStringLiteral("3.14159"), QStringLiteral("2^10"), QStringLiteral("x1")};
        for (int i = 0; i < 3; ++i)
            p.add(QStringLiteral("R%1").arg(first + i), texts[i], IVoteConstants::Numeric);
    };
    send(1);
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"3.14", 1}, {"1020", 1}}));
    // Existing votes are recounted as 3.1 and 1000, and the next round must land on the same
    // texts. A remembered 3.14 or 1020 would show up as an extra entry.
    p.poll->changePrecision(2, 0);
    send(4);
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"3.1", 2}, {"1000", 2}}));
    // Going back to three figures brings back 3.14 and 1020, which works only if the recount
    // starts from the full value: 1000 could not become 1020 again.
    p.poll->changePrecision(3, 0);
    send(7);
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"3.14", 3}, {"1020", 3}}));
    QCOMPARE(p.tally().getAnswer(QStringLiteral("R7")), QStringLiteral("3.14"));
    // One remote per round sent x1, so the third of each round is invalid.
    QCOMPARE(p.poll->getInvalidVotes().keys(), QStringList({"R3", "R6", "R9"}));
}

void TestTotalAnswers::selfPacedScoring()
{
    // Answer key and progress text for the quiz, declared before the poll that keeps a pointer to
    // it.
    TestSppProgress spp;
    spp.key.insert(1, {QStringList{QStringLiteral("A")}, 1.0});
    spp.summary = QStringLiteral("33%");
    // A quiz of three questions with ID 7; the votes below carry the same ID.
    Poll p(IVoteConstants::SelfPaced, 3, 16, nullptr, 3, 7, &spp);
    StudentAnswerInfo info;

    // The key says A and the vote is a lower-case a, so the score is 0: letter case matters in
    // scoring.
    p.add(QStringLiteral("R1"), QStringLiteral("a"), IVoteConstants::SelfPaced, 7, 1);
    QVERIFY(p.tally().getStudentAnswer(QStringLiteral("R1"), info));
    QCOMPARE(info.score, 0.0);
    // The new answer replaces the first one. One of three questions is right, and one is answered,
    // so score and completion are both 100 / 3.
    p.add(QStringLiteral("R1"), QStringLiteral("A"), IVoteConstants::SelfPaced, 7, 1);
    p.tally().getStudentAnswer(QStringLiteral("R1"), info);
    QCOMPARE(info.clickerID, QStringLiteral("R1"));
    QCOMPARE(info.score, 100.0 / 3);
    QCOMPARE(info.percentComplete, 100.0 / 3);
    // A remote counts as an answer to the whole quiz only when it has answered all three
    // questions. Counts per question are kept apart and rise at once.
    QCOMPARE(p.tally().getNumberOfAnswers(), 0);
    QCOMPARE(p.tally().getVoteSummaryForQuestion(1), summary({{"A", 1}}));
    QCOMPARE(p.tally().getAnswerCount(1), 1);

    p.add(QStringLiteral("R1"), QStringLiteral("x"), IVoteConstants::SelfPaced, 7, 2);
    p.add(QStringLiteral("R1"), QStringLiteral("y"), IVoteConstants::SelfPaced, 7, 3);
    QCOMPARE(p.tally().getNumberOfAnswers(), 1);
    // Changing an answer after finishing leaves the remote counted once, and question 3 still has
    // a single answer, now z.
    p.add(QStringLiteral("R1"), QStringLiteral("z"), IVoteConstants::SelfPaced, 7, 3);
    QCOMPARE(p.tally().getNumberOfAnswers(), 1);
    QCOMPARE(p.tally().getAnswerForQuestion(QStringLiteral("R1"), 3), QStringLiteral("z"));
    QCOMPARE(p.tally().getAnswerCount(3), 1);
    QCOMPARE(p.tally().getSppProgressText(), QStringLiteral("33%"));
    QCOMPARE(p.events.takeAnswers().last().qIndex, 3);
}

void TestTotalAnswers::studentAnswerOfUnknownRemote()
{
    Poll p(IVoteConstants::SelfPaced, 3, 16, nullptr, 2, 1, nullptr);
    StudentAnswerInfo info;
    // Filled with leftovers to show that the call resets the fields.
    info.clickerID = QStringLiteral("stale");
    info.score = 5;
    info.percentComplete = 5;
    // The result is true even for a remote that sent nothing, so a caller must look at the empty
    // clickerID to tell.
    QVERIFY(p.tally().getStudentAnswer(QStringLiteral("nobody"), info));
    QVERIFY(info.clickerID.isEmpty());
    QCOMPARE(info.score, 0.0);
    QCOMPARE(info.percentComplete, 0.0);
    // Without a progress source the text is empty.
    QVERIFY(p.tally().getSppProgressText().isEmpty());
}

void TestTotalAnswers::correctAnswerTrimAsymmetry()
{
    // The drop-zero rule shows what the tally holds as correct.
    Poll p(IVoteConstants::ShortAnswer);
    // Moves R1 from X to Y and reports whether X vanished at zero, which happens only while X is
    // not correct. R1 is put back on X at the end.
    auto dropsX = [&p] {
        p.add(QStringLiteral("R1"), QStringLiteral("X"), IVoteConstants::ShortAnswer);
        p.add(QStringLiteral("R1"), QStringLiteral("Y"), IVoteConstants::ShortAnswer);
        const bool dropped = !p.tally().getVoteSummary(nullptr).contains(QStringLiteral("X"));
        p.add(QStringLiteral("R1"), QStringLiteral("X"), IVoteConstants::ShortAnswer);
        return dropped;
    };
    // Setting trims, so " X " is held as X and X stays in the summary at zero.
    p.tally().setCorrectAnswer(QStringLiteral(" X "));
    QVERIFY(!dropsX());
    // Unsetting does not trim: " X " matches nothing, and X remains correct until the exact text
    // is given.
    p.tally().unsetCorrectAnswer(QStringLiteral(" X "));
    QVERIFY(!dropsX());
    p.tally().unsetCorrectAnswer(QStringLiteral("X"));
    QVERIFY(dropsX());
}

void TestTotalAnswers::setAnswerCountReplacesButAdds()
{
    Poll p(IVoteConstants::MultipleChoice);
    // The count of the text is replaced, 5 by 3, but the total adds up to 5 + 3 = 8. To keep total
    // and counts in step, set each text once.
    p.tally().setAnswerCount(QStringLiteral("B"), 5);
    p.tally().setAnswerCount(QStringLiteral("B"), 3);
    QCOMPARE(p.tally().getVoteSummary(nullptr).value(QStringLiteral("B")), 3);
    QCOMPARE(p.tally().getNumberOfAnswers(), 8);
}

void TestTotalAnswers::countsStayExactAcrossSummariesAndDrops()
{
    // Every vote finds its texts' counts again without a search: a summary
    // handed out in between, a count written another way, a text dropped at
    // zero and counted again, and counts made anew must each leave them exact.
    Poll p(IVoteConstants::MultipleChoice);
    const auto mc = IVoteConstants::MultipleChoice;
    p.add(QStringLiteral("R1"), QStringLiteral("B"), mc);
    p.add(QStringLiteral("R2"), QStringLiteral("D"), mc);
    // Held on purpose while voting goes on: a summary already handed out must keep the old numbers
    // while the tally moves on.
    const VoteSummary held = p.tally().getVoteSummary(nullptr);
    p.add(QStringLiteral("R3"), QStringLiteral("D"), mc);
    p.add(QStringLiteral("R1"), QStringLiteral("C"), mc);
    QCOMPARE(held, summary({{"A", 0}, {"B", 1}, {"C", 0}, {"D", 1}, {"E", 0}}));
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"A", 0}, {"B", 0}, {"C", 1}, {"D", 2}, {"E", 0}}));

    const VoteSummary heldAgain = p.tally().getVoteSummary(nullptr);
    // Writes a count without a vote. The next votes must still reach the right entries: D gains R4
    // and loses R3, staying at 2, and C rises to 2.
    p.tally().setAnswerCount(QStringLiteral("E"), 4);
    p.add(QStringLiteral("R4"), QStringLiteral("D"), mc);
    p.add(QStringLiteral("R3"), QStringLiteral("C"), mc);
    QCOMPARE(heldAgain, summary({{"A", 0}, {"B", 0}, {"C", 1}, {"D", 2}, {"E", 0}}));
    QCOMPARE(p.tally().getVoteSummary(nullptr), summary({{"A", 0}, {"B", 0}, {"C", 2}, {"D", 2}, {"E", 4}}));

    Poll sa(IVoteConstants::ShortAnswer);
    const auto text = IVoteConstants::ShortAnswer;
    // dog is dropped when R1 leaves it and made anew by R2. A later vote must find the new entry,
    // not the dropped one.
    sa.add(QStringLiteral("R1"), QStringLiteral("dog"), text);
    sa.add(QStringLiteral("R1"), QStringLiteral("cat"), text);
    sa.add(QStringLiteral("R2"), QStringLiteral("dog"), text);
    QCOMPARE(sa.tally().getVoteSummary(nullptr), summary({{"cat", 1}, {"dog", 1}}));
    // With R2 on cat, dog is dropped a second time; R1 and R3 then bring it back with 2.
    sa.add(QStringLiteral("R2"), QStringLiteral("cat"), text);
    sa.add(QStringLiteral("R1"), QStringLiteral("dog"), text);
    sa.add(QStringLiteral("R3"), QStringLiteral("dog"), text);
    QCOMPARE(sa.tally().getVoteSummary(nullptr), summary({{"cat", 1}, {"dog", 2}}));
    // A precision change counts every remote again from nothing.
    sa.poll->changePrecision(3, 0);
    sa.add(QStringLiteral("R3"), QStringLiteral("cat"), text);
    QCOMPARE(sa.tally().getVoteSummary(nullptr), summary({{"cat", 2}, {"dog", 1}}));
    QCOMPARE(sa.tally().getNumberOfAnswers(), 3);
}

// Cut to two figures or characters, 3.14 would become 3.1 and both PARIS texts would merge as PA,
// so a recount from the texts would be noticed.
void TestTotalAnswers::restoredCountsOutliveDisplayAndPrecision_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<VoteSummary>("stored");
    QTest::newRow("numeric") << int(IVoteConstants::Numeric) << summary({{"3.14", 2}, {"4", 3}, {"-1", 1}});
    QTest::newRow("short answer") << int(IVoteConstants::ShortAnswer)
                                  << summary({{"PARIS", 4}, {"LONDON", 1}, {"PARIS, FRANCE", 2}});
}

// A stored poll restored from its counts alone (no votes behind them): bars,
// histogram, bars again and a precision change leave its counts as stored.
void TestTotalAnswers::restoredCountsOutliveDisplayAndPrecision()
{
    QFETCH(int, mode);
    QFETCH(VoteSummary, stored);
    // The braces matter: with parentheses this line would declare a function named p that takes a
    // parameter called mode.
    Poll p{IVoteConstants::VoteMode(mode)};
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        p.tally().setAnswerCount(it.key(), it.value());
    p.poll->setStatus(Finished);
    int total = 0;
    for (int c : stored)
        total += c;

    // true shows one bar per text, false the histogram. The switch to the histogram and back must
    // not rebuild the counts from votes, as there are none.
    p.poll->setCategorized(true, 0);
    QCOMPARE(p.tally().getVoteSummary(nullptr), stored);
    p.poll->setCategorized(false, 0);
    p.poll->setCategorized(true, 0);
    QCOMPARE(p.tally().getVoteSummary(nullptr), stored);
    p.poll->changePrecision(2, 0);
    // The new precision is accepted even though the stored texts keep their old form.
    QCOMPARE(p.tally().getPrecision(), 2);
    QCOMPARE(p.tally().getVoteSummary(nullptr), stored);
    QCOMPARE(p.tally().getNumberOfAnswers(), total);
    QCOMPARE(p.tally().getNumberOfAnswersShown(), total);
}

void TestTotalAnswers::distributedNumericAnswersFromHistogram()
{
    Poll p(IVoteConstants::Numeric);
    // In histogram mode the precision is the number of bins, 5 here, and no longer the three
    // figures the poll was built with.
    p.poll->setCategorized(false, 0);
    QVERIFY(!p.poll->isCategorized());
    QCOMPARE(p.poll->getPrecision(), 5);
    int remote = 0;
    // Five remotes, R1 to R5, so the two votes for 12 count separately.
    for (const char *v : {"10", "12", "12", "14", "20"})
        p.add(QStringLiteral("R%1").arg(++remote), QString::fromLatin1(v), IVoteConstants::Numeric);
    QCOMPARE(p.tally().getNumberOfAnswers(), 5);
    QCOMPARE(p.tally().getNumberOfAnswersShown(), 5);
    const VoteSummary s = p.tally().getVoteSummary(nullptr);
    int total = 0;
    for (int c : s)
        total += c;
    // The entries are bin edges, not answers, but their counts must still add up to the five
    // votes.
    QCOMPARE(total, 5);
    QCOMPARE(s.size(), 6); // one entry per bin edge
    QVERIFY(p.tally().getHistogramDataJSON(5).contains(QStringLiteral("numInHisto: 5")));
    // Four bins have five edges, so the summary shrinks from six entries to five.
    p.poll->changePrecision(4, 0);
    QVERIFY(p.tally().getHistogramDataJSON(5).contains(QStringLiteral("binNum: 4")));
    QCOMPARE(p.tally().getVoteSummary(nullptr).size(), 5);
}

// The mode decides which setting counts: numeric polls use numSig, short answers use alphaSig, and
// multiple choice reports 16 whatever the settings say.
void TestTotalAnswers::precisionByMode()
{
    QCOMPARE(Poll(IVoteConstants::MultipleChoice, 3, 7).poll->getPrecision(), 16);
    QCOMPARE(Poll(IVoteConstants::Numeric, 4, 7).poll->getPrecision(), 4);
    QCOMPARE(Poll(IVoteConstants::ShortAnswer, 4, 7).poll->getPrecision(), 7);
    Poll mc(IVoteConstants::MultipleChoice, 3, 7);
    mc.poll->setPrecision(9); // stored as the text precision, still reported as 16
    QCOMPARE(mc.poll->getPrecision(), 16);
}

// No display is needed, as this starts a QCoreApplication only.
QTEST_GUILESS_MAIN(TestTotalAnswers)
#include "tst_totalanswers.moc"
