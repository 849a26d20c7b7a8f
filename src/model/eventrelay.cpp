#include "model/eventrelay.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace {
const QEvent::Type kDeliver = QEvent::Type(QEvent::registerEventType());
// Long enough to gather a batch at a full-speed base, short beside the
// windows' own refresh.
constexpr int kRestMs = 10;
// No delivery for this long: the next event is not part of a stream.
constexpr std::chrono::milliseconds kQuiet(2 * kRestMs);
} // namespace

// A posted delivery. One dropped without being delivered (the application
// object goes, and its posted events with it) must not leave the relay
// believing a delivery is on its way, or no event would be posted again.
// Made and marked under the relay's lock: the thread that posts it and the
// one that receives it meet there, not only in Qt's event list.
class EventRelay::Delivery : public QEvent
{
public:
    Delivery() : QEvent(kDeliver) {}
    ~Delivery() override { EventRelay::instance()->deliveryGone(this); }

    bool delivered = false; // guarded by the relay's mutex
};

EventRelay::EventRelay()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
}

// Waiting deliveries go while the relay's members still stand.
EventRelay::~EventRelay()
{
    QCoreApplication::removePostedEvents(this, kDeliver);
}

EventRelay *EventRelay::instance()
{
    static EventRelay relay;
    return &relay;
}

bool EventRelay::relay(const QObject *targetObject, Target *target, Event &&event, Timing timing)
{
    QThread *home = thread();
    if (QThread::currentThread() == home || targetObject->thread() != home)
        return false;
    const bool mayWait = timing == Timing::MayWait;
    Delivery *delivery = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.emplace_back(target, std::move(event));
        m_pendingMayWait = m_pendingMayWait || mayWait;
        if (!m_posted && !(m_resting && mayWait)) {
            m_posted = true;
            delivery = new Delivery;
        }
    }
    if (delivery)
        QCoreApplication::postEvent(this, delivery);
    return true;
}

void EventRelay::forget(Target *target)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                       [target](const std::pair<Target *, Event> &p) { return p.first == target; }),
                        m_pending.end());
    }
    // A bridge that had events relayed lives on this thread, so it goes
    // there; the batch in hand keeps its places, the bridge's events are skipped.
    if (QThread::currentThread() == thread()) {
        for (size_t i = m_next; i < m_delivering.size(); ++i) {
            if (m_delivering[i].first == target)
                m_delivering[i].first = nullptr;
        }
    }
}

bool EventRelay::event(QEvent *event)
{
    bool delivery;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        delivery = event->type() == kDeliver;
        if (delivery)
            static_cast<Delivery *>(event)->delivered = true;
    }
    if (!delivery)
        return QObject::event(event);
    deliver();
    return true;
}

// Runs where Qt deletes the event, possibly with its event list locked: a
// dropped delivery only clears the flag, and the next relayed event posts anew.
void EventRelay::deliveryGone(Delivery *delivery)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!delivery->delivered)
        m_posted = false;
}

// Takes the waiting events at once, so the threads that relay them meet the
// relay's lock once per batch rather than once per event; new events wait for
// the next delivery, so timers and painting get their turn while votes keep
// coming, and the relay rests before it takes them. A delivery posted during
// a rest (an event that does not wait) ends the rest: the waiting votes go with it.
void EventRelay::deliver()
{
    endRest();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_posted = false;
        if (m_next >= m_delivering.size()) {
            m_delivering.clear();
            m_next = 0;
            m_delivering.swap(m_pending);
            m_deliveringMayWait = m_pendingMayWait;
            m_pendingMayWait = false;
        }
    }
    while (m_next < m_delivering.size()) {
        std::pair<Target *, Event> &item = m_delivering[m_next++];
        // Moved out first: a nested delivery may go on with the batch.
        Target *const target = item.first;
        const Event event = std::move(item.second);
        if (m_next < m_delivering.size() && !m_posted.load(std::memory_order_relaxed))
            keepDeliveryPosted();
        if (target)
            target->emitRelayed(event);
    }
    rest();
}

// Unless a delivery is already posted, votes relayed from now on wait for the
// rest's end instead of posting one; only within a stream of votes, whatever
// this batch held (other events alone make no stream).
void EventRelay::rest()
{
    const auto now = std::chrono::steady_clock::now();
    const bool streaming = now - m_lastStreamDelivery < kQuiet;
    if (m_deliveringMayWait)
        m_lastStreamDelivery = now;
    if (!streaming)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_posted || m_resting)
            return;
        m_resting = true;
    }
    QObject *app = QCoreApplication::instance();
    if (app && app != m_restApp) {
        m_restApp = app;
        connect(app, &QObject::destroyed, this, &EventRelay::restLost);
    }
    m_restTimer = startTimer(kRestMs);
}

void EventRelay::endRest()
{
    if (!m_restTimer)
        return;
    killTimer(m_restTimer);
    m_restTimer = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resting = false;
}

// A delivery already posted takes the waiting events itself.
void EventRelay::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_restTimer) {
        QObject::timerEvent(event);
        return;
    }
    killTimer(m_restTimer);
    m_restTimer = 0;
    bool waiting;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_resting = false;
        waiting = !m_posted && (!m_pending.empty() || m_next < m_delivering.size());
    }
    if (waiting)
        deliver();
}

// The application goes, and the rest's timer with it: as with a dropped
// delivery, the next relayed event posts anew.
void EventRelay::restLost()
{
    m_restApp = nullptr;
    endRest();
}

// While events of the batch wait, a delivery stays posted: a receiver that
// runs an event loop (a dialog) goes on with them in order.
void EventRelay::keepDeliveryPosted()
{
    Delivery *delivery = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_posted) {
            m_posted = true;
            delivery = new Delivery;
        }
    }
    if (delivery)
        QCoreApplication::postEvent(this, delivery);
}
