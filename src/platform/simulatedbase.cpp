/*
 * Plays a base for voting remotes in software, either as 64-byte reports passed through hidRead
 * and hidWrite or as a byte stream on a pseudo-terminal. Host input of both sorts ends in
 * handleCommand, which changes the state under m_mutex and queues replies; votes, scan results and
 * raw bytes enter the same queue, ordered by due time. hidRead or the serial thread takes entries
 * out once they are due. A second thread casts votes for virtual remotes while a session runs.
 * Functions whose names end in Locked expect the caller to hold m_mutex.
 */
#include "platform/simulatedbase.h"

#include "platform/quitsignalsblocked.h"
#include "platform/simulatedregistry.h"
#include "platform/threadname.h"
#include "platform/tick.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace tallomir::platform {

namespace {

// The order is the wire format: a character travels as 0x80 plus its position, so space is 0x80,
// '1' is 0x81, 'A' is 0x8B and '_' is 0xA9.
const char kWelcomeAlphabet[] = " 1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ-+=?_";
// Position plus one is the nibble sent, 1 for space up to 14 for '^'. That leaves 0x0F free as the
// filler in numericBytes.
const char kNumericAlphabet[] = " 0123456789E-^";

// These live until the process ends (never destroyed at exit): driver
// threads may still reach the program's base while statics are torn down.
// removeAllSimulatedBases() is the stop path.
std::mutex &registryMutex()
{
    static auto *m = new std::mutex;
    return *m;
}
// Weak pointers, so being listed keeps no base alive; a base goes away with its last outside owner
// and its entry is left to be pruned.
std::vector<std::weak_ptr<SimulatedBase>> &registry()
{
    static auto *r = new std::vector<std::weak_ptr<SimulatedBase>>;
    return *r;
}
// The one strong reference held here: it keeps the program's base alive until
// removeAllSimulatedBases() lets go of it.
std::shared_ptr<SimulatedBase> &programBase()
{
    static auto *b = new std::shared_ptr<SimulatedBase>;
    return *b;
}

// One vote every this many milliseconds while a vote runs: a classroom's
// worth of remotes answers within a few seconds.
constexpr int kProgramRemoteIntervalMs = 200;

std::atomic<int> g_hidCounter{0};

// Letters of either case share the codes 3 to 28 and digits take 34 to 43, so 'c' gives 5 and '7'
// gives 41. A character without a code is sent as a space.
int plainCode(char c)
{
    if (c >= 'A' && c <= 'Z')
        return 3 + (c - 'A');
    if (c >= 'a' && c <= 'z')
        return 3 + (c - 'a');
    if (c >= '0' && c <= '9')
        return 34 + (c - '0');
    switch (c) {
    case ' ':
        return 1;
    case '+':
        return 30;
    case '-':
        return 31;
    case '=':
        return 44;
    case '_':
        return 45;
    case '^':
        return 46;
    default:
        return 1;
    }
}

// Code for a character that follows a point, before alphaCodes adds 0x80. The table differs from
// plainCode: 'A' is 0 here, and lower case has no entry. -1 tells the caller that the pair cannot
// be joined.
int dottedCode(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= '0' && c <= '9')
        return 34 + (c - '0');
    switch (c) {
    case '+':
        return 27;
    case '-':
        return 28;
    case '=':
        return 29;
    case '_':
        return 30;
    case '^':
        return 31;
    default:
        return -1;
    }
}

// A point and the character after it share one code, so the result can be shorter than the text.
// "A.5" gives 3 and 0xA7 (0x80 + 39), two codes for three characters. A point at the end, or
// before a character without a dotted code, is sent as a space.
std::vector<uint8_t> alphaCodes(const std::string &text)
{
    std::vector<uint8_t> codes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.' && i + 1 < text.size() && dottedCode(text[i + 1]) >= 0) {
            codes.push_back(static_cast<uint8_t>(0x80 + dottedCode(text[i + 1])));
            ++i;
        } else {
            codes.push_back(static_cast<uint8_t>(plainCode(text[i])));
        }
    }
    return codes;
}

// Five numeric bytes: up to 8 characters of " 0123456789E-^" and one point.
std::array<uint8_t, 5> numericBytes(const std::string &text)
{
    // Traced for "2.5": '2' and '5' become nibbles 4 and 7, and the point is noted as 2, one more
    // than the characters before it. The result is 47 0F 0F 0F 40 in hex.
    std::vector<uint8_t> nibbles;
    int point = -1;
    for (char c : text) {
        if (c == '.' && point < 0) {
            point = static_cast<int>(nibbles.size()) + 1;
            continue;
        }
        // strchr also finds the terminating zero of the alphabet, so a '\0' in the text has to be
        // refused by itself. Characters outside the alphabet, and those after the eighth, are
        // dropped without notice.
        const char *at = std::strchr(kNumericAlphabet, c);
        if (!at || c == '\0' || nibbles.size() >= 8)
            continue;
        nibbles.push_back(static_cast<uint8_t>(at - kNumericAlphabet + 1));
    }
    std::array<uint8_t, 5> out{{0x0F, 0x0F, 0x0F, 0x0F, 0x0F}};
    // Two characters per byte, the first in the high half; an odd last one gets 0x0F beside it, so
    // "125" gives 0x34 0x7F. Eight nibbles fill bytes 0 to 3 at most, which leaves byte 4 to the
    // point.
    for (size_t i = 0; i < nibbles.size(); i += 2) {
        uint8_t hi = nibbles[i];
        uint8_t lo = i + 1 < nibbles.size() ? nibbles[i + 1] : 0x0F;
        out[i / 2] = static_cast<uint8_t>((hi << 4) | lo);
    }
    switch (point) {
    case 2:
        out[4] = 0x40;
        break;
    case 3:
        out[4] = 0x20;
        break;
    case 4:
        out[4] = 0x10;
        break;
    case 5:
        out[4] = 0x07;
        break;
    case 6:
        out[4] = 0x0B;
        break;
    case 7:
        out[4] = 0x0D;
        break;
    case 8:
        out[4] = 0x0E;
        break;
    default:
        break;
    }
    return out;
}

