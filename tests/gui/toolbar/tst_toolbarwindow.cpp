// The toolbar window driven through its properties and slots, as the
// application states drive it: layouts, mini mode, styles, placement and
// demographics questions.
#include "gui/toolbar/leftbar.h"
#include "gui/toolbar/pollingvotestatewidget.h"
#include "gui/toolbar/statuswidget.h"
#include "gui/toolbar/votecontrolwidget.h"
#include "testsupport.h"
#include "toolbarwindowfixture.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

namespace {

// Asks about the widget's own hidden state. Most tests never show the toolbar window, and
// isVisible() is false for every child of a window that is not shown.
bool shown(const QWidget *w)
{
    return !w->isHidden();
}

// The label text is padded on the left, so a count of 0 reads as three spaces and the digit;
// comparisons must include the spaces.
QString countShown(ToolbarWindow &w)
{
    return w.toolbar->getPollingVoteStateWidget()->voteCountLabel()->text();
}

// Counts hide events of the object it is installed on. Returning false passes each event on, so
// the watched window behaves as it would without the filter.
class HideCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            ++count;
        return false;
    }
};

} // namespace

// The tests act as the application states do: they call setWidgetLayout() with a number, set the
// displayWin and minimized properties, or emit signals of the fixture's objects, then read back
// page, visibility, position and settings. Each test has its own ToolbarWindow. Layout 0 is the
// ready state, 4 a running poll, 5 the time after it and 8 closing; entering one may also record
// or restore the original position, so the order of calls matters.
class TestToolbarWindow : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void layouts_data();
    void layouts();
    void pollCycle();
    void voteWithoutPollShowsZero();
    void miniModeInStatusLayouts();
    void miniModeDuringPollRestartsTheCount();
    void displayWinHidesEvenWhilePolling();
    void escapeDoesNotClose();
    void stayOnTopTouchedOnlyWhenLost();
    void styleSwitches();
    void restoredPosition_data();
    void restoredPosition();
    void keepOnDesktop_data();
    void keepOnDesktop();
    void wideToolbarShiftsLeftAndReturns();
    void screenCountChangeGoesToDefault();
    void resetLocationKeepsOriginalPosition();
    void closingThenReadyGoesToOrigin();
    void savedPositionIsTheWindowPosition();
    void autoAdvanceDuration_data();
    void autoAdvanceDuration();
    void questionActionsFollowTheList();
    void noQuestionsWhoseAnswersCannotBeStored();
    void singleQuestionFromTheSubmenu();
    void runOfAllQuestions();
    void currentQuestionWithCounterZero();
};

void TestToolbarWindow::construction()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    QVERIFY(t.isHidden());
    QCOMPARE(t.property("displayWin").toBool(), false);
    QCOMPARE(t.property("polling").toBool(), false);
    QCOMPARE(t.property("minimized").toBool(), false);
    QCOMPARE(t.objectName(), QStringLiteral("TallomirLiteGUI"));
    QCOMPARE(t.windowTitle(), QStringLiteral("Tallomir"));
    // Masked to the two hints, because windowFlags() also carries the window type and may carry
    // other bits.
    QCOMPARE(t.windowFlags() & (Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
             Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QCOMPARE(t.windowType(), Qt::Window);
    QVERIFY(t.testAttribute(Qt::WA_TranslucentBackground));
    // This text stays until a layout brings its own, which the layout table below relies on.
    QCOMPARE(t.getStatusWidget()->statusText(), QStringLiteral("Initializing"));
    QVERIFY(t.getPanelStack()->isHidden());
    QCOMPARE(t.styleSheet(), w.style.getToolbarStyleSheet());
    QCOMPARE(t.accessibleName(), QStringLiteral("TallomirLite main Toolbar"));
}

// Page 0 holds the status text and page 1 the vote controls. Layouts 4, 5 and 7 are absent because
// pollCycle() walks through them; 9 and -1 show that unlisted numbers behave like ready.
void TestToolbarWindow::layouts_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("controlPanel");
    QTest::addColumn<bool>("controlsPage");
    QTest::addColumn<bool>("sideBarEnabled");
    const QString unchanged = QStringLiteral("Initializing");
    QTest::newRow("0 ready") << 0 << 1 << unchanged << true << true << true;
    QTest::newRow("1 scanning") << 1 << 0 << "Scanning frequency ..." << true << false << true;
    QTest::newRow("2 searching") << 2 << 0 << "Searching for a base..." << true << false << true;
    QTest::newRow("3 connecting") << 3 << 0 << "Base found. Connecting..." << true << false << true;
    // Roll call is the one row that locks the side bar.
    QTest::newRow("6 roll call") << 6 << 0 << "Roll call" << true << false << false;
    // Closing hides the whole control panel but leaves the side bar usable.
    QTest::newRow("8 closing") << 8 << 0 << "Closing ..." << false << false << true;
    QTest::newRow("9 as ready") << 9 << 1 << unchanged << true << true << true;
    QTest::newRow("-1 as ready") << -1 << 1 << unchanged << true << true << true;
}

