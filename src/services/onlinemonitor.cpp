#include "services/onlinemonitor.h"

#include "core/tmq7logging.h"

#include <QNetworkConfigurationManager>

// The network configuration manager is deprecated in Qt 5.15 but is still the
// one source of online-state notifications there.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

OnlineMonitor::OnlineMonitor(QObject *parent)
    : QObject(parent), m_manager(std::make_unique<QNetworkConfigurationManager>())
{
    connect(m_manager.get(), &QNetworkConfigurationManager::onlineStateChanged, this,
            &OnlineMonitor::onlineStateChanged);
}

OnlineMonitor::~OnlineMonitor() = default;

QT_WARNING_POP

void OnlineMonitor::onlineStateChanged(bool isOnline)
{
    m_online.store(isOnline);
    TMQ7_DEBUG() << (isOnline ? "Online" : "Offline");
}
