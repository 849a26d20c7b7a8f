/*
 * Paints tool buttons as push buttons: each style intercepts drawComplexControl, turns the
 * button's current state into a push button option and draws that instead. The two styles differ
 * only in the asDefault flag they give pushButtonOption, which decides on the default look and on
 * when a pressed button appears sunken.
 */
#include "gui/widgets/toolpushbuttonstyle.h"

#include <QMenu>
#include <QStyleOptionButton>
#include <QToolButton>

namespace {

// Reads the button itself rather than the option the style was handed. initFrom fills in the
// general widget state such as rectangle and palette; what is particular to buttons is added
// afterwards.
QStyleOptionButton pushButtonOption(const QToolButton *button, bool asDefault)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = QStyleOptionButton::None;
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    const bool hasDefaultAction = button->defaultAction() != nullptr;
    // Without a default action, even the default style draws an ordinary button.
    if (asDefault && hasDefaultAction)
        option.features |= QStyleOptionButton::AutoDefaultButton | QStyleOptionButton::DefaultButton;
    // An open menu counts as pressed, so the button can look held down for as long as its menu
    // shows.
    const bool pressed = button->isDown() || (button->menu() && button->menu()->isVisible());
    if (pressed && (asDefault || hasDefaultAction))
        option.state |= QStyle::State_Sunken;
    if (button->isChecked())
        option.state |= QStyle::State_On;
    if (!button->isDown())
        option.state |= QStyle::State_Raised;
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return option;
}

} // namespace

ToolPushButtonStyle::ToolPushButtonStyle() : QProxyStyle(nullptr) {}

void ToolPushButtonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                             QPainter *painter, const QWidget *widget) const
{
    const auto *button = qobject_cast<const QToolButton *>(widget);
    if (!button) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QStyleOptionButton pushOption = pushButtonOption(button, false);
    // Going through proxy() lets a style wrapped around this one take part in the drawing.
    proxy()->drawControl(QStyle::CE_PushButton, &pushOption, painter, button);
}

ToolDefaultPushButtonStyle::ToolDefaultPushButtonStyle() : QProxyStyle(nullptr) {}

void ToolDefaultPushButtonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                    QPainter *painter, const QWidget *widget) const
{
    const auto *button = qobject_cast<const QToolButton *>(widget);
    if (!button) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QStyleOptionButton pushOption = pushButtonOption(button, true);
    proxy()->drawControl(QStyle::CE_PushButton, &pushOption, painter, button);
}
