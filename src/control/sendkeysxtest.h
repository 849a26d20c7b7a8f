#pragma once

#include "control/isendkeys.h"
#include "platform/keyinjector.h"

#include <memory>

// The key sender of this platform: each slot presses and releases its key
// through a key injector (XTest unless one is given).
class SendKeysXTest : public ISendKeys
{
public:
    explicit SendKeysXTest(std::unique_ptr<tallomir::platform::IKeyInjector> injector = nullptr);

    void sendLeft() override;
    void sendRight() override;
    void sendPageUp() override;
    void sendPageDown() override;

private:
    void sendKey(tallomir::platform::InjectedKey key);

    std::unique_ptr<tallomir::platform::IKeyInjector> injector;
};

// Start-up hook of the key sender (nothing to prepare on this platform).
void sendKeysPlatformInit();
// A new key sender of this platform; the caller owns it.
ISendKeys *getConcreteISendKeys();
