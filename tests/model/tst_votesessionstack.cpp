#include "modeltesthelpers.h"
#include "testsupport.h"

#include "core/servicewaitbound.h"
#include "model/totalanswers.h"
#include "model/votesession.h"
#include "model/votesessionstack.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>

using namespace modeltest;
using StringMap = QMap<QString, QString>;
using CountMap = QMap<QString, int>;

namespace {

// Members are destroyed in reverse order of declaration. The stack comes last so that it goes
// first, while the settings, events and factory it was given by address still exist.
struct Fixture
{
    Fixture() { stack = std::make_unique<VoteSessionStack>(&events, &settings, &factory); }
    // The poll must already exist, because the looked-up pointer is used without a null check. The
    // defaults for quizId and q suit ordinary polls; a self-paced vote passes its quiz ID and
    // question.
    void vote(VoteSessionID id, const QString &remote, const QString &answer, IVoteConstants::VoteMode mode,
              int quizId = -1, int q = 0)
    {
        IVoteSession *poll = stack->getVoteSession(id);
        // Only a poll that has not started is set running, so a test that puts a poll in another
        // status beforehand keeps that status.
        if (poll->getStatus() == NotStarted)
            poll->setStatus(Running);
        poll->addVote(modeltest::vote(remote, answer, mode, false, false, quizId, q));
    }
    TestCourseSettings settings;
    RecordingVoteEvents events;
    StandInSessionFactory factory;
    std::unique_ptr<VoteSessionStack> stack;
};

} // namespace

// Qt Test finds the tests through the private slots, so a new test has to be declared here, and a
// data function only takes effect if its name is exactly the test's name plus _data.
class TestVoteSessionStack : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the category's debug output is off for the
    // whole run.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false")); }

    void emptyStack();
    void numbering_data();
    void numbering();
    void precisionOverload();
    void reInitRestartsNumbering();
    void multipleChoiceZeroesLetters();
    void countCurrentAnswers_data();
    void countCurrentAnswers();
    void recountRemovesSingleCounts();
    void countSppQuestion();
    void registeredRemotes_data();
    void registeredRemotes();
    void registrationLookupFollowsTheFile();
    void sessionUuidFromReplies_data();
    void sessionUuidFromReplies();
    void specialSessions();
    void endRollCallOnEmptyStack();
    void changePrecisionReachesStoredRecord();
    void previousAndNext();
    void waitUnusage();
    void duplicateIdEndsTheProgram();
};

void TestVoteSessionStack::emptyStack()
{
    Fixture f;
    // Poll IDs start at 1, which leaves 0 free to mean that there is no poll.
    QCOMPARE(f.stack->getLastVoteSessionID(), VoteSessionID(0));
    QCOMPARE(f.stack->getLastQuestionNumber(), 0u);
    QVERIFY(!f.stack->hasCurrentSession());
    QVERIFY(!f.stack->getVoteSession(1));
    QVERIFY(!f.stack->getVoteSessionByQuestionNumber(1));
    QVERIFY(f.stack->getQBaseSessionID(0).isNull());
    QCOMPARE(f.stack->previousVoteSession(), VoteSessionID(0));
}

void TestVoteSessionStack::numbering_data()
{
    // Each step: 'o' ordinary (caller's number 9, ignored), 'd' demographics (number 7), 's' self-paced.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("questionNumbers");
    QTest::addColumn<int>("lookUp");
    QTest::addColumn<int>("foundId");
    // The demographics poll takes ID 2 but keeps the caller's number 7 and uses up no ordinary
    // number. The third poll therefore has ID 3 and question number 2, and looking up 2 finds ID
    // 3.
    QTest::newRow("ordinary, demographics, ordinary") << "odo" << QList<int>{1, 7, 2} << 2 << 3;
    QTest::newRow("demographics first") << "do" << QList<int>{7, 1} << 1 << 2;
    // A self-paced session has number 0, and the ordinary poll after it starts again at 1. Number
    // 1 now belongs to IDs 1 and 3, and the lookup gives the later one.
    QTest::newRow("self-paced resets numbering") << "oso" << QList<int>{1, 0, 1} << 1 << 3;
    // Demographics polls cannot be found by question number: both carry 7, yet looking up 7 finds
    // nothing, written here as ID 0.
    QTest::newRow("all demographics") << "dd" << QList<int>{7, 7} << 7 << 0;
}

