/*
 * Applies the XSLT edits of XsltTemplates to small session files and checks the result as a DOM
 * tree. A test gets a stylesheet, often from a function that fills in a question number, flag,
 * count or ids, sends it through XmlFileHandler, parses the output and compares both what should
 * have changed and what should not. The helpers at the top build the input, run the stylesheet and
 * pick out elements. Some tests go through files in a temporary folder, to cover decoding from
 * disk and loading by clsSession. The tests share no state, so their order does not matter.
 */
#include "sessionfiles/clssession.h"
#include "sessionfiles/xmlfilehandler.h"
#include "sessionfiles/xslttemplates.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// Text that is not well-formed only gives a warning here. The caller then gets a document without
// a root, whose attributes read as empty, and its own comparisons have to fail the test.
QDomDocument parse(const QString &xml)
{
    QDomDocument doc;
    const bool ok = doc.setContent(xml);
    if (!ok)
        qWarning("not well-formed: %s", qPrintable(xml.left(400)));
    return doc;
}

// Takes direct children only, in document order, so a v or p nested deeper is not counted.
QList<QDomElement> childElements(const QDomElement &parent, const QString &name)
{
    QList<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        out.append(e);
    return out;
}

// Compares the whole idx text, so "3" does not find question 13. Without a match the result is a
// null element, which reads as having no attributes and no children.
QDomElement questionWithIdx(const QDomDocument &doc, const QString &idx)
{
    for (const QDomElement &p : childElements(doc.documentElement(), QStringLiteral("p"))) {
        if (p.attribute(QStringLiteral("idx")) == idx)
            return p;
    }
    return QDomElement();
}

// On an unexpected code the warning shows the first 300 characters of the output, and the caller
// gets a well-formed marker without questions, so that it goes on to compare values that are not
// there instead of half-made output.
QString apply(const QString &xsl, const QString &xml, int expectedCode = 0)
{
    QString out;
    const int code = XmlFileHandler::applyTemplate_xsl_xml_FromStrings(xsl, xml, out);
    if (code != expectedCode)
        qWarning("code %d, output %s", code, qPrintable(out.left(300)));
    return code == expectedCode ? out : QStringLiteral("<code-mismatch/>");
}

// Each question covers one case: 3 is the one to be marked and has a vote inside, 13 contains the
// digit 3 and would be hit by a partial match, and 2 has no isDel at all and must not gain one.
// The comments outside and inside the root show whether an edit copies nodes other than elements.
const char kFourQuestions[] = "<!--kept comment-->\n"
                              "<ssn MinPart_S=\"at least 75% of the questions\" minrep=\"3\" part=\"1\" perf=\"0\">\n"
                              " <!--inner comment-->\n"
                              " <p qn=\"Q1\" idx=\"1\" qType=\"MC\" isDel=\"N\"/>\n"
                              " <p qn=\"Q2\" idx=\"2\" qType=\"MC\"/>\n"
                              " <p qn=\"Q3\" idx=\"3\" qType=\"MC\" isDel=\"N\"><v id=\"#0000000A\" ans=\"A\"/></p>\n"
                              " <p qn=\"Q13\" idx=\"13\" qType=\"MC\" isDel=\"N\"/>\n"
                              "</ssn>\n";

// Active questions come first and idx runs on through the deleted ones: 5 active and 2 deleted
// give idx 1 to 5 with isDel N, then 6 and 7 with Y.
QString ssnWithRule(const QString &rule, int active, int deleted, const QString &minrep)
{
    // Both values go in with one arg() call, so text from the rule is not searched again for place
    // markers.
    QString xml = QStringLiteral("<ssn MinPart_S=\"%1\" minrep=\"%2\">").arg(rule, minrep);
    int idx = 1;
    for (int i = 0; i < active; ++i)
        xml += QStringLiteral("<p idx=\"%1\" isDel=\"N\"/>").arg(idx++);
    for (int i = 0; i < deleted; ++i)
        xml += QStringLiteral("<p idx=\"%1\" isDel=\"Y\"/>").arg(idx++);
    return xml + QStringLiteral("</ssn>");
}

