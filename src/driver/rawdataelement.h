#pragma once

#include "driver/irawdata.h"

#include <memory>
#include <vector>

// A queued base event: copies of the report bytes and of the event record,
// stamped with the local time at which it was filled.
class RawDataElement : public IRawDataElement
{
public:
    RawDataElement(const unsigned char *data, unsigned length, const TallomirEventData *report);
    ~RawDataElement() override;

    void setData(const unsigned char *data, unsigned length, const TallomirEventData *report) override;
    const VoteTime &getTimeStamp() const override;
    const unsigned char *getData() const override;
    const TallomirEventData *getEventData() const override;
    unsigned getLength() const override;

private:
    // A report's bytes are kept in place; only a longer input takes room of
    // its own. Freeing a backlog of small blocks at once held the allocator
    // for milliseconds.
    static constexpr unsigned kInline = 64;
    unsigned char m_inline[kInline] = {};
    std::vector<unsigned char> m_long;
    unsigned m_length = 0;
    TallomirEventData m_event{}; // held in place: one allocation less per event
    VoteTime m_timeStamp;
};
