#pragma once

#include <QString>

// What the course-settings window and its pages ask of the windows around
// them. The main window, the polling toolbar and the instructor registration
// implement these; a null pointer means the neighbour is not there and the
// call is skipped.

// Course folder rename (the main window).
class ICourseRenamer
{
public:
    virtual ~ICourseRenamer() = default;
    // 0 renamed, -1 failed, -2 a folder of the new name exists.
    virtual int safeRename(QString oldName, QString newName) = 0;
    virtual int renameCourseInCourseList(QString oldName, QString newName) = 0;
};

// Live restyling of the polling toolbar.
class IToolbarSizeStyle
{
public:
    virtual ~IToolbarSizeStyle() = default;
    virtual void switchSmallStyle() = 0;
    virtual void switchNormalStyle() = 0;
};

// Sending the instructor registration after a save changed it.
class IRegistrationSender
{
public:
    virtual ~IRegistrationSender() = default;
    virtual void sendRegistrationInfoInBackground(bool showMessage, bool force) = 0;
};
