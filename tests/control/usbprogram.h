/*
 * Builds the vote pipeline in dependency order and tears it down in a fixed one. The objects are
 * linked by raw pointers: variables go to settings and actions, bridge and driverSettings to api,
 * api to hid, and settings, stack and actions to the controller, which receives hid last. Program
 * owns what its members name, so a test keeps it alive as long as it uses one of them.
 */
#pragma once

// The program's vote road over the simulated base station as start-up wires
// it: settings on a course, the driver facade and USB vote source, the
// session stack with the special sessions, and the Controller.
#include "controlfixture.h"

#include "model/modeltesthelpers.h"
#include "testsupport.h"

#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "driver/settingsapi.h"
#include "driver/tallomirapi.h"
#include "driver/tallomirhid.h"
#include "gui/actions/actionlist.h"
#include "model/rollcall/specialsessions.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "platform/simulatedbase.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <memory>

namespace usbtest {

using tallomir::platform::SimulatedBase;
using tallomir::test::TempWorkFolder;

inline const SimulatedBase::RemoteId kInstructor{{0x12, 0xAB, 0x0C}}; // 12AB0CB5

inline QString idText(const SimulatedBase::RemoteId &id)
{
    // The last byte is the XOR of the first three: 0x12 ^ 0xAB = 0xB9 and 0xB9 ^ 0x0C = 0xB5,
    // giving 12AB0CB5.
    return QString::asprintf("%02X%02X%02X%02X", id[0], id[1], id[2], id[0] ^ id[1] ^ id[2]);
}

struct Program
{
    Program()
    {
        clsGlobalSettingsXml::resetFirstReadCheck();
        course = work.makeCourse(QStringLiteral("Bio"));
        variables = std::make_unique<TallomirVariables>(TallomirVariables::BuildValues::current(), nullptr);
        settings = std::make_unique<TallomirSettings>(variables.get());
        settings->setCurrentCoursePath(course);
        settings->setInstructorRemote(idText(kInstructor));
        // The stack is given courseSettings and the controller settings, so both must name the
        // same course.
        courseSettings.coursePath = course;
        actions = std::make_unique<ActionList>(variables.get(), nullptr);
        driverSettings.setInstructorRemoteIdInit(idText(kInstructor).toStdString());
        api = std::make_unique<TallomirAPI>(&bridge, &driverSettings, nullptr);
        hid = std::make_unique<TallomirHID>(api.get(), &bridge, &bridge, nullptr);
        stack = std::make_unique<VoteSessionStack>(&voteEvents, &courseSettings, &sessions);
        controller = std::make_unique<Controller>(settings.get(), stack.get(), new SessionsParameters, nullptr, nullptr,
                                                  actions.get(), nullptr);
        controller->setFinishDelays(30, 30);
        controller->addBaseInterface(hid.get());
    }
    ~Program()
    {
        // The body runs before members are destroyed: the controller goes before the objects it
        // was given, and variables still exists when the static pointer is cleared.
        controller.reset();
        hid.reset();
        api.reset();
        stack.reset();
        clsGlobalSettingsXml::setVariables(nullptr);
    }

    TempWorkFolder work;
    QString course;
    std::unique_ptr<TallomirVariables> variables;
    std::unique_ptr<TallomirSettings> settings;
    modeltest::TestCourseSettings courseSettings;
    VoteEventsQt voteEvents;
    // Must stay declared after voteEvents, whose address its initializer passes on.
    SpecialSessions sessions{&voteEvents};
    std::unique_ptr<ActionList> actions;
    BaseManagementEventsQt bridge;
    SettingsAPI driverSettings;
    std::unique_ptr<TallomirAPI> api;
    std::unique_ptr<TallomirHID> hid;
    std::unique_ptr<VoteSessionStack> stack;
    std::unique_ptr<Controller> controller;
};

} // namespace usbtest