// Picks between the numeric and the letter record in sendQuizLocked. Nine characters leave room
// for eight and a point. Space, 'E', '-' and '^' count as numeric too, since they are in the
// alphabet.
bool isNumericText(const std::string &text)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c != '.' && (c == '\0' || !std::strchr(kNumericAlphabet, c)))
            return false;
    return true;
}

// Each half of the byte plus 0x37 is one letter, so 0xAB gives "AB". Zero stands for no fixed room
// and gives an empty string.
std::string packedLetters(uint8_t packed)
{
    if (packed == 0)
        return {};
    return {static_cast<char>((packed >> 4) + 0x37), static_cast<char>((packed & 0x0F) + 0x37)};
}

} // namespace

// ---- registry -----------------------------------------------------------

std::vector<std::shared_ptr<SimulatedBase>> simulatedBases(SimulatedBase::Kind kind)
{
    // The registry mutex is taken before the mutex of a base, here through isPlugged(). Code that
    // holds a base's m_mutex must therefore not call into the registry, or two threads could block
    // each other.
    std::lock_guard<std::mutex> g(registryMutex());
    std::vector<std::shared_ptr<SimulatedBase>> out;
    auto &r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const auto &w) { return w.expired(); }), r.end());
    // The pointer locked here can turn out to be the last owner, in which case the destructor runs
    // with the registry mutex held. The destructor must therefore stay clear of the registry.
    for (const auto &w : r)
        if (auto b = w.lock())
            if (b->kind() == kind && b->isPlugged())
                out.push_back(b);
    return out;
}

std::shared_ptr<SimulatedBase> simulatedBaseByPath(const std::string &path)
{
    // Other paths are turned away without taking the lock. Serial bases are left out further down
    // because their path is a terminal node that is opened like a real port. An unplugged base is
    // still found.
    if (path.rfind("sim:", 0) != 0)
        return nullptr;
    std::lock_guard<std::mutex> g(registryMutex());
    for (const auto &w : registry())
        if (auto b = w.lock())
            if (b->kind() != SimulatedBase::Kind::Serial24 && b->path() == path)
                return b;
    return nullptr;
}

void registerSimulatedBase(const std::shared_ptr<SimulatedBase> &base)
{
    std::lock_guard<std::mutex> g(registryMutex());
    registry().push_back(base);
}

void startSimulatedBase(int remotes)
{
    std::shared_ptr<SimulatedBase> base;
    {
        std::lock_guard<std::mutex> g(registryMutex());
        base = programBase();
    }
    // The base is created with the registry mutex released, because create() registers the base
    // and takes that mutex itself; it is not recursive, so holding it here would deadlock. If the
    // program's base exists already, only its remotes are set anew.
    if (!base) {
        base = SimulatedBase::create(SimulatedBase::Kind::Kind0);
        // Firmware recent enough for class sessions, as an instructor's base has.
        base->setFirmware({{0x06, 0x06, 0x06, 0x06}});
        std::lock_guard<std::mutex> g(registryMutex());
        programBase() = base;
    }
    // This only sets the number and pace of the remotes. Votes start once the host has started a
    // session.
    base->setVirtualRemotes(remotes, kProgramRemoteIntervalMs);
}

void startSimulatedBaseFromEnvironment()
{
    // The variable is looked at on the first call only; later changes to it have no effect.
    static std::once_flag once;
    std::call_once(once, [] {
        const char *value = std::getenv("TALLOMIR_SIMULATED_BASE");
        if (!value || !*value)
            return;
        char *end = nullptr;
        long n = std::strtol(value, &end, 10);
        // The whole value has to be a decimal number from 0 to 100000. For "12x" end stops at the
        // 'x' and nothing is started, while "0" starts a base without remotes.
        if (end == value || *end != '\0' || n < 0 || n > 100000)
            return;
        startSimulatedBase(static_cast<int>(n));
    });
}

std::shared_ptr<SimulatedBase> programSimulatedBase()
{
    std::lock_guard<std::mutex> g(registryMutex());
    return programBase();
}

void removeAllSimulatedBases()
{
    std::shared_ptr<SimulatedBase> base;
    {
        std::lock_guard<std::mutex> g(registryMutex());
        // Taken out under the lock but unplugged after it is released, since unplug() may wait for
        // a thread. Only the program's own base is handled; others stay with their holders, and
        // anyone still holding this one sees it unplugged.
        base = std::move(programBase());
        programBase().reset();
    }
    if (base)
        base->unplug();
}

// ---- life ---------------------------------------------------------------

SimulatedBase::SimulatedBase(Kind kind) : m_kind(kind)
{
    // Gives paths such as "sim:hid0:4321:1". The process id tells processes apart and the atomic
    // counter tells bases within one process apart, even when several threads create them.
    const char *tag = kind == Kind::Kind0 ? "hid0" : kind == Kind::Hid24 ? "hid24" : "ser24";
    m_hidPath = std::string("sim:") + tag + ":" + std::to_string(getpid()) + ":" + std::to_string(++g_hidCounter);
}

// Registration comes last, so a lookup does not meet a base that is still starting. If no
// pseudo-terminal could be opened, a serial base is returned all the same, but unplugged, so
// callers should check isPlugged().
std::shared_ptr<SimulatedBase> SimulatedBase::create(Kind kind)
{
    std::shared_ptr<SimulatedBase> base(new SimulatedBase(kind));
    base->start();
    registerSimulatedBase(base);
    return base;
}

void SimulatedBase::start()
{
    plug();
    // Has to be in scope before the thread is made, because a new thread takes over the signal
    // mask in force where it is created.
    const QuitSignalsBlocked quitSignalsBlocked;
    m_remotesThread = std::thread([this] {
        nameCurrentThread("SimRemotes");
        remotesLoop();
    });
}

SimulatedBase::~SimulatedBase()
{
    // Both threads use this object, so both must have ended before its members go. unplug() joins
    // the serial thread. m_stop is then set under the mutex, so the remotes thread cannot test it,
    // miss the notification and sleep on.
    unplug();
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_stop = true;
    }
    m_cond.notify_all();
    m_inputCond.notify_all();
    if (m_remotesThread.joinable())
        m_remotesThread.join();
}

