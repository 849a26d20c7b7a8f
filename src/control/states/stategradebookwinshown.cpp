#include "control/states/stategradebookwinshown.h"

#include "control/states/statepeers.h"
#include "core/tmq7logging.h"

#include <QVariant>

StateGradebookWinShown::StateGradebookWinShown(IMainWindowView *mainWindow, QObject *gradebookWindow, QState *parent)
    : QState(parent), mainWindow(mainWindow), gradebookWindow(gradebookWindow)
{}

void StateGradebookWinShown::onEntry(QEvent *event)
{
    QState::onEntry(event);
    if (mainWindow) {
        if (QObject *o = mainWindow->object())
            o->setProperty("visible", false);
        mainWindow->setVisible(false);
    }
    if (gradebookWindow) {
        gradebookWindow->setProperty("displayWin", true);
        QMetaObject::invokeMethod(gradebookWindow, "setVisible", Q_ARG(bool, true));
    }
}

void StateGradebookWinShown::onExit(QEvent *event)
{
    QState::onExit(event);
    TMQ7_DEBUG() << "StateGradebookWinShown::onExit()";
}
