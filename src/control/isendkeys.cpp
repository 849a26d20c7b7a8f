/*
 * Each default key slot only writes its name to the debug log, so pressing a key takes an
 * override.
 */
#include "control/isendkeys.h"

#include "core/tmq7logging.h"

void ISendKeys::sendLeft()
{
    TMQ7_DEBUG() << "ISendKeys::sendLeft";
}

void ISendKeys::sendRight()
{
    TMQ7_DEBUG() << "ISendKeys::sendRight";
}

void ISendKeys::sendPageUp()
{
    TMQ7_DEBUG() << "ISendKeys::sendPageUp";
}

void ISendKeys::sendPageDown()
{
    TMQ7_DEBUG() << "ISendKeys::sendPageDown";
}
