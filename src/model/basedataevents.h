#pragma once

#include "model/ibasedataevents.h"

#include <condition_variable>
#include <mutex>

// Wakes the input-report parser when the device reader has queued a report.
// The parser waits on `condition` with `mutex` held (checking its queue).
class BaseDataEvents : public IBaseDataEvents
{
public:
    void inputReportReceived() override;

    std::mutex mutex;
    std::condition_variable condition;
};
