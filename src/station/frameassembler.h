#pragma once

// Assembles the serial base's frames (0x02, type, length n, n payload bytes,
// 0x0A) from a byte stream. Time comes from the caller so that the 2000 ms
// rule can be tested without waiting.

#include <cstddef>
#include <cstdint>

namespace tallomir::station {

class FrameAssembler
{
public:
    static constexpr size_t kMaxFrame = 64;
    static constexpr uint32_t kFrameTimeoutMs = 2000;

    struct Sink
    {
        virtual ~Sink() = default;
        virtual void frame(const uint8_t *bytes, size_t count) = 0;
        virtual void bad(uint32_t reason, const uint8_t *bytes, size_t count) = 0;
    };

    void reset();
    void feed(const uint8_t *data, size_t count, uint32_t nowTick, Sink &sink);
    // After each pass: a frame begun more than 2000 ms ago is given up.
    void checkTimeout(uint32_t nowTick, Sink &sink);
    bool inFrame() const { return m_inFrame; }

private:
    void start(uint32_t nowTick);

    uint8_t m_buf[kMaxFrame] = {};
    size_t m_count = 0;
    bool m_inFrame = false;
    uint32_t m_startTick = 0;
};

} // namespace tallomir::station
