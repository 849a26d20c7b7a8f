#pragma once

#include <QState>

class IActionList;
class Controller;
class IPollingToolbarView;
class TallomirSettings;

// Polling readiness; starts the next question at once while a series of
// demographic questions runs.
class StateSomeFreq : public QState
{
    Q_OBJECT
public:
    StateSomeFreq(Controller *controller, TallomirSettings *settings, IPollingToolbarView *toolbar,
                  IActionList *actionList, QState *parent = nullptr);

public slots:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private:
    Controller *controller;
    TallomirSettings *settings;
    IPollingToolbarView *toolbar;
    IActionList *actionList;
};
