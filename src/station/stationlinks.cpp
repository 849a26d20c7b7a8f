/*
 * Runs commands and input over HID or a serial port: Link holds the exchange of command and reply,
 * and the derived classes supply device, framing and reply test. While a link is open, its reader
 * thread passes input to deliver, which completes the waiting exchange or calls the frame
 * callback. m_pending, guarded by m_lock, is where the two threads meet. Callbacks run on the
 * reader thread, so they must not call stop, which joins it, nor wait for a reply that only this
 * thread can deliver.
 */
#include "station/stationlinks.h"

#include "platform/hiddevice.h"
#include "platform/quitsignalsblocked.h"
#include "platform/serialport.h"
#include "platform/threadname.h"
#include "platform/tick.h"
#include "station/stationdecoder.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace tallomir::station {

namespace {
std::atomic<int> g_commandTimeoutMs{5000};
constexpr int kHidReadTimeoutMs = 250;
constexpr int kSerialPollMs = 50;
constexpr size_t kSerialReadMax = 500;
constexpr int kInputBuffers = 512;
} // namespace

int commandTimeoutMs()
{
    return g_commandTimeoutMs;
}

void setCommandTimeoutMs(int ms)
{
    g_commandTimeoutMs = ms > 0 ? ms : 5000;
}

// ---- common exchange ----------------------------------------------------

Link::~Link() = default;

bool Link::open(const std::string &path, const LinkCallbacks &callbacks)
{
    if (m_open)
        return false;
    m_callbacks = callbacks;
    if (!openDevice(path))
        return false;
    // State is reset before the thread starts, since the reader uses it at once. m_pending needs
    // it too, because stop leaves it signalled.
    m_stop = false;
    m_lost = false;
    m_lostReported = false;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_pending = Pending();
    }
    // Stays in scope while the thread is created, as a POSIX thread inherits its creator's signal
    // mask.
    const platform::QuitSignalsBlocked quitSignalsBlocked;
    m_reader = std::thread([this] {
        platform::nameCurrentThread("StationReader");
        readerLoop();
    });
    m_open = true;
    return true;
}

void Link::waitOutPause() const
{
    // m_pauseEnds holds raw steady_clock ticks; a time already past returns at once.
    const auto ends = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(m_pauseEnds.load()));
    std::this_thread::sleep_until(ends);
}

// Joins the reader before closing the device, because readerLoop uses the device without a lock.
// The reader notices m_stop after at most about one time-out, 250 ms for HID or 50 ms for serial.
// A second call finds nothing to join or close.
void Link::stop()
{
    m_stop = true;
    if (m_reader.joinable())
        m_reader.join();
    if (m_open) {
        // The last write keeps its pause before the device closes.
        waitOutPause();
        closeDevice();
    }
    {
        std::lock_guard<std::mutex> g(m_lock);
        // Wakes an exchange that is still waiting, which then returns ST_TIMEOUT.
        m_pending.status = ST_TIMEOUT;
        m_pending.signalled = true;
    }
    m_replied.notify_all();
    m_open = false;
}

int Link::exchange(const uint8_t *command, size_t length, int timeoutMs, uint8_t *reply, size_t *replyLength,
                   size_t replyCapacity)
{
    if (!m_open)
        return ST_NOT_OPEN;
    if (m_lost)
        return ST_IO;
    if (!command || length < minCommand() || length > maxCommand())
        return ST_BAD_PARAM;

    // Waited out before taking m_lock, so that deliver is not held up meanwhile.
    waitOutPause();
    std::unique_lock<std::mutex> lk(m_lock);
    // Another exchange shows as active only while it sits in wait_for, which lets go of the lock.
    if (m_pending.active)
        return ST_BUSY;
    m_pending = Pending();
    m_pending.active = true;
    m_pending.timeoutMs = timeoutMs;
    std::memcpy(m_pending.command, command, length);
    m_pending.commandLength = length;
    m_pending.reply = reply;
    m_pending.replyLength = replyLength;
    m_pending.replyCapacity = std::min<size_t>(replyCapacity, 64);

    // Written with m_lock held: a reply that comes at once blocks in deliver until wait_for
    // releases the lock, so it is not missed.
    if (!writeFramed(command, length)) {
        m_pending = Pending();
        return ST_IO;
    }
    int status = ST_OK;
    if (reply && timeoutMs > 0) {
        const bool got =
            m_replied.wait_for(lk, std::chrono::milliseconds(timeoutMs), [this] { return m_pending.signalled; });
        if (got) {
            status = m_pending.status;
        } else {
            m_pending.status = ST_TIMEOUT;
            status = ST_TIMEOUT;
        }
    }
    // Forgets the caller's pointers under the lock, so a late reply cannot write into a buffer
    // that is gone; it goes to the frame callback instead.
    m_pending = Pending();
    lk.unlock();
    // The pause counts from the end of the exchange, reply wait included, not from the write.
    m_pauseEnds =
        (std::chrono::steady_clock::now() + std::chrono::milliseconds(pauseAfterWriteMs())).time_since_epoch().count();
    return status;
}

