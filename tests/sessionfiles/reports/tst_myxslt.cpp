/*
 * Drives the transformation entry points end to end: small stylesheets and documents are written
 * to a temporary folder, my_xslt_main or tallomir::runXsltTransformation runs on them, and the
 * result code, output bytes and progress count are compared. The folder is shared by the whole
 * run, so a test writes the files it depends on itself or takes them from init(). The caching
 * tests make a first run as a baseline, discard the parse counts so far, change bytes on disk,
 * then run again and read tallomir::takeXsltParseCounts(). The last tests hold the child-at
 * extension function against the plain XPath step it must match.
 */
#include "coarsestamps.h"
#include "reportfixture.h"
#include "sessionfiles/reports/myxslt.h"
#include "support/testsupport.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>

using namespace reporttest;

// Qt Test calls the private slots in the order declared and feeds each test from the slot of the
// same name ending in _data. One object serves them all, so files left by an earlier test or row
// are still there. A test that asserts a file's absence therefore uses a name that no other test
// here writes.
class TestMyXslt : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void parameterText_data();
    void parameterText();
    void transformation_data();
    void transformation();
    void stopOnEntryTouchesNothing();
    void refusedParameterTextRunsNothing();
    void outputWriteFailure();
    void nonAsciiPaths();
    void literalParameterValues();
    void eventsRunDuringAReportTransformation();
    void externalReferencesStayClosed_data();
    void externalReferencesStayClosed();
    void changedFilesAreParsedAgain();
    void largeDataDocumentParsedAgainOnlyWhenChanged_data();
    void largeDataDocumentParsedAgainOnlyWhenChanged();
    void wholeSecondStampsLeaveTheBytesCompared_data();
    void wholeSecondStampsLeaveTheBytesCompared();
    void editedPartsOfAStylesheetCount_data();
    void editedPartsOfAStylesheetCount();
    void childAtSelectsAsAPositionalStep_data();
    void childAtSelectsAsAPositionalStep();
    void childAtFollowsARewrittenDocument();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Runs before each test and again before each data row, so both files hold their original bytes
// even though the folder is kept. A failed check here makes Qt Test skip the test function it was
// preparing.
void TestMyXslt::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(path("echo.xsl"), echoStylesheet()));
    QVERIFY(writeFile(path("data.xml"), dataDocument()));
}

// The tokens column counts the pieces the text is split into, the leading label included. It is
// given for refused texts too, which shows how far the parser got before it said no.
void TestMyXslt::parameterText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("pairs"); // name=value
    QTest::addColumn<int>("tokens");

    QTest::newRow("one pair") << "param-QN-\"14\"" << true << QStringList{"QN=14"} << 3;
    QTest::newRow("empty") << "" << true << QStringList{} << 0;
    QTest::newRow("label only") << "param" << true << QStringList{} << 1;
    QTest::newRow("label and hyphen") << "param-" << true << QStringList{} << 1;
    // Empty pieces between hyphens are dropped, leaving param, QN, "3", x and 'y', hence 5 tokens.
    // Double quotes are stripped from a value, apostrophes are kept as part of it.
    QTest::newRow("doubled hyphens") << "-param--QN---\"3\"--x-'y'-" << true << QStringList{"QN=3", "x='y'"} << 5;
    QTest::newRow("unquoted value kept") << "param-a-12" << true << QStringList{"a=12"} << 3;
    // A name at the end with nothing after it refuses the whole text, although both of its tokens
    // are still reported.
    QTest::newRow("name without value") << "param-QN" << false << QStringList{} << 2;
    // Built to sit exactly on the limit of eight pairs: the label plus 8 names and 8 values makes
    // 17 tokens.
    QString eight = QStringLiteral("param");
    QStringList eightPairs;
    for (int i = 0; i < 8; ++i) {
        eight += QStringLiteral("-n%1-v").arg(i);
        eightPairs << QStringLiteral("n%1=v").arg(i);
    }
    QTest::newRow("eight pairs") << eight << true << eightPairs << 17;
    // The ninth pair takes the text over the limit. It is still split in full, 1 + 2 * 9 = 19
    // tokens, and refused afterwards.
    QTest::newRow("nine pairs") << eight + "-n8-v" << false << QStringList{} << 19;
    // The head is 8 characters long and all of the text is ASCII, so characters equal bytes: 2039
    // x's after it give 2047 bytes, the longest text accepted.
    const QString head = QStringLiteral("param-a-");
    QTest::newRow("2047 bytes") << head + QString(2047 - head.size(), 'x') << true
                                << QStringList{"a=" + QString(2047 - head.size(), 'x')} << 3;
    // One byte more is refused before any splitting, which is why no tokens are expected here,
    // unlike the nine pairs above.
    QTest::newRow("2048 bytes") << head + QString(2048 - head.size(), 'x') << false << QStringList{} << 0;
}