void TestToolbarWindow::layouts()
{
    QFETCH(int, layout);
    QFETCH(int, page);
    QFETCH(QString, status);
    QFETCH(bool, controlPanel);
    QFETCH(bool, controlsPage);
    QFETCH(bool, sideBarEnabled);
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    // Layout 0 goes first because some layouts change only part of the window. It leaves the
    // status text alone, so the ready rows still expect the initial one.
    t.setWidgetLayout(0);
    t.setWidgetLayout(layout);
    QCOMPARE(t.currentPage(), page);
    QCOMPARE(t.getStatusWidget()->statusText(), status);
    QCOMPARE(shown(t.getVoteControlWidget()), controlPanel);
    QCOMPARE(shown(t.getControlsPage()), controlsPage);
    // The status widget and its page go together: shown for page 0, hidden for page 1.
    QCOMPARE(shown(t.getStatusWidget()), page == 0);
    QVERIFY(t.getPanelStack()->isHidden());
    // The close button stands in for the side bar's enabled state.
    QCOMPARE(t.getLeftBar()->closeButton()->isEnabled(), sideBarEnabled);
    QCOMPARE(t.property("polling").toBool(), false);
}

void TestToolbarWindow::pollCycle()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setWidgetLayout(0);
    // Moved after layout 0, which would itself put the window at the original position. Entering
    // layout 4 then records (300, 200) as the place to return to.
    t.move(300, 200);
    t.setWidgetLayout(4);
    QVERIFY(t.property("polling").toBool());
    QCOMPARE(t.getOriginalPosition(), QPoint(300, 200));
    QVERIFY(shown(t.getPanelStack()));
    QCOMPARE(t.getPanelStack()->currentIndex(), 0);
    QVERIFY(shown(t.getPollingVoteStateWidget()));
    QVERIFY(t.getVoteControlWidget()->isPolling());
    QVERIFY(t.getVoteControlWidget()->voteTriggerButton()->isChecked());
    QVERIFY(!t.getLeftBar()->closeButton()->isEnabled());

    // The end of a poll removes the polling panel but keeps the controls page. The trigger stays
    // disabled until another layout enables it.
    t.setWidgetLayout(5);
    QVERIFY(!t.property("polling").toBool());
    QVERIFY(t.getPanelStack()->isHidden());
    QVERIFY(shown(t.getControlsPage()));
    QVERIFY(!t.getVoteControlWidget()->voteTriggerButton()->isEnabled());

    t.setWidgetLayout(0);
    // Layout 7 locks the side bar and the vote buttons while leaving the controls in view.
    t.setWidgetLayout(7);
    QVERIFY(!t.getLeftBar()->minimizeButton()->isEnabled());
    QVERIFY(!t.getVoteControlWidget()->voteTriggerButton()->isEnabled());
    QVERIFY(!t.getVoteControlWidget()->optionButton()->isEnabled());
    QVERIFY(shown(t.getControlsPage()));
}

