#pragma once

#include <QObject>

#include <csignal>

class QAction;
class QSocketNotifier;
class QStateMachine;

namespace tallomir {

// SIGTERM, SIGHUP and SIGINT while the object lives. While the Quit road is
// open (the state machine runs) the handler of the first signal only writes
// its number to a pipe, which the GUI thread reads and reports as
// quitRequested, so the program ends on the Quit road instead of at once.
// Before the road opens, after it closed and at a second signal there is
// no road to wait for: the handler before is put back and the signal raised
// again, so the program ends as it would without this object; a signal
// ignored since the start ends it by its default action. The handlers
// before come back with the object's end.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    void setQuitRoadOpen(bool open);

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

// The session manager's end of the session (XSMP Die), which Qt delivers
// as a Quit event sent to the application, while the object lives: the
// Quit road that follows waits for no box. The instructor's own close is
// told apart: it takes the Quit command (the main window's close), or it
// closes the last window, which Qt announces as lastWindowClosed before it
// posts the Quit event of its own that ends the event loop.
class SessionEndWatch : public QObject
{
public:
    explicit SessionEndWatch(QObject *parent = nullptr);
    ~SessionEndWatch() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_windowQuitDue = false;
};

// When the event loop ended some other way than Quit (the last window
// closed, QCoreApplication::exit, the session manager's Die): takes the
// Quit action, which closes and stores an open poll, and waits in a local
// loop until the state machine has finished. Nothing happens once the
// machine has stopped.
void takeQuitRoad(QStateMachine &machine, QAction *quit);

} // namespace tallomir
