/*
 * Each queue operation holds the one mutex for its whole body, and elements change hands as moved
 * pointers, so an element belongs to exactly one side at a time; the bulk calls swap whole deques
 * when the receiving side is empty.
 */
#include "driver/irawdata.h"

IRawData::~IRawData() = default;

std::size_t IRawData::append(std::unique_ptr<IRawDataElement> element)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(element));
    return m_queue.size();
}

std::size_t IRawData::appendAll(Elements &elements)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Read before the swap or the moves: with 3 queued and 2 arriving the result is 3, and 0 means
    // the queue was empty.
    const std::size_t before = m_queue.size();
    if (before == 0) {
        m_queue.swap(elements);
    } else {
        for (auto &element : elements)
            m_queue.push_back(std::move(element));
    }
    elements.clear();
    return before;
}

void IRawData::takeAll(Elements &out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (out.empty()) {
        out.swap(m_queue);
        return;
    }
    for (auto &element : m_queue)
        out.push_back(std::move(element));
    m_queue.clear();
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
