#pragma once

#include <QPixmap>
#include <QString>

class QLineEdit;
class QUuid;
struct ErrResp;

// The fixed texts of the instructor registration, marked for translation in
// the context "InstructorRegistration" and translated where they are shown.
namespace registration {

extern const char *const kContext;
extern const char *const kInvalidEmail;
extern const char *const kInvalidInstitution;
extern const char *const kCannotConnect;
extern const char *const kInstitutionLinkText;
extern const char *const kLearnMoreText;

// Case-sensitive QRegExp pattern of the name fields.
extern const char *const kNamePattern;

QString translated(const char *text);
// The prompt's logo, its caption in the language in effect.
QPixmap logo();

// The first field at fault and its message (no field when all pass), in the
// one check order the prompt and the Registration tab share: e-mail, then the
// institution (too short or refused by the search, no connection, unknown).
struct FieldFault
{
    QLineEdit *field = nullptr;
    QString text;
};
FieldFault firstFault(QLineEdit *email, bool emailInvalid, QLineEdit *institution, const QString &institutionName,
                      const ErrResp &search, const QUuid &institutionId);

} // namespace registration
