#pragma once

#include <QDialog>

class TallomirSettings;
class TallomirVornManager;
class Ui_AllCoursesTallomirVornSettings;

// "Manage Tallomir Courses" of the cloud settings dialog: a checklist of the
// instructor's other cloud courses; "Disable Course(s)" hands each checked
// one to the cloud manager's course deletion. GUI thread.
class AllCoursesTallomirVornSettings : public QDialog
{
    Q_OBJECT
public:
    AllCoursesTallomirVornSettings(TallomirSettings *settings, TallomirVornManager *manager, QWidget *parent);
    ~AllCoursesTallomirVornSettings() override;

    Ui_AllCoursesTallomirVornSettings *form() const { return ui; }

public slots:
    void deleteClicked();

private:
    void loadCourseList();

    Ui_AllCoursesTallomirVornSettings *ui = nullptr;
    TallomirSettings *settings;   // not owned
    TallomirVornManager *manager; // not owned
};
