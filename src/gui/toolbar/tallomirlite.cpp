/*
 * Runs the frameless toolbar window: which panel shows, where the window sits and which
 * demographics question is polled. setWidgetLayout() is the hub for the panels, taking a layout
 * number and switching pages, buttons and the polling flag to match. Placement code first
 * refreshes the desktop record with recordDesktop(), then checks or moves the window, with
 * originalPosition as the place to go back to. A two-second timer keeps a displayed toolbar on the
 * desktop and on top. The demographics slots set a question counter and an auto-advance flag, then
 * trigger the StartStop action.
 */
#include "gui/toolbar/tallomirlite.h"

#include "control/commandavailability.h"
#include "core/tmq7logging.h"
#include "driver/sessionsparameters.h"
#include "gui/actions/actionlist.h"
#include "gui/toolbar/idesignstyle.h"
#include "gui/toolbar/leftbar.h"
#include "gui/toolbar/pollingstoppedstatewidget.h"
#include "gui/toolbar/pollingvotestatewidget.h"
#include "gui/toolbar/statuswidget.h"
#include "gui/toolbar/votecontrolwidget.h"
#include "model/idemographicssettings.h"
#include "model/ivotesession.h"
#include "model/ivotesessionstack.h"
#include "model/totalanswers.h"
#include "model/voteeventsqt.h"
#include "sessionfiles/votetimer.h"
#include "settings/tallomirsettings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDesktopWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace {

// The default source of the desktop rectangle, used until setDesktopGeometry() gives another.
QRect toolbarDesktopGeometry()
{
    return QApplication::desktop()->frameGeometry();
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1, %2, %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

} // namespace

