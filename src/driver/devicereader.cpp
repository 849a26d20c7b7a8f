#include "driver/devicereader.h"

#include "core/tmq7logging.h"
#include "driver/ibasemanagement.h"
#include "driver/iprotocol.h"
#include "driver/irawdata.h"
#include "driver/rawdataelement.h"
#include "model/ibasedataevents.h"

#include <boost/thread/thread.hpp>

#include <array>
#include <cstring>

DeviceReader::DeviceReader(IProtocol *protocol, IBaseDataEvents *notifier, IBaseManagement *baseManagement,
                           IRawData *queue, TallomirSettings *settings)
    : m_protocol(protocol), m_notifier(notifier), m_baseManagement(baseManagement), m_queue(queue), m_settings(settings)
{}

void DeviceReader::readDevice()
{
    TMQ7_DEBUG() << "readDevice()";
    std::array<unsigned char, kReportLength> buffer{};
    TallomirEventData record{};
    bool gotData = false;

    m_baseManagement->blockUntilBaseConnected();
    TMQ7_DEBUG() << "!!!!!!!!!!!!!! READING !!!!!!!!!!";
    while (m_protocol->readDeviceTimeOut(buffer.data(), kReportLength, &record, &gotData, kReadTimeOutMs)) {
        if (gotData) {
            const std::size_t queued =
                m_queue->append(std::make_unique<RawDataElement>(buffer.data(), kReportLength, &record));
            TMQ7_DEBUG() << "in RawDataQueue size:" << qulonglong(queued);
            m_notifier->inputReportReceived();
        }
        buffer.fill(0);
        std::memset(&record, 0, sizeof record);
        gotData = false;
        // A steady stream of events never waits, so stop requests are seen here.
        boost::this_thread::interruption_point();
    }
    TMQ7_DEBUG() << "DeviceReader::readDevice() out of the read loop";
    m_baseManagement->baseDisconnected();
}
