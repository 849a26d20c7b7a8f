#pragma once

#include <QAbstractButton>
#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace tallomir::test {

// User input as the window system hands it over: queued, and delivered by
// the next event loop that lets user input through (a loop that holds it
// delivers it only after it ends). Links Qt5::GuiPrivate.
inline QWindow *windowOf(QWidget *widget)
{
    return widget->window()->windowHandle();
}

inline void postKey(QWidget *window, Qt::Key key)
{
    using Async = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleKeyEvent<Async>(windowOf(window), QEvent::KeyPress, key, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent<Async>(windowOf(window), QEvent::KeyRelease, key, Qt::NoModifier);
}

// The close button of the window's title bar.
inline void postClose(QWidget *window)
{
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(windowOf(window));
}

inline void postClick(QWidget *widget)
{
    using Async = QWindowSystemInterface::AsynchronousDelivery;
    const QPoint local = widget->rect().center();
    const QPointF inWindow = widget->mapTo(widget->window(), local);
    const QPointF global = widget->mapToGlobal(local);
    QWindowSystemInterface::handleMouseEvent<Async>(windowOf(widget), inWindow, global, Qt::LeftButton, Qt::LeftButton,
                                                    QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Async>(windowOf(widget), inWindow, global, Qt::NoButton, Qt::LeftButton,
                                                    QEvent::MouseButtonRelease);
}

} // namespace tallomir::test
