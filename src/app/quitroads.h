#pragma once

#include <QObject>

#include <csignal>
#include <functional>

class QAction;
class QSocketNotifier;
class QStateMachine;

namespace tallomir {

// SIGTERM, SIGHUP and SIGINT while the object lives, each unless it was
// ignored at the start (nohup, a shell's background job): that one stays
// ignored. While the Quit road is open (the state machine runs) and from the
// Quit road's start until the last stores are written, the handler only
// writes the signal's number to a pipe, which the GUI thread reads and
// reports as quitRequested: the first signal is the quit, every later one
// the quit already under way, so none cuts a store. Before the road opens
// and once it has closed there is no road to wait for: the handler before
// is put back and the signal raised again, so the program ends as it would
// without this object. The handlers before come back with the object's end.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    // Open from the state machine's start until the stores at the end are
    // written; closed, a signal ends the program.
    void setQuitRoadOpen(bool open);
    // A quit signal was taken since the road opened; safe on any thread.
    static bool signalTaken();

signals:
    void quitRequested(int signalNumber);

private:
    void readPipe();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};

// Nobody is there to answer a box (a signal, the end of the desktop
// session): a failed store from now on goes to errorlog.txt alone and the
// program ends.
void answerNoBoxes();

// The write-error boxes installed now are not shown once a quit signal
// was taken, also one the GUI thread has not read yet (it waits for the
// stores at the end): the failure goes to errorlog.txt alone.
void noBoxesAfterQuitSignal();

// The session manager's end of the session (XSMP Die), which Qt delivers
// as a Quit event sent to the application, while the object lives: the
// event goes no further (Qt would close every window first, and one that
// refuses its close would keep the program), and dying takes the Quit road
// with no box. The instructor's own close is told apart: it takes the Quit
// command (the main window's close), or it closes the last window, which Qt
// announces as lastWindowClosed before it posts the Quit event of its own
// that ends the event loop.
//
// The last window's own Quit while work is in flight (the main window
// closed during an LMS sync, whose dialog Qt does not count) would end the
// work's loops: it goes no further either, and quitAfterWork takes the Quit
// command, which waits for the work.
class SessionEndWatch : public QObject
{
public:
    SessionEndWatch(std::function<void()> dying, std::function<void()> quitAfterWork, QObject *parent = nullptr);
    ~SessionEndWatch() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_dying;
    std::function<void()> m_quitAfterWork;
    bool m_windowQuitDue = false;
};

// Nobody is there to answer a box once a quit signal or the session
// manager's end came: from start() on, the message boxes shown go as if
// closed (closeShownBoxes' answer), and every box shown later goes as it
// shows, also one a state shows at its entry while the state machine holds
// the Quit behind that entry.
class BoxesGoFromNowOn : public QObject
{
public:
    explicit BoxesGoFromNowOn(QObject *parent = nullptr) : QObject(parent) {}
    ~BoxesGoFromNowOn() override;
    void start();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_started = false;
};

// A session manager that goes away never ends the program: libICE's I/O
// error handler of its own would exit. Ours logs the error and gives up
// the session connection; the class goes on without a session manager.
void keepRunningWithoutSessionManager();

// The message boxes shown go, as if closed: nobody is there to answer them.
void closeShownBoxes();

// When the event loop ended some other way than Quit (the last window
// closed, QCoreApplication::exit, the session manager's Die): takes the
// Quit action, which closes and stores an open poll, and waits in a local
// loop until the state machine has finished. Nothing happens once the
// machine has stopped.
void takeQuitRoad(QStateMachine &machine, QAction *quit);

} // namespace tallomir
