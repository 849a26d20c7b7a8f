#pragma once

#include "core/serialworker.h"

#include <QList>
#include <QObject>

#include <functional>

namespace tallomir {

// Frees data that nothing uses any more on a thread of its own, in the order
// it was handed over. The destructor runs what is still queued and joins the
// thread.
//
// Its rule: the frees run off the GUI thread, so a large course's teardown
// does not hold it. Only plain data and objects that have left their thread
// may die here.
class DisposalThread
{
public:
    DisposalThread() = default;

    // Queues `job`; the thread starts on the first one. Once the thread has
    // ended the job is refused and logged: what it would free stays.
    void post(std::function<void()> job);
    // Deletes `object` (unparented) here: it leaves its thread first.
    template <typename T>
    void dispose(T *object)
    {
        if (!object)
            return;
        object->moveToThread(nullptr);
        post([object]() { delete object; });
    }
    // Deletes `objects` here, several at once on a few helper threads: they
    // leave their thread first, so whichever helper takes one may delete it.
    template <typename T>
    void disposeAll(const QList<T *> &objects)
    {
        if (objects.isEmpty())
            return;
        for (T *object : objects)
            object->moveToThread(nullptr);
        post([objects]() { spread(objects.size(), [&objects](int i) { delete objects.at(i); }); });
    }
    // Blocks until every job handed over so far has run.
    void waitUntilIdle() { worker.waitUntilIdle(); }
    bool isIdle() const { return worker.isIdle(); }

private:
    // Runs job(0..count-1) on up to four threads, this one included.
    static void spread(int count, const std::function<void(int)> &job);

    SerialWorker worker{"DisposalThread"};
};

} // namespace tallomir
