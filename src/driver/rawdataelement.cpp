#include "driver/rawdataelement.h"

RawDataElement::RawDataElement(const unsigned char *data, unsigned length, const TallomirEventData *report)
{
    setData(data, length, report);
}

RawDataElement::~RawDataElement()
{
    std::lock_guard<std::mutex> lock(elementMutex);
    m_data.clear();
}

void RawDataElement::setData(const unsigned char *data, unsigned length, const TallomirEventData *report)
{
    std::lock_guard<std::mutex> lock(elementMutex);
    m_timeStamp = VoteTime::now();
    if (data)
        m_data.assign(data, data + length);
    else
        m_data.assign(length, 0);
    if (report)
        m_event = *report;
    else
        m_event = TallomirEventData{};
}

const VoteTime &RawDataElement::getTimeStamp() const
{
    std::lock_guard<std::mutex> lock(elementMutex);
    return m_timeStamp;
}

const unsigned char *RawDataElement::getData() const
{
    std::lock_guard<std::mutex> lock(elementMutex);
    return m_data.data();
}

const TallomirEventData *RawDataElement::getEventData() const
{
    std::lock_guard<std::mutex> lock(elementMutex);
    return &m_event;
}

unsigned RawDataElement::getLength() const
{
    std::lock_guard<std::mutex> lock(elementMutex);
    return unsigned(m_data.size());
}
