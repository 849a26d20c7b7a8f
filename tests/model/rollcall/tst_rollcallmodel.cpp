/*
 * Exercises the roll call model from code creation to the written file: students receive codes
 * made of the letters A to E, key presses on a remote are matched against those codes, and the
 * resulting registrations are reported and saved. The full sequence is initialize() for the codes,
 * loading the file, adding the roster, restoring registrations, pressing keys and writing back.
 * Reports are checked through a ReportLog and files through their exact bytes. Codes are shuffled,
 * so the tables name them by placeholders such as {s1}, and some tests pass a seeded generator.
 */
#include "model/rollcall/rollcallmodel.h"
#include "rollcalltesthelpers.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using rollcalltest::ReportLog;

using tallomir::test::FileSizeLimit;

namespace {

// Replaces "{id}" with the code the model gave that student.
QString expand(QString text, const RollCallModel &model)
{
    // The class [^}]* stops at the first closing brace, so "{s1}{s2}" is read as two placeholders
    // and not as one long one.
    static const QRegularExpression placeholder(QStringLiteral("\\{([^}]*)\\}"));
    QRegularExpressionMatch m;
    // A round replaces one placeholder. Codes contain no braces, so the text runs out of matches
    // and the loop ends.
    while ((m = placeholder.match(text)).hasMatch())
        text.replace(m.capturedStart(), m.capturedLength(), model.getCode(m.captured(1)));
    return text;
}

QStringList expand(const QStringList &texts, const RollCallModel &model)
{
    QStringList out;
    for (const QString &t : texts)
        out << expand(t, model);
    return out;
}

// Each "REMOTE:KEYS" presses the keys one by one on that remote.
void press(RollCallModel &model, const QStringList &presses)
{
    for (const QString &p : presses) {
        const QString remote = p.section(QLatin1Char(':'), 0, 0);
        // The placeholder is expanded first and the result then split into letters: if s1 has the
        // code ABC, "0000000A:{s1}DD" becomes the five presses A, B, C, D, D.
        for (const QChar key : expand(p.section(QLatin1Char(':'), 1), model))
            model.insertVote(remote, QString(key));
    }
}

void addRoster(RollCallModel &model, const QStringList &ids)
{
    // Codes are handed out in list order. The card is gone after its round, so tests look a code
    // up later through getCode().
    for (const QString &id : ids) {
        CardData card(QStringLiteral("First ") + id, QStringLiteral("Last ") + id, id, nullptr);
        bool known = false;
        model.insertStudent(card, known);
    }
}

QString file(const QTemporaryDir &dir)
{
    return rollcalltest::remoteIDFile(dir.path());
}

// Lines the load must skip, web and cloud IDs among them, and the loaded ones:
// roster students alice (two remotes, one with a CR LF end) and bob, and
// "Smith, J", who is on no roster.
const QByteArray kFixture = "\"#0000000C\",\"Alice\"\n"
                            "\"#0a1b2c3d\",\"lowercase\"\n"
                            "\"#12345678-1234-1234-1234-123456789ABC\",\"web\"\n"
                            "\"#00000000AA\",\"tendigits\"\n"
                            "\n"
                            "\"#0A1B2C3D\",\"\"\n"
                            " \"#0A1B2C3E\",\"space\"\n"
                            "\"#0000000B\",\"alice\"\r\n"
                            "\"#0000000F\",\"Smith, J\"\n"
                            "\"#00000010\",\"bob\"\n"
                            "0000000E,carol\n"
                            "\"#0000000D\",\"\xc3\xa9l\xc3\xa8ve\"";

// The seven of the twelve fixture lines that the load rejects, in file order. A write must put
// them back unchanged, ahead of the registrations.
const QByteArray kKeptLines = "\"#0a1b2c3d\",\"lowercase\"\n"
                              "\"#12345678-1234-1234-1234-123456789ABC\",\"web\"\n"
                              "\"#00000000AA\",\"tendigits\"\n"
                              "\n"
                              "\"#0A1B2C3D\",\"\"\n"
                              " \"#0A1B2C3E\",\"space\"\n"
                              "0000000E,carol\n";

} // namespace

