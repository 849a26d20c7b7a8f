#include "driver/basemanagement.h"

#include "core/tmq7logging.h"

#include <QDateTime>

#include <boost/thread/locks.hpp>

BaseManagement::BaseManagement(IBaseManagementEvents *events)
    : BaseManagement(events, [] { return std::chrono::steady_clock::now(); })
{}

BaseManagement::BaseManagement(IBaseManagementEvents *events, Clock clock)
    : IBaseManagement(events), m_clock(std::move(clock))
{}

void BaseManagement::blockUntilBaseConnected()
{
    boost::unique_lock<boost::mutex> lock(m_openMutex);
    if (baseOpen.load()) {
        TMQ7_DEBUG() << "baseOpen is true, not waiting";
    } else {
        TMQ7_DEBUG() << "baseOpen is false, waiting";
        // A spurious wake-up must not start a read on a closed base.
        while (!baseOpen.load())
            m_openCondition.wait(lock);
    }
    TMQ7_DEBUG() << "blockUntilBaseConnected() returns";
}

void BaseManagement::baseNotPluggedIn()
{
    baseOpen.store(false);
}

void BaseManagement::basePluggedIn() {}

void BaseManagement::baseOpening()
{
    events->baseOpening();
}

void BaseManagement::baseIsOpen()
{
    boost::lock_guard<boost::mutex> lock(m_openMutex);
    baseOpen.store(true);
    m_openCondition.notify_one();
    TMQ7_DEBUG() << "###########Notification sent##########";
    events->baseIsOpen();
}

void BaseManagement::baseDisconnected()
{
    boost::lock_guard<boost::mutex> lock(m_disconnectMutex);
    baseOpen.store(false);
    m_disconnectCondition.notify_one();
    TMQ7_DEBUG() << "Base Disconnected Base Management";
    events->baseDisconnected();
}

void BaseManagement::basePingFailed()
{
    TMQ7_DEBUG() << "Base Ping Failed Base Management";
    events->basePingFailed();
}

void BaseManagement::frequenciesAreFree()
{
    events->frequenciesAreFree();
}

void BaseManagement::frequenciesAreOccupied(std::string)
{
    events->frequenciesAreOccupied();
}

void BaseManagement::instructorRemoteCommandReceived(ClickerID clickerID, VoteAnswer answer)
{
    events->instructorRemoteCommandReceived(clickerID, answer);

    const auto now = m_clock();
    TMQ7_DEBUG() << "local time" << QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    if (!m_lastKeyTime) {
        TMQ7_DEBUG() << "First time instructor remote has arrived";
    } else {
        // Monotonic: a wall clock set back would hold the key off for as long.
        const auto delta = std::chrono::duration_cast<std::chrono::microseconds>(now - *m_lastKeyTime);
        TMQ7_DEBUG() << "Not first time instructor remote has arrived: Delta is" << qint64(delta.count()) << "us";
        TMQ7_DEBUG() << "Allowed delta is" << qint64(kRepeatWindow.count()) << "ms";
        TMQ7_DEBUG() << "last answer" << QString::fromStdString(m_lastKey)
                     << ", current answer:" << QString::fromStdString(answer);
        if (delta < kRepeatWindow && answer == m_lastKey) {
            TMQ7_DEBUG() << "Double click remote";
            return;
        }
        TMQ7_DEBUG() << "Not double click on remote";
    }
    m_lastKeyTime = now;
    m_lastKey = answer;
    fireCommand(answer);
}

void BaseManagement::fireCommand(const VoteAnswer &answer)
{
    if (answer == "A")
        events->instructorRemoteCommandStartStopSelect();
    else if (answer == "B")
        events->instructorRemoteCommandShowResults();
    else if (answer == "C")
        events->instructorRemoteCommandNext();
    else if (answer == "D")
        events->instructorRemoteCommandPrev();
    else if (answer == "E")
        events->instructorRemoteCommandSelectAnswer();
    else if (answer == "--118811" || answer == "ARROW_LEFT")
        events->instructorRemoteCommandLeft();
    else if (answer == "--228822" || answer == "ARROW_RIGHT")
        events->instructorRemoteCommandRight();
    else if (answer == "--  88  " || answer == "ARROW_UP")
        events->instructorRemoteCommandUp();
    else if (answer == "--008800" || answer == "ARROW_DOWN")
        events->instructorRemoteCommandDown();
    else if (answer == "--338833" || answer == "PREV")
        events->instructorRemoteCommandPrevBis();
    else if (answer == "--448844" || answer == "NEXT")
        events->instructorRemoteCommandNextBis();
    else
        events->instructorRemoteCommandUnrecognized();
}
