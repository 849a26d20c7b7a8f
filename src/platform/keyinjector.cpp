#include "platform/keyinjector.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tallomir::platform {

namespace {

KeySym keySymOf(InjectedKey key)
{
    switch (key) {
    case InjectedKey::Left:
        return XK_Left;
    case InjectedKey::Right:
        return XK_Right;
    case InjectedKey::PageUp:
        return XK_Prior;
    case InjectedKey::PageDown:
        return XK_Next;
    }
    return NoSymbol;
}

} // namespace

XTestKeyInjector::XTestKeyInjector() = default;

XTestKeyInjector::~XTestKeyInjector()
{
    if (m_display)
        XCloseDisplay(static_cast<::Display *>(m_display));
}

bool XTestKeyInjector::keyEvent(InjectedKey key, bool down)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_display && !m_triedOpen) {
        m_triedOpen = true;
        ::Display *display = XOpenDisplay(nullptr);
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        if (display && !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
            XCloseDisplay(display);
            display = nullptr;
        }
        m_display = display;
    }
    auto *display = static_cast<::Display *>(m_display);
    if (!display)
        return false;
    const KeyCode code = XKeysymToKeycode(display, keySymOf(key));
    if (code == 0)
        return false;
    const bool sent = XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime) != 0;
    XFlush(display);
    return sent;
}

bool RecordingKeyInjector::keyEvent(InjectedKey key, bool down)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_events.emplace_back(key, down);
    return true;
}

std::vector<RecordingKeyInjector::Event> RecordingKeyInjector::events() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_events;
}

void RecordingKeyInjector::clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_events.clear();
}

} // namespace tallomir::platform
