// The key sender: each slot one key-down then one key-up of its key; the
// instructor remote's Prev/Next reach it through the arrow actions.
#include "commandactions.h"

#include "control/sendkeysxtest.h"
#include "control/signalstriggeractions.h"
#include "driver/settingsapi.h"
#include "driver/tallomirapi.h"
#include "model/basemanagementeventsqt.h"
#include "model/modeltesthelpers.h"
#include "platform/keyinjector.h"
#include "platform/simulatedbase.h"

#include <QAction>
#include <QLoggingCategory>
#include <QtTest>

#include <memory>

using tallomir::platform::InjectedKey;
using tallomir::platform::RecordingKeyInjector;
using tallomir::platform::SimulatedBase;
using Slot = void (ISendKeys::*)();
using Events = std::vector<RecordingKeyInjector::Event>;
Q_DECLARE_METATYPE(Slot)
Q_DECLARE_METATYPE(InjectedKey)

namespace {

// Shares the recorder with the sender, which owns what it is given.
class SharedRecorder : public tallomir::platform::IKeyInjector
{
public:
    explicit SharedRecorder(RecordingKeyInjector *target) : target(target) {}
    bool keyEvent(InjectedKey key, bool down) override { return target->keyEvent(key, down); }

private:
    RecordingKeyInjector *target;
};

Events pressOf(InjectedKey key)
{
    return Events{{key, true}, {key, false}};
}

} // namespace

class TestKeySender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qunsetenv("TALLOMIR_SIMULATED_BASE");
        QLoggingCategory::setFilterRules(QStringLiteral("tmq7Category.debug=false"));
    }
    void eachSlotPressesAndReleasesItsKey_data();
    void eachSlotPressesAndReleasesItsKey();
    void remotePrevAndNextPageThePresentation_data();
    void remotePrevAndNextPageThePresentation();
};

void TestKeySender::eachSlotPressesAndReleasesItsKey_data()
{
    QTest::addColumn<Slot>("slot");
    QTest::addColumn<InjectedKey>("key");
    QTest::newRow("left") << &ISendKeys::sendLeft << InjectedKey::Left;
    QTest::newRow("right") << &ISendKeys::sendRight << InjectedKey::Right;
    QTest::newRow("page up") << &ISendKeys::sendPageUp << InjectedKey::PageUp;
    QTest::newRow("page down") << &ISendKeys::sendPageDown << InjectedKey::PageDown;
}

void TestKeySender::eachSlotPressesAndReleasesItsKey()
{
    QFETCH(Slot, slot);
    QFETCH(InjectedKey, key);
    RecordingKeyInjector recorder;
    SendKeysXTest sender(std::make_unique<SharedRecorder>(&recorder));
    ISendKeys &keys = sender;
    (keys.*slot)();
    QCOMPARE(recorder.events(), pressOf(key));
}

void TestKeySender::remotePrevAndNextPageThePresentation_data()
{
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<InjectedKey>("key");
    QTest::newRow("Prev") << "D" << InjectedKey::PageUp;
    QTest::newRow("PrevBis") << "--338833" << InjectedKey::PageUp;
    QTest::newRow("Next") << "C" << InjectedKey::PageDown;
    QTest::newRow("NextBis") << "--448844" << InjectedKey::PageDown;
}

void TestKeySender::remotePrevAndNextPageThePresentation()
{
    QFETCH(QString, keyText);
    QFETCH(InjectedKey, key);
    const SimulatedBase::RemoteId instructor{{0x12, 0xAB, 0x0C}};
    auto base = SimulatedBase::create(SimulatedBase::Kind::Kind0);

    controltest::CommandActions actions;
    BaseManagementEventsQt bridge;
    SettingsAPI apiSettings;
    apiSettings.setInstructorRemoteIdInit("12AB0CB5");
    RecordingKeyInjector recorder;
    SendKeysXTest sender(std::make_unique<SharedRecorder>(&recorder));
    SignalsTriggerActions routing(&actions, &bridge, nullptr, nullptr, nullptr, nullptr, nullptr);
    // As the state machine wires them: Left Arrow pages up, Right Arrow down.
    connect(actions.action(LeftArrow), &QAction::triggered, &sender, &ISendKeys::sendPageUp);
    connect(actions.action(RightArrow), &QAction::triggered, &sender, &ISendKeys::sendPageDown);
    bool open = false;
    connect(&bridge, &BaseManagementQtSignals::baseIsOpenSignal, this, [&open] { open = true; });

    {
        TallomirAPI api(&bridge, &apiSettings, nullptr);
        api.run();
        QTRY_VERIFY_WITH_TIMEOUT(open, 10000);
        base->sendInstructorKey(instructor, keyText.toStdString());
        QTRY_COMPARE(recorder.events().size(), size_t(2));
        QCOMPARE(recorder.events(), pressOf(key));
    }
    base->unplug();
}

QTEST_MAIN(TestKeySender)
#include "tst_keysender.moc"
