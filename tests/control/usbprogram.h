#pragma once

// The program's vote road over the simulated base station as start-up wires
// it: settings on a course, the driver facade and USB vote source, the
// session stack with the special sessions, and the Controller; and its
// pieces, for the tests that wire more around them.
#include "commandactions.h"
#include "controlfixture.h"
#include "driver/simulatedbasecase.h"

#include "model/modeltesthelpers.h"
#include "testsupport.h"

#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "driver/settingsapi.h"
#include "driver/tallomirapi.h"
#include "driver/tallomirhid.h"
#include "model/rollcall/specialsessions.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "platform/simulatedbase.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <memory>
#include <type_traits>

namespace usbtest {

using tallomir::platform::SimulatedBase;
using tallomir::test::TempWorkFolder;

inline const SimulatedBase::RemoteId kInstructor{{0x12, 0xAB, 0x0C}}; // 12AB0CB5

inline QString idText(const SimulatedBase::RemoteId &id)
{
    return QString::asprintf("%02X%02X%02X%02X", id[0], id[1], id[2], id[0] ^ id[1] ^ id[2]);
}

// The test class of the tests over the simulated base.
using UsbTestCase = drivertest::SimulatedBaseCase;

// The course "Bio" with kInstructor as its instructor remote, its settings
// and the actions: the command actions control drives, or a test's own list
// (gui's, made from the program's variables).
template <class Actions>
struct ProgramSettingsWith
{
    ProgramSettingsWith()
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        course = work.makeCourse(QStringLiteral("Bio"));
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        settings->setCurrentCoursePath(course);
        settings->setInstructorRemote(idText(kInstructor));
        courseSettings.coursePath = course;
        if constexpr (std::is_default_constructible_v<Actions>)
            actions = std::make_unique<Actions>();
        else
            actions = std::make_unique<Actions>(variables.get(), nullptr);
    }
    ~ProgramSettingsWith()
    {
        actions.reset();
        clsGlobalSettingsXml::setVariables(nullptr);
    }

    TempWorkFolder work;
    QString course;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    modeltest::TestCourseSettings courseSettings;
    std::unique_ptr<Actions> actions;
};

using ProgramSettings = ProgramSettingsWith<controltest::CommandActions>;

// The driver facade and the USB vote source on the base events, with
// kInstructor as the instructor remote. remove() goes after the Controller
// that polls through them and before the session stack.
struct UsbSource
{
    void addTo(Controller *controller, BaseManagementEventsQt *events)
    {
        driverSettings.setInstructorRemoteIdInit(idText(kInstructor).toStdString());
        api = std::make_unique<TallomirAPI>(events, &driverSettings, nullptr);
        hid = std::make_unique<TallomirHID>(api.get(), events, events, nullptr);
        controller->addBaseInterface(hid.get());
    }
    void remove()
    {
        hid.reset();
        api.reset();
    }

    SettingsAPI driverSettings;
    std::unique_ptr<TallomirAPI> api;
    std::unique_ptr<TallomirHID> hid;
};

struct Program : ProgramSettings
{
    Program()
    {
        stack = std::make_unique<VoteSessionStack>(&voteEvents, &courseSettings, &sessions);
        controller = std::make_unique<Controller>(settings.get(), stack.get(), new SessionsParameters, nullptr, nullptr,
                                                  actions.get(), nullptr);
        controller->setFinishDelays(30, 30);
        usb.addTo(controller.get(), &bridge);
    }
    ~Program()
    {
        controller.reset();
        usb.remove();
        stack.reset();
    }

    VoteEventsQt voteEvents;
    SpecialSessions sessions{&voteEvents};
    BaseManagementEventsQt bridge;
    UsbSource usb;
    std::unique_ptr<VoteSessionStack> stack;
    std::unique_ptr<Controller> controller;
};

} // namespace usbtest
