/*
 * Runs the edit methods of clsSession on small XML files in a temporary course folder and checks
 * what lands on disk as well as what the object reports. A test writes its text with write or
 * writeSession, loads it with open, calls an edit, then reads the file again with QDom or through
 * a second session. Slots ending in _data fill the table of cases for the slot of the same name.
 * The tests share one file name, so a test has to write its own file before opening it. Where an
 * edit must leave the file alone, an appended marker or a byte comparison shows it.
 */
#include "sessionfiles/clssession.h"
#include "testsupport.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <functional>
#include <memory>

using tallomir::test::readAll;
using tallomir::test::TempWorkFolder;

using tallomir::test::FileSizeLimit;

namespace {

// Three scored questions (rows 1-3) and a demographics question. Remote A
// answers everything correctly (3 points each), B wrongly (1 point each);
// participation 2 for one answered question.
const char kSession[] = R"(<!--ssn : Session tag-->
<ssn ssnn="Week 1" MinPart_S="at least one question" part="2" perf="0" minrep="1" cdts="1309231102" suuid="">
 <p qn="Question 1" idx="1" qType="MC" isDel="N" cans="A" anspt="2.00" anypt="1.00" resp_a="1||3.00" resp_b="1||1.00">
  <v id="#0000000A" ans="A" lto="Ann"/>
  <v id="#0000000B" ans="B" lto=""/>
 </p>
 <p qn="Question 2" idx="2" qType="AN" sig="16" isDel="N" cans="paris" anspt="2.00" anypt="1.00">
  <v id="#0000000A" ans="Paris" lto=" ANN "/>
  <v id="#0000000B" ans="PARIGI"/>
  <respLs>
   <respR respLS="paris" respS="PARIS" respCP="1||3.00"/>
   <respR respLS="parigi" respS="PARIGI" respCP="1||1.00"/>
  </respLs>
 </p>
 <p qn="Question 3" idx="3" qType="NU" sig="3" isDel="N" cans="3.14" anspt="2.00" anypt="1.00">
  <v id="#0000000A" ans="3.14159"/>
  <v id="#0000000B" ans="3.2"/>
  <respLs>
   <respR respLS="3.14" respS="3.14" respCP="1||3.00"/>
   <respR respLS="3.2" respS="3.2" respCP="1||1.00"/>
  </respLs>
 </p>
 <p qn="Demographics Question 1" idx="4" qType="MC" isDel="N" cans="" anspt="5.00" anypt="5.00" resp_a="1||5.00">
  <v id="#0000000A" ans="A" lto="Ann"/>
 </p>
</ssn>
)";

// The ids are spelled as in the votes, with the hash sign. The lists from
// getLoanedClickersByStudent carry them without it, hence kA.mid(1) in that test.
const QString kA = QStringLiteral("#0000000A");
// Appended to a file: a rewrite keeps the comment but not this spacing.
const char kMarker[] = "<!--marker-->  \n\n";
const QString kB = QStringLiteral("#0000000B");

// A file that does not parse gives an empty document with a null root. Reads on null QDom elements
// return empty texts, so a caller sees a mismatch and not a crash.
QDomDocument parse(const QString &path)
{
    QDomDocument document;
    document.setContent(readAll(path));
    return document;
}

// Takes the first p with this idx in file order, demographics questions included, or a null
// element when there is none. Where a demographics question shares the idx of a scored one, as in
// setCorrectAnswer, the test walks the siblings instead.
QDomElement questionOf(const QDomDocument &document, int idx)
{
    for (QDomElement p = document.documentElement().firstChildElement(QStringLiteral("p")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("p"))) {
        if (p.attribute(QStringLiteral("idx")) == QString::number(idx))
            return p;
    }
    return QDomElement();
}

QDomElement questionOf(const QString &path, int idx)
{
    // The document is a temporary, but QDom nodes are handles with a reference count, so the
    // caller can still read the element and what hangs below it.
    return questionOf(parse(path), idx);
}

// Response rows of a question as "respLS=respCP" (respS added when it is not
// respLS upper-cased), in file order; "|" between respLs lists.
QStringList rowsOf(const QDomElement &question)
{
    QStringList rows;
    for (QDomElement list = question.firstChildElement(QStringLiteral("respLs")); !list.isNull();
         list = list.nextSiblingElement(QStringLiteral("respLs"))) {
        // A list that starts while rows is still empty adds no separator, so a lone empty respLs
        // looks the same as no list at all. setScoringRepricesResponses therefore looks for the
        // respLs element itself.
        if (!rows.isEmpty())
            rows.append(QStringLiteral("|"));
        for (QDomElement r = list.firstChildElement(QStringLiteral("respR")); !r.isNull();
             r = r.nextSiblingElement(QStringLiteral("respR"))) {
            QString text =
                r.attribute(QStringLiteral("respLS")) + QLatin1Char('=') + r.attribute(QStringLiteral("respCP"));
            // With respLS "paris" and respS "PARIS" the text stays "paris=1||3.00"; a respS of
            // "Paris" would give "paris=1||3.00 S=Paris". A row without respS adds nothing.
            if (r.hasAttribute(QStringLiteral("respS")) &&
                r.attribute(QStringLiteral("respS")) != r.attribute(QStringLiteral("respLS")).toUpper())
                text += QStringLiteral(" S=") + r.attribute(QStringLiteral("respS"));
            rows.append(text);
        }
    }
    return rows;
}

// Keeps an absent attribute apart from an empty one: absent gives "-", empty gives an empty text.
// The lto checks need this, as a cleared lto stays in the file with no text.
QStringList votesOf(const QDomElement &question, const QString &attribute)
{
    QStringList values;
    for (QDomElement v = question.firstChildElement(QStringLiteral("v")); !v.isNull();
         v = v.nextSiblingElement(QStringLiteral("v")))
        values.append(v.attribute(attribute, QStringLiteral("-")));
    return values;
}

using Edit = std::function<bool(clsSession &)>;

} // namespace

// Lets QTest keep a callable in its table of cases, through addColumn and QFETCH. The macro
// specialises a template of the global namespace, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Edit)

class TestSessionEdits : public QObject
{
    Q_OBJECT

private:
    // Held as a member so that it lives as long as the test object: the slots work below the
    // course folder that initTestCase creates in it.
    std::unique_ptr<TempWorkFolder> m_work;
    QString m_course;