TallomirLite::TallomirLite(QApplication *application, IVoteSessionStack *stack, SessionsParameters *parameters,
                           TallomirSettings *settings, IDemographicsSettings *demographics, ActionList *actions,
                           VoteTimer *timer, BaseManagementEventsQt *baseEvents, IDesignStyle *style, QWidget *parent)
    : QDialog(parent),
      application(application),
      stack(stack),
      parameters(parameters),
      settings(settings),
      demographics(demographics),
      actions(actions),
      voteTimer(timer),
      baseEvents(baseEvents),
      style(style),
      desktopGeometry(toolbarDesktopGeometry)
{
    // 1. Panels.
    voteControlWidget = new VoteControlWidget(parameters, settings, actions, baseEvents, style, this);
    mainLayout = new QHBoxLayout(this);
    leftBar = new LeftBar(actions, style, this, this);
    controlsPage = new QWidget(this);
    // Made without a parent; mainLayout takes ownership when addLayout() is called below.
    pageStack = new QStackedLayout;
    statusWidget = new StatusWidget(this);
    panelStack = new QStackedWidget(this);
    pollingVoteStateWidget = new PollingVoteStateWidget(actions, timer, style, this);
    pollingStoppedStateWidget = new PollingStoppedStateWidget(this);
    controlsLayout = new QHBoxLayout(controlsPage);
    m_dragOffset = QPoint(0, 0);
    originalPosition = pos();
    m_topTimer = new QTimer(this);

    // 2. Window settings.
    setObjectName(QStringLiteral("TallomirLiteGUI"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    // The call before replaced the dialog's whole set of flags, so this one adds to what
    // windowFlags() holds now.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    resize(25, 29);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowTitle(QStringLiteral("Tallomir"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setAccessibleName(tr("TallomirLite main Toolbar"));
    setAccessibleDescription(tr("TallomirLite main Toolbar"));

    // 3. Layouts.
    mainLayout->insertWidget(0, leftBar);
    mainLayout->addLayout(pageStack);
    // The order of these two calls fixes the page numbers used by showPage(): 0 is the status
    // text, 1 the controls.
    pageStack->addWidget(statusWidget);
    pageStack->addWidget(controlsPage);
    controlsLayout->addWidget(voteControlWidget, 0, Qt::AlignCenter);
    controlsLayout->addWidget(panelStack, 0, Qt::AlignCenter);
    // Added first, so it has index 0, which layout 4 selects when a poll starts.
    panelStack->addWidget(pollingVoteStateWidget);
    panelStack->addWidget(pollingStoppedStateWidget);
    panelStack->hide();
    for (QLayout *layout : {static_cast<QLayout *>(mainLayout), static_cast<QLayout *>(pageStack),
                            static_cast<QLayout *>(controlsLayout)}) {
        // With no gaps or margins, the window is exactly as large as the fixed-size panels inside
        // it.
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // The window now follows the layout's size hint, so it grows and shrinks as panels are shown
    // and hidden, and cannot be resized by hand.
    mainLayout->setSizeConstraint(QLayout::SetFixedSize);

    // 4. Size style.
    updateToolBarSize();

    // 5. Position.
    restorePosition();

    // 6. Hidden until the states want it; the stay-on-top check runs throughout.
    displayWin = false;
    minimized = false;
    // Changes nothing yet, since displayWin is false; setDisplayWin(true) is what brings the
    // window up.
    bringToTop(false);
    m_topTimer->start(2000);

    // 7. Connections.
    connect(m_topTimer, SIGNAL(timeout()), this, SLOT(sendTopForRunning()));
    if (settings) {
        // The slot takes neither of the signal's two flags; it reads the size setting again
        // itself.
        connect(settings, SIGNAL(settingsUpdatedSignal(bool, bool)), this, SLOT(updateToolBarSize()));
        connect(settings, SIGNAL(resetLocationSignal()), this, SLOT(resetLocationSlot()));
    }
    if (actions) {
        if (actions->demographicsGroup)
            connect(actions->demographicsGroup, SIGNAL(triggered(QAction *)), this,
                    SLOT(startDemographicsPolling(QAction *)));
        if (QAction *runAll = actions->action(RunAllDemographics))
            connect(runAll, SIGNAL(triggered()), this, SLOT(startAllDemographicsPolling()));
        // Demographic questions need their settings store.
        if (!demographics) {
            tallomir::keepUnavailable(actions->action(RunAllDemographics));
            tallomir::keepUnavailable(actions->action(SelectDemographicsQuestion));
        }
    }
    QDesktopWidget *desktop = QApplication::desktop();
    connect(desktop, SIGNAL(resized(int)), this, SLOT(desktopDisplayResized(int)));
    connect(desktop, SIGNAL(screenCountChanged(int)), this, SLOT(desktopDisplayScreenCountChanged(int)));
    connect(desktop, SIGNAL(workAreaResized(int)), this, SLOT(desktopDisplayWorkAreaResized(int)));

    // 8. Desktop record.
    recordDesktop();
    logDesktopRecord();
}

TallomirLite::~TallomirLite()
{
    // The timer, panels and layouts belong to the dialog and are deleted with it, so stopping the
    // timer is enough here.
    m_topTimer->stop();
}

void TallomirLite::connectVoteEvents(VoteEventsQt *voteEvents)
{
    // The slot takes just the first of the signal's three arguments, which Qt allows.
    if (voteEvents)
        connect(voteEvents, SIGNAL(voteAnswerReceivedSignal(QString, bool, int)), this, SLOT(newVoteReceived(QString)));
}

void TallomirLite::setDesktopGeometry(DesktopGeometry geometry)
{
    // An empty function brings back the default, so recordDesktop() can call desktopGeometry
    // without a check. The recorded edges change at the next recordDesktop(), not here.
    desktopGeometry = geometry ? std::move(geometry) : DesktopGeometry(toolbarDesktopGeometry);
}

int TallomirLite::currentPage() const
{
    return pageStack->currentIndex();
}

void TallomirLite::repolish()
{
    // A style sheet rule that depends on a property is not evaluated again by itself when the
    // property changes; unpolish and polish force it. QWidget:: is needed because the member style
    // hides the function of that name.
    QWidget::style()->unpolish(this);
    QWidget::style()->polish(this);
    update();
}

void TallomirLite::showPage(int index)
{
    // Switching the page shows it; in mini mode a hidden page stays hidden.
    QWidget *page = pageStack->widget(index);
    // Read before the switch, which would show the page. isHidden() tells whether the page itself
    // was hidden; !isVisible() would also be true when just the toolbar is.
    const bool keepHidden = minimized && page->isHidden();
    pageStack->setCurrentIndex(index);
    if (keepHidden)
        page->hide();
}

// Layout numbers: 1 scanning, 2 searching, 3 connecting, 4 poll started, 5 poll stopped, 6 roll
// call, 7 control disabled, 8 closing. Any other number takes the default branch, which brings
// back the idle controls. The same number may come twice in a row, because setMinimized() runs the
// last one again.
void TallomirLite::setWidgetLayout(const int &layout)
{
    m_layout = layout;
    const bool spp = stack && stack->isSppSession();
    switch (layout) {
    case 1:
        showPage(0);
        // Reaches StatusWidget::setStatusText() through the declared property. A misspelt name
        // would compile and merely add a dynamic property, leaving the label unchanged.
        statusWidget->setProperty("statusText", tr("Scanning frequency ..."));
        break;
    case 2:
    case 3:
        if (layout == 2) {
            TMQ7_DEBUG() << "toolbar searching";
            showPage(0);
            statusWidget->setProperty("statusText", tr("Searching for a base..."));
        } else {
            TMQ7_DEBUG() << "toolbar connecting";
            showPage(0);
            statusWidget->setProperty("statusText", tr("Base found. Connecting..."));
        }
        if (!minimized) {
            statusWidget->show();
            // It sits inside controlsPage, which is hidden next, so it is not seen until that page
            // is shown again.
            voteControlWidget->show();
            controlsPage->hide();
        }
        break;
    case 4:
        // Remembers the place before the poll panel widens the window, so that the default branch
        // can bring the toolbar back there.
        originalPosition = pos();
        polling = true;
        voteControlWidget->refreshUiOnStartVotes(spp);
        pollingVoteStateWidget->refreshUiOnStartVotes(spp);
        // Mini mode hides the controls while idle, but a running poll needs them, so they are
        // brought back here.
        if (minimized) {
            voteControlWidget->show();
            controlsPage->show();
        }
        repolish();
        voteControlWidget->setPolling(true);
        leftBar->setButtonsDisabled(true);
        panelStack->show();
        panelStack->setCurrentIndex(0);
        // After the fixed-size layout has widened the window.
        QMetaObject::invokeMethod(this, "moveIfOffScreen", Qt::QueuedConnection);
        break;
    case 5:
        polling = false;
        voteControlWidget->refreshUiOnStopVotes();
        pollingVoteStateWidget->refreshUiOnStopVotes();
        // Hiding the poll panel lets the fixed-size layout narrow the window again.
        panelStack->hide();
        controlsPage->show();
        repolish();
        break;
    case 6:
        showPage(0);
        statusWidget->setProperty("statusText", tr("Roll call"));
        if (!minimized) {
            statusWidget->show();
            panelStack->hide();
            leftBar->setButtonsDisabled(true);
        }
        polling = false;
        repolish();
        break;
    case 7:
        originalPosition = pos();
        leftBar->setButtonsDisabled(true);
        voteControlWidget->disableControl();
        break;
    case 8:
        TMQ7_DEBUG() << "Showing 'Closing' on' toolbar";
        statusWidget->setStatusText(tr("Closing ..."));
        showPage(0);
        if (!minimized) {
            statusWidget->show();
            voteControlWidget->hide();
            controlsPage->hide();
        }
        originalPosition = QPoint(0, 0);
        break;
    default:
        // The window may have been shifted for the poll. The stored place is checked before the
        // move, as the desktop can have changed in the meantime.
        if (pos() != originalPosition)
            moveToStoredPosition();
        polling = false;
        showPage(1);
        voteControlWidget->refreshWindowForVote();
        panelStack->hide();
        voteControlWidget->setPolling(false);
        leftBar->setButtonsDisabled(false);
        // In mini mode the vote controls and their page are hidden again, whatever the calls above
        // have shown.
        if (minimized) {
            voteControlWidget->hide();
            controlsPage->hide();
        } else {
            voteControlWidget->show();
            controlsPage->show();
        }
        repolish();
        break;
    }
}

void TallomirLite::setMinimized(bool m)
{
    // Set first, because setWidgetLayout() and showPage() read it further down.
    minimized = m;
    TMQ7_DEBUG() << "setMinimized()" << (m ? "true" : "false");
    leftBar->setMinimized(m);
    if (m) {
        controlsPage->hide();
        statusWidget->hide();
    }
    voteControlWidget->setVisible(!m);
    // Runs the last layout again, since its branches choose what to show by the minimized flag.
    setWidgetLayout(m_layout);
    repolish();
}

void TallomirLite::setDisplayWin(bool display)
{
    // Set before anything else. bringToTop() shows the window only while this is true, so the
    // two-second timer cannot bring back a toolbar that was hidden on purpose.
    displayWin = display;
    if (!display) {
        hide();
        return;
    }
    bringToTop(false);
    // Runs from the event loop, after bringToTop() has shown the window. It is found by its name
    // at run time, so a renamed slot would fail without a compile error.
    QMetaObject::invokeMethod(this, "changeWindowsWindowFlags", Qt::QueuedConnection);
}

void TallomirLite::sendTopForRunning(bool _retop)
{
    bringToTop(_retop);
}

void TallomirLite::bringToTop(bool retop)
{
    Q_UNUSED(retop) // the hint is only set again when it was lost
    if (displayWin)
        keepOnDesktop();
    // An active window needs no raising, and a minimised one is left as it is.
    if (!isActiveWindow() && !isMinimized() && displayWin) {
        // Setting flags re-creates the window (flicker, focus theft): only
        // when the stay-on-top hint is really gone.
        if (!(windowFlags() & Qt::WindowStaysOnTopHint))
            setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
        // setWindowFlags() hides the window, so it must be shown again. This is also where the
        // toolbar first appears after setDisplayWin(true).
        if (isHidden())
            show();
        raise();
    }
}

bool TallomirLite::event(QEvent *e)
{
    if (!(windowState() & Qt::WindowMinimized) &&
        (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)) {
        repolish();
        // Another window may now cover the toolbar, so it is raised at once instead of at the next
        // timer tick.
        if (e->type() == QEvent::WindowDeactivate)
            bringToTop(false);
        QWidget::event(e);
        return true;
    }
    return QWidget::event(e);
}

void TallomirLite::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF global = event->screenPos();
    // Keeps the distance from the frame's corner to the cursor. Pressed at 510, 105 with the
    // corner at 500, 100, it is 10, 5; a cursor at 610, 205 then puts the corner at 600, 200.
    m_dragOffset = QPoint(qRound(global.x()), qRound(global.y())) - frameGeometry().topLeft();
    event->accept();
}

void TallomirLite::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without a button held can arrive when mouse tracking is on, and must not drag the
    // window.
    if (event->buttons() != Qt::NoButton) {
        const QPointF global = event->screenPos();
        move(QPoint(qRound(global.x()), qRound(global.y())) - m_dragOffset);
        event->accept();
    }
    repaint();
}

void TallomirLite::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    TMQ7_DEBUG() << "Release";
    // The place where the toolbar is dropped becomes the one to go back to, so the end of a poll
    // does not undo the drag.
    originalPosition = pos();
}

