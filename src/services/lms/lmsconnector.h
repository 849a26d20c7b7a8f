#pragma once

#include "settings/lmsconfig.h"

#include <QString>

class ILmsGradebook;
class LMSIntegrator;
class QObject;
class TallomirSettings;

namespace tallomir::lms {

// A connector for one LMS configuration, or the message why there is none.
// Exactly one of the two is set.
struct ConnectorChoice
{
    LMSIntegrator *connector = nullptr; // owned by the caller (and its parent)
    QString message;
};

// Builds the connector that the wizard entry's Type (BB, CANVAS, D2L, MOODLE,
// SAKAI) asks for. A course of LMS type 1 or 2, an entry of another Type, or
// a Type this build has no connector for, gets only the message naming the
// LMS type; an LMS configuration file that cannot be read, whatever the
// type, the message naming that file. The gradebook may be null for signing
// in and listing courses.
ConnectorChoice makeConnector(unsigned int courseType, const AdminWizardConfig &entry, unsigned int entryIndex,
                              ILmsGradebook *gradebook, QObject *parent = nullptr);

// The sign-in members taken from the wizard entry, as the sync starts with them.
void fillFromEntry(LMSIntegrator *connector, const AdminWizardConfig &entry);

// A picked course-list entry is stored as "<key>|<text>" (setting
// SelectedCourseMapForLMS); a section's key is "<course id> - <section id>",
// and its section is stored as "<section id>|<text>" too
// (SelectedSectionMapForLMS), which is emptied for a course.
void storeCourseChoice(TallomirSettings *settings, const QString &key, const QString &text);
// The part before the first "|" of a stored choice.
QString choiceId(const QString &storedChoice);
// The part after the first "|" of a stored choice; empty without one.
QString choiceText(const QString &storedChoice);
// The course and the section (empty for a course) of a course-list key.
QString courseOfKey(const QString &key);
QString sectionOfKey(const QString &key);

} // namespace tallomir::lms
