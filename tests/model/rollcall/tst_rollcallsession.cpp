/*
 * Drives the roll-call and capture sessions with made-up key presses and checks what reaches their
 * models. A press enters through addVote, the session keeps it as a vote, and the session type and
 * the answer text decide whether the model sees it too. The outcome is read back through the
 * model's partial code, the lines collected in a ReportLog and, in the threaded test, the file the
 * model writes. Models and logs are declared ahead of the sessions that point to them, so they are
 * destroyed after them.
 */
#include "model/rollcall/capturebasecodesession.h"
#include "model/rollcall/rollcallmodel.h"
#include "model/rollcall/rollcallsession.h"
#include "model/rollcall/specialsessions.h"
#include "model/voteelement.h"
#include "model/votesessionstack.h"
#include "rollcalltesthelpers.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using rollcalltest::ReportLog;

namespace {

// Allocates a new element on each call. The tests pass the pointer straight to addVote and never
// delete it themselves.
VoteElement *keyPress(const QString &remote, const QString &answer)
{
    return new VoteElement(VoteTime::now(), toStdString(remote), toStdString(answer), IVoteConstants::MultipleChoice, 0,
                           true, false, -1, 0);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data first fills the
// table for the slot of the same name, which then runs once per row.
class TestRollCallSession : public QObject
{
    Q_OBJECT
private slots:
    void forwarding_data();
    void forwarding();
    void captureForwarding_data();
    void captureForwarding();
    void fixedAnswers_data();
    void fixedAnswers();
    void sessionsOnTheStack();
    void producerDuringRollCalls();
};

void TestRollCallSession::forwarding_data()
{
    // A column's type must match the type its QFETCH asks for, which is why the rows cast the
    // status enumerators to int.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("reachesModel");
    QTest::newRow("letter, not started") << "B" << int(NotStarted) << true;
    QTest::newRow("letter, running") << "B" << int(Running) << true;
    QTest::newRow("letter, finished") << "B" << int(Finished) << true;
    // F and LOGIN are held back from the model, and the match is case-sensitive: the "lower-case
    // f" row expects an ordinary key that gets through.
    QTest::newRow("F") << "F" << int(Running) << false;
    QTest::newRow("LOGIN") << "LOGIN" << int(Running) << false;
    QTest::newRow("lower-case f") << "f" << int(Running) << true;
}

void TestRollCallSession::forwarding()
{
    QFETCH(QString, answer);
    QFETCH(int, status);
    QFETCH(bool, reachesModel);
    RollCallModel model(nullptr);
    model.initialize(2);
    RollCallSession session(&model, nullptr);
    session.setStatus(status);
    // A partial code keyed before shows whether F or LOGIN broke it.
    session.addVote(keyPress(QStringLiteral("0000000A"), QStringLiteral("A")));
    session.addVote(keyPress(QStringLiteral("0000000A"), answer));
    // Both presses count as votes whether or not the model saw the second one.
    QCOMPARE(session.getVoteCount(), 2);
    QCOMPARE(session.getVotes().at(1)->getVoteAnswer(), toStdString(answer));
    // For "B" the expected code is "AB". For F or LOGIN it stays "A", which shows that the press
    // neither extended nor reset what was keyed before.
    QCOMPARE(model.getPartialCode(QStringLiteral("0000000A")),
             reachesModel ? (QStringLiteral("A") + answer).right(2) : QStringLiteral("A"));
}

void TestRollCallSession::captureForwarding_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("reachesModel");
    // The reverse of the roll-call rule: just the exact text LOGIN goes on to the model, whatever
    // the session's status.
    QTest::newRow("LOGIN, not started") << "LOGIN" << int(NotStarted) << true;
    QTest::newRow("LOGIN, running") << "LOGIN" << int(Running) << true;
    QTest::newRow("LOGIN, finished") << "LOGIN" << int(Finished) << true;
    QTest::newRow("letter") << "A" << int(NotStarted) << false;
    QTest::newRow("number") << "7" << int(NotStarted) << false;
    QTest::newRow("lower-case login") << "login" << int(NotStarted) << false;
}

void TestRollCallSession::captureForwarding()
{
    QFETCH(QString, answer);
    QFETCH(int, status);
    QFETCH(bool, reachesModel);
    ReportLog log;
    CaptureBaseCodeModel model(&log);
    CaptureBaseCodeSession session(&model, nullptr);
    session.setStatus(status);
    session.addVote(keyPress(QStringLiteral("1A2B3C0D"), answer));
    QCOMPARE(session.getVoteCount(), 1);
    QCOMPARE(session.getVotes().at(0)->getVoteAnswer(), toStdString(answer));
    // A forwarded LOGIN yields one report that joins the answer and the remote, "?LOGIN@1A2B3C0D".
    // A withheld answer must leave both the log and the partial code empty.
    QCOMPARE(log.take(), reachesModel ? QStringList{"?LOGIN@1A2B3C0D"} : QStringList());
    QCOMPARE(model.getPartialCode(QStringLiteral("1A2B3C0D")), reachesModel ? answer : QString());
}

void TestRollCallSession::fixedAnswers_data()
{
    QTest::addColumn<bool>("capture");
    QTest::newRow("roll call") << false;
    QTest::newRow("capture") << true;
}

// Both session kinds must ignore these setters and give fixed answers: after setPrecision(5) the
// precision is still 0, and "Z" counts as correct although "A" was set.
void TestRollCallSession::fixedAnswers()
{
    QFETCH(bool, capture);
    RollCallModel model(nullptr);
    CaptureBaseCodeModel captureModel(nullptr);
    // Declared after both models so that the session is destroyed before the model it points to.
    std::unique_ptr<IVoteSession> made;
    if (capture)
        made = std::make_unique<CaptureBaseCodeSession>(&captureModel, nullptr);
    else
        made = std::make_unique<RollCallSession>(&model, nullptr);
    IVoteSession &session = *made;
    session.setCorrectAnswer(QStringLiteral("A"));
    session.setPrecision(5);
    session.setCategorized(true, 0);
    QCOMPARE(int(session.getVoteMode()), int(IVoteConstants::MultipleChoice));
    QCOMPARE(session.getStatus(), int(NotStarted));
    QCOMPARE(session.getVoteSessionID(), VoteSessionID(0));
    QVERIFY(!session.getTotalAnswers());
    QVERIFY(session.getCorrectAnswers().isEmpty());
    QVERIFY(session.isCorrectAnswer(QStringLiteral("Z")));
    QCOMPARE(session.getPrecision(), 0);
    QVERIFY(!session.isCategorized());
    // Starts with one entry so that the call can be seen to neither add to the map nor clear it.
    IVoteSession::VotesByQuestion votes{{1, {}}};
    session.getRemoteVotesByQuestion(QStringLiteral("0000000A"), votes);
    QCOMPARE(votes.size(), 1);
}

void TestRollCallSession::sessionsOnTheStack()
{
    ReportLog log;
    // A fixed seed repeats the same random sequence on every run. The test still uses the code
    // that insertStudent returns instead of assuming its letters.
    QRandomGenerator random(11);
    SpecialSessions sessions(&log, &random);
    VoteSessionStack stack(&log, nullptr, &sessions);
    RollCallModel *model = sessions.rollCallModel();
    model->initialize(2);
    CardData card(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("al1"), nullptr);
    bool known = false;
    const QString code = model->insertStudent(card, known);

    stack.newRollCallSession();
    IVoteSession *session = stack.getCurrentSession();
    QVERIFY(dynamic_cast<RollCallSession *>(session));
    for (const QChar key : code)
        session->addVote(keyPress(QStringLiteral("0000000A"), QString(key)));
    // Keying the whole code from one remote gives a single report, with nothing logged for the
    // partial steps. Taking the log here also empties it, so the later check sees the capture
    // report alone.
    QCOMPARE(log.take(), QStringList({"+" + code + "@0000000A"}));
    QCOMPARE(model->getRegisteredCount(), 1);
    stack.endRollCallSession();
    QVERIFY(!stack.getCurrentSession());

    // The capture session is the one the report parser recognises, and it
    // feeds the factory's capture model.
    stack.newCaptureBaseCodeSession();
    IVoteSession *capture = stack.getCurrentSession();
    QVERIFY(dynamic_cast<ICaptureBaseCodeSession *>(capture));
    capture->addVote(keyPress(QStringLiteral("1A2B3C0D"), QStringLiteral("LOGIN")));
    QCOMPARE(log.take(), QStringList{"?LOGIN@1A2B3C0D"});
    QCOMPARE(sessions.captureModel()->getPartialCode(QStringLiteral("1A2B3C0D")), QStringLiteral("LOGIN"));
    stack.endCaptureBaseCodeSession();
    QVERIFY(!stack.getCurrentSession());
}

// A vote source's thread keys letters into the roll-call session while the
// test thread runs whole roll calls: load, codes, restore, write-back, clear.
void TestRollCallSession::producerDuringRollCalls()
{
    // Neither line has an ID of exactly eight upper-case hex digits. The model must carry both
    // through each load and write unchanged, at the head of the file.
    const QByteArray foreign = "\"#12345678-1234-1234-1234-123456789ABC\",\"web\"\n"
                               "\"#0a1b2c3d\",\"lowercase\"\n";
    QTemporaryDir dir;
    QVERIFY(rollcalltest::writeBytes(rollcalltest::remoteIDFile(dir.path()),
                                     foreign + "\"#000000FF\",\"s3\"\n\"#000000FE\",\"outsider\"\n"));
    ReportLog log;
    RollCallModel model(&log);
    RollCallSession session(&model, &log);
    session.setStatus(Running);

    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    // The thread uses the session, the flag and the counter by reference, so it has to be joined
    // before any of them goes out of scope.
    std::thread producer([&] {
        QRandomGenerator keys(5);
        const QString letters = QStringLiteral("ABCDEF");
        while (!stop.load()) {
            // bounded(40) gives 0 to 39, so the remotes run from "00000000" to "00000027". They
            // never collide with 000000FE and 000000FF from the prepared file.
            const QString remote = QStringLiteral("%1").arg(keys.bounded(40), 8, 16, QLatin1Char('0')).toUpper();
            session.addVote(keyPress(remote, QString(letters.at(int(keys.bounded(6))))));
            sent.fetch_add(1);
        }
    });

    QStringList roster;
    for (int i = 0; i < 21; ++i)
        roster << QStringLiteral("s%1").arg(i);
    // The anchors make the pattern cover the whole line, so a torn or merged line fails the match.
    static const QRegularExpression registration(QStringLiteral("\\A\"#[0-9A-F]{8}\",\"(s\\d+|outsider)\"\\z"));
    // The file is not reset between rounds: each round loads what the previous one wrote, so
    // damage would carry forward.
    for (int round = 0; round < 20; ++round) {
        model.initialize(unsigned(roster.size()));
        model.loadRegisteredStudents(dir.path());
        for (const QString &id : roster) {
            CardData card(id, id, id, nullptr);
            bool known = false;
            QVERIFY(!model.insertStudent(card, known).isEmpty());
        }
        // Comes after the inserts because the loaded registrations name students by ID, and those
        // students must be in the model to get their remotes back.
        model.restoreRegistrations();
        const int before = sent.load();
        // Waits for more than 2000 further votes, so that the producer is really keying against
        // this round's codes before the write.
        QTRY_VERIFY(sent.load() > before + 2000);
        QCOMPARE(model.getCardCount(), roster.size());
        QVERIFY(model.getRegisteredCount() <= roster.size());
        // The write has to precede clear(), which empties the model for the next round.
        QVERIFY(model.writeOutData(dir.path()));
        model.clear();

        const QByteArray bytes = rollcalltest::readBytes(rollcalltest::remoteIDFile(dir.path()));
        QVERIFY(bytes.startsWith(foreign));
        QStringList lines = QString::fromUtf8(bytes.mid(foreign.size())).split(QLatin1Char('\n'));
        // The file ends in a newline, so the split leaves an empty last piece. Taking it off also
        // proves that the last line was complete.
        QCOMPARE(lines.takeLast(), QString());
        QSet<QString> remotes;
        QString previous;
        for (const QString &line : lines) {
            QVERIFY2(registration.match(line).hasMatch(), qPrintable(line));
            // Skips the opening quote and the #: from "#000000FE","outsider" it takes 000000FE.
            const QString remote = line.mid(2, 8);
            // Strictly greater, so the lines must be sorted by remote and no remote may appear
            // twice.
            QVERIFY2(remote > previous, qPrintable(line));
            previous = remote;
            remotes.insert(remote);
        }
        // The outsider's registration is never reported, so nothing removes it.
        QVERIFY(lines.contains(QStringLiteral("\"#000000FE\",\"outsider\"")));
    }
    stop.store(true);
    // Once the thread has ended, the vote count and the log can be read without competing with it.
    producer.join();
    QVERIFY(session.getVoteCount() > 0);
    QVERIFY(!log.take().isEmpty());
}

// Supplies a main with a QCoreApplication, so no display is needed. The moc include below it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestRollCallSession)
#include "tst_rollcallsession.moc"
