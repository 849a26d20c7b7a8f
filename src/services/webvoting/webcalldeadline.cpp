/*
 * Keeps one deadline per action in a thread-local slot, which a scope fills on construction and
 * restores on destruction. A new state takes the earlier of its own bound and the enclosing one,
 * so nesting can only shorten the time. Adopt puts the same shared state on another thread, so
 * cancel() and the deadline reach a call that runs there. Scopes must end in reverse order on the
 * thread that made them, as each puts back the pointer it found.
 */
#include "services/webvoting/webcalldeadline.h"

#include <algorithm>

namespace tallomir {

namespace {

thread_local std::shared_ptr<WebCallDeadline::State> t_current;
std::atomic<std::chrono::milliseconds::rep> g_longBoundForTests{0};
WebWaitShown g_waitShown; // set and called on the application's thread only

} // namespace

WebWaitShown setWebWaitShown(WebWaitShown shown)
{
    std::swap(g_waitShown, shown);
    return shown;
}

void showWebWait(bool waiting)
{
    if (g_waitShown)
        g_waitShown(waiting);
}

std::chrono::milliseconds webActionBound(WebAction action)
{
    switch (action) {
    case WebAction::Stop:
    case WebAction::PollStart:
    case WebAction::PollCheck:
        return std::chrono::milliseconds(2000);
    default:
        break;
    }
    const auto forTests = g_longBoundForTests.load();
    if (forTests > 0)
        return std::chrono::milliseconds(forTests);
    return std::chrono::milliseconds(action == WebAction::FinalFetches ? 10000 : 30000);
}

void setLongWebActionBoundsForTests(std::chrono::milliseconds bound)
{
    g_longBoundForTests = bound.count();
}

namespace {

std::shared_ptr<WebCallDeadline::State> stateFor(WebAction action, UserInput input)
{
    auto state = std::make_shared<WebCallDeadline::State>();
    state->deadline = WebCallDeadline::Clock::now() + webActionBound(action);
    state->input = input;
    if (t_current) {
        // A 30 s action opened with 5 s left of the outer one gets 5 s.
        state->deadline = std::min(state->deadline, t_current->deadline);
        state->cancelled = t_current->cancelled.load();
    }
    return state;
}

} // namespace

WebCallDeadline::WebCallDeadline(WebAction action, UserInput input)
    : m_state(stateFor(action, input)), m_previous(t_current), m_bound(m_state->deadline)
{
    t_current = m_state;
}

WebCallDeadline::~WebCallDeadline()
{
    t_current = m_previous;
}

void WebCallDeadline::cancel()
{
    // Set ahead of the cut, so a call that checks the flag after the cut already finds it set.
    m_state->cancelled = true;
    std::lock_guard<std::mutex> lock(m_state->cutLock);
    if (m_state->cutCall)
        m_state->cutCall();
}

std::shared_ptr<WebCallDeadline::State> WebCallDeadline::current()
{
    return t_current;
}

WebCallDeadline::Adopt::Adopt(std::shared_ptr<State> state) : m_previous(t_current)
{
    t_current = std::move(state);
}

WebCallDeadline::Adopt::~Adopt()
{
    t_current = m_previous;
}

} // namespace tallomir