// Each test function builds its own model, so no codes, buffers or registrations carry over from
// one test or table row to the next.
class TestRollCallModel : public QObject
{
    Q_OBJECT
private slots:
    void codeLength_data();
    void codeLength();
    void enumerationOrder();
    void shuffleFollowsGenerator();
    void validateCode_data();
    void validateCode();
    void checkForDeletion_data();
    void checkForDeletion();
    void slidingWindow();
    void presses_data();
    void presses();
    void duplicateRosterIds();
    void insertPastTheEnd();
    void loadAndRestore();
    void typedCodeReplacesLowestRemote();
    void writeBack();
    void writeWithoutLoad();
    void writeAfterMissingFile();
    void writeFailure_data();
    void writeFailure();
    void clearEndsRollCall();
};

// n letters give 5 * 4^(n-1) codes, and the model takes the smallest n from 2 up that covers the
// students. The rows sit on both sides of the limits: 20 students fit two letters and 21 need
// three; 5120 fit six and 5121 need seven.
void TestRollCallModel::codeLength_data()
{
    QTest::addColumn<unsigned>("students");
    QTest::addColumn<int>("length");
    QTest::newRow("none") << 0u << 2;
    QTest::newRow("one") << 1u << 2;
    QTest::newRow("20") << 20u << 2;
    QTest::newRow("21") << 21u << 3;
    QTest::newRow("80") << 80u << 3;
    QTest::newRow("81") << 81u << 4;
    QTest::newRow("321") << 321u << 5;
    QTest::newRow("5120") << 5120u << 6;
    QTest::newRow("5121") << 5121u << 7;
}

void TestRollCallModel::codeLength()
{
    QFETCH(unsigned, students);
    QFETCH(int, length);
    RollCallModel model(nullptr);
    model.initialize(students);
    QCOMPARE(model.getCodeLength(), length);
    const QStringList codes = model.getCodes();
    // Five choices for the first letter and four for each later one, for example 5 * 4 * 4 = 80
    // for length 3.
    int expected = 5;
    for (int i = 1; i < length; ++i)
        expected *= 4;
    QCOMPARE(codes.size(), expected);
    QVERIFY(codes.size() >= int(students));
    // Equal sizes mean that no code occurs twice; otherwise two students could be given the same
    // one.
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
    static const QRegularExpression letters(QStringLiteral("\\A[A-E]+\\z"));
    for (const QString &code : codes) {
        QCOMPARE(code.size(), length);
        QVERIFY2(letters.match(code).hasMatch(), qPrintable(code));
        // Equal neighbours would allow DD inside a code, and DD is what unregisters a remote.
        for (int i = 1; i < code.size(); ++i)
            QVERIFY2(code.at(i) != code.at(i - 1), qPrintable(code));
    }
}

// createCodes() called directly does not shuffle, unlike initialize(), which is what makes a fixed
// order testable here.
void TestRollCallModel::enumerationOrder()
{
    RollCallModel model(nullptr);
    model.createCodes(2);
    QCOMPARE(model.getCodes(), QStringList({"BA", "CA", "DA", "EA", "AB", "CB", "DB", "EB", "AC", "BC",
                                            "DC", "EC", "AD", "BD", "CD", "ED", "AE", "BE", "CE", "DE"}));
    model.clear();
    model.createCodes(3);
    // With BA fixed at the end, the first letter runs through A, C, D, E, skipping B because it
    // would equal its neighbour. Then the middle letter moves on to C.
    QCOMPARE(model.getCodes().mid(0, 5), QStringList({"ABA", "CBA", "DBA", "EBA", "ACA"}));
}

void TestRollCallModel::shuffleFollowsGenerator()
{
    RollCallModel ordered(nullptr);
    ordered.createCodes(3);
    QStringList enumeration = ordered.getCodes();

    // The first two generators share a seed and so yield the same numbers; the third has another
    // seed and must lead to another order.
    QRandomGenerator first(7);
    QRandomGenerator again(7);
    QRandomGenerator other(8);
    RollCallModel a(nullptr, nullptr, &first);
    RollCallModel b(nullptr, nullptr, &again);
    RollCallModel c(nullptr, nullptr, &other);
    a.initialize(21);
    b.initialize(21);
    c.initialize(21);
    QCOMPARE(a.getCodes(), b.getCodes());
    QVERIFY(a.getCodes() != c.getCodes());
    QVERIFY(a.getCodes() != enumeration);
    QStringList sorted = a.getCodes();
    sorted.sort();
    enumeration.sort();
    // Once sorted, both lists are equal: the shuffle moves codes about without losing or doubling
    // one.
    QCOMPARE(sorted, enumeration);

    // Students take the shuffled codes in order.
    addRoster(a, {"s1", "s2"});
    // b has the same list but no students, so its positions 0 and 1 show which codes a had to hand
    // out first.
    QCOMPARE(a.getCode("s1"), b.getCodes().at(0));
    QCOMPARE(a.getCode("s2"), b.getCodes().at(1));
}

