#pragma once

// A simulated base station behind the platform layer's HID and serial
// discovery: it speaks the real report and command bytes of each base kind,
// keeps its settings, and emits input for virtual remotes. Tests drive it
// through this class; the program starts one with startSimulatedBase() or
// the environment variable TALLOMIR_SIMULATED_BASE=<number of remotes>.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tallomir::platform {

class SimulatedBase : public std::enable_shared_from_this<SimulatedBase>
{
public:
    enum class Kind { Kind0 = 0, Serial24 = 1, Hid24 = 2 };
    using RemoteId = std::array<uint8_t, 3>;

    // Creates a base and plugs it in (it is listed from now on). Serial bases
    // open a pseudo-terminal; path() is then its slave device.
    static std::shared_ptr<SimulatedBase> create(Kind kind);
    ~SimulatedBase();
    SimulatedBase(const SimulatedBase &) = delete;
    SimulatedBase &operator=(const SimulatedBase &) = delete;

    Kind kind() const { return m_kind; }
    std::string path() const;

    // Unplugged: reads fail, writes fail, enumeration no longer lists it
    // (serial: the pty master is closed). plug() brings it back.
    void unplug();
    void plug();
    bool isPlugged() const;

    // --- what the host sent ---
    // Each command as the host framed it: kind 0 the 64 bytes after the
    // report ID; 24 GHz the frame (command, length, payload).
    std::vector<std::vector<uint8_t>> commands() const;
    // The thread that handed each command of commands() to the base: over
    // HID the host's writing thread, over serial the base's own.
    std::vector<std::thread::id> commandThreads() const;
    // Every write exactly as it reached the device (HID: 65-byte reports;
    // serial: the bytes of each read from the pty).
    std::vector<std::vector<uint8_t>> rawWrites() const;
    void clearLog();
    // Waits (up to timeoutMs) until at least n commands were received.
    bool waitForCommands(size_t n, int timeoutMs) const;

    // --- behaviour ---
    void setRefused(uint8_t command, bool refused); // answer with a refusal
    void setSilent(uint8_t command, bool silent);   // answer nothing
    void setReplyDelayMs(int ms);                   // delay every reply
    void setRoomLocked(bool locked);
    void setFirmware(std::array<uint8_t, 4> rev);
    void setScanBusy(bool busy); // next scans hear the pair busy
    void setScanDurationMs(int ms);

    // --- state kept by the base ---
    std::string roomCode() const;  // two letters
    std::string fixedRoom() const; // "" when none
    std::string welcome() const;   // text as the base holds it
    std::string line(int n) const; // display line 1 or 2 (kind 0)
    int mode() const;              // kind 0: last 0x19 mode byte; 24 GHz: 0x10 mode
    bool running() const;          // a vote or quiz is running
    bool loginOn() const;
    std::vector<uint8_t> instructor() const;             // three bytes, empty when none
    void setFixedRoomDirect(const std::string &letters); // as if set earlier

    // --- input from remotes ---
    void sendChoice(const RemoteId &id, char letter);                                   // A..F
    void sendNumeric(const RemoteId &id, const std::string &text);                      // kind 0
    void sendAlpha(const RemoteId &id, const std::string &text);                        // kind 0, 8 or 16 codes
    void sendQuiz(const RemoteId &id, int question, int quiz, const std::string &text); // kind 0
    void sendInstructorKey(const RemoteId &id, const std::string &keyText);             // kind 0 key texts
    // Kind 0: a vote report holding the given records (raw record bytes);
    // the report sequence advances unless repeatSequence is set.
    void sendReport(const std::vector<uint8_t> &records, bool repeatSequence = false);
    void skipReportSequence(int n);                  // next report sequence jumps by n
    void skipVoteSequence(int n);                    // next vote sequence jumps by n
    void sendRaw(const std::vector<uint8_t> &bytes); // one report (HID) or bytes (serial) as given
    void sendMalformed();                            // one input the decoder cannot use

    // Virtual remotes answer each running vote every intervalMs (one remote
    // per interval, cycling through them); 0 remotes stops them.
    void setVirtualRemotes(int count, int intervalMs);

