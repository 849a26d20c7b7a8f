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
    std::vector<unsigned char> m_data;
    TallomirEventData m_event{}; // held in place: one allocation less per event
    VoteTime m_timeStamp;
};
