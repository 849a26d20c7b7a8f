#pragma once

#include <QComboBox>

// A combo box whose own native window never takes the focus; prepared on its
// first context-menu event.
class ComboBoxNoFocus : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBoxNoFocus(QWidget *parent);

    bool isNativeWindowPrepared() const { return m_nativeWindowPrepared; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool m_nativeWindowPrepared = false;
};