// QDialog's own handler closes the dialog on Escape and clicks the default button on Enter. It is
// not called here, so neither happens.
void TallomirLite::keyPressEvent(QKeyEvent *event)
{
    // No key closes the toolbar.
    if (event->key() == Qt::Key_Escape)
        event->ignore();
}

void TallomirLite::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (!style)
        return;
    // This override replaces the base class's painting, so the background and border from the
    // style sheet appear because PE_Widget is drawn here.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    QWidget::style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void TallomirLite::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // These texts were translated once in the constructor and do not follow a new language by
        // themselves.
        setAccessibleName(tr("TallomirLite main Toolbar"));
        setAccessibleDescription(tr("TallomirLite main Toolbar"));
    }
    QWidget::changeEvent(event);
}

void TallomirLite::gotSc()
{
    TMQ7_DEBUG() << "gotSc here";
}

void TallomirLite::newVoteReceived(QString clickerID)
{
    Q_UNUSED(clickerID)
    int count = 0;
    // The number is read from the poll's tally, not added up here, so a lost or repeated signal
    // cannot make it drift. Without a current session it is 0.
    if (stack && stack->hasCurrentSession()) {
        if (IVoteSession *poll = stack->getCurrentSession()) {
            if (TotalAnswers *tally = poll->getTotalAnswers())
                count = tally->getNumberOfAnswers();
        }
    }
    pollingVoteStateWidget->setVoteCount(count);
}