void TestToolbarWindow::voteWithoutPollShowsZero()
{
    ToolbarWindow w;
    // A non-zero start makes the change visible; a label already at 0 would pass even if the vote
    // were ignored.
    w.toolbar->getPollingVoteStateWidget()->setVoteCount(5);
    QVERIFY(!w.stack->hasCurrentSession());
    w.voteEvents.voteAnswerReceived(QStringLiteral("21436507"), false, 0);
    // With no current session there is nothing to count, so an arriving vote sets the display to 0
    // instead of raising it to 6.
    QTRY_COMPARE(countShown(w), QStringLiteral("   0"));
}

void TestToolbarWindow::miniModeInStatusLayouts()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setWidgetLayout(0);
    // In the ready layout the minimized property hides the control panel at once, without another
    // layout call.
    t.setProperty("minimized", true);
    QVERIFY(t.getLeftBar()->minimizeButton()->isChecked());
    QVERIFY(t.getVoteControlWidget()->isHidden());
    QVERIFY(t.getControlsPage()->isHidden());
    t.setWidgetLayout(1);
    // Only the side bar is left.
    QVERIFY(t.getStatusWidget()->isHidden());
    QVERIFY(t.getControlsPage()->isHidden());
    QVERIFY(shown(t.getLeftBar()));
    t.setProperty("minimized", false);
    QVERIFY(t.getStatusWidget()->isHidden()); // layout 1 changes no visibility
    // Leaving mini mode alone did not bring the status back; the ready layout restores the panels.
    t.setWidgetLayout(0);
    QVERIFY(shown(t.getVoteControlWidget()));
    QVERIFY(shown(t.getControlsPage()));
}

void TestToolbarWindow::miniModeDuringPollRestartsTheCount()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setWidgetLayout(0);
    t.setWidgetLayout(4);
    t.getPollingVoteStateWidget()->setVoteCount(12);
    t.move(410, 220);
    // Switching to mini mode has the effects of entering the polling layout again: the count falls
    // from 12 to 0 and the present position becomes the original one. The layout number itself
    // stays 4.
    t.setProperty("minimized", true);
    QCOMPARE(t.currentLayout(), 4);
    QCOMPARE(countShown(w), QStringLiteral("   0"));
    QCOMPARE(t.getOriginalPosition(), QPoint(410, 220));
    // While polling, mini mode keeps the poll controls.
    QVERIFY(shown(t.getVoteControlWidget()));
    QVERIFY(shown(t.getControlsPage()));
    QVERIFY(shown(t.getPanelStack()));
}

void TestToolbarWindow::displayWinHidesEvenWhilePolling()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setProperty("displayWin", true);
    QVERIFY(t.isVisible());
    t.setWidgetLayout(0);
    t.setWidgetLayout(4);
    t.setProperty("displayWin", false);
    QVERIFY(!t.isVisible());
    // Bringing the toolbar to the top must not show a window that displayWin has hidden, even
    // during a poll.
    t.sendTopForRunning(true);
    QVERIFY(!t.isVisible());
    t.setProperty("displayWin", true);
    QVERIFY(t.isVisible());
}

void TestToolbarWindow::escapeDoesNotClose()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setProperty("displayWin", true);
    // A new key event starts out accepted, so finding it not accepted afterwards shows that the
    // toolbar ignored it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&t, &escape);
    QVERIFY(!escape.isAccepted());
    QVERIFY(t.isVisible());
    // QDialog::Rejected is also 0, so this line alone cannot tell a rejected dialog from an
    // untouched one; the visibility check above does.
    QCOMPARE(t.result(), 0);
}

