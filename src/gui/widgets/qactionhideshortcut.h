#pragma once

#include <QAction>
#include <QPointer>

// An action whose keyboard shortcut is a separate shortcut object (with the
// signal activated()), connected to the action only while it is enabled.
class QActionHideShortcut : public QAction
{
    Q_OBJECT
public:
    QActionHideShortcut(const QString &text, QObject *parent);

    // Keeps the shortcut object (not owned) and follows the action's changes;
    // the shortcut is connected at the next change that finds the action enabled.
    void setHiddenShortcut(QObject *shortcut);
    void connectHiddenShortcut();
    void enableHiddenShortcut();
    void disableHiddenShortcut();

    bool isHiddenShortcutConnected() const { return m_shortcutConnected; }

public slots:
    void changedReceiverSlot();

private:
    void disconnectHiddenShortcut();

    QPointer<QObject> m_shortcut;
    bool m_shortcutConnected = false;
};
