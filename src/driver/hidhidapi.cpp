#include "driver/hidhidapi.h"

#include "core/tmq7logging.h"
#include "driver/ideviceid.h"
#include "platform/hiddevice.h"
#include "station/stationlinks.h"

#include <boost/chrono/system_clocks.hpp>
#include <boost/thread/locks.hpp>

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kReportLength = 64;
constexpr int kMaxInputBuffers = 512;
// Room for a value in a configuration entry, without its NUL.
constexpr size_t kEntryValueMax = TALLOMIR_CONFIG_TEXT - 1;
constexpr size_t kDisplayLineMax = 16;
constexpr size_t kWelcomeReadMax = 8;

// Fills one entry; false when the value does not fit its field.
bool fillEntry(tallomir_config_entry_t &entry, const char *key, const std::string &value)
{
    std::memset(&entry, 0, sizeof entry);
    if (value.size() > kEntryValueMax || value.find('\0') != std::string::npos)
        return false;
    std::strncpy(entry.key, key, sizeof entry.key - 1);
    std::memcpy(entry.value, value.data(), value.size());
    entry.valid = TALLOMIR_CONFIG_VALID;
    return true;
}

std::string entryValue(const tallomir_config_entry_t &entry, size_t maxChars)
{
    if (entry.valid != TALLOMIR_CONFIG_VALID)
        return std::string();
    const size_t length = strnlen(entry.value, sizeof entry.value);
    return std::string(entry.value, std::min(length, maxChars));
}

QString resultText(const char *what, bool ok)
{
    return QString::fromLatin1(what).arg(ok ? 1 : 0);
}

QString errorText(const tallomir_result_t &result)
{
    return QString("Error (err=%1)").arg(QString::fromLatin1(tallomir_error_name(tallomir_err_t(result.error))));
}

std::atomic<int> g_frequencyCheckBoundMs{0};

boost::chrono::milliseconds frequencyCheckBound()
{
    const int ms = g_frequencyCheckBoundMs.load();
    return boost::chrono::milliseconds(ms > 0 ? ms : HIDHIDAPI::kFrequencyCheckBoundMs);
}

} // namespace

void HIDHIDAPI::setFrequencyCheckBoundMs(int ms)
{
    g_frequencyCheckBoundMs.store(ms);
}

HIDHIDAPI::HIDHIDAPI(IDeviceID *id) : IHID(id) {}

HIDHIDAPI::~HIDHIDAPI()
{
    boost::unique_lock<boost::shared_mutex> lock(m_stationMutex);
    if (m_station) {
        tallomir_station_close(m_station);
        m_station = nullptr;
    }
}

bool HIDHIDAPI::record(tallomir_result_t result)
{
    std::lock_guard<std::mutex> lock(m_resultMutex);
    m_lastResult = result;
    return result.ok != 0;
}

tallomir_result_t HIDHIDAPI::lastResult() const
{
    std::lock_guard<std::mutex> lock(m_resultMutex);
    return m_lastResult;
}

bool HIDHIDAPI::voteMayGoOn() const
{
    return m_unstopped.load() != Unstopped::None || m_givenUp.load();
}

size_t HIDHIDAPI::queuedEvents() const
{
    boost::lock_guard<boost::mutex> lock(m_queueMutex);
    return m_queue.size();
}

bool HIDHIDAPI::isDeviceConnected(bool &found)
{
    found = false;
    tallomir_station_list_t *list = tallomir_station_list_get();
    if (!list)
        return true;
    found = true;
    TMQ7_DEBUG() << "Base found " << list->kind;
    baseKind.store(int(list->kind));
    {
        std::lock_guard<std::mutex> lock(m_descMutex);
        m_desc = list->desc;
    }
    if (list->next)
        TMQ7_DEBUG() << "More than one Base found!";
    tallomir_station_list_free(list);
    return true;
}

// ---------------------------------------------------------------- raw device

