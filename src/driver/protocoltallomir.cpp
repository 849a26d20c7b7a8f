/*
 * Carries out the driver's commands to the base, some straight through the transport, others as
 * entries of the command table sent with send(). Operation bodies run inside guarded(), which
 * turns exceptions into a logged warning and false, except a thread interruption, which goes on to
 * the caller. Lock keeps opening the base and reading its events apart and lets a waiting open go
 * ahead of new reads. The other operations do not take it, which is why openBase() can call them
 * while holding it. Several commands return false for a base of kind 1 before anything is sent.
 */
#include "driver/protocoltallomir.h"

#include "core/tmq7logging.h"
#include "driver/ihid.h"
#include "driver/isettingsapi.h"
#include "driver/isleeper.h"
#include "driver/ispecificationcollection.h"
#include "driver/iusbspecifications.h"
#include "driver/usbclickerexception.h"
#include "driver/writerbaseloop.h"

#include <boost/thread/exceptions.hpp>
#include <boost/thread/locks.hpp>

#include <QDate>
#include <QString>
#include <QTime>

namespace {

// The table entries used by send() all have this type, so callers pass only the command value.
constexpr int kCommandType = 1;

// Upper case only: 'A' to 'D' pass, while 'a' or the number 1 does not.
bool isFrequencyLetter(unsigned char c)
{
    return c >= 'A' && c <= 'D';
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

void warn(const char *operation, const QString &what)
{
    // One arg() call with all four texts replaces the markers in a single pass, so a "%3" inside
    // an error text is not expanded.
    writeErrorLog(QtWarningMsg,
                  QString("ProtocolTallomir::%1(): error=%2 at %3 %4")
                      .arg(QString::fromLatin1(operation), what, QDate::currentDate().toString(Qt::TextDate),
                           QTime::currentTime().toString("hh:mm:ss.zzz")));
}

} // namespace

// ------------------------------------------------------------------- lock

void ProtocolTallomir::Lock::lockForOpen()
{
    boost::unique_lock<boost::mutex> lock(m_mutex);
    // Counted before waiting, so that reads arriving from now on hold back. Otherwise a reader
    // that loops could keep taking the lock ahead of the open.
    ++m_opensWaiting;
    try {
        while (m_held)
            m_condition.wait(lock);
    } catch (...) {
        // The wait can end with a thread interruption. The count must then drop again, and the
        // readers it held back must be woken to test it, or they would wait for an open that is no
        // longer coming.
        --m_opensWaiting;
        m_condition.notify_all();
        throw;
    }
    --m_opensWaiting;
    m_held = true;
}

void ProtocolTallomir::Lock::lockForRead()
{
    boost::unique_lock<boost::mutex> lock(m_mutex);
    while (m_held || m_opensWaiting > 0)
        m_condition.wait(lock);
    m_held = true;
}

void ProtocolTallomir::Lock::unlock()
{
    {
        boost::lock_guard<boost::mutex> lock(m_mutex);
        m_held = false;
    }
    // Opens and reads wait on the same condition with different tests. Waking just one could pick
    // a read that goes back to sleep because an open is waiting, while that open is never woken.
    m_condition.notify_all();
}

// ------------------------------------------------------------------ helpers

ProtocolTallomir::ProtocolTallomir(ISleeper *sleeper, ISpecificationCollection *commands, ISettingsAPI *settings)
    : m_sleeper(sleeper), m_commands(commands), m_settings(settings)
{}

// Runs body and returns its result. Operations nest: one called from another's body has its own
// guard, so its exception is logged under its own name and reaches the outer body as a plain
// false.
template <typename F>
bool ProtocolTallomir::guarded(const char *operation, F &&body)
{
    try {
        return body();
    } catch (const boost::thread_interrupted &) {
        // A stop request of the thread library is no failure of the base:
        // swallowing it would leave the calling thread impossible to stop.
        throw;
    } catch (const UsbClickerException &e) {
        TMQ7_DEBUG() << "Usb Clicker Protocol Exception catch";
        TMQ7_DEBUG() << e.what();
        warn(operation, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        warn(operation, QStringLiteral("catch(...)"));
    }
    return false;
}

// Never returns null. It throws instead, so call it inside guarded(), where a missing table or
// transport becomes a warning and false.
IHID *ProtocolTallomir::transport() const
{
    IHID *hid = m_commands ? m_commands->getTransport() : nullptr;
    if (!hid)
        throw UsbClickerException("no transport");
    return hid;
}

bool ProtocolTallomir::isKind1() const
{
    return transport()->getBaseKind() == 1;
}

// Uses m_commands without a null test: callers go through isKind1() or pingBasePlug() first, which
// end the operation when there is no table. A command the table does not know gives false.
bool ProtocolTallomir::send(int commandValue)
{
    IUSBSpecifications *command = m_commands->Command(kCommandType, commandValue);
    return command && command->sendCommand();
}

bool ProtocolTallomir::send(int commandValue, const unsigned char *data, unsigned char length)
{
    IUSBSpecifications *command = m_commands->Command(kCommandType, commandValue);
    return command && command->sendCommand(data, length);
}

// Needs eight leading hexadecimal digits, and the fourth byte must be the XOR of the first three:
// 1A 2B 3C needs 0D, since 1A ^ 2B = 31 and 31 ^ 3C = 0D. bytes is written only on success.
bool ProtocolTallomir::isValidRemoteId(const ClickerID &id, unsigned char bytes[4])
{
    for (size_t i = 0; i < 8; ++i) {
        if (i >= id.size() || !isHexDigit(id[i]))
            return false;
    }
    unsigned char converted[4] = {0, 0, 0, 0};
    IVoteConstants::convertStringyToCharClickerID(id, converted, 4);
    if (converted[3] != (converted[0] ^ converted[1] ^ converted[2]))
        return false;
    for (int i = 0; i < 4; ++i)
        bytes[i] = converted[i];
    return true;
}

// --------------------------------------------------------------- operations

bool ProtocolTallomir::pingBasePlug()
{
    return guarded("pingBasePlug", [&] {
        // Starts as false, so the base counts as present only when the query succeeds and also
        // reports it found.
        bool found = false;
        return transport()->isDeviceConnected(found) && found;
    });
}

bool ProtocolTallomir::openBase()
{
    // Held until the whole set-up is done, so no event read runs while the device is closed and
    // reopened. The lock is not recursive: nothing called below may take it.
    m_lock.lockForOpen();
    Release release{m_lock};
    return guarded("openBase", [&] {
        IHID *hid = transport();
        if (tmq7Category().isDebugEnabled()) {
            TMQ7_DEBUG() << "Prot::openBase ready? aa: " << (hid->isDeviceOpen() ? "true" : "false");
            TMQ7_DEBUG() << "command table document #: " << m_commands->getSpecificationDocumentNumber();
        }
        m_sleeper->sleepLong();
        hid->tallomirBaseClose();
        if (!hid->tallomirBaseOpen())
            return false;
        if (!waitForDeviceConnectedAndReady())
            return false;
        // What follows sets the base up; its failures do not fail the open.
        setFrequencies(m_settings->getFrequencyInit(1), m_settings->getFrequencyInit(2), true);
        stopVotes(IVoteConstants::MultipleChoice, 0, 0);
        // An invalid ID is refused by setSmartInstructorRemoteId(), yet startLogin() still enters
        // login, only without an ID.
        const std::string instructor = m_settings->getInstructorRemoteIdInit();
        setSmartInstructorRemoteId(instructor);
        startLogin(instructor);
        PrintToScreenDevice(m_settings->getWelcomeMessageScreenInit(1), 1);
        return PrintToScreenDevice(m_settings->getWelcomeMessageScreenInit(2), 2);
    });
}

bool ProtocolTallomir::closeBase()
{
    return guarded("closeBase", [&] { return transport()->tallomirBaseClose(); });
}

bool ProtocolTallomir::resetBase()
{
    return guarded("resetBase", [&] {
        // Kind 1 gets no report, but the call still pauses and succeeds, unlike the commands that
        // return false for this kind.
        if (isKind1()) {
            m_sleeper->sleepMedium();
            return true;
        }
        // The result is kept so that the pause follows whether or not the report was sent.
        const bool ok = send(24);
        m_sleeper->sleepMedium();
        return ok;
    });
}

bool ProtocolTallomir::isDeviceConnectedAndReady()
{
    return guarded("isDeviceConnectedAndReady", [&] {
        bool found = false;
        return transport()->isDeviceConnected(found) && found;
    });
}

bool ProtocolTallomir::waitForDeviceConnectedAndReady()
{
    TMQ7_DEBUG() << "waitForDeviceConnectedAndReady()";
    return guarded("waitForDeviceConnectedAndReady", [&] { return transport()->isBaseReady(); });
}

bool ProtocolTallomir::readDeviceTimeOut(unsigned char *buffer, int length, TallomirEventData *event, bool *gotData,
                                         int timeOutMs)
{
    // Held for the whole read, time-out included, so an open may have to wait about timeOutMs for
    // a read in progress.
    m_lock.lockForRead();
    Release release{m_lock};
    return guarded("readDeviceTimeOut",
                   [&] { return transport()->readDeviceTimeOut(buffer, length, event, gotData, timeOutMs); });
}

bool ProtocolTallomir::readDeviceEvents(BaseEvents &events, int timeOutMs)
{
    // Shares the lock with the single read, so a batch and an open exclude each other too.
    m_lock.lockForRead();
    Release release{m_lock};
    // Its failures are logged under the single read's name: one read operation.
    return guarded("readDeviceTimeOut", [&] { return transport()->readDeviceEvents(events, timeOutMs); });
}

bool ProtocolTallomir::setFrequencies(unsigned char f1, unsigned char f2, bool flag)
{
    TMQ7_DEBUG() << "Frequencies: " << QChar(f1) << QChar(f2);
    return guarded("setFrequencies", [&] {
        if (!isFrequencyLetter(f1) || !isFrequencyLetter(f2)) {
            TMQ7_DEBUG() << "Invalid frequency values: ASCII received:" << int(f1) << int(f2);
            return false;
        }
        const bool ok = transport()->tallomirBaseSetFrequencies(f1, f2, flag);
        if (!ok)
            TMQ7_DEBUG() << "Error sending frequencies";
        return ok;
    });
}

bool ProtocolTallomir::soundFrequencies(unsigned char f1, unsigned char f2, unsigned int seconds)
{
    TMQ7_DEBUG() << "Sounding frequencies: " << QChar(f1) << QChar(f2) << seconds << "seconds";
    return guarded("soundFrequencies", [&] {
        // Accepts 1 to 30 seconds; 0 and 31 are refused before the transport is reached.
        if (!isFrequencyLetter(f1) || !isFrequencyLetter(f2) || seconds < 1 || seconds > 30) {
            TMQ7_DEBUG() << "Invalid frequency values or time value: ASCII received:" << int(f1) << int(f2)
                         << "time:" << seconds;
            return false;
        }
        return transport()->tallomirBaseSoundFrequencies(f1, f2, seconds);
    });
}

bool ProtocolTallomir::startVotes(IVoteConstants::VoteMode mode, int first, int second)
{
    return guarded("startVotes", [&] {
        // Stored before the base starts, so the settings already hold the new mode when the first
        // votes can arrive. It stays stored when the start fails.
        m_settings->setVoteMode(mode);
        return transport()->tallomirBaseStartVotes(mode, first, second);
    });
}

bool ProtocolTallomir::prepareStopVotes()
{
    return guarded("prepareStopVotes", [&] {
        if (isKind1())
            return false;
        // Command 23 is shared with queryBaseFirmwareVersion() and clearBaseStatusInfo(); the data
        // bytes tell the three apart.
        const unsigned char data[] = {0x01, 0x03, 0x07};
        return send(23, data, sizeof data);
    });
}

bool ProtocolTallomir::stopVotes(IVoteConstants::VoteMode mode, int first, int second)
{
    return guarded("stopVotes", [&] { return transport()->tallomirBaseStopVotes(mode, first, second); });
}

bool ProtocolTallomir::startLogin(ClickerID id)
{
    return guarded("startLogin", [&] {
        unsigned char bytes[4];
        // bytes is filled only for a valid ID; otherwise null is passed, never the unset array.
        if (isValidRemoteId(id, bytes))
            return transport()->tallomirBaseEnterLogin(bytes);
        return transport()->tallomirBaseEnterLogin(nullptr);
    });
}

bool ProtocolTallomir::stopLogin()
{
    return guarded("stopLogin", [&] { return transport()->tallomirBaseExitLogin(); });
}

bool ProtocolTallomir::getBaseFirmwareVersion(unsigned int &version)
{
    return guarded("getBaseFirmwareVersion", [&] { return transport()->tallomirBaseFirmwareVersion(version); });
}

bool ProtocolTallomir::PrintToScreenDevice(std::string text, unsigned short line)
{
    return guarded("PrintToScreenDevice", [&] { return transport()->setFrontDisplayLine(text, line); });
}

bool ProtocolTallomir::setSmartInstructorRemoteId(ClickerID id)
{
    return guarded("setSmartInstructorRemoteId", [&] {
        if (isKind1())
            return false;
        // Tested ahead of the validity check, which would reject both forms. They clear the base's
        // ID, while a malformed ID returns false and sends nothing.
        if (id.empty() || id == "0")
            return clearInstructorRemoteId();
        unsigned char bytes[4];
        if (!isValidRemoteId(id, bytes))
            return false;
        return setInstructorRemoteId(id);
    });
}

bool ProtocolTallomir::setWelcomeMessage(ClickerWelcome text)
{
    TMQ7_DEBUG() << "Welcome message to be sent:" << QString::fromStdString(text);
    return guarded("setWelcomeMessage", [&] {
        if (!pingBasePlug())
            return false;
        return transport()->tallomirBaseSetWelcomeMessageForRemote(text);
    });
}

bool ProtocolTallomir::setInstructorRemoteId(ClickerID id)
{
    return guarded("setInstructorRemoteId", [&] {
        // Without a connected base nothing is queued, even when the ID is valid.
        if (!pingBasePlug())
            return false;
        unsigned char bytes[4];
        if (!isValidRemoteId(id, bytes)) {
            TMQ7_DEBUG() << "Invalid InstructorID";
            return false;
        }
        // Only the three ID bytes: the base works out the check byte itself.
        return send(30, bytes, 3);
    });
}

bool ProtocolTallomir::getInstructorRemoteId()
{
    // Only asks: the result tells whether the request went out, and the ID is not returned here.
    return guarded("getInstructorRemoteId", [&] { return !isKind1() && send(32); });
}

bool ProtocolTallomir::clearInstructorRemoteId()
{
    TMQ7_DEBUG() << "Going to clear Instructor Remote Id";
    return guarded("clearInstructorRemoteId", [&] { return !isKind1() && send(31); });
}

bool ProtocolTallomir::stopRFActivity()
{
    TMQ7_DEBUG() << "Stopping RF activities";
    return guarded("stopRFActivity", [&] {
        // Tested before the pause is queued, so kind 1 causes neither a pause nor a report. The
        // queued task holds a copy of the sleeper pointer, so the sleeper must outlive it.
        if (isKind1())
            return false;
        // The link's pause before the stop is the writer's, ahead of the
        // report, so the caller (the GUI thread at quit) does not wait it out.
        if (WriterBaseLoop *writer = m_commands->getWriter())
            writer->addTask([sleeper = m_sleeper] { sleeper->sleepMedium(); });
        else
            m_sleeper->sleepMedium();
        return send(18);
    });
}

bool ProtocolTallomir::queryBaseFirmwareVersion()
{
    return guarded("queryBaseFirmwareVersion", [&] {
        if (isKind1())
            return false;
        const unsigned char data[] = {0x04};
        return send(23, data, sizeof data);
    });
}

bool ProtocolTallomir::clearBaseStatusInfo()
{
    return guarded("clearBaseStatusInfo", [&] {
        if (isKind1())
            return false;
        const unsigned char data[] = {0x05};
        return send(23, data, sizeof data);
    });
}

bool ProtocolTallomir::setEnabledCapabilities()
{
    return guarded("setEnabledCapabilities", [&] {
        if (isKind1())
            return false;
        const unsigned char data[] = {0x00, 0x04};
        return send(50, data, sizeof data);
    });
}
