#include "gui/cloud/allcoursestallomirvornsettings.h"

#include "gui/cloud/tallomirvornmanager.h"

#include "ui_allcoursestallomirvornsettings.h"

AllCoursesTallomirVornSettings::AllCoursesTallomirVornSettings(TallomirSettings *settings, TallomirVornManager *manager,
                                                               QWidget *parent)
    : PollingServiceCourses(settings, parent), ui(new Ui_AllCoursesTallomirVornSettings), manager(manager)
{
    ui->setupUi(this);
    setUpForm(ui->listCourses, ui->buttonBox);
}

AllCoursesTallomirVornSettings::~AllCoursesTallomirVornSettings()
{
    delete ui;
}

QStringList AllCoursesTallomirVornSettings::courseNames()
{
    return manager ? manager->getVornCourseNames() : QStringList();
}

void AllCoursesTallomirVornSettings::deleteCourse(const QString &name)
{
    if (manager)
        manager->deleteWebCourse(name);
}