    // With the default name each write replaces the file of the test before it, so SessionData
    // holds a single file. everyEdit counts on that.
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("L1309231102.xml"))
    {
        const QString path = m_course + QStringLiteral("/SessionData/") + name;
        QFile::remove(path);
        // QVERIFY ends in a plain return and cannot stand in a function that returns a value, so a
        // failed write aborts the run with qFatal.
        if (!tallomir::test::writeAll(path, bytes))
            qFatal("cannot write fixture");
        return path;
    }

    // The standard session with one text replaced.
    QString writeSession(const QString &from = QString(), const QString &to = QString())
    {
        QString text = QString::fromUtf8(kSession);
        if (!from.isEmpty()) {
            // A text that matches nothing would leave the standard session in place and the test
            // would check the wrong case, so the run stops here. If the text occurs more than
            // once, replace changes every occurrence.
            if (!text.contains(from))
                qFatal("fixture text not found");
            text.replace(from, to);
        }
        return write(text.toUtf8());
    }

    // The number shows up in the fallback name: a file without a usable ssnn is called "Session
    // 7".
    std::unique_ptr<clsSession> open(const QString &path, int number = 7)
    {
        return std::make_unique<clsSession>(number, path, m_course, QFileInfo(path).fileName());
    }

    // The scores in memory agree with a fresh read of the file.
    static void verifyScoresFollowFile(clsSession &s, double a, double b)
    {
        // A failing QCOMPARE returns from this helper alone; the calling test is marked as failed
        // but goes on with its next line.
        QCOMPARE(s.getStudentTotalScore(kA), a);
        QCOMPARE(s.getStudentTotalScore(kB), b);
        // The second session gets another number and no course folder, so equal totals show that
        // the file alone carries the scores.
        clsSession fresh(1, s.getFilePath(), QString(), QFileInfo(s.getFilePath()).fileName());
        QCOMPARE(fresh.getStudentTotalScore(kA), a);
        QCOMPARE(fresh.getStudentTotalScore(kB), b);
    }

    // Appends a comment to the file: still there after an edit means no save.
    static void markFile(const QString &path)
    {
        // The QFile is local, so the marker is flushed and the file closed before the caller goes
        // on. Tests mark the file after opening the session, so the document in memory does not
        // hold the marker.
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write(kMarker);
    }
    // Compares the exact tail, blanks and newlines included. Whether an edit writes the document
    // from memory or reads the file first, the rewritten text ends differently.
    static bool stillMarked(const QString &path) { return readAll(path).endsWith(kMarker); }

private slots:
    void initTestCase();
    void everyEdit_data();
    void everyEdit();
    void setScoringRules_data();
    void setScoringRules();
    void setScoringRepricesResponses();
    void setResponsePoints_data();
    void setResponsePoints();
    void setCorrectAnswer_data();
    void setCorrectAnswer();
    void setCorrectAnswerScoresFollow();
    void getSigCharacters_data();
    void getSigCharacters();
    void setSigCharacters_data();
    void setSigCharacters();
    void setSigCharactersLeavesFileAlone_data();
    void setSigCharactersLeavesFileAlone();
    void setSigCharactersScoresFollow();
    void setSigCharactersForAN();
    void clearLoanedTo();
    void removeClickerVotes_data();
    void removeClickerVotes();
    void deleteQuestionsByName();
    void markQuestionAndMinrep_data();
    void markQuestionAndMinrep();
    void deleteAndRestoreQuestion();
    void removeClickerQuestionMatchesExactly();
    void sessionName_data();
    void sessionName();
    void setSessionName();
    void saveDocumentToMissingFolder();
    void olderEncodingStaysReadable();
};

void TestSessionEdits::initTestCase()
{
    m_work = std::make_unique<TempWorkFolder>();
    m_course = m_work->makeCourse(QStringLiteral("Geo"));
    // German formats swap the separators, 1.234,50 for 1,234.50. The tests expect a comma for
    // thousands and a point for decimals, so code that formats or reads with the default locale
    // fails them. QTest runs initTestCase before the other slots, so this holds for all of them.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// --- every edit ---------------------------------------------------------
void TestSessionEdits::everyEdit_data()
{
    // Each callable runs three times: with saving blocked, with room on disk and on a broken file.
    // A row needs arguments that really change the standard session, because the second run
    // compares bytes, and a result that tells whether the save worked.
    QTest::addColumn<Edit>("edit");
    QString rule = QStringLiteral("100% of questions");
    // The closure owns its copy of rule, and mutable makes that copy a modifiable string for the
    // call. Part goes from 2 to 5, so the file has to change.
    QTest::newRow("setScoring") << Edit([rule](clsSession &s) mutable { return s.setScoring(2, 1, rule, 5, 0); });
    QTest::newRow("setResponsePoints") << Edit([](clsSession &s) {
        QString b = QStringLiteral("b");
        return s.setResponsePoints(1, b, 2.5, false);
    });
    QTest::newRow("setCorrectAnswer") << Edit([](clsSession &s) {
        return s.setCorrectAnswer(1, {{QStringLiteral("B"), -1}}, false);
    });
    QTest::newRow("setSigCharacters") << Edit([](clsSession &s) { return s.setSigCharacters(3, 2); });
    QTest::newRow("setSigCharactersForAN")
        << Edit([](clsSession &s) { return s.setSigCharactersForAN(QString(), 2, 3); });
    QTest::newRow("clearLoanedTo") << Edit([](clsSession &s) { return s.clearLoanedTo(QStringLiteral("ann")); });
    QTest::newRow("removeClickerVotes") << Edit(
        [](clsSession &s) { return s.removeClickerVotes(QStringLiteral("B")); });
    QTest::newRow("deleteQuestionsByName")
        << Edit([](clsSession &s) { return s.deleteQuestionsByName(QStringLiteral("question 1")); });
    QTest::newRow("deleteQuestion") << Edit([](clsSession &s) { return s.deleteQuestion(1); });
    QTest::newRow("removeClickerQuestion")
        << Edit([](clsSession &s) { return s.removeClickerQuestion(s.getFilePath(), kA, QStringLiteral("x")); });
    QTest::newRow("setSessionName") << Edit([](clsSession &s) { return s.setSessionName(QStringLiteral("Renamed")); });
}

void TestSessionEdits::everyEdit()
{
    QFETCH(Edit, edit);

    // A save that fails is reported, and memory shows the file as it is.
    {
        const QString path = writeSession();
        const QByteArray before = readAll(path);
        auto s = open(path);
        verifyScoresFollowFile(*s, 11.0, 5.0);
        bool result = true;
        {
            // The limit applies to the inner block alone. It has to be gone before the two
            // saveDocument calls below, which must succeed.
            FileSizeLimit limit;
            result = edit(*s);
        }
        QVERIFY(!result);
        QCOMPARE(readAll(path), before);
        // SessionData must hold the session and nothing else, so a helper file left behind by the
        // failed save would show up here.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1);
        verifyScoresFollowFile(*s, 11.0, 5.0);
        // The document in memory is the file's, so no later save brings the edit back.
        const QString memory = m_course + QStringLiteral("/memory.xml");
        // Both copies go to the course folder and not to SessionData, which keeps the file count
        // above at one.
        const QString disk = m_course + QStringLiteral("/disk.xml");
        QVERIFY(s->saveDocument(memory));
        // A new session loaded from the untouched file gives the reference text. Writing both
        // through saveDocument cancels out differences between the file's own layout and its saved
        // form.
        QVERIFY(open(path)->saveDocument(disk));
        QCOMPARE(readAll(memory), readAll(disk));
        QCOMPARE(s->getSessionName(), QStringLiteral("Week 1"));
    }
    // The same edit with room on disk changes the file.
    {
        const QString path = writeSession();
        const QByteArray before = readAll(path);
        auto s = open(path);
        QVERIFY(edit(*s));
        QVERIFY(readAll(path) != before);
        QVERIFY(!open(path)->loadFailed());
    }
    // A file that does not parse is never written over.
    {
        // 400 bytes end well before the closing tag of the session, so the XML is not well formed
        // and loadFailed has to report it.
        const QByteArray broken = QByteArray(kSession).left(400);
        const QString path = write(broken);
        auto s = open(path);
        QVERIFY(s->loadFailed());
        QVERIFY(!edit(*s));
        QCOMPARE(readAll(path), broken);
    }
}

// --- scoring settings ---------------------------------------------------
void TestSessionEdits::setScoringRules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<double>("part");
    QTest::addColumn<double>("perf");
    QTest::addColumn<QString>("minrep");
    QTest::addColumn<QString>("partText");
    QTest::addColumn<QString>("perfText");
    // 10 questions of which 2 are deleted: N = 8.
    QTest::newRow("100%") << "100% of questions" << 3.0 << 0.0 << "8"
                          << "3.00"
                          << "0.00";
    // 0.75 * 8 = 6. The points 1234.5 check the written form, two decimals and a comma between
    // thousands.
    QTest::newRow("75%") << "at least 75% of the questions" << 1234.5 << 6.0 << "6"
                         << "1,234.50"
                         << "6.00";
    QTest::newRow("50%") << "at least 50% of the questions" << 0.0 << 2.0 << "4"
                         << "0.00"
                         << "2.00";
    // Negative points mean no change: the file starts with part 9 and perf 7 and keeps both, not
    // even reformatted to two decimals. The rule is still applied, 8 - 1 = 7.
    QTest::newRow("all but one") << "all but one question" << -1.0 << -2.0 << "7"
                                 << "9"
                                 << "7";
    QTest::newRow("one") << "at least one question" << 1.0 << 0.0 << "1"
                         << "1.00"
                         << "0.00";
    // A text that is none of the known rules falls back to a minimum of one answer and is still
    // stored in MinPart_S.
    QTest::newRow("other text") << "most" << 1.0 << 0.0 << "1"
                                << "1.00"
                                << "0.00";
}

