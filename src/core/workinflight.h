#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

// The work in flight that holds a course or a service while the event loop
// runs beside it. Every ending of the program (the Quit command, the main
// window's close, a quit signal, the session manager's end) reads this one
// list and waits until it is empty; a new kind of work joins it here, by a
// kind of its own and a WorkHold around the work. GUI thread only.
namespace tallomir {

enum class Work {
    Report,       // a report's documents and files
    Export,       // the gradebook's export of its sessions
    Synchronize,  // the web registrations of the unregistered remotes
    RosterSync,   // an LMS roster read and written
    ScoreSync,    // scores sent to an LMS
    RosterImport, // a roster file taken into the course
    LmsRequest,   // any LMS request waiting in its own loop
};

QString workName(Work work);

class WorkInFlight : public QObject
{
    Q_OBJECT
public:
    static WorkInFlight &instance();
    static bool isIdle();
    // The kinds running now, in the order they began, for the log.
    static QStringList running();
    // Runs then at once when nothing is in flight, else once the last work
    // has ended (unless context is gone by then).
    static void whenIdle(QObject *context, std::function<void()> then);

    // Ending the event loops while work runs would cut it: with this set (the
    // tests), such an ending stops the program at once with a fatal message
    // naming the work; without it, the cut is logged.
    static void setCutsFatal(bool fatal);
    // An ending that did not wait: `road` names it.
    static void reportCut(const QString &road, const QStringList &work);

signals:
    // The last holder let go.
    void idle();

private:
    friend class WorkHold;
    void add(Work work);
    void remove(Work work);

    QList<Work> m_running;
};

// Holds the work in the list for its life.
class WorkHold
{
public:
    explicit WorkHold(Work work);
    ~WorkHold();
    WorkHold(const WorkHold &) = delete;
    WorkHold &operator=(const WorkHold &) = delete;

private:
    Work m_work;
};

} // namespace tallomir
