#pragma once

#include "driver/iconnectbase.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QNetworkInterface>
#include <QString>

#include <memory>

class IBaseManagement;
class IProtocolVornClicker;
class ISleeper;
class OnlineMonitor;

// One network interface as the presence check needs it.
struct NetworkInterfaceState
{
    QString name; // human-readable
    QNetworkInterface::InterfaceFlags flags;
    bool valid = true;
};

// The computer's interfaces and addresses; the presence watcher's only view
// of the network, so tests can script it.
class INetworkInterfaces
{
public:
    virtual ~INetworkInterfaces() = default;
    virtual QList<NetworkInterfaceState> interfaces() = 0;
    // The addresses of all interfaces together.
    virtual QList<QHostAddress> addresses() = 0;
};

// QNetworkInterface's answers.
class SystemNetworkInterfaces : public INetworkInterfaces
{
public:
    QList<NetworkInterfaceState> interfaces() override;
    QList<QHostAddress> addresses() override;
};

// The cloud presence watcher: the cloud has no base station, so it counts as
// present while the computer's network is up (or, during a poll, while the
// vote fetches succeed), with some hysteresis so a short drop is not
// reported. Makes no request. Runs on the facade's connect thread until
// applicationRunning is cleared; stopApplicationRunning() ends a wait at once.
// Only the global value VORN/heartbeat "TRUE" switches the checks on; without
// it the base is always present.
class ConnectVornBase : public IConnectBase
{
public:
    // scan null: the system's interfaces. The check period is 2000 ms in the
    // program.
    ConnectVornBase(IProtocolVornClicker *protocol, ISleeper *sleeper, IBaseManagement *baseManagement,
                    INetworkInterfaces *scan = nullptr, int periodMs = kPeriodMs);
    ~ConnectVornBase() override;

    void connectLoop() override;
    // Returns once a check answers present, and reports the base plugged in
    // (also when the program is stopping).
    void connectOnce() override;
    // Re-checks while the base is present, then reports the loss.
    void baseIsPresent() override;
    bool testBaseIsPresent() override;

    // One presence check.
    bool checkNetworkPresence();

    static constexpr int kPeriodMs = 2000;
    static constexpr int kFailureLimit = 3;

private:
    bool scanNetworkInterfaces();
    void writeNetstat(bool found, const QMap<QString, QString> &current) const;
    // At most one period, ended early when the program stops.
    void waitPeriod();

    ISleeper *m_sleeper;               // not owned
    IBaseManagement *m_baseManagement; // not owned
    IProtocolVornClicker *m_protocol;  // not owned, not used to send
    std::unique_ptr<INetworkInterfaces> m_ownScan;
    INetworkInterfaces *m_scan;
    const int m_periodMs;
    const int m_failureLimit = kFailureLimit;
    int m_lossCount = 0;
    int m_upCount = 6;
    int m_downCount = 0;
    int m_downLimit = 6;
    bool m_firstScanDone = false;
    const bool m_skipChecks;
    QMap<QString, QString> m_referenceInterfaces;
    std::unique_ptr<OnlineMonitor> m_onlineMonitor;
};
