#include "sessionfiles/multipleclickerscheck.h"

#include "core/besideevents.h"
#include "core/quitsignalsblocked.h"
#include "core/threadname.h"
#include "core/tmq7logging.h"
#include "sessionfiles/clslectures.h"
#include "sessionfiles/igradebookloading.h"
#include "settings/rosters/lmsmanagement.h"
#include "settings/tallomirsettings.h"

#include <QCoreApplication>

#include <atomic>
#include <thread>

// The rows of the check over the course's stored sessions; plain data in and
// out, the sessions made, read and freed by the caller's thread alone.
struct MultipleClickersCheck::Rows
{
    QStringList studentIds;
    QList<QStringList> remoteIds;
    QList<QStringList> sessionNames;
};

// One check's thread. The stop flag ends its load early once the result is
// no longer wanted.
struct MultipleClickersCheck::Run : public IGradebookLoading
{
    bool keepLoading() const override { return !stop.load(std::memory_order_acquire); }
    explicit Run(quint64 generation) : generation(generation) {}
    const quint64 generation;
    std::atomic<bool> stop{false};
    std::thread worker;
};

namespace {

// Loads the lectures' sessions and scans them; the sessions stay in the
// lectures, for the caller's thread to free.
void findDuplicateRows(clsLectures &lectures, const QMap<QString, QStringList> &registeredRemotes, bool newestOnly,
                       const IGradebookLoading *stop, QStringList &studentIds, QList<QStringList> &remoteIds,
                       QList<QStringList> &sessionNames)
{
    if (lectures.getSessionFileCount() <= 0)
        return;
    lectures.loadSessions(stop);
    const QList<clsSession *> &sessions = lectures.getSessions();
    for (auto it = registeredRemotes.constBegin(); it != registeredRemotes.constEnd(); ++it) {
        if (it.value().size() < 2)
            continue;
        for (int i = 0; i < sessions.size(); ++i) {
            QStringList used;
            if (sessions.at(i)->hasMultipleClickers(it.value(), used)) {
                studentIds.append(it.key());
                remoteIds.append(used);
                sessionNames.append(QStringList{sessions.at(i)->getSessionName()});
            }
            if (newestOnly)
                break;
        }
    }
}

} // namespace

MultipleClickersCheck::MultipleClickersCheck(TallomirSettings *settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    // The check's owner may outlive the event loop; its threads must not.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &MultipleClickersCheck::stopWorkers);
}

MultipleClickersCheck::~MultipleClickersCheck()
{
    stopWorkers();
}

void MultipleClickersCheck::clearData()
{
    m_registrations.clear();
    m_registeredRemotes.clear();
    m_rowStudentIds.clear();
    m_rowRemoteIds.clear();
    m_rowSessionNames.clear();
}

void MultipleClickersCheck::drop()
{
    m_awaited = 0;
    for (const auto &run : m_runs)
        run->stop.store(true, std::memory_order_release);
}

void MultipleClickersCheck::stopWorkers()
{
    drop();
    for (const auto &run : m_runs)
        run->worker.join();
    m_runs.clear();
}

bool MultipleClickersCheck::prepare(QString &coursePath)
{
    TMQ7_DEBUG() << "MultipleClickersCheck::isMultipleClickersInSession entered";
    drop();
    coursePath = m_settings->getCurrentCoursePath();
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
    return true;
}

void MultipleClickersCheck::setRows(Rows &rows)
{
    m_rowStudentIds.swap(rows.studentIds);
    m_rowRemoteIds.swap(rows.remoteIds);
    m_rowSessionNames.swap(rows.sessionNames);
}

bool MultipleClickersCheck::isMultipleClickersInSession(Wait wait)
{
    QString coursePath;
    if (!prepare(coursePath))
        return false;
    // Every session file of the course is read and scored.
    Rows rows;
    const QMap<QString, QStringList> registered = m_registeredRemotes;
    const bool newestOnly = m_showInitiator == 0;
    const auto find = [&] {
        clsLectures lectures(coursePath);
        findDuplicateRows(lectures, registered, newestOnly, nullptr, rows.studentIds, rows.remoteIds,
                          rows.sessionNames);
    };
    if (wait == Wait::BesideEvents)
        tallomir::runBesideEvents(find, tallomir::UserInput::Held);
    else
        find();
    setRows(rows);
    return !m_rowStudentIds.isEmpty();
}

bool MultipleClickersCheck::start()
{
    QString coursePath;
    if (!prepare(coursePath))
        return false;
    const quint64 generation = ++m_generation;
    m_awaited = generation;
    m_runs.push_back(std::make_unique<Run>(generation));
    Run *run = m_runs.back().get();
    const tallomir::QuitSignalsBlocked quitSignalsBlocked;
    // The thread gets copies only; what it posts back is dropped when this
    // object goes first, and it goes only after the thread was joined.
    run->worker = std::thread(
        [this, run, generation, coursePath, registered = m_registeredRemotes, newestOnly = m_showInitiator == 0] {
            tallomir::nameCurrentThread("ClickersCheck");
            {
                clsLectures lectures(coursePath);
                auto rows = std::make_shared<Rows>();
                findDuplicateRows(lectures, registered, newestOnly, run, rows->studentIds, rows->remoteIds,
                                  rows->sessionNames);
                // The result goes before the sessions are freed: the caller need
                // not wait for that.
                QMetaObject::invokeMethod(
                    this, [this, generation, rows] { deliver(generation, *rows); }, Qt::QueuedConnection);
            }
            QMetaObject::invokeMethod(
                this, [this, generation] { reap(generation); }, Qt::QueuedConnection);
        });
    return true;
}

void MultipleClickersCheck::deliver(quint64 generation, Rows &rows)
{
    // A dropped check, or one a newer check replaced, gives nothing.
    if (generation != m_awaited)
        return;
    m_awaited = 0;
    setRows(rows);
    emit finished(!m_rowStudentIds.isEmpty());
}

void MultipleClickersCheck::reap(quint64 generation)
{
    // The thread has posted its last call: the join is at once.
    for (auto it = m_runs.begin(); it != m_runs.end(); ++it) {
        if ((*it)->generation == generation) {
            (*it)->worker.join();
            m_runs.erase(it);
            return;
        }
    }
}