void Link::deliver(const uint8_t *input, size_t count)
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        // Only the first match is taken; a second one goes to the frame callback even if exchange
        // has not woken yet.
        if (m_pending.active && !m_pending.signalled &&
            isReply(input, count, m_pending.command, m_pending.commandLength)) {
            const size_t n = std::min(count, m_pending.replyCapacity);
            if (m_pending.reply && n)
                std::memcpy(m_pending.reply, input, n);
            if (m_pending.replyLength)
                *m_pending.replyLength = n;
            m_pending.status = ST_OK;
            if (m_pending.timeoutMs > 0) {
                m_pending.signalled = true;
                m_replied.notify_all();
            } else {
                m_pending.active = false;
            }
            return;
        }
    }
    if (m_callbacks.frame)
        m_callbacks.frame(m_callbacks.frameContext, input, count);
}

void Link::deliverOther(const TallomirEventData &event)
{
    if (m_callbacks.other)
        m_callbacks.other(m_callbacks.otherContext, event);
}

void Link::markLost()
{
    // A read error once stop has begun is no loss.
    if (m_stop)
        return;
    m_lost = true;
    // The atomic exchange lets the callback run once per open.
    if (!m_lostReported.exchange(true) && m_callbacks.lost)
        m_callbacks.lost(m_callbacks.lostContext);
}

// ---- kind-0 HID worker --------------------------------------------------

HidLink::HidLink(unsigned short product) : m_product(product) {}

// Derived destructors call stop themselves as well, because the reader uses virtual methods of the
// derived class, which are gone by the time this one runs.
HidLink::~HidLink()
{
    stop();
}

bool HidLink::openDevice(const std::string &path)
{
    auto device = platform::hidOpen(path, platform::kBaseVendor, m_product);
    if (!device || device->setNonBlocking(true) != 0)
        return false;
    platform::hid_SetNumInputBuffers(device.get(), kInputBuffers);
    m_device = std::move(device);
    return true;
}

void HidLink::closeDevice()
{
    m_device.reset();
}

void HidLink::readerLoop()
{
    uint8_t report[64];
    while (!m_stop) {
        // After a short read the rest stays zero, since onReport is given all 64 bytes.
        std::memset(report, 0, sizeof report);
        const int r = m_device->read(report, sizeof report, kHidReadTimeoutMs);
        if (r < 0) {
            markLost();
            return;
        }
        if (r == 0)
            continue;
        onReport(report, sizeof report);
    }
}

Kind0HidWorker::Kind0HidWorker() : HidLink(platform::kKind0Product) {}

Kind0HidWorker::~Kind0HidWorker()
{
    stop();
}

void Kind0HidWorker::onReport(const uint8_t *report, size_t size)
{
    deliver(report, size);
}

bool Kind0HidWorker::writeFramed(const uint8_t *command, size_t length)
{
    // out[0] stays 0 as the HID report number, so the command starts at index 1 and may have at
    // most 64 bytes.
    uint8_t out[65] = {};
    std::memcpy(out + 1, command, length);
    return m_device && m_device->write(out, sizeof out) >= 0;
}

bool Kind0HidWorker::isReply(const uint8_t *input, size_t count, const uint8_t *command, size_t commandLength) const
{
    return count >= 2 && commandLength >= 2 && input[0] == command[0] && input[1] == command[1];
}