bool HIDHIDAPI::init()
{
    auto *id = dynamic_cast<DeviceIDHID *>(deviceID);
    if (!id)
        return false;
    TMQ7_DEBUG() << QString("deviceID->vendorID=%1, deviceID->productID=%2").arg(id->vendorID).arg(id->productID);
    std::lock_guard<std::mutex> lock(m_rawMutex);
    m_raw = tallomir::platform::hidOpen(std::string(), id->vendorID, id->productID);
    m_nonBlocking = false;
    const bool ready = m_raw != nullptr;
    TMQ7_DEBUG() << QString("ready=%1").arg(ready ? 1 : 0);
    return ready;
}

bool HIDHIDAPI::closeDevice()
{
    std::lock_guard<std::mutex> lock(m_rawMutex);
    m_raw.reset();
    return true;
}

bool HIDHIDAPI::isDeviceOpen()
{
    std::lock_guard<std::mutex> lock(m_rawMutex);
    return m_raw != nullptr;
}

bool HIDHIDAPI::setNonBlocking()
{
    std::lock_guard<std::mutex> lock(m_rawMutex);
    if (!m_raw || m_raw->setNonBlocking(true) < 0)
        return false;
    m_nonBlocking = true;
    return true;
}

bool HIDHIDAPI::readDevice(unsigned char *buffer)
{
    std::lock_guard<std::mutex> lock(m_rawMutex);
    if (!m_raw || !buffer)
        return false;
    return m_raw->read(buffer, kReportLength, m_nonBlocking ? 0 : -1) >= 0;
}

bool HIDHIDAPI::writeDevice(const unsigned char *report)
{
    std::lock_guard<std::mutex> lock(m_rawMutex);
    if (!m_raw || !report)
        return false;
    return m_raw->write(report, kReportLength) >= 0;
}

bool HIDHIDAPI::setNumInputBuffers(int count)
{
    std::lock_guard<std::mutex> lock(m_rawMutex);
    if (m_raw)
        tallomir::platform::hid_SetNumInputBuffers(m_raw.get(), count);
    m_numInputBuffers = count;
    return true;
}

bool HIDHIDAPI::getNumInputBuffers(int &count)
{
    std::lock_guard<std::mutex> lock(m_rawMutex);
    if (!m_raw)
        return false;
    return tallomir::platform::hid_GetNumInputBuffers(m_raw.get(), &count) == 1;
}

int HIDHIDAPI::getMaxNumInputBuffers()
{
    return kMaxInputBuffers;
}

// ------------------------------------------------------------- event queue

void HIDHIDAPI::eventsCallback(void *context, tallomir_station_t *, const TallomirEventData *events, uint32_t count)
{
    if (context && events && count)
        static_cast<HIDHIDAPI *>(context)->pushEvents(events, count);
}

void HIDHIDAPI::pushEvents(const TallomirEventData *events, uint32_t count)
{
    bool wasEmpty;
    {
        boost::lock_guard<boost::mutex> lock(m_queueMutex);
        // A base given up on counts for nothing until it is open again.
        if (m_givenUp.load())
            return;
        wasEmpty = m_queue.empty();
        for (uint32_t i = 0; i < count; ++i) {
            if (events[i].type == TALLOMIR_EVENT_SCAN_RESULT)
                m_checkPending = false;
            m_queue.emplace_back();
            BaseEvent &queued = m_queue.back();
            queued.event = events[i];
            queued.report.fill(0);
        }
    }
    // A reader waits only on an empty queue, and a whole input comes at once:
    // one wake-up per report, not one per record.
    if (wasEmpty)
        m_queueCondition.notify_all();
}

void HIDHIDAPI::setBusy(bool busy)
{
    {
        boost::lock_guard<boost::mutex> lock(m_queueMutex);
        m_busy.store(busy);
    }
    m_queueCondition.notify_all();
}

bool HIDHIDAPI::stationReadable()
{
    // An open or close holding the station alone means the station is busy.
    boost::shared_lock<boost::shared_mutex> station(m_stationMutex, boost::try_to_lock);
    if (!station.owns_lock() || !usableLocked())
        return false;
    return !m_busy.load() && tallomir_station_is_connected(m_station);
}