std::string SimulatedBase::path() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    // A serial path is set anew on each successful plug and may differ after a replug, so it
    // should be asked for again. A HID path stays the same for the life of the base.
    return m_kind == Kind::Serial24 ? m_slavePath : m_hidPath;
}

bool SimulatedBase::isPlugged() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_plugged;
}

void SimulatedBase::plug()
{
    std::unique_lock<std::mutex> lk(m_mutex);
    if (m_plugged)
        return;
    // Input left from before must not reach a host that opens the base after it was plugged in
    // again.
    m_input.clear();
    m_inputDue.clear();
    if (m_kind == Kind::Serial24) {
        if (!openPtyLocked())
            return;
        // Set before the thread exists, as serialLoop() leaves as soon as it finds the flag false.
        // The new thread waits for m_mutex until this function releases it.
        m_serialRun = true;
        const QuitSignalsBlocked quitSignalsBlocked;
        m_serialThread = std::thread([this] {
            nameCurrentThread("SimSerial");
            serialLoop();
        });
    }
    m_plugged = true;
    lk.unlock();
    m_cond.notify_all();
    m_inputCond.notify_all();
}

// Leaves in a fixed order: mark as unplugged, wake every waiter, join the serial thread, then
// close the descriptors. The thread works on copies of the descriptor numbers, so closing them
// earlier could make it use a number that already belongs to another file. Room, welcome text and
// firmware are kept for the next plug().
void SimulatedBase::unplug()
{
    std::thread serial;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_plugged)
            return;
        m_plugged = false;
        m_serialRun = false;
        m_running = false;
        m_input.clear();
        m_inputDue.clear();
        // The thread is moved out so that it can be joined without the lock. serialLoop() needs
        // m_mutex to see that it should stop, so joining under the lock would never end.
        serial = std::move(m_serialThread);
    }
    m_cond.notify_all();
    m_inputCond.notify_all();
    // Ends the poll of the serial thread at once instead of letting it run to its timeout.
    wakeSerial();
    if (serial.joinable())
        serial.join();
    std::lock_guard<std::mutex> g(m_mutex);
    closePtyLocked();
}

// ---- pseudo-terminal ----------------------------------------------------

bool SimulatedBase::openPtyLocked()
{
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return false;
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        ::close(master);
        return false;
    }
    char name[128] = {};
    // The _r form writes to a buffer of its own, so bases plugged from different threads do not
    // share a static one.
    if (ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return false;
    }
    // Raw from the start, so nothing is echoed or translated before a host
    // sets the port up. The slave is not kept open: a host that dies must
    // leave the port as free as a real device would be.
    int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        ::close(master);
        return false;
    }
    struct termios t
    {};
    if (tcgetattr(slave, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
    }
    ::close(slave);
    slave = -1;
    // With a non-blocking master a full terminal buffer shows up as EAGAIN in serialLoop() instead
    // of holding the thread inside write.
    int fl = fcntl(master, F_GETFL);
    fcntl(master, F_SETFL, fl | O_NONBLOCK);
    // Both ends are non-blocking: the reader empties the pipe until read fails, and a writer
    // holding m_mutex must not stall on a full pipe. A wake byte lost because the pipe is full
    // does no harm, as others are still waiting in it.
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(slave);
        ::close(master);
        m_wake[0] = m_wake[1] = -1;
        return false;
    }
    m_master = master;
    m_slave = slave;
    m_slavePath = name;
    // Half a frame from before an unplug must not be joined to the first bytes of the next host.
    m_rx.clear();
    return true;
}

void SimulatedBase::closePtyLocked()
{
    // The -1 marks each descriptor as gone, so a repeated close does nothing and wakeSerial() and
    // queueInputLocked() know that there is no pipe to write to.
    for (int *fd : {&m_master, &m_slave, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void SimulatedBase::wakeSerial()
{
    std::lock_guard<std::mutex> g(m_mutex);
    if (m_wake[1] >= 0) {
        const char c = 1;
        (void)!::write(m_wake[1], &c, 1);
    }
}

void SimulatedBase::serialLoop()
{
    int master, wake;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        // The numbers stay valid while the loop runs, because unplug() closes them only after
        // joining this thread.
        master = m_master;
        wake = m_wake[0];
    }
    uint8_t buf[512];
    for (;;) {
        int timeout = 200;
        std::vector<std::vector<uint8_t>> out;
        {
            std::lock_guard<std::mutex> g(m_mutex);
            if (!m_serialRun)
                break;
            const uint64_t now = monotonicMs();
            // Due entries are moved out under the lock and written after it is released, so a slow
            // host does not keep other threads from the state.
            while (!m_input.empty() && m_inputDue.front() <= now) {
                out.push_back(std::move(m_input.front()));
                m_input.pop_front();
                m_inputDue.pop_front();
            }
            // After the loop above the first entry lies in the future, so the unsigned difference
            // cannot wrap. An entry due in 50 ms shortens the poll to 50 ms; later ones leave it
            // at 200.
            if (!m_input.empty())
                timeout = static_cast<int>(std::min<uint64_t>(200, m_inputDue.front() - now));
        }
        for (const auto &bytes : out) {
            size_t done = 0;
            while (done < bytes.size()) {
                ssize_t w = ::write(master, bytes.data() + done, bytes.size() - done);
                if (w > 0) {
                    done += static_cast<size_t>(w);
                } else if (w < 0 && (errno == EAGAIN || errno == EINTR)) {
                    struct pollfd p
                    {
                        master, POLLOUT, 0
                    };
                    ::poll(&p, 1, 100);
                } else {
                    break;
                }
            }
        }
        // Starts over before polling, as more entries may have come due during the writes and the
        // stop flag has to be read again.
        if (!out.empty())
            continue;
        struct pollfd p[2] = {{master, POLLIN, 0}, {wake, POLLIN, 0}};
        int r = ::poll(p, 2, timeout);
        if (r <= 0)
            continue;
        if (p[1].revents & POLLIN) {
            char drain[64];
            // All wake bytes are read, since a single one left behind would make the next poll
            // return at once.
            while (::read(wake, drain, sizeof drain) > 0) {
            }
        }
        if (p[0].revents & POLLIN) {
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0)
                continue;
            std::vector<std::vector<uint8_t>> frames;
            {
                std::lock_guard<std::mutex> g(m_mutex);
                m_rawWrites.emplace_back(buf, buf + n);
                // Bytes are gathered over several reads because a frame may arrive in pieces or
                // together with others.
                m_rx.insert(m_rx.end(), buf, buf + n);
                // Frames: 0x02 <cmd> <n> <payload> 0x0A; resynchronise on junk.
                for (;;) {
                    auto start = std::find(m_rx.begin(), m_rx.end(), uint8_t(0x02));
                    m_rx.erase(m_rx.begin(), start);
                    if (m_rx.size() < 3)
                        break;
                    // The total is start, command, count, payload and end. For 02 10 01 80 0A the
                    // count is 1 and the total 5, and 10 01 80 is passed on. An incomplete frame
                    // stays in m_rx until more bytes come.
                    size_t total = 4 + size_t(m_rx[2]);
                    if (m_rx.size() < total)
                        break;
                    if (m_rx[total - 1] == 0x0A) {
                        frames.emplace_back(m_rx.begin() + 1, m_rx.begin() + total - 1);
                        m_rx.erase(m_rx.begin(), m_rx.begin() + total);
                    } else {
                        // Only the false start byte goes, not the whole supposed frame, because a
                        // real start may lie among the bytes that follow.
                        m_rx.erase(m_rx.begin());
                    }
                }
            }
            // Runs after the block above has released m_mutex, which handleCommand() takes itself.
            for (const auto &f : frames)
                handleCommand(f);
        } else if (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // No host has the port open: look again a little later.
            std::unique_lock<std::mutex> lk(m_mutex);
            // poll reports a hang-up at once whatever its timeout, so without this pause the loop
            // would spin. A notification on m_cond, as from unplug(), ends it early.
            m_cond.wait_for(lk, std::chrono::milliseconds(100));
        }
    }
}

// ---- log and behaviour --------------------------------------------------

std::vector<std::vector<uint8_t>> SimulatedBase::commands() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_commands;
}