// ---- 24 GHz links -------------------------------------------------------

bool is24Reply(const uint8_t *frame, size_t count, const uint8_t *command, size_t commandLength)
{
    if (count < 2 || commandLength < 1)
        return false;
    const uint8_t type = frame[0];
    const uint8_t n = frame[1];
    // A reply either repeats the command's type or is 0xAA or 0xBB with that type as first payload
    // byte: AA 01 51 answers command 51.
    if (n >= 1 && count >= 3 && (type == 0xAA || type == 0xBB) && frame[2] == command[0])
        return true;
    return type == command[0];
}

Hid24Link::Hid24Link() : HidLink(platform::kHid24Product) {}

Hid24Link::~Hid24Link()
{
    stop();
}

void Hid24Link::onReport(const uint8_t *report, size_t size)
{
    // The end byte sits at n + 3, and testing n <= 60 first keeps that index within 63. For n = 5,
    // seven bytes from the type on are delivered, the same form the serial assembler gives.
    const size_t n = report[2];
    if (report[0] == 0x02 && n <= 60 && report[n + 3] == 0x0A)
        deliver(report + 1, n + 2);
    else
        deliverOther(makeBadInput(TALLOMIR_BAD_MALFORMED_FRAME, report, size, platform::tickMs()));
}

bool Hid24Link::writeFramed(const uint8_t *command, size_t length)
{
    uint8_t out[65] = {};
    out[1] = 0x02;
    std::memcpy(out + 2, command, length);
    // The end byte must land within out[65], so length may be at most 62.
    out[2 + length] = 0x0A;
    return m_device && m_device->write(out, sizeof out) >= 0;
}

SerialLink::SerialLink() = default;

SerialLink::~SerialLink()
{
    stop();
}

bool SerialLink::openDevice(const std::string &path)
{
    if (path.empty() || path.size() > 255)
        return false;
    auto port = std::make_unique<platform::SerialPort>();
    if (!port->open(path))
        return false;
    m_port = std::move(port);
    // Half a frame from an earlier connection must not run into the new stream.
    m_assembler.reset();
    return true;
}

void SerialLink::closeDevice()
{
    if (m_port)
        m_port->close();
    m_port.reset();
}

void SerialLink::readerLoop()
{
    uint8_t buf[kSerialReadMax];
    while (!m_stop) {
        // Waits on the descriptor with a time-out: no busy loop.
        const auto wait = m_port->waitReadable(kSerialPollMs);
        if (wait == platform::SerialPort::Wait::Gone) {
            markLost();
            return;
        }
        if (wait == platform::SerialPort::Wait::Readable) {
            const size_t waiting = m_port->bytesWaiting();
            // Asks for at least one byte, even if none is counted as waiting, and for no more than
            // buf holds.
            const size_t want = std::min(std::max<size_t>(waiting, 1), kSerialReadMax);
            const long n = m_port->readSome(buf, want);
            if (n < 0) {
                markLost();
                return;
            }
            if (n > 0)
                m_assembler.feed(buf, static_cast<size_t>(n), platform::tickMs(), *this);
        }
        // Runs on each pass, even without input, so a stalled frame is given up within about one
        // poll of its limit. feed goes first, so an end byte read in this pass still completes the
        // frame.
        m_assembler.checkTimeout(platform::tickMs(), *this);
    }
}

void SerialLink::frame(const uint8_t *bytes, size_t count)
{
    deliver(bytes, count);
}

void SerialLink::bad(uint32_t reason, const uint8_t *bytes, size_t count)
{
    deliverOther(makeBadInput(reason, bytes, count, platform::tickMs()));
}

bool SerialLink::writeFramed(const uint8_t *command, size_t length)
{
    // Room for 64 command bytes between the two marks. Unlike the HID links, only the bytes in use
    // are sent.
    uint8_t out[66];
    out[0] = 0x02;
    std::memcpy(out + 1, command, length);
    out[1 + length] = 0x0A;
    if (!m_port || !m_port->writeAll(out, length + 2)) {
        return false;
    }
    return true;
}

} // namespace tallomir::station
