#pragma once

#include "gui/webvoting/pollingservicesettings.h"

class TallomirVornManager;
class Ui_AllCoursesTallomirVornSettings;

// "Manage Tallomir Courses" of the cloud settings dialog: a checklist of the
// instructor's other cloud courses; "Disable Course(s)" hands each checked
// one to the cloud manager's course deletion. GUI thread.
class AllCoursesTallomirVornSettings : public PollingServiceCourses
{
    Q_OBJECT
public:
    AllCoursesTallomirVornSettings(TallomirSettings *settings, TallomirVornManager *manager, QWidget *parent);
    ~AllCoursesTallomirVornSettings() override;

    Ui_AllCoursesTallomirVornSettings *form() const { return ui; }

protected:
    QStringList courseNames() override;
    void deleteCourse(const QString &name) override;

private:
    Ui_AllCoursesTallomirVornSettings *ui = nullptr;
    TallomirVornManager *manager; // not owned
    QString listFailure;          // why the list is empty, when it could not be had
};
