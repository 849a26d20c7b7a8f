#pragma once

#include "gui/webvoting/pollingservicesettings.h"

class TallomirGOManager;
class Ui_AllCoursesTallomirGoSettings;

// "Manage Tallomir Courses": a checklist of the instructor's other web-voting
// courses; "Disable Course(s)" removes the checked ones from the service.
class AllCoursesTallomirGoSettings : public PollingServiceCourses
{
    Q_OBJECT
public:
    AllCoursesTallomirGoSettings(TallomirSettings *settings, TallomirGOManager *manager, QWidget *parent);
    ~AllCoursesTallomirGoSettings() override;

    using PollingServiceCourses::loadCourses;

    Ui_AllCoursesTallomirGoSettings *form() const { return ui; }

protected:
    QStringList courseNames() override;
    void deleteCourse(const QString &name) override;

private:
    Ui_AllCoursesTallomirGoSettings *ui = nullptr;
    TallomirGOManager *manager; // not owned
};
