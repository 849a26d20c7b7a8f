// Kind-0 input reports. The first byte picks the decoder's starting state;
// the rest is cut into reports of the sizes the second byte suggests, each
// copied into a buffer of exactly its size.
#include "fuzzsink.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallomir::station;
    if (size < 2)
        return 0;
    DecoderState state;
    static const uint8_t kId[4] = {0x12, 0x34, 0x56, 0x70};
    state.setInstructor((data[0] & 1) ? kId : nullptr);
    state.checkPending = (data[0] & 2) != 0;
    const size_t chunk = data[1] % 2 ? 64 : 1 + data[1] % 80;
    EventSink sink{&touchEvent, nullptr};
    for (size_t at = 2; at < size; at += chunk) {
        const size_t n = std::min(chunk, size - at);
        std::vector<uint8_t> report(data + at, data + at + n);
        decodeKind0Report(state, report.data(), report.size(), 1, sink);
    }
    return 0;
}
