/*
 * Tests the scripts that the chart pages have in common by adding them to the empty page and
 * calling them there. One page is loaded in initTestCase() and serves all tests, so menus added by
 * one test remain for the next, and recorded calls have to be cleared before they are compared.
 * The menus the tests need are appended as HTML, and the results are joined into one string for
 * comparison.
 */
#include "gui/chart/chartpage.h"

// What every chart page shares: the set of correct answers, the menu bar and
// the menu helpers, on the empty page plus the shared scripts.
class TestChartPageShared : public QObject
{
    Q_OBJECT

    charttest::ChartPage page;

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(chartpages);
        QVERIFY(page.load(QUrl(QStringLiteral("qrc:/html/barchartEmpty.html"))));
        // The paths are relative to the loaded page, so this has to follow load().
        for (const char *script : {"scripts/set.js", "scripts/helpers.js"})
            page.js(QStringLiteral("var s = document.createElement('script'); s.src = '%1';"
                                   "document.head.appendChild(s);")
                        .arg(QLatin1String(script)));
        // Added scripts run some time later; the tests must not start before both functions exist.
        QTRY_COMPARE(page.text(QStringLiteral("typeof set + typeof menuEntry")), QStringLiteral("functionfunction"));
    }

    void setOfAnswers()
    {
        // Five keys are stored: x, __proto__, constructor, a"b and the empty one. Names that plain
        // JavaScript objects inherit need care: toString was never added and must not be found,
        // while __proto__ must count as an ordinary key. remove() takes a single key as well as a
        // list, which leaves a"b and constructor.
        QCOMPARE(
            page.text(QStringLiteral("var a = new set({x: true});"
                                     "a.add('__proto__', true); a.add('constructor', true); a.add({'a\"b': 1, '': 2});"
                                     "var r = [a.has('__proto__'), a.has('constructor'), a.has('toString'), a.has(''),"
                                     "         a.get('a\"b'), a.keys().length];"
                                     "a.remove('x', ['__proto__', '']);"
                                     "r.push(a.keys().sort().join('|'), a.isEmpty()); a.clear(); r.push(a.isEmpty());"
                                     "r.join(',')")),
            QStringLiteral("true,true,false,true,1,5,a\"b|constructor,false,true"));
    }

    void menuBar()
    {
        page.js(QStringLiteral(
            "$('body').append('<ul id=\"bar\"><li id=\"Top\"><a href=\"#\">Top</a><ul>"
            "<li id=\"one\" onclick=\"callback.callbackCompare();\"><a href=\"#\">One</a></li>"
            "<li id=\"off\" class=\"ui-state-disabled\" onclick=\"callback.callbackVertical();\"><a "
            "href=\"#\">Off</a></li>"
            "</ul></li><li id=\"Plain\" class=\"ui-state-disabled\"><a href=\"#\">Plain</a><ul>"
            "<li id=\"inside\" onclick=\"callback.callbackHorizontal();\"><a href=\"#\">In</a></li></ul></li></ul>');"
            "$('#bar').menubar();"));
        // The page is shared, so calls from an earlier test could still be in the list.
        page.callback.calls.clear();
        // The drop-down opens on its entry; its entries answer; disabled ones,
        // and entries inside a disabled one, do not.
        QCOMPARE(page.text(QStringLiteral("$('#Top > ul').is(':visible')")), QStringLiteral("false"));
        page.clickElement(QStringLiteral("document.querySelector('#Top > a')"));
        QCOMPARE(page.text(QStringLiteral("$('#Top > ul').is(':visible')")), QStringLiteral("true"));
        // Clicked by script because the mouse cannot reach an entry in the closed drop-down of
        // Plain. Of the three clicks just the first may report.
        page.js(QStringLiteral("document.querySelector('#one a').click(); document.querySelector('#off a').click();"
                               "document.querySelector('#inside a').click();"));
        QCOMPARE(page.callback.calls, QStringList{QStringLiteral("compare()")});
        // Choosing an entry closes the drop-down again.
        QCOMPARE(page.text(QStringLiteral("$('#Top > ul').is(':visible')")), QStringLiteral("false"));
    }

    void menuHelpers()
    {
        // Entries inside the empty page's own Answer and Type menus.
        page.js(QStringLiteral(
            "$('#Answer').append('<ul><li id=\"A\"><a>A</a></li><li id=\"x#y .z\"><a>odd</a></li></ul>');"
            "$('#Type').append('<ul><li id=\"Vertical\"><a>V</a></li><li id=\"Horizontal\"><a>H</a></li></ul>');"
            "$('body').append('<ul id=\"Demographics\"></ul>');"));
        // An id made of selector syntax is found by comparison, never parsed.
        QCOMPARE(page.text(QStringLiteral("checkMenuItem(menuEntry('Answer', 'x#y .z'));"
                                          "[menuEntry('Answer', 'x#y .z').hasClass('checkmark'),"
                                          " $('#A').hasClass('checkmark'), menuEntry('Answer', '*').length,"
                                          " $('#Answer a.inlining').length].join()")),
                 QStringLiteral("true,false,0,1"));
        // Unchecking takes a selector for the whole menu and removes both classes that checking
        // had set.
        QCOMPARE(
            page.text(QStringLiteral("uncheckMenuItem('#Answer'); $('#Answer .checkmark, #Answer .inlining').length")),
            QStringLiteral("0"));
        // Switching twice shows that the earlier kind loses its mark.
        QCOMPARE(page.text(QStringLiteral(
                     "changeMenuKind('Horizontal'); changeMenuKind('Vertical');"
                     "[$('#Vertical').hasClass('checkmark'), $('#Horizontal').hasClass('checkmark')].join()")),
                 QStringLiteral("true,false"));
        // The state is stored between the two calls, since enabling would wipe out the evidence.
        QCOMPARE(page.text(QStringLiteral(
                     "disableDemographics(); var d = $('#Demographics').hasClass('ui-state-disabled');"
                     "enableDemographics(); [d, $('#Demographics').hasClass('ui-state-disabled')].join()")),
                 QStringLiteral("true,false"));
    }
};

QTEST_MAIN(TestChartPageShared)
#include "tst_chartpageshared.moc"