// The valid column is the number validateCode() returns, 1 or 0, and also the number of codes it
// must have added to the model.
void TestRollCallModel::validateCode_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<unsigned>("n");
    QTest::addColumn<unsigned>("valid");
    QTest::newRow("two letters") << QByteArray("AB") << 2u << 1u;
    QTest::newRow("equal neighbours") << QByteArray("ABB") << 3u << 0u;
    // Just the first n letters count: with n = 2 the check sees AB, and AB is what gets stored.
    QTest::newRow("equal only past n") << QByteArray("ABB") << 2u << 1u;
    QTest::newRow("DD") << QByteArray("DD") << 2u << 0u;
    // Without letters there are no equal neighbours, so the empty code is accepted and stored.
    QTest::newRow("length 0") << QByteArray("") << 0u << 1u;
    // The explicit size keeps the bytes from the NUL on; without it the array would be empty.
    QTest::newRow("first NUL") << QByteArray("\0A", 2) << 2u << 0u;
}

void TestRollCallModel::validateCode()
{
    QFETCH(QByteArray, code);
    QFETCH(unsigned, n);
    QFETCH(unsigned, valid);
    RollCallModel model(nullptr);
    QCOMPARE(model.validateCode(code.constData(), n), valid);
    QCOMPARE(model.getCodes().size(), int(valid));
    if (valid)
        QCOMPARE(model.getCodes().at(0), QString::fromLatin1(code.left(int(n))));
}

// A deletion needs an upper-case D at the end of the buffer and an upper-case D as the new press.
// Empty strings on either side must give false.
void TestRollCallModel::checkForDeletion_data()
{
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deletion");
    QTest::newRow("CD D") << "CD"
                          << "D" << true;
    QTest::newRow("CD A") << "CD"
                          << "A" << false;
    QTest::newRow("DA D") << "DA"
                          << "D" << false;
    QTest::newRow("Cd D") << "Cd"
                          << "D" << false;
    QTest::newRow("D d") << "D"
                         << "d" << false;
    QTest::newRow("empty buffer") << ""
                                  << "D" << false;
    QTest::newRow("empty answer") << "D"
                                  << "" << false;
}

void TestRollCallModel::checkForDeletion()
{
    QFETCH(QString, buffer);
    QFETCH(QString, answer);
    QFETCH(bool, deletion);
    QCOMPARE(RollCallModel::checkForDeletion(buffer, answer), deletion);
}

void TestRollCallModel::slidingWindow()
{
    // Codes of three letters that no student holds: every press stays in the buffer.
    ReportLog log;
    RollCallModel model(&log);
    // 21 students lead to three-letter codes, so the buffer is three letters wide.
    model.initialize(21);
    const QStringList presses{"A", "B", "C", "D"};
    // The fourth press pushes out the oldest letter: ABC followed by D becomes BCD.
    const QStringList buffers{"A", "AB", "ABC", "BCD"};
    for (int i = 0; i < presses.size(); ++i) {
        model.insertVote(QStringLiteral("0000000A"), presses.at(i));
        QCOMPARE(model.getPartialCode(QStringLiteral("0000000A")), buffers.at(i));
    }
    // Both buffers are codes from the list, so it is the lack of a student holding them that
    // prevents a registration.
    QVERIFY(model.hasCode(QStringLiteral("ABC")));
    QVERIFY(model.hasCode(QStringLiteral("BCD")));
    QVERIFY(model.getRegistrations().isEmpty());
    QVERIFY(log.take().isEmpty());
}