bool HIDHIDAPI::lockForCommand(boost::shared_lock<boost::shared_mutex> &lock)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        lock.lock();
        return true;
    }
    // An open (three commands) or a close (one) holds the station alone,
    // each command waited for up to the time-out: the windows do not wait
    // that out.
    return lock.try_lock_for(boost::chrono::milliseconds(tallomir::station::commandTimeoutMs()));
}

bool HIDHIDAPI::waitForEvents(boost::unique_lock<boost::mutex> &lock, int timeOutMs)
{
    // A lost link arrives as an event record too, so the wait also ends then.
    using Clock = boost::chrono::steady_clock;
    const auto deadline = Clock::now() + boost::chrono::milliseconds(timeOutMs);
    for (;;) {
        // The reader is the one that waits for a check's result: a check
        // that brings none in time ends its reads.
        if (m_checkPending && Clock::now() >= m_checkDeadline)
            giveUpLocked("frequency check without a result");
        if (m_givenUp.load())
            return false;
        if (!m_queue.empty())
            return true;
        if (m_busy.load())
            return false;
        if (timeOutMs >= 0 && Clock::now() >= deadline)
            return true;
        if (m_checkPending && (timeOutMs < 0 || m_checkDeadline < deadline))
            m_queueCondition.wait_until(lock, m_checkDeadline);
        else if (timeOutMs < 0)
            m_queueCondition.wait(lock);
        else
            m_queueCondition.wait_until(lock, deadline);
    }
}

void HIDHIDAPI::giveUp(const char *why)
{
    {
        boost::lock_guard<boost::mutex> lock(m_queueMutex);
        giveUpLocked(why);
    }
    m_queueCondition.notify_all();
}

void HIDHIDAPI::giveUpLocked(const char *why)
{
    if (m_givenUp.exchange(true))
        return;
    TMQ7_DEBUG() << QString("Base answers no command (%1): reported lost").arg(QString::fromLatin1(why));
    m_checkPending = false;
    m_queue.clear();
}

void HIDHIDAPI::resetLocked()
{
    m_unstopped.store(Unstopped::None);
    m_unstarted.store(false);
    boost::lock_guard<boost::mutex> lock(m_queueMutex);
    m_givenUp.store(false);
    m_checkPending = false;
}

bool HIDHIDAPI::readDeviceTimeOut(unsigned char *, int, TallomirEventData *event, bool *got, int timeOutMs)
{
    if (!event || !got)
        return false;
    if (!stationReadable())
        return false;
    if (*got)
        return true;
    boost::unique_lock<boost::mutex> lock(m_queueMutex);
    if (!waitForEvents(lock, timeOutMs))
        return false;
    if (!m_queue.empty()) {
        *event = m_queue.front().event;
        m_queue.erase(m_queue.begin());
        *got = true;
    }
    return true;
}

bool HIDHIDAPI::readDeviceEvents(BaseEvents &events, int timeOutMs)
{
    if (!stationReadable())
        return false;
    boost::unique_lock<boost::mutex> lock(m_queueMutex);
    if (!waitForEvents(lock, timeOutMs))
        return false;
    if (events.empty()) {
        events.swap(m_queue);
    } else {
        events.insert(events.end(), m_queue.begin(), m_queue.end());
    }
    m_queue.clear();
    return true;
}

// --------------------------------------------------------- station: open/close

bool HIDHIDAPI::tallomirBaseOpen()
{
    setBusy(true);
    bool ok = false;
    {
        boost::unique_lock<boost::shared_mutex> lock(m_stationMutex);
        if (m_station) {
            // A second open would lose the handle of the first station.
            closeLocked();
        }
        tallomir_station_desc_t desc;
        {
            std::lock_guard<std::mutex> descLock(m_descMutex);
            desc = m_desc;
        }
        tallomir_station_t *station = nullptr;
        resetLocked();
        ok = record(tallomir_station_open_batched(desc, &HIDHIDAPI::eventsCallback, this, &station));
        m_station = ok ? station : nullptr;
    }
    setBusy(false);
    TMQ7_DEBUG() << resultText("tallomir_station_open() returned %1", ok);
    return ok;
}

