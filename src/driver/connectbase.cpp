#include "driver/connectbase.h"

#include "driver/ibasemanagement.h"
#include "driver/iinputreportsparser.h"
#include "driver/iprotocol.h"
#include "driver/sleeperboost.h"

#include <boost/thread/locks.hpp>
#include <boost/thread/thread.hpp>

ConnectBase::ConnectBase() = default;

ConnectBase::ConnectBase(IProtocol *protocol, IBaseManagement *baseManagement)
    : m_ownSleeper(std::make_unique<SleeperBoost>()),
      m_sleeper(m_ownSleeper.get()),
      m_baseManagement(baseManagement),
      m_protocol(protocol)
{}

ConnectBase::ConnectBase(ISleeper *sleeper, IProtocol *protocol, IBaseManagement *baseManagement,
                         IInputReportsParser *parser)
    : m_sleeper(sleeper), m_baseManagement(baseManagement), m_protocol(protocol), m_parser(parser)
{}

ConnectBase::~ConnectBase() = default;

void ConnectBase::connectLoop()
{
    if (!m_sleeper || !m_baseManagement || !m_protocol || !m_parser)
        return;
    for (;;) {
        boost::this_thread::interruption_point();
        connectOnce();
        baseIsPresent();
    }
}

void ConnectBase::connectOnce()
{
    waitForABase();
    waitForOpenBase();
}

void ConnectBase::waitForABase()
{
    while (!m_protocol->pingBasePlug()) {
        m_baseManagement->baseNotPluggedIn();
        m_sleeper->sleepLong();
    }
    m_baseManagement->basePluggedIn();
}

void ConnectBase::waitForOpenBase()
{
    m_baseManagement->baseOpening();
    if (m_protocol->openBase())
        m_baseManagement->baseIsOpen();
    m_parser->resetSequenceCheck();
}

void ConnectBase::baseIsPresent()
{
    boost::unique_lock<boost::mutex> lock(m_baseManagement->disconnectMutex());
    while (testBaseIsPresent())
        m_baseManagement->disconnectCondition().wait(lock);
}

bool ConnectBase::testBaseIsPresent()
{
    return m_baseManagement->isBaseOpen();
}
