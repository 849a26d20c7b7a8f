/*
 * Checks the progress window's life cycle and its use as the stop signal of a running report. Qt
 * Test calls init() and cleanup() around each test, so every test starts with a new window.
 * displayProgressWindow() announces a job, advance() counts its steps and hideProgressWindow()
 * ends it. Most tests call timerTimeOut() themselves to open the window without waiting for the
 * real delay. A stop request outlives the hiding of the window and is cleared by the next
 * announcement.
 */
#include "gui/reports/progress.h"
#include "sessionfiles/reports/myexcelreport.h"
#include "sessionfiles/reports/reportfixture.h"
#include "support/testsupport.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace reporttest;

class TestProgress : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shortJobNeverShows();
    void realDelayShowsWindow();
    void advanceBeyondMaximum();
    void busyBar();
    void stopButton();
    void escapeDoesNotStop();
    void reannounceWhileShown();
    void stopDuringReportRun();

private:
    // Finds the button by its object name and gives null if that name changes, which would break
    // the clicks below.
    QPushButton *stopButtonOf() const { return m_progress->findChild<QPushButton *>("stopButton"); }
    std::unique_ptr<QWidget> m_parent;
    Progress *m_progress = nullptr;
};

void TestProgress::init()
{
    m_parent = std::make_unique<QWidget>();
    m_parent->show();
    m_progress = new Progress(nullptr, nullptr, m_parent.get());
}

// Releases the parent alone; the progress window was given that parent in init() and is not
// deleted separately.
void TestProgress::cleanup()
{
    m_parent.reset();
}

// Ending the job resets the step count to 0, and a timer event that arrives late must neither open
// the window nor count as a stop.
void TestProgress::shortJobNeverShows()
{
    QCOMPARE(m_progress->size(), QSize(720, 100));
    QCOMPARE(m_progress->windowTitle(), QStringLiteral("Progress Window"));
    m_progress->displayProgressWindow(10);
    m_progress->advance(1);
    m_progress->advance(1);
    m_progress->hideProgressWindow();
    m_progress->timerTimeOut(); // the timer firing after the job ended
    QVERIFY(!m_progress->isVisible());
    QVERIFY(!m_progress->stopRequested);
    QCOMPARE(m_progress->currentSteps(), 0);
}

void TestProgress::realDelayShowsWindow()
{
    m_progress->displayProgressWindow(3);
    QVERIFY(!m_progress->isVisible());
    // The 20 seconds are an upper bound for slow machines; polling ends as soon as the window
    // appears.
    QTRY_VERIFY_WITH_TIMEOUT(m_progress->isVisible(), 20000);
    QVERIFY(m_progress->isModal() || m_progress->windowModality() == Qt::WindowModal);
    m_progress->hideProgressWindow();
    QVERIFY(!m_progress->isVisible());
}

// The bar is held at its maximum while the step count runs on: 2 + 3 steps out of 3 show as 3 on
// the bar and 5 in currentSteps().
void TestProgress::advanceBeyondMaximum()
{
    m_progress->displayProgressWindow(3);
    m_progress->timerTimeOut();
    QVERIFY(m_progress->isVisible());
    m_progress->advance(2);
    QCOMPARE(m_progress->progressValue(), 2);
    m_progress->advance(3);
    QCOMPARE(m_progress->progressValue(), 3);
    QCOMPARE(m_progress->currentSteps(), 5);
}

// A maximum of 0 puts a QProgressBar into its busy state, so the two steps must leave its value at
// 0.
void TestProgress::busyBar()
{
    m_progress->displayProgressWindow(0);
    m_progress->advance(2);
    QCOMPARE(m_progress->progressMaximum(), 0);
    QCOMPARE(m_progress->progressValue(), 0);
}

void TestProgress::stopButton()
{
    m_progress->displayProgressWindow(10);
    m_progress->timerTimeOut();
    m_progress->advance(4);
    QTest::mouseClick(stopButtonOf(), Qt::LeftButton);
    QVERIFY(!m_progress->isVisible());
    QVERIFY(m_progress->stopRequested);
    QCOMPARE(m_progress->progressValue(), 0);
    QCOMPARE(m_progress->currentSteps(), 0);
    // The caller hides the window after a stop as well, and must still be able to ask afterwards
    // whether the job was stopped.
    m_progress->hideProgressWindow();
    QVERIFY(m_progress->isStopRequested());
    m_progress->displayProgressWindow(10);
    QVERIFY(!m_progress->stopRequested);
}

