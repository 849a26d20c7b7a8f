#include "gui/cloud/allcoursestallomirvornsettings.h"

#include "core/tmq7logging.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "settings/tallomirsettings.h"

#include "ui_allcoursestallomirvornsettings.h"

#include <QPushButton>

AllCoursesTallomirVornSettings::AllCoursesTallomirVornSettings(TallomirSettings *settings, TallomirVornManager *manager,
                                                               QWidget *parent)
    : QDialog(parent), ui(new Ui_AllCoursesTallomirVornSettings), settings(settings), manager(manager)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Manage Tallomir Courses"));
    auto *cancel = new QPushButton(tr("Cancel"), this);
    auto *disable = new QPushButton(tr("Disable Course(s)"), this);
    ui->buttonBox->addButton(cancel, QDialogButtonBox::RejectRole);
    ui->buttonBox->addButton(disable, QDialogButtonBox::AcceptRole);
    loadCourseList();
    connect(disable, &QAbstractButton::clicked, this, &AllCoursesTallomirVornSettings::deleteClicked);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

AllCoursesTallomirVornSettings::~AllCoursesTallomirVornSettings()
{
    delete ui;
}

void AllCoursesTallomirVornSettings::loadCourseList()
{
    if (!manager)
        return;
    const QString current = settings ? settings->getCourseName() : QString();
    for (const QString &name : manager->getVornCourseNames()) {
        if (name == current)
            continue;
        auto *item = new QListWidgetItem(name, ui->listCourses);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void AllCoursesTallomirVornSettings::deleteClicked()
{
    for (int row = 0; row < ui->listCourses->count(); ++row) {
        const QListWidgetItem *item = ui->listCourses->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        TMQ7_DEBUG() << "course Selected:" << item->text();
        if (manager)
            manager->deleteWebCourse(item->text());
    }
    accept();
}
