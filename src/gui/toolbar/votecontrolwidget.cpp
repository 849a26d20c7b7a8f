/*
 * Turns button clicks, menu choices and the instructor remote's arrows into one current vote mode,
 * and copies that mode and the anonymous flag into the shared session parameters. The menu and the
 * arrows both pass through modeSelected(), which ignores them while a poll runs, and then
 * applyMode(). The map from mode to action drives the arrows, the texts and the lookup from action
 * back to mode. Whether a poll runs is told from outside through setPolling() or
 * refreshUiOnStartVotes(); a click merely forwards a request. The constructor builds the menu
 * actions first, names them next and selects a mode last, because each step reads the result of
 * the one before.
 */
#include "gui/toolbar/votecontrolwidget.h"

#include "core/tmq7logging.h"
#include "driver/sessionsparameters.h"
#include "gui/actions/actionlist.h"
#include "gui/toolbar/idesignstyle.h"
#include "gui/widgets/menunofocus.h"
#include "model/basemanagementeventsqt.h"
#include "model/voteconstantsqt.h"
#include "settings/tallomirsettings.h"
#include "ui_votecontrolwidget.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QIcon>

VoteControlWidget::VoteControlWidget(SessionsParameters *parameters, TallomirSettings *settings, ActionList *actions,
                                     BaseManagementEventsQt *baseEvents, IDesignStyle *style, QWidget *parent)
    : QWidget(parent),
      ui(new Ui::VoteControlWidget),
      parameters(parameters),
      settings(settings),
      actions(actions),
      baseEvents(baseEvents),
      style(style)
{
    // Kept ahead of the icon load below, because a ":/" path resolves only once its resources are
    // registered.
    tallomir::initToolbarResources();
    ui->setupUi(this);
    ui->voteTriggerButton->setEnabled(true);
    ui->voteTriggerButton->setFocus(Qt::OtherFocusReason);
    ui->voteTriggerButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ui->voteTriggerButton->setIcon(QIcon(QStringLiteral(":/Styles/White/Large/empty.svg")));

    ui->APModeLabel->hide();
    QAction *startStop = actions ? actions->action(StartStop) : nullptr;
    QAction *showHide = actions ? actions->action(ShowHideChart) : nullptr;
    if (startStop)
        ui->voteTriggerButton->addAction(startStop);
    if (showHide)
        ui->showBarchartToolButton->addAction(showHide);
    // Adding an action to a button ties the action to that widget. With this policy a right click
    // is not handled by the button but left to its parent.
    ui->voteTriggerButton->setContextMenuPolicy(Qt::NoContextMenu);
    ui->showBarchartToolButton->setContextMenuPolicy(Qt::NoContextMenu);

    connect(ui->voteTriggerButton, &QToolButton::clicked, this, &VoteControlWidget::startStopClicked);
    // In MenuButtonPopup mode Qt opens the menu from the arrow part alone; this connection makes
    // the main part of the button open it too.
    connect(ui->optionToolButton, &QToolButton::clicked, ui->optionToolButton, &QToolButton::showMenu);
    // No method here emits on_voteTriggerButton_clicked(). A setupUi() that ends with
    // connectSlotsByName(), as uic writes it, links a button's clicked() to a member named on_,
    // object name, _clicked, signals included. Renaming the button or the signal would cut that
    // link without a build error.
    connect(this, &VoteControlWidget::on_voteTriggerButton_clicked, this, &VoteControlWidget::voteSessionChanged);
    // Queued: the state machine sees the action after the click is handled.
    if (showHide)
        connect(this, SIGNAL(on_showBarchartToolButton_clicked()), showHide, SIGNAL(triggered()), Qt::QueuedConnection);
    // Emits the action's triggered() signal directly instead of calling trigger(), so the action's
    // enabled state is not consulted and a checkable action does not toggle. Being queued, it also
    // needs a running event loop.
    if (startStop)
        connect(this, SIGNAL(on_voteTriggerButton_clicked()), startStop, SIGNAL(triggered()), Qt::QueuedConnection);
    if (QAction *anonymousAction = actions ? actions->action(AnonymousPolling) : nullptr)
        connect(anonymousAction, &QAction::toggled, this, &VoteControlWidget::anonymusClicked);
    if (baseEvents) {
        connect(baseEvents, &BaseManagementQtSignals::instructorRemoteCommandLeftSignal, this,
                &VoteControlWidget::leftArrowClicked);
        connect(baseEvents, &BaseManagementQtSignals::instructorRemoteCommandRightSignal, this,
                &VoteControlWidget::rightArrowClicked);
    }

    modeMenu = new MenuNoFocus(ui->voteTriggerButton);
    modeGroup = new QActionGroup(ui->voteTriggerButton);
    const VoteConstantsQt constants;
    const QMap<IVoteConstants::VoteMode, QString> names = constants.getVoteModeNames();
    // QMap iterates in ascending key order, so the enum's numeric values decide the order of the
    // menu and of the arrow keys. SelfPaced is left out because it cannot be picked here;
    // refreshUiOnStartVotes() shows its name instead.
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.key() == IVoteConstants::SelfPaced)
            continue;
        QAction *action;
        // The widget owns this action, not the menu, so it outlives being taken out of the menu
        // and can be put back. It enters the map here but not the menu; setLongAnswerModeEnabled()
        // adds it there.
        if (it.key() == IVoteConstants::LongAnswer) {
            action = new QAction(this);
            longAnswerAction = action;
        } else {
            action = modeMenu->addAction(QString());
        }
        // A QActionGroup is exclusive by default: checking one mode unchecks the previous one,
        // which the arrow keys and the resets rely on.
        modeGroup->addAction(action);
        action->setCheckable(true);
        modeActions.insert(it.key(), action);
    }
    // The actions were created without text. This has to run before resetToMultipleChoice(), which
    // copies an action's text to the button.
    retranslate();

    // Read once: a later change of the setting does not reach this widget. When true, the button
    // has no mode menu and the arrows do nothing; without settings it is false and the modes can
    // be chosen.
    mcOnly = settings ? settings->getMcOnly() : false;
    ui->voteTriggerButton->setMenu(mcOnly ? nullptr : modeMenu);
    ui->voteTriggerButton->setPopupMode(QToolButton::MenuButtonPopup);

    if (actions) {
        ui->optionToolButton->setMenu(actions->toolbarMenu);
        for (int key : actions->toolbarMenuKeys) {
            if (QAction *action = actions->action(key))
                ui->optionToolButton->addAction(action);
        }
    }
    ui->optionToolButton->setPopupMode(QToolButton::MenuButtonPopup);

    resetToMultipleChoice();

    connect(modeMenu, &QMenu::triggered, this, &VoteControlWidget::modeSelected);
    refreshWindowForVote();
    connect(ui->optionToolButton, &QToolButton::clicked, this, &VoteControlWidget::vclicked);
}

