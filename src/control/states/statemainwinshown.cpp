#include "control/states/statemainwinshown.h"

#include "control/controller.h"
#include "control/states/statepeers.h"

StateMainWinShown::StateMainWinShown(IMainWindowView *mainWindow, Controller *controller, IPollingToolbarView *toolbar,
                                     ISppProgressView *sppProgress, QState *parent)
    : EntryActionState(parent),
      mainWindow(mainWindow),
      controller(controller),
      toolbar(toolbar),
      sppProgress(sppProgress)
{
    if (sppProgress && sppProgress->events())
        connect(sppProgress->events(), &SppProgressEvents::rejected, this, &StateMainWinShown::showMainWindow);
}

void StateMainWinShown::showMainWindow()
{
    if (!mainWindow || (toolbar && toolbar->isToolbarVisible()))
        return;
    // Closed after a self-paced session while the machine is still on its
    // way here (the duplicate-remote check runs): entering shows the main
    // window then, not the dismissed progress window again.
    if (!active() && controller && controller->showSppProgressAfterSession) {
        controller->showSppProgressAfterSession = false;
        return;
    }
    mainWindow->setVisible(true);
}

void StateMainWinShown::onEntry(QEvent *event)
{
    runEntryActions();
    QState::onEntry(event);
    if (!controller || !controller->showSppProgressAfterSession)
        return;
    if (mainWindow)
        mainWindow->setVisible(false);
    controller->showSppProgressAfterSession = false;
    if (sppProgress && !sppProgress->isWindowVisible())
        sppProgress->displayProgressWindow();
}

void StateMainWinShown::onExit(QEvent *event)
{
    QState::onExit(event);
}
