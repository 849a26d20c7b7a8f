#pragma once

class QLineEdit;
class QObject;
class QRegExpValidator;

// The e-mail field of the account and registration forms: one pattern for
// all of them, and the check their Save and Register buttons make.
namespace emailfield {

// Validates the field's text against the pattern; owned by parent.
QRegExpValidator *makeValidator(QObject *parent);
// True when the field's own validator does not accept its whole text.
bool isInvalid(const QLineEdit *field);

} // namespace emailfield
