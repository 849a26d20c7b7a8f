/*
 * Alternates between reaching the web-voting service and watching it: connectLoop() calls
 * connectOnce(), then baseIsPresent(), then pauses. Both phases ping through ping() and share the
 * back-off, the failure count and the warning flag, which are plain members for the looping thread
 * alone; only m_stop is atomic. The outcome goes to IBaseManagement as basePluggedIn,
 * basePingFailed or baseDisconnected.
 */
#include "services/webvoting/connectwebbase.h"

#include "core/tmq7logging.h"
#include "driver/ibasemanagement.h"
#include "driver/isleeper.h"
#include "services/webvoting/iprotocolvellumet.h"
#include "services/webvoting/webconfigmanager.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

ConnectWebBase::ConnectWebBase(IProtocolVellumet *protocol, ISleeper *sleeper, IBaseManagement *management)
    : m_protocol(protocol),
      m_sleeper(sleeper),
      m_management(management),
      m_configured([] { return QFileInfo::exists(WebConfigManager::configFilePath()); })
{}

void ConnectWebBase::setConfiguredCheck(std::function<bool()> configured)
{
    m_configured = std::move(configured);
}

void ConnectWebBase::connectLoop()
{
    if (!m_protocol || !m_sleeper || !m_management)
        return;
    TMQ7_DEBUG() << "ConnectWebBase::connectLoop() starts";
    while (!stopRequested()) {
        if (mayPing()) {
            connectOnce();
            // connectOnce() may also have returned on a stop or a set-up check turned false;
            // baseIsPresent() tests both before its first ping.
            baseIsPresent();
        }
        if (!stopRequested())
            m_sleeper->sleepLong();
    }
    TMQ7_DEBUG() << "ConnectWebBase::connectLoop() stops";
}

void ConnectWebBase::connectOnce()
{
    // With a retry count of 3, the first two unanswered pings do not call basePingFailed(); the
    // third and each later one do.
    int failures = 0;
    while (mayPing()) {
        if (ping()) {
            m_backOffMs = 0;
            reportAnswered();
            m_management->basePluggedIn();
            return;
        }
        // A ping our own stop cut short says nothing about the service.
        if (stopRequested())
            return;
        reportUnanswered("cannot be reached");
        // Not reset: a lasting outage reports on every further failure.
        if (++failures >= m_retryCount)
            m_management->basePingFailed();
        backOff();
    }
}

void ConnectWebBase::backOff()
{
    // A service that fails is not asked ten times a second without end.
    m_backOffMs = m_backOffMs == 0 ? kFirstBackOffMs : std::min(2 * m_backOffMs, kLongestBackOffMs);
    // From 0 the pauses run 100, 200, 400 and so on to 25600 ms, then stay at 30000. After a lost
    // watch they go on from 200.
    m_sleeper->sleep(m_backOffMs, 'm');
}

void ConnectWebBase::baseIsPresent()
{
    for (;;) {
        // Leaving here counts no failure; only the break below leads to the reports.
        if (!mayPing())
            return;
        if (!ping())
            break;
        m_backOffMs = 0;
        m_failureCount = 0;
        m_sleeper->sleepOneSecond();
    }
    if (stopRequested())
        return;
    // The loop's pause that follows is the first of the back-off.
    m_backOffMs = kFirstBackOffMs;
    reportUnanswered("no longer answers");
    m_management->basePingFailed();
    // An answered watching ping clears the count, so baseDisconnected() needs three watching
    // phases in a row that each fail at their first ping, or one that lost the service later
    // followed by two such phases.
    if (++m_failureCount >= m_retryCount) {
        m_failureCount = 0;
        TMQ7_DEBUG() << "web base disconnected";
        m_management->baseDisconnected();
    } else {
        TMQ7_DEBUG() << "web base disconnected: Not forwarding event";
    }
}

bool ConnectWebBase::testBaseIsPresent()
{
    return m_management && m_management->isBaseOpen();
}

bool ConnectWebBase::mayPing() const
{
    return !stopRequested() && m_configured && m_configured();
}

bool ConnectWebBase::ping()
{
    try {
        if (m_protocol->pingWS())
            return true;
        m_pingFailure = m_protocol->lastPingFailure();
    } catch (const std::exception &e) {
        TMQ7_DEBUG() << "ConnectWebBase: ping failed with an exception:" << e.what();
        m_pingFailure = e.what();
    }
    return false;
}

void ConnectWebBase::reportUnanswered(const char *what)
{
    if (m_absenceReported)
        return;
    m_absenceReported = true;
    writeErrorLog(
        QtWarningMsg,
        QStringLiteral("web-voting service %1: %2").arg(QLatin1String(what), QString::fromStdString(m_pingFailure)));
}

void ConnectWebBase::reportAnswered()
{
    if (!m_absenceReported)
        return;
    m_absenceReported = false;
    writeErrorLog(QtInfoMsg, QStringLiteral("web-voting service answers again"));
}
