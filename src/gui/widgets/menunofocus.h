#pragma once

#include <QMenu>

// A menu whose window never takes the focus, so that the application in the
// foreground keeps it while the instructor uses the menu.
class MenuNoFocus : public QMenu
{
    Q_OBJECT
public:
    explicit MenuNoFocus(QWidget *parent);

    bool isNativeWindowPrepared() const { return m_nativeWindowPrepared; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_nativeWindowPrepared = false;
};
