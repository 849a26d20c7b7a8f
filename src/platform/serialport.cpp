/*
 * Drives one exclusively held tty through a non-blocking descriptor, so a read returns at once and
 * waiting is left to poll with a timeout. A successful open stores the descriptor together with
 * the earlier termios settings, and close needs both to undo the change. The other calls take a
 * negative descriptor for a closed port and fail or do nothing. No lock is taken here, so use from
 * several threads must be ordered by the callers.
 */
#include "platform/serialport.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tallomir::platform {

namespace {
// Ports without modem lines (pseudo-terminals) answer ENOTTY or EINVAL.
bool modemLines(int fd, unsigned long request, int bits)
{
    if (::ioctl(fd, request, &bits) == 0)
        return true;
    return errno == ENOTTY || errno == EINVAL;
}
} // namespace

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::open(const std::string &path)
{
    if (m_fd >= 0 || path.empty())
        return false;
    // O_NOCTTY keeps the port from becoming the controlling terminal of the process, and O_CLOEXEC
    // keeps it out of programs the process starts.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (!isatty(fd) || ::ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        return false;
    }
    struct termios saved
    {};
    if (tcgetattr(fd, &saved) != 0) {
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return false;
    }
    struct termios raw = saved;
    cfmakeraw(&raw);
    raw.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    raw.c_cflag |= CS8 | CLOCAL | CREAD;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    bool ok = cfsetispeed(&raw, B115200) == 0 && cfsetospeed(&raw, B115200) == 0 && tcsetattr(fd, TCSANOW, &raw) == 0 &&
              modemLines(fd, TIOCMBIS, TIOCM_DTR) && modemLines(fd, TIOCMBIC, TIOCM_RTS);
    // The raw settings may already be in force when a modem line call fails, so the saved ones go
    // back before the descriptor is closed.
    if (!ok) {
        tcsetattr(fd, TCSANOW, &saved);
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_saved = saved;
    m_haveSaved = true;
    return true;
}

SerialPort::Wait SerialPort::waitReadable(int timeoutMs)
{
    if (m_fd < 0)
        return Wait::Gone;
    struct pollfd p
    {};
    p.fd = m_fd;
    p.events = POLLIN;
    int r = ::poll(&p, 1, timeoutMs);
    if (r < 0)
        return errno == EINTR ? Wait::Timeout : Wait::Gone;
    if (r == 0)
        return Wait::Timeout;
    // Input is tested before hang-up, so bytes that came in before the device left can still be
    // read.
    if (p.revents & POLLIN)
        return Wait::Readable;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL))
        return Wait::Gone;
    return Wait::Timeout;
}

size_t SerialPort::bytesWaiting()
{
    int n = 0;
    if (m_fd < 0 || ::ioctl(m_fd, FIONREAD, &n) != 0 || n < 0)
        return 0;
    return static_cast<size_t>(n);
}

long SerialPort::readSome(uint8_t *buf, size_t len)
{
    if (m_fd < 0)
        return -1;
    // Returns before read is called, because a 0 from read is taken for a hang-up below.
    if (len == 0)
        return 0;
    ssize_t r = ::read(m_fd, buf, len);
    if (r > 0)
        return static_cast<long>(r);
    if (r == 0)
        return -1; // end of file: the other side hung up
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return 0;
    return -1; // EIO, ENODEV and the like: the device is gone
}

bool SerialPort::writeAll(const uint8_t *data, size_t len)
{
    if (m_fd < 0)
        return false;
    size_t done = 0;
    // write may take only a part: if 4 of 10 bytes go out, the next round sends 6 from data + 4. A
    // full output buffer is given up to a second to make room, counted afresh for each wait.
    while (done < len) {
        ssize_t w = ::write(m_fd, data + done, len - done);
        if (w > 0) {
            done += static_cast<size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            struct pollfd p
            {};
            p.fd = m_fd;
            p.events = POLLOUT;
            int r = ::poll(&p, 1, 1000);
            if (r <= 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
                return false;
            continue;
        }
        return false;
    }
    return true;
}

void SerialPort::purge()
{
    if (m_fd >= 0)
        tcflush(m_fd, TCIOFLUSH);
}

void SerialPort::close()
{
    if (m_fd < 0)
        return;
    purge();
    if (m_haveSaved)
        tcsetattr(m_fd, TCSANOW, &m_saved);
    purge();
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    // Makes a second close, such as the one from the destructor, return at once.
    m_fd = -1;
    m_haveSaved = false;
}

} // namespace tallomir::platform