// Question 2 is the one to be edited and carries an outdated response list with the row OLD, which
// shows whether the list was rebuilt. Question 1 is of the same type and must stay as it is.
// Answers are put in without escaping, so pass plain text only; beyond nine of them the ids would
// grow past eight digits.
QString anQuestion(const QString &sig, const QStringList &answers)
{
    QString xml = QStringLiteral("<ssn minrep=\"1\"><p qn=\"Other\" idx=\"1\" qType=\"AN\" sig=\"16\">"
                                 "<v id=\"#00000001\" ans=\"untouched words\"/></p>"
                                 "<p qn=\"Words\" idx=\"2\" qType=\"AN\" sig=\"%1\" isDel=\"N\">"
                                 "<cansLs><cansR cans=\"apple\"/></cansLs>"
                                 "<respLs><respR respS=\"OLD\" respLS=\"old\" respCP=\"9||1.00\"/></respLs>")
                      .arg(sig);
    int n = 1;
    for (const QString &a : answers)
        xml += QStringLiteral("<v id=\"#0000000%1\" ans=\"%2\" att=\"1\"/>").arg(n++).arg(a);
    return xml + QStringLiteral("</p></ssn>");
}

// A missing attribute gives an empty string, so the list stays as long as the elements and
// positions can be compared.
QStringList attributeOf(const QList<QDomElement> &elements, const QString &name)
{
    QStringList out;
    for (const QDomElement &e : elements)
        out.append(e.attribute(name));
    return out;
}

} // namespace

class TestXsltEdits : public QObject
{
    Q_OBJECT

private slots:
    void markQuestionChangesOnlyThatQuestion_data();
    void markQuestionChangesOnlyThatQuestion();
    void markQuestionRefusesIdxThatIsNoNumber_data();
    void markQuestionRefusesIdxThatIsNoNumber();
    void recalcMinrep_data();
    void recalcMinrep();
    void significantCharactersRegroupsAnswers();
    void significantCharactersEdgeCounts_data();
    void significantCharactersEdgeCounts();
    void removeClickerQuestionMatchesExactIds_data();
    void removeClickerQuestionMatchesExactIds();
    void getTemplateKeys_data();
    void getTemplateKeys();
    void failuresGiveCodes();
    void outputLoadsInSessionReader();
    void applicationsFromSeveralThreads();
    void helpersWithoutCallers();
    void olderFileEncodings_data();
    void olderFileEncodings();
};

// Only the single letter y, in either case, marks a question as deleted. The flag is compared as a
// whole, so "yes" gives N.
void TestXsltEdits::markQuestionChangesOnlyThatQuestion_data()
{
    QTest::addColumn<QString>("idx");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("expected");
    QTest::newRow("delete") << "3"
                            << "Y"
                            << "Y";
    QTest::newRow("lower-case y") << "3"
                                  << "y"
                                  << "Y";
    QTest::newRow("yes is no Y") << "3"
                                 << "yes"
                                 << "N";
}

void TestXsltEdits::markQuestionChangesOnlyThatQuestion()
{
    QFETCH(QString, idx);
    QFETCH(QString, flag);
    QFETCH(QString, expected);
    const QString xsl = XsltTemplates::markQuestionFor(idx, flag);
    QVERIFY(!xsl.isEmpty());
    const QString out = apply(xsl, QString::fromLatin1(kFourQuestions));
    const QDomDocument doc = parse(out);
    QCOMPARE(questionWithIdx(doc, QStringLiteral("3")).attribute(QStringLiteral("isDel")), expected);
    QCOMPARE(questionWithIdx(doc, QStringLiteral("1")).attribute(QStringLiteral("isDel")), QStringLiteral("N"));
    // Fails if idx were matched by part of its text, since 13 contains both 1 and 3.
    QCOMPARE(questionWithIdx(doc, QStringLiteral("13")).attribute(QStringLiteral("isDel")), QStringLiteral("N"));
    // A question that had no isDel must not get one just because another question was marked.
    QVERIFY(!questionWithIdx(doc, QStringLiteral("2")).hasAttribute(QStringLiteral("isDel")));
    QCOMPARE(questionWithIdx(doc, QStringLiteral("3"))
                 .firstChildElement(QStringLiteral("v"))
                 .attribute(QStringLiteral("id")),
             QStringLiteral("#0000000A"));
    QVERIFY(out.contains(QLatin1String("<!--kept comment-->")));
    QVERIFY(out.contains(QLatin1String("<!--inner comment-->")));
    // Root attributes survive unchanged.
    QCOMPARE(doc.documentElement().attribute(QStringLiteral("minrep")), QStringLiteral("3"));
}