VoteControlWidget::~VoteControlWidget()
{
    // Both objects are children of the trigger button. Deleting them here, before the QWidget
    // destructor removes the remaining children, detaches them from the button, so they are not
    // deleted twice. Deleting ui frees just the struct of pointers, not the widgets.
    delete modeMenu;
    delete modeGroup;
    delete ui;
}

void VoteControlWidget::resetToMultipleChoice()
{
    // value() returns null for a missing key and the next line dereferences the result, so
    // MultipleChoice must stay in the map. LongAnswer is the one key that is ever removed.
    QAction *multipleChoice = modeActions.value(IVoteConstants::MultipleChoice);
    multipleChoice->setChecked(true);
    modeMenu->setActiveAction(multipleChoice);
    mode = IVoteConstants::MultipleChoice;
    anonymous = false;
    if (parameters) {
        parameters->voteMode = mode;
        parameters->anonymous = false;
    }
    ui->voteTriggerButton->setText(multipleChoice->text());
}

void VoteControlWidget::setToolTipVoteTrigger(const QString &text)
{
    m_toolTipVoteTrigger = text;
    ui->voteTriggerButton->setToolTip(text);
}

void VoteControlWidget::setToolTipShowHideCharts(const QString &text)
{
    m_toolTipShowHideCharts = text;
    ui->showBarchartToolButton->setToolTip(text);
}

void VoteControlWidget::vclicked()
{
    TMQ7_DEBUG() << "options button clicked";
}

void VoteControlWidget::startStopClicked(bool check)
{
    TMQ7_DEBUG() << "start/stop clicked, checked:" << check;
}

void VoteControlWidget::voteSessionChanged()
{
    if (!polling) {
        if (QAction *checked = modeGroup->checkedAction())
            TMQ7_DEBUG() << "starting a poll in mode" << checked->text();
    }
}

void VoteControlWidget::modeSelected(QAction *selectedActions)
{
    TMQ7_DEBUG() << "action selected" << (selectedActions ? selectedActions->text() : QString());
    // The mode is frozen during a poll, so the parameters keep the mode the poll started with.
    if (polling)
        return;
    applyMode(selectedActions);
}

