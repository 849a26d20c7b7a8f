#pragma once

#include <QString>

// The fixed texts of the instructor registration, marked for translation in
// the context "InstructorRegistration" and translated where they are shown.
namespace registration {

extern const char *const kContext;
extern const char *const kInvalidEmail;
extern const char *const kInvalidInstitution;
extern const char *const kCannotConnect;
extern const char *const kInstitutionLinkText;
extern const char *const kLearnMoreText;

// Case-sensitive QRegExp patterns of the name and e-mail fields.
extern const char *const kNamePattern;
extern const char *const kEmailPattern;

QString translated(const char *text);
// The image element of the prompt's logo.
QString logoMarkup();

} // namespace registration