bool HIDHIDAPI::closeLocked()
{
    const bool ok = record(tallomir_station_close(m_station));
    m_station = nullptr;
    resetLocked();
    return ok;
}

bool HIDHIDAPI::tallomirBaseClose()
{
    setBusy(true);
    bool ok = false;
    bool had = false;
    {
        boost::unique_lock<boost::shared_mutex> lock(m_stationMutex);
        had = m_station != nullptr;
        if (had)
            ok = closeLocked();
    }
    setBusy(false);
    if (!had)
        return false;
    TMQ7_DEBUG() << resultText("tallomir_station_close() returned %1", ok);
    return ok;
}

bool HIDHIDAPI::isBaseReady()
{
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    return usableLocked() && tallomir_station_is_connected(m_station);
}

// ------------------------------------------------------ station: operations

bool HIDHIDAPI::tallomirBaseEnterLogin(const unsigned char *remoteId)
{
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    if (!usableLocked() || !leaveUnstoppedLocked())
        return false;
    uint8_t copy[4] = {0, 0, 0, 0};
    if (remoteId) {
        std::memcpy(copy, remoteId, 4);
        TMQ7_DEBUG() << int(copy[0]) << int(copy[1]) << int(copy[2]) << int(copy[3]);
    }
    const bool ok = record(tallomir_state_enter_login(m_station, remoteId ? copy : nullptr));
    TMQ7_DEBUG() << resultText("tallomir_state_enter_login() returned %1", ok);
    return ok;
}

bool HIDHIDAPI::tallomirBaseExitLogin()
{
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    if (!usableLocked() || !leaveUnstoppedLocked())
        return false;
    const bool ok = record(tallomir_state_exit_login(m_station));
    TMQ7_DEBUG() << resultText("tallomir_state_exit_login() returned %1", ok);
    return ok;
}

bool HIDHIDAPI::tallomirBaseStartVotes(IVoteConstants::VoteMode mode, int first, int second)
{
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    if (!usableLocked() || !leaveUnstoppedLocked())
        return false;
    tallomir_result_t result;
    if (mode == IVoteConstants::SelfPaced) {
        // Self-paced: the second number is the quiz, the first the question count.
        result = tallomir_state_enter_quizzing(m_station, 2, uint32_t(second), uint32_t(first));
        TMQ7_DEBUG() << resultText("tallomir_state_enter_quizzing() returned %1", result.ok != 0);
    } else {
        uint8_t modeByte = 0;
        if (mode == IVoteConstants::Numeric)
            modeByte = 1;
        else if (mode == IVoteConstants::ShortAnswer)
            modeByte = 2;
        result = tallomir_state_enter_voting(m_station, modeByte);
        TMQ7_DEBUG() << resultText("tallomir_state_enter_voting() returned %1", result.ok != 0);
    }
    // Unanswered, the start may have reached the base all the same.
    m_unstarted.store(!result.ok && result.error == TALLOMIR_ERR_TIMEOUT);
    return record(result);
}

bool HIDHIDAPI::tallomirBaseStopVotes(IVoteConstants::VoteMode mode, int, int)
{
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    if (!usableLocked())
        return false;
    return stopLocked(mode == IVoteConstants::SelfPaced);
}