void TestVoteSessionStack::numbering()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, questionNumbers);
    QFETCH(int, lookUp);
    QFETCH(int, foundId);
    Fixture f;
    TestSppProgress spp;
    // IDs rise by one for each step whatever its kind, unlike question numbers, so a plain counter
    // predicts them.
    VoteSessionID expectedId = 0;
    for (const QChar step : steps) {
        VoteSessionID id = 0;
        if (step == QLatin1Char('o'))
            id = f.stack->newVoteSession(IVoteConstants::ShortAnswer, false, false, 9);
        else if (step == QLatin1Char('d'))
            id = f.stack->newVoteSession(IVoteConstants::MultipleChoice, false, true, 7);
        else
            id = f.stack->newSppVoteSession(IVoteConstants::SelfPaced, false, 4, 2, &spp);
        // QCOMPARE evaluates each argument once, so the increment inside it is sound.
        QCOMPARE(id, ++expectedId);
        QCOMPARE(f.stack->currentSession, f.stack->getVoteSession(id));
        QCOMPARE(f.stack->isSppSession(), step == QLatin1Char('s'));
    }
    QList<int> numbers;
    // The comparison below relies on the container yielding polls in ID order. qAsConst keeps the
    // range-for from detaching a shared Qt container.
    for (IVoteSession *poll : qAsConst(f.stack->voteSessions))
        numbers << poll->getQuestionNumber();
    QCOMPARE(numbers, questionNumbers);
    IVoteSession *found = f.stack->getVoteSessionByQuestionNumber(lookUp);
    // A null result becomes 0, which no stored poll uses, so the table can state "not found" as a
    // plain number.
    QCOMPARE(found ? int(found->getVoteSessionID()) : 0, foundId);
}

// The extra int argument picks the overload that sets the precision directly. A self-paced session
// comes first, without a progress object, to show that the ordinary poll after it also ends the
// self-paced state.
void TestVoteSessionStack::precisionOverload()
{
    Fixture f;
    f.stack->newSppVoteSession(IVoteConstants::SelfPaced, false, 3, 1, nullptr);
    const VoteSessionID id = f.stack->newVoteSession(IVoteConstants::ShortAnswer, false, 5, false, 0);
    QCOMPARE(id, VoteSessionID(2));
    QCOMPARE(f.stack->getVoteSession(id)->getPrecision(), 5);
    QVERIFY(!f.stack->isSppSession());
}

void TestVoteSessionStack::reInitRestartsNumbering()
{
    Fixture f;
    f.settings.coursePath = QStringLiteral("/nonexistent");
    f.stack->newVoteSession(IVoteConstants::ShortAnswer, false, false, 0);
    f.stack->newVoteSession(IVoteConstants::ShortAnswer, false, false, 0);
    f.stack->setQBaseSessionID(QStringLiteral("{\"id\":\"{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee}\"}"), 1);
    f.stack->remoteVoteCount.insert(QStringLiteral("R"), 1);
    // After this call the question index still holds 2 for a poll that no longer exists, so an
    // entry in the index is no proof of a live poll; voteSessions has to be asked.
    f.stack->reInit();
    QVERIFY(f.stack->voteSessions.isEmpty());
    QVERIFY(!f.stack->hasCurrentSession());
    QVERIFY(f.stack->remoteVoteCount.isEmpty());
    QCOMPARE(f.stack->questionIndex.value(2), VoteSessionID(2)); // kept until replaced
    // The session UUID and the stored replies outlive reInit. Clearing the UUID takes a separate
    // call to resetSessionUuid.
    QVERIFY(!f.stack->getSessionUuid().isNull());
    QVERIFY(!f.stack->getQBaseSessionID(1).isEmpty());
    QCOMPARE(f.stack->newVoteSession(IVoteConstants::ShortAnswer, false, false, 0), VoteSessionID(1));
    QCOMPARE(f.stack->currentSession->getQuestionNumber(), 1);
}

