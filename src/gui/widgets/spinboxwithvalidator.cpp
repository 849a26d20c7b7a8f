/*
 * Refuses certain input before QSpinBox applies its own rules.
 */
#include "gui/widgets/spinboxwithvalidator.h"

#include "core/tmq7logging.h"

SpinBoxWithValidator::SpinBoxWithValidator(QWidget *parent) : QSpinBox(parent) {}

QValidator::State SpinBoxWithValidator::validate(QString &text, int &pos) const
{
    TMQ7_DEBUG() << "text=" << text << "pos=" << pos;
    if (text.contains(QLatin1Char('+')) || text.contains(QLatin1Char(' ')))
        return QValidator::Invalid;
    // Position 1 is right after the first character: a 0 typed into an empty field is refused,
    // while "10" with the cursor at 2 passes on.
    if (pos == 1 && text.startsWith(QLatin1Char('0')))
        return QValidator::Invalid;
    return QSpinBox::validate(text, pos);
}
