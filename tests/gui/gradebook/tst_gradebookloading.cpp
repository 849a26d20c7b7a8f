#include "gradebookfixture.h"
#include "gui/gradebook/loadsessionsthread.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/clssession.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>

using namespace tallomir::test;

namespace {

// Each look at the keep-loading flag takes a while, so a load lasts long
// enough for the 200 ms progress turns to see it.
class SlowGradebook : public GradebookWindow
{
public:
    using GradebookWindow::GradebookWindow;
    bool keepLoading() const override
    {
        // Real time taken, the slowness itself: nothing is waited for.
        QThread::msleep(40);
        return GradebookWindow::keepLoading();
    }
};

// Where the sessions of a course died: counted from their destroyed signal,
// which the deleting thread emits.
struct DeathWatch
{
    std::atomic<int> died{0};
    std::atomic<int> onGuiThread{0};
    int watched = 0;

    void watch(const clsLectures *lectures)
    {
        QList<const QObject *> objects{lectures};
        for (const clsSession *session : lectures->getSessions())
            objects.append(session);
        for (const QObject *object : objects) {
            ++watched;
            QObject::connect(object, &QObject::destroyed, [this]() {
                if (QThread::currentThread() == qApp->thread())
                    ++onGuiThread;
                ++died;
            });
        }
    }
    bool allDied() const { return died.load() == watched; }
};

QList<QStringList> gridTexts(const QStandardItemModel *model)
{
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r)
        rows.append(rowTexts(model, r));
    return rows;
}

void writeSessions(GradebookFixture &f, int live, int deleted)
{
    const QByteArray one = sessionfixture::sessionXml(1, {{sessionfixture::Vote{"#0000000A", "A", ""}}});
    for (int i = 0; i < live; ++i)
        QVERIFY(f.write(QStringLiteral("SessionData/L170302%1.xml").arg(1000 + i), one));
    for (int i = 0; i < deleted; ++i)
        QVERIFY(f.write(QStringLiteral("SessionData/xL170402%1.xml").arg(1000 + i), one));
}

} // namespace

class TestGradebookLoading : public QObject
{
    Q_OBJECT

private slots:
    void progressCountsLiveFilesOnly();
    void noSessionFiles();
    void cancelStopsAfterTheCurrentFile();
    void cancelDuringTheRowPhase();
    void closeDuringABuildStopsIt();
    void oldCourseFreedOffTheGuiThread_data();
    void oldCourseFreedOffTheGuiThread();
    void destroyingTheWindowDuringAFreeJoinsIt();
    void shutdownJoinsTheLoader();
    void quittingDuringALoadJoinsTheLoader();
};

void TestGradebookLoading::progressCountsLiveFilesOnly()
{
    GradebookFixture f;
    writeSessions(f, 4, 3);
    SlowGradebook w(f.parts());
    QList<int> values;
    auto *bar = w.progressDialog()->findChild<QProgressBar *>();
    QVERIFY(bar);
    connect(bar, &QProgressBar::valueChanged, this, [&values](int v) { values.append(v); });
    QVERIFY(w.loadTableData());
    QCOMPARE(w.sessions()->getSessionCount(), 4);
    QCOMPARE(w.model()->columnCount(), 9);
    // Loading fills the first half: 12.5 per live file, 50 at the fourth.
    QVERIFY2(values.contains(50), qPrintable(QString::number(values.size())));
    for (int v : qAsConst(values))
        QVERIFY2(v <= 50 || v == 100, qPrintable(QString::number(v)));
    QVERIFY(values.contains(12) || values.contains(25) || values.contains(37));
    QCOMPARE(values.last(), 100);
    QVERIFY(!w.progressDialog()->isVisible());
}

void TestGradebookLoading::noSessionFiles()
{
    GradebookFixture f;
    QVERIFY(f.write("roster.txt", "Adams, Ann, s1\r\n"));
    GradebookWindow w(f.parts());
    QList<int> values;
    connect(w.progressDialog()->findChild<QProgressBar *>(), &QProgressBar::valueChanged, this,
            [&values](int v) { values.append(v); });
    QVERIFY(w.loadTableData());
    QVERIFY(w.sessions()->isLoaded());
    QCOMPARE(w.sessions()->getSessionCount(), 0);
    QCOMPARE(values, QList<int>({0, 100}));
    QCOMPARE(w.model()->rowCount(), 5);
}

void TestGradebookLoading::cancelStopsAfterTheCurrentFile()
{
    GradebookFixture f;
    f.writeCourse();
    writeSessions(f, 5, 0);
    SlowGradebook w(f.parts());
    // Cancel while the loader runs (each of the 7 files takes over 80 ms).
    QPushButton *cancel = w.progressDialog()->findChild<QPushButton *>();
    QVERIFY(cancel);
    QTimer::singleShot(100, cancel, &QPushButton::click);
    // The dialog stays up, window-modal, until the loader has stopped.
    int loadingTicks = 0;
    int hiddenWhileLoading = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&]() {
        if (!w.isLoading())
            return;
        ++loadingTicks;
        if (!w.progressDialog()->isVisible() || !w.progressDialog()->isModal())
            ++hiddenWhileLoading;
    });
    watch.start(20);
    QVERIFY(!w.loadTableData());
    watch.stop();
    QVERIFY(loadingTicks > 0);
    QCOMPARE(hiddenWhileLoading, 0);
    QCOMPARE(w.model()->rowCount(), 0);
    QVERIFY(w.sessions() == nullptr);
    QVERIFY(!w.progressDialog()->isVisible());
    QVERIFY(!w.isBusy());

    // The next build starts afresh and is complete.
    QVERIFY(w.loadTableData());
    QCOMPARE(w.sessions()->getSessionCount(), 7);
    QCOMPARE(w.model()->rowCount(), 12);
}

