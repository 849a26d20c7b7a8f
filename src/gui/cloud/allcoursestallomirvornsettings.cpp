/*
 * Fills the cloud course checklist from the manager and hands deletions back to it; the
 * constructor reads listFailure after setUpForm(), since courseNames() is what sets it.
 */
#include "gui/cloud/allcoursestallomirvornsettings.h"

#include "gui/cloud/tallomirvornmanager.h"
#include "gui/cloud/vornaccounttexts.h"

#include "ui_allcoursestallomirvornsettings.h"

AllCoursesTallomirVornSettings::AllCoursesTallomirVornSettings(TallomirSettings *settings, TallomirVornManager *manager,
                                                               QWidget *parent)
    : PollingServiceCourses(settings, parent), ui(new Ui_AllCoursesTallomirVornSettings), manager(manager)
{
    ui->setupUi(this);
    setUpForm(ui->listCourses, ui->buttonBox);
    // A failed list is said in place of the list, as the sign-in says it.
    if (!listFailure.isEmpty()) {
        // Rich text is needed for the icon and the red span, so the failure text is escaped: a "<"
        // in it shows as a character.
        ui->detailLabel->setTextFormat(Qt::RichText);
        ui->detailLabel->setText(vornaccount::warningIcon() + QStringLiteral("<span style=\"color:#ff0000;\">   ") +
                                 listFailure.toHtmlEscaped() + QStringLiteral("</span>"));
    }
}

AllCoursesTallomirVornSettings::~AllCoursesTallomirVornSettings()
{
    delete ui;
}

QStringList AllCoursesTallomirVornSettings::courseNames()
{
    // A reason kept from an earlier call must not outlive it. Without a manager the list is empty
    // and no reason is given.
    listFailure.clear();
    return manager ? manager->getVornCourseNames(&listFailure) : QStringList();
}

void AllCoursesTallomirVornSettings::deleteCourse(const QString &name)
{
    if (manager)
        manager->deleteWebCourse(name);
}
