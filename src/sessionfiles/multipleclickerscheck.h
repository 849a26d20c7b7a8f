#pragma once

#include "model/remoteidfilehandler.h"
#include "settings/rosters/lmsentry.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TallomirSettings;

// Finds roster students registered to several remotes who answered with two
// or more of them within one stored session of the current course. The
// duplicate-remote warning window owns one, shows its rows and puts up the
// wait cursor around a check. Used from the GUI thread only; the session
// files are read, scanned and freed on threads of the check's own.
class MultipleClickersCheck : public QObject
{
    Q_OBJECT
    // 0: the polling toolbar asked (only the newest session is examined).
    Q_PROPERTY(unsigned int showInitiator READ showInitiator WRITE setShowInitiator)
    // A poll was started since the toolbar was last shown.
    Q_PROPERTY(bool startPolling READ startPolling WRITE setStartPolling)

public:
    explicit MultipleClickersCheck(TallomirSettings *settings, QObject *parent = nullptr);
    ~MultipleClickersCheck() override;

    unsigned int showInitiator() const { return m_showInitiator; }
    void setShowInitiator(unsigned int initiator) { m_showInitiator = initiator; }
    bool startPolling() const { return m_startPolling; }
    void setStartPolling(bool started) { m_startPolling = started; }

    // How the caller waits for the session files: Blocking, or BesideEvents
    // (read on a thread of their own while the calling thread handles its
    // events, its user input held); only for callers that may meet their own
    // timers and posted calls meanwhile, never inside a state change.
    enum class Wait { Blocking, BesideEvents };

    // Runs the check afresh; true when at least one row was found. A check
    // started and not yet finished is dropped first.
    bool isMultipleClickersInSession(Wait wait = Wait::Blocking);
    // Starts the check afresh without waiting for the session files. False
    // when no session file needs reading (none stored, or the toolbar asked
    // without a poll): nothing was found and no finished() follows.
    // Otherwise finished() follows, queued to this object's thread, unless
    // the check is dropped first. A check still running is dropped.
    bool start();
    // Drops the check started last: its result is never given.
    void drop();
    // A started check has not given its result yet.
    bool isChecking() const { return m_awaited != 0; }
    // A thread of a check, given or dropped, has not ended yet.
    bool hasWorkers() const { return !m_runs.empty(); }
    // Drops the check and waits for every thread: at the program's quit and
    // on destruction, so no thread outlives the sessions it reads.
    void stopWorkers();
    // Releases the session list and every row.
    void clearData();

    // One row per student and session, ordered by student ID, newest session
    // first within a student: lower-case student ID, the registered remotes
    // that answered (without "#", registration order), the session's name.
    const QStringList &rowStudentIds() const { return m_rowStudentIds; }
    const QList<QStringList> &rowRemoteIds() const { return m_rowRemoteIds; }
    const QList<QStringList> &rowSessionNames() const { return m_rowSessionNames; }
    // Lower-case student ID -> registered remotes, for every roster student.
    const QMap<QString, QStringList> &registeredRemotes() const { return m_registeredRemotes; }

signals:
    // The rows of the check started last are in place.
    void finished(bool found);

private:
    struct Run;
    struct Rows;
    // Reads registrations and roster; false when no session needs scanning.
    bool prepare(QString &coursePath);
    void setRows(Rows &rows);
    void deliver(quint64 generation, Rows &rows);
    void reap(quint64 generation);

    TallomirSettings *m_settings;
    unsigned int m_showInitiator = 0;
    bool m_startPolling = false;
    RemoteIDFileHandler m_registrations;
    QMap<QString, QStringList> m_registeredRemotes;
    QStringList m_rowStudentIds;
    QList<QStringList> m_rowRemoteIds;
    QList<QStringList> m_rowSessionNames;
    std::vector<std::unique_ptr<Run>> m_runs; // started, not yet joined
    quint64 m_generation = 0;                 // of the check started last
    quint64 m_awaited = 0;                    // its generation while its result is due
};