// Runs parallel to commands(): entry i is the thread that delivered command i. For the HID kinds
// that is the caller of hidWrite, for a serial base its own serial thread.
std::vector<std::thread::id> SimulatedBase::commandThreads() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_commandThreads;
}

// Holds what arrived before any parsing. A HID entry is one write, kept even if its frame is
// malformed; a serial entry is whatever one read returned, so it need not match a frame.
std::vector<std::vector<uint8_t>> SimulatedBase::rawWrites() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_rawWrites;
}

void SimulatedBase::clearLog()
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_commands.clear();
    m_commandThreads.clear();
    m_rawWrites.clear();
}

// Counts commands since the last clearLog(). As handleCommand() logs a command after carrying it
// out, its effects are in place and its reply is queued when this returns true.
bool SimulatedBase::waitForCommands(size_t n, int timeoutMs) const
{
    std::unique_lock<std::mutex> lk(m_mutex);
    return m_cond.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return m_commands.size() >= n; });
}

// A refused command that would change state is answered with 0xBB and changes nothing. Queries,
// and the display lines of Kind0, do not look at this flag.
void SimulatedBase::setRefused(uint8_t command, bool refused)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_refused[command] = refused;
}

// Drops only the reply: the command still takes effect and is logged, and a scan it starts still
// sends its results.
void SimulatedBase::setSilent(uint8_t command, bool silent)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_silent[command] = silent;
}

// Applies to replies queued from now on. Votes are queued without delay, so they can overtake a
// reply that is still waiting.
void SimulatedBase::setReplyDelayMs(int ms)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_replyDelayMs = std::max(0, ms);
}

void SimulatedBase::setRoomLocked(bool locked)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_roomLocked = locked;
}

void SimulatedBase::setFirmware(std::array<uint8_t, 4> rev)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_firmware = rev;
}

void SimulatedBase::setScanBusy(bool busy)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_scanBusy = busy;
}

void SimulatedBase::setScanDurationMs(int ms)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_scanDurationMs = std::max(1, ms);
}

std::string SimulatedBase::roomCode() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return std::string(m_room, 2);
}

std::string SimulatedBase::fixedRoom() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_fixed;
}

std::string SimulatedBase::welcome() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_welcome;
}

std::string SimulatedBase::line(int n) const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return (n == 1 || n == 2) ? m_lines[n - 1] : std::string();
}

int SimulatedBase::mode() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_mode;
}

bool SimulatedBase::running() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_running;
}

bool SimulatedBase::loginOn() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_login;
}

std::vector<uint8_t> SimulatedBase::instructor() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_instructor;
}

void SimulatedBase::setFixedRoomDirect(const std::string &letters)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_fixed = letters;
}

// ---- output to the host -------------------------------------------------

// Callers wake the readers (m_inputCond), after releasing the lock where they
// can: a reader woken under it would only block on the lock again.
void SimulatedBase::queueInputLocked(std::vector<uint8_t> bytes, int delayMs)
{
    if (!m_plugged)
        return;
    const uint64_t due = monotonicMs() + static_cast<uint64_t>(std::max(0, delayMs));
    // Keep the queue ordered by due time; equal times keep their order.
    auto it = std::upper_bound(m_inputDue.begin(), m_inputDue.end(), due);
    // The position is worked out before the insert, which invalidates the iterator. m_input and
    // m_inputDue must stay parallel: with entries due at 100 and 300, a new one due at 200 goes to
    // index 1 in both.
    auto pos = it - m_inputDue.begin();
    m_inputDue.insert(it, due);
    m_input.insert(m_input.begin() + pos, std::move(bytes));
    // The serial thread sleeps in poll, where no condition variable can reach it, so it gets a
    // byte through the pipe. Otherwise it might notice an earlier due time only after its old
    // timeout.
    if (m_kind == Kind::Serial24 && m_wake[1] >= 0) {
        const char c = 1;
        (void)!::write(m_wake[1], &c, 1);
    }
}

// The frame comes as command, count and payload; the start and end bytes are put around it here. A
// HID report is filled up with zeros to 64 bytes, while the serial line carries the bare frame.
void SimulatedBase::queueFrameLocked(const std::vector<uint8_t> &frame, int delayMs)
{
    std::vector<uint8_t> bytes;
    bytes.push_back(0x02);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    bytes.push_back(0x0A);
    if (m_kind == Kind::Hid24)
        bytes.resize(64, 0);
    queueInputLocked(std::move(bytes), delayMs);
}

