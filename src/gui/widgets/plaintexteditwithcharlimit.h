#pragma once

#include <QPlainTextEdit>

// A text field that ignores every key but Backspace once its text has
// reached the character limit.
class PlainTextEditWithCharLimit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit PlainTextEditWithCharLimit(QWidget *parent);

    void setCharLimit(int limit) { m_charLimit = limit; }
    int charLimit() const { return m_charLimit; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_charLimit = 0;
};