// Starting a multiple choice poll sets A to E to zero in the raw counts, adds the missing letters
// and leaves other keys alone. Here A falls from 4 to 0, B, C and D appear, and "yes" stays at 3.
// The numeric poll before it must change nothing.
void TestVoteSessionStack::multipleChoiceZeroesLetters()
{
    Fixture f;
    f.stack->rawAnswerCount = {{QStringLiteral("A"), 4}, {QStringLiteral("E"), 2}, {QStringLiteral("yes"), 3}};
    f.stack->newVoteSession(IVoteConstants::Numeric, false, false, 0);
    QCOMPARE(f.stack->rawAnswerCount.value(QStringLiteral("A")), 4);
    f.stack->newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
    const CountMap expected{{QStringLiteral("A"), 0}, {QStringLiteral("B"), 0}, {QStringLiteral("C"), 0},
                            {QStringLiteral("D"), 0}, {QStringLiteral("E"), 0}, {QStringLiteral("yes"), 3}};
    QCOMPARE(f.stack->rawAnswerCount, expected);
}

void TestVoteSessionStack::countCurrentAnswers_data()
{
    QTest::addColumn<bool>("anonymous");
    QTest::addColumn<CountMap>("raw");
    // Raw counts keep the answers as typed, not cut to the precision; the anonymous poll in the
    // next row must leave no raw counts at all.
    QTest::newRow("named") << false << CountMap{{QStringLiteral("apple"), 1}, {QStringLiteral("Apricot"), 1}};
    QTest::newRow("anonymous") << true << CountMap{};
}

void TestVoteSessionStack::countCurrentAnswers()
{
    QFETCH(bool, anonymous);
    QFETCH(CountMap, raw);
    Fixture f;
    // Two letters count, and their case is kept: "apple" is counted as "ap" and "Apricot" as "Ap",
    // so the two answers stay apart.
    f.settings.alphaSig = 2;
    CountMap out;
    f.stack->countCurrentAnswers(out); // nothing current: nothing happens
    QVERIFY(out.isEmpty());
    const VoteSessionID id = f.stack->newVoteSession(IVoteConstants::ShortAnswer, anonymous, false, 0);
    f.vote(id, QStringLiteral("R1"), QStringLiteral("apple"), IVoteConstants::ShortAnswer);
    f.vote(id, QStringLiteral("R2"), QStringLiteral("Apricot"), IVoteConstants::ShortAnswer);
    f.vote(id, QStringLiteral("R3"), QStringLiteral("  "), IVoteConstants::ShortAnswer); // refused
    f.stack->countCurrentAnswers(out);
    // The additional parentheses stop the preprocessor from splitting the brace list at its commas
    // into further macro arguments.
    QCOMPARE(out, (CountMap{{QStringLiteral("Ap"), 1}, {QStringLiteral("ap"), 1}}));
    QCOMPARE(f.stack->countedAnswerCount, out);
    // R3 is absent because its blank answer was refused, so a refused vote does not count towards
    // a remote's total either.
    QCOMPARE(f.stack->remoteVoteCount, (CountMap{{QStringLiteral("R1"), 1}, {QStringLiteral("R2"), 1}}));
    QCOMPARE(f.stack->rawAnswerCount, raw);
}