bool HIDHIDAPI::stopLocked(bool quiz)
{
    const Unstopped kind = quiz ? Unstopped::Quiz : Unstopped::Vote;
    const tallomir_result_t result =
        quiz ? tallomir_state_exit_quizzing(m_station) : tallomir_state_exit_voting(m_station, nullptr, 0, nullptr, 0);
    const bool ok = record(result);
    TMQ7_DEBUG() << resultText(
        quiz ? "tallomir_state_exit_quizzing() returned %1" : "tallomir_state_exit_voting() returned %1", ok);
    if (ok) {
        m_unstopped.store(Unstopped::None);
        m_unstarted.store(false);
        return true;
    }
    if (result.error != TALLOMIR_ERR_STATE_CONFLICT) {
        m_unstopped.store(kind);
        return false;
    }
    // A conflict: the station is in no such state, so it is not left in one.
    Unstopped expected = kind;
    m_unstopped.compare_exchange_strong(expected, Unstopped::None);
    if (!m_unstarted.exchange(false))
        return false;
    // The base did not answer the start, so the station stayed out of the
    // vote while the base may poll. Entering the vote again and leaving it
    // stops the base (a stop ends a quiz too); a base that answers neither
    // answers nothing.
    const bool entered = record(tallomir_state_enter_voting(m_station, 0));
    TMQ7_DEBUG() << resultText("tallomir_state_enter_voting() returned %1", entered);
    bool left = false;
    if (entered) {
        left = record(tallomir_state_exit_voting(m_station, nullptr, 0, nullptr, 0));
        TMQ7_DEBUG() << resultText("tallomir_state_exit_voting() returned %1", left);
    }
    if (!left)
        giveUp("no stop after an unanswered start");
    return left;
}

bool HIDHIDAPI::leaveUnstoppedLocked()
{
    // The station stays in a vote or quiz whose stop the base did not
    // answer, and would refuse the command without sending it: stop again.
    const Unstopped unstopped = m_unstopped.load();
    if (unstopped == Unstopped::None || stopLocked(unstopped == Unstopped::Quiz) ||
        m_unstopped.load() == Unstopped::None)
        return true;
    giveUp("stop unanswered twice");
    return false;
}

bool HIDHIDAPI::leaveUnstopped()
{
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    return usableLocked() && leaveUnstoppedLocked();
}

bool HIDHIDAPI::tallomirBaseSetFrequencies(unsigned char f1, unsigned char f2, bool)
{
    {
        boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
        if (!usableLocked())
            return false;
    }
    // Leaving login only prepares the write; its result is logged by itself.
    tallomirBaseExitLogin();
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    if (!usableLocked())
        return false;
    tallomir_config_entry_t entry;
    if (!fillEntry(entry, "roomcode", std::string{char(f1), char(f2)}))
        return false;
    const bool ok = record(tallomir_config_set(m_station, &entry, 1));
    TMQ7_DEBUG() << resultText("tallomirBaseSetFrequencies(): tallomir_config_set() returned %1", ok);
    return ok;
}

bool HIDHIDAPI::tallomirBaseSoundFrequencies(unsigned char f1, unsigned char f2, unsigned int)
{
    // The caller waits for the check's result: a check the station refuses,
    // or one that brings no result within its bound, gives the base up, so
    // the wait ends with the base lost.
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    if (!usableLocked() || !leaveUnstoppedLocked())
        return false;
    tallomir_result_t result = tallomir_state_exit_login(m_station);
    if (!record(result)) {
        TMQ7_DEBUG() << errorText(result);
        giveUp("frequency check refused");
        return false;
    }
    {
        // Pending before the request goes out: its result may come before
        // the request returns.
        boost::lock_guard<boost::mutex> queue(m_queueMutex);
        m_checkPending = true;
        m_checkDeadline = boost::chrono::steady_clock::now() + frequencyCheckBound();
    }
    m_queueCondition.notify_all();
    result = tallomir_station_check_frequency(m_station, uint16_t(f1 | (uint16_t(f2) << 8)));
    const bool ok = record(result);
    if (!ok)
        TMQ7_DEBUG() << errorText(result);
    TMQ7_DEBUG() << resultText("tallomir_station_check_frequency() returned %1", ok);
    if (!ok)
        giveUp("frequency check refused");
    return ok;
}

bool HIDHIDAPI::tallomirBaseSetWelcomeMessageForRemote(const std::string &text)
{
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    if (!usableLocked())
        return false;
    tallomir_config_entry_t entry;
    if (!fillEntry(entry, "welcome", text)) {
        TMQ7_DEBUG() << "tallomirBaseSetWelcomeMessageForRemote(): text too long";
        return false;
    }
    const bool ok = record(tallomir_config_set(m_station, &entry, 1));
    TMQ7_DEBUG() << resultText("tallomirBaseSetWelcomeMessageForRemote(): tallomir_config_set() returned %1", ok);
    return ok;
}

