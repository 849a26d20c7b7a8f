// In every test program a wait of the application's thread on a service
// outside a bound ends the program at once with a line naming the road, so
// a road that misses its bound fails whichever test reaches it.
#include "core/servicewaitbound.h"

extern "C" {

// Referenced by the link options of the test-support library, so that every
// test program carries this file.
int tm_unbounded_service_waits_fatal = 1;
}

namespace {

const bool g_fatal = [] {
    tallomir::setUnboundedServiceWaitsFatal(true);
    return true;
}();

} // namespace
