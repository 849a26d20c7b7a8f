#include "gui/lms/uploadcustomization.h"

#include "control/iactionlist.h"
#include "gui/actions/actionlist.h"
#include "gui/lms/uploadsessiondata.h"
#include "ui_uploadcustomization.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

UploadCustomization::UploadCustomization(UploadSessionData *picker, ActionList *actionList, int mode, int type,
                                         QWidget *parent)
    : QDialog(parent),
      form(new Ui_UploadCustomization),
      owner(picker),
      actions(actionList),
      sessionChoice(mode),
      pointsChoice(type)
{
    form->setupUi(this);
    setModal(true);
    (mode != 0 ? form->aggregateSession : form->eachSession)->setChecked(true);
    QRadioButton *const points[] = {form->totalPoints, form->performancePoints, form->participationPoints, form->both};
    if (type >= 0 && type <= 3)
        points[type]->setChecked(true);
    form->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Upload"));
    connect(form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &UploadCustomization::uploadButtonClicked);
    connect(form->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &UploadCustomization::cancelButtonClicked);
    connect(form->eachSession, &QRadioButton::clicked, this, &UploadCustomization::eachSessionSelected);
    connect(form->aggregateSession, &QRadioButton::clicked, this, &UploadCustomization::aggregateSessionSelected);
    connect(form->totalPoints, &QRadioButton::clicked, this, &UploadCustomization::totalPointsSelected);
    connect(form->performancePoints, &QRadioButton::clicked, this, &UploadCustomization::perfPointsOnlySelected);
    connect(form->participationPoints, &QRadioButton::clicked, this, &UploadCustomization::partPointsOnlySelected);
    connect(form->both, &QRadioButton::clicked, this, &UploadCustomization::bothPointsSelected);
    connect(form->backButton, &QPushButton::clicked, this, &UploadCustomization::backButtonClicked);
}

UploadCustomization::~UploadCustomization()
{
    delete form;
}

bool UploadCustomization::getUploadOptions(bool &lastName, bool &firstName, bool &studentId, bool &remoteId, int &mode,
                                           int &type) const
{
    lastName = firstName = studentId = remoteId = true;
    mode = sessionChoice;
    type = pointsChoice;
    return true;
}

void UploadCustomization::eachSessionSelected()
{
    sessionChoice = 0;
}

void UploadCustomization::aggregateSessionSelected()
{
    sessionChoice = 1;
}

void UploadCustomization::totalPointsSelected()
{
    pointsChoice = 0;
}

void UploadCustomization::perfPointsOnlySelected()
{
    pointsChoice = 1;
}

void UploadCustomization::partPointsOnlySelected()
{
    pointsChoice = 2;
}

void UploadCustomization::bothPointsSelected()
{
    pointsChoice = 3;
}

void UploadCustomization::backButtonClicked()
{
    reject();
    // The picker starts the next attempt once this page's attempt has
    // returned; without one, the trigger is queued here for the same reason.
    if (owner) {
        owner->goBack();
        return;
    }
    QAction *uploadAction = actions ? actions->action(GradebookUploadScores) : nullptr;
    if (uploadAction)
        QTimer::singleShot(0, uploadAction, &QAction::trigger);
}

void UploadCustomization::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        form->retranslateUi(this);
        form->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Upload"));
    }
    QDialog::changeEvent(event);
}
