#include "model/basedataevents.h"

void BaseDataEvents::inputReportReceived()
{
    // Taking the mutex orders this after the parser's test of its queue; the
    // parser is woken once it is released, so it does not wake only to block
    // on the mutex again.
    {
        std::lock_guard<std::mutex> lock(mutex);
    }
    condition.notify_one();
}
