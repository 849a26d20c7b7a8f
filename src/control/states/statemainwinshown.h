#pragma once

#include "control/states/entryactionstate.h"

class Controller;
class IMainWindowView;
class IPollingToolbarView;
class ISppProgressView;

class StateMainWinShown : public EntryActionState
{
    Q_OBJECT
public:
    StateMainWinShown(IMainWindowView *mainWindow, Controller *controller, IPollingToolbarView *toolbar,
                      ISppProgressView *sppProgress, QState *parent = nullptr);

public slots:
    // Brings the main window back unless a class session is on screen; on
    // the way here after a self-paced session it lets the entry show it.
    void showMainWindow();

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private:
    IMainWindowView *mainWindow;
    Controller *controller;
    IPollingToolbarView *toolbar;
    ISppProgressView *sppProgress;
};
