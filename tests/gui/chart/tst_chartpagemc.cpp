/*
 * Runs the barchartMC.html page, calls its JavaScript functions as the program would, and checks
 * what the page then draws, marks in its menus and reports back. The helpers at the top turn item
 * counts, labels and keys into script text; openPage() loads the page and runs its init(), which
 * has to come before the other calls. A test then sends script through js(), lets animations end
 * with settle() or retries a comparison, and reads the result back with text() or number(). Clicks
 * go the other way: the page answers them through callback.calls, which the tests compare as plain
 * strings.
 */
#include "gui/chart/chartpage.h"
#include "gui/chart/chartwebkit.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kPage = QStringLiteral("qrc:/html/barchartMC.html");
const QString kMarker = QStringLiteral("<!-- demographics -->");

// A text as the program writes it into its page calls.
QString jsString(const QString &text)
{
    // jsStringContent() delivers what stands between the quotes, so the quotes are added here. A
    // label such as Other "one" would end the literal early if it were pasted in unescaped.
    return QLatin1Char('"') + tallomir::jsStringContent(text) + QLatin1Char('"');
}

// The items A to E with the given counts, in the form of the program's updateData call.
QString items(const QList<int> &counts)
{
    // The counts {3, 0} become [{key: "A", value: 3},{key: "B", value: 0}]; an empty list gives
    // [].
    QStringList parts;
    for (int i = 0; i < counts.size(); ++i) {
        parts << QStringLiteral("{key: \"%1\", value: %2}").arg(QChar('A' + i)).arg(counts.at(i));
    }
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The total is passed separately and not checked against the counts, so callers have to keep it
// equal to their sum. It is sent ahead of updateData() because the page's shares depend on it:
// total 6 with counts 5 and 1 shows 83% and 17%.
QString update(int total, const QList<int> &counts)
{
    return QStringLiteral("updateTotalVotes(%1); updateCurrentIndex(\"0\", \"5\"); updateData(%2,1);")
        .arg(total)
        .arg(items(counts));
}

// A demographic group in the program's form.
QString group(const QString &label, const QList<int> &ys)
{
    QStringList values;
    for (int i = 0; i < ys.size(); ++i) {
        values << QStringLiteral("{key: \"%1\", y: %2}").arg(QChar('A' + i)).arg(ys.at(i));
    }
    // The label is joined with + and not through arg(), so a percent sign followed by a digit in a
    // label stays as it is.
    return QStringLiteral("{\"values\": [") + values.join(QLatin1Char(',')) + QStringLiteral("], \"groupLabel\": ") +
           jsString(label) + QLatin1Char('}');
}

// Returns script text, not an element, so callers can append to it or put it inside a longer
// expression. The bar is found by the key of its bound data, which works for keys that would break
// a selector and does not depend on the bar's place in the document.
QString barOf(const QString &key)
{
    return QStringLiteral("d3.selectAll('g.bars rect.bin').filter(function(d){return d.key===%1;}).node()")
        .arg(jsString(key));
}

QString answerLabelOf(const QString &key)
{
    return QStringLiteral("d3.selectAll('text.xAxis').filter(function(d){return d.key===%1;}).node()")
        .arg(jsString(key));
}

// Attribute of every plain bar, in item order, joined by ",".
QString barAttributes(charttest::ChartPage &page, const QString &attribute)
{
    // Walks chartData and looks up the bar for each key, because the order of the rect elements
    // may differ from the item order once bars enter and leave. Numbers are rounded to three
    // decimals to hide floating-point noise, colour names pass through unchanged, and an item
    // without a bar yields "none".
    return page.text(QStringLiteral("chartData.map(function(d){var b=d3.selectAll('g.bars rect.bin')"
                                    ".filter(function(e){return e.key===d.key;});"
                                    "if(b.empty())return 'none';var v=b.attr('%1');"
                                    "return isNaN(v)?v:String(Math.round(v*1000)/1000);}).join(',')")
                         .arg(attribute));
}

QString answerLabelFills(charttest::ChartPage &page)
{
    // In d3 version 3 a selection is an array of groups, so [0] is the list of matched nodes, here
    // in document order.
    return page.text(QStringLiteral("d3.selectAll('text.xAxis')[0].map(function(e){return "
                                    "e.getAttribute('fill');}).join(',')"));
}

QString checkedEntries(charttest::ChartPage &page, const QString &menu)
{
    // Gives the ids of the marked entries in menu order, such as "A,C", and an empty string when
    // nothing is marked.
    return page.text(
        QStringLiteral("$('#%1 li.checkmark').map(function(){return this.id;}).get().join(',')").arg(menu));
}

// Waits until the element stands where it stood at the last look, with no
// animation running; false if it still moves after 5 s.
bool standsStill(charttest::ChartPage &page, const QString &element)
{
    // No element's centre is expected here, so the first look cannot pass for a standstill; at
    // least two looks at the same point are needed. The jQuery test is added because a slow
    // animation can leave the rounded centre unchanged between two looks.
    QPoint last(-1, -1);
    return QTest::qWaitFor(
        [&] {
            const QPoint now = page.centreOf(element);
            const bool still = now == last && page.js(QStringLiteral("$(':animated').length")).toInt() == 0;
            last = now;
            return still;
        },
        5000);
}

// Opens a top-level menu (when given) and clicks one of its entries with the
// mouse. The pointer rests on the entry first, as a hand's does: the menu
// highlights an entry on hover, which moves it by a pixel. False when the
// drop-down did not open.
bool clickMenu(charttest::ChartPage &page, const QString &menu, const QString &entry)
{
    // Takes the first link below the entry. For a top-level entry such as compare, which has no
    // drop-down to open, the menu name is empty and this link is clicked directly.
    const QString anchor = QStringLiteral("document.getElementById('%1').querySelector('a')").arg(entry);
    if (!menu.isEmpty()) {
        const QString top = QStringLiteral("document.querySelector('#%1 > a')").arg(menu);
        page.clickElement(top);
        // The bar's click handler opens it at once.
        if (!page.js(QStringLiteral("$('#%1 > ul').is(':visible')").arg(menu)).toBool()) {
            qWarning("the %s drop-down did not open", qPrintable(menu));
            return false;
        }
        // The drop-down opens with an animation; on a busy machine its entries
        // are still moving when the click would come.
        if (!standsStill(page, anchor))
            qWarning("the %s drop-down was still moving", qPrintable(menu));
    }
    // The centre is measured again after the wait and once more by clickElement(), so a shift
    // caused by the hover is taken into account.
    page.moveTo(page.centreOf(anchor));
    page.clickElement(anchor);
    // True means that the click was sent, not that the page reacted. Callers check the reaction in
    // callback.calls, also after a drop-down that was still moving.
    return true;
}

// Returns null when the page does not load, since QVERIFY can end only the function it stands in.
// Each test therefore checks the pointer before using it. After init() the page already shows a
// vertical chart with five bars.
std::unique_ptr<charttest::ChartPage> openPage(const QUrl &url = QUrl(kPage))
{
    auto page = std::make_unique<charttest::ChartPage>();
    if (!page->load(url)) {
        return nullptr;
    }
    page->js(QStringLiteral("init()"));
    return page;
}

} // namespace