// The idx becomes part of the stylesheet, so only a number is accepted. A quote could end a quoted
// text in an XPath condition and change which questions match, and "%2" looks like a place marker
// of QString::arg().
void TestXsltEdits::markQuestionRefusesIdxThatIsNoNumber_data()
{
    QTest::addColumn<QString>("idx");
    QTest::newRow("empty") << "";
    QTest::newRow("quote") << "3' or '1'='1";
    QTest::newRow("letters") << "abc";
    QTest::newRow("placeholder") << "%2";
}

void TestXsltEdits::markQuestionRefusesIdxThatIsNoNumber()
{
    QFETCH(QString, idx);
    const QString xsl = XsltTemplates::markQuestionFor(idx, QStringLiteral("Y"));
    // The refusal is an empty stylesheet, not an error code. A caller that passes it on regardless
    // gets kInvalidStylesheet and finds its output string as it was.
    QVERIFY(xsl.isEmpty());
    QString out = QStringLiteral("unchanged");
    QCOMPARE(XmlFileHandler::applyTemplate_xsl_xml_FromStrings(xsl, QString::fromLatin1(kFourQuestions), out),
             XmlFileHandler::kInvalidStylesheet);
    QCOMPARE(out, QStringLiteral("unchanged"));
}

// Questions with isDel Y do not count, and fractions are cut: 75% of 5 is 3.75 and gives 3, 50% of
// 5 is 2.5 and gives 2. "All but one" of no questions gives 0 - 1 = -1, with no lower limit. The
// input minrep is 7, which none of the known rules here yields, so a 7 in the result means the
// rule was not recognised and the value was left alone. Rules are matched with their exact case.
void TestXsltEdits::recalcMinrep_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("75% of 5 of 7") << "at least 75% of the questions" << 5 << 2 << "3";
    QTest::newRow("75% of 4") << "at least 75% of the questions" << 4 << 0 << "3";
    QTest::newRow("50% of 5") << "at least 50% of the questions" << 5 << 1 << "2";
    QTest::newRow("100% of 6") << "100% of questions" << 6 << 3 << "6";
    QTest::newRow("all but one of 0") << "all but one question" << 0 << 2 << "-1";
    QTest::newRow("all but one of 4") << "all but one question" << 4 << 0 << "3";
    QTest::newRow("at least one") << "at least one question" << 9 << 0 << "1";
    QTest::newRow("unknown rule") << "Some Other Rule" << 5 << 0 << "7";
    QTest::newRow("rule differs in case") << "At least one question" << 5 << 0 << "7";
}

void TestXsltEdits::recalcMinrep()
{
    QFETCH(QString, rule);
    QFETCH(int, active);
    QFETCH(int, deleted);
    QFETCH(QString, expected);
    // Fetched by key here and by RecalcMinrep() further down, so both ways to the same template
    // are run.
    const QString out = apply(XsltTemplates::GetTemplate(QStringLiteral("XSLT_For_RecalcMinrep")),
                              ssnWithRule(rule, active, deleted, QStringLiteral("7")));
    const QDomDocument doc = parse(out);
    QCOMPARE(doc.documentElement().attribute(QStringLiteral("minrep")), expected);
    // Deleted questions are left out of the count but must stay in the file.
    QCOMPARE(childElements(doc.documentElement(), QStringLiteral("p")).size(), active + deleted);

    // A root without minrep gets none.
    QString noMinrep = ssnWithRule(rule, active, deleted, QString());
    // ssnWithRule() writes the attribute even for an empty value, so it is cut out of the text to
    // get a root that has none.
    noMinrep.replace(QLatin1String(" minrep=\"\""), QString());
    const QDomDocument doc2 = parse(apply(XsltTemplates::RecalcMinrep(), noMinrep));
    QVERIFY(!doc2.documentElement().hasAttribute(QStringLiteral("minrep")));
}

