#pragma once

#include <QString>

// What the cloud account forms share: the embedded warning image, the
// markup of links to the service's pages, and the fixed texts of the
// account dialogs, each marked for translation in its dialog's context and
// translated where it is shown.
namespace vornaccount {

// Registers the forms' embedded pictures; every form calls it once built.
void initResources();

// The image element of the warning picture, without a trailing blank.
QString warningIcon();
// The warning picture, one blank and the text escaped for rich text.
QString warningMarkup(const QString &text);

// A link to an address taken from the settings: only an http or https URL
// becomes a link; anything else leaves the escaped text alone.
QString linkMarkup(const QString &address, const QString &text);
// The service's page for requesting a new institution.
QString institutionRequestAddress();

// Stands for "no discipline chosen" in the discipline lists, translated.
QString selectDisciplineText();
// True for that entry in English or in the language in effect, so a list
// filled before a change of language is still understood.
bool isSelectDiscipline(const QString &text);

// Translated in the context given.
QString translated(const char *context, const char *text);

namespace createaccount {
extern const char *const kContext;
extern const char *const kInvalidEmail;
extern const char *const kPasswordTooShort;
extern const char *const kPasswordsDoNotMatch;
extern const char *const kCannotConnect;
} // namespace createaccount

namespace editaccount {
extern const char *const kContext;
extern const char *const kInvalidEmail;
extern const char *const kPasswordNotRecognized;
extern const char *const kPasswordTooShort;
extern const char *const kPasswordsDoNotMatch;
extern const char *const kCannotConnect;
extern const char *const kCannotUpdatePassword;
} // namespace editaccount

namespace validatepassword {
extern const char *const kContext;
extern const char *const kPasswordsDoNotMatch;
} // namespace validatepassword

} // namespace vornaccount