void TallomirLite::resetModeMenu()
{
    voteControlWidget->selectDefaultMode();
}

// ---- Style switches ----

void TallomirLite::updateToolBarSize()
{
    // Without settings the normal size is used.
    if (!settings || settings->getCommandBarSize())
        switchNormalStyle();
    else
        switchSmallStyle();
}

void TallomirLite::switchNormalStyle()
{
    // The panels have fixed pixel sizes, so they are switched one by one; the window then follows
    // through its layout.
    leftBar->applyNormalSizes();
    statusWidget->applyNormalSizes();
    voteControlWidget->applyNormalSizes();
    pollingVoteStateWidget->applyNormalSizes();
    if (style)
        setStyleSheet(style->getToolbarStyleSheet());
}

void TallomirLite::switchSmallStyle()
{
    leftBar->applySmallSizes();
    statusWidget->applySmallSizes();
    voteControlWidget->applySmallSizes();
    pollingVoteStateWidget->applySmallSizes();
    if (style)
        setStyleSheet(style->getMiniToolbarStyleSheet());
}

// This and the three functions below change the style sheet alone; the panel sizes stay as
// switchNormalStyle() or switchSmallStyle() last set them.
void TallomirLite::switchSppNormalStyle()
{
    if (style)
        setStyleSheet(style->getSppToolbarStyleSheet());
}

