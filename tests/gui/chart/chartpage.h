#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStringList>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QWheelEvent>
#include <QtTest>

namespace charttest {

// Stands in for the program as the page's "callback" object: records every
// call as "name(arg,arg)" with the texts the page passed.
class CallbackRecorder : public QObject
{
    Q_OBJECT

public:
    QStringList calls;

    Q_INVOKABLE void callbackCorrectAnswer() { calls << QStringLiteral("correctAnswer()"); }
    Q_INVOKABLE void callbackCorrectAnswer(QString key, QString value)
    {
        calls << QStringLiteral("correctAnswer(") + key + QLatin1Char(',') + value + QLatin1Char(')');
    }
    Q_INVOKABLE void callbackClearAnswers() { calls << QStringLiteral("clearAnswers()"); }
    Q_INVOKABLE void callbackCompare() { calls << QStringLiteral("compare()"); }
    Q_INVOKABLE void callbackVertical() { calls << QStringLiteral("vertical()"); }
    Q_INVOKABLE void callbackHorizontal() { calls << QStringLiteral("horizontal()"); }
    Q_INVOKABLE void callbackHistogram() { calls << QStringLiteral("histogram()"); }
    Q_INVOKABLE void callbackScrollEvent(QString scale)
    {
        calls << QStringLiteral("scroll(") + scale + QLatin1Char(')');
    }
    Q_INVOKABLE void callbackPrecision(QString num) { calls << QStringLiteral("precision(") + num + QLatin1Char(')'); }
    Q_INVOKABLE void callbackDemographics(QString num)
    {
        calls << QStringLiteral("demographics(") + num + QLatin1Char(')');
    }
    Q_INVOKABLE void callbackDragScroll(QString delta) { calls << QStringLiteral("drag(") + delta + QLatin1Char(')'); }
    Q_INVOKABLE void callbackStopDragScroll() { calls << QStringLiteral("stopDrag()"); }
};

// Waits until every transition D3 keeps on an element (named or not) has
// left it, however slow the machine; true when they have.
inline bool transitionsEnded(QWebFrame *frame)
{
    return QTest::qWaitFor(
        [frame] {
            return frame
                ->evaluateJavaScript(QStringLiteral(
                    "Array.prototype.every.call(document.querySelectorAll('*'), function (e) {"
                    " return !Object.keys(e).some(function (k) { return k.indexOf('__transition') === 0; }); })"))
                .toBool();
        },
        5000);
}

// The view sizes the results window gives its page: at its smallest and
// enlarged to 900 x 645.
inline QSize smallestChartView()
{
    return QSize(451, 333);
}
inline QSize enlargedChartView()
{
    return QSize(886, 608);
}

// Whatever is cut in a shown chart page: "page scrolls" when the page does not
// fit its view, and each axis label and answer label whose box (getBBox
// through getScreenCTM) leaves the svg's box or the view. Empty when all of
// them show whole.
inline QStringList cutLabels(QWebFrame *frame)
{
    QStringList cut;
    if (frame->scrollBarMaximum(Qt::Vertical) > 0 || frame->scrollBarMaximum(Qt::Horizontal) > 0)
        cut << QStringLiteral("page scrolls");
    cut << frame
               ->evaluateJavaScript(QStringLiteral(R"((function () {
    var svg = document.querySelector('svg');
    if (!svg) return ['no chart'];
    var s = svg.getBoundingClientRect();
    var left = Math.max(s.left, 0), top = Math.max(s.top, 0);
    var right = Math.min(s.right, window.innerWidth), bottom = Math.min(s.bottom, window.innerHeight);
    var out = [];
    Array.prototype.forEach.call(svg.querySelectorAll('g.tick text, text.xAxis'), function (t) {
        if (!t.textContent) return;
        var b = t.getBBox(), m = t.getScreenCTM();
        var inside = [[b.x, b.y], [b.x + b.width, b.y + b.height]].every(function (c) {
            var p = svg.createSVGPoint();
            p.x = c[0];
            p.y = c[1];
            p = p.matrixTransform(m);
            return p.x >= left - 0.5 && p.x <= right + 0.5 && p.y >= top - 0.5 && p.y <= bottom + 0.5;
        });
        if (!inside) out.push(t.textContent);
    });
    return out;
})())"))
               .toStringList();
    return cut;
}

// One chart page in a shown web view of the pages' own size, with the
// recorder registered as "callback" after the load.
class ChartPage
{
public:
    ChartPage()
    {
        view.resize(480, 380);
        view.show();
    }

    // Loads a page ("qrc:/html/barchartMC.html" or a file URL); true when loaded.
    bool load(const QUrl &url)
    {
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        view.load(url);
        if (loaded.isEmpty() && !loaded.wait(10000)) {
            return false;
        }
        if (!loaded.constFirst().constFirst().toBool()) {
            return false;
        }
        frame()->addToJavaScriptWindowObject(QStringLiteral("callback"), &callback);
        // jQuery runs the page's ready handler, which makes the menu bar, from
        // a timer: on a busy machine after the load has finished.
        const QString barMade = QStringLiteral(
            "typeof jQuery === 'undefined' || $('#menu').length === 0 || $('#menu').hasClass('ui-menubar')");
        if (!QTest::qWaitFor([&] { return js(barMade).toBool(); }, 5000)) {
            qWarning("the page's menu bar was not made");
            return false;
        }
        return true;
    }

    QWebFrame *frame() const { return view.page()->currentFrame(); }

    QVariant js(const QString &script) const { return frame()->evaluateJavaScript(script); }
    QString text(const QString &script) const { return js(script).toString(); }
    double number(const QString &script) const { return js(script).toDouble(); }

    // Centre, in view coordinates, of the element an expression gives.
    QPoint centreOf(const QString &element) const
    {
        const QVariantMap box =
            js(QStringLiteral(
                   "(function(e){var r=e.getBoundingClientRect();return {x:r.left+r.width/2,y:r.top+r.height/2};})(") +
               element + QLatin1Char(')'))
                .toMap();
        return QPoint(qRound(box.value(QStringLiteral("x")).toDouble()),
                      qRound(box.value(QStringLiteral("y")).toDouble()));
    }

    // Real mouse and wheel events on the view, as the instructor's hand gives them.
    void click(const QPoint &at) { QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at); }
    void clickElement(const QString &element) { click(centreOf(element)); }
    void wheel(const QPoint &at, int angle)
    {
        QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    }
    void press(const QPoint &at) { mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void moveTo(const QPoint &at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(const QPoint &at) { mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

    // Lets the page's 300 ms transitions finish.
    bool settle() const { return transitionsEnded(frame()); }

    QWebView view;
    CallbackRecorder callback;

private:
    void mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, view.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
        QCoreApplication::processEvents();
    }
};

} // namespace charttest