void VoteControlWidget::applyMode(QAction *action)
{
    // Searches the map backwards, from action to mode. An action that is not in the map, or null,
    // selects MultipleChoice; with null the button also keeps its old text.
    IVoteConstants::VoteMode chosen = IVoteConstants::MultipleChoice;
    for (auto it = modeActions.cbegin(); it != modeActions.cend(); ++it) {
        if (it.value() == action) {
            chosen = it.key();
            break;
        }
    }
    mode = chosen;
    if (parameters)
        parameters->voteMode = chosen;
    if (action)
        ui->voteTriggerButton->setText(action->text());
}

void VoteControlWidget::chooseAction(QAction *action)
{
    // setChecked() emits toggled() but not the menu's triggered(), so checking the action would
    // not change the mode. That is why modeSelected() is called explicitly. The action must not be
    // null.
    modeSelected(action);
    action->setChecked(true);
    modeMenu->setActiveAction(action);
}

void VoteControlWidget::leftArrowClicked()
{
    TMQ7_DEBUG() << "LEFT CLICKED!!";
    if (polling || mcOnly || modeActions.isEmpty())
        return;
    // Steps to the next lower key and wraps. With modes at keys 1, 3 and 5, left from 3 gives 1
    // and left from 1 gives 5. A current mode missing from the map also lands on the last entry.
    // std::prev() needs a non-empty map, which the check above ensures.
    auto it = modeActions.constFind(mode);
    if (it == modeActions.cend()) {
        it = std::prev(modeActions.cend());
    } else if (it == modeActions.cbegin()) {
        TMQ7_DEBUG() << "returning at end";
        it = std::prev(modeActions.cend());
    } else {
        --it;
    }
    chooseAction(it.value());
}

void VoteControlWidget::rightArrowClicked()
{
    TMQ7_DEBUG() << "RIGHT CLICKED!!";
    if (polling || mcOnly || modeActions.isEmpty())
        return;
    auto it = modeActions.constFind(mode);
    if (it == modeActions.cend()) {
        it = modeActions.cbegin();
    } else {
        // Advance first, then test for the end, so the end iterator is not dereferenced. With keys
        // 1, 3 and 5, right from 3 gives 5 and right from 5 wraps to 1.
        ++it;
        if (it == modeActions.cend()) {
            TMQ7_DEBUG() << "returning at beginning";
            it = modeActions.cbegin();
        }
    }
    chooseAction(it.value());
}

void VoteControlWidget::setLongAnswerModeEnabled(bool enable)
{
    // Do not shorten this to an early return: the flag starts true while the menu still lacks the
    // entry, so the first call with true adds it here. Removing before adding prevents a
    // duplicate.
    if (enable == longAnswerEnabled) {
        modeMenu->removeAction(longAnswerAction);
        if (enable)
            modeMenu->addAction(longAnswerAction);
    } else if (!enable) {
        longAnswerEnabled = false;
        modeActions.remove(IVoteConstants::LongAnswer);
        modeMenu->removeAction(longAnswerAction);
        // The next poll must not run in a mode that is no longer offered.
        if (mode == IVoteConstants::LongAnswer) {
            QAction *multipleChoice = modeActions.value(IVoteConstants::MultipleChoice);
            applyMode(multipleChoice);
            multipleChoice->setChecked(true);
            modeMenu->setActiveAction(multipleChoice);
        }
    } else {
        longAnswerEnabled = true;
        modeActions.insert(IVoteConstants::LongAnswer, longAnswerAction);
        // The entry goes to the end of the menu, while the arrows still reach the mode at its
        // place in key order.
        modeMenu->removeAction(longAnswerAction);
        modeMenu->addAction(longAnswerAction);
    }
    attachModeMenu();
}

void VoteControlWidget::attachModeMenu()
{
    // Clearing the button's menu does not delete it: setMenu() takes no ownership, so the same
    // menu can be attached again later.
    ui->voteTriggerButton->setMenu(mcOnly ? nullptr : modeMenu);
}

void VoteControlWidget::anonymusClicked(bool value)
{
    // Connected to toggled(), so it also runs when code changes the action's check mark, not just
    // on a user's click.
    anonymous = value;
    if (parameters)
        parameters->anonymous = value;
    if (value) {
        TMQ7_DEBUG() << "Anonymus polling";
        ui->APModeLabel->show();
    } else {
        TMQ7_DEBUG() << "Clear polling";
        ui->APModeLabel->hide();
    }
}

void VoteControlWidget::refreshWindowForVote()
{
    ui->voteTriggerButton->setEnabled(true);
    attachModeMenu();
}

void VoteControlWidget::setPolling(bool _polling)
{
    polling = _polling;
    ui->voteTriggerButton->setEnabled(true);
    // setChecked() does not emit clicked(), so showing the state here does not send another start
    // or stop request.
    ui->voteTriggerButton->setChecked(_polling);
    ui->optionToolButton->setEnabled(!_polling);
    ui->showBarchartToolButton->setEnabled(true);
}

