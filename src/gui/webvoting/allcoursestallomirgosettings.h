#pragma once

#include <QDialog>

class TallomirGOManager;
class TallomirSettings;
class Ui_AllCoursesTallomirGoSettings;

// "Manage Tallomir Courses": a checklist of the instructor's other web-voting
// courses; "Disable Course(s)" removes the checked ones from the service.
class AllCoursesTallomirGoSettings : public QDialog
{
    Q_OBJECT
public:
    AllCoursesTallomirGoSettings(TallomirSettings *settings, TallomirGOManager *manager, QWidget *parent);
    ~AllCoursesTallomirGoSettings() override;

    void loadCourses();

    Ui_AllCoursesTallomirGoSettings *form() const { return ui; }

public slots:
    void deleteClicked();

private:
    Ui_AllCoursesTallomirGoSettings *ui = nullptr;
    TallomirSettings *settings; // not owned
    TallomirGOManager *manager; // not owned
};