void TallomirLite::switchSppSmallStyle()
{
    if (style)
        setStyleSheet(style->getSppMiniToolbarStyleSheet());
}

// Puts back the sheet that switchNormalStyle() uses, without setting the sizes again.
void TallomirLite::switchNoneSppNormalStyle()
{
    if (style)
        setStyleSheet(style->getToolbarStyleSheet());
}

void TallomirLite::switchNoneSppSmallStyle()
{
    if (style)
        setStyleSheet(style->getMiniToolbarStyleSheet());
}

// ---- Placement ----

void TallomirLite::recordDesktop()
{
    // Takes a fresh snapshot of the desktop. The checks and getDefaultPosition() work on these
    // members, so they are as current as the last call here.
    const QRect desktop = desktopGeometry();
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *primary = QGuiApplication::primaryScreen();
    // virtualSiblings() includes the screen itself, so more than one entry means a desktop spread
    // over several screens.
    m_isVirtualDesktop = primary && primary->virtualSiblings().size() > 1;
    m_primaryScreen = primary ? screens.indexOf(primary) : 0;
    m_sceenCount = screens.size();
    // The place to go back to, which can differ from where the window is now.
    m_x = originalPosition.x();
    m_y = originalPosition.y();
    m_desktopTopLeftX = desktop.left();
    m_desktopTopLeftY = desktop.top();
    m_desktopBottomLeftX = desktop.left();
    m_desktopBottomLeftY = desktop.bottom();
    m_desktopTopRightX = desktop.right();
    m_desktopTopRightY = desktop.top();
    m_desktopBottomRightX = desktop.right();
    m_desktopBottomRightY = desktop.bottom();
    m_desktopRight = desktop.right();
    m_desktopTop = desktop.top();
    // QRect::right() is the last column inside, hence the + 1: a desktop from 0 to 1919 is 1920
    // wide.
    m_desktopWidth = desktop.right() - desktop.left() + 1;
}

void TallomirLite::logDesktopRecord() const
{
    TMQ7_DEBUG() << "m_x=" << m_x;
    TMQ7_DEBUG() << "m_y=" << m_y;
    TMQ7_DEBUG() << "m_desktopTopLeftX=" << m_desktopTopLeftX;
    TMQ7_DEBUG() << "m_desktopTopLeftY=" << m_desktopTopLeftY;
    TMQ7_DEBUG() << "m_desktopBottomLeftX=" << m_desktopBottomLeftX;
    TMQ7_DEBUG() << "m_desktopBottomLeftY=" << m_desktopBottomLeftY;
    TMQ7_DEBUG() << "m_desktopTopRightX=" << m_desktopTopRightX;
    TMQ7_DEBUG() << "m_desktopTopRightY=" << m_desktopTopRightY;
    TMQ7_DEBUG() << "m_desktopBottomRightX=" << m_desktopBottomRightX;
    TMQ7_DEBUG() << "m_desktopBottomRightY=" << m_desktopBottomRightY;
    TMQ7_DEBUG() << "m_desktopRight=" << m_desktopRight;
    TMQ7_DEBUG() << "m_desktopTop=" << m_desktopTop;
    TMQ7_DEBUG() << "m_desktopWidth=" << m_desktopWidth;
}

