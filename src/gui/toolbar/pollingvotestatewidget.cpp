/*
 * Shows a running poll's time and vote count, with two buttons that pass clicks on to the timer
 * actions. The count is pushed in through setVoteCount(), while the time is pulled from the
 * VoteTimer by refreshLcd(). lcdTimer drives that refresh from refreshUiOnStartVotes() until
 * refreshUiOnStopVotes(), which also show and hide the panel. Without actions the buttons have no
 * effect, and without a timer the time label keeps its text.
 */
#include "gui/toolbar/pollingvotestatewidget.h"

#include "gui/actions/actionlist.h"
#include "sessionfiles/votetimer.h"
#include "ui_pollingvotestatewidget.h"

#include <QAction>
#include <QEvent>
#include <QTimer>

PollingVoteStateWidget::PollingVoteStateWidget(ActionList *actions, VoteTimer *timer, IDesignStyle *style,
                                               QWidget *parent)
    : QWidget(parent),
      lcdTimer(new QTimer(this)),
      ui(new Ui::PollingVoteStateWidget),
      actions(actions),
      timer(timer),
      style(style)
{
    ui->setupUi(this);
    ui->timerLabel->setText(QStringLiteral("00:00"));
    QAction *increase = actions ? actions->action(IncreaseTimer) : nullptr;
    QAction *decrease = actions ? actions->action(DecreaseTimer) : nullptr;
    // Holding the action lets a shortcut it may carry work through this panel as well as through
    // the button.
    if (increase)
        ui->whiteFrame->addAction(increase);
    if (decrease)
        ui->whiteFrame->addAction(decrease);
    setVoteCount(0);
    hide();
    ui->addTimeButton->setEnabled(true);
    ui->subtractTimeButton->setEnabled(true);
    connect(lcdTimer, &QTimer::timeout, this, &PollingVoteStateWidget::refreshLcd);
    // Queued: the timer actions fire after the click has been handled.
    if (increase)
        connect(ui->addTimeButton, SIGNAL(clicked()), increase, SIGNAL(triggered()), Qt::QueuedConnection);
    // The click emits triggered() straight away, so the action's own enabled state is not looked
    // at; the button's enabled state decides.
    if (decrease)
        connect(ui->subtractTimeButton, SIGNAL(clicked()), decrease, SIGNAL(triggered()), Qt::QueuedConnection);
}

void PollingVoteStateWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form would put its sample count and time back.
        const QString count = ui->totalVoteNumberLabel->text();
        const QString time = ui->timerLabel->text();
        ui->retranslateUi(this);
        ui->totalVoteNumberLabel->setText(count);
        ui->timerLabel->setText(time);
    }
    QWidget::changeEvent(event);
}

PollingVoteStateWidget::~PollingVoteStateWidget()
{
    // A deleted QObject leaves its parent's child list, so the timer is not deleted twice. The ui
    // struct is no QObject and needs its own delete.
    delete lcdTimer;
    delete ui;
}

void PollingVoteStateWidget::setVoteCount(const int &count)
{
    // Padded on the left to four characters: 7 becomes three spaces and "7", while 12345 is shown
    // whole.
    ui->totalVoteNumberLabel->setText(QStringLiteral("%1").arg(count, 4));
}

void PollingVoteStateWidget::refreshUiOnStartVotes(bool isSppSession)
{
    Q_UNUSED(isSppSession)
    setVoteCount(0);
    ui->addTimeButton->setEnabled(true);
    ui->subtractTimeButton->setEnabled(true);
    // Without a timer the poll is treated as not counting down, so both buttons stay hidden.
    const bool countdown = timer && timer->isCountdown();
    ui->addTimeButton->setVisible(countdown);
    ui->subtractTimeButton->setVisible(countdown);
    show();
    lcdTimer->start(100);
    // The first tick comes 100 ms after the start; this call keeps the previous poll's time from
    // showing until then.
    refreshLcd();
}

void PollingVoteStateWidget::refreshUiOnStopVotes()
{
    ui->addTimeButton->setEnabled(false);
    ui->subtractTimeButton->setEnabled(false);
    hide();
    lcdTimer->stop();
}

void PollingVoteStateWidget::refreshLcd()
{
    if (timer)
        ui->timerLabel->setText(timer->getTimeString());
}

void PollingVoteStateWidget::applyNormalSizes()
{
    setFixedSize(186, 48);
    ui->whiteFrame->setGeometry(0, 4, 175, 40);
    ui->addTimeButton->setFixedSize(12, 12);
    // The two 12-pixel buttons are stacked from y 12 to 36, level with the 24-pixel labels.
    ui->addTimeButton->move(86, 12);
    ui->subtractTimeButton->setFixedSize(12, 12);
    ui->subtractTimeButton->move(86, 24);
    ui->timerLabel->setGeometry(3, 12, 80, 24);
    ui->totalVoteNumberLabel->setGeometry(101, 12, 70, 24);
}

void PollingVoteStateWidget::applySmallSizes()
{
    // About three quarters of the normal layout: 186 by 48 becomes 140 by 36.
    setFixedSize(140, 36);
    ui->whiteFrame->setGeometry(0, 3, 132, 30);
    ui->addTimeButton->setFixedSize(9, 9);
    ui->addTimeButton->move(65, 9);
    ui->subtractTimeButton->setFixedSize(9, 9);
    ui->subtractTimeButton->move(65, 18);
    ui->timerLabel->setGeometry(3, 9, 60, 18);
    ui->totalVoteNumberLabel->setGeometry(75, 9, 55, 18);
}

QLabel *PollingVoteStateWidget::timerLabel() const
{
    return ui->timerLabel;
}

QLabel *PollingVoteStateWidget::voteCountLabel() const
{
    return ui->totalVoteNumberLabel;
}

QToolButton *PollingVoteStateWidget::addTimeButton() const
{
    return ui->addTimeButton;
}

QToolButton *PollingVoteStateWidget::subtractTimeButton() const
{
    return ui->subtractTimeButton;
}
