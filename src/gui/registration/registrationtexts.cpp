#include "gui/registration/registrationtexts.h"

#include "driver/votesourcetypes.h"

#include <QCoreApplication>
#include <QUuid>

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

QString translated(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

QString logoMarkup()
{
    return QStringLiteral("<img src=\":/Styles/startScreen/register-tallomir_logo.svg\">");
}

FieldFault firstFault(QLineEdit *email, bool emailInvalid, QLineEdit *institution, const QString &institutionName,
                      const ErrResp &search, const QUuid &institutionId)
{
    if (emailInvalid)
        return {email, translated(kInvalidEmail)};
    if (institutionName.size() < 3 || (search.error && search.errorCode == 400))
        return {institution, translated(kInvalidInstitution)};
    if (search.error)
        return {institution, translated(kCannotConnect)};
    if (institutionId.isNull())
        return {institution, translated(kInvalidInstitution)};
    return {};
}

} // namespace registration
