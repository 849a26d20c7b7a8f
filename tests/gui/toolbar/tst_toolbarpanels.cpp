// The toolbar's panels: status, side bar, vote controls, polling panels.
#include "gui/toolbar/leftbar.h"
#include "gui/toolbar/pollingstoppedstatewidget.h"
#include "gui/toolbar/pollingvotestatewidget.h"
#include "gui/toolbar/statuswidget.h"
#include "gui/toolbar/votecontrolwidget.h"
#include "gui/widgets/menunofocus.h"
#include "sessionfiles/votetimer.h"
#include "toolbarfixture.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using Mode = IVoteConstants::VoteMode;
// Lets QVariant hold a Mode, which the test table needs for its columns of that type.
Q_DECLARE_METATYPE(Mode)

namespace {

// The button and menu texts contain line breaks, so they are kept in one place for comparison. A
// mode without a name here gives a null string, which compares equal to an empty one.
QString modeName(Mode mode)
{
    switch (mode) {
    case IVoteConstants::MultipleChoice:
        return QStringLiteral("Multiple\nChoice");
    case IVoteConstants::Numeric:
        return QStringLiteral("Numeric");
    case IVoteConstants::ShortAnswer:
        return QStringLiteral("Short\nAnswer");
    case IVoteConstants::LongAnswer:
        return QStringLiteral("Long\nAnswer");
    default:
        return QString();
    }
}

// Keeps the menu's own order, so callers can check the position of an entry as well as its
// presence.
QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text();
    return texts;
}

} // namespace

// Each panel is tested alone, without the toolbar around it. Tests that need actions or settings
// create a ToolbarObjects before the panel, so that the panel is destroyed first and its pointers
// stay valid throughout.
class TestToolbarPanels : public QObject
{
    Q_OBJECT

private slots:
    void statusTextEmitsOnEveryWrite();
    void statusSizes();
    void leftBarMinimizedState();
    void leftBarRelaysOnlyWhenEnabled();
    void leftBarSizes();
    void voteCountPadding_data();
    void voteCountPadding();
    void pollStartAndStop_data();
    void pollStartAndStop();
    void timerShowsMinutesBeyondNinetyNine();
    void addTimeRelayIsQueued();
    void stoppedPanelResetsText();
    void controlConstruction();
    void arrows_data();
    void arrows();
    void arrowsAndMenuFrozenWhilePolling();
    void mcOnlyHasNoMenuAndIgnoresArrows();
    void longAnswerOfferedTwiceHasOneEntry();
    void withdrawingCurrentLongAnswerFallsBackToMultipleChoice();
    void selfPacedStartShowsItsName();
    void languageChangeResetsMode();
    void anonymousToggles();
    void triggerRelayIsQueued();
    void remoteArrowsStepModes();
    void controlSizes();
};

