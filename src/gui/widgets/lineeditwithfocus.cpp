/*
 * Lets QLineEdit handle each focus event first and then emits the matching signal, so receivers
 * find the field already updated.
 */
#include "gui/widgets/lineeditwithfocus.h"

LineEditWithFocus::LineEditWithFocus(QWidget *parent) : QLineEdit(parent) {}

void LineEditWithFocus::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit focusInSignal();
}

void LineEditWithFocus::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    emit focusOutSignal();
}