// With three digits the counts are 3.14 once and 3.19 twice. With two digits all three votes fall
// under 3.1, since 3.19 is cut off and not rounded to 3.2. The old keys must vanish from the
// stack's counts, or the same votes would show up under both precisions.
void TestVoteSessionStack::recountRemovesSingleCounts()
{
    Fixture f;
    f.settings.numSig = 3;
    const VoteSessionID id = f.stack->newVoteSession(IVoteConstants::Numeric, false, false, 0);
    f.vote(id, QStringLiteral("R1"), QStringLiteral("3.14"), IVoteConstants::Numeric);
    f.vote(id, QStringLiteral("R2"), QStringLiteral("3.19"), IVoteConstants::Numeric);
    f.vote(id, QStringLiteral("R3"), QStringLiteral("3.19"), IVoteConstants::Numeric);
    CountMap stored;
    f.stack->countCurrentAnswers(stored);
    QCOMPARE(f.stack->countedAnswerCount, (CountMap{{QStringLiteral("3.14"), 1}, {QStringLiteral("3.19"), 2}}));
    f.stack->changePrecision(2, id);
    CountMap out;
    f.stack->recountAnswers(f.stack->getVoteSession(id), out);
    QCOMPARE(out, (CountMap{{QStringLiteral("3.1"), 3}}));
    QCOMPARE(f.stack->countedAnswerCount, (CountMap{{QStringLiteral("3.1"), 3}}));
    // A null poll leaves the caller's map as it was, so the 3 from the previous recount is still
    // there.
    f.stack->recountAnswers(nullptr, out);
    QCOMPARE(out.value(QStringLiteral("3.1")), 3);
}

void TestVoteSessionStack::countSppQuestion()
{
    Fixture f;
    f.stack->newSppVoteSession(IVoteConstants::SelfPaced, false, 3, 4, nullptr);
    // A fresh stack gives its first session ID 1. The quiz ID 4 matches the one the session was
    // created with, and both votes go to question 1.
    f.vote(1, QStringLiteral("R1"), QStringLiteral("A"), IVoteConstants::SelfPaced, 4, 1);
    f.vote(1, QStringLiteral("R2"), QStringLiteral("B"), IVoteConstants::SelfPaced, 4, 1);
    // The leftover entry shows that the count replaces the caller's map even when the question has
    // no votes, as with question 2 below.
    CountMap out{{QStringLiteral("stale"), 1}};
    f.stack->countSppQuestionAnswers(out, 2);
    QVERIFY(out.isEmpty());
    QVERIFY(f.stack->remoteVoteCount.isEmpty());
    f.stack->countSppQuestionAnswers(out, 1);
    QCOMPARE(out, (CountMap{{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}}));
    QCOMPARE(f.stack->rawAnswerCount, out);
    QCOMPARE(f.stack->getQuizQuestionCount(), 3);
    QCOMPARE(f.stack->getQuizId(), 4);
}

