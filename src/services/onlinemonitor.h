#pragma once

#include <QObject>
#include <atomic>
#include <memory>

class QNetworkConfigurationManager;

// Follows the machine's online state as the network configuration reports
// it. isOnline() may be called from any thread.
class OnlineMonitor : public QObject
{
    Q_OBJECT
public:
    explicit OnlineMonitor(QObject *parent);
    ~OnlineMonitor() override;

    bool isOnline() const { return m_online.load(); }

public slots:
    void onlineStateChanged(bool isOnline);

private:
    std::unique_ptr<QNetworkConfigurationManager> m_manager;
    std::atomic<bool> m_online{true};
};
