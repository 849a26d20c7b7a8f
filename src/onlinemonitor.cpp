#include "onlinemonitor.h"

#include "Implementations/Core/tmq7logging.h"

#include <QNetworkConfigurationManager>

OnlineMonitor::OnlineMonitor(QObject *parent)
    : QObject(parent)
    , m_manager(std::make_unique<QNetworkConfigurationManager>())
{
    connect(m_manager.get(), &QNetworkConfigurationManager::onlineStateChanged, this,
            &OnlineMonitor::onlineStateChanged);
}

OnlineMonitor::~OnlineMonitor() = default;

void OnlineMonitor::onlineStateChanged(bool isOnline)
{
    m_online.store(isOnline);
    TMQ7_DEBUG() << (isOnline ? "Online" : "Offline");
}
