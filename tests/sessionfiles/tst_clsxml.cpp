/*
 * Drives ClsXml with small in-memory session tables and checks the XML it builds and writes. Most
 * tests fill an Input and pass it to build(), which lays the values out as header rows, runs the
 * writer's steps in order and leaves the result both in a DOM document and on disk. buildText()
 * runs the same Input through the sessionxmltext types, so the two written files can be compared.
 * init() gives each test function, and each data row of one, a new work folder, which is why fixed
 * names such as L3.xml can be reused. Other tests call the writer's parts directly or load its
 * output with clsSession.
 */
#include "sessionfiles/clssession.h"
#include "sessionfiles/clsxml.h"
#include "sessionfiles/sessionxmltext.h"
#include "testsupport.h"
#include "xmlcanon.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using tallomir::test::TempWorkFolder;

namespace {

// A header row: label, two blanks, then per question its value and five cells.
QStringList grid(const QString &label, const QStringList &values, const QString &filler = QStringLiteral(" "))
{
    // Question i has its value at cell 3 + 6 * i, so two values land in cells 3 and 9. Response
    // rows use the same positions for their counts, and vote rows start their six cells per
    // question there too.
    QStringList row{label, QStringLiteral(" "), QStringLiteral(" ")};
    for (const QString &v : values)
        row << v << filler << filler << filler << filler << filler;
    // The line end is a cell of its own, so a row for n questions has 3 + 6 * n + 1 cells: 10 for
    // one question, 16 for two.
    row << QStringLiteral("\n");
    return row;
}

QStringList titles(const QStringList &descriptors)
{
    // Must keep the same width as grid(): one descriptor and five column titles per question,
    // after three leading cells. If the two differ, start times, stop times and correct answers no
    // longer line up with their descriptors.
    QStringList row{QStringLiteral("Question"), QStringLiteral(" "), QStringLiteral(" ")};
    for (const QString &d : descriptors)
        row << d << QStringLiteral("Score") << QStringLiteral("Final Answer Time")
            << QStringLiteral("Number of Attempts") << QStringLiteral("First Response") << QStringLiteral("Time");
    row << QStringLiteral("\n");
    return row;
}

// Holds what varies between tests. The start and stop times are not here, because build() and
// buildText() derive them from the number of descriptors.
struct Input
{
    // One text per question with fields parted by '|', for example "Question 1|MC|16". The name
    // comes first and may be empty.
    QStringList descriptors;
    // Bare values, one per descriptor in the same order; grid() turns them into a row. Several
    // correct answers to one question are joined with '|'.
    QStringList correct;
    // Raw comma-separated lines: the response, two blanks, then six cells per question that begin
    // with the count and the points.
    QStringList responseRows;
    // Raw comma-separated lines: remote id, name and total, then six cells per question that the
    // writer stores as ans, scr, fanst, att, fans and tm.
    QStringList voteRows;
    // Unlike the correct answers, this is handed to the writer as it stands, so a test that sets
    // it has to pass a finished grid() row.
    QStringList uuids;
    QString correctPoints = QStringLiteral("1");
    QString anyPoints = QStringLiteral("0.5");
};

} // namespace

// The private helpers are ordinary methods; Qt Test runs the private slots as tests, pairs a slot
// with its _data() table by name, and calls init() and cleanup() around each run.
class TestClsXml : public QObject
{
    Q_OBJECT

private:
    // Created in init() and released in cleanup(), so no test sees files left by the one before
    // it.
    std::unique_ptr<TempWorkFolder> m_work;
    // Path of the course folder made inside m_work; it is meaningful only while m_work is set.
    QString m_course;

    // Target for files that should be written successfully. Tests that need a failing write use a
    // "/missing/" folder under m_course instead.
    QString path(const QString &name) const { return m_course + QStringLiteral("/SessionData/") + name; }

    // Builds and writes one document; returns the parsed result.
    bool build(const Input &in, QDomDocument &document, const QString &xmlPath, const QString &second = QString(),
               bool selfPaced = false, const QString &answerKey = QString())
    {
        ClsXml writer;
        QDomElement root = document.createElement(SessionXml::ssn);
        writer.formatNamingConvention(document);
        // The root goes in after the naming convention comments, because the file is expected to
        // open with them and then reach ssn. Swapping these two steps would put the comments
        // behind the root element.
        document.appendChild(root);
        writer.formatRootNode(root,
                              QStringLiteral("Scoring,Performance = -1,Participation = 1,Min Reply = 0,"
                                             "Min Correct = 0,\"\"\n"),
                              in.correctPoints, QStringLiteral("all but one question"), QString(),
                              QStringLiteral("11111111-2222-3333-4444-555555555555"), selfPaced, answerKey, QString());
        QStringList starts, stops;
        // One minute per question with polling open for 30 seconds: question 0 runs from 10:00:00
        // to 10:00:30, question 1 from 10:01:00 to 10:01:30. The minute is built from "0" and the
        // index, so the times are well formed for up to ten questions.
        for (int i = 0; i < in.descriptors.size(); ++i) {
            starts << QStringLiteral("10:0%1:00").arg(i);
            stops << QStringLiteral("10:0%1:30").arg(i);
        }
        // The result is the writer's own success flag. A false value can also mean that only the
        // second copy failed, as secondCopy() shows, so the main file may exist even then.
        return writer.formatPollingAndVotes(
            document, root, titles(in.descriptors), in.correctPoints, grid(QStringLiteral("Start Time"), starts),
            grid(QStringLiteral("Stop Time"), stops), grid(QStringLiteral("Correct Answer"), in.correct),
            in.responseRows, in.voteRows, xmlPath, second, in.anyPoints, in.uuids);
    }

