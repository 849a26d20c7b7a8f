/*
 * Writes small session XML files into a temporary course folder, loads them through clsSession and
 * checks the scores, question rows, statistics, dates and file handling that come back. Fixture
 * text is built from the inside out: vote() lines go into mcQuestion() elements, openSession()
 * wraps these in a root element and saves them, and open() constructs the session on the saved
 * path. Qt Test calls initTestCase() first, and the tests depend on the work folder and course
 * path it sets. Many tests reuse one file name, so a test has to write its own file before opening
 * it. Functions ending in _data supply table rows to the test of the same name, which runs once
 * per row.
 */
#include "sessionfiles/clssession.h"
#include "sessionfiles/clsxml.h"
#include "testsupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using tallomir::test::TempWorkFolder;

namespace {

// Fixed attributes that end a vote made by vote(). The leading space separates them from the fans
// attribute before them. The values come back as "0.00", "1.00", "1", "1.00" in the voteTable()
// row checked in answerRecordsAndQuestionSums().
const char *const kVoteTail = R"( scr="0.00" fanst="1.00" att="1" tm="1.00")";

// One vote element.
QString vote(const QString &id, const QString &answer, const QString &lto = QString())
{
    // %3 fills both ans and fans, so the two agree in these fixtures. The arg() call with several
    // strings replaces the markers in one pass, so percent signs inside an answer such as %AP% are
    // not taken for markers.
    return QStringLiteral(R"(  <v id="%1" lto="%2" tscr="0" ans="%3" fans="%3"%4/>)")
               .arg(id, lto, answer, QLatin1String(kVoteTail)) +
           QLatin1Char('\n');
}

// One multiple-choice question with the five response attributes.
QString mcQuestion(int idx, const QString &cans, const QStringList &resp, const QString &votes,
                   const QString &extra = QString())
{
    // Missing entries of resp become "0||0.00", but an entry given as an empty string stays empty,
    // because value() uses its default only past the end of the list. Votes are appended after
    // arg() and so are never scanned for markers. Tests turn a question into a deleted or
    // demographic one by replacing the exact texts isDel="N" and "Question n", so changing that
    // spelling here would quietly disarm those cases.
    return QStringLiteral(R"( <p qn="Question %1" idx="%1" qType="MC" sig="16" isspp="N" isap="N" isDel="N" )"
                          R"(strt="10:00:00" stp="10:01:00" cans="%2" anspt="1" resp_a="%3" resp_b="%4" )"
                          R"(resp_c="%5" resp_d="%6" resp_e="%7" %8>)")
               .arg(QString::number(idx), cans, resp.value(0, QStringLiteral("0||0.00")),
                    resp.value(1, QStringLiteral("0||0.00")), resp.value(2, QStringLiteral("0||0.00")),
                    resp.value(3, QStringLiteral("0||0.00")), resp.value(4, QStringLiteral("0||0.00")), extra) +
           QLatin1Char('\n') + votes + QStringLiteral(" </p>\n");
}

} // namespace

