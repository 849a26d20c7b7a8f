/*
 * Declares the widget that owns the vote buttons and the set of modes on offer. Outside code
 * reports the poll's progress through the slots and reads the chosen mode, the flags and the
 * buttons through the getters. The private helpers split a mode change in two: applyMode() records
 * the mode and updates the button text, and chooseAction() also moves the check mark. The flags
 * polling and mcOnly decide whether the remote's arrows have an effect.
 */
#pragma once

#include "model/ivoteconstants.h"

#include <QMap>
#include <QString>
#include <QWidget>

namespace Ui {
// A separate class from the widget of the same name outside this namespace. Declaring it here
// keeps the form's header out of every file that includes this one.
class VoteControlWidget;
}
class ActionList;
class BaseManagementEventsQt;
class IDesignStyle;
class MenuNoFocus;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QToolButton;
class TallomirSettings;
struct SessionsParameters;

// The toolbar's vote controls: start/stop with the vote-mode menu, the chart
// button and the options button. Keeps the chosen mode and the anonymous
// flag in the shared polling parameters.
class VoteControlWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString toolTipVoteTrigger READ toolTipVoteTrigger WRITE setToolTipVoteTrigger)
    Q_PROPERTY(QString toolTipShowHideCharts READ toolTipShowHideCharts WRITE setToolTipShowHideCharts)
public:
    VoteControlWidget(SessionsParameters *parameters, TallomirSettings *settings, ActionList *actions,
                      BaseManagementEventsQt *baseEvents, IDesignStyle *style, QWidget *parent);
    ~VoteControlWidget() override;

    QString toolTipVoteTrigger() const { return m_toolTipVoteTrigger; }
    void setToolTipVoteTrigger(const QString &text);
    QString toolTipShowHideCharts() const { return m_toolTipShowHideCharts; }
    void setToolTipShowHideCharts(const QString &text);

    void selectDefaultMode();
    void setLongAnswerModeEnabled(bool enable);
    void applyNormalSizes();
    void applySmallSizes();

    bool isPolling() const { return polling; }
    bool isAnonymous() const { return anonymous; }
    QMenu *getModeMenu() const;
    // Returns a new list in ascending enum order. LongAnswer is missing from it while that mode is
    // disabled, and SelfPaced is not in the map at all.
    QList<IVoteConstants::VoteMode> offeredModes() const { return modeActions.keys(); }
    // Gives null for a mode that is not on offer, so check the result before using it.
    QAction *modeAction(IVoteConstants::VoteMode mode) const { return modeActions.value(mode); }
    QToolButton *voteTriggerButton() const;
    QToolButton *showBarchartButton() const;
    QToolButton *optionButton() const;
    QLabel *apModeLabel() const;

signals:
    // The constructor refers to the first two by string in SIGNAL(), so a rename still compiles
    // but the connection fails at run time.
    void on_voteTriggerButton_clicked();
    void on_showBarchartToolButton_clicked();
    void on_optionToolButton_clicked();

public slots:
    void vclicked();
    void startStopClicked(bool check);
    void voteSessionChanged();
    void modeSelected(QAction *selectedActions);
    void leftArrowClicked();
    void rightArrowClicked();
    void anonymusClicked(bool value);
    void refreshWindowForVote();
    void setPolling(bool _polling);
    void refreshUiOnStartVotes(bool isSppSession);
    void refreshUiOnStopVotes();
    void disableControl();
    IVoteConstants::VoteMode getMode() const { return mode; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void applyMode(QAction *action);
    void chooseAction(QAction *action);
    void attachModeMenu();
    void resetToMultipleChoice();

    Ui::VoteControlWidget *ui;
    SessionsParameters *parameters;
    TallomirSettings *settings;
    ActionList *actions;
    BaseManagementEventsQt *baseEvents;
    IDesignStyle *style;
    MenuNoFocus *modeMenu = nullptr;
    QActionGroup *modeGroup = nullptr;
    // The order of the keys is the order of the arrow keys. MultipleChoice must remain present,
    // since the resets use its action without a null check.
    QMap<IVoteConstants::VoteMode, QAction *> modeActions;
    // Keeps the action reachable while LongAnswer is out of the map, so enabling the mode again
    // reuses it.
    QAction *longAnswerAction = nullptr;
    IVoteConstants::VoteMode mode = IVoteConstants::MultipleChoice;
    bool polling = false;
    bool anonymous = false;
    bool mcOnly = true;
    bool longAnswerEnabled = true;
    QString m_toolTipVoteTrigger;
    QString m_toolTipShowHideCharts;
};
