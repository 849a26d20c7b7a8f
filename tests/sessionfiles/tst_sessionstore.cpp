/*
 * Runs scripted polls and quizzes through a fixture Session and checks what reaches the disk: the
 * session XML with its .xraw copy, the CSV log with its .raw copy, the in-memory records and the
 * error log. Votes are played into a poll, storeData turns them into question, answer and summary
 * maps, and the exporter turns those maps into files. Session files are written on a separate
 * store thread, so many tests are about order: what a store holds, when it is finished, and on
 * which thread its failure is reported. Further tests go the other way and rebuild polls from
 * stored maps. Expected results come from golden files, from a second way of building the same
 * file, or from values worked out by hand.
 */
#include "core/fatalexit.h"
#include "model/totalanswers.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"
#include "sessionfiles/clsxml.h"
#include "sessionfiles/sessionstorequeue.h"
#include "sessionfiles/sessionxmltext.h"
#include "storingfixture.h"
#include "xmlcanon.h"

#include <QDir>
#include <QDomDocument>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

using storingtest::Session;
using V = storingtest::Session::Vote;

namespace {

// The folder macro is joined to the next literal by the preprocessor, so the build must define it
// as a quoted string.
QString golden(const QString &name)
{
    return QStringLiteral(TM_TEST_DATA_DIR "/golden/") + name;
}

// Compares produced bytes with a golden file; TM_UPDATE_GOLDEN=1 rewrites it.
bool matchesGolden(const QByteArray &actual, const QString &name, bool asXml, QString *why)
{
    // With the variable set, the golden file is overwritten before it is read back, so the
    // comparison below runs against the new bytes and the run checks next to nothing. Being set is
    // enough, whatever the value.
    if (qEnvironmentVariableIsSet("TM_UPDATE_GOLDEN"))
        tallomir::test::writeAll(golden(name), actual);
    const QByteArray expected = storingtest::fileBytes(golden(name));
    // XML is compared twice: first as canonical text, which shows a difference in content, then as
    // bytes with sorted attributes, which also catches layout, comments and escaping.
    if (asXml) {
        QString error;
        const QString a = storingtest::canonicalText(actual, &error);
        const QString e = storingtest::canonicalText(expected, &error);
        // An empty canonical text counts as a difference even if both sides are empty; otherwise
        // two documents that yield nothing would pass as equal.
        if (a.isEmpty() || a != e) {
            // Both canonical texts go to the temporary folder, the produced one under .actual and
            // the golden one under .actual.expected, so that they can be compared with a diff
            // tool.
            const QString actualCopy = QDir::temp().filePath(name + QStringLiteral(".actual"));
            tallomir::test::writeAll(actualCopy, a.toUtf8());
            tallomir::test::writeAll(actualCopy + QStringLiteral(".expected"), e.toUtf8());
            *why = QStringLiteral("document differs from %1 (%2); see %3").arg(name, error, actualCopy);
            return false;
        }
        // Comments, line layout and escaping too, byte for byte; only the
        // order of attributes is free.
        const QByteArray sorted = storingtest::sortedAttributes(actual);
        if (sorted != storingtest::sortedAttributes(expected)) {
            const QString actualCopy = QDir::temp().filePath(name + QStringLiteral(".sorted"));
            tallomir::test::writeAll(actualCopy, sorted);
            *why = QStringLiteral("bytes with sorted attributes differ from %1; see %2").arg(name, actualCopy);
            return false;
        }
        return true;
    }
    // The CSV log has no free order of any kind, so its raw bytes must match, line ends included.
    if (actual != expected) {
        const QString actualCopy = QDir::temp().filePath(name + QStringLiteral(".actual"));
        tallomir::test::writeAll(actualCopy, actual);
        *why = QStringLiteral("bytes differ from %1; see %2").arg(name, actualCopy);
        return false;
    }
    return true;
}

// Stops and stores: the file after each store must be the copy's twin.
void storePoll(Session &s)
{
    // The empty string stands where a quiz passes the path of its answer key, so this form is for
    // polls without one. The write itself may still be pending when the call returns.
    s.process->storeData(0, QString());
}

// One poll of many remotes: its store is written well after the GUI thread
// has handed it over (two fsynced files of every poll so far).
void runLargePoll(Session &s)
{
    // Gives 300 different remotes: the IDs step by 7919 from 0x10000000, so r = 1 is 10001EEF with
    // answer B at 101 ms. The letters run from A to E and start again. The digits are in capitals
    // because session files hold IDs that way and a test looks them up by the same text.
    QList<V> votes;
    for (int r = 0; r < 300; ++r)
        votes << V{QStringLiteral("%1").arg(0x10000000 + r * 7919, 8, 16, QLatin1Char('0')).toUpper(),
                   QString(QLatin1Char('A' + r % 5)), 100.0 + r};
    s.runPoll(IVoteConstants::MultipleChoice, false, votes, {"A"});
}

// Reads the file back through the real reader. A failed load gives -1, which can't be taken for a
// file with no questions. Tests also use this as the read that has to wait for pending stores and
// bring out their failures.
int storedQuestions(const Session &s)
{
    // The reader is built anew on every call, so the count comes from the file as it is now and
    // not from an earlier load.
    clsSession session(1, s.file(".xml"), s.course, Session::sessionName() + QStringLiteral(".xml"));
    return session.loadFailed() ? -1 : session.getActiveQuestionCount();
}

} // namespace

// QtTest runs the private slots as tests, with the slots ending in _data giving the rows for the
// test of the same name. Helpers sit in plain private sections so that they are not run by
// themselves. A test that needs a session builds its own Session, so no test relies on another
// having run.
class TestSessionStore : public QObject
{
    Q_OBJECT

private:
    // Several polls in every ordinary mode, an anonymous poll and a loaned remote.
    void scriptedSession(Session &s)
    {
        // The loan has to be known before the first store, because the name goes into the file
        // along with the remote's votes.
        s.loans.loans.insert(QStringLiteral("0000BEEF"), QStringLiteral("Doe, Ann"));
        // Holds the file's text after the first and after the last store, to show at the end that
        // later polls were added to it.
        QStringList seen;
        // One remote votes three times, one answers in lower case and one time has a fraction of a
        // millisecond, so attempts, letter case and time rounding all show up in the golden files.
        s.runPoll(IVoteConstants::MultipleChoice, false,
                  {{"12345670", "A", 1000},
                   {"ABCDEF89", "B", 2000},
                   {"12345670", "B", 3000},
                   {"12345670", "A", 4500.9},
                   {"0000BEEF", "c", 5000}},
                  {"A"});
        storePoll(s);
        QVERIFY(storingtest::storedFileExists(s.file(".xml")));
        QCOMPARE(storingtest::fileBytes(s.file(".xraw")), storingtest::fileBytes(s.file(".xml")));
        seen << QString::fromUtf8(storingtest::fileBytes(s.file(".xml")));

        // The vote 3.14159 differs from the marked answer 3.14 in its digits, so the golden files
        // also fix how a numeric answer is counted and scored.
        s.runPoll(IVoteConstants::Numeric, false, {{"12345670", "3.14159", 800}, {"ABCDEF89", "2", 1200}}, {"3.14"});
        storePoll(s);
        s.runPoll(IVoteConstants::ShortAnswer, false,
                  {{"12345670", "Paris, France", 700}, {"ABCDEF89", "paris", 900}, {"0000BEEF", "Lyon", 1100}},
                  {"paris"});
        storePoll(s);
        // The second argument makes this the anonymous poll; it is also the one poll here for
        // which no correct answer is given.
        s.runPoll(IVoteConstants::LongAnswer, true, {{"12345670", "it depends", 1000}, {"ABCDEF89", "no", 1500}});
        storePoll(s);
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"ABCDEF89", "D", 400}}, {"C", "D"});
        storePoll(s);
        QCOMPARE(storingtest::fileBytes(s.file(".xraw")), storingtest::fileBytes(s.file(".xml")));
        seen << QString::fromUtf8(storingtest::fileBytes(s.file(".xml")));
        // The file holds the whole session and not just the latest poll, so after five polls it
        // must be longer than after one.
        QVERIFY(seen.at(1).size() > seen.at(0).size());
    }