QPoint TallomirLite::getDefaultPosition()
{
    // Needs a current desktop record. x counts from the desktop's left edge: when a second screen
    // makes that -1920, x is -1720. y is a fixed 100.
    return QPoint(m_desktopTopLeftX + 200, 100);
}

// Checks the top left corner alone, edges included, and returns true when it had to replace x and
// y. On a desktop from 0 to 1919, x = 1919 is kept, while x = 1920 gives the default position.
bool TallomirLite::validatePosition(int &x, int &y)
{
    recordDesktop();
    if (m_desktopTopLeftX <= x && x <= m_desktopRight && m_desktopTop <= y && y <= m_desktopBottomLeftY)
        return false;
    const QPoint fallback = getDefaultPosition();
    x = fallback.x();
    y = fallback.y();
    return true;
}

bool TallomirLite::validatePositionWithSize(int &x, int &y, int w, int h)
{
    recordDesktop();
    const int l = m_desktopTopLeftX, r = m_desktopRight, t = m_desktopTop, b = m_desktopBottomLeftY;
    const auto within = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
    // One edge inside is enough in each direction, so a toolbar hanging partly off the desktop
    // stays. With width 500 on a desktop from 0 to 1919, x = -100 passes because 400 is inside; x
    // = -600 fails because -100 is outside too.
    const bool horizontal = within(x, l, r) || within(x + w, l, r);
    const bool vertical = within(y, t, b) || within(y + h, t, b);
    if (horizontal && vertical)
        return false;
    const QPoint fallback = getDefaultPosition();
    x = fallback.x();
    y = fallback.y();
    return true;
}

void TallomirLite::restorePosition()
{
    int x = settings ? settings->getCommandBarLeft() : 0;
    int y = settings ? settings->getCommandBarTop() : 0;
    // A stored 0, 0 counts as no stored place, and so does a missing settings store.
    if (x == 0 && y == 0) {
        // getDefaultPosition() reads the record, and the constructor comes here before its own
        // recordDesktop() call.
        recordDesktop();
        move(getDefaultPosition());
    } else {
        // The result can be ignored: x and y are either fine as they are or already replaced.
        validatePosition(x, y);
        move(x, y);
    }
    originalPosition = pos();
}

void TallomirLite::saveToolbarPosition()
{
    if (!settings)
        return;
    // The frame's corner is the same point that move() takes when restorePosition() reads it back.
    settings->setCommandBarLeft(frameGeometry().x());
    settings->setCommandBarTop(frameGeometry().y());
}

void TallomirLite::moveToStoredPosition()
{
    int x = originalPosition.x();
    int y = originalPosition.y();
    validatePosition(x, y);
    // The corrected place is kept, so the default layout's comparison with pos() does not ask for
    // the same move again.
    originalPosition = QPoint(x, y);
    move(originalPosition);
}

void TallomirLite::moveIfOffScreen()
{
    recordDesktop();
    const QRect frame = frameGeometry();
    // Shifts the window left when a poll has pushed its right edge off the desktop. With the
    // desktop ending at 1919, a frame at 1700 that is 300 wide ends at 1999 and moves to 1619. The
    // old place is stored first, so that the toolbar can go back after the poll.
    if (m_desktopRight < frame.right()) {
        originalPosition = pos();
        move(m_desktopRight - frame.width(), frame.y());
    }
}

void TallomirLite::keepOnDesktop()
{
    recordDesktop();
    int x = pos().x();
    int y = pos().y();
    // originalPosition is not changed here, so the next idle layout still goes back to the earlier
    // place, after checking it.
    if (validatePositionWithSize(x, y, width(), height()))
        move(x, y);
}

void TallomirLite::moveToDefaultPosition()
{
    recordDesktop();
    move(getDefaultPosition());
}

void TallomirLite::resetLocationSlot()
{
    moveToDefaultPosition();
    // The desktop record was refreshed by the move just made, so this is the same point. Saving it
    // makes the next restorePosition() use it.
    const QPoint fallback = getDefaultPosition();
    if (settings) {
        settings->setCommandBarLeft(fallback.x());
        settings->setCommandBarTop(fallback.y());
    }
}

