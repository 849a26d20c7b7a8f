/*
 * Turns a wizard entry into a connector, or into the message why there is none, and packs and
 * unpacks the strings that record a picked course. The refusals in makeConnector come before the
 * entry's Type is looked at. A stored choice splits at its first bar and a course-list key at its
 * first LMSIntegrator::joinText(), so reading a section back takes two steps: choiceId gets the
 * key, then courseOfKey and sectionOfKey take it apart.
 */
#include "services/lms/lmsconnector.h"

#include "services/lms/bbintegrator.h"
#include "services/lms/canvasintegrator.h"
#include "services/lms/d2lintegrator.h"
#include "services/lms/lmsintegrator.h"
#include "services/lms/moodleintegrator.h"
#include "services/lms/sakaiintegrator.h"
#include "settings/lmstypes.h"
#include "settings/tallomirsettings.h"

#include <QCoreApplication>

namespace tallomir::lms {

namespace {

QString noConnectorText(const QString &typeName)
{
    return QCoreApplication::translate("LMSConnector", "Tallomir cannot synchronize with the LMS type \"%1\".")
        .arg(typeName);
}

} // namespace

ConnectorChoice makeConnector(unsigned int courseType, const AdminWizardConfig &entry, unsigned int entryIndex,
                              ILmsGradebook *gradebook, QObject *parent)
{
    ConnectorChoice choice;
    // Checked first: such a wizard also leaves new courses at General.
    const QString unreadable = LMSConfig().unreadableFile();
    if (!unreadable.isEmpty()) {
        choice.message = LMSConfig::unreadableText(unreadable);
        return choice;
    }
    // Refused by the course's own type whatever the entry says: courseType 2 with an entry of Type
    // CANVAS still gets the message.
    if (courseType == 1 || courseType == 2) {
        choice.message = noConnectorText(displayName(courseType));
        return choice;
    }
    const QString type = knownLmsType(entry.Type);
    if (type == QLatin1String("MOODLE"))
        choice.connector = new MoodleIntegrator(gradebook, entry, entryIndex, parent);
    else if (type == QLatin1String("BB"))
        choice.connector = new BBIntegrator(gradebook, entry, entryIndex, parent);
    else if (type == QLatin1String("SAKAI"))
        choice.connector = new SakaiIntegrator(gradebook, entry, entryIndex, parent);
    else if (type == QLatin1String("D2L"))
        choice.connector = new D2LIntegrator(gradebook, entry, entryIndex, parent);
    else if (type == QLatin1String("CANVAS"))
        choice.connector = new CanvasIntegrator(gradebook, entry, entryIndex, parent);
    else
        choice.message = noConnectorText(entry.Type.trimmed());
    return choice;
}

void fillFromEntry(LMSIntegrator *connector, const AdminWizardConfig &entry)
{
    // A refused makeConnector leaves a null connector, which ends here without effect.
    if (!connector)
        return;
    connector->m_lmsUrl = entry.URL;
    connector->m_userName = entry.UserName;
    connector->m_password = entry.Pwd;
    connector->m_ssoKey = entry.ssoKey;
    // The one ssoKey fills both m_ssoKey and m_accessToken.
    connector->m_accessToken = entry.ssoKey;
    connector->m_securityKey = entry.instSSOKey;
    connector->m_d2lUserId = entry.D2L_Userid;
    connector->m_d2lUserKey = entry.D2L_Userkey;
}

void storeCourseChoice(TallomirSettings *settings, const QString &key, const QString &text)
{
    if (!settings)
        return;
    const QString bar = QStringLiteral("|");
    // The text may hold bars, the key may not: "101 - 7" with "Algebra|A" reads back as that key
    // and that text.
    settings->setSelectedCourseMapForLms(key + bar + text);
    const QString section = sectionOfKey(key);
    // Written for a plain course too, so the section of an earlier pick does not linger.
    settings->setSelectedSectionMapForLms(section.isEmpty() ? QString() : section + bar + text);
}

QString choiceId(const QString &storedChoice)
{
    // Without a bar the whole string is the ID.
    return storedChoice.section(QLatin1Char('|'), 0, 0);
}

QString choiceText(const QString &storedChoice)
{
    const int bar = storedChoice.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : storedChoice.mid(bar + 1);
}

QString courseOfKey(const QString &key)
{
    const int join = key.indexOf(LMSIntegrator::joinText());
    return join < 0 ? key : key.left(join);
}

QString sectionOfKey(const QString &key)
{
    const int join = key.indexOf(LMSIntegrator::joinText());
    return join < 0 ? QString() : key.mid(join + LMSIntegrator::joinText().size());
}

} // namespace tallomir::lms
