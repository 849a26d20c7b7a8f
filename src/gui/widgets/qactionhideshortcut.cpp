/*
 * Links a separate shortcut object's activated() signal to the action's trigger(). Once
 * setHiddenShortcut has stored the object, each changed() signal of the action makes or cuts the
 * link to match isEnabled(), and m_shortcutConnected keeps either step from being repeated.
 */
#include "gui/widgets/qactionhideshortcut.h"

QActionHideShortcut::QActionHideShortcut(const QString &text, QObject *parent) : QAction(text, parent) {}

void QActionHideShortcut::setHiddenShortcut(QObject *shortcut)
{
    m_shortcut = shortcut;
    // Unique, so that setting a shortcut again does not run the slot twice for one change.
    connect(this, &QAction::changed, this, &QActionHideShortcut::changedReceiverSlot, Qt::UniqueConnection);
}

void QActionHideShortcut::changedReceiverSlot()
{
    if (isEnabled()) {
        if (!m_shortcutConnected)
            connectHiddenShortcut();
    } else if (m_shortcutConnected && m_shortcut) {
        disconnectHiddenShortcut();
    }
}

void QActionHideShortcut::connectHiddenShortcut()
{
    // The flag stays false without a shortcut, so a later change can still connect one.
    if (!m_shortcut)
        return;
    // Unique: a repeated call must not make one activation trigger twice.
    connect(m_shortcut, SIGNAL(activated()), this, SLOT(trigger()), Qt::UniqueConnection);
    m_shortcutConnected = true;
}

void QActionHideShortcut::enableHiddenShortcut()
{
    if (!m_shortcutConnected)
        connectHiddenShortcut();
}

void QActionHideShortcut::disableHiddenShortcut()
{
    if (m_shortcutConnected && m_shortcut)
        disconnectHiddenShortcut();
}

void QActionHideShortcut::disconnectHiddenShortcut()
{
    // The shortcut is held as a plain QObject, so its signal has to be named by string.
    disconnect(m_shortcut, SIGNAL(activated()), this, SLOT(trigger()));
    m_shortcutConnected = false;
}
