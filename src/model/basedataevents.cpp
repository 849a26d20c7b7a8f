#include "model/basedataevents.h"

void BaseDataEvents::inputReportReceived()
{
    std::lock_guard<std::mutex> lock(mutex);
    condition.notify_one();
}
