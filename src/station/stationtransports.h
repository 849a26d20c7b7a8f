#pragma once

// The two transports above the links: kind 0 over its HID worker, and the
// 24 GHz transport over the serial or the HID link. Each owns its decoder
// state and turns input into event records for the station's callback.

#include "station/stationdecoder.h"
#include "station/stationlinks.h"
#include "station/tallomirstation.h"

#include <memory>
#include <string>
#include <vector>

namespace tallomir::station {

class Transport
{
public:
    virtual ~Transport() = default;
    // Opens the link and runs the start handshake; a transport status.
    virtual int open(const std::string &path) = 0;
    // Stop handshake (reply ignored) and link stop.
    virtual void close() = 0;
    bool isConnected() const { return m_link && m_link->isConnected(); }

    void bind(tallomir_station_t *station, tallomir_event_cb callback, void *context);
    void bindBatched(tallomir_station_t *station, tallomir_events_cb callback, void *context);
    DecoderState decoder;

protected:
    static void onLost(void *self);
    static void onOther(void *self, const TallomirEventData &event);
    static void onEvent(void *self, const TallomirEventData &event);
    EventSink sink() { return EventSink{&Transport::onEvent, this}; }
    // Reader thread: the records of one input are collected between these
    // and handed to a batched callback together.
    void beginInput() { m_collecting = m_batchCallback != nullptr; }
    void endInput();

    std::unique_ptr<Link> m_link;
    tallomir_station_t *m_station = nullptr;
    tallomir_event_cb m_callback = nullptr;
    tallomir_events_cb m_batchCallback = nullptr;
    void *m_context = nullptr;

private:
    bool m_collecting = false;
    std::vector<TallomirEventData> m_input; // keeps its room from one input to the next
};

class Kind0Transport : public Transport
{
public:
    Kind0Transport();
    ~Kind0Transport() override;
    int open(const std::string &path) override;
    void close() override;

    // 0x01, code, params. expectAck: reply byte 2 must be 0xAA. reply (64
    // bytes) receives the reply when given.
    int command(uint8_t code, const uint8_t *params, size_t count, bool expectAck, uint8_t *reply = nullptr);
    // Display line (0x13 or 0x14): no reply awaited, then a 50 ms pause.
    int displayLine(uint8_t code, const char *text16);

private:
    static void onReport(void *self, const uint8_t *bytes, size_t count);
};

class Ghz24Transport : public Transport
{
public:
    enum LinkType { SerialLinkType = 1, HidLinkType = 2 };
    explicit Ghz24Transport(LinkType type);
    ~Ghz24Transport() override;
    int open(const std::string &path) override;
    void close() override;

    // Sends cmd with its payload. readLength 0: the reply must acknowledge;
    // otherwise the reply must be a frame of the command's type and exactly
    // readLength bytes, copied into reply (64 bytes).
    int command(uint8_t cmd, const uint8_t *payload, size_t count, size_t readLength = 0, uint8_t *reply = nullptr);

private:
    static void onFrame(void *self, const uint8_t *bytes, size_t count);
    LinkType m_type;
};

} // namespace tallomir::station