void TestMyXslt::parameterText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QStringList, pairs);
    QFETCH(int, tokens);
    tallomir::XsltParameters parameters;
    QStringList seen;
    QCOMPARE(tallomir::parseXsltParameterText(text, &parameters, &seen), ok);
    QCOMPARE(seen.size(), tokens);
    // For a refused text only the return value and the tokens are checked. Nothing is promised
    // here about what the parameters then hold.
    if (!ok)
        return;
    QStringList got;
    // The pairs are joined again as name=value and compared as a list, so their order counts as
    // well as their content.
    for (const auto &p : parameters)
        got << QString::fromUtf8(p.first + '=' + p.second);
    QCOMPARE(got, pairs);
}

// Each row names files inside the test folder, except that an empty output name stands for no
// output path at all. A result of -3 goes with an input that is missing or a stylesheet that stops
// itself, -4 with an output that cannot be created.
void TestMyXslt::transformation_data()
{
    QTest::addColumn<QString>("stylesheet");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("written"); // expected in the output; "<none>": no file

    // The echo stylesheet gives three fields parted by bars. The first is QN or "none", the second
    // is the filename parameter or "none", and the third follows QN through the data document: 14
    // gives Fourteen, and no QN gives nothing.
    QTest::newRow("parameter") << "echo.xsl"
                               << "param-QN-\"14\""
                               << "data.xml"
                               << "out.xml" << 0 << QByteArray("<out>14|none|Fourteen</out>");
    QTest::newRow("defaults") << "echo.xsl"
                              << ""
                              << "data.xml"
                              << "out.xml" << 0 << QByteArray("<out>none|none|</out>");
    // An empty expected value means that the output file exists with no bytes in it. In a full run
    // the rows above have left text in out.xml, so this also shows that a failed run empties what
    // an earlier one wrote.
    QTest::newRow("missing data") << "echo.xsl"
                                  << ""
                                  << "nothere.xml"
                                  << "out.xml" << -3 << QByteArray();
    QTest::newRow("missing stylesheet") << "nothere.xsl"
                                        << ""
                                        << "data.xml"
                                        << "out.xml" << -3 << QByteArray();
    QTest::newRow("output folder missing") << "echo.xsl"
                                           << ""
                                           << "data.xml"
                                           << "no/such/folder/out.xml" << -4 << QByteArray("<none>");
    // The message with terminate="yes" ends the transformation after the out element was begun.
    // None of that partial result may reach the file.
    QTest::newRow("terminated") << "terminate.xsl"
                                << ""
                                << "data.xml"
                                << "out.xml" << -3 << QByteArray();
    // Without an output path the transformation still runs and succeeds, it just leaves nothing
    // behind.
    QTest::newRow("no output path") << "echo.xsl"
                                    << ""
                                    << "data.xml"
                                    << "" << 0 << QByteArray("<none>");
}

void TestMyXslt::transformation()
{
    QFETCH(QString, stylesheet);
    QFETCH(QString, parameters);
    QFETCH(QString, data);
    QFETCH(QString, output);
    QFETCH(int, result);
    QFETCH(QByteArray, written);
    // Written for each row, though only the "terminated" row names it.
    QVERIFY(writeFile(path("terminate.xsl"),
                      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                      "<xsl:template match=\"/\"><out><xsl:message terminate=\"yes\">stop</xsl:message></out>"
                      "</xsl:template></xsl:stylesheet>"));
    StepProgress progress;
    // An empty name must stay empty: passed through path() it would become the folder itself, and
    // the run would fail instead of going without output.
    const QString out = output.isEmpty() ? QString() : path(output);
    QCOMPARE(my_xslt_main(path(stylesheet), parameters, path(data), out, &progress, true), result);
    // The progress moves on by one step whatever the result, so a caller that counts steps stays
    // in line even when a report's transformation fails.
    QCOMPARE(progress.advances, 1);
    if (written == "<none>") {
        QVERIFY(out.isEmpty() || !QFileInfo::exists(out));
    } else {
        QVERIFY(QFileInfo::exists(out));
        QVERIFY2(readFile(out).contains(written), readFile(out).constData());
        // Every byte array contains the empty one, so the check above proves nothing for these
        // rows. The size is what shows that the file is empty.
        if (written.isEmpty())
            QCOMPARE(QFileInfo(out).size(), 0);
    }
}