// Presses and reports name codes as {id}, because the letters depend on the shuffle. The
// registered column must be sorted by remote, as the test builds its list from a QMap. The last
// column is what the buffer of remote 0000000A holds at the end.
void TestRollCallModel::presses_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("registered"); // remote=student
    QTest::addColumn<QString>("partialOf0A");

    QTest::newRow("code registers") << QStringList{"0000000A:{s1}"} << QStringList{"+{s1}@0000000A"}
                                    << QStringList{"0000000A=s1"} << "";
    // If s1 has the code ABC, the buffer goes E, EA, EAB and then ABC, which matches on the fourth
    // press. This works as long as no other student holds EAB, since that code would register
    // first.
    QTest::newRow("wrong letter first") << QStringList{"0000000A:E{s1}"} << QStringList{"+{s1}@0000000A"}
                                        << QStringList{"0000000A=s1"} << "";
    QTest::newRow("DD unregisters") << QStringList{"0000000A:{s1}DD"} << QStringList{"+{s1}@0000000A", "-0000000A"}
                                    << QStringList{} << "";
    // Registering empties the buffer. Without that, a code ending in D and one more D would
    // unregister the remote at once.
    QTest::newRow("one D after registering")
        << QStringList{"0000000A:{s1}D"} << QStringList{"+{s1}@0000000A"} << QStringList{"0000000A=s1"} << "D";
    // A and D leave AD in the buffer; the next D completes the pair, and both the registration and
    // the typed letters are gone.
    QTest::newRow("DD while typing") << QStringList{"0000000A:{s1}AD", "0000000A:D"}
                                     << QStringList{"+{s1}@0000000A", "-0000000A"} << QStringList{} << "";
    // There is no registration to undo, so nothing is reported, but the buffer is emptied all the
    // same.
    QTest::newRow("DD unregistered") << QStringList{"0000000A:BDD"} << QStringList{} << QStringList{} << "";
    QTest::newRow("letters after DD") << QStringList{"0000000A:DDB"} << QStringList{} << QStringList{} << "B";
    // Typing its own code again releases the remote first and then registers it anew, so there are
    // three reports and not one.
    QTest::newRow("own code again") << QStringList{"0000000A:{s1}", "0000000A:{s1}"}
                                    << QStringList{"+{s1}@0000000A", "-0000000A", "+{s1}@0000000A"}
                                    << QStringList{"0000000A=s1"} << "";
    QTest::newRow("other student's code")
        << QStringList{"0000000A:{s1}", "0000000A:{s2}"} << QStringList{"+{s1}@0000000A", "-0000000A", "+{s2}@0000000A"}
        << QStringList{"0000000A=s2"} << "";
    // The student moves from remote 0000000B to 0000000A, and the old remote is released before
    // the new one is reported.
    QTest::newRow("code of a registered student")
        << QStringList{"0000000B:{s1}", "0000000A:{s1}"} << QStringList{"+{s1}@0000000B", "-0000000B", "+{s1}@0000000A"}
        << QStringList{"0000000A=s1"} << "";
    QTest::newRow("two remotes two students")
        << QStringList{"0000000B:{s2}", "0000000A:{s1}"} << QStringList{"+{s2}@0000000B", "+{s1}@0000000A"}
        << QStringList{"0000000A=s1", "0000000B=s2"} << "";
    // The stray E stays with 0000000A while 0000000B types a whole code in between, and 0000000A
    // can still complete its own.
    QTest::newRow("remotes keep their own buffers")
        << QStringList{"0000000A:E", "0000000B:{s2}", "0000000A:{s1}"}
        << QStringList{"+{s2}@0000000B", "+{s1}@0000000A"} << QStringList{"0000000A=s1", "0000000B=s2"} << "";
}

void TestRollCallModel::presses()
{
    QFETCH(QStringList, presses);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, registered);
    QFETCH(QString, partialOf0A);

    // A fixed seed makes the codes repeatable, which the check on the letter E below relies on.
    QRandomGenerator random(3);
    ReportLog log;
    RollCallModel model(&log, nullptr, &random);
    model.initialize(21); // three-letter codes
    // Added as S1 but looked up as s1 below: the model compares IDs without regard to case.
    addRoster(model, {"S1", "s2", "s3"});
    // The stray E of the table must not begin a student's code.
    for (const char *id : {"s1", "s2", "s3"})
        QVERIFY2(!model.getCode(id).startsWith(QLatin1Char('E')), qPrintable(model.getCode(id)));

    press(model, presses);
    QCOMPARE(log.take(), expand(reports, model));
    QStringList actual;
    const QMap<QString, QString> map = model.getRegistrations();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        actual << it.key() + QLatin1Char('=') + it.value();
    QCOMPARE(actual, registered);
    QCOMPARE(model.getPartialCode(QStringLiteral("0000000A")), partialOf0A);
    QCOMPARE(model.getRegisteredCount(), QSet<QString>(registered.begin(), registered.end()).size());
    // Registering and unregistering must not add or drop roster students.
    QCOMPARE(model.getCardCount(), 3);
}

