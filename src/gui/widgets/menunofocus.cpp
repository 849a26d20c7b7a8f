/*
 * Makes the menu's window refuse the focus once, on the first show event not sent by the window
 * system, after QMenu has handled it.
 */
#include "gui/widgets/menunofocus.h"

#include "gui/widgets/nofocuswindow.h"

#include <QShowEvent>

MenuNoFocus::MenuNoFocus(QWidget *parent) : QMenu(parent) {}

void MenuNoFocus::showEvent(QShowEvent *event)
{
    QMenu::showEvent(event);
    if (!m_nativeWindowPrepared && !event->spontaneous()) {
        tallomir::makeWindowNoFocus(this);
        m_nativeWindowPrepared = true;
    }
}
