#pragma once

#include <QFinalState>

#include <functional>

class Controller;
class IPollingToolbarView;
class IRollCallView;

// The end of the run: stops the sources' radio, keeps the toolbar position and
// deletes the roll-call window.
class StateFinal : public QFinalState
{
    Q_OBJECT
public:
    StateFinal(Controller *controller, IPollingToolbarView *toolbar, IRollCallView *rollCallGui,
               QState *parent = nullptr);
    // Clears the process-wide running flag and wakes its waiters (set by start-up).
    void setApplicationStopHook(std::function<void()> hook) { stopHook = std::move(hook); }
    IRollCallView *rollCallWindow() const { return rollCallGui; }

public slots:
    void onEntry(QEvent *event) override;

private:
    Controller *controller;
    IPollingToolbarView *toolbar;
    IRollCallView *rollCallGui;
    std::function<void()> stopHook;
};
