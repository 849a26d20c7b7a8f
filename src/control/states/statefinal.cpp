#include "control/states/statefinal.h"

#include "control/controller.h"
#include "control/states/statepeers.h"
#include "core/tmq7logging.h"

StateFinal::StateFinal(Controller *controller, IPollingToolbarView *toolbar, IRollCallView *rollCallGui, QState *parent)
    : QFinalState(parent), controller(controller), toolbar(toolbar), rollCallGui(rollCallGui)
{}

void StateFinal::onEntry(QEvent *)
{
    TMQ7_DEBUG() << "StateFinal::onEntry(): entered";
    if (stopHook)
        stopHook();
    if (controller)
        controller->stopRFActivity();
    if (toolbar)
        toolbar->saveToolbarPosition();
    delete rollCallGui;
    rollCallGui = nullptr;
}