void SimulatedBase::reply0Locked(uint8_t code, std::vector<uint8_t> bytes)
{
    if (m_silent[code])
        return;
    // Replies begin with 0x01 and the code they answer; reports the base sends by itself, such as
    // votes and scan results, begin with 0x02.
    std::vector<uint8_t> report{0x01, code};
    report.insert(report.end(), bytes.begin(), bytes.end());
    report.resize(64, 0);
    queueInputLocked(std::move(report), m_replyDelayMs);
}

void SimulatedBase::reply24Locked(uint8_t command, std::vector<uint8_t> frame)
{
    if (m_silent[command])
        return;
    queueFrameLocked(frame, m_replyDelayMs);
}

// ---- input from the host ------------------------------------------------

int SimulatedBase::hidRead(uint8_t *buf, size_t len, int timeoutMs)
{
    std::unique_lock<std::mutex> lk(m_mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (;;) {
        if (!m_plugged)
            return -1;
        const uint64_t now = monotonicMs();
        // Tested before the deadline, so a timeout of zero or less still fetches a report that is
        // due. If the buffer is shorter than the report, the rest is lost.
        if (!m_input.empty() && m_inputDue.front() <= now) {
            std::vector<uint8_t> report = std::move(m_input.front());
            m_input.pop_front();
            m_inputDue.pop_front();
            size_t n = std::min(len, report.size());
            std::memcpy(buf, report.data(), n);
            return static_cast<int>(n);
        }
        auto wakeAt = deadline;
        // Sleeps until the deadline or the first due time, whichever is sooner: with a timeout of
        // 1000 ms and a report due in 40, it wakes after 40. A report queued meanwhile wakes it
        // through m_inputCond.
        if (!m_input.empty())
            wakeAt = std::min(wakeAt,
                              std::chrono::steady_clock::now() + std::chrono::milliseconds(m_inputDue.front() - now));
        if (std::chrono::steady_clock::now() >= deadline)
            return 0;
        m_inputCond.wait_until(lk, wakeAt);
    }
}

int SimulatedBase::hidWrite(const uint8_t *data, size_t len)
{
    std::vector<uint8_t> cmd;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_plugged)
            return -1;
        if (len < 2)
            return -1;
        m_rawWrites.emplace_back(data, data + len);
        // Byte 0 of the write is the report number and is skipped. Filling up to 64 bytes matters
        // later, as the display line commands read 16 bytes without checking the length.
        if (m_kind == Kind::Kind0) {
            cmd.assign(data + 1, data + std::min<size_t>(len, 65));
            cmd.resize(64, 0);
        } else {
            // For 00 02 10 01 80 0A the count at index 3 is 1, so the end byte is expected at
            // index 5 and 10 01 80 is passed on, the same shape serialLoop() makes. A malformed
            // frame counts as written but gets neither handling nor reply.
            if (len < 5 || data[1] != 0x02)
                return static_cast<int>(len);
            size_t n = data[3];
            if (4 + n >= len || data[4 + n] != 0x0A)
                return static_cast<int>(len);
            cmd.assign(data + 2, data + 4 + n);
        }
    }
    // Called after the block has released m_mutex, because handleCommand() locks it again.
    handleCommand(cmd);
    return static_cast<int>(len);
}

void SimulatedBase::handleCommand(const std::vector<uint8_t> &cmd)
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_kind == Kind::Kind0)
            handleKind0Locked(cmd);
        else
            handle24Locked(cmd);
        // Logged after handling, which is what waitForCommands() relies on.
        m_commands.push_back(cmd);
        m_commandThreads.push_back(std::this_thread::get_id());
    }
    // m_cond wakes waitForCommands() and also the remotes thread, which may have to start because
    // the command set m_running. m_inputCond wakes a host waiting for the reply.
    m_cond.notify_all();
    m_inputCond.notify_all();
}

