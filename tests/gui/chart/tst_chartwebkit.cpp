/*
 * Drives a real ChartWebKit widget and its embedded web page and checks the traffic in both
 * directions: calls on the view must become script calls in the page, and page callbacks or mouse
 * gestures must come out as Qt signals. Most tests build a View, which makes a temporary course,
 * shows the widget and waits for the empty start page. resetChart() then asks for a chart page,
 * and readySignal must arrive before a test runs scripts on it or draws. Where the exact script
 * calls matter, a recorder in the page collects them for comparison as JSON; other tests look at
 * the page's state, its URL or the file written into the course folder.
 */
#include "core/tallomirvariables.h"
#include "gui/chart/chartpage.h"
#include "gui/chart/chartwebkit.h"
#include "gui/chart/chartwindowbench.h"
#include "model/fakedemographics.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

Q_DECLARE_METATYPE(IVoteConstants::VoteMode)

namespace {

// Sets just the identifier and the title. The answer captions keep their default values, which is
// enough for tests that look at the menu entries and not at the groups.
DemographicsQuestion titled(const QString &identifier, const QString &title)
{
    DemographicsQuestion q;
    q.identifier = identifier;
    q.title = title;
    return q;
}

using Mode = IVoteConstants::VoteMode;

// The order of the members matters. They are built from top to bottom, so path can call
// makeCourse() on a work folder that already exists, and they are destroyed from bottom to top, so
// the folder outlives the settings and variables that refer to it.
struct Course
{
    tallomir::test::TempWorkFolder work;
    QString path = work.makeCourse(QStringLiteral("Biology"));
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    FakeDemographics demographics;

    Course()
    {
        // This state is static and would carry over from a course built earlier in the same
        // process, so it is reset before the new settings exist.
        clsGlobalSettingsXml::resetFirstReadCheck();
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        settings->setCurrentCoursePath(path);
    }
    ~Course()
    {
        // The settings were built on a raw pointer to the variables, so they go first. The static
        // pointer is cleared next, while the variables still exist; they are destroyed with the
        // other members after this body, and nothing static may point at them by then.
        settings.reset();
        clsGlobalSettingsXml::setVariables(nullptr);
    }
};

// A view on a course, shown, past the load of its first (empty) page.
struct View
{
    // Declared before the chart because the chart is given raw pointers to the settings and
    // demographics in here. Destruction runs the other way: the spy, the chart, then the course.
    Course course;
    std::unique_ptr<ChartWebKit> chart;
    std::unique_ptr<QSignalSpy> ready;

    // A positive question number makes the view self-paced: View(42) passes true, 42 and 100 to
    // the chart, while the default passes false, 0 and 0.
    explicit View(int sppQuestion = 0)
    {
        chart = std::make_unique<ChartWebKit>(course.settings.get(), &course.demographics, sppQuestion > 0, sppQuestion,
                                              sppQuestion > 0 ? 100 : 0);
        // The chart starts loading its empty page in its constructor. The spy is attached before
        // any event is processed, so the signal of that first load cannot slip past it.
        ready = std::make_unique<QSignalSpy>(chart.get(), &ChartWebKit::readySignal);
        chart->resize(480, 380);
        chart->show();
        // QVERIFY would merely return from this constructor and let the test go on with a page
        // that is not there; qFatal ends the whole run.
        if (!ready->wait(10000))
            qFatal("the empty chart page did not load");
        ready->clear();
    }

    // Runs the script synchronously and returns the value of its last expression. A script that
    // throws gives an invalid QVariant, whose toString() is empty, so a broken script shows up as
    // a failed comparison and not as an error of its own.
    QVariant js(const QString &script) const
    {
        return chart->webView()->page()->currentFrame()->evaluateJavaScript(script);
    }

    // Callers check the result before they read positions or page state: an element still in
    // transition has neither its final place nor its final attributes.
    bool settled() const { return charttest::transitionsEnded(chart->webView()->page()->currentFrame()); }

    // Has to follow the last page load of a test, because a newly loaded page starts with a new
    // script context and no record array. A failed QCOMPARE returns from this helper alone, but it
    // still marks the running test as failed.
    void installRecorder() const
    {
        QCOMPARE(js(QString::fromLatin1(charttest::recorderScript())).toString(), QStringLiteral("ok"));
    }
    // The array leaves the page as JSON text and is parsed again here, so nested lists and objects
    // can be compared as they are. Types count: the number 5 and the text "5" are different.
    // Without a recorder the text is empty, and so is the result.
    QJsonArray record() const
    {
        return QJsonDocument::fromJson(js(QStringLiteral("JSON.stringify(record)")).toString().toUtf8()).array();
    }
    // Shortens the existing array instead of assigning a new one, so the recorder goes on filling
    // the same object.
    void clearRecord() const { js(QStringLiteral("record.length = 0")); }
};

// Builds one recorded call: the name of the page function first, then its arguments in order.
// call({"setColor", 1}) stands for setColor(1).
QJsonArray call(std::initializer_list<QJsonValue> parts)
{
    QJsonArray a;
    for (const QJsonValue &v : parts)
        a.append(v);
    return a;
}

// One bar in the form the page receives it; item("A", 3) is {"key": "A", "value": 3}.
QJsonObject item(const QString &key, int value)
{
    return QJsonObject{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}};
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot named without that ending, which then runs once for each row.
class TestChartWebKit : public QObject
{
    Q_OBJECT

private slots:
    // The page depends on the mode, for numeric polls also on barChart, and for self-paced views
    // on the question number. Short and long answers share a page. Pages with a qrc: prefix are
    // built in; the multiple-choice one is a path below the course folder.
    void pageChoice_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("barChart");
        QTest::addColumn<int>("sppQuestion");
        QTest::addColumn<QString>("page"); // empty: nothing is loaded

        QTest::newRow("multiple choice") << 102 << true << 0 << "Html/barchartMC.html";
        QTest::newRow("numeric bars") << 103 << true << 0 << "qrc:/html/barchartNU.html";
        QTest::newRow("numeric histogram") << 103 << false << 0 << "qrc:/html/histogram.html";
        QTest::newRow("short answer") << 104 << true << 0 << "qrc:/html/barchartAN.html";
        QTest::newRow("long answer") << 107 << true << 0 << "qrc:/html/barchartAN.html";
        QTest::newRow("self-paced 1") << 106 << true << 1 << "qrc:/html/barchartAN1.html";
        QTest::newRow("self-paced 99") << 106 << true << 99 << "qrc:/html/barchartAN99.html";
        // Question 99 still has a page of its own, 100 has none. The view then keeps the page it
        // shows and sends no readySignal.
        QTest::newRow("self-paced 100") << 106 << true << 100 << "";
        QTest::newRow("mode 105") << 105 << true << 0 << "";
    }
    void pageChoice()
    {
        QFETCH(int, mode);
        QFETCH(bool, barChart);
        QFETCH(int, sppQuestion);
        QFETCH(QString, page);

        View v(sppQuestion);
        // Kept for the rows that load nothing: their view must still be at this address
        // afterwards.
        const QUrl empty = v.chart->webView()->url();
        // Twice: every load ends in readySignal and a fresh "callback".
        for (int round = 0; round < 2; ++round) {
            v.chart->resetChart(Mode(mode), barChart);
            if (page.isEmpty()) {
                // The absence of a signal can be shown just by waiting, so such a row spends 400
                // ms in each of its two rounds.
                QVERIFY(!v.ready->wait(400));
                QCOMPARE(v.chart->webView()->url(), empty);
                continue;
            }
            QVERIFY(v.ready->wait(10000));
            v.ready->clear();
            const QUrl expected = page.startsWith(QLatin1String("qrc:"))
                                      ? QUrl(page)
                                      : QUrl::fromLocalFile(v.course.path + QLatin1Char('/') + page);
            QCOMPARE(v.chart->webView()->url(), expected);
            // Objects put into a page's script context are lost when the page is replaced. Finding
            // a callable slot here shows that the view added its object again after the load.
            QCOMPARE(v.js(QStringLiteral("typeof callback.callbackCompare")).toString(), QStringLiteral("function"));
        }
    }

