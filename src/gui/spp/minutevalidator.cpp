#include "gui/spp/minutevalidator.h"

#include "core/tmq7logging.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

MinuteValidator::MinuteValidator(QObject *parent)
    : QValidator(parent), digits(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,2}"))))
{}

MinuteValidator::~MinuteValidator()
{
    delete digits;
}

QValidator::State MinuteValidator::validate(QString &input, int &pos) const
{
    TMQ7_DEBUG() << "MinuteValidator:" << input << pos;
    const State state = digits->validate(input, pos);
    if (state != Acceptable)
        return state;
    return input.toInt(nullptr, 10) < 60 ? Acceptable : Invalid;
}
