#include "control/states/statesearchingbase.h"

#include "control/states/statepeers.h"

StateSearchingBase::StateSearchingBase(IPollingToolbarView *toolbar, QState *parent) : QState(parent), toolbar(toolbar)
{}

void StateSearchingBase::onEntry(QEvent *)
{
    if (toolbar)
        toolbar->setWidgetLayout(2);
}