void TestToolbarWindow::stayOnTopTouchedOnlyWhenLost()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setProperty("displayWin", true);
    QVERIFY(t.isVisible());
    QWidget other; // another window has the activation
    other.show();
    QApplication::setActiveWindow(&other);
    // Confirms the starting point: the toolbar is inactive, yet still has its stay-on-top flag.
    QVERIFY(!t.isActiveWindow());
    // Setting window flags hides the window before showing it again.
    HideCounter hides;
    t.installEventFilter(&hides);
    t.sendTopForRunning(true);
    // The flag is still set, so it must not be written again; doing so would make the window
    // flicker.
    QCOMPARE(hides.count, 0);
    QVERIFY(t.isVisible());
    t.setWindowFlags(t.windowFlags() & ~Qt::WindowStaysOnTopHint);
    // Changing the flags has hidden the window, so it has to be shown again before the next part.
    t.show();
    // Showing the toolbar may have activated it, so the other window takes the activation back.
    QApplication::setActiveWindow(&other);
    // The test's own flag change has already caused a hide, which must not count towards the
    // single one expected below.
    hides.count = 0;
    t.sendTopForRunning();
    QVERIFY(t.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(hides.count, 1);
    QVERIFY(t.isVisible());
}

void TestToolbarWindow::styleSwitches()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.switchSmallStyle();
    QCOMPARE(t.styleSheet(), w.style.getMiniToolbarStyleSheet());
    QCOMPARE(t.getLeftBar()->size(), QSize(30, 36));
    QCOMPARE(t.getVoteControlWidget()->size(), QSize(130, 36));
    QCOMPARE(t.getPollingVoteStateWidget()->size(), QSize(140, 36));
    // The spp calls exchange the sheet only, while switchSmallStyle() also sets the panel sizes.
    t.switchSppSmallStyle();
    QCOMPARE(t.styleSheet(), w.style.getSppMiniToolbarStyleSheet());
    QCOMPARE(t.getVoteControlWidget()->size(), QSize(130, 36)); // no resize
    t.switchNoneSppSmallStyle();
    QCOMPARE(t.styleSheet(), w.style.getMiniToolbarStyleSheet());
    // From here the sheet is a normal one, reached without calling switchNormalStyle().
    t.switchSppNormalStyle();
    QCOMPARE(t.styleSheet(), w.style.getSppToolbarStyleSheet());
    t.switchNoneSppNormalStyle();
    QCOMPARE(t.styleSheet(), w.style.getToolbarStyleSheet());
    // The course settings decide the size when they are updated.
    w.settings->setCommandBarSize(false);
    // Storing the size is not enough; the toolbar restyles itself when the update signal arrives.
    // False selects the small style, true the normal one.
    emit w.settings->settingsUpdatedSignal(false, false);
    QCOMPARE(t.styleSheet(), w.style.getMiniToolbarStyleSheet());
    QCOMPARE(t.getStatusWidget()->size(), QSize(130, 36));
    w.settings->setCommandBarSize(true);
    emit w.settings->settingsUpdatedSignal(false, false);
    QCOMPARE(t.getStatusWidget()->size(), QSize(174, 48));
}

void TestToolbarWindow::restoredPosition_data()
{
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("expected");
    const QRect hd(0, 0, 1920, 1080);
    // (0, 0) lies on the desktop but is read as nothing stored, so the default is used. The next
    // row shows that both values must be 0 for that.
    QTest::newRow("0,0 counts as unset") << hd << QPoint(0, 0) << QPoint(200, 100);
    QTest::newRow("left 0 top 5 is stored") << hd << QPoint(0, 5) << QPoint(0, 5);
    QTest::newRow("one left of the desktop") << hd << QPoint(-1, 50) << QPoint(200, 100);
    // The last pixel still counts: a width of 1920 ends at 1919, so 1919 is kept and 1920 in the
    // next row is not.
    QTest::newRow("bottom right corner kept") << hd << QPoint(1919, 1079) << QPoint(1919, 1079);
    QTest::newRow("past the right edge") << hd << QPoint(1920, 50) << QPoint(200, 100);
    QTest::newRow("below the desktop") << hd << QPoint(50, 1080) << QPoint(200, 100);
    // The default x is taken from the desktop's left edge: -1920 + 200 = -1720.
    QTest::newRow("two screens from -1920") << QRect(-1920, 0, 3840, 1080) << QPoint(0, 0) << QPoint(-1720, 100);
    // The default y is a fixed 100, not counted from the desktop's top, which would give 140 here.
    QTest::newRow("desktop not at top 0") << QRect(0, 40, 1920, 1080) << QPoint(5000, 5000) << QPoint(200, 100);
}

