#pragma once

#include <QRegExpValidator>

class QLineEdit;
class QTimer;
class QWidget;

// A regular-expression validator that tells the user at once when a keystroke
// is refused: a beep, a red border on the field and a red companion label;
// 2 s after the last refusal the marks are worked out again from the text.
class BeepRegExpValidator : public QRegExpValidator
{
    Q_OBJECT
public:
    // The field (may be null) becomes the validator's parent; the label may be null.
    BeepRegExpValidator(const QRegExp &regExp, QLineEdit *field, QWidget *label);
    ~BeepRegExpValidator() override;

    State validate(QString &input, int &pos) const override;

    static constexpr int kResetMs = 2000;
    // Milliseconds until the marks are worked out again; -1 when none is due.
    int resetRemainingMs() const;

public slots:
    void cb();

private:
    QLineEdit *field;
    QWidget *label;
    QTimer *resetTimer;
};
