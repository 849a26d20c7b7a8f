#include "gui/widgets/nofocuswindow.h"

#include <QWidget>
#include <QWindow>

namespace tallomir {

void makeWindowNoFocus(QWidget *widget)
{
    widget->winId(); // creates the native window
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    widget->setAttribute(Qt::WA_X11DoNotAcceptFocus);
    // Changed on the native window directly: QWidget::setWindowFlags would
    // hide and re-create a window that is being shown.
    if (QWindow *window = widget->windowHandle())
        window->setFlags(window->flags() | Qt::WindowDoesNotAcceptFocus);
    widget->overrideWindowFlags(widget->windowFlags() | Qt::WindowDoesNotAcceptFocus);
}

} // namespace tallomir