// Shortens the answers of question 2 to two characters and rebuilds its response list. The votes
// keep their case (ap, Ap, ba), while the grouping ignores it: ap and Ap fall together as AP with
// 2 votes, and BA has 1. The full answer is kept in ansO, which makes the edit repeatable with
// another count.
void TestXsltEdits::significantCharactersRegroupsAnswers()
{
    const QString input = anQuestion(QStringLiteral("16"),
                                     {QStringLiteral("apple"), QStringLiteral("Apricot"), QStringLiteral("banana")});
    const QString two = apply(XsltTemplates::significantCharactersFor(QStringLiteral("2"), 2), input);
    QDomDocument doc = parse(two);
    QDomElement p = questionWithIdx(doc, QStringLiteral("2"));
    QCOMPARE(p.attribute(QStringLiteral("sig")), QStringLiteral("2"));
    QCOMPARE(p.attribute(QStringLiteral("qn")), QStringLiteral("Words"));
    QList<QDomElement> votes = childElements(p, QStringLiteral("v"));
    QCOMPARE(attributeOf(votes, QStringLiteral("ans")), QStringList({"ap", "Ap", "ba"}));
    QCOMPARE(attributeOf(votes, QStringLiteral("ansO")), QStringList({"apple", "Apricot", "banana"}));
    QCOMPARE(attributeOf(votes, QStringLiteral("att")), QStringList({"1", "1", "1"}));
    // Exactly one list: the outdated one is replaced, not joined by a second.
    QCOMPARE(childElements(p, QStringLiteral("respLs")).size(), 1);
    QList<QDomElement> rows = childElements(p.firstChildElement(QStringLiteral("respLs")), QStringLiteral("respR"));
    QCOMPARE(attributeOf(rows, QStringLiteral("respS")), QStringList({"AP", "BA"}));
    QCOMPARE(attributeOf(rows, QStringLiteral("respLS")), QStringList({"ap", "ba"}));
    // The number before the comma is the count of votes in the group; the part after it is 0.00 in
    // each row, whatever the old row held.
    QCOMPARE(attributeOf(rows, QStringLiteral("respCP")), QStringList({"2,0.00", "1,0.00"}));
    // Other children kept; the other question untouched.
    QCOMPARE(p.firstChildElement(QStringLiteral("cansLs")).firstChildElement().attribute(QStringLiteral("cans")),
             QStringLiteral("apple"));
    QDomElement other = questionWithIdx(doc, QStringLiteral("1"));
    QCOMPARE(other.firstChildElement(QStringLiteral("v")).attribute(QStringLiteral("ans")),
             QStringLiteral("untouched words"));
    // ansO appears only on votes of the edited question, even though question 1 has a sig of its
    // own.
    QVERIFY(!other.firstChildElement(QStringLiteral("v")).hasAttribute(QStringLiteral("ansO")));

    // A larger count later restores longer answers from ansO.
    const QString three = apply(XsltTemplates::significantCharactersFor(QStringLiteral("2"), 3), two);
    doc = parse(three);
    p = questionWithIdx(doc, QStringLiteral("2"));
    votes = childElements(p, QStringLiteral("v"));
    QCOMPARE(attributeOf(votes, QStringLiteral("ans")), QStringList({"app", "Apr", "ban"}));
    // The second edit must not overwrite ansO with the shortened answers, or the full text would
    // be lost.
    QCOMPARE(attributeOf(votes, QStringLiteral("ansO")), QStringList({"apple", "Apricot", "banana"}));
    rows = childElements(p.firstChildElement(QStringLiteral("respLs")), QStringLiteral("respR"));
    QCOMPARE(attributeOf(rows, QStringLiteral("respS")), QStringList({"APP", "APR", "BAN"}));
    QCOMPARE(attributeOf(rows, QStringLiteral("respCP")), QStringList({"1,0.00", "1,0.00", "1,0.00"}));
}

