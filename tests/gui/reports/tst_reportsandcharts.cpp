/*
 * Loads a bundled chart page, builds one Excel and one HTML report in the same process, then loads
 * the page again and runs scripts in it. The order is the point of the test: the first load puts
 * the web engine to work before the reports run, and the second shows what state they left behind.
 * Report inputs and results live in a temporary folder.
 */
#include "../chart/chartpage.h"
#include "sessionfiles/reports/myexcelreport.h"
#include "sessionfiles/reports/myhtmlreport.h"
#include "sessionfiles/reports/reportfixture.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace reporttest;

// The report runner and the chart views' web engine share libxml2 and
// libxslt in one process: report runs must leave them usable.
class TestReportsAndCharts : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before the first test function, so the qrc:/html pages are registered
    // before anything loads them.
    void initTestCase() { Q_INIT_RESOURCE(chartpages); }
    void chartPageAfterTwoRuns();
};

void TestReportsAndCharts::chartPageAfterTwoRuns()
{
    {
        // The inner scope destroys this page before the reports start, so the later check has to
        // build a new one.
        charttest::ChartPage before;
        QVERIFY(before.load(QUrl(QStringLiteral("qrc:/html/barchartEmpty.html"))));
    }
    tallomir::test::TempWorkFolder work;
    QTemporaryDir store;
    QVERIFY(writeFile(store.filePath("data.xml"), dataDocument()));
    QVERIFY(QDir().mkpath(store.filePath("dest")));
    const QByteArray base = zipBytes(skeletonWorkbook(1), store.filePath("s.zip"));
    QVERIFY(writeZip(store.filePath("x.zip"), {{"Report.xsl", definitionStylesheet("echo.xsl, x, outrepaired/e.xml\n")},
                                               {"echo.xsl", echoStylesheet()},
                                               {"Archive.zip.xlsx", base}}));
    QVERIFY(
        writeZip(store.filePath("h.zip"), {{"Report.xsl", definitionStylesheet("echo.xsl, x, outrepaired/top.htm\n")},
                                           {"echo.xsl", echoStylesheet()}}));
    // createReport below is given these same keys as report names, so both archives must be
    // entered before the runs.
    MyReport::reportParameters.insert("sessionSummary.xlsx", store.filePath("x.zip"));
    MyReport::reportParameters.insert("sessionSummary.htm", store.filePath("h.zip"));
    MyExcelReport excel;
    MyHtmlReport html;
    StepProgress progress;
    QCOMPARE(excel.createReport("sessionSummary.xlsx", store.filePath("dest"), store.filePath("data.xml"), "a.xlsx",
                                "a", &progress),
             0);
    QCOMPARE(html.createReport("sessionSummary.htm", store.filePath("dest"), store.filePath("data.xml"), "a.htm", "a",
                               &progress),
             0);
    QVERIFY(QFileInfo::exists(store.filePath("dest/a.xlsx")));
    QVERIFY(readFile(store.filePath("dest/a.htm")).contains("<out>none|a|</out>"));

    charttest::ChartPage page;
    QVERIFY(page.load(QUrl(QStringLiteral("qrc:/html/barchartEmpty.html"))));
    QCOMPARE(page.text(QStringLiteral("typeof jQuery")), QStringLiteral("function"));
    // Gives 42 only if the document has elements; an empty one gives 0 and fails.
    QCOMPARE(page.number(QStringLiteral("document.querySelectorAll('*').length > 0 ? 6 * 7 : 0")), 42.0);
    // The page's XML parser is the shared libxml2.
    QCOMPARE(
        page.text(QStringLiteral(
            "new DOMParser().parseFromString('<a><b>xml</b></a>', 'application/xml').documentElement.textContent")),
        QStringLiteral("xml"));
}

QTEST_MAIN(TestReportsAndCharts)
#include "tst_reportsandcharts.moc"
