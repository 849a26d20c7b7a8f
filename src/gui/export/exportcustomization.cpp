#include "gui/export/exportcustomization.h"

#include "control/iactionlist.h"
#include "gui/actions/actionlist.h"
#include "gui/export/exportsessiondata.h"
#include "ui_exportcustomization.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

ExportCustomization::ExportCustomization(ExportSessionData *dialog, ActionList *actionList, int mode, int type,
                                         QWidget *parent)
    : QDialog(parent),
      form(new Ui_ExportCustomization),
      exportDialog(dialog),
      actions(actionList),
      entryMode(mode),
      pointsType(type)
{
    form->setupUi(this);
    setModal(true);
    (mode != 0 ? form->aggregateSession : form->eachSession)->setChecked(true);
    QRadioButton *const points[] = {form->totalPoints, form->performancePoints, form->participationPoints, form->both};
    if (type >= 0 && type <= 3)
        points[type]->setChecked(true);
    form->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Export"));
    connect(form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &ExportCustomization::exportButtonClicked);
    connect(form->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &ExportCustomization::cancelButtonClicked);
    connect(form->eachSession, &QRadioButton::clicked, this, &ExportCustomization::eachSessionSelected);
    connect(form->aggregateSession, &QRadioButton::clicked, this, &ExportCustomization::aggregateSessionSelected);
    connect(form->totalPoints, &QRadioButton::clicked, this, &ExportCustomization::totalPointsSelected);
    connect(form->performancePoints, &QRadioButton::clicked, this, &ExportCustomization::perfPointsOnlySelected);
    connect(form->participationPoints, &QRadioButton::clicked, this, &ExportCustomization::partPointsOnlySelected);
    connect(form->both, &QRadioButton::clicked, this, &ExportCustomization::bothPointsSelected);
    connect(form->backButton, &QPushButton::clicked, this, &ExportCustomization::backButtonClicked);
}

ExportCustomization::~ExportCustomization()
{
    delete form;
}

bool ExportCustomization::getCustomization(bool &lastName, bool &firstName, bool &studentId, bool &remoteId, int &mode,
                                           int &type) const
{
    lastName = firstName = studentId = remoteId = true;
    mode = entryMode;
    type = pointsType;
    return true;
}

void ExportCustomization::eachSessionSelected()
{
    entryMode = 0;
}

void ExportCustomization::aggregateSessionSelected()
{
    entryMode = 1;
}

void ExportCustomization::totalPointsSelected()
{
    pointsType = 0;
}

void ExportCustomization::perfPointsOnlySelected()
{
    pointsType = 1;
}

void ExportCustomization::partPointsOnlySelected()
{
    pointsType = 2;
}

void ExportCustomization::bothPointsSelected()
{
    pointsType = 3;
}

void ExportCustomization::backButtonClicked()
{
    reject();
    // The export dialog starts the next pass once this page's pass has
    // returned; without one, the trigger is queued here for the same reason.
    if (exportDialog) {
        exportDialog->goBack();
        return;
    }
    QAction *exportAction = actions ? actions->action(GradebookExport) : nullptr;
    if (exportAction)
        QTimer::singleShot(0, exportAction, &QAction::trigger);
}

void ExportCustomization::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        form->retranslateUi(this);
        form->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Export"));
    }
    QDialog::changeEvent(event);
}