// Rows are written as respS, a bar, then respCP. Count 0 empties each answer, so the three votes
// form one group with an empty name: "|3,0.00".
void TestXsltEdits::significantCharactersEdgeCounts_data()
{
    QTest::addColumn<QString>("sig");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("expectedAns");
    QTest::addColumn<QStringList>("expectedRows");
    QTest::newRow("count 0") << "16" << 0 << QStringList({"x", "yy", "zzz"}) << QStringList({"", "", ""})
                             << QStringList({"|3,0.00"});
    // Without votes the old row goes as well, and the response list remains but is empty.
    QTest::newRow("no votes") << "16" << 4 << QStringList() << QStringList() << QStringList();
    // A sig equal to the wanted count means there is nothing to do: abcdefg stays whole although
    // it is longer than 4, and the OLD row stays too.
    QTest::newRow("same sig untouched") << "4" << 4 << QStringList({"abcdefg"}) << QStringList({"abcdefg"})
                                        << QStringList({"OLD|9||1.00"});
    QTest::newRow("no sig untouched") << "none" << 2 << QStringList({"abcdefg"}) << QStringList({"abcdefg"})
                                      << QStringList({"OLD|9||1.00"});
    // Rows are sorted by the code of the upper-case name: A is 65, B 66, Z 90 and the underscore
    // 95, so the underscore comes last. A sort by language rules could place it first. The votes
    // themselves keep their order.
    QTest::newRow("code-point order") << "16" << 1 << QStringList({"b", "Z", "a", "_"})
                                      << QStringList({"b", "Z", "a", "_"})
                                      << QStringList({"A|1,0.00", "B|1,0.00", "Z|1,0.00", "_|1,0.00"});
}

void TestXsltEdits::significantCharactersEdgeCounts()
{
    QFETCH(QString, sig);
    QFETCH(int, count);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, expectedAns);
    QFETCH(QStringList, expectedRows);
    QString input = anQuestion(sig, answers);
    // The row "no sig untouched" stands for a question without the attribute, so the text
    // sig="none" is taken out of the input here.
    input.replace(QLatin1String(" sig=\"none\""), QString());
    const QString out = apply(XsltTemplates::significantCharactersFor(QStringLiteral("2"), count), input);
    const QDomElement p = questionWithIdx(parse(out), QStringLiteral("2"));
    QCOMPARE(attributeOf(childElements(p, QStringLiteral("v")), QStringLiteral("ans")), expectedAns);
    QCOMPARE(childElements(p, QStringLiteral("respLs")).size(), 1);
    QStringList rows;
    for (const QDomElement &r : childElements(p.firstChildElement(QStringLiteral("respLs")), QStringLiteral("respR")))
        rows.append(r.attribute(QStringLiteral("respS")) + QLatin1Char('|') + r.attribute(QStringLiteral("respCP")));
    QCOMPARE(rows, expectedRows);
}

// Ids are compared as whole, literal values: removing #AB leaves #AB'CD, and an id that reads like
// an XPath condition matches nothing. A second id that no vote has, or an empty one, removes
// nothing more. The ids in the rows are values after parsing, not as spelled in the file.
void TestXsltEdits::removeClickerQuestionMatchesExactIds_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("remaining");
    const QStringList all = {"#0000000A", "#AB'CD", "#AB", "x\"y&z<", "y&amp;z", "#0000000B"};
    QTest::newRow("plain ids") << "#0000000A"
                               << "#0000000B" << QStringList({"#AB'CD", "#AB", "x\"y&z<", "y&amp;z"});
    QTest::newRow("apostrophe") << "#AB'CD"
                                << "none" << QStringList({"#0000000A", "#AB", "x\"y&z<", "y&amp;z", "#0000000B"});
    QTest::newRow("xml characters") << "x\"y&z<"
                                    << "" << QStringList({"#0000000A", "#AB'CD", "#AB", "y&amp;z", "#0000000B"});
    QTest::newRow("entity text kept literal")
        << "y&amp;z"
        << "y&z" << QStringList({"#0000000A", "#AB'CD", "#AB", "x\"y&z<", "#0000000B"});
    QTest::newRow("injection attempt") << "' or @id!='"
                                       << "x' or '1'='1" << all;
    // A first id of "%2" must not be filled with the second one; it is looked for as it stands and
    // found nowhere, while #AB is still removed.
    QTest::newRow("placeholder text") << "%2"
                                      << "#AB"
                                      << QStringList({"#0000000A", "#AB'CD", "x\"y&z<", "y&amp;z", "#0000000B"});
}

