// The toolbar on a real X server: grabs of its styles, the polling
// background, a mouse drag, and the live count while simulated remotes vote.
#include "driver/settingsapi.h"
#include "driver/tallomirapi.h"
#include "gui/toolbar/pollingvotestatewidget.h"
#include "model/ivotesession.h"
#include "platform/simulatedbase.h"
#include "toolbarwindowfixture.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

using tallomir::platform::SimulatedBase;

namespace {

// Grabbing renders the widget and its children into a pixmap, so a window lying on top does not
// change the result. The point counts pixels of that image, which match widget coordinates when
// the device pixel ratio is 1.
QColor pixelAt(QWidget *w, const QPoint &p)
{
    return w->grab().toImage().pixelColor(p);
}

// Each channel may differ by up to 6 and alpha is ignored. The three backgrounds compared below
// stay distinguishable: 0xff and 0xf2 are 13 apart, and the reds 0xf2 and 0xea are 8 apart.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6;
}

QString describe(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

} // namespace

// Each test builds its own ToolbarWindow, so no position, layout or style carries over from one
// test to the next.
class TestToolbarScreen : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so a value inherited from the shell reaches none of them.
    void initTestCase() { qunsetenv("TALLOMIR_SIMULATED_BASE"); }
    void grabSizes_data();
    void grabSizes();
    void pollingBackgroundWinsOverMini();
    void dragMovesTheWindow();
    void liveCountAndTimerWhileRemotesVote();
};

// Widths are sums of panel widths: polling in the normal style gives 40 + 174 + 186 = 400, in the
// small style 30 + 130 + 140 = 300. File names differ by row, otherwise a later grab would
// overwrite an earlier one.
void TestToolbarScreen::grabSizes_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("file");
    // Side bar + control panel (+ polling panel); side bar + status panel.
    QTest::newRow("normal ready") << false << 0 << QSize(40 + 174, 48) << "toolbar-normal-ready.png";
    QTest::newRow("normal polling") << false << 4 << QSize(40 + 174 + 186, 48) << "toolbar-normal-polling.png";
    QTest::newRow("normal status") << false << 2 << QSize(40 + 174, 48) << "toolbar-normal-status.png";
    QTest::newRow("small ready") << true << 0 << QSize(30 + 130, 36) << "toolbar-small-ready.png";
    QTest::newRow("small polling") << true << 4 << QSize(30 + 130 + 140, 36) << "toolbar-small-polling.png";
    QTest::newRow("small status") << true << 2 << QSize(30 + 130, 36) << "toolbar-small-status.png";
}

void TestToolbarScreen::grabSizes()
{
    QFETCH(bool, small);
    QFETCH(int, layout);
    QFETCH(QSize, size);
    QFETCH(QString, file);
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    small ? t.switchSmallStyle() : t.switchNormalStyle();
    // Starting from the ready layout gives every row the same starting point; rows for layout 0
    // simply apply it twice.
    t.setWidgetLayout(0);
    t.setWidgetLayout(layout);
    t.setProperty("displayWin", true);
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    // The size is polled because the resize may only settle once the event loop has run.
    QTRY_COMPARE(t.size(), size);
    const QPixmap grab = t.grab();
    // A pixmap is measured in device pixels. At a ratio of 2 the grab would be 428 x 96 for a
    // window of 214 x 48, so it is divided first.
    QCOMPARE(grab.size() / grab.devicePixelRatio(), size);
    const QString dir = QDir::current().filePath(QStringLiteral("toolbar-grabs"));
    // mkpath() also succeeds when the folder exists, so repeated runs work.
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(grab.save(QDir(dir).filePath(file)));
    // The style's own background is drawn (not left transparent).
    QCOMPARE(grab.toImage().pixelColor(5, size.height() / 2).alpha(), 255);
}

void TestToolbarScreen::pollingBackgroundWinsOverMini()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setWidgetLayout(0);
    t.setProperty("displayWin", true);
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    const QPoint probe(5, 24); // on the side bar, between its buttons
    const QColor ready(0xff, 0xff, 0xff), mini(0xf2, 0xf2, 0xf2), active(0xea, 0xf6, 0xec);
    QVERIFY2(near(pixelAt(&t, probe), ready), qPrintable(describe(pixelAt(&t, probe))));
    t.setWidgetLayout(4);
    // Now polling and minimized are both true, and the polling colour has to win.
    t.setProperty("minimized", true);
    QVERIFY2(near(pixelAt(&t, probe), active), qPrintable(describe(pixelAt(&t, probe))));
    // Layout 5 ends polling but leaves minimized set, so the mini colour appears.
    t.setWidgetLayout(5);
    QVERIFY2(near(pixelAt(&t, probe), mini), qPrintable(describe(pixelAt(&t, probe))));
}

