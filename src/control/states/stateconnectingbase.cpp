#include "Implementations/States/stateconnectingbase.h"

#include "Implementations/States/statepeers.h"

StateConnectingBase::StateConnectingBase(IPollingToolbarView *toolbar, QState *parent)
    : QState(parent), toolbar(toolbar)
{
}

void StateConnectingBase::onEntry(QEvent *)
{
    if (toolbar)
        toolbar->setWidgetLayout(3);
}