    // The same document through the text form a store uses.
    bool buildText(const Input &in, const QString &xmlPath, bool selfPaced = false,
                   const QString &answerKey = QString())
    {
        // The scoring line, identifiers and times have to stay equal to those in build(), since
        // textFormMatchesDom() compares the two files as wholes. The calls differ in three ways:
        // the root is not appended by hand, formatRootNode() takes no points argument, and the
        // vote rows are split into cells beforehand.
        ClsXml writer;
        sessionxmltext::Document document;
        sessionxmltext::Element root = document.createElement(SessionXml::ssn);
        writer.formatNamingConvention(document);
        writer.formatRootNode(root,
                              QStringLiteral("Scoring,Performance = -1,Participation = 1,Min Reply = 0,"
                                             "Min Correct = 0,\"\"\n"),
                              QStringLiteral("all but one question"), QString(),
                              QStringLiteral("11111111-2222-3333-4444-555555555555"), selfPaced, answerKey, QString());
        QStringList starts, stops;
        for (int i = 0; i < in.descriptors.size(); ++i) {
            starts << QStringLiteral("10:0%1:00").arg(i);
            stops << QStringLiteral("10:0%1:30").arg(i);
        }
        return writer.formatPollingAndVotes(
            document, root, titles(in.descriptors), in.correctPoints, grid(QStringLiteral("Start Time"), starts),
            grid(QStringLiteral("Stop Time"), stops), grid(QStringLiteral("Correct Answer"), in.correct),
            in.responseRows, ClsXml::splitVoteRows(in.voteRows), xmlPath, QString(), in.anyPoints, in.uuids);
    }

    QDomElement question(const QDomDocument &document, int index)
    {
        // The index counts p elements from 0 in document order. An index past the end gives a null
        // element, whose attributes read as empty strings, so a missing question shows up as a
        // failed comparison and not as a crash.
        return document.documentElement().elementsByTagName(SessionXml::p).at(index).toElement();
    }

    QString makeAnswerKey(const QList<QPair<QString, double>> &rows)
    {
        // Takes the rows in question order, numbers them from 1 and returns the database path, or
        // an empty string if the database can't be opened.
        const QString file = m_course + QStringLiteral("/key.sqlite");
        {
            // The inner scope ends the lives of the query and the connection handle before
            // removeDatabase() runs. Qt warns that a connection is still in use if either of them
            // outlives that call.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(file);
            if (!db.open())
                return QString();
            QSqlQuery q(db);
            q.exec(
                QStringLiteral("CREATE TABLE UTB_SPP_ANSWER_KEY (Question INTEGER, CorrectAnswer TEXT, Points REAL)"));
            // Inserts from the last question to the first. With the rows "A,B" and "c", question 2
            // gets "c" first and question 1 gets "A,B" second, so a reader that relied on
            // insertion order would swap the keys.
            for (int i = 0; i < rows.size(); ++i) {
                q.prepare(QStringLiteral("INSERT INTO UTB_SPP_ANSWER_KEY VALUES (?, ?, ?)"));
                q.addBindValue(rows.size() - i); // stored out of order on purpose
                q.addBindValue(rows.at(rows.size() - 1 - i).first);
                q.addBindValue(rows.at(rows.size() - 1 - i).second);
                q.exec();
            }
            db.close();
        }
        // Frees the connection name, so that the next call can register "fixture" again.
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        return file;
    }

private slots:
    void init()
    {
        // Runs again for each data row, so a row never meets the key.sqlite or XML file of the row
        // before it.
        m_work = std::make_unique<TempWorkFolder>();
        m_course = m_work->makeCourse(QStringLiteral("Physics"));
    }
    void cleanup() { m_work.reset(); }

    void namingConventionComesFirstWithoutDeclaration()
    {
        Input in;
        in.descriptors << QStringLiteral("Question 1|MC|16");
        QDomDocument document;
        QVERIFY(build(in, document, path(QStringLiteral("L1309231102.xml"))));
        const QByteArray bytes = storingtest::fileBytes(path(QStringLiteral("L1309231102.xml")));
        // Compares raw bytes because a parser would hide the difference: the file has to begin
        // with the comment itself, with no XML declaration or blank before it.
        QVERIFY(bytes.startsWith("<!--**************** Naming Convention **********-->\n"));
        QDomDocument read;
        QVERIFY(read.setContent(bytes));
        QStringList comments;
        QDomNode node = read.firstChild();
        // Stops at the first node that is not a comment and leaves it in node, which the last
        // check of this test then expects to be the ssn root.
        for (; !node.isNull() && node.isComment(); node = node.nextSibling())
            comments << node.toComment().data();
        // The count fixes the positions used below: indexes run from 0 to 42, and the last one is
        // the closing line of asterisks.
        QCOMPARE(comments.size(), 43);
        QCOMPARE(comments.at(1), QStringLiteral("qn : Question Name"));
        QCOMPARE(comments.at(30), QStringLiteral("MinPart_S : store the Participation Requirement setting as it was "
                                                 "selected in Tallomir -> Scoring tab"));
        QCOMPARE(comments.at(35), QStringLiteral("File naming convention : for example if the file name is "
                                                 "'L1309231102.xml'"));
        QCOMPARE(comments.at(42), QString(42, QLatin1Char('*')));
        QCOMPARE(node.toElement().tagName(), QStringLiteral("ssn"));
    }