void TestToolbarScreen::dragMovesTheWindow()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setWidgetLayout(0);
    t.setProperty("displayWin", true);
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    t.move(200, 150);
    // On X the window manager may apply a move later, so the start point must be confirmed before
    // the drag is computed from it.
    QTRY_COMPARE(t.pos(), QPoint(200, 150));
    // Offset of the pointer from the window's top left corner. The drag must keep it: a pointer at
    // (307, 219) means a window at (300, 210).
    const QPoint grabbed(7, 9);
    auto send = [&t](QEvent::Type type, const QPoint &screen, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // Recomputed for each event, because the window has moved since the previous one and a
        // stale local position would contradict the screen position.
        const QPointF local = t.mapFromGlobal(screen);
        QMouseEvent event(type, local, local, QPointF(screen), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&t, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(200, 150) + grabbed, Qt::LeftButton, Qt::LeftButton);
    // In a Qt move event no button is the cause, so the held left button appears only in the
    // button state.
    send(QEvent::MouseMove, QPoint(260, 170) + grabbed, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(300, 210) + grabbed, Qt::NoButton, Qt::LeftButton);
    QTRY_COMPARE(t.pos(), QPoint(300, 210));
    send(QEvent::MouseButtonRelease, QPoint(300, 210) + grabbed, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(t.getOriginalPosition(), QPoint(300, 210));
    // A move without a button held leaves the window where it is.
    send(QEvent::MouseMove, QPoint(400, 400), Qt::NoButton, Qt::NoButton);
    QCOMPARE(t.pos(), QPoint(300, 210));
    // The states return it there when the poll controls come back.
    t.move(20, 20);
    t.setWidgetLayout(0);
    QCOMPARE(t.pos(), QPoint(300, 210));
}

void TestToolbarScreen::liveCountAndTimerWhileRemotesVote()
{
    auto base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
    {
        // The inner scope destroys the API and the window before the simulated base is unplugged.
        ToolbarWindow w;
        TallomirLite &t = *w.toolbar;
        qint64 now = 0;
        // The timer reads this variable instead of real time, so the test advances the clock by
        // assignment: 65000 ms is 65 s, shown as 01:05.
        w.timer->setClock([&now] { return now; });
        SettingsAPI apiSettings;
        apiSettings.setInstructorRemoteIdInit("12AB0CB5");
        bool open = false;
        connect(&w.baseEvents, &BaseManagementQtSignals::baseIsOpenSignal, this, [&open] { open = true; });
        TallomirAPI api(&w.baseEvents, &apiSettings, nullptr);
        api.run();
        // The base opens asynchronously; voting starts only after its signal has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(open, 10000);

        w.stack->newVoteSession(IVoteConstants::MultipleChoice, false, false, 1);
        IVoteSession *poll = w.stack->getCurrentSession();
        QVERIFY(poll);
        poll->setStatus(Running);
        w.timer->start();
        t.setWidgetLayout(0);
        t.setWidgetLayout(4);
        t.setProperty("displayWin", true);
        QLabel *count = t.getPollingVoteStateWidget()->voteCountLabel();
        QLabel *time = t.getPollingVoteStateWidget()->timerLabel();
        QCOMPARE(count->text(), QStringLiteral("   0"));
        QCOMPARE(time->text(), QStringLiteral("00:00"));

        QVERIFY(api.startVotes(poll, 0));
        // A successful startVotes() is not taken as proof that the base already runs, so the
        // remotes are added only after this wait.
        QTRY_VERIFY(base->running());
        base->setVirtualRemotes(4, 20);
        QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("   4"), 10000);
        now = 65000;
        QTRY_COMPARE(time->text(), QStringLiteral("01:05"));
        base->setVirtualRemotes(0, 0);
        QVERIFY(api.stopVotes(poll, 0));
        poll->setStatus(Finished);
        w.timer->stop();
        t.setWidgetLayout(5);
    }
    base->unplug();
}

QTEST_MAIN(TestToolbarScreen)
#include "tst_toolbarscreen.moc"
