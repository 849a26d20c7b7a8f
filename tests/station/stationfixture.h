/*
 * Opens a station on a simulated base and collects the events it reports, so that a test can wait
 * for them and compare them as texts. OpenStation creates the base, describes it in a descriptor
 * and passes its EventLog as the callback context. A mutex guards the log's lists and a condition
 * variable wakes waitFor(), so callbacks may come from another thread than the test's.
 */
#pragma once

// An open station on a simulated base, with the events it reported.

#include "eventtext.h"
#include "platform/simulatedbase.h"
#include "station/stationinternal.h"
#include "station/tallomirstation.h"

#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

namespace tallomir::test {

using platform::SimulatedBase;

class EventLog
{
public:
    // The record is turned into text during the call, so the event pointer is not kept. The lock
    // is released before notifying, so a woken waiter can take it at once.
    static int callback(void *context, tallomir_station_t *, const TallomirEventData *event)
    {
        auto *log = static_cast<EventLog *>(context);
        {
            std::lock_guard<std::mutex> g(log->m_mutex);
            log->m_texts << eventText(*event);
        }
        log->m_cond.notify_all();
        return 0;
    }
    // The batched form: also records how many records each call carried.
    static void batchCallback(void *context, tallomir_station_t *, const TallomirEventData *events, uint32_t count)
    {
        auto *log = static_cast<EventLog *>(context);
        {
            std::lock_guard<std::mutex> g(log->m_mutex);
            for (uint32_t i = 0; i < count; ++i)
                log->m_texts << eventText(events[i]);
            log->m_calls << int(count);
        }
        log->m_cond.notify_all();
    }
    // Waits for the total since the last clear(), not for further events, and returns at once if
    // enough have already arrived. More than count also satisfies it; false means the timeout
    // passed.
    bool waitFor(int count, int timeoutMs = 3000)
    {
        std::unique_lock<std::mutex> lk(m_mutex);
        return m_cond.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return m_texts.size() >= count; });
    }
    QStringList texts()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_texts;
    }
    QList<int> callSizes()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_calls;
    }
    // Empties the texts only; the recorded call sizes keep adding up.
    void clear()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_texts.clear();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    QStringList m_texts;
    QList<int> m_calls; // batched callback only
};

// Zeroes the whole descriptor first, which also supplies the terminator that the memcpy below does
// not copy. The path is stored as UTF-16 for a Serial24 base and as plain bytes, at most 255 of
// them, for the others.
inline tallomir_station_desc_t descriptorOf(const SimulatedBase &base)
{
    tallomir_station_desc_t d;
    std::memset(&d, 0, sizeof d);
    d.format = 1;
    d.kind = uint32_t(base.kind());
    if (base.kind() == SimulatedBase::Kind::Serial24) {
        station::setUtf16Path(d, base.path());
    } else {
        const std::string p = base.path();
        std::memcpy(d.path, p.data(), std::min<size_t>(p.size(), 255));
    }
    return d;
}

struct OpenStation
{
    explicit OpenStation(SimulatedBase::Kind kind, bool batched = false) : base(SimulatedBase::create(kind))
    {
        result = batched
                     ? tallomir_station_open_batched(descriptorOf(*base), &EventLog::batchCallback, &events, &station)
                     : tallomir_station_open(descriptorOf(*base), &EventLog::callback, &events, &station);
    }
    // Closing comes first, while the members still exist: the station was given the address of
    // events, and the members are destroyed only after this body.
    ~OpenStation()
    {
        if (station)
            tallomir_station_close(station);
    }
    bool kind0() const { return base->kind() == SimulatedBase::Kind::Kind0; }
    // Commands received since the last clear, as hex; kind-0 commands lose
    // their trailing zero bytes.
    QStringList commands() const
    {
        QStringList out;
        for (const auto &c : base->commands()) {
            QByteArray b(reinterpret_cast<const char *>(c.data()), int(c.size()));
            // Zero bytes that belong to a command's own data are cut as well, so expected texts
            // must leave them out too. A command of nothing but zeros becomes an empty string.
            if (kind0())
                while (!b.isEmpty() && b.endsWith('\0'))
                    b.chop(1);
            out << QString::fromLatin1(b.toHex());
        }
        return out;
    }

    std::shared_ptr<SimulatedBase> base;
    EventLog events;
    tallomir_station_t *station = nullptr;
    tallomir_result_t result{};
};

} // namespace tallomir::test
