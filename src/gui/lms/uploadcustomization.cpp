/*
 * Fills in what the shared customization page leaves to the upload: its form, the text of its OK
 * button and the way back to the session picker.
 */
#include "gui/lms/uploadcustomization.h"

#include "gui/lms/uploadsessiondata.h"
#include "ui_uploadcustomization.h"

#include <QPushButton>

UploadCustomization::UploadCustomization(UploadSessionData *picker, ActionList *actionList, int mode, int type,
                                         QWidget *parent)
    : CustomizationPage(actionList, GradebookUploadScores, mode, type, parent),
      form(new Ui_UploadCustomization),
      owner(picker)
{
    // The form's widgets must exist before controlsOf() collects them for the base class.
    form->setupUi(this);
    setUpControls(controlsOf(form));
    connect(okButton(), &QPushButton::clicked, this, &UploadCustomization::uploadButtonClicked);
}

UploadCustomization::~UploadCustomization()
{
    delete form;
}

bool UploadCustomization::getUploadOptions(bool &lastName, bool &firstName, bool &studentId, bool &remoteId, int &mode,
                                           int &type) const
{
    return readChoices(lastName, firstName, studentId, remoteId, mode, type);
}

// Back only marks the picker through goBack(), which opens nothing itself. False means there is no
// picker to return to.
bool UploadCustomization::returnToOwner()
{
    if (!owner)
        return false;
    owner->goBack();
    return true;
}

void UploadCustomization::retranslateForm()
{
    form->retranslateUi(this);
}

QString UploadCustomization::okText() const
{
    return tr("Upload");
}
