#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <termios.h>

namespace tallomir::platform {

// A serial port at 115200 baud, 8 data bits, no parity, one stop bit, raw.
// Opened exclusively; the settings found at open are restored at close.
class SerialPort
{
public:
    enum class Wait { Readable, Timeout, Gone };

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort &) = delete;
    SerialPort &operator=(const SerialPort &) = delete;

    // Existing device only. DTR up, RTS down; a port without modem lines
    // (a pseudo-terminal) is no failure.
    bool open(const std::string &path);
    bool isOpen() const { return m_fd >= 0; }
    // Waits up to timeoutMs for input; Gone when the device went away.
    Wait waitReadable(int timeoutMs);
    // Bytes waiting to be read (0 on failure).
    size_t bytesWaiting();
    // Reads up to len bytes without blocking: count, 0 when none waited,
    // -1 when the device went away (error or end of file).
    long readSome(uint8_t *buf, size_t len);
    // Writes every byte; false on failure.
    bool writeAll(const uint8_t *data, size_t len);
    // Drops unread input and unsent output.
    void purge();
    void close();

private:
    int m_fd = -1;
    bool m_haveSaved = false;
    struct termios m_saved
    {};
};

} // namespace tallomir::platform