void SimulatedBase::handleKind0Locked(const std::vector<uint8_t> &c)
{
    // Anything not starting with 0x01 gets no reply, though handleCommand() still logs it.
    if (c.size() < 2 || c[0] != 0x01)
        return;
    const uint8_t code = c[1];
    // Reads past the end give 0, so a short command is treated as if padded with zeros.
    auto p = [&](size_t i) -> uint8_t { return i < c.size() ? c[i] : 0; };
    const uint8_t ack = m_refused[code] ? 0xBB : 0xAA;
    const bool ok = ack == 0xAA;
    switch (code) {
    case 0x10:
        // The third byte must be the XOR of the two before it, and the first letter travels 0x20
        // lower. Room "AB" is sent as 21 42 63 in hex. The query 0x15 takes the 0x20 off again in
        // its reply.
        if (ok && !m_roomLocked && (p(2) ^ p(3)) == p(4)) {
            m_room[0] = static_cast<char>(p(2) + 0x20);
            m_room[1] = static_cast<char>(p(3));
            reply0Locked(code, {0xAA});
        } else {
            reply0Locked(code, {0xBB});
        }
        break;
    case 0x11:
        if (ok)
            m_running = true;
        reply0Locked(code, {ack});
        break;
    case 0x12:
        if (ok) {
            m_running = false;
            m_login = false;
        }
        reply0Locked(code, {ack});
        break;
    case 0x13:
    case 0x14:
        // Code 0x13 sets the first line and 0x14 the second. Neither sends a reply.
        m_lines[code - 0x13] = std::string(reinterpret_cast<const char *>(c.data()) + 2, 16);
        break;
    case 0x15:
        reply0Locked(code, {m_firmware[0], m_firmware[1], m_firmware[2], m_firmware[3],
                            static_cast<uint8_t>(m_room[0] - 0x20), static_cast<uint8_t>(m_room[1]), 0,
                            static_cast<uint8_t>(m_roomLocked ? 1 : 0)});
        break;
    case 0x16:
        if (ok)
            m_login = true;
        reply0Locked(code, {ack});
        break;
    case 0x19:
        // The two bytes after the mode are kept for the virtual remotes, which use them as
        // question count and quiz number in modes 0x69 and 0x6A.
        if (ok && p(2) >= 0x66 && p(2) <= 0x6A) {
            m_mode = p(2);
            m_modeParam1 = p(3);
            m_modeParam2 = p(4);
            reply0Locked(code, {0xAA});
        } else {
            reply0Locked(code, {0xBB});
        }
        break;
    case 0x1E:
        if (ok) {
            // Three zero bytes remove the instructor; the 24 kinds use three 0xFF bytes for that.
            if (p(2) || p(3) || p(4))
                m_instructor = {p(2), p(3), p(4)};
            else
                m_instructor.clear();
        }
        reply0Locked(code, {ack});
        break;
    case 0x20:
        if (m_instructor.size() == 3)
            reply0Locked(code, {1, m_instructor[0], m_instructor[1], m_instructor[2]});
        else
            reply0Locked(code, {0});
        break;
    case 0x21:
        // The packed room is sent twice, and a mismatch is refused.
        if (ok && p(2) == p(3)) {
            m_fixed = packedLetters(p(2));
            reply0Locked(code, {0xAA});
        } else {
            reply0Locked(code, {0xBB});
        }
        break;
    case 0x22: {
        uint8_t packed = 0;
        // Reverses packedLetters(): "AB" becomes 0xA0 | 0x0B, that is 0xAB. Zero tells the host
        // that no room is fixed.
        if (m_fixed.size() == 2)
            packed = static_cast<uint8_t>(((m_fixed[0] - 0x37) << 4) | ((m_fixed[1] - 0x37) & 0x0F));
        reply0Locked(code, {packed});
        break;
    }
    case 0x29: {
        uint8_t x = 0;
        std::string text;
        bool good = ok;
        // All eight bytes enter the XOR, valid or not, and the text is stored only if each is in
        // range and the check byte agrees. sizeof counts the terminating zero of the alphabet,
        // hence the - 1 that makes 0xA9 the last valid code.
        for (size_t i = 0; i < 8; ++i) {
            uint8_t v = p(2 + i);
            x ^= v;
            if (v < 0x80 || v >= 0x80 + sizeof kWelcomeAlphabet - 1)
                good = false;
            else
                text.push_back(kWelcomeAlphabet[v - 0x80]);
        }
        if (good && x == p(10)) {
            m_welcome = text;
            reply0Locked(code, {0xAA});
        } else {
            reply0Locked(code, {0xBB});
        }
        break;
    }
    case 0x2A:
        if (ok && (p(2) ^ p(3) ^ p(4)) == p(5) && p(4) >= 1 && p(4) <= 30) {
            // The acknowledgement is queued before the scan results; on equal due times the queue
            // keeps that order.
            reply0Locked(code, {0xAA});
            scanLocked();
        } else {
            reply0Locked(code, {0xBB});
        }
        break;
    case 0x32:
        reply0Locked(code, {ack});
        break;
    default:
        reply0Locked(code, {0xBB});
        break;
    }
}

void SimulatedBase::handle24Locked(const std::vector<uint8_t> &f)
{
    if (f.size() < 2)
        return;
    const uint8_t cmd = f[0];
    const size_t n = f[1];
    // Both callers pass exactly n payload bytes after command and count, so each case may read p
    // only after it has tested n.
    const uint8_t *p = f.data() + 2;
    const bool ok = !m_refused[cmd];
    // An answer names the command it belongs to: accepting 0x10 gives AA 01 10, refusing it BB 01
    // 10.
    auto ack = [&](bool good) { reply24Locked(cmd, {static_cast<uint8_t>(good ? 0xAA : 0xBB), 0x01, cmd}); };
    switch (cmd) {
    case 0x10:
        // One byte sets the mode and both flags, so a session and a login exclude each other here:
        // 0x80 runs a session, 0x40 is login and 0x00 ends both.
        if (ok && n == 1 && (p[0] == 0x00 || p[0] == 0x40 || p[0] == 0x80)) {
            m_mode = p[0];
            m_running = p[0] == 0x80;
            m_login = p[0] == 0x40;
            ack(true);
        } else {
            ack(false);
        }
        break;
    case 0x11:
        reply24Locked(cmd, {0x11, 0x01, static_cast<uint8_t>(m_roomLocked ? 1 : 0)});
        break;
    case 0x12:
        // A fixed room blocks the change until it is cleared with command 0x17; the lock alone
        // blocks it as well.
        if (ok && n == 2 && !m_roomLocked && m_fixed.empty()) {
            m_room[0] = static_cast<char>(p[0]);
            m_room[1] = static_cast<char>(p[1]);
            ack(true);
        } else {
            ack(false);
        }
        break;
    case 0x13:
        reply24Locked(cmd, {0x13, 0x02, static_cast<uint8_t>(m_room[0]), static_cast<uint8_t>(m_room[1])});
        break;
    case 0x14:
        if (ok && n == 3) {
            if (p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF)
                m_instructor.clear();
            else
                m_instructor = {p[0], p[1], p[2]};
        }
        ack(ok && n == 3);
        break;
    case 0x15:
        if (m_instructor.size() == 3)
            reply24Locked(cmd, {0x15, 0x03, m_instructor[0], m_instructor[1], m_instructor[2]});
        else
            reply24Locked(cmd, {0x15, 0x03, 0xFF, 0xFF, 0xFF});
        break;
    case 0x16:
        reply24Locked(cmd, {0x16, 0x05, 0, 0, 0, m_firmware[0], m_firmware[1]});
        break;
    case 0x17:
        if (ok && n == 2) {
            // "EE" stands for no fixed room, here and in the reply to 0x18, while inside the class
            // an empty string does.
            if (p[0] == 'E' && p[1] == 'E')
                m_fixed.clear();
            else
                m_fixed = std::string(reinterpret_cast<const char *>(p), 2);
        }
        ack(ok && n == 2);
        break;
    case 0x18: {
        std::string fixed = m_fixed.empty() ? "EE" : m_fixed;
        reply24Locked(cmd, {0x18, 0x02, static_cast<uint8_t>(fixed[0]), static_cast<uint8_t>(fixed[1])});
        break;
    }
    case 0x30:
        if (ok && n == 8)
            m_welcome.assign(reinterpret_cast<const char *>(p), 8);
        ack(ok && n == 8);
        break;
    case 0x31: {
        std::vector<uint8_t> r{0x31, 0x08};
        std::string w = m_welcome;
        // The stored text may be shorter than eight characters, but the reply announces eight, so
        // it is filled with spaces.
        w.resize(8, ' ');
        r.insert(r.end(), w.begin(), w.end());
        reply24Locked(cmd, r);
        break;
    }
    case 0x40:
        if (ok && n == 5)
            m_correct.assign(p, p + 5);
        ack(ok && n == 5);
        break;
    case 0x41:
        // Takes one to five ids of three bytes each, so n is 3, 6, 9, 12 or 15. They are added to
        // those of earlier commands.
        if (ok && n % 3 == 0 && n / 3 >= 1 && n / 3 <= 5)
            m_correctIds.insert(m_correctIds.end(), p, p + n);
        ack(ok && n % 3 == 0 && n / 3 >= 1 && n / 3 <= 5);
        break;
    case 0x50:
        ack(ok && n == 2);
        if (ok && n == 2)
            scanLocked();
        break;
    case 0x53:
        ack(ok && n == 1);
        break;
    default:
        ack(false);
        break;
    }
}