    // Internal: used by the HID back end.
    int hidRead(uint8_t *buf, size_t len, int timeoutMs);
    int hidWrite(const uint8_t *data, size_t len);

private:
    explicit SimulatedBase(Kind kind);
    void start();
    void handleCommand(const std::vector<uint8_t> &cmd);
    void handleKind0Locked(const std::vector<uint8_t> &cmd);
    void handle24Locked(const std::vector<uint8_t> &frame);
    void queueInputLocked(std::vector<uint8_t> bytes, int delayMs);
    // Runs f under the lock, then wakes the readers once it is released (a
    // reader woken under it would only block on the lock again).
    template <typename F>
    void queueAndWake(F &&f)
    {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            f();
        }
        m_inputCond.notify_all();
    }
    void queueFrameLocked(const std::vector<uint8_t> &frame, int delayMs);
    void reply0Locked(uint8_t code, std::vector<uint8_t> bytes);
    void reply24Locked(uint8_t command, std::vector<uint8_t> frame);
    void sendChoiceLocked(const RemoteId &id, char letter);
    void sendAlphaLocked(const RemoteId &id, const std::string &text);
    void sendQuizLocked(const RemoteId &id, int question, int quiz, const std::string &text);
    void sendRecordLocked(std::vector<uint8_t> record);
    uint8_t nextVoteSeqLocked();
    void scanLocked();
    void serialLoop();
    void remotesLoop();
    bool openPtyLocked();
    void closePtyLocked();
    void wakeSerial();

    const Kind m_kind;
    std::string m_hidPath;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cond;
    // Readers wait for input on their own condition: a report must not wake
    // the remotes' pacing or command waiters (it cut their waits short).
    std::condition_variable m_inputCond;
    bool m_plugged = false;
    bool m_stop = false;
    std::deque<std::vector<uint8_t>> m_input; // to the host, ordered by due time
    std::deque<uint64_t> m_inputDue;          // monotonic ms when each becomes readable
    std::vector<std::vector<uint8_t>> m_commands;
    std::vector<std::thread::id> m_commandThreads;
    std::vector<std::vector<uint8_t>> m_rawWrites;
    std::array<bool, 256> m_refused{};
    std::array<bool, 256> m_silent{};
    int m_replyDelayMs = 0;
    bool m_roomLocked = false;
    std::array<uint8_t, 4> m_firmware{{1, 2, 3, 4}};
    bool m_scanBusy = false;
    int m_scanDurationMs = 300;
    char m_room[2] = {'A', 'A'};
    std::string m_fixed;
    std::string m_welcome;
    std::string m_lines[2];
    int m_mode = 0;
    uint8_t m_modeParam1 = 0;
    uint8_t m_modeParam2 = 0;
    bool m_running = false;
    bool m_login = false;
    std::vector<uint8_t> m_instructor;
    std::vector<uint8_t> m_correct;
    std::vector<uint8_t> m_correctIds;
    uint8_t m_reportSeq = 0;
    uint8_t m_voteSeq = 0;
    int m_remoteCount = 0;
    int m_remoteIntervalMs = 1000;
    int m_remoteNext = 0;
    // serial kind: pseudo-terminal
    bool m_serialRun = false;
    int m_master = -1;
    int m_slave = -1;
    int m_wake[2] = {-1, -1};
    std::string m_slavePath;
    std::vector<uint8_t> m_rx;
    std::thread m_serialThread;
    std::thread m_remotesThread;
};

// Starts the program's simulated base (a kind-0 base with `remotes` virtual
// remotes answering each running vote). A second call changes the count.
void startSimulatedBase(int remotes);
// Reads TALLOMIR_SIMULATED_BASE once and starts the base when it is set to a
// number; the platform layer calls it before listing devices.
void startSimulatedBaseFromEnvironment();
// Removes every simulated base (tests).
void removeAllSimulatedBases();
// The program's simulated base, null when none runs (tests script presses on it).
std::shared_ptr<SimulatedBase> programSimulatedBase();

} // namespace tallomir::platform
