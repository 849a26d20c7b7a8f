#pragma once

#include <QRegExpValidator>

class QLineEdit;
class QTimer;
class QWidget;

// Guards a line edit for a remote ID: hexadecimal digits only, at most 8;
// a refused keystroke beeps and marks the field and its label red for 2 s.
class TallomirIdValidator : public QRegExpValidator
{
    Q_OBJECT
public:
    TallomirIdValidator(QObject *parent, QLineEdit *lineEdit, QWidget *label);

    // True when the text decodes to exactly 4 bytes (non-hex characters are
    // skipped) and the fourth is the XOR of the first three.
    static bool checkSum(const QString &text);
    // What a typed remote ID must be to be accepted: exactly 8 hexadecimal
    // digits with a correct check byte.
    static bool isValidRemoteId(const QString &text);

    State validate(QString &input, int &pos) const override;

    // Milliseconds until the red marks are reset.
    static constexpr int kResetMs = 2000;

public slots:
    void cb();

private:
    void resetFeedback() const;

    QLineEdit *lineEdit;
    QWidget *label;
    QTimer *resetTimer;
};