// A registration needs an upper-case ID of an accepted length and a student ID that is not empty.
// Lines that fail this are skipped without affecting the rest, and a repeated remote takes the
// student from its last line.
void TestVoteSessionStack::registeredRemotes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<StringMap>("expected");
    const QString cloud = QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
    QTest::newRow("header and one line") << QByteArray("Remote ID,Student ID\n\"#0A0B0C0D\",\"s1\"\n")
                                         << StringMap{{QStringLiteral("0A0B0C0D"), QStringLiteral("s1")}};
    QTest::newRow("lower case skipped") << QByteArray("\"#0a0b0c0d\",\"s1\"\n") << StringMap{};
    QTest::newRow("short ID skipped") << QByteArray("\"#0A0B0C0\",\"s1\"\n") << StringMap{};
    QTest::newRow("empty student skipped") << QByteArray("\"#0A0B0C0D\",\"\"\n") << StringMap{};
    // Fields after the second are ignored and do not invalidate the line.
    QTest::newRow("more fields") << QByteArray("\"#0A0B0C0D\",\"s1\",\"x\"\n")
                                 << StringMap{{QStringLiteral("0A0B0C0D"), QStringLiteral("s1")}};
    QTest::newRow("later line wins") << QByteArray("\"#0A0B0C0D\",\"s1\"\r\n\"#0A0B0C0D\",\"s2\"\r\n")
                                     << StringMap{{QStringLiteral("0A0B0C0D"), QStringLiteral("s2")}};
    QTest::newRow("web ID whole") << QByteArray("\"#00112233AABB\",\"w\"\n")
                                  << StringMap{{QStringLiteral("00112233AABB"), QStringLiteral("w")}};
    QTest::newRow("cloud ID whole") << QByteArray("\"#" + cloud.toLatin1() + "\",\"c\"\n")
                                    << StringMap{{cloud, QStringLiteral("c")}};
    QTest::newRow("35 characters without #")
        << QByteArray("\"#" + cloud.mid(1).toLatin1() + "\",\"c\"\n") << StringMap{{cloud.mid(1), QStringLiteral("c")}};
    // This row also lacks a final newline, so the last line must count without one.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF\"#0A0B0C0D\",\"s1\"")
                                     << StringMap{{QStringLiteral("0A0B0C0D"), QStringLiteral("s1")}};
    // Inside quotes a comma does not end the field, and a doubled quote stands for a single one.
    QTest::newRow("quoted student with comma and quote")
        << QByteArray("\"#0A0B0C0D\",\"smith, \"\"jo\"\"\"\n")
        << StringMap{{QStringLiteral("0A0B0C0D"), QStringLiteral("smith, \"jo\"")}};
}

void TestVoteSessionStack::registeredRemotes()
{
    QFETCH(QByteArray, file);
    QFETCH(StringMap, expected);
    QTemporaryDir dir;
    Fixture f;
    f.settings.coursePath = dir.path();
    QVERIFY(writeRemoteIDFile(dir.path(), file));
    f.stack->reloadRegisteredRemotes();
    QCOMPARE(f.stack->getRegisteredRemotes(), expected);
    // Rows that expect no registrations skip this loop and rest on the map comparison above. The
    // altered key shows that the lookup matches whole IDs.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY(f.stack->isRegisteredRemote(it.key()));
        QVERIFY(!f.stack->isRegisteredRemote(it.key().toLower() + QStringLiteral("x")));
    }
    // The earlier registrations are still in memory here, so the load has to discard them and not
    // just fail to add any.
    QFile::remove(dir.path() + QStringLiteral("/SessionData/RemoteID.csv"));
    f.stack->loadRegisteredRemotes();
    QVERIFY(f.stack->getRegisteredRemotes().isEmpty()); // missing file: nobody registered
}

// Every vote looks its remote up; the lookup forgets a remote as soon as the
// registrations do.
void TestVoteSessionStack::registrationLookupFollowsTheFile()
{
    QTemporaryDir dir;
    Fixture f;
    f.settings.coursePath = dir.path();
    const QString first = QStringLiteral("0A0B0C0D");
    const QString second = QStringLiteral("1A1B1C1D");
    QVERIFY(writeRemoteIDFile(dir.path(), "\"#0A0B0C0D\",\"s1\"\n"));
    f.stack->loadRegisteredRemotes();
    QVERIFY(f.stack->isRegisteredRemote(first));
    QVERIFY(!f.stack->isRegisteredRemote(second));

    // The new file drops the first remote and adds the second, so the reload must replace the
    // registrations; merging would leave the first one registered.
    QVERIFY(writeRemoteIDFile(dir.path(), "\"#1A1B1C1D\",\"s2\"\n"));
    f.stack->reloadRegisteredRemotes();
    QVERIFY(!f.stack->isRegisteredRemote(first));
    QVERIFY(f.stack->isRegisteredRemote(second));

    // The file on disk still names the second remote, so reInit forgets registrations without
    // reading them again.
    f.stack->reInit();
    QVERIFY(f.stack->getRegisteredRemotes().isEmpty());
    QVERIFY(!f.stack->isRegisteredRemote(second));
}

