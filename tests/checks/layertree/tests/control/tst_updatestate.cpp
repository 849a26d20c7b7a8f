#include "control/updater/updatestate.h"
#include "testsupport.h"

int main()
{
    UpdateState state;
    return state.failed ? 1 : 0;
}