    void rootNode_data()
    {
        QTest::addColumn<QString>("scoring");
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<bool>("selfPaced");
        // A form such as "ssnn=" asks for an attribute that is present but empty, which is a
        // different result from "ssnn!".
        QTest::addColumn<QStringList>("expected"); // name=value, or name! for absent

        // With no file path cdts is present but empty. The key path is passed in for this row too,
        // yet akfile stays empty because the session is not self-paced.
        QTest::newRow("exporter line") << QStringLiteral("Scoring,Performance = 10,Participation = 2.5,"
                                                         "Min Reply = 3,Min Correct = 0,\"\"\n")
                                       << QString() << false << QStringList{"perf=10",   "part=2.5", "minrep=3",
                                                                            "ssnn=",     "cdts=",    "suuid=u-1",
                                                                            "spp=false", "akfile=",  "MinPart_S=rule",
                                                                            "extra=x"};
        // The session name comes from the quoted last field. The stamp comes from the file name
        // without its leading letter and extension, so L1309231102.csv gives 1309231102.
        QTest::newRow("converted log keeps its full stamp and name")
            << QStringLiteral("Scoring,Performance = -1,Participation = 1,Min Reply = 0,\"Lecture 4\"")
            << QStringLiteral("/c/SessionData/L1309231102.csv") << false
            << QStringList{"perf=-1", "ssnn=Lecture 4", "cdts=1309231102"};
        // An empty scoring line also suppresses cdts and suuid, although a file path and an
        // identifier are given. The self-paced flag and the key path don't depend on that line and
        // are still written.
        QTest::newRow("empty line writes no scoring attributes")
            << QString() << QStringLiteral("/c/L1309231102.csv") << true
            << QStringList{"perf!", "part!",  "minrep!",  "ssnn!",
                           "cdts!", "suuid!", "spp=true", "akfile=/keys/k.sqlite"};
    }

    void rootNode()
    {
        QFETCH(QString, scoring);
        QFETCH(QString, filePath);
        QFETCH(bool, selfPaced);
        QFETCH(QStringList, expected);
        QDomDocument document;
        QDomElement root = document.createElement(SessionXml::ssn);
        // The rule, the key path and the extra text are passed with blanks around them, while the
        // expected values have none, so these checks also cover trimming.
        ClsXml().formatRootNode(root, scoring, QStringLiteral("ignored"), QStringLiteral(" rule "), filePath,
                                QStringLiteral("u-1"), selfPaced, QStringLiteral(" /keys/k.sqlite "),
                                QStringLiteral(" x "));
        for (const QString &e : expected) {
            if (e.endsWith(QLatin1Char('!'))) {
                QVERIFY2(!root.hasAttribute(e.chopped(1)), qPrintable(e));
            } else {
                // Presence is checked before the value, because attribute() returns an empty
                // string for a missing attribute and "ssnn=" would pass without it.
                const QString name = e.section(QLatin1Char('='), 0, 0);
                QVERIFY2(root.hasAttribute(name), qPrintable(e));
                QCOMPARE(root.attribute(name), e.section(QLatin1Char('='), 1));
            }
        }
    }

    void descriptors_data()
    {
        QTest::addColumn<QStringList>("descriptors");
        // The expected texts show the defaults as well: a descriptor with no usable type or figure
        // count comes out as MC with 16, and the three flags come out as N.
        QTest::addColumn<QStringList>("expected"); // per p: qn|idx|qType|sig|isap|isspp|isDel

        // The type is given in lower case and expected in upper case; AP sets isap to Y.
        QTest::newRow("type, figures, anonymous") << QStringList{"Q1|nu|5|AP"} << QStringList{"Q1|1|NU|5|Y|N|N"};
        QTest::newRow("out-of-range figures ignored") << QStringList{"Q2|17|0"} << QStringList{"Q2|1|MC|16|N|N|N"};
        // The demographic descriptor produces no p element and uses up no number. The third
        // descriptor therefore gets idx 2, and its empty name becomes "Question 2", not "Question
        // 3".
        QTest::newRow("demographic skipped, empty name numbered")
            << QStringList{"Question 1|MC|16", "Demographics Question 3|MC|16", "|la|SPP|YY"}
            << QStringList{"Question 1|1|MC|16|N|N|N", "Question 2|2|LA|16|N|Y|Y"};
        // No descriptor is skipped here, so the generated name follows the position in the row.
        QTest::newRow("empty name as third question")
            << QStringList{"A|MC", "B|MC", "|AN|8"}
            << QStringList{"A|1|MC|16|N|N|N", "B|2|MC|16|N|N|N", "Question 3|3|AN|8|N|N|N"};
    }

