#pragma once

#include <QProxyStyle>

// Draws a tool button as a push button (sunken only when the button also has
// a default action). Other widgets are drawn by the application's style.
class ToolPushButtonStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ToolPushButtonStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};

// Draws a tool button as a default push button when it has a default action.
class ToolDefaultPushButtonStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ToolDefaultPushButtonStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};
