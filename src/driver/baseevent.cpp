#include "driver/baseevent.h"

#include "driver/ihid.h"
#include "driver/iprotocol.h"

namespace {

// One event through the single-event read, with the buffers it asks for.
template <typename Read>
bool readOne(BaseEvents &events, Read &&read)
{
    BaseEvent one{};
    bool got = false;
    const bool ok = read(one, got);
    if (ok && got)
        events.push_back(one);
    return ok;
}

} // namespace

bool IHID::readDeviceEvents(BaseEvents &events, int timeOutMs)
{
    return readOne(events, [&](BaseEvent &one, bool &got) {
        return readDeviceTimeOut(one.report.data(), int(one.report.size()), &one.event, &got, timeOutMs);
    });
}

bool IProtocol::readDeviceEvents(BaseEvents &events, int timeOutMs)
{
    return readOne(events, [&](BaseEvent &one, bool &got) {
        return readDeviceTimeOut(one.report.data(), int(one.report.size()), &one.event, &got, timeOutMs);
    });
}
