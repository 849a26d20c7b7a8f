#include "driver/tallomirhid.h"

#include "driver/basemanagement.h"
#include "driver/tallomirapi.h"

#include <sstream>
#include <utility>

TallomirHID::TallomirHID(TallomirAPI *api, BaseManagementEventsQt *eventsQt, IBaseManagementEvents *events,
                         QSplashScreen *splash, QObject *parent)
    : TallomirInterface(Usb, parent),
      m_eventsQt(eventsQt),
      m_events(events),
      m_api(api),
      m_splash(splash),
      m_baseManagement(new BaseManagement(events))
{}

TallomirHID::~TallomirHID()
{
    // What sendQueued handed on calls this source: it goes out first.
    if (m_api)
        m_api->awaitQueued();
    delete m_baseManagement;
}

BaseManagementEventsQt *TallomirHID::getBaseManagementEventsQt()
{
    return m_eventsQt;
}

void TallomirHID::reInit()
{
    m_api->reInit();
}

BaseSessionID TallomirHID::openSession(const QString &, const QString &, const QUuid &, ErrResp &)
{
    std::stringstream stream;
    stream << m_sessionCounter++;
    return stream.str();
}

bool TallomirHID::startVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *)
{
    return m_api->startVotesQueued(poll, baseIdx);
}

bool TallomirHID::sendScreenshot(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *)
{
    return m_api->sendScreenshot(poll, baseIdx);
}

bool TallomirHID::stopVotes(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *)
{
    return m_api->stopVotes(poll, baseIdx);
}

bool TallomirHID::stopVotesQueued(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *,
                                  std::function<void()> sent)
{
    return m_api->stopVotesQueued(poll, baseIdx, std::move(sent));
}

void TallomirHID::awaitQueuedStop()
{
    m_api->awaitQueued();
}

void TallomirHID::closePollAfter(IVoteSessionMutators *poll, int ms)
{
    m_api->closePollAfter(poll, ms);
}

bool TallomirHID::sendQueued(std::function<void()> commands, std::function<void()> sent)
{
    return m_api->sendQueued(std::move(commands), std::move(sent));
}

bool TallomirHID::startCaptureBaseCode(IVoteSessionMutators *poll, const BaseIdx &baseIdx, SessionsParameters *)
{
    return m_api->startCaptureBaseCode(poll, baseIdx);
}

bool TallomirHID::stopCaptureBaseCode()
{
    return m_api->stopCaptureBaseCode();
}

void TallomirHID::printToScreen(const QString &text, const int &line)
{
    // The transport keeps what the display can show.
    const QByteArray utf8 = text.toUtf8();
    m_api->printToScreenDevice(std::string(utf8.constData(), std::size_t(utf8.size())), line);
}

bool TallomirHID::setInstructorRemoteId(std::string remoteId)
{
    return m_api->setInstructorRemoteId(std::move(remoteId));
}

bool TallomirHID::setWelcomeMessage(std::string message)
{
    return m_api->setWelcomeMessage(std::move(message));
}

bool TallomirHID::changeFrequencies(unsigned char frequency1, unsigned char frequency2, std::string instructorRemoteId)
{
    return m_api->changeFrequencies(frequency1, frequency2, std::move(instructorRemoteId));
}

void TallomirHID::soundFrequencies(unsigned int scanTime, unsigned char frequency1, unsigned char frequency2, bool,
                                   bool checkInUse)
{
    if (!checkInUse) {
        m_baseManagement->frequenciesAreFree();
        return;
    }
    m_api->soundFrequencies(scanTime, frequency1, frequency2);
}

void TallomirHID::run()
{
    m_api->run();
}

void TallomirHID::stopRFActivity()
{
    m_api->stopRFActivity();
}

unsigned int TallomirHID::getBaseFirmwareVersion()
{
    return m_api->getBaseFirmwareVersion();
}

void TallomirHID::fireBaseFrequencyFreeSignal()
{
    m_baseManagement->frequenciesAreFree();
    delete m_frequencyTimer;
    m_frequencyTimer = nullptr;
}
