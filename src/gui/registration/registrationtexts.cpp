#include "gui/registration/registrationtexts.h"

#include <QCoreApplication>

namespace registration {

const char *const kContext = "InstructorRegistration";
const char *const kInvalidEmail = QT_TRANSLATE_NOOP("InstructorRegistration", "Please enter a valid e-mail address.");
const char *const kInvalidInstitution =
    QT_TRANSLATE_NOOP("InstructorRegistration", "Please enter a valid institution.");
const char *const kCannotConnect =
    QT_TRANSLATE_NOOP("InstructorRegistration", "Could not connect to Tallomir. Please try again.");
const char *const kInstitutionLinkText = QT_TRANSLATE_NOOP("InstructorRegistration", "Can't find your institution?");
const char *const kLearnMoreText = QT_TRANSLATE_NOOP("InstructorRegistration", "Learn more");

const char *const kNamePattern = ".{1,50}";
const char *const kEmailPattern = "[\\w-_\\.]+@[\\w-_]+\\.[\\w-_\\.]+";

QString translated(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

QString logoMarkup()
{
    return QStringLiteral("<img src=\":/Styles/startScreen/register-tallomir_logo.svg\">");
}

} // namespace registration