void TestToolbarWindow::restoredPosition()
{
    QFETCH(QRect, desktop);
    QFETCH(QPoint, stored);
    QFETCH(QPoint, expected);
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    // A fixed rectangle replaces the real desktop, so the results do not depend on the screens of
    // the machine.
    t.setDesktopGeometry([desktop] { return desktop; });
    w.settings->setCommandBarLeft(stored.x());
    w.settings->setCommandBarTop(stored.y());
    t.restorePosition();
    QCOMPARE(t.pos(), expected);
    // The restored place also becomes the original position, so a later ready layout keeps the
    // window there.
    QCOMPARE(t.getOriginalPosition(), expected);
}

// The toolbar may hang over an edge as long as part of it can be reached: one vertical and one
// horizontal edge on the desktop are enough. It moves to the default only when both edges of a
// pair lie outside.
void TestToolbarWindow::keepOnDesktop_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("moved");
    // x and y relative: negative width means "one toolbar width left of 0".
    QTest::newRow("inside") << 500 << 500 << false;
    QTest::newRow("both edges left of the desktop") << -10000 << 100 << true;
    QTest::newRow("right edge still on the desktop") << -1 << 100 << false;
    QTest::newRow("left and top edges on, rest off") << 1919 << 1079 << false;
    QTest::newRow("above the desktop") << 500 << -10000 << true;
}

void TestToolbarWindow::keepOnDesktop()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, moved);
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setDesktopGeometry([] { return QRect(0, 0, 1920, 1080); });
    t.setWidgetLayout(0);
    t.setProperty("displayWin", true);
    // The value -1 is a marker, not a coordinate. For a width of 214 the window starts at -204,
    // and its last column is -204 + 213 = 9.
    const int startX = x == -1 ? 10 - t.width() : x; // right edge 9 px inside
    t.move(startX, y);
    const QPoint before = t.getOriginalPosition();
    t.sendTopForRunning();
    QCOMPARE(t.pos(), moved ? QPoint(200, 100) : QPoint(startX, y));
    // Pulling the window back is a temporary correction and must not replace the remembered
    // position.
    QCOMPARE(t.getOriginalPosition(), before);
}

void TestToolbarWindow::wideToolbarShiftsLeftAndReturns()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setDesktopGeometry([] { return QRect(0, 0, 1920, 1080); });
    t.setWidgetLayout(0);
    t.setProperty("displayWin", true);
    t.move(1800, 60);
    // In the normal style a poll widens the toolbar to 400. From x = 1800 it would end at 2199, so
    // it shifts to x = 1519, where the last column is 1519 + 399 = 1918.
    t.setWidgetLayout(4);
    // The shift may follow only after the event loop has handled the new size, so the test waits
    // for it.
    QTRY_VERIFY(t.pos().x() != 1800);
    QCOMPARE(t.frameGeometry().right(), 1918);
    QCOMPARE(t.pos().y(), 60);
    // The place from before the shift is remembered, which lets the ready layout below put the
    // window back.
    QCOMPARE(t.getOriginalPosition(), QPoint(1800, 60));
    t.setWidgetLayout(5);
    t.setWidgetLayout(0);
    QCOMPARE(t.pos(), QPoint(1800, 60));
}