// A stop already requested returns -1 before the output is opened. An existing file keeps its
// bytes and a new one is not created, in contrast to a failed input, which leaves an empty file.
// The step is not counted either.
void TestMyXslt::stopOnEntryTouchesNothing()
{
    QVERIFY(writeFile(path("out.xml"), "earlier"));
    StepProgress progress;
    progress.stop = true;
    QCOMPARE(my_xslt_main(path("echo.xsl"), QString(), path("data.xml"), path("out.xml"), &progress, true), -1);
    QCOMPARE(my_xslt_main(path("echo.xsl"), QString(), path("data.xml"), path("new.xml"), &progress, true), -1);
    QCOMPARE(readFile(path("out.xml")), QByteArray("earlier"));
    QVERIFY(!QFileInfo::exists(path("new.xml")));
    QCOMPARE(progress.advances, 0);
}

void TestMyXslt::refusedParameterTextRunsNothing()
{
    StepProgress progress;
    QString text = QStringLiteral("param");
    // Nine pairs, one over the limit that parameterText_data() sets out, and otherwise well
    // formed, so the number of pairs is the only ground for refusal.
    for (int i = 0; i < 9; ++i)
        text += QStringLiteral("-n%1-\"v\"").arg(i);
    // Refused text gives -1, the same result as a stop on entry, and likewise neither creates the
    // output nor moves the progress.
    QCOMPARE(my_xslt_main(path("echo.xsl"), text, path("data.xml"), path("refused.xml"), &progress, true), -1);
    QVERIFY(!QFileInfo::exists(path("refused.xml")));
    QCOMPARE(progress.advances, 0);
}

// Two ways for the output to fail that do not involve a missing folder. Both must give -4, and
// both still count as a step, which makes 2 advances in the end.
void TestMyXslt::outputWriteFailure()
{
    StepProgress progress;
    int rc = 0;
    {
        // The inner block ends this object's life right after the run, before the comparison and
        // the directory below. The result is carried out in rc because a failing QCOMPARE inside
        // would have to report while the object is still in force.
        tallomir::test::FileSizeLimit full;
        rc = my_xslt_main(path("echo.xsl"), QString(), path("data.xml"), path("out.xml"), &progress, true);
    }
    QCOMPARE(rc, -4);
    // A directory where the file goes.
    QVERIFY(QDir().mkpath(path("dir.xml")));
    QCOMPARE(my_xslt_main(path("echo.xsl"), QString(), path("data.xml"), path("dir.xml"), &progress, true), -4);
    QCOMPARE(progress.advances, 2);
}