void TestXsltEdits::removeClickerQuestionMatchesExactIds()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, remaining);
    // The parser undoes one level of escaping: y&amp;amp;z in the file is the value y&amp;z, which
    // differs from y&z. #0000000A votes in both questions, so the test sees whether the removal
    // reaches beyond the first.
    const QString xml = QStringLiteral(
        "<ssn minrep=\"2\"><p idx=\"1\" resp_a=\"5||1.00\">"
        "<v id=\"#0000000A\"/><v id=\"#AB'CD\"/><v id=\"#AB\"/><v id=\"x&quot;y&amp;z&lt;\"/><v id=\"y&amp;amp;z\"/><v "
        "id=\"#0000000B\"/></p>"
        "<p idx=\"2\"><respLs><respR respS=\"A\" respCP=\"2||1.00\"/></respLs><v id=\"#0000000A\"/></p></ssn>");
    const QDomDocument doc = parse(apply(XsltTemplates::removeClickerQuestionFor(first, second), xml));
    const QList<QDomElement> ps = childElements(doc.documentElement(), QStringLiteral("p"));
    QCOMPARE(ps.size(), 2);
    QCOMPARE(attributeOf(childElements(ps.at(0), QStringLiteral("v")), QStringLiteral("id")), remaining);
    // Question 2 has a single vote, so it ends with none when #0000000A was removed and with one
    // otherwise.
    QCOMPARE(childElements(ps.at(1), QStringLiteral("v")).size(),
             remaining.contains(QStringLiteral("#0000000A")) ? 1 : 0);
    // Counts and other attributes stay as they were.
    QCOMPARE(ps.at(0).attribute(QStringLiteral("resp_a")), QStringLiteral("5||1.00"));
    QCOMPARE(
        ps.at(1).firstChildElement(QStringLiteral("respLs")).firstChildElement().attribute(QStringLiteral("respCP")),
        QStringLiteral("2||1.00"));
    QCOMPARE(doc.documentElement().attribute(QStringLiteral("minrep")), QStringLiteral("2"));
}

// Keys are matched without regard to case. A key that is not known gives an empty string, and so
// does MarkQuestion.xslt, even though that edit exists as markQuestionFor().
void TestXsltEdits::getTemplateKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("minrep") << "XSLT_For_RecalcMinrep" << XsltTemplates::RecalcMinrep();
    QTest::newRow("minrep mixed case") << "xslt_for_RECALCminrep" << XsltTemplates::RecalcMinrep();
    QTest::newRow("significant") << "XSLT_FOR_SIGNIFICANTCHARACTERS" << XsltTemplates::SignificantCharacters();
    QTest::newRow("mark is no key") << "MarkQuestion.xslt" << QString();
    QTest::newRow("unknown") << "nothing" << QString();
}

void TestXsltEdits::getTemplateKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(XsltTemplates::GetTemplate(key), expected);
    QVERIFY(!XsltTemplates::GetTemplate(QStringLiteral("removeclickerquestion.XSLT")).isEmpty());
}

