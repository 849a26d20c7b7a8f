#include "driver/devicereader.h"

#include "core/tmq7logging.h"
#include "driver/ibasemanagement.h"
#include "driver/iprotocol.h"
#include "driver/irawdata.h"
#include "driver/rawdataelement.h"
#include "model/ibasedataevents.h"

#include <boost/thread/thread.hpp>

DeviceReader::DeviceReader(IProtocol *protocol, IBaseDataEvents *notifier, IBaseManagement *baseManagement,
                           IRawData *queue, TallomirSettings *settings)
    : m_protocol(protocol), m_notifier(notifier), m_baseManagement(baseManagement), m_queue(queue), m_settings(settings)
{}

void DeviceReader::readDevice()
{
    TMQ7_DEBUG() << "readDevice()";
    // Both batches keep their room from one read to the next.
    BaseEvents events;
    IRawData::Elements elements;

    m_baseManagement->blockUntilBaseConnected();
    TMQ7_DEBUG() << "!!!!!!!!!!!!!! READING !!!!!!!!!!";
    while (m_protocol->readDeviceEvents(events, kReadTimeOutMs)) {
        if (!events.empty()) {
            // Everything read at once is queued under one lock and wakes the parser once.
            for (const BaseEvent &event : events)
                elements.push_back(std::make_unique<RawDataElement>(event.report.data(), kReportLength, &event.event));
            const std::size_t count = elements.size();
            const std::size_t before = m_queue->appendAll(elements);
            for (std::size_t i = 1; i <= count; ++i)
                TMQ7_DEBUG() << "in RawDataQueue size:" << qulonglong(before + i);
            m_notifier->inputReportReceived();
            events.clear();
        }
        // A steady stream of events never waits, so stop requests are seen here.
        boost::this_thread::interruption_point();
    }
    TMQ7_DEBUG() << "DeviceReader::readDevice() out of the read loop";
    m_baseManagement->baseDisconnected();
}
