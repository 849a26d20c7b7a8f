/*
 * Declares the toolbar dialog, which combines three pieces of state: the child widgets and their
 * current page, the stored window position with its record of the desktop edges, and the run
 * through the demographics questions. Callers steer it from outside through Qt properties, the
 * layout number and slots, and read its child widgets through plain getters. Several inline
 * setters store a value and do nothing more, so a caller must not expect a visible change from
 * them. The question counter moves by explicit calls, apart from the method that reads the current
 * question.
 */
#pragma once

#include "control/controllerpeers.h"
#include "model/demographicsquestion.h"

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QRect>

#include <functional>

// Pointers are enough for these types here, so forward declarations keep their headers out of
// every includer. DemographicsQuestion is different: a QList member holds it by value, which needs
// the full definition from the include above.
class ActionList;
class BaseManagementEventsQt;
class IDemographicsSettings;
class IDesignStyle;
class IVoteSessionStack;
class LeftBar;
class PollingStoppedStateWidget;
class PollingVoteStateWidget;
class QAction;
class QApplication;
class QHBoxLayout;
class QStackedLayout;
class QStackedWidget;
class QTimer;
class StatusWidget;
class TallomirSettings;
class VoteControlWidget;
class VoteEventsQt;
class VoteTimer;
struct SessionsParameters;

// The polling toolbar: a frameless window that stays above other windows
// while a class session runs. The application states choose its layout and
// set its properties; it decides nothing by itself. GUI thread only.
class TallomirLite : public QDialog, public IToolbarStyle
{
    Q_OBJECT
    Q_PROPERTY(bool displayWin READ getDisplayWin WRITE setDisplayWin)
    Q_PROPERTY(bool polling READ getPolling WRITE setPolling)
    Q_PROPERTY(bool minimized READ getMinimized WRITE setMinimized)
public:
    // The rectangle of the whole desktop (all screens).
    using DesktopGeometry = std::function<QRect()>;

    // With the default null parent no Qt object deletes the toolbar, so its creator has to. The
    // remaining arguments are raw pointers matching the uninitialised members below.
    TallomirLite(QApplication *application, IVoteSessionStack *stack, SessionsParameters *parameters,
                 TallomirSettings *settings, IDemographicsSettings *demographics, ActionList *actions, VoteTimer *timer,
                 BaseManagementEventsQt *baseEvents, IDesignStyle *style, QWidget *parent = nullptr);
    ~TallomirLite() override;

    // Announces each accepted answer to the toolbar (the stack's vote-event bridge).
    void connectVoteEvents(VoteEventsQt *voteEvents);
    // Tests replace the desktop; an empty function restores the real one.
    void setDesktopGeometry(DesktopGeometry geometry);

    bool getDisplayWin() const { return displayWin; }
    void setDisplayWin(bool display);
    bool getPolling() const { return polling; }
    // Stores the flag and returns: no repaint or style refresh follows. setProperty("polling",
    // true) arrives here too, and Qt does not re-evaluate style sheet selectors on a property
    // until the widget is polished again.
    void setPolling(bool value) { polling = value; }
    bool getMinimized() const { return minimized; }
    void setMinimized(bool m);

    void setWidgetLayout(const int &layout);
    int currentLayout() const { return m_layout; }
    // These getters hand out the raw member pointers, which are null until the widgets are built.
    LeftBar *getLeftBar() const { return leftBar; }
    StatusWidget *getStatusWidget() const { return statusWidget; }
    VoteControlWidget *getVoteControlWidget() const { return voteControlWidget; }
    PollingVoteStateWidget *getPollingVoteStateWidget() const { return pollingVoteStateWidget; }
    QWidget *getControlsPage() const { return controlsPage; }
    QStackedWidget *getPanelStack() const { return panelStack; }
    int currentPage() const;
    QPoint getOriginalPosition() const { return originalPosition; }
    void resetModeMenu();

    // Placement.
    void restorePosition();
    void saveToolbarPosition();

