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
    if (action == WebAction::Stop)
        return std::chrono::milliseconds(2000);
    const auto forTests = g_longBoundForTests.load();
    return std::chrono::milliseconds(forTests > 0 ? forTests : 30000);
}

void setLongWebActionBoundsForTests(std::chrono::milliseconds bound)
{
    g_longBoundForTests = bound.count();
}

WebCallDeadline::WebCallDeadline(WebAction action, UserInput input)
    : m_state(std::make_shared<State>()), m_previous(t_current)
{
    m_state->deadline = Clock::now() + webActionBound(action);
    m_state->input = input;
    if (m_previous) {
        m_state->deadline = std::min(m_state->deadline, m_previous->deadline);
        m_state->cancelled = m_previous->cancelled.load();
    }
    t_current = m_state;
}

WebCallDeadline::~WebCallDeadline()
{
    t_current = m_previous;
}

void WebCallDeadline::cancel()
{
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
