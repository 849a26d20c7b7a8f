#pragma once

#include "model/ivoteelement.h"
#include "station/tallomireventdata.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

// One base event as the device reader queued it, with its arrival time.
// Filled once before it is queued; read only by the parser afterwards.
class IRawDataElement
{
public:
    IRawDataElement() = default;
    virtual ~IRawDataElement() = default;
    IRawDataElement(const IRawDataElement &) = delete;
    IRawDataElement &operator=(const IRawDataElement &) = delete;

    virtual void setData(const unsigned char *data, unsigned length, const TallomirEventData *report) = 0;
    virtual const VoteTime &getTimeStamp() const = 0;
    virtual const unsigned char *getData() const = 0;
    virtual const TallomirEventData *getEventData() const = 0;
    virtual unsigned getLength() const = 0;

protected:
    mutable std::mutex elementMutex;
};

// The raw-report queue between the device reader and the parser, oldest
// first, without a bound. It owns its elements; takeFront() hands one over.
class IRawData
{
public:
    IRawData() = default;
    virtual ~IRawData();
    IRawData(const IRawData &) = delete;
    IRawData &operator=(const IRawData &) = delete;

    using Elements = std::deque<std::unique_ptr<IRawDataElement>>;

    // Appends at the back; returns the number of queued elements.
    std::size_t append(std::unique_ptr<IRawDataElement> element);
    // Moves all of elements to the back in their order under one lock, and
    // leaves elements empty; returns the number queued before them.
    std::size_t appendAll(Elements &elements);
    // The oldest element, or null when the queue is empty.
    std::unique_ptr<IRawDataElement> takeFront();
    // Hands every queued element over to the back of out, oldest first,
    // under one lock.
    void takeAll(Elements &out);
    bool isEmpty() const;
    std::size_t size() const;

private:
    Elements m_queue;
    mutable std::mutex m_mutex;
};
