#pragma once

#include "model/tally/tally.h"

struct TallyFixture
{
    Tally tally;
};
