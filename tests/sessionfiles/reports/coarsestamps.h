#pragma once

namespace reporttest {

// While one lives, fstat() in this test program reports every file's change
// and modification times at one whole second in the past, as a file system
// that keeps whole seconds shows them for writes within one tick.
class CoarseStamps
{
public:
    CoarseStamps();
    ~CoarseStamps();
    CoarseStamps(const CoarseStamps &) = delete;
    CoarseStamps &operator=(const CoarseStamps &) = delete;
};

} // namespace reporttest
