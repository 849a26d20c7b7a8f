#include "sessionfiles/multipleclickerscheck.h"

#include "core/besideevents.h"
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
    m_registrations.clear();
    m_registeredRemotes.clear();
    m_rowStudentIds.clear();
    m_rowRemoteIds.clear();
    m_rowSessionNames.clear();
}

namespace {

// The rows of the check over the course's stored sessions; plain data in and
// out, the sessions made, read and freed by the caller's thread alone.
struct DuplicateRows
{
    QStringList studentIds;
    QList<QStringList> remoteIds;
    QList<QStringList> sessionNames;
};

DuplicateRows findDuplicateRows(const QString &coursePath, const QMap<QString, QStringList> &registeredRemotes,
                                bool newestOnly)
{
    DuplicateRows rows;
    clsLectures lectures(coursePath);
    if (lectures.getSessionFileCount() <= 0)
        return rows;
    lectures.loadSessions(nullptr);
    const QList<clsSession *> &sessions = lectures.getSessions();
    for (auto it = registeredRemotes.constBegin(); it != registeredRemotes.constEnd(); ++it) {
        if (it.value().size() < 2)
            continue;
        for (int i = 0; i < sessions.size(); ++i) {
            QStringList used;
            if (sessions.at(i)->hasMultipleClickers(it.value(), used)) {
                rows.studentIds.append(it.key());
                rows.remoteIds.append(used);
                rows.sessionNames.append(QStringList{sessions.at(i)->getSessionName()});
            }
            if (newestOnly)
                break;
        }
    }
    return rows;
}

} // namespace

bool MultipleClickersCheck::isMultipleClickersInSession(Wait wait)
{
    TMQ7_DEBUG() << "MultipleClickersCheck::isMultipleClickersInSession entered";
    const QString coursePath = m_settings->getCurrentCoursePath();
    if (clsLectures(coursePath).getSessionFileCount() <= 0)
        return false;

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
    // Every session file of the course is read and scored.
    DuplicateRows rows;
    const QMap<QString, QStringList> registered = m_registeredRemotes;
    const bool newestOnly = m_showInitiator == 0;
    const auto find = [&] { rows = findDuplicateRows(coursePath, registered, newestOnly); };
    if (wait == Wait::BesideEvents)
        tallomir::runBesideEvents(find, tallomir::UserInput::Held);
    else
        find();
    m_rowStudentIds = rows.studentIds;
    m_rowRemoteIds = rows.remoteIds;
    m_rowSessionNames = rows.sessionNames;
    return !m_rowStudentIds.isEmpty();
}