void TestToolbarWindow::screenCountChangeGoesToDefault()
{
    // Declared before the window, so the folder outlives it; the log is read back from here at the
    // end.
    tallomir::test::TempWorkFolder folder;
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setDesktopGeometry([] { return QRect(0, 0, 1920, 1080); });
    w.settings->setCommandBarLeft(300);
    w.settings->setCommandBarTop(250);
    t.move(300, 250);
    // The window is moved by hand to the stored place first, so the jump to (200, 100) can only
    // come from this call.
    t.desktopDisplayScreenCountChanged(2);
    QCOMPARE(t.pos(), QPoint(200, 100));
    QCOMPARE(t.getOriginalPosition(), QPoint(200, 100));
    // The stored position is left alone, unlike in a location reset, which overwrites it.
    QCOMPARE(w.settings->getCommandBarLeft(), 300);
    QCOMPARE(w.settings->getCommandBarTop(), 250);
    const QString log = QString::fromUtf8(tallomir::test::readAll(folder.filePath("errorlog.txt")));
    // The search texts have to repeat the log's spelling letter by letter, including the member
    // names in it.
    QVERIFY2(log.contains("desktopDisplayResolutionChanged(): newScreenCount=2, m_sceenCount="), qPrintable(log));
    QVERIFY(log.contains(", x=300, y=250"));
    QVERIFY(log.contains("m_desktopTopLeftX=0, m_desktopTopLeftY=0, m_desktopBottomLeftX=0, "
                         "m_desktopBottomLeftY=1079"));
    // QRect counts the last pixel as its edge, so a width of 1920 gives 1919 and a height of 1080
    // gives 1079.
    QVERIFY(log.contains("m_desktopTopRightX=1919, m_desktopTopRightY=0, m_desktopBottomRightX=1919, "
                         "m_desktopBottomRightY=1079"));
    QVERIFY(log.contains("desktopDisplayResolutionChanged(): x=200, y=100"));
}

void TestToolbarWindow::resetLocationKeepsOriginalPosition()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setDesktopGeometry([] { return QRect(0, 0, 1920, 1080); });
    w.settings->setCommandBarLeft(500);
    w.settings->setCommandBarTop(400);
    t.restorePosition();
    // The reset moves the window and stores the default but leaves the original position at (500,
    // 400). The next ready layout therefore takes the window back there, not to the default.
    emit w.settings->resetLocationSignal();
    QCOMPARE(t.pos(), QPoint(200, 100));
    QCOMPARE(w.settings->getCommandBarLeft(), 200);
    QCOMPARE(w.settings->getCommandBarTop(), 100);
    QCOMPARE(t.getOriginalPosition(), QPoint(500, 400));
    t.setWidgetLayout(0);
    QCOMPARE(t.pos(), QPoint(500, 400));
}

void TestToolbarWindow::closingThenReadyGoesToOrigin()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.setDesktopGeometry([] { return QRect(0, 0, 1920, 1080); });
    t.move(700, 300);
    // Closing sets the original position to (0, 0) instead of recording (700, 300). A ready layout
    // after it takes that literally; the rule that reads (0, 0) as unset applies to
    // restorePosition() only.
    t.setWidgetLayout(8);
    QCOMPARE(t.getOriginalPosition(), QPoint(0, 0));
    t.setWidgetLayout(0);
    QCOMPARE(t.pos(), QPoint(0, 0));
}

void TestToolbarWindow::savedPositionIsTheWindowPosition()
{
    ToolbarWindow w;
    TallomirLite &t = *w.toolbar;
    t.move(321, 123);
    // The window was moved by the program and not by a mouse drag, so saving must not depend on a
    // drag having ended.
    t.saveToolbarPosition();
    QCOMPARE(w.settings->getCommandBarLeft(), 321);
    QCOMPARE(w.settings->getCommandBarTop(), 123);
}