    void descriptors()
    {
        QFETCH(QStringList, descriptors);
        QFETCH(QStringList, expected);
        Input in;
        in.descriptors = descriptors;
        for (int i = 0; i < descriptors.size(); ++i)
            in.correct << QString();
        QDomDocument document;
        QVERIFY(build(in, document, path(QStringLiteral("L1.xml"))));
        const QDomNodeList ps = document.documentElement().elementsByTagName(SessionXml::p);
        // Compares the counts first: a skipped question has to be missing from the output, and the
        // loop below indexes expected by the same positions.
        QCOMPARE(ps.count(), expected.size());
        for (int i = 0; i < ps.count(); ++i) {
            const QDomElement e = ps.at(i).toElement();
            const QString got =
                QStringList{e.attribute("qn"),   e.attribute("idx"),   e.attribute("qType"), e.attribute("sig"),
                            e.attribute("isap"), e.attribute("isspp"), e.attribute("isDel")}
                    .join(QLatin1Char('|'));
            QCOMPARE(got, expected.at(i));
        }
    }

    void shortQuestionRowWritesNothing()
    {
        QDomDocument document;
        ClsXml writer;
        QDomElement root = document.createElement(SessionXml::ssn);
        document.appendChild(root);
        // One question needs nine cells, three leading ones and six of its own. These eight stop
        // just short of that, so the row holds no complete question.
        const QStringList eight{"Question",      " ", " ", "Q1|MC", "Score", "Final Answer Time", "Number of Attempts",
                                "First Response"};
        // Having nothing to write counts as success: the call returns true, creates no file and
        // leaves the root without children.
        QVERIFY(writer.formatPollingAndVotes(document, root, eight, "1", {}, {}, {}, {}, {},
                                             path(QStringLiteral("L2.xml")), QString(), QString(), {}));
        QVERIFY(!QFile::exists(path(QStringLiteral("L2.xml"))));
        QVERIFY(!root.hasChildNodes());
    }

    void textResponsesMerge_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("rows");
        // respCP itself contains "||" between count and points, so "42|5||2.00|42" reads as the
        // text 42, the value 5||2.00 and the text 42 again.
        QTest::addColumn<QStringList>("expected"); // respLS|respCP|respS in order

