#pragma once

#include <QString>

// What the course settings ask of the instructor-registration object. That
// object (a higher layer) registers itself with TallomirSettings; until it
// does, the settings store has none and the calls do nothing.
class IInstructorRegistrationHook
{
public:
    virtual ~IInstructorRegistrationHook() = default;
    virtual void updateCourseList(bool send) = 0;
    virtual void courseAdded(const QString &course) = 0;
    virtual void courseRemoved(const QString &course) = 0;
};
