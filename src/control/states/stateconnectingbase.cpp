#include "control/states/stateconnectingbase.h"

#include "control/states/statepeers.h"

StateConnectingBase::StateConnectingBase(IPollingToolbarView *toolbar, QState *parent)
    : QState(parent), toolbar(toolbar)
{}

void StateConnectingBase::onEntry(QEvent *)
{
    if (toolbar)
        toolbar->setWidgetLayout(3);
}
