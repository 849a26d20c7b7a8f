#include "gui/webvoting/pollingservicemanager.h"

#include "control/controller.h"
#include "settings/tallomirsettings.h"

PollingServiceManager::PollingServiceManager(TallomirSettings *settings, QObject *parent)
    : QObject(parent), settings(settings)
{}

PollingServiceManager::~PollingServiceManager() = default;

void PollingServiceManager::setController(Controller *c)
{
    controller = c;
}

bool PollingServiceManager::registerInstructor(const QString &newEmail, const QString &newPassword,
                                               const QString &first, const QString &middle, const QString &last,
                                               const QString &zip, const QString &school)
{
    email = newEmail;
    password = newPassword;
    firstName = first;
    middleName = middle;
    lastName = last;
    zipCode = zip;
    universityName = school;
    if (!controller)
        return false;
    const bool registered = controller->RegisterInstructor(settings ? settings->getCourseName() : QString());
    setCourseEnabled(registered);
    return registered;
}

bool PollingServiceManager::deleteCourseOnService(const QString &courseName)
{
    if (!controller)
        return false;
    const bool deleted = controller->deleteWebCourse(courseName);
    if (deleted)
        setCourseEnabled(false);
    return deleted;
}