// Each test works on a page of its own, so answers, menu marks and recorded calls cannot leak from
// one test or data row into the next.
class TestChartPageMC : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot before the others. A resource compiled into a static library is not
    // registered by itself, and the qrc: addresses would then lead nowhere.
    void initTestCase() { Q_INIT_RESOURCE(chartpages); }
    void labelsShowWhole_data();
    void labelsShowWhole();

    // Rebuilds what the program does with the page: it fills in the demographics menu, writes the
    // result to a folder and opens it as a local file. The menu must then work like the built-in
    // ones.
    void generatedCopyInCourseFolder()
    {
        QFile resource(QStringLiteral(":/html/barchartMC.html"));
        QVERIFY(resource.open(QIODevice::ReadOnly | QIODevice::Text));
        QString html = QString::fromUtf8(resource.readAll());
        // replace() below would fill in every marker it finds, and a second one would create
        // duplicate ids; with none, the menu would be missing.
        QCOMPARE(html.count(kMarker), 1);
        // The block the program puts in place of the marker, titles HTML-escaped.
        const QStringList block{
            QStringLiteral("<li id=\"Demographics\">"),
            QStringLiteral("<a href=\"#\">Demographics</a>"),
            QStringLiteral("<ul>"),
            QStringLiteral(
                "<li id=\"demographicsNone\" onclick=\"demographicsClicked(0);\" ><a href=\"#\">None</a></li>"),
            QStringLiteral("<li id=\"demographics1\" onclick=\"demographicsClicked(1);\" ><a href=\"#\">Year</a></li>"),
            QStringLiteral("<li id=\"demographics2\" onclick=\"demographicsClicked(2);\" ><a href=\"#\">Left &amp; "
                           "&lt;right&gt;</a></li>"),
            QStringLiteral("</ul>"),
            QStringLiteral("</li>")};
        html.replace(kMarker, block.join(QLatin1Char('\n')));

        // The folder is deleted when this object goes out of scope. It is declared ahead of the
        // page, so the page is destroyed first and the file exists as long as the page may need
        // it.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile copy(dir.filePath(QStringLiteral("barchartMC.html")));
        QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Text));
        copy.write(html.toUtf8());
        // Closing writes out the buffered text; the page could otherwise load a file that is cut
        // short.
        copy.close();

        auto page = openPage(QUrl::fromLocalFile(copy.fileName()));
        QVERIFY(page);
        // The folder holds nothing but the HTML file, so this shows that the scripts are found
        // without a copy next to it, and that the menu bar has picked up the inserted entry.
        QCOMPARE(
            page->text(QStringLiteral("[typeof d3, typeof set, typeof menuEntry, $('#menu').hasClass('ui-menubar'),"
                                      " $('#Demographics').hasClass('ui-menubar-item')].join(' ')")),
            QStringLiteral("object function function true true"));
        QCOMPARE(page->number(QStringLiteral("d3.selectAll('g.bars rect.bin').size()")), 5.0);
        // The escaped title is read back as plain text, so &amp;amp; and &amp;lt; must have turned
        // into single characters and not into a tag.
        QCOMPARE(page->text(QStringLiteral("$('#demographics2').text()")), QStringLiteral("Left & <right>"));
        QCOMPARE(page->text(QStringLiteral("$('#menu > li').last().attr('id')")), QStringLiteral("Demographics"));

        QVERIFY(clickMenu(*page, QStringLiteral("Demographics"), QStringLiteral("demographics2")));
        QVERIFY(clickMenu(*page, QStringLiteral("Demographics"), QStringLiteral("demographicsNone")));
        QCOMPARE(page->callback.calls,
                 (QStringList{QStringLiteral("demographics(2)"), QStringLiteral("demographics(0)")}));

        // Selecting a question by script moves the check mark from one entry to the other. It must
        // not report a click, which the count of calls further down confirms.
        page->js(QStringLiteral("loadDemographicsQuestion('demographics1')"));
        QCOMPARE(checkedEntries(*page, QStringLiteral("Demographics")), QStringLiteral("demographics1"));
        page->js(QStringLiteral("loadDemographicsQuestion('demographicsNone')"));
        QCOMPARE(checkedEntries(*page, QStringLiteral("Demographics")), QStringLiteral("demographicsNone"));

        // Greyed out while its drop-down is open: the entry takes no click.
        page->clickElement(QStringLiteral("document.querySelector('#Demographics > a')"));
        QVERIFY(page->js(QStringLiteral("$('#Demographics > ul').is(':visible')")).toBool());
        page->js(QStringLiteral("disableDemographics()"));
        page->clickElement(QStringLiteral("document.getElementById('demographics1').querySelector('a')"));
        // Still the two calls from the mouse clicks above: neither the two script selections nor
        // the click on the greyed entry has added one.
        QCOMPARE(page->callback.calls.size(), 2);
        page->js(QStringLiteral("enableDemographics()"));
        // clickMenu() clicks the title and then needs the drop-down to be visible, so this also
        // shows that the menu can be opened again after being disabled while open.
        QVERIFY(clickMenu(*page, QStringLiteral("Demographics"), QStringLiteral("demographics1")));
        QCOMPARE(page->callback.calls.last(), QStringLiteral("demographics(1)"));
    }

    // The calls column holds the complete list expected after a single click, so a doubled or
    // additional report fails the row. The number in correctAnswer(B,0) is the item's count, zero
    // here because no votes have been sent.
    void menuClicks_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("typeChecked");
        QTest::newRow("answer B") << "Answer"
                                  << "B" << QStringList{"correctAnswer(B,0)"} << "Vertical";
        QTest::newRow("answer E") << "Answer"
                                  << "E" << QStringList{"correctAnswer(E,0)"} << "Vertical";
        QTest::newRow("answer none") << "Answer"
                                     << "None" << QStringList{"clearAnswers()"} << "Vertical";
        // The empty menu name makes clickMenu() click the entry in the bar itself.
        QTest::newRow("compare") << ""
                                 << "compare" << QStringList{"compare()"} << "Vertical";
        QTest::newRow("horizontal") << "Type"
                                    << "Horizontal" << QStringList{"horizontal()"} << "Horizontal";
        QTest::newRow("vertical") << "Type"
                                  << "Vertical" << QStringList{"vertical()"} << "Vertical";
    }

    void menuClicks()
    {
        QFETCH(QString, menu);
        QFETCH(QString, entry);
        QFETCH(QStringList, calls);
        QFETCH(QString, typeChecked);
        auto page = openPage();
        QVERIFY(page);
        QCOMPARE(checkedEntries(*page, QStringLiteral("Type")), QStringLiteral("Vertical"));
        // A drop-down that does not open ends the row here, before the comparison of calls could
        // give a misleading message.
        QVERIFY(clickMenu(*page, menu, entry));
        QCOMPARE(page->callback.calls, calls);
        QCOMPARE(checkedEntries(*page, QStringLiteral("Type")), typeChecked);
    }

    // The sizes follow from the vote share and the full bar length, 270 high when vertical and 432
    // wide when horizontal: one of three votes gives 90 or 144. They come from the exact share and
    // not from the rounded label, so five of six gives 225 although the label says 83%.
    void labelsAndHeights_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("percentages");
        QTest::addColumn<QString>("sizes");
        // A label counts as inside when it fits a non-empty bar with half a pixel of tolerance,
        // then as above, then as right. Anything else reads "overlap", which no row expects.
        QTest::addColumn<QString>("placement");
        const QList<int> zero{0, 0, 0, 0, 0};
        // With a total of zero the shares must come out as 0% and height 0; a division by zero
        // would show up as NaN in both columns.
        QTest::newRow("no votes") << "Vertical" << 0 << zero << "0%,0%,0%,0%,0%"
                                  << "0,0,0,0,0"
                                  << "above,above,above,above,above";
        QTest::newRow("all for A") << "Vertical" << 3 << QList<int>{3, 0, 0, 0, 0} << "100%,0%,0%,0%,0%"
                                   << "270,0,0,0,0"
                                   << "inside,above,above,above,above";
        // At 180 of 270 the label of B still stands above its bar, while the next row's 225 has it
        // inside, so the change of place lies between the two.
        QTest::newRow("thirds") << "Vertical" << 3 << QList<int>{1, 2, 0, 0, 0} << "33%,67%,0%,0%,0%"
                                << "90,180,0,0,0"
                                << "above,above,above,above,above";
        QTest::newRow("five of six") << "Vertical" << 6 << QList<int>{5, 1, 0, 0, 0} << "83%,17%,0%,0%,0%"
                                     << "225,45,0,0,0"
                                     << "inside,above,above,above,above";
        QTest::newRow("horizontal all for A") << "Horizontal" << 3 << QList<int>{3, 0, 0, 0, 0} << "100%,0%,0%,0%,0%"
                                              << "432,0,0,0,0"
                                              << "inside,right,right,right,right";
        QTest::newRow("horizontal thirds") << "Horizontal" << 3 << QList<int>{1, 2, 0, 0, 0} << "33%,67%,0%,0%,0%"
                                           << "144,288,0,0,0"
                                           << "right,right,right,right,right";
    }

    void labelsAndHeights()
    {
        QFETCH(QString, kind);
        QFETCH(int, total);
        QFETCH(QList<int>, counts);
        QFETCH(QString, percentages);
        QFETCH(QString, sizes);
        QFETCH(QString, placement);
        auto page = openPage();
        QVERIFY(page);
        // openPage() has already drawn a chart through init(), so clear() goes first. The kind
        // completes the function name, giving initVertical() or initHorizontal().
        page->js(QStringLiteral("clear(); init%1();").arg(kind));
        page->js(update(total, counts));
        // Bars grow to their size in an animation; sizes and label places read earlier would be
        // values from somewhere along the way.
        page->settle();

        QCOMPARE(page->text(QStringLiteral("d3.selectAll('text.bins tspan.perc')[0].map(function(e){return "
                                           "e.textContent;}).join(',')")),
                 percentages);
        QStringList values;
        for (const int c : counts) {
            values << QStringLiteral("(%1)").arg(c);
        }
        QCOMPARE(page->text(QStringLiteral("d3.selectAll('text.bins tspan.value')[0].map(function(e){return "
                                           "e.textContent;}).join(',')")),
                 values.join(QLatin1Char(',')));
        QCOMPARE(barAttributes(*page,
                               kind == QLatin1String("Vertical") ? QStringLiteral("height") : QStringLiteral("width")),
                 sizes);
        // Where each percentage and count sits against its bar, on screen.
        QCOMPARE(page->text(QStringLiteral(
                     "chartData.map(function(d,i){"
                     "var b=d3.selectAll('g.bars rect.bin').filter(function(e){return e.key===d.key;})"
                     ".node().getBoundingClientRect();"
                     "var t=d3.selectAll('text.bins')[0][i].getBoundingClientRect();"
                     "var inside=t.left>=b.left-0.5&&t.right<=b.right+0.5&&t.top>=b.top-0.5&&t.bottom<=b.bottom+0.5;"
                     "if(inside&&b.width>0&&b.height>0)return 'inside';"
                     "if(t.bottom<=b.top+0.5)return 'above';"
                     "if(t.left>=b.right-0.5)return 'right';"
                     "return 'overlap';}).join(',')")),
                 placement);
    }

    // The marked column applies while A and C are the correct answers, the unmarked one while
    // there are none. Without marks, colour 1 gives vertical bars one colour each, but horizontal
    // bars share a single blue.
    void correctAnswerColours_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("unmarked");
        QTest::newRow("vertical colour")
            << "Vertical" << 1 << "limegreen,darkred,limegreen,darkred,darkred"
            << "rgb(23, 151, 221),rgb(197, 53, 104),rgb(238, 238, 0),rgb(132, 71, 214),rgb(233, 141, 0)";
        QTest::newRow("vertical grey") << "Vertical" << 0 << "limegreen,lightgrey,limegreen,lightgrey,lightgrey"
                                       << "darkgrey,darkgrey,darkgrey,darkgrey,darkgrey";
        QTest::newRow("horizontal colour") << "Horizontal" << 1 << "limegreen,darkred,limegreen,darkred,darkred"
                                           << "RoyalBlue,RoyalBlue,RoyalBlue,RoyalBlue,RoyalBlue";
    }

    void correctAnswerColours()
    {
        QFETCH(QString, kind);
        QFETCH(int, colour);
        QFETCH(QString, marked);
        QFETCH(QString, unmarked);
        auto page = openPage();
        QVERIFY(page);
        page->js(QStringLiteral("clear(); init%1(); setColor(%2);").arg(kind).arg(colour));
        page->js(update(6, {1, 2, 3, 0, 0}));
        page->settle();

        page->js(QStringLiteral("setBin(\"A\")"));
        page->js(QStringLiteral("setBin(\"C\")"));
        QCOMPARE(checkedEntries(*page, QStringLiteral("Answer")), QStringLiteral("A,C"));
        // The fill changes gradually after setBin(), hence the retrying comparison. The same goes
        // for the letters below the chart.
        QTRY_COMPARE(barAttributes(*page, QStringLiteral("fill")), marked);
        QTRY_COMPARE(answerLabelFills(*page), QStringLiteral("limegreen,black,limegreen,black,black"));
        // A refresh keeps the marks.
        page->js(update(7, {1, 2, 4, 0, 0}));
        page->settle();
        QCOMPARE(barAttributes(*page, QStringLiteral("fill")), marked);

        // One answer is left after the first unsetBin(), and the bars must return to their plain
        // colours only when the second one goes too.
        page->js(QStringLiteral("unsetBin(\"A\")"));
        QCOMPARE(checkedEntries(*page, QStringLiteral("Answer")), QStringLiteral("C"));
        page->js(QStringLiteral("unsetBin(\"C\")"));
        QCOMPARE(checkedEntries(*page, QStringLiteral("Answer")), QString());
        QTRY_COMPARE(barAttributes(*page, QStringLiteral("fill")), unmarked);
        QTRY_COMPARE(answerLabelFills(*page), QStringLiteral("black,black,black,black,black"));
        QCOMPARE(page->text(QStringLiteral("JSON.stringify(answers.keys())")), QStringLiteral("[]"));

        // loadAnswer only marks the menu and the set; the next draw shows it.
        page->js(QStringLiteral("loadAnswer(\"B\")"));
        QCOMPARE(checkedEntries(*page, QStringLiteral("Answer")), QStringLiteral("B"));
        // Compared once and without waiting, as nothing may have been repainted yet.
        QCOMPARE(barAttributes(*page, QStringLiteral("fill")), unmarked);
        page->js(update(8, {1, 2, 5, 0, 0}));
        // Field 1 is the bar of B once A has settled on a colour name. While A still has an rgb()
        // value, the commas inside it shift the fields, and the retry covers that time.
        QTRY_COMPARE(barAttributes(*page, QStringLiteral("fill")).section(QLatin1Char(','), 1, 1),
                     QStringLiteral("limegreen"));
    }

    // The second value in a report is the item's vote count. B has none and thus no bar to hit, so
    // its letter under the chart is clicked instead.
    void barAndLabelClicks()
    {
        auto page = openPage();
        QVERIFY(page);
        page->js(update(5, {3, 0, 2, 0, 0}));
        page->settle();
        page->clickElement(barOf(QStringLiteral("A")));
        page->clickElement(answerLabelOf(QStringLiteral("B")));
        QCOMPARE(page->callback.calls,
                 (QStringList{QStringLiteral("correctAnswer(A,3)"), QStringLiteral("correctAnswer(B,0)")}));

        // With a filter applied neither the uncovered part of a bar nor a label answers.
        page->js(QStringLiteral("updateTotalVotes(5); updateDataAfterApplyDemographics(%1,1,[%2],1);")
                     .arg(items({3, 0, 2, 0, 0}), group(QStringLiteral("G"), {1, 0, 1, 0, 0})));
        page->settle();
        // Picks a point four pixels below the bar's upper edge. The group holds one of A's three
        // votes and is drawn from the bottom up, so this part of the bar stays uncovered.
        const QVariantMap bar =
            page->js(QStringLiteral("(function(r){return {x:r.left+r.width/2,y:r.top+4};})(%1.getBoundingClientRect())")
                         .arg(barOf(QStringLiteral("A"))))
                .toMap();
        const QPoint barTop(qRound(bar.value(QStringLiteral("x")).toDouble()),
                            qRound(bar.value(QStringLiteral("y")).toDouble()));
        // Makes sure that the point really hits the plain bar. Without this, a click that landed
        // elsewhere would also report nothing and the test would pass for the wrong reason.
        QCOMPARE(page->text(QStringLiteral("document.elementFromPoint(%1,%2)===%3")
                                .arg(barTop.x())
                                .arg(barTop.y())
                                .arg(barOf(QStringLiteral("A")))),
                 QStringLiteral("true"));
        page->click(barTop);
        page->clickElement(answerLabelOf(QStringLiteral("C")));
        // The two earlier reports remain the only ones, so neither of the clicks under the filter
        // was answered.
        QCOMPARE(page->callback.calls.size(), 2);

        // The filter switched off by the next plain update: clicks answer again.
        page->js(update(5, {3, 0, 2, 0, 0}));
        page->settle();
        page->clickElement(barOf(QStringLiteral("C")));
        QCOMPARE(page->callback.calls.last(), QStringLiteral("correctAnswer(C,2)"));
    }

    void demographicGroups()
    {
        auto page = openPage();
        QVERIFY(page);
        // The group colours are set before the groups are drawn. One label contains a tag and the
        // other quotes, to show that labels reach the page as plain text.
        page->js(QStringLiteral("setDemographicsGroupColors(); updateTotalVotes(5); "
                                "updateDataAfterApplyDemographics(%1,1,[%2,%3],2);")
                     .arg(items({5, 0, 0, 0, 0}), group(QStringLiteral("<i>Year</i>"), {2, 0, 0, 0, 0}),
                          group(QStringLiteral("Other \"one\""), {3, 0, 0, 0, 0})));
        // querySelector() takes the first bar of each group, which is item A, and returns its
        // colour, upper edge and height.
        const auto segments = [&page]() {
            return page->text(QStringLiteral(
                "d3.selectAll('g.demographics')[0].map(function(g){var r=g.querySelector('rect.bin');"
                "return g.getAttribute('fill')+' '+r.getAttribute('y')+' '+r.getAttribute('height');}).join(',')"));
        };
        // Two of five votes are 108 of 270 and start at 172, reaching down to 280. The other three
        // are 162 high from 10 to 172, so the second group stands exactly on the first. There is
        // no wait: the groups have to be drawn at full size at once.
        QCOMPARE(segments(), QStringLiteral("#006DB7 172 108,#855F7E 10 162"));
        // Ten labels, five for each group; an item without votes in a group gets an empty label
        // and not a 0.
        QCOMPARE(page->text(QStringLiteral("d3.selectAll('text.demographicsbins')[0].map(function(e){return "
                                           "e.textContent;}).join(',')")),
                 QStringLiteral("2,,,,,3,,,,"));
        QCOMPARE(
            page->text(QStringLiteral("d3.selectAll('text.grouptext')[0].map(function(e){return "
                                      "e.textContent+'@'+e.getAttribute('x')+','+e.getAttribute('y');}).join('|')")),
            QStringLiteral("<i>Year</i>@32,302|Other \"one\"@236,302"));
        QCOMPARE(page->text(QStringLiteral("d3.selectAll('rect.groupbin')[0].map(function(e){return "
                                           "e.getAttribute('fill');}).join(',')")),
                 QStringLiteral("#006DB7,#855F7E"));
        // The label with the tag must not have created an element.
        QCOMPARE(page->number(QStringLiteral("document.getElementsByTagName('i').length")), 0.0);
        QCOMPARE(page->text(QStringLiteral("whichDemographics + ' ' + applyDemographicsFilter")),
                 QStringLiteral("2 true"));

        // Re-initialised with the filter still on: the groups are drawn again.
        page->js(QStringLiteral("initVertical()"));
        // No data is sent between the two looks, so the page has to redraw the groups from what it
        // kept.
        QCOMPARE(segments(), QStringLiteral("#006DB7 172 108,#855F7E 10 162"));

        // A plain update drops the groups and their legend and redraws the bars.
        page->js(QStringLiteral("setColor(1);") + update(5, {1, 4, 0, 0, 0}));
        // Groups and legend must be gone right after the call, while the bars may take time to
        // reach 54 and 216, one fifth and four fifths of 270.
        QCOMPARE(page->number(QStringLiteral("d3.selectAll('g.demographics').size() + "
                                             "d3.selectAll('.groupbin, .grouptext').size()")),
                 0.0);
        QTRY_COMPARE(barAttributes(*page, QStringLiteral("height")), QStringLiteral("54,216,0,0,0"));
    }

    // Moving the window from A-E to B-F removes A and adds F. Going forward, F starts beyond the
    // right end and A leaves to the left; going backward, both are mirrored.
    void scrollDirection_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<double>("enterX");
        QTest::addColumn<bool>("leavesRight");
        QTest::newRow("forward") << "F" << 602.0 << false;
        QTest::newRow("backward") << "B" << -150.0 << true;
    }

    void scrollDirection()
    {
        QFETCH(QString, direction);
        QFETCH(double, enterX);
        QFETCH(bool, leavesRight);
        auto page = openPage();
        QVERIFY(page);
        page->js(update(3, {1, 1, 1, 0, 0}));
        page->settle();
        // The resting position of A has to be taken before the next update sets it moving.
        const double leavingFrom = page->number(barOf(QStringLiteral("A")) + QStringLiteral(".getAttribute('x')"));
        page->js(QStringLiteral("setScrollDirection(\"%1\"); updateTotalVotes(3); "
                                "updateData([{key: \"B\", value: 1},{key: \"C\", value: 1},{key: \"D\", value: 0},"
                                "{key: \"E\", value: 0},{key: \"F\", value: 1}],1);")
                     .arg(direction));
        // Read straight after the update, while F still stands at its starting point.
        QCOMPARE(page->number(barOf(QStringLiteral("F")) + QStringLiteral(".getAttribute('x')")), enterX);
        // Read while the leaving bar is on its way out.
        const QString leavingX = barOf(QStringLiteral("A")) + QStringLiteral(".getAttribute('x')");
        QTRY_VERIFY(page->number(leavingX) != leavingFrom);
        const double leaving = page->number(leavingX);
        QCOMPARE(leaving > leavingFrom, leavesRight);
        page->settle();
        // Five slots share a width of 432, so neighbours are 86.4 apart starting from 15, and a
        // single vote of three is 90 high. The texts are sorted because a new bar may stand
        // anywhere in the document. A must be gone by now.
        QCOMPARE(page->text(QStringLiteral(
                     "d3.selectAll('g.bars rect.bin')[0].map(function(e){return "
                     "e.__data__.key+Math.round(e.getAttribute('x')*10)/10+','+e.getAttribute('height');})"
                     ".sort().join(' ')")),
                 QStringLiteral("B15,90 C101.4,90 D187.8,0 E274.2,0 F360.6,90"));
        QCOMPARE(page->text(QStringLiteral("d3.selectAll('text.xAxis')[0].map(function(e){return "
                                           "e.textContent;}).join('')")),
                 QStringLiteral("BCDEF"));
    }

    // Dragging the chart must report nothing, while turning the wheel reports the new scale.
    void wheelReportsZoomScale()
    {
        auto page = openPage();
        QVERIFY(page);
        const QPoint pane = page->centreOf(QStringLiteral("document.querySelector('rect.pane')"));
        page->press(pane);
        page->moveTo(pane + QPoint(30, 20));
        page->moveTo(pane + QPoint(60, 40));
        page->release(pane + QPoint(60, 40));
        QCOMPARE(page->callback.calls, QStringList());
        // On a loaded machine a wheel event right after the drag has gone
        // unreported once; the page must report one of a few.
        for (int attempt = 0; attempt < 3; ++attempt) {
            page->wheel(pane, 120);
            if (QTest::qWaitFor([&page] { return !page->callback.calls.isEmpty(); }, 1000))
                break;
        }
        // The loop stops at the first report, so exactly one is expected however many attempts it
        // took.
        QCOMPARE(page->callback.calls.size(), 1);
        const QString call = page->callback.calls.constFirst();
        QVERIFY2(call.startsWith(QLatin1String("scroll(")), qPrintable(call));
        bool ok = false;
        // Cuts the number out of the call: "scroll(" has seven characters and the closing bracket
        // is the eighth, so "scroll(1.5)" leaves "1.5".
        const double scale = call.mid(7, call.size() - 8).toDouble(&ok);
        QVERIFY(ok);
        QVERIFY2(scale > 1.0, qPrintable(call));
        // The next step continues from there.
        page->wheel(pane, 120);
        QTRY_COMPARE(page->callback.calls.size(), 2);
        const QString next = page->callback.calls.at(1);
        QVERIFY2(next.mid(7, next.size() - 8).toDouble() > scale, qPrintable(next));
    }

    void anyTextAsKey()
    {
        // Holds a quote, a backslash, a tag and a place marker. The marker is why each script is
        // built with a single arg() call: a further one would replace the %1 inside the key.
        const QString key = QStringLiteral("a\"b\\c <b>x</b> %1");
        auto page = openPage();
        QVERIFY(page);
        page->js(QStringLiteral("updateTotalVotes(2); updateData([{key: %1, value: 1},{key: \"B\", value: 1}],1);")
                     .arg(jsString(key)));
        page->js(QStringLiteral("setBin(%1)").arg(jsString(key)));
        page->js(QStringLiteral("loadAnswer(%1)").arg(jsString(key)));
        // Marking the same key through setBin() and loadAnswer() must leave one entry in the set,
        // with its text unchanged.
        QCOMPARE(page->js(QStringLiteral("answers.keys()")).toStringList(), QStringList{key});
        QCOMPARE(page->text(answerLabelOf(key) + QStringLiteral(".textContent")), key);
        QCOMPARE(page->number(QStringLiteral("document.getElementsByTagName('b').length")), 0.0);
        QTRY_COMPARE(barAttributes(*page, QStringLiteral("fill")), QStringLiteral("limegreen,darkred"));
        page->clickElement(barOf(key));
        QCOMPARE(page->callback.calls, QStringList{QStringLiteral("correctAnswer(") + key + QStringLiteral(",1)")});
        page->js(QStringLiteral("unsetBin(%1)").arg(jsString(key)));
        QCOMPARE(page->js(QStringLiteral("answers.keys()")).toStringList(), QStringList());
    }
};

