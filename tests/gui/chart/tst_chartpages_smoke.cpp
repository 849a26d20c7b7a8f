/*
 * Checks on the empty chart page that the basics work: jQuery and its menus are loaded, page
 * script can call the callback object, mouse clicks reach the page, and a d3 animation runs to its
 * end. It is one sequence in which later steps use elements and handlers added earlier.
 */
#include "gui/chart/chartpage.h"

class TestSmoke : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Q_INIT_RESOURCE(chartpages); }
    void empty()
    {
        charttest::ChartPage page;
        QVERIFY(page.load(QUrl(QStringLiteral("qrc:/html/barchartEmpty.html"))));
        QCOMPARE(page.text(QStringLiteral(
                     "typeof jQuery + ' ' + typeof $.ui.menu + ' ' + $('#menu').hasClass('ui-menubar')")),
                 QStringLiteral("function function true"));
        page.clickElement(QStringLiteral("document.querySelector('#compare a')"));
        QCOMPARE(page.text(QStringLiteral("typeof callback.callbackCompare")), QStringLiteral("function"));
        page.js(QStringLiteral("callback.callbackCorrectAnswer('A', 0)"));
        // Comparing the whole list also shows that the first click on compare, made before a
        // handler was attached, reported nothing.
        QCOMPARE(page.callback.calls, QStringList{QStringLiteral("correctAnswer(A,0)")});
        page.js(
            QStringLiteral("document.getElementById('compare').onclick = function(){ callback.callbackCompare(); };"));
        page.clickElement(QStringLiteral("document.querySelector('#compare a')"));
        QCOMPARE(page.callback.calls.last(), QStringLiteral("compare()"));
        page.js(QStringLiteral(
            "var s=document.createElementNS('http://www.w3.org/2000/svg','svg'); document.body.appendChild(s); var "
            "r=document.createElementNS('http://www.w3.org/2000/svg','rect'); s.appendChild(r);"));
        // The final 'x' gives the script a plain result. The file loads in the background, so d3
        // is waited for below.
        QCOMPARE(page.text(QStringLiteral(
                     "var d=document.createElement('script'); d.src='d3/d3.v3.js'; document.head.appendChild(d); 'x'")),
                 QStringLiteral("x"));
        QTRY_COMPARE(page.text(QStringLiteral("typeof d3")), QStringLiteral("object"));
        page.js(QStringLiteral(
            "d3.select('rect').attr('width', 0).transition().duration(300).ease('linear').attr('width', 100);"));
        // The animation lasts 300 ms; the limit leaves room for slow machines.
        QTRY_COMPARE_WITH_TIMEOUT(page.text(QStringLiteral("d3.select('rect').attr('width')")), QStringLiteral("100"),
                                  2000);
    }
};
QTEST_MAIN(TestSmoke)
#include "tst_chartpages_smoke.moc"
