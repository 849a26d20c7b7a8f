#pragma once

// The links that carry bytes to and from a base: the kind-0 HID worker, the
// 24 GHz HID link and the serial link. Each has one reader thread and allows
// one pending command exchange at a time.

#include "station/frameassembler.h"
#include "station/tallomireventdata.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tallomir::platform {
class HidDevice;
class SerialPort;
} // namespace tallomir::platform

namespace tallomir::station {

// Transport statuses; the public interface maps them to error codes.
enum Status : int {
    ST_OK = 0,
    ST_BAD_LINK = 1,
    ST_TIMEOUT = 2,
    ST_NOT_OPEN = 3,
    ST_BAD_PARAM = 4,
    ST_BUSY = 5,
    ST_NOT_FOUND = 6,
    ST_IO = 7,
    ST_NAK = 8,
    ST_ROOM_LOCKED = 9,
    ST_FIXED_ROOM = 10,
};

// Milliseconds a sender waits for its reply (5000; tests shorten it).
int commandTimeoutMs();
void setCommandTimeoutMs(int ms);

struct LinkCallbacks
{
    void (*frame)(void *context, const uint8_t *bytes, size_t count) = nullptr;
    void *frameContext = nullptr;
    void (*lost)(void *context) = nullptr;
    void *lostContext = nullptr;
    void (*other)(void *context, const TallomirEventData &event) = nullptr;
    void *otherContext = nullptr;
};

class Link
{
public:
    virtual ~Link();
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;

    // Path empty: the first device of the link's vendor and product.
    bool open(const std::string &path, const LinkCallbacks &callbacks);
    void stop();
    bool isConnected() const { return m_open && !m_lost; }
    // Sends one command; when reply and timeoutMs are given, waits for the
    // matching reply. Returns a transport status.
    int exchange(const uint8_t *command, size_t length, int timeoutMs, uint8_t *reply, size_t *replyLength,
                 size_t replyCapacity);

protected:
    Link() = default;
    virtual bool openDevice(const std::string &path) = 0;
    virtual void closeDevice() = 0;
    virtual void readerLoop() = 0;
    virtual bool writeFramed(const uint8_t *command, size_t length) = 0;
    virtual bool isReply(const uint8_t *input, size_t count, const uint8_t *command, size_t commandLength) const = 0;
    virtual size_t minCommand() const = 0;
    virtual size_t maxCommand() const = 0;
    virtual int pauseAfterWriteMs() const { return 0; }

    // Reader side: a reply to the pending exchange, or input for the frame callback.
    void deliver(const uint8_t *input, size_t count);
    void deliverOther(const TallomirEventData &event);
    void markLost();

    std::atomic<bool> m_stop{false};

private:
    struct Pending
    {
        bool active = false;
        int status = ST_OK;
        int timeoutMs = 0;
        uint8_t command[64] = {};
        size_t commandLength = 0;
        uint8_t *reply = nullptr;
        size_t *replyLength = nullptr;
        size_t replyCapacity = 0;
        bool signalled = false;
    };

    std::atomic<bool> m_open{false};
    std::atomic<bool> m_lost{false};
    std::atomic<bool> m_lostReported{false};
    LinkCallbacks m_callbacks;
    // The link's pause runs between a write and the next one, not in the
    // caller of the last: the end of the running pause, on the steady clock.
    void waitOutPause() const;
    std::atomic<std::chrono::steady_clock::rep> m_pauseEnds{0};

    std::mutex m_lock;
    std::condition_variable m_replied;
    Pending m_pending;
    std::thread m_reader;
};

// A link over one HID device of the base's vendor: opens it, and reads its
// 64-byte input reports until stopped or lost, handing each to onReport.
class HidLink : public Link
{
public:
    explicit HidLink(unsigned short product);
    ~HidLink() override;

protected:
    bool openDevice(const std::string &path) override;
    void closeDevice() override;
    void readerLoop() override;
    virtual void onReport(const uint8_t *report, size_t size) = 0;

    std::unique_ptr<platform::HidDevice> m_device;

private:
    const unsigned short m_product;
};

// Kind 0: 65-byte output reports (report ID 0x00, command, zeros); a reply
// is the input report whose first two bytes are the command's.
class Kind0HidWorker : public HidLink
{
public:
    Kind0HidWorker();
    // Stops the reader while onReport can still be reached.
    ~Kind0HidWorker() override;

protected:
    void onReport(const uint8_t *report, size_t size) override;
    bool writeFramed(const uint8_t *command, size_t length) override;
    bool isReply(const uint8_t *input, size_t count, const uint8_t *command, size_t commandLength) const override;
    size_t minCommand() const override { return 2; }
    size_t maxCommand() const override { return 64; }
    int pauseAfterWriteMs() const override { return 40; }
};

// Reply rule of both 24 GHz links: an acknowledgement or refusal naming the
// command, or a frame whose type is the command byte.
bool is24Reply(const uint8_t *frame, size_t count, const uint8_t *command, size_t commandLength);

class Hid24Link : public HidLink
{
public:
    Hid24Link();
    ~Hid24Link() override;

protected:
    void onReport(const uint8_t *report, size_t size) override;
    bool writeFramed(const uint8_t *command, size_t length) override;
    bool isReply(const uint8_t *input, size_t count, const uint8_t *command, size_t commandLength) const override
    {
        return is24Reply(input, count, command, commandLength);
    }
    size_t minCommand() const override { return 2; }
    size_t maxCommand() const override { return 62; }
};

class SerialLink : public Link, private FrameAssembler::Sink
{
public:
    SerialLink();
    ~SerialLink() override;

protected:
    bool openDevice(const std::string &path) override;
    void closeDevice() override;
    void readerLoop() override;
    bool writeFramed(const uint8_t *command, size_t length) override;
    bool isReply(const uint8_t *input, size_t count, const uint8_t *command, size_t commandLength) const override
    {
        return is24Reply(input, count, command, commandLength);
    }
    size_t minCommand() const override { return 2; }
    size_t maxCommand() const override { return 64; }

private:
    void frame(const uint8_t *bytes, size_t count) override;
    void bad(uint32_t reason, const uint8_t *bytes, size_t count) override;

    std::unique_ptr<platform::SerialPort> m_port;
    FrameAssembler m_assembler;
};

} // namespace tallomir::station