// The same text is written twice, once through the property and once through the setter. Both
// writes must signal, so the setter may not skip a value that is already shown.
void TestToolbarPanels::statusTextEmitsOnEveryWrite()
{
    StatusWidget status(nullptr);
    QCOMPARE(status.statusText(), QStringLiteral("Initializing"));
    QSignalSpy changed(&status, &StatusWidget::statusTextChanged);
    status.setProperty("statusText", QStringLiteral("Roll call"));
    status.setStatusText(QStringLiteral("Roll call"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(status.findChild<QLabel *>("statusLabel")->text(), QStringLiteral("Roll call"));
}

// The label must fill the widget in both sizes. Small is applied first and normal after it, so a
// limit left over from the small size would show up as a wrong size.
void TestToolbarPanels::statusSizes()
{
    StatusWidget status(nullptr);
    QLabel *label = status.findChild<QLabel *>("statusLabel");
    status.applySmallSizes();
    QCOMPARE(status.size(), QSize(130, 36));
    QCOMPARE(label->size(), QSize(130, 36));
    QCOMPARE(status.sizeHint(), QSize(130, 36));
    status.applyNormalSizes();
    QCOMPARE(status.size(), QSize(174, 48));
    QCOMPARE(label->size(), QSize(174, 48));
    QCOMPARE(status.maximumSize(), QSize(174, 48));
}

void TestToolbarPanels::leftBarMinimizedState()
{
    ToolbarObjects o;
    LeftBar bar(o.actions.get(), &o.style, nullptr, nullptr);
    QCOMPARE(bar.minimizeButton()->toolTip(), QStringLiteral("Minimize toolbar"));
    QCOMPARE(bar.closeButton()->toolTip(), QStringLiteral("Close toolbar"));
    // The state is set from outside, without a click, and the button's check mark and tooltip must
    // both follow it in either direction.
    bar.setMinimized(true);
    QVERIFY(bar.minimizeButton()->isChecked());
    QCOMPARE(bar.minimizeButton()->toolTip(), QStringLiteral("Maximize toolbar"));
    bar.setMinimized(false);
    QVERIFY(!bar.minimizeButton()->isChecked());
    QCOMPARE(bar.minimizeButton()->toolTip(), QStringLiteral("Minimize toolbar"));
}

void TestToolbarPanels::leftBarRelaysOnlyWhenEnabled()
{
    ToolbarObjects o;
    LeftBar bar(o.actions.get(), &o.style, nullptr, nullptr);
    QSignalSpy minimize(o.action(MinimizeApplication), &QAction::triggered);
    QSignalSpy close(o.action(CloseToolbar), &QAction::triggered);
    bar.minimizeButton()->click();
    bar.closeButton()->click();
    // Direct: the action has fired before the click returns.
    QCOMPARE(minimize.count(), 1);
    QCOMPARE(close.count(), 1);
    // QAbstractButton::click() does nothing on a disabled button, so the counts stay at 1.
    bar.setButtonsDisabled(true);
    bar.minimizeButton()->click();
    bar.closeButton()->click();
    QCOMPARE(minimize.count(), 1);
    QCOMPARE(close.count(), 1);
    // Disabling the buttons blocks the clicks but leaves the actions attached to them.
    QVERIFY(bar.minimizeButton()->actions().contains(o.action(MinimizeApplication)));
    QVERIFY(bar.closeButton()->actions().contains(o.action(CloseToolbar)));
}

// Both buttons are centred across the bar: 10 + 10 + 10 = 30 when small and 13 + 14 + 13 = 40 when
// normal.
void TestToolbarPanels::leftBarSizes()
{
    ToolbarObjects o;
    LeftBar bar(o.actions.get(), &o.style, nullptr, nullptr);
    bar.applySmallSizes();
    QCOMPARE(bar.size(), QSize(30, 36));
    QCOMPARE(bar.closeButton()->geometry(), QRect(10, 5, 10, 10));
    QCOMPARE(bar.minimizeButton()->geometry(), QRect(10, 21, 10, 10));
    bar.applyNormalSizes();
    QCOMPARE(bar.size(), QSize(40, 48));
    QCOMPARE(bar.closeButton()->geometry(), QRect(13, 6, 14, 14));
    QCOMPARE(bar.minimizeButton()->geometry(), QRect(13, 26, 14, 14));
}

// The count is padded with spaces on the left to four characters, so 7 becomes three spaces and a
// 7. Longer numbers are not cut: 12345 keeps its five digits.
void TestToolbarPanels::voteCountPadding_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0") << 0 << "   0";
    QTest::newRow("7") << 7 << "   7";
    QTest::newRow("9999") << 9999 << "9999";
    QTest::newRow("12345") << 12345 << "12345";
}

void TestToolbarPanels::voteCountPadding()
{
    QFETCH(int, count);
    QFETCH(QString, shown);
    // Showing a count needs no actions, timer or style, so the panel must accept null for them.
    PollingVoteStateWidget panel(nullptr, nullptr, nullptr, nullptr);
    panel.setVoteCount(count);
    QCOMPARE(panel.voteCountLabel()->text(), shown);
}

void TestToolbarPanels::pollStartAndStop_data()
{
    QTest::addColumn<unsigned>("duration");
    QTest::addColumn<bool>("buttonsShown");
    QTest::addColumn<QString>("firstTime");
    // A duration of 0 counts up from zero and has no use for the time buttons, so they are hidden.
    // 90 seconds counts down from 01:30 with the buttons shown.
    QTest::newRow("count up") << 0u << false << "00:00";
    QTest::newRow("count down") << 90u << true << "01:30";
}

// Follows the panel through one poll: hidden, shown with fresh values, refreshed by its own timer,
// then hidden and frozen.
void TestToolbarPanels::pollStartAndStop()
{
    QFETCH(unsigned, duration);
    QFETCH(bool, buttonsShown);
    QFETCH(QString, firstTime);
    ToolbarObjects o;
    VoteTimer timer(duration, 20);
    qint64 now = 0;
    // The timer reads the local variable by reference, so the test moves time by assigning
    // milliseconds to it instead of waiting.
    timer.setClock([&now] { return now; });
    PollingVoteStateWidget panel(o.actions.get(), &timer, &o.style, nullptr);
    QVERIFY(panel.isHidden());
    // A count left from an earlier poll, which the start must set back to 0.
    panel.setVoteCount(55);
    // The timer is started before the panel, because the panel shows a time as soon as it is
    // refreshed.
    timer.start();
    panel.refreshUiOnStartVotes(false);
    QCOMPARE(panel.voteCountLabel()->text(), QStringLiteral("   0"));
    QCOMPARE(panel.timerLabel()->text(), firstTime);
    QVERIFY(!panel.isHidden());
    // isHidden() tells whether the button itself was hidden, whatever the state of its parents.
    // When counting up the buttons are hidden, yet still enabled.
    QCOMPARE(!panel.addTimeButton()->isHidden(), buttonsShown);
    QCOMPARE(!panel.subtractTimeButton()->isHidden(), buttonsShown);
    QVERIFY(panel.addTimeButton()->isEnabled());
    QVERIFY(panel.subtractTimeButton()->isEnabled());
    QVERIFY(panel.refreshTimer()->isActive());
    QCOMPARE(panel.refreshTimer()->interval(), 100);

    // Five seconds on, 90 - 5 = 85 gives 01:25, and counting up gives 00:05. Nothing calls the
    // panel here: its own 100 ms timer has to pick up the change.
    now = 5000;
    QTRY_COMPARE(panel.timerLabel()->text(), duration ? QStringLiteral("01:25") : QStringLiteral("00:05"));

    panel.refreshUiOnStopVotes();
    QVERIFY(panel.isHidden());
    QVERIFY(!panel.addTimeButton()->isEnabled());
    QVERIFY(!panel.subtractTimeButton()->isEnabled());
    QVERIFY(!panel.refreshTimer()->isActive());
    const QString kept = panel.timerLabel()->text();
    // The vote timer still runs, so a further refresh would show 00:09 or 01:21. The wait of 250
    // ms covers more than two refresh intervals.
    now = 9000;
    // Bounded: checks that the stopped panel's label is refreshed no more.
    QTest::qWait(250);
    QCOMPARE(panel.timerLabel()->text(), kept);
    timer.stop();
}

void TestToolbarPanels::timerShowsMinutesBeyondNinetyNine()
{
    VoteTimer timer(0, 20);
    qint64 now = 0;
    timer.setClock([&now] { return now; });
    PollingVoteStateWidget panel(nullptr, &timer, nullptr, nullptr);
    timer.start();
    panel.refreshUiOnStartVotes(false);
    // 100 minutes and 5 seconds are 6005 seconds, or 6005000 ms. Minutes are not turned into hours
    // and may take three digits.
    now = (100 * 60 + 5) * 1000;
    panel.refreshLcd();
    QCOMPARE(panel.timerLabel()->text(), QStringLiteral("100:05"));
    panel.refreshUiOnStopVotes();
    timer.stop();
}

// The click only queues the relay, so the action fires once the event loop runs, which
// QTRY_COMPARE lets it do. Handlers of the action therefore never run inside the button's click.
void TestToolbarPanels::addTimeRelayIsQueued()
{
    ToolbarObjects o;
    VoteTimer timer(60, 20);
    PollingVoteStateWidget panel(o.actions.get(), &timer, &o.style, nullptr);
    panel.refreshUiOnStartVotes(false);
    QSignalSpy increase(o.action(IncreaseTimer), &QAction::triggered);
    QSignalSpy decrease(o.action(DecreaseTimer), &QAction::triggered);
    panel.addTimeButton()->click();
    QCOMPARE(increase.count(), 0); // not inside the click
    QTRY_COMPARE(increase.count(), 1);
    panel.subtractTimeButton()->click();
    QTRY_COMPARE(decrease.count(), 1);
    // The minus button must not have fired the plus action as well.
    QCOMPARE(increase.count(), 1);
    panel.refreshUiOnStopVotes();
}

void TestToolbarPanels::stoppedPanelResetsText()
{
    PollingStoppedStateWidget panel(nullptr);
    QVERIFY(panel.isHidden());
    QSignalSpy changed(&panel, &PollingStoppedStateWidget::statusLabelStoppedChanged);
    // Text and visibility are both changed first, so that the stop has something to undo: it hides
    // the panel and restores the default text.
    panel.setProperty("statusStoppedLabel", QStringLiteral("x"));
    QCOMPARE(changed.count(), 1);
    panel.show();
    panel.refreshUiOnStopVotes();
    QVERIFY(panel.isHidden());
    QCOMPARE(panel.statusStoppedLabel(), QStringLiteral("Polling stopped"));
}

void TestToolbarPanels::controlConstruction()
{
    ToolbarObjects o;
    // Values that differ from the defaults, to show that construction overwrites the shared
    // parameters with multiple choice and not anonymous instead of adopting them.
    o.parameters.voteMode = IVoteConstants::Numeric;
    o.parameters.anonymous = true;
    VoteControlWidget panel(&o.parameters, o.settings.get(), o.actions.get(), &o.baseEvents, &o.style, nullptr);
    QCOMPARE(panel.getMode(), IVoteConstants::MultipleChoice);
    QCOMPARE(o.parameters.voteMode, int(IVoteConstants::MultipleChoice));
    QVERIFY(!o.parameters.anonymous);
    // The panel itself is never shown, so isVisible() would be false either way; isHidden() reads
    // the label's own state.
    QVERIFY(panel.apModeLabel()->isHidden());
    QCOMPARE(panel.voteTriggerButton()->text(), modeName(IVoteConstants::MultipleChoice));
    QVERIFY(panel.modeAction(IVoteConstants::MultipleChoice)->isChecked());
    QCOMPARE(panel.voteTriggerButton()->menu(), panel.getModeMenu());
    // Long answer is offered but not in the menu until it is switched on.
    QCOMPARE(menuTexts(panel.getModeMenu()),
             (QStringList{modeName(IVoteConstants::MultipleChoice), modeName(IVoteConstants::Numeric),
                          modeName(IVoteConstants::ShortAnswer)}));
    // The list that the arrows step through has four modes from the start, one more than the menu.
    QCOMPARE(panel.offeredModes(), (QList<Mode>{IVoteConstants::MultipleChoice, IVoteConstants::Numeric,
                                                IVoteConstants::ShortAnswer, IVoteConstants::LongAnswer}));
    // The cast gives both sides of QCOMPARE the same pointer type, which its template requires.
    QCOMPARE(panel.optionButton()->menu(), static_cast<QMenu *>(o.actions->toolbarMenu));
    QCOMPARE(panel.optionButton()->toolTip(), QStringLiteral("View toolbar options"));
    QVERIFY(panel.voteTriggerButton()->actions().contains(o.action(StartStop)));
    QVERIFY(panel.showBarchartButton()->actions().contains(o.action(ShowHideChart)));
}

// The modes form a ring in the order multiple choice, numeric, short answer, long answer. Without
// long answer the ring closes after short answer, so the same step from either end lands
// elsewhere.
void TestToolbarPanels::arrows_data()
{
    QTest::addColumn<bool>("longAnswer");
    QTest::addColumn<Mode>("from");
    QTest::addColumn<bool>("right");
    QTest::addColumn<Mode>("to");
    const Mode mc = IVoteConstants::MultipleChoice, nu = IVoteConstants::Numeric, sa = IVoteConstants::ShortAnswer,
               la = IVoteConstants::LongAnswer;
    QTest::newRow("right steps") << true << mc << true << nu;
    QTest::newRow("left steps") << true << sa << false << nu;
    QTest::newRow("right wraps from long answer") << true << la << true << mc;
    QTest::newRow("left wraps to long answer") << true << mc << false << la;
    QTest::newRow("right wraps from short answer") << false << sa << true << mc;
    QTest::newRow("left wraps to short answer") << false << mc << false << sa;
}

void TestToolbarPanels::arrows()
{
    QFETCH(bool, longAnswer);
    QFETCH(Mode, from);
    QFETCH(bool, right);
    QFETCH(Mode, to);
    ToolbarObjects o;
    VoteControlWidget panel(&o.parameters, o.settings.get(), o.actions.get(), &o.baseEvents, &o.style, nullptr);
    // Passing false also takes long answer out of the offered modes, where it is after
    // construction; the last two rows depend on that.
    panel.setLongAnswerModeEnabled(longAnswer);
    // Puts the panel in the starting mode the way a menu choice does.
    panel.modeSelected(panel.modeAction(from));
    QCOMPARE(panel.getMode(), from);
    right ? panel.rightArrowClicked() : panel.leftArrowClicked();
    QCOMPARE(panel.getMode(), to);
    // A step must reach the shared parameters, the button text, the check mark and the menu's
    // active entry together, or the toolbar would show one mode and poll in another.
    QCOMPARE(o.parameters.voteMode, int(to));
    QCOMPARE(panel.voteTriggerButton()->text(), modeName(to));
    QVERIFY(panel.modeAction(to)->isChecked());
    QCOMPARE(panel.getModeMenu()->activeAction(), panel.modeAction(to));
}

// While polling, neither the arrows nor a menu choice may change the mode, since the running poll
// was started with it. The trigger button loses its menu and the options button is disabled for
// the same time.
void TestToolbarPanels::arrowsAndMenuFrozenWhilePolling()
{
    ToolbarObjects o;
    VoteControlWidget panel(&o.parameters, o.settings.get(), o.actions.get(), &o.baseEvents, &o.style, nullptr);
    panel.refreshUiOnStartVotes(false);
    QVERIFY(panel.isPolling());
    QVERIFY(panel.voteTriggerButton()->isChecked());
    QVERIFY(!panel.optionButton()->isEnabled());
    QCOMPARE(panel.voteTriggerButton()->menu(), static_cast<QMenu *>(nullptr));
    panel.rightArrowClicked();
    // Called directly, because with the menu gone from the button a user could not make this
    // choice; the panel itself must refuse it.
    panel.modeSelected(panel.modeAction(IVoteConstants::ShortAnswer));
    QCOMPARE(panel.getMode(), IVoteConstants::MultipleChoice);
    QCOMPARE(o.parameters.voteMode, int(IVoteConstants::MultipleChoice));
    QCOMPARE(panel.voteTriggerButton()->text(), modeName(IVoteConstants::MultipleChoice));
    // The end of a poll takes several calls. Stopping leaves the trigger disabled, and the menu
    // and options button are expected back after refreshWindowForVote() and setPolling(false).
    panel.refreshUiOnStopVotes();
    QVERIFY(!panel.voteTriggerButton()->isEnabled());
    panel.refreshWindowForVote();
    panel.setPolling(false);
    QCOMPARE(panel.voteTriggerButton()->menu(), panel.getModeMenu());
    QVERIFY(panel.optionButton()->isEnabled());
    panel.disableControl();
    QVERIFY(!panel.voteTriggerButton()->isEnabled());
    QVERIFY(!panel.optionButton()->isEnabled());
    QVERIFY(!panel.showBarchartButton()->isEnabled());
}

void TestToolbarPanels::mcOnlyHasNoMenuAndIgnoresArrows()
{
    ToolbarObjects o;
    // Set before the panel is built, so that the panel starts without a mode menu.
    o.settings->setMcOnly(true);
    VoteControlWidget panel(&o.parameters, o.settings.get(), o.actions.get(), &o.baseEvents, &o.style, nullptr);
    QCOMPARE(panel.voteTriggerButton()->menu(), static_cast<QMenu *>(nullptr));
    panel.rightArrowClicked();
    panel.leftArrowClicked();
    QCOMPARE(panel.getMode(), IVoteConstants::MultipleChoice);
    // Switching long answer on must not bring the menu back while only multiple choice is allowed.
    panel.setLongAnswerModeEnabled(true);
    QCOMPARE(panel.voteTriggerButton()->menu(), static_cast<QMenu *>(nullptr));
}

// The call may be repeated: a second true adds no second entry. Switching off removes the mode
// from both the menu and the offered list, and switching on again puts it back at the end.
void TestToolbarPanels::longAnswerOfferedTwiceHasOneEntry()
{
    ToolbarObjects o;
    VoteControlWidget panel(&o.parameters, o.settings.get(), o.actions.get(), &o.baseEvents, &o.style, nullptr);
    panel.setLongAnswerModeEnabled(true);
    panel.setLongAnswerModeEnabled(true);
    const QStringList texts = menuTexts(panel.getModeMenu());
    QCOMPARE(texts.count(modeName(IVoteConstants::LongAnswer)), 1);
    QCOMPARE(texts.last(), modeName(IVoteConstants::LongAnswer));
    panel.setLongAnswerModeEnabled(false);
    QVERIFY(!menuTexts(panel.getModeMenu()).contains(modeName(IVoteConstants::LongAnswer)));
    QVERIFY(!panel.offeredModes().contains(IVoteConstants::LongAnswer));
    panel.setLongAnswerModeEnabled(true);
    QCOMPARE(menuTexts(panel.getModeMenu()).last(), modeName(IVoteConstants::LongAnswer));
    QVERIFY(panel.offeredModes().contains(IVoteConstants::LongAnswer));
}

void TestToolbarPanels::withdrawingCurrentLongAnswerFallsBackToMultipleChoice()
{
    ToolbarObjects o;
    VoteControlWidget panel(&o.parameters, o.settings.get(), o.actions.get(), &o.baseEvents, &o.style, nullptr);
    panel.setLongAnswerModeEnabled(true);
    // One step left from multiple choice wraps round to long answer, the last mode.
    panel.leftArrowClicked();
    QCOMPARE(panel.getMode(), IVoteConstants::LongAnswer);
    // The current mode is being withdrawn, so the panel must leave it, and tell the shared
    // parameters, instead of staying in a mode that is no longer offered.
    panel.setLongAnswerModeEnabled(false);
    QCOMPARE(panel.getMode(), IVoteConstants::MultipleChoice);
    QCOMPARE(o.parameters.voteMode, int(IVoteConstants::MultipleChoice));
    QCOMPARE(panel.voteTriggerButton()->text(), modeName(IVoteConstants::MultipleChoice));
    QVERIFY(panel.modeAction(IVoteConstants::MultipleChoice)->isChecked());
    // The ring is now one shorter: the same step that led to long answer before leads to short
    // answer.
    panel.leftArrowClicked();
    QCOMPARE(panel.getMode(), IVoteConstants::ShortAnswer);
}

void TestToolbarPanels::selfPacedStartShowsItsName()
{
    ToolbarObjects o;
    VoteControlWidget panel(&o.parameters, o.settings.get(), o.actions.get(), &o.baseEvents, &o.style, nullptr);
    // The flag marks the poll as self-paced, so the button shows that name in place of the mode's.
    panel.refreshUiOnStartVotes(true);
    QCOMPARE(panel.voteTriggerButton()->text(), QStringLiteral("Self-Paced\nPolling"));
    QCOMPARE(panel.voteTriggerButton()->menu(), static_cast<QMenu *>(nullptr));
    panel.refreshUiOnStopVotes();
    panel.setPolling(false);
    // The end of the poll doesn't restore the mode's name; the self-paced text stays until a mode
    // is chosen.
    QCOMPARE(panel.voteTriggerButton()->text(), QStringLiteral("Self-Paced\nPolling"));
    panel.modeSelected(panel.modeAction(IVoteConstants::Numeric));
    QCOMPARE(panel.voteTriggerButton()->text(), modeName(IVoteConstants::Numeric));
}

void TestToolbarPanels::languageChangeResetsMode()
{
    ToolbarObjects o;
    VoteControlWidget panel(&o.parameters, o.settings.get(), o.actions.get(), &o.baseEvents, &o.style, nullptr);
    // The tooltips are set through properties, and the language change is expected to replace
    // them: the trigger's becomes empty and the chart button's returns to its default text.
    panel.setProperty("toolTipVoteTrigger", QStringLiteral("Start/ stop polling"));
    panel.setProperty("toolTipShowHideCharts", QStringLiteral("Show/ hide results"));
    QCOMPARE(panel.voteTriggerButton()->toolTip(), QStringLiteral("Start/ stop polling"));
    QCOMPARE(panel.showBarchartButton()->toolTip(), QStringLiteral("Show/ hide results"));
    // Moves to numeric and switches anonymous on first, so that the reset by the language change
    // can be seen.
    panel.rightArrowClicked();
    o.action(AnonymousPolling)->setChecked(true);
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers at once and takes no ownership, so the event can live on the stack and
    // the results can be checked straight after.
    QApplication::sendEvent(&panel, &change);
    QCOMPARE(panel.getMode(), IVoteConstants::MultipleChoice);
    QCOMPARE(o.parameters.voteMode, int(IVoteConstants::MultipleChoice));
    QVERIFY(!o.parameters.anonymous);
    QCOMPARE(panel.voteTriggerButton()->text(), modeName(IVoteConstants::MultipleChoice));
    QCOMPARE(panel.voteTriggerButton()->toolTip(), QString());
    QCOMPARE(panel.showBarchartButton()->toolTip(), QStringLiteral("Switch on/off the display of histogram window"));
    // The action and the label are left as they were.
    QVERIFY(o.action(AnonymousPolling)->isChecked());
    QVERIFY(!panel.apModeLabel()->isHidden());
}

void TestToolbarPanels::anonymousToggles()
{
    ToolbarObjects o;
    VoteControlWidget panel(&o.parameters, o.settings.get(), o.actions.get(), &o.baseEvents, &o.style, nullptr);
    // Toggling the action is enough: the panel listens to it and updates both the shared flag and
    // the label before toggle() returns.
    o.action(AnonymousPolling)->toggle();
    QVERIFY(o.parameters.anonymous);
    QVERIFY(!panel.apModeLabel()->isHidden());
    o.action(AnonymousPolling)->toggle();
    QVERIFY(!o.parameters.anonymous);
    QVERIFY(panel.apModeLabel()->isHidden());
}

// The panel's own signal goes out inside the click, while the two actions fire only after control
// is back in the event loop. All three counts are read before any events are processed to tell
// these apart.
void TestToolbarPanels::triggerRelayIsQueued()
{
    ToolbarObjects o;
    VoteControlWidget panel(&o.parameters, o.settings.get(), o.actions.get(), &o.baseEvents, &o.style, nullptr);
    QSignalSpy startStop(o.action(StartStop), &QAction::triggered);
    QSignalSpy chart(o.action(ShowHideChart), &QAction::triggered);
    QSignalSpy relayed(&panel, &VoteControlWidget::on_voteTriggerButton_clicked);
    panel.voteTriggerButton()->click();
    panel.showBarchartButton()->click();
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(startStop.count(), 0);
    QCOMPARE(chart.count(), 0);
    QTRY_COMPARE(startStop.count(), 1);
    QTRY_COMPARE(chart.count(), 1);
    // Bounded: checks that each click is relayed once only.
    QTest::qWait(20);
    QCOMPARE(startStop.count(), 1);
    QCOMPARE(chart.count(), 1);
}

void TestToolbarPanels::remoteArrowsStepModes()
{
    ToolbarObjects o;
    VoteControlWidget panel(&o.parameters, o.settings.get(), o.actions.get(), &o.baseEvents, &o.style, nullptr);
    // The bridge's own calls, as the driver makes them (a hidden panel still follows).
    o.baseEvents.instructorRemoteCommandRight();
    QTRY_COMPARE(panel.getMode(), IVoteConstants::Numeric);
    o.baseEvents.instructorRemoteCommandLeft();
    // Two steps left from numeric pass multiple choice and wrap to long answer. It can be reached
    // although it was never switched on, because it is offered from construction and only missing
    // from the menu.
    o.baseEvents.instructorRemoteCommandLeft();
    QTRY_COMPARE(panel.getMode(), IVoteConstants::LongAnswer);
}

// The buttons are centred vertically in both sizes. The trigger, for example, has 6 above and
// below its 24 in a height of 36, and 8 around its 32 in a height of 48.
void TestToolbarPanels::controlSizes()
{
    ToolbarObjects o;
    VoteControlWidget panel(&o.parameters, o.settings.get(), o.actions.get(), &o.baseEvents, &o.style, nullptr);
    panel.applySmallSizes();
    QCOMPARE(panel.size(), QSize(130, 36));
    QCOMPARE(panel.voteTriggerButton()->geometry(), QRect(1, 6, 66, 24));
    QCOMPARE(panel.voteTriggerButton()->iconSize(), QSize(2, 2));
    QCOMPARE(panel.showBarchartButton()->geometry(), QRect(73, 6, 24, 24));
    QCOMPARE(panel.optionButton()->geometry(), QRect(105, 13, 18, 10));
    QCOMPARE(panel.apModeLabel()->geometry(), QRect(98, 2, 55, 14));
    // Applied to the same panel after the small sizes, so every value set for small must be
    // replaced.
    panel.applyNormalSizes();
    QCOMPARE(panel.size(), QSize(174, 48));
    QCOMPARE(panel.voteTriggerButton()->geometry(), QRect(1, 8, 90, 32));
    QCOMPARE(panel.showBarchartButton()->geometry(), QRect(99, 8, 32, 32));
    QCOMPARE(panel.optionButton()->geometry(), QRect(140, 17, 24, 14));
    QCOMPARE(panel.apModeLabel()->geometry(), QRect(130, 2, 62, 16));
}

QTEST_MAIN(TestToolbarPanels)
#include "tst_toolbarpanels.moc"