void TestSessionEdits::setScoringRules()
{
    QFETCH(QString, rule);
    QFETCH(double, part);
    QFETCH(double, perf);
    QString body;
    for (int i = 1; i <= 10; ++i)
        body += QStringLiteral(R"( <p qn="Q%1" idx="%1" qType="MC" isDel="%2" cans="A" resp_a="0||1.00"/>)")
                    .arg(i)
                    .arg(i <= 2 ? QLatin1Char('Y') : QLatin1Char('N')) +
                QLatin1Char('\n');
    // The start values differ from the results in the table, apart from the points that must
    // survive a negative argument, so an attribute that was not written is noticed.
    const QString path =
        write(QStringLiteral(R"(<ssn MinPart_S="x" part="9" perf="7" minrep="3">%1</ssn>)").arg(body).toUtf8());
    auto s = open(path);
    QVERIFY(s->setScoring(2, 1, rule, part, perf));
    const QDomElement root = parse(path).documentElement();
    QTEST(root.attribute(QStringLiteral("minrep")), "minrep");
    QTEST(root.attribute(QStringLiteral("part")), "partText");
    QTEST(root.attribute(QStringLiteral("perf")), "perfText");
    QCOMPARE(root.attribute(QStringLiteral("MinPart_S")), rule);
    QCOMPARE(s->getMinReply(), root.attribute(QStringLiteral("minrep")).toInt());
}

void TestSessionEdits::setScoringRepricesResponses()
{
    // With 2 points for a correct answer and 1 for any answer, a correct response must end at 2 +
    // 1 = 3.00 and a wrong one at 1.00. The points in the text start at other values so that the
    // new prices stand out.
    const QString path = write(R"(<ssn MinPart_S="x" part="0" perf="0" minrep="1">
 <p qn="Q1" idx="1" qType="MC" cans="B" anspt="9" anypt="9" resp_a="0||0.00" resp_b="3,1.00" resp_c="1234||7.00">
  <v id="#0000000A" ans="B"/><v id="#0000000B" ans="A"/>
 </p>
 <p qn="Q2" idx="2" qType="AN" cans="Paris" anspt="9" anypt="9">
  <v id="#0000000A" ans="paris"/><v id="#0000000B" ans="rome"/>
  <respLs><respR respLS="rome" respS="ROME" respCP="1||4.00"/><respR respLS="paris" respS="PARIS" respCP="2||0.00"/>
   <respR respLS=" " respS=" " respCP="4||0.00"/></respLs>
  <respLs><respR respLS="paris" respS="PARIS" respCP="5||0.00"/></respLs>
 </p>
 <p qn="Q3" idx="3" qType="NU" sig="2" cans="2.9" anspt="9" anypt="9">
  <v id="#0000000A" ans="2.999"/><v id="#0000000B" ans="3.0"/>
  <respLs><respR respLS="2.999" respS="2.999" respCP="1||0.00"/><respR respLS="3.0" respS="3.0" respCP="1||0.00"/></respLs>
 </p>
 <p qn="Q4" idx="4" qType="LA" cans="">
  <respLs><respR respLS=" " respCP="1||0.00"/></respLs>
 </p>
 <p qn=" Demographics Question 1 " idx="5" qType="MC" cans="" anspt="9" anypt="9" resp_a="1||9.00"/>
</ssn>
)");
    auto s = open(path);
    QString rule = QStringLiteral("at least one question");
    QVERIFY(s->setScoring(2, 1, rule, 0, 0));
    const QDomDocument doc = parse(path);
    const QDomElement mc = questionOf(doc, 1);
    // The counts are kept and just the points change, even for an answer nobody gave. The comma
    // form "3,1.00" is read as count 3 and written back as "3||3.00"; the count 1234 comes back
    // grouped as "1,234".
    QCOMPARE(mc.attribute(QStringLiteral("resp_a")), QStringLiteral("0||1.00"));
    QCOMPARE(mc.attribute(QStringLiteral("resp_b")), QStringLiteral("3||3.00"));
    QCOMPARE(mc.attribute(QStringLiteral("resp_c")), QStringLiteral("1,234||1.00"));
    QCOMPARE(mc.attribute(QStringLiteral("anypt")), QStringLiteral("1.00"));
    QCOMPARE(mc.attribute(QStringLiteral("anspt")), QStringLiteral("2.00"));
    // Duplicates merged (the last count wins), blank rows dropped, one list, keys ascending.
    QCOMPARE(rowsOf(questionOf(doc, 2)), (QStringList{"paris=5||3.00", "rome=1||1.00"}));
    // 2.999 cut to two figures is 2.9, which is correct.
    QCOMPARE(rowsOf(questionOf(doc, 3)), (QStringList{"2.999=1||3.00", "3.0=1||1.00"}));
    QCOMPARE(rowsOf(questionOf(doc, 4)), QStringList());
    // Question 4 had a single blank row. Once that is dropped, the empty respLs goes as well.
    QVERIFY(questionOf(doc, 4).firstChildElement(QStringLiteral("respLs")).isNull());
    // The name has blanks around it and is still recognised as a demographics question, so its
    // points stay at 9.
    const QDomElement demographic = questionOf(doc, 5);
    QCOMPARE(demographic.attribute(QStringLiteral("anypt")), QStringLiteral("9"));
    QCOMPARE(demographic.attribute(QStringLiteral("resp_a")), QStringLiteral("1||9.00"));
    // A: B, paris, 2.999 all correct; B: A, rome, 3.0 all wrong.
    verifyScoresFollowFile(*s, 9.0, 3.0);
}

