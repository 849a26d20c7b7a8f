/*
 * Provides the texts and small pieces of HTML that the account dialogs share. Messages are kept as
 * untranslated constants beside their translation context and looked up when shown, so they follow
 * the translator installed at that time. Text placed into markup is escaped first. Dialogs call
 * initResources before they show the warning icon.
 */
#include "gui/cloud/vornaccounttexts.h"

#include "settings/clsglobalsettingsxml.h"

#include <QCoreApplication>
#include <QUrl>

// Q_INIT_RESOURCE cannot stand inside a namespace.
static void initVornAccountImages()
{
    // The argument is the base name of the .qrc file; renaming that file means changing it here.
    Q_INIT_RESOURCE(vornaccountimages);
}

namespace vornaccount {

void initResources()
{
    // A local static is initialised once, so every dialog may call this. The variable exists only
    // to trigger the lambda.
    static const bool done = [] {
        initVornAccountImages();
        return true;
    }();
    Q_UNUSED(done)
}

QString warningIcon()
{
    return QStringLiteral("<img src=\":/resources/images/vorn_warning.png\">");
}

QString warningMarkup(const QString &text)
{
    // Only the text is escaped, not the icon: "a < b" becomes "a &lt; b" and shows as written.
    return warningIcon() + QLatin1Char(' ') + text.toHtmlEscaped();
}

// Makes a link only of a valid http or https address with a host; for others, such as a mailto
// address or a relative path, the escaped text is returned without a link.
QString linkMarkup(const QString &address, const QString &text)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return text.toHtmlEscaped();
    // Both values go in with one arg() call, so a "%2F" inside the address is not taken for the
    // second placeholder. Escaping the quotes keeps the address within its attribute.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), text.toHtmlEscaped());
}

QString institutionRequestAddress()
{
    return clsGlobalSettingsXml::getVornPageAddress(clsGlobalSettingsXml::VornPage::InstitutionRequest);
}

namespace {
// The macro only marks the text for extraction; the constant stays in the source language.
const char *const kSelectDiscipline = QT_TRANSLATE_NOOP("CreateInstructorAccount", "Select a Discipline");
}

QString selectDisciplineText()
{
    return QCoreApplication::translate("CreateInstructorAccount", kSelectDiscipline);
}

bool isSelectDiscipline(const QString &text)
{
    // Matches the source text as well as the current translation, so a value kept in either form
    // is recognised as "nothing chosen".
    return text == QLatin1String(kSelectDiscipline) || text == selectDisciplineText();
}

QString translated(const char *context, const char *text)
{
    // The context must be the one the text was marked with, or the lookup misses and returns the
    // source text.
    return QCoreApplication::translate(context, text);
}

namespace createaccount {
// The macros repeat this name as a literal because the extraction tool reads the source and cannot
// follow a constant; keep both the same.
const char *const kContext = "CreateInstructorAccount";
const char *const kInvalidEmail = QT_TRANSLATE_NOOP("CreateInstructorAccount", "Please enter a valid e-mail address.");
// The 8 is part of the wording only, so a changed length rule needs this text edited as well, and
// its translations renewed.
const char *const kPasswordTooShort =
    QT_TRANSLATE_NOOP("CreateInstructorAccount", "Password must be at least 8 characters.");
const char *const kPasswordsDoNotMatch = QT_TRANSLATE_NOOP("CreateInstructorAccount", "Passwords do not match.");
const char *const kCannotConnect =
    QT_TRANSLATE_NOOP("CreateInstructorAccount", "Could not connect to VORN. Please try again later.");
} // namespace createaccount

namespace editaccount {
// Some sentences match those of createaccount, but each context has its own translations.
const char *const kContext = "EditInstructorAccount";
const char *const kInvalidEmail = QT_TRANSLATE_NOOP("EditInstructorAccount", "Please enter a valid e-mail address.");
const char *const kPasswordNotRecognized = QT_TRANSLATE_NOOP("EditInstructorAccount", "Password not recognized.");
const char *const kPasswordTooShort =
    QT_TRANSLATE_NOOP("EditInstructorAccount", "Password must be at least 8 characters.");
const char *const kPasswordsDoNotMatch = QT_TRANSLATE_NOOP("EditInstructorAccount", "Passwords do not match.");
const char *const kCannotConnect =
    QT_TRANSLATE_NOOP("EditInstructorAccount", "Could not connect to VORN. Please try again later.");
const char *const kCannotUpdatePassword =
    QT_TRANSLATE_NOOP("EditInstructorAccount", "Could not update VORN Password. Please try again later.");
} // namespace editaccount

namespace validatepassword {
// Used by ValidatePassword::continueButtonClicked when the typed password differs from the stored
// one.
const char *const kContext = "ValidatePassword";
const char *const kPasswordsDoNotMatch = QT_TRANSLATE_NOOP("ValidatePassword", "Passwords do not match.");
} // namespace validatepassword

} // namespace vornaccount
