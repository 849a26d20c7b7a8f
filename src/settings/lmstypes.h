#pragma once

#include <QString>

// LMS type codes shared by the course settings and the global settings, and
// the two read-only questions the course defaults ask of the administrator
// wizard file. The LMS parts of the program use the same tables.
namespace tallomir::lms {

// "General" 1, "ANGEL" 2, "BB" 3, "CANVAS" 4, "D2L" 5, "MOODLE" 6, "SAKAI" 7,
// compared case-sensitively; any other non-empty text 3, the empty text 8.
unsigned int computeType(const QString &shortCode);

// The short code of a type code; any other code gives the empty text.
QString convertToQString(unsigned int type);

// The display name of a type code (1 "General" ... 7 "Sakai"); empty for
// any other code.
QString displayName(unsigned int type);

// The type code of a display name, compared case-sensitively; any other
// non-empty text 3, the empty text 8 (as computeType).
unsigned int typeFromDisplayName(const QString &name);

// The roster file name of a type code (1 "roster.txt" ... 7
// "sakaigradebook.csv"); empty for any other code.
QString rosterFileName(unsigned int type);

// True when <baseFolder>Resources/LMS_Wizard.xml exists.
bool adminWizardFileExists(const QString &baseFolder);

// The Type attribute of the wizard file's first CMS element, trimmed and
// upper-cased, when it is one of BB, CANVAS, D2L, MOODLE, SAKAI; else empty.
QString adminWizardLmsType(const QString &baseFolder);

// The named attribute of the first CMS element of the wizard file at that
// path, as written; empty when the file, the element or the attribute is
// missing, or the file does not parse.
QString firstCmsAttribute(const QString &wizardFilePath, const QString &name);

// The type text trimmed and upper-cased when it is one of BB, CANVAS, D2L,
// MOODLE, SAKAI; else empty.
QString knownLmsType(const QString &type);

} // namespace tallomir::lms
