/*
 * Connects a link's reader thread to a decoder, and a caller's commands to the link's exchange.
 * Opening a transport resets the decoder, hands the link a set of callbacks pointing back at the
 * transport, and then runs a three-command handshake; a failed step stops the link again. Each
 * input is decoded between beginInput and endInput, so a batched callback gets the records of one
 * input in one call, while a plain callback gets them one by one. Events therefore reach the
 * station's callback on the thread that delivers the input, not on the thread that sends commands.
 */
#include "station/stationtransports.h"

#include "platform/tick.h"

#include <cstring>

namespace tallomir::station {

// ---- common -------------------------------------------------------------

void Transport::bind(tallomir_station_t *station, tallomir_event_cb callback, void *context)
{
    m_station = station;
    m_callback = callback;
    m_context = context;
}

void Transport::bindBatched(tallomir_station_t *station, tallomir_events_cb callback, void *context)
{
    m_station = station;
    m_batchCallback = callback;
    m_context = context;
}

void Transport::onEvent(void *self, const TallomirEventData &event)
{
    auto *t = static_cast<Transport *>(self);
    // While an input is being collected the record is only stored; endInput hands it on. Outside
    // an input, as for a lost link, a batched callback gets a batch of one. With neither callback
    // bound the event is dropped.
    if (t->m_collecting)
        t->m_input.push_back(event);
    else if (t->m_batchCallback)
        t->m_batchCallback(t->m_context, t->m_station, &event, 1);
    else if (t->m_callback)
        t->m_callback(t->m_context, t->m_station, &event);
}

void Transport::endInput()
{
    // Cleared even when nothing was decoded, so that a later event from outside an input goes out
    // at once. Records are stored only while a batched callback is bound, so the call below needs
    // no null check.
    m_collecting = false;
    if (m_input.empty())
        return;
    m_batchCallback(m_context, m_station, m_input.data(), static_cast<uint32_t>(m_input.size()));
    m_input.clear();
}

void Transport::onOther(void *self, const TallomirEventData &event)
{
    onEvent(self, event);
}

void Transport::onLost(void *self)
{
    onEvent(self, makeEvent(TALLOMIR_EVENT_LINK_LOST, platform::tickMs()));
}

// ---- kind 0 -------------------------------------------------------------

Kind0Transport::Kind0Transport()
{
    m_link = std::make_unique<Kind0HidWorker>();
}

Kind0Transport::~Kind0Transport()
{
    // The link's callbacks hold a pointer to this object, and the base class destroys m_input
    // before m_link. The reader must have ended before either goes.
    m_link->stop();
}

void Kind0Transport::onReport(void *self, const uint8_t *bytes, size_t count)
{
    auto *t = static_cast<Kind0Transport *>(self);
    t->beginInput();
    decodeKind0Report(t->decoder, bytes, count, platform::tickMs(), t->sink());
    t->endInput();
}

int Kind0Transport::open(const std::string &path)
{
    LinkCallbacks cb;
    cb.frame = &Kind0Transport::onReport;
    cb.frameContext = this;
    cb.lost = &Transport::onLost;
    cb.lostContext = this;
    // Done before the link opens, because from then on the reader may be decoding into this state.
    decoder.reset();
    decoder.setInstructor(nullptr);
    if (!m_link->open(path, cb))
        return ST_NOT_FOUND;
    platform::sleepMs(50);
    static const uint8_t kHandshake[] = {0x00, 0x04};
    static const uint8_t kNoRemote[] = {0, 0, 0};
    // Each step is sent only if the one before it was acknowledged, and the first failure is what
    // the caller gets.
    int st = command(0x12, nullptr, 0, true);
    if (st == ST_OK)
        st = command(0x32, kHandshake, 2, true);
    if (st == ST_OK)
        st = command(0x1E, kNoRemote, 3, true);
    if (st != ST_OK)
        m_link->stop();
    return st;
}

void Kind0Transport::close()
{
    // Sent while the link still runs; its result is dropped, so a base that does not answer cannot
    // keep the link from being stopped.
    command(0x12, nullptr, 0, false);
    m_link->stop();
}

int Kind0Transport::command(uint8_t code, const uint8_t *params, size_t count, bool expectAck, uint8_t *reply)
{
    // Two header bytes and 62 parameters fill the 64-byte command.
    if (count > 62)
        return ST_BAD_PARAM;
    uint8_t cmd[64] = {0x01, code};
    if (count)
        std::memcpy(cmd + 2, params, count);
    uint8_t buf[64] = {};
    size_t got = 0;
    int st = m_link->exchange(cmd, 2 + count, commandTimeoutMs(), buf, &got, sizeof buf);
    if (st != ST_OK)
        return st;
    // Copied before the acknowledgement check, so a caller that passes a buffer gets the reply
    // even with ST_NAK.
    if (reply)
        std::memcpy(reply, buf, sizeof buf);
    if (expectAck && buf[2] != 0xAA)
        return ST_NAK;
    return ST_OK;
}

int Kind0Transport::displayLine(uint8_t code, const char *text16)
{
    // text16 must have 16 readable bytes, padded by the caller; no terminator is looked for.
    uint8_t cmd[18] = {0x01, code};
    std::memcpy(cmd + 2, text16, 16);
    int st = m_link->exchange(cmd, sizeof cmd, 0, nullptr, nullptr, 0);
    if (st == ST_OK)
        platform::sleepMs(50);
    return st;
}

// ---- 24 GHz -------------------------------------------------------------

Ghz24Transport::Ghz24Transport(LinkType type) : m_type(type)
{
    if (type == SerialLinkType)
        m_link = std::make_unique<SerialLink>();
    else
        m_link = std::make_unique<Hid24Link>();
}

Ghz24Transport::~Ghz24Transport()
{
    m_link->stop();
}

void Ghz24Transport::onFrame(void *self, const uint8_t *bytes, size_t count)
{
    auto *t = static_cast<Ghz24Transport *>(self);
    t->beginInput();
    decode24Frame(t->decoder, bytes, count, platform::tickMs(), t->sink());
    t->endInput();
}

int Ghz24Transport::open(const std::string &path)
{
    LinkCallbacks cb;
    cb.frame = &Ghz24Transport::onFrame;
    cb.frameContext = this;
    cb.lost = &Transport::onLost;
    cb.lostContext = this;
    cb.other = &Transport::onOther;
    cb.otherContext = this;
    decoder.reset();
    decoder.setInstructor(nullptr);
    if (!m_link->open(path, cb))
        return ST_NOT_FOUND;
    static const uint8_t kIdle[] = {0x00};
    static const uint8_t kNoRemote[] = {0xFF, 0xFF, 0xFF};
    int st = command(0x10, kIdle, 1);
    if (st == ST_OK)
        st = command(0x53, kIdle, 1);
    if (st == ST_OK)
        st = command(0x14, kNoRemote, 3);
    if (st != ST_OK)
        m_link->stop();
    return st;
}

void Ghz24Transport::close()
{
    static const uint8_t kIdle[] = {0x00};
    command(0x10, kIdle, 1);
    m_link->stop();
}

int Ghz24Transport::command(uint8_t cmd, const uint8_t *payload, size_t count, size_t readLength, uint8_t *reply)
{
    // The count is tested first, so payload[0] is read only when there is exactly one byte.
    if (cmd == 0x10 && (count != 1 || (payload[0] != 0x00 && payload[0] != 0x40 && payload[0] != 0x80)))
        return ST_BAD_PARAM;
    // With the two header bytes this gives at most 62, the longest command the HID link takes; the
    // serial link shares the limit.
    if (count > 60)
        return ST_BAD_PARAM;
    uint8_t frame[64] = {cmd, static_cast<uint8_t>(count)};
    if (count)
        std::memcpy(frame + 2, payload, count);
    uint8_t buf[64] = {};
    size_t got = 0;
    int st = m_link->exchange(frame, 2 + count, commandTimeoutMs(), buf, &got, sizeof buf);
    if (st != ST_OK)
        return st;
    // An acknowledgement starts with 0xAA. Any other matching reply, a data frame of the command's
    // type included, counts as a refusal here.
    if (readLength == 0)
        return buf[0] == 0xAA ? ST_OK : ST_NAK;
    if (buf[0] != cmd)
        return ST_NAK;
    // The length covers the header too: a reply with two data bytes is asked for with readLength
    // 4.
    if (got != readLength)
        return ST_IO;
    if (reply)
        std::memcpy(reply, buf, sizeof buf);
    return ST_OK;
}

} // namespace tallomir::station