bool HIDHIDAPI::tallomirBaseGetWelcomeMessageForRemote(std::string &text)
{
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    if (!usableLocked())
        return false;
    tallomir_config_entry_t entry;
    fillEntry(entry, "welcome", std::string());
    entry.valid = 0;
    const bool ok = record(tallomir_config_get(m_station, &entry, 1));
    TMQ7_DEBUG() << resultText("tallomirBaseGetWelcomeMessageForRemote(): tallomir_config_get() returned %1", ok);
    if (ok)
        text = entryValue(entry, kWelcomeReadMax);
    return ok;
}

std::string HIDHIDAPI::displayText(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size() && out.size() < kDisplayLineMax;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c >= 0x20 && c < 0x7F ? char(c) : '?');
            ++i;
            continue;
        }
        // One '?' for the whole multi-byte character.
        out.push_back('?');
        ++i;
        if (c >= 0xC0) {
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return out;
}

bool HIDHIDAPI::setFrontDisplayLine(const std::string &text, unsigned int line)
{
    if (line != 1 && line != 2)
        return false;
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    if (!usableLocked())
        return false;
    tallomir_config_entry_t entry;
    fillEntry(entry, line == 1 ? "line1" : "line2", displayText(text));
    return record(tallomir_config_set(m_station, &entry, 1));
}

bool HIDHIDAPI::tallomirBaseSetFrontDisplay(const std::string &line1, const std::string &line2)
{
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    if (!usableLocked())
        return false;
    tallomir_config_entry_t entries[2];
    fillEntry(entries[0], "line1", displayText(line1));
    fillEntry(entries[1], "line2", displayText(line2));
    const bool ok = record(tallomir_config_set(m_station, entries, 2));
    TMQ7_DEBUG() << resultText("tallomirBaseSetFrontDisplay(): tallomir_config_set() returned %1", ok);
    return ok;
}

bool HIDHIDAPI::tallomirBaseGetFrontDisplay(std::string &line1, std::string &line2)
{
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    if (!usableLocked())
        return false;
    tallomir_config_entry_t entries[2];
    fillEntry(entries[0], "line1", std::string());
    fillEntry(entries[1], "line2", std::string());
    const bool ok = record(tallomir_config_get(m_station, entries, 2));
    TMQ7_DEBUG() << resultText("tallomirBaseGetFrontDisplay(): tallomir_config_get() returned %1", ok);
    if (ok) {
        line1 = entryValue(entries[0], kDisplayLineMax);
        line2 = entryValue(entries[1], kDisplayLineMax);
    }
    return ok;
}

bool HIDHIDAPI::tallomirBaseFirmwareVersion(unsigned int &version)
{
    version = 0;
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex, boost::defer_lock);
    if (!lockForCommand(lock)) {
        TMQ7_DEBUG() << "tallomirBaseFirmwareVersion(): the station is still opening or closing";
        return false;
    }
    if (!usableLocked())
        return false;
    tallomir_fw_rev_t rev{};
    const bool ok = record(tallomir_station_fw_rev_get(m_station, &rev));
    TMQ7_DEBUG() << resultText("tallomir_station_fw_rev_get() returned %1", ok);
    if (!ok)
        return false;
    if (rev.format == 0)
        version = (unsigned(rev.rev[2]) << 8) | unsigned(rev.rev[3]);
    else
        version = 0x0505; // 24 GHz stations report no comparable revision
    return true;
}

bool HIDHIDAPI::tallomirBaseSetInstructorRemoteId(const unsigned char *id, unsigned int length)
{
    // The library keeps no instructor entry; the bytes go in as welcome text,
    // bounded by the given length.
    boost::shared_lock<boost::shared_mutex> lock(m_stationMutex);
    if (!usableLocked() || !id)
        return false;
    const char *bytes = reinterpret_cast<const char *>(id);
    tallomir_config_entry_t entry;
    if (!fillEntry(entry, "welcome", std::string(bytes, strnlen(bytes, length))))
        return false;
    return record(tallomir_config_set(m_station, &entry, 1));
}
