/*
 * Hands each check to QRegExpValidator and turns the result into style sheets on the field and its
 * label. A refusal also beeps and starts a one-shot timer, whose timeout runs cb to validate the
 * field's current text again. Acceptable or incomplete text clears the marks.
 */
#include "gui/settingswindow/pages/beepregexpvalidator.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

BeepRegExpValidator::BeepRegExpValidator(const QRegExp &regExp, QLineEdit *field, QWidget *label)
    : QRegExpValidator(regExp, field), field(field), label(label), resetTimer(new QTimer(this))
{
    resetTimer->setSingleShot(true);
    connect(resetTimer, &QTimer::timeout, this, &BeepRegExpValidator::cb);
}

BeepRegExpValidator::~BeepRegExpValidator() = default;

QValidator::State BeepRegExpValidator::validate(QString &input, int &pos) const
{
    const State state = QRegExpValidator::validate(input, pos);
    if (state == Invalid) {
        QApplication::beep();
        if (field)
            field->setStyleSheet(QStringLiteral("border: 2px solid red"));
        if (label)
            label->setStyleSheet(QStringLiteral("color: red"));
        // Starting a running timer restarts it, so a series of refusals leads to a single timeout.
        resetTimer->start(kResetMs);
    } else {
        if (field)
            field->setStyleSheet(QString());
        if (label)
            label->setStyleSheet(QStringLiteral("color: black"));
    }
    return state;
}

int BeepRegExpValidator::resetRemainingMs() const
{
    return resetTimer->isActive() ? resetTimer->remainingTime() : -1;
}

void BeepRegExpValidator::cb()
{
    if (!field)
        return;
    // validate takes references it may modify, so it works on copies here.
    QString text = field->text();
    int pos = field->cursorPosition();
    validate(text, pos);
}