void TestXsltEdits::failuresGiveCodes()
{
    QString out = QStringLiteral("before");
    QCOMPARE(XmlFileHandler::applyTemplate_xsl_xml_FromStrings(QStringLiteral("<not a stylesheet"),
                                                               QString::fromLatin1(kFourQuestions), out),
             XmlFileHandler::kInvalidStylesheet);
    // A stylesheet that cannot be read must leave the caller's output string alone.
    QCOMPARE(out, QStringLiteral("before"));

    const int malformed = XmlFileHandler::applyTemplate_xsl_xml_FromStrings(XsltTemplates::RecalcMinrep(),
                                                                            QStringLiteral("<ssn><p></ssn>"), out);
    // For bad input data the tests ask only for a code other than kApplied. They do not fix which
    // one, so callers should not depend on a certain value either.
    QVERIFY(malformed != XmlFileHandler::kApplied);
    QVERIFY(XmlFileHandler::applyTemplate_xsl_xml_FromStrings(XsltTemplates::RecalcMinrep(), QString(), out) !=
            XmlFileHandler::kApplied);
    QVERIFY(XmlFileHandler::applyTemplate_xsl_xml_FromStringFile(
                XsltTemplates::RecalcMinrep(), QStringLiteral("/nonexistent/L1.xml"), out) != XmlFileHandler::kApplied);
    // A file that cannot be opened reads as an empty string, so the result alone does not tell a
    // missing file from an empty one.
    QVERIFY(XmlFileHandler::ReadFileToString(QStringLiteral("/nonexistent/L1.xml")).isEmpty());
}

// Marks question 3, recalculates minrep, writes the file and loads it with clsSession. Marking has
// to come first, because the recalculation counts the isDel flags. Questions 1 and 13 are left
// with N, and 75% of 2 is 1.5, cut to 1. Question 2 has no isDel and is not counted; with it the
// result would be 75% of 3, so 2.
void TestXsltEdits::outputLoadsInSessionReader()
{
    // The edited file, written back, still reads as a session with the change.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("L1703011000.xml"));
    {
        // The block ends the life of the QFile, which closes it and writes its buffer out before
        // the path is read again.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kFourQuestions);
    }
    QString out;
    QCOMPARE(XmlFileHandler::applyTemplate_xsl_xml_FromStringFile(
                 XsltTemplates::markQuestionFor(QStringLiteral("3"), QStringLiteral("Y")), path, out),
             0);
    QString minrep;
    QCOMPARE(XmlFileHandler::applyTemplate_xsl_xml_FromStrings(XsltTemplates::RecalcMinrep(), out, minrep), 0);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(minrep.toUtf8());
    }
    clsSession session(1, path, dir.path(), QStringLiteral("L1703011000.xml"));
    QVERIFY(!session.loadFailed());
    QCOMPARE(session.getMinReply(), 1); // two of three flagged questions left, 75% -> 1
    QCOMPARE(session.questionDeleted().value(3), true);
    QCOMPARE(session.questionDeleted().value(1), false);
}

// Forty applications on four threads must each give the text that one application gave beforehand.
// The threads share the input, stylesheet and expected text for reading only; each has its own
// output string.
void TestXsltEdits::applicationsFromSeveralThreads()
{
    const QString input = anQuestion(QStringLiteral("16"), {QStringLiteral("apple"), QStringLiteral("Apricot")});
    const QString xsl = XsltTemplates::significantCharactersFor(QStringLiteral("2"), 2);
    const QString expected = apply(xsl, input);
    // Counted atomically and compared on the test's own thread: a failing QCOMPARE in the lambda
    // would return from the lambda only, not from the test.
    QAtomicInt mismatches(0);
    QList<QThread *> threads;
    for (int t = 0; t < 4; ++t) {
        // The lambda holds references to locals of this method, so the threads have to end before
        // it returns; the loop below waits for them. QThread::create() does not start the thread
        // and leaves the object to the caller to delete.
        threads.append(QThread::create([&] {
            for (int i = 0; i < 10; ++i) {
                QString out;
                if (XmlFileHandler::applyTemplate_xsl_xml_FromStrings(xsl, input, out) != 0 || out != expected)
                    mismatches.ref();
            }
        }));
        threads.last()->start();
    }
    for (QThread *thread : threads) {
        QVERIFY(thread->wait(60000));
        delete thread;
    }
    QCOMPARE(mismatches.loadAcquire(), 0);
}