// The timer text is minutes and seconds: "01:30" is 1 * 60 + 30 = 90. Without a colon the number
// is minutes, so "2" gives 120, and a part that is not a number counts as 0, so "xx:15" gives 15.
// When auto advance is off the duration is 0 whatever the timer says.
void TestToolbarWindow::autoAdvanceDuration_data()
{
    QTest::addColumn<QString>("enable");
    QTest::addColumn<QString>("timer");
    QTest::addColumn<int>("seconds");
    QTest::newRow("01:30") << "TRUE"
                           << "01:30" << 90;
    QTest::newRow("lower-case true") << "true"
                                     << "01:30" << 90;
    QTest::newRow("00:00 counts up") << "TRUE"
                                     << "00:00" << 0;
    QTest::newRow("off") << "FALSE"
                         << "05:00" << 0;
    QTest::newRow("not stored: defaults") << ""
                                          << "" << 0;
    QTest::newRow("minutes only") << "TRUE"
                                  << "2" << 120;
    QTest::newRow("not a number") << "TRUE"
                                  << "xx:15" << 15;
}

void TestToolbarWindow::autoAdvanceDuration()
{
    QFETCH(QString, enable);
    QFETCH(QString, timer);
    QFETCH(int, seconds);
    ToolbarWindow w;
    // An empty value leaves the key out of the store, so that row tests the defaults and not a
    // stored empty text.
    if (!enable.isEmpty())
        w.demographics.stored.insert(QStringLiteral("EnableAutoAdvance"), enable);
    if (!timer.isEmpty())
        w.demographics.stored.insert(QStringLiteral("AutoAdvanceTimer"), timer);
    // The settings are read during this call, so they have to be stored before it.
    w.toolbar->loadDemographicsSettings();
    QCOMPARE(w.toolbar->getAutoAdvanceDuration(), seconds);
}

void TestToolbarWindow::questionActionsFollowTheList()
{
    ToolbarWindow w;
    w.toolbar->loadDemographicsSettings();
    // The fixture supplies three questions, and each gets one action in the submenu.
    QCOMPARE(w.actions->demographicsGroup->actions().size(), 3);
    QVERIFY(w.action(RunAllDemographics)->isEnabled());
    QVERIFY(w.action(SelectDemographicsQuestion)->isEnabled());
    w.demographics.questions.clear();
    // Changing the list has no effect on the menu until it is loaded again; the reload also
    // removes the old actions.
    w.toolbar->loadDemographicsSettings();
    QCOMPARE(w.actions->demographicsGroup->actions().size(), 0);
    QVERIFY(!w.action(RunAllDemographics)->isEnabled());
    QVERIFY(!w.action(SelectDemographicsQuestion)->isEnabled());
}

void TestToolbarWindow::noQuestionsWhoseAnswersCannotBeStored()
{
    ToolbarWindow w;
    // The fixture's three questions are still there, but none is offered when votes cannot be
    // stored.
    w.demographics.storesVotes = false;
    w.toolbar->loadDemographicsSettings();
    QCOMPARE(w.actions->demographicsGroup->actions().size(), 0);
    QVERIFY(!w.action(RunAllDemographics)->isEnabled());
    DemographicsQuestion question;
    bool autoAdvance = false;
    // Starts at -1 so that the 0 below must have been written by the call.
    int count = -1;
    w.toolbar->getCurrentDemographicsQuestion(question, autoAdvance, count);
    QCOMPARE(count, 0);
}

void TestToolbarWindow::singleQuestionFromTheSubmenu()
{
    ToolbarWindow w;
    w.toolbar->loadDemographicsSettings();
    // Choosing a question or a run starts polling by triggering the StartStop action, so the spy
    // sees one signal for each choice.
    QSignalSpy startStop(w.action(StartStop), &QAction::triggered);
    w.action(RunAllDemographics)->trigger();
    QCOMPARE(startStop.count(), 1);
    QVERIFY(w.toolbar->isDemographicsAutoAdvance());
    // The third entry, even while a run is under way.
    w.actions->demographicsGroup->actions().at(2)->trigger();
    QCOMPARE(startStop.count(), 2);
    DemographicsQuestion question;
    // Starts as true, so the false below shows that picking a single question ended the run.
    bool autoAdvance = true;
    int count = 0;
    // The counter is one-based while the action list is zero-based: entry 2 is question 3, "q3".
    QCOMPARE(w.toolbar->getCurrentDemographicsQuestion(question, autoAdvance, count), 3);
    QVERIFY(!autoAdvance);
    QCOMPARE(count, 3);
    QCOMPARE(question.identifier, QStringLiteral("q3"));
}