// Escape merely puts the window away. The job goes on counting, and a further step must not bring
// the window back.
void TestProgress::escapeDoesNotStop()
{
    m_progress->displayProgressWindow(10);
    m_progress->timerTimeOut();
    // The key press needs a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_progress));
    QTest::keyClick(m_progress, Qt::Key_Escape);
    QVERIFY(!m_progress->isVisible());
    QVERIFY(!m_progress->stopRequested);
    m_progress->advance(1);
    QVERIFY(!m_progress->isVisible());
    QCOMPARE(m_progress->currentSteps(), 1);
}

// A second announcement restarts the bar at 0 of 7 and keeps the open window; another timer event
// changes nothing about that.
void TestProgress::reannounceWhileShown()
{
    m_progress->displayProgressWindow(10);
    m_progress->timerTimeOut();
    m_progress->advance(5);
    m_progress->displayProgressWindow(7);
    QVERIFY(m_progress->isVisible());
    QCOMPARE(m_progress->progressValue(), 0);
    QCOMPARE(m_progress->progressMaximum(), 7);
    m_progress->timerTimeOut();
    QVERIFY(m_progress->isVisible());
}

void TestProgress::stopDuringReportRun()
{
    tallomir::test::TempWorkFolder work;
    QTemporaryDir store;
    const QString images = work.makeCourse("Course") + "/Images";
    // These parameters belong to the class, not to a report object, so the values set here remain
    // after the test.
    MyReport::reportParameters.insert("ImagesPath", images);
    QVERIFY(writeFile(store.filePath("data.xml"), dataDocument()));
    QVERIFY(QDir().mkpath(store.filePath("dest")));
    QString definition;
    // Six steps, each writing its own numbered file, so the files on disk tell how far the run
    // got.
    for (int i = 1; i <= 6; ++i)
        definition += QStringLiteral("echo.xsl, x, outrepaired/step%1.xml\n").arg(i);
    const QString archive = store.filePath("t.zip");
    QVERIFY(writeZip(archive, {{"Report.xsl", definitionStylesheet(definition)},
                               {"echo.xsl", echoStylesheet()},
                               {"Archive.zip.xlsx", zipBytes(skeletonWorkbook(1), store.filePath("s.zip"))}}));
    // createReport() is given this same key, which leads it to the template archive.
    MyReport::reportParameters.insert("sessionSummary.xlsx", archive);
    const QString book = store.filePath("dest/Lecture.xlsx");
    // A recognisable old report at the target path; a stopped run must leave its bytes alone.
    QVERIFY(writeFile(book, "EARLIER REPORT"));

    MyExcelReport report;
    m_progress->displayProgressWindow(8);
    m_progress->timerTimeOut();
    // The click arrives while the run lets events through after its fourth step.
    QTimer clicker;
    connect(&clicker, &QTimer::timeout, this, [this] {
        if (m_progress->currentSteps() >= 4 && m_progress->isVisible())
            QTest::mouseClick(stopButtonOf(), Qt::LeftButton);
    });
    // With an interval of 0 the timer fires whenever the run processes events. One click suffices,
    // since it hides the window and resets the step count, which makes the condition false again.
    clicker.start(0);
    // The stopped run is expected to return 0, so the stop shows in stopRequested and not in this
    // value.
    QCOMPARE(report.createReport("sessionSummary.xlsx", store.filePath("dest"), store.filePath("data.xml"),
                                 "Lecture.xlsx", "Lecture", m_progress),
             0);
    clicker.stop();
    m_progress->hideProgressWindow();
    QVERIFY(m_progress->stopRequested);
    // The second output exists and the fourth does not, which places the stop in the middle of the
    // run.
    QVERIFY(QFileInfo::exists(work.filePath("Resources/Excel/outrepaired/step2.xml")));
    QVERIFY(!QFileInfo::exists(work.filePath("Resources/Excel/outrepaired/step4.xml")));
    QCOMPARE(readFile(book), QByteArray("EARLIER REPORT"));
}

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
