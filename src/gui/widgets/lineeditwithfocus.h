#pragma once

#include <QLineEdit>

// A line edit that signals when it gains and loses the focus.
class LineEditWithFocus : public QLineEdit
{
    Q_OBJECT
public:
    explicit LineEditWithFocus(QWidget *parent);

signals:
    void focusInSignal();
    void focusOutSignal();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
