#include "driver/rawdataelement.h"

#include <cstring>

RawDataElement::RawDataElement(const unsigned char *data, unsigned length, const TallomirEventData *report)
{
    setData(data, length, report);
}

RawDataElement::~RawDataElement()
{
    std::lock_guard<std::mutex> lock(elementMutex);
    m_long.clear();
}

void RawDataElement::setData(const unsigned char *data, unsigned length, const TallomirEventData *report)
{
    std::lock_guard<std::mutex> lock(elementMutex);
    m_timeStamp = VoteTime::now();
    m_length = length;
    unsigned char *to = m_inline;
    if (length > kInline) {
        m_long.resize(length);
        to = m_long.data();
    } else {
        m_long.clear();
    }
    if (data)
        std::memcpy(to, data, length);
    else
        std::memset(to, 0, length);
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
    return m_length > kInline ? m_long.data() : m_inline;
}

const TallomirEventData *RawDataElement::getEventData() const
{
    std::lock_guard<std::mutex> lock(elementMutex);
    return &m_event;
}

unsigned RawDataElement::getLength() const
{
    std::lock_guard<std::mutex> lock(elementMutex);
    return m_length;
}
