/*
 * Checks how votes from remotes are tallied per choice, and which codes and names belong to the
 * vote modes. The tallies are read through a helper that moves the correct-answer index of the
 * object under test, so a test that cares about that index reads it directly instead. The vote
 * mode tests build their constants object on the spot, because its names depend on the translator
 * installed at that moment.
 */
#include "model/voteconstantsqt.h"
#include "model/voteresults.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTranslator>
#include <QtTest>

namespace {

// Count of one choice, read through the correct-answer index.
int countOf(VoteResults &r, char choice, int mapSize)
{
    // The index stays on the matching entry afterwards, or on the last one tried. mapSize must not
    // exceed the number of entries: five for a fresh object, six once a vote outside A to E came
    // in.
    for (int i = 0; i < mapSize; ++i) {
        r.setCorrectAnswerIndex(i);
        if (r.getCorrectAnswer() == choice)
            return r.getCorrectAnswerCount();
    }
    // Tells a choice without an entry apart from one whose count is 0.
    return -1;
}

class FixedTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QByteArray(context) == "VoteConstantsQt" && QByteArray(source) == "Numeric")
            return QStringLiteral("Numerisch");
        // A null string means "no translation", so Qt falls back to the source text.
        return QString();
    }
    // The base class counts a translator without loaded data as empty; this one carries its text
    // in code.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestVoteResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false")); }
    void latestVotePerRemote();
    void fourthByteIgnored();
    void otherBytesCountOwnCharacter();
    void indexFollowsSignedCharOrder();
    void indexOutOfRange();
    void voteModeCodesAndNames_data();
    void voteModeCodesAndNames();
    void walkOrderAndTranslation();
};

void TestVoteResults::latestVotePerRemote()
{
    VoteResults r;
    const unsigned char id[4] = {0x11, 0x22, 0x33, 0x00};
    // The expected character lies 0x40 below the vote byte: 0x81 gives 0x41, 'A', and 0x82 gives
    // 'B'.
    r.addVote(id, 0x81);
    r.addVote(id, 0x82);
    QCOMPARE(countOf(r, 'A', 5), 0);
    QCOMPARE(countOf(r, 'B', 5), 1);
    // Repeating the same choice withdraws the old vote and adds the new one, so the count stays 1.
    r.addVote(id, 0x82);
    QCOMPARE(countOf(r, 'B', 5), 1);
}

void TestVoteResults::fourthByteIgnored()
{
    VoteResults r;
    const unsigned char first[4] = {0x11, 0x22, 0x33, 0x00};
    const unsigned char second[4] = {0x11, 0x22, 0x33, 0xFF};
    // The two ids differ in the last byte alone. The second vote therefore replaces the first, and
    // C drops back to 0.
    r.addVote(first, 0x83);
    r.addVote(second, 0x84);
    QCOMPARE(countOf(r, 'C', 5), 0);
    QCOMPARE(countOf(r, 'D', 5), 1);
}

void TestVoteResults::otherBytesCountOwnCharacter()
{
    VoteResults r;
    const unsigned char id[4] = {1, 2, 3, 0};
    r.addVote(id, 0x86);
    QCOMPARE(countOf(r, 'F', 6), 1);
    r.reset();
    QCOMPARE(countOf(r, 'F', 6), 1); // reset leaves other characters
    r.addVote(id, 0x81);             // the remote was forgotten: nothing moves
    QCOMPARE(countOf(r, 'F', 6), 1);
    QCOMPARE(countOf(r, 'A', 6), 1);
}

// Entries are ordered by character value, so a new entry can shift the meaning of an index. As a
// signed char 0x81 is -127, which puts it at index 0 and moves 'A' to 1.
void TestVoteResults::indexFollowsSignedCharOrder()
{
    VoteResults r;
    r.setCorrectAnswerIndex(1);
    QCOMPARE(r.getCorrectAnswer(), 'B');
    const unsigned char id[4] = {1, 2, 3, 0};
    r.addVote(id, 0xC1); // character 0x81 sorts before every other
    QCOMPARE(r.getCorrectAnswer(), 'A');
    r.setCorrectAnswerIndex(0);
    QCOMPARE(r.getCorrectAnswer(), char(0x81));
    QCOMPARE(r.getCorrectAnswerCount(), 1);
}

void TestVoteResults::indexOutOfRange()
{
    VoteResults r;
    r.setCorrectAnswerIndex(2);
    // Must be announced before the call; the test also fails if the warning does not come. With
    // the entries A to E, index 4 is the last valid one.
    QTest::ignoreMessage(QtWarningMsg,
                         "Warning : index out of range in VoteResults::setCorrectAnswerIndex(index), with index = 5");
    r.setCorrectAnswerIndex(5);
    QCOMPARE(r.getCorrectAnswerIndex(), -1);
    QCOMPARE(r.getCorrectAnswer(), ' ');
    QCOMPARE(r.getCorrectAnswerCount(), 0);
    r.setCorrectAnswerIndex(-3);
    QCOMPARE(r.getCorrectAnswerIndex(), -1);
}

void TestVoteResults::voteModeCodesAndNames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("102") << 102 << "MC"
                         << "Multiple\nChoice";
    QTest::newRow("103") << 103 << "NU"
                         << "Numeric";
    QTest::newRow("104") << 104 << "AN"
                         << "Short\nAnswer";
    // Numbers without a mode give empty texts: 105 is a gap inside the range, 101 and 108 lie just
    // outside it.
    QTest::newRow("105 unused") << 105 << ""
                                << "";
    QTest::newRow("106") << 106 << "AN_QUIZ"
                         << "Self-Paced\nPolling";
    QTest::newRow("107") << 107 << "LA"
                         << "Long\nAnswer";
    QTest::newRow("101") << 101 << ""
                         << "";
    QTest::newRow("108") << 108 << ""
                         << "";
}

void TestVoteResults::voteModeCodesAndNames()
{
    QFETCH(int, mode);
    QFETCH(QString, code);
    QFETCH(QString, name);
    VoteConstantsQt constants;
    QCOMPARE(constants.getVoteModeCode(IVoteConstants::VoteMode(mode)), code);
    QCOMPARE(constants.getVoteModeName(IVoteConstants::VoteMode(mode)), name);
}

void TestVoteResults::walkOrderAndTranslation()
{
    VoteConstantsQt before;
    QList<int> order;
    for (IVoteConstants::VoteMode m : before.getVoteModeNames().keys())
        order << int(m);
    QCOMPARE(order, (QList<int>{102, 103, 104, 106, 107}));
    // The line break counts as a character: 8 + 1 + 6 = 15.
    QCOMPARE(before.getVoteModeName(IVoteConstants::MultipleChoice).size(), 15);

    FixedTranslator translator;
    QCoreApplication::installTranslator(&translator);
    VoteConstantsQt after;
    // Removed before the comparisons: the translated name must already be stored in the object
    // built while the translator was active.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(after.getVoteModeName(IVoteConstants::Numeric), QStringLiteral("Numerisch"));
    QCOMPARE(before.getVoteModeName(IVoteConstants::Numeric), QStringLiteral("Numeric"));
    QCOMPARE(after.getVoteModeCodes(), before.getVoteModeCodes());
}

QTEST_GUILESS_MAIN(TestVoteResults)
#include "tst_voteresults.moc"