private slots:
    void classSessionMatchesGolden()
    {
        Session s;
        scriptedSession(s);
        // Leaving the toolbar writes the file once more.
        QFile::remove(s.file(".xml"));
        // The stored file has just been removed, so the bytes read next can come only from this
        // export.
        s.exporter->exportData(XML, true);
        const QByteArray xml = storingtest::fileBytes(s.file(".xml"));
        QCOMPARE(storingtest::fileBytes(s.file(".xraw")), xml);
        QString why;
        QVERIFY2(matchesGolden(xml, QStringLiteral("classsession.xml"), true, &why), qPrintable(why));

        // The reader loads the writer's file.
        clsSession session(1, s.file(".xml"), s.course, Session::sessionName() + QStringLiteral(".xml"));
        QVERIFY(!session.loadFailed());
        // Five polls were run, the anonymous one included, and three different remotes voted in
        // them.
        QCOMPARE(session.getActiveQuestionCount(), 5);
        QCOMPARE(session.getStudentCount(), 3);
        // The answer has a comma in it, so this also shows that it comes back whole and is not
        // split into two cells. The reader's keys are the IDs with a leading #.
        QCOMPARE(session.getStudentAnswers(3).value(QStringLiteral("#12345670")), QStringLiteral("Paris, France"));

        // Called without arguments, the export writes the CSV log and its .raw copy in place of
        // the session file.
        s.exporter->exportData();
        const QByteArray csv = storingtest::fileBytes(s.file(".csv"));
        QCOMPARE(storingtest::fileBytes(s.file(".raw")), csv);
        QVERIFY2(matchesGolden(csv, QStringLiteral("classsession.csv"), false, &why), qPrintable(why));
    }

private:
    // A quiz of three questions answered by two remotes, stored once.
    void storeSelfPacedSession(Session &s)
    {
        // Relative to the working folder, so the stored name does not depend on it.
        const QString key = storingtest::writeAnswerKey(QStringLiteral("Classes/Physics/quiz.sqlite"),
                                                        {{"A", 2.0}, {"x,y", 1.0}, {"7", 1.0}});
        // The quiz's key in memory matches the key file above: the file's "x,y" is a list of two
        // accepted answers here, and the points are 2, 1 and 1. It is filled in before the quiz
        // starts.
        modeltest::TestSppProgress progress;
        progress.key.insert(1, {{"A"}, 2.0});
        progress.key.insert(2, {{"x", "y"}, 1.0});
        progress.key.insert(3, {{"7"}, 1.0});
        s.stack->newSppVoteSession(IVoteConstants::SelfPaced, false, 3, 7, &progress);
        IVoteSession *poll = s.stack->getCurrentSession();
        // A fixed identifier keeps the stored bytes the same from run to run, which a comparison
        // with a golden file needs.
        poll->setUuid(QUuid(QStringLiteral("{00000000-0000-4000-8000-000000000099}")));
        // The fourth value of a vote is its question number. The first remote changes its answer
        // to question 3 from 8 to 7, the second skips question 2, and the empty last argument
        // marks no answer as correct in the poll itself.
        s.play(poll,
               {{"12345670", "A", 1000, 1},
                {"12345670", "x", 2000, 2},
                {"12345670", "8", 3000, 3},
                {"12345670", "7", 3500, 3},
                {"ABCDEF89", "B", 1500, 1},
                {"ABCDEF89", "7", 2500, 3}},
               {});
        QFile::remove(s.file(".xml"));
        // One call stores the whole quiz, and the path of the key goes with it because the poll
        // carries no correct answers from which scores could be worked out.
        s.process->storeData(0, key);
    }

