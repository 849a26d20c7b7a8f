#pragma once

// Takes base events from the protocol and queues them for the parser.
class IDeviceReader
{
public:
    virtual ~IDeviceReader() = default;
    // One read session: waits for an open base, reads until reading fails,
    // reports the disconnection and returns.
    virtual void readDevice() = 0;
};