// Holds the tests and the helpers they share. Apart from the work folder and the course path it
// keeps no state between tests; each session object is local to the test that opens it.
class TestClsSession : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase() and owned until the test object is destroyed, since the
    // course folders used by the tests are made through it.
    std::unique_ptr<TempWorkFolder> m_work;
    // Root folder of the course Bio101. Expected image paths are built from it as well, so it must
    // be the same string that open() hands to the session.
    QString m_course;

    // The tests rely on sessions lying in the SessionData folder of the course; setCoursePath()
    // and the image paths are checked against the same layout.
    QString sessionPath(const QString &name) const { return m_course + QStringLiteral("/SessionData/") + name; }

    // Replaces the named session file and returns its path. Empty root attributes still give a
    // well-formed root, "<ssn >". With part="1" and no body the file holds exactly "<ssn
    // part="1">", a line break, "</ssn>" and a line break, which markFileDeleted() compares byte
    // for byte.
    QString write(const QString &rootAttributes, const QString &body,
                  const QString &name = QStringLiteral("L1309231102.xml"))
    {
        const QString path = sessionPath(name);
        const QString text = QStringLiteral("<ssn %1>\n%2</ssn>\n").arg(rootAttributes, body);
        QFile::remove(path);
        // The QVERIFY macros leave a void function with a bare return, which does not fit a
        // function returning a path. qFatal() ends the run instead, so no test goes on with a
        // stale or missing fixture.
        if (!tallomir::test::writeAll(path, text.toUtf8()))
            qFatal("cannot write fixture");
        return path;
    }

    // Opens a file without touching its content, which the tests with damaged or missing files
    // need. The number shows up in the session name: 1 gives "Session 1", and questionRows() gets
    // "Session 5" from 5.
    std::unique_ptr<clsSession> open(const QString &path, int number = 1)
    {
        return std::make_unique<clsSession>(number, path, m_course, QFileInfo(path).fileName());
    }

    // Writes and opens in one step. Tests that change the file later call write() and open()
    // separately, because they need the path.
    std::unique_ptr<clsSession> openSession(const QString &rootAttributes, const QString &body,
                                            const QString &name = QStringLiteral("L1309231102.xml"))
    {
        return open(write(rootAttributes, body, name));
    }

    // Copies a stored sample into the course so that a test works on its own file and leaves the
    // sample alone.
    QString copyFixture(const QString &name)
    {
        const QString path = sessionPath(name);
        // QFile::copy() does not overwrite, so a file left by an earlier test would otherwise stay
        // in place and be tested instead of the sample.
        QFile::remove(path);
        QFile::copy(QStringLiteral(TM_TEST_DATA_DIR "/data/") + name, path);
        // QFile::copy() carries over the permissions of the source. A read-only sample would give
        // a read-only copy, which later tests may be unable to replace.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

private slots:
    // Runs before the first test. The folder has to exist before makeCourse() is called on it, and
    // the other tests need the resulting path.
    void initTestCase()
    {
        m_work = std::make_unique<TempWorkFolder>();
        m_course = m_work->makeCourse(QStringLiteral("Bio101"));
        // The expected dates, such as "9/23/13", are in United States English form. Fixing the
        // default locale keeps them independent of the settings of the machine that runs the
        // tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // --- scoring -----------------------------------------------------------

    void workedExample()
    {
        // The content and the modification time are taken before the session is opened, so that
        // the comparisons further down also cover what the constructor does.
        const QString path = copyFixture(QStringLiteral("L1309231102.xml"));
        const QByteArray before = tallomir::test::readAll(path);
        const QDateTime modified = QFileInfo(path).lastModified();

        auto s = open(path);
        QVERIFY(!s->loadFailed());
        QCOMPARE(s->getStudentPerfPoints(QStringLiteral("#0A0B0C0D")), 10.0);
        QCOMPARE(s->getStudentPartPoints(QStringLiteral("#0A0B0C0D")), 2.0);
        // The total is performance plus participation: 10 + 2 = 12 here, and 1 + 0 = 1 for the
        // second student.
        QCOMPARE(s->getStudentTotalScore(QStringLiteral("#0A0B0C0D")), 12.0);
        // The id is given without the leading # this time; studentLookup() goes through the
        // accepted spellings.
        QCOMPARE(s->getStudentPerfPoints(QStringLiteral("1A2B3C4D")), 1.0);
        QCOMPARE(s->getStudentPartPoints(QStringLiteral("1A2B3C4D")), 0.0);
        QCOMPARE(s->getStudentTotalScore(QStringLiteral("1A2B3C4D")), 1.0);
        QCOMPARE(s->getTotalPointsPossible(), 12.0);
        QCOMPARE(s->getPerformancePointsPossible(), 10.0);
        QCOMPARE(s->getStudentCount(), 2);
        // The out values start at -1, which is no valid result, so a value the call fails to set
        // cannot pass unnoticed.
        double perf = -1, part = -1;
        // Averages run over the two students: (12 + 1) / 2 = 6.5 in total, (10 + 1) / 2 = 5.5 for
        // performance and (2 + 0) / 2 = 1 for participation.
        QCOMPARE(s->getAveragePoints(perf, part), 6.5);
        QCOMPARE(perf, 5.5);
        QCOMPARE(part, 1.0);
        double perfPercent = -1, partPercent = -1;
        // Each average is divided by its own maximum: 6.5 of 12, 5.5 of 10 = 55 percent and 1 of 2
        // = 50 percent. The total is therefore not the mean of the other two.
        QCOMPARE(s->getAveragePercentages(perfPercent, partPercent), 6.5 / 12 * 100);
        QCOMPARE(perfPercent, 55.0);
        QCOMPARE(partPercent, 50.0);
        // The sums are the averages before the division by two students: 10 + 1 = 11 and 2 + 0 =
        // 2.
        QCOMPARE(s->perfPointsSum(), 11.0);
        QCOMPARE(s->partPointsSum(), 2.0);
        QCOMPARE(s->getCorrectAnswerPoints(), 4.0);
        QCOMPARE(s->anyChoicePoints(), 1.0);
        QCOMPARE(s->sessionName(), QStringLiteral("Session 1"));
        QCOMPARE(s->getSessionUuid(), QUuid(QStringLiteral("6f1c2f0e-8a4b-4c36-9d7e-0c1f9b2a7e55")));
        QCOMPARE(s->participationRuleText(), QStringLiteral("100% of questions"));

        // The reads of one load share one parse; reads never write the file.
        QCOMPARE(s->parseCount(), 1);
        // The results are ignored; these calls matter only for the parse count and the file
        // comparison that follow.
        s->getQuestionType(1);
        s->getAnswerStatistics(2);
        s->getSessionTime();
        QCOMPARE(s->parseCount(), 1);
        QCOMPARE(tallomir::test::readAll(path), before);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        // An edit in memory makes the next read parse the file again.
        s->markDocumentEdited();
        s->getQuestionType(1);
        QCOMPARE(s->parseCount(), 2);
        // Releasing the document also forces a new parse. The two getters after it share that
        // parse, so the count goes from 2 to 3 and not to 4.
        s->releaseDocument();
        QCOMPARE(s->getQuestionType(2), QStringLiteral("MC"));
        QCOMPARE(s->getQuestionKey(2), 2);
        QCOMPARE(s->parseCount(), 3);
        QCOMPARE(tallomir::test::readAll(path), before);
    }

    // One clicker votes A, worth 3, and then B, worth 1. Every table has to agree on the later
    // vote: one response, one participant, one wrong answer and 1 point. Adding both votes up
    // would show as 2 responses or 4 points.
    void duplicateVotesKeepTheLast()
    {
        auto s =
            openSession(QStringLiteral(R"(part="0" perf="0" minrep="0")"),
                        mcQuestion(1, "A", {"1||3.00", "1||1.00"}, vote("#0A0B0C0D", "A") + vote("#0A0B0C0D", "B")));
        QCOMPARE(s->voteTable().value(1).value(QStringLiteral("#0A0B0C0D")).value(0), QStringLiteral("B"));
        QCOMPARE(s->answerRecords().value(QStringLiteral("#0A0B0C0D")).value(1).answerText, QStringLiteral("B"));
        QCOMPARE(s->questionResponseCounts().value(1), 1);
        QCOMPARE(s->questionPointsTotals().value(1), 1.0);
        QCOMPARE(s->questionTable().value(1).value(QStringLiteral("TotalParticipants")), QStringList{"1"});
        QCOMPARE(s->questionTable().value(1).value(QStringLiteral("InCorrectResponseCount")), QStringList{"1"});
        QCOMPARE(s->getStudentAnswers(1).value(QStringLiteral("#0A0B0C0D")), QStringLiteral("B"));
        QCOMPARE(s->getStudentPoints(1).value(QStringLiteral("#0A0B0C0D")), 1.0);
        QCOMPARE(s->getStudentQuestionPoints(1, QStringLiteral("#0A0B0C0D"), false), 1.0);
    }

    // Round trip: ClsXml writes the file and clsSession reads it back, so a change to the format
    // on one side alone fails here.
    void writtenByTheWriter()
    {
        // The worked example as the session exporter hands it to the writer.
        const QString path = sessionPath(QStringLiteral("L1309231415.xml"));
        QFile::remove(path);
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("ssn"));
        ClsXml writer;
        writer.formatNamingConvention(document);
        writer.formatRootNode(root,
                              QStringLiteral("Scoring,Performance = 10,Participation = 2,Min Reply = 2,"
                                             "Min Correct = 0,\"\"\n"),
                              QStringLiteral("4"), QStringLiteral("100% of questions"), QString(),
                              QStringLiteral("6f1c2f0e-8a4b-4c36-9d7e-0c1f9b2a7e55"), false, QString(), QString());
        document.appendChild(root);
        // The rows are laid out in columns: three leading cells, then six cells for each question.
        // The question's own cell and these five blanks make up one block, giving 3 + 2 * 6 = 15
        // cells per row.
        const QStringList blanks{"", "", "", "", ""};
        const QStringList questions =
            QStringList{"Question", "", "", "Question 1|MC|16"} + blanks + QStringList{"Question 2|MC|16"} + blanks;
        const QStringList starts =
            QStringList{"Start Time", "", "", "14:15:10"} + blanks + QStringList{"14:17:10"} + blanks;
        const QStringList stops =
            QStringList{"Stop Time", "", "", "14:16:00"} + blanks + QStringList{"14:18:00"} + blanks;
        const QStringList correct = QStringList{"Correct Answer", "", "", "A"} + blanks + QStringList{"A"} + blanks;
        // Split at the commas, these rows have the same 15 cells. A question block starts with the
        // vote count and the points: 3 votes at 5.00 for A and 1 vote at 1.00 for B.
        const QStringList responses{"Response A, , ,3,5.00,,,,,3,5.00,,,,", "Response B, , ,1,1.00,,,,,1,1.00,,,,"};
        // One row per student, with the id in the first cell and a block of six cells per question
        // from the fourth on. The second student leaves question 2 blank and so has one answer
        // where Min Reply asks for two.
        const QStringList votes{"#0A0B0C0D,,12,A,5.00,3.10,1,A,3.10,A,5.00,2.00,1,A,2.00",
                                "#1A2B3C4D,,1,B,1.00,4.00,1,B,4.00,,0.00,0.00,0,,0.00"};
        QVERIFY(writer.formatPollingAndVotes(document, root, questions, QStringLiteral("4"), starts, stops, correct,
                                             responses, votes, path, QString(), QStringLiteral("1"), QStringList()));

        auto s = open(path);
        QVERIFY(!s->loadFailed());
        // Two correct answers at 5 points and 2 for participation make 12. The second student has
        // 1 point for B and misses participation.
        QCOMPARE(s->getStudentTotalScore(QStringLiteral("#0A0B0C0D")), 12.0);
        QCOMPARE(s->getStudentTotalScore(QStringLiteral("#1A2B3C4D")), 1.0);
        QCOMPARE(s->getTotalPointsPossible(), 12.0);
        double perf = 0, part = 0;
        QCOMPARE(s->getAveragePoints(perf, part), 6.5);
        QCOMPARE(perf, 5.5);
        QCOMPARE(part, 1.0);
        // Date and time agree with the digits of the file name, L1309231415: 2013-09-23 at 14:15.
        QCOMPARE(s->getSessionTimeAmPm(), QStringLiteral("2:15 PM"));
        QCOMPARE(s->getSessionDateYmd(), QStringLiteral("20130923"));
        QCOMPARE(s->participationRuleText(), QStringLiteral("100% of questions"));
        // The default "missing" tells an absent entry from an empty one: a blank answer has to be
        // stored as an empty string under the student's id.
        QCOMPARE(s->getStudentAnswers(2).value(QStringLiteral("#1A2B3C4D"), QStringLiteral("missing")), QString());
        // Choice a has 3 of the 3 + 1 votes, which is 75 percent.
        QCOMPARE(s->getAnswerStatistics(1).value(QStringLiteral("a")).value(QStringLiteral("Percentage")), 75.0);
    }

    void olderConvertedLog()
    {
        // Reads a stored sample that has no session uuid, no participation rule text and a cdts
        // attribute with a date only, so the fallbacks for these are checked together with the
        // scores.
        auto s = open(copyFixture(QStringLiteral("L1402101415.xml")));
        QVERIFY(!s->loadFailed());
        QCOMPARE(s->getStudentTotalScore(QStringLiteral("#0A0B0C0D")), 4.0);
        QCOMPARE(s->getStudentTotalScore(QStringLiteral("#1A2B3C4D")), 4.0);
        // This student has no performance points, so the total of 1 comes from participation
        // alone.
        QCOMPARE(s->getStudentTotalScore(QStringLiteral("#22334411")), 1.0);
        QCOMPARE(s->getStudentPerfPoints(QStringLiteral("#22334411")), 0.0);
        QCOMPARE(s->getTotalPointsPossible(), 4.0);
        QCOMPARE(s->getPerformancePointsPossible(), 3.0);
        double perf = 0, part = 0;
        // The totals 4, 4 and 1 average to 3, of which 2 is performance and 1 participation.
        QCOMPARE(s->getAveragePoints(perf, part), 3.0);
        QCOMPARE(perf, 2.0);
        QCOMPARE(part, 1.0);
        QCOMPARE(s->getLoanedClickers().value(QStringLiteral("#1A2B3C4D")), QStringLiteral("Smith"));
        QCOMPARE(s->answerRecords().value(QStringLiteral("#0A0B0C0D")).value(2).numericAnswer, QStringLiteral("3.14"));
        QCOMPARE(s->participationRuleText(), QString());
        // A date-only cdts dates the session; the time comes from the file name.
        QCOMPARE(s->getSessionDateStamp(), QStringLiteral("140210"));
        QCOMPARE(s->getSessionTimeStamp(), QStringLiteral("14:15:00"));
        QCOMPARE(s->getSessionTime(), QStringLiteral("14:15:00"));
        QVERIFY(s->getSessionUuid().isNull());
        QCOMPARE(s->getAnswerStatistics(1).value(QStringLiteral("c")).value(QStringLiteral("Points")), 1.0);
    }

    // A row gives the root attributes, the questions, the student to look up and the expected
    // total, student count and points possible. The column names and types must match the QFETCH
    // calls in scoringEdges().
    void scoringEdges_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("student");
        QTest::addColumn<double>("total");
        QTest::addColumn<int>("students");
        QTest::addColumn<double>("possible");

        // Settings shared by most rows: 2 participation points, no limit on performance points and
        // one answer needed to qualify.
        const QString plain = QStringLiteral(R"(part="2" perf="0" minrep="1")");
        // Without questions nobody is counted as a student, yet the 2 participation points remain
        // possible.
        QTest::newRow("no questions") << plain << QString() << "#0A0B0C0D" << 0.0 << 0 << 2.0;
        // An empty answer and one made of blanks are both no answer. Neither voter counts as a
        // student or earns participation, while the question keeps its 5 possible points.
        QTest::newRow("only blank answers")
            << plain << mcQuestion(1, "A", {"0||5.00"}, vote("#0A0B0C0D", "") + vote("#1A2B3C4D", " ")) << "#0A0B0C0D"
            << 0.0 << 0 << 2.0 + 5.0 + 0.0;
        // The second vote is a lower-case "a" and still earns the points of resp_a, so both
        // questions together give 10.
        const QString two = mcQuestion(1, "A", {"1||5.00"}, vote("#0A0B0C0D", "A")) +
                            mcQuestion(2, "A", {"1||5.00"}, vote("#0A0B0C0D", "a"));
        QTest::newRow("perf 0: no cap") << plain << two << "#0A0B0C0D" << 12.0 << 1 << 12.0;
        // A negative limit is treated like 0, that is, as no limit: 5 + 5 + 2 = 12.
        QTest::newRow("perf negative: no cap")
            << QStringLiteral(R"(part="2" perf="-3" minrep="1")") << two << "#0A0B0C0D" << 12.0 << 1 << 12.0;
        // The limit applies to performance before participation is added: 10 is cut to 7, plus 2
        // gives 9. The points possible are limited in the same way.
        QTest::newRow("perf caps running total")
            << QStringLiteral(R"(part="2" perf="7" minrep="1")") << two << "#0A0B0C0D" << 9.0 << 1 << 9.0;
        // B earns nothing, but with a minimum of 0 the student still receives the 3 participation
        // points.
        QTest::newRow("minrep 0: everyone qualifies")
            << QStringLiteral(R"(part="3" perf="0" minrep="0")")
            << mcQuestion(1, "A", {"1||1.00"}, vote("#0A0B0C0D", "B")) << "#0A0B0C0D" << 3.0 << 1 << 3.0 + 2.0;
        // One answer where two are needed: the point for A stays and the 3 participation points
        // are lost.
        QTest::newRow("below minrep: no participation")
            << QStringLiteral(R"(part="3" perf="0" minrep="2")")
            << mcQuestion(1, "A", {"1||1.00"}, vote("#0A0B0C0D", "A")) << "#0A0B0C0D" << 1.0 << 1 << 5.0;
        // With no attributes on the root there is no participation, no minimum and no limit, so
        // only the 1.5 points of the answer count.
        QTest::newRow("missing settings read as 0")
            << QString() << mcQuestion(1, "A", {"1||1.50"}, vote("#0A0B0C0D", "A")) << "#0A0B0C0D" << 1.5 << 1 << 1.5;
        // After the "||" separator a comma groups thousands: "1,234.50" is 1234.5, plus 2 for
        // participation.
        QTest::newRow("grouped points") << plain << mcQuestion(1, "A", {"1||1,234.50"}, vote("#0A0B0C0D", "A"))
                                        << "#0A0B0C0D" << 1236.5 << 1 << 1236.5;
        // Without "||" the comma is the separator itself, so "1,3.00" means 1 vote and 3 points. A
        // parser has to look for "||" first, or the grouped value in the row above would be split
        // in the wrong place.
        QTest::newRow("older comma value")
            << plain << mcQuestion(1, "A", {"1,3.00"}, vote("#0A0B0C0D", "A")) << "#0A0B0C0D" << 5.0 << 1 << 5.0;
        // A bare number is a vote count with no points. The answer earns 0 and only participation
        // is left.
        QTest::newRow("value without points")
            << plain << mcQuestion(1, "A", {"4"}, vote("#0A0B0C0D", "A")) << "#0A0B0C0D" << 2.0 << 1 << 3.0;
        // "ab" matches no single choice and earns 0, but it is an answer all the same and so
        // qualifies for participation.
        QTest::newRow("multi-letter answer earns 0")
            << plain << mcQuestion(1, "A", {"1||4.00"}, vote("#0A0B0C0D", "ab")) << "#0A0B0C0D" << 2.0 << 1 << 6.0;
        // The placeholder answer takes the points of the first choice whose vote count is not 0.
        // Here a and b have no votes, so c gives 3, plus 2 makes 5. The placeholder is recognized
        // in lower case too.
        QTest::newRow("placeholder on attributes: first counted choice")
            << plain << mcQuestion(1, "", {"0||9.00", "0||8.00", "2||3.00", "1||4.00"}, vote("#0A0B0C0D", "%ap%"))
            << "#0A0B0C0D" << 5.0 << 1 << 5.0;
        // When no choice has votes, the placeholder falls back to resp_e: 0.5 + 2 = 2.5. The 9
        // points of resp_a are not used, as its count is 0.
        QTest::newRow("placeholder on attributes: resp_e")
            << plain << mcQuestion(1, "", {"0||9.00", "", "", "", "0||0.50"}, vote("#0A0B0C0D", "%AP%")) << "#0A0B0C0D"
            << 2.5 << 1 << 2.5;
        // With response rows the first row in document order counts. "zebra" stands before "apple"
        // and gives 0.75; taking the rows in sorted order would give 2.
        QTest::newRow("placeholder on rows: first row")
            << plain
            << QStringLiteral(R"( <p qn="Q" idx="1" qType="AN" cans="" anspt="0"><respLs>)"
                              R"(<respR respLS="zebra" respCP="1||0.75" respS="zebra"/>)"
                              R"(<respR respLS="apple" respCP="1||2.00" respS="apple"/></respLs>)") +
                   vote("#0A0B0C0D", "%AP%") + QStringLiteral(" </p>\n")
            << "#0A0B0C0D" << 2.75 << 1 << 2.75;
        // 3.14159 is cut to the three digits of the sig attribute and then matches the row 3.14,
        // so both students are scored on the same row: 2 + 2 = 4.
        QTest::newRow("numeric answers cut to sig")
            << plain
            << QStringLiteral(R"( <p qn="Q" idx="1" qType="NU" sig="3" cans="3.14" anspt="2" anypt="0"><respLs>)"
                              R"(<respR respLS="3.14" respCP="2||2.00" respS="3.14"/></respLs>)") +
                   vote("#0A0B0C0D", "3.14159") + vote("#1A2B3C4D", "3.14") + QStringLiteral(" </p>\n")
            << "#0A0B0C0D" << 4.0 << 2 << 4.0;
        // The answer is trimmed and compared in lower case, so " PARIS " finds the row "paris" and
        // gives 1 + 2 = 3.
        QTest::newRow("text answers match lower case")
            << plain
            << QStringLiteral(R"( <p qn="Q" idx="1" qType="AN" cans="PARIS" anspt="1" anypt="0"><respLs>)"
                              R"(<respR respLS="paris" respCP="1||1.00" respS="Paris"/></respLs>)") +
                   vote("#0A0B0C0D", " PARIS ") + QStringLiteral(" </p>\n")
            << "#0A0B0C0D" << 3.0 << 1 << 3.0;
        // The deletion mark is read without regard to blanks and case, and a question whose name
        // starts with "Demographics" is left out as well. A student with votes on such questions
        // only is not counted as a student.
        QTest::newRow("deleted and demographic questions do not count")
            << plain
            << mcQuestion(1, "A", {"1||5.00"}, vote("#0A0B0C0D", "A")).replace("isDel=\"N\"", "isDel=\" y \"") +
                   mcQuestion(2, "A", {"1||5.00"}, vote("#0A0B0C0D", "A"))
                       .replace("Question 2", "Demographics Question 2")
            << "#0A0B0C0D" << 0.0 << 0 << 2.0;
        // The earlier A is worth 5, but B replaces it: 1 + 2 = 3. The points possible still follow
        // the correct answer: 5 + 2 = 7.
        QTest::newRow("same remote twice: the last vote counts")
            << plain << mcQuestion(1, "A", {"1||5.00", "1||1.00"}, vote("#0A0B0C0D", "A") + vote("#0A0B0C0D", "B"))
            << "#0A0B0C0D" << 3.0 << 1 << 7.0;
        // The vote with an empty id must neither add a second student nor change the points of the
        // other voter.
        QTest::newRow("vote without id is nobody's")
            << plain << mcQuestion(1, "A", {"2||5.00"}, vote("", "A") + vote("#0A0B0C0D", "A")) << "#0A0B0C0D" << 7.0
            << 1 << 7.0;
    }

    void scoringEdges()
    {
        QFETCH(QString, root);
        QFETCH(QString, body);
        QFETCH(QString, student);
        QFETCH(double, total);
        QFETCH(int, students);
        QFETCH(double, possible);
        // The body is wrapped and saved afresh for each row, so no row sees the votes of the one
        // before.
        auto s = openSession(root, body);
        QCOMPARE(s->getStudentTotalScore(student), total);
        QCOMPARE(s->getStudentCount(), students);
        QCOMPARE(s->getTotalPointsPossible(), possible);
        // Checked for all rows: an empty id never becomes a key of the score table.
        QCOMPARE(s->studentScores().contains(QString()), false);
    }

    void answerRecordsAndQuestionSums()
    {
        // Question 1 has blank votes only, question 2 a placeholder and a real answer, question 3
        // no votes at all. The name Jones appears once on a blank vote and once with surrounding
        // blanks on an answered one.
        const QString body =
            mcQuestion(1, "A", {"1||5.00"}, vote("#0A0B0C0D", "") + vote("#1A2B3C4D", " ", "Jones")) +
            mcQuestion(2, "A", {"1||5.00"}, vote("#0A0B0C0D", "%AP%") + vote("#1A2B3C4D", "A", " Jones ")) +
            mcQuestion(3, "A", {}, QString());
        auto s = openSession(QStringLiteral(R"(part="0" perf="4" minrep="0")"), body);
        // A blank vote still produces a record: its text becomes "(NR)", it has 0 points and it
        // carries the correct answer. A placeholder vote is shown as "-NA-".
        const AnswerRecord blank = s->answerRecords().value(QStringLiteral("#0A0B0C0D")).value(1);
        QCOMPARE(blank.answerText, QStringLiteral("(NR)"));
        QCOMPARE(blank.votePoints, 0.0);
        QCOMPARE(blank.correctAnswerText, QStringLiteral("A"));
        QCOMPARE(s->answerRecords().value(QStringLiteral("#0A0B0C0D")).value(2).answerText, QStringLiteral("-NA-"));
        // Each vote's own points are held at the limit.
        QCOMPARE(s->answerRecords().value(QStringLiteral("#1A2B3C4D")).value(2).votePoints, 4.0);
        // The default of -1 proves that question 1 has an entry of 0. Question 3, without votes,
        // must have no entry.
        QCOMPARE(s->questionResponseCounts().value(1, -1), 0);
        QCOMPARE(s->questionPointsTotals().value(1, -1), 0.0);
        QCOMPARE(s->questionResponseCounts().value(2), 2);
        // Both votes are worth 5, the placeholder through resp_a with its one vote. Each is
        // limited to 4 before adding, so the sum is 8 and not 10 or a single 4.
        QCOMPARE(s->questionPointsTotals().value(2), 8.0);
        QVERIFY(!s->questionResponseCounts().contains(3));
        // A loan counts only with an answer.
        QCOMPARE(s->getLoanedClickers(), (QHash<QString, QString>{{"#1A2B3C4D", "Jones"}}));
        // Positions in the row are fixed: ans, fans, id, scr, fanst, att, tm, lto, tscr. The loan
        // name arrives trimmed, "Jones" from " Jones ".
        QCOMPARE(s->voteTable().value(2).value(QStringLiteral("#1A2B3C4D")),
                 (QStringList{"A", "A", "#1A2B3C4D", "0.00", "1.00", "1", "1.00", "Jones", "0"}));
    }

    // --- document access ---------------------------------------------------

    void brokenFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = "<ssn part=\"2\" perf=\"0\" minrep=\"0\">\n" +
                                mcQuestion(1, "A", {"1||5.00"}, vote("#0A0B0C0D", "A")).toUtf8() + "</ssn>\n";
        // The last 20 bytes cover both closing tags and the end of the vote element, so the text
        // breaks off inside the tm attribute.
        QTest::newRow("truncated") << good.left(good.size() - 20);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not xml") << QByteArray("Scoring,Performance = 1\n");
        // Each half is well-formed, but XML allows a single root element, so the whole must be
        // refused.
        QTest::newRow("two roots") << good + good;
        // "(none)" is a marker for the test and not file content: in this row no file is written.
        QTest::newRow("missing") << QByteArray("(none)");
    }

    void brokenFiles()
    {
        QFETCH(QByteArray, bytes);
        const QString path = sessionPath(QStringLiteral("L1309231103.xml"));
        QFile::remove(path);
        if (bytes != "(none)")
            QVERIFY(tallomir::test::writeAll(path, bytes));
        // The test counts warnings, so entries left by an earlier row have to go first.
        QFile::remove(QStringLiteral("errorlog.txt"));

        auto s = open(path);
        QVERIFY(s->loadFailed());
        // After a failed load the getters must still answer, with zeros and empty values, and must
        // not crash on a missing document.
        QCOMPARE(s->getStudentCount(), 0);
        QCOMPARE(s->getTotalPointsPossible(), 0.0);
        QCOMPARE(s->getQuestionKey(1), 0);
        QCOMPARE(s->getAnswerStatistics(1).size(), 0);
        QCOMPARE(s->participationRuleText(), QString());
        // Loads the broken file a second time. The log must still hold one warning, so a repeated
        // failure of the same file is not reported again.
        s->reloadAndRescore();
        const QString log = QString::fromUtf8(tallomir::test::readAll(QStringLiteral("errorlog.txt")));
        QCOMPARE(log.count(QStringLiteral("Warning: ")), 1);
        QVERIFY2(log.contains(path), qPrintable(log));
        // A failed load leaves the bytes as they are and does not create a file that was not
        // there.
        if (bytes != "(none)")
            QCOMPARE(tallomir::test::readAll(path), bytes);
        else
            QVERIFY(!QFile::exists(path));
    }

    // The same session object recovers once the file is valid: reloadAndRescore() has to clear the
    // failure and compute scores, here 2 points for the answer and 1 for participation.
    void repairedFileLoadsAgain()
    {
        const QString path = write(QStringLiteral(R"(part="1")"), QString());
        // The root tag is never closed, so the first load fails.
        QVERIFY(tallomir::test::writeAll(path, "<ssn part=\"1\""));
        auto s = open(path);
        QVERIFY(s->loadFailed());
        write(QStringLiteral(R"(part="1" perf="0" minrep="0")"),
              mcQuestion(1, "A", {"1||2.00"}, vote("#0A0B0C0D", "A")));
        s->reloadAndRescore();
        QVERIFY(!s->loadFailed());
        QCOMPARE(s->getStudentTotalScore(QStringLiteral("#0A0B0C0D")), 3.0);
    }

    void encodings_data()
    {
        // The same name is stored in four byte forms and must come out as the same text.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        const QString name = QStringLiteral("Qu\u00e9bec");
        const QByteArray body = "<ssn><p qn=\"NAME\" idx=\"1\" qType=\"MC\"/></ssn>";
        QTest::newRow("utf-8") << QByteArray(body).replace("NAME", name.toUtf8()) << name;
        QTest::newRow("utf-8 with bom") << "\xEF\xBB\xBF" + QByteArray(body).replace("NAME", name.toUtf8()) << name;
        // The literal is split because a hex escape takes as many hex digits as follow, and b, e
        // and c are hex digits. The lone byte E9 before "b" is not valid UTF-8, so without a
        // declaration the reader has to fall back to the single-byte encoding.
        QTest::newRow("windows-1252") << QByteArray(body).replace("NAME", "Qu\xE9"
                                                                          "bec")
                                      << name;
        QTest::newRow("declared latin-1")
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + QByteArray(body).replace("NAME", "Qu\xE9"
                                                                                                    "bec")
            << name;
    }

    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        const QString path = sessionPath(QStringLiteral("L1309231102.xml"));
        QVERIFY(tallomir::test::writeAll(path, bytes));
        auto s = open(path);
        QVERIFY(!s->loadFailed());
        QStringList properties, answers;
        s->getQuestionProperties(1, properties, answers);
        // Position 3 of the properties is the question name, as the full list in questionRows()
        // shows.
        QCOMPARE(properties.value(3), name);
    }

    void followsTheFile()
    {
        const QString path = write(QStringLiteral(R"(part="0" perf="0" minrep="0")"),
                                   mcQuestion(1, "A", {"1||2.00"}, vote("#0A0B0C0D", "A")));
        // Opening parses and scores the file once; the counts below build on that first parse.
        auto s = open(path);
        QVERIFY(!s->isQuestionDeleted(1));
        // Another object of the session deletes the question and saves.
        write(QStringLiteral(R"(part="0" perf="0" minrep="0")"),
              mcQuestion(1, "A", {"1||2.00"}, vote("#0A0B0C0D", "A")).replace("isDel=\"N\"", "isDel=\"Y\""));
        // The getter sees that the file has changed and parses it again. The new text is exactly
        // as long as the old one, N against Y, so the file size alone would not reveal the change.
        QVERIFY(s->isQuestionDeleted(1));
        QCOMPARE(s->parseCount(), 2);
        // The new parse does not rescore by itself: the total and the vote table still come from
        // the first load, until getAveragePoints() runs the scoring on the deleted question.
        QCOMPARE(s->getStudentTotalScore(QStringLiteral("#0A0B0C0D")), 2.0);
        QCOMPARE(s->voteTable().value(1).size(), 1);
        // Asking for the averages scores the file as it is now.
        double perf = -1, part = -1;
        QCOMPARE(s->getAveragePoints(perf, part), 0.0);
        QCOMPARE(s->getStudentCount(), 0);
        // The rescoring used the document parsed before, so the count stays at 2.
        QCOMPARE(s->parseCount(), 2);
        // The file goes away: answers come from memory.
        QVERIFY(QFile::remove(path));
        // With the file gone the getters keep answering from the last document, while loadFailed()
        // reports that the file can no longer be read.
        QVERIFY(s->isQuestionDeleted(1));
        QCOMPARE(s->getChartImage(1), m_course + QStringLiteral("/Images/L1309231102_C1.jpg"));
        QVERIFY(s->loadFailed());
    }

    // Marking as deleted renames the file with a leading x in the same folder. An older file of
    // that name is replaced, and getFilePath() goes on returning the original path.
    void markFileDeleted()
    {
        const QString path = write(QStringLiteral(R"(part="1")"), QString());
        const QString deleted = sessionPath(QStringLiteral("xL1309231102.xml"));
        QVERIFY(tallomir::test::writeAll(deleted, "older deleted copy"));
        auto s = open(path);
        QVERIFY(s->markFileDeleted());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(tallomir::test::readAll(deleted), QByteArray("<ssn part=\"1\">\n</ssn>\n"));
        QCOMPARE(s->getFilePath(), path);
        // Nothing to move: a failure, and the deleted copy survives.
        QVERIFY(!s->markFileDeleted());
        QVERIFY(QFile::exists(deleted));
    }

    void coursePath()
    {
        auto s = openSession(QString(), QString());
        // The new path joins the given folder, SessionData and the unchanged file name. The test
        // creates no such folder, so the call must not depend on one.
        QVERIFY(s->setCoursePath(QStringLiteral("C:/Classes/Bio101")));
        QCOMPARE(s->getFilePath(), QStringLiteral("C:/Classes/Bio101/SessionData/L1309231102.xml"));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("dateStamp");
        QTest::addColumn<QString>("timeStamp");
        QTest::addColumn<QString>("ymd");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("time24");
        QTest::addColumn<QString>("timeAmPm");

        // The digits of the file name after the L are year, month, day, hour and minute, two each:
        // 1309231102 is 2013-09-23 at 11:02. In the AM/PM form the minute has no leading zero, so
        // 11:02 reads "11:2 AM".
        QTest::newRow("empty cdts: file name") << R"(cdts="")"
                                               << "L1309231102.xml"
                                               << "130923"
                                               << "11:02:00"
                                               << "20130923"
                                               << "9/23/13"
                                               << "11:02:00"
                                               << "11:2 AM";
        QTest::newRow("no cdts: file name") << QString() << "L1309230905.xml"
                                            << "130923"
                                            << "09:05:00"
                                            << "20130923"
                                            << "9/23/13"
                                            << "09:05:00"
                                            << "9:5 AM";
        // A cdts of blanks is handled like an empty or absent one.
        QTest::newRow("blank cdts") << R"(cdts="   ")"
                                    << "L1309231102.xml"
                                    << "130923"
                                    << "11:02:00"
                                    << "20130923"
                                    << "9/23/13"
                                    << "11:02:00"
                                    << "11:2 AM";
        // Ten characters hold date and time together: 1402101845 gives 2014-02-10 and 18:45, and
        // the file name is ignored.
        QTest::newRow("ten-character cdts wins") << R"(cdts="1402101845")"
                                                 << "L1309231102.xml"
                                                 << "140210"
                                                 << "18:45:00"
                                                 << "20140210"
                                                 << "2/10/14"
                                                 << "18:45:00"
                                                 << "6:45 PM";
        // Six characters hold just the date, so the two sources are mixed: the date from cdts, the
        // time from the file name.
        QTest::newRow("date-only cdts: time from file name") << R"(cdts="140210")"
                                                             << "L1309231102.xml"
                                                             << "140210"
                                                             << "11:02:00"
                                                             << "20140210"
                                                             << "2/10/14"
                                                             << "11:02:00"
                                                             << "11:2 AM";
        // Month 99 and day 99 form no date. The stamps are still cut from the text unchecked,
        // "139999" and "20139999", while the formatted date is empty. The time stays usable.
        QTest::newRow("no date") << R"(cdts="1399991102")"
                                 << "L1309231102.xml"
                                 << "139999"
                                 << "11:02:00"
                                 << "20139999"
                                 << ""
                                 << "11:02:00"
                                 << "11:2 AM";
    }

    void dates()
    {
        QFETCH(QString, root);
        QFETCH(QString, fileName);
        auto s = openSession(root, QString(), fileName);
        QTEST(s->getSessionDateStamp(), "dateStamp");
        QTEST(s->getSessionTimeStamp(), "timeStamp");
        QTEST(s->getSessionDateYmd(), "ymd");
        QTEST(s->getSessionDateShort(), "shortDate");
        QTEST(s->getSessionTime(), "time24");
        QTEST(s->getSessionTimeAmPm(), "timeAmPm");
        QFETCH(QString, ymd);
        QFETCH(QString, shortDate);
        // The free function must give the same text as the getter when called with the eight-digit
        // form, including the empty text for an impossible date.
        QCOMPARE(formatSessionDate(ymd, QLocale::ShortFormat), shortDate);
        // The long form shows the year in full. It is rebuilt from digits 3 and 4 of the
        // eight-digit form: "20130923" gives 13 and so 2013.
        if (!shortDate.isEmpty())
            QVERIFY(s->getSessionDateLong().contains(QString::number(2000 + ymd.mid(2, 2).toInt())));
    }

    void dateLogLines()
    {
        auto s = openSession(QString(), QString());
        // Starts from an empty log so that only lines written by the two calls below are counted.
        QVERIFY(tallomir::test::writeAll(QStringLiteral("logdump.txt"), QByteArray()));
        QCOMPARE(s->getSessionDateShort(), QStringLiteral("9/23/13"));
        s->getSessionDateShort();
        const QString dump = QString::fromUtf8(tallomir::test::readAll(QStringLiteral("logdump.txt")));
        // Removed before the counts are compared, because a failing QCOMPARE leaves the function
        // at once and the file would remain for later tests.
        QFile::remove(QStringLiteral("logdump.txt"));
        // Two calls were made: the "Actual Date" line appears for the first one only, the
        // formatted date for both.
        QCOMPARE(dump.count(QStringLiteral("Debug: clsSession: Actual Date:")), 1);
        QCOMPARE(dump.count(QStringLiteral("Debug: clsSession: 9/23/13")), 2);
    }

    void sessionFlags_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("spp");
        QTest::addColumn<QString>("uuid");
        const QString id = QStringLiteral("6f1c2f0e-8a4b-4c36-9d7e-0c1f9b2a7e55");
        QTest::newRow("true") << R"(spp="true" suuid="6f1c2f0e-8a4b-4c36-9d7e-0c1f9b2a7e55")" << true << id;
        // The flag is trimmed and compared without regard to case, and the uuid is accepted with
        // or without braces.
        QTest::newRow(" TRUE , braces") << R"(spp=" TRUE " suuid="{6f1c2f0e-8a4b-4c36-9d7e-0c1f9b2a7e55}")" << true
                                        << id;
        // Only the word true sets the flag; "yes" does not. A uuid of blanks counts as none.
        QTest::newRow("yes, blank uuid") << R"(spp="yes" suuid="  ")" << false << QString();
        QTest::newRow("missing") << QString() << false << QString();
    }

    void sessionFlags()
    {
        QFETCH(QString, root);
        QFETCH(QString, uuid);
        auto s = openSession(root, QString());
        QTEST(s->isSppSession(), "spp");
        QCOMPARE(s->getSessionUuid(), uuid.isEmpty() ? QUuid() : QUuid(uuid));
    }

    // The normalized form has a # and at least eight characters, filled with zeros on the left.
    // The compact form has the # and no leading zeros, so "ABCD" becomes "#0000ABCD" and "#ABCD".
    void clickerIdForms_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<QString>("compact");
        const QString web = QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
        QTest::newRow("short") << "ABCD"
                               << "#0000ABCD"
                               << "#ABCD";
        QTest::newRow("full") << "#12AB34CD"
                              << "#12AB34CD"
                              << "#12AB34CD";
        QTest::newRow("padded") << "#0000ABCD"
                                << "#0000ABCD"
                                << "#ABCD";
        // All zeros are stripped in the compact form, which leaves the # alone, the same result as
        // for an empty id.
        QTest::newRow("zeros") << "00000000"
                               << "#00000000"
                               << "#";
        QTest::newRow("empty") << ""
                               << "#00000000"
                               << "#";
        // An id longer than eight characters is not padded or cut; it just receives the #.
        QTest::newRow("web id") << web << "#" + web << "#" + web;
        // Neither function changes the case of letters, so ids that differ in case stay different
        // here.
        QTest::newRow("case kept") << "abcd"
                                   << "#0000abcd"
                                   << "#abcd";
    }

    void clickerIdForms()
    {
        QFETCH(QString, id);
        QTEST(normalizeClickerId(id), "normalized");
        QTEST(compactClickerId(id), "compact");
    }

    // --- participation -----------------------------------------------------

    void participationRuleText_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("text");
        // The text is derived from the minimum and the number of questions: 9 of 12 is 75 percent.
        QTest::newRow("12, 9") << 12 << 0 << R"(minrep="9")"
                               << "at least 75% of the questions";
        QTest::newRow("12, 11") << 12 << 0 << R"(minrep="11")"
                                << "all but one question";
        QTest::newRow("12, 1") << 12 << 0 << R"(minrep="1")"
                               << "at least one question";
        QTest::newRow("12, 6") << 12 << 0 << R"(minrep="6")"
                               << "at least 50% of the questions";
        QTest::newRow("12, 12") << 12 << 0 << R"(minrep="12")"
                                << "100% of questions";
        QTest::newRow("20, 19") << 20 << 0 << R"(minrep="19")"
                                << "all but one question";
        // 6 of 10 is 60 percent, which none of the known rules describes, so the text is empty.
        QTest::newRow("10, 6") << 10 << 0 << R"(minrep="6")"
                               << "";
        QTest::newRow("12, 0") << 12 << 0 << R"(minrep="0")"
                               << "";
        // 13 questions with 1 deleted leave 12, and 9 of 12 is 75 percent again. Counting the
        // deleted one would match no rule.
        QTest::newRow("active questions only") << 13 << 1 << R"(minrep="9")"
                                               << "at least 75% of the questions";
        QTest::newRow("stored rule wins") << 12 << 0 << R"(minrep="9" MinPart_S="at least one question")"
                                          << "at least one question";
        // The presence of the attribute decides and not its content: an empty stored rule
        // suppresses the text that 9 of 12 would give.
        QTest::newRow("stored empty rule") << 12 << 0 << R"(minrep="9" MinPart_S="")"
                                           << "";
    }

    void participationRuleText()
    {
        QFETCH(int, questions);
        QFETCH(int, deleted);
        QFETCH(QString, root);
        QString body;
        for (int i = 1; i <= questions; ++i) {
            QString q = mcQuestion(i, "A", {}, QString());
            // The first questions of the session are marked, as many as the row asks for.
            if (i <= deleted)
                q.replace("isDel=\"N\"", "isDel=\"Y\"");
            body += q;
        }
        auto s = openSession(root, body);
        QTEST(s->participationRuleText(), "text");
    }

    // The reverse direction of participationRuleText(): a rule text and the number of active
    // questions give the least number of answers.
    void minimumAnswered_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("minimum");
        QTest::newRow("8: 75%") << 8 << "at least 75% of the questions" << 6;
        QTest::newRow("8: 50%") << 8 << "at least 50% of the questions" << 4;
        // Blanks around the rule and its letter case are ignored: 8 - 1 = 7.
        QTest::newRow("8: all but one") << 8 << " ALL but ONE question " << 7;
        QTest::newRow("8: 100%") << 8 << "100% of questions" << 8;
        QTest::newRow("8: one") << 8 << "at least one question" << 1;
        // An unknown or empty rule asks for one answer.
        QTest::newRow("8: other") << 8 << "whatever" << 1;
        QTest::newRow("8: empty") << 8 << "" << 1;
        // A text that merely starts with 75% is not the known rule and falls back to 1.
        QTest::newRow("8: leading 75") << 8 << "75% of them" << 1;
        // 75 percent of 7 is 5.25, which becomes 5.
        QTest::newRow("7: 75%") << 7 << "at least 75% of the questions" << 5;
        // Without active questions the result stays at 0 and does not drop to -1.
        QTest::newRow("0: all but one") << 0 << "all but one question" << 0;
    }

    void minimumAnswered()
    {
        QFETCH(int, questions);
        QFETCH(QString, rule);
        QString body;
        for (int i = 1; i <= questions; ++i)
            body += mcQuestion(i, "A", {}, QString());
        // A deleted question is always added, so a count that includes it would be one too high in
        // every row.
        body += mcQuestion(99, "A", {}, QString()).replace("isDel=\"N\"", "isDel=\"Y\"");
        auto s = openSession(QString(), body);
        QCOMPARE(s->getActiveQuestionCount(), questions);
        QTEST(s->minimumAnsweredForParticipation(rule), "minimum");
    }

    void studentLookup()
    {
        auto s = openSession(QStringLiteral(R"(part="1" perf="0" minrep="1")"),
                             mcQuestion(1, "A", {"1||2.00"}, vote("#1234", "A")));
        // The file stores "#1234". All four spellings mean the same clicker, with or without the #
        // and the leading zeros.
        for (const char *id : {"00001234", "#00001234", "1234", "#1234"}) {
            bool notIn = false;
            QCOMPARE(s->getStudentTotalScore(QLatin1String(id), &notIn), 3.0);
            QCOMPARE(notIn, false);
            QCOMPARE(s->getStudentPerfPoints(QLatin1String(id)), 2.0);
            QCOMPARE(s->getStudentPartPoints(QLatin1String(id)), 1.0);
        }
        bool notIn = false;
        QCOMPARE(s->getStudentTotalScore(QStringLiteral("#99999999"), &notIn), 0.0);
        QVERIFY(notIn);
        // A successful lookup leaves the flag alone: it is still true from the miss before.
        // Callers that reuse the variable have to clear it before each call.
        s->getStudentTotalScore(QStringLiteral("#1234"), &notIn);
        QVERIFY(notIn);
        // The flag is optional, so a null pointer must be accepted on a miss as well.
        QCOMPARE(s->getStudentTotalScore(QStringLiteral("#99999999"), nullptr), 0.0);
    }

    void loansAndClickers()
    {
        // Smith borrows two clickers under different spellings, one clicker has no loan, and
        // Brown's vote is blank and therefore no loan.
        const QString body = mcQuestion(1, "A", {"1||1.00"},
                                        vote("#0A0B0C0D", "A", "Smith") + vote("#1A2B3C4D", "B", "SMITH") +
                                            vote("#22334411", "C") + vote("#33445522", "", "Brown"));
        auto s = openSession(QStringLiteral(R"(part="0" perf="0" minrep="0")"), body);
        QMap<QString, QStringList> byStudent = s->getLoanedClickersByStudent();
        QCOMPARE(byStudent.keys(), QStringList{"smith"});
        QStringList smith = byStudent.value(QStringLiteral("smith"));
        // The test does not rely on the order of the ids in the list, so it sorts them first.
        smith.sort();
        QCOMPARE(smith, (QStringList{"0A0B0C0D", "1A2B3C4D"}));
        // A clicker on loan has votes, but they belong to the borrower. The id must match exactly:
        // the same clicker without its # is not found.
        QVERIFY(!s->hasOwnVotes(QStringLiteral("#0A0B0C0D")));
        QVERIFY(s->hasOwnVotes(QStringLiteral("#22334411")));
        QVERIFY(!s->hasOwnVotes(QStringLiteral("22334411")));
        // The old entry must vanish, which shows that the call clears the list before filling it.
        QStringList voted{"stale"};
        QVERIFY(!s->hasMultipleClickers({"99999999", "22334411"}, voted));
        QCOMPARE(voted, QStringList{"22334411"});
        // A blank vote is enough to count as voted here, unlike for loans. The ids are returned in
        // the spelling the caller used, with or without the #.
        QVERIFY(s->hasMultipleClickers({"22334411", "#33445522"}, voted));
        QCOMPARE(voted, (QStringList{"22334411", "#33445522"}));
    }

    void performancePointsPossible_data()
    {
        QTest::addColumn<double>("perf");
        QTest::addColumn<double>("expected");
        // A setting above 0 is the answer itself. With 0 there is no limit, so the maximum is the
        // 14 points of the session less 2 for participation.
        QTest::newRow("setting 10") << 10.0 << 10.0;
        QTest::newRow("setting 0") << 0.0 << 12.0;
    }

    void performancePointsPossible()
    {
        QFETCH(double, perf);
        // 14 points possible: two questions of 6, participation 2.
        const QString body =
            mcQuestion(1, "A", {}, QString(), "anypt=\"5\"") + mcQuestion(2, "A", {}, QString(), "anypt=\"5\"");
        auto s = openSession(QStringLiteral(R"(part="2" minrep="0" perf="%1")").arg(perf), body);
        QTEST(s->getPerformancePointsPossible(), "expected");
        // This getter returns the setting as stored, so it gives 0 where the maximum above is 12.
        QCOMPARE(s->getPerformancePoints(), perf);
    }

    void percentagesWithoutParticipation()
    {
        auto s = openSession(QStringLiteral(R"(part="0" perf="0" minrep="0")"),
                             mcQuestion(1, "A", {"1||2.00"}, vote("#0A0B0C0D", "A")));
        double perf = -1, part = -1;
        // With no participation points the share would be 0 / 0. It has to be reported as 0, and
        // the total then rests on performance alone: 2 of 2.
        QCOMPARE(s->getAveragePercentages(perf, part), 100.0);
        QCOMPARE(perf, 100.0);
        QCOMPARE(part, 0.0);
    }

    // --- answer forms ------------------------------------------------------

    void formatSignificantDigits_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        QTest::newRow("3.14159/3") << 3.14159 << 3 << "3.14";
        // The digit count is an upper bound: no zeros are added to fill it up.
        QTest::newRow("2.5/3") << 2.5 << 3 << "2.5";
        QTest::newRow("1.0/3") << 1.0 << 3 << "1";
        QTest::newRow("12345/2") << 12345.0 << 2 << "12000";
        QTest::newRow("123456/2") << 123456.0 << 2 << "120000";
        QTest::newRow("0.000123456/2") << 0.000123456 << 2 << "0.00012";
        QTest::newRow("0.00123456/2") << 0.00123456 << 2 << "0.0012";
        // Surplus digits are cut and not rounded to the nearest value, so 2.999 gives 2.9.
        QTest::newRow("2.999/2") << 2.999 << 2 << "2.9";
        // Cutting goes downwards and not towards zero, so negative values move away from zero:
        // -2.71828 becomes -2.8 and -9.99 becomes -10.
        QTest::newRow("-2.71828/2") << -2.71828 << 2 << "-2.8";
        QTest::newRow("-3.141/3") << -3.141 << 3 << "-3.15";
        QTest::newRow("-9.99/2") << -9.99 << 2 << "-10";
        QTest::newRow("15/1") << 15.0 << 1 << "10";
        QTest::newRow("99.99/2") << 99.99 << 2 << "99";
        // Very large and very small values switch to an exponent, and there the digits are filled
        // up: three digits give "1.00E+20".
        QTest::newRow("1e20/3") << 1e20 << 3 << "1.00E+20";
        QTest::newRow("1.234e-15/3") << 1.234e-15 << 3 << "1.23E-15";
        QTest::newRow("0/5") << 0.0 << 5 << "0";
        // A digit count of 0 is raised to 1: 47 is cut to 40.
        QTest::newRow("count 0 as 1") << 47.0 << 0 << "40";
        // In binary floating point 0.29 * 100 comes out slightly below 29, so plain cutting would
        // give 0.28. The same happens with 4.35 in the next row.
        QTest::newRow("0.29/2") << 0.29 << 2 << "0.29";
        QTest::newRow("4.35/3") << 4.35 << 3 << "4.35";
        QTest::newRow("3.14/16") << 3.14 << 16 << "3.14";
        // A count far beyond the precision of a double must neither overflow nor change the value.
        QTest::newRow("42/9999") << 42.0 << 9999 << "42";
        QTest::newRow("1.5/1") << 1.5 << 1 << "1";
    }

    void formatSignificantDigits()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QTEST(clsSession::formatSignificantDigits(value, digits), "text");
    }

    void toAnswerLetter_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("letter");
        // A valid letter is recognized despite the blanks and returned exactly as it came in.
        QTest::newRow("blanks kept") << " b "
                                     << " b ";
        QTest::newRow("E") << "E"
                           << "E";
        QTest::newRow("?") << "?"
                           << "?";
        // The digits 1 to 5 stand for A to E. Anything else, such as 0, 6, x or several letters,
        // gives an empty text.
        QTest::newRow("1") << "1"
                           << "A";
        QTest::newRow("3") << "3"
                           << "C";
        QTest::newRow("5") << "5"
                           << "E";
        QTest::newRow("6") << "6"
                           << "";
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("AB") << "AB"
                            << "";
        QTest::newRow("x") << "x"
                           << "";
        QTest::newRow("A|C") << "A|C"
                             << "";
    }

    void toAnswerLetter()
    {
        QFETCH(QString, answer);
        QTEST(clsSession::toAnswerLetter(answer), "letter");
    }

    void firstAnsweredResponseAttribute_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("name");
        QTest::newRow("c counted") << R"(resp_a="0||1" resp_c="4||1")"
                                   << "resp_c";
        // Both separators are understood: "0,1" has no votes and "2,1" has two.
        QTest::newRow("older comma") << R"(resp_a="0,1" resp_b="2,1")"
                                     << "resp_b";
        // resp_e is also the answer when no choice has votes or no attribute exists, so the caller
        // gets a usable name in either case.
        QTest::newRow("none") << QString() << "resp_e";
        QTest::newRow("only e") << R"(resp_a="0||1" resp_e="0||0")"
                                << "resp_e";
    }

    void firstAnsweredResponseAttribute()
    {
        QFETCH(QString, attributes);
        QDomDocument doc;
        QVERIFY(doc.setContent(QStringLiteral("<p %1/>").arg(attributes)));
        QTEST(clsSession::firstAnsweredResponseAttribute(doc.documentElement()), "name");
    }

    // The question column holds the idx value. A result of -1 means there is no answer to score,
    // and 0 means an answer that earned nothing or a deleted question.
    void studentQuestionPoints_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("points");
        QTest::newRow("MC a through lower case") << 1 << "#0A0B0C0D" << 1.5;
        QTest::newRow("MC b") << 1 << "#1A2B3C4D" << 0.0;
        // The choice X has no response attribute; it is a wrong answer and not a missing one.
        QTest::newRow("MC choice without attribute") << 1 << "#22334411" << 0.0;
        QTest::newRow("NU 42") << 2 << "#0A0B0C0D" << 2.0;
        QTest::newRow("NU 41") << 2 << "#1A2B3C4D" << 0.0;
        QTest::newRow("AN paris") << 3 << "#0A0B0C0D" << 3.0;
        QTest::newRow("AN PARIS") << 3 << "#1A2B3C4D" << 3.0;
        // The vote is stored under "#1234" and must be found through its padded form without the
        // #.
        QTest::newRow("compact id") << 3 << "00001234" << 3.0;
        QTest::newRow("blank answer") << 3 << "#22334411" << -1.0;
        QTest::newRow("no vote") << 1 << "#77777777" << -1.0;
        // A deleted question gives 0, whereas a demographic one in the next row gives -1, as if it
        // did not exist.
        QTest::newRow("deleted") << 4 << "#0A0B0C0D" << 0.0;
        QTest::newRow("demographic") << 5 << "#0A0B0C0D" << -1.0;
        QTest::newRow("no such question") << 9 << "#0A0B0C0D" << -1.0;
    }

    void studentQuestionPoints()
    {
        const QString body =
            mcQuestion(1, "A", {"3||1.5", "2||0"},
                       vote("#0A0B0C0D", "A") + vote("#1A2B3C4D", "B") + vote("#22334411", "X")) +
            QStringLiteral(
                R"( <p qn="Q2" idx="2" qType="NU"><respLs><respR respLS="42" respCP="5||2" respS="42"/></respLs>)") +
            vote("#0A0B0C0D", "42") + vote("#1A2B3C4D", "41") + QStringLiteral(" </p>\n") +
            QStringLiteral(
                R"( <p qn="Q3" idx="3" qType="AN"><respLs><respR respLS="paris" respCP="2||3.00" respS="paris"/></respLs>)") +
            vote("#0A0B0C0D", "paris") + vote("#1A2B3C4D", "PARIS") + vote("#1234", "paris") + vote("#22334411", " ") +
            QStringLiteral(" </p>\n") +
            mcQuestion(4, "A", {"1||1.00"}, vote("#0A0B0C0D", "A")).replace("isDel=\"N\"", "isDel=\"Y\"") +
            mcQuestion(5, "A", {"1||1.00"}, vote("#0A0B0C0D", "A")).replace("Question 5", "Demographics Question 5");
        auto s = openSession(QString(), body);
        QFETCH(int, question);
        QFETCH(QString, id);
        // The third argument makes no difference for these cases; both values must give the same
        // points.
        QTEST(s->getStudentQuestionPoints(question, id, true), "points");
        QTEST(s->getStudentQuestionPoints(question, id, false), "points");
    }

    // --- question rows -----------------------------------------------------

    void rowsWithoutQuestion_data()
    {
        QTest::addColumn<int>("row");
        // Rows count from 1 and the session has two questions, so 0, -1 and 3 all miss.
        QTest::newRow("0") << 0;
        QTest::newRow("negative") << -1;
        QTest::newRow("past the end") << 3;
    }

    void rowsWithoutQuestion()
    {
        QFETCH(int, row);
        auto s = openSession(QString(), mcQuestion(1, "A", {}, QString()) + mcQuestion(2, "B", {}, QString()));
        // A row without a question gives defaults and no error: key 0, type MC, not anonymous, not
        // deleted and empty paths.
        QCOMPARE(s->getQuestionKey(row), 0);
        QCOMPARE(s->getQuestionType(row), QStringLiteral("MC"));
        bool anonymous = true;
        QCOMPARE(s->getQuestionTypeAndAnonymity(row, anonymous), QStringLiteral("MC"));
        QCOMPARE(anonymous, false);
        QVERIFY(s->getQuestionUuid(row).isNull());
        QVERIFY(!s->isQuestionDeleted(row));
        QCOMPARE(s->getChartImage(row), QString());
        QCOMPARE(s->getDesktopImage(row), QString());
        // The lists start with old content to show that the call replaces it, even when there is
        // no question.
        QStringList properties{"old"}, answers{"old"};
        QVERIFY(s->getQuestionProperties(row, properties, answers));
        // The list always has 13 positions, with N for the three flags and MC for the type when
        // nothing is known.
        QCOMPARE(properties, (QStringList{"N", "", "", "", "", "", "", "", "N", "N", "MC", "", ""}));
        QVERIFY(answers.isEmpty());
        QCOMPARE(s->getCorrectAnswers(row), QStringList());
        QVERIFY(s->getStudentAnswers(row).isEmpty());
        QVERIFY(s->getStudentPoints(row).isEmpty());
    }

    void questionRows()
    {
        const QString uuid = QStringLiteral("0b6d7c2e-1f3a-4e5b-8c9d-a1b2c3d4e5f6");
        // The demographic question comes first and gets no row. The two questions after the first
        // real one share idx 4, which shows how duplicates are resolved.
        const QString body =
            mcQuestion(7, "A", {}, QString()).replace("Question 7", "Demographics Question 7") +
            QStringLiteral(R"( <p qn=" First " idx=" 3 " qType="mc" sig="16" isspp="N" isap=" y " isDel="y" )"
                           R"(strt="10:00:00" stp="10:01:00" quuid="{%1}" cans="2" anspt="1.5"/>)")
                .arg(uuid) +
            QStringLiteral(R"( <p qn="Second" idx="4" qType="AN" isap="YES" quuid="abc" cans="abc|def"/>)") +
            QStringLiteral(R"( <p qn="Third" idx="4" qType="NU" isap="N" quuid="%1" cans="42"/>)").arg(uuid) +
            QStringLiteral(R"( <p qn="Fourth" idx="6" qType="AN" isap="YES" quuid="abc"/>)");
        auto s = openSession(QString(), body, QStringLiteral("L1309231102.xml"));
        // Rows follow document order and map to idx values: row 1 is idx 3 because the demographic
        // question is skipped, and rows 2 and 3 both map to 4.
        QCOMPARE(s->questionRowMap(), (QMap<int, int>{{1, 3}, {2, 4}, {3, 4}, {4, 6}}));
        QCOMPARE(s->getQuestionType(1), QStringLiteral("mc"));
        bool anonymous = false;
        s->getQuestionTypeAndAnonymity(1, anonymous);
        QVERIFY(anonymous);
        // Row 2 is the question named Second, but its key 4 belongs to Third as well, and the
        // later element wins: the type is NU, and the uuid and anonymity are those of Third.
        QCOMPARE(s->getQuestionTypeAndAnonymity(2, anonymous), QStringLiteral("NU"));
        QVERIFY(!anonymous);
        QCOMPARE(s->getQuestionUuid(1), QUuid(uuid));
        QCOMPARE(s->getQuestionUuid(2), QUuid(uuid));
        QVERIFY(s->getQuestionUuid(4).isNull());
        QCOMPARE(s->getQuestionTypeAndAnonymity(4, anonymous), QStringLiteral("AN"));
        // The anonymity flag accepts y in either case, but not the word YES.
        QVERIFY(!anonymous);
        QVERIFY(s->isQuestionDeleted(1));
        QVERIFY(!s->isQuestionDeleted(2));
        QStringList properties, answers;
        s->getQuestionProperties(1, properties, answers);
        QCOMPARE(properties, (QStringList{"N", "1.5", "", "First", "", "10:01:00", "10:00:00", "16", "y", "Y", "mc",
                                          "{" + uuid + "}", ""}));
        // The stored key "2" of a multiple-choice question is returned as the letter B.
        QCOMPARE(answers, QStringList{"B"});
        // Image names use the idx and not the row: row 1 has idx 3 and so the suffix C3, and row 2
        // has the suffix Q4.
        QCOMPARE(s->getChartImage(1), m_course + QStringLiteral("/Images/L1309231102_C3.jpg"));
        QCOMPARE(s->getDesktopImage(2), m_course + QStringLiteral("/Images/L1309231102_Q4.jpg"));
        // The question at idx 3 is deleted and the two elements with idx 4 count once, which
        // leaves 4 and 6.
        QCOMPARE(s->getActiveQuestionCount(), 2);
        QCOMPARE(
            std::make_unique<clsSession>(5, sessionPath("L1309231102.xml"), m_course, "L1309231102.xml")->sessionName(),
            QStringLiteral("Session 5"));
    }

    void imagePathsStayInTheCourse()
    {
        // The course name itself contains SessionData, so deriving the Images folder from the
        // first match of that word in the path would lead out of the course.
        const QString course = m_work->makeCourse(QStringLiteral("SessionData course"));
        const QString path = course + QStringLiteral("/SessionData/L1309231102.xml");
        // The idx holds a relative path. It goes into the image file name, where it must not move
        // the path to a parent folder.
        QVERIFY(tallomir::test::writeAll(path, R"(<ssn><p qn="Q" idx="../../x" qType="MC"/></ssn>)"));
        clsSession s(1, path, course, QStringLiteral("L1309231102.xml"));
        const QString chart = s.getChartImage(1);
        QVERIFY2(chart.startsWith(course + QStringLiteral("/Images/L1309231102_C")), qPrintable(chart));
        QVERIFY(!chart.contains(QStringLiteral("/..")));
    }

    // --- question tables and results ---------------------------------------

    void questionTableCounts()
    {
        // Question 1 has a right, a wrong and a blank vote; question 2 has no correct answer;
        // question 3 has two correct answers and older value forms; question 4 has a lower-case
        // key.
        const QString body =
            mcQuestion(1, "A", {"3||1.00", "1||0.00"},
                       vote("#0A0B0C0D", "A") + vote("#1A2B3C4D", "C") + vote("#22334411", " "), "anypt=\"0.5\"") +
            mcQuestion(2, "", {}, vote("#0A0B0C0D", "A"), "anypt=\"0.5\"") +
            mcQuestion(3, "A|C", {"1,1.00", "5", "0||0", "0||0", "0||0"},
                       vote("#0A0B0C0D", "C") + vote("#1A2B3C4D", "B")) +
            mcQuestion(4, "b", {"0||0", "0||0"}, vote("#0A0B0C0D", "B"));
        auto s = openSession(QStringLiteral(R"(part="0" perf="0" minrep="0")"), body);
        // Returns the first value of a property, or an empty string when the question or the
        // property is absent.
        auto prop = [&s](int key, const char *name) {
            return s->questionTable().value(key).value(QLatin1String(name)).value(0);
        };
        // The blank vote counts as a participant but neither as correct nor as incorrect: 3 = 1 +
        // 1 + 1 blank.
        QCOMPARE(prop(1, "TotalParticipants"), QStringLiteral("3"));
        QCOMPARE(prop(1, "CorrectResponseCount"), QStringLiteral("1"));
        QCOMPARE(prop(1, "InCorrectResponseCount"), QStringLiteral("1"));
        QCOMPARE(prop(1, "ResponseCount"), QStringLiteral("0"));
        QCOMPARE(prop(1, "PointsPossible"), QStringLiteral("1.50"));
        // One point shared among three participants, the blank one included, is 0.33.
        QCOMPARE(prop(1, "Average"), QStringLiteral("0.33"));
        QCOMPARE(prop(2, "PointsPossible"), QStringLiteral("0.50"));
        // Without a correct answer a vote cannot be right or wrong, so it goes into ResponseCount,
        // which stays 0 for question 1.
        QCOMPARE(prop(2, "ResponseCount"), QStringLiteral("1"));
        QCOMPARE(prop(3, "CorrectAnswer"), QStringLiteral("A|C"));
        // Either part of "A|C" is correct on its own: the vote C counts as right and B as wrong.
        QCOMPARE(prop(3, "CorrectResponseCount"), QStringLiteral("1"));
        QCOMPARE(prop(3, "InCorrectResponseCount"), QStringLiteral("1"));
        QCOMPARE(prop(4, "CorrectAnswer"), QStringLiteral("b"));
        // These counts compare the case of letters: the vote B does not match the key b.
        QCOMPARE(prop(4, "InCorrectResponseCount"), QStringLiteral("1"));
        QCOMPARE(prop(4, "CorrectAnswerPoints"), QStringLiteral("1"));

        const auto statistics = s->answerStatisticsTable();
        // Shares come from the response attributes and not from the vote elements: 3 and 1 votes
        // give 75 and 25 percent, although the file holds one vote each for A and C.
        QCOMPARE(statistics.value(1).value("a").value("Percentage"), QStringLiteral("75"));
        QCOMPARE(statistics.value(1).value("b").value("Percentage"), QStringLiteral("25"));
        QCOMPARE(statistics.value(1).value("b").value("Points"), QStringLiteral("0.00"));
        QCOMPARE(statistics.value(3).value("a").value("VoteCount"), QStringLiteral("1"));
        QCOMPARE(statistics.value(3).value("a").value("Points"), QStringLiteral("1.00"));
        // The value "5" has a count without points, so the points read "0".
        QCOMPARE(statistics.value(3).value("b").value("VoteCount"), QStringLiteral("5"));
        QCOMPARE(statistics.value(3).value("b").value("Points"), QStringLiteral("0"));
        // With no votes on any choice the share is 0.00 and no division by zero takes place.
        QCOMPARE(statistics.value(4).value("a").value("Percentage"), QStringLiteral("0.00"));
        QCOMPARE(s->getCorrectAnswers(3), (QStringList{"A", "C"}));
    }

    void correctAnswers_data()
    {
        QTest::addColumn<QString>("cans");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("one") << "42" << QStringList{"42"};
        QTest::newRow("two") << "A|C" << QStringList{"A", "C"};
        // Empty parts between separators are kept, so positions in the list match those in the
        // file.
        QTest::newRow("empty part") << "A||C" << QStringList{"A", "", "C"};
        QTest::newRow("outer blanks") << " A|C " << QStringList{"A", "C"};
        // Trimming is applied to the whole attribute before it is split, so blanks next to the
        // separator remain.
        QTest::newRow("inner blanks") << "A | C" << QStringList{"A ", " C"};
        // An empty attribute gives one empty answer, while a row without a question gives an empty
        // list in rowsWithoutQuestion().
        QTest::newRow("none") << "" << QStringList{""};
    }

    void correctAnswers()
    {
        QFETCH(QString, cans);
        auto s = openSession(QString(), QStringLiteral(R"( <p qn="Q" idx="1" qType="LA" cans="%1"/>)").arg(cans));
        QTEST(s->getCorrectAnswers(1), "answers");
    }

    void answerStatistics()
    {
        auto s = openSession(QString(), mcQuestion(1, "A", {"4||1,234.50", "7||0", "4||0.00"}, QString()) +
                                            mcQuestion(2, "A", {"3||1", "6||0"}, QString()));
        QStringList order{"x"};
        const auto statistics = s->getAnswerStatistics(1, &order);
        // The letters are appended by falling vote count, and ties keep letter order: b has 7, a
        // and c have 4 each, d and e have 0. The entry x stays in front.
        QCOMPARE(order, (QStringList{"x", "b", "a", "c", "d", "e"}));
        s->getAnswerStatistics(1, &order);
        // The second call appends five more and clears nothing: 1 + 5 + 5 = 11.
        QCOMPARE(order.size(), 11);
        QCOMPARE(statistics.keys(), (QStringList{"a", "b", "c", "d", "e"}));
        QCOMPARE(statistics.value("a").value("Points"), 1234.5);
        QCOMPARE(statistics.value("a").value("VoteCount"), 4.0);
        QCOMPARE(statistics.value("d").value("Percentage"), 0.0);
        QCOMPARE(statistics.value("a").size(), 3);
        // 3 of 9 votes are 33.3333... percent; scaling and rounding avoids comparing an endless
        // fraction.
        QCOMPARE(qRound(s->getAnswerStatistics(2).value("a").value("Percentage") * 10000), 333333);
        QStringList untouched{"y"};
        QVERIFY(s->getAnswerStatistics(5, &untouched).isEmpty());
        QCOMPARE(untouched, QStringList{"y"});
    }

    void studentAnswersAndPoints()
    {
        const QString body =
            mcQuestion(1, "A", {"1||2.00", "1||0.50"},
                       vote("1a2b", "a") + vote("#1A2B", "B") + vote("#0A0B0C0D", "A", "Smith") +
                           vote("#22334411", "")) +
            QStringLiteral(
                R"( <p qn="Q" idx="2" qType="NU" sig="3"><respLs><respR respLS="3.14" respCP="2||2.00" respS="3.14"/>)"
                R"(</respLs>)") +
            vote("#0A0B0C0D", "3.14159") + vote("#1A2B3C4D", "%ap%") + QStringLiteral(" </p>\n") +
            QStringLiteral(R"( <p qn="Q" idx="03" qType="MC" resp_a="1||1"/>)") +
            mcQuestion(4, "A", {"1||1.00"}, vote("#0A0B0C0D", "A")).replace("Question 4", "Demographics Question 4") +
            QStringLiteral(R"( <p qn="Q" qType="MC" resp_a="1||1"><v id="#0A0B0C0D" ans="A"/></p>)");
        auto s = openSession(QStringLiteral(R"(perf="1")"), body);
        const QHash<QString, QString> answers = s->getStudentAnswers(1);
        // "1a2b" and "#1A2B" are one clicker, filed under the padded upper-case id, and the later
        // vote B wins. This is why four votes give three entries.
        QCOMPARE(answers.value("#00001A2B"), QStringLiteral("B"));
        QCOMPARE(answers.value("#0A0B0C0D"), QStringLiteral("A"));
        QCOMPARE(answers.value("#22334411", "missing"), QString());
        QCOMPARE(answers.size(), 3);
        const QHash<QString, double> points = s->getStudentPoints(1);
        QCOMPARE(points.value("#00001A2B"), 0.5);
        // Stored answer A earns the points of resp_a, before the performance cap.
        QCOMPARE(points.value("#0A0B0C0D"), 2.0);
        // A blank vote has an entry with 0 points here, whereas getStudentQuestionPoints() gives
        // -1 for one.
        QCOMPARE(points.value("#22334411", -1), 0.0);
        const QHash<QString, double> numeric = s->getStudentPoints(2);
        // 3.14159 is cut to 3.14 before it is compared, and the placeholder takes the points of
        // the first row, so both students earn 2.
        QCOMPARE(numeric.value("#0A0B0C0D"), 2.0);
        QCOMPARE(numeric.value("#1A2B3C4D"), 2.0);
        // idx "03" and a missing idx have rows and statistics but no answers.
        QCOMPARE(s->getQuestionKey(3), 3);
        QVERIFY(s->getStudentAnswers(3).isEmpty());
        QVERIFY(s->getStudentPoints(3).isEmpty());
        // A question with resp_a alone has statistics for one choice; absent attributes are not
        // filled in.
        QCOMPARE(s->getAnswerStatistics(3).size(), 1);
        // The demographic question before it gets no row, so row 4 is the question without an idx,
        // whose key is 0.
        QCOMPARE(s->getQuestionKey(4), 0);
        QCOMPARE(s->getAnswerStatistics(4).size(), 1);
        QVERIFY(s->getStudentAnswers(4).isEmpty());
    }
};

// Generates a main() with a QCoreApplication, so the tests run without a display. The moc output
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestClsSession)
#include "tst_clssession.moc"
