#pragma once

// Shared by the web base tests: the bridge's reports as names, and pauses of
// a few milliseconds with a hook after each.

#include "driver/isleeper.h"
#include "model/basemanagementeventsqt.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <thread>

namespace webbasetest {

// The bridge's base reports by name, in order. Reports from another thread
// arrive queued, so read them with QTRY_... there.
class BridgeLog
{
public:
    explicit BridgeLog(BaseManagementEventsQt &bridge)
    {
        using B = BaseManagementQtSignals;
        const std::pair<void (B::*)(), const char *> watched[] = {
            {&B::baseOpeningSignal, "baseOpening"},
            {&B::baseIsOpenSignal, "baseIsOpen"},
            {&B::baseDisconnectedSignal, "baseDisconnected"},
            {&B::basePingFailedSignal, "basePingFailed"},
            {&B::frequenciesAreFreeSignal, "frequenciesAreFree"},
            {&B::frequenciesAreOccupiedSignal, "frequenciesAreOccupied"},
            {&B::instructorRemoteCommandReceivedSignal, "instructorRemoteCommandReceived"},
            {&B::instructorRemoteCommandStartStopSelectSignal, "instructorRemoteCommandStartStopSelect"},
        };
        for (const auto &[signal, name] : watched) {
            const QString text = QString::fromLatin1(name);
            QObject::connect(&bridge, signal, &m_context, [this, text] { m_names << text; });
        }
    }
    QStringList names() const { return m_names; }
    int count(const QString &name) const { return m_names.count(name); }
    void clear() { m_names.clear(); }

private:
    QObject m_context;
    QStringList m_names;
};

// Pauses of 1 ms; `after` runs after each with the kind of pause ('p' for
// the 100 ms pause, 's' for the one-second pause, 'o' for any other).
class StepSleeper : public ISleeper
{
public:
    std::function<void(char kind)> after;
    // The length the pause under way stands for, in milliseconds.
    int standsForMs = 0;

    void sleepShort() override { pause('o', 0); }
    void sleepMedium() override { pause('o', 0); }
    void sleepLong() override { pause('p', 100); }
    void sleepOneSecond() override { pause('s', 1000); }
    void sleepTwoSeconds() override { pause('o', 2000); }
    void sleep(int value, char unit) override { pause('o', unit == 's' ? value * 1000 : unit == 'm' ? value : 0); }

private:
    void pause(char kind, int ms)
    {
        standsForMs = ms;
        // Stands for the pause itself: a little time passes.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (after)
            after(kind);
    }
};

} // namespace webbasetest