// A reply without a usable object, or with a missing or null id, leaves the UUID alone. An id that
// is present but is no UUID still replaces the old one.
void TestVoteSessionStack::sessionUuidFromReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("uuid"); // "keep" for unchanged
    QTest::newRow("id") << "{\"id\":\"6ba7b810-9dad-11d1-80b4-00c04fd430c8\"}"
                        << "{6ba7b810-9dad-11d1-80b4-00c04fd430c8}";
    QTest::newRow("empty object keeps") << "{}"
                                        << "keep";
    QTest::newRow("not JSON keeps") << "0"
                                    << "keep";
    QTest::newRow("null id keeps") << "{\"id\":null}"
                                   << "keep";
    QTest::newRow("id not a UUID") << "{\"id\":\"nope\"}"
                                   << "{00000000-0000-0000-0000-000000000000}";
    QTest::newRow("id not a string") << "{\"id\":5}"
                                     << "{00000000-0000-0000-0000-000000000000}";
}

void TestVoteSessionStack::sessionUuidFromReplies()
{
    QFETCH(QString, reply);
    QFETCH(QString, uuid);
    Fixture f;
    RecordingStackProcess process;
    f.stack->setStackProcess(&process);
    const QUuid before(QStringLiteral("{12345678-1234-1234-1234-123456789abc}"));
    // A known UUID is set first, so that a reply which keeps it can be told from one which clears
    // it.
    f.stack->setQBaseSessionID(QStringLiteral("{\"id\":\"%1\"}").arg(before.toString()), 0);
    f.stack->setQBaseSessionID(reply, 2);
    const QUuid expected = uuid == QLatin1String("keep") ? before : QUuid(uuid);
    QCOMPARE(f.stack->getSessionUuid(), expected);
    QCOMPARE(process.uuid, expected);
    // The reply is stored word for word under its question number, even when it did not change the
    // UUID.
    QCOMPARE(f.stack->getQBaseSessionID(2), reply);
    f.stack->resetSessionUuid();
    QVERIFY(f.stack->getSessionUuid().isNull());
    QVERIFY(process.uuid.isNull());
}

void TestVoteSessionStack::specialSessions()
{
    QTemporaryDir dir;
    Fixture f;
    f.settings.coursePath = dir.path();
    f.stack->newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
    f.stack->newVoteSession(IVoteConstants::Numeric, false, false, 0);
    // A roll call becomes the current session with ID 0 but is not entered among the polls, so it
    // uses up no ID and voteSessions stays at 2.
    f.stack->newRollCallSession();
    QCOMPARE(f.factory.live, 1);
    QVERIFY(f.stack->hasCurrentSession());
    QCOMPARE(f.stack->currentSession->getVoteSessionID(), VoteSessionID(0));
    QCOMPARE(f.stack->voteSessions.size(), 2);
    // The roll call has just written the file; ending it reloads the registrations.
    QVERIFY(writeRemoteIDFile(dir.path(), "\"#0A0B0C0D\",\"s1\"\n"));
    f.stack->endRollCallSession();
    QCOMPARE(f.factory.live, 0);
    // Ending a special session makes the newest poll current again, here ID 2.
    QCOMPARE(f.stack->currentSession, f.stack->getVoteSession(2));
    QVERIFY(f.stack->isRegisteredRemote(QStringLiteral("0A0B0C0D")));

    f.stack->newCaptureBaseCodeSession();
    f.stack->newCaptureBaseCodeSession(); // the first one is not leaked
    QCOMPARE(f.factory.live, 1);
    f.stack->endCaptureBaseCodeSession();
    QCOMPARE(f.factory.live, 0);
    // Ending again while a poll is current deletes nothing that the stack's map owns.
    f.stack->endRollCallSession();
    QCOMPARE(f.stack->voteSessions.size(), 2);
    QCOMPARE(f.stack->currentSession, f.stack->getVoteSession(2));

    // A poll begun during a capture stays current; the capture session goes.
    f.stack->newCaptureBaseCodeSession();
    const VoteSessionID third = f.stack->newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
    QCOMPARE(f.factory.live, 1);
    f.stack->endCaptureBaseCodeSession();
    QCOMPARE(f.factory.live, 0);
    QCOMPARE(f.stack->voteSessions.size(), 3);
    QCOMPARE(f.stack->currentSession, f.stack->getVoteSession(third));
}

