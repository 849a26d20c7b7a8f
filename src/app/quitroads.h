#pragma once

#include <QObject>

#include <csignal>

class QAction;
class QSocketNotifier;
class QStateMachine;

namespace tallomir {

// SIGTERM, SIGHUP and SIGINT while the object lives: the handler only writes
// the signal's number to a pipe, which the GUI thread reads and reports as
// quitRequested, so the program ends on the Quit road instead of at once.
// The handlers before come back with the object's end.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    // A signal came since the start (also before anyone listened).
    bool received() const { return m_received; }

signals:
    void quitRequested(int signalNumber);

private:
    void readPipe();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_before[3];
    bool m_received = false;
};

// When the event loop ended some other way than Quit (the last window
// closed, QCoreApplication::exit), or to end the program from a session
// logout or a signal: takes the Quit action, which closes and stores an
// open poll, and waits in a local loop until the state machine has
// finished. Nothing happens once the machine has stopped.
void takeQuitRoad(QStateMachine &machine, QAction *quit);

} // namespace tallomir
