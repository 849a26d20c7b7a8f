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
// every event with its own signal and arguments. While votes keep coming the
// relay rests a few milliseconds after each batch, gathering the next one: at
// thousands of votes a second a batch per vote woke the GUI thread for each.
// A vote after a quiet spell goes at once, and so does every other event
// (base state, instructor keys, poll status), taking the votes that wait
// before it along, in order.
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

    // Whether an event may wait for the end of the relay's rest: only votes do.
    enum class Timing { AtOnce, MayWait };

    // The relay of the application's main thread.
    static EventRelay *instance();

    // Queues the event when called on a thread other than the relay's and
    // the target lives on the relay's thread; false otherwise (the caller
    // then emits as before).
    bool relay(const QObject *targetObject, Target *target, Event &&event, Timing timing = Timing::AtOnce);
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
    void endRest();
    void restLost();

    using Pending = std::vector<std::pair<Target *, Event>>;
    std::mutex m_mutex;
    Pending m_pending; // guarded by m_mutex
    // A delivery is posted and has not started; written under m_mutex.
    std::atomic<bool> m_posted{false};
    // The relay rests: an event that may wait posts no delivery. Guarded by m_mutex.
    bool m_resting = false;
    // Some of m_pending may wait; guarded by m_mutex.
    bool m_pendingMayWait = false;
    // The rest's timer and the application it runs under: the relay's thread only.
    int m_restTimer = 0;
    QObject *m_restApp = nullptr;
    // The last delivery of a batch that held votes: the relay's thread only.
    std::chrono::steady_clock::time_point m_lastStreamDelivery;
    // The batch being emitted, the next of its events and whether it holds
    // events that may wait: the relay's thread only.
    Pending m_delivering;
    size_t m_next = 0;
    bool m_deliveringMayWait = false;
};
