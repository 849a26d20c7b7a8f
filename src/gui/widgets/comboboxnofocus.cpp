/*
 * Hands the context-menu event to QComboBox first, then makes the window refuse the focus once, on
 * the first event not sent by the window system.
 */
#include "gui/widgets/comboboxnofocus.h"

#include "gui/widgets/nofocuswindow.h"

#include "core/tmq7logging.h"

#include <QContextMenuEvent>

ComboBoxNoFocus::ComboBoxNoFocus(QWidget *parent) : QComboBox(parent) {}

void ComboBoxNoFocus::contextMenuEvent(QContextMenuEvent *event)
{
    TMQ7_DEBUG() << "contextMenuEvent";
    QComboBox::contextMenuEvent(event);
    if (!m_nativeWindowPrepared && !event->spontaneous()) {
        tallomir::makeWindowNoFocus(this);
        m_nativeWindowPrepared = true;
    }
}