// --- one response's points ----------------------------------------------
void TestSessionEdits::setResponsePoints_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("attribute"); // on the question, or "row:<respLS>"
    QTest::addColumn<QString>("expected");  // empty: nothing saved
    // The response is trimmed before the lookup. The count 1 stays and 2.5 is written with two
    // decimals.
    QTest::newRow("MC value") << 1 << " b "
                              << "resp_b"
                              << "1||2.50";
    QTest::newRow("MC comma value") << 1 << "c"
                                    << "resp_c"
                                    << "4||2.50";
    QTest::newRow("MC same value") << 1 << "d"
                                   << "resp_d"
                                   << "";
    // A response without an entry is not added: the call succeeds without a save. The case
    // mismatch and the unknown row below end the same way.
    QTest::newRow("MC unknown answer") << 1 << "e"
                                       << "resp_e"
                                       << "";
    QTest::newRow("AN row") << 2 << "parigi"
                            << "row:parigi"
                            << "1||2.50";
    // A row without respCP is read as count 0, which gives "0||2.50".
    QTest::newRow("AN row without respCP") << 2 << "roma"
                                           << "row:roma"
                                           << "0||2.50";
    // Text rows are matched by their exact respLS, so "PARIGI" does not reach "parigi".
    QTest::newRow("AN case differs") << 2 << "PARIGI"
                                     << "row:parigi"
                                     << "";
    QTest::newRow("row not in table") << 9 << "b"
                                      << "resp_b"
                                      << "";
}

void TestSessionEdits::setResponsePoints()
{
    QFETCH(int, row);
    QFETCH(QString, response);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    // Adds resp_c in comma form and resp_d already at 2.50 to question 1; below, question 2 gets a
    // roma row without respCP. The second write lands on the same path and has to come before
    // open.
    const QString path = writeSession(QStringLiteral(R"(resp_b="1||1.00">)"),
                                      QStringLiteral(R"(resp_b="1||1.00" resp_c="4,1.00" resp_d="2||2.50">)"));
    QString text = QString::fromUtf8(readAll(path));
    text.replace(QStringLiteral("</respLs>\n </p>\n <p qn=\"Question 3\""),
                 QStringLiteral(" <respR respLS=\"roma\" respS=\"ROMA\"/>\n  </respLs>\n </p>\n <p qn=\"Question 3\""));
    write(text.toUtf8());
    auto s = open(path);
    markFile(path);
    QVERIFY(s->setResponsePoints(row, response, 2.5, false));
    if (expected.isEmpty()) {
        QVERIFY(stillMarked(path));
        return;
    }
    QVERIFY(!stillMarked(path));
    const QDomElement question = questionOf(path, row);
    // The prefix "row:" is four characters long, so mid(4) leaves "parigi" and the text sought is
    // "parigi=1||2.50".
    if (attribute.startsWith(QLatin1String("row:")))
        QVERIFY2(rowsOf(question).contains(attribute.mid(4) + QLatin1Char('=') + expected),
                 qPrintable(rowsOf(question).join(QLatin1Char(' '))));
    else
        QCOMPARE(question.attribute(attribute), expected);
    // Remote B chose B in question 1, so its total moves to 5 - 1 + 2.5 = 6.5 while A stays at 11.
    if (attribute == QLatin1String("resp_b"))
        verifyScoresFollowFile(*s, 11.0, 6.5);
    // Called again with the same points: an attribute is not written again.
    markFile(path);
    QVERIFY(s->setResponsePoints(row, response, 2.5, false));
    // A multiple choice entry that already has these points is left alone, but a text row is saved
    // again even with equal points, so there the marker is gone.
    QCOMPARE(stillMarked(path), !attribute.startsWith(QLatin1String("row:")));
}