// With no poll to fall back on, ending the roll call leaves no current session. Without a factory,
// starting one changes nothing.
void TestVoteSessionStack::endRollCallOnEmptyStack()
{
    Fixture f;
    f.stack->newRollCallSession();
    f.stack->endRollCallSession();
    QVERIFY(!f.stack->hasCurrentSession());
    QCOMPARE(f.factory.live, 0);

    VoteSessionStack withoutFactory(&f.events, &f.settings, nullptr);
    withoutFactory.newRollCallSession();
    QVERIFY(!withoutFactory.hasCurrentSession());
}

void TestVoteSessionStack::changePrecisionReachesStoredRecord()
{
    Fixture f;
    RecordingStackProcess process;
    f.stack->setStackProcess(&process);
    f.stack->newVoteSession(IVoteConstants::ShortAnswer, false, false, 0);
    f.stack->newVoteSession(IVoteConstants::ShortAnswer, false, false, 0);
    // Only poll 2 has a stored record. Poll 1 therefore changes in memory alone, poll 2 changes in
    // both places, and the unknown ID 9 has no effect. The recorded call lists the precision
    // before the ID.
    process.stored = {2};
    f.stack->changePrecision(4, 1);
    f.stack->changePrecision(5, 2);
    f.stack->changePrecision(6, 9);
    QCOMPARE(f.stack->getVoteSession(1)->getPrecision(), 4);
    QCOMPARE(f.stack->getVoteSession(2)->getPrecision(), 5);
    QCOMPARE(process.calls, QStringList{QStringLiteral("update 5 2")});
}

// Moving past either end stays on the poll at that end: from 3 the steps give 3, 2, 1, 1 and then
// 2. Each move also changes the current session.
void TestVoteSessionStack::previousAndNext()
{
    Fixture f;
    f.stack->newVoteSession(IVoteConstants::ShortAnswer, false, false, 0);
    f.stack->newVoteSession(IVoteConstants::ShortAnswer, false, false, 0);
    f.stack->newVoteSession(IVoteConstants::ShortAnswer, false, false, 0);
    QCOMPARE(f.stack->nextVoteSession(), VoteSessionID(3)); // stays on the newest
    QCOMPARE(f.stack->previousVoteSession(), VoteSessionID(2));
    QCOMPARE(f.stack->previousVoteSession(), VoteSessionID(1));
    QCOMPARE(f.stack->previousVoteSession(), VoteSessionID(1));
    QCOMPARE(f.stack->nextVoteSession(), VoteSessionID(2));
    QCOMPARE(f.stack->currentSession, f.stack->getVoteSession(2));
}

