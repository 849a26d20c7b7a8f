#include "services/cloud/connectvornbase.h"

#include "core/applicationrunning.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "driver/ibasemanagement.h"
#include "driver/isleeper.h"
#include "services/onlinemonitor.h"
#include "settings/clsglobalsettingsxml.h"

#include <QFile>
#include <QMutexLocker>

namespace {

const QString kNetstat = QStringLiteral("netstat.txt");
// A scan that finds the network up confirms it only past this many ups.
constexpr int kUpThreshold = 5;
// Downs still answered present after a confirmed up.
constexpr int kDownTolerance = 2;

bool qualifies(const NetworkInterfaceState &state)
{
    const auto f = state.flags;
    return f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning) && state.valid &&
           !f.testFlag(QNetworkInterface::IsLoopBack) && !f.testFlag(QNetworkInterface::IsPointToPoint);
}

} // namespace

QList<NetworkInterfaceState> SystemNetworkInterfaces::interfaces()
{
    QList<NetworkInterfaceState> list;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces())
        list.append({i.humanReadableName(), i.flags(), i.isValid()});
    return list;
}

QList<QHostAddress> SystemNetworkInterfaces::addresses()
{
    return QNetworkInterface::allAddresses();
}

ConnectVornBase::ConnectVornBase(IProtocolVornClicker *protocol, ISleeper *sleeper, IBaseManagement *baseManagement,
                                 INetworkInterfaces *scan, int periodMs)
    : m_sleeper(sleeper),
      m_baseManagement(baseManagement),
      m_protocol(protocol),
      m_ownScan(scan ? nullptr : std::make_unique<SystemNetworkInterfaces>()),
      m_scan(scan ? scan : m_ownScan.get()),
      m_periodMs(periodMs),
      m_skipChecks(clsGlobalSettingsXml::isHeartbeatOff()),
      m_onlineMonitor(std::make_unique<OnlineMonitor>(nullptr))
{}

ConnectVornBase::~ConnectVornBase() = default;

void ConnectVornBase::waitPeriod()
{
    QMutexLocker lock(&applicationRunningMutex);
    if (applicationRunning)
        applicationRunningCondition.wait(&applicationRunningMutex, static_cast<unsigned long>(m_periodMs));
}

void ConnectVornBase::connectLoop()
{
    if (m_sleeper)
        m_sleeper->sleepTwoSeconds();
    while (applicationRunning) {
        connectOnce();
        baseIsPresent();
        if (!applicationRunning)
            return;
        waitPeriod();
    }
}

void ConnectVornBase::connectOnce()
{
    int tries = 0;
    while (!checkNetworkPresence()) {
        ++tries;
        if (tries >= m_failureLimit)
            m_baseManagement->basePingFailed();
        m_baseManagement->baseNotPluggedIn();
        if (!applicationRunning)
            break;
        waitPeriod();
        if (!applicationRunning)
            break;
    }
    m_baseManagement->basePluggedIn();
}

void ConnectVornBase::baseIsPresent()
{
    while (checkNetworkPresence() && applicationRunning) {
        m_lossCount = 0;
        if (applicationRunning)
            waitPeriod();
    }
    m_baseManagement->basePingFailed();
    ++m_lossCount;
    if (m_lossCount < m_failureLimit) {
        TMQ7_DEBUG() << "vorn base disconnected: Not forwarding event";
        return;
    }
    m_lossCount = 0;
    TMQ7_DEBUG() << "vorn base disconnected";
    m_baseManagement->baseDisconnected();
}

bool ConnectVornBase::testBaseIsPresent()
{
    return m_baseManagement->isBaseOpen();
}

bool ConnectVornBase::checkNetworkPresence()
{
    if (m_skipChecks)
        return true;
    if (pollingRunning) {
        // During a poll the fetches tell more than the interfaces.
        if (voteFetchSucceeded) {
            m_downCount = 0;
            m_upCount = 6;
            return true;
        }
        m_upCount = 0;
        m_downCount = m_downLimit + 1;
        return false;
    }
    return scanNetworkInterfaces();
}

bool ConnectVornBase::scanNetworkInterfaces()
{
    bool found = false;
    QMap<QString, QString> current;
    const QList<NetworkInterfaceState> interfaces = m_scan->interfaces();
    for (const NetworkInterfaceState &state : interfaces) {
        if (!applicationRunning)
            return true;
        bool hit = false;
        if (qualifies(state)) {
            for (const QHostAddress &address : m_scan->addresses()) {
                if (!applicationRunning)
                    return true;
                if (address != QHostAddress(QHostAddress::LocalHost)) {
                    hit = true;
                    break;
                }
            }
        }
        if (hit || found) {
            if (!m_firstScanDone)
                m_referenceInterfaces.insert(state.name, QStringLiteral("active"));
            else
                current.insert(state.name, QStringLiteral("active"));
            found = true;
        }
    }
    if (m_firstScanDone) {
        for (auto it = m_referenceInterfaces.constBegin(); it != m_referenceInterfaces.constEnd(); ++it) {
            if (!current.contains(it.key()))
                found = false;
        }
    }
    writeNetstat(found, current);

    bool present;
    if (found) {
        if (m_upCount > kUpThreshold) {
            m_downCount = 0;
            m_downLimit = kDownTolerance;
            present = true;
        } else {
            ++m_upCount;
            present = false;
        }
    } else {
        m_upCount = 0;
        if (m_downCount <= m_downLimit) {
            ++m_downCount;
            present = true;
        } else {
            present = false;
        }
    }
    m_firstScanDone = true;
    return present;
}

void ConnectVornBase::writeNetstat(bool found, const QMap<QString, QString> &current) const
{
    if (!QFile::exists(kNetstat))
        return;
    QString text = found ? QStringLiteral("Network interface is up\n") : QStringLiteral("Network interface is down\n");
    text += QStringLiteral("Current active network link: \n");
    text += QStringLiteral("Current active network interface: ");
    for (auto it = current.constBegin(); it != current.constEnd(); ++it)
        text += it.key() + QStringLiteral(", ");
    text += QLatin1Char('\n');
    // Diagnostics only: a failed write is not worth more than a line.
    if (!tallomir::writeTextFileAtomically(kNetstat, text))
        TMQ7_DEBUG() << "ConnectVornBase: netstat.txt not written";
}