// --- correct answers ----------------------------------------------------
void TestSessionEdits::setCorrectAnswer_data()
{
    QTest::addColumn<QString>("question"); // the p element, without votes
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("expected"); // attribute=value, rows=..., cansLs=...; empty: no save
    // The comparison with cans ignores case, so nothing is saved and even the 9.00 of resp_a
    // stays, although 2 + 1 would be 3.00.
    QTest::newRow("same answers in other case")
        << R"(<p qn="Q" idx="1" qType="MC" cans="A|C" anspt="2" anypt="1" resp_a="1||9.00"/>)" << QStringList{"a", "c"}
        << QStringList();
    // The map sorts its keys, so C and A become "A|C". The new correct answers get 2 + 1 = 3.00,
    // while B, no longer correct, takes the anypt text as it stands, "1" and not "1.00".
    QTest::newRow("keys in ascending order")
        << R"(<p qn="Q" idx="1" qType="MC" cans="B" anspt="2" anypt="1" resp_a="1||1.00" resp_b="2||3.00" resp_c="0||1.00"/>)"
        << QStringList{"C", "A"} << QStringList{"cans=A|C", "resp_a=1||3.00", "resp_b=2||1", "resp_c=0||3.00"};
    QTest::newRow("answer that stays correct keeps its points")
        << R"(<p qn="Q" idx="1" qType="MC" cans="A" anspt="2" anypt="1" resp_a="1||7.00"/>)" << QStringList{"A", "B"}
        << QStringList{"cans=A|B", "resp_a=1||7.00", "resp_b=0||3.00"};
    // D has count 0 and drops to anypt but keeps its attribute in an MC question; the TF case
    // below has the same entry removed. A comes in at 2 + 0.50 = 2.50.
    QTest::newRow("MC answer nobody gave stops being correct")
        << R"(<p qn="Q" idx="1" qType="MC" cans="D" anspt="2" anypt="0.50" resp_d="0||2.50"/>)" << QStringList{"A"}
        << QStringList{"cans=A", "resp_d=0||0.50", "resp_a=0||2.50"};
    // resp_e was not a correct answer before and is not one now, so it is left as it is. The "-"
    // stands for an attribute that is gone.
    QTest::newRow("other attribute type removes an unanswered one")
        << R"(<p qn="Q" idx="1" qType="TF" cans="D" anspt="2" anypt="0.50" resp_d="0||2.50" resp_e="3||2.50"/>)"
        << QStringList{"A"} << QStringList{"resp_d=-", "resp_e=3||2.50", "resp_a=0||2.50"};
    QTest::newRow("without anypt")
        << R"(<p qn="Q" idx="1" qType="MC" cans="A" anspt="2" resp_a="1||3.00" resp_b="1||1.00"/>)" << QStringList{"B"}
        << QStringList{"resp_a=1||0.00", "resp_b=1||3.00"};
    // 1,233.5 + 1 = 1,234.50: the comma is understood on reading and put back on writing.
    QTest::newRow("grouped points")
        << R"(<p qn="Q" idx="1" qType="MC" cans="A" anspt="1,233.5" anypt="1" resp_a="1||3.00"/>)" << QStringList{"B"}
        << QStringList{"resp_b=0||1,234.50"};
    // rome falls to anypt, paris rises to 3.00, and the lyon row without respCP starts from count
    // 0. oslo has no row and gets none. Capitals sort before small letters in the map, hence Lyon
    // before oslo; rows are matched without regard to case, and cansLs holds the answers in
    // capitals.
    QTest::newRow("text answer")
        << R"(<p qn="Q" idx="1" qType="AN" cans="rome" anspt="2" anypt="1"><respLs><respR respLS="rome" respCP="2||3.00"/><respR respLS="paris" respCP="1||1.00"/><respR respLS="lyon"/></respLs><cansLs><cansR cans="ROME"/></cansLs><cansLs/></p>)"
        << QStringList{"paris", "Lyon", "oslo"}
        << QStringList{"cans=Lyon|oslo|paris", "rows=rome=2||1,paris=1||3.00,lyon=0||3.00", "cansLs=LYON|OSLO|PARIS"};
    // An empty map is a valid request: cans and its list are emptied, and the former answer drops
    // to anypt with its row and count kept.
    QTest::newRow("empty map clears")
        << R"(<p qn="Q" idx="1" qType="AN" cans="rome" anspt="2" anypt="1"><respLs><respR respLS="rome" respCP="2||3.00"/></respLs><cansLs><cansR cans="ROME"/></cansLs></p>)"
        << QStringList() << QStringList{"cans=", "rows=rome=2||1", "cansLs="};
}

void TestSessionEdits::setCorrectAnswer()
{
    QFETCH(QString, question);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, expected);
    // The demographics question comes first and also has idx 1. Row 1 has to mean the scored
    // question behind it, so the first p must still have cans A afterwards.
    const QString path = write(QStringLiteral(R"(<ssn part="0" perf="0" minrep="1">
 <p qn=" Demographics Question 1" idx="1" qType="MC" cans="A" resp_a="1||1.00"/>
 %1
</ssn>
)")
                                   .arg(question)
                                   .toUtf8());
    auto s = open(path);
    markFile(path);
    QMap<QString, double> map;
    for (const QString &a : answers)
        map.insert(a, -1);
    QVERIFY(s->setCorrectAnswer(1, map, false));
    QCOMPARE(stillMarked(path), expected.isEmpty());
    const QDomDocument doc = parse(path);
    QDomElement p = doc.documentElement().firstChildElement(QStringLiteral("p")).nextSiblingElement();
    QCOMPARE(doc.documentElement().firstChildElement(QStringLiteral("p")).attribute(QStringLiteral("cans")),
             QStringLiteral("A"));
    for (const QString &e : expected) {
        // The first "=" alone separates name from value, as rows hold more of them:
        // "rows=rome=2||1" gives the name rows and the value "rome=2||1".
        const QString name = e.section(QLatin1Char('='), 0, 0);
        const QString value = e.section(QLatin1Char('='), 1);
        if (name == QLatin1String("rows")) {
            QCOMPARE(rowsOf(p).join(QLatin1Char(',')), value);
        } else if (name == QLatin1String("cansLs")) {
            QStringList parts;
            // Gathers the entries of every cansLs list, so an old entry left in a second list
            // would spoil the joined text.
            for (QDomElement l = p.firstChildElement(QStringLiteral("cansLs")); !l.isNull();
                 l = l.nextSiblingElement(QStringLiteral("cansLs")))
                for (QDomElement c = l.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                    parts.append(c.attribute(QStringLiteral("cans")));
            QCOMPARE(parts.join(QLatin1Char('|')), value);
        } else {
            QCOMPARE(p.attribute(name, QStringLiteral("-")), value);
        }
    }
}

void TestSessionEdits::setCorrectAnswerScoresFollow()
{
    const QString path = writeSession();
    auto s = open(path);
    QVERIFY(s->setCorrectAnswer(1, {{QStringLiteral("B"), -1}}, false));
    QCOMPARE(questionOf(path, 1).attribute(QStringLiteral("resp_b")), QStringLiteral("1||3.00"));
    // Question 1 now pays 1 to A and 3 to B: A has 1 + 3 + 3 + 2 = 9 and B has 3 + 1 + 1 + 2 = 7.
    verifyScoresFollowFile(*s, 9.0, 7.0);
}

// --- significant figures and characters ---------------------------------
void TestSessionEdits::getSigCharacters_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expected");
    // Without sig a numeric question gives 8 and a text question 16. A sig that is not a number
    // gives 0 and not the default.
    QTest::newRow("NU without sig") << R"(qType="NU")" << 1 << 8;
    QTest::newRow("NU with sig") << R"(qType="nu" sig="3")" << 1 << 3;
    QTest::newRow("AN without sig") << R"(qType="AN")" << 1 << 16;
    QTest::newRow("AN_QUIZ with sig") << R"(qType="AN_QUIZ" sig="5")" << 1 << 5;
    // For MC the stored sig is ignored; a row that does not exist gives the same 16.
    QTest::newRow("MC") << R"(qType="MC" sig="4")" << 1 << 16;
    QTest::newRow("sig abc") << R"(qType="NU" sig="abc")" << 1 << 0;
    QTest::newRow("unknown row") << R"(qType="NU" sig="3")" << 5 << 16;
}

void TestSessionEdits::getSigCharacters()
{
    QFETCH(QString, attributes);
    QFETCH(int, row);
    // The demographics question in front also has idx 1. Its sig of 2 is a result no case expects,
    // so picking it by mistake shows.
    const QString path = write(
        QStringLiteral(R"(<ssn><p qn="Demographics Question" idx="1" qType="NU" sig="2"/><p qn="Q" idx="1" %1/></ssn>)")
            .arg(attributes)
            .toUtf8());
    QTEST(open(path)->getSigCharacters(row), "expected");
}

