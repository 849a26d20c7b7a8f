#pragma once

#include "driver/idevicereader.h"

class IBaseDataEvents;
class IBaseManagement;
class IProtocol;
class IRawData;
class TallomirSettings;

// Reads base events once the base is open, queues each with its arrival
// time and wakes the parser; a failed read reports the base disconnected.
class DeviceReader : public IDeviceReader
{
public:
    DeviceReader(IProtocol *protocol, IBaseDataEvents *notifier, IBaseManagement *baseManagement, IRawData *queue,
                 TallomirSettings *settings);

    void readDevice() override;

    static constexpr int kReportLength = 64;
    static constexpr int kReadTimeOutMs = 1000;

private:
    IProtocol *const m_protocol;             // not owned
    IBaseDataEvents *const m_notifier;       // not owned
    IBaseManagement *const m_baseManagement; // not owned
    IRawData *const m_queue;                 // not owned
    TallomirSettings *const m_settings;      // not owned, not read
};
