#pragma once

#include "driver/iconnectbase.h"

#include <memory>

class IBaseManagement;
class IInputReportsParser;
class IProtocol;
class ISleeper;

// The connection loop of the USB base: ping until a base answers, open it,
// wait while it stays open, and again. Each step calls the next virtually.
class ConnectBase : public IConnectBase
{
public:
    // Without collaborators: cannot run the loop.
    ConnectBase();
    // Owns a sleeper of its own; without a parser it cannot run the loop.
    ConnectBase(IProtocol *protocol, IBaseManagement *baseManagement);
    ConnectBase(ISleeper *sleeper, IProtocol *protocol, IBaseManagement *baseManagement, IInputReportsParser *parser);
    ~ConnectBase() override;

    void connectLoop() override;
    void connectOnce() override;
    void baseIsPresent() override;
    bool testBaseIsPresent() override;
    virtual void waitForABase();
    virtual void waitForOpenBase();

private:
    std::unique_ptr<ISleeper> m_ownSleeper;
    ISleeper *m_sleeper = nullptr;               // not owned unless m_ownSleeper
    IBaseManagement *m_baseManagement = nullptr; // not owned
    IProtocol *m_protocol = nullptr;             // not owned
    IInputReportsParser *m_parser = nullptr;     // not owned
};