void TestSessionEdits::setSigCharacters_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<uint>("count");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("sig");
    QTest::addColumn<QString>("cans");
    const QString votes =
        QStringLiteral(R"(<v id="#1" ans="3.14159"/><v id="#2" ans="3.1416"/><v id="#3" ans="3.2"/>)");
    // 3.14159 and 3.1416 both shorten to 3.1 and share one row with count 2. cans stays 3.14, so
    // neither row is correct and both get anypt. Rows are built from the votes, so the old x row
    // is gone.
    QTest::newRow("two figures")
        << QStringLiteral(
               R"(<p qn="Q" idx="1" qType="NU" sig="3" cans="3.14" anspt="2" anypt="1">%1<respLs><respR respLS="x" respCP="9||9"/></respLs></p>)")
               .arg(votes)
        << 2u << QStringList{"3.1=2||1", "3.2=1||1"} << "2"
        << "3.14";
    // At three figures both votes become 3.14, which matches cans and gets 2 + 1, written "3"
    // without decimals.
    QTest::newRow("three figures price the correct row")
        << QStringLiteral(R"(<p qn="Q" idx="1" qType="NU" sig="2" cans="3.14" anspt="2" anypt="1">%1</p>)").arg(votes)
        << 3u << QStringList{"3.14=2||3", "3.2=1||1"} << "3"
        << "3.14";
    // Rows are sorted as text, so 10 comes before 9. "abc" and the vote without ans both count as
    // 0, which makes "0=2". The doubled 1 in cans is dropped, and without anypt a wrong answer
    // gets 0.
    QTest::newRow("key order and non-numbers")
        << R"(<p qn="Q" idx="1" qType="NU" sig="4" cans="1|1|2" anspt="2.5"><v ans="9"/><v ans="10"/><v ans="-1"/><v ans="abc"/><v/></p>)"
        << 2u << QStringList{"-1=1||0", "0=2||0", "10=1||0", "9=1||0"} << "2"
        << "1|2";
    // getSigCharacters gives 8 for a missing sig, but here the missing value counts as 0, so
    // asking for 8 is a change: sig is written and the row is built. The empty part of "|5" is
    // dropped.
    QTest::newRow("no sig counts as zero")
        << R"(<p qn="Q" idx="1" qType="NU" cans="|5"><v ans="5.55"/></p>)" << 8u << QStringList{"5.55=1||0"} << "8"
        << "5";
    // With the stored sig of 1 the vote 15 is cut to 10, where rounding would give 20. cans is not
    // tidied in this case and keeps "1||2".
    QTest::newRow("count outside 1-8 keeps sig, still rebuilds")
        << R"(<p qn="Q" idx="1" qType="NU" sig="1" cans="1||2"><v ans="15"/></p>)" << 0u << QStringList{"10=1||0"}
        << "1"
        << "1||2";
}

void TestSessionEdits::setSigCharacters()
{
    QFETCH(QString, question);
    QFETCH(uint, count);
    const QString path = write(QStringLiteral("<ssn>%1</ssn>").arg(question).toUtf8());
    auto s = open(path);
    QVERIFY(s->setSigCharacters(1, count));
    const QDomElement p = questionOf(path, 1);
    QTEST(rowsOf(p), "rows");
    QTEST(p.attribute(QStringLiteral("sig")), "sig");
    QTEST(p.attribute(QStringLiteral("cans")), "cans");
}

void TestSessionEdits::setSigCharactersLeavesFileAlone_data()
{
    QTest::addColumn<QString>("question");
    // The test asks for three figures. A sig that is already 3, a question with no votes, a text
    // question and a demographics question each end without a save.
    QTest::newRow("same precision") << R"(<p qn="Q" idx="1" qType="NU" sig="3"><v ans="1.234"/></p>)";
    QTest::newRow("no votes") << R"(<p qn="Q" idx="1" qType="NU" sig="5" cans="1|1"/>)";
    QTest::newRow("not numeric") << R"(<p qn="Q" idx="1" qType="AN" sig="5"><v ans="1.234"/></p>)";
    QTest::newRow("demographics") << R"(<p qn="Demographics Question" idx="1" qType="NU" sig="5"><v ans="1"/></p>)";
}

void TestSessionEdits::setSigCharactersLeavesFileAlone()
{
    QFETCH(QString, question);
    const QByteArray bytes = QStringLiteral("<ssn>\n%1\n</ssn>\n").arg(question).toUtf8();
    const QString path = write(bytes);
    auto s = open(path);
    QVERIFY(s->setSigCharacters(1, 3));
    // Not one byte may differ, so in the case without votes the doubled answer "1|1" stays and sig
    // remains 5.
    QCOMPARE(readAll(path), bytes);
}

void TestSessionEdits::setSigCharactersScoresFollow()
{
    // At two figures 3.14159 becomes 3.1, which is not a correct answer.
    const QString path = writeSession();
    auto s = open(path);
    QVERIFY(s->setSigCharacters(3, 2));
    QCOMPARE(rowsOf(questionOf(path, 3)), (QStringList{"3.1=1||1", "3.2=1||1"}));
    // Question 3 paid A 3 points and now pays 1, so 11 becomes 9. The 3.2 of B was wrong before
    // and still gets 1.
    verifyScoresFollowFile(*s, 9.0, 5.0);
}

void TestSessionEdits::setSigCharactersForAN()
{
    const QString path = write(R"(<ssn part="0" perf="0" minrep="1">
 <p qn="Q" idx="1" qType="AN" sig="16" cans="Paris" anspt="2" anypt="1">
  <v id="#1" ans="Paris"/><v id="#2" ans="paris"/><v id="#3" ans="PARIGI"/>
  <respLs><respR respLS="paris" respS="PARIS" respCP="2||3.00"/></respLs>
 </p>
</ssn>
)");
    auto s = open(path);
    QCOMPARE(s->getStudentTotalScore(QStringLiteral("#1")), 3.0);
    // A blank path stands for the session's own file, as the checks on path below confirm.
    QVERIFY(s->setSigCharactersForAN(QStringLiteral("  "), 1, 3));
    QDomElement p = questionOf(path, 1);
    // ans is cut to three characters with its case kept, and the full text moves to ansO. Rows are
    // counted without regard to case, so the three votes fall into the single row par.
    QCOMPARE(votesOf(p, QStringLiteral("ans")), (QStringList{"Par", "par", "PAR"}));
    QCOMPARE(votesOf(p, QStringLiteral("ansO")), (QStringList{"Paris", "paris", "PARIGI"}));
    QCOMPARE(rowsOf(p), QStringList{"par=3,0.00"});
    QCOMPARE(p.attribute(QStringLiteral("sig")), QStringLiteral("3"));
    // The points of every response are zero now, and the scores follow.
    QCOMPARE(s->getStudentTotalScore(QStringLiteral("#1")), 0.0);
    QCOMPARE(s->getStudentTotalScore(QStringLiteral("#3")), 0.0);

    // Going back to 16 characters takes the full texts from ansO; "Par" alone could not give Paris
    // back. The rows split again into parigi and paris, still with zero points.
    QVERIFY(s->setSigCharactersForAN(path, 1, 16));
    p = questionOf(path, 1);
    QCOMPARE(votesOf(p, QStringLiteral("ans")), (QStringList{"Paris", "paris", "PARIGI"}));
    QCOMPARE(rowsOf(p), (QStringList{"parigi=1,0.00", "paris=2,0.00"}));
    QCOMPARE(s->getSigCharacters(1), 16);
}

