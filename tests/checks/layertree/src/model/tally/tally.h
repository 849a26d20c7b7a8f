#pragma once

#include "model/votes/poll.h"

#include <string>

class QWidget;
// Only a class nested in Window is named so.
struct Geometry;

namespace other {
class Window;
}

class Tally
{
public:
    // Its own Window, not gui's.
    class Window;
    friend class Window;
    Poll poll;
};