void TestMyXslt::nonAsciiPaths()
{
    // Mixes Latin letters with accents, a space and a Chinese character, so that a conversion
    // through a narrower encoding anywhere between the paths and the XML library would lose the
    // file. Stylesheet, data and output all have such names.
    const QString folder = path(QStringLiteral("Relatórios ü 名"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(path("echo.xsl"), folder + "/échø.xsl"));
    QVERIFY(QFile::copy(path("data.xml"), folder + "/dätä.xml"));
    StepProgress progress;
    QCOMPARE(my_xslt_main(folder + "/échø.xsl", "param-QN-\"13\"", folder + "/dätä.xml", folder + "/öut.xml", &progress,
                          true),
             0);
    QVERIFY(readFile(folder + "/öut.xml").contains("<out>13|none|Thirteen</out>"));
}

// Goes round the parameter text, where hyphens separate and double quotes are stripped, and hands
// the pair over directly. The value holds both kinds of quote, which no single XPath 1.0 string
// literal can express, so it has to arrive as a plain string and not as an expression.
void TestMyXslt::literalParameterValues()
{
    // Quotes, apostrophes and hyphens reach the stylesheet unchanged as a string.
    const QString name = QStringLiteral("it's \"my\"-report");
    StepProgress progress;
    QCOMPARE(tallomir::runXsltTransformation(path("echo.xsl"), {{"filename", name.toUtf8()}}, path("data.xml"),
                                             path("out.xml"), &progress, false),
             0);
    QVERIFY2(readFile(path("out.xml")).contains("<out>none|" + name.toUtf8() + "|</out>"),
             readFile(path("out.xml")).constData());
    // The direct call with these arguments leaves the progress alone, whereas the runs through
    // my_xslt_main count one step.
    QCOMPARE(progress.advances, 0);
}

void TestMyXslt::eventsRunDuringAReportTransformation()
{
    // A report run's transformation leaves the calling thread to its events
    // (the progress window, the timers), and returns with its file written.
    bool handled = false;
    // A queued call runs only when the main thread processes events. Nothing in this test does so
    // itself, so handled can become true only from within my_xslt_main.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { handled = true; }, Qt::QueuedConnection);
    StepProgress progress;
    QCOMPARE(my_xslt_main(path("echo.xsl"), "param-QN-\"13\"", path("data.xml"), path("live.xml"), &progress, true), 0);
    QVERIFY(handled);
    QVERIFY(readFile(path("live.xml")).contains("<out>13|none|Thirteen</out>"));
    QCOMPARE(progress.advances, 1);
}

// The %SECRET%, %PORT% and %WRITTEN% marks are filled in by the test, because the folder and the
// port are not known while the rows are built. Each row tries one way of making the parser or the
// stylesheet reach outside the two files it was given.
void TestMyXslt::externalReferencesStayClosed_data()
{
    QTest::addColumn<QByteArray>("stylesheet");
    QTest::addColumn<QByteArray>("data");

    // Copies the whole tree and also writes its string value, so the text of an expanded entity
    // would show up in the output by either way.
    const QByteArray copyAll = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                               "<xsl:template match=\"/\"><out><xsl:copy-of select=\"/\"/><xsl:value-of "
                               "select=\"/\"/></out></xsl:template></xsl:stylesheet>";
    QTest::newRow("data entity to a file")
        << copyAll << QByteArray("<!DOCTYPE r [<!ENTITY s SYSTEM \"file://%SECRET%\">]><r>&s;</r>");
    QTest::newRow("data entity to the network")
        << copyAll << QByteArray("<!DOCTYPE r [<!ENTITY s SYSTEM \"http://127.0.0.1:%PORT%/e\">]><r>&s;</r>");
    QTest::newRow("data external DTD") << copyAll
                                       << QByteArray("<!DOCTYPE r SYSTEM \"http://127.0.0.1:%PORT%/d.dtd\"><r>x</r>");
    QTest::newRow("data parameter entity")
        << copyAll << QByteArray("<!DOCTYPE r [<!ENTITY % p SYSTEM \"http://127.0.0.1:%PORT%/p\"> %p;]><r>x</r>");
    QTest::newRow("stylesheet entity to a file")
        << QByteArray("<!DOCTYPE xsl:stylesheet [<!ENTITY s SYSTEM \"file://%SECRET%\">]>"
                      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                      "<xsl:template match=\"/\"><out>&s;</out></xsl:template></xsl:stylesheet>")
        << QByteArray("<r/>");
    QTest::newRow("stylesheet external DTD")
        << QByteArray("<!DOCTYPE xsl:stylesheet SYSTEM \"http://127.0.0.1:%PORT%/d.dtd\">"
                      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                      "<xsl:template match=\"/\"><out/></xsl:template></xsl:stylesheet>")
        << QByteArray("<r/>");
    QTest::newRow("document() over the network")
        << QByteArray("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                      "<xsl:template match=\"/\"><out><xsl:copy-of "
                      "select=\"document('http://127.0.0.1:%PORT%/x.xml')\"/></out></xsl:template></xsl:stylesheet>")
        << QByteArray("<r/>");
    // The relative name is resolved against the stylesheet's own location, where the test puts
    // inner.xml. The entity sits in a document loaded during the transformation, so the rule has
    // to hold for that parse too and not just for the two main files.
    QTest::newRow("document() of a file with an entity")
        << QByteArray("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                      "<xsl:template match=\"/\"><out><xsl:copy-of select=\"document('inner.xml')\"/><xsl:value-of "
                      "select=\"document('inner.xml')\"/></out></xsl:template></xsl:stylesheet>")
        << QByteArray("<r/>");
    // Output goes through an extension element here, so this row is judged by whether written.xml
    // appears and not by what out.xml holds.
    QTest::newRow("stylesheet writing a file")
        << QByteArray("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                      "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
                      "<xsl:template match=\"/\"><out><exsl:document href=\"%WRITTEN%\"><w>SECRET</w>"
                      "</exsl:document></out></xsl:template></xsl:stylesheet>")
        << QByteArray("<r/>");
}

void TestMyXslt::externalReferencesStayClosed()
{
    QFETCH(QByteArray, stylesheet);
    QFETCH(QByteArray, data);
    QTcpServer listener;
    // With no port given the system picks a free one, which is then written into the documents
    // through %PORT%.
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    const QByteArray secret = path("secret.txt").toUtf8();
    QVERIFY(writeFile(path("secret.txt"), "TOPSECRET"));
    QVERIFY(writeFile(path("inner.xml"), "<!DOCTYPE i [<!ENTITY s SYSTEM \"file://" + secret + "\">]><i>&s;</i>"));
    auto fill = [&](QByteArray text) {
        return text.replace("%SECRET%", secret)
            .replace("%PORT%", QByteArray::number(listener.serverPort()))
            .replace("%WRITTEN%", path("written.xml").toUtf8());
    };
    QVERIFY(writeFile(path("attack.xsl"), fill(stylesheet)));
    QVERIFY(writeFile(path("attack.xml"), fill(data)));
    StepProgress progress;
    // The result is left unchecked on purpose: refusing the document and carrying on without the
    // reference are both acceptable. What counts is the three effects checked below.
    my_xslt_main(path("attack.xsl"), QString(), path("attack.xml"), path("out.xml"), &progress, true);
    QVERIFY2(!readFile(path("out.xml")).contains("TOPSECRET"), readFile(path("out.xml")).constData());
    QVERIFY(!QFileInfo::exists(path("written.xml")));
    // A connection made during the transformation would still be waiting in the listener's queue
    // and be seen at once. With none, each row spends the full 200 ms here.
    QVERIFY(!listener.waitForNewConnection(200));
}

void TestMyXslt::changedFilesAreParsedAgain()
{
    using reporttest::readFile;
    using reporttest::writeFile;
    // The text output method leaves out markup and the XML declaration, so the output is exactly
    // the tag, a colon and the data. That one string tells which version of each file was used.
    auto sheet = [](const QByteArray &tag) {
        return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
               "<xsl:output method=\"text\"/><xsl:template match=\"/\">" +
               tag + ":<xsl:value-of select=\"/a\"/></xsl:template></xsl:stylesheet>\n";
    };
    const QString style = path(QStringLiteral("s.xsl"));
    const QString data = path(QStringLiteral("d.xml"));
    const QString out = path(QStringLiteral("o.txt"));
    // Gives the output's bytes on success and nothing on failure, so one comparison checks both
    // the result code and the text.
    auto run = [&] {
        return tallomir::runXsltTransformation(style, {}, data, out, nullptr, false) == 0 ? readFile(out)
                                                                                          : QByteArray();
    };
    QVERIFY(writeFile(style, sheet("A")) && writeFile(data, "<a>one</a>"));
    // Taking the counts also resets them, so this drops whatever earlier tests have parsed. They
    // are kept by bare file name, without the folder.
    tallomir::takeXsltParseCounts();
    QCOMPARE(run(), QByteArray("A:one"));
    QCOMPARE(run(), QByteArray("A:one"));
    // Both parsed once for the two transformations.
    QHash<QString, int> counts = tallomir::takeXsltParseCounts();
    QCOMPARE(counts.value(QStringLiteral("s.xsl")), 1);
    QCOMPARE(counts.value(QStringLiteral("d.xml")), 1);
    // Rewritten at once with the same sizes: the new bytes count.
    QVERIFY(writeFile(data, "<a>two</a>"));
    QCOMPARE(run(), QByteArray("A:two"));
    QVERIFY(writeFile(style, sheet("B")));
    QCOMPARE(run(), QByteArray("B:two"));
    counts = tallomir::takeXsltParseCounts();
    // One each over the two runs: changing the data did not parse the stylesheet again, nor did
    // changing the stylesheet parse the data again.
    QCOMPARE(counts.value(QStringLiteral("s.xsl")), 1);
    QCOMPARE(counts.value(QStringLiteral("d.xml")), 1);
    // A file gone is a failure, not the copy parsed before.
    QVERIFY(QFile::remove(data));
    QCOMPARE(tallomir::runXsltTransformation(style, {}, data, out, nullptr, false), -3);
}

void TestMyXslt::largeDataDocumentParsedAgainOnlyWhenChanged_data()
{
    QTest::addColumn<QByteArray>("from"); // replaced in the document's bytes
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("parses");
    QTest::addColumn<bool>("settled"); // the file older than a coarse tick when it was checked

    // Five edits, each with and without settling, make ten rows. Edits at the very start and the
    // very end with the size unchanged catch a comparison that looks at only part of the file, and
    // the one-byte rows catch one that ignores the length.
    for (const bool settled : {false, true}) {
        const QByteArray tag = settled ? ", settled" : "";
        QTest::newRow("same bytes" + tag) << QByteArray() << QByteArray() << QByteArray("first|last") << 0 << settled;
        QTest::newRow("first bytes" + tag)
            << QByteArray("first") << QByteArray("FIRST") << QByteArray("FIRST|last") << 1 << settled;
        QTest::newRow("last bytes" + tag)
            << QByteArray("last") << QByteArray("LAST") << QByteArray("first|LAST") << 1 << settled;
        QTest::newRow("one byte longer" + tag)
            << QByteArray("</r>") << QByteArray("</r>\n") << QByteArray("first|last") << 1 << settled;
        QTest::newRow("one byte shorter" + tag)
            << QByteArray("last") << QByteArray("las") << QByteArray("first|las") << 1 << settled;
    }
}

void TestMyXslt::largeDataDocumentParsedAgainOnlyWhenChanged()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, output);
    QFETCH(int, parses);
    QFETCH(bool, settled);
    QVERIFY(writeFile(path("s.xsl"),
                      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                      "<xsl:output method=\"text\"/><xsl:template match=\"/\"><xsl:value-of "
                      "select=\"concat(/r/a, '|', /r/z)\"/></xsl:template></xsl:stylesheet>\n"));
    // Several times the size of what is compared at a time.
    QByteArray data = "<r><a>first</a>" + QByteArray("<b/>").repeated(100000) + "<z>last</z></r>";
    // About 400 KB: 100000 times 4 bytes, with 15 bytes before and 15 after. The two texts that
    // the rows change therefore lie at opposite ends.
    QVERIFY(writeFile(path("big.xml"), data));
    auto run = [&] {
        return tallomir::runXsltTransformation(path("s.xsl"), {}, path("big.xml"), path("o.txt"), nullptr, false) == 0
                   ? readFile(path("o.txt"))
                   : QByteArray();
    };
    QCOMPARE(run(), QByteArray("first|last"));
    if (settled) {
        // A check of a file older than the margin lets later runs trust its
        // stamp; the change below is written in place, same file, same size.
        // Stands for time passing: the change time, which nothing sets back, must age past the margin.
        QThread::msleep(250);
        QCOMPARE(run(), QByteArray("first|last"));
    }
    // The first run of a row may or may not have parsed the file, depending on the row before, so
    // its count is thrown away and only runs after the edit are counted.
    tallomir::takeXsltParseCounts();
    if (!from.isEmpty())
        QVERIFY(writeFile(path("big.xml"), data.replace(from, to)));
    QCOMPARE(run(), output);
    QCOMPARE(tallomir::takeXsltParseCounts().value(QStringLiteral("big.xml")), parses);
    // A further run gives the same output with no parse, which shows that the new version was kept
    // in place of the old one.
    QCOMPARE(run(), output);
    QCOMPARE(tallomir::takeXsltParseCounts().value(QStringLiteral("big.xml")), 0);
}