// --- document edits -----------------------------------------------------
void TestSessionEdits::clearLoanedTo()
{
    // Remote B now carries the same name, so question 1 has two votes that match.
    const QString path = writeSession(QStringLiteral(R"(<v id="#0000000B" ans="B" lto=""/>)"),
                                      QStringLiteral(R"(<v id="#0000000B" ans="B" lto="ann"/>)"));
    auto s = open(path);
    QVERIFY(s->getLoanedClickers().contains(kA));
    // The loans by student are found under the name in small letters, although the votes of A say
    // "Ann" and " ANN ".
    QVERIFY(s->getLoanedClickersByStudent().value(QStringLiteral("ann")).contains(kA.mid(1)));
    // A text no vote carries: the file is not rewritten.
    markFile(path);
    QVERIFY(s->clearLoanedTo(QStringLiteral("Bob")));
    QVERIFY(stillMarked(path));

    QVERIFY(s->clearLoanedTo(QStringLiteral("  aNN ")));
    const QDomDocument doc = parse(path);
    // Case and outer blanks are ignored, so " ANN " in question 2 is cleared too. Of the two
    // matching votes in question 1 just the one of A is cleared and B keeps "ann"; the
    // demographics vote keeps its name as well.
    QCOMPARE(votesOf(questionOf(doc, 1), QStringLiteral("lto")), (QStringList{"", "ann"}));
    QCOMPARE(votesOf(questionOf(doc, 2), QStringLiteral("lto")), (QStringList{"", "-"}));
    QCOMPARE(votesOf(questionOf(doc, 4), QStringLiteral("lto")), QStringList{"Ann"});
    // The scores follow: A's remote is no longer loaned, B's now is.
    QCOMPARE(s->getLoanedClickers().value(kA), QString());
    QCOMPARE(s->getLoanedClickers().value(kB), QStringLiteral("ann"));
    // So do the loans by student.
    const QStringList annLoans = s->getLoanedClickersByStudent().value(QStringLiteral("ann"));
    QVERIFY(annLoans.contains(kB.mid(1)));
    QVERIFY(!annLoans.contains(kA.mid(1)));
}

void TestSessionEdits::removeClickerVotes_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<int>("students"); // #ABCD and #00ABCD count as #0000ABCD
    const QString ids = QStringLiteral("#0000ABCD,#0000abcd,#ABCD,#00ABCD,#123456789,#0123456789");
    // "abcd" reaches #0000ABCD in either case and the short #ABCD, but not #00ABCD, although that
    // one counts as the same student.
    QTest::newRow("short id") << "abcd" << QStringList{"#00ABCD", "#123456789", "#0123456789"} << 3;
    // A nine-character id matches just itself: the leading zero makes #0123456789 another remote.
    QTest::newRow("nine characters exact")
        << "#123456789" << QStringList{"#0000ABCD", "#0000abcd", "#ABCD", "#00ABCD", "#0123456789"} << 3;
    // #0000ABCD, #ABCD and #00ABCD are one student, #0000abcd is counted on its own, and the two
    // long ids add two more, which makes four.
    QTest::newRow("no match") << "FFFF" << ids.split(QLatin1Char(',')) << 4;
}

void TestSessionEdits::removeClickerVotes()
{
    QFETCH(QString, id);
    QString votes;
    // The ids get a blank in front, so a match also shows that they are trimmed.
    for (const QString &v : QStringLiteral("#0000ABCD,#0000abcd,#ABCD,#00ABCD,#123456789,#0123456789").split(','))
        votes += QStringLiteral(R"(<v id=" %1" ans="A"/>)").arg(v);
    const QString path = write(QStringLiteral(R"(<ssn part="0" perf="0" minrep="1">
<p qn="Q" idx="1" qType="MC" cans="A" anspt="1" resp_a="6||1.00">%1</p>
<p qn="Demographics Question" idx="2" qType="MC">%1</p>
</ssn>)")
                                   .arg(votes)
                                   .toUtf8());
    auto s = open(path);
    markFile(path);
    QVERIFY(s->removeClickerVotes(id));
    QVERIFY(!stillMarked(path)); // rewritten even when nothing matched
    QStringList kept = votesOf(questionOf(path, 1), QStringLiteral("id"));
    for (QString &k : kept)
        k = k.trimmed();
    QTEST(kept, "kept");
    // The demographics votes stay, all six. They do not count as students either, or the short id
    // case would give 4 and not 3.
    QCOMPARE(votesOf(questionOf(path, 2), QStringLiteral("id")).size(), 6);
    QTEST(s->getStudentCount(), "students");
}

void TestSessionEdits::deleteQuestionsByName()
{
    // Question 3 gets the name of question 1 in other case and with a blank behind it, so one call
    // has to find both.
    const QString path = writeSession(QStringLiteral(R"(qn="Question 3")"), QStringLiteral(R"(qn="question 1 ")"));
    auto s = open(path);
    QVERIFY(s->deleteQuestionsByName(QStringLiteral(" QUESTION 1")));
    const QDomDocument doc = parse(path);
    QCOMPARE(questionOf(doc, 1).attribute(QStringLiteral("isDel")), QStringLiteral("Y"));
    QCOMPARE(questionOf(doc, 2).attribute(QStringLiteral("isDel")), QStringLiteral("N"));
    QCOMPARE(questionOf(doc, 3).attribute(QStringLiteral("isDel")), QStringLiteral("Y"));
    QCOMPARE(doc.documentElement().attribute(QStringLiteral("minrep")), QStringLiteral("1"));
    // Question 2 alone still scores: 3 + 2 = 5 for A and 1 + 2 = 3 for B.
    verifyScoresFollowFile(*s, 5.0, 3.0);
}

// --- stylesheet edits ---------------------------------------------------
void TestSessionEdits::markQuestionAndMinrep_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("undeleted");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("isDel");
    QTest::addColumn<QString>("minrep");
    // Seven questions remain, and 0.75 * 7 = 5.25 is cut to 5. A small y is accepted as the mark
    // and stored as Y.
    QTest::newRow("75% of 8, one deleted") << "at least 75% of the questions" << 8 << 1 << "y"
                                           << "Y"
                                           << "5";
    // Question 8 is the deleted one. The mark "yes" is not taken for Y, so it restores the
    // question and all 8 count again.
    QTest::newRow("mark yes restores") << "100% of questions" << 7 << 8 << "yes"
                                       << "N"
                                       << "8";
    // No question is left, and 0 - 1 = -1 is stored as it is, without a lower bound.
    QTest::newRow("all but one, last deleted") << "all but one question" << 1 << 1 << "Y"
                                               << "Y"
                                               << "-1";
    // No mark is set, yet minrep is worked out again: half of 5 is 2.5, cut to 2.
    QTest::newRow("row not in table") << "at least 50% of the questions" << 5 << 42 << "Y"
                                      << "N"
                                      << "2";
}

void TestSessionEdits::markQuestionAndMinrep()
{
    QFETCH(QString, rule);
    QFETCH(int, undeleted);
    QFETCH(int, row);
    QFETCH(QString, mark);
    QString body;
    for (int i = 1; i <= 8; ++i)
        body += QStringLiteral(R"(<p qn="Q%1" idx="%1" qType="MC" isDel="%2"/>)")
                    .arg(i)
                    .arg(i <= undeleted ? QLatin1Char('N') : QLatin1Char('Y'));
    const QString path =
        write(QStringLiteral(R"(<!--kept--><ssn MinPart_S="%1" minrep="9">%2</ssn>)").arg(rule, body).toUtf8());
    auto s = open(path);
    QVERIFY(s->markQuestion(path, row, mark));
    const QDomDocument doc = parse(path);
    QCOMPARE(doc.firstChild().nodeValue(), QStringLiteral("kept"));
    // Row 42 has no question to look at, so question 1 is checked for an unchanged mark.
    QTEST(questionOf(doc, row == 42 ? 1 : row).attribute(QStringLiteral("isDel")), "isDel");
    QTEST(doc.documentElement().attribute(QStringLiteral("minrep")), "minrep");
}

void TestSessionEdits::deleteAndRestoreQuestion()
{
    const QString path = writeSession();
    auto s = open(path);
    QVERIFY(s->deleteQuestion(1));
    QCOMPARE(questionOf(path, 1).attribute(QStringLiteral("isDel")), QStringLiteral("Y"));
    QVERIFY(s->isQuestionDeleted(1));
    // The deleted question takes away its own points, 3 from A and 1 from B. The 2 for
    // participation stay, as one answered question is still enough.
    verifyScoresFollowFile(*s, 8.0, 4.0);
    // Deleting sets a mark and keeps votes and points in the file, so restoring brings back the
    // same totals.
    QVERIFY(s->restoreQuestion(1));
    QVERIFY(!s->isQuestionDeleted(1));
    verifyScoresFollowFile(*s, 11.0, 5.0);
}

void TestSessionEdits::removeClickerQuestionMatchesExactly()
{
    const QString path =
        writeSession(QStringLiteral(R"(id="#0000000B" ans="PARIGI")"), QStringLiteral("id=\"#0'B\" ans=\"PARIGI\""));
    auto s = open(path);
    // The id holds an apostrophe and has to be compared as plain text. The third argument differs
    // from A's id in the case of its last letter and matches nothing, so A keeps both votes.
    QVERIFY(s->removeClickerQuestion(path, QStringLiteral("#0'B"), QStringLiteral("#0000000a")));
    const QDomDocument doc = parse(path);
    QCOMPARE(votesOf(questionOf(doc, 1), QStringLiteral("id")), (QStringList{"#0000000A", "#0000000B"}));
    QCOMPARE(votesOf(questionOf(doc, 2), QStringLiteral("id")), QStringList{"#0000000A"});
    // The session itself is neither reloaded nor rescored.
    QCOMPARE(s->getStudentCount(), 3);
}

// --- session name and saving ---------------------------------------------
void TestSessionEdits::sessionName_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("expected");
    QTest::newRow("spaces kept") << R"(ssnn="  Week 1 ")"
                                 << "  Week 1 ";
    QTest::newRow("missing") << ""
                             << "Session 7";
    // A name of blanks alone counts as missing, while blanks around a real name are kept.
    QTest::newRow("blank") << R"(ssnn="  ")"
                           << "Session 7";
}

void TestSessionEdits::sessionName()
{
    QFETCH(QString, root);
    const QByteArray bytes = QStringLiteral(R"(<ssn %1 part="0"/>)").arg(root).toUtf8();
    const QString path = write(bytes);
    auto s = open(path);
    QTEST(s->getSessionName(), "expected");
    // Asking for the name must not write the fallback into the file.
    QCOMPARE(readAll(path), bytes);
}

void TestSessionEdits::setSessionName()
{
    const QString path = writeSession();
    auto s = open(path);
    QVERIFY(s->setSessionName(QString()));
    // The attribute is still there but empty; "-" would appear if it had been removed. The next
    // load then falls back to the number it is opened with, here 3.
    QCOMPARE(parse(path).documentElement().attribute(QStringLiteral("ssnn"), QStringLiteral("-")), QString());
    QVERIFY(readAll(path).startsWith("<!--ssn : Session tag-->"));
    QCOMPARE(open(path, 3)->getSessionName(), QStringLiteral("Session 3"));
    // The quotes and the ampersand have to be escaped in the attribute and come back unchanged,
    // together with the outer blanks.
    QVERIFY(s->setSessionName(QStringLiteral(" Lab \"A\" & B ")));
    QCOMPARE(open(path)->getSessionName(), QStringLiteral(" Lab \"A\" & B "));
    verifyScoresFollowFile(*s, 11.0, 5.0);
}

void TestSessionEdits::saveDocumentToMissingFolder()
{
    auto s = open(writeSession());
    // The missing folder is not created, and the call reports failure. The session stays usable,
    // as the next save shows.
    QVERIFY(!s->saveDocument(m_course + QStringLiteral("/NoSuchFolder/L1.xml")));
    QVERIFY(s->saveDocument(m_course + QStringLiteral("/copy.xml")));
    QCOMPARE(open(m_course + QStringLiteral("/copy.xml"))->getStudentTotalScore(kA), 11.0);
}

void TestSessionEdits::olderEncodingStaysReadable()
{
    // An older file declares windows-1252; the edit writes UTF-8 and says so.
    QByteArray bytes = QByteArray(kSession).replace("Question 2", "Qu\xe9stion 2");
    // An XML declaration has to be the very first thing in the file, before the leading comment.
    // In windows-1252 the byte E9 inserted above is an e with an acute accent.
    bytes.prepend("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n");
    const QString path = write(bytes);
    auto s = open(path);
    QVERIFY(s->setSessionName(QStringLiteral("Caf\u00e9")));
    // The second edit and the second load show that the declaration changed along with the bytes.
    // Under the old encoding name the two UTF-8 bytes of the accented letter would come back as
    // two characters.
    QVERIFY(s->clearLoanedTo(QStringLiteral("Ann")));
    auto again = open(path);
    QCOMPARE(again->getSessionName(), QStringLiteral("Caf\u00e9"));
    QCOMPARE(questionOf(path, 2).attribute(QStringLiteral("qn")), QStringLiteral("Qu\u00e9stion 2"));
}

// No test needs a window, so a core application is enough. The moc output is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSessionEdits)
#include "tst_sessionedits.moc"