    // Each page as the view loads it: its menu bar (entry id, "off" when it
    // takes no click, label, drop-down entries with "*" on the checked one),
    // the style sheets and scripts it loads, its chart kind and what its init
    // draws.
    void pagesAsLoaded_data()
    {
        QTest::addColumn<int>("mode"); // 0: the empty page the view starts with
        QTest::addColumn<bool>("barChart");
        QTest::addColumn<int>("sppQuestion");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QString>("loads");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("rects"); // count by class; "-": no class (the clip path's)

        // arg() fills both places with the same number, so numbered(1, 3) gives " [1=1, 2=2,
        // 3=3]". The leading space lets the text follow a menu label directly, in the form the
        // menu script of the test produces.
        const auto numbered = [](int first, int last) {
            QStringList entries;
            for (int n = first; n <= last; ++n)
                entries << QStringLiteral("%1=%1").arg(n);
            return QLatin1String(" [") + entries.join(QLatin1String(", ")) + QLatin1Char(']');
        };
        // In document order.
        const QString head = QStringLiteral(
            "jqueryui/themes/base/jquery-ui.css jqueryui/jquery.js jqueryui/jquery-ui.js scripts/menubar.js");
        const QString style = QStringLiteral(" css/style.css");
        const QString chart = QStringLiteral(" d3/d3.v3.js scripts/set.js scripts/fitlabels.js");
        const QString lists = head + QStringLiteral(" scripts/helpers.js") + style + chart;
        const QString answer = QStringLiteral("Answer: Answer");
        const QString compare = QStringLiteral("compare: Compare");
        // Turns "css/style.css" into "qrc:/html/css/style.css" for each name in the list. A page
        // loaded from the course folder needs this form, since relative addresses would be looked
        // up below that folder.
        const auto absolute = [](const QString &urls) {
            QStringList out;
            for (const QString &url : urls.split(QLatin1Char(' ')))
                out << QLatin1String("qrc:/html/") + url;
            return out.join(QLatin1Char(' '));
        };

        // The start page has the menu bar but no chart script, so it has no chart kind. init() is
        // called on it like on the others and must leave nothing drawn.
        QTest::newRow("empty") << 0 << true << 0 << QStringList{answer, compare, "Characters: Characters", "Type: Type"}
                               << head + style << ""
                               << "";
        const QStringList textMenus{answer, compare, "Characters: Characters" + numbered(1, 16), "Type off: Type"};
        QTest::newRow("text answers") << 104 << true << 0 << textMenus << lists + " scripts/barchartModelAN.js"
                                      << "Horizontal"
                                      << "background 6, pane 1, scroll 1";
        // A numbered self-paced page is a file of its own, yet it must show the same menus, load
        // the same scripts and draw the same rectangles as the text-answer page above.
        QTest::newRow("self-paced copy") << 106 << true << 42 << textMenus << lists + " scripts/barchartModelAN.js"
                                         << "Horizontal"
                                         << "background 6, pane 1, scroll 1";
        QTest::newRow("numeric bars")
            << 103 << true << 0
            << QStringList{answer, compare, "Characters: Characters" + numbered(1, 8),
                           "Type: Type [Histogram=Histogram, Horizontal*=Bar Chart - Horizontal]"}
            << lists + " scripts/barchartModelNU.js scripts/barchartModelAN.js"
            << "Horizontal"
            << "background 6, pane 1, scroll 1";
        // Here the numbers choose bins, from 3 to 10, and three bins are drawn before any data
        // arrives. This page does without helpers.js and the bar chart models.
        QTest::newRow("histogram")
            << 103 << false << 0
            << QStringList{answer, compare, "Characters: Number of bins" + numbered(3, 10),
                           "Type: Type [Histogram*=Histogram, Horizontal=Bar Chart - Horizontal]"}
            << head + style + chart + " scripts/histogram.js"
            << "Vertical"
            << "- 1, background 6, bin 3, pane 1";
        // Loaded from the course folder: every resource by its qrc: URL.
        QTest::newRow("multiple choice")
            << 102 << true << 0
            << QStringList{"Answer: Answer [None=[None], A=A, B=B, C=C, D=D, E=E]", compare,
                           "Characters off: Characters",
                           "Type: Type [Vertical=Bar Chart - Vertical, Horizontal=Bar Chart - Horizontal]"}
            << absolute(lists + " scripts/barchartModelMC.js") << "Vertical"
            << "- 1, background 6, bin 5, pane 1";
    }
    void pagesAsLoaded()
    {
        QFETCH(int, mode);
        QFETCH(bool, barChart);
        QFETCH(int, sppQuestion);
        QFETCH(QStringList, menus);
        QFETCH(QString, loads);
        QFETCH(QString, kind);
        QFETCH(QString, rects);

        View v(sppQuestion);
        // Mode 0 stands for the start page. The View has already waited for that one, so a second
        // wait here would time out.
        if (mode != 0) {
            v.chart->resetChart(Mode(mode), barChart);
            QVERIFY(v.ready->wait(10000));
        }
        // Makes one line for each top entry of the menu bar, for example "Type: Type
        // [Histogram*=Histogram, Horizontal=Bar Chart - Horizontal]". A drop-down entry without an
        // id is named by its data-bins attribute. The closing get() turns the jQuery result into a
        // plain array, which reaches Qt as a list of strings.
        const QStringList menuBar = v.js(QStringLiteral(R"((function () {
    return $('#menu > li').map(function () {
        var top = $(this);
        var line = this.id + (top.hasClass('ui-state-disabled') ? ' off' : '') + ': ' + top.children('a').text();
        var entries = top.find('li').map(function () {
            var e = $(this);
            return (this.id || e.attr('data-bins')) + (e.hasClass('checkmark') ? '*' : '') + '=' + e.text();
        }).get();
        return entries.length ? line + ' [' + entries.join(', ') + ']' : line;
    }).get();
})())"))
                                        .toStringList();
        QCOMPARE(menuBar, menus);
        // attr() returns the address as it is written in the page, not the resolved one, so
        // relative and qrc: addresses stay distinguishable. The selector yields style sheets and
        // scripts mixed, in document order.
        const QString loaded = v.js(QStringLiteral("$('link[rel=stylesheet], script[src]').map(function () {"
                                                   " return $(this).attr('href') || $(this).attr('src'); })"
                                                   ".get().join(' ')"))
                                   .toString();
        QCOMPARE(loaded, loads);
        // Reading an undeclared variable would throw; typeof gives the start page an empty kind
        // instead.
        QCOMPARE(v.js(QStringLiteral("typeof chartKind === 'string' ? chartKind : ''")).toString(), kind);
        // Called after the checks above, which describe the page before anything is drawn; the
        // count below describes what this call adds.
        v.chart->init();
        // Counts the rectangles by class. getAttribute() is used because className is an object,
        // not a text, on SVG elements. The names are sorted so that the result does not depend on
        // drawing order, and "-" comes before letters: "- 1, background 6, bin 5, pane 1".
        const QString drawn = v.js(QStringLiteral(R"((function () {
    var counts = {};
    Array.prototype.forEach.call(document.querySelectorAll('svg rect'), function (r) {
        var kind = r.getAttribute('class') || '-';
        counts[kind] = (counts[kind] || 0) + 1;
    });
    return Object.keys(counts).sort().map(function (k) { return k + ' ' + counts[k]; }).join(', ');
})())"))
                                  .toString();
        QCOMPARE(drawn, rects);
    }

    // Real mouse gestures on a drawn page reach the view's signals.
    void gesturesOnTheMultipleChoicePage()
    {
        View v;
        v.chart->resetChart(IVoteConstants::MultipleChoice, true);
        QVERIFY(v.ready->wait(10000));
        v.chart->init();
        // B has most of the four votes and so the tallest bar, which gives the click below a clear
        // target.
        const QMap<QString, int> counts{{"A", 1}, {"B", 3}, {"C", 0}, {"D", 0}, {"E", 0}};
        v.chart->updateValues(counts, {}, {}, 4, 0, 5, 1, IVoteConstants::MultipleChoice, false);
        QVERIFY(v.settled());

        // All the signals write to one list, so the comparison covers their order as well as their
        // arrival.
        QStringList seen;
        ChartWebKit *c = v.chart.get();
        // The signal is overloaded, once without arguments and once with a text; qOverload selects
        // the one that carries the clicked key.
        connect(c, qOverload<QString>(&ChartWebKit::correctAnswerSignal), this,
                [&](const QString &k) { seen << "key:" + k; });
        connect(c, &ChartWebKit::compareClickedSignal, this, [&] { seen << "compare"; });
        connect(c, &ChartWebKit::horizontalChartSignal, this, [&] { seen << "horizontal"; });
        connect(c, &ChartWebKit::scrollDownSignal, this, [&] { seen << "down"; });
        connect(c, &ChartWebKit::scrollUpSignal, this, [&] { seen << "up"; });
        QWidget *view = v.chart->webView();
        // Takes a script expression for an element and returns its middle in view coordinates,
        // rounded to whole pixels. It is evaluated just before each click, so it sees the page as
        // the previous gesture left it, for instance with a menu open.
        auto centre = [&](const QString &element) {
            const QVariantMap r =
                v.js(QStringLiteral("(function(e){var r=e.getBoundingClientRect();return {x:r.left+r.width/2,"
                                    "y:r.top+r.height/2};})(") +
                     element + QLatin1Char(')'))
                    .toMap();
            return QPoint(qRound(r.value("x").toDouble()), qRound(r.value("y").toDouble()));
        };
        // The bar is picked by the datum d3 bound to it and not by its place in the document, so
        // the order of drawing does not matter.
        QTest::mouseClick(
            view, Qt::LeftButton, Qt::NoModifier,
            centre(QStringLiteral("d3.selectAll('rect.bin').filter(function(d){return d.key==='B';}).node()")));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          centre(QStringLiteral("document.querySelector('#compare a')")));
        // Opens the drop-down first: its Horizontal entry has no place on the screen to click
        // until the menu is shown.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          centre(QStringLiteral("document.querySelector('#Type > a')")));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          centre(QStringLiteral("document.querySelector('#Horizontal a')")));
        const QPoint pane = centre(QStringLiteral("document.querySelector('rect.pane')"));
        // A wheel notch is 120 units. Turning this way enlarges the page's zoom scale, and the
        // view reports a growing scale as "down".
        for (int step = 0; step < 3; ++step) {
            QWheelEvent wheel(pane, view->mapToGlobal(pane), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        }
        // The first three entries must match exactly. For the wheel, just the first entry after
        // them is fixed, because three notches may well bring more than one signal.
        QCOMPARE(seen.mid(0, 3), (QStringList{"key:B", "compare", "horizontal"}));
        QVERIFY2(seen.size() > 3 && seen.at(3) == QLatin1String("down"), qPrintable(seen.join(' ')));
    }

    // The same on a text-answer list: label click, menu, one wheel notch and a
    // drag of the scroll handle.
    void gesturesOnTheAnswerListPage()
    {
        View v;
        v.chart->resetChart(IVoteConstants::ShortAnswer, true);
        QVERIFY(v.ready->wait(10000));
        v.chart->init();
        // Five answers out of seven, with 15 of the 20 votes. As part of the list lies outside the
        // window, the scroll handle is shorter than its track and can be dragged.
        const QMap<QString, int> window{{"apple", 1}, {"kiwi", 2}, {"lime", 3}, {"pear", 4}, {"plum", 5}};
        v.chart->updateValues(window, {}, {}, 20, 0, 7, 5, IVoteConstants::ShortAnswer, false);
        QVERIFY(v.settled());

        QStringList seen;
        ChartWebKit *c = v.chart.get();
        connect(c, qOverload<QString>(&ChartWebKit::correctAnswerSignal), this,
                [&](const QString &k) { seen << "key:" + k; });
        connect(c, &ChartWebKit::precisionClickedSignal, this,
                [&](int n) { seen << QStringLiteral("precision:%1").arg(n); });
        connect(c, &ChartWebKit::scrollDownSignal, this, [&] { seen << "down"; });
        connect(c, &ChartWebKit::dragScrollDownSignal, this, [&](int n) { seen << QStringLiteral("drag:%1").arg(n); });
        connect(c, &ChartWebKit::dragStopScrollSignal, this, [&] { seen << "stop"; });
        QWidget *view = v.chart->webView();
        auto centre = [&](const QString &element) {
            const QVariantMap r =
                v.js(QStringLiteral("(function(e){var r=e.getBoundingClientRect();return {x:r.left+r.width/2,"
                                    "y:r.top+r.height/2,top:r.top,bottom:r.bottom};})(") +
                     element + QLatin1Char(')'))
                    .toMap();
            return QPoint(qRound(r.value("x").toDouble()), qRound(r.value("y").toDouble()));
        };
        // Sends one event straight to the view and returns when it has been handled. In Qt a move
        // names no button of its own but lists the held ones in buttons, and a release no longer
        // lists the button that was let go; the calls below follow that.
        auto mouse = [&](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, view->mapToGlobal(at), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        };

        QTest::mouseClick(
            view, Qt::LeftButton, Qt::NoModifier,
            centre(QStringLiteral("d3.selectAll('text.xAxis').filter(function(d){return d.key==='lime';}).node()")));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          centre(QStringLiteral("document.querySelector('#Characters > a')")));
        // Measured after the click that opens the menu, because the entry has no position before
        // it.
        const QPoint three = centre(QStringLiteral("menuEntry('Characters', '3').children('a')[0]"));
        // Moves the pointer onto the entry before clicking, so the menu sees it being entered
        // first, as it would with a real mouse.
        mouse(QEvent::MouseMove, three, Qt::NoButton, Qt::NoButton);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, three);
        const QPoint pane = centre(QStringLiteral("document.querySelector('rect.pane')"));
        QWheelEvent wheel(pane, view->mapToGlobal(pane), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        // A single notch is enough here: it must produce exactly one "down".
        QCOMPARE(seen, (QStringList{"key:lime", "precision:3", "down"}));

        // The handle covers five of seven answers; pulling it down by more
        // than an answer's share moves the window forward.
        seen.clear();
        const QPoint handle = centre(QStringLiteral("document.querySelector('rect.scroll')"));
        // The handle is as tall as the five answers it covers, so a fifth of its height is the
        // drag distance for one answer.
        const int perAnswer =
            qRound(v.js(QStringLiteral("document.querySelector('rect.scroll').getBoundingClientRect().height / 5"))
                       .toDouble());
        // With a share of zero pixels the moves below would go nowhere and the expected distance
        // would mean nothing.
        QVERIFY(perAnswer > 0);
        mouse(QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
        // The first pixel starts the drag and must report nothing by itself. The second move goes
        // two and a half shares further: at 20 pixels an answer, 1 + 40 + 10 = 51 pixels from the
        // start. That is a little over two and a half answers and must count as two; the half
        // keeps pixel rounding away from the border between two numbers.
        mouse(QEvent::MouseMove, handle + QPoint(0, 1), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, handle + QPoint(0, 1 + perAnswer * 2 + perAnswer / 2), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, handle + QPoint(0, 1 + perAnswer * 2 + perAnswer / 2), Qt::LeftButton,
              Qt::NoButton);
        QCOMPARE(seen, (QStringList{"drag:2", "stop"}));
    }

    // Each poll starts the multiple-choice page again. With its questions
    // unchanged the page is neither written nor loaded again, and the page
    // reset after use is the page as loaded, before and after its init draws;
    // changed questions write and load it.
    void multipleChoicePageStartsAgain()
    {
        View v;
        // With a question the written page differs from the built-in one and has a Demographics
        // menu, so the reset has more to restore.
        v.course.demographics.questions = {titled(QStringLiteral("7"), QStringLiteral("Age"))};
        const QString file = v.course.path + QStringLiteral("/Html/barchartMC.html");
        // A write that puts a new file in place changes the inode even if the bytes stay the same,
        // so this can show a needless rewrite that comparing contents would miss. A missing file
        // gives -1.
        const auto inode = [&file] {
            struct stat info;
            return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? qint64(info.st_ino) : qint64(-1);
        };
        // Puts the page into one text: the document itself, the script's variables, zoom, scroll
        // position, focus and whether a menu has an active entry. The d3 scales are functions,
        // which JSON.stringify leaves out, so their domains and ranges are listed instead. The
        // active entry is reduced to 1 or 0 because it is a jQuery object.
        const auto state = [&v] {
            return v
                .js(QStringLiteral(R"(JSON.stringify({
    html: (function () {
        // Class names in a fixed order: the page makes its menu bar after the first calls.
        var copy = document.documentElement.cloneNode(true);
        Array.prototype.forEach.call(copy.querySelectorAll('[class]'), function (e) {
            e.setAttribute('class', e.getAttribute('class').split(/\s+/).filter(Boolean).sort().join(' '));
        });
        return copy.outerHTML;
    })(), kind: chartKind, data: chartData, groups: demographicsChartData,
    total: totalVotes, answers: answers.keys(), color: chartColor, colors: colors, filter: applyDemographicsFilter,
    which: whichDemographics, run: runDemographics, direction: scrollDirection, barWidth: barWidth,
    x: x.domain().concat(x.range()), y: y.domain().concat(y.range()), zoom: [zoom.scale()].concat(zoom.translate()),
    scroll: [window.scrollX, window.scrollY], focus: document.activeElement.tagName,
    active: $('#menu .ui-menu').map(function () { var m = $(this).menu('instance'); return m.active ? 1 : 0; }).get()
}))"))
                .toString();
        };
        const QMap<QString, int> counts{{"A", 1}, {"B", 3}, {"C", 0}, {"D", 2}, {"E", 0}};
        // Repeats the same calls with the same values each time, so a difference between two drawn
        // states can come just from the state the page was in before. Returns false if the
        // transitions did not end.
        const auto draw = [&] {
            v.chart->init();
            v.chart->loadAnswer({QStringLiteral("B")});
            v.chart->updateValues(counts, {}, {}, 6, 0, 5, 1, IVoteConstants::MultipleChoice, true);
            return v.settled();
        };
        // readySignal arrives whether the page was loaded or merely reset, so counting the loads
        // is what tells the two apart. The spy comes after the start page, whose load is not
        // counted.
        QSignalSpy loads(v.chart->webView(), &QWebView::loadStarted);

        v.chart->resetChart(IVoteConstants::MultipleChoice, true);
        QVERIFY(v.ready->wait(10000));
        v.ready->clear();
        QCOMPARE(loads.count(), 1);
        // The reference for the second start: file contents, inode, and the page both before and
        // after its first drawing.
        const QByteArray written = tallomir::test::readAll(file);
        const qint64 writtenInode = inode();
        const QString loaded = state();
        QVERIFY(draw());
        const QString drawn = state();

        // Used as a poll and the instructor leave it: marks, the other kind,
        // a filter, colours, zoom, an open menu with an entry under the mouse.
        v.chart->setCorrectBin(QStringLiteral("C"));
        v.chart->setScrollDirection(QStringLiteral("B"));
        v.chart->setColor(false);
        v.chart->setDemographicsGroupColors();
        v.chart->loadDemographicsQuestion(QStringLiteral("demographics1"));
        v.chart->disableDemographics();
        v.chart->reInitHorizontal();
        v.chart->updateValues(counts, {}, {}, 6, 0, 5, 1, IVoteConstants::MultipleChoice, false);
        v.js(QStringLiteral("zoom.scale(2.5); zoom.translate([3, 4]); $('#Type > a').click();"
                            "$('#Horizontal').mouseenter(); $('#Horizontal a').focus();"));
        QVERIFY(v.settled());
        // Makes sure that the use above really changed something; otherwise finding the loaded
        // state again below would prove nothing.
        QVERIFY(state() != loaded);

        v.chart->resetChart(IVoteConstants::MultipleChoice, true);
        // Calls before the page is ready again are reset away, as by a load.
        v.chart->loadAnswer({QStringLiteral("A")});
        QVERIFY(v.ready->wait(10000));
        v.ready->clear();
        // Ready came again with the count still at one, so the page was reset in place. The file
        // must be the same one with the same bytes.
        QCOMPARE(loads.count(), 1);
        QCOMPARE(inode(), writtenInode);
        QCOMPARE(tallomir::test::readAll(file), written);
        QCOMPARE(v.chart->webView()->url(), QUrl::fromLocalFile(file));
        // No load has put the callback object back this time, so the reset must not have removed
        // it.
        QCOMPARE(v.js(QStringLiteral("typeof callback.callbackCompare")).toString(), QStringLiteral("function"));
        QCOMPARE(state(), loaded);
        // Equal states before drawing could still hide leftovers that show up later, so the
        // drawing is repeated and compared too.
        QVERIFY(draw());
        QCOMPARE(state(), drawn);

        // A question more: written and loaded with it.
        v.course.demographics.questions.append(titled(QStringLiteral("8"), QStringLiteral("Town")));
        v.chart->resetChart(IVoteConstants::MultipleChoice, true);
        QVERIFY(v.ready->wait(10000));
        QCOMPARE(loads.count(), 2);
        // A new inode shows that changed questions replace the file. The added question is the
        // second in the list, which makes its entry demographics2.
        QVERIFY(inode() != writtenInode);
        QCOMPARE(v.js(QStringLiteral("document.getElementById('demographics2').textContent")).toString(),
                 QStringLiteral("Town"));
    }

    // A poll start asks for the page again and then goes on (shows the
    // window): what comes due meanwhile, a timer here, runs before the page
    // starts again, and the page still starts only once.
    void pageStartsAgainAfterWhatCameDue()
    {
        View v;
        v.chart->resetChart(IVoteConstants::MultipleChoice, true);
        QVERIFY(v.ready->wait(10000));
        v.ready->clear();
        // Attached after the first load, so the expected count at the end is zero: the second
        // start is a reset of the page already shown.
        QSignalSpy loads(v.chart->webView(), &QWebView::loadStarted);
        QStringList order;
        connect(v.chart.get(), &ChartWebKit::readySignal, this, [&order] { order << QStringLiteral("ready"); });
        // Runs resetChart() from inside an event, as at a poll start. The timer is due after 3 ms
        // and the handler sleeps for 20, so when control returns to the event loop both the timer
        // and the new start of the page are waiting. "due" has to come first.
        QTimer::singleShot(0, this, [&] {
            v.chart->resetChart(IVoteConstants::MultipleChoice, true);
            QTimer::singleShot(3, this, [&order] { order << QStringLiteral("due"); });
            // The rest of the event, taking real time while the timer comes due.
            QThread::msleep(20);
        });
        QVERIFY(v.ready->wait(10000));
        // No second start may follow: it would have come by now.
        QTest::qWait(50);
        // Compares the whole list, so a second "ready" during the 50 ms above would fail here as
        // well.
        QCOMPARE(order, (QStringList{QStringLiteral("due"), QStringLiteral("ready")}));
        QCOMPARE(loads.count(), 0);
    }

    // A chart closed while its page loads: the view ends that load as it goes,
    // after the chart's own part (loadFinished(false)), which no slot of the
    // chart may take then.
    void closedWhileItsPageLoads()
    {
        Course course;
        auto chart = std::make_unique<ChartWebKit>(course.settings.get(), &course.demographics, false, 0, 0);
        // The constructor has begun the load and no event loop runs between the two steps, so the
        // load is still open when the chart is destroyed. The spy keeps what it recorded after the
        // view it watched is gone.
        QSignalSpy finished(chart->webView(), &QWebView::loadFinished);
        chart.reset();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
    }

    // Two windows choosing the multiple-choice page at once write and load the
    // same course file; each is ready only with its page complete, once.
    void twoViewsOnTheSameCoursePage()
    {
        Course course;
        ChartWebKit first(course.settings.get(), &course.demographics, false, 0, 0);
        ChartWebKit second(course.settings.get(), &course.demographics, false, 0, 0);
        QStringList seen;
        // The page is examined inside the signal handler because its state at that moment is what
        // counts; a later look would find it complete in any case. c is captured by value, since
        // the loop variable changes before the handlers run.
        for (ChartWebKit *c : {&first, &second}) {
            c->show();
            connect(c, &ChartWebKit::readySignal, this, [&seen, c] {
                seen << c->webView()
                            ->page()
                            ->currentFrame()
                            ->evaluateJavaScript(
                                QStringLiteral("typeof init + ' ' + document.readyState + ' ' + typeof callback"))
                            .toString();
            });
        }
        // Called without waiting for the empty start pages, which are still loading. If one of
        // those also reported ready, the list would grow beyond the two entries expected.
        first.resetChart(IVoteConstants::MultipleChoice, true);
        second.resetChart(IVoteConstants::MultipleChoice, true);
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 10000);
        // No view may report ready a second time: it would have by now.
        QTest::qWait(500);
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("function complete object"), QStringLiteral("function complete object")}));
    }

    void scrollHysteresis()
    {
        View v;
        QString events;
        connect(v.chart.get(), &ChartWebKit::scrollDownSignal, this, [&] { events += QLatin1Char('D'); });
        connect(v.chart.get(), &ChartWebKit::scrollUpSignal, this, [&] { events += QLatin1Char('U'); });
        // Through the page, as its zoom behaviour reports scales.
        for (const char *scale : {"1.12", "1.2", "1.35", "1.36", "1.18", "x", "1.1"}) {
            v.js(QStringLiteral("callback.callbackScrollEvent(\"%1\")").arg(QLatin1String(scale)));
            // A dot closes each input, so the result shows which scale caused which letter. The
            // text "x" must not be read as zero, which would be far below the reference and give
            // an up.
            events += QLatin1Char('.');
        }
        // 1.12 down (ref 1.232); 1.2, 1.35 nothing; 1.36 down (ref 1.496);
        // 1.18 up (ref 1.0727); x nothing; 1.1 nothing (1.1 / 1.0727 < 1.1).
        QCOMPARE(events, QStringLiteral("D...D.U..."));

        // The first view's reference has moved by now; a new view starts at 1 again. Its slot is
        // called directly, without going through the page.
        View fresh;
        QString freshEvents;
        connect(fresh.chart.get(), &ChartWebKit::scrollDownSignal, this, [&] { freshEvents += QLatin1Char('D'); });
        connect(fresh.chart.get(), &ChartWebKit::scrollUpSignal, this, [&] { freshEvents += QLatin1Char('U'); });
        fresh.chart->callbackScrollEvent(QStringLiteral("1.1"));  // strict comparison
        fresh.chart->callbackScrollEvent(QStringLiteral("0.9"));  // up, ref 0.8181..
        fresh.chart->callbackScrollEvent(QStringLiteral("0.75")); // 0.9166.. of the ref: nothing
        fresh.chart->callbackScrollEvent(QStringLiteral("0.74")); // 0.9044..: up
        QCOMPARE(freshEvents, QStringLiteral("UU"));
    }

    void numberTexts()
    {
        View v;
        QSignalSpy dragDown(v.chart.get(), &ChartWebKit::dragScrollDownSignal);
        QSignalSpy dragUp(v.chart.get(), &ChartWebKit::dragScrollUpSignal);
        QSignalSpy stop(v.chart.get(), &ChartWebKit::dragStopScrollSignal);
        QSignalSpy precision(v.chart.get(), &ChartWebKit::precisionClickedSignal);
        QSignalSpy demographics(v.chart.get(), &ChartWebKit::demographicsClickedSignal);
        // Numbers may arrive as text or as numbers. A drag is split by its sign: '3' goes down by
        // 3 and -2 goes up by 2, while '0' and 'x' send nothing. Precision and demographics
        // differ: an unreadable text is still reported, as 0. The slots run inside this call, so
        // the spies are complete when it returns.
        v.js(QStringLiteral("callback.callbackDragScroll('3'); callback.callbackDragScroll(-2);"
                            "callback.callbackDragScroll('0'); callback.callbackDragScroll('x');"
                            "callback.callbackStopDragScroll();"
                            "callback.callbackPrecision('x'); callback.callbackPrecision(7);"
                            "callback.callbackDemographics('x'); callback.callbackDemographics(2);"));
        QCOMPARE(dragDown.count(), 1);
        QCOMPARE(dragDown.at(0).at(0).toInt(), 3);
        QCOMPARE(dragUp.count(), 1);
        QCOMPARE(dragUp.at(0).at(0).toInt(), 2);
        QCOMPARE(stop.count(), 1);
        QCOMPARE(precision.count(), 2);
        QCOMPARE(precision.at(0).at(0).toInt(), 0);
        QCOMPARE(precision.at(1).at(0).toInt(), 7);
        QCOMPARE(demographics.count(), 2);
        QCOMPARE(demographics.at(0).at(0).toInt(), 0);
        QCOMPARE(demographics.at(1).at(0).toInt(), 2);
    }

    void pageCallbacks()
    {
        View v;
        QStringList seen;
        ChartWebKit *c = v.chart.get();
        connect(c, qOverload<>(&ChartWebKit::correctAnswerSignal), this, [&] { seen << "dialog"; });
        connect(c, qOverload<QString>(&ChartWebKit::correctAnswerSignal), this,
                [&](const QString &k) { seen << "key:" + k; });
        connect(c, &ChartWebKit::clearAnswersSignal, this, [&] { seen << "clear"; });
        connect(c, &ChartWebKit::compareClickedSignal, this, [&] { seen << "compare"; });
        connect(c, &ChartWebKit::verticalChartSignal, this, [&] { seen << "vertical"; });
        connect(c, &ChartWebKit::horizontalChartSignal, this, [&] { seen << "horizontal"; });
        connect(c, &ChartWebKit::histogramChartSignal, this, [&] { seen << "histogram"; });
        // The number of arguments selects the slot: none asks for the dialog, while a key and a
        // number report the key alone. The quote inside the key must come through unchanged.
        v.js(QStringLiteral("callback.callbackCorrectAnswer(); callback.callbackCorrectAnswer('a\"b', 3);"
                            "callback.callbackClearAnswers(); callback.callbackCompare(); callback.callbackVertical();"
                            "callback.callbackHorizontal(); callback.callbackHistogram();"));
        QCOMPARE(seen, (QStringList{"dialog", "key:a\"b", "clear", "compare", "vertical", "horizontal", "histogram"}));
    }

    // The page cannot be replaced from inside: no context menu, no link, no
    // history step or reload.
    void pageStaysPut()
    {
        View v;
        v.chart->resetChart(IVoteConstants::ShortAnswer, true);
        QVERIFY(v.ready->wait(10000));
        v.ready->clear();
        const QUrl page = v.chart->webView()->url();
        QCOMPARE(v.chart->webView()->contextMenuPolicy(), Qt::NoContextMenu);
        v.js(QStringLiteral("window.location.href = 'qrc:/html/histogram.html'"));
        // Two checks work together in this test. A reload would leave the address as it is, but
        // readySignal would give it away; a link or a history step would show in the address
        // compared at the end.
        QVERIFY(!v.ready->wait(400));
        v.chart->webView()->page()->triggerAction(QWebPage::Reload);
        v.chart->webView()->page()->triggerAction(QWebPage::Back);
        QVERIFY(!v.ready->wait(400));
        QCOMPARE(v.chart->webView()->url(), page);
    }

    void generatedPage()
    {
        View v;
        QFile builtIn(QStringLiteral(":/html/barchartMC.html"));
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        const QByteArray original = builtIn.readAll();
        // The expected page is made below by replacing this marker, so it must occur exactly once
        // for that result to be well defined.
        QCOMPARE(original.count("<!-- demographics -->"), 1);
        const QString file = v.course.path + QStringLiteral("/Html/barchartMC.html");

        // No questions: the page as built in, marker and all.
        QVERIFY(v.chart->generateBarchartMCHtml(file));
        QCOMPARE(tallomir::test::readAll(file), original);

        const DemographicsQuestion t1 = titled(QStringLiteral("7"), QStringLiteral("T1"));
        const DemographicsQuestion t2 = titled(QStringLiteral("8"), QStringLiteral("<b>Age</b> & \"years\""));
        const DemographicsQuestion t3 = titled(QStringLiteral("9"), QStringLiteral("T3"));
        v.course.demographics.questions = {t1, t2, t3};
        QVERIFY(v.chart->generateBarchartMCHtml(file));
        const QString written = QString::fromUtf8(tallomir::test::readAll(file));
        QVERIFY(!written.contains(QLatin1String("<!-- demographics -->")));
        // The entries are numbered by position, from 1, and not by the identifiers 7, 8 and 9; 0
        // is kept for None. Titles are escaped for HTML, so markup in the second title becomes
        // visible text.
        const QString block = QStringLiteral(
            "<li id=\"Demographics\">\n<a href=\"#\">Demographics</a>\n<ul>\n"
            "<li id=\"demographicsNone\" onclick=\"demographicsClicked(0);\" ><a href=\"#\">None</a></li>\n"
            "<li id=\"demographics1\" onclick=\"demographicsClicked(1);\" ><a href=\"#\">T1</a></li>\n"
            "<li id=\"demographics2\" onclick=\"demographicsClicked(2);\" ><a "
            "href=\"#\">&lt;b&gt;Age&lt;/b&gt; &amp; &quot;years&quot;</a></li>\n"
            "<li id=\"demographics3\" onclick=\"demographicsClicked(3);\" ><a href=\"#\">T3</a></li>\n"
            "</ul>\n</li>");
        QCOMPARE(written, QString::fromUtf8(original).replace(QLatin1String("<!-- demographics -->"), block));

        // The page the program loads carries the menu; its entries reach the view.
        QSignalSpy demographics(v.chart.get(), &ChartWebKit::demographicsClickedSignal);
        v.chart->resetChart(IVoteConstants::MultipleChoice, true);
        QVERIFY(v.ready->wait(10000));
        // textContent gives the text after the page has been parsed, so the escaped title must
        // read as it was entered.
        QCOMPARE(v.js(QStringLiteral("document.getElementById('demographics2').textContent")).toString(), t2.title);
        // Calls the entry's inline handler directly, which needs neither an open menu nor a mouse
        // position.
        v.js(QStringLiteral("document.getElementById('demographics3').onclick()"));
        QCOMPARE(demographics.count(), 1);
        QCOMPARE(demographics.at(0).at(0).toInt(), 3);
    }

    // The menus show the language in effect; a question titled like a menu
    // entry keeps its title, and the page written into the course stays English.
    void menuTextsFollowTheLanguage()
    {
        // Registers the compiled-in translations before the path below is read. Qt needs this call
        // when a resource is part of a static library, where it is not registered by itself.
        Q_INIT_RESOURCE(translations);
        View v;
        v.course.demographics.questions = {titled(QStringLiteral("7"), QStringLiteral("Type"))};
        // A QTranslator removes itself from the application when it is destroyed. If a check below
        // fails and ends the test early, the tests after it still run in English.
        QTranslator portuguese;
        QVERIFY(portuguese.load(QStringLiteral(":/translations/TallomirLite_pt_BR")));
        QVERIFY(QCoreApplication::installTranslator(&portuguese));
        // Reads the link at the start of the entry and not the entry itself, whose text would
        // include that of its drop-down list.
        const auto menuText = [&v](const char *id) {
            return v
                .js(QStringLiteral("document.getElementById('%1').firstElementChild.textContent")
                        .arg(QLatin1String(id)))
                .toString();
        };
        v.chart->resetChart(IVoteConstants::Numeric, false);
        QVERIFY(v.ready->wait(10000));
        QCOMPARE(menuText("Characters"), QStringLiteral("Número de intervalos"));
        // The captions drawn in the histogram are variables of the page's script and not menu
        // entries, so they are checked separately.
        QCOMPARE(v.js(QStringLiteral("meanCaption + '|' + stdevCaption")).toString(),
                 QStringLiteral("Média = |Desvio padrão = "));

        v.chart->resetChart(IVoteConstants::MultipleChoice, true);
        QVERIFY(v.ready->wait(10000));
        QCOMPARE(menuText("Type"), QStringLiteral("Tipo"));
        QCOMPARE(menuText("Vertical"), QStringLiteral("Gráfico de barras - vertical"));
        QCOMPARE(menuText("Demographics"), QStringLiteral("Dados demográficos"));
        QCOMPARE(menuText("demographicsNone"), QStringLiteral("Nenhum"));
        QCOMPARE(menuText("demographics1"), QStringLiteral("Type"));
        // The file was written while Portuguese was in effect and must still hold the English
        // words: the translation is applied to the page shown, not to the text in the course
        // folder.
        const QByteArray written = tallomir::test::readAll(v.course.path + QStringLiteral("/Html/barchartMC.html"));
        QVERIFY(written.contains("<a href=\"#\">Type</a>"));
        QVERIFY(!written.contains("Tipo"));

        // Back to English on the page already shown.
        QCoreApplication::removeTranslator(&portuguese);
        // The application passes a language change on to its windows as posted events. Delivering
        // those now brings the page up to date before the next check, without running the event
        // loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(menuText("Type"), QStringLiteral("Type"));
        QCOMPARE(menuText("Demographics"), QStringLiteral("Demographics"));
        QCOMPARE(menuText("demographics1"), QStringLiteral("Type"));
    }

    void generatedPageCannotBeWritten()
    {
        View v;
        // Tests run as root: a regular file where the folder must be stops the write.
        const QString html = v.course.path + QStringLiteral("/Html");
        QVERIFY(QDir(html).removeRecursively());
        QVERIFY(tallomir::test::writeAll(html, "not a folder"));
        v.course.demographics.questions = {titled(QStringLiteral("1"), QStringLiteral("T1"))};
        v.chart->resetChart(IVoteConstants::MultipleChoice, true);
        QVERIFY(v.ready->wait(10000));
        // The write has failed, so the built-in page is used instead and the view still becomes
        // ready. The file in the way must be left as it was.
        QCOMPARE(v.chart->webView()->url(), QUrl(QStringLiteral("qrc:/html/barchartMC.html")));
        QCOMPARE(tallomir::test::readAll(html), QByteArray("not a folder"));

        // No course at all: nothing is written anywhere.
        ChartWebKit noCourse(nullptr, &v.course.demographics, false, 0, 0);
        QSignalSpy ready(&noCourse, &ChartWebKit::readySignal);
        // This is the start page of the new view, which must load without settings too; the chart
        // page follows with the second wait.
        QVERIFY(ready.wait(10000));
        noCourse.resetChart(IVoteConstants::MultipleChoice, true);
        QVERIFY(ready.wait(10000));
        QCOMPARE(noCourse.webView()->url(), QUrl(QStringLiteral("qrc:/html/barchartMC.html")));
        // With no course the folder part of the path would be empty, and a careless write would
        // end up at the root of the file system.
        QVERIFY(!QFile::exists(QStringLiteral("/Html/barchartMC.html")));
    }

    void pageCalls()
    {
        View v;
        // No chart page is loaded. The calls are recorded on the start page, so they can be
        // checked without anything being drawn.
        v.installRecorder();
        v.chart->init();
        v.chart->setScrollDirection(QStringLiteral("B"));
        v.chart->loadPrecision(5);
        v.chart->loadDemographicsQuestion(QStringLiteral("demographicsNone"));
        v.chart->setColor(true);
        v.chart->setColor(false);
        v.chart->setDemographicsGroupColors();
        v.chart->updateHistogramData(QStringLiteral("{\"chartData\": [], \"totalVotes\": 4}"), 4);
        v.chart->reInitVertical();
        v.chart->reInitHorizontal();
        v.chart->reInitHistogramHorizontal();
        // The types are part of the check: the precision travels as text, the colour switch as 1
        // or 0, and the histogram's JSON text arrives as an object after its total. Each reInit
        // call clears the page before it starts the new kind of chart.
        const QJsonArray expected{
            call({"init"}),
            call({"setScrollDirection", "B"}),
            call({"loadPrecision", "5"}),
            call({"loadDemographicsQuestion", "demographicsNone"}),
            call({"setColor", 1}),
            call({"setColor", 0}),
            call({"setDemographicsGroupColors"}),
            call({"updateTotalVotes", 4}),
            call({"updateData", QJsonObject{{"chartData", QJsonArray()}, {"totalVotes", 4}}}),
            call({"clear"}),
            call({"initVertical"}),
            call({"clear"}),
            call({"initHorizontal"}),
            call({"clear"}),
            call({"initHistogram"}),
        };
        QCOMPARE(v.record(), expected);
    }

    // Any answer text reaches the page as one unchanged string.
    void answerTextsArriveUnchanged()
    {
        // Each text would be damaged or run by a careless way of building a script. Quotes,
        // backslashes and line breaks end or bend a string literal, and so can U+2028 and U+2029,
        // although JSON allows them unescaped. "%1" would be replaced by a further arg(), and the
        // last text would call the view if it were ever run as code.
        const QStringList texts{QStringLiteral("say \"hi\""),
                                QStringLiteral("back\\slash"),
                                QStringLiteral("two\r\nlines"),
                                QStringLiteral("sep\u2028par\u2029end"),
                                QStringLiteral("%1 %2"),
                                QStringLiteral("<b>x</b>"),
                                QStringLiteral("tab\there\x01\x1f\x7f end"),
                                QStringLiteral("</script><script>callback.callbackCompare()</script>")};
        View v;
        QSignalSpy compare(v.chart.get(), &ChartWebKit::compareClickedSignal);
        v.installRecorder();
        v.chart->loadAnswer(texts);
        for (const QString &t : texts) {
            v.chart->setCorrectBin(t);
            v.chart->unsetCorrectBin(t);
        }
        QMap<QString, int> counts;
        for (int i = 0; i < texts.size(); ++i)
            counts.insert(texts.at(i), i);
        v.chart->updateValues(counts, {}, {}, 28, 0, texts.size(), 60, IVoteConstants::ShortAnswer, false);

        const QJsonArray record = v.record();
        // Eight texts give eight loadAnswer calls, then sixteen for setting and unsetting, then
        // three from updateValues: 8 * 3 + 3 = 27. The pair for text i therefore starts at index 8
        // + 2 * i.
        QCOMPARE(record.size(), texts.size() * 3 + 3);
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(record.at(i).toArray(), call({"loadAnswer", texts.at(i)}));
            QCOMPARE(record.at(texts.size() + 2 * i).toArray(), call({"setBin", texts.at(i)}));
            QCOMPARE(record.at(texts.size() + 2 * i + 1).toArray(), call({"unsetBin", texts.at(i)}));
        }
        QJsonArray items;
        // Walks the same map the view was given, so the expected bars are in key order and not in
        // the order of the list of texts.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            items.append(item(it.key(), it.value()));
        QCOMPARE(record.last().toArray(), call({"updateData", items, 60}));
        // The last text contains a call of callbackCompare(); a signal here would mean that it was
        // run instead of displayed.
        QCOMPARE(compare.count(), 0);
    }

    void valueUpdates()
    {
        View v;
        v.installRecorder();

        // Three votes for A and five for C, both bars shown, Demographics usable.
        const QMap<QString, int> mc{{QStringLiteral("A"), 3}, {QStringLiteral("C"), 5}};
        v.chart->updateValues(mc, {}, {}, 8, 0, 2, 1, IVoteConstants::MultipleChoice, false);
        // The two window indexes are sent as texts, while the total and the last argument stay
        // numbers.
        const QJsonArray example{call({"updateTotalVotes", 8}), call({"updateCurrentIndex", "0", "2"}),
                                 call({"updateData", QJsonArray{item("A", 3), item("C", 5)}, 1}),
                                 call({"enableDemographics"})};
        QCOMPARE(v.record(), example);

        // The same values again: only the Demographics menu call.
        v.clearRecord();
        // The flag at the end is the one difference from the call before. The chart data is held
        // back as unchanged, but the call for the menu goes out each time in multiple-choice mode.
        v.chart->updateValues(mc, {}, {}, 8, 0, 2, 1, IVoteConstants::MultipleChoice, true);
        QCOMPARE(v.record(), QJsonArray{call({"disableDemographics"})});

        // Text answers in code-unit order; a repeat sends nothing at all.
        v.clearRecord();
        const QMap<QString, int> texts{{"b", 1}, {"B", 2}, {"10", 3}, {"9", 4}};
        v.chart->updateValues(texts, {}, {}, 10, 0, 4, 2, IVoteConstants::ShortAnswer, false);
        v.chart->updateValues(texts, {}, {}, 10, 0, 4, 2, IVoteConstants::ShortAnswer, false);
        // Three calls and not six: the second update was dropped whole, and text answers send no
        // call for the Demographics menu.
        QCOMPARE(v.record().size(), 3);
        QCOMPARE(v.record().at(2).toArray(),
                 call({"updateData", QJsonArray{item("10", 3), item("9", 4), item("B", 2), item("b", 1)}, 2}));

        // A re-initialisation redraws from nothing: the same values go again.
        v.clearRecord();
        v.chart->reInitHorizontal();
        v.chart->updateValues(texts, {}, {}, 10, 0, 4, 2, IVoteConstants::ShortAnswer, false);
        // Clear and initHorizontal, followed by the three calls of a full update. Without them the
        // redrawn page would stay empty, because the values themselves have not changed.
        QCOMPARE(v.record().size(), 5);
        v.clearRecord();
        v.chart->reInitVertical();
        v.chart->updateValues(texts, {}, {}, 10, 0, 4, 2, IVoteConstants::ShortAnswer, false);
        QCOMPARE(v.record().size(), 5);
        v.clearRecord();
        v.chart->init();
        v.chart->updateValues(texts, {}, {}, 10, 0, 4, 2, IVoteConstants::ShortAnswer, false);
        // init() sends a single call where a re-initialisation sends two, hence four.
        QCOMPARE(v.record().size(), 4);

        // Numeric: ascending value, or the popularity order the caller gives.
        const QMap<double, QPair<QString, int>> byValue{{-2.5, {"-2.5", 1}}, {3.0, {"3", 4}}, {10.0, {"10", 2}}};
        const QList<QPair<QString, int>> byPopularity{{"3", 4}, {"10", 2}, {"-2.5", 1}};
        const QMap<QString, int> ignored{{"zzz", 9}};
        // The setting selects the list: 0 takes the popularity order, 1 the order by value.
        // Between the passes just the order of the bars changes, and still the total and the
        // indexes are expected again, because the three calls go out together.
        for (unsigned sort : {1u, 0u}) {
            v.course.settings->setResultsNumSort(sort);
            v.clearRecord();
            v.chart->updateValues(ignored, byValue, byPopularity, 7, 0, 3, 4, IVoteConstants::Numeric, false);
            const QJsonArray bars = sort == 0 ? QJsonArray{item("3", 4), item("10", 2), item("-2.5", 1)}
                                              : QJsonArray{item("-2.5", 1), item("3", 4), item("10", 2)};
            QCOMPARE(v.record(), (QJsonArray{call({"updateTotalVotes", 7}), call({"updateCurrentIndex", "0", "3"}),
                                             call({"updateData", bars, 4})}));
        }

        // An empty window still sends its empty list.
        v.clearRecord();
        v.chart->updateValues({}, {}, {}, 0, 0, 0, 0, IVoteConstants::LongAnswer, false);
        QCOMPARE(v.record().last().toArray(), call({"updateData", QJsonArray(), 0}));
    }

    void demographicGroups()
    {
        View v;
        v.installRecorder();
        // Captions A and C only (B and D blank or white space).
        v.course.demographics.questions = {
            DemographicsQuestion{"11", "Gender", "", "Men ", "", " Women", "  ", ""},
            DemographicsQuestion{"12", "Blank", "", "", " ", "", "", ""},
        };
        auto response = [](const QString &question, const QString &remote, const QString &vote) {
            DemographicsQuestionResponse r;
            r.questionId = question;
            r.remoteId = remote;
            r.vote = vote;
            return r;
        };
        // R6 and R7 belong to no group, since " A" and "a" are not accepted as the letter A. The
        // last entry belongs to the second question and must not count for the first.
        v.course.demographics.responses = {
            response("11", "R1", "A"), response("11", "R2", "A"),  response("11", "R3", "A"), response("11", "R4", "C"),
            response("11", "R5", "C"), response("11", "R6", " A"), response("11", "R7", "a"), response("12", "R1", "A"),
        };
        // Poll answers: " B " counts as B, "a" and "AB" count nowhere.
        std::vector<std::unique_ptr<NumericAnswer>> records;
        VoteMap votes;
        // For "Men ", R1 counts for A, R2 for B and R3 nowhere, which gives 1, 1, 0, 0, 0. For "
        // Women", R4 counts for C, and R5 has not voted. R6 and R7 voted but are in no group; R8
        // and R9 gave no demographic response.
        const QList<QPair<QString, QString>> answers{{"R1", "A"}, {"R2", " B "}, {"R3", "a"},  {"R4", "C"},
                                                     {"R6", "A"}, {"R7", "A"},   {"R8", "AB"}, {"R9", "E"}};
        for (const auto &a : answers) {
            records.push_back(std::make_unique<NumericAnswer>(a.first, a.second, a.second, 0.0));
            votes.insert(a.first, records.back().get());
        }
        const QMap<QString, int> mc{{"A", 3}, {"B", 1}, {"C", 1}, {"D", 0}, {"E", 1}};
        // Pairs the counts with the letters A to E in order and so takes at most five. The label
        // is kept with its spaces, because the page must receive the caption untrimmed.
        auto group = [](const QString &label, std::initializer_list<int> ys) {
            QJsonArray values;
            const char *keys[] = {"A", "B", "C", "D", "E"};
            int i = 0;
            for (int y : ys)
                values.append(QJsonObject{{"key", keys[i++]}, {"y", y}});
            return QJsonObject{{"values", values}, {"groupLabel", label}};
        };
        const QJsonArray bars{item("A", 3), item("B", 1), item("C", 1), item("D", 0), item("E", 1)};

        // The number before the votes selects the question, counted from 1, so the responses asked
        // for are those of identifier "11".
        v.chart->updateValuesAfterApplyDemographics(mc, {}, {}, 8, 0, 5, 1, IVoteConstants::MultipleChoice, false, 1,
                                                    votes);
        QCOMPARE(v.course.demographics.votesAskedFor, QStringList{"11"});
        QCOMPARE(v.record(),
                 (QJsonArray{call({"updateTotalVotes", 8}), call({"updateCurrentIndex", "0", "5"}),
                             call({"updateDataAfterApplyDemographics", bars, 1,
                                   QJsonArray{group("Men ", {1, 1, 0, 0, 0}), group(" Women", {0, 0, 1, 0, 0})}, 1}),
                             call({"enableDemographics"})}));

        // All captions blank: no groups, the number is still sent.
        v.clearRecord();
        v.chart->updateValuesAfterApplyDemographics(mc, {}, {}, 8, 0, 5, 1, IVoteConstants::MultipleChoice, true, 2,
                                                    votes);
        QCOMPARE(v.record().at(2).toArray(), call({"updateDataAfterApplyDemographics", bars, 1, QJsonArray(), 2}));
        QCOMPARE(v.record().at(3).toArray(), call({"disableDemographics"}));

        // 0 and a number past the list: no groups, 0, sent every time.
        for (int which : {0, 0, 3}) {
            v.clearRecord();
            v.chart->updateValuesAfterApplyDemographics(mc, {}, {}, 8, 0, 5, 1, IVoteConstants::MultipleChoice, false,
                                                        which, votes);
            QCOMPARE(v.record().size(), 4);
            QCOMPARE(v.record().at(2).toArray(), call({"updateDataAfterApplyDemographics", bars, 1, QJsonArray(), 0}));
        }
        // The list has grown by "12" alone, so the three calls without a question did not ask for
        // responses.
        QCOMPARE(v.course.demographics.votesAskedFor, (QStringList{"11", "12"}));

        // The grouped view leaves the last plain texts alone: an unchanged
        // plain update after it sends no data.
        v.chart->updateValues(mc, {}, {}, 8, 0, 5, 1, IVoteConstants::MultipleChoice, false);
        v.clearRecord();
        v.chart->updateValuesAfterApplyDemographics(mc, {}, {}, 8, 0, 5, 1, IVoteConstants::MultipleChoice, false, 1,
                                                    votes);
        v.clearRecord();
        // The same values as in the plain update before the grouped one. Its data is held back
        // because the grouped update did not replace what the view remembers as last sent; just
        // the menu call remains.
        v.chart->updateValues(mc, {}, {}, 8, 0, 5, 1, IVoteConstants::MultipleChoice, false);
        QCOMPARE(v.record(), QJsonArray{call({"enableDemographics"})});
    }
};

// Creates a full QApplication, which widgets and the web view need, and runs the tests. The moc
// output is included after it because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(TestChartWebKit)
#include "tst_chartwebkit.moc"