void TestXsltEdits::helpersWithoutCallers()
{
    // Malformed text gives a null element, so callers have to test isNull() before they use the
    // result.
    QVERIFY(helper_xmltoDE(QStringLiteral("<ssn><p></ssn>")).isNull());
    const QDomElement root = helper_xmltoDE(QStringLiteral("<ssn minrep=\"2\"><p idx=\"1\"/></ssn>"));
    QCOMPARE(root.tagName(), QStringLiteral("ssn"));
    // Empty lines are dropped, so a line break at the end does not count as a fourth line.
    const QStringList lines = XmlFileHandler::nodeToString(root).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).trimmed(), QStringLiteral("<ssn minrep=\"2\">"));
    QCOMPARE(lines.at(1).trimmed(), QStringLiteral("<p idx=\"1\"/>"));
    // Children sit four blanks deeper than their parent.
    QCOMPARE(lines.at(1).indexOf(QLatin1Char('<')) - lines.at(0).indexOf(QLatin1Char('<')), 4);
    QVERIFY(XsltTemplates::GetResource000(QStringLiteral(":/no/such/resource.xslt")).isEmpty());

    QTemporaryDir dir;
    const QString xslPath = dir.filePath(QStringLiteral("minrep.xslt"));
    const QString xmlPath = dir.filePath(QStringLiteral("L1.xml"));
    QFile xslFile(xslPath);
    QVERIFY(xslFile.open(QIODevice::WriteOnly));
    xslFile.write(XsltTemplates::RecalcMinrep().toUtf8());
    // Closing writes the buffered bytes to disk. The files are opened again by path below and
    // might still look empty without this.
    xslFile.close();
    QFile xmlFile(xmlPath);
    QVERIFY(xmlFile.open(QIODevice::WriteOnly));
    xmlFile.write(ssnWithRule(QStringLiteral("100% of questions"), 4, 1, QStringLiteral("9")).toUtf8());
    xmlFile.close();
    const QString out =
        XmlFileHandler::xsl_xml_FromFiles(QUrl::fromLocalFile(xslPath), QUrl::fromLocalFile(xmlPath), QString());
    // Four active questions at 100% give 4; the deleted fifth is not counted, and the 9 from the
    // input is replaced.
    QCOMPARE(parse(out).documentElement().attribute(QStringLiteral("minrep")), QStringLiteral("4"));
}

// The same name in four byte forms: the accented letter is the two bytes C3 A9 in UTF-8 and the
// single byte E9 in windows-1252. In the last row nothing declares the encoding, but E9 followed
// by a quote is not valid UTF-8, so the reader has to fall back to windows-1252 by itself. In the
// second row the byte-order mark stands before the root and must not upset the parser.
void TestXsltEdits::olderFileEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("utf-8 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ssn minrep=\"1\"><p "
                                                  "idx=\"1\" qn=\"Caf\xc3\xa9\" isDel=\"N\"/></ssn>");
    QTest::newRow("utf-8 with bom") << QByteArray(
        "\xef\xbb\xbf<ssn minrep=\"1\"><p idx=\"1\" qn=\"Caf\xc3\xa9\" isDel=\"N\"/></ssn>");
    QTest::newRow("windows-1252 declared")
        << QByteArray("<?xml version='1.0' encoding='windows-1252'?><ssn minrep=\"1\"><p idx=\"1\" qn=\"Caf\xe9\" "
                      "isDel=\"N\"/></ssn>");
    QTest::newRow("windows-1252 undeclared")
        << QByteArray("<ssn minrep=\"1\"><p idx=\"1\" qn=\"Caf\xe9\" isDel=\"N\"/></ssn>");
}

void TestXsltEdits::olderFileEncodings()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("L1703011000.xml"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written as raw bytes. Passing through QString here would change the encoding under test.
        f.write(bytes);
    }
    QString out;
    QCOMPARE(XmlFileHandler::applyTemplate_xsl_xml_FromStringFile(
                 XsltTemplates::markQuestionFor(QStringLiteral("1"), QStringLiteral("Y")), path, out),
             0);
    const QDomElement p = questionWithIdx(parse(out), QStringLiteral("1"));
    // All four forms must come out as the same text, so an edit does not damage names in files
    // with an older encoding.
    QCOMPARE(p.attribute(QStringLiteral("qn")), QString::fromUtf8("Caf\xc3\xa9"));
    QCOMPARE(p.attribute(QStringLiteral("isDel")), QStringLiteral("Y"));
}

QTEST_GUILESS_MAIN(TestXsltEdits)
#include "tst_xsltedits.moc"
