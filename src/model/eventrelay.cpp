#include "model/eventrelay.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace {
const QEvent::Type kDeliver = QEvent::Type(QEvent::registerEventType());
} // namespace

// A posted delivery. One dropped without being delivered (the application
// object goes, and its posted events with it) must not leave the relay
// believing a delivery is on its way, or no event would be posted again.
class EventRelay::Delivery : public QEvent
{
public:
    explicit Delivery(EventRelay *relay) : QEvent(kDeliver), m_relay(relay) {}
    ~Delivery() override
    {
        if (!m_delivered)
            m_relay->deliveryDropped();
    }
    void markDelivered() { m_delivered = true; }

private:
    EventRelay *const m_relay;
    bool m_delivered = false;
};

EventRelay::EventRelay()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
}

EventRelay *EventRelay::instance()
{
    static EventRelay relay;
    return &relay;
}

bool EventRelay::relay(const QObject *targetObject, Target *target, Event &&event)
{
    QThread *home = thread();
    if (QThread::currentThread() == home || targetObject->thread() != home)
        return false;
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.emplace_back(target, std::move(event));
        if (!m_posted) {
            m_posted = true;
            post = true;
        }
    }
    if (post)
        postDelivery();
    return true;
}

void EventRelay::forget(Target *target)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [target](const std::pair<Target *, Event> &p) { return p.first == target; }),
                    m_pending.end());
}

bool EventRelay::event(QEvent *event)
{
    if (event->type() != kDeliver)
        return QObject::event(event);
    static_cast<Delivery *>(event)->markDelivered();
    deliver();
    return true;
}

void EventRelay::postDelivery()
{
    QCoreApplication::postEvent(this, new Delivery(this));
}

// Runs where Qt deletes the event, possibly with its event list locked: the
// next relayed event posts a new delivery.
void EventRelay::deliveryDropped()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_posted = false;
}

void EventRelay::deliver()
{
    // At most what was there at the start, so timers and painting still get
    // their turn while votes keep coming.
    size_t budget;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_posted = false;
        budget = m_pending.size();
    }
    for (; budget > 0; --budget) {
        Target *target;
        Event event;
        bool post = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_pending.empty())
                return; // a nested delivery took them
            target = m_pending.front().first;
            event = std::move(m_pending.front().second);
            m_pending.pop_front();
            // While events wait, a delivery stays posted: a receiver that
            // runs an event loop (a dialog) goes on with them in order.
            if (!m_pending.empty() && !m_posted) {
                m_posted = true;
                post = true;
            }
        }
        if (post)
            postDelivery();
        target->emitRelayed(event);
    }
}
