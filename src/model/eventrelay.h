#pragma once

#include <QEvent>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

// Carries the event bridges' events from worker threads to the thread the
// bridges live on (the GUI thread), in the order they were made across every
// bridge, with one posted delivery per batch: a queued signal per vote cost
// the vote thread an event allocation, argument copies, a lock on the GUI
// thread's event list and a wake-up write each. The GUI thread then emits
// every event with its own signal and arguments. While events keep coming the
// relay rests a few milliseconds after each batch, gathering the next one: at
// thousands of votes a second a batch per vote woke the GUI thread for each.
// An event after a quiet spell goes at once.
class EventRelay : public QObject
{
public:
    struct Event
    {
        int kind = 0; // the bridge's own numbering
        QString first;
        QString second;
        bool flag = false;
        int number = 0;
    };

    // A bridge: emits a relayed event's signal on the relay's thread.
    class Target
    {
    public:
        virtual void emitRelayed(const Event &event) = 0;

    protected:
        ~Target() = default;
    };

    // The relay of the application's main thread.
    static EventRelay *instance();

    // Queues the event when called on a thread other than the relay's and
    // the target lives on the relay's thread; false otherwise (the caller
    // then emits as before).
    bool relay(const QObject *targetObject, Target *target, Event &&event);
    // Drops a target's pending events (its bridge is going away).
    void forget(Target *target);

protected:
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    class Delivery;
    EventRelay();
    ~EventRelay() override;
    void deliveryGone(Delivery *delivery);
    void deliver();
    void keepDeliveryPosted();
    void rest();
    void restLost();

    using Pending = std::vector<std::pair<Target *, Event>>;
    std::mutex m_mutex;
    Pending m_pending; // guarded by m_mutex
    // A delivery is posted and has not started, or the relay rests; written
    // under m_mutex.
    std::atomic<bool> m_posted{false};
    bool m_resting = false; // guarded by m_mutex
    // The rest's timer and the application it runs under: the relay's thread only.
    int m_restTimer = 0;
    QObject *m_restApp = nullptr;
    std::chrono::steady_clock::time_point m_lastDelivery;
    // The batch being emitted and the next of its events: the relay's thread only.
    Pending m_delivering;
    size_t m_next = 0;
};