void TestMyXslt::wholeSecondStampsLeaveTheBytesCompared_data()
{
    QTest::addColumn<bool>("replaced"); // by a new file renamed over it, else written in place
    QTest::newRow("written in place") << false;
    QTest::newRow("replaced by a new file") << true;
}

// On a file system that keeps whole seconds, a rewrite of the same size within
// one tick leaves identity, size and stamps as they were.
void TestMyXslt::wholeSecondStampsLeaveTheBytesCompared()
{
    QFETCH(bool, replaced);
    QVERIFY(writeFile(path("coarse.xsl"),
                      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                      "<xsl:output method=\"text\"/><xsl:template match=\"/\"><xsl:value-of "
                      "select=\"concat(/r/a, '|', /r/z)\"/></xsl:template></xsl:stylesheet>\n"));
    QByteArray data = "<r><a>first</a>" + QByteArray("<b/>").repeated(1000) + "<z>last</z></r>";
    QVERIFY(writeFile(path("coarse.xml"), data));
    auto run = [&] {
        return tallomir::runXsltTransformation(path("coarse.xsl"), {}, path("coarse.xml"), path("o.txt"), nullptr,
                                               false) == 0
                   ? readFile(path("o.txt"))
                   : QByteArray();
    };
    // Made after the files are written and alive until the test returns, so the runs and the
    // rewrite below all happen under it.
    CoarseStamps coarse;
    // Parsed, then checked by its bytes: a finer stamp would be trusted from here on.
    QCOMPARE(run(), QByteArray("first|last"));
    QCOMPARE(run(), QByteArray("first|last"));
    tallomir::takeXsltParseCounts();
    // Both words have 5 letters, so the size stays the same and only the bytes can give the change
    // away.
    data.replace("first", "FIRST");
    if (replaced) {
        QVERIFY(writeFile(path("coarse.xml.new"), data));
        // The system call replaces an existing target, which QFile::rename refuses to do. The path
        // then leads to a different file, unlike the write in place.
        QVERIFY(::rename(QFile::encodeName(path("coarse.xml.new")).constData(),
                         QFile::encodeName(path("coarse.xml")).constData()) == 0);
    } else {
        QVERIFY(writeFile(path("coarse.xml"), data));
    }
    QCOMPARE(run(), QByteArray("FIRST|last"));
    QCOMPARE(run(), QByteArray("FIRST|last"));
    // One parse over both runs: the change was noticed, and the unchanged file was not parsed a
    // second time even though its stamp cannot be relied on.
    QCOMPARE(tallomir::takeXsltParseCounts().value(QStringLiteral("coarse.xml")), 1);
}

