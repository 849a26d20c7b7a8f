#pragma once

// What the benchmarks that poll over the simulated base share: a course in a
// working folder of its own and the objects start-up wires for a class
// session (settings, the poll stack, the USB driver and the Controller).
#include "pacedvotes.h"

#include "control/controller.h"
#include "core/tallomirvariables.h"
#include "driver/sessionsparameters.h"
#include "driver/settingsapi.h"
#include "driver/tallomirapi.h"
#include "driver/tallomirhid.h"
#include "model/basemanagementeventsqt.h"
#include "model/modeltesthelpers.h"
#include "model/voteeventsqt.h"
#include "model/votesessionstack.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <QDir>
#include <QString>

namespace bench {

// Makes the program's folders below work with the course "Classes/Bench" and
// makes work the current folder; gives the folder it left.
inline QString enterCourseFolder(const QString &work, QString *coursePath)
{
    QDir dir(work);
    dir.mkpath(QStringLiteral("Resources/DeletedCourses"));
    const QString course = QStringLiteral("Classes/Bench");
    for (const char *sub : {"/Images", "/SessionData", "/Html"})
        dir.mkpath(course + QLatin1String(sub));
    *coursePath = dir.absoluteFilePath(course);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work);
    return previous;
}

struct ClassSession
{
    // The global settings are read afresh for the variables below.
    struct FreshGlobals
    {
        FreshGlobals() { clsGlobalSettingsXml::resetFirstReadCheck(); }
    } freshGlobals;
    TallomirVariables variables{TallomirVariables::BuildValues::current(), nullptr};
    TallomirSettings settings{&variables};
    modeltest::TestCourseSettings courseSettings;
    modeltest::StandInSessionFactory specials;
    BaseManagementEventsQt bridge;
    VoteEventsQt voteEvents;
    SettingsAPI driverSettings;
    // The polls outlive the driver, whose parser may still hold one.
    VoteSessionStack stack{&voteEvents, &courseSettings, &specials};
    TallomirAPI api{&bridge, &driverSettings, nullptr};
    TallomirHID hid{&api, &bridge, &bridge, nullptr};
    Controller controller{&settings, &stack, new SessionsParameters, nullptr, nullptr, nullptr, nullptr};

    explicit ClassSession(const QString &coursePath)
    {
        settings.setCurrentCoursePath(coursePath);
        settings.setInstructorRemote(QStringLiteral("12AB0CB5"));
        settings.setBaseMc(0);
        courseSettings.coursePath = coursePath;
        driverSettings.setInstructorRemoteIdInit("12AB0CB5");
        controller.addBaseInterface(&hid);
    }

    // Opens the base and the class session; false when the base did not open.
    bool open()
    {
        controller.openConnections();
        if (!waitFor([&] { return controller.remoteBaseState == 2; }, 10000))
            return false;
        ErrResp error;
        controller.openSession(error);
        return true;
    }
};

} // namespace bench
