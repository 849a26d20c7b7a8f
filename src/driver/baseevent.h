#pragma once

#include "station/tallomireventdata.h"

#include <array>
#include <vector>

// One base event with the report bytes the transport read with it (zeros
// when the event came from the station library's decoder).
struct BaseEvent
{
    TallomirEventData event;
    std::array<unsigned char, 64> report;
};

// Events handed over together, oldest first.
using BaseEvents = std::vector<BaseEvent>;