void TestMyXslt::editedPartsOfAStylesheetCount_data()
{
    QTest::addColumn<QString>("folder"); // of the parts, beside the stylesheet
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<QByteArray>("middle"); // a stylesheet between the two, when not empty

    QTest::newRow("import") << QString() << QByteArray("xsl:import") << QByteArray();
    QTest::newRow("include") << QString() << QByteArray("xsl:include") << QByteArray();
    QTest::newRow("include within an import") << QString() << QByteArray("xsl:import") << QByteArray("xsl:include");
    QTest::newRow("import from a folder with a space and accents")
        << QStringLiteral("parts é ü") << QByteArray("xsl:import") << QByteArray();
}

// A stylesheet stays parsed while its own bytes and those of every stylesheet
// it imports or includes stay the same.
void TestMyXslt::editedPartsOfAStylesheetCount()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, reference);
    QFETCH(QByteArray, middle);
    const QByteArray open = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">";
    const QByteArray close = "</xsl:stylesheet>\n";
    // Carries its slash at the end, so it can be put before a file name as it is, and stays empty
    // when the parts lie beside the stylesheet.
    const QString dir = folder.isEmpty() ? QString() : folder + QLatin1Char('/');
    // A reference is a URI: its space and accents percent-encoded.
    const QByteArray href = QUrl::toPercentEncoding(dir, "/") + (middle.isEmpty() ? "part.xsl" : "middle.xsl");
    auto part = [&](const QByteArray &text) {
        return open + "<xsl:template name=\"part\">" + text + "</xsl:template>" + close;
    };
    // The reference has to come first, since XSLT 1.0 allows xsl:import only ahead of all other
    // children of the stylesheet. The text written comes solely from the named template in
    // part.xsl, so the output shows which version of that part was used.
    QVERIFY(writeFile(path("parts.xsl"), open + "<" + reference + " href=\"" + href +
                                             "\"/><xsl:output method=\"text\"/><xsl:template match=\"/\">"
                                             "<xsl:call-template name=\"part\"/></xsl:template>" +
                                             close));
    // The inner reference is a bare name because it is resolved against middle.xsl and not against
    // parts.xsl. A change in part.xsl then has to be noticed through two levels.
    if (!middle.isEmpty())
        QVERIFY(writeFile(path(dir + "middle.xsl"), open + "<" + middle + " href=\"part.xsl\"/>" + close));
    QVERIFY(writeFile(path(dir + "part.xsl"), part("one")));
    auto run = [&] {
        return tallomir::runXsltTransformation(path("parts.xsl"), {}, path("data.xml"), path("o.txt"), nullptr,
                                               false) == 0
                   ? readFile(path("o.txt"))
                   : QByteArray();
    };
    QCOMPARE(run(), QByteArray("one"));
    tallomir::takeXsltParseCounts();
    QCOMPARE(run(), QByteArray("one"));
    QCOMPARE(tallomir::takeXsltParseCounts().value(QStringLiteral("parts.xsl")), 0);

    // Same size: only the bytes tell.
    QVERIFY(writeFile(path(dir + "part.xsl"), part("two")));
    QCOMPARE(run(), QByteArray("two"));
    QCOMPARE(run(), QByteArray("two"));
    const QHash<QString, int> counts = tallomir::takeXsltParseCounts();
    // The main stylesheet counts as parsed again although its own bytes never changed, because the
    // part is compiled into it. The second run after the edit adds nothing to either count.
    QCOMPARE(counts.value(QStringLiteral("parts.xsl")), 1);
    QCOMPARE(counts.value(QStringLiteral("part.xsl")), 1);
}

