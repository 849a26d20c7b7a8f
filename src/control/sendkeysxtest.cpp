#include "control/sendkeysxtest.h"

#include "core/tmq7logging.h"

using tallomir::platform::InjectedKey;

SendKeysXTest::SendKeysXTest(std::unique_ptr<tallomir::platform::IKeyInjector> injector)
    : ISendKeys(nullptr),
      injector(injector ? std::move(injector) : std::make_unique<tallomir::platform::XTestKeyInjector>())
{}

void SendKeysXTest::sendKey(InjectedKey key)
{
    const bool down = injector->keyEvent(key, true);
    const bool up = injector->keyEvent(key, false);
    if (!down || !up)
        TMQ7_DEBUG() << "key press not delivered";
}

void SendKeysXTest::sendLeft()
{
    TMQ7_DEBUG() << "Left";
    sendKey(InjectedKey::Left);
}

void SendKeysXTest::sendRight()
{
    TMQ7_DEBUG() << "Right";
    sendKey(InjectedKey::Right);
}

void SendKeysXTest::sendPageUp()
{
    TMQ7_DEBUG() << "PgUp";
    sendKey(InjectedKey::PageUp);
}

void SendKeysXTest::sendPageDown()
{
    TMQ7_DEBUG() << "PgDown";
    sendKey(InjectedKey::PageDown);
}

void sendKeysPlatformInit() {}

ISendKeys *getConcreteISendKeys()
{
    return new SendKeysXTest();
}
