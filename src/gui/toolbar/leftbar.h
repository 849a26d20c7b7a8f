#pragma once

#include <QWidget>

namespace Ui {
class LeftBar;
}
class ActionList;
class IDesignStyle;
class QToolButton;
class TallomirLite;

// The toolbar's side bar: close and minimize buttons, each relayed to its
// action of the action list.
class LeftBar : public QWidget
{
    Q_OBJECT
public:
    LeftBar(ActionList *actions, IDesignStyle *style, TallomirLite *toolbar, QWidget *parent);
    ~LeftBar() override;

    void setButtonsDisabled(bool disabled);
    void setMinimized(bool minimized);
    void applyNormalSizes();
    void applySmallSizes();

    QToolButton *closeButton() const;
    QToolButton *minimizeButton() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    Ui::LeftBar *ui;
    ActionList *actions;
    IDesignStyle *style;
    TallomirLite *toolbar;
};