namespace {

// Writes "got=expected" with the ids of t:child-at(nodes, 'q', n) and those
// of (nodes)/q[n], at the node set and place of the parameters NODES and N.
QByteArray childAtStylesheet(const QByteArray &nodes)
{
    // The conversion with number() matters: as a predicate, a string is only tested for being
    // non-empty, while a number is compared with the position. The parentheses round the nodes
    // matter for a union, where the step to q would otherwise apply to its last branch alone.
    return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
           "xmlns:t=\"" +
           QByteArray(tallomir::kXsltFunctionsNamespace) +
           "\" xmlns:exsl=\"http://exslt.org/common\">"
           "<xsl:output method=\"text\"/><xsl:param name=\"N\" select=\"1\"/>"
           "<xsl:variable name=\"copy\"><xsl:copy-of select=\"/r/s\"/></xsl:variable>"
           "<xsl:template match=\"/\"><xsl:variable name=\"n\" select=\"number($N)\"/>"
           "<xsl:for-each select=\"t:child-at(" +
           nodes + ", 'q', $n)\"><xsl:value-of select=\"concat(@id, '.')\"/></xsl:for-each>=<xsl:for-each select=\"(" +
           nodes +
           ")/q[$n]\"><xsl:value-of select=\"concat(@id, '.')\"/></xsl:for-each></xsl:template></xsl:stylesheet>\n";
}

// The s elements have three, one and no q children of their own. Between a and b lie a comment,
// another element, text and a q of another namespace, and b holds a q of its own, so a wrong count
// or a search below the children gives a different id.
const QByteArray kChildren = "<r xmlns:o=\"urn:other\"><s id=\"s1\"><q id=\"a\"/><!-- c --><x id=\"x\"/>text"
                             "<o:q id=\"ns\"/><q id=\"b\"><q id=\"inner\"/></q><q id=\"c\"/></s>"
                             "<s id=\"s2\"><q id=\"d\"/></s><s id=\"s3\"/></r>";

} // namespace

