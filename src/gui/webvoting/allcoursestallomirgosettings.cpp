#include "gui/webvoting/allcoursestallomirgosettings.h"

#include "core/tmq7logging.h"
#include "gui/webvoting/tallomirgomanager.h"
#include "settings/tallomirsettings.h"

#include "ui_allcoursestallomirgosettings.h"

#include <QPushButton>

AllCoursesTallomirGoSettings::AllCoursesTallomirGoSettings(TallomirSettings *settings, TallomirGOManager *manager,
                                                           QWidget *parent)
    : QDialog(parent), ui(new Ui_AllCoursesTallomirGoSettings), settings(settings), manager(manager)
{
    ui->setupUi(this);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Manage Tallomir Courses"));
    auto *cancel = new QPushButton(tr("Cancel"), this);
    auto *disable = new QPushButton(tr("Disable Course(s)"), this);
    ui->buttonBox->addButton(cancel, QDialogButtonBox::RejectRole);
    ui->buttonBox->addButton(disable, QDialogButtonBox::AcceptRole);
    loadCourses();
    connect(disable, &QAbstractButton::clicked, this, &AllCoursesTallomirGoSettings::deleteClicked);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

AllCoursesTallomirGoSettings::~AllCoursesTallomirGoSettings()
{
    delete ui;
}

void AllCoursesTallomirGoSettings::loadCourses()
{
    if (!manager)
        return;
    const QString current = settings ? settings->getCourseName() : QString();
    for (const QString &name : manager->getCourseNames()) {
        if (name == current)
            continue;
        auto *item = new QListWidgetItem(name, ui->listCourses);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void AllCoursesTallomirGoSettings::deleteClicked()
{
    for (int row = 0; row < ui->listCourses->count(); ++row) {
        const QListWidgetItem *item = ui->listCourses->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        TMQ7_DEBUG() << "course Selected:" << item->text();
        if (manager)
            manager->deleteCourse(item->text());
    }
    accept();
}