// Queues the results ahead of time, so no thread has to wait for the scan. With a duration of 1000
// ms the busy report, if switched on, is due after 500 ms and the final one after 1000.
void SimulatedBase::scanLocked()
{
    const int total = m_scanDurationMs;
    if (m_kind == Kind::Kind0) {
        std::vector<uint8_t> busy{0x02, 0x2B};
        busy.resize(64, 0);
        std::vector<uint8_t> done{0x02, 0x2C};
        done.resize(64, 0);
        if (m_scanBusy)
            queueInputLocked(std::move(busy), total / 2);
        queueInputLocked(std::move(done), total);
    } else {
        if (m_scanBusy)
            queueFrameLocked({0x51, 0x03, 0, 0, 0}, total / 2);
        queueFrameLocked({0x52, 0x01, 0x00}, total);
    }
}

// ---- remotes ------------------------------------------------------------

uint8_t SimulatedBase::nextVoteSeqLocked()
{
    return m_voteSeq++;
}

void SimulatedBase::sendRecordLocked(std::vector<uint8_t> record)
{
    // The vote number becomes the last byte of the record and is included in the size. A choice is
    // thus 5 bytes: letter code, three id bytes and vote number. Reports carry their own separate
    // sequence number.
    record.push_back(nextVoteSeqLocked());
    std::vector<uint8_t> report{0x02, 0x30, m_reportSeq++, static_cast<uint8_t>(record.size())};
    report.insert(report.end(), record.begin(), record.end());
    report.resize(64, 0);
    queueInputLocked(std::move(report), 0);
}

void SimulatedBase::sendChoiceLocked(const RemoteId &id, char letter)
{
    // Other characters, lower case included, are dropped without using up a vote number. 'C' is
    // sent as 0x83 by Kind0 and as the letter itself by the 24 kinds.
    if (letter < 'A' || letter > 'F')
        return;
    if (m_kind == Kind::Kind0) {
        sendRecordLocked({static_cast<uint8_t>(0x81 + (letter - 'A')), id[0], id[1], id[2]});
    } else {
        queueFrameLocked({0x20, 0x05, static_cast<uint8_t>(letter), id[0], id[1], id[2], nextVoteSeqLocked()}, 0);
    }
}

void SimulatedBase::sendChoice(const RemoteId &id, char letter)
{
    queueAndWake([&] { sendChoiceLocked(id, letter); });
}

void SimulatedBase::sendNumeric(const RemoteId &id, const std::string &text)
{
    queueAndWake([&] {
        // The 24 kinds send only single letters as votes, so on them this does nothing, as with
        // letter and quiz answers.
        if (m_kind != Kind::Kind0)
            return;
        auto b = numericBytes(text);
        sendRecordLocked({0x87, id[0], id[1], id[2], b[0], b[1], b[2], b[3], b[4]});
    });
}

void SimulatedBase::sendAlphaLocked(const RemoteId &id, const std::string &text)
{
    auto codes = alphaCodes(text);
    // The limit is on codes, not characters, because a point shares a code with its successor. Up
    // to 8 codes go out as 0x88 with 8 places and more as 0x8B with 16, zeros filling the rest;
    // codes after the sixteenth are cut off.
    if (codes.size() > 16)
        codes.resize(16);
    const bool shortText = codes.size() <= 8;
    codes.resize(shortText ? 8 : 16, 0);
    std::vector<uint8_t> record{static_cast<uint8_t>(shortText ? 0x88 : 0x8B), id[0], id[1], id[2]};
    record.insert(record.end(), codes.begin(), codes.end());
    sendRecordLocked(record);
}

void SimulatedBase::sendAlpha(const RemoteId &id, const std::string &text)
{
    queueAndWake([&] {
        if (m_kind == Kind::Kind0)
            sendAlphaLocked(id, text);
    });
}

void SimulatedBase::sendQuizLocked(const RemoteId &id, int question, int quiz, const std::string &text)
{
    std::vector<uint8_t> record;
    // The text decides the record: "2.5" goes out as 0x89 with five packed bytes, "B" as 0x8A with
    // 8 codes, and more than 8 codes as 0x8C with 16. Question and quiz number follow, each cut to
    // its low byte.
    if (isNumericText(text)) {
        auto b = numericBytes(text);
        record = {0x89, id[0], id[1], id[2], b[0], b[1], b[2], b[3], b[4]};
    } else {
        auto codes = alphaCodes(text);
        if (codes.size() > 16)
            codes.resize(16);
        const bool shortText = codes.size() <= 8;
        codes.resize(shortText ? 8 : 16, 0);
        record = {static_cast<uint8_t>(shortText ? 0x8A : 0x8C), id[0], id[1], id[2]};
        record.insert(record.end(), codes.begin(), codes.end());
    }
    record.push_back(static_cast<uint8_t>(question));
    record.push_back(static_cast<uint8_t>(quiz));
    sendRecordLocked(record);
}

