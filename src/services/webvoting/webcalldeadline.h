#pragma once

#include "core/besideevents.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace tallomir {

// How long an instructor's action may wait on web-voting calls, each action
// with one deadline for all of its calls.
constexpr std::chrono::milliseconds kWebStopBound{2000};        // a poll's stop, a session's end
constexpr std::chrono::milliseconds kWebClassStartBound{30000}; // the network and session checks
constexpr std::chrono::milliseconds kWebCourseListBound{30000}; // a sign-in's or a course list
constexpr std::chrono::milliseconds kWebLookupBound{30000};     // the lookups of one web-voting ID

// An instructor's action that waits on web-voting calls, on the thread that
// makes them: while it lives, every call of that thread (its wait for the
// protocol's lock and its TLS handshake included) ends by the deadline, and
// the facade runs each call beside the event loop with the action's input.
// A scope inside another keeps the earlier deadline of the two.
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

    explicit WebCallDeadline(std::chrono::milliseconds bound, UserInput input = UserInput::Held);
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
};

} // namespace tallomir