        // The counts add up, 2 + 3 = 5, but the points do not: they are those of the later row, 2,
        // written with two decimals.
        QTest::newRow("same numeric answer twice")
            << QStringLiteral("NU") << QStringList{"Response 42, , ,2,1, , , , ,\n", "Response 42, , ,3,2, , , , ,\n"}
            << QStringList{"42|5||2.00|42"};
        // The counts give 1 + 2 = 3 under one entry, and both texts show the spelling of the later
        // row. The points now read 1.00, where a row that merges with nothing keeps its 1 as
        // given.
        QTest::newRow("case differences merge, last text kept")
            << QStringLiteral("AN")
            << QStringList{"Response Paris, , ,1,1, , , , ,\n", "Response paris, , ,2,1, , , , ,\n"}
            << QStringList{"paris|3||1.00|paris"};
        // "zed" has zero count and zero points and is dropped, and so is "raw", which has a count
        // of 4 but blank points. "apple" stays because its points are not zero, even with a count
        // of 0.
        QTest::newRow("zero rows and rows without points")
            << QStringLiteral("AN")
            << QStringList{"Response zed, , ,0,0, , , , ,\n", "Response apple, , ,0,1, , , , ,\n",
                           "Response raw, , ,4, , , , , ,\n"}
            << QStringList{"apple|0||1|apple"};
        // The rows arrive as b, then a, and are expected sorted. The quotes keep "a, then b" in
        // one cell; split at its comma, it would shift the count and points by one.
        QTest::newRow("ascending keys, quoted cell with a comma")
            << QStringLiteral("LA")
            << QStringList{"Response b, , ,1,1, , , , ,\n", "\"Response a, then b\", , ,2,1, , , , ,\n"}
            << QStringList{"a, then b|2||1|a, then b", "b|1||1|b"};
    }

    void textResponsesMerge()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        Input in;
        in.descriptors << QStringLiteral("Question 1|%1|16").arg(type);
        in.correct << QString();
        in.responseRows = rows;
        QDomDocument document;
        QVERIFY(build(in, document, path(QStringLiteral("L3.xml"))));
        const QDomNodeList list = question(document, 0).elementsByTagName(SessionXml::respR);
        QStringList got;
        for (int i = 0; i < list.count(); ++i) {
            const QDomElement r = list.at(i).toElement();
            got << r.attribute("respLS") + "|" + r.attribute("respCP") + "|" + r.attribute("respS");
        }
        QCOMPARE(got, expected);
    }

    void multipleChoiceResponses()
    {
        Input in;
        in.descriptors << QStringLiteral("Question 1|MC|16") << QStringLiteral("Question 2|MC|16");
        in.correct << QStringLiteral("A") << QString();
        // The first row has a count of 3 for question 1 and of 1 for question 2, in cells 3 and 9.
        // The second row for A has 2 and 5 for question 1 and blanks for question 2.
        in.responseRows << QStringLiteral("Response A, , ,3,1, , , , ,1, , , , , ,\n")
                        << QStringLiteral("Response A, , ,2,5, , , , , , , , , , ,\n")
                        << QStringLiteral("Response B, ,")    // ends before the count: passed over
                        << QStringLiteral("Response C, , ,4") // ends with the count
                        << QStringLiteral("Response F, , ,9,9, , , , , , , , , , ,\n");
        QDomDocument document;
        QVERIFY(build(in, document, path(QStringLiteral("L4.xml"))));
        const QDomElement q1 = question(document, 0);
        // A repeated choice replaces the earlier row and is not added to it: 2||5, where a sum
        // would give a count of 5. This differs from the text types in textResponsesMerge().
        QCOMPARE(q1.attribute("resp_a"), QStringLiteral("2||5"));
        // Choices without a usable row still get an attribute with a zero count, as with B, whose
        // row ends too early, and E, which has no row.
        QCOMPARE(q1.attribute("resp_b"), QStringLiteral("0||0.00"));
        // A row that ends right after the count gives the count alone, without the "||" separator
        // and points.
        QCOMPARE(q1.attribute("resp_c"), QStringLiteral("4"));
        QCOMPARE(q1.attribute("resp_e"), QStringLiteral("0||0.00"));
        // The row for F is complete, with 9 and 9, but gets no attribute.
        QVERIFY(!q1.hasAttribute("resp_f"));
        QCOMPARE(q1.elementsByTagName(SessionXml::cansLs).count(), 0);
        // The blank cells of the second row leave the 1 from the first row in place, and the blank
        // points read as 0.00.
        QCOMPARE(question(document, 1).attribute("resp_a"), QStringLiteral("1||0.00"));
    }

    void voteRows()
    {
        Input in;
        in.descriptors << QStringLiteral("Question 1|AN|16") << QStringLiteral("Question 2|AN|16");
        in.correct << QStringLiteral("x|Y") << QString();
        // In the first row, cells 3 to 8 belong to question 1 and cells 9 to 14 to question 2. The
        // quoted name holds a comma and has to stay in one cell for these positions to be right.
        in.voteRows << QStringLiteral("#abcdef89,\"Doe, Ann\", 2.5,yes,1.50,3.25,2,no,1.00,b,0.50,1.00,1,b,1.00,\n")
                    << QStringLiteral("#11111111,, 1,q,0.50,1.00,1,q") // no first-response time
                    << QStringLiteral("#22222222,, 1,q,0.50,1.00,1");  // stops before the first response
        QDomDocument document;
        QVERIFY(build(in, document, path(QStringLiteral("L5.xml"))));
        const QDomElement q1 = question(document, 0);
        const QDomNodeList cans = q1.elementsByTagName(SessionXml::cansR);
        QCOMPARE(cans.count(), 2);
        QCOMPARE(cans.at(1).toElement().attribute("cans"), QStringLiteral("Y"));
        const QDomNodeList votes = q1.elementsByTagName(SessionXml::v);
        // A vote needs its cells up to the first response. The second row reaches that cell and
        // counts; the third stops one cell earlier and leaves no vote.
        QCOMPARE(votes.count(), 2);
        const QDomElement first = votes.at(0).toElement();
        // The id is given in lower case and stored in upper case. The total loses its leading
        // blank in the same way two lines further on.
        QCOMPARE(first.attribute("id"), QStringLiteral("#ABCDEF89"));
        QCOMPARE(first.attribute("lto"), QStringLiteral("Doe, Ann"));
        QCOMPARE(first.attribute("tscr"), QStringLiteral("2.5"));
        QCOMPARE(first.attribute("ans"), QStringLiteral("yes"));
        QCOMPARE(first.attribute("fans"), QStringLiteral("no"));
        QCOMPARE(first.attribute("tm"), QStringLiteral("1.00"));
        // The empty result covers both an empty tm and an absent one, since attribute() returns an
        // empty string for either.
        QCOMPARE(votes.at(1).toElement().attribute("tm"), QString());
        // Only the first row reaches the cells of question 2.
        QCOMPARE(question(document, 1).elementsByTagName(SessionXml::v).count(), 1);
    }

    void selfPacedAnswerKey()
    {
        // The key has two entries for three questions, so the last question shows what happens
        // when the key runs out.
        const QString key = makeAnswerKey({{QStringLiteral("A,B"), 2.0}, {QStringLiteral("c"), 1.0}});
        QVERIFY(!key.isEmpty());
        Input in;
        in.descriptors << "Question 1|AN_QUIZ|16"
                       << "Question 2|AN_QUIZ|16"
                       << "Question 3|AN_QUIZ|16";
        // "zz" must lose to the key, the empty value must be filled from it, and "own" must
        // survive because the key has no entry for question 3.
        in.correct << "zz" << QString() << "own";
        in.responseRows << QStringLiteral("Response b, , ,2,1, , , , ,1,1, , , , ,5,1, , , , ,\n");
        QDomDocument document;
        QVERIFY(build(in, document, path(QStringLiteral("L6.xml")), QString(), true, key));
        const QDomElement q1 = question(document, 0);
        // The key's comma-separated answers replace "zz" and are joined with '|'; they also give
        // two cansR elements. A lower-case key such as "c" comes out as "C", as question 2 shows.
        QCOMPARE(q1.attribute("cans"), QStringLiteral("A|B"));
        QCOMPARE(q1.attribute("anspt"), QStringLiteral("2.00"));
        QCOMPARE(q1.elementsByTagName(SessionXml::cansR).count(), 2);
        // The response "b" matches the key's "B" despite its case. Its points become 2.50, which
        // is the key's 2.0 plus the 0.5 of anyPoints, in place of the 1 in the row.
        QCOMPARE(q1.elementsByTagName(SessionXml::respR).at(0).toElement().attribute("respCP"),
                 QStringLiteral("2||2.50"));
        const QDomElement q2 = question(document, 1);
        QCOMPARE(q2.attribute("cans"), QStringLiteral("C"));
        // "b" is not the key answer "C", so the count and points of the row stay as given.
        QCOMPARE(q2.elementsByTagName(SessionXml::respR).at(0).toElement().attribute("respCP"), QStringLiteral("1||1"));
        // A key shorter than the session: the third question keeps its own.
        const QDomElement q3 = question(document, 2);
        QCOMPARE(q3.attribute("cans"), QStringLiteral("own"));
        // Without a key entry the points fall back to correctPoints, written as "1" and not
        // reformatted to "1.00".
        QCOMPARE(q3.attribute("anspt"), QStringLiteral("1"));
    }

    // The text form a store writes is the DOM's file byte for byte, but for
    // the order of attributes: markup characters, line breaks, tabs, text
    // outside Latin-1 and characters beyond 16 bits in answers and names.
    void textFormMatchesDom_data()
    {
        QTest::addColumn<QStringList>("descriptors");
        QTest::addColumn<QStringList>("correct");
        QTest::addColumn<QStringList>("responseRows");
        QTest::addColumn<QStringList>("voteRows");
        QTest::addColumn<bool>("selfPaced");

        QTest::newRow("multiple choice")
            << QStringList{"Question 1|MC|16", "Question 2|MC|16|AP"} << QStringList{"A|C", ""}
            << QStringList{"Response A, , ,3,1, , , , ,1, , , , , ,\n", "Response C, , ,4"}
            << QStringList{"#12345670,, 2,A,1.50,3.25,2,B,1.00,%ap%,0.50,1.00,1,%ap%,1.00,\n"} << false;
        QTest::newRow("markup in answers and names")
            << QStringList{"Question 1|AN|16", "Question 2|LA|16"} << QStringList{"<b>&amp;|x", "\"q\""}
            << QStringList{"Response <b>&amp;, , ,2,1.5, , , , ,1,0, , , , ,\n",
                           "\"Response a \"\"b\"\" ]]> c\", , ,1,1, , , , ,\n"}
            << QStringList{"#abcdef89,\"Doe & <Ann>\", 2.5,\"]]>\",1.50,3.25,2,a>b,1.00,\"\"\"q\"\"\",0.50,1.00,1,"
                           "'s',1.00,\n"}
            << false;
        // The line breaks are inside quoted cells, so they belong to the value and must not end
        // the row.
        QTest::newRow("line breaks and tabs")
            << QStringList{"Question 1|AN|16"} << QStringList{"a\tb"}
            << QStringList{"\"Response two\nlines\", , ,1,1, , , , ,\n"}
            << QStringList{"#11111111,\"tab\there\", 1,\"x\r\ny\",0.50,1.00,1,\"\ty\",1.00,\n"} << false;
        QTest::newRow("beyond Latin-1")
            << QStringList{"Question 1|AN|16", "Question 2|NU|3"} << QStringList{QString::fromUtf8("caf\u00e9"), "42"}
            << QStringList{QString::fromUtf8("Response \u65e5\u672c, , ,1,1, , , , ,1,1, , , , ,\n")}
            << QStringList{QString::fromUtf8("#11111111,\u00c5sa \U0001F600, 1,\u00e9,0.50,1.00,1,\U0001F600,1.00,42,"
                                             "1.00,1.00,1,41,1.00,\n")}
            << false;
        // Rows are written remote by remote across the questions: a remote
        // whose row stops before the second question has no vote there.
        QTest::newRow("several remotes, one without the second question")
            << QStringList{"Question 1|MC|16", "Question 2|AN|16"} << QStringList{"A", "x"}
            << QStringList{"Response A, , ,2,1, , , , ,\n"}
            << QStringList{"#11111111,, 2,A,1.50,3.25,2,B,1.00,x,1.00,1.00,1,x,2.00,\n",
                           "#22222222,Bo, 1,B,0.50,4.00,1,B,4.00\n",
                           "#33333333,, 3,A,1.50,5.00,3,C,1.00,y,0.50,6.00,2,z,7.00,\n"}
            << false;
        // Turns on the key file, which textFormMatchesDom() fills with "B" worth 2 points for
        // question 1.
        QTest::newRow("self-paced with a key")
            << QStringList{"Question 1|AN_QUIZ|16"} << QStringList{"b"} << QStringList{"Response b, , ,2,1, , , , ,\n"}
            << QStringList{"#22222222,, 1,b,1.00,1.00,1,b,1.00,\n"} << true;
    }

    void textFormMatchesDom()
    {
        QFETCH(QStringList, descriptors);
        QFETCH(QStringList, correct);
        QFETCH(QStringList, responseRows);
        QFETCH(QStringList, voteRows);
        QFETCH(bool, selfPaced);
        Input in;
        in.descriptors = descriptors;
        in.correct = correct;
        in.responseRows = responseRows;
        in.voteRows = voteRows;
        QStringList uuids;
        for (int i = 0; i < descriptors.size(); ++i)
            uuids << QStringLiteral("00000000-0000-4000-8000-00000000000%1").arg(i);
        // The identifiers differ only in the last digit, which is the question index, so
        // identifiers attached to the wrong question would show up in the comparison.
        in.uuids = grid(QStringLiteral("Uuid"), uuids);
        const QString key = selfPaced ? makeAnswerKey({{QStringLiteral("B"), 2.0}}) : QString();

        QDomDocument document;
        QVERIFY(build(in, document, path(QStringLiteral("Ldom.xml")), QString(), selfPaced, key));
        QVERIFY(buildText(in, path(QStringLiteral("Ltext.xml")), selfPaced, key));
        const QByteArray dom = storingtest::fileBytes(path(QStringLiteral("Ldom.xml")));
        const QByteArray text = storingtest::fileBytes(path(QStringLiteral("Ltext.xml")));
        // Guards the comparison below: two files that were both empty or nearly so would otherwise
        // match and prove nothing.
        QVERIFY(dom.size() > 2000);
        // Attributes are sorted on both sides because their order is the one difference allowed
        // between the two forms.
        QCOMPARE(QString::fromUtf8(storingtest::sortedAttributes(text)),
                 QString::fromUtf8(storingtest::sortedAttributes(dom)));
        // Reordering attributes can't change the length, so the raw sizes must agree as well. This
        // check doesn't depend on what sortedAttributes() does to the text.
        QCOMPARE(text.size(), dom.size());
    }

    // A vote's attribute text as a store makes it from the records, against
    // the file's own bytes: markup, line breaks and tabs escaped as the DOM
    // escapes them, UTF-8 beyond Latin-1 and beyond 16 bits, numbers and
    // empty values as they are.
    void answerAttributeText_data()
    {
        // The six values are in the order ans, scr, fanst, att, fans, tm.
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("numbers and empty values")
            << QStringList{"A", "1.50", "3.25", "12", "", "0.00"}
            << QByteArray(" ans=\"A\" scr=\"1.50\" fanst=\"3.25\" att=\"12\" fans=\"\" tm=\"0.00\"");
        // A '>' is escaped only where it ends "]]>"; in "a>b" and "x]>" it stays. Single quotes
        // stay too, since the attributes are enclosed in double quotes. The input "&amp;" is plain
        // text here, so its ampersand is escaped again.
        QTest::newRow("markup") << QStringList{"<b>&amp;", "\"q\"", "a>b", "]]>", "x]>", "'s'"}
                                << QByteArray(" ans=\"&lt;b>&amp;amp;\" scr=\"&quot;q&quot;\" fanst=\"a>b\" "
                                              "att=\"]]&gt;\" fans=\"x]>\" tm=\"'s'\"");
        // Line breaks and tabs become character references, because an XML parser turns raw ones
        // inside an attribute into blanks. Ordinary blanks, as in " x ", are kept untouched.
        QTest::newRow("line breaks and tabs")
            << QStringList{"a\nb", "\r\n", "\t", " x ", "", ""}
            << QByteArray(" ans=\"a&#xa;b\" scr=\"&#xd;&#xa;\" fanst=\"&#x9;\" att=\" x \" fans=\"\" tm=\"\"");
        QTest::newRow("beyond Latin-1")
            << QStringList{QString::fromUtf8("caf\u00e9"),
                           QString::fromUtf8("\u65e5\u672c"),
                           QString::fromUtf8("\U0001F600"),
                           QString::fromUtf8("\u00c5sa \U0001F600 <x>"),
                           "",
                           "1"}
            << QByteArray(" ans=\"caf\xc3\xa9\" scr=\"\xe6\x97\xa5\xe6\x9c\xac\" fanst=\"\xf0\x9f\x98\x80\" "
                          "att=\"\xc3\x85sa \xf0\x9f\x98\x80 &lt;x>\" fans=\"\" tm=\"1\"");
    }

    void answerAttributeText()
    {
        QFETCH(QStringList, values);
        QFETCH(QByteArray, expected);
        // The loop below reads exactly six values, so a data row of another length has to stop
        // here.
        QCOMPARE(values.size(), 6);
        // The pointers refer to strings owned by values, which must stay alive and unchanged until
        // append() has run.
        const QString *pointers[6];
        for (int k = 0; k < 6; ++k)
            pointers[k] = &values.at(k);
        sessionxmltext::TextBuffer out;
        ClsXml::answerAttributes().append(out, pointers);
        // Takes the length from size() and doesn't count on a terminating zero after the buffer's
        // text.
        QCOMPARE(QByteArray(out.data(), int(out.size())), expected);
    }

    // Rows made while their text grows many times over keep their own bytes
    // where their spans say.
    void rowTextsKeepTheirRowsAsTheyGrow()
    {
        sessionxmltext::RowTexts texts;
        // One column stands for one question; it has to exist before the loop uses columns[0].
        texts.columns.resize(1);
        QStringList expected;
        for (int i = 0; i < 3000; ++i) {
            const QString id = QStringLiteral("#%1").arg(i, 8, 16, QLatin1Char('0'));
            // Lengths cycle from 0 to 39 here and from 0 to 29 for the answer, so spans differ in
            // size from row to row and empty texts occur as well. A wrong offset would then cut
            // visibly into a neighbour.
            const QString name = QString(i % 40, QLatin1Char('n'));
            const QString total = QString::number(i % 7);
            const QString *head[] = {&id, &name, &total};
            texts.appendHead(ClsXml::remoteAttributes(), head);
            // Every fifth row, beginning with i = 4, has a head but no vote. skip() still has to
            // take a place in the column, or later votes would move up to the wrong remotes.
            if (i % 5 == 4) {
                texts.columns[0].skip();
                expected << QStringLiteral(" id=\"%1\" lto=\"%2\" tscr=\"%3\"|").arg(id, name, total);
                continue;
            }
            const QString answer = QString(i % 30, QLatin1Char('a'));
            const QString empty;
            // Same order as in answerAttributeText(): the answer serves as ans and fans, the total
            // as scr and att, and fanst and tm are empty. For i = 8 that is eight letters a and a
            // total of 1.
            const QString *vote[] = {&answer, &total, &empty, &total, &answer, &empty};
            texts.columns[0].append(ClsXml::answerAttributes(), vote);
            expected << QStringLiteral(" id=\"%1\" lto=\"%2\" tscr=\"%3\"| ans=\"%4\" scr=\"%3\" fanst=\"\" "
                                       "att=\"%3\" fans=\"%4\" tm=\"\"")
                            .arg(id, name, total, answer);
        }
        QCOMPARE(texts.rowCount(), 3000);
        const sessionxmltext::RowTexts::Column &column = texts.columns[0];
        // Equal to the number of heads although 600 rows were skipped, so one index finds a
        // remote's head and its vote.
        QCOMPARE(int(column.rows.size()), 3000);
        // Reads back only after the last append. The spans hold offsets, which are resolved here
        // against the buffers' final addresses, so growth in between can't leave them pointing at
        // old memory.
        for (int i = 0; i < 3000; ++i) {
            const auto head = texts.headSpans[size_t(i)];
            const auto rest = column.rows[size_t(i)];
            QByteArray row = QByteArray(texts.heads.data() + head.offset, head.size) + '|';
            // A negative size marks a skipped row. Zero is not treated as a skip, so the test has
            // to be >= 0; for i = 4 the row ends at the '|'.
            if (rest.size >= 0)
                row += QByteArray(column.text.data() + rest.offset, rest.size);
            QCOMPARE(QString::fromUtf8(row), expected.at(i));
        }
    }

    void secondCopy()
    {
        Input in;
        in.descriptors << QStringLiteral("Question 1|MC|16");
        in.correct << QStringLiteral("B");
        QDomDocument a;
        QVERIFY(build(in, a, path(QStringLiteral("L7.xml")), path(QStringLiteral("L7.xraw"))));
        QCOMPARE(storingtest::fileBytes(path(QStringLiteral("L7.xraw"))),
                 storingtest::fileBytes(path(QStringLiteral("L7.xml"))));

        QDomDocument b;
        // The folder "missing" doesn't exist, so the copy fails and the call reports false. The
        // main file was written before that and stays in place.
        QVERIFY(!build(in, b, path(QStringLiteral("L8.xml")), m_course + QStringLiteral("/missing/L8.xraw")));
        QVERIFY(QFile::exists(path(QStringLiteral("L8.xml"))));
    }

    void copyOnlyAfterMainFile()
    {
        Input in;
        in.descriptors << QStringLiteral("Question 1|MC|16");
        in.correct << QString();
        QDomDocument document;
        // The reverse case: the copy's own path is writable, yet no copy may appear when the main
        // file can't be written.
        QVERIFY(!build(in, document, m_course + QStringLiteral("/missing/L9.xml"), path(QStringLiteral("L9.xraw"))));
        QVERIFY(!QFile::exists(path(QStringLiteral("L9.xraw"))));
    }

    void readerLoadsWriterOutput()
    {
        Input in;
        in.descriptors << QStringLiteral("Question 1|MC|16") << QStringLiteral("Question 2|AN|16");
        in.correct << QStringLiteral("A") << QStringLiteral("Café");
        // The first line has its count in cell 3 and so belongs to question 1; the second has
        // eight blanks before its count in cell 9 and belongs to question 2.
        in.responseRows << QStringLiteral("Response A, , ,1,1.50, , , , , , , , , , ,\n")
                        << QStringLiteral("Response Café, , , , , , , , ,1,1.50, , , , ,\n");
        // The second remote has no name and only blanks for question 2, but is still expected
        // among the two students the reader counts.
        in.voteRows << QStringLiteral("#12345670,Zoë Ålund, 4,A,1.50,2.00,1,A,2.00,Café,1.50,3.00,1,Café,3.00,\n")
                    << QStringLiteral("#ABCDEF89,, 1,B,0.50,2.00,1,B,2.00, , , , , , ,\n");
        const QString file = path(QStringLiteral("L1309231102.xml"));
        QDomDocument document;
        QVERIFY(build(in, document, file));
        // Reads the file back from disk, so this checks that writer and reader agree on names,
        // encoding and question numbers, which clsSession counts from 1.
        clsSession session(1, file, m_course, QStringLiteral("L1309231102.xml"));
        QVERIFY(!session.loadFailed());
        QCOMPARE(session.getStudentCount(), 2);
        QCOMPARE(session.getCorrectAnswers(2), QStringList{QStringLiteral("Café")});
        QCOMPARE(session.getStudentAnswers(2).value(QStringLiteral("#12345670")), QStringLiteral("Café"));
        const QByteArray bytes = storingtest::fileBytes(file);
        // Checks the raw bytes as well, because a reader would accept character references too:
        // accented letters must be in the file as plain UTF-8.
        QVERIFY(bytes.contains("lto=\"Zoë Ålund\""));
        QVERIFY(bytes.contains("respS=\"Café\""));
    }
};

// Creates a QCoreApplication without a GUI, which is enough here and is needed by Qt's SQL
// drivers. The .moc include has to stay in this source, since the class with Q_OBJECT is defined
// here and not in a header.
QTEST_GUILESS_MAIN(TestClsXml)
#include "tst_clsxml.moc"