// Two cards whose IDs differ only in case are one student to the model. Each card gets a code of
// its own, but both codes lead to a single entry.
void TestRollCallModel::duplicateRosterIds()
{
    ReportLog log;
    RollCallModel model(&log);
    model.initialize(3);
    CardData first(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("AL1"), nullptr);
    CardData second(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("al1"), nullptr);
    // Starts as true, so that the check after the first insertion proves that insertStudent() sets
    // it to false.
    bool known = true;
    const QString code1 = model.insertStudent(first, known);
    QVERIFY(!known);
    const QString code2 = model.insertStudent(second, known);
    QVERIFY(known);
    QVERIFY(!code1.isEmpty() && !code2.isEmpty() && code1 != code2);
    QCOMPARE(first.getCode(), code1);
    QCOMPARE(second.getCode(), code2);
    QCOMPARE(model.getCardCount(), 1);

    model.registerCode(code1, QStringLiteral("0000000A"));
    model.registerCode(code2, QStringLiteral("0000000B"));
    // Both codes lead to one student, so the second remote replaces the first.
    QCOMPARE(log.take(), QStringList({"+" + code1 + "@0000000A", "-0000000A", "+" + code2 + "@0000000B"}));
    QCOMPARE(model.getRegistrations(), (QMap<QString, QString>{{"0000000B", "al1"}}));
    QCOMPARE(model.getRegisteredCount(), 1);
}

void TestRollCallModel::insertPastTheEnd()
{
    RollCallModel model(nullptr);
    // 20 students get exactly the 20 two-letter codes, so the 21st finds none left.
    model.initialize(20);
    QStringList ids;
    for (int i = 0; i < 21; ++i)
        ids << QStringLiteral("s%1").arg(i);
    addRoster(model, ids.mid(0, 20));
    CardData extra(QStringLiteral("X"), QStringLiteral("Y"), ids.last(), nullptr);
    bool known = true;
    // The student without a code leaves no trace: the flag is false, the card has no code, the
    // count stays at 20 and the code list is unchanged.
    QCOMPARE(model.insertStudent(extra, known), QString());
    QVERIFY(!known);
    QVERIFY(extra.getCode().isEmpty());
    QCOMPARE(model.getCardCount(), 20);
    QCOMPARE(model.getCodes().size(), 20);
}

void TestRollCallModel::loadAndRestore()
{
    QTemporaryDir dir;
    QVERIFY(rollcalltest::writeBytes(file(dir), kFixture));
    ReportLog log;
    RollCallModel model(&log);
    model.initialize(3);
    model.loadRegisteredStudents(dir.path());
    // The keys are remotes, so alice can appear twice. Student IDs are stored in lower case, and
    // the accented one is read as UTF-8.
    QCOMPARE(model.getRegistrations(), (QMap<QString, QString>{{"0000000B", "alice"},
                                                               {"0000000C", "alice"},
                                                               {"0000000D", "\u00e9l\u00e8ve"},
                                                               {"0000000F", "smith, j"},
                                                               {"00000010", "bob"}}));

    CardData alice(QStringLiteral("Alice"), QStringLiteral("A"), QStringLiteral("ALICE"), nullptr);
    CardData bob(QStringLiteral("Bob"), QStringLiteral("B"), QStringLiteral("bob"), nullptr);
    CardData dan(QStringLiteral("Dan"), QStringLiteral("D"), QStringLiteral("dan"), nullptr);
    bool known = false;
    model.insertStudent(alice, known);
    // The student was already known from the file, although this is the first insertion from the
    // roster. The ID ALICE matches the line with Alice.
    QVERIFY(known);
    model.insertStudent(bob, known);
    QVERIFY(known);
    model.insertStudent(dan, known);
    QVERIFY(!known);
    QCOMPARE(model.getCardCount(), 3);
    // Loading and inserting report nothing by themselves. Reports carry a code, and students have
    // none until the roster is in, so restoring is a separate later step.
    QVERIFY(log.take().isEmpty());

    model.restoreRegistrations();
    // Students outside the roster are never reported; alice's two remotes both are.
    QCOMPARE(log.take(), QStringList({"+" + alice.getCode() + "@0000000B", "+" + alice.getCode() + "@0000000C",
                                      "+" + bob.getCode() + "@00000010"}));
    // Counts roster students that have a remote, here alice and bob. It is therefore lower than
    // the five remotes in the map, which include alice's second one and two students outside the
    // roster.
    QCOMPARE(model.getRegisteredCount(), 2);
    QCOMPARE(model.getCardCount(), 3);
    QCOMPARE(model.getRegistrations().size(), 5);

    // Restores a single remote by code, for a student without a line in the file.
    model.restoreRegistration(dan.getCode(), QStringLiteral("0000000A"));
    QCOMPARE(log.take(), QStringList({"+" + dan.getCode() + "@0000000A"}));
    QCOMPARE(model.getRegisteredCount(), 3);
}