void TestToolbarWindow::runOfAllQuestions()
{
    ToolbarWindow w;
    w.demographics.stored.insert(QStringLiteral("EnableAutoAdvance"), QStringLiteral("TRUE"));
    w.demographics.stored.insert(QStringLiteral("AutoAdvanceTimer"), QStringLiteral("00:45"));
    w.toolbar->loadDemographicsSettings();
    w.action(RunAllDemographics)->trigger();
    // The stored 00:45 becomes a countdown of 45 seconds as soon as the run starts, before the
    // first question is fetched.
    QVERIFY(w.timer->isCountdown());
    QCOMPARE(w.timer->getWishedDuration(), 45u);

    // What the states do around each poll of the run.
    int advances = 0;
    for (;;) {
        DemographicsQuestion question;
        bool autoAdvance = false;
        int count = 0;
        // With three questions the counter goes 1, 2, 3. The first two passes advance, and the
        // third leaves through the block below because 3 is not less than the count.
        const int counter = w.toolbar->getCurrentDemographicsQuestion(question, autoAdvance, count);
        QVERIFY(counter > 0);
        // The session parameters carry the number of the question now being polled, so they are
        // set again on each pass, before the counter moves on.
        w.toolbar->setDemographicsSessionParameters(true, counter);
        QVERIFY(w.parameters.isDemographic);
        QCOMPARE(w.parameters.demographicNumber, counter);
        QCOMPARE(question.identifier, QStringLiteral("q%1").arg(counter));
        if (autoAdvance && counter < count) {
            w.toolbar->nextDemographicsQuestion();
            ++advances;
            continue;
        }
        // Resetting the counter is what makes the toolbar report no current question once the loop
        // has ended.
        w.toolbar->setDemographicsQuestionCounter(0);
        w.toolbar->setDemographicsPollingEnded(true);
        w.toolbar->restoreTimerDuration();
        break;
    }
    // One advance fewer than there are questions, since the run itself starts at the first.
    QCOMPARE(advances, 2);
    DemographicsQuestion question;
    bool autoAdvance = false;
    int count = 0;
    QCOMPARE(w.toolbar->getCurrentDemographicsQuestion(question, autoAdvance, count), 0);
    QVERIFY(w.toolbar->isDemographicsPollingEnded());
    // The parameters keep the last question's number until they are cleared explicitly; otherwise
    // an ordinary poll would still be marked as demographic.
    w.toolbar->setDemographicsSessionParameters(false, 0);
    QVERIFY(!w.parameters.isDemographic);
    QCOMPARE(w.parameters.demographicNumber, 0);
}

void TestToolbarWindow::currentQuestionWithCounterZero()
{
    ToolbarWindow w;
    w.toolbar->loadDemographicsSettings();
    DemographicsQuestion question;
    // A recognisable value, to show that the caller's question is left untouched when there is
    // none to return.
    question.identifier = QStringLiteral("mine");
    bool autoAdvance = true;
    int count = 0;
    QCOMPARE(w.toolbar->getCurrentDemographicsQuestion(question, autoAdvance, count), 0);
    QCOMPARE(question.identifier, QStringLiteral("mine"));
    // The flag and the count are written even without a question, so callers must test the
    // returned counter before using the question.
    QVERIFY(!autoAdvance);
    QCOMPARE(count, 3);
    // A counter beyond the list gives no question either.
    w.toolbar->setDemographicsQuestionCounter(7);
    // The counter comes back as it was set, not limited to the list. A result above 0 is therefore
    // not enough: callers also need to compare it with the count, here 7 against 3.
    QCOMPARE(w.toolbar->getCurrentDemographicsQuestion(question, autoAdvance, count), 7);
    QCOMPARE(question.identifier, QStringLiteral("mine"));
}

QTEST_MAIN(TestToolbarWindow)
#include "tst_toolbarwindow.moc"
