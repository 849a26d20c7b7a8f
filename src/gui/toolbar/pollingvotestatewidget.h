#pragma once

#include <QWidget>

namespace Ui {
class PollingVoteStateWidget;
}
class ActionList;
class IDesignStyle;
class QLabel;
class QTimer;
class QToolButton;
class VoteTimer;

// The toolbar's panel while a poll runs: poll timer, vote count and the two
// buttons that lengthen or shorten a count-down.
class PollingVoteStateWidget : public QWidget
{
    Q_OBJECT
public:
    PollingVoteStateWidget(ActionList *actions, VoteTimer *timer, IDesignStyle *style, QWidget *parent);
    ~PollingVoteStateWidget() override;

    void setVoteCount(const int &count);
    void applyNormalSizes();
    void applySmallSizes();

    QLabel *timerLabel() const;
    QLabel *voteCountLabel() const;
    QToolButton *addTimeButton() const;
    QToolButton *subtractTimeButton() const;
    const QTimer *refreshTimer() const { return lcdTimer; }

public slots:
    void refreshUiOnStartVotes(bool isSppSession);
    void refreshUiOnStopVotes();
    void refreshLcd();

protected:
    void changeEvent(QEvent *event) override;

private:
    QTimer *lcdTimer;
    Ui::PollingVoteStateWidget *ui;
    ActionList *actions;
    VoteTimer *timer;
    IDesignStyle *style;
};