void TestGradebookLoading::cancelDuringTheRowPhase()
{
    GradebookFixture f;
    QByteArray roster;
    for (int i = 0; i < 30; ++i)
        roster += QStringLiteral("Last%1, First, id%1\r\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    QVERIFY(f.write("roster.txt", roster));
    GradebookWindow w(f.parts());
    // The first event processing after the wait comes at the 11th row.
    connect(w.progressDialog()->findChild<QProgressBar *>(), &QProgressBar::valueChanged, this, [&w](int v) {
        if (v > 0 && v < 100)
            QTimer::singleShot(0, w.progressDialog(), &QProgressDialog::cancel);
    });
    QVERIFY(!w.loadTableData());
    QCOMPARE(w.model()->rowCount(), 0);
    QVERIFY(w.getStudentRows().size() <= 11);
}

void TestGradebookLoading::closeDuringABuildStopsIt()
{
    GradebookFixture f;
    f.writeCourse();
    QByteArray roster;
    for (int i = 0; i < 30; ++i)
        roster += QStringLiteral("Last%1, First, id%1\r\n").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    QVERIFY(f.write("roster.txt", roster));
    GradebookWindow w(f.parts());
    QSignalSpy hidden(&w, &GradebookWindow::hidden);
    bool closing = false;
    connect(w.progressDialog()->findChild<QProgressBar *>(), &QProgressBar::valueChanged, this, [&](int v) {
        if (v > 50 && v < 100 && !closing) {
            closing = true;
            QTimer::singleShot(0, &w, &QWidget::close);
        }
    });
    // The close lands in the row phase, where the sessions are in use: the
    // build stops and only then lets them go.
    QVERIFY(!w.loadTableData());
    QCOMPARE(hidden.size(), 1);
    QCOMPARE(w.model()->rowCount(), 0);
    QVERIFY(w.sessions() == nullptr);
    QVERIFY(w.loadTableData());
    // A is registered to s1, who is off this roster, and E is lent to
    // someone off it: six unregistered rows.
    QCOMPARE(w.model()->rowCount(), 4 + 30 + 6);
}

void TestGradebookLoading::oldCourseFreedOffTheGuiThread_data()
{
    QTest::addColumn<bool>("close");
    QTest::newRow("rebuild") << false;
    QTest::newRow("close") << true;
}

void TestGradebookLoading::oldCourseFreedOffTheGuiThread()
{
    QFETCH(bool, close);
    GradebookFixture f;
    f.writeCourse();
    writeSessions(f, 3, 0);
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    const QList<QStringList> first = gridTexts(w->model());
    QVERIFY(first.size() > 4);
    DeathWatch watch;
    watch.watch(w->sessions());
    QCOMPARE(watch.watched, 1 + 5);
    if (close) {
        w->close();
        QVERIFY(w->sessions() == nullptr);
        QCOMPARE(w->model()->rowCount(), 0);
    } else {
        // The new build runs while the old course is being freed.
        QVERIFY(w->loadTableData());
        QVERIFY(w->sessions() != nullptr);
        QCOMPARE(gridTexts(w->model()), first);
    }
    QTRY_VERIFY(watch.allDied());
    QTRY_VERIFY(w->isFreeingDone());
    QCOMPARE(watch.onGuiThread.load(), 0);
    if (close) {
        // Opened again, the window shows the same grid.
        QVERIFY(w->loadTableData());
        QCOMPARE(gridTexts(w->model()), first);
    }
}

void TestGradebookLoading::destroyingTheWindowDuringAFreeJoinsIt()
{
    GradebookFixture f;
    f.writeCourse();
    writeSessions(f, 20, 0);
    GradebookWindow *w = f.makeWindow();
    QVERIFY(w->loadTableData());
    DeathWatch watch;
    watch.watch(w->sessions());
    // A rebuild hands the old course over, the close the new one and the
    // memory's return; the window goes before any of it need have run.
    QVERIFY(w->loadTableData());
    watch.watch(w->sessions());
    w->close();
    f.window.reset();
    QCOMPARE(watch.died.load(), watch.watched);
    QCOMPARE(watch.onGuiThread.load(), 0);
}

void TestGradebookLoading::shutdownJoinsTheLoader()
{
    GradebookFixture f;
    writeSessions(f, 6, 0);
    SlowGradebook w(f.parts());
    bool wasLoading = false;
    bool stillLoading = true;
    QTimer::singleShot(250, &w, [&]() {
        wasLoading = w.isLoading();
        w.stopLoading();
        stillLoading = w.isLoading();
    });
    QVERIFY(!w.loadTableData());
    QVERIFY(wasLoading);
    QVERIFY(!stillLoading);
    QCOMPARE(w.model()->rowCount(), 0);
}

// Last: it ends the application's event loops.
void TestGradebookLoading::quittingDuringALoadJoinsTheLoader()
{
    GradebookFixture f;
    writeSessions(f, 6, 0);
    SlowGradebook w(f.parts());
    QTimer::singleShot(250, qApp, []() { QCoreApplication::exit(0); });
    QVERIFY(!w.loadTableData());
    QCOMPARE(w.model()->rowCount(), 0);
    QVERIFY(w.sessions() == nullptr);
    QVERIFY(!w.isLoading());
}

QTEST_MAIN(TestGradebookLoading)
#include "tst_gradebookloading.moc"