    // Demographics questions polled from the menus.
    void loadDemographicsSettings();
    // Results come back through the three reference arguments as well as the return value. The
    // method is const and leaves the counter where it is, so repeated calls do not step through
    // the questions; nextDemographicsQuestion() does that.
    int getCurrentDemographicsQuestion(DemographicsQuestion &question, bool &autoAdvance, int &questionCount) const;
    // Adds one without comparing the result with the length of the question list: a counter of 2
    // becomes 3 whatever the list holds.
    void nextDemographicsQuestion() { ++m_demographicsQuestionCounter; }
    void setDemographicsSessionParameters(bool isDemographicsQuestion, int demographicsQuestionNumber);
    void restoreTimerDuration();
    void setDemographicsQuestionCounter(int counter) { m_demographicsQuestionCounter = counter; }
    // Changes the ended flag alone. The question counter keeps its value, so starting over takes a
    // separate setDemographicsQuestionCounter() call.
    void setDemographicsPollingEnded(bool ended) { m_demographicsPollingEnded = ended; }
    bool isDemographicsPollingEnded() const { return m_demographicsPollingEnded; }
    bool isDemographicsAutoAdvance() const { return m_demographicsAutoAdvance; }
    int getAutoAdvanceDuration() const { return m_autoAdvanceDuration; }

public slots:
    // A string-based connect from a signal without arguments uses the default false. A connect by
    // member pointers cannot apply default arguments and needs a lambda.
    void sendTopForRunning(bool _retop = false);
    void newVoteReceived(QString clickerID);
    void updateToolBarSize();
    void switchNormalStyle();
    void switchSmallStyle();
    // These four are marked override, so code that holds the toolbar as an IToolbarStyle can
    // switch it, and a changed signature in the interface stops the build here.
    void switchSppNormalStyle() override;
    void switchSppSmallStyle() override;
    void switchNoneSppNormalStyle() override;
    void switchNoneSppSmallStyle() override;
    // QDialog keeps this handler protected; declaring it here makes it callable from outside the
    // class.
    void keyPressEvent(QKeyEvent *event) override;
    void gotSc();
    void changeWindowsWindowFlags() {}
    void desktopDisplayResized(int screen) { Q_UNUSED(screen) }
    void desktopDisplayWorkAreaResized(int screen) { Q_UNUSED(screen) }
    void moveIfOffScreen();
    void resetLocationSlot();
    void desktopDisplayScreenCountChanged(int newScreenCount);
    void startDemographicsPolling(QAction *demographicsQuestionAction);
    void startAllDemographicsPolling();

protected:
    // Qt delivers events here before the specific handlers below. Whatever this override does not
    // pass on to the base class never reaches them.
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void bringToTop(bool retop);
    void repolish();
    void showPage(int index);
    void recordDesktop();
    void logDesktopRecord() const;
    QPoint getDefaultPosition();
    // Both coordinates are non-const references, so the call can change them. Pass copies when the
    // original position is still needed.
    bool validatePosition(int &x, int &y);
    bool validatePositionWithSize(int &x, int &y, int w, int h);
    void moveToStoredPosition();
    void keepOnDesktop();
    void moveToDefaultPosition();
    void triggerStartStop();

    // These pointers have no default initialiser, unlike the widget pointers below, so the
    // constructor has to set them before anything reads them.
    QApplication *application;
    IVoteSessionStack *stack;
    SessionsParameters *parameters;
    TallomirSettings *settings;
    IDemographicsSettings *demographics;
    ActionList *actions;
    VoteTimer *voteTimer;
    BaseManagementEventsQt *baseEvents;
    IDesignStyle *style;

    QHBoxLayout *mainLayout = nullptr;
    LeftBar *leftBar = nullptr;
    QStackedLayout *pageStack = nullptr;
    StatusWidget *statusWidget = nullptr;
    QWidget *controlsPage = nullptr;
    QHBoxLayout *controlsLayout = nullptr;
    VoteControlWidget *voteControlWidget = nullptr;
    QStackedWidget *panelStack = nullptr;
    PollingVoteStateWidget *pollingVoteStateWidget = nullptr;
    PollingStoppedStateWidget *pollingStoppedStateWidget = nullptr;
    QTimer *m_topTimer = nullptr;

    bool displayWin = false;
    bool polling = false;
    bool minimized = false;
    int m_layout = 0;
    QPoint m_dragOffset;
    QPoint originalPosition;

    // Calling an empty std::function throws std::bad_function_call, so emptiness matters before
    // the call. With the rectangle it returns, QRect::right() is left + width - 1: a desktop at x
    // 0 and 1920 wide gives 1919, not 1920.
    DesktopGeometry desktopGeometry;
    bool m_isVirtualDesktop = false;
    int m_primaryScreen = 0;
    int m_sceenCount = 0;
    int m_x = 0;
    int m_y = 0;
    // Plain numbers rather than a live view: they describe the desktop as it was when they were
    // written and do not follow later screen changes.
    int m_desktopTopLeftX = 0;
    int m_desktopTopLeftY = 0;
    int m_desktopBottomLeftX = 0;
    int m_desktopBottomLeftY = 0;
    int m_desktopTopRightX = 0;
    int m_desktopTopRightY = 0;
    int m_desktopBottomRightX = 0;
    int m_desktopBottomRightY = 0;
    int m_desktopRight = 0;
    int m_desktopTop = 0;
    int m_desktopWidth = 0;

    // The list and the counter are independent members: assigning a new list does not by itself
    // return the counter to 0.
    QList<DemographicsQuestion> m_demographicsQuestions;
    int m_demographicsQuestionCounter = 0;
    bool m_demographicsAutoAdvance = false;
    int m_autoAdvanceDuration = 0;
    bool m_demographicsPollingEnded = false;
};
