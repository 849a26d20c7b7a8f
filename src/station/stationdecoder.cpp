/*
 * Turns raw reports and frames into events and hands each to the sink as soon as it is decoded.
 * The two entry points, decodeKind0Report and decode24Frame, work on a DecoderState that holds the
 * last sequence numbers, the pending check with its busy mark, and the instructor's id. The vote
 * number is checked first, so a loss event comes before the vote that revealed it. After a
 * reconnect, reset must run before new input, or the old numbers would yield false losses. The
 * sequence numbers have no lock, so one thread at a time must do the decoding.
 */
#include "station/stationdecoder.h"

#include <cstring>

namespace tallomir::station {

namespace {

const char kNumericAlphabet[] = " 0123456789E-^";

// Plain table (codes below 0x80) and dotted table (codes 0x80 and above).
const char kPlain[64] = {0,   ' ', ' ', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
                         'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', ' ', '+', '-',
                         0,   'E', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '=', '_', '^', 0,
                         0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0};
const char kDotted[64] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
                          'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 0,   '+', '-', '=', '_', '^',
                          0,   'E', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0,   0,   0,   0,
                          0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0};

// A record is its code byte, three id bytes, the answer, for quiz records a question and a quiz
// byte, and last the vote number. size counts all of it: a quiz Numeric record is 1 + 3 + 5 + 2 +
// 1 = 12.
struct RecordLayout
{
    uint8_t first;
    uint8_t size;
    enum { Letter, Numeric, Alpha8, Alpha16 } answer;
    bool quiz;
};

const RecordLayout kRecords[] = {
    {0x81, 5, RecordLayout::Letter, false},   {0x82, 5, RecordLayout::Letter, false},
    {0x83, 5, RecordLayout::Letter, false},   {0x84, 5, RecordLayout::Letter, false},
    {0x85, 5, RecordLayout::Letter, false},   {0x86, 5, RecordLayout::Letter, false},
    {0x87, 10, RecordLayout::Numeric, false}, {0x88, 13, RecordLayout::Alpha8, false},
    {0x8B, 21, RecordLayout::Alpha16, false}, {0x89, 12, RecordLayout::Numeric, true},
    {0x8A, 15, RecordLayout::Alpha8, true},   {0x8C, 23, RecordLayout::Alpha16, true},
};

const RecordLayout *layoutOf(uint8_t first)
{
    for (const auto &r : kRecords)
        if (r.first == first)
            return &r;
    return nullptr;
}

// Vote sequence: the same or the next number is normal; anything else is a
// loss. The vote is decoded in every case.
void checkVoteSequence(DecoderState &s, uint8_t seq, uint32_t tick, const EventSink &sink)
{
    // After a reset there is nothing to compare with. Later the uint8_t cast makes 0 follow 255,
    // so a wrap is no loss, while 10 after 7 is one.
    if (s.firstVote) {
        s.firstVote = false;
    } else if (seq != s.lastVote && seq != static_cast<uint8_t>(s.lastVote + 1)) {
        TallomirEventData ev = makeEvent(TALLOMIR_EVENT_VOTE_LOSS, tick);
        ev.body.loss.newSeq = seq;
        ev.body.loss.prevSeq = s.lastVote;
        sink.emit(ev);
    }
    s.lastVote = seq;
}

// Cuts src to cap - 1 characters and adds the NUL. cap must be at least 1, or cap - 1 would wrap
// around.
void copyText(char *dst, size_t cap, const char *src)
{
    size_t n = strnlen(src, cap - 1);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

// The sender's id alone picks the event type; the key code is worked out the same way for both.
void keyEvent(DecoderState &s, const uint8_t id[4], const char *text, bool kind0, uint32_t tick, const EventSink &sink)
{
    const bool instructor = s.isInstructor(id);
    TallomirEventData ev = makeEvent(instructor ? TALLOMIR_EVENT_INSTRUCTOR_KEY : TALLOMIR_EVENT_ANSWER_KEY, tick);
    std::memcpy(ev.body.key.id, id, 4);
    ev.body.key.code = keyCodeFromText(text, kind0);
    sink.emit(ev);
}

} // namespace

void DecoderState::reset()
{
    firstReport = true;
    lastReport = 0;
    firstVote = true;
    lastVote = 0;
    checkPending = false;
    busySeen = false;
}

void DecoderState::setInstructor(const uint8_t *id4)
{
    // Flag and id change under one lock, so isInstructor on the decoding thread cannot compare
    // with a half-written id.
    std::lock_guard<std::mutex> g(m_instructorMutex);
    m_instructorSet = id4 != nullptr;
    if (id4)
        std::memcpy(m_instructor, id4, 4);
    else
        std::memset(m_instructor, 0, 4);
}

bool DecoderState::isInstructor(const uint8_t id4[4]) const
{
    std::lock_guard<std::mutex> g(m_instructorMutex);
    return m_instructorSet && std::memcmp(m_instructor, id4, 4) == 0;
}

// Zeroes the whole record, so fields that an event type does not set reach the sink as zero.
TallomirEventData makeEvent(int32_t type, uint32_t tick)
{
    TallomirEventData ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = type;
    ev.tick = tick;
    return ev;
}

// body.bad.count is the number of bytes kept in raw, at most TALLOMIR_EVENT_RAW_MAX, not the
// number received; for a null pointer it is 0.
TallomirEventData makeBadInput(uint32_t reason, const uint8_t *bytes, size_t count, uint32_t tick)
{
    TallomirEventData ev = makeEvent(TALLOMIR_EVENT_BAD_INPUT, tick);
    ev.body.bad.reason = reason;
    const size_t n = count < TALLOMIR_EVENT_RAW_MAX ? count : TALLOMIR_EVENT_RAW_MAX;
    if (bytes && n)
        std::memcpy(ev.body.bad.raw, bytes, n);
    ev.body.bad.count = static_cast<uint32_t>(bytes ? n : 0);
    return ev;
}

// A single character counts on either link: A to E give 1 to 5, F the login key. Longer texts
// count only for kind 0 and must match an entry in full; 0 means no key.
int32_t keyCodeFromText(const char *text, bool kind0)
{
    if (!text)
        return 0;
    if (text[0] && !text[1]) {
        if (text[0] >= 'A' && text[0] <= 'E')
            return text[0] - 'A' + 1;
        if (text[0] == 'F')
            return TALLOMIR_KEY_LOGIN;
        return 0;
    }
    if (!kind0)
        return 0;
    // The index sets the code, so the order matters. Numeric bytes DD 33 AA 33 decode to
    // "--118811", entry 0, which gives 0x81.
    static const char *const kKeys[] = {"--118811", "--228822", "--  88  ", "--008800", "--338833", "--448844"};
    for (int i = 0; i < 6; ++i)
        if (std::strcmp(text, kKeys[i]) == 0)
            return 0x81 + i;
    return 0;
}

// Reads four bytes as up to eight nibbles, high one first, and the fifth as the place of the
// decimal point. Bytes 34 56 00 00 20 give "1234" and place 3, so "12.34". Eight characters, a
// point and the NUL just fill text[10].
void decodeNumeric(const uint8_t bytes[5], char *out, size_t cap)
{
    char text[10] = {};
    size_t n = 0;
    bool ended = false;
    auto put = [&](uint8_t nibble) {
        if (ended)
            return;
        if (nibble == 0 || nibble == 15) {
            ended = true;
            return;
        }
        text[n++] = kNumericAlphabet[nibble - 1];
    };
    for (int i = 0; i < 4; ++i) {
        // A zero high nibble is skipped, not taken as the end, so 0x05 still yields its low
        // nibble, the digit 3.
        if (bytes[i] > 0x0F)
            put(static_cast<uint8_t>(bytes[i] >> 4));
        put(static_cast<uint8_t>(bytes[i] & 0x0F));
    }
    int p = 0;
    const uint8_t f = bytes[4];
    // p is the 1-based place of the point. High nibbles with a single bit set give 1 to 4, from
    // 0x80 down to 0x10; below 0x10 only the four listed values count. Anything else leaves p at
    // 0.
    switch (f) {
    case 0x07:
        p = 5;
        break;
    case 0x0B:
        p = 6;
        break;
    case 0x0D:
        p = 7;
        break;
    case 0x0E:
        p = 8;
        break;
    default:
        if (f >= 0x10) {
            switch (f >> 4) {
            case 1:
                p = 4;
                break;
            case 2:
                p = 3;
                break;
            case 4:
                p = 2;
                break;
            case 8:
                p = 1;
                break;
            default:
                break;
            }
        }
        break;
    }
    // The point goes in at index p - 1. Place 1 adds none, nor does a place beyond the end of the
    // text.
    if (p > 1 && n >= static_cast<size_t>(p - 1)) {
        const size_t at = static_cast<size_t>(p - 1);
        std::memmove(text + at + 1, text + at, n - at);
        text[at] = '.';
        ++n;
    }
    text[n] = '\0';
    copyText(out, cap, text);
}

// A code below 0x80 gives one character, a higher one a full stop and a character: 03 81 becomes
// "A.B". Each write first makes sure that the NUL still fits.
void decodeAlpha(const uint8_t *codes, size_t count, char *out, size_t cap)
{
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t code = codes[i];
        // Codes beyond either 64-entry table end the text.
        const uint8_t index = code & 0x7F;
        if (index >= 64)
            break;
        if (code < 0x80) {
            const char c = kPlain[index];
            if (!c || n + 1 >= cap)
                break;
            out[n++] = c;
        } else {
            if (n + 1 >= cap)
                break;
            out[n++] = '.';
            const char c = kDotted[index];
            if (!c || n + 1 >= cap)
                break;
            out[n++] = c;
        }
    }
    out[n] = '\0';
}