void TestVoteSessionStack::waitUnusage()
{
    Fixture f;
    {
        const tallomir::ServiceWaitBound bound(std::chrono::seconds(30));
        QVERIFY(f.stack->waitUnusage()); // nobody holds a poll: returns at once
    }
    // Outside a bound a test program ends at once, held poll or none.
    const tallomir::test::ChildEnd unbounded = tallomir::test::runInChild([&f] { f.stack->waitUnusage(); });
    QVERIFY(unbounded.aborted);
    QVERIFY2(unbounded.output.contains(
                 "VoteSessionStack::waitUnusage: the application's thread waits on a service outside a bound"),
             unbounded.output.constData());
    const VoteSessionID id = f.stack->newVoteSession(IVoteConstants::ShortAnswer, false, false, 0);
    IVoteSession *poll = f.stack->getVoteSession(id);

    // This mutex guards both release and registered, and the one condition variable signals
    // changes of either.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    int registered = 0;
    std::vector<std::thread> fetchers;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the loop changes it while the threads start;
        // everything else is shared by reference.
        fetchers.emplace_back([&, i] {
            // The guard counts as a use of the poll until the thread function returns. It is taken
            // before registered is raised, so once registered reaches 3 the usage count must be 3
            // as well.
            VoteSessionUsageGuard guard(poll);
            poll->addVote(
                modeltest::vote(QStringLiteral("W%1").arg(i), QStringLiteral("x"), IVoteConstants::ShortAnswer));
            std::unique_lock<std::mutex> l(m);
            ++registered;
            cv.notify_all();
            cv.wait(l, [&] { return release; });
        });
    }
    {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return registered == 3; });
        QCOMPARE(f.stack->getUsageCount(), 3);
    }
    {
        // Held past the bound: false at its end, the thread's timers firing
        // meanwhile.
        int ticks = 0;
        // A QTimer fires only when its thread processes events, so a tick during the wait proves
        // that the wait does not block the thread outright.
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(10);
        // This wait runs to its full length, so the bound is short, yet still many times the
        // timer's 10 ms interval. The 30 second bounds elsewhere are only ceilings, as those waits
        // end early.
        const tallomir::ServiceWaitBound bound(std::chrono::milliseconds(300));
        QVERIFY(!f.stack->waitUnusage());
        QCOMPARE(f.stack->getUsageCount(), 3);
        QVERIFY(ticks > 0);
    }
    {
        std::unique_lock<std::mutex> l(m);
        release = true;
        cv.notify_all();
    }
    {
        const tallomir::ServiceWaitBound bound(std::chrono::seconds(30));
        QVERIFY(f.stack->waitUnusage());
    }
    // Checked before the joins, so the zero comes from the guards having gone and not from the
    // threads having been joined.
    QCOMPARE(f.stack->getUsageCount(), 0);
    for (std::thread &t : fetchers)
        t.join();
}

void TestVoteSessionStack::duplicateIdEndsTheProgram()
{
    // A stack whose newest ID never moves: the second poll would reuse ID 1.
    class StuckStack : public VoteSessionStack
    {
    public:
        using VoteSessionStack::VoteSessionStack;
        // newVoteSession derives the next ID from this virtual call, so a constant 0 makes every
        // new poll ask for ID 1.
        VoteSessionID getLastVoteSessionID() const override { return 0; }
    };
    tallomir::test::TempWorkFolder work;
    tallomir::test::FatalExitCatcher catcher;
    RecordingVoteEvents events;
    TestCourseSettings settings;
    StuckStack stack(&events, &settings, nullptr);
    QCOMPARE(stack.newVoteSession(IVoteConstants::MultipleChoice, false, false, 0), VoteSessionID(1));
    TM_EXPECT_FATAL_EXIT(stack.newVoteSession(IVoteConstants::MultipleChoice, false, false, 0), -1);
    // The first poll is still the only one: the clash is detected before anything is stored under
    // the used ID.
    QCOMPARE(stack.voteSessions.size(), 1);
    QVERIFY(tallomir::test::readAll(work.filePath(QStringLiteral("errorlog.txt")))
                .contains("VoteSessionStack::newVoteSession(): Trying to create an IVoteSession with an existing ID"));
}

// Generates a main with a QCoreApplication, which gives the timers an event dispatcher without
// needing a display. The moc include after it is required because the Q_OBJECT class is defined in
// a source file.
QTEST_GUILESS_MAIN(TestVoteSessionStack)
#include "tst_votesessionstack.moc"