void TestRollCallModel::typedCodeReplacesLowestRemote()
{
    QTemporaryDir dir;
    // The higher remote comes first in the file, which shows that the one to be replaced is chosen
    // by its ID and not by its position.
    QVERIFY(rollcalltest::writeBytes(file(dir), "\"#0000000C\",\"s1\"\n\"#0000000B\",\"s1\"\n"));
    ReportLog log;
    RollCallModel model(&log);
    model.initialize(2);
    model.loadRegisteredStudents(dir.path());
    addRoster(model, {"s1"});
    model.restoreRegistrations();
    // Drops the restore reports, so that the next check sees the new registration alone.
    log.take();
    model.registerCode(model.getCode("s1"), QStringLiteral("0000000D"));
    QCOMPARE(log.take(), QStringList({"-0000000B", "+" + model.getCode("s1") + "@0000000D"}));
    // One remote is swapped and the other stays, and s1 still counts as one student.
    QCOMPARE(model.getRegistrations(), (QMap<QString, QString>{{"0000000C", "s1"}, {"0000000D", "s1"}}));
    QCOMPARE(model.getRegisteredCount(), 1);
}

void TestRollCallModel::writeBack()
{
    QTemporaryDir dir;
    QVERIFY(rollcalltest::writeBytes(file(dir), kFixture));
    ReportLog log;
    RollCallModel model(&log);
    model.initialize(3);
    model.loadRegisteredStudents(dir.path());
    addRoster(model, {"alice", "bob", "dan"});
    model.restoreRegistrations();
    // dan gains a remote and bob loses his through DD, so the written file must gain one line and
    // lose another.
    press(model, {"00000001:{dan}", "00000010:DD"});
    QVERIFY(model.writeOutData(dir.path()));
    // Rejected lines come first in their old order, then the registrations sorted by remote. The
    // latter are rebuilt: Alice is now in lower case, the CR is gone, and the accented line, last
    // in the fixture without a line end, now has one.
    QCOMPARE(rollcalltest::readBytes(file(dir)), kKeptLines + "\"#00000001\",\"dan\"\n"
                                                              "\"#0000000B\",\"alice\"\n"
                                                              "\"#0000000C\",\"alice\"\n"
                                                              "\"#0000000D\",\"\xc3\xa9l\xc3\xa8ve\"\n"
                                                              "\"#0000000F\",\"smith, j\"\n");
}

void TestRollCallModel::writeWithoutLoad()
{
    QTemporaryDir dir;
    QVERIFY(rollcalltest::writeBytes(file(dir), kFixture));
    ReportLog log;
    RollCallModel model(&log);
    model.initialize(2);
    addRoster(model, {"s1"});
    press(model, {"0000000A:{s1}"});
    QCOMPARE(log.take().size(), 1);
    // Without a load the model has not seen the lines in the file, and writing its own
    // registration would lose them. The call returns true and leaves the file alone.
    QVERIFY(model.writeOutData(dir.path()));
    QCOMPARE(rollcalltest::readBytes(file(dir)), kFixture);

    QTemporaryDir empty;
    // In a course without the file it does not create one either.
    QVERIFY(model.writeOutData(empty.path()));
    QVERIFY(!QFileInfo::exists(file(empty)));
}

