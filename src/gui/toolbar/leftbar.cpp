/*
 * Runs the side bar's two buttons: clicks are passed on to the matching actions, while the owner
 * sets the enabled state, the minimized look and one of two fixed size sets. The minimize button's
 * checked state also decides its tooltip.
 */
#include "gui/toolbar/leftbar.h"

#include "gui/actions/actionlist.h"
#include "ui_leftbar.h"

#include <QAction>
#include <QEvent>

LeftBar::LeftBar(ActionList *actions, IDesignStyle *style, TallomirLite *toolbar, QWidget *parent)
    : QWidget(parent), ui(new Ui::LeftBar), actions(actions), style(style), toolbar(toolbar)
{
    ui->setupUi(this);
    applyNormalSizes();
    retranslate();
    // Without an action list the bar is still laid out and labelled, but its clicks lead nowhere.
    if (!actions)
        return;
    QAction *minimize = actions->action(MinimizeApplication);
    QAction *close = actions->action(CloseToolbar);
    if (minimize) {
        ui->minimizeToolButton->addAction(minimize);
        // Signal to signal: the click emits the action's triggered() directly and does not go
        // through trigger(), so the action's own enabled state is not consulted.
        connect(ui->minimizeToolButton, SIGNAL(clicked()), minimize, SIGNAL(triggered()));
    }
    if (close) {
        ui->closeToolButton->addAction(close);
        connect(ui->closeToolButton, SIGNAL(clicked()), close, SIGNAL(triggered()));
    }
}

LeftBar::~LeftBar()
{
    delete ui;
}

void LeftBar::setButtonsDisabled(bool disabled)
{
    ui->closeToolButton->setEnabled(!disabled);
    ui->minimizeToolButton->setEnabled(!disabled);
}

// setChecked() emits no clicked(), so this does not set off the action. The tooltip is refreshed
// afterwards because it reads the new state.
void LeftBar::setMinimized(bool minimized)
{
    ui->minimizeToolButton->setChecked(minimized);
    retranslate();
}

void LeftBar::retranslate()
{
    ui->minimizeToolButton->setToolTip(ui->minimizeToolButton->isChecked() ? tr("Maximize toolbar")
                                                                           : tr("Minimize toolbar"));
    ui->closeToolButton->setToolTip(tr("Close toolbar"));
}

void LeftBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Has to follow retranslateUi(), so that the tooltip for the current state wins over the
        // form's texts.
        retranslate();
    }
    QWidget::changeEvent(event);
}

// Positions are absolute and go with the bar's size: 13 + 14 + 13 fills the width of 40, as 10 +
// 10 + 10 fills 30 in the small set.
void LeftBar::applyNormalSizes()
{
    setFixedSize(40, 48);
    ui->closeToolButton->setFixedSize(14, 14);
    ui->closeToolButton->move(13, 6);
    ui->minimizeToolButton->setFixedSize(14, 14);
    ui->minimizeToolButton->move(13, 26);
}

void LeftBar::applySmallSizes()
{
    setFixedSize(30, 36);
    ui->closeToolButton->setFixedSize(10, 10);
    ui->closeToolButton->move(10, 5);
    ui->minimizeToolButton->setFixedSize(10, 10);
    ui->minimizeToolButton->move(10, 21);
}

QToolButton *LeftBar::closeButton() const
{
    return ui->closeToolButton;
}

QToolButton *LeftBar::minimizeButton() const
{
    return ui->minimizeToolButton;
}
