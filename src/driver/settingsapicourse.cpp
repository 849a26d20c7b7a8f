// The driver settings built from the course settings; kept apart so users of
// the default settings do not need the course settings store.
#include "driver/settingsapi.h"

#include "settings/tallomirsettings.h"

namespace {

unsigned char latin1Code(QChar c)
{
    return c.unicode() > 0xFF ? 0 : static_cast<unsigned char>(c.unicode());
}

} // namespace

SettingsAPI::SettingsAPI(TallomirSettings *settings) : SettingsAPI()
{
    if (!settings)
        return;
    m_frequency2.store(latin1Code(settings->getFrequency(2)));
    m_frequency1.store(latin1Code(settings->getFrequency(1)));
    m_welcomeMessageRemote = settings->getWelcomeMessage().toStdString();
    m_instructorRemoteId = settings->getInstructorRemote().toStdString();
    m_scanTime.store(settings->getScanTime());
}
