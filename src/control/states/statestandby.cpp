#include "control/states/statestandby.h"

#include "control/states/statepeers.h"

StateStandby::StateStandby(IPollingToolbarView *toolbar, QState *parent) : QState(parent), toolbar(toolbar) {}

void StateStandby::onEntry(QEvent *)
{
    if (toolbar)
        toolbar->setWidgetLayout(0);
    if (mode == 1)
        emit autoTransition();
    else
        emit normalTransition();
}