// Puts the toolbar at the default position whatever its place was, since the old coordinates may
// lie on a screen that is gone. newScreenCount is just logged; the count in the record comes from
// recordDesktop().
void TallomirLite::desktopDisplayScreenCountChanged(int newScreenCount)
{
    recordDesktop();
    // Saves building this long list of texts when debug output is switched off.
    if (tmq7Category().isDebugEnabled()) {
        const QList<QScreen *> screens = QGuiApplication::screens();
        TMQ7_DEBUG() << "Number of screens:" << screens.size();
        if (QScreen *primary = QGuiApplication::primaryScreen())
            TMQ7_DEBUG() << "Primary screen:" << primary->name();
        for (QScreen *screen : screens) {
            TMQ7_DEBUG() << "Information for screen:" << screen->name();
            TMQ7_DEBUG() << "  Available geometry:" << rectText(screen->availableGeometry());
            TMQ7_DEBUG() << "  Available size:" << sizeText(screen->availableSize());
            TMQ7_DEBUG() << "  Available virtual geometry:" << rectText(screen->availableVirtualGeometry());
            TMQ7_DEBUG() << "  Available virtual size:" << sizeText(screen->availableVirtualSize());
            TMQ7_DEBUG() << "  Depth:" << screen->depth() << "bits";
            TMQ7_DEBUG() << "  Geometry:" << rectText(screen->geometry());
            TMQ7_DEBUG() << "  Logical DPI:" << screen->logicalDotsPerInch();
            TMQ7_DEBUG() << "  Logical DPI X:" << screen->logicalDotsPerInchX();
            TMQ7_DEBUG() << "  Logical DPI Y:" << screen->logicalDotsPerInchY();
            TMQ7_DEBUG() << "  Physical DPI:" << screen->physicalDotsPerInch();
            TMQ7_DEBUG() << "  Physical DPI X:" << screen->physicalDotsPerInchX();
            TMQ7_DEBUG() << "  Physical DPI Y:" << screen->physicalDotsPerInchY();
            TMQ7_DEBUG() << "  Physical size:" << screen->physicalSize().width() << "x"
                         << screen->physicalSize().height() << "mm";
            TMQ7_DEBUG() << "  Refresh rate:" << screen->refreshRate() << "Hz";
            TMQ7_DEBUG() << "  Size:" << sizeText(screen->size());
            TMQ7_DEBUG() << "  Virtual geometry:" << rectText(screen->virtualGeometry());
            TMQ7_DEBUG() << "  Virtual size:" << sizeText(screen->virtualSize());
        }
    }
    writeErrorLog(QtDebugMsg, QStringLiteral("TallomirLite::desktopDisplayResolutionChanged(): newScreenCount=%1, "
                                             "m_sceenCount=%2, x=%3, y=%4")
                                  .arg(newScreenCount)
                                  .arg(m_sceenCount)
                                  .arg(pos().x())
                                  .arg(pos().y()));
    writeErrorLog(QtDebugMsg, QStringLiteral("TallomirLite::desktopDisplayResolutionChanged(): m_desktopTopLeftX=%1, "
                                             "m_desktopTopLeftY=%2, m_desktopBottomLeftX=%3, m_desktopBottomLeftY=%4")
                                  .arg(m_desktopTopLeftX)
                                  .arg(m_desktopTopLeftY)
                                  .arg(m_desktopBottomLeftX)
                                  .arg(m_desktopBottomLeftY));
    writeErrorLog(QtDebugMsg,
                  QStringLiteral("TallomirLite::desktopDisplayResolutionChanged(): m_desktopTopRightX=%1, "
                                 "m_desktopTopRightY=%2, m_desktopBottomRightX=%3, m_desktopBottomRightY=%4")
                      .arg(m_desktopTopRightX)
                      .arg(m_desktopTopRightY)
                      .arg(m_desktopBottomRightX)
                      .arg(m_desktopBottomRightY));
    const QPoint fallback = getDefaultPosition();
    // Without this the next idle layout would pull the toolbar back to its place on the old
    // desktop.
    originalPosition = fallback;
    move(fallback);
    writeErrorLog(QtDebugMsg, QStringLiteral("TallomirLite::desktopDisplayResolutionChanged(): x=%1, y=%2")
                                  .arg(fallback.x())
                                  .arg(fallback.y()));
}

// ---- Demographics ----

