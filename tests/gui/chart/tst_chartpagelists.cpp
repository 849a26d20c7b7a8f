// The answer-list chart pages (numeric answers as bars, text answers), driven
// the way the chart view drives them and clicked, wheeled and dragged with
// real mouse events.
#include "gui/chart/chartpage.h"
#include "gui/chart/chartwebkit.h"

#include <cmath>

namespace {

using Items = QList<QPair<QString, int>>;

// A text as the program writes it into its page calls.
QString jsString(const QString &text)
{
    return QLatin1Char('"') + tallomir::jsStringContent(text) + QLatin1Char('"');
}

QString jsArray(const QStringList &texts)
{
    QStringList quoted;
    for (const QString &t : texts) {
        quoted << jsString(t);
    }
    return QLatin1Char('[') + quoted.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The data call of a refresh; an empty maxlength leaves the argument out.
QString dataCall(const Items &items, const QString &maxlength)
{
    QStringList parts;
    for (const auto &item : items) {
        parts << QStringLiteral("{key: %1, value: %2}").arg(jsString(item.first), QString::number(item.second));
    }
    QString call = QStringLiteral("updateData([") + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    if (!maxlength.isEmpty()) {
        call += QLatin1Char(',') + maxlength;
    }
    return call + QLatin1Char(')');
}

Items letters(const QString &keys, const QList<int> &values)
{
    Items items;
    for (int i = 0; i < keys.size(); ++i) {
        items << qMakePair(QString(keys.at(i)), values.value(i));
    }
    return items;
}

QStringList keysOf(const Items &items)
{
    QStringList keys;
    for (const auto &item : items) {
        keys << item.first;
    }
    return keys;
}

// The element of class `kind` ("rect.bin", "text.xAxis", ...) bound to a key.
QString elementOf(const QString &kind, const QString &key)
{
    return QStringLiteral("d3.selectAll('%1').filter(function(d){return d.key===%2;}).node()").arg(kind, jsString(key));
}

QUrl pageUrl(const QString &page)
{
    return QUrl(QStringLiteral("qrc:/html/barchart") + page + QStringLiteral(".html"));
}

bool open(charttest::ChartPage &page, const QString &name)
{
    if (!page.load(pageUrl(name))) {
        return false;
    }
    page.js(QStringLiteral("init()"));
    return true;
}

// Loads, initialises and fills a page with one refresh.
bool show(charttest::ChartPage &page, const QString &name, int total, const QString &index, const QString &binSize,
          const Items &items, const QString &maxlength)
{
    if (!open(page, name)) {
        return false;
    }
    page.js(QStringLiteral("updateTotalVotes(%1)").arg(total));
    page.js(QStringLiteral("updateCurrentIndex(\"%1\", \"%2\")").arg(index, binSize));
    page.js(dataCall(items, maxlength));
    return true;
}

// One attribute of the elements of class `kind` bound to the keys, in key
// order; "none" for a key without element.
QStringList attrs(const charttest::ChartPage &page, const QString &kind, const QString &attr, const QStringList &keys)
{
    return page
        .js(QStringLiteral("(function(keys){return keys.map(function(k){var n=d3.selectAll('%1').filter(function(d)"
                           "{return d.key===k;}).node();return n?n.getAttribute('%2'):'none';});})(%3)")
                .arg(kind, attr, jsArray(keys)))
        .toStringList();
}

QList<double> numbers(const charttest::ChartPage &page, const QString &kind, const QString &attr,
                      const QStringList &keys)
{
    QList<double> out;
    for (const QString &value : attrs(page, kind, attr, keys)) {
        bool ok = false;
        out << value.toDouble(&ok);
        if (!ok) {
            out.last() = std::nan("");
        }
    }
    return out;
}

QList<double> toNumbers(const QVariantList &values)
{
    QList<double> out;
    for (const QVariant &v : values) {
        out << v.toDouble();
    }
    return out;
}

QStringList repeated(int n, const QString &text)
{
    QStringList out;
    for (int i = 0; i < n; ++i) {
        out << text;
    }
    return out;
}

QList<double> repeated(int n, double value)
{
    QList<double> out;
    for (int i = 0; i < n; ++i) {
        out << value;
    }
    return out;
}

bool near(const QList<double> &actual, const QList<double> &expected)
{
    if (actual.size() != expected.size()) {
        return false;
    }
    for (int i = 0; i < actual.size(); ++i) {
        if (!(std::abs(actual.at(i) - expected.at(i)) < 1e-3)) {
            return false;
        }
    }
    return true;
}

#define COMPARE_NUMBERS(actual, ...)                                                                                   \
    do {                                                                                                               \
        const QList<double> a_ = (actual);                                                                             \
        const QList<double> e_ = __VA_ARGS__;                                                                          \
        if (!near(a_, e_)) {                                                                                           \
            qWarning() << "actual" << a_ << "expected" << e_;                                                          \
        }                                                                                                              \
        QVERIFY(near(a_, e_));                                                                                         \
    } while (false)

// Colours as D3 writes them after a transition ("#32cd32"), for any CSS name.
QStringList rgb(const charttest::ChartPage &page, const QStringList &names)
{
    return page.js(QStringLiteral("%1.map(function(c){return c==='none'?c:d3.rgb(c).toString();})").arg(jsArray(names)))
        .toStringList();
}

// Waits out the page's transitions: at least their length, then until no
// element of the drawing has one running (a loaded machine may be late).
bool settled(const charttest::ChartPage &page)
{
    return page.settle();
}

// A point of the drawing (SVG units) in view coordinates, unrounded.
QPointF toView(const charttest::ChartPage &page, double x, double y)
{
    const QVariantMap p = page.js(QStringLiteral("(function(){var g=d3.select('#chart svg g').node();"
                                                 "var p=g.ownerSVGElement.createSVGPoint();p.x=%1;p.y=%2;"
                                                 "var q=p.matrixTransform(g.getScreenCTM());return {x:q.x,y:q.y};})()")
                                      .arg(x)
                                      .arg(y))
                              .toMap();
    return QPointF(p.value(QStringLiteral("x")).toDouble(), p.value(QStringLiteral("y")).toDouble());
}

} // namespace

class TestChartPageLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(chartpages); }

    void labelSpace_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("maxlength");
        QTest::addColumn<double>("paddingLeft");
        QTest::newRow("AN 5") << "AN"
                              << "5" << 55.0;
        QTest::newRow("NU 5") << "NU"
                              << "5" << 45.0;
        QTest::newRow("AN absent") << "AN"
                                   << "" << 44.0;
        QTest::newRow("NU absent") << "NU"
                                   << "" << 36.0;
        QTest::newRow("AN 16") << "AN"
                               << "16" << 176.0;
        QTest::newRow("AN 200") << "AN"
                                << "200" << 176.0;
        QTest::newRow("NU 200") << "NU"
                                << "200" << 144.0;
        QTest::newRow("self-paced copy AN7") << "AN7"
                                             << "5" << 55.0;
    }

    void labelSpace()
    {
        QFETCH(QString, page);
        QFETCH(QString, maxlength);
        QFETCH(double, paddingLeft);
        charttest::ChartPage p;
        const Items items = letters(QStringLiteral("AB"), {1, 3});
        QVERIFY(show(p, page, 4, QStringLiteral("0"), QStringLiteral("2"), items, maxlength));
        QVERIFY(settled(p));
        QCOMPARE(p.number(QStringLiteral("paddingLeft")), paddingLeft);
        QCOMPARE(p.number(QStringLiteral("d3.select('rect.pane').attr('x')")), paddingLeft);
        QCOMPARE(p.number(QStringLiteral("d3.select('rect.pane').attr('width')")), 385 - paddingLeft);
        COMPARE_NUMBERS(numbers(p, QStringLiteral("rect.bin"), QStringLiteral("x"), keysOf(items)),
                        (QList<double>{paddingLeft, paddingLeft}));
        COMPARE_NUMBERS(numbers(p, QStringLiteral("text.xAxis"), QStringLiteral("x"), keysOf(items)),
                        (QList<double>{paddingLeft - 5, paddingLeft - 5}));
        // The right end of B's bar (3 of 4 votes) is three quarters across the plot.
        COMPARE_NUMBERS(numbers(p, QStringLiteral("rect.bin"), QStringLiteral("width"), {QStringLiteral("B")}),
                        {(385 - paddingLeft) * 0.75});

        // The percentage axis and its bands span the plot right of the labels.
        const double plot = 385 - paddingLeft;
        QList<double> ticks;
        QList<double> bandWidths;
        for (int i = 0; i <= 5; ++i) {
            ticks << paddingLeft + plot * i / 5;
            bandWidths << (i == 0 ? 0 : plot / 10);
        }
        QCOMPARE(p.js(QStringLiteral("d3.selectAll('.yscale .tick text')[0].map(function(t){return t.textContent;})"))
                     .toStringList(),
                 (QStringList{"0%", "20%", "40%", "60%", "80%", "100%"}));
        COMPARE_NUMBERS(
            toNumbers(p.js(QStringLiteral("d3.selectAll('.yscale .tick')[0].map(function(t){"
                                          "return d3.transform(t.getAttribute('transform')).translate[0];})"))
                          .toList()),
            ticks);
        COMPARE_NUMBERS(toNumbers(p.js(QStringLiteral("d3.selectAll('rect.background')[0].map(function(b){"
                                                      "return +b.getAttribute('x') + +b.getAttribute('width');})"))
                                      .toList()),
                        ticks);
        COMPARE_NUMBERS(toNumbers(p.js(QStringLiteral("d3.selectAll('rect.background')[0].map(function(b){"
                                                      "return +b.getAttribute('width');})"))
                                      .toList()),
                        bandWidths);
    }

    // Answer texts up to the shown length (wide capitals, the cut ones with
    // their ellipsis), numbers up to eight digits and "100%" show whole, and
    // the page fits its view.
    void labelsShowWhole_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QSize>("view");
        const QStringList texts{QStringLiteral("WWWWWWWWWWWWWWWW"), QStringLiteral("MOBILE PHONE IN THE CELL"),
                                QStringLiteral("ok")};
        const QStringList figures{QStringLiteral("3.14"), QStringLiteral("12345678"), QStringLiteral("-1234567.5")};
        for (const QSize &view : {charttest::smallestChartView(), charttest::enlargedChartView()}) {
            const QString size = QStringLiteral(" %1x%2").arg(view.width()).arg(view.height());
            QTest::newRow(qPrintable("short answer" + size)) << "AN" << texts << view;
            QTest::newRow(qPrintable("numeric" + size)) << "NU" << figures << view;
        }
    }
    void labelsShowWhole()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, keys);
        QFETCH(QSize, view);
        charttest::ChartPage p;
        p.view.resize(view);
        Items items;
        int longest = 0;
        for (const QString &key : keys) {
            items << qMakePair(key, items.isEmpty() ? 3 : 0);
            longest = qMax(longest, key.size());
        }
        QVERIFY(show(p, page, 3, QStringLiteral("0"), QString::number(items.size()), items, QString::number(longest)));
        QVERIFY(settled(p));
        QCOMPARE(p.js(QStringLiteral("d3.selectAll('.yscale .tick text')[0].pop().textContent")).toString(),
                 QStringLiteral("100%"));
        QCOMPARE(charttest::cutLabels(p.frame()), QStringList());
    }

    void longLabelsAreCut()
    {
        charttest::ChartPage p;
        const QString sixteen = QStringLiteral("abcdefghijklmnop");
        const QString seventeen = sixteen + QLatin1Char('q');
        const QString long200 = QString(QStringLiteral("why the sky is blue ")).repeated(10);
        QCOMPARE(long200.size(), 200);
        const Items items{
            {QStringLiteral("1"), 9}, {sixteen, 2}, {seventeen, 3}, {long200, 4}, {QStringLiteral("short"), 1}};
        QVERIFY(show(p, QStringLiteral("AN"), 19, QStringLiteral("0"), QStringLiteral("5"), items,
                     QString::number(long200.size())));
        QVERIFY(settled(p));
        QCOMPARE(p.number(QStringLiteral("paddingLeft")), 176.0);
        const QChar ellipsis(0x2026);
        QCOMPARE(attrs(p, QStringLiteral("text.xAxis"), QStringLiteral("text-anchor"), keysOf(items)),
                 repeated(5, QStringLiteral("end")));
        QCOMPARE(p.js(QStringLiteral("(function(keys){return keys.map(function(k){return %1;});})(%2)")
                          .arg(QStringLiteral("d3.selectAll('text.xAxis').filter(function(d){return "
                                              "d.key===k;}).text()"),
                               jsArray(keysOf(items))))
                     .toStringList(),
                 (QStringList{QStringLiteral("1"), sixteen, sixteen.left(15) + ellipsis, long200.left(15) + ellipsis,
                              QStringLiteral("short")}));
        // Every bar inside the 400 x 300 view box.
        const QList<double> xs = numbers(p, QStringLiteral("rect.bin"), QStringLiteral("x"), keysOf(items));
        const QList<double> widths = numbers(p, QStringLiteral("rect.bin"), QStringLiteral("width"), keysOf(items));
        const QList<double> ys = numbers(p, QStringLiteral("rect.bin"), QStringLiteral("y"), keysOf(items));
        const QList<double> heights = numbers(p, QStringLiteral("rect.bin"), QStringLiteral("height"), keysOf(items));
        for (int i = 0; i < items.size(); ++i) {
            QVERIFY(xs.at(i) >= 0 && xs.at(i) + widths.at(i) <= 400);
            QVERIFY(ys.at(i) >= 0 && ys.at(i) + heights.at(i) <= 300);
        }
        // Clicks and marks keep the whole answer.
        p.clickElement(elementOf(QStringLiteral("rect.bin"), long200));
        QCOMPARE(p.callback.calls, QStringList{QStringLiteral("correctAnswer(%1,4)").arg(long200)});
        p.js(QStringLiteral("setBin(%1)").arg(jsString(long200)));
        QTRY_COMPARE(rgb(p, attrs(p, QStringLiteral("rect.bin"), QStringLiteral("fill"), {long200, seventeen})),
                     rgb(p, {QStringLiteral("limegreen"), QStringLiteral("darkred")}));
    }

    void geometry_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QList<double>>("ys");
        QTest::addColumn<double>("barHeight");
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<QStringList>("percs");
        // Label space 55 (five characters): the plot is 330 wide.
        QTest::newRow("five") << 10 << QList<int>{4, 3, 2, 1, 0} << QList<double>{7.5, 63.5, 119.5, 175.5, 231.5}
                              << 41.0 << QList<double>{132, 99, 66, 33, 0}
                              << QStringList{"40%", "30%", "20%", "10%", "0%"};
        QTest::newRow("three, rounding") << 3 << QList<int>{1, 2, 0} << QList<double>{7.5, 100.5, 194.5}
                                         << 280.0 / 3 - 15 << QList<double>{110, 220, 0}
                                         << QStringList{"33%", "67%", "0%"};
        QTest::newRow("no votes") << 0 << QList<int>{0, 0} << QList<double>{7.5, 147.5} << 125.0 << QList<double>{0, 0}
                                  << QStringList{"0%", "0%"};
    }

    void geometry()
    {
        QFETCH(int, total);
        QFETCH(QList<int>, values);
        QFETCH(QList<double>, ys);
        QFETCH(double, barHeight);
        QFETCH(QList<double>, widths);
        QFETCH(QStringList, percs);
        charttest::ChartPage p;
        const Items items = letters(QStringLiteral("ABCDE").left(values.size()), values);
        const QStringList keys = keysOf(items);
        QVERIFY(show(p, QStringLiteral("AN"), total, QStringLiteral("0"), QString::number(values.size()), items,
                     QStringLiteral("5")));
        QVERIFY(settled(p));
        COMPARE_NUMBERS(numbers(p, QStringLiteral("rect.bin"), QStringLiteral("y"), keys), ys);
        COMPARE_NUMBERS(numbers(p, QStringLiteral("rect.bin"), QStringLiteral("height"), keys),
                        repeated(values.size(), barHeight));
        COMPARE_NUMBERS(numbers(p, QStringLiteral("rect.bin"), QStringLiteral("width"), keys), widths);
        for (const QString &kind :
             {QStringLiteral("text.xAxis"), QStringLiteral("text.perc"), QStringLiteral("text.votes")}) {
            COMPARE_NUMBERS(numbers(p, kind, QStringLiteral("y"), keys), ys);
        }
        COMPARE_NUMBERS(numbers(p, QStringLiteral("text.xAxis"), QStringLiteral("dy"), keys),
                        repeated(values.size(), barHeight / 2));
        COMPARE_NUMBERS(numbers(p, QStringLiteral("text.perc"), QStringLiteral("dy"), keys),
                        repeated(values.size(), barHeight / 2));
        COMPARE_NUMBERS(numbers(p, QStringLiteral("text.votes"), QStringLiteral("dy"), keys),
                        repeated(values.size(), barHeight / 2 + 15));
        QList<double> etiqueteX;
        QStringList counts;
        for (int i = 0; i < values.size(); ++i) {
            etiqueteX << 10 + 55 + widths.at(i);
            counts << QStringLiteral("(%1)").arg(values.at(i));
        }
        COMPARE_NUMBERS(numbers(p, QStringLiteral("text.perc"), QStringLiteral("x"), keys), etiqueteX);
        COMPARE_NUMBERS(numbers(p, QStringLiteral("text.votes"), QStringLiteral("x"), keys), etiqueteX);
        const QString texts =
            QStringLiteral("(function(keys){return keys.map(function(k){return "
                           "d3.selectAll('%1').filter(function(d){return d.key===k;}).text();});})(%2)");
        QCOMPARE(p.js(texts.arg(QStringLiteral("text.perc"), jsArray(keys))).toStringList(), percs);
        QCOMPARE(p.js(texts.arg(QStringLiteral("text.votes"), jsArray(keys))).toStringList(), counts);
    }

    void scrollHandle_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("binSize");
        QTest::addColumn<double>("handleWidth");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottom");
        QTest::newRow("2 of 7") << "2"
                                << "7" << 8.0 << 80.0 << 280.0;
        QTest::newRow("0 of 7") << "0"
                                << "7" << 8.0 << 0.0 << 200.0;
        QTest::newRow("5 of 6, window cut at the end") << "5"
                                                       << "6" << 8.0 << 233.0 << 280.0;
        QTest::newRow("all five shown") << "0"
                                        << "5" << 0.0 << 0.0 << 280.0;
    }

    void scrollHandle()
    {
        QFETCH(QString, index);
        QFETCH(QString, binSize);
        QFETCH(double, handleWidth);
        QFETCH(double, top);
        QFETCH(double, bottom);
        charttest::ChartPage p;
        // The list first held three answers; the handle follows the new
        // position and size without a rebuilt frame.
        const Items items = letters(QStringLiteral("ABCDE"), {1, 2, 3, 4, 5});
        QVERIFY(show(p, QStringLiteral("NU"), 6, QStringLiteral("0"), QStringLiteral("3"), items.mid(0, 3),
                     QStringLiteral("3")));
        p.js(QStringLiteral("updateTotalVotes(15)"));
        p.js(QStringLiteral("updateCurrentIndex(\"%1\", \"%2\")").arg(index, binSize));
        p.js(dataCall(items, QStringLiteral("3")));
        const QString handle = QStringLiteral("d3.select('rect.scroll').attr('%1')");
        QCOMPARE(p.number(handle.arg(QStringLiteral("width"))), handleWidth);
        QCOMPARE(p.number(handle.arg(QStringLiteral("x"))), 385 - handleWidth / 2);
        QCOMPARE(p.number(handle.arg(QStringLiteral("y"))), top);
        QCOMPARE(p.number(handle.arg(QStringLiteral("height"))), bottom - top);
    }

    void dragOnHandle()
    {
        charttest::ChartPage p;
        // Seven answers, five shown: a handle of 200 units, 40 per answer.
        QVERIFY(show(p, QStringLiteral("AN"), 15, QStringLiteral("0"), QStringLiteral("7"),
                     letters(QStringLiteral("ABCDE"), {1, 2, 3, 4, 5}), QStringLiteral("3")));
        QCOMPARE(p.number(QStringLiteral("d3.select('rect.scroll').attr('height')")), 200.0);
        QVERIFY(settled(p));
        const auto at = [&p](double y, bool roundUp) {
            const QPointF v = toView(p, 385, y);
            return QPoint(qRound(v.x()), roundUp ? int(std::ceil(v.y())) : qRound(v.y()));
        };

        // The first drag event only takes the start; each later one reports
        // whole answers moved since, rounded down.
        p.press(at(99, false));
        p.moveTo(at(100, false));
        QCOMPARE(p.callback.calls, QStringList());
        const double start = p.number(QStringLiteral("yDrag"));
        QVERIFY2(std::abs(start - 100) < 1, qPrintable(QString::number(start)));
        struct Step
        {
            double offset;
            bool roundUp;
            QString call;
        };
        const QList<Step> steps{{85, false, QStringLiteral("drag(2)")},
                                {75, false, QStringLiteral("drag(1)")},
                                {-40, true, QStringLiteral("drag(-1)")},
                                {-45, false, QStringLiteral("drag(-2)")},
                                {10, false, QStringLiteral("drag(0)")}};
        QStringList expected;
        for (const Step &step : steps) {
            p.moveTo(at(start + step.offset, step.roundUp));
            expected << step.call;
            QCOMPARE(p.callback.calls, expected);
        }
        p.release(at(start + 10, false));
        expected << QStringLiteral("stopDrag()");
        QCOMPARE(p.callback.calls, expected);

        // A new drag measures from its own start.
        p.callback.calls.clear();
        p.press(at(149, false));
        p.moveTo(at(150, false));
        const double second = p.number(QStringLiteral("yDrag"));
        QVERIFY(std::abs(second - 150) < 1);
        p.moveTo(at(second + 45, false));
        p.release(at(second + 45, false));
        QCOMPARE(p.callback.calls, (QStringList{QStringLiteral("drag(1)"), QStringLiteral("stopDrag()")}));
    }

    void wheelOnPane()
    {
        charttest::ChartPage p;
        QVERIFY(show(p, QStringLiteral("AN"), 50, QStringLiteral("0"), QStringLiteral("7"),
                     letters(QStringLiteral("ABCDE"), {1, 1, 1, 1, 1}), QStringLiteral("3")));
        QVERIFY(settled(p));
        // Right part of the plot, where the short bars leave the pane bare.
        const QPoint pane = toView(p, 360, 140).toPoint();
        const auto scales = [&p]() {
            QList<double> out;
            for (const QString &call : p.callback.calls) {
                if (!call.startsWith(QStringLiteral("scroll(")) || !call.endsWith(QLatin1Char(')'))) {
                    return QList<double>{-1};
                }
                out << call.mid(7, call.size() - 8).toDouble();
            }
            return out;
        };
        p.wheel(pane, 120);
        QTRY_COMPARE(scales().size(), 1);
        // One notch is one step of the program's 1.1 threshold, not two.
        QVERIFY2(scales().at(0) > 1.1 && scales().at(0) < 1.21, qPrintable(p.callback.calls.join(' ')));
        p.wheel(pane, -120);
        p.wheel(pane, -120);
        QTRY_COMPARE(scales().size(), 3);
        QVERIFY(scales().at(1) < scales().at(0));
        QVERIFY2(scales().at(2) < 1 / 1.1, qPrintable(p.callback.calls.join(' ')));

        // The label column is not part of the pane.
        p.callback.calls.clear();
        p.wheel(toView(p, 10, 140).toPoint(), 120);
        // Nothing may be reported: the pane's report would have come by now.
        QTest::qWait(100);
        QCOMPARE(p.callback.calls, QStringList());
    }

    void labelShift_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QStringList>("shifts");
        QTest::newRow("90% inside the bar") << 10 << QList<int>{9, 1} << QStringList{"-3.0em", "0.5em"};
        QTest::newRow("80% is not more than 80%") << 5 << QList<int>{4, 1} << QStringList{"0.5em", "0.5em"};
        QTest::newRow("share of the shown items, not of the total")
            << 100 << QList<int>{9, 1} << QStringList{"-3.0em", "0.5em"};
        QTest::newRow("nothing shown counted") << 0 << QList<int>{0, 0} << QStringList{"0.5em", "0.5em"};
        QTest::newRow("all in one") << 4 << QList<int>{0, 4, 0} << QStringList{"0.5em", "-3.0em", "0.5em"};
    }

    void labelShift()
    {
        QFETCH(int, total);
        QFETCH(QList<int>, values);
        QFETCH(QStringList, shifts);
        charttest::ChartPage p;
        const Items items = letters(QStringLiteral("ABC").left(values.size()), values);
        QVERIFY(show(p, QStringLiteral("NU"), total, QStringLiteral("0"), QString::number(values.size()), items,
                     QStringLiteral("1")));
        QCOMPARE(attrs(p, QStringLiteral("text.perc"), QStringLiteral("dx"), keysOf(items)), shifts);
        QCOMPARE(attrs(p, QStringLiteral("text.votes"), QStringLiteral("dx"), keysOf(items)), shifts);
    }

    void colours_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("bars");
        QTest::addColumn<QStringList>("labels");
        const QStringList royal = repeated(3, QStringLiteral("RoyalBlue"));
        const QStringList black = repeated(3, QStringLiteral("black"));
        QTest::newRow("colour, none") << "AN" << 1 << QStringList() << royal << black;
        QTest::newRow("grey, none") << "NU" << 0 << QStringList() << repeated(3, QStringLiteral("darkgrey"))
                                    << repeated(3, QStringLiteral("grey"));
        QTest::newRow("colour, B") << "NU" << 1 << QStringList{"+B"} << QStringList{"darkred", "limegreen", "darkred"}
                                   << QStringList{"black", "limegreen", "black"};
        QTest::newRow("grey, B") << "AN" << 0 << QStringList{"+B"} << QStringList{"lightgrey", "grey", "lightgrey"}
                                 << QStringList{"grey", "black", "grey"};
        QTest::newRow("colour, A and C") << "AN" << 1 << QStringList{"+A", "+C"}
                                         << QStringList{"limegreen", "darkred", "limegreen"}
                                         << QStringList{"limegreen", "black", "limegreen"};
        QTest::newRow("A, B, then A unset")
            << "NU" << 1 << QStringList{"+A", "+B", "-A"} << QStringList{"darkred", "limegreen", "darkred"}
            << QStringList{"black", "limegreen", "black"};
        QTest::newRow("last mark unset") << "AN" << 1 << QStringList{"+C", "-C"} << royal << black;
    }

    void colours()
    {
        QFETCH(QString, page);
        QFETCH(int, colour);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, bars);
        QFETCH(QStringList, labels);
        charttest::ChartPage p;
        QVERIFY(open(p, page));
        p.js(QStringLiteral("setColor(%1)").arg(colour));
        const Items items = letters(QStringLiteral("ABC"), {1, 2, 3});
        p.js(QStringLiteral("updateTotalVotes(6)"));
        p.js(dataCall(items, QStringLiteral("1")));
        QVERIFY(settled(p));
        for (const QString &mark : marks) {
            p.js(QStringLiteral("%1(%2)").arg(mark.startsWith(QLatin1Char('+')) ? QStringLiteral("setBin")
                                                                                : QStringLiteral("unsetBin"),
                                              jsString(mark.mid(1))));
        }
        QTRY_COMPARE(rgb(p, attrs(p, QStringLiteral("rect.bin"), QStringLiteral("fill"), keysOf(items))), rgb(p, bars));
        QTRY_COMPARE(rgb(p, attrs(p, QStringLiteral("text.xAxis"), QStringLiteral("fill"), keysOf(items))),
                     rgb(p, labels));
        QCOMPARE(attrs(p, QStringLiteral("rect.bin"), QStringLiteral("stroke"), keysOf(items)),
                 repeated(3, QStringLiteral("black")));
    }

    void loadAnswerWaitsForRefresh()
    {
        charttest::ChartPage p;
        const Items items = letters(QStringLiteral("AB"), {1, 2});
        QVERIFY(show(p, QStringLiteral("NU"), 3, QStringLiteral("0"), QStringLiteral("2"), items, QStringLiteral("1")));
        QVERIFY(settled(p));
        p.js(QStringLiteral("loadAnswer(\"B\")"));
        QVERIFY(settled(p));
        QCOMPARE(rgb(p, attrs(p, QStringLiteral("rect.bin"), QStringLiteral("fill"), keysOf(items))),
                 rgb(p, repeated(2, QStringLiteral("RoyalBlue"))));
        p.js(dataCall(items, QStringLiteral("1")));
        QTRY_COMPARE(rgb(p, attrs(p, QStringLiteral("rect.bin"), QStringLiteral("fill"), keysOf(items))),
                     rgb(p, {QStringLiteral("darkred"), QStringLiteral("limegreen")}));
    }

    void menus_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("calls");
        for (const QString &page : {QStringLiteral("AN"), QStringLiteral("NU")}) {
            QTest::addRow("%s answer", qPrintable(page))
                << page << QStringList{"Answer"} << QStringList{"correctAnswer()"};
            QTest::addRow("%s compare", qPrintable(page)) << page << QStringList{"compare"} << QStringList{"compare()"};
        }
        QTest::newRow("NU histogram") << "NU" << QStringList{"Type", "Histogram"} << QStringList{"histogram()"};
        QTest::newRow("NU characters 8") << "NU" << QStringList{"Characters", "8"} << QStringList{"precision(8)"};
        QTest::newRow("AN characters 16") << "AN" << QStringList{"Characters", "16"} << QStringList{"precision(16)"};
    }

    void menus()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, calls);
        charttest::ChartPage p;
        QVERIFY(open(p, page));
        for (const QString &id : clicks) {
            const QString anchor = QStringLiteral("document.getElementById('%1').querySelector('a')").arg(id);
            QVERIFY(p.js(QStringLiteral("$(%1).is(':visible')").arg(anchor)).toBool());
            p.clickElement(anchor);
        }
        QCOMPARE(p.callback.calls, calls);
    }

    void typeMenu_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("NU") << "NU" << QStringList{"Histogram", "Horizontal"} << QStringList{"Horizontal"}
                            << QStringList{"Horizontal"};
        QTest::newRow("AN") << "AN" << QStringList() << QStringList{"Type"} << QStringList();
    }

    void typeMenu()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, disabled);
        QFETCH(QStringList, checked);
        charttest::ChartPage p;
        QVERIFY(open(p, page));
        const QString ids = QStringLiteral("$('%1').map(function(){return this.id;}).get()");
        QCOMPARE(p.js(ids.arg(QStringLiteral("#Type li"))).toStringList(), entries);
        QCOMPARE(p.js(ids.arg(QStringLiteral("#menu li.ui-state-disabled"))).toStringList(), disabled);
        QCOMPARE(p.js(ids.arg(QStringLiteral("#menu li.checkmark"))).toStringList(), checked);
    }

    void precision_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("entries");
        QTest::newRow("NU") << "NU" << 8;
        QTest::newRow("AN") << "AN" << 16;
    }

    void precision()
    {
        QFETCH(QString, page);
        QFETCH(int, entries);
        charttest::ChartPage p;
        QVERIFY(open(p, page));
        QStringList ids;
        for (int i = 1; i <= entries; ++i) {
            ids << QString::number(i);
        }
        QCOMPARE(p.js(QStringLiteral("$('#Characters li').map(function(){return this.id;}).get()")).toStringList(),
                 ids);

        const QString checked = QStringLiteral("$('#Characters li.checkmark').map(function(){return this.id;}).get()");
        p.js(QStringLiteral("loadPrecision(\"3\")"));
        p.js(QStringLiteral("loadPrecision(\"5\")"));
        QCOMPARE(p.js(checked).toStringList(), QStringList{QStringLiteral("5")});

        // A chosen precision drops the marks before the program hears of it.
        p.js(QStringLiteral("loadAnswer(\"A\"); loadAnswer(\"7\")"));
        p.clickElement(QStringLiteral("document.querySelector('#Characters a')"));
        p.clickElement(QStringLiteral("menuEntry('Characters', '3').find('a')[0]"));
        QCOMPARE(p.callback.calls, QStringList{QStringLiteral("precision(3)")});
        QCOMPARE(p.js(QStringLiteral("answers.keys()")).toStringList(), QStringList());
    }

    void scrollTransitions_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<double>("enterY");
        QTest::addColumn<double>("leaveY");
        QTest::newRow("forward") << "F" << 450.0 << -150.0;
        QTest::newRow("backward") << "B" << -150.0 << 450.0;
        QTest::newRow("anything else is backward") << "f" << -150.0 << 450.0;
    }

    void scrollTransitions()
    {
        QFETCH(QString, direction);
        QFETCH(double, enterY);
        QFETCH(double, leaveY);
        charttest::ChartPage p;
        QVERIFY(show(p, QStringLiteral("AN"), 15, QStringLiteral("0"), QStringLiteral("6"),
                     letters(QStringLiteral("ABCDE"), {1, 2, 3, 4, 5}), QStringLiteral("1")));
        QVERIFY(settled(p));
        const QStringList kinds{QStringLiteral("rect.bin"), QStringLiteral("text.xAxis"), QStringLiteral("text.perc"),
                                QStringLiteral("text.votes")};
        // Watch the leaving answer's elements; tag the staying ones. The page
        // holds the observers and their nodes, and the node's own last y
        // closes the path: the records of the write just before its removal
        // were once missing on a loaded machine.
        p.js(QStringLiteral("var seen = {}, watched = {}; %1.forEach(function(kind){ seen[kind] = [];"
                            "var n = d3.selectAll(kind).filter(function(d){return d.key==='A';}).node();"
                            "watched[kind] = {node: n, observer: new MutationObserver(function(){"
                            " seen[kind].push(+n.getAttribute('y')); })};"
                            "watched[kind].observer.observe(n, {attributes: true, attributeFilter: ['y']});"
                            "d3.selectAll(kind).filter(function(d){return d.key!=='A';}).each(function(){this.kept = "
                            "true;}); });")
                 .arg(jsArray(kinds)));
        p.js(QStringLiteral("setScrollDirection(\"%1\")").arg(direction));
        p.js(QStringLiteral("updateCurrentIndex(\"1\", \"6\")"));
        p.js(dataCall(letters(QStringLiteral("BCDEF"), {2, 3, 4, 5, 6}), QStringLiteral("1")));
        for (const QString &kind : kinds) {
            COMPARE_NUMBERS(numbers(p, kind, QStringLiteral("y"), {QStringLiteral("F")}), {enterY});
        }
        QVERIFY(settled(p));
        for (const QString &kind : kinds) {
            QCOMPARE(attrs(p, kind, QStringLiteral("y"), {QStringLiteral("A")}), QStringList{QStringLiteral("none")});
            QList<double> path;
            for (const QVariant &y : p.js(QStringLiteral("seen['%1']").arg(kind)).toList()) {
                path << y.toDouble();
            }
            const double last = p.number(QStringLiteral("watched['%1'].node.getAttribute('y')").arg(kind));
            if (path.isEmpty() || path.last() != last)
                path << last;
            // A left from its place (7.5) step by step towards the far side.
            QVERIFY2(path.size() >= 2, qPrintable(kind));
            for (int i = 0; i < path.size(); ++i) {
                const double previous = i == 0 ? 7.5 : path.at(i - 1);
                QVERIFY(leaveY < 0 ? path.at(i) <= previous : path.at(i) >= previous);
            }
            QCOMPARE(path.last(), leaveY);
            // The others moved up one place; the new one came in last.
            COMPARE_NUMBERS(numbers(p, kind, QStringLiteral("y"), keysOf(letters(QStringLiteral("BCDEF"), {}))),
                            (QList<double>{7.5, 63.5, 119.5, 175.5, 231.5}));
            QCOMPARE(p.js(QStringLiteral("d3.selectAll('%1').filter(function(){return this.kept;}).size()").arg(kind))
                         .toInt(),
                     4);
        }
        QCOMPARE(p.number(QStringLiteral("d3.select('rect.scroll').attr('y')")), 47.0);
    }

    void labelLengthRebuildsFrame_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("same length") << "5"
                                     << "5" << false;
        QTest::newRow("longer") << "5"
                                << "6" << true;
        QTest::newRow("shorter") << "6"
                                 << "2" << true;
        QTest::newRow("both beyond the cut") << "20"
                                             << "17" << false;
        QTest::newRow("absent is four") << ""
                                        << "4" << false;
    }

    void labelLengthRebuildsFrame()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, rebuilt);
        charttest::ChartPage p;
        const Items items = letters(QStringLiteral("AB"), {1, 2});
        QVERIFY(show(p, QStringLiteral("NU"), 3, QStringLiteral("0"), QStringLiteral("2"), items, first));
        QVERIFY(settled(p));
        p.js(QStringLiteral("document.querySelector('#chart svg').first = true;"
                            "d3.selectAll('rect.bin').each(function(){this.first = true;});"));
        p.js(dataCall(items, second));
        QCOMPARE(p.js(QStringLiteral("document.querySelectorAll('#chart svg').length")).toInt(), 1);
        QCOMPARE(p.js(QStringLiteral("!!document.querySelector('#chart svg').first")).toBool(), !rebuilt);
        QCOMPARE(p.js(QStringLiteral("d3.selectAll('rect.bin').filter(function(){return this.first;}).size()")).toInt(),
                 rebuilt ? 0 : 2);
        // After a rebuild every answer enters anew, from below.
        const QStringList placed{QStringLiteral("7.5"), QStringLiteral("147.5")};
        QCOMPARE(attrs(p, QStringLiteral("rect.bin"), QStringLiteral("y"), keysOf(items)),
                 rebuilt ? repeated(2, QStringLiteral("450")) : placed);
    }

    void answerTextStaysText_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("AN") << "AN";
        QTest::newRow("NU") << "NU";
    }

    void answerTextStaysText()
    {
        QFETCH(QString, page);
        charttest::ChartPage p;
        const QString key = QStringLiteral("a\"b\\c <b>x</b> %1");
        const Items items{{QStringLiteral("plain"), 1}, {key, 2}};
        QVERIFY(show(p, page, 3, QStringLiteral("0"), QStringLiteral("2"), items, QStringLiteral("16")));
        QVERIFY(settled(p));
        QCOMPARE(p.js(QStringLiteral("document.querySelectorAll('#chart b').length")).toInt(), 0);
        QCOMPARE(p.text(QStringLiteral("d3.selectAll('text.xAxis').data()[1].key")), key);
        QCOMPARE(p.text(elementOf(QStringLiteral("text.xAxis"), key) + QStringLiteral(".textContent")),
                 key.left(15) + QChar(0x2026));
        p.clickElement(elementOf(QStringLiteral("rect.bin"), key));
        p.clickElement(elementOf(QStringLiteral("text.xAxis"), key));
        QCOMPARE(p.callback.calls, repeated(2, QStringLiteral("correctAnswer(%1,2)").arg(key)));
        p.js(QStringLiteral("setBin(%1)").arg(jsString(key)));
        QTRY_COMPARE(rgb(p, attrs(p, QStringLiteral("rect.bin"), QStringLiteral("fill"), keysOf(items))),
                     rgb(p, {QStringLiteral("darkred"), QStringLiteral("limegreen")}));
        QCOMPARE(p.js(QStringLiteral("answers.keys()")).toStringList(), QStringList{key});
    }

    void clearEmptiesUntilInit()
    {
        charttest::ChartPage p;
        const Items items = letters(QStringLiteral("ABCDEF"), {1, 2, 3, 4, 5});
        QVERIFY(show(p, QStringLiteral("AN"), 15, QStringLiteral("0"), QStringLiteral("7"), items.mid(0, 5),
                     QStringLiteral("3")));
        p.js(QStringLiteral("loadAnswer(\"A\")"));
        p.js(QStringLiteral("clear()"));
        QCOMPARE(p.js(QStringLiteral("[document.querySelectorAll('#chart svg').length, chartData.length, totalVotes, "
                                     "scrollBarWidth, answers.keys().length]"))
                     .toList(),
                 (QVariantList{0, 0, 0, 0, 0}));
        p.js(dataCall(items.mid(0, 2), QStringLiteral("3")));
        QCOMPARE(p.js(QStringLiteral("document.querySelectorAll('#chart svg').length")).toInt(), 0);
        p.js(QStringLiteral("init()"));
        QCOMPARE(
            p.js(QStringLiteral("[d3.selectAll('rect.bin').size(), +d3.select('rect.scroll').attr('width')]")).toList(),
            (QVariantList{0, 0}));
        p.js(dataCall(items.mid(0, 2), QStringLiteral("3")));
        QCOMPARE(p.js(QStringLiteral("d3.selectAll('rect.bin').size()")).toInt(), 2);
    }
};

QTEST_MAIN(TestChartPageLists)
#include "tst_chartpagelists.moc"
