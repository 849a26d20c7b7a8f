#pragma once

// Turns a base's unsolicited input into event records. Every read is bounded
// by the length given: a length byte, record count or code beyond its table
// never reaches outside the buffer.

#include "station/tallomireventdata.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace tallomir::station {

struct EventSink
{
    void (*fn)(void *context, const TallomirEventData &event) = nullptr;
    void *context = nullptr;
    void emit(const TallomirEventData &event) const
    {
        if (fn)
            fn(context, event);
    }
};

class DecoderState
{
public:
    // At transport open: the first report and vote are never losses.
    void reset();
    // Instructor remote (set by enter login on another thread). Null: none.
    void setInstructor(const uint8_t *id4);
    bool isInstructor(const uint8_t id4[4]) const;

    bool firstReport = true;
    uint8_t lastReport = 0;
    bool firstVote = true;
    uint8_t lastVote = 0;
    std::atomic<bool> checkPending{false};
    std::atomic<bool> busySeen{false};

private:
    mutable std::mutex m_instructorMutex;
    bool m_instructorSet = false;
    uint8_t m_instructor[4] = {0, 0, 0, 0};
};

TallomirEventData makeEvent(int32_t type, uint32_t tick);
TallomirEventData makeBadInput(uint32_t reason, const uint8_t *bytes, size_t count, uint32_t tick);

// Key code of an answer text; kind 0 also knows the instructor key texts.
int32_t keyCodeFromText(const char *text, bool kind0);
// Five numeric bytes into text (at most 9 characters and a NUL; cap >= 10).
void decodeNumeric(const uint8_t bytes[5], char *out, size_t cap);
// Alphanumeric codes into text, bounded by cap (cap >= 1).
void decodeAlpha(const uint8_t *codes, size_t count, char *out, size_t cap);

// One kind-0 input report (normally 64 bytes) that is not a reply.
void decodeKind0Report(DecoderState &state, const uint8_t *report, size_t length, uint32_t tick, const EventSink &sink);
// One 24 GHz frame (type, length, payload) of `length` bytes.
void decode24Frame(DecoderState &state, const uint8_t *frame, size_t length, uint32_t tick, const EventSink &sink);

} // namespace tallomir::station
