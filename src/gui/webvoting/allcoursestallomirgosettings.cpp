#include "gui/webvoting/allcoursestallomirgosettings.h"

#include "gui/webvoting/tallomirgomanager.h"

#include "ui_allcoursestallomirgosettings.h"

AllCoursesTallomirGoSettings::AllCoursesTallomirGoSettings(TallomirSettings *settings, TallomirGOManager *manager,
                                                           QWidget *parent)
    : PollingServiceCourses(settings, parent), ui(new Ui_AllCoursesTallomirGoSettings), manager(manager)
{
    ui->setupUi(this);
    setUpForm(ui->listCourses, ui->buttonBox);
}

AllCoursesTallomirGoSettings::~AllCoursesTallomirGoSettings()
{
    delete ui;
}

QStringList AllCoursesTallomirGoSettings::courseNames()
{
    return manager ? manager->getCourseNames() : QStringList();
}

void AllCoursesTallomirGoSettings::deleteCourse(const QString &name)
{
    if (manager)
        manager->deleteCourse(name);
}