// The expected text has the same ids on both sides of the equals sign. Writing them out, and not
// just comparing the sides, also catches the case where both are wrong alike. A lone "=" means
// that neither side selected anything.
void TestMyXslt::childAtSelectsAsAPositionalStep_data()
{
    QTest::addColumn<QByteArray>("nodes");
    QTest::addColumn<QByteArray>("place");
    QTest::addColumn<QByteArray>("expected");

    // The place counts within each parent and not over the whole set: a comes from s1, d from s2,
    // and s3 has nothing to give.
    QTest::newRow("first of each") << QByteArray("/r/s") << QByteArray("1") << QByteArray("a.d.=a.d.");
    // Comments, text, other names and other namespaces are not counted.
    QTest::newRow("second") << QByteArray("/r/s") << QByteArray("2") << QByteArray("b.=b.");
    QTest::newRow("third") << QByteArray("/r/s") << QByteArray("3") << QByteArray("c.=c.");
    QTest::newRow("past the last") << QByteArray("/r/s") << QByteArray("4") << QByteArray("=");
    QTest::newRow("zero") << QByteArray("/r/s") << QByteArray("0") << QByteArray("=");
    QTest::newRow("negative") << QByteArray("/r/s") << QByteArray("-1") << QByteArray("=");
    QTest::newRow("fraction") << QByteArray("/r/s") << QByteArray("1.5") << QByteArray("=");
    QTest::newRow("not a number") << QByteArray("/r/s") << QByteArray("x") << QByteArray("=");
    QTest::newRow("huge") << QByteArray("/r/s") << QByteArray("1e300") << QByteArray("=");
    // Parents within parents: still in document order.
    QTest::newRow("nested parents") << QByteArray("/r/s | /r/s/q") << QByteArray("1")
                                    << QByteArray("a.inner.d.=a.inner.d.");
    QTest::newRow("attributes have no children") << QByteArray("/r/s/@id") << QByteArray("1") << QByteArray("=");
    QTest::newRow("empty set") << QByteArray("/r/none") << QByteArray("1") << QByteArray("=");
    // A result tree fragment is not the data document.
    QTest::newRow("tree fragment") << QByteArray("exsl:node-set($copy)/s") << QByteArray("2") << QByteArray("b.=b.");
}

void TestMyXslt::childAtSelectsAsAPositionalStep()
{
    QFETCH(QByteArray, nodes);
    QFETCH(QByteArray, place);
    QFETCH(QByteArray, expected);
    QVERIFY(writeFile(path("child.xsl"), childAtStylesheet(nodes)) && writeFile(path("children.xml"), kChildren));
    // Twice: the second run finds the children indexed by the first.
    for (int run = 0; run < 2; ++run) {
        QCOMPARE(tallomir::runXsltTransformation(path("child.xsl"), {{"N", place}}, path("children.xml"),
                                                 path("out.txt"), nullptr, false),
                 0);
        QCOMPARE(readFile(path("out.txt")), expected);
    }
}

// The stylesheet is written once and stays as it is, so only the data document changes between
// rounds. Swapping a and b each time means that children remembered from the round before would
// give exactly the opposite answer.
void TestMyXslt::childAtFollowsARewrittenDocument()
{
    QVERIFY(writeFile(path("child.xsl"), childAtStylesheet("/r/s")));
    auto run = [&](const QByteArray &place) {
        return tallomir::runXsltTransformation(path("child.xsl"), {{"N", place}}, path("children.xml"), path("out.txt"),
                                               nullptr, false) == 0
                   ? readFile(path("out.txt"))
                   : QByteArray();
    };
    // Same size, other order each time: nothing of an older document's
    // children is used, not even where a new node has an old one's address.
    for (int round = 0; round < 6; ++round) {
        const bool swapped = round % 2 == 1;
        QVERIFY(writeFile(path("children.xml"), swapped ? "<r><s><q id=\"b\"/><q id=\"a\"/></s></r>"
                                                        : "<r><s><q id=\"a\"/><q id=\"b\"/></s></r>"));
        QCOMPARE(run("1"), swapped ? QByteArray("b.=b.") : QByteArray("a.=a."));
        QCOMPARE(run("2"), swapped ? QByteArray("a.=a.") : QByteArray("b.=b."));
    }
}

// Creates a QCoreApplication without any GUI, which the test of queued events needs as the object
// it posts to.
QTEST_GUILESS_MAIN(TestMyXslt)
#include "tst_myxslt.moc"
