#pragma once

#include "core/besideevents.h"
#include "core/servicewaitbound.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace tallomir {

// The instructor's actions that wait on web-voting calls, each with one
// deadline for all of its calls.
enum class WebAction {
    Stop,         // a poll's stop, a session's end: 2 s
    PollStart,    // a poll's start: 2 s
    PollCheck,    // the network check after a poll, every attempt: 2 s
    FinalFetches, // the class session's end waiting for the final fetches: 10 s
    ClassStart,   // the network and session checks before a class session: 30 s
    CourseList,   // a sign-in's or any course list, a session's start: 30 s
    Lookup,       // the lookups of one web-voting ID in a Synchronize walk: 30 s
    Request,      // a course's registration, rename or deletion, an institution
                  // list, a correct answer, a question's deletion, the
                  // settings' connection check: 30 s
};
std::chrono::milliseconds webActionBound(WebAction action);

// Told when a call of the application's thread that holds the user's input
// starts and stops waiting on web voting (the program shows its wait cursor
// meanwhile); set once at the start. Returns the one it replaced.
using WebWaitShown = std::function<void(bool waiting)>;
WebWaitShown setWebWaitShown(WebWaitShown shown);
void showWebWait(bool waiting);
// Tests: the bounds longer than 2 s last this long instead (0: as they are).
void setLongWebActionBoundsForTests(std::chrono::milliseconds bound);

// An instructor's action that waits on web-voting calls, on the thread that
// makes them: while it lives, every call of that thread (its wait for the
// protocol's lock and its TLS handshake included) ends by the deadline, and
// the facade runs each call beside the event loop with the action's input.
// A scope inside another keeps the earlier deadline of the two. It is the
// thread's tallomir::ServiceWaitBound too.
class WebCallDeadline
{
public:
    using Clock = std::chrono::steady_clock;

    struct State
    {
        Clock::time_point deadline = Clock::time_point::max();
        UserInput input = UserInput::Held;
        std::atomic<bool> cancelled{false};
        // The call in flight, set by the protocol object: cuts it at once.
        std::mutex cutLock;
        std::function<void()> cutCall;
    };

    explicit WebCallDeadline(WebAction action, UserInput input = UserInput::Held);
    ~WebCallDeadline();
    WebCallDeadline(const WebCallDeadline &) = delete;
    WebCallDeadline &operator=(const WebCallDeadline &) = delete;

    // From any thread: the call in flight ends at once and the action's
    // further calls fail at once, as after a network error.
    void cancel();

    // The calling thread's action, or null.
    static std::shared_ptr<State> current();

    // Makes an action the calling thread's for a while (the thread that runs
    // a call beside the event loop).
    class Adopt
    {
    public:
        explicit Adopt(std::shared_ptr<State> state);
        ~Adopt();
        Adopt(const Adopt &) = delete;
        Adopt &operator=(const Adopt &) = delete;

    private:
        std::shared_ptr<State> m_previous;
    };

private:
    std::shared_ptr<State> m_state;
    std::shared_ptr<State> m_previous;
    ServiceWaitBound m_bound;
};

} // namespace tallomir