void TestRollCallModel::writeAfterMissingFile()
{
    // A course without the file yet: the roll call's registrations make it.
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + "/SessionData"));
    RollCallModel model(nullptr);
    model.initialize(2);
    // Loading from a missing file still counts as a load, which is what lets the write below
    // create the file.
    model.loadRegisteredStudents(dir.path());
    addRoster(model, {"s1"});
    press(model, {"0000000A:{s1}"});
    QVERIFY(model.writeOutData(dir.path()));
    QCOMPARE(rollcalltest::readBytes(file(dir)), QByteArray("\"#0000000A\",\"s1\"\n"));

    // Nobody registered in a course without its SessionData folder: nothing to write.
    QTemporaryDir bare;
    // The same model goes on to a second course, so codes and roster have to be set up again after
    // clear().
    model.clear();
    model.initialize(2);
    model.loadRegisteredStudents(bare.path());
    addRoster(model, {"s1"});
    QVERIFY(model.writeOutData(bare.path()));
    QVERIFY(!QFileInfo::exists(file(bare)));
    press(model, {"0000000A:{s1}"});
    // With a registration to save, the missing folder matters: the write does not create it and
    // returns false.
    QVERIFY(!model.writeOutData(bare.path()));
}

// The first two rows differ in when the directory appears: after a good load, or before it, so
// that the load already meets a directory in place of the file.
void TestRollCallModel::writeFailure_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("directory where the file goes") << "directory";
    QTest::newRow("directory there at load") << "directory at load";
    QTest::newRow("zero file-size limit") << "limit";
}

void TestRollCallModel::writeFailure()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    if (how == QLatin1String("directory at load"))
        QVERIFY(QDir().mkpath(file(dir)));
    else
        QVERIFY(rollcalltest::writeBytes(file(dir), kFixture));
    RollCallModel model(nullptr);
    model.initialize(3);
    model.loadRegisteredStudents(dir.path());
    addRoster(model, {"alice"});
    press(model, {"0000000A:{alice}"});
    // Starts as true, so the test passes only if writeOutData() really returns false.
    bool written = true;
    if (how == QLatin1String("limit")) {
        // The object exists for this block alone, around the write and nothing else.
        FileSizeLimit limit;
        written = model.writeOutData(dir.path());
    } else {
        if (how == QLatin1String("directory")) {
            QVERIFY(QFile::remove(file(dir)));
            QVERIFY(QDir().mkpath(file(dir)));
        }
        written = model.writeOutData(dir.path());
        // The write must not have replaced the directory with a file.
        QVERIFY(QFileInfo(file(dir)).isDir());
    }
    QVERIFY(!written);
    // A failed write must leave the old contents whole, neither emptied nor cut short.
    if (how == QLatin1String("limit"))
        QCOMPARE(rollcalltest::readBytes(file(dir)), kFixture);
    // The registrations are still there for another try.
    QCOMPARE(model.getRegistrations().value(QStringLiteral("0000000A")), QStringLiteral("alice"));
}

void TestRollCallModel::clearEndsRollCall()
{
    QTemporaryDir dir;
    QVERIFY(rollcalltest::writeBytes(file(dir), kFixture));
    RollCallModel model(nullptr);
    model.initialize(21);
    model.loadRegisteredStudents(dir.path());
    addRoster(model, {"alice", "bob"});
    model.restoreRegistrations();
    // Leaves a half-typed code behind, so that clear() has a buffer to empty.
    model.insertVote(QStringLiteral("0000000A"), QStringLiteral("E"));
    model.clear();
    QCOMPARE(model.getCardCount(), 0);
    QCOMPARE(model.getRegisteredCount(), 0);
    QVERIFY(model.getCodes().isEmpty());
    QVERIFY(model.getRegistrations().isEmpty());
    QVERIFY(model.getPartialCode(QStringLiteral("0000000A")).isEmpty());
    // After clear() the model behaves as if nothing had been loaded: the write returns true and
    // does not touch the file, although the registrations are gone from the model.
    QVERIFY(model.writeOutData(dir.path()));
    QCOMPARE(rollcalltest::readBytes(file(dir)), kFixture);
    // The next roll call starts from a fresh code list.
    model.initialize(2);
    // 20 and not 100: the 80 three-letter codes of the first roll call must not remain in the
    // list.
    QCOMPARE(model.getCodes().size(), 20);
}

QTEST_GUILESS_MAIN(TestRollCallModel)
#include "tst_rollcallmodel.moc"
