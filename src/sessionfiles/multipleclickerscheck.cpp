#include "sessionfiles/multipleclickerscheck.h"

#include "core/tmq7logging.h"
#include "sessionfiles/clslectures.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"

MultipleClickersCheck::MultipleClickersCheck(TallomirSettings *settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{}

MultipleClickersCheck::~MultipleClickersCheck() = default;

void MultipleClickersCheck::clearData()
{
    m_sessions.reset();
    m_registrations.clear();
    m_registeredRemotes.clear();
    m_rowStudentIds.clear();
    m_rowRemoteIds.clear();
    m_rowSessionNames.clear();
}

bool MultipleClickersCheck::isMultipleClickersInSession()
{
    TMQ7_DEBUG() << "MultipleClickersCheck::isMultipleClickersInSession entered";
    const QString coursePath = m_settings->getCurrentCoursePath();
    m_sessions = std::make_unique<clsLectures>(coursePath);
    if (m_sessions->getSessionFileCount() <= 0)
        return false;
    m_sessions->loadSessions(nullptr);
    const QList<clsSession *> &sessions = m_sessions->getSessions();

    m_registrations.clear();
    m_registrations.loadRegisteredStudents(coursePath);
    LMSManagement::updateLoanClickerStudentList(coursePath, m_settings->getCMS());
    const QList<LMSEntry> roster = LMSManagement::getLoanClickerStudentList();

    m_registeredRemotes.clear();
    for (const LMSEntry &entry : roster) {
        const QString key = entry.getStudentID().toLower();
        QStringList ids;
        if (m_registrations.getRemoteIDs(key, ids))
            m_registeredRemotes.insert(key, ids);
    }

    if (m_showInitiator == 0 && !m_startPolling)
        return false;

    m_rowStudentIds.clear();
    m_rowRemoteIds.clear();
    m_rowSessionNames.clear();
    bool found = false;
    for (auto it = m_registeredRemotes.constBegin(); it != m_registeredRemotes.constEnd(); ++it) {
        if (it.value().size() < 2)
            continue;
        for (int i = 0; i < sessions.size(); ++i) {
            QStringList used;
            if (sessions.at(i)->hasMultipleClickers(it.value(), used)) {
                m_rowStudentIds.append(it.key());
                m_rowRemoteIds.append(used);
                m_rowSessionNames.append(QStringList{sessions.at(i)->getSessionName()});
                found = true;
            }
            if (m_showInitiator == 0)
                break;
        }
    }
    return found;
}