void TallomirLite::loadDemographicsSettings()
{
    using namespace tallomir::demographics;
    // Filled with the defaults first, so these values stand when the settings store is missing or
    // cannot store votes.
    QMap<QString, QString> named{{kEnableAutoAdvance, kEnableAutoAdvanceDefault},
                                 {kAutoAdvanceTimer, kAutoAdvanceTimerDefault},
                                 {kDoNotAskMeForDelete, kDoNotAskMeForDeleteDefault}};
    // Questions whose answers cannot be stored are not offered.
    m_demographicsQuestions = demographics && demographics->canStoreVotes() ? demographics->getSelectedQuestions(named)
                                                                            : QList<DemographicsQuestion>();
    // Upper or lower case makes no difference: "true" and "True" both switch auto-advance on.
    if (named.value(kEnableAutoAdvance).toUpper() == QLatin1String("TRUE")) {
        // "mm:ss"; a value without ":" counts as minutes.
        const QStringList parts = named.value(kAutoAdvanceTimer).split(QLatin1Char(':'));
        const int minutes = parts.value(0).trimmed().toInt();
        // value(1) is empty when there is no second part, and toInt() gives 0 for text that is no
        // number. So "1:30" makes 90 seconds, "2" makes 120 and "x:15" makes 15.
        const int seconds = parts.value(1).trimmed().toInt();
        m_autoAdvanceDuration = minutes * 60 + seconds;
    } else {
        m_autoAdvanceDuration = 0;
    }
    if (actions) {
        // A copy is handed over, so the call cannot alter the list that
        // m_demographicsQuestionCounter counts in.
        QList<DemographicsQuestion> copy = m_demographicsQuestions;
        actions->setDemographicsQuestions(copy);
    }
}

void TallomirLite::triggerStartStop()
{
    if (QAction *startStop = actions ? actions->action(StartStop) : nullptr)
        startStop->activate(QAction::Trigger);
}

void TallomirLite::startDemographicsPolling(QAction *demographicsQuestionAction)
{
    m_demographicsAutoAdvance = false;
    if (actions && actions->demographicsGroup) {
        // The action's place in the group stands for the question's place in the list, so both
        // must keep the same order. The counter starts at 1: the third action has index 2 and
        // gives 3. An action from outside the group leaves the counter as it was.
        const int index = actions->demographicsGroup->actions().indexOf(demographicsQuestionAction);
        if (index >= 0)
            m_demographicsQuestionCounter = index + 1;
    }
    // Comes last, because whatever the action starts may ask for the question and the auto-advance
    // flag at once.
    triggerStartStop();
}

void TallomirLite::startAllDemographicsPolling()
{
    m_demographicsAutoAdvance = true;
    m_demographicsQuestionCounter = 1;
    // The timer gets its duration before the poll is triggered; it is 0 when auto-advance is
    // switched off in the settings.
    if (voteTimer)
        voteTimer->retrieveDemographicsDuration(m_autoAdvanceDuration);
    triggerStartStop();
}

// question is left untouched when the counter is outside the list, so the caller must compare the
// result with questionCount before using it. With three questions, a counter of 3 gives the last
// one; 4 is returned as 4 with no question filled in.
int TallomirLite::getCurrentDemographicsQuestion(DemographicsQuestion &question, bool &autoAdvance,
                                                 int &questionCount) const
{
    autoAdvance = m_demographicsAutoAdvance;
    questionCount = m_demographicsQuestions.size();
    if (m_demographicsQuestionCounter >= 1 && m_demographicsQuestionCounter <= questionCount)
        question = m_demographicsQuestions.at(m_demographicsQuestionCounter - 1);
    return m_demographicsQuestionCounter;
}

void TallomirLite::setDemographicsSessionParameters(bool isDemographicsQuestion, int demographicsQuestionNumber)
{
    if (!parameters)
        return;
    // Both fields are overwritten together, so neither keeps a value from an earlier poll.
    parameters->isDemographic = isDemographicsQuestion;
    parameters->demographicNumber = demographicsQuestionNumber;
}

void TallomirLite::restoreTimerDuration()
{
    // The same call that startAllDemographicsPolling() makes, with -1 in place of a number of
    // seconds.
    if (voteTimer)
        voteTimer->retrieveDemographicsDuration(-1);
}