// Byte 1 is the report type. For type 0x30, byte 2 is the report number and byte 3 the total size
// of the records, which start at byte 4.
void decodeKind0Report(DecoderState &s, const uint8_t *r, size_t len, uint32_t tick, const EventSink &sink)
{
    if (len < 2 || r[0] != 0x02) {
        sink.emit(makeBadInput(TALLOMIR_BAD_UNKNOWN, r, len, tick));
        return;
    }
    switch (r[1]) {
    case 0x2B:
        if (s.checkPending)
            s.busySeen = true;
        return;
    case 0x2C:
        if (s.checkPending) {
            TallomirEventData ev = makeEvent(TALLOMIR_EVENT_SCAN_RESULT, tick);
            ev.body.scan.free = s.busySeen ? 0 : 1;
            // Both flags are cleared before emit, so the sink already sees the check as finished.
            s.checkPending = false;
            s.busySeen = false;
            sink.emit(ev);
        }
        return;
    case 0x30:
        break;
    default:
        sink.emit(makeBadInput(TALLOMIR_BAD_UNKNOWN, r, len, tick));
        return;
    }
    if (len < 4) {
        sink.emit(makeBadInput(TALLOMIR_BAD_UNKNOWN, r, len, tick));
        return;
    }
    const uint8_t seq = r[2];
    // A repeated number drops the report before its votes are decoded a second time. A gap is only
    // announced, and the records are still read.
    if (s.firstReport) {
        s.firstReport = false;
    } else if (seq == s.lastReport) {
        sink.emit(makeBadInput(TALLOMIR_BAD_REPEATED_REPORT, r, len, tick));
        return;
    } else if (seq != static_cast<uint8_t>(s.lastReport + 1)) {
        TallomirEventData ev = makeEvent(TALLOMIR_EVENT_REPORT_LOSS, tick);
        ev.body.loss.newSeq = seq;
        ev.body.loss.prevSeq = s.lastReport;
        sink.emit(ev);
    }
    s.lastReport = seq;

    // The records must fit in the bytes after the four-byte header.
    const size_t total = r[3];
    // len is at least 4 here, so the subtraction cannot wrap. A 64-byte report has room for 60
    // record bytes.
    if (total == 0 || total > len - 4)
        return;
    const uint8_t *p = r + 4;
    size_t left = total;
    while (left > 0) {
        const RecordLayout *layout = layoutOf(p[0]);
        // Without a layout the record's size is unknown, so the start of the next one cannot be
        // found.
        if (!layout)
            return;
        // Tested before any byte past p[0] is read. Events from earlier records of this report
        // have already gone out.
        if (layout->size > left) {
            sink.emit(makeBadInput(TALLOMIR_BAD_RECORD_TOO_LONG, r, len, tick));
            return;
        }
        // The fourth id byte is the XOR of the other three: hex 12 34 56 gives 70. decode24Frame
        // builds it alike, so isInstructor can compare all four.
        uint8_t id[4] = {p[1], p[2], p[3], static_cast<uint8_t>(p[1] ^ p[2] ^ p[3])};
        const uint8_t voteSeq = p[layout->size - 1];
        checkVoteSequence(s, voteSeq, tick, sink);

        char text[TALLOMIR_EVENT_TEXT_MAX] = {};
        switch (layout->answer) {
        case RecordLayout::Letter:
            // 0x81 - 0x40 is 0x41, the letter A; 0x86 gives F.
            text[0] = static_cast<char>(p[0] - 0x40);
            break;
        case RecordLayout::Numeric:
            decodeNumeric(p + 4, text, sizeof text);
            break;
        case RecordLayout::Alpha8:
            decodeAlpha(p + 4, 8, text, sizeof text);
            break;
        case RecordLayout::Alpha16:
            decodeAlpha(p + 4, 16, text, sizeof text);
            break;
        }

        // An instructor's record becomes a key event whatever its layout, so it is never taken for
        // a vote or a quiz answer.
        if (s.isInstructor(id) || layout->answer == RecordLayout::Letter) {
            keyEvent(s, id, text, true, tick, sink);
        } else if (layout->quiz) {
            TallomirEventData ev = makeEvent(TALLOMIR_EVENT_QUIZ_ANSWER, tick);
            std::memcpy(ev.body.quiz.id, id, 4);
            // Counting from the end serves all three quiz sizes: vote number last, quiz before it,
            // then question.
            ev.body.quiz.quiz = p[layout->size - 2];
            ev.body.quiz.question = p[layout->size - 3];
            copyText(ev.body.quiz.text, sizeof ev.body.quiz.text, text);
            sink.emit(ev);
        } else {
            TallomirEventData ev = makeEvent(TALLOMIR_EVENT_TEXT_VOTE, tick);
            std::memcpy(ev.body.vote.id, id, 4);
            copyText(ev.body.vote.text, sizeof ev.body.vote.text, text);
            sink.emit(ev);
        }
        p += layout->size;
        left -= layout->size;
    }
}

