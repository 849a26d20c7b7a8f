/*
 * Supplies the e-mail validator and checks a field against the validator it carries.
 */
#include "gui/widgets/emailfield.h"

#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>

namespace emailfield {

QRegExpValidator *makeValidator(QObject *parent)
{
    return new QRegExpValidator(QRegExp(QStringLiteral("[\\w-_\\.]+@[\\w-_]+\\.[\\w-_\\.]+")), parent);
}

bool isInvalid(const QLineEdit *field)
{
    const QValidator *validator = field->validator();
    QString text = field->text();
    int position = 0;
    // A field without a validator counts as invalid, and so does unfinished text such as "a@b",
    // which is only Intermediate.
    return !validator || validator->validate(text, position) != QValidator::Acceptable;
}

} // namespace emailfield
