#pragma once

#include <QList>
#include <QMutex>
#include <QQueue>
#include <QThread>
#include <QWaitCondition>

#include <functional>

namespace tallomir {

// Frees data that nothing uses any more on a thread of its own, in the order
// it was handed over, so a large course's teardown does not hold the GUI
// thread. Only plain data and objects moved to this thread may die here. The
// destructor runs what is still queued and joins the thread.
class DisposalThread : public QThread
{
    Q_OBJECT

public:
    explicit DisposalThread(QObject *parent = nullptr);
    ~DisposalThread() override;

    // Queues `job`; the thread starts on the first one.
    void post(std::function<void()> job);
    // Moves `object` (unparented) to this thread and deletes it there.
    template <typename T>
    void dispose(T *object)
    {
        if (!object)
            return;
        object->moveToThread(this);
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
    void waitUntilIdle();
    bool isIdle() const;

protected:
    void run() override;

private:
    // Runs job(0..count-1) on up to four threads, this one included.
    static void spread(int count, const std::function<void(int)> &job);

    mutable QMutex lock;
    QWaitCondition changed;
    QQueue<std::function<void()>> jobs;
    bool working = false;
    bool stopping = false;
};

} // namespace tallomir
