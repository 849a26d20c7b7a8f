#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tallomir::platform {

// The keys the program presses for the application that has the keyboard focus.
enum class InjectedKey { Left, Right, PageUp, PageDown };

// Presses and releases keys as if typed on the keyboard.
class IKeyInjector
{
public:
    virtual ~IKeyInjector() = default;
    // One key-down or key-up event; false when it could not be delivered.
    virtual bool keyEvent(InjectedKey key, bool down) = 0;
};

// Through the X server's test extension (XTest). The display is opened on
// first use; without a display every event fails.
class XTestKeyInjector : public IKeyInjector
{
public:
    XTestKeyInjector();
    ~XTestKeyInjector() override;
    XTestKeyInjector(const XTestKeyInjector &) = delete;
    XTestKeyInjector &operator=(const XTestKeyInjector &) = delete;

    bool keyEvent(InjectedKey key, bool down) override;

private:
    std::mutex m_lock;
    void *m_display = nullptr;
    bool m_triedOpen = false;
};

// Keeps every event in order instead of delivering it.
class RecordingKeyInjector : public IKeyInjector
{
public:
    using Event = std::pair<InjectedKey, bool>; // key, down
    bool keyEvent(InjectedKey key, bool down) override;
    std::vector<Event> events() const;
    void clear();

private:
    mutable std::mutex m_lock;
    std::vector<Event> m_events;
};

} // namespace tallomir::platform