void VoteControlWidget::refreshUiOnStartVotes(bool isSppSession)
{
    // The menu is detached for the duration of the poll, and refreshWindowForVote() attaches it
    // again. For a self-paced session just the button text changes; mode and the shared parameters
    // keep the mode picked before.
    setPolling(true);
    ui->voteTriggerButton->setMenu(nullptr);
    if (isSppSession) {
        const VoteConstantsQt constants;
        ui->voteTriggerButton->setText(constants.getVoteModeName(IVoteConstants::SelfPaced));
    }
}

void VoteControlWidget::refreshUiOnStopVotes()
{
    // Blocks a second stop request. The polling flag stays set; setPolling() or
    // refreshWindowForVote() enables the button again.
    ui->voteTriggerButton->setEnabled(false);
}

void VoteControlWidget::disableControl()
{
    // setPolling(false) enables all three again, whereas refreshWindowForVote() enables just the
    // trigger button.
    ui->voteTriggerButton->setEnabled(false);
    ui->optionToolButton->setEnabled(false);
    ui->showBarchartToolButton->setEnabled(false);
}

void VoteControlWidget::retranslate()
{
    ui->optionToolButton->setToolTip(tr("View toolbar options"));
    // The names are translated as the constants are made.
    const QMap<IVoteConstants::VoteMode, QString> names = VoteConstantsQt().getVoteModeNames();
    for (auto it = modeActions.cbegin(); it != modeActions.cend(); ++it)
        it.value()->setText(names.value(it.key()));
}

void VoteControlWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's own texts come first, then the mode names, and the button text last because
        // it copies the new name. A language change also discards the chosen mode: the widget and
        // the shared parameters both go back to MultipleChoice.
        ui->retranslateUi(this);
        retranslate();
        QAction *multipleChoice = modeActions.value(IVoteConstants::MultipleChoice);
        multipleChoice->setChecked(true);
        modeMenu->setActiveAction(multipleChoice);
        mode = IVoteConstants::MultipleChoice;
        anonymous = false;
        if (parameters) {
            parameters->voteMode = mode;
            parameters->anonymous = false;
        }
        ui->voteTriggerButton->setText(multipleChoice->text());
    }
    QWidget::changeEvent(event);
}

void VoteControlWidget::applyNormalSizes()
{
    // Positions are absolute and belong to these sizes, so change them together. The trigger
    // button is centred vertically: (48 - 32) / 2 = 8. Horizontally it ends at 1 + 90 = 91, the
    // chart button covers 99 to 131, and the options button starts at 140.
    setFixedSize(174, 48);
    ui->voteTriggerButton->setFixedSize(90, 32);
    ui->voteTriggerButton->move(1, 8);
    ui->showBarchartToolButton->setFixedSize(32, 32);
    ui->showBarchartToolButton->move(99, 8);
    ui->optionToolButton->setFixedSize(24, 14);
    ui->optionToolButton->move(140, 17);
    ui->APModeLabel->setFixedSize(62, 16);
    ui->APModeLabel->move(130, 2);
}

void VoteControlWidget::applySmallSizes()
{
    // The same arrangement in a height of 36: (36 - 24) / 2 = 6 for the large buttons and (36 -
    // 10) / 2 = 13 for the options button.
    setFixedSize(130, 36);
    ui->voteTriggerButton->setFixedSize(66, 24);
    ui->voteTriggerButton->move(1, 6);
    ui->voteTriggerButton->setIconSize(QSize(2, 2));
    ui->showBarchartToolButton->setFixedSize(24, 24);
    ui->showBarchartToolButton->move(73, 6);
    ui->optionToolButton->setFixedSize(18, 10);
    ui->optionToolButton->move(105, 13);
    ui->APModeLabel->setFixedSize(55, 14);
    ui->APModeLabel->move(98, 2);
}

QMenu *VoteControlWidget::getModeMenu() const
{
    return modeMenu;
}

QToolButton *VoteControlWidget::voteTriggerButton() const
{
    return ui->voteTriggerButton;
}

QToolButton *VoteControlWidget::showBarchartButton() const
{
    return ui->showBarchartToolButton;
}

QToolButton *VoteControlWidget::optionButton() const
{
    return ui->optionToolButton;
}

QLabel *VoteControlWidget::apModeLabel() const
{
    return ui->APModeLabel;
}

void VoteControlWidget::selectDefaultMode()
{
    // The first entry is the mode with the lowest enum value, which this code does not tie to
    // MultipleChoice.
    if (!modeActions.isEmpty())
        chooseAction(modeActions.first());
}