void SimulatedBase::sendQuiz(const RemoteId &id, int question, int quiz, const std::string &text)
{
    queueAndWake([&] {
        if (m_kind == Kind::Kind0)
            sendQuizLocked(id, question, quiz, text);
    });
}

void SimulatedBase::sendInstructorKey(const RemoteId &id, const std::string &keyText)
{
    queueAndWake([&] {
        // Nothing in the report marks the sender as instructor; the host can tell only by the id.
        // One character is sent as a choice, so only 'A' to 'F' get through, and other texts go
        // out as letters on Kind0.
        if (keyText.size() == 1)
            sendChoiceLocked(id, keyText[0]);
        else if (m_kind == Kind::Kind0)
            sendAlphaLocked(id, keyText);
    });
}

void SimulatedBase::sendReport(const std::vector<uint8_t> &records, bool repeatSequence)
{
    queueAndWake([&] {
        // Stepping back makes this report carry the number of the one before. If 8 was next, it is
        // sent as 7 and 8 is next again. The records go out unchanged, so the caller has to
        // include the vote numbers.
        if (repeatSequence)
            --m_reportSeq;
        std::vector<uint8_t> report{0x02, 0x30, m_reportSeq++, static_cast<uint8_t>(records.size())};
        report.insert(report.end(), records.begin(), records.end());
        report.resize(64, 0);
        queueInputLocked(std::move(report), 0);
    });
}

void SimulatedBase::skipReportSequence(int n)
{
    std::lock_guard<std::mutex> g(m_mutex);
    // Leaves a gap as if n reports had been lost; the count wraps within a byte, so 255 with n = 2
    // becomes 1.
    m_reportSeq = static_cast<uint8_t>(m_reportSeq + n);
}

void SimulatedBase::skipVoteSequence(int n)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_voteSeq = static_cast<uint8_t>(m_voteSeq + n);
}

void SimulatedBase::sendRaw(const std::vector<uint8_t> &bytes)
{
    queueAndWake([&] {
        std::vector<uint8_t> out = bytes;
        // HID reports are filled up or cut to 64 bytes, while a serial base sends the bytes
        // exactly as given.
        if (m_kind != Kind::Serial24)
            out.resize(64, 0);
        queueInputLocked(std::move(out), 0);
    });
}

void SimulatedBase::sendMalformed()
{
    queueAndWake([&] {
        std::vector<uint8_t> out;
        // Each kind breaks its own framing. Kind0 gets a first byte that is neither 0x01 nor 0x02.
        // The HID frame claims 61 payload bytes, which with four framing bytes makes 65 and cannot
        // fit in 64. The serial frame has the right length but ends in 0x0B.
        switch (m_kind) {
        case Kind::Kind0:
            out = {0x05, 0x30, 0x00};
            out.resize(64, 0);
            break;
        case Kind::Hid24:
            out = {0x02, 0x20, 61};
            out.resize(64, 0xEE);
            break;
        case Kind::Serial24:
            out = {0x02, 0x20, 0x05, 'A', 1, 2, 3, 4, 0x0B};
            break;
        }
        queueInputLocked(std::move(out), 0);
    });
}

void SimulatedBase::setVirtualRemotes(int count, int intervalMs)
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_remoteCount = std::max(0, count);
        m_remoteIntervalMs = std::max(1, intervalMs);
        // Voting starts over at the first remote, which also keeps the index within a smaller new
        // count.
        m_remoteNext = 0;
    }
    m_cond.notify_all();
}

void SimulatedBase::remotesLoop()
{
    static const char *const kWords[] = {"YES", "NO", "MAYBE", "CELL", "ATOM", "42"};
    static const char *const kNumbers[] = {"1", "2.5", "10", "3.14", "-7", "100"};
    std::unique_lock<std::mutex> lk(m_mutex);
    uint32_t turn = 0;
    while (!m_stop) {
        // Sleeps without a timeout, so whoever changes one of these values or m_stop has to notify
        // m_cond afterwards.
        if (m_remoteCount <= 0 || !m_running || !m_plugged) {
            m_cond.wait(lk);
            continue;
        }
        const auto interval = std::chrono::milliseconds(m_remoteIntervalMs);
        // The lock is released during the wait, so the conditions are tested again below; that
        // also keeps a count of zero away from the modulo. Any notification on m_cond, such as
        // after a host command, ends the wait early, so a vote can come before the interval is
        // over.
        m_cond.wait_for(lk, interval);
        if (m_stop || m_remoteCount <= 0 || !m_running || !m_plugged)
            continue;
        const int i = m_remoteNext % m_remoteCount;
        m_remoteNext = (m_remoteNext + 1) % m_remoteCount;
        // The remote's index fills the two low id bytes, so index 300 has the id 20 01 2C in hex.
        // Ids are distinct for the first 65536 remotes.
        const RemoteId id{{0x20, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i & 0xFF)}};
        ++turn;
        // The first vote has i = 0 and turn = 1 and gives 'B', the second has 1 and 2 and gives
        // 'D'. The letters stay within 'A' to 'E'.
        const char letter = static_cast<char>('A' + (i + turn) % 5);
        if (m_kind != Kind::Kind0) {
            sendChoiceLocked(id, letter);
            m_inputCond.notify_all();
            continue;
        }
        // The answers follow the mode the host chose with command 0x19; modes without a case of
        // their own get letter choices.
        switch (m_mode) {
        case 0x67: {
            auto b = numericBytes(kNumbers[(i + turn) % 6]);
            sendRecordLocked({0x87, id[0], id[1], id[2], b[0], b[1], b[2], b[3], b[4]});
            break;
        }
        case 0x68:
            sendAlphaLocked(id, kWords[(i + turn) % 6]);
            break;
        case 0x69:
        case 0x6A: {
            // A count of zero from the host becomes 1, which keeps the modulo valid. With 10
            // questions, turn 23 answers question 4.
            const int questions = std::max(1, int(m_modeParam1));
            sendQuizLocked(id, 1 + int(turn % questions), m_modeParam2, std::string(1, letter));
            break;
        }
        default:
            sendChoiceLocked(id, letter);
            break;
        }
        m_inputCond.notify_all();
    }
}

} // namespace tallomir::platform