void decode24Frame(DecoderState &s, const uint8_t *f, size_t len, uint32_t tick, const EventSink &sink)
{
    // Matching both len and the frame's own length byte makes indexes up to 6 valid. The payload
    // is one character, three id bytes and the vote number.
    if (len == 7 && f[0] == 0x20 && f[1] == 5) {
        uint8_t id[4] = {f[3], f[4], f[5], static_cast<uint8_t>(f[3] ^ f[4] ^ f[5])};
        checkVoteSequence(s, f[6], tick, sink);
        const char text[2] = {static_cast<char>(f[2]), 0};
        keyEvent(s, id, text, false, tick, sink);
        return;
    }
    // Frames 0x52 and 0x51 play the parts that reports 0x2C and 0x2B play for kind 0.
    if (len == 3 && f[0] == 0x52 && f[1] == 1) {
        if (s.checkPending) {
            TallomirEventData ev = makeEvent(TALLOMIR_EVENT_SCAN_RESULT, tick);
            ev.body.scan.free = s.busySeen ? 0 : 1;
            s.checkPending = false;
            s.busySeen = false;
            sink.emit(ev);
        }
        return;
    }
    if (len == 5 && f[0] == 0x51 && f[1] == 3) {
        if (s.checkPending)
            s.busySeen = true;
        return;
    }
    sink.emit(makeBadInput(TALLOMIR_BAD_UNKNOWN, f, len, tick));
}

} // namespace tallomir::station