void TestChartPageMC::labelsShowWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("view");
    // Two view sizes and two chart kinds give four rows; the size is part of the row name to keep
    // the names distinct.
    for (const QSize &view : {charttest::smallestChartView(), charttest::enlargedChartView()}) {
        const QString size = QStringLiteral(" %1x%2").arg(view.width()).arg(view.height());
        QTest::newRow(qPrintable("vertical" + size)) << "Vertical" << view;
        QTest::newRow(qPrintable("horizontal" + size)) << "Horizontal" << view;
    }
}

// "0%" to "100%" and the answer letters show whole either way up, and the
// page fits its view.
void TestChartPageMC::labelsShowWhole()
{
    QFETCH(QString, kind);
    QFETCH(QSize, view);
    charttest::ChartPage page;
    // The view gets its size before loading, so that the page is laid out for it from the start.
    page.view.resize(view);
    QVERIFY(page.load(QUrl(kPage)));
    page.js(QStringLiteral("clear(); init%1();").arg(kind));
    // All votes on A put "100%" and "0%" on the chart together, the longest and the shortest
    // label.
    page.js(update(4, {4, 0, 0, 0, 0}));
    QVERIFY(page.settle());
    // pop() takes the last tick of the scale, which must be the full 100%.
    QCOMPARE(page.js(QStringLiteral("d3.selectAll('.yscale .tick text')[0].pop().textContent")).toString(),
             QStringLiteral("100%"));
    QCOMPARE(charttest::cutLabels(page.frame()), QStringList());
}

// Supplies main() with a Qt application object. As the class is declared in a .cpp file, the moc
// output has to be included after it.
QTEST_MAIN(TestChartPageMC)
#include "tst_chartpagemc.moc"
