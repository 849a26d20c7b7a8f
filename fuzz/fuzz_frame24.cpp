// 24 GHz frames: each input byte run up to a 0xFF separator is one frame,
// copied into a buffer of exactly its size.
#include "fuzzsink.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallomir::station;
    if (size < 1)
        return 0;
    DecoderState state;
    static const uint8_t kId[4] = {0x12, 0x34, 0x56, 0x70};
    state.setInstructor((data[0] & 1) ? kId : nullptr);
    state.checkPending = (data[0] & 2) != 0;
    EventSink sink{&touchEvent, nullptr};
    std::vector<uint8_t> frame;
    for (size_t i = 1; i <= size; ++i) {
        if (i == size || data[i] == 0xFF) {
            std::vector<uint8_t> exact(frame);
            decode24Frame(state, exact.data(), exact.size(), 1, sink);
            frame.clear();
        } else {
            frame.push_back(data[i]);
        }
    }
    return 0;
}