private slots:
    void selfPacedSessionMatchesGolden()
    {
        Session s;
        storeSelfPacedSession(s);
        // A quiz takes one entry per question, not one for the quiz, so three questions fill the
        // numbers 1 to 3.
        QCOMPARE(s.process->qsession.size(), 3);
        QVERIFY(s.process->isSpp);
        // The remote that skipped question 2 has no record there.
        QVERIFY(!s.process->asession.value(2).contains(QStringLiteral("ABCDEF89")));
        // The answers 8 and then 7 to question 3 count as two attempts in one record.
        QCOMPARE(s.process->asession.value(3).value(QStringLiteral("12345670")).numAtt, 2);
        const QByteArray xml = storingtest::fileBytes(s.file(".xml"));
        QString why;
        QVERIFY2(matchesGolden(xml, QStringLiteral("selfpaced.xml"), true, &why), qPrintable(why));
    }

    // The poll marks no correct answer: every score is the answer key's,
    // the one the file's cans and anspt come from, and what readers make of it.
    void selfPacedScoresFollowTheAnswerKey()
    {
        Session s;
        storeSelfPacedSession(s);
        QDomDocument document;
        QVERIFY(document.setContent(storingtest::fileBytes(s.file(".xml"))));
        // The same file is looked at in two ways: as a plain document for the attributes that were
        // written, and through the reader for the scores it works out itself. Both must agree with
        // the tables below.
        clsSession reader(1, s.file(".xml"), s.course, Session::sessionName() + QStringLiteral(".xml"));
        QVERIFY(!reader.loadFailed());
        // Any answer 0.50; a right one (the key's case ignored) 0.50 plus the key's points.
        const QMap<QString, QString> scores{{"1 #12345670", "2.50"}, {"1 #ABCDEF89", "0.50"}, {"2 #12345670", "1.50"},
                                            {"2 #ABCDEF89", ""},     {"3 #12345670", "1.50"}, {"3 #ABCDEF89", "1.50"}};
        // The answers, then 2 participation points for two answers or more.
        const QMap<QString, QString> totals{{"#12345670", "7.5"}, {"#ABCDEF89", "4"}};
        const QDomNodeList votes = document.elementsByTagName(QStringLiteral("v"));
        // Two remotes and three questions give six vote elements, as a skipped question still gets
        // one with an empty score. The count is checked first because the loop below would not
        // notice an element that is missing.
        QCOMPARE(votes.size(), scores.size());
        for (int i = 0; i < votes.size(); ++i) {
            const QDomElement v = votes.at(i).toElement();
            const QDomElement question = v.parentNode().toElement();
            const QString id = v.attribute(QStringLiteral("id"));
            // Builds the key of the table, such as "3 #12345670", from the idx of the enclosing
            // question and the ID of the vote.
            const QString which = question.attribute(QStringLiteral("idx")) + QLatin1Char(' ') + id;
            QCOMPARE(question.attribute(QStringLiteral("isspp")), QStringLiteral("N"));
            QCOMPARE(v.attribute(QStringLiteral("scr")), scores.value(which));
            QCOMPARE(v.attribute(QStringLiteral("tscr")), totals.value(id));
            // A skipped question has an empty score, so there is no number to compare with the
            // reader's.
            if (!v.attribute(QStringLiteral("ans")).isEmpty())
                QCOMPARE(reader.getStudentQuestionPoints(question.attribute(QStringLiteral("idx")).toInt(), id, false),
                         v.attribute(QStringLiteral("scr")).toDouble());
        }
        QCOMPARE(QString::number(reader.getStudentTotalScore(QStringLiteral("#12345670"))), totals.value("#12345670"));
        QCOMPARE(QString::number(reader.getStudentTotalScore(QStringLiteral("#ABCDEF89"))), totals.value("#ABCDEF89"));
    }

    // Checks how votes turn into a record: the last vote gives the answer and its time, the first
    // vote gives answer1 and time1, and every vote counts as an attempt.
    void storedRecords()
    {
        Session s;
        // The last vote comes at 3000.9 ms. The first and last answers are both A, so it is the
        // times that tell the two apart.
        s.runPoll(IVoteConstants::MultipleChoice, false,
                  {{"12345670", "A", 1000}, {"12345670", "B", 2000}, {"12345670", "A", 1500.9 + 1500}});
        storePoll(s);
        const StudentResponse r = s.process->asession.value(1).value(QStringLiteral("12345670"));
        QCOMPARE(r.answer, QStringLiteral("A"));
        QCOMPARE(r.answer1, QStringLiteral("A"));
        QCOMPARE(r.numAtt, 3);
        // Whole milliseconds are kept and the fraction is cut, not rounded: 3000.9 ms becomes 3000
        // ms and so 3.0 seconds.
        QCOMPARE(r.time, 3.0f);
        QCOMPARE(r.time1, 1.0f);
        // The summary counts the remote once, with its final answer; the B it gave in between
        // leaves no trace.
        QCOMPARE(s.process->summarysession.value(1), (AnswerCounts{{"A", 1}}));

        s.courseSettings.resultsNum = false; // distributed numeric polls are stored at 16
        s.runPoll(IVoteConstants::Numeric, false, {{"12345670", "3.14159", 1500.9}});
        storePoll(s);
        QCOMPARE(s.process->qsession.value(2).precision, 16);
        // Again the fraction is dropped: 1500.9 ms is stored as 1.5 seconds.
        QCOMPARE(s.process->asession.value(2).value(QStringLiteral("12345670")).time, 1.5f);

        s.courseSettings.resultsNum = true;
        s.runPoll(IVoteConstants::Numeric, false, {{"ABCDEF89", "3.14159", 100}});
        storePoll(s);
        const StudentResponse n = s.process->asession.value(3).value(QStringLiteral("ABCDEF89"));
        QCOMPARE(n.countedAnswer, QStringLiteral("3.14"));
        // One numeric vote gives two entries when rounding changes it: one for the counted 3.14
        // and one for the 3.14159 that was sent.
        QCOMPARE(s.process->summarysession.value(3), (AnswerCounts{{"3.14", 1}, {"3.14159", 1}}));

        // A poll without votes still takes the next number, 4, and has empty answers and an empty
        // summary.
        s.runPoll(IVoteConstants::MultipleChoice, false, {});
        // The format and the name passed here produce no log: neither Other.csv nor the session's
        // own .csv may appear, while the session file is there as usual.
        s.process->storeData(0, QString(), CSV, QStringLiteral("Other"));
        QCOMPARE(s.process->qsession.size(), 4);
        QVERIFY(s.process->asession.value(4).isEmpty());
        QVERIFY(s.process->summarysession.value(4).isEmpty());
        QVERIFY(!storingtest::storedFileExists(s.course + QStringLiteral("/SessionData/Other.csv")));
        QVERIFY(!storingtest::storedFileExists(s.file(".csv")));
        QVERIFY(storingtest::storedFileExists(s.file(".xml")));
    }

    // A quiz of two questions uses the numbers 1 and 2, so the next poll must get 3. If it were
    // given 2, the quiz's second question would be overwritten.
    void pollAfterQuizIsNumberedAfterIt()
    {
        Session s;
        modeltest::TestSppProgress progress;
        s.stack->newSppVoteSession(IVoteConstants::SelfPaced, false, 2, 7, &progress);
        s.play(s.stack->getCurrentSession(), {{"12345670", "a", 100, 1}, {"12345670", "b", 200, 2}}, {});
        s.process->storeData(0, QString());
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "A", 100}});
        storePoll(s);
        QCOMPARE(s.process->qsession.keys(), (QList<VoteSessionID>{1, 2, 3}));
        QCOMPARE(s.process->qsession.value(3).voteMode, QStringLiteral("MC"));
        // Storing an ordinary poll also takes back the quiz flag that the store before it had set.
        QVERIFY(!s.process->isSpp);
    }

    // Mixing goes one way without remark: a poll after a quiz is simply numbered on, but a quiz
    // after ordinary polls leaves a warning in the error log of the working folder.
    void quizAfterOrdinaryPollsIsLogged()
    {
        Session s;
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "A", 100}});
        storePoll(s);
        modeltest::TestSppProgress progress;
        s.stack->newSppVoteSession(IVoteConstants::SelfPaced, false, 1, 7, &progress);
        s.play(s.stack->getCurrentSession(), {{"12345670", "a", 100, 1}}, {});
        s.process->storeData(0, QString());
        const QByteArray log = storingtest::fileBytes(s.work->filePath(QStringLiteral("errorlog.txt")));
        QVERIFY(log.contains("Warning: VoteSessionStackProcess::storeDataSpp(): ordinary polls"));
    }

    // The processor hands its data to the exporter through a callback, so with the exporter gone
    // the store can't be finished and the program ends with -1.
    void missingExporterEndsProgram()
    {
        Session s;
        s.exporter.reset();
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "A", 100}});
        tallomir::test::FatalExitCatcher catcher;
        TM_EXPECT_FATAL_EXIT(storePoll(s), -1);
        // The poll is in the maps even though the export failed, which shows that the records are
        // filled before the callback is called.
        QVERIFY(s.process->qsession.contains(1));
        QVERIFY(storingtest::fileBytes(s.work->filePath(QStringLiteral("errorlog.txt")))
                    .contains("Fatal: VoteSessionStackProcess::storeData(): callback failed"));
    }

    void csvScoring_data()
    {
        QTest::addColumn<bool>("max");
        QTest::addColumn<float>("maxPoints");
        QTest::addColumn<unsigned>("rule");
        QTest::addColumn<QString>("scoringLine");
        QTest::addColumn<QString>("studentStart");

        // Two questions answered correctly (5 + 5) and participation 2.
        QTest::newRow("sum, 75% rule")
            << false << 10.0f << 1u << "Scoring,Performance = -1,Participation = 2,Min Reply = 1,Min Correct = 0,\"\""
            << "#12345670,\"\", 12,";
        QTest::newRow("max caps performance and participation")
            << true << 10.0f << 3u << "Scoring,Performance = 10,Participation = 2,Min Reply = 2,Min Correct = 0,\"\""
            << "#12345670,\"\", 10,";
    }

    void csvScoring()
    {
        QFETCH(bool, max);
        QFETCH(float, maxPoints);
        QFETCH(unsigned, rule);
        QFETCH(QString, scoringLine);
        QFETCH(QString, studentStart);
        Session s;
        s.settings->setSessionPoints(max);
        s.settings->setPerformanceMaxPoints(maxPoints);
        s.settings->setParticipationRequirement(rule);
        // A right answer earns both amounts, 1 for any choice and 4 for the correct one, which
        // makes the 5 points per question.
        s.settings->setPerformanceAnyChoice(1.0f);
        s.settings->setPerformanceCorrectChoice(4.0f);
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "A", 100}}, {"A"});
        storePoll(s);
        // Two answers are marked correct, and a vote for one of them gets the full points.
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "B", 100}}, {"A", "B"});
        storePoll(s);
        s.exporter->exportData(CSV);
        const QStringList lines = QString::fromUtf8(storingtest::fileBytes(s.file(".csv"))).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), scoringLine);
        QVERIFY2(lines.filter(QStringLiteral("#12345670")).value(0).startsWith(studentStart),
                 qPrintable(lines.join('\n')));
        // Nobody chose B in the first poll, so its cells stay blank; the second poll's cells show
        // one vote and its 5.00 points.
        QVERIFY(lines.contains(QStringLiteral("Response B, , , , , , , , ,1,5.00, , , , ,")));
    }

    void minimumReply_data()
    {
        QTest::addColumn<unsigned>("rule");
        QTest::addColumn<unsigned>("questions");
        QTest::addColumn<unsigned>("minimum");
        QTest::addColumn<QString>("text");
        // No questions must give 0 here: the numbers are unsigned, so taking one from zero would
        // wrap round to a huge count.
        QTest::newRow("all but one of none") << 0u << 0u << 0u << "all but one question";
        QTest::newRow("all but one of 3") << 0u << 3u << 2u << "all but one question";
        // Shares are rounded down: 75% of 4 is 3, 75% of 3 is 2.25 and gives 2, and 50% of 3 is
        // 1.5 and gives 1.
        QTest::newRow("75% of 4") << 1u << 4u << 3u << "at least 75% of the questions";
        QTest::newRow("75% of 3") << 1u << 3u << 2u << "at least 75% of the questions";
        QTest::newRow("50% of 3") << 2u << 3u << 1u << "at least 50% of the questions";
        QTest::newRow("all of 3") << 3u << 3u << 3u << "100% of questions";
        QTest::newRow("at least one") << 4u << 9u << 1u << "at least one question";
        // A rule number outside the known ones asks for no replies and has an empty text.
        QTest::newRow("unknown") << 7u << 4u << 0u << "";
    }

    void minimumReply()
    {
        QFETCH(unsigned, rule);
        QFETCH(unsigned, questions);
        QFETCH(unsigned, minimum);
        QFETCH(QString, text);
        QCOMPARE(VoteSessionStackExporter::minimumReplyCount(rule, questions), minimum);
        QCOMPARE(VoteSessionStackExporter::participationRuleText(rule), text);
    }

    // The poll is run but not stored, so the exporter works on empty maps. It still gives the
    // scoring line, the headings and the rows for the responses.
    void emptyProcessorCsv()
    {
        Session s;
        s.settings->setParticipationRequirement(0);
        s.runPoll(IVoteConstants::MultipleChoice, false, {});
        // The CSV text is asked for directly and not through exportData, so the fields with the
        // scoring settings are brought up to date by hand first.
        s.exporter->refreshScoringFields();
        const QString text = s.exporter->exportDataToCSV();
        QCOMPARE(text.section(QLatin1Char('\n'), 0, 4),
                 QStringLiteral("Scoring,Performance = -1,Participation = 2,Min Reply = 0,Min Correct = 0,\"\"\n"
                                "Question, , , \nStart Time, , , \nStop Time, , ,\nCorrect Answer, , ,"));
        QVERIFY(text.contains(QStringLiteral("\nResponse A, , ,\n")));
    }

    void nothingWrittenWithoutCourseOrPoll()
    {
        Session s;
        s.exporter->exportData(XML);
        s.exporter->exportData();
        // The list is empty when the folder was never made as well as when it holds no matching
        // file; both mean that nothing was exported.
        QVERIFY(QDir(s.course + QStringLiteral("/SessionData")).entryList({"L*"}).isEmpty());
    }

    // Checks the lists from which the XML can be built. Three leading cells are followed by six
    // cells per question and a line end, so the titles stand at 3 and 9 and the size is 3 + 12 + 1
    // = 16.
    void xmlLists()
    {
        Session s;
        // An anonymous long answer: its title gets the mark AP, and its answers are shown as %ap%
        // in the student's row.
        s.runPoll(IVoteConstants::LongAnswer, true, {{"12345670", "x", 100}});
        storePoll(s);
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "C", 100}}, {}, true, 2);
        storePoll(s);
        s.process->cleansession[1].clear(); // counted answers without points lose their block
        s.exporter->refreshScoringFields();
        const auto lists = s.exporter->buildXmlExportLists();
        QCOMPARE(lists.questionTitles.mid(0, 4), (QStringList{"Question", " ", " ", "Question 1|LA|16|AP"}));
        QCOMPARE(lists.questionTitles.at(9), QStringLiteral("Demographics Question 2|MC|16"));
        QCOMPARE(lists.questionTitles.size(), 3 + 12 + 1);
        QCOMPARE(lists.questionTitles.last(), QStringLiteral("\n"));
        QCOMPARE(lists.questionUuids.at(3), QStringLiteral("00000000-0000-4000-8000-000000000001"));
        // After the ID, the empty name and the total come answer, points, time, attempts, first
        // answer and first time for each question. The total 3 is 0.50 + 0.50 plus 2 for
        // participation, and 100 ms shows as 0.10.
        QCOMPARE(lists.studentRows.value(0),
                 QStringLiteral("#12345670,, 3,%ap%,0.50,0.10,1,%ap%,0.10,C,0.50,0.10,1,C,0.10,\n"));
        // The second form has six more blank cells than the first, the width of one question.
        // Either is accepted for the response whose counts were cleared above.
        QVERIFY(lists.responseRows.contains(QStringLiteral("Response x, , , , , , , , ,\n")) ||
                lists.responseRows.contains(QStringLiteral("Response x, , , , , , , , , , , , , , ,\n")));
        QCOMPARE(lists.scoringLine,
                 QStringLiteral("Scoring,Performance = -1,Participation = 2,Min Reply = 1,Min Correct = 0,\"\"\n"));
        QCOMPARE(lists.participationRule, QStringLiteral("at least 75% of the questions"));
        QCOMPARE(lists.correctChoicePoints, QStringLiteral("1"));
        QCOMPARE(lists.anyChoicePoints, QStringLiteral("0.5"));
        QCOMPARE(lists.sessionUuid, QStringLiteral("0c0ffee0-0000-4000-8000-000000000001"));
    }

    // A store writes the file from the records' cells without going through
    // the CSV rows; the file must be the one the rows give, byte for byte:
    // answers that need quoting, padding, line ends, markup, text beyond
    // 16 bits, a lower-case ID, a loan name to trim, an anonymous poll, a
    // remote missing from a poll and a record whose times change between stores.
    void storeMatchesTheRowsItWasBuiltFrom()
    {
        Session s;
        // The key is in lower case like the ID that votes, though the file shows the ID in
        // capitals. The spaces around the name and the quotes inside it have to be handled alike
        // by both ways of building the file.
        s.loans.loans.insert(QStringLiteral("0000beef"), QStringLiteral(" Doe, \"Ann\" "));
        s.runPoll(IVoteConstants::ShortAnswer, false,
                  {{"12345670", "two\nlines", 100},
                   {"ABCDEF89", "a,b", 200},
                   {"0000beef", "say \"hi\"", 300},
                   {"12345670", "  padded  ", 412.5}},
                  {"a,b"});
        storePoll(s);
        s.runPoll(IVoteConstants::LongAnswer, false,
                  {{"12345670", QString::fromUtf8("<&>]]> \u65e5\u672c \U0001F600"), 125}, {"0000beef", "\t", 375}});
        storePoll(s);
        s.runPoll(IVoteConstants::MultipleChoice, true, {{"ABCDEF89", "B", 625}, {"0000beef", "C", 875}});
        storePoll(s);
        // A late vote changes a stored record's numbers: its texts follow.
        s.process->asession[1][QStringLiteral("ABCDEF89")].time = 2.5f;
        // The record is changed directly, with no new vote, so the export must take the numbers
        // from the maps and not from texts made by the earlier stores.
        s.process->asession[1][QStringLiteral("12345670")].numAtt = 5;
        s.exporter->exportData(XML);

        const QByteArray stored = storingtest::fileBytes(s.file(".xml"));
        QVERIFY(stored.contains("id=\"#0000BEEF\""));
        QVERIFY(stored.contains("fanst=\"2.50\""));
        QVERIFY(stored.contains("att=\"5\""));

        // The reference is built the longer way: the lists are made as rows of text, the rows are
        // split into cells again, and the writer makes its document from those.
        const auto lists = s.exporter->buildXmlExportLists();
        ClsXml writer;
        sessionxmltext::Document document;
        sessionxmltext::Element root = document.createElement(SessionXml::ssn);
        // The steps follow the order of the document: the naming convention, then the root's
        // attributes, then the polls and votes, which the last call also writes to the reference
        // file.
        writer.formatNamingConvention(document);
        writer.formatRootNode(root, lists.scoringLine, lists.participationRule, QString(), lists.sessionUuid,
                              lists.selfPaced, lists.answerKeyFile, QString());
        const QString reference = s.course + QStringLiteral("/reference.xml");
        QVERIFY(writer.formatPollingAndVotes(document, root, lists.questionTitles, lists.correctChoicePoints,
                                             lists.startTimes, lists.stopTimes, lists.correctAnswers,
                                             lists.responseRows, ClsXml::splitVoteRows(lists.studentRows), reference,
                                             QString(), lists.anyChoicePoints, lists.questionUuids));
        QCOMPARE(QString::fromUtf8(stored), QString::fromUtf8(storingtest::fileBytes(reference)));
    }

    // A store keeps the vote cells of the questions it wrote for the next;
    // every later store must still be the file made anew from the data:
    // after a record's change, a correct answer added, a remote new to the
    // session, other points and the results cleared.
    void storesAfterChangesAreTheFileMadeAnew()
    {
        Session s;
        const QString reference = s.course + QStringLiteral("/reference.xml");
        // The step's name is the failure message. QVERIFY2 returns from the lambda and not from
        // the test, so the steps after a failed one still run.
        const auto storedIsMadeAnew = [&](const char *step) {
            s.exporter->exportData(XML);
            // Waiting here makes sure that the file compared below is the one from this export and
            // not one left by the step before.
            s.exporter->waitForStores();
            QVERIFY2(s.exporter->exportDataToXML(reference, false), step);
            QVERIFY2(storingtest::fileBytes(s.file(".xml")) == storingtest::fileBytes(reference), step);
        };
        s.runPoll(IVoteConstants::ShortAnswer, false, {{"12345670", "paris", 100}, {"ABCDEF89", "lyon", 200}},
                  {"paris"});
        storePoll(s);
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "B", 300}, {"ABCDEF89", "C", 400}}, {"C"});
        storePoll(s);
        storedIsMadeAnew("nothing changed");
        // Written straight into the map, so nothing announces the change; the cells kept for
        // question 1 must be found out of date from the data itself.
        s.process->asession[1][QStringLiteral("ABCDEF89")].answer = QStringLiteral("nice");
        storedIsMadeAnew("a record changed");
        s.process->addCorrectAnswer(1, QStringLiteral("lyon"));
        storedIsMadeAnew("a correct answer added");
        // A remote that skipped a question still has an element there, so a newcomer changes the
        // questions stored before it voted as well as its own.
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"0000BEEF", "A", 500}}, {"A"});
        storePoll(s);
        storedIsMadeAnew("a remote new to the session");
        // The points enter the score of every answered question, so no score kept from before may
        // be used again.
        s.settings->setPerformanceAnyChoice(0.25f);
        storedIsMadeAnew("other points");
        // Cells kept from the polls that are now gone must not turn up in the file of the poll
        // that follows.
        s.process->clear();
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "D", 600}}, {"D"});
        storePoll(s);
        storedIsMadeAnew("the results cleared");
        // Both files could be equal and still lack the new poll, so its answer is looked for by
        // itself.
        QVERIFY(storingtest::fileBytes(s.file(".xml")).contains("ans=\"D\""));
    }

    // The store's text is built on the store thread: it is the data as it
    // was when the store was asked for, whatever the GUI thread changes next.
    void storeKeepsTheDataAsAsked()
    {
        Session s;
        runLargePoll(s);
        storePoll(s);
        runLargePoll(s);
        storePoll(s);
        // Keys of the map are sorted, so this is the lowest ID. Its answer is copied before the
        // export to have the old value for the comparison at the end.
        const QString id = s.process->asession[1].firstKey();
        const QString answer = s.process->asession[1][id].answer;
        // The three changes that follow are made while the store may still be waiting or running:
        // an answer is replaced, a whole poll is emptied and a new remote is counted.
        s.exporter->exportData(XML);
        s.process->asession[1][id].answer = QStringLiteral("changed after the store");
        s.process->asession[2].clear();
        s.stack->remoteVoteCount.insert(QStringLiteral("7E57AF7E"), 1);
        const QByteArray stored = storingtest::fileBytes(s.file(".xml"));
        QVERIFY(!stored.contains("changed after the store"));
        QVERIFY(!stored.contains("7E57AF7E"));
        // The second poll was emptied after the store was asked for, yet the file must still hold
        // both questions.
        QCOMPARE(storedQuestions(s), 2);
        clsSession session(1, s.file(".xml"), s.course, Session::sessionName() + QStringLiteral(".xml"));
        session.computeStudentScores();
        QCOMPARE(session.answerRecords().value(QLatin1Char('#') + id).value(1).answerText, answer);
        QCOMPARE(session.answerRecords().size(), 300);
    }

    // An ID from a service's reply may hold a comma or a quote: its votes
    // keep their own cells (the CSV row did not quote the ID and shifted them).
    void remoteIdWithCommaKeepsItsCells()
    {
        Session s;
        // The ID has both a comma and a quote, the two characters that have a meaning of their own
        // in a CSV row.
        s.runPoll(IVoteConstants::ShortAnswer, false, {{"web,\"7", "paris", 300}, {"12345670", "lyon", 400}});
        storePoll(s);
        QDomDocument document;
        QVERIFY(document.setContent(storingtest::fileBytes(s.file(".xml"))));
        QMap<QString, QString> answers;
        const QDomNodeList votes = document.elementsByTagName(SessionXml::v);
        for (int i = 0; i < votes.count(); ++i) {
            const QDomElement vote = votes.at(i).toElement();
            // Joins answer and attempts into one text, such as "paris/1", so a shift by one cell
            // would show in either part.
            answers.insert(vote.attribute(SessionXml::id),
                           vote.attribute(SessionXml::ans) + QLatin1Char('/') + vote.attribute(SessionXml::att));
        }
        QCOMPARE(answers, (QMap<QString, QString>{{"#WEB,\"7", "paris/1"}, {"#12345670", "lyon/1"}}));
    }

    void demographicRun()
    {
        Session s;
        // A counter of 1 means that a demographic question is being asked; its identifier is what
        // the answers are stored under.
        s.runState.counter = 1;
        s.runState.question.identifier = QStringLiteral("7");
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "B", 100}}, {}, true, 1);
        storePoll(s);
        // The demographic question itself is left out of the file, the answers are stored.
        QCOMPARE(s.store.calls.size(), 1);
        QCOMPARE(s.store.calls.at(0).first, QStringLiteral("7"));
        QVERIFY(!storingtest::storedFileExists(s.file(".xml")));

        // The run is over and the counter is back at 0, so the store is called once more, this
        // time with an empty identifier because there are no answers to pass on.
        s.runState.counter = 0;
        s.runState.finished = true;
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "A", 100}});
        storePoll(s);
        // Ordinary polls are still written during the run; the flag-only call stores nothing.
        QVERIFY(storingtest::storedFileExists(s.file(".xml")));
        QCOMPARE(s.store.calls.size(), 2);
        QCOMPARE(s.store.calls.at(1).first, QString());

        s.store.result = false; // the flag-only case is no failure
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "C", 100}});
        storePoll(s);

        // The same refusal from the store now meets a real demographic question, so it counts as a
        // failure: the message names the session file and the program ends.
        s.runState.counter = 1;
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "D", 100}}, {}, true, 1);
        storingtest::DiskWriteRecorder recorder;
        tallomir::test::FatalExitCatcher catcher;
        TM_EXPECT_FATAL_EXIT(storePoll(s), -1);
        QCOMPARE(recorder.messages,
                 QStringList{"Error writing to disk|Unable to save session data.|" + s.file(".xml")});
    }

    // The named column is the file that the message must show. It is not always the blocked one: a
    // failed .xraw copy is reported as the .xml, while a failed .raw is reported under its own
    // name.
    void unwritableFolderFails_data()
    {
        QTest::addColumn<int>("ext");
        QTest::addColumn<QString>("blocked"); // made a folder so the file cannot be written
        QTest::addColumn<QString>("named");
        QTest::newRow("session file") << int(XML) << ".xml"
                                      << ".xml";
        QTest::newRow("session file copy") << int(XML) << ".xraw"
                                           << ".xml";
        QTest::newRow("log") << int(CSV) << ".csv"
                             << ".csv";
        QTest::newRow("log copy") << int(CSV) << ".raw"
                                  << ".raw";
    }

    void unwritableFolderFails()
    {
        QFETCH(int, ext);
        QFETCH(QString, blocked);
        QFETCH(QString, named);
        Session s;
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "A", 100}});
        s.process->storeData(0, QString()); // a good file exists first
        const QByteArray good = storingtest::fileBytes(s.file(".xml"));
        QFile::remove(s.file(blocked));
        // The folder gets a subfolder so that it is not empty. The file can then neither be opened
        // under that name nor be moved over it.
        QVERIFY(QDir().mkpath(s.file(blocked) + QStringLiteral("/x")));
        storingtest::DiskWriteRecorder recorder;
        tallomir::test::FatalExitCatcher catcher;
        // The session file is written on the store thread, and its failure
        // reported on this one when the store is waited for.
        TM_EXPECT_FATAL_EXIT((s.exporter->exportData(extensions(ext)), s.exporter->waitForStores()), -1);
        QCOMPARE(recorder.messages, QStringList{"Error writing to disk|Unable to save session data.|" + s.file(named)});
        // The message must come up on the thread that waits, even for the session file, whose
        // write failed on the store thread.
        QCOMPARE(recorder.threads, QList<QThread *>{QThread::currentThread()});
        // With the copy blocked, the session file must still hold the bytes of the earlier good
        // store.
        if (blocked == QLatin1String(".xraw"))
            QCOMPARE(storingtest::fileBytes(s.file(".xml")), good);
        // The log is written before its copy, and a failure of the first ends the export, so no
        // .raw may be there.
        if (blocked == QLatin1String(".csv"))
            QVERIFY(!storingtest::storedFileExists(s.file(".raw")));
    }

    // Session files are written on the store thread; whatever reads them
    // waits for the stores asked for before.
    void readRightAfterStoreSeesThePoll()
    {
        Session s;
        runLargePoll(s);
        storePoll(s);
        clsLectures lectures(s.course);
        QVERIFY(lectures.loadSessions());
        QCOMPARE(lectures.getSessionCount(), 1);
        // There is no waiting in the loop: reading the file must itself hold until the store just
        // asked for is on disk, or the count would be one behind.
        for (int polls = 2; polls <= 5; ++polls) {
            runLargePoll(s);
            storePoll(s);
            QCOMPARE(storedQuestions(s), polls);
        }
    }

    void storesAreWrittenInTheOrderAsked()
    {
        {
            // The queue is tested by itself with small jobs. The first is held at a gate that the
            // test opens, so the second has every chance to overtake it.
            SessionStoreQueue queue;
            std::mutex mutex;
            QStringList order;
            std::promise<void> release;
            std::shared_future<void> gate = release.get_future().share();
            queue.enqueue(
                [&] {
                    gate.wait();
                    std::lock_guard<std::mutex> lock(mutex);
                    order << QStringLiteral("first");
                    return true;
                },
                {});
            queue.enqueue(
                [&] {
                    std::lock_guard<std::mutex> lock(mutex);
                    order << QStringLiteral("second");
                    return true;
                },
                {});
            // Bounded: time enough for a second writer, were there one, to
            // write the later store while the first is held.
            QTest::qWait(200);
            QStringList whileHeld;
            {
                // The jobs add to the list on another thread, so it is copied under the same lock
                // they use.
                std::lock_guard<std::mutex> lock(mutex);
                whileHeld = order;
            }
            // The gate is opened and the queue emptied before anything is checked. A failing
            // QVERIFY returns at once and would otherwise leave the first job held.
            release.set_value();
            queue.waitForStores();
            QVERIFY(whileHeld.isEmpty());
            QCOMPARE(order, (QStringList{"first", "second"}));
        }

        // Stores asked for one after the other: the file is the last one's.
        Session s;
        for (int polls = 1; polls <= 4; ++polls) {
            runLargePoll(s);
            storePoll(s);
        }
        s.exporter->waitForStores();
        // Each store writes the whole session, so the last one must win: a file from an earlier
        // store would hold fewer than four questions.
        QCOMPARE(storedQuestions(s), 4);
        QCOMPARE(storingtest::fileBytes(s.file(".xraw")), storingtest::fileBytes(s.file(".xml")));
    }

    void closingRightAfterStoresWritesThemAll()
    {
        {
            // Stopped while a store is being written and another waits.
            SessionStoreQueue queue;
            std::mutex mutex;
            QStringList order;
            std::promise<void> release;
            std::shared_future<void> gate = release.get_future().share();
            // The lock is needed because the jobs run on the store thread and, once the queue is
            // stopped, on the thread that asks.
            const auto record = [&](const QString &name) {
                std::lock_guard<std::mutex> lock(mutex);
                order << name;
                return true;
            };
            queue.enqueue(
                [&] {
                    gate.wait();
                    return record(QStringLiteral("first"));
                },
                {});
            queue.enqueue([&] { return record(QStringLiteral("second")); }, {});
            // The test itself holds the first job, so a stop() that waits for it would never
            // return on this thread. It gets a thread of its own, and this one stays free to open
            // the gate.
            std::thread closing([&] { queue.stop(); });
            // Bounded: time for stop() to be under way before the first store ends.
            QTest::qWait(200);
            release.set_value();
            // After the join the stop is complete and both jobs have run, so the list can be read
            // without the lock.
            closing.join();
            QCOMPARE(order, (QStringList{"first", "second"}));
            // Once stopped, a store is written at once.
            queue.enqueue([&] { return record(QStringLiteral("late")); }, {});
            // No wait comes before this check: the late job must have run by the time enqueue
            // returned.
            QCOMPARE(order.size(), 3);
        }

        Session s;
        for (int polls = 1; polls <= 4; ++polls) {
            runLargePoll(s);
            storePoll(s);
        }
        // The program's close: the exporter (and its store thread) goes
        // straight after the last store.
        s.exporter.reset();
        // QFile waits for no store, so the whole file has to be there as soon as the exporter is
        // gone.
        QFile file(s.file(".xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray xml = file.readAll();
        // The closing tag of the root shows that the file was not cut off in the middle.
        QVERIFY(xml.trimmed().endsWith("</ssn>"));
        QCOMPARE(storedQuestions(s), 4);
        QFile copy(s.file(".xraw"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), xml);
    }

    // A fatal exit elsewhere (another file's write error) waits for the stores
    // already asked for, as it did when each store was written at once.
    void fatalExitWritesPendingStores()
    {
        SessionStoreQueue queue;
        // Set on the store thread and read on this one, hence atomic.
        std::atomic<bool> written{false};
        queue.enqueue(
            [&] {
                // Stands for a slow disk: the store is still being written when the exit comes.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                written = true;
                return true;
            },
            {});
        tallomir::test::FatalExitCatcher catcher;
        // The exit code must come through unchanged, and the exit may not finish until the job
        // above has set its flag.
        TM_EXPECT_FATAL_EXIT(tallomir::fatalExit(3), 3);
        QVERIFY(written);
    }

    // A failed write is reported on the GUI thread at the latest when the
    // file is next read, before that read.
    void failedStoreIsReportedBeforeTheNextRead()
    {
        Session s;
        runLargePoll(s);
        storePoll(s);
        // This read also waits for the first store, so the file removed next can't be written
        // again behind the test's back.
        QCOMPARE(storedQuestions(s), 1);
        QFile::remove(s.file(".xml"));
        QVERIFY(QDir().mkpath(s.file(".xml") + QStringLiteral("/x")));
        runLargePoll(s);
        // The recorder and the catcher are in place before the store is asked for, so whatever it
        // reports is caught. The store call itself is not expected to end the program; the read
        // after it is.
        storingtest::DiskWriteRecorder recorder;
        tallomir::test::FatalExitCatcher catcher;
        storePoll(s);
        TM_EXPECT_FATAL_EXIT(storedQuestions(s), -1);
        QCOMPARE(recorder.messages,
                 QStringList{"Error writing to disk|Unable to save session data.|" + s.file(".xml")});
        QCOMPARE(recorder.threads, QList<QThread *>{QThread::currentThread()});
    }

    // The question stays in qsession while its answers are taken out of asession. The two maps
    // must have the same numbers, and the CSV export ends the program with a log line when they do
    // not.
    void missingRecordIsFatal()
    {
        Session s;
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "A", 100}});
        storePoll(s);
        s.process->asession.remove(1);
        tallomir::test::FatalExitCatcher catcher;
        TM_EXPECT_FATAL_EXIT(s.exporter->exportDataToCSV(), -1);
        QVERIFY(storingtest::fileBytes(s.work->filePath(QStringLiteral("errorlog.txt")))
                    .contains("VoteSessionStackExporter::exportDataToCSV(): asession not having session"));
    }

    // Fills the maps by hand as if they had been read from a file and has updateStack build the
    // polls from them, replaying the stored answers as votes.
    void resume()
    {
        Session s;
        auto record = [](const QString &id, const QString &answer, const QString &counted, int attempts) {
            StudentResponse r;
            r.clickerID = id;
            r.answer = answer;
            r.countedAnswer = counted;
            r.numAtt = attempts;
            r.answer1 = answer;
            return r;
        };
        // The four questions cover different cases: two correct answers joined by two bars, a poll
        // with counts but no records, a mode name from a quiz, and a long answer.
        Question q1{"MC", "A||C", "10:00:00", "10:01:00", false, 0, QUuid(), 1, false};
        Question q2{"NU", "", "10:02:00", "10:03:00", true, 3, QUuid(), 2, false};
        Question q3{"AN_QUIZ", "HELLO", "10:04:00", "10:05:00", false, 16, QUuid(), 0, false};
        Question q4{"LA", "", "10:06:00", "10:07:00", false, 0, QUuid(), 4, false};
        s.process->qsession = {{1, q1}, {2, q2}, {3, q3}, {4, q4}};
        // The second record has no attempts, which means that its answer was never sent as a vote,
        // so the replay must pass over it.
        s.process->asession[1] = {{"12345670", record("12345670", "C", "C", 2)},
                                  {"ABCDEF89", record("ABCDEF89", "B", "B", 0)}};
        // Three votes for 4 and one for 5 are known only as counts, with no remote behind them.
        // They must come back in the poll's summary while its number of votes stays 0.
        s.process->summarysession[2] = {{"4", 3}, {"5", 1}};
        s.process->asession[2]; // the resume parser leaves an empty entry for every question
        s.process->asession[3] = {{"12345670", record("12345670", "hello", "hello", 1)}};
        s.process->asession[4] = {{"12345670", record("12345670", "a long answer", "a long answer", 1)}};
        s.process->updateStack();

        QCOMPARE(s.stack->voteSessions.size(), 4);
        QVERIFY(s.stack->isResumedSession());
        QCOMPARE(s.process->numSession, 4);
        IVoteSession *p1 = s.stack->getVoteSession(1);
        QCOMPARE(p1->getVoteCount(), 1); // numAtt 0 adds no vote
        QStringList correct = p1->getCorrectAnswers();
        // Sorted first, so that the check does not depend on the order in which the poll returns
        // its correct answers.
        correct.sort();
        QCOMPARE(correct, (QStringList{"A", "C"}));
        QCOMPARE(s.stack->getVoteSession(2)->getVoteCount(), 0);
        QCOMPARE(s.stack->getVoteSession(2)->getTotalAnswers()->getAnswerCount(0), 0);
        QCOMPARE(s.stack->getVoteSession(2)->getTotalAnswers()->getVoteSummary(nullptr).value("4"), 3);
        // The stored AN_QUIZ is replayed as a short-answer poll, but qsession keeps the name as it
        // was read.
        QCOMPARE(s.stack->getVoteSession(3)->getVoteMode(), IVoteConstants::ShortAnswer);
        QCOMPARE(s.stack->getVoteSession(4)->getVoteMode(), IVoteConstants::LongAnswer);
        QCOMPARE(s.stack->getVoteSession(4)->getTotalAnswers()->getAnswer("12345670"), QStringLiteral("a long answer"));
        QCOMPARE(s.process->qsession.value(3).voteMode, QStringLiteral("AN_QUIZ"));
        QCOMPARE(s.process->asession.value(4).value("12345670").countedAnswer, QStringLiteral("a long answer"));
        QCOMPARE(s.process->asession.value(1).value("ABCDEF89").numAtt, 0);

        // A poll stored afterwards continues the numbering.
        s.runPoll(IVoteConstants::MultipleChoice, false, {{"12345670", "A", 100}});
        storePoll(s);
        // Numbering goes on from the four resumed questions, so the new poll gets 5 and overwrites
        // none of them.
        QCOMPARE(s.process->qsession.lastKey(), VoteSessionID(5));
    }

    // The replay sets the counted answer from the vote it plays. When the poll doesn't accept the
    // answer, as with this text in a multiple-choice poll, the stored value must stay and not be
    // blanked.
    void refusedReplayKeepsCountedAnswer()
    {
        Session s;
        s.stack->newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
        StudentResponse r;
        r.clickerID = "12345670";
        r.answer = "not a letter";
        r.countedAnswer = "stored";
        r.numAtt = 1;
        s.process->asession[1] = {{"12345670", r}};
        s.process->insertAnswers(1, s.stack->getCurrentSession(), IVoteConstants::MultipleChoice);
        QCOMPARE(s.process->asession.value(1).value("12345670").countedAnswer, QStringLiteral("stored"));
    }

    void emptyResumeStillMarksResumed()
    {
        Session s;
        s.process->updateStack();
        QVERIFY(s.stack->voteSessions.isEmpty());
        QVERIFY(s.stack->isResumedSession());
    }

    // Replayed votes are numbered from 1 in a single byte. The 255th gets 255, the next one 0 and
    // the 257th is at 1 again, so 257 records are the fewest that show the full turn.
    void replaySequenceWraps()
    {
        Session s;
        QMap<QString, StudentResponse> records;
        for (int i = 0; i < 257; ++i) {
            StudentResponse r;
            // The IDs are the loop's numbers in hex with leading zeros, so the sorted map gives
            // them back in the order they were made and the position in the list matches i.
            r.clickerID = QStringLiteral("%1").arg(i, 8, 16, QLatin1Char('0')).toUpper();
            r.answer = "A";
            r.numAtt = 1;
            records.insert(r.clickerID, r);
        }
        s.process->asession[1] = records;
        s.stack->newVoteSession(IVoteConstants::MultipleChoice, false, false, 0);
        IVoteSession *poll = s.stack->getCurrentSession();
        s.process->insertAnswers(1, poll, IVoteConstants::MultipleChoice);
        const QList<IVoteElement *> votes = poll->getVotes();
        QCOMPARE(votes.size(), 257);
        QCOMPARE(int(votes.at(0)->getSequence()), 1);
        QCOMPARE(int(votes.at(254)->getSequence()), 255);
        QCOMPARE(int(votes.at(255)->getSequence()), 0);
        QCOMPARE(int(votes.at(256)->getSequence()), 1);
    }

    void correctAnswerEdits_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("result");
        // Answers are joined by one bar. Adding one that is present changes nothing, while a
        // removal rewrites the list even when it finds nothing, so "A||B" comes out as "A|B".
        QTest::newRow("add new") << "A" << true << "C"
                                 << "A|C";
        QTest::newRow("add present") << "A|C" << true << "C"
                                     << "A|C";
        QTest::newRow("remove absent rewrites") << "A||B" << false << "C"
                                                << "A|B";
        // Letter case counts and one match is removed per call: from "a|A|A" the first A goes, and
        // the small a and the other A stay.
        QTest::newRow("remove first only, case-sensitive") << "a|A|A" << false << "A"
                                                           << "a|A";
    }

    void correctAnswerEdits()
    {
        QFETCH(QString, stored);
        QFETCH(bool, add);
        QFETCH(QString, answer);
        QFETCH(QString, result);
        Session s;
        Question q;
        q.correctAnswer = stored;
        s.process->qsession.insert(1, q);
        if (add)
            s.process->addCorrectAnswer(1, answer);
        else
            s.process->removeCorrectAnswer(1, answer);
        QCOMPARE(s.process->qsession.value(1).correctAnswer, result);
        // No question has the number 9. The edit must leave the map as it is and not create an
        // empty entry for it.
        s.process->addCorrectAnswer(9, answer);
        QVERIFY(!s.process->qsession.contains(9));
    }

    void precisionChangeUpdatesRecords()
    {
        Session s;
        s.runPoll(IVoteConstants::Numeric, false, {{"12345670", "3.14159", 100}, {"ABCDEF89", "2", 200}});
        storePoll(s);
        // Sets poll 1 to a precision of 2, and the records already stored have to follow: 3.14159
        // is now counted as 3.1.
        s.stack->changePrecision(2, 1);
        QCOMPARE(s.process->qsession.value(1).precision, 2);
        QCOMPARE(s.process->asession.value(1).value("12345670").countedAnswer, QStringLiteral("3.1"));
        // An answer that rounding changes is listed in both forms. The 2 is the same either way,
        // so it has one entry with a count of one.
        QCOMPARE(s.process->summarysession.value(1), (AnswerCounts{{"3.1", 1}, {"3.14159", 1}, {"2", 1}}));
        s.process->clear();
        QVERIFY(s.process->qsession.isEmpty());
        // Clearing removes the results but not the identity of the session, so its identifier must
        // still be the fixture's.
        QCOMPARE(s.process->sessionUuid, QUuid(QStringLiteral("{0c0ffee0-0000-4000-8000-000000000001}")));
    }
};

// The main function made here sets up no GUI application, so the tests need no display. The
// include after it brings in the meta-object code for a Q_OBJECT class declared in a source file;
// without it the program would not link.
QTEST_GUILESS_MAIN(TestSessionStore)
#include "tst_sessionstore.moc"
