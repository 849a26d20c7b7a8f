#include "gui/registration/registrationtexts.h"

#include "driver/votesourcetypes.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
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

QPixmap logo()
{
    // The designed blue plate with its caption in the language in effect, in
    // a smaller size where a language's caption is longer.
    const QString caption = QCoreApplication::translate("InstructorRegistration", "Register with Tallomir");
    const QRect plate(0, 0, 300, 56);
    QPixmap picture(plate.size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x7f, 0xd0));
    painter.drawRoundedRect(plate, 8, 8);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(24);
    while (font.pixelSize() > 10 && QFontMetrics(font).horizontalAdvance(caption) > plate.width() - 20)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(plate, Qt::AlignCenter, caption);
    return picture;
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
