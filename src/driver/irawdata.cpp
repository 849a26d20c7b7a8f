#include "driver/irawdata.h"

IRawData::~IRawData() = default;

std::size_t IRawData::append(std::unique_ptr<IRawDataElement> element)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(element));
    return m_queue.size();
}

std::unique_ptr<IRawDataElement> IRawData::takeFront()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_queue.empty())
        return nullptr;
    std::unique_ptr<IRawDataElement> front = std::move(m_queue.front());
    m_queue.pop_front();
    return front;
}

bool IRawData::isEmpty() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.empty();
}

std::size_t IRawData::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size();
}
