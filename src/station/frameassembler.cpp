/*
 * Cuts a byte stream into frames and keeps its place between feed calls, so a frame may arrive in
 * pieces. m_buf holds type, length and payload without the 0x02 and 0x0A around them. The sink
 * gets a pointer into m_buf, so it must copy what it wants to keep.
 */
#include "station/frameassembler.h"

#include "station/tallomireventdata.h"

namespace tallomir::station {

void FrameAssembler::reset()
{
    m_count = 0;
    m_inFrame = false;
    m_startTick = 0;
}

void FrameAssembler::start(uint32_t nowTick)
{
    m_count = 0;
    m_inFrame = true;
    m_startTick = nowTick;
}

void FrameAssembler::feed(const uint8_t *data, size_t count, uint32_t nowTick, Sink &sink)
{
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = data[i];
        if (!m_inFrame) {
            if (b == 0x02)
                start(nowTick);
            continue;
        }
        if (m_count >= 2 && m_count == size_t(m_buf[1]) + 2) {
            // The byte after the payload must end the frame.
            if (b == 0x0A) {
                sink.frame(m_buf, m_count);
                reset();
            } else {
                sink.bad(TALLOMIR_BAD_MALFORMED_FRAME, m_buf, m_count);
                reset();
                if (b == 0x02)
                    start(nowTick);
            }
            continue;
        }
        m_buf[m_count++] = b;
        // A full buffer is legal only for length 62 (62 + 2 = 64); otherwise the next byte would
        // overrun m_buf.
        if (m_count == kMaxFrame && !(m_count == size_t(m_buf[1]) + 2)) {
            sink.bad(TALLOMIR_BAD_FRAME_TOO_LONG, m_buf, m_count);
            reset();
        }
    }
}

void FrameAssembler::checkTimeout(uint32_t nowTick, Sink &sink)
{
    // Unsigned subtraction survives a tick wrap: from 0xFFFFFF00 to 0x100 is 512 ms.
    if (m_inFrame && static_cast<uint32_t>(nowTick - m_startTick) > kFrameTimeoutMs) {
        sink.bad(TALLOMIR_BAD_FRAME_TIMEOUT, m_buf, m_count);
        reset();
    }
}

} // namespace tallomir::station
