// The serial link's frame assembly, fed in pieces with advancing ticks; each
// frame it completes goes on to the 24 GHz decoder as the link would pass it.
#include "fuzzsink.h"
#include "station/frameassembler.h"

#include <cstdint>
#include <vector>

namespace {

struct Sink : tallomir::station::FrameAssembler::Sink
{
    tallomir::station::DecoderState state;
    void frame(const uint8_t *bytes, size_t count) override
    {
        if (count > tallomir::station::FrameAssembler::kMaxFrame)
            __builtin_trap();
        std::vector<uint8_t> exact(bytes, bytes + count);
        tallomir::station::decode24Frame(state, exact.data(), exact.size(), 1,
                                         tallomir::station::EventSink{&touchEvent, nullptr});
    }
    void bad(uint32_t reason, const uint8_t *bytes, size_t count) override
    {
        if (count > tallomir::station::FrameAssembler::kMaxFrame)
            __builtin_trap();
        touchEvent(nullptr, tallomir::station::makeBadInput(reason, bytes, count, 1));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    tallomir::station::FrameAssembler assembler;
    Sink sink;
    uint32_t tick = 0xFFFFF000u; // crosses the 32-bit wrap
    const size_t piece = 1 + data[0] % 17;
    for (size_t at = 1; at < size; at += piece) {
        const size_t n = std::min(piece, size - at);
        std::vector<uint8_t> bytes(data + at, data + at + n);
        assembler.feed(bytes.data(), bytes.size(), tick, sink);
        tick += bytes[0] * 16u;
        assembler.checkTimeout(tick, sink);
    }
    return 0;
}
