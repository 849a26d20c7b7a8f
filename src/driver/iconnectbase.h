#pragma once

// Keeps a vote source attached to its base: find it, open it, wait while it
// stays open, start again. Runs on its own thread; ends only by interruption
// of that thread (its waits are interruption points).
class IConnectBase
{
public:
    virtual ~IConnectBase() = default;
    virtual void connectLoop() = 0;
    virtual void connectOnce() = 0;
    // Blocks while the base stays open.
    virtual void baseIsPresent() = 0;
    virtual bool testBaseIsPresent() = 0;
};
