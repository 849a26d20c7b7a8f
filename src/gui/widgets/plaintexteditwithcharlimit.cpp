/*
 * Measures the text before each key: with a limit of 5 the fifth character enters and the sixth
 * does not, and the initial limit of 0 admits only Backspace.
 */
#include "gui/widgets/plaintexteditwithcharlimit.h"

#include <QKeyEvent>

PlainTextEditWithCharLimit::PlainTextEditWithCharLimit(QWidget *parent) : QPlainTextEdit(parent) {}

void PlainTextEditWithCharLimit::keyPressEvent(QKeyEvent *event)
{
    const int count = toPlainText().length();
    if (m_charLimit > count || event->key() == Qt::Key_Backspace)
        QPlainTextEdit::keyPressEvent(event);
    else
        event->ignore();
}
